// Damaged per-user files: what was there is kept aside before anything is
// written over it, the players are found again, and a save killed at any
// point leaves the old or the new file.
#include "profiles_fixture.h"

#include "platform/text.h"

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Damaged : public ProfilesTest {
protected:
    TProfileManager pm;

    fs::path list() const { return profilesDir() / "profiles.dat"; }
    fs::path folderOf(const std::string& name) const { return profilesDir() / getProfileIdByName(name); }

    // The players pm loaded, as "name:level" in list order, the active one starred.
    std::string loaded() const {
        std::string out;
        for (const auto& p : pm.profiles)
            out += (out.empty() ? "" : " ") + p->name + ":" + std::to_string(p->nrLevelu) +
                   (p == pm.profile ? "*" : "");
        return out;
    }
    // Stage 2, level 25 on a 6 x 5 board, dog 1 found, pieces 4 and 7, a
    // charged tool: saved once, the way the game saves.
    void saveZoe() {
        auto p = std::make_shared<TProfile>();
        p->name = "Zoe";
        p->nrLevelu = 25;
        p->nrStageu = 2;
        p->score = 2500;
        p->pies = dogs[1];
        p->bylyPsy = {dogs[0]};
        p->powerUp[2]->data = 5;
        p->powerUp[2]->aktywny = 1;
        p->questLevel = createNewLevel(6, 5, nullptr);
        p->QUEST_setProperStagePuzzle();
        for (int id : {4, 7}) p->puzzleLevel->getPuzzleById(id)->aktywny = 1;
        p->addPuzzles(2);
        TProfileManager m;
        m.loadProfiles();
        m.profiles = {p};
        m.profile = p;
        m.save();
    }
    // Loads as the game starts; returns what the profiles printed of their own
    // (the readers' own lines about what they found are left out).
    std::vector<std::string> start() {
        pm = TProfileManager();
        jigsawsLoaded.clear();
        testing::internal::CaptureStdout();
        pm.loadProfiles();
        std::istringstream out(testing::internal::GetCapturedStdout());
        std::vector<std::string> lines;
        for (std::string l; std::getline(out, l);)
            if (l.rfind("Napotkano problem", 0) != 0 && l.rfind("Level file ", 0) != 0) lines.push_back(l);
        return lines;
    }
    static std::vector<std::string> cuts(const std::string& text) {
        return {text.substr(0, text.size() / 3), text.substr(0, text.size() / 2), text.substr(0, text.size() - 4)};
    }
};

// The list and its backup both damaged: the players are found in their folders.
TEST_F(Damaged, ADamagedListIsKeptAsideAndThePlayersAreFoundInTheirFolders) {
    savePlayers({{"Zoe", 12}, {"Max", 40}});
    const std::string good = readAll(list());
    std::vector<std::string> damaged = cuts(good);
    damaged.push_back(std::string(300, '{') + std::string(300, '}'));   // nested too deep
    damaged.push_back("Profiles {\n\tActProfile = \"NULL\"\n}\n");     // no count: not a list
    for (const auto& text : damaged) {
        fs::remove(profilesDir() / "profiles.dat.damaged");
        writeAll(list(), text);
        writeAll(profilesDir() / "profiles.dat.bak", text);
        pm = TProfileManager();
        testing::internal::CaptureStdout();
        pm.loadProfiles();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(readAll(profilesDir() / "profiles.dat.damaged"), text);
        EXPECT_EQ(loaded(), "Max:40 Zoe:12*") << text;   // sorted, the player saved last active
        EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 4) << out;
        // The list written back names them again.
        EXPECT_NE(readAll(list()).find("\"Zoe\""), std::string::npos);
    }
}

