// What keeps a designer's work: refused loads and saves that say why and
// keep the level, and questions before unsaved work is dropped (presses on
// the panels: reach_test.cpp).
#include "editor_fixture.h"

#include "app/frame.h"
#include "editor/prompt.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* kGood = "level {\n\tdata {\n\t\tdims = 1, 3\n\t\tmatchType = \"SWAP\"\n\t}\n\ttiles {\n\t\trow0 = \"2 1 1\"\n"
                    "\t}\n\tchips {\n\t\trow0 = \"1 2 1\"\n\t}\n\tchain {\n\t\trow0 = \"0 0 0\"\n\t}\n}\n";

// Every refused file leaves the level, the file name and the program as they
// were, and names its reason on the panel. /proc/self/mem is a plain file that
// even root cannot read from its start: the read fails with an I/O error.
TEST_F(EditorTest, RefusedLoadsKeepTheLevelAndSayWhy) {
    std::ofstream(tmp / "notes.txt") << "not a level\n";
    std::ofstream(tmp / "huge.lvl") << "level {\n\tdata {\n\t\tdims = 99999, 99999\n\t}\n}\n";
    std::ofstream(tmp / "sizeonly.lvl") << "level {\n\tdata {\n\t\tdims = 3, 3\n\t}\n}\n";
    std::ofstream(tmp / "braces.lvl") << "level {\n\tdata {\n\t\tdims = 3, 3\n\t}\n";
    fs::create_directories(tmp / "folder.lvl");
    // One byte changed where a number stands.
    const auto spoiled = [&](const char* name, const std::string& from, const std::string& to) {
        std::string text = kGood;
        text.replace(text.find(from), from.size(), to);
        std::ofstream(tmp / name) << text;
    };
    spoiled("tile.lvl", "row0 = \"2 1 1\"", "row0 = \"2 g 1\"");
    spoiled("chip.lvl", "row0 = \"1 2 1\"", "row0 = \"1 2q 1\"");
    spoiled("chain.lvl", "row0 = \"0 0 0\"", "row0 = \"0 0 x\"");
    spoiled("dims.lvl", "dims = 1, 3", "dims = 1, 3.5");
    {
        std::ofstream big(tmp / "big.lvl");
        big << kGood;
    }
    fs::resize_file(tmp / "big.lvl", 100u * 1024 * 1024);   // sparse: no disk used
    struct Case {
        fs::path path;
        const char* reason;
    };
    const Case cases[] = {
        {tmp / "missing.lvl", "not found"},
        {tmp / "folder.lvl", "is a folder"},
        {tmp / "folder.lvl/", "is a folder"},
        {"/proc/self/mem", "cannot be read"},
        {tmp / "notes.txt", "not a level"},
        {tmp / "huge.lvl", "damaged: rows 99999 outside 1..32"},
        {tmp / "sizeonly.lvl", "damaged: row 0 is short"},
        {tmp / "braces.lvl", "damaged"},
        {tmp / "tile.lvl", "damaged: cell 2 of tiles row0 is not a number: g"},
        {tmp / "chip.lvl", "damaged: cell 2 of chips row0 is not a number: 2q"},
        {tmp / "chain.lvl", "damaged: cell 3 of chain row0 is not a number: x"},
        {tmp / "dims.lvl", "damaged: dims (columns) is not a whole number: 3.5"},
        {tmp / "big.lvl", "too big: 100 MB"},
    };
    board({"12", "21"});
    ed.fileName = "mine.lvl";
    const auto kept = ed.level;
    for (const Case& c : cases) {
        ed._load_level(c.path.string());
        EXPECT_EQ(ed.level, kept) << c.path;
        EXPECT_EQ(ed.fileName, "mine.lvl") << c.path;
        EXPECT_TRUE(ed.note.failed) << c.path;
        EXPECT_NE(ed.note.head.find(c.reason), std::string::npos) << c.path << ": " << ed.note.head;
        EXPECT_EQ(panelNote(ed).find("Not loaded (" + std::string(c.reason)), 0u) << panelText(ed);
    }
    EXPECT_TRUE(asked.empty());   // nothing was about to be dropped
    EXPECT_EQ(text(), "12\n21\n");

    std::ofstream(tmp / "good.lvl") << kGood;
    ed._load_level((tmp / "good.lvl").string());
    EXPECT_EQ(text(), "121\n");
    EXPECT_FALSE(ed.note.failed);
    const std::string writers = ed.fileText();

    // Blanks that are not the writer's read as the writer's.
    std::ofstream(tmp / "blanks.lvl") << "level {\n\tdata {\n\t\tdims =1 ,\t3\n\t\tmatchType=\"SWAP\"\n\t}\n"
                                         "\ttiles {\n\t\trow0 =  \" 2  1\t1 \"\n\t}\n\tchips {\n\t\trow0 =\t\"1 2 1\"\n\t}\n"
                                         "\tchain {\n\t\trow0 = \"0   0 0\"\n\t}\n}\n";
    ed._load_level((tmp / "blanks.lvl").string());
    EXPECT_FALSE(ed.note.failed) << ed.note.head;
    EXPECT_EQ(ed.level->matchType, "SWAP");
    EXPECT_EQ(text(), "121\n");
    EXPECT_EQ(ed.fileText(), writers);
}

