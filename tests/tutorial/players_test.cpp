// Tips per player: players read from their files at start-up each get the
// tips they have not seen, whoever else has; a tip still on show when the
// game ends (through its exit hook) is saved as not seen.
#include "tutorial_fixture.h"

#include "app/startup.h"

#include <fstream>
#include <sstream>

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class PlayersTest : public TutorialTest {
protected:
    TTutorialTipRef a, b;

    void SetUp() override {
        TutorialTest::SetUp();
        a = tip("A", {}, {"SHOW-ME"}, {"MOUSE"});
        b = tip("B", {}, {"SHOW-ME"}, {"MOUSE"});
        pool({a, b});
    }
    void TearDown() override {
        startupHooks = TStartupHooks{};
        profilesLoaded = 0;
        profileManager.profiles.clear();
        profileManager.listLoaded = false;
        TutorialTest::TearDown();
    }
    std::string folderOf(const std::string& id) { return myDocsFolder + "/Profiles/" + id; }
    // A player's folder with a profile file naming the tips it has seen.
    void writePlayer(const std::string& id, const std::string& name, const std::vector<std::string>& tips) {
        std::filesystem::create_directories(folderOf(id));
        std::ofstream f(folderOf(id) + "/profile.dat");
        f << "Profile {\n\tname = \"" << name << "\"\n\tnrLevelu = 1\n\tgameMode = \"RELAXED\"\n"
          << "\ttutorial {\n\t\ttips = " << tips.size() << "\n";
        for (size_t k = 0; k < tips.size(); ++k) f << "\t\ttip" << k + 1 << " = \"" << tips[k] << "\"\n";
        f << "\t}\n}\n";
    }
    // Ann has seen tip A (and one the table no longer has), Bob none; both
    // read as the game starts, Bob the active player.
    void twoPlayers() {
        writePlayer("65-78-78-", "ann", {"A", "OLD-TIP"});
        writePlayer("66-79-66-", "bob", {});
        std::ofstream(myDocsFolder + "/Profiles/profiles.dat")
            << "Profiles {\n\ti = 2\n\tActProfile = \"66-79-66-\"\n\tProfile1 = \"ann\", \"65-78-78-\"\n"
               "\tProfile2 = \"bob\", \"66-79-66-\"\n}\n";
        profileManager.profiles.clear();
        profileManager.profile = nullptr;
        profileManager.loadProfiles();
        profilesLoaded = 1;
        ASSERT_EQ(profileManager.profiles.size(), 2u);
        ASSERT_TRUE(profileManager.profile);
        ASSERT_EQ(profileManager.profile->name, "bob");
    }
    TProfileRef player(const std::string& name) {
        for (auto& p : profileManager.profiles)
            if (p->name == name) return p;
        return nullptr;
    }
    // Frames on the game screen until a tip is on show (none after a while).
    TTutorialTipRef nextTip() {
        for (int i = 0; i < 2 * TTutorial::CALM_MS / 17 && !tutorial.actTip; ++i) hook(&mainGame);
        return tutorial.actTip;
    }
    void closeTip() {
        for (int i = 0; i < 30; ++i) hook(&mainGame);
        clickOk();
        for (int i = 0; i < 40 && tutorial.actTip; ++i) hook(&mainGame);
        ASSERT_EQ(tutorial.actTip, nullptr);
    }
};

TEST_F(PlayersTest, EachPlayerGetsTheTipsThatPlayerHasNotSeenWhoeverElseHas) {
    twoPlayers();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(TTutorial::tipsList.size() == 2u && TTutorial::tipsList[0] == a) << "the table stays whole";
    auto fresh = std::make_shared<TProfile>();
    fresh->name = "cid";
    struct Case {
        const char* who;
        TProfileRef p;
        const char* first;
    };
    const std::vector<Case> cases = {
        {"bob, who has seen none", player("bob"), "A"},
        {"ann, who has seen A", player("ann"), "B"},
        {"a new player", fresh, "A"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.who);
        ASSERT_TRUE(c.p);
        tutorial = TTutorial();
        profileManager.profile = c.p;
        auto t = nextTip();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->id, c.first);
        tutorial.actTip = nullptr;
    }

    // Taking turns in one run: Bob closes A; Ann gets B; Bob's next is B,
    // then nothing more; each file keeps what its player has seen.
    tutorial = TTutorial();
    profileManager.profile = player("bob");
    ASSERT_EQ(nextTip(), a);
    closeTip();
    profileManager.profile = player("ann");
    ASSERT_EQ(nextTip(), b);
    closeTip();
    EXPECT_EQ(nextTip(), nullptr);
    profileManager.profile = player("bob");
    ASSERT_EQ(nextTip(), b);
    closeTip();
    EXPECT_EQ(nextTip(), nullptr);
    ASSERT_TRUE(player("ann")->save());
    ASSERT_TRUE(player("bob")->save());
    const std::string ann = fileText(folderOf("65-78-78-") + "/profile.dat");
    const std::string bob = fileText(folderOf("66-79-66-") + "/profile.dat");
    for (const char* line : {"tips = 3", "tip1 = \"A\"", "tip2 = \"OLD-TIP\"", "tip3 = \"B\""})
        EXPECT_NE(ann.find(line), std::string::npos) << line << " in\n" << ann;
    for (const char* line : {"tips = 2", "tip1 = \"A\"", "tip2 = \"B\""})
        EXPECT_NE(bob.find(line), std::string::npos) << line << " in\n" << bob;
}

// The game ends (close box, SIGTERM, lost display: all through the exit
// hook that saves) at a moment of a tip's life; the next start reads the
// file: a tip not yet closed by the player waits for that player again.
TEST_F(PlayersTest, ATipStillOnShowWhenTheGameEndsIsSavedAsNotSeen) {
    struct Case {
        const char* moment;
        int framesBefore;   // frames after it started
        bool okPressed;     // the player pressed OK (it is fading out)
        bool seen;
    };
    const std::vector<Case> cases = {
        {"its first frame, before it is drawn", 0, false, false},
        {"fading in", 5, false, false},
        {"shown, waiting for OK", 60, false, false},
        {"OK pressed, fading out", 60, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.moment);
        tutorial = TTutorial();
        pool({a, b});
        twoPlayers();
        if (HasFatalFailure()) return;
        startupHooks.saveProfiles = [] { profileManager.save(); };
        // Bob is shown tip A.
        tutorial.ekr = &mainGame;
        _updateTutorial(&mainGame);
        ASSERT_EQ(tutorial.actTip, a);
        for (int i = 0; i < c.framesBefore; ++i) hook(&mainGame);
        if (c.okPressed) {
            clickOk();
            hook(&mainGame);
            hook(&mainGame);
            ASSERT_EQ(tutorial.actTip, a) << "still fading out";
        }
        ending();
        const std::string saved = fileText(folderOf("66-79-66-") + "/profile.dat");
        EXPECT_EQ(saved.find("\"A\"") != std::string::npos, c.seen) << saved;

        // The next start: bob's file read again.
        tutorial = TTutorial();
        pool({a, b});
        auto again = loadProfile(folderOf("66-79-66-") + "/profile.dat");
        ASSERT_TRUE(again);
        profileManager.profile = again;
        auto t = nextTip();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->id, c.seen ? "B" : "A");
    }
}
