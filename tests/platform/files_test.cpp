#include "fixture.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A save writes the file it names and nothing else: a namesake in another
// letter case is another file, a link is written through to its file (the
// link stays a link), and a file replaced keeps its mode. Alone or in a batch.
TEST_F(Files, ASaveReplacesOnlyTheFileItNamesThroughLinksAndKeepsItsMode) {
    namespace fs = std::filesystem;
    using P = fs::perms;
    const std::string other = path("other");
    struct Case {
        const char* name;
        std::function<void()> prepare;   // in the scratch folder and "other"
        const char* saveAt;
        const char* landsAt;             // where the new bytes are read back
        bool replaces;                   // a file was there to replace
        const char* why;                 // whyUnwritable before the save
        P mode;                          // of landsAt afterwards
        std::vector<const char*> links;  // still links afterwards
    };
    const P rw = P::owner_read | P::owner_write, r = P::owner_read | P::group_read | P::others_read;
    const P plain = rw | P::group_read | P::others_read, shared = plain | P::group_write;
    auto old = [&](const std::string& p, P mode) {
        writeRaw(p, "old");
        fs::permissions(p, mode);
    };
    const Case cases[] = {
        {"a read-only namesake in another case", [&] { old(path("case-test.lvl"), r); }, "Case-Test.lvl",
         "Case-Test.lvl", false, "", plain, {}},
        {"a folder in another case", [&] { ASSERT_TRUE(createDir(path("Levels"))); }, "levels/a.lvl",
         "Levels/a.lvl", false, "", plain, {}},
        {"group-writable", [&] { old(path("g.lvl"), shared); }, "g.lvl", "g.lvl", true, "", shared, {}},
        {"private", [&] { old(path("p.lvl"), rw); }, "p.lvl", "p.lvl", true, "", rw, {}},
        {"read-only, still its owner's after", [&] { old(path("ro.lvl"), r); }, "ro.lvl", "ro.lvl", true,
         "is read-only", r | P::owner_write, {}},
        {"a relative link into a folder",
         [&] {
             old(other + "/real.lvl", shared);
             fs::create_symlink("other/real.lvl", path("link.lvl"));
         },
         "link.lvl", "other/real.lvl", true, "", shared, {"link.lvl"}},
        {"a link to a link",
         [&] {
             old(other + "/real.lvl", plain);
             fs::create_symlink(other + "/real.lvl", other + "/inner.lvl");
             fs::create_symlink("other/inner.lvl", path("outer.lvl"));
         },
         "outer.lvl", "other/real.lvl", true, "", plain, {"outer.lvl", "other/inner.lvl"}},
        {"a link to no file yet", [&] { fs::create_symlink("other/new.lvl", path("dangling.lvl")); },
         "dangling.lvl", "other/new.lvl", false, "", plain, {"dangling.lvl"}},
        {"a read-only file behind a link",
         [&] {
             old(other + "/real.lvl", r);
             fs::create_symlink("other/real.lvl", path("link.lvl"));
         },
         "link.lvl", "other/real.lvl", true, "is read-only", r | P::owner_write, {"link.lvl"}},
    };
    for (bool batched : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (batched ? " in a batch" : ""));
            std::vector<fs::path> before;
            for (const auto& e : fs::directory_iterator(dir)) before.push_back(e.path());
            for (const auto& p : before) fs::remove_all(p);
            ASSERT_TRUE(createDir(other));
            c.prepare();
            if (HasFatalFailure()) return;
            EXPECT_EQ(saveReplacesFile(path(c.saveAt)), c.replaces);
            EXPECT_EQ(whyUnwritable(path(c.saveAt)), c.why);
            if (batched) {
                SaveBatch batch;
                ASSERT_TRUE(saveText(path(c.saveAt), "new"));
                EXPECT_TRUE(batch.holds(path(c.saveAt)));
                EXPECT_TRUE(batch.holds(path(c.landsAt)));
                EXPECT_TRUE(batch.commit());
            } else {
                ASSERT_TRUE(saveText(path(c.saveAt), "new"));
            }
            EXPECT_EQ(rawBytes(path(c.landsAt)), "new");
            EXPECT_EQ(savedMark(path(c.saveAt)), contentMark("new"));
            EXPECT_EQ(fs::status(path(c.landsAt)).permissions() & P::all, c.mode);
            for (const char* l : c.links) EXPECT_TRUE(fs::is_symlink(path(l))) << l;
            // Nothing else changed, and no temporary file is left anywhere.
            if (fs::exists(path("case-test.lvl"))) {
                EXPECT_EQ(rawBytes(path("case-test.lvl")), "old");
            }
            for (const auto& e : fs::recursive_directory_iterator(dir))
                EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
        }
    }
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