// The shipped quest levels are all whole: none is refused as damaged, each
// loads with nothing unknown to the editor, and each would be saved back as
// the very same file (its jigsaw flag too).
TEST_F(EditorTest, EveryQuestLevelLoads) {
    setupRealEngine();
    int loaded = 0;
    for (const auto& e : fs::directory_iterator(TEditor::questFolder())) {
        if (e.path().extension() != ".lvl") continue;
        std::string why;
        EXPECT_TRUE(ed.readLevelFile(e.path().string(), why)) << e.path() << ": " << why;
        ed._load_level(e.path().string());
        EXPECT_EQ(ed.note.head, "Loaded") << e.path();
        EXPECT_EQ(ed.fileText(), fileBytes(e.path())) << e.path();
        ++loaded;
    }
    EXPECT_GT(loaded, 100);
}

TEST_F(EditorTest, SavesRefuseWhatCannotBeWrittenAndAskBeforeReplacing) {
    at(0, 0).creator = 1;   // no question about creators
    fs::create_directories(tmp / "dir");
    const fs::path locked = tmp / "locked.lvl", kept = tmp / "kept.lvl";
    std::ofstream(locked) << "old";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::ofstream(kept) << "old";
    struct Refusal {
        fs::path path;
        const char* reason;
    };
    for (const Refusal& r : {Refusal{tmp / "dir", "is a folder"}, Refusal{tmp / "dir/", "is a folder"},
                             Refusal{locked, "is read-only"}, Refusal{tmp / "no/such/x.lvl", "its folder is missing"}}) {
        dialogAnswer = r.path.string();
        ed.level_SAVE();
        EXPECT_NE(ed.note.head.find(r.reason), std::string::npos) << r.path << ": " << ed.note.head;
        EXPECT_TRUE(ed.note.failed);
        EXPECT_EQ(ed.fileName, "");
    }
    EXPECT_EQ(fileBytes(locked), "old");
    EXPECT_EQ(fs::status(locked).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(fs::is_directory(tmp / "dir"));

    // An existing file: No keeps it, Yes replaces it.
    asked.clear();
    dialogAnswer = kept.string();
    confirmAnswer = false;
    ed.level_SAVE();
    EXPECT_EQ(fileBytes(kept), "old");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "confirm: Replace " + kept.string() + "? Its level is lost.");
    confirmAnswer = true;
    ed.level_SAVE();
    EXPECT_NE(fileBytes(kept).find("dims"), std::string::npos);
    EXPECT_EQ(ed.fileName, kept.string());

    // A dialog that asked already (the desktop's) is not asked after; a new
    // file is never asked about.
    asked.clear();
    editorDialogs().requestFile = [&](const std::string&, const std::string&, bool, const std::string&) {
        editorDialogs().replaceAsked = true;
        return kept.string();
    };
    ed.level_SAVE();
    dialogAnswer = (tmp / "new.lvl").string();
    editorDialogs().requestFile = [&](const std::string&, const std::string&, bool, const std::string&) {
        return dialogAnswer;
    };
    ed.level_SAVE();
    EXPECT_TRUE(asked.empty()) << asked[0];
    EXPECT_TRUE(fs::exists(tmp / "new.lvl"));
}

