#include "fixture.h"
#include "platform/text.h"

#include <csignal>
#include <sys/resource.h>

using namespace plat;

namespace {

std::string rawBytes(const std::string& p) {
    std::vector<uint8_t> b;
    EXPECT_TRUE(loadBytes(p, b)) << p;
    return std::string(b.begin(), b.end());
}

void writeRaw(const std::string& p, const std::string& bytes) {
    ASSERT_TRUE(saveBytes(p, std::vector<uint8_t>(bytes.begin(), bytes.end())));
}

}  // namespace

using Files = PlatformTest;

TEST_F(Files, LoadTextDecodesByByteOrderMark) {
    const std::string ecaf = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB6";   // é € 🐶
    const struct { const char* name; std::string bytes; std::string text; } cases[] = {
        {"latin1", "caf\xE9\r\n", "caf\xC3\xA9\r\n"},
        {"utf8", "\xEF\xBB\xBF" + ecaf, ecaf},
        {"le", std::string("\xFF\xFE\xE9\x00\xAC\x20\x3D\xD8\x36\xDC", 10), ecaf},
        {"be", std::string("\xFE\xFF\x00\xE9\x20\xAC\xD8\x3D\xDC\x36", 10), ecaf},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        writeRaw(path(c.name), c.bytes);
        bool ok = false;
        EXPECT_EQ(loadText(path(c.name), &ok), c.text) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
    bool ok = true;
    EXPECT_EQ(loadText(path("missing"), &ok), "");
    EXPECT_FALSE(ok);
}

TEST_F(Files, SaveTextPicksLatin1OrUtf16AndRoundTrips) {
    ASSERT_TRUE(saveText(path("a.txt"), "caf\xC3\xA9\xC3\xBF"));
    EXPECT_EQ(rawBytes(path("a.txt")), "caf\xE9\xFF");

    const std::string wide = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB6";
    ASSERT_TRUE(saveText(path("b.txt"), wide));
    EXPECT_EQ(rawBytes(path("b.txt")), std::string("\xFF\xFE" "a\x00\xE9\x00\xAC\x20\x3D\xD8\x36\xDC", 12));
    EXPECT_EQ(loadText(path("b.txt")), wide);

    // Overwriting leaves no temporary files behind.
    ASSERT_TRUE(saveText(path("a.txt"), "x"));
    EXPECT_EQ(listDir(dir), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(Files, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(saveText(path("keep.txt"), "good"));
    // A file-size limit makes the write fail as a full disk would.
    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1024;   // room for the captured message line
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStdout();
    const bool saved = saveText(path("keep.txt"), std::string(65536, 'x'));
    const std::string printed = testing::internal::GetCapturedStdout();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_EQ(loadText(path("keep.txt")), "good");
    EXPECT_EQ(listDir(dir), std::vector<std::string>{"keep.txt"});

    testing::internal::CaptureStdout();
    EXPECT_FALSE(saveText(path("no/such/folder/x.txt"), "x"));
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Files, ResolvePathIgnoresLetterCase) {
    ASSERT_TRUE(createDir(path("gfx/gui/popUp")));
    ASSERT_TRUE(saveText(path("gfx/gui/popUp/Frame.PNG"), "x"));
    const std::string real = path("gfx/gui/popUp/Frame.PNG");
    EXPECT_EQ(resolvePath(path("GFX/gui/popup/frame.png")), real);
    EXPECT_EQ(resolvePath(path("gfx\\GUI\\popup\\frame.png")), real);
    EXPECT_EQ(fileType(path("gfx/gui/POPUP")), 2);
    EXPECT_EQ(fileType(path("gfx/gui/popup/frame.png")), 1);
    EXPECT_EQ(fileType(path("gfx/gui/popup/none.png")), 0);
    EXPECT_EQ(loadText(path("Gfx/Gui/Popup/FRAME.png")), "x");
    // A new file in a differently spelled folder goes into the existing folder.
    EXPECT_EQ(resolvePath(path("gfx/GUI/new.txt")), path("gfx/gui/new.txt"));
    ASSERT_TRUE(saveText(path("GFX/gui/new.txt"), "n"));
    EXPECT_EQ(listDir(path("gfx/gui")), (std::vector<std::string>{"new.txt", "popUp"}));
    // Relative paths resolve against the current folder.
    DirGuard in(dir);
    EXPECT_EQ(resolvePath("GFX/Gui/popup"), "gfx/gui/popUp");
    EXPECT_EQ(resolvePath("nothing/here"), "nothing/here");
}

TEST_F(Files, PathHelpers) {
    DirGuard in(dir);
    const std::string cwd = currentDir();
    EXPECT_EQ(realPath("a/./b/../c.txt"), cwd + "/a/c.txt");
    EXPECT_EQ(realPath("/x/../../y//z/"), "/y/z");
    EXPECT_EQ(realPath("../"), extractDir(cwd));

    const struct { const char* p; const char* dir; const char* file; const char* ext; const char* noExt; } cases[] = {
        {"a/b/c.txt", "a/b", "c.txt", "txt", "a/b/c"},
        {"c.txt", "", "c.txt", "txt", "c"},
        {"a.d/c", "a.d", "c", "", "a.d/c"},
        {"/c.tar.gz", "/", "c.tar.gz", "gz", "/c.tar"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extractDir(c.p), c.dir) << c.p;
        EXPECT_EQ(stripDir(c.p), c.file) << c.p;
        EXPECT_EQ(extractExt(c.p), c.ext) << c.p;
        EXPECT_EQ(stripExt(c.p), c.noExt) << c.p;
    }
}

TEST_F(Files, FoldersAndDeletion) {
    EXPECT_TRUE(createDir(path("p/q/r")));
    EXPECT_TRUE(createDir(path("p/q/r")));          // already there
    EXPECT_FALSE(createDir(path("s/t"), false));    // parent missing
    EXPECT_EQ(fileType(path("p/q/r")), 2);
    ASSERT_TRUE(saveText(path("p/f"), ""));
    EXPECT_EQ(listDir(path("p")), (std::vector<std::string>{"f", "q"}));
    EXPECT_TRUE(deleteFile(path("P/F")));
    EXPECT_FALSE(deleteFile(path("p/f")));
    EXPECT_FALSE(deleteFile(path("p/q")));          // folders are not files
    {
        DirGuard in(path("p/Q"));
        EXPECT_EQ(currentDir(), realPath(path("p/q")));
    }
    EXPECT_NE(currentDir(), realPath(path("p/q")));
    EXPECT_FALSE(changeDir(path("none")));
}