TEST_F(Damaged, EarlierDamagedCopiesMoveOnAndAGoodFileIsNeverRenamed) {
    savePlayers({{"Zoe", 3}});
    for (int k = 0; k < plat::kDamagedCopies + 1; ++k) {
        writeAll(list(), "Profiles { broken " + std::to_string(k));
        pm = TProfileManager();
        testing::internal::CaptureStdout();
        pm.loadProfiles();
        testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(readAll(profilesDir() / "profiles.dat.damaged"), "Profiles { broken 3");
    EXPECT_EQ(readAll(profilesDir() / "profiles.dat.damaged.1"), "Profiles { broken 2");
    EXPECT_EQ(readAll(profilesDir() / "profiles.dat.damaged.2"), "Profiles { broken 1");
    EXPECT_FALSE(fs::exists(profilesDir() / "profiles.dat.damaged.3"));
    // Read without fault: nothing is renamed.
    fs::remove_all(profilesDir());
    fs::create_directories(profilesDir());
    savePlayers({{"Zoe", 3}});
    pm = TProfileManager();
    pm.loadProfiles();
    pm.save();
    EXPECT_FALSE(fs::exists(profilesDir() / "profiles.dat.damaged"));
    EXPECT_FALSE(fs::exists(folderOf("Zoe") / "profile.dat.damaged"));
}

TEST_F(Damaged, ADamagedProfileFileIsKeptAsideBeforeTheExitSaveWritesOverIt) {
    savePlayers({{"Zoe", 25}});
    const fs::path file = folderOf("Zoe") / "profile.dat";
    const std::string good = readAll(file);
    for (const auto& text : cuts(good)) {
        fs::remove(folderOf("Zoe") / "profile.dat.damaged");
        writeAll(file, text);
        pm = TProfileManager();
        testing::internal::CaptureStdout();
        pm.loadProfiles();
        pm.save();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(readAll(folderOf("Zoe") / "profile.dat.damaged"), text);
        ASSERT_TRUE(pm.profile);
        EXPECT_EQ(pm.profile->name, "Zoe");
    }
}

TEST_F(Damaged, AListClaimingMorePlayersThanItHoldsMakesNoNamelessPlayer) {
    savePlayers({{"Zoe", 3}, {"Max", 4}});
    std::string text = readAll(list());
    text.replace(text.find("i = 2"), 5, "i = 999");
    writeAll(list(), text);
    testing::internal::CaptureStdout();
    pm.loadProfiles();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(loaded(), "Zoe:3* Max:4");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    pm.save();
    EXPECT_NE(readAll(list()).find("i = 2"), std::string::npos);
}

TEST_F(Damaged, ANameKeepsItsFolderAcrossASaveAndALoad) {
    const struct { const char* name; const char* upper; } rows[] = {
        {"Ann \"Bee\"", "ANN 'BEE'"},
        {"\xC3\xBF", "\xC5\xB8"},               // ÿ: Ÿ is 376
        {"\xC5\x82osi\xC4\x85", "\xC5\x81OSI\xC4\x84"},   // łosią
    };
    for (const auto& r : rows) {
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        pm = TProfileManager();
        pm.loadProfiles();
        auto p = std::make_shared<TProfile>();
        p->name = zcmCarryable(r.name);
        p->nrLevelu = 9;
        pm.profiles.push_back(p);
        pm.profile = p;
        pm.save();
        const std::string folder = p->folder();
        pm = TProfileManager();
        pm.loadProfiles();
        ASSERT_TRUE(pm.profile) << r.name;
        EXPECT_EQ(pm.profile->folder(), folder) << r.name;
        EXPECT_EQ(pm.profile->nrLevelu, 9) << r.name;
        EXPECT_EQ(plat::text::upperSimple(pm.profile->name), r.upper);
    }
    EXPECT_EQ(getProfileIdByName("\xC3\xBF"), "376-");
}

TEST_F(Damaged, AProfileFolderOfAnOlderBuildIsStillFound) {
    // Older builds upper-cased Latin-1 alone, so ÿ kept its folder "255-"
    // (the files are Latin-1).
    writeAll(profilesDir() / "255-" / "profile.dat", "Profile {\n\tname = \"\xFF\"\n\tnrLevelu = 31\n}\n");
    writeAll(list(), "Profiles {\n\ti = 1\n\tActProfile = \"255-\"\n\tProfile1 = \"\xFF\", \"255-\"\n}\n");
    pm.loadProfiles();
    ASSERT_TRUE(pm.profile);
    EXPECT_EQ(pm.profile->nrLevelu, 31);
    pm.save();
    EXPECT_NE(readAll(profilesDir() / "376-" / "profile.dat").find("nrLevelu = 31"), std::string::npos);
}

// The exit save, killed at each of its steps in turn in a child process:
// every file then reads as the old or the new version, and the next start
// leaves no temporary file behind.
TEST_F(Damaged, ASaveKilledAtAnyStepLeavesTheOldOrTheNewFiles) {
    savePlayers({{"Zoe", 5}});
    const std::string oldList = readAll(list()), oldProfile = readAll(folderOf("Zoe") / "profile.dat");
    auto exitSave = [&] {
        TProfileManager m;
        m.loadProfiles();
        m.profile->nrLevelu = 6;
        m.profile->score = 600;
        auto q = std::make_shared<TProfile>();
        q->name = "Max";
        m.profiles.push_back(q);
        m.save();
    };
    // Count the steps of a whole save once.
    plat::savetest::saveSteps = 0;
    testing::internal::CaptureStdout();
    exitSave();
    testing::internal::GetCapturedStdout();
    const int steps = plat::savetest::saveSteps;
    ASSERT_GT(steps, 3);
    const std::string newList = readAll(list()), newProfile = readAll(folderOf("Zoe") / "profile.dat");
    for (int kill = 1; kill <= steps; ++kill) {
        writeAll(list(), oldList);
        writeAll(folderOf("Zoe") / "profile.dat", oldProfile);
        fs::remove_all(folderOf("Max"));
        std::fflush(stdout);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            plat::savetest::saveSteps = 0;
            plat::savetest::killAtStep = kill;
            std::freopen("/dev/null", "w", stdout);
            exitSave();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << kill;
        const std::string l = readAll(list()), p = readAll(folderOf("Zoe") / "profile.dat");
        EXPECT_TRUE(l == oldList || l == newList) << "step " << kill;
        EXPECT_TRUE(p == oldProfile || p == newProfile) << "step " << kill;
        // The next start cleans up and loads, also in a folder no listed player owns.
        fs::create_directories(profilesDir() / "ann");
        writeAll(profilesDir() / "ann" / ".profile.dat.x9Y8z7", "cut short");
        writeAll(profilesDir() / "ann" / "profile.dat", "kept");
        start();
        ASSERT_TRUE(pm.profile) << "step " << kill;
        for (const auto& dir : {profilesDir(), folderOf("Zoe"), folderOf("Max")}) {
            if (!fs::exists(dir)) continue;
            for (const auto& e : fs::directory_iterator(dir))
                EXPECT_NE(e.path().filename().string()[0], '.') << e.path() << " step " << kill;
        }
        EXPECT_FALSE(fs::exists(profilesDir() / "ann" / ".profile.dat.x9Y8z7")) << "step " << kill;
        EXPECT_EQ(readAll(profilesDir() / "ann" / "profile.dat"), "kept") << "step " << kill;
        EXPECT_FALSE(fs::exists(profilesDir() / "profiles.dat.damaged")) << "step " << kill;
    }
}

TEST_F(Damaged, ALevelFileNeverGivesANegativeTime) {
    const auto file = tmp / "neg.lvl";
    auto level = createNewLevel(3, 3, nullptr);
    level->czas = 40;
    level->maxCzas = 60;
    level->save(file.string());
    std::string text = readAll(file);
    text.replace(text.find("time = 40, 60"), 13, "time = -5, -60");
    writeAll(file, text);
    testing::internal::CaptureStdout();
    auto back = loadLevel(file.string(), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(back->czas, 0);
    EXPECT_EQ(back->maxCzas, 0);
    EXPECT_TRUE(back->damaged);
}

}  // namespace

// The pieces a child collected survive any one lost or damaged file, and a
// file that reads cleanly is never replaced by a fresh default.
TEST_F(Damaged, CollectedPiecesSurviveAnyOneLostFile) {
    const fs::path dir = folderOf("Zoe");
    const struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* jigsaw;   // where the loaded jigsaw came from
    } cases[] = {
        {"jigsaw and its backup missing",
         [&] {
             fs::remove(dir / "puzzleLevel.dat");
             fs::remove(dir / "puzzleLevel.dat.bak");
         },
         "puzzleLevel-2.dat 1"},
        {"a folder in its place, no backup",
         [&] {
             fs::remove(dir / "puzzleLevel.dat");
             fs::remove(dir / "puzzleLevel.dat.bak");
             fs::create_directories(dir / "puzzleLevel.dat");
         },
         "puzzleLevel-2.dat 1"},
        {"profile file damaged", [&] { writeAll(dir / "profile.dat", "Profile {\n\tname = \"Zo"); },
         "puzzleLevel.dat 0"},
        {"profile file missing", [&] { fs::remove(dir / "profile.dat"); }, "puzzleLevel.dat 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        saveZoe();
        const std::string jigsaw = readAll(dir / "puzzleLevel.dat");
        c.spoil();
        const std::vector<std::string> out = start();
        ASSERT_TRUE(pm.profile);
        ASSERT_EQ(jigsawsLoaded.size(), 1u);
        EXPECT_NE(jigsawsLoaded[0].find(c.jigsaw), std::string::npos) << jigsawsLoaded[0];
        std::vector<int> ids;
        for (auto& piece : pm.profile->activePuzzles) ids.push_back(piece->id);
        EXPECT_EQ(ids, (std::vector<int>{4, 7}));
        EXPECT_EQ(pm.profile->countActivePuzzles(), 2);
        pm.save();
        // The sound jigsaw file is written back as it was read.
        if (std::string(c.jigsaw) == "puzzleLevel.dat 0") {
            EXPECT_EQ(readAll(dir / "puzzleLevel.dat"), jigsaw);
        }
        // A folder in its place is there all the same: left as it is, and
        // still named by the profile file; the pieces still come back.
        const bool blocked = fs::is_directory(dir / "puzzleLevel.dat");
        EXPECT_NE(readAll(dir / "profile.dat").find("puzzleLevel = 1"), std::string::npos)
            << testing::PrintToString(out);
        if (blocked) {
            start();
            ASSERT_TRUE(pm.profile);
            EXPECT_EQ(pm.profile->countActivePuzzles(), 2);
        }
    }
}

// A long list of players starts quickly: only the active player's jigsaw is
// read, the others' when they are chosen or saved, their pieces intact.
TEST_F(Damaged, OnlyTheActivePlayersJigsawIsReadAtStartUp) {
    std::string text = "Profiles {\n\ti = 1000\n\tActProfile = \"" + getProfileIdByName("p500") + "\"\n";
    for (int k = 1; k <= 1000; ++k)
        text += "\tProfile" + std::to_string(k) + " = \"p" + std::to_string(k) + "\", \"x\"\n";
    writeAll(list(), text + "}\n");
    // One other player has a stored jigsaw with a piece collected.
    writeAll(folderOf("p7") / "profile.dat",
             "Profile {\n\tname = \"p7\"\n\tnrLevelu = 3\n\tnrStage = 1\n\tpuzzleLevel = 1\n"
             "\tactivePuzzles {\n\t\ti = 1\n\t\tpuzzle1 = 5\n\t}\n}\n");
    writeAll(folderOf("p7") / "puzzleLevel.dat", "5 1\n");
    testing::internal::CaptureStdout();
    pm.loadProfiles();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(pm.profiles.size(), 1000u);
    ASSERT_TRUE(pm.profile);
    EXPECT_EQ(pm.profile->name, "p500");
    EXPECT_EQ(jigsawsLoaded.size(), 1u);
    EXPECT_TRUE(pm.profile->puzzleLevel);

    // Renamed without being played: its jigsaw and pieces move with it.
    auto p7 = pm.profiles[6];
    EXPECT_FALSE(p7->puzzleLevel);
    p7->name = "Pat";
    EXPECT_TRUE(p7->save());
    ASSERT_TRUE(p7->puzzleLevel);
    EXPECT_EQ(p7->countActivePuzzles(), 1);
    EXPECT_EQ(readAll(folderOf("Pat") / "puzzleLevel.dat").find("5 1\n") != std::string::npos, true);
    // Chosen on the manager screen: its jigsaw is read then.
    auto p9 = pm.profiles[8];
    pm._prepareProfiles();
    pm.clicked = p9;
    pm.goOK();
    EXPECT_TRUE(p9->puzzleLevel);
}

// Every per-user file has a copy beside it (<file>.bak) written by each save.
// Any one file cut, emptied or filled with garbage is kept aside and read from
// its copy: the child's level, stage, score, dogs, tools, pieces and board are
// all back after one start, and after one save both copies are whole again.
// With both copies damaged the defaults stand, and one line says so.
class Backups : public Damaged {
protected:
    fs::path dir() const { return folderOf("Zoe"); }
    // The pieces of the player's jigsaw that have a place, " id@place" each.
    static std::string placedAt(const TProfile& p) {
        std::string s;
        if (p.puzzleLevel)
            for (const auto& piece : p.puzzleLevel->allPuzzles)
                if (FakeJigsaw::placeOf(piece)) s += " " + std::to_string(piece->id) + "@" + std::to_string(FakeJigsaw::placeOf(piece));
        return s;
    }

    void SetUp() override {
        Damaged::SetUp();
        catalogueLevel(25, 7, 8);   // what a quest level that starts over looks like
        // A stored jigsaw is checked as the game checks it: a file that does
        // not list every piece is refused (null) and the profile carries on.
        auto shipped = profileHooks.loadPuzzleLevel;
        profileHooks.loadPuzzleLevel = [this, shipped](const std::string& path, int shuffle) -> TJigsawBoardRef {
            if (shuffle != 0) return shipped(path, shuffle);
            jigsawsLoaded.push_back(path + " 0");
            return FakeJigsaw::read(path, true);
        };
    }

    // The player as loaded, in one line.
    std::string zoe() const {
        if (!pm.profile) return "no player";
        const TProfile& p = *pm.profile;
        std::string s = p.name + " level " + std::to_string(p.nrLevelu) + " stage " + std::to_string(p.nrStageu) +
                        " score " + std::to_string(p.score) + " dogs";
        for (const auto& d : p.bylyPsy) s += " " + std::to_string(d->id);
        s += " pieces";
        for (const auto& piece : p.activePuzzles) s += " " + std::to_string(piece->id);
        s += " tool3 " + std::to_string(p.powerUp[2]->data) + "/" + std::to_string(p.powerUp[2]->aktywny);
        s += p.questLevel ? " board " + std::to_string(p.questLevel->rows) + "x" + std::to_string(p.questLevel->cols)
                          : " no board";
        return s;
    }
    static constexpr const char* kWhole = "Zoe level 25 stage 2 score 2500 dogs 1 pieces 4 7 tool3 5/1 board 6x5";
    // Each file with neither it nor its copy to be had: what stands after
    // the start, and words of its one line.
    struct Lost {
        const char* file;
        const char* loaded;
        const char* says;
    };
    static constexpr Lost kLost[] = {
        // The jigsaw file alone still knows the pieces.
        {"profile.dat", "Zoe level 0 stage 0 score 0 dogs pieces 4 7 tool3 0/0 no board", "starts afresh"},
        {"questlevel.lvl", "Zoe level 25 stage 2 score 2500 dogs 1 pieces 4 7 tool3 5/1 board 7x8", "starts over"},
        {"puzzleLevel.dat", kWhole, "jigsaw starts afresh"},
        {"profiles.dat", kWhole, "again in their folders"},
    };
};

TEST_F(Backups, AnyOneDamagedFileIsReadFromItsCopy) {
    const char* files[] = {"profile.dat", "questlevel.lvl", "puzzleLevel.dat", "profiles.dat"};
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> spoil;
        const char* only = nullptr;   // the one file it applies to
    } damages[] = {
        {"cut", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"garbage", [](const std::string&) { return std::string("\x01\x7f garbage \xff\xfe\n"); }},
        {"a cell's digit become a letter",
         [](const std::string& t) {
             std::string s = t;
             s[s.find('"', s.find("row1 = ", s.find("tiles {"))) + 1] = 'g';
             return s;
         },
         "questlevel.lvl"},
    };
    for (const char* file : files)
        for (const auto& d : damages) {
            if (d.only && std::string(d.only) != file) continue;
            SCOPED_TRACE(std::string(file) + " " + d.name);
            fs::remove_all(profilesDir());
            fs::create_directories(profilesDir());
            saveZoe();
            const fs::path path = std::string(file) == "profiles.dat" ? list() : dir() / file;
            const fs::path bak = path.string() + ".bak";
            ASSERT_EQ(readAll(bak), readAll(path));   // the copy is written with the file
            const std::string spoilt = d.spoil(readAll(path));
            writeAll(path, spoilt);

            const auto lines = start();
            EXPECT_EQ(zoe(), kWhole);
            EXPECT_EQ(pm.profile && pm.profile->canResumeQuest(), true);
            ASSERT_FALSE(jigsawsLoaded.empty());
            EXPECT_EQ(plat::text::right(jigsawsLoaded[0], 2), " 0") << "the stored jigsaw, not a fresh one";
            EXPECT_EQ(readAll(path.string() + ".damaged"), spoilt);
            ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
            EXPECT_NE(lines[0].find("read from its backup"), std::string::npos) << lines[0];

            // One save makes both copies whole again, and the next start reads them cleanly.
            pm.save();
            EXPECT_EQ(readAll(bak), readAll(path));
            EXPECT_TRUE(start().empty());
            EXPECT_EQ(zoe(), kWhole);
        }
}