// A write that fails on the way (a full disk, a quota) names the system's
// reason on the panel, as on standard output; the file there is kept whole
// and the level stays unsaved.
TEST_F(EditorTest, AFailedWriteSaysWhy) {
    at(0, 0).creator = 1;
    at(0, 0).setTileData(eng().getTileData(2));
    at(0, 1).setChip(createChip(eng().getChipData(2)));
    const fs::path kept = tmp / "kept.lvl", fresh = tmp / "fresh.lvl";
    std::ofstream(kept) << "old";
    const struct {
        int err;
        const char* reason;
    } faults[] = {{ENOSPC, "No space left on device"}, {EDQUOT, "Disk quota exceeded"}, {EIO, "Input/output error"}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.reason);
        plat::savetest::writeFault = [&](const std::string&) { return f.err; };
        for (const fs::path& path : {kept, fresh}) {
            dialogAnswer = path.string();
            ed.level_SAVE();
            EXPECT_EQ(ed.note.head, std::string("Not saved (") + f.reason + ")");
            EXPECT_EQ(ed.note.path, path.string());
            EXPECT_TRUE(ed.note.failed);
            EXPECT_TRUE(ed.unsaved());
        }
        EXPECT_EQ(fileBytes(kept), "old");
        EXPECT_FALSE(fs::exists(fresh));
    }
    plat::savetest::writeFault = nullptr;
    dialogAnswer = fresh.string();
    ed.level_SAVE();
    EXPECT_EQ(ed.note.head, "Saved");
    EXPECT_FALSE(ed.unsaved());
}

