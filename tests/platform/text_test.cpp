/*
 * Checks the UTF-8 text helpers against fixed inputs and expected results. Lengths and positions
 * count characters, not bytes, so the samples mix characters of one to four bytes. The parsing
 * tables read a number from the front of the text and ignore what follows it. The last test
 * switches the process to a comma-decimal locale when one is installed and puts the old one back.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace t = plat::text;

TEST(Text, Utf8RoundTripAndCounts) {
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB6z";   // a é € 🐶 z
    EXPECT_EQ(t::len(s), 5u);
    EXPECT_EQ(t::toU32(s), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F436, U'z'}));
    EXPECT_EQ(t::fromU32(t::toU32(s)), s);
    EXPECT_EQ(t::charAt(s, 3), char32_t(0x1F436));
    EXPECT_EQ(t::charAt(s, 5), char32_t(0));
    EXPECT_EQ(t::substr(s, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(t::substr(s, 4), "z");
    EXPECT_EQ(t::substr(s, 9), "");
    EXPECT_EQ(t::left(s, 2), "a\xC3\xA9");
    EXPECT_EQ(t::right(s, 2), "\xF0\x9F\x90\xB6z");
    EXPECT_EQ(t::right(s, 99), s);
    EXPECT_EQ(t::find(s, "z"), 4);
    EXPECT_EQ(t::find(s, "a", 1), -1);
    // Counted in bytes the last x would be at 5; counted in characters it is at 3, as each
    // accented letter takes two bytes.
    EXPECT_EQ(t::findLast("\xC3\xA9x\xC3\xA9x", "x"), 3);
    EXPECT_EQ(t::fromLatin1("\xE9\xFF"), "\xC3\xA9\xC3\xBF");
    // A stray byte is one character of its Latin-1 value, consistently.
    const std::string bad = "a\xE9z";
    EXPECT_EQ(t::len(bad), 3u);
    EXPECT_EQ(t::charAt(bad, 1), char32_t(0xE9));
    EXPECT_EQ(t::substr(bad, 2), "z");
}

TEST(Text, CaseTrimReplace) {
    // U+00F7, the division sign, lies among the small Latin-1 letters but has no capital, and
    // U+0105 lies past Latin-1; both stay as they are.
    EXPECT_EQ(t::upper("abc \xC3\xA9\xC3\xB6\xC3\xB7 \xC4\x85"), "ABC \xC3\x89\xC3\x96\xC3\xB7 \xC4\x85");
    EXPECT_EQ(t::lower("ABC \xC3\x89\xC3\x97"), "abc \xC3\xA9\xC3\x97");
    EXPECT_TRUE(t::equalsNoCase("PopUp", "popup"));
    EXPECT_FALSE(t::equalsNoCase("popup", "popups"));
    EXPECT_EQ(t::trim("\t \x01 a b \r\n"), "a b");
    EXPECT_EQ(t::trim(" \n "), "");
    EXPECT_EQ(t::replace("a::b::", "::", "/"), "a/b/");
    EXPECT_EQ(t::replace("abc", "", "x"), "abc");
}

TEST(Text, ToIntTable) {
    // A digit outside the base ends the number: "%102" reads binary 1 and 0, stops at the 2 and
    // gives 2.
    const struct { const char* in; int out; } cases[] = {
        {"42", 42},      {"$1F", 31},    {"%101", 5},   {"  -12abc", -12}, {"abc", 0},
        {"+7", 7},       {"", 0},        {"-$10", -16}, {"$", 0},          {"%102", 2},
        {"\t 3.9", 3},   {"--5", 0},     {"$ff", 255},  {"12 34", 12},     {"-", 0},
        {"4294967295", -1},   // wraps like a 32-bit word
    };
    for (const auto& c : cases) EXPECT_EQ(t::toInt(c.in), c.out) << '"' << c.in << '"';
    EXPECT_EQ(t::toLong("4294967296"), 4294967296LL);
    EXPECT_EQ(t::fromInt(-17), "-17");
}

TEST(Text, ToDoubleIgnoresLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale call may overwrite the string this one returned.
    const std::string saved = old ? old : "C";
    bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (!comma) comma = std::setlocale(LC_NUMERIC, "de_DE") != nullptr;
    if (comma) {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    const struct { const char* in; double out; } cases[] = {
        {"1.5", 1.5},   {"  -0.25x", -0.25}, {"+3", 3},     {".5", 0.5},     {"5.", 5},
        {"1e3", 1000},  {"1.5e-2", 0.015},   {"2e", 2},     {"abc", 0},      {"", 0},
        {"1,5", 1},     {"-", 0},            {".", 0},      {"1.2.3", 1.2},  {"0.100000001", 0.100000001},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(t::toDouble(c.in), c.out) << '"' << c.in << '"';
    EXPECT_EQ(t::toFloat("0.100000001"), 0.1f);
    EXPECT_EQ(t::toDouble("1e999"), HUGE_VAL);
    std::setlocale(LC_ALL, saved.c_str());
    // The skip comes last, when the table has already run and the locale is restored.
    if (!comma) GTEST_SKIP() << "no comma-decimal locale installed; checked under C only";
}
