// Renaming and deleting players: whatever step a kill cuts, the next start
// has wholly the players before or wholly the players after, and a list lost
// with its copy brings back no player the list had stopped naming, nor makes
// one active that was not. A profile copy counts only for its own player.
#include "profiles_fixture.h"

#include "app/killed.h"

#include <cerrno>

namespace {

namespace fs = std::filesystem;

class Players : public ProfilesTest {
public:
    std::string typed;   // what the name prompt returns
    TProfileRef listed(const std::string& name) const {
        for (const auto& p : pm._profilesList)
            if (p->name == name) return p;
        return nullptr;
    }

protected:
    TProfileManager pm;

    void SetUp() override {
        ProfilesTest::SetUp();
        profileHooks.enterText = [this](TEkran*, const std::string&, const std::string&, int) { return typed; };
        profileHooks.yesOrNo = [](const std::string&, TEkran*) { return 1; };
        profileHooks.popUp = [](const std::string&, TEkran*) { return 1; };
    }
    void TearDown() override {
        plat::savetest::killAtStep = 0;
        plat::savetest::syncFault = nullptr;
        plat::savetest::writeFault = nullptr;
        ProfilesTest::TearDown();
    }

    // The players at their levels, the last one active, alone in the folder.
    void store(const std::vector<std::pair<std::string, int>>& players) {
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        savePlayers(players, players.size() - 1);
    }
    void start() {
        pm = TProfileManager();
        testing::internal::CaptureStdout();
        pm.loadProfiles();
        testing::internal::GetCapturedStdout();
    }
    // "name:level:score" of each loaded player by name, the active one starred.
    std::string players() const {
        std::vector<std::string> all;
        for (const auto& p : pm.profiles)
            all.push_back(p->name + ":" + std::to_string(p->nrLevelu) + ":" + std::to_string(p->score) +
                          (p == pm.profile ? "*" : ""));
        std::sort(all.begin(), all.end());
        std::string out;
        for (const auto& s : all) out += (out.empty() ? "" : " ") + s;
        return out;
    }
    // Folders holding a profile or its copy that no loaded player owns.
    std::string ghosts() const {
        std::string out;
        for (const auto& e : fs::directory_iterator(profilesDir())) {
            const std::string id = e.path().filename().string();
            if (!fs::exists(e.path() / "profile.dat") && !fs::exists(e.path() / "profile.dat.bak")) continue;
            bool listed = false;
            for (const auto& p : pm.profiles) listed = listed || p->getMyID() == id;
            if (!listed) out += id + " ";
        }
        return out;
    }
};

// What the player does on the manager screen, closed as the game closes it.
struct Change {
    const char* what;
    std::function<void(Players&, TProfileManager&)> run;
    const char* before;
    const char* after;
};

void renameTo(TProfileManager& pm, const TProfileRef& who) {
    pm.clicked = who;
    pm.goRENAME();
    pm.goCANCEL();   // a rename is kept whichever way the screen closes
    pm.closed();
}

void deleteAndOk(TProfileManager& pm, const TProfileRef& who) {
    pm.clicked = who;
    pm.goDELETE();
    pm.goOK();
    pm.closed();
}

// Killed at every step of a rename and a delete, in turn: the next start
// has the players wholly as before or wholly as after, with no second copy
// of a renamed player and no deleted one left in a folder; and with the
// list then lost, the players found in their folders are the same, the
// same one active.
TEST_F(Players, ARenameOrADeleteKilledAtAnyStepLeavesNoGhostAndLosesNoPlayer) {
    const Change changes[] = {
        {"rename the active Rex to Max",
         [](Players& t, TProfileManager& pm) {
             t.typed = "Max";
             renameTo(pm, t.listed("Rex"));
         },
         "Ann:3:300 Rex:9:900*", "Ann:3:300 Max:9:900*"},
        {"rename Ann to Bea",
         [](Players& t, TProfileManager& pm) {
             t.typed = "Bea";
             renameTo(pm, t.listed("Ann"));
         },
         "Ann:3:300 Rex:9:900*", "Bea:3:300 Rex:9:900*"},
        {"delete the active Rex", [](Players& t, TProfileManager& pm) { deleteAndOk(pm, t.listed("Rex")); },
         "Ann:3:300 Rex:9:900*", "Ann:3:300*"},
        {"delete Ann", [](Players& t, TProfileManager& pm) { deleteAndOk(pm, t.listed("Ann")); },
         "Ann:3:300 Rex:9:900*", "Rex:9:900*"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        store({{"Ann", 3}, {"Rex", 9}});
        const auto old = snapshot();
        start();
        ASSERT_EQ(players(), c.before);
        pm._prepareProfiles();
        plat::savetest::saveSteps = 0;
        testing::internal::CaptureStdout();
        c.run(*this, pm);
        testing::internal::GetCapturedStdout();
        const int steps = plat::savetest::saveSteps;
        start();
        ASSERT_EQ(players(), c.after);
        int cameBackNew = 0;
        for (int kill = 1; kill <= steps; ++kill) {
            SCOPED_TRACE("killed at step " + std::to_string(kill) + " of " + std::to_string(steps));
            restore(old);
            ASSERT_TRUE(killedAtStep(kill, [&] {
                start();
                pm._prepareProfiles();
                plat::savetest::saveSteps = 0;
                c.run(*this, pm);
            }));
            start();
            const std::string got = players();
            EXPECT_TRUE(got == c.before || got == c.after) << got;
            EXPECT_EQ(ghosts(), "");
            cameBackNew += got == c.after;
            loseTheList("deleted");
            start();
            EXPECT_EQ(players(), got) << "found in the folders";
        }
        EXPECT_GT(cameBackNew, 0);
    }
}

// Ann renamed to Bea at level 9, Cy deleted, then the list and its copy
// lost in any way: Bea comes back active at her level (not Al, first by
// name); neither Ann nor Cy comes back.
TEST_F(Players, ALostListBringsBackNoRenamedOrDeletedPlayer) {
    for (const char* how : {"deleted", "folders", "FIFOs", "garbage"}) {
        SCOPED_TRACE(how);
        store({{"Cy", 5}, {"Al", 2}, {"Ann", 9}});
        start();
        pm._prepareProfiles();
        typed = "Bea";
        testing::internal::CaptureStdout();
        renameTo(pm, listed("Ann"));
        pm._prepareProfiles();
        deleteAndOk(pm, listed("Cy"));
        testing::internal::GetCapturedStdout();
        start();
        ASSERT_EQ(players(), "Al:2:200 Bea:9:900*");
        loseTheList(how);
        start();
        EXPECT_EQ(players(), "Al:2:200 Bea:9:900*");
        EXPECT_EQ(ghosts(), "");
    }
}

// A profile file or copy in a player's folder that names another player is
// not that player's progress, whether the list names the folder or the
// folders are all that is left.
TEST_F(Players, ACopyCountsOnlyForItsOwnPlayer) {
    const struct {
        const char* files;
        bool ownFile, ownCopy;
        const char* zoe;   // what Zoe comes back as
    } rows[] = {
        {"the file Max's, the copy Zoe's", false, true, "Zoe:4:400*"},
        {"the file Zoe's, the copy Max's", true, false, "Zoe:4:400*"},
        {"both Max's", false, false, "Zoe:0:0*"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.files);
        store({{"Max", 8}, {"Zoe", 4}});
        const fs::path zoe = profilesDir() / getProfileIdByName("Zoe"), max = profilesDir() / getProfileIdByName("Max");
        const std::string own = readAll(zoe / "profile.dat"), other = readAll(max / "profile.dat");
        writeAll(zoe / "profile.dat", r.ownFile ? own : other);
        writeAll(zoe / "profile.dat.bak", r.ownCopy ? own : other);
        start();
        EXPECT_EQ(players(), std::string("Max:8:800 ") + r.zoe);
        // With the list lost too, a folder holding only another player's files is nobody.
        store({{"Max", 8}, {"Zoe", 4}});
        writeAll(zoe / "profile.dat", r.ownFile ? own : other);
        writeAll(zoe / "profile.dat.bak", r.ownCopy ? own : other);
        loseTheList("deleted");
        start();
        EXPECT_EQ(players(), r.ownFile || r.ownCopy ? "Max:8:800 Zoe:4:400*" : "Max:8:800*");
    }
}

// The list's copy can be a save older than the list: read from it (the list
// damaged), the folders it names as gone stay, since the list may have named
// them again. Only the list itself removes them.
TEST_F(Players, AListReadFromItsCopyRemovesNoFolder) {
    store({{"Ann", 3}, {"Max", 9}});
    const fs::path max = profilesDir() / getProfileIdByName("Max");
    const std::string older = "Profiles {\n\ti = 1\n\tActProfile = \"65-78-78-\"\n\tProfile1 = \"Ann\", \"65-78-78-\"\n"
                              "\tgoneFolders = 1\n\tgone1 = \"" + getProfileIdByName("Max") + "\"\n}\n";
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "the list damaged" : "the list whole");
        writeAll(profilesDir() / "profiles.dat.bak", older);
        if (damaged) writeAll(profilesDir() / "profiles.dat", "Profiles { i = 2");
        start();
        EXPECT_TRUE(fs::exists(max / "profile.dat"));
        EXPECT_EQ(players(), damaged ? "Ann:3:300*" : "Ann:3:300 Max:9:900*");
    }
}