TEST_F(Backups, BothCopiesDamagedGiveTheDefaultsAndOneLine) {
    for (const auto& r : kLost) {
        SCOPED_TRACE(r.file);
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        saveZoe();
        const fs::path path = std::string(r.file) == "profiles.dat" ? list() : dir() / r.file;
        const std::string text = readAll(path);
        writeAll(path, text.substr(0, text.size() / 2));
        writeAll(path.string() + ".bak", "");
        const auto lines = start();
        EXPECT_EQ(zoe(), r.loaded);
        EXPECT_EQ(readAll(path.string() + ".damaged"), text.substr(0, text.size() / 2));
        EXPECT_TRUE(fs::exists(path.string() + ".bak.damaged"));
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        EXPECT_NE(lines[0].find(r.says), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("backup was damaged too"), std::string::npos) << lines[0];
    }
}

// A save that cannot write a file leaves that file's last good copy as it was.
TEST_F(Backups, AFailedWriteLeavesTheCopyAlone) {
    saveZoe();
    const std::string copy = readAll(dir() / "profile.dat.bak");
    fs::remove(dir() / "profile.dat");
    fs::create_directories(dir() / "profile.dat");   // nothing can be written there now
    start();
    ASSERT_TRUE(pm.profile);
    pm.profile->nrLevelu = 26;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(pm.profile->save());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(readAll(dir() / "profile.dat.bak"), copy);
}

