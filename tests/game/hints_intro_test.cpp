// Hints (swap arrows, chain and group hints, their timers) and the intro
// patterns' flight plans.
#include "game_fixture.h"

namespace {

const std::vector<std::string> kSwapBoard = {"x1213", "34345", "56562", "21213"};

}  // namespace

TEST_F(GameTest, SwapHintShowsTwoArrowsThenEndsAfterFourSeconds) {
    board(kSwapBoard);
    play();
    const int start = int(plat::millisecs());
    ASSERT_EQ(mainGame.hintTime, start + 30000);
    mainGame.showHint();
    ASSERT_EQ(mainGame.arrows.size(), 2u);
    EXPECT_EQ(mainGame.arrows[0]->n, 1);
    EXPECT_EQ(mainGame.arrows[1]->n, 0);
    EXPECT_EQ(mainGame.hintTime, start + 4000);
    // The two arrows point at each other across the pair: opposite rotations.
    EXPECT_EQ(int(mainGame.arrows[0]->rot - mainGame.arrows[1]->rot + 360) % 360, 180);
    mainGame.showHint();   // four seconds later: the arrows fade, the next hint is 45 s away
    EXPECT_EQ(mainGame.arrows[0]->dA, 0.0f);
    EXPECT_FALSE(mainGame.hintInfo);
    EXPECT_EQ(mainGame.hintTime, start + 45000);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_TRUE(mainGame.arrows.empty());
}

TEST_F(GameTest, ArrowsOfAKnownPairSitBesideTheTiles) {
    board(kSwapBoard);
    mainGame.createHintArrows(100, 200, 160, 200);   // tile 2 to the right of tile 1
    ASSERT_EQ(mainGame.arrows.size(), 2u);
    auto& a1 = *mainGame.arrows[0];
    auto& a2 = *mainGame.arrows[1];
    EXPECT_EQ(int(a1.x), 125);
    EXPECT_EQ(int(a1.y), 210);
    EXPECT_EQ(int(a1.rot), 90);
    EXPECT_EQ(int(a2.x), 135);
    EXPECT_EQ(int(a2.y), 190);
    EXPECT_EQ(int(a2.rot), 270);
}

TEST_F(GameTest, HintWithoutAPairMakesNoArrowsAndKeepsTheTimers) {
    board({"123", "456", "321"});
    mainGame.setState("NORMAL");
    const int now = int(plat::millisecs());
    mainGame.showHint();
    EXPECT_TRUE(mainGame.arrows.empty());
    EXPECT_EQ(mainGame.hintTime, now + 4000);
    mainGame.showHint2();
    EXPECT_TRUE(mainGame.arrows.empty());
    EXPECT_EQ(mainGame.hintTime, now + 45000);
}

TEST_F(GameTest, PressingTheButtonOrLeavingPlayRemovesTheHint) {
    board(kSwapBoard);
    play();
    mainGame.showHint();
    ASSERT_FALSE(mainGame.arrows.empty());
    plat::headless::pressMouse(1);
    frame();
    EXPECT_FALSE(mainGame.hintInfo);
    EXPECT_GE(mainGame.hintTime, int(plat::millisecs()) + 44000);
    mainGame.showHint();
    mainGame.setState("WIN-END");
    mainGame._updateArrows();
    for (auto& a : mainGame.arrows) EXPECT_EQ(a->dA, 0.0f);
}

TEST_F(GameTest, GroupHintRenewsAndChainHintEnds) {
    board({"x1123", "11456", "23456", "34512"}, "GROUP");
    play();
    mainGame.showHint();
    ASSERT_TRUE(mainGame.hintInfo);
    EXPECT_GE(mainGame.hintInfo->zaznaczone.size(), 3u);
    mainGame.showHint();
    EXPECT_TRUE(mainGame.hintInfo);   // renewed, not ended
    eng().matchType = 1;
    mainGame.showHint();
    EXPECT_FALSE(mainGame.hintInfo);   // a shown chain hint ends at the next call
    // A chain hint with no chips draws nothing.
    mainGame.hintInfo = std::make_shared<TMatchInfo>();
    plat::headless::clearDrawLog();
    mainGame._drawHintInfo();
    EXPECT_TRUE(plat::headless::drawLog().empty());
}

TEST_F(GameTest, PuzzleChipsGlintTwelveSecondsAfterPrepareThenEveryTwenty) {
    board({"x1P13", "34345", "56562", "21213"});
    mainGame.prepare();
    const int start = int(plat::millisecs());
    auto chip = at(0, 2)->chip;
    chip->blaskTime = 99999999;
    plat::headless::setClock(start + 12001);
    mainGame._updatePuzzleBlask();
    EXPECT_EQ(chip->blaskTime, 0);
    EXPECT_EQ(mainGame.blaskPuzzliTime, start + 12001 + 20000);
}

TEST_F(GameTest, IntroPatternsPlanTheirFlights) {
    struct Case {
        int pattern;
        TTileFlight::Route route;
        int firstStart, step;   // start times relative to the call
        float speed;
    } cases[] = {
        {0, TTileFlight::FlyingIn, 0, 0, 0.01f},      {1, TTileFlight::FlyInSimple, 0, 5, 0.05f},
        {2, TTileFlight::FlyInSimple1, 100, 10, 0.05f}, {3, TTileFlight::FlyInSimple1, 100, 10, 0.05f},
        {4, TTileFlight::FlyInSimple1, 100, 10, 0.05f}, {5, TTileFlight::FlyInSimple2, 0, 5, 0.05f},
        {6, TTileFlight::FlyInSimple, 0, 5, 0.05f},
    };
    board({"12#45"});   // one row: a hole in the middle
    for (auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        flights.clear();
        const int t0 = int(plat::millisecs());
        mainGame.initBegin_Show(c.pattern);
        ASSERT_EQ(flights.size(), 4u);   // the hole never flies
        for (size_t k = 0; k < flights.size(); ++k) {
            EXPECT_EQ(flights[k].route, c.route);
            EXPECT_FLOAT_EQ(flights[k].speed, c.speed);
            EXPECT_EQ(flights[k].rotate, 1);
            EXPECT_EQ(flights[k].drawWhenBeforeTime, 0);
            if (c.pattern != 0) EXPECT_EQ(flights[k].startTime, t0 + c.firstStart + c.step * int(k));
        }
    }
    // The circle: the first of N tiles comes from angle 0, 800 px right of the centre.
    flights.clear();
    mainGame.initBegin_Show(0);
    EXPECT_FLOAT_EQ(flights[0].x, 1312);
    EXPECT_FLOAT_EQ(flights[0].y, 384);
    // Rows and columns: by rows the top row first, by columns the left column first.
    board({"12", "34"});
    flights.clear();
    mainGame.initBegin_Show(3);
    mainGame.initBegin_Show(4);
    ASSERT_EQ(flights.size(), 8u);
    EXPECT_EQ(flights[1].y, flights[0].y);   // (0, 1) after (0, 0)
    EXPECT_NE(flights[5].y, flights[4].y);   // (1, 0) after (0, 0)
}