// A file that cannot be written is told of once, however often the game
// saves it, and told again only after a save there has worked.
TEST_F(Files, AFailingFileIsToldOnceUntilASaveThereWorks) {
    ASSERT_TRUE(saveText(path("full.txt"), "good"));
    bool full = true;
    savetest::writeFault = [&](const std::string& p) { return full && stripDir(p) == "full.txt" ? ENOSPC : 0; };
    auto saves = [&](int times) {
        testing::internal::CaptureStdout();
        int saved = 0;
        for (int k = 0; k < times; ++k) saved += saveText(path("full.txt"), "new " + std::to_string(k));
        EXPECT_TRUE(saveText(path("other.txt"), "fine"));
        const std::string out = testing::internal::GetCapturedStdout();
        return std::to_string(saved) + " saved, " + std::to_string(std::count(out.begin(), out.end(), '\n')) +
               " lines" + (out.find("No space left") != std::string::npos ? ", disk full" : "");
    };
    EXPECT_EQ(saves(3), "0 saved, 1 lines, disk full");
    EXPECT_EQ(saves(2), "0 saved, 0 lines");
    EXPECT_EQ(rawBytes(path("full.txt")), "good");
    full = false;
    EXPECT_EQ(saves(1), "1 saved, 0 lines");
    full = true;
    EXPECT_EQ(saves(2), "0 saved, 1 lines, disk full");
    savetest::writeFault = nullptr;
    EXPECT_EQ(listDir(dir), (std::vector<std::string>{"full.txt", "other.txt"}));
}

