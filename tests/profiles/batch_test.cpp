// A player's profile file and the level and jigsaw files it names are one
// save: a kill at any step of a save, or one rename that fails all run long,
// leaves a start that sees wholly the old save or wholly the new one, never
// a board under another level's number or an uncredited win. Also a renamed
// player whose new folder cannot be written, a player list lost with its
// copy, and the notice of a failed save.
#include "profiles_fixture.h"

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Batch : public ProfilesTest {
protected:
    TProfileManager pm;
    std::vector<std::string> told;   // names the save-failure notice was given for

    void SetUp() override {
        ProfilesTest::SetUp();
        // Each quest level's board has as many rows as its number: a board
        // shows which level it belongs to.
        for (int nr = 7; nr <= 8; ++nr) catalogueLevel(nr, nr, 5);
        profileHooks.saveFailed = [this](const std::string& name, TProfileHooks::SaveTrouble, std::function<bool()>) {
            told.push_back(name);
        };
    }
    void TearDown() override {
        plat::savetest::renameFault = nullptr;
        plat::savetest::writeFault = nullptr;
        plat::savetest::syncFault = nullptr;
        ProfilesTest::TearDown();
    }
    fs::path dir() const { return profilesDir() / getProfileIdByName("Zoe"); }

    // Zoe at level 7 with 5,000 points and pieces 4 and 7 of the stage's
    // jigsaw, saved the way the game saves (the copies too).
    void saveZoe() {
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        auto p = std::make_shared<TProfile>();
        p->name = "Zoe";
        p->nrLevelu = 7;
        p->nrStageu = 1;
        p->score = 5000;
        p->pies = dogs[0];
        p->QUEST_loadActLevel();
        p->QUEST_setProperStagePuzzle();
        for (int id : {4, 7}) p->puzzleLevel->getPuzzleById(id)->aktywny = 1;
        p->addPuzzles(2);
        TProfileManager m;
        m.loadProfiles();
        m.profiles = {p};
        m.profile = p;
        m.save();
    }
    void start() {
        pm = TProfileManager();
        testing::internal::CaptureStdout();
        pm.loadProfiles();
        testing::internal::GetCapturedStdout();
    }
    void quietSave() {
        testing::internal::CaptureStdout();
        pm.save();
        testing::internal::GetCapturedStdout();
    }
    // What a start came back to: the level, the points, the board (rows x
    // cols and its own score), the pieces and where they lie.
    std::string summary() const {
        if (!pm.profile) return "no player";
        const TProfile& p = *pm.profile;
        std::string s = "level " + std::to_string(p.nrLevelu) + " score " + std::to_string(p.score);
        if (p.questLevel)
            s += " board " + std::to_string(p.questLevel->rows) + "x" + std::to_string(p.questLevel->cols) +
                 " in-level " + std::to_string(p.questLevel->score);
        s += " pieces";
        for (const auto& piece : p.activePuzzles) s += " " + std::to_string(piece->id);
        if (p.puzzleLevel)
            for (const auto& piece : p.puzzleLevel->allPuzzles)
                if (FakeJigsaw::placeOf(piece))
                    s += " " + std::to_string(piece->id) + "@" + std::to_string(FakeJigsaw::placeOf(piece));
        return s;
    }

    // The three saves the game makes around a level, each from a fresh start.
    enum Save { WinSave, NextLevelSave, ExitSave };
    static const char* nameOf(Save s) { return s == WinSave ? "win" : s == NextLevelSave ? "next level" : "exit"; }
    void change(Save s) {
        TProfile& zoe = *pm.profile;
        switch (s) {
        case WinSave:   // the won board and its points, credited
            zoe.questLevel->score = 1750;
            zoe.score += 1750;
            break;
        case NextLevelSave: {   // on to level 8 with a new piece
            zoe.nrLevelu = 8;
            zoe.QUEST_loadActLevel();
            auto won = zoe.puzzleLevel->getPuzzleById(9);
            won->aktywny = 1;
            zoe.activePuzzles.push_back(won);
            zoe.puzzles += 1;
            break;
        }
        case ExitSave:   // a piece placed and a move made
            FakeJigsaw::place(zoe.puzzleLevel->getPuzzleById(4), 100);
            zoe.questLevel->score = 300;
            break;
        }
    }
};

