/*
 * Holds the text helpers to tables of inputs and exact results: splitting at a separator, with
 * grouping characters or quotes shielding it, and parting marked text from the text around it. The
 * splitting and filtering tests only compare return values. The marker and errorMsg tests run on
 * the headless backend, which records message boxes, so what is reported can be checked along with
 * what is returned.
 */
#include <gtest/gtest.h>

#include "core/strings.h"
#include "util.h"

using Pieces = std::vector<std::string>;

// An empty piece is kept at the start and between two separators, but not after the last one: "a
// b" gives "a", "", "b", while "a b " gives "a", "b" and an empty text gives no pieces. A group's
// own characters are dropped and separators inside it do not split, so "a [b c] d" gives "a", "b
// c", "d"; a group left open runs to the end.
TEST(RozbijTekst, Table) {
    struct Case {
        const char *text, *sep, *open, *close;
        Pieces pieces;
    };
    const Case cases[] = {
        {"a b c", " ", "", "", {"a", "b", "c"}},
        {"a  b", " ", "", "", {"a", "", "b"}},
        {" a", " ", "", "", {"", "a"}},
        {"a b ", " ", "", "", {"a", "b"}},
        {" ", " ", "", "", {""}},
        {"", " ", "", "", {}},
        {"level::tiles::row3", "::", "", "", {"level", "tiles", "row3"}},
        {"a::", "::", "", "", {"a"}},
        {"a:", "::", "", "", {"a:"}},
        {"a:b", "::", "", "", {"a:b"}},
        {"key = 1, 2", "=", "", "", {"key ", " 1, 2"}},
        {"a,b,", ",", "", "", {"a", "b"}},
        {",", ",", "", "", {""}},
        {"a [b c] d", " ", "[", "]", {"a", "b c", "d"}},
        {"a [] b", " ", "[", "]", {"a", "", "b"}},
        {"x [y z", " ", "[", "]", {"x", "y z"}},
        {"a] b", " ", "[", "]", {"a", "b"}},               // stray close dropped
        {"[a [b] c", " ", "[", "]", {"a [b", "c"}},       // open inside a group is kept
        {"|a b| c", " ", "|", "|", {"a b", "c"}},         // same character opens and closes
        {"a [b c]", " ", "[[", "]]", {"a", "[b", "c]"}},  // longer strings never match
        // Tail rule: with a three-character separator the last character is
        // taken as it is, so a final "[" stays.
        {"a = b[", " = ", "[", "]", {"a", "b["}},
        {"a = [b", " = ", "[", "]", {"a", "b"}},
        // Multi-byte characters as separator and grouping characters.
        {"\u00e9\u00b7b\u00b7\u00abc\u00b7d\u00bb", "\u00b7", "\u00ab", "\u00bb", {"\u00e9", "b", "c\u00b7d"}},
        {"x\u2192\u2192y\u2192", "\u2192\u2192", "", "", {"x", "y\u2192"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' sep '" + c.sep + "'");
        EXPECT_EQ(rozbijTekst(c.text, c.sep, c.open, c.close), c.pieces);
    }
}

// The quotes stay in the piece here, where rozbijTekst drops its grouping characters, and blanks
// beside them stay too: the second piece of the first row is a blank followed by "a, b" in its
// quotes.
TEST(RozbijTekst, QuotedVariantKeepsQuotesAndShieldsSeparators) {
    struct Case {
        const char* text;
        Pieces pieces;
    };
    const Case cases[] = {
        {"1, \"a, b\", 2", {"1", " \"a, b\"", " 2"}},
        {"\"a,b\",c", {"\"a,b\"", "c"}},
        {"a,\"b,c,d", {"a", "\"b,c,d"}},   // an unclosed quote runs to the end
        {"", {}},
        {" \"x\",", {" \"x\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rozbijTekstQ(c.text, ","), c.pieces);
    }
}

TEST(TextHelpers, SmallPredicatesAndFilters) {
    // An empty text counts as a whole number, so a caller that needs a digit has to check for
    // emptiness itself.
    for (const char* s : {"", "12", "0099"}) EXPECT_EQ(jestCalkowita(s), 1) << s;
    for (const char* s : {"-1", "1.0", " 1", "+2", "1a", "\u0661"}) EXPECT_EQ(jestCalkowita(s), 0) << s;
    // Pieces of nothing but white space go; those kept are not trimmed, so " b " keeps its blanks.
    EXPECT_EQ(usunPuste({"a", " ", "", " b ", "\t\r\n"}), (Pieces{"a", " b "}));
    EXPECT_EQ(usunCytat("\"x\"y"), "xy");
    EXPECT_EQ(usunCytat("\"\u00e9\""), "\u00e9");
}

// Each row goes through both functions: wyciagnijZnaczniki returns what stands inside the markers,
// usunZnaczniki what stands outside, so "a(1)b(2)" gives "1", "2" and "ab". In mode 1 quotes
// shield markers and are then dropped with them: (a"(b)"c) is one marker, "abc". A marker never
// closed, as in "(7", yields nothing on either side and no error box.
TEST(Markers, ExtractAndStripTable) {
    coretest::useHeadless();
    struct Case {
        const char* str;
        const char *open, *close;
        int quoteMode;
        Pieces markers;
        const char* outside;
        int faults;   // error boxes for each of the two calls
    };
    const Case cases[] = {
        {"a(1)b(2)", "(", ")", 1, {"1", "2"}, "ab", 0},
        {"over()", "(", ")", 1, {""}, "over", 0},
        {"(7", "(", ")", 1, {}, "", 0},
        {"x \"(y)\" z", "(", ")", 1, {}, "x y z", 0},
        {"(a\"(b)\"c)", "(", ")", 1, {"abc"}, "", 0},
        {"((a))", "(", ")", 1, {"a"}, "", 2},
        {"[7]go", "[", "]", 1, {"7"}, "go", 0},
        // quoteMode 0: quotes removed, markers not shielded.
        {"x \"(y)\" z", "(", ")", 0, {"y"}, "x  z", 0},
        // Any other mode: markers never act, markers and quotes still dropped.
        {"a(1)\"b\"", "(", ")", 2, {}, "a1b", 0},
        {"\u00e9\u00ab\u00fc\u00bb\u00f6", "\u00ab", "\u00bb", 1, {"\u00fc"}, "\u00e9\u00f6", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.str);
        // Boxes add up until reset, so without this a row would also count those of the rows
        // before it.
        plat::headless::reset();
        EXPECT_EQ(wyciagnijZnaczniki(c.str, c.open, c.close, c.quoteMode), c.markers);
        EXPECT_EQ(usunZnaczniki(c.str, c.open, c.close, c.quoteMode), c.outside);
        const auto& msgs = plat::headless::messages();
        // Both calls report the same faults: "((a))" has two, so four boxes are expected.
        ASSERT_EQ(int(msgs.size()), 2 * c.faults);
        for (const auto& m : msgs)
            EXPECT_EQ(m, std::string(" >> BLAD! << : BLAD! Nieprawidlowa definicja znacznika "
                                     "wewnatrz zmiennej _str$ :") + c.str);
    }
}

TEST(ErrorMsg, ShowsPrefixedBoxAndReturns) {
    coretest::useHeadless();
    errorMsg("Nie podano scierzki do czcionki.");
    // Reaching this line shows that errorMsg returns to its caller; the assertion also guards the
    // index below.
    ASSERT_EQ(plat::headless::messages().size(), 1u);
    EXPECT_EQ(plat::headless::messages()[0], " >> BLAD! << : Nie podano scierzki do czcionki.");
}