// A file that is there but cannot be read (no permission, a read error at
// any of the reads the start makes of it, a busy device, a FIFO in its
// place) is no damage: it stays where it is under its name, nothing is
// written over it that run (with the profile file, the player plays on
// unsaved, told once), its copy stands in when it can, and the next start,
// with the file readable again, finds everything it held, placed pieces too.
TEST_F(Backups, AnUnreadableFileStaysAndTheNextStartReadsItAgain) {
    struct Fault {
        int err;        // 0: a FIFO in its place
        int atRead;     // the one read of it that fails, 0 every read
        std::string words;
        bool copy;      // its copy readable beside it, or none there
    };
    std::vector<std::string> told;
    profileHooks.saveFailed = [&](const std::string& name, TProfileHooks::SaveTrouble why, std::function<bool()>) {
        told.push_back(name + (why == TProfileHooks::SaveTrouble::Unreadable ? " unreadable" : " other"));
    };
    profileHooks.listSaveFailed = [&] { told.push_back("list " + pm.listHeld); };
    auto placed = [&] { return pm.profile ? placedAt(*pm.profile) : std::string("no player"); };
    for (const auto& r : kLost) {
        const std::string file = r.file;
        const fs::path path = file == "profiles.dat" ? list() : dir() / file;
        int reads = 0;   // of the file itself, its copy not counted
        auto saved = [&] {
            fs::remove_all(profilesDir());
            fs::create_directories(profilesDir());
            saveZoe();
            start();
            FakeJigsaw::place(pm.profile->puzzleLevel->getPuzzleById(4), 100);
            pm.save();
        };
        // How often a start reads the file: a read error at each of them is a row.
        saved();
        plat::savetest::readFault = [&](const std::string& p) {
            reads += plat::stripDir(p) == file;
            return 0;
        };
        start();
        plat::savetest::readFault = nullptr;
        const int startReads = reads;
        ASSERT_GE(startReads, 2) << file << ": looked at, then read";
        std::vector<Fault> faults = {{EACCES, 0, "no permission", false},
                                     {EPERM, 0, "no permission", true},
                                     {EIO, 0, "a read error", false},
                                     {EBUSY, 0, std::strerror(EBUSY), true},
                                     {0, 0, "not a plain file", false}};
        for (int n = 1; n <= startReads; ++n) faults.push_back({EIO, n, "a read error", n % 2 == 0});
        for (const auto& e : faults) {
            SCOPED_TRACE(file + " " + e.words + (e.atRead ? " at read " + std::to_string(e.atRead) : "") +
                         (e.copy ? " with its copy" : " without a copy"));
            saved();
            const std::string bytes = readAll(path);
            if (!e.copy) fs::remove(path.string() + ".bak");
            if (e.err == 0) {
                fs::remove(path);
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            }
            reads = 0;
            plat::savetest::readFault = [&](const std::string& p) {
                if (plat::stripDir(p) != file) return 0;
                ++reads;
                return e.atRead == 0 || reads == e.atRead ? e.err : 0;
            };
            told.clear();
            const auto lines = start();
            EXPECT_EQ(zoe(), e.copy ? kWhole : r.loaded);
            ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
            EXPECT_NE(lines[0].find("File " + path.string() + " cannot be read (" + e.words + "), left as it is"),
                      std::string::npos) << lines[0];
            // Zoe plays on, and the game saves as it does: after a level, and at exit.
            ASSERT_TRUE(pm.profile);
            pm.profile->score += 300;
            if (pm.profile->puzzleLevel) FakeJigsaw::place(pm.profile->puzzleLevel->getPuzzleById(7), 200);
            testing::internal::CaptureStdout();
            pm.save();
            pm.closed();
            pm.save();
            testing::internal::GetCapturedStdout();
            plat::savetest::readFault = nullptr;
            if (e.err == 0) {
                EXPECT_TRUE(fs::is_fifo(path)) << "nothing is written over it";
                fs::remove(path);
                writeAll(path, bytes);   // the family puts the file back
            } else {
                EXPECT_EQ(readAll(path), bytes) << "nothing is written over it";
            }
            for (const auto& entry : fs::recursive_directory_iterator(profilesDir()))
                EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
            // The player told once when the profile cannot be read, the list
            // when the list cannot; a jigsaw or a level is told as it opens.
            EXPECT_EQ(told, file == "profile.dat"    ? std::vector<std::string>{"Zoe unreadable"}
                            : file == "profiles.dat" ? std::vector<std::string>{"list " + e.words}
                                                     : std::vector<std::string>{});

            // Readable again: everything the file held is back, with what
            // was saved beside it (the score, a piece placed while the
            // jigsaw file was not the one at stake).
            EXPECT_TRUE(start().empty());
            const bool profileHeld = file == "profile.dat";
            EXPECT_EQ(zoe(), profileHeld ? kWhole
                                         : "Zoe level 25 stage 2 score 2800 dogs 1 pieces 4 7 tool3 5/1 board 6x5");
            EXPECT_EQ(placed(), profileHeld || file == "puzzleLevel.dat" ? " 4@100" : " 4@100 7@200");
        }
    }
}

