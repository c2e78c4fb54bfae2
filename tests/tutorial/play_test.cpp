// The game's own tip table on the game's own quest levels, played through
// the game screen: the first tip of level 1 waits for OK and never comes back
// for that player after a restart; each match type's first level teaches it.
#include "tutorial_fixture.h"

#include "app/control.h"
#include "board/levelmanager.h"
#include "profiles/manager.h"

class PlayTest : public RealTableTest {
public:
    // Quest level n bound and prepared, played to its first tip (null when
    // none starts within a few seconds of play).
    TTutorialTipRef firstTipOf(int n) {
        prof().nrLevelu = n;
        EXPECT_EQ(Control::prepareQuestLevel(), 0);
        mainGame.prepare();
        EXPECT_TRUE(until("NORMAL"));
        for (int i = 0; i < 300 && !tutorial.actTip; ++i) frame();
        return tutorial.actTip;
    }
    // The OK button of the tip on show, clicked.
    void clickOk() {
        pressOk();
        frame();
    }
};

TEST_F(PlayTest, LevelOnesFirstTipWaitsForOkAndNeverReturnsForThatPlayerAfterARestart) {
    auto first = firstTipOf(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, "SWAP-HOW");
    for (int i = 0; i < 600; ++i) frame();   // ten seconds without a move
    EXPECT_EQ(tutorial.actTip, first);
    EXPECT_EQ(first->arrows.size(), 2u);   // at the two chips to swap
    EXPECT_EQ(first->a, 1);
    // Shown clear of the two chips to swap and of the arrows on them.
    ASSERT_TRUE(first->back);
    const TTipBox box = first->box();
    EXPECT_TRUE(box.onScreen());
    for (auto& d : {first->dim1, first->dim2}) {
        EXPECT_FALSE(box.meets({d->x - 28, d->y - 28, d->x + 28, d->y + 28}));
        EXPECT_FALSE(box.meets({d->x - 40 - 53, d->y - 40 - 53, d->x - 40 + 35, d->y - 40 + 35}));
    }
    clickOk();
    for (int i = 0; i < 30 && tutorial.actTip == first; ++i) frame();
    EXPECT_NE(tutorial.actTip, first);
    ASSERT_FALSE(prof().lekcjeTutoriala.empty());
    EXPECT_EQ(prof().lekcjeTutoriala[0]->id, "SWAP-HOW");

    // The game ends and starts again: the profile comes back from its file.
    ASSERT_TRUE(prof().save());
    const std::string file = prof().folder() + "/profile.dat";
    tutorial = TTutorial();
    tutorial.setup();
    ASSERT_TRUE(tutorial.getTipById("SWAP-HOW"));
    profileManager.profile = loadProfile(file);
    ASSERT_TRUE(profileManager.profile);
    EXPECT_FALSE(tutorial.getTipById("SWAP-HOW"));
    prof().nrLevelu = 1;
    ASSERT_EQ(Control::prepareQuestLevel(), 0);
    mainGame.prepare();
    ASSERT_TRUE(until("NORMAL"));
    for (int i = 0; i < 300; ++i) {
        frame();
        ASSERT_TRUE(!tutorial.actTip || tutorial.actTip->id != "SWAP-HOW");
    }
}

TEST_F(PlayTest, EachMatchTypeIsTaughtOnItsFirstLevel) {
    const std::vector<std::pair<int, std::string>> cases = {{1, "SWAP-HOW"}, {2, "CHAIN-HOW"}, {3, "GROUP-HOW"}};
    for (auto& [level, id] : cases) {
        tutorial = TTutorial();
        tutorial.setup();   // a new player
        prof().lekcjeTutoriala.clear();
        auto t = firstTipOf(level);
        ASSERT_TRUE(t) << "level " << level;
        EXPECT_EQ(t->id, id) << "level " << level;
        // The goals follow once it is closed.
        clickOk();
        for (int i = 0; i < 60 && tutorial.actTip == t; ++i) frame();
        EXPECT_NE(tutorial.actTip, t) << "level " << level;
    }
}

TEST_F(PlayTest, OnATimedLevelTheClockStandsWhileEachTipIsUpAndRunsOnceTheyAreClosed) {
    prof().gameMode = "TIMED";
    auto tip = firstTipOf(1);
    ASSERT_TRUE(tip);
    const int allowed = mainGame.level->czas;
    std::vector<std::string> seen;
    while (tip && seen.size() < 10) {
        seen.push_back(tip->id);
        for (int i = 0; i < 300; ++i) {   // five seconds of reading
            frame();
            ASSERT_EQ(mainGame.level->czas, allowed) << tip->id;
        }
        clickOk();
        for (int i = 0; i < 30 && tutorial.actTip == tip; ++i) frame();
        ASSERT_NE(tutorial.actTip, tip);
        for (int i = 0; i < 40 && !tutorial.actTip; ++i) frame();
        tip = tutorial.actTip;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"SWAP-HOW", "GOLD-TILES", "TIMED-CLOCK"}));
    EXPECT_EQ(mainGame.level->czas, allowed);
    for (int i = 0; i < 150; ++i) frame();   // the clock runs again: three seconds
    EXPECT_LT(mainGame.level->czas, allowed);
    EXPECT_GE(mainGame.level->czas, allowed - 3);
}