// Makes dir read-only for this process alone: a mount of its own in a user
// namespace. False where the system allows neither.
bool readOnlyHere(const fs::path& dir) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    auto put = [](const char* file, const std::string& text) {
        const int fd = ::open(file, O_WRONLY);
        const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        if (fd >= 0) ::close(fd);
        return ok;
    };
    put("/proc/self/setgroups", "deny");
    if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return false;
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// A save on a read-only file system names that reason on the panel, over a
// file there and for a new one, and the level stays unsaved. Run in a child
// process that sees the folder read-only.
TEST_F(EditorTest, ASaveOnAReadOnlyFileSystemSaysSo) {
    at(0, 0).creator = 1;
    const fs::path ro = tmp / "ro";
    fs::create_directories(ro);
    std::ofstream(ro / "kept.lvl") << "old";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(out[0]);
        std::string said = "cannot";
        if (readOnlyHere(ro)) {
            said.clear();
            for (const char* name : {"kept.lvl", "fresh.lvl"}) {
                dialogAnswer = (ro / name).string();
                ed.level_SAVE();
                said += ed.note.head + (ed.unsaved() ? ", unsaved\n" : ", saved\n");
            }
        }
        if (::write(out[1], said.data(), said.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (said == "cannot") GTEST_SKIP() << "no user namespace to mount the folder read-only in";
    EXPECT_EQ(said, "Not saved (Read-only file system), unsaved\nNot saved (Read-only file system), unsaved\n");
    EXPECT_EQ(fileBytes(ro / "kept.lvl"), "old");
    EXPECT_FALSE(fs::exists(ro / "fresh.lvl"));
}

// Each way of dropping the level asks only when it holds unsaved changes,
// and No keeps everything.
TEST_F(EditorTest, UnsavedWorkIsAskedAboutBeforeItIsDropped) {
    std::ofstream(tmp / "good.lvl") << kGood;
    dialogAnswer = (tmp / "good.lvl").string();
    ed.Gui = loadGui(bdir + EDITOR_GUI);
    struct Way {
        const char* name;
        std::function<void()> act;
        const char* question;   // what it asks
    };
    // A button pressed: its command runs when the press is let go over it.
    auto press = [&](const char* id) {
        const auto w = ed.Gui->getItem(id);
        plat::headless::setMouse((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
        plat::headless::pressMouse(1);
    };
    const Way ways[] = {
        {"Escape", [] { plat::headless::pressKey(plat::key::Escape); }, "Quit"},
        {"close box", [] { plat::headless::requestQuit(); }, "Quit"},
        {"N", [] { plat::headless::pressKey('N'); }, "Start a new level"},
        {"Quit button", [&] { press("EXIT"); }, "Quit"},
        {"New button", [&] { press("NEW"); }, "Start a new level"},
        {"Load button", [&] { press("LOAD"); }, "Load good.lvl"},
        {"Right arrow", [] { plat::headless::pressKey(plat::key::Right); }, "Load level001.lvl"},
    };
    auto frame = [&](const Way& w) {
        w.act();
        ed.update();
        plat::headless::releaseMouse(1);
        ed.update();
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        const bool quitting = std::string(w.question) == "Quit";
        // A clean level goes at once.
        ed.level_NEW();
        ed.numerLevelu = 0;
        auto before = ed.level;
        asked.clear();
        quits = 0;
        frame(w);
        EXPECT_TRUE(asked.empty() || asked[0].find("open:") == 0) << asked[0];
        EXPECT_EQ(quits, quitting ? 1 : 0);
        if (!quitting) {
            EXPECT_NE(ed.level, before);
        }

        // An edited level: No keeps it, Yes lets it go.
        for (const bool yes : {false, true}) {
            ed.level_NEW();
            ed.numerLevelu = 0;
            at(0, 0).setChip(createChip(eng().getChipData(3)));
            before = ed.level;
            asked.clear();
            quits = 0;
            confirmAnswer = yes;
            frame(w);
            const std::string q =
                "confirm: The level has unsaved changes. " + std::string(w.question) + " without saving?";
            EXPECT_NE(std::find(asked.begin(), asked.end(), q), asked.end()) << (asked.empty() ? "" : asked.back());
            EXPECT_EQ(quits, yes && quitting ? 1 : 0);
            if (!yes || quitting) {
                EXPECT_EQ(ed.level, before);
            } else {
                EXPECT_NE(ed.level, before);
            }
            confirmAnswer = true;
        }
    }
}

// A saved level is clean again; an edit after it is not.
TEST_F(EditorTest, SavingMakesTheLevelCleanAndAnEditMakesItDirty) {
    EXPECT_FALSE(ed.unsaved());
    at(1, 1).creator = 1;
    EXPECT_TRUE(ed.unsaved());
    dialogAnswer = (tmp / "a.lvl").string();
    ed.level_SAVE();
    EXPECT_FALSE(ed.unsaved());
    ed.time_plus();
    EXPECT_TRUE(ed.unsaved());
    ed.time_minus();
    EXPECT_FALSE(ed.unsaved());   // back as saved: nothing to lose
}

TEST(EditorPrompt, YesNoKeys) {
    const std::pair<std::vector<int>, std::pair<bool, bool>> cases[] = {
        {{'y'}, {true, true}},  {{'Y'}, {true, true}},   {{13}, {false, false}},   // Enter answers nothing
        {{'n'}, {true, false}}, {{27}, {true, false}},   {{'x', 'q', ' '}, {false, false}},
        {{'n', 'y'}, {true, false}},   // answered once
    };
    for (const auto& [keys, want] : cases) {
        TYesNoPrompt p;
        for (int k : keys) p.feed(k);
        EXPECT_EQ(p.done, want.first) << keys[0];
        EXPECT_EQ(p.yes, want.second) << keys[0];
    }
}

// Escape in the prompt cancels it even in cheat mode, where a frame's system
// update would end the program on it; a close request cancels the prompt and
// is kept for the editor to ask about.
TEST_F(EditorTest, ThePromptOwnsEscapeAndPassesOnACloseRequest) {
    cheatsMode = 1;
    plat::headless::pressKey(plat::key::Escape);
    EXPECT_FALSE(_updateSystemAsking(0, false));
    EXPECT_GT(plat::keyHit(plat::key::Escape), 0);   // left for the prompt
    plat::headless::pressKey(plat::key::Escape);
    EXPECT_TRUE(_updateSystemAsking(0, true));
    cheatsMode = 0;

    plat::headless::requestQuit();
    EXPECT_EQ(promptForPath(ed, "Select level file to load", "levels/"), "");
    EXPECT_TRUE(ed.quitAsked);
    plat::headless::requestQuit();
    EXPECT_FALSE(askYesNo(ed, "Replace it?"));
}

}  // namespace

namespace {
// Run from a build of this checkout, the quest levels edited are the
// checkout's own, which the build copies over its resource folder.
TEST(EditorQuestFolder, IsTheCheckoutsFromWhichTheBuildCopies) {
    const std::string folder = TEditor::questFolder();
    EXPECT_NE(folder.rfind("/res/levels/quest/"), std::string::npos) << folder;
    const fs::path built = fs::path(BRINDLEMOOR_RUNTIME_DIR) / "levels/quest/level001.lvl";
    EXPECT_EQ(fileBytes(fs::path(folder) / "level001.lvl"), fileBytes(built));
}
}  // namespace

namespace {
// Long paths keep to the text panel, which ends before the tile picker, its
// heading and the game panel's clock, and keep their ends: the file's name
// shows. A long reason is wrapped to the panel, whole.
TEST_F(EditorTest, LongPanelLinesKeepToThePanelAndShowTheWholeReason) {
    std::string deep = "/home/designer";
    for (int i = 0; i < 12; ++i) deep += "/folder" + std::to_string(i);
    ed.fileName = deep + "/level004.lvl";
    const std::string why = "damaged: creator outside the board at 12, 40";
    ed.report("not loaded", deep + "/level005.lvl", why, true);
    plat::headless::clearDrawLog();
    ed._drawPanel();
    plat::setFont(ed.font1);
    std::vector<std::string> lines;
    std::vector<float> ys;
    for (const auto& call : plat::headless::drawLog())
        if (call.kind == plat::headless::DrawCall::Text) {
            // Below the time line the pickers' headings begin at x 818.
            EXPECT_LE(call.x + float(plat::textWidth(call.text)), call.y > 30 ? 620 + 191 : 620 + 251) << call.text;
            EXPECT_GE(call.x, 619);
            if (std::find(lines.begin(), lines.end(), call.text) == lines.end()) {
                lines.push_back(call.text);
                ys.push_back(call.y);
            }
        }
    ASSERT_GE(lines.size(), 6u);   // URL, time, the reason on three lines at least, the file
    EXPECT_EQ(lines[0].substr(lines[0].size() - 12), "level004.lvl");
    EXPECT_EQ(lines.back().substr(lines.back().size() - 12), "level005.lvl");
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()) && std::adjacent_find(ys.begin(), ys.end()) == ys.end());
    const std::string note = panelNote(ed);
    EXPECT_EQ(note.substr(0, note.size() - lines.back().size()), "Not loaded (" + why + "): ");
}
}  // namespace

namespace {
// What a designer does while a question of the editor's own box is up: one
// act a frame. A box still up long after the last act is closed (counted
// as No) so that a box that never answers fails the test, not hangs it.
struct BoxScript {
    std::vector<std::function<void()>> acts;
    size_t done = 0;
    int frames = 0;
    void start() {
        done = 0;
        frames = 0;
        plat::headless::onFlip([this] {
            ++frames;
            if (done < acts.size()) acts[done++]();
            else if (frames > 60) plat::headless::requestQuit();
        });
    }
};

// A random fill over chips painted by hand asks first, from the R key and
// the button alike: only Y or a click on Yes fills; N, Escape and Enter
// (which answers nothing: the box stays until Escape) keep the chips. Over
// chips of its own alone it fills at once.
TEST_F(EditorTest, RandomFillAsksBeforeReplacingChipsPaintedByHand) {
    ed.Gui = loadGui(bdir + EDITOR_GUI);
    editorDialogs().confirm = [&](const std::string& q) {
        asked.push_back("confirm: " + q);
        return askYesNo(ed, q);
    };
    const auto typed = [](int c) { return [c] { plat::headless::typeChar(c); }; };
    const auto idle = [] {};
    const auto clickYes = [] {
        plat::headless::setMouse(620, 424);
        plat::headless::pressMouse(1);
        plat::headless::releaseMouse(1);
    };
    struct Answer {
        const char* name;
        std::vector<std::function<void()>> acts;   // the last one answers
        bool fills;
    };
    const Answer answers[] = {
        {"Y", {typed('y')}, true},
        {"click on Yes", {clickYes}, true},
        {"N", {typed('n')}, false},
        {"Escape", {typed(27)}, false},
        // The platform gives Enter and keypad Enter the same code.
        {"Enter, then Escape", {typed(13), idle, idle, typed(27)}, false},
    };
    struct Trigger {
        const char* name;
        std::function<void()> act;
    };
    const Trigger triggers[] = {
        {"R", [] { plat::headless::pressKey('R'); }},
        {"Random button",
         [&] {
             const auto w = ed.Gui->getItem("RANDOM");
             plat::headless::setMouse((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
             plat::headless::pressMouse(1);
             ed.update();
         }},
    };
    BoxScript box;
    auto fillBy = [&](const Trigger& t) {
        plat::flip();   // the editor's frame, on which the key or button is pressed
        box.start();
        t.act();
        plat::headless::releaseMouse(1);
        ed.update();
        plat::headless::onFlip({});
        ed.quitAsked = false;
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        // Chips the last fill placed: filled again at once, no question.
        board({"...", "..."});
        ed.level->availableChips = {eng().getChipData(2)};
        ed.level_RANDOM();
        ed.level->availableChips = {eng().getChipData(1)};
        asked.clear();
        fillBy(t);
        EXPECT_TRUE(asked.empty()) << asked[0];
        EXPECT_EQ(text(), "111\n111\n");

        for (const Answer& a : answers) {
            SCOPED_TRACE(a.name);
            board({"...", "..."});
            ed.level->availableChips = {eng().getChipData(1)};
            clickChipKind(1);   // kind 2, listed by the click
            clickCell(0, 0);
            const TChipRef painted = at(0, 0).chip;
            asked.clear();
            box.acts = a.acts;
            fillBy(t);
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0], "confirm: Random chips replace the chips painted or loaded. Fill the board anyway?");
            EXPECT_EQ(box.done, a.acts.size());   // the box was up until the last act, and no longer
            EXPECT_LT(box.frames, 60);
            if (a.fills) {
                EXPECT_NE(at(0, 0).chip, painted);
                EXPECT_EQ(text().find('.'), std::string::npos) << text();
            } else {
                EXPECT_EQ(at(0, 0).chip, painted);
                EXPECT_EQ(text(), "2..\n...\n");
            }
        }
    }
}

// A fill replaces without asking only the chips the last fill placed, while
// no brush has changed them: chips painted by hand, and the chips of a level
// read from its file (of a kind known here or not), are asked about.
TEST_F(EditorTest, OnlyTheLastFillsOwnChipsAreReplacedWithoutAsking) {
    std::ofstream(tmp / "good.lvl") << kGood;
    std::string empty = kGood, unknown = kGood;
    empty.replace(empty.find("\"1 2 1\""), 7, "\"0 0 0\"");
    unknown.replace(unknown.find("\"1 2 1\""), 7, "\"0 42 0\"");
    std::ofstream(tmp / "empty.lvl") << empty;
    std::ofstream(tmp / "unknown.lvl") << unknown;
    const auto fill = [&] {
        ed.level->availableChips = {eng().getChipData(1)};
        ed.level_RANDOM();
    };
    struct Way {
        const char* name;
        std::function<void()> make;   // on a new 2 x 3 board without chips
        bool asks;
    };
    const Way ways[] = {
        {"nothing on the board", [] {}, false},
        {"painted", [&] { clickCell(0, 0); }, true},
        {"painted, then peeled off", [&] { clickCell(0, 0); clickCell(0, 0, 2); }, false},
        {"painted, then made a hole", [&] { clickCell(0, 0); at(0, 0).td = eng().getTileData(0); }, false},
        {"painted, then filled", [&] { clickCell(0, 0); fill(); }, false},
        {"filled, then one painted over", [&] { fill(); clickCell(1, 2); }, true},
        {"filled, then its kind replaced",
         [&] {
             fill();
             ed.replaceAction = 1;
             clickChipKind(0);
             clickChipKind(3);
         },
         true},
        {"painted, then a new level", [&] { clickCell(0, 0); ed.level_NEW(); board({"...", "..."}); }, false},
        {"a file's chips", [&] { ed._load_level((tmp / "good.lvl").string()); }, true},
        {"a file without chips", [&] { ed._load_level((tmp / "empty.lvl").string()); }, false},
        {"a file's chip of an unknown kind", [&] { ed._load_level((tmp / "unknown.lvl").string()); }, true},
        {"a file's chips, then filled", [&] { ed._load_level((tmp / "good.lvl").string()); fill(); }, false},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        ed.level_NEW();
        board({"...", "..."});
        clickChipKind(1);
        w.make();
        ed.level->availableChips = {eng().getChipData(1)};
        asked.clear();
        confirmAnswer = false;
        EXPECT_EQ(ed.mayFillAtRandom(), !w.asks);
        EXPECT_EQ(asked.size(), w.asks ? 1u : 0u);
        confirmAnswer = true;
    }
}
}  // namespace