// A file damaged (kept aside) or missing whose copy cannot be read now (no
// permission at the first look, a read error at a later read) loses
// nothing: the copy may hold the last good save, so neither is written
// that run (nothing stands in the file's place, the copy keeps its bytes),
// the family is told once, and the next start reads the copy. A copy
// damaged too, or none beside a damaged file, is a loss: what was there is
// kept aside, and the family is told once, in plain words; with the profile
// file lost (gone with its copy too, the board and the jigsaw still there),
// that Zoe starts again from the beginning.
TEST_F(Backups, AFileLostWhileItsCopyCannotBeReadLosesNothing) {
    std::vector<std::string> told;
    profileHooks.saveFailed = [&](const std::string& name, TProfileHooks::SaveTrouble why, std::function<bool()>) {
        using Why = TProfileHooks::SaveTrouble;
        told.push_back(name + (why == Why::Unreadable  ? " unreadable"
                               : why == Why::Damaged ? " damaged"
                               : why == Why::Restarted ? " restarted"
                                                       : " other"));
    };
    profileHooks.listSaveFailed = [&] { told.push_back("list " + pm.listHeld); };
    auto placed = [&] { return pm.profile ? placedAt(*pm.profile) : std::string("no player"); };
    enum Copy { NoPermission, ReadErrorLater, CopyDamaged, CopyMissing };
    for (const auto& r : kLost) {
        const std::string file = r.file;
        const fs::path path = file == "profiles.dat" ? list() : dir() / file;
        const fs::path bak = path.string() + ".bak";
        const bool playerFile = file != "profiles.dat";
        auto saved = [&] {
            fs::remove_all(profilesDir());
            fs::create_directories(profilesDir());
            saveZoe();
            start();
            FakeJigsaw::place(pm.profile->puzzleLevel->getPuzzleById(4), 100);
            pm.save();
        };
        // How often a start reads the copy when the file is lost: the last is a later read.
        saved();
        fs::remove(path);
        int reads = 0;
        plat::savetest::readFault = [&](const std::string& p) {
            reads += p == bak.string();
            return 0;
        };
        start();
        plat::savetest::readFault = nullptr;
        const int copyReads = reads;
        ASSERT_GE(copyReads, 2) << file << ": looked at, then read";
        for (const bool damaged : {true, false})
            for (const Copy copy : {NoPermission, ReadErrorLater, CopyDamaged, CopyMissing}) {
                const bool held = copy == NoPermission || copy == ReadErrorLater;
                const bool lost = !held && (damaged || copy == CopyDamaged || file == "profile.dat");
                const char* copyWords[] = {"without permission", "failing at a later read", "damaged", "missing"};
                SCOPED_TRACE(file + (damaged ? " damaged" : " missing") + ", its copy " + copyWords[copy]);
                saved();
                const std::string whole = readAll(path), copyBytes = readAll(bak);
                if (damaged) writeAll(path, whole.substr(0, whole.size() / 2));
                else fs::remove(path);
                if (copy == CopyDamaged) writeAll(bak, copyBytes.substr(0, copyBytes.size() / 2));
                if (copy == CopyMissing) fs::remove(bak);
                reads = 0;
                plat::savetest::readFault = [&](const std::string& p) {
                    if (p != bak.string()) return 0;
                    ++reads;
                    return copy == NoPermission ? EACCES : copy == ReadErrorLater && reads == copyReads ? EIO : 0;
                };
                told.clear();
                const auto lines = start();
                EXPECT_EQ(zoe(), r.loaded);
                ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
                if (held) {
                    EXPECT_NE(lines[0].find("its backup cannot be read either"), std::string::npos) << lines[0];
                }
                ASSERT_TRUE(pm.profile);
                // A level or a jigsaw held is told as its screen opens.
                if (file == "questlevel.lvl") EXPECT_EQ(!pm.profile->held.level.empty(), held);
                if (file == "puzzleLevel.dat") EXPECT_EQ(!pm.profile->held.jigsaw.empty(), held);
                // Zoe plays on, and the game saves as it does: after a level, and at exit.
                pm.profile->score += 300;
                if (pm.profile->puzzleLevel) FakeJigsaw::place(pm.profile->puzzleLevel->getPuzzleById(7), 200);
                const std::string played = zoe() + placed();
                testing::internal::CaptureStdout();
                pm.save();
                pm.closed();
                pm.save();
                testing::internal::GetCapturedStdout();
                plat::savetest::readFault = nullptr;
                EXPECT_EQ(readAll(path.string() + ".damaged"), damaged ? whole.substr(0, whole.size() / 2) : "");
                EXPECT_EQ(fs::exists(bak.string() + ".damaged"), copy == CopyDamaged);
                std::vector<std::string> want;
                if (held) {
                    EXPECT_FALSE(fs::exists(path)) << "nothing stands in its place";
                    EXPECT_EQ(readAll(bak), copyBytes) << "nothing is written over its copy";
                    if (file == "profile.dat") want = {"Zoe unreadable"};
                    if (file == "profiles.dat") want = {"list " + std::string(copy == NoPermission ? "no permission"
                                                                                                 : "a read error")};
                } else if (lost && playerFile) {
                    want = {file == "profile.dat" ? "Zoe restarted" : "Zoe damaged"};
                }
                // Told as the player is chosen: once, however often.
                pm._prepareProfiles();
                pm.clicked = pm.profile;
                testing::internal::CaptureStdout();
                pm.goOK();
                testing::internal::GetCapturedStdout();
                EXPECT_EQ(told, want);

                // The next start reads the copy: everything it held is back,
                // with what was saved beside it. Else what was played stands.
                const auto next = start();
                if (held) {
                    ASSERT_EQ(next.size(), 1u) << testing::PrintToString(next);
                    EXPECT_NE(next[0].find("read from its backup"), std::string::npos) << next[0];
                    const bool profileHeld = file == "profile.dat";
                    EXPECT_EQ(zoe(), profileHeld ? kWhole
                                                 : "Zoe level 25 stage 2 score 2800 dogs 1 pieces 4 7 tool3 5/1 board 6x5");
                    EXPECT_EQ(placed(), profileHeld || file == "puzzleLevel.dat" ? " 4@100" : " 4@100 7@200");
                } else {
                    EXPECT_TRUE(next.empty()) << testing::PrintToString(next);
                    EXPECT_EQ(zoe() + placed(), played);
                }
            }
    }
}