// A rename whose list is in place when the flush of the Profiles folder
// after it fails (each such flush in turn, alone or with every later one),
// then a kill (at once, or once the screen closed): the next start has each
// player once, in a folder holding their progress, and the failure was
// told before the kill.
TEST_F(Players, ARenameCountsOnceItsListIsInPlaceThoughTheFlushAfterFails) {
    const struct {
        const char* who;
        const char* to;
        const char* after;
    } renames[] = {{"Ann", "Bea", "Bea:3:300 Rex:9:900*"}, {"Rex", "Max", "Ann:3:300 Max:9:900*"}};
    const std::string profiles = profilesDir().string();
    auto ofProfiles = [&](const std::string& dir) { return fs::path(dir).lexically_normal() == fs::path(profiles); };
    for (const auto& r : renames) {
        store({{"Ann", 3}, {"Rex", 9}});
        const auto old = snapshot();
        // The flushes that follow a write of the list, counted in a whole rename.
        int flushes = 0;
        std::string written;
        plat::savetest::writeFault = [&](const std::string& p) {
            written = plat::stripDir(p);
            return 0;
        };
        plat::savetest::syncFault = [&](const std::string& dir) {
            flushes += ofProfiles(dir) && written == "profiles.dat";
            return 0;
        };
        start();
        pm._prepareProfiles();
        typed = r.to;
        testing::internal::CaptureStdout();
        renameTo(pm, listed(r.who));
        testing::internal::GetCapturedStdout();
        plat::savetest::syncFault = nullptr;
        ASSERT_GE(flushes, 2);
        for (int failing = 1; failing <= flushes; ++failing)
            for (const bool later : {false, true})
            for (const bool closed : {false, true}) {
                SCOPED_TRACE(std::string(r.who) + " to " + r.to + ", flush " + std::to_string(failing) +
                             (later ? " and every later one" : " alone") + " failing, killed " +
                             (closed ? "once the screen closed" : "right after"));
                restore(old);
                const fs::path told = tmp / "told", failed = tmp / "failed";
                fs::remove(told);
                fs::remove(failed);
                ASSERT_TRUE(killed::in([&] {
                    start();
                    pm._prepareProfiles();
                    auto tell = [&] { writeAll(told, "told"); };
                    profileHooks.popUp = [&](const std::string&, TEkran*) { tell(); return 1; };
                    profileHooks.listSaveFailed = tell;
                    int k = 0;
                    plat::savetest::syncFault = [&](const std::string& dir) {
                        if (!ofProfiles(dir) || written != "profiles.dat") return 0;
                        if (++k != failing && !(later && k > failing)) return 0;
                        writeAll(failed, "failed");
                        return EIO;
                    };
                    pm.clicked = listed(r.who);
                    pm.goRENAME();
                    if (closed) {
                        pm.goCANCEL();
                        pm.closed();
                    }
                    killed::die();
                }));
                start();
                const std::string got = players();
                EXPECT_TRUE(got == "Ann:3:300 Rex:9:900*" || got == r.after) << got;
                EXPECT_EQ(ghosts(), "");
                EXPECT_EQ(fs::exists(told), fs::exists(failed)) << "a failure is told";
                loseTheList("deleted");
                start();
                EXPECT_EQ(players(), got) << "found in the folders";
            }
        plat::savetest::writeFault = nullptr;
    }
}

