// Renaming and deleting players: whatever step a kill cuts, the next start
// has wholly the players before or wholly the players after, and a list lost
// with its copy brings back no player the list had stopped naming, nor makes
// one active that was not. A profile copy counts only for its own player.
#include "profiles_fixture.h"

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

}  // namespace