// Zoe is listed, but her profile file and its copy are gone (deleted by
// hand, lost from the disk). What her folder still holds says whether she
// had progress: a stored board or jigsaw (or a copy of one) means it was
// lost, and the family is told once, as Zoe is active or chosen, that she
// starts again from the beginning; an empty folder, or none, is a new
// player, and nothing is said. A player the list does not name (the list
// gone too) is nobody's progress. Once saved, the next start says nothing.
TEST_F(Backups, AListedPlayerWhoseProfileFileAndCopyAreGoneIsToldOnce) {
    std::vector<std::string> told;
    profileHooks.saveFailed = [&](const std::string& name, TProfileHooks::SaveTrouble why, std::function<bool()>) {
        told.push_back(name + (why == TProfileHooks::SaveTrouble::Restarted ? " restarts" : " other"));
    };
    const std::vector<std::string> profileFiles = {"profile.dat", "profile.dat.bak"};
    const std::vector<std::string> all = {"profile.dat",        "profile.dat.bak", "questlevel.lvl",
                                          "questlevel.lvl.bak", "puzzleLevel.dat", "puzzleLevel.dat.bak"};
    auto allBut = [&](const std::string& kept) {
        std::vector<std::string> gone;
        for (const auto& f : all)
            if (f != kept) gone.push_back(f);
        return gone;
    };
    const struct {
        const char* left;
        std::vector<std::string> removed;   // from Zoe's folder; "folder" the folder itself, "list" the list and its copy
        bool annActive;                     // Zoe waits in the list until chosen
        bool told;
    } rows[] = {
        {"the board and the jigsaw", profileFiles, false, true},
        {"the board and the jigsaw, Ann active", profileFiles, true, true},
        {"the board alone", allBut("questlevel.lvl"), false, true},
        {"the jigsaw's copy alone", allBut("puzzleLevel.dat.bak"), false, true},
        {"an empty folder", all, false, false},
        {"no folder", {"folder"}, true, false},
        {"the profile's copy", {"profile.dat"}, false, false},
        {"the board and the jigsaw, but no list", {"profile.dat", "profile.dat.bak", "list"}, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string("left: ") + r.left);
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        saveZoe();
        if (r.annActive) {
            start();
            auto ann = std::make_shared<TProfile>();
            ann->name = "Ann";
            pm.profiles.push_back(ann);
            pm.profile = ann;
            pm.save();
        }
        for (const auto& f : r.removed) {
            if (f == "folder") fs::remove_all(dir());
            else if (f == "list") loseTheList("deleted");
            else fs::remove(dir() / f);
        }
        told.clear();
        const auto lines = start();
        const TProfileRef found = [&]() -> TProfileRef {
            for (const auto& p : pm.profiles)
                if (p->name == "Zoe") return p;
            return nullptr;
        }();
        if (std::string(r.left).find("no list") != std::string::npos) {
            EXPECT_FALSE(found) << "no player without a profile file or a list naming her";
            EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
            continue;
        }
        ASSERT_TRUE(found);
        // Chosen from the list (twice), as the player list's OK does.
        for (int k = 0; k < 2; ++k) {
            if (k == 0 && r.annActive) EXPECT_TRUE(told.empty()) << "nothing while Ann plays";
            pm._prepareProfiles();
            for (const auto& p : pm._profilesList)
                if (p->name == "Zoe") pm.clicked = p;
            testing::internal::CaptureStdout();
            pm.goOK();
            testing::internal::GetCapturedStdout();
        }
        EXPECT_EQ(told, r.told ? std::vector<std::string>{"Zoe restarts"} : std::vector<std::string>{});
        if (r.told) {
            // First, before what the jigsaw's reader says of its copy.
            ASSERT_FALSE(lines.empty());
            EXPECT_NE(lines[0].find("starts again from the beginning"), std::string::npos) << lines[0];
            // What is told is what happens: nothing of her quest to go on with.
            EXPECT_FALSE(found->canResumeQuest());
            EXPECT_EQ(found->score, 0);
            EXPECT_TRUE(found->bylyPsy.empty());
        } else if (r.removed.size() == 1 && r.removed[0] == "profile.dat") {
            EXPECT_EQ(zoe(), kWhole);
        } else {
            EXPECT_TRUE(lines.empty()) << testing::PrintToString(lines);
        }
        // Saved (her profile file is there again): the next start says nothing.
        told.clear();
        EXPECT_TRUE(start().empty());
        EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
    }
}