// A folder to remove that is a link: the link goes, never what it points
// to, whether the link stands for the folder or for a file in it.
TEST_F(Players, RemovingAGoneFolderFollowsNoLink) {
    const std::vector<std::string> own = {"profile.dat",     "profile.dat.bak",     "questlevel.lvl",
                                          "questlevel.lvl.bak", "puzzleLevel.dat", "puzzleLevel.dat.bak"};
    const std::string id = getProfileIdByName("MAX");
    for (const bool wholeFolder : {true, false}) {
        SCOPED_TRACE(wholeFolder ? "the folder a link" : "its files links");
        store({{"Ann", 3}});
        const fs::path outside = tmp / "outside", gone = profilesDir() / id;
        fs::remove_all(outside);
        for (const auto& name : own) writeAll(outside / name, "not the game's " + name);
        if (wholeFolder) {
            fs::create_directory_symlink(outside, gone);
        } else {
            fs::create_directories(gone);
            for (const auto& name : own) fs::create_symlink(outside / name, gone / name);
        }
        writeAll(profilesDir() / "profiles.dat",
                 "Profiles {\n\ti = 1\n\tActProfile = \"" + getProfileIdByName("Ann") + "\"\n\tProfile1 = \"Ann\", \"" +
                     getProfileIdByName("Ann") + "\"\n\tgoneFolders = 1\n\tgone1 = \"" + id + "\"\n}\n");
        start();
        EXPECT_EQ(players(), "Ann:3:300*");
        for (const auto& name : own) EXPECT_EQ(readAll(outside / name), "not the game's " + name) << name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << "the link itself goes";
    }
}

