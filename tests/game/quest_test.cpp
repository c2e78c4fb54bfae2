// Quest level 1 of the game's own catalogues played through the game screen
// by a player that aims its swaps at the breakable floors, to a win within
// its time; the quest step then
// binds level 2 and returns to the game screen.
#include "game_fixture.h"

#include "app/control.h"
#include "board/levelmanager.h"

#include <iostream>

class QuestTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        mainGame.setup();   // the game's catalogues, pictures and texts
        setupPowerUps();
        levelManager.setup();
        Control::quest = &profileQuestHost;
        prof().gameMode = "TIMED";
        prof().nrLevelu = 1;
    }
    void TearDown() override {
        Control::quest = nullptr;
        GameTest::TearDown();
    }
    // The engine's hint, steered toward the breakable floors: of the swaps
    // that match, the one whose lines cover the most breakable cells.
    std::pair<TTileRef, TTileRef> chooseSwap() {
        auto& g = eng();
        std::pair<TTileRef, TTileRef> best;
        int bestValue = 0;
        auto value = [&](const TTileRef& t) {
            auto l = g.getMatchedChipsSwap(t);
            if (!l || l->size() < 3) return 0;
            int v = int(l->size());
            for (auto& ch : *l)
                if (auto ct = ch->tile.lock(); ct && ct->td && ct->td->id > 1) v += 100;
            return v;
        };
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    auto a = g.cell(r, c), b = g.cell(r + dr, c + dc);
                    if (!a || !b || !a->chip || !b->chip || a->chain || b->chain) continue;
                    if (!a->td || !b->td || a->td->id == 0 || b->td->id == 0) continue;
                    g._swapForMoment(a, b);
                    const int v = value(a) + value(b);
                    g._swapForMoment(b, a);
                    if (v > bestValue) bestValue = v, best = {a, b};
                }
        return best;
    }
    bool step() {
        plat::headless::advanceClock(17);
        return mainGame.frame();
    }
};

TEST_F(QuestTest, LevelOnePlaysToAWinAndTheQuestMovesOnToLevelTwo) {
    ASSERT_EQ(Control::prepareQuestLevel(), 0);
    auto level1 = mainGame.level;
    ASSERT_TRUE(level1);
    ASSERT_EQ(eng().matchType, 0);   // level 1 is a swap level
    mainGame.prepare();
    auto& g = eng();
    int moves = 0;
    bool done = false;
    for (int f = 0; f < 60000 && !done; ++f) {
        if (mainGame.state == "NORMAL" && g._nothingIsHappening() && level1->czas > 0) {
            auto [t1, t2] = chooseSwap();
            if (t1 && t2) {
                mouseOn(t1);
                plat::headless::pressMouse(1);
                step();
                mouseOn(t2);
                step();
                plat::headless::releaseMouse(1);
                ++moves;
            }
        }
        done = step();
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(mainGame.wynik, "GET-NEXT-QUEST-LEVEL");
    EXPECT_EQ(calls, std::vector<std::string>{"win"});
    EXPECT_EQ(logs, std::vector<int>{1});
    EXPECT_GT(level1->czas, 0);
    EXPECT_GT(level1->score, 0);
    EXPECT_GT(moves, 0);
    mainGame.finish();
    EXPECT_EQ(Control::step(mainGame.wynik), "MAIN-GAME");
    EXPECT_EQ(prof().nrLevelu, 2);
    EXPECT_NE(mainGame.level, level1);
    EXPECT_EQ(mainGame.state, "BEGIN");
    EXPECT_EQ(mainGame.levelTime, 0);
}

TEST_F(QuestTest, ALevelLostOnTimeResumesFromTheCatalogue) {
    ASSERT_EQ(Control::prepareQuestLevel(), 0);
    auto lost = mainGame.level;
    const int allowed = lost->czas;
    ASSERT_GT(allowed, 1);
    lost->czas = 1;
    mainGame.prepare();
    bool done = false;
    for (int f = 0; f < 3000 && !done; ++f) done = step();
    ASSERT_TRUE(done);
    ASSERT_EQ(mainGame.wynik, "MAIN-MENU");
    EXPECT_EQ(lost->czas, 0);
    mainGame.finish();
    ASSERT_TRUE(prof().questLevel);
    EXPECT_NE(prof().questLevel, lost);
    EXPECT_EQ(prof().questLevel->czas, allowed);
    EXPECT_EQ(mainGame.level, prof().questLevel);
    EXPECT_EQ(mainGame.levelTime, 0);
}