// Killed at every step of each save (temporary file, each write, flush,
// close, rename, folder flush; the copies' too): the next start comes back
// wholly old or wholly new; and what it saves then, copies included, reads
// back the same even with the files themselves gone.
TEST_F(Batch, ASaveKilledAtAnyStepComesBackWhollyOldOrWhollyNew) {
    for (Save s : {WinSave, NextLevelSave, ExitSave}) {
        SCOPED_TRACE(nameOf(s));
        saveZoe();
        const auto old = snapshot();
        start();
        const std::string before = summary();
        change(s);
        plat::savetest::saveSteps = 0;
        quietSave();
        const int steps = plat::savetest::saveSteps;
        ASSERT_GT(steps, 20);
        start();
        const std::string after = summary();
        ASSERT_NE(before, after);
        int cameBackNew = 0;
        for (int kill = 1; kill <= steps; ++kill) {
            SCOPED_TRACE("killed at step " + std::to_string(kill) + " of " + std::to_string(steps));
            restore(old);
            ASSERT_TRUE(killedAtStep(kill, [&] {
                start();
                change(s);
                plat::savetest::saveSteps = 0;
                pm.save();
            }));
            start();
            const std::string got = summary();
            EXPECT_TRUE(got == before || got == after) << got << "\n old: " << before << "\n new: " << after;
            cameBackNew += got == after;
            // The exit after it, then a start with only the copies left.
            quietSave();
            start();
            EXPECT_EQ(summary(), got);
            for (const char* file : {"profile.dat", "questlevel.lvl", "puzzleLevel.dat"}) fs::remove(dir() / file);
            start();
            EXPECT_EQ(summary(), got) << "from the copies";
        }
        // Killed in the copies, the new save is whole already.
        EXPECT_GT(cameBackNew, 0);
    }
}

// One rename refused all run long (a read error, a file made immutable, a
// file on another disk): the start after comes back wholly old when it hit a
// file of the save, wholly new when it hit a copy. The parent is told once.
TEST_F(Batch, ARenameFailingAllRunKeepsTheSaveWhole) {
    const char* files[] = {"questlevel.lvl", "puzzleLevel.dat", "profile.dat",
                           "questlevel.lvl.bak", "puzzleLevel.dat.bak", "profile.dat.bak"};
    for (Save s : {WinSave, NextLevelSave, ExitSave})
        for (const char* file : files)
            for (int err : {EIO, EPERM, EXDEV}) {
                SCOPED_TRACE(std::string(nameOf(s)) + " save, " + file + " " + std::strerror(err));
                saveZoe();
                start();
                const std::string before = summary();
                change(s);
                const std::string changed = summary();
                told.clear();
                plat::savetest::renameFault = [&](const std::string& p) { return plat::stripDir(p) == file ? err : 0; };
                quietSave();
                quietSave();   // the exit of the same run
                const bool copy = std::string(file).find(".bak") != std::string::npos;
                EXPECT_EQ(told.size(), copy ? 0u : 1u);
                // A second run on the same failing disk.
                start();
                EXPECT_EQ(summary(), copy ? changed : before);
                quietSave();
                plat::savetest::renameFault = nullptr;
                start();
                EXPECT_EQ(summary(), copy ? changed : before) << "after the disk is well again";
                // The board belongs to the level, whichever copies are left.
                for (const char* gone : {"profile.dat", "questlevel.lvl", "puzzleLevel.dat"}) fs::remove(dir() / gone);
                start();
                ASSERT_TRUE(pm.profile && pm.profile->questLevel);
                EXPECT_EQ(pm.profile->questLevel->rows, pm.profile->nrLevelu) << summary();
            }
}

