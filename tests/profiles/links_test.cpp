// A player's files are written only in a folder of the player's own: a
// folder, or a file in it, that is a link (to another player's folder or
// file, or anywhere outside) is neither read nor written nor cleaned
// through. That player plays on unsaved, told once, and every other
// player's saves go on.
#include "profiles_fixture.h"

namespace {

namespace fs = std::filesystem;

class Links : public ProfilesTest {
protected:
    TProfileManager pm;
    std::vector<std::string> told;   // "<name> <why>" of each notice given

    void SetUp() override {
        ProfilesTest::SetUp();
        catalogueLevel(5, 5, 5);
        profileHooks.saveFailed = [this](const std::string& name, TProfileHooks::SaveTrouble why,
                                         std::function<bool()>) {
            told.push_back(name + (why == TProfileHooks::SaveTrouble::NotOwnFolder ? " linked" : " disk"));
        };
    }
    fs::path folderOf(const std::string& name) const { return profilesDir() / getProfileIdByName(name); }
    std::string start() {
        pm = TProfileManager();
        testing::internal::CaptureStdout();
        pm.loadProfiles();
        return testing::internal::GetCapturedStdout();
    }
    void quietly(const std::function<void()>& f) {
        testing::internal::CaptureStdout();
        f();
        testing::internal::GetCapturedStdout();
    }
    TProfileRef player(const std::string& name) const {
        for (const auto& p : pm.profiles)
            if (p->name == name) return p;
        return nullptr;
    }
    // Rex at level 5 with 12345 points, his board and jigsaw saved with their
    // copies; Ann at level 2, active.
    void storeRexAndAnn() {
        fs::remove_all(profilesDir());
        fs::create_directories(profilesDir());
        start();
        auto rex = std::make_shared<TProfile>();
        rex->name = "Rex";
        rex->nrLevelu = 5;
        rex->score = 12345;
        rex->pies = dogs[0];
        rex->QUEST_loadActLevel();
        rex->QUEST_setProperStagePuzzle();
        rex->addPuzzles(2);
        auto ann = std::make_shared<TProfile>();
        ann->name = "Ann";
        ann->nrLevelu = 2;
        ann->score = 200;
        pm.profiles = {rex, ann};
        quietly([&] {
            ASSERT_TRUE(rex->save());
            pm.profile = ann;
            pm.save();
        });
    }
    // Every entry under a folder by its name: a link as what it names, a file as its bytes.
    static std::map<std::string, std::string> contents(const fs::path& dir) {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string name = fs::relative(e.path(), dir).string();
            if (e.is_symlink()) all[name] = "-> " + fs::read_symlink(e.path()).string();
            else if (e.is_regular_file()) all[name] = readAll(e.path());
            else all[name] = "folder";
        }
        return all;
    }
};