// Ann (level 9, no copy) listed, Rex active; Ann's profile file cannot be
// read at this start. Nothing is said while she is not played; chosen, she
// is told of once, however often she is chosen again, and her file stays
// as it was through every save. The next start finds her level 9.
TEST_F(Damaged, AnUnreadablePlayerIsToldOnceWhenChosenAndFoundWholeNextStart) {
    savePlayers({{"Rex", 5}, {"Ann", 9}}, 0);
    const fs::path file = folderOf("Ann") / "profile.dat";
    fs::remove(file.string() + ".bak");
    const std::string bytes = readAll(file);
    std::vector<std::string> told;
    profileHooks.saveFailed = [&](const std::string& name, TProfileHooks::SaveTrouble why, std::function<bool()>) {
        told.push_back(name + (why == TProfileHooks::SaveTrouble::Unreadable ? " unreadable" : " other"));
    };
    plat::savetest::readFault = [&](const std::string& p) { return p == file.string() ? EACCES : 0; };
    start();
    EXPECT_EQ(loaded(), "Rex:5* Ann:0");
    testing::internal::CaptureStdout();
    pm.save();
    EXPECT_TRUE(told.empty()) << "not told while Ann is not played";
    auto choose = [&](const std::string& name) {
        pm._prepareProfiles();
        for (const auto& p : pm._profilesList)
            if (p->name == name) pm.clicked = p;
        pm.goOK();
    };
    choose("Ann");
    EXPECT_EQ(told, std::vector<std::string>{"Ann unreadable"});
    pm.profile->nrLevelu = 2;   // she plays afresh
    pm.save();
    choose("Rex");
    choose("Ann");
    pm.closed();
    testing::internal::GetCapturedStdout();
    plat::savetest::readFault = nullptr;
    EXPECT_EQ(told, std::vector<std::string>{"Ann unreadable"});
    EXPECT_EQ(readAll(file), bytes);
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
    EXPECT_FALSE(fs::exists(file.string() + ".bak")) << "no copy is made of what she played this run";
    EXPECT_TRUE(start().empty());
    EXPECT_EQ(loaded(), "Rex:5 Ann:9*");
}

// The list lost with its copy while Ann's profile cannot be read: the list
// rebuilt from the folders cannot name her, so it is not written that run,
// and the next start finds her with Rex.
TEST_F(Damaged, AListRebuiltWhileAPlayerCannotBeReadIsNotWritten) {
    savePlayers({{"Rex", 5}, {"Ann", 9}}, 0);
    const fs::path file = folderOf("Ann") / "profile.dat";
    fs::remove(file.string() + ".bak");
    loseTheList("deleted");
    plat::savetest::readFault = [&](const std::string& p) { return p == file.string() ? EIO : 0; };
    start();
    EXPECT_EQ(loaded(), "Rex:5*");
    testing::internal::CaptureStdout();
    pm.save();
    pm.closed();
    testing::internal::GetCapturedStdout();
    plat::savetest::readFault = nullptr;
    EXPECT_FALSE(fs::exists(list()));
    start();
    EXPECT_EQ(loaded(), "Ann:9 Rex:5*");
}