// Files of older builds carry no marks: their level and jigsaw load as before.
TEST_F(Batch, FilesWithoutMarksLoadAsBefore) {
    saveZoe();
    start();
    change(ExitSave);
    quietSave();
    start();
    const std::string saved = summary();
    for (const char* file : {"profile.dat", "profile.dat.bak"}) {
        std::string text = readAll(dir() / file);
        for (const char* entry : {"levelMark", "jigsawMark"}) {
            const size_t at = text.find(entry);
            ASSERT_NE(at, std::string::npos) << text;
            text.erase(text.rfind('\n', at) + 1, text.find('\n', at) - text.rfind('\n', at));
        }
        writeAll(dir() / file, text);
    }
    start();
    EXPECT_EQ(summary(), saved);
}

// Renaming a player whose new folder cannot take the profile file: the list
// keeps the old name, the progress stays found, and the failure is told.
TEST_F(Batch, ARenameThatCannotBeWrittenKeepsTheOldName) {
    const struct {
        const char* fault;
        std::function<void()> set;
        bool renamed;
    } rows[] = {
        {"none", [] {}, true},
        {"full disk at the profile file",
         [] { plat::savetest::writeFault = [](const std::string& p) { return plat::stripDir(p) == "profile.dat" ? ENOSPC : 0; }; },
         false},
        {"profile file's rename refused",
         [] { plat::savetest::renameFault = [](const std::string& p) { return plat::stripDir(p) == "profile.dat" ? EPERM : 0; }; },
         false},
        {"new folder not flushed",
         [] { plat::savetest::syncFault = [](const std::string& d) { return plat::stripDir(d) == getProfileIdByName("Zara") ? EIO : 0; }; },
         false},
        // The list cannot name the new folder: the rename is refused whole.
        {"full disk at the player list",
         [] { plat::savetest::writeFault = [](const std::string& p) { return plat::stripDir(p) == "profiles.dat" ? ENOSPC : 0; }; },
         false},
        {"player list's rename refused",
         [] { plat::savetest::renameFault = [](const std::string& p) { return plat::stripDir(p) == "profiles.dat" ? EXDEV : 0; }; },
         false},
        {"players' folder not flushed",
         [] { plat::savetest::syncFault = [](const std::string& d) { return plat::stripDir(d) == "Profiles" ? EIO : 0; }; },
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fault);
        saveZoe();
        start();
        const std::string before = summary();
        std::vector<std::string> popUps;
        profileHooks.enterText = [](TEkran*, const std::string&, const std::string&, int) { return std::string("Zara"); };
        profileHooks.popUp = [&](const std::string& t, TEkran*) {
            popUps.push_back(t);
            return 1;
        };
        r.set();
        pm._prepareProfiles();
        pm.clicked = pm.profile;
        testing::internal::CaptureStdout();
        int listTold = 0;
        profileHooks.listSaveFailed = [&] { ++listTold; };
        pm.goRENAME();
        EXPECT_EQ(pm.profile->name, r.renamed ? "Zara" : "Zoe") << "as the menu greets the player";
        pm.goOK();
        pm.closed();
        testing::internal::GetCapturedStdout();
        plat::savetest::writeFault = nullptr;
        plat::savetest::renameFault = nullptr;
        plat::savetest::syncFault = nullptr;
        start();
        ASSERT_TRUE(pm.profile);
        EXPECT_EQ(pm.profile->name, r.renamed ? "Zara" : "Zoe");
        EXPECT_EQ(summary(), before);
        ASSERT_EQ(popUps.size(), r.renamed ? 0u : 1u);
        if (!r.renamed) EXPECT_NE(popUps[0].find("Zoe"), std::string::npos) << popUps[0];
        // The refusal told of the list; the saves after it do not tell again.
        EXPECT_EQ(listTold, 0);
        // One player, in one folder.
        EXPECT_EQ(fs::exists(profilesDir() / getProfileIdByName("Zara") / "profile.dat"), r.renamed);
        EXPECT_EQ(fs::exists(dir() / "profile.dat"), !r.renamed);
        profileHooks.listSaveFailed = nullptr;
        profileHooks.enterText = nullptr;
        profileHooks.popUp = nullptr;
    }
}