// Files saved in one batch are put in place together at its commit; a batch
// left without one changes nothing and leaves no temporary file.
TEST_F(Files, ABatchPutsItsFilesInPlaceOnlyAtItsCommit) {
    writeRaw(path("a"), "old a");
    writeRaw(path("b"), "old b");
    ASSERT_TRUE(createDir(path("c")));
    {
        SaveBatch batch;
        EXPECT_TRUE(saveText(path("a"), "new a"));
        EXPECT_TRUE(saveText(path("b"), "new b"));
        testing::internal::CaptureStdout();
        EXPECT_FALSE(saveText(path("c"), "no room"));   // a folder in the way fails now, not at the commit
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(batch.holds(path("a")));
        EXPECT_FALSE(batch.holds(path("c")));
        EXPECT_EQ(rawBytes(path("a")), "old a");
    }
    EXPECT_EQ(rawBytes(path("a")) + ", " + rawBytes(path("b")), "old a, old b");
    EXPECT_EQ(listDir(dir), (std::vector<std::string>{"a", "b", "c"}));
    {
        SaveBatch batch;
        EXPECT_TRUE(saveText(path("a"), "new a"));
        EXPECT_TRUE(saveText(path("b"), "new b"));
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(rawBytes(path("a")) + ", " + rawBytes(path("b")), "new a, new b");
    EXPECT_EQ(listDir(dir), (std::vector<std::string>{"a", "b", "c"}));
}

// A damaged file is never written over where it was kept: with its usual
// name (or the next older copy's) taken by something that cannot be
// replaced, it goes to the first free name, and the line says which.
TEST_F(Files, AKeptAsideFileTakesTheFirstFreeNameWhenItsUsualOneIsTaken) {
    const struct {
        const char* name;
        std::vector<std::string> folders;   // in the way
        bool olderCopy;                     // f.damaged holds an earlier damaged file
        const char* keptAs;
    } cases[] = {
        {"nothing in the way", {}, false, "f.damaged"},
        {"a folder named f.damaged", {"f.damaged"}, false, "f.damaged-1"},
        {"older copy cannot move on", {"f.damaged.1"}, true, "f.damaged-1"},
        {"two folders", {"f.damaged", "f.damaged-1"}, false, "f.damaged-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::system(("rm -rf '" + dir + "'/f*").c_str());
        for (const auto& f : c.folders) ASSERT_TRUE(createDir(path(f)));
        if (c.olderCopy) writeRaw(path("f.damaged"), "older");
        writeRaw(path("f"), "damaged bytes");
        testing::internal::CaptureStdout();
        EXPECT_TRUE(keepAside(path("f")));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(keptAsideAs(path("f")), path(c.keptAs));
        EXPECT_EQ(rawBytes(path(c.keptAs)), "damaged bytes");
        EXPECT_NE(out.find("kept as " + path(c.keptAs)), std::string::npos) << out;
        EXPECT_EQ(out.find("cannot be replaced") != std::string::npos, std::string(c.keptAs) != "f.damaged") << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        if (c.olderCopy) EXPECT_EQ(rawBytes(path("f.damaged")), "older");
        for (const auto& f : c.folders) EXPECT_EQ(fileType(path(f)), 2) << f;
    }
}

// The start-up clean-up takes only the temporaries of the files named:
// another hidden file that looks like one (a parent's notes) stays.
TEST_F(Files, TheCleanUpRemovesOnlyTheTemporariesOfFilesTheGameSaves) {
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {".profile.dat.x9Y8z7", true},
        {".profile.dat.bak.Ab01Cd", true},
        {".notes.backup", false},
        {".secret.abcdef", false},
        {".profile.dat.ab-cde", false},   // not six letters or digits
        {".profile.dat", false},
        {"profile.dat", false},
    };
    for (const auto& c : cases) writeRaw(path(c.name), "x");
    EXPECT_EQ(removeStaleSaves(dir, {"profile.dat", "profile.dat.bak"}), 2);
    for (const auto& c : cases) EXPECT_EQ(fileType(path(c.name)), c.removed ? 0 : 1) << c.name;
}

// The clean-up looks through no link: a folder given as a link (with or
// without a trailing slash) has nothing taken from it, and in a folder of
// its own a link named like a temporary stays, with what it names.
TEST_F(Files, TheCleanUpGoesThroughNoLink) {
    namespace fs = std::filesystem;
    const std::string own = path("own"), elsewhere = path("elsewhere"), linked = path("linked");
    ASSERT_TRUE(createDir(own) && createDir(elsewhere));
    writeRaw(elsewhere + "/.profile.dat.Ab12Cd", "the user's");
    fs::create_directory_symlink(elsewhere, linked);
    fs::create_symlink(elsewhere + "/.profile.dat.Ab12Cd", own + "/.profile.dat.Ln33Mm");
    writeRaw(own + "/.profile.dat.x9Y8z7", "cut short");
    for (const std::string& d : {linked, linked + "/"}) EXPECT_EQ(removeStaleSaves(d, {"profile.dat"}), 0) << d;
    EXPECT_EQ(removeStaleSaves(own, {"profile.dat"}), 1);
    EXPECT_EQ(rawBytes(elsewhere + "/.profile.dat.Ab12Cd"), "the user's");
    EXPECT_TRUE(isLink(own + "/.profile.dat.Ln33Mm"));
    EXPECT_TRUE(isLink(linked + "/") && !isLink(own));
    EXPECT_EQ(linkTarget(linked), elsewhere);
}

// Each save's mark is that of the bytes it wrote, held in a batch or in
// place, and the file's own mark says the same once it is there.
TEST_F(Files, ASavedMarkIsThatOfTheBytesWritten) {
    writeRaw(path("a"), "old");
    const std::string oldMark = fileMark(path("a"));
    EXPECT_EQ(oldMark, contentMark("old"));
    EXPECT_NE(contentMark("old"), contentMark("new"));
    {
        SaveBatch batch;
        ASSERT_TRUE(saveText(path("a"), "new"));
        EXPECT_EQ(savedMark(path("a")), contentMark("new"));
        EXPECT_EQ(fileMark(path("a")), oldMark);
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(fileMark(path("a")), contentMark("new"));
    EXPECT_EQ(fileMark(path("missing")), "");
}

namespace {

// A reader tells a file it could not read now from one it read and found
// damaged: only a file that is there and fails while being read is noted,
// with why; nothing missing, nothing refused as too big. Something other
// than a file is there all the same; a link that names nothing is not.
TEST_F(Files, AReadThatFailsIsNotedAndNothingElse) {
    writeRaw(path("good.dat"), "fine");
    ::mkfifo(path("fifo.dat").c_str(), 0644);
    std::filesystem::create_directories(path("folder.dat"));
    std::filesystem::create_symlink(path("nowhere.dat"), path("dangling.dat"));
    // Sparse: bigger than any reader takes, and no room used.
    writeRaw(path("huge.dat"), "");
    ASSERT_EQ(::truncate(path("huge.dat").c_str(), kMaxFileBytes + 1), 0);
    savetest::readFault = [this](const std::string& p) { return p == path("locked.dat") ? EACCES : 0; };
    writeRaw(path("locked.dat"), "fine");
    const struct {
        std::string file;
        const char* noted;   // "" when the read is no read error
        bool occupied;
    } rows[] = {
        {path("good.dat"), "", true},
        {path("missing.dat"), "", false},
        {path("dangling.dat"), "", false},
        {path("fifo.dat"), "", true},
        {path("folder.dat"), "", true},
        {path("huge.dat"), "", true},
        {path("locked.dat"), "no permission", true},
        // Reads at offset 0 fail with EIO, after the open has worked.
        {"/proc/self/mem", "a read error", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        EXPECT_EQ(occupied(r.file), r.occupied);
        ReadErrors outer;
        std::vector<uint8_t> bytes;
        testing::internal::CaptureStdout();
        {
            ReadErrors inner;
            loadBytes(r.file, bytes);
            EXPECT_EQ(inner.why(r.file), r.noted);
            EXPECT_EQ(inner.any(), *r.noted != '\0');
        }
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(outer.why(r.file), r.noted) << "every watch that lives hears of it";
    }
    savetest::readFault = nullptr;
    ReadErrors after;
    EXPECT_FALSE(after.any()) << "a watch hears only of the reads made while it lives";
}

// An open or a read broken off by a signal (a logout's SIGTERM, a timer, on
// a network or a slow disk) is made again: the file is read whole, and
// nothing counts it as one that cannot be read (a profile held for the run).
TEST_F(Files, AnOpenOrAReadASignalBreaksOffIsMadeAgain) {
    const std::string bytes(200000, 'x');   // more than one read's worth
    writeRaw(path("level.lvl"), bytes);
    const struct {
        const char* what;
        bool read;   // the first read broken off
        int opens;   // the opens broken off, one after another
    } rows[] = {
        {"the first read", true, 0},
        {"the open", false, 1},
        {"the open, three times running", false, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        int opensLeft = 0;
        savetest::readFault = [&](const std::string& p) { return r.read && p == path("level.lvl") ? EINTR : 0; };
        savetest::openInterrupted = [&](const std::string& p) { return p == path("level.lvl") && opensLeft-- > 0; };
        ReadErrors watch;
        opensLeft = r.opens;
        bool ok = false;
        EXPECT_TRUE(loadText(path("level.lvl"), &ok) == bytes) << "not read whole";
        EXPECT_TRUE(ok);
        opensLeft = r.opens;
        EXPECT_EQ(whyUnreadable(path("level.lvl")), "");
        EXPECT_FALSE(watch.any());
    }
    // A folder's listing, and a save's flush of its folder.
    int opensLeft = 1;
    savetest::readFault = nullptr;
    savetest::openInterrupted = [&](const std::string& p) { return p == dir && opensLeft-- > 0; };
    EXPECT_EQ(listDir(dir), std::vector<std::string>{"level.lvl"});
    opensLeft = 1;
    EXPECT_TRUE(saveText(path("level.lvl"), "saved"));
    EXPECT_LT(opensLeft, 0) << "the folder's flush never opened it";
    savetest::openInterrupted = nullptr;
    EXPECT_EQ(loadText(path("level.lvl")), "saved");
}

}  // namespace