// The kept copy of a damaged file never goes where something cannot be
// replaced (a folder named like it): it takes the first free name, and the
// line says where it went.
TEST_F(Backups, ADamagedFileIsKeptUnderAFreeNameWhenItsUsualOneIsAFolder) {
    for (const char* file : {"profile.dat", "profiles.dat"}) {
        SCOPED_TRACE(file);
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        saveZoe();
        const fs::path path = std::string(file) == "profiles.dat" ? list() : dir() / file;
        const std::string cut = readAll(path).substr(0, 20);
        writeAll(path, cut);
        fs::create_directories(path.string() + ".damaged");
        const auto lines = start();
        EXPECT_EQ(zoe(), kWhole);
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        EXPECT_NE(lines[0].find("kept as " + path.string() + ".damaged-1 (" + path.string() +
                                ".damaged cannot be replaced)"),
                  std::string::npos) << lines[0];
        pm.save();
        EXPECT_EQ(readAll(path.string() + ".damaged-1"), cut);
        EXPECT_TRUE(fs::is_directory(path.string() + ".damaged"));
    }
}

// Every write of one file failing (a full disk at it) never makes a later
// start forget what the last good save holds: the profile file and the level
// and jigsaw files it names always belong together. Two starts later the
// level, the score and every placed piece of the last save that could hold
// them are there, and the failing file was told of once.
TEST_F(Backups, EveryWriteOfOneFileFailingKeepsTheLastGoodSave) {
    catalogueLevel(26, 4, 4);
    auto summary = [&] {
        if (!pm.profile) return std::string("no player");
        return zoe() + " in-level " + std::to_string(pm.profile->questLevel ? pm.profile->questLevel->score : -1) +
               " placed" + placedAt(*pm.profile);
    };
    const std::string saved = std::string(kWhole) + " in-level 0 placed 4@100";
    const std::string next = "Zoe level 26 stage 2 score 3200 dogs 1 pieces 4 7 9 tool3 5/1 board 4x4";
    enum Step { SameLevel, NextLevel, NextStage };
    const struct {
        const char* file;
        Step step;
        std::string kept;   // what two later starts find
    } rows[] = {
        {"profile.dat", NextLevel, saved},
        {"profile.dat.bak", NextLevel, next + " in-level 150 placed 4@100 7@200"},
        // The level file would hold the level before: that level starts over.
        {"questlevel.lvl", NextLevel, next + " in-level 0 placed 4@100 7@200"},
        {"questlevel.lvl", SameLevel, std::string(kWhole) + " in-level 0 placed 4@100 7@200"},
        {"questlevel.lvl.bak", NextLevel, next + " in-level 150 placed 4@100 7@200"},
        // The jigsaw as last saved, with every piece collected since.
        {"puzzleLevel.dat", NextLevel, next + " in-level 150 placed 4@100"},
        // Last stage's jigsaw is not this stage's: it starts afresh with the pieces.
        {"puzzleLevel.dat", NextStage, "Zoe level 26 stage 3 score 3200 dogs 1 2 pieces 9 tool3 5/1 board 4x4 in-level 150 placed"},
        {"puzzleLevel.dat.bak", NextLevel, next + " in-level 150 placed 4@100 7@200"},
        {"profiles.dat", NextLevel, next + " in-level 150 placed 4@100 7@200"},
        {"profiles.dat.bak", NextLevel, next + " in-level 150 placed 4@100 7@200"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " step " + std::to_string(int(r.step)));
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        saveZoe();
        start();
        FakeJigsaw::place(pm.profile->puzzleLevel->getPuzzleById(4), 100);
        pm.save();
        ASSERT_TRUE(start().empty());
        ASSERT_EQ(summary(), saved);

        plat::savetest::writeFault = [&](const std::string& p) { return plat::stripDir(p) == r.file ? ENOSPC : 0; };
        TProfile& zoe = *pm.profile;
        FakeJigsaw::place(zoe.puzzleLevel->getPuzzleById(7), 200);
        if (r.step != SameLevel) {
            zoe.score += 700;
            zoe.nrLevelu = 26;
            if (r.step == NextStage) {
                zoe.nrStageu = 3;
                zoe.bylyPsy.push_back(dogs[1]);
                zoe.pies = dogs[2];
                zoe.QUEST_setProperStagePuzzle();
            }
            zoe.QUEST_loadActLevel();
            zoe.puzzles += 1;
            auto won = zoe.puzzleLevel->getPuzzleById(9);
            won->aktywny = 1;
            zoe.activePuzzles.push_back(won);
        }
        // The binding and the exit both save.
        testing::internal::CaptureStdout();
        pm.save();
        zoe.questLevel->score = 150;
        pm.save();
        const std::string out = testing::internal::GetCapturedStdout();
        // One line for the file, and one for the profile or the list when it is not a copy.
        const std::string file = r.file;
        const bool copy = file.find(".bak") != std::string::npos;
        const fs::path failing = (file.rfind("profiles", 0) == 0 ? profilesDir() : dir()) / file;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), copy ? 1 : 2) << out;
        EXPECT_NE(out.find("Cannot write " + failing.string() + ": No space left on device"), std::string::npos)
            << out;

        for (int run = 1; run <= 2; ++run) {
            start();
            EXPECT_EQ(summary(), r.kept) << "start " << run;
            testing::internal::CaptureStdout();
            pm.save();
            testing::internal::GetCapturedStdout();
        }
        // The disk has room again: the next save holds everything.
        plat::savetest::writeFault = nullptr;
        FakeJigsaw::place(pm.profile->puzzleLevel->getPuzzleById(9), 300);
        const std::string now = summary();
        pm.save();
        start();
        EXPECT_EQ(summary(), now);
    }
}