// The player list gone with its copy: the players are found in their
// folders, and a new player is never written over a folder's profile or
// copy that cannot be read: those are kept aside first.
TEST_F(Batch, APlayerListLostWithItsCopyFindsThePlayersAgain) {
    const fs::path list = profilesDir() / "profiles.dat";
    for (const char* how : {"deleted", "FIFOs", "symlink loops"}) {
        SCOPED_TRACE(how);
        saveZoe();
        start();
        const std::string before = summary();
        // Max's files both damaged: nobody to list, but not a free folder.
        const fs::path max = profilesDir() / getProfileIdByName("Max");
        writeAll(max / "profile.dat", "Profile { cut");
        writeAll(max / "profile.dat.bak", "Profile { cut");
        loseTheList(how);
        start();
        EXPECT_EQ(summary(), before);
        // A FIFO is there all the same, and left as it is (the players are
        // found in their folders at every start); a loop of links names nothing.
        const bool fifo = std::string(how) == "FIFOs";
        EXPECT_TRUE(fifo ? fs::is_fifo(list) : fs::is_regular_file(list));
        // A child types Zoe's name (taken), then Max.
        std::vector<std::string> typed = {"zoe", "Max"};
        int taken = 0;
        profileHooks.enterText = [&](TEkran*, const std::string&, const std::string&, int) {
            const std::string t = typed.front();
            typed.erase(typed.begin());
            return t;
        };
        profileHooks.popUp = [&](const std::string&, TEkran*) { return ++taken; };
        pm._prepareProfiles();
        testing::internal::CaptureStdout();
        pm.goNEW();
        pm.goOK();
        testing::internal::GetCapturedStdout();
        profileHooks.enterText = nullptr;
        profileHooks.popUp = nullptr;
        EXPECT_EQ(taken, 1);
        EXPECT_EQ(readAll(max / "profile.dat.damaged"), "Profile { cut");
        EXPECT_EQ(readAll(max / "profile.dat.bak.damaged"), "Profile { cut");
        start();
        ASSERT_EQ(pm.profiles.size(), 2u);
        // In the list's order, or by name when found in the folders.
        const size_t zoe = fifo ? 1 : 0;
        EXPECT_EQ(pm.profiles[zoe]->name, "Zoe");
        EXPECT_EQ(pm.profiles[1 - zoe]->name, "Max");
        pm.profile = pm.profiles[zoe];
        pm.profile->loadJigsaw();
        EXPECT_EQ(summary(), before);
    }
}

// A failed save is told once, and again only after a save has worked; a
// save whose folder could not be flushed is no good save either.
TEST_F(Batch, AFailedSaveIsToldOnceUntilASaveWorks) {
    const struct {
        const char* fault;
        std::function<void(bool)> set;
    } faults[] = {
        {"full disk at the level",
         [](bool on) {
             plat::savetest::writeFault = on ? [](const std::string& p) { return plat::stripDir(p) == "questlevel.lvl" ? ENOSPC : 0; }
                                             : std::function<int(const std::string&)>();
         }},
        {"folder not flushed",
         [this](bool on) {
             const std::string zoe = dir().string();
             plat::savetest::syncFault = on ? [zoe](const std::string& d) { return d == zoe ? EIO : 0; }
                                            : std::function<int(const std::string&)>();
         }},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        saveZoe();
        start();
        told.clear();
        const struct {
            bool failing;
            size_t toldSoFar;
        } steps[] = {{true, 1}, {true, 1}, {false, 1}, {false, 1}, {true, 2}, {true, 2}};
        int k = 0;
        for (const auto& st : steps) {
            SCOPED_TRACE("save " + std::to_string(++k));
            f.set(st.failing);
            pm.profile->questLevel->score += 10;
            quietSave();
            EXPECT_EQ(told.size(), st.toldSoFar);
        }
        f.set(false);
        EXPECT_EQ(told.back(), "Zoe");
    }
}

}  // namespace