// Ann's folder, or a file of it, a link to Rex's or to a folder or file
// outside: Ann starts, plays and leaves, saved at each step as the game
// saves her, and Rex's files and the outside ones are as they were, the
// links left in place. Ann is told once; Rex's saves go on.
TEST_F(Links, APlayerWhoseFolderIsALinkPlaysUnsavedAndWritesNothingThrough) {
    const fs::path outside = tmp / "outside";
    const struct {
        const char* what;
        const char* at;       // the link in Ann's folder, "" for the folder itself
        std::string to;       // where it points: Rex's folder, or the outside one
        const char* target;   // the file it names there, "" for the folder
    } rows[] = {
        {"Ann's folder a link to Rex's", "", "Rex", ""},
        {"Ann's profile file a link to Rex's", "profile.dat", "Rex", "profile.dat"},
        {"Ann's jigsaw copy a link to Rex's", "puzzleLevel.dat.bak", "Rex", "puzzleLevel.dat.bak"},
        {"Ann's folder a link to a folder outside", "", "outside", ""},
        {"Ann's profile file a link to a file outside", "profile.dat", "outside", "profile.dat"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        storeRexAndAnn();
        // Someone's own files, some named like the game's, damaged ones and
        // temporaries among them.
        fs::remove_all(outside);
        writeAll(outside / "profile.dat", "Not a profile at all");
        writeAll(outside / "questlevel.lvl", "a drawing");
        writeAll(outside / ".profile.dat.Ab12Cd", "notes");
        writeAll(outside / ".questlevel.lvl.Qq11Ww", "more notes");
        const fs::path to = r.to == "Rex" ? folderOf("Rex") : outside;
        const fs::path link = *r.at ? folderOf("Ann") / r.at : folderOf("Ann");
        if (*r.at) {
            fs::remove(link);
            fs::create_symlink(to / r.target, link);
        } else {
            fs::remove_all(link);
            fs::create_directory_symlink(to, folderOf("Ann"));
        }
        const auto rexBefore = contents(folderOf("Rex")), outsideBefore = contents(outside);
        const auto annBefore = contents(folderOf("Ann"));
        told.clear();

        start();
        ASSERT_TRUE(pm.profile);
        EXPECT_EQ(pm.profile->name, "Ann");
        // Ann wins a level: saved after it, when the player list opens and at exit.
        pm.profile->nrLevelu += 1;
        pm.profile->score += 500;
        quietly([&] {
            EXPECT_FALSE(pm.profile->save());
            pm.save();
            pm.closed();
            pm.save();
        });
        EXPECT_EQ(told, std::vector<std::string>{"Ann linked"});
        EXPECT_EQ(contents(folderOf("Rex")), rexBefore);
        EXPECT_EQ(contents(outside), outsideBefore);
        EXPECT_EQ(contents(folderOf("Ann")), annBefore) << "nothing is written beside the link";
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";

        // Rex's saves go on in his own folder.
        pm.profile = player("Rex");
        quietly([&] { pm.save(); });
        EXPECT_TRUE(player("Rex")->profileFileSaved);
        EXPECT_EQ(told, std::vector<std::string>{"Ann linked"});
        start();
        ASSERT_TRUE(player("Rex"));
        EXPECT_EQ(player("Rex")->nrLevelu, 5);
        EXPECT_EQ(player("Rex")->score, 12345);
        EXPECT_EQ(pm.profile, player("Rex"));
        EXPECT_EQ(contents(outside), outsideBefore);
    }
}

// The start's clean-up of temporaries cut short takes them from the game's
// own folders: Profiles and each real folder in it. A link there,
// named like a player's folder or not, is not looked into, and a link named
// like a temporary is left with what it names.
TEST_F(Links, TheStartCleansOnlyTheGamesOwnFoldersNeverThroughALink) {
    storeRexAndAnn();
    const fs::path user = tmp / "Pictures";
    const std::vector<std::string> temps = {".profile.dat.Ab12Cd", ".questlevel.lvl.Qq11Ww", ".profiles.dat.Zz99Yy",
                                            ".puzzleLevel.dat.bak.Kk22Jj"};
    for (const auto& t : temps) writeAll(user / t, "the user's " + t);
    fs::create_directory_symlink(user, profilesDir() / "Photos");
    fs::create_directory_symlink(user, profilesDir() / getProfileIdByName("Max"));
    fs::create_symlink(user / ".profile.dat.Ab12Cd", folderOf("Rex") / ".profile.dat.Ln33Mm");
    writeAll(folderOf("Rex") / ".profile.dat.Ab12Cd", "cut short");
    writeAll(profilesDir() / ".profiles.dat.Zz99Yy", "cut short");
    const auto userBefore = contents(user);

    start();
    EXPECT_EQ(contents(user), userBefore);
    EXPECT_FALSE(fs::exists(folderOf("Rex") / ".profile.dat.Ab12Cd"));
    EXPECT_FALSE(fs::exists(profilesDir() / ".profiles.dat.Zz99Yy"));
    EXPECT_TRUE(fs::is_symlink(folderOf("Rex") / ".profile.dat.Ln33Mm"));
    EXPECT_TRUE(fs::is_symlink(profilesDir() / "Photos"));
}

}  // namespace
