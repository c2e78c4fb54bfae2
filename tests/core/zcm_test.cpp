/*
 * Checks a text format of nested groups, whose entries hold lists of quoted strings or bare
 * numbers, and the document object that reads, changes and writes it. Values are reached by
 * "group::group::key" paths plus an index; a store creates what the path lacks, while a failed
 * lookup gives an empty string or 0. Most file tests write raw bytes, load them, and compare
 * lookups, saved bytes or captured output. Much of the rest concerns damaged input: what is still
 * read, what is dropped, and that a second save repeats the first. The notify switch and the
 * locale are process-wide, so the tests that change them also restore them.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cerrno>
#include <cstdlib>

#include "core/strings.h"
#include "core/zcm.h"
#include "util.h"

using coretest::readBytes;
using coretest::ScratchDir;
using coretest::writeBytes;

namespace {

// Pins the layout: one tab per level, entries ahead of sub-groups, an empty line after each
// closing brace, and an empty line after the opening brace of a group that has no entries, as in
// "empty". Whole numbers lose their decimals, others keep nine significant digits.
const char* const kWorkedExample =
    "demo {\n"
    "\tcount = 3\n"
    "\ttitle = \"Two words\"\n"
    "\tsize = 8, 0, 1.50000000\n"
    "\tinner {\n"
    "\t\tnames = \"a\", \"b, c\"\n"
    "\t}\n"
    "\n"
    "\tempty {\n"
    "\n"
    "\t\tdeep {\n"
    "\t\t\tk = \"\"\n"
    "\t\t}\n"
    "\n"
    "\t}\n"
    "\n"
    "}\n"
    "\n";

// Index 1 of "size" is skipped on purpose: the store at index 2 pads the list with an empty text,
// which is written as 0. Groups and entries appear in the order they are first stored, so the
// order of these calls decides the bytes.
TZCMFileRef workedExampleDoc() {
    auto f = createZCMFile();
    f->setFloat("demo::count", 3, 0);
    f->setString("demo::title", "Two words", 0);
    f->setFloat("demo::size", 8, 0);
    f->setFloat("demo::size", 1.5f, 2);
    f->setString("demo::inner::names", "a", 0);
    f->setString("demo::inner::names", "b, c", 1);
    f->setString("demo::empty::deep::k", "", 0);
    return f;
}

// Loads a document from raw file bytes.
TZCMFileRef loadFromBytes(const ScratchDir& dir, const std::string& bytes) {
    // The name is fixed and the file is overwritten on each call; the nesting test below expects
    // this path in its message.
    const std::string p = dir.file("doc.dat");
    writeBytes(p, bytes);
    return loadZCMFile(p);
}

class ZcmFile : public ::testing::Test {
protected:
    void SetUp() override { coretest::useHeadless(); }
    ScratchDir dir;
};

}  // namespace

TEST_F(ZcmFile, WorkedExampleSavesByteForByteAndReadsBack) {
    const std::string p = dir.file("demo.dat");
    workedExampleDoc()->save(p);
    EXPECT_EQ(readBytes(p), kWorkedExample);

    auto back = loadZCMFile(p);
    // The root's name exists in memory only and is not written to the file.
    EXPECT_EQ(back->_grupa->_id, "MAINGROUP");
    ASSERT_EQ(back->_grupa->_listaGrup.size(), 1u);
    auto demo = back->_grupa->_listaGrup[0];
    ASSERT_EQ(demo->_listaWpisow.size(), 3u);
    EXPECT_EQ(demo->_listaWpisow[0]->_id, "count");
    EXPECT_EQ(demo->_listaWpisow[1]->_id, "title");
    EXPECT_EQ(demo->_listaWpisow[2]->_id, "size");
    ASSERT_EQ(demo->_listaGrup.size(), 2u);
    EXPECT_EQ(demo->_listaGrup[0]->_id, "inner");
    EXPECT_EQ(demo->_listaGrup[1]->_id, "empty");
    EXPECT_TRUE(demo->_listaGrup[1]->_listaWpisow.empty());

    EXPECT_EQ(back->getString("demo::title", 0), "Two words");
    EXPECT_EQ(back->getString("demo::inner::names", 1), "b, c");
    EXPECT_EQ(back->getString("demo::empty::deep::k", 0), "");
    EXPECT_EQ(back->getFloat("demo::size", 2), 1.5f);
    EXPECT_EQ(back->getFloat("demo::count", 0), 3.0f);
    // Number values keep the blank that follows "=" or ",".
    EXPECT_EQ(back->getString("demo::count", 0), " 3");
    EXPECT_EQ(back->getString("demo::size", 0), " 8");
    EXPECT_EQ(back->getString("demo::size", 1), " 0");
    EXPECT_EQ(back->getString("demo::size", 2), " 1.50000000");

    // Saving the loaded document again gives the same bytes: the blanks a
    // read keeps are not written twice.
    const std::string p2 = dir.file("again.dat");
    back->save(p2);
    EXPECT_EQ(readBytes(p2), kWorkedExample);
}

TEST_F(ZcmFile, EmptyDocumentsAndRootEntriesSaveAsEmptyFile) {
    const std::string p = dir.file("e.dat");
    // Old contents make sure that the empty result comes from the save and not from a file that
    // never held anything.
    writeBytes(p, "old contents");
    createZCMFile()->save(p);
    EXPECT_EQ(readBytes(p), "");

    auto f = createZCMFile();
    // Entries directly under the root can be stored and looked up, but a save writes groups alone,
    // so these two leave the file empty.
    f->setString("k", "v", 0);
    f->setFloat("n", 2, 0);
    f->save(p);
    EXPECT_EQ(readBytes(p), "");
}

TEST(ZcmEntry, ReadEntryTable) {
    struct Case {
        const char* line;
        const char* key;
        int type;
        std::vector<std::string> values;
    };
    // The type follows the way the text is written, not whether it could be converted: -3 is a
    // number, yet .5 is a string. "k =" has no values at all, while a pair of quotes gives one
    // empty value. A quote inside a quoted value stays, as in a"b, and whatever follows a second
    // "=" is dropped.
    const Case cases[] = {
        {"title = \"Two words\"", "title", _ZCM_string, {"Two words"}},
        {"size = 8, 0, 1.5", "size", _ZCM_number, {" 8", " 0", " 1.5"}},
        {"names = \"a\", \"b, c\"", "names", _ZCM_string, {"a", "b, c"}},
        {"k = \"\"", "k", _ZCM_string, {""}},
        {"v = -3", "v", _ZCM_number, {" -3"}},
        // Not quoted: the text as written, less the blanks around it.
        {"v = .5", "v", _ZCM_string, {".5"}},
        {"name = abc", "name", _ZCM_string, {"abc"}},
        {"a = b = c", "a", _ZCM_string, {"b"}},
        // Quoted: what stands between the quotes, whatever blanks stand
        // around "=" and ",".
        {"t = \"x\"", "t", _ZCM_string, {"x"}},
        {"t=\"x\"", "t", _ZCM_string, {"x"}},
        {"t =\"CHAIN\"", "t", _ZCM_string, {"CHAIN"}},
        {"t =  \"x\"", "t", _ZCM_string, {"x"}},
        {"t =\t\"x y\"", "t", _ZCM_string, {"x y"}},
        {"t = \" x \"", "t", _ZCM_string, {" x "}},
        {"l = \"a\",\"b\" ,  \"c\"\t,\t\"\"", "l", _ZCM_string, {"a", "b", "c", ""}},
        {"q = \"a\"b\"", "q", _ZCM_string, {"a\"b"}},
        {"k =", "k", _ZCM_string, {}},
        {"s = \"z\u00e9\u4e2d\"", "s", _ZCM_string, {"z\u00e9\u4e2d"}},
        {"s=\"\u00e9\"", "s", _ZCM_string, {"\u00e9"}},
        // A lone quote: the text without it.
        {"u = \"1 2 3", "u", _ZCM_string, {"1 2 3"}},
        {"u = abc\" ", "u", _ZCM_string, {"abc"}},
        {"u = a\"b", "u", _ZCM_string, {"a\"b"}},
    };
    TZCMFile f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto e = f.readEntry(c.line);
        EXPECT_EQ(e->_id, c.key);
        EXPECT_EQ(e->_type, c.type);
        EXPECT_EQ(e->_value, c.values);
        // The key "u" doubles as the table's flag: those rows, and no others, must be marked as
        // having a stray quote. That includes a"b, whose quote remains in the value.
        EXPECT_EQ(e->_strayQuote, std::string(c.key) == "u");
    }
}

TEST(ZcmEntry, NumberTidyingTable) {
    // The rows fit one rule: a text shrinks to a whole number where its integer and float readings
    // agree. "3.00000000" is 3 both ways, and an empty text is 0 both ways. "1.00000000e+09" reads
    // as 1 and as 1e9, so it is kept as it is, and so is the blank before a kept text.
    const std::pair<const char*, const char*> cases[] = {
        {"3.00000000", "3"},
        {" 5", "5"},
        {"", "0"},
        {"1.50000000", "1.50000000"},
        {" 1.50000000", " 1.50000000"},
        {"1.00000000e+09", "1.00000000e+09"},
        {"-0.500000000", "-0.500000000"},
        {"-2.00000000", "-2"},
        {"$10", "$10"},   // integer reading 16, float reading 0
    };
    for (const auto& [stored, written] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(zcmTidyNumber(stored), written);
    }
}

namespace {

// Switches to a comma-decimal locale for the scope, or reports that none can be had.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_ALL, name)) { ok_ = true; return; }
        // The last resort is to build the locale, which needs the localedef tool and may need
        // rights to install it. If that fails ok_ stays false and the test is skipped.
        if (std::system("localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1") == 0)
            ok_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // The locale belongs to the whole process, so leaving it set would make later tests format and
    // parse with a comma.
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Run under the default locale and again under a comma one, so that the locale is the one
// difference between the two tests.
void checkFloatTexts() {
    // Nine significant digits are enough to tell any two floats apart. Trailing zeros and the
    // point are kept: 120 has three digits before the point and so gets six after it, and
    // 123456789, whose nearest float is 123456792, ends in a bare point. Below 0.0001 the exponent
    // form takes over, and the float nearest to 0.0001 is just below it.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.50000000"},   {120.0f, "120.000000"},  {0.1f, "0.100000001"},
        {-2.0f, "-2.00000000"}, {45.0f, "45.0000000"},   {1e9f, "1.00000000e+09"},
        {0.001f, "0.00100000005"}, {0.0001f, "9.99999975e-05"}, {123456789.0f, "123456792."},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(zcmFloatText(value), text);
        TZCMFile f;
        f.setFloat("g::v", value, 0);
        // The stored text is the long form; shortening to a whole number happens when the entry is
        // written.
        EXPECT_EQ(f.getString("g::v", 0), text);
        EXPECT_EQ(f.getFloat("g::v", 0), value);   // reads back to the same float
    }
}

}  // namespace

TEST(ZcmFloatText, NineSignificantDigitsWithPoint) { checkFloatTexts(); }

TEST(ZcmFloatText, CommaDecimalLocaleStillWritesPoint) {
    CommaLocale loc;
    if (!loc.ok()) GTEST_SKIP() << "no comma-decimal locale available";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    ASSERT_STREQ(buf, "1,5");   // the locale really is in force
    checkFloatTexts();
}

TEST(ZcmPaths, ValuesIndexesAndCreation) {
    TZCMFile f;
    // Storing at index 2 creates the group and the entry and fills indexes 0 and 1 with empty
    // texts.
    f.setString("a::k", "x", 2);
    ASSERT_EQ(f._grupa->_listaGrup.size(), 1u);
    auto k = f._grupa->_listaGrup[0]->getEntry("k");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->_type, _ZCM_string);
    EXPECT_EQ(k->_value, (std::vector<std::string>{"", "", "x"}));
    EXPECT_EQ(f.getString("a::k", 0), "");
    EXPECT_EQ(f.getString("a::k", 2), "x");
    // Past the end and negative both give the default, the same result as for a value stored as
    // empty, so a caller cannot tell them apart.
    EXPECT_EQ(f.getString("a::k", 3), "");
    EXPECT_EQ(f.getString("a::k", -1), "");
    EXPECT_EQ(f.getFloat("a::k", -1), 0.0f);
    EXPECT_EQ(f.getFloat("a::k", 7), 0.0f);
    EXPECT_EQ(f.getString("", 0), "");
    EXPECT_EQ(f.getString("nothing::here", 0), "");

    // Case does not matter in any part; names keep their first form.
    f.setString("Level::Data::Time", "60", 0);
    EXPECT_EQ(f.getString("LEVEL::data::TIME", 0), "60");
    f.setString("LEVEL::DATA::TIME", "61", 0);
    // Index 1, because group "a" came first. The upper-case store above found this group and
    // changed its value instead of adding another.
    EXPECT_EQ(f._grupa->_listaGrup[1]->_id, "Level");
    EXPECT_EQ(f.getString("level::data::time", 0), "61");

    // Root entries, a trailing "::", and an empty group name in the middle.
    f.setString("k", "root", 0);
    EXPECT_EQ(f._grupa->getEntry("k")->_value[0], "root");
    EXPECT_EQ(f.getString("k::", 0), "root");
    // Splits into "a", "" and "k": an empty part in the middle names a real group, whereas the one
    // after a trailing "::" is ignored.
    f.setString("a::::k", "deep", 0);
    auto a = f._grupa->getGroup("a");
    ASSERT_TRUE(a->getGroup(""));
    EXPECT_EQ(a->getGroup("")->getEntry("k")->_value[0], "deep");

    // Parts are not trimmed.
    f.setString("b::k", "v", 0);
    EXPECT_EQ(f.getString("b :: k", 0), "");
    // Adds a second group "b " beside "b", with an entry called " k".
    f.setString("b :: k", "w", 0);
    EXPECT_TRUE(f._grupa->getGroup("b ")->getEntry(" k"));

    // Negative index and empty path change nothing.
    const size_t groups = f._grupa->_listaGrup.size();
    f.setString("new::k", "v", -1);
    f.setFloat("new2::k", 1, -1);
    f.setString("", "v", 0);
    EXPECT_EQ(f._grupa->_listaGrup.size(), groups);
}

TEST(ZcmPaths, DuplicatesTypesAndRemoval) {
    ScratchDir dir;
    coretest::useHeadless();
    // Loading keeps both entries named k. Reads, stores and removals by path act on the first one.
    auto f = loadFromBytes(dir, "g {\n k = \"first\"\n k = \"second\"\n n = 5\n s = \"12abc\"\n t = \"abc\"\n}\n");
    EXPECT_EQ(f->getString("g::k", 0), "first");
    f->setString("g::k", "changed", 0);
    auto g = f->_grupa->getGroup("g");
    EXPECT_EQ(g->_listaWpisow[0]->_value[0], "changed");
    EXPECT_EQ(g->_listaWpisow[1]->_value[0], "second");

    EXPECT_EQ(f->getString("g::n", 0), " 5");
    EXPECT_EQ(f->getFloat("g::n", 0), 5.0f);
    // Conversion takes the leading number and ignores the rest: "12abc" is 12, and "abc" has none
    // and gives 0.
    EXPECT_EQ(f->getFloat("g::s", 0), 12.0f);
    EXPECT_EQ(f->getFloat("g::t", 0), 0.0f);

    // Storing never changes an entry's type.
    f->setFloat("g::k", 2, 0);
    // A string entry is written in quotes and its number is not shortened.
    EXPECT_EQ(g->getEntry("k")->toTxt(), "k = \"2.00000000\"");
    f->setString("g::n", "7", 0);
    EXPECT_EQ(g->getEntry("n")->_type, _ZCM_number);
    EXPECT_EQ(g->getEntry("n")->toTxt(), "n = 7");

    f->removeString("g::k");
    // Removing the first k uncovers the second.
    EXPECT_EQ(f->getString("g::k", 0), "second");
    // A removal creates the groups missing on its path, as a store does, even though there is
    // nothing to remove.
    f->removeString("x::y::k");
    auto x = f->_grupa->getGroup("x");
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->getGroup("y"));
}

TEST(ZcmPaths, NotifySwitchShowsLookupFailures) {
    coretest::useHeadless();
    TZCMFile f;
    // Set by hand because nothing was loaded; the messages quote it.
    f._path = "p.dat";
    f.setString("g::k", "v", 0);
    ZSM_Notify = 1;
    f.getString("none::k", 0);
    f.getString("g::none", 0);
    f.getFloat("g::none", 0);
    // Must go back to 0, or failed lookups in later tests would add messages. The lookup that
    // follows shows that a miss is silent again.
    ZSM_Notify = 0;
    f.getString("none::k", 0);
    // Compared character for character, uneven quote marks included. A missing group and a missing
    // entry are worded differently.
    const std::vector<std::string> expected = {
        "Cant find group: 'none::k' in file : p.dat' !",
        "Cant find entry: g::none' in file : 'p.dat' !",
        "Cant find entry: g::none' in file : p.dat' !",
    };
    EXPECT_EQ(plat::headless::messages(), expected);
}

TEST_F(ZcmFile, ReaderGrammarCases) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<const char*, const char*>> lookups;   // path, value 0
    };
    // An entry is complete at its line feed, so one that meets a "}" first is lost. A line with
    // neither "=" nor a brace is carried over to the next key, which turns "word" and "x" into
    // "wordx". The reader does not look at quotes when it meets a "}": in "x}" the group ends
    // there, and b no longer belongs to g.
    const Case cases[] = {
        {"brace at end without LF", "g {\n k = \"v\"\n}", {{"g::k", "v"}}},
        {"name before the brace's line", "g\n{\n k = \"v\"\n}\n", {{"g::k", "v"}}},
        {"stray word joins the next key", "g {\nword\nx = 1\n}\n", {{"g::wordx", " 1"}, {"g::x", ""}}},
        {"CR LF, blanks and tabs", "g {\r\n\r\n  \t k = \"v\"\r\n}\r\n", {{"g::k", "v"}}},
        {"entries after a sub-group", "g {\n s {\n a = 1\n }\n b = 2\n}\n", {{"g::b", " 2"}, {"g::s::a", " 1"}}},
        {"entry before } on one line is lost", "g {\n a = 1 }\n", {{"g::a", ""}}},
        {"quoted } closes the group early", "g {\n a = \"x}\"\n b = 1\n}\n", {{"g::a", ""}, {"g::b", ""}}},
        {"entry with no values", "g {\n k =\n}\n", {{"g::k", ""}}},
        {"root entries outside groups", "r = 4\ng {\n}\n", {{"r", " 4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = loadFromBytes(dir, c.text);
        // An empty expected value covers both an absent entry and one without values, since
        // getString gives "" for either.
        for (const auto& [path, value] : c.lookups) EXPECT_EQ(f->getString(path, 0), value) << path;
    }
}

TEST_F(ZcmFile, BracesInQuotedValuesReReadButStayBounded) {
    // A quoted "{" leaves the first group open; the root reads its text again,
    // which is how the groups after it are still found.
    auto one = loadFromBytes(dir, "A {\n t = \"{\"\n}\nB {\n k = 1\n}\n");
    // The quoted brace opens a group called t = " inside A, and the "}" meant for A closes that
    // one. The root goes on reading from within A's text, so it meets the same group again and
    // lists it between A and B.
    ASSERT_EQ(one->_grupa->_listaGrup.size(), 3u);
    EXPECT_EQ(one->_grupa->_listaGrup[0]->_id, "A");
    EXPECT_EQ(one->_grupa->_listaGrup[1]->_id, "t = \"");
    EXPECT_EQ(one->_grupa->_listaGrup[2]->_id, "B");
    EXPECT_EQ(one->getString("B::k", 0), " 1");

    // Each further open level doubles the re-reading; forty of them must
    // still load at once rather than for hours.
    auto many = loadFromBytes(dir, "A {\n t = \"" + std::string(40, '{') + "\"\n}\nB {\n k = 1\n}\n");
    // Without a limit, forty levels would mean about 2 to the 40th readings. Just the root and its
    // first group are checked; whether B is still found is left open.
    EXPECT_EQ(many->_grupa->_id, "MAINGROUP");
    EXPECT_EQ(many->_grupa->_listaGrup[0]->_id, "A");
}

TEST_F(ZcmFile, GroupPositionsCountCharacters) {
    TZCMFile f;
    auto root = f.readAll("a {\n k = \"\u00e9\"\n}\n", "MAINGROUP");
    ASSERT_EQ(root->_listaGrup.size(), 1u);
    // From after "{" to "}" inclusive: "\n k = \"é\"\n}" is 11 characters.
    EXPECT_EQ(root->_listaGrup[0]->_pos, 11);
    EXPECT_EQ(root->_pos, 0);   // the top level ran out without a "}"
}

TEST_F(ZcmFile, UnbalancedBracesAndMissingFilePrintOneLine) {
    testing::internal::CaptureStdout();
    // Three groups open and two close. The count is made over the whole text, so nothing is kept,
    // not even the parts that are well formed, and the root is left without its name.
    auto f = loadFromBytes(dir, "a {\n b {\n c {\n k = 1\n }\n}\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Napotkano problem : Blad nawiasow klamrowych! \"{\" - 3 \"}\" - 2\n");
    EXPECT_EQ(f->getFloat("a::b::c::k", 0), 0.0f);
    EXPECT_TRUE(f->_grupa->_listaGrup.empty());
    EXPECT_EQ(f->_grupa->_id, "");

    // A "{" inside a quoted value is not counted.
    testing::internal::CaptureStdout();
    auto q = loadFromBytes(dir, "a {\n k = \"{\"\n}\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(q->_grupa->_id, "MAINGROUP");

    const std::string missing = dir.file("missing.dat");
    testing::internal::CaptureStdout();
    // A missing file gives one line of output and an empty, usable document that remembers its
    // path. This differs from a file that exists but cannot be read, which ends the program.
    auto m = loadZCMFile(missing);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Napotkano problem : Nie znaleziono pliku : " + missing + "\n");
    EXPECT_EQ(m->getString("a::k", 0), "");
    EXPECT_EQ(m->_path, missing);
}

TEST_F(ZcmFile, EncodingsBothWays) {
    // Latin-1 text stays one byte per character.
    const std::string latin = dir.file("latin.dat");
    auto f = createZCMFile();
    f->setString("g::name", "Zo\u00e9", 0);
    f->save(latin);
    EXPECT_EQ(readBytes(latin), "g {\n\tname = \"Zo\xe9\"\n}\n\n");
    EXPECT_EQ(loadZCMFile(latin)->getString("g::name", 0), "Zo\u00e9");

    // A character above 255 makes the file UTF-16 LE with its mark.
    const std::string wide = dir.file("wide.dat");
    // The encoding is chosen at each save from the text being written: the same document went out
    // above as one byte per character.
    f->setString("g::name", "\u0141ucja \u4e2d", 0);
    f->save(wide);
    const std::string bytes = readBytes(wide);
    ASSERT_GE(bytes.size(), 4u);
    // The length is given because the bytes contain a zero, at which a plain literal would be cut.
    // In little-endian order "g" is its code followed by that zero.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xff\xfeg\0", 4));
    EXPECT_EQ(loadZCMFile(wide)->getString("g::name", 0), "\u0141ucja \u4e2d");

    // Marked UTF-8 and UTF-16 BE files read as Unicode; unmarked bytes as Latin-1.
    EXPECT_EQ(loadFromBytes(dir, "\xef\xbb\xbfg {\n k = \"\xc3\xa9\"\n}\n")->getString("g::k", 0),
              "\u00e9");
    EXPECT_EQ(loadFromBytes(dir, "g {\n k = \"\xc3\xa9\"\n}\n")->getString("g::k", 0),
              "\u00c3\u00a9");
    std::string be = "\xfe\xff";
    // Writes each 16-bit unit high byte first, after the big-endian mark.
    for (char16_t c : std::u16string(u"g {\nk = \"\u4e2d\"\n}\n")) {
        be += char(c >> 8);
        be += char(c & 0xff);
    }
    EXPECT_EQ(loadFromBytes(dir, be)->getString("g::k", 0), "\u4e2d");
}

TEST_F(ZcmFile, UncarryableCharactersNeverBreakTheFile) {
    const std::string p = dir.file("names.dat");
    auto f = createZCMFile();
    // Holds characters that carry meaning in the format. On the way to the file each is replaced:
    // a double quote by a single one, braces by parentheses, "=" by "-" and the line feed by a
    // blank.
    f->setString("profile::name", "a\"b{c}d=e\nf", 0);
    f->setFloat("profile::level", 4, 0);
    f->save(p);
    auto back = loadZCMFile(p);
    EXPECT_EQ(back->getString("profile::name", 0), "a'b(c)d-e f");
    // The entry after the name shows that the name did not upset the structure around it.
    EXPECT_EQ(back->getFloat("profile::level", 0), 4.0f);
}

// Damaged files read as far as they go; saving what was read must give a
// file that reads back to the same document, and saving that again the same
// bytes (a profile is read and saved at every start and exit).
TEST_F(ZcmFile, WhatADamagedFileReadsAsSavesStably) {
    const struct {
        const char* name;
        const char* text;
        const char* saved;
    } cases[] = {
        {"blanks before a number", "g {\n\tn = 1.5,  -2, 0.25 \n}\n", "g {\n\tn = 1.5, -2, 0.25\n}\n\n"},
        // Each of these read before and was written as a file whose braces
        // no longer balanced: the next read gave an empty document.
        {"quote in a key", "g {\n\ta\"b = \"v\n}\n", "g {\n\ta'b = \"v\"\n}\n\n"},
        {"quote and comma in a number", "g {\n\tn = 1.5\"x, \"y\n}\n", "g {\n\tn = 1.50000000\n}\n\n"},
        {"quote in a group name", "g {\n\tx\"y {\n\t\tk = 1\n\t}\"\n}\n",
         "g {\n\n\tx'y {\n\t\tk = 1\n\t}\n\n}\n\n"},
        // A nameless group's entries joined its parent's on the next read.
        {"nameless group", "g {\n\t {\n\t\tk = 1\n\t}\n\tm = 2\n}\n",
         "g {\n\tm = 2\n\t {\n\t\tk = 1\n\t}\n\n}\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = dir.file("a.dat"), b = dir.file("b.dat");
        loadFromBytes(dir, c.text)->save(a);
        // The saved text already differs from the damaged input: a missing closing quote is added,
        // quotes in names become single ones, the number followed by a stray quote is rewritten as
        // 1.50000000, and entries move ahead of sub-groups, which puts m before the nameless
        // group.
        EXPECT_EQ(readBytes(a), c.saved);
        loadZCMFile(a)->save(b);
        // A second file is used so that both saves can be compared byte for byte.
        EXPECT_EQ(readBytes(b), readBytes(a));
    }
}

TEST_F(ZcmFile, FailedSavePrintsOneLine) {
    // The folders do not exist and a save does not create them, so it has to fail.
    const std::string p = dir.file("no/such/folder/x.dat");
    testing::internal::CaptureStdout();
    workedExampleDoc()->save(p);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(plat::fileType(p), 0);
}

TEST_F(ZcmFile, UnreadableFileEndsTheProgramAfterABox) {
    // A folder exists but cannot be read as a file; a file whose reads fail.
    const std::string folder = dir.file("folder.dat");
    std::filesystem::create_directories(folder);
    EXPECT_EXIT(loadZCMFile(folder), ::testing::ExitedWithCode(255),
                "\\[error\\] The game cannot read one of its own files \\(folder.dat\\)(.|\n)*"
                "Error reading from stream");
    const std::string failing = dir.file("dogs.dat");
    writeBytes(failing, "dogs {\n}\n");
    // Reports a read error for this one path and success for others. The lambda refers to a local
    // variable and the hook is global, so it is cleared before the test returns; a later read
    // would otherwise use a dead reference.
    plat::savetest::readFault = [&](const std::string& p) { return p == failing ? EIO : 0; };
    EXPECT_EXIT(loadZCMFile(failing), ::testing::ExitedWithCode(255),
                "\\[error\\] The game cannot read one of its own files \\(dogs.dat\\)(.|\n)*Error reading from stream");
    plat::savetest::readFault = nullptr;
}

TEST_F(ZcmFile, ListingToStandardOutput) {
    auto f = loadFromBytes(dir, "r = 1\ng {\n s {\n }\n k = \"v\"\n}\n");
    testing::internal::CaptureStdout();
    f->printAll();
    // The listing puts entries before sub-groups, whatever their order in the file, and includes
    // the root's own entry, which a save leaves out.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "MAINGROUP{\n\tr = 1\n\tg{\n\t\tk = \"v\"\n\t\ts{\n\n\t\t}\n\t}\n}\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(f->getFloat("g::s::x", 0, 1), 0.0f);   // dump lists the group even on a miss
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "s{\n\n}\n");
}

TEST_F(ZcmFile, HostileNestingReadsAsAnEmptyDocumentWithOneLine) {
    // Opens and closes the same number of groups, so a refusal is due to the depth and not to the
    // brace count.
    auto nested = [](int levels, const std::string& inner) {
        std::string t;
        for (int k = 0; k < levels; ++k) t += "g {\n";
        t += inner;
        for (int k = 0; k < levels; ++k) t += "}\n";
        return t;
    };
    struct Case {
        const char* name;
        std::string text;
        bool damaged;
    };
    // The limit itself is accepted and one more level is not. In the last case the sound group in
    // front is discarded too, because the whole document is read as empty.
    const Case cases[] = {
        {"deepest accepted nesting", nested(kZcmMaxDepth, "k = 7\n"), false},
        {"one level deeper", nested(kZcmMaxDepth + 1, "k = 7\n"), true},
        {"50,000 bare braces (the crashing settings file)",
         std::string(50000, '{') + std::string(50000, '}'), true},
        {"deep nesting after a good group", "settings {\n k = 1\n}\n" + nested(1000, ""), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        auto f = loadFromBytes(dir, c.text);
        const std::string out = testing::internal::GetCapturedStdout();
        if (!c.damaged) {
            EXPECT_EQ(out, "");
            std::string path;
            // One "g::" for each level, so the lookup reaches the value in the innermost group.
            for (int k = 0; k < kZcmMaxDepth; ++k) path += "g::";
            EXPECT_EQ(f->getFloat(path + "k", 0), 7.0f);
            continue;
        }
        // The 256 is spelled out, so changing kZcmMaxDepth means changing this text and the writer
        // test's.
        EXPECT_EQ(out, "Napotkano problem : damaged file, groups nested deeper than 256 levels, "
                       "read as empty : " + dir.file("doc.dat") + "\n");
        // The root keeps its name here, unlike after unbalanced braces, where it is empty.
        EXPECT_EQ(f->_grupa->_id, "MAINGROUP");
        EXPECT_TRUE(f->_grupa->_listaGrup.empty());
        EXPECT_TRUE(f->_grupa->_listaWpisow.empty());
    }
}

TEST_F(ZcmFile, WriterStopsAtTheNestingBound) {
    // A path of many parts builds groups as deep as it likes in memory.
    std::string path;
    // Far more levels than may be written; the limit applies to files and not to groups in memory.
    for (int k = 0; k < 3000; ++k) path += "g::";
    auto f = createZCMFile();
    f->setString(path + "k", "deep", 0);
    // Stored after the deep path, so it shows that the writer carries on with later groups once it
    // has cut one short.
    f->setString("top::k", "kept", 0);
    const std::string p = dir.file("deep.dat");
    testing::internal::CaptureStdout();
    f->save(p);
    // One line in total, although thousands of levels were left out.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Napotkano problem : groups deeper than 256 levels not written : " + p + "\n");
    // What was written reads back whole.
    testing::internal::CaptureStdout();
    auto back = loadZCMFile(p);
    // No output means that the cut was made with its braces balanced and within the depth the
    // reader accepts.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(back->getString("top::k", 0), "kept");
    std::string written;
    for (int k = 0; k < kZcmMaxDepth; ++k) written += "g::";
    // The path is 256 groups plus a final "x" that stands where the entry name goes. A group is
    // found even though no x was stored, which shows that the full permitted depth was written.
    EXPECT_NE(back->getGroup(rozbijTekst(written + "x", "::")), nullptr);
}
