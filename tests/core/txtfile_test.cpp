/*
 * Checks the loading of line-based text files, the language setting that picks their folder, and
 * the image loader's complaint. Tests write exact bytes into a scratch folder, load them and
 * compare lines. The language is a global that loadTxtFile reads on each call and puts into the
 * path as a folder, so files are written under txt/eng or txt/pol but asked for under txt.
 * Failures that end the program are run as death tests, in a child process.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/txtfile.h"
#include "util.h"

using coretest::ScratchDir;
using coretest::writeBytes;
using Lines = std::vector<std::string>;

namespace {

class TxtFiles : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::useHeadless();
        // lang is a global that some tests change, so it is set before each test and put back
        // after it; otherwise a later test would look in the wrong folder.
        lang = "eng";
    }
    void TearDown() override { lang = "eng"; }
    ScratchDir dir;
};

}  // namespace

TEST_F(TxtFiles, LinesSplitAtLineFeedsOnly) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // A line feed ends a line rather than separating two, so "a\n" is one line and "\n" is one
    // empty line, while text after the last feed still counts.
    const Case cases[] = {
        {"empty line kept", "a\n\nb", {"a", "", "b"}},
        {"final LF adds no line", "a\n", {"a"}},
        {"empty file", "", {}},
        {"LF alone", "\n", {""}},
        {"CR stays", "a\r\nb\r\n", {"a\r", "b\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(dir.file("txt/eng/t.txt"), c.text);
        auto f = loadTxtFile(dir.file("txt/t.txt"));
        EXPECT_EQ(f->txt, c.lines);
        EXPECT_EQ(f->lines(), int(c.lines.size()));
    }
}

TEST_F(TxtFiles, LineNumbersFromOneAndOutOfRange) {
    writeBytes(dir.file("txt/eng/t.txt"), "one\ntwo\nthree\n");
    auto f = loadTxtFile(dir.file("txt/t.txt"));
    EXPECT_EQ(readTxtData(f, 1), "one");
    EXPECT_EQ(readTxtData(f, 3), "three");
    // 4 is just past the end, because the final line feed adds no line. Out of range gives the
    // marker text instead of failing, and so does a null file.
    for (int n : {0, 4, -1, 1000})
        EXPECT_EQ(readTxtData(f, n), "(BEYOND TEXT ARRAY LENGTH!)") << n;
    EXPECT_EQ(readTxtData(nullptr, 1), "(BEYOND TEXT ARRAY LENGTH!)");
}

TEST_F(TxtFiles, EncodingsAndPlainReader) {
    // The literal is split before "d" because a hex escape takes in each hex digit that follows
    // it, and d is one. The three leading bytes are the UTF-8 mark, which does not show up in the
    // line.
    writeBytes(dir.file("txt/eng/u.txt"), "\xef\xbb\xbf\xc5\x81\xc3\xb3" "d\xc5\xba\n");
    EXPECT_EQ(readTxtData(loadTxtFile(dir.file("txt/u.txt")), 1), "\u0141\u00f3d\u017a");
    // Without a mark every byte is one Latin-1 character.
    writeBytes(dir.file("txt/eng/l.txt"), "\xc3\xb3\n");
    auto l = loadTxtFile(dir.file("txt/l.txt"));
    EXPECT_EQ(readTxtData(l, 1), "\u00c3\u00b3");

    writeBytes(dir.file("data/puzzleList.dat"), "3\n4\n");
    // loadTxtFile2 takes the path as given, with no language folder added.
    auto p = loadTxtFile2(dir.file("data/puzzleList.dat"));
    EXPECT_EQ(p->txt, (Lines{"3", "4"}));
}

TEST_F(TxtFiles, LanguageFolderIsChosenAtLoadTime) {
    writeBytes(dir.file("txt/eng/pause.txt"), "Paused\n");
    writeBytes(dir.file("txt/pol/pause.txt"), "Pauza\n");
    {
        // Relative to the working folder.
        plat::DirGuard in(dir.path());
        // The folder goes in before the file name: this reads txt/eng/pause.txt, and the same call
        // reads txt/pol/pause.txt once lang has changed.
        auto eng = loadTxtFile("txt/pause.txt");
        lang = "pol";
        auto pol = loadTxtFile("txt/pause.txt");
        EXPECT_EQ(readTxtData(eng, 1), "Paused");   // loaded before: unchanged
        EXPECT_EQ(readTxtData(pol, 1), "Pauza");
    }
}

TEST_F(TxtFiles, LanguageNameValidation) {
    // The name becomes a folder in a path, so separators, dots, inner blanks and non-ASCII letters
    // are refused and "eng" is used. Outer blanks and line ends are trimmed first.
    const std::pair<const char*, const char*> cases[] = {
        {"eng", "eng"},         {" pol \r\n", "pol"}, {"de-DE_1", "de-DE_1"},
        {"", "eng"},            {"  \n", "eng"},      {"../etc", "eng"},
        {"a b", "eng"},         {"x/y", "eng"},       {"fran\u00e7ais", "eng"},
    };
    for (const auto& [text, name] : cases) {
        SCOPED_TRACE(text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(checkLangName(text), name);
        const std::string out = testing::internal::GetCapturedStdout();
        // A rejected name says so in one line; an accepted one says nothing.
        const bool rejected = std::string(name) == "eng" && std::string(text) != "eng";
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), rejected ? 1 : 0) << out;
    }
    writeBytes(dir.file("data/lang.txt"), "pol\r\n");
    loadLangSetting(dir.file("data/lang.txt"));
    EXPECT_EQ(lang, "pol");
    writeBytes(dir.file("data/lang.txt"), "../../secret");
    testing::internal::CaptureStdout();
    loadLangSetting(dir.file("data/lang.txt"));
    testing::internal::GetCapturedStdout();
    // lang was "pol" before this load, so a refused name sets the default rather than keeping the
    // old value.
    EXPECT_EQ(lang, "eng");
}

// The family is told in a box before anything ends (the exit hooks save).
TEST_F(TxtFiles, MissingFilesEndTheProgramAfterABoxAndTheExitHooks) {
    const std::string missing = dir.file("txt/none.txt");
    // The hook is registered inside the death test's statement, so it exists in the child process
    // and not in the test program itself.
    auto run = [](auto load) {
        plat::onExit([] { std::fputs("exit hook ran\n", stderr); });
        load();
    };
    // The pattern fixes the order: the box, which gives the file name without its folder, then the
    // stream error, then the exit hook.
    EXPECT_EXIT(run([&] { loadTxtFile(missing); }), ::testing::ExitedWithCode(255),
                "^\\[error\\] The game cannot read one of its own files \\(none.txt\\)[^\n]*check the disk, or "
                "install the game again[^\n]*\nError reading from stream(.|\n)*exit hook ran");
    EXPECT_EXIT(run([&] { loadTxtFile2(missing); }), ::testing::ExitedWithCode(255),
                "Error reading from stream");
    EXPECT_EXIT(run([&] { loadLangSetting(missing); }), ::testing::ExitedWithCode(255),
                "Error reading from stream");
}

TEST_F(TxtFiles, LoadImage2ComplainsOnlyWhenTheImageIsMissing) {
    auto pm = plat::createPixmap(4, 2, plat::packRGBA(255, 0, 0, 255));
    const std::string good = dir.file("good.png");
    ASSERT_TRUE(plat::savePixmapPNG(*pm, good));
    auto img = loadImage2(good);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 4);
    EXPECT_TRUE(plat::headless::messages().empty());

    const std::string bad = dir.file("none.png");
    EXPECT_FALSE(loadImage2(bad, -1));
    // Fatal, since the next check indexes the first message.
    ASSERT_EQ(plat::headless::messages().size(), 1u);
    EXPECT_EQ(plat::headless::messages()[0],
              "Couldn't load image file: " + bad + " - program will probably crash!");
}