// Entries of the folders to remove that cannot be a player's folder name
// nothing of the game's: each is passed by without a word, and no later
// list keeps it. A player's folder among them still goes.
TEST_F(Players, GoneEntriesThatNameNoPlayerFolderAreDroppedQuietly) {
    store({{"Ann", 3}});
    const fs::path victim = tmp / "victim";
    writeAll(victim / "profile.dat", "keep");
    writeAll(tmp / "user" / "Data" / "profile.dat", "keep");
    const std::string cy = getProfileIdByName("Cy");
    writeAll(profilesDir() / cy / "profile.dat", "Profile {\n\tname = \"Cy\"\n}\n");
    const std::vector<std::string> odd = {"..", "../Data", "12-/34-", victim.string(), "", "abc", "65-66", "065-",
                                          "-",  "65--",    "70000-"};
    std::string list = "Profiles {\n\ti = 1\n\tActProfile = \"" + getProfileIdByName("Ann") +
                       "\"\n\tProfile1 = \"Ann\", \"" + getProfileIdByName("Ann") +
                       "\"\n\tgoneFolders = " + std::to_string(odd.size() + 1) + "\n";
    for (size_t k = 0; k < odd.size(); ++k) list += "\tgone" + std::to_string(k + 1) + " = \"" + odd[k] + "\"\n";
    list += "\tgone" + std::to_string(odd.size() + 1) + " = \"" + cy + "\"\n}\n";
    writeAll(profilesDir() / "profiles.dat", list);
    pm = TProfileManager();
    testing::internal::CaptureStdout();
    pm.loadProfiles();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(players(), "Ann:3:300*");
    EXPECT_EQ(said, "Removing the folder " + (profilesDir() / cy).string() + " of a player no longer listed\n");
    EXPECT_FALSE(fs::exists(profilesDir() / cy));
    EXPECT_EQ(readAll(victim / "profile.dat"), "keep");
    EXPECT_EQ(readAll(tmp / "user" / "Data" / "profile.dat"), "keep");
    testing::internal::CaptureStdout();
    pm.save();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(loadZCMFile((profilesDir() / "profiles.dat").string())->hasEntry("Profiles::goneFolders"));
}

// The list rebuilt from the folders (or a list whose active player it does
// not hold) takes for each player the folder saved last, and makes the
// player saved last active; the order is kept whole past 2^24, where a
// float would tie.
TEST_F(Players, ARebuiltListTakesWhatWasSavedLast) {
    const std::string zoe = "Zo\u00ff";   // an older build gave it another folder
    ASSERT_NE(getProfileIdByName(zoe), legacyProfileId(zoe));
    struct Folder {
        std::string name;
        bool legacy;
        int level, order;
    };
    const int big = 1 << 24;
    const struct {
        const char* what;
        std::vector<Folder> folders;
        const char* list;   // the listed names ("" for a list lost with its copy)
        std::string want;
    } rows[] = {
        {"its own folder saved last", {{"Al", false, 2, 1}, {zoe, false, 9, 5}, {zoe, true, 4, 3}}, "",
         "Al:2:200 " + zoe + ":9:900*"},
        {"the older build's folder saved last", {{"Al", false, 2, 1}, {zoe, false, 4, 3}, {zoe, true, 9, 5}}, "",
         "Al:2:200 " + zoe + ":9:900*"},
        {"both saved alike: its own", {{"Al", false, 2, 1}, {zoe, false, 9, 3}, {zoe, true, 4, 3}}, "",
         "Al:2:200 " + zoe + ":9:900*"},
        {"past 2^24", {{"Al", false, 2, 1}, {zoe, false, 4, big}, {zoe, true, 9, big + 1}}, "",
         "Al:2:200 " + zoe + ":9:900*"},
        {"the older build's folder of a player not active", {{"Al", false, 2, 9}, {zoe, false, 4, 3}, {zoe, true, 9, 5}},
         "", "Al:2:200* " + zoe + ":9:900"},
        {"a list naming both folders' player", {{"Al", false, 2, 9}, {zoe, false, 4, 3}, {zoe, true, 9, 5}},
         "Al Zo\u00ff", "Al:2:200* " + zoe + ":9:900"},
        {"active past 2^24", {{"Al", false, 2, big}, {"Bo", false, 5, big + 1}}, "", "Al:2:200 Bo:5:500*"},
        {"a list whose active player it lacks",
         {{"Al", false, 2, 1}, {"Bo", false, 5, 7}, {"Cy", false, 3, 3}}, "Al Bo Cy", "Al:2:200 Bo:5:500* Cy:3:300"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        // The older build's folders first: each is saved as the player's own, then moved.
        for (const bool legacy : {true, false})
            for (const auto& f : r.folders) {
                if (f.legacy != legacy) continue;
                TProfile p;
                p.name = f.name;
                p.nrLevelu = f.level;
                p.score = f.level * 100;
                p.saveOrder = f.order;
                testing::internal::CaptureStdout();
                ASSERT_TRUE(p.save());
                testing::internal::GetCapturedStdout();

                if (legacy) fs::rename(profilesDir() / getProfileIdByName(f.name), profilesDir() / legacyProfileId(f.name));
            }
        if (*r.list) {
            std::istringstream names(r.list);
            std::string text, name;
            int n = 0;
            while (names >> name)
                text += "\tProfile" + std::to_string(++n) + " = \"" + name + "\", \"" + getProfileIdByName(name) + "\"\n";
            plat::saveText((profilesDir() / "profiles.dat").string(),
                     "Profiles {\n\ti = " + std::to_string(n) + "\n\tActProfile = \"78-79-66-79-68-89-\"\n" + text + "}\n");
        }
        start();
        EXPECT_EQ(players(), r.want);
        // Saved as found, and read again from the list now written.
        testing::internal::CaptureStdout();
        pm.save();
        testing::internal::GetCapturedStdout();
        start();
        EXPECT_EQ(players(), r.want) << "after a save";
    }
}

}  // namespace
