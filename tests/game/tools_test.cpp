// The six power-up tools on small boards: arming, each tool's effect and the
// slot it spends, refusals, and no tool outside play.
#include "game_fixture.h"

#include "effects/wiring.h"
#include "effects/particles.h"
#include "effects/debris.h"
#include "effects/emitters.h"

#include <algorithm>

namespace {

// Idle boards with a swap move left and a breakable floor, so they are never won.
const std::vector<std::string> kBoard = {"x1213", "34345", "56562", "21213"};

int countKind(TLevel& lvl, int kind) {
    int n = 0;
    for (auto& t : lvl.tile)
        if (t->chip && t->chip->cd && t->chip->cd->id == kind) ++n;
    return n;
}

}  // namespace

class ToolsTest : public GameTest {
protected:
    TLevelRef lvl;
    void start(const std::vector<std::string>& rows = kBoard) {
        prof().nrLevelu = 60;   // every slot unlocked
        lvl = board(rows);
        play();
        ASSERT_TRUE(untilLive());
        rest();
        for (int k = 1; k <= 6; ++k) charge(k);
    }
    void clickOn(const TTileRef& t, int button = 1) {
        mouseOn(t);
        frame();   // the engine notices the hovered cell
        plat::headless::pressMouse(button);
        frame();
    }
    bool spent(int k) { return prof().powerUp[size_t(k - 1)]->aktywny == 0 && prof().powerUp[size_t(k - 1)]->data == 0; }
};

TEST_F(ToolsTest, ButtonsArmAndDisarmWithoutSpending) {
    start();
    struct Step {
        int button, tryb;
    } steps[] = {{1, 1}, {1, 0}, {1, 1}, {2, 3}, {5, 4}, {6, 2}, {6, 0}};
    for (auto& s : steps) {
        mainGame.useBonus(s.button);
        EXPECT_EQ(mainGame.tryb, s.tryb) << "button " << s.button;
    }
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(spent(k));
    EXPECT_EQ(mainGame.bonusUse, (std::array<int, 6>{}));
    // While a random-removal fire flies no button acts.
    gameEffects().emitterCount = [] { return 1; };
    mainGame.useBonus(1);
    mainGame.useBonus(4);
    EXPECT_EQ(mainGame.tryb, 0);
    EXPECT_FALSE(spent(4));
}

TEST_F(ToolsTest, HammerBreaksTheClickedChipAndSpendsSlotOne) {
    start();
    mainGame.useBonus(1);
    auto t = at(2, 2);
    auto chip = t->chip;
    clickOn(t);
    EXPECT_EQ(chip->state, "DESTROY");
    EXPECT_TRUE(spent(1));
    EXPECT_EQ(mainGame.bonusUse[0], 1);
    EXPECT_EQ(mainGame.tryb, 0);
    EXPECT_FALSE(spent(2));
}

TEST_F(ToolsTest, ToolsRefuseAPuzzleChipAndStayArmed) {
    start({"x1213", "34P45", "56562", "21213"});
    for (int button : {1, 2, 5, 6}) {
        SCOPED_TRACE(button);
        mainGame.tryb = 0;
        mainGame.useBonus(button);
        const int armed = mainGame.tryb;
        clickOn(at(1, 2));
        EXPECT_TRUE(at(1, 2)->chip && at(1, 2)->chip->state != "DESTROY");
        EXPECT_EQ(mainGame.tryb, armed);
        EXPECT_FALSE(spent(button));
    }
}

TEST_F(ToolsTest, RightClickHammersAnyCellAndDisarmsTheArmedTool) {
    start();
    mainGame.useBonus(2);   // cross-fire armed
    auto chip = at(3, 1)->chip;
    clickOn(at(3, 1), 2);
    EXPECT_EQ(chip->state, "DESTROY");
    EXPECT_TRUE(spent(1));
    EXPECT_FALSE(spent(2));
    EXPECT_EQ(mainGame.tryb, 0);
    EXPECT_EQ(mainGame.bonusUse[0], 1);
    EXPECT_EQ(mainGame.bonusUse[1], 0);
}

TEST_F(ToolsTest, RightClickOnAnEmptyBreakableCellBreaksOneLayer) {
    start();
    auto t = at(0, 4);   // the move on row 0 stays, so no refill comes
    t->chip = nullptr;
    t->td = eng().getTileData(3);
    clickOn(t, 2);
    EXPECT_EQ(t->td->id, 2);
    EXPECT_TRUE(spent(1));
}

// A hole, or plain floor with no chip: the hammer would break nothing, so a
// child's charge is kept.
TEST_F(ToolsTest, RightClickOnACellWithNothingToBreakKeepsTheHammer) {
    start({"#112.", "34345", "56562", "x1213"});
    for (auto t : {at(0, 0), at(0, 4)}) {
        ASSERT_FALSE(t->chip);
        clickOn(t, 2);
        plat::headless::releaseMouse(2);
        frame();
        EXPECT_FALSE(spent(1)) << t->r << "," << t->c;
        EXPECT_EQ(mainGame.bonusUse[0], 0);
    }
}

TEST_F(ToolsTest, CrossFireHitsBothDiagonalsOnceEachAndSkipsHoles) {
    start({"#1121", "x4345", "56562", "21213"});
    auto list = mainGame.createTilesListForCrossFireX(1, 1);
    std::vector<std::pair<int, int>> cells;
    for (auto& t : list) cells.push_back({t->r, t->c});
    // Centre once, then nearest first; (0, 0) is a hole.
    std::vector<std::pair<int, int>> want = {{1, 1}, {0, 2}, {2, 2}, {2, 0}, {3, 3}};
    EXPECT_EQ(cells, want);

    mainGame.useBonus(2);
    auto centre = at(1, 1)->chip, diag = at(3, 3)->chip, off = at(1, 2)->chip;
    clickOn(at(1, 1));
    EXPECT_EQ(centre->destroyType, 4);
    EXPECT_EQ(diag->destroyType, 4);
    EXPECT_EQ(off->destroyType, 0);
    EXPECT_TRUE(spent(2));
    EXPECT_EQ(mainGame.bonusUse[1], 1);
}

TEST_F(ToolsTest, RandomRemovalSendsTheFireFromItsButtonThroughFifteenChips) {
    barGui();
    start();
    TTileRef first;
    size_t next = 0;
    float fromX = 0;
    gameEffects().createBonusEmitter = [&](const TTileRef& t, float x, float, int, int, const std::vector<TChipRef>& q,
                                           int) {
        first = t;
        next = q.size();
        fromX = x;
    };
    mainGame.useBonus(3);
    ASSERT_TRUE(first);
    EXPECT_EQ(next, 14u);
    EXPECT_EQ(fromX, 20.0f);   // bonus_3's position
    EXPECT_TRUE(spent(3));
    EXPECT_EQ(mainGame.bonusUse[2], 1);
    EXPECT_EQ(mainGame.tryb, 0);
}

TEST_F(ToolsTest, RandomRemovalWithNothingToHitKeepsTheSlot) {
    start({"PAP", "APA"});
    bool fired = false;
    gameEffects().createBonusEmitter = [&](auto&&...) { fired = true; };
    mainGame.useBonus(3);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(spent(3));
    EXPECT_EQ(mainGame.bonusUse[2], 0);
}

TEST_F(ToolsTest, ShuffleDropsEveryChipButThePuzzleChips) {
    start({"x1213", "34P45", "56562", "21213"});
    calls.clear();
    mainGame.useBonus(4);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "odpad"), 19);
    EXPECT_TRUE(spent(4));
    EXPECT_EQ(mainGame.bonusUse[3], 1);
}

TEST_F(ToolsTest, VanishColourTakesEveryChipOfTheHoveredKind) {
    wireBoardEffects();   // the vanished chips leave as debris
    start();
    const int ones = countKind(*lvl, 1);
    ASSERT_GT(ones, 3);
    mainGame.useBonus(6);
    mouseOn(at(0, 1));   // a chip 1
    frame();
    frame();
    EXPECT_EQ(int(mainGame.vanishList.size()), ones);
    plat::headless::pressMouse(1);
    frame();
    EXPECT_EQ(countKind(*lvl, 1), 0);
    EXPECT_TRUE(spent(6));
    EXPECT_EQ(mainGame.bonusUse[5], 1);
}

TEST_F(ToolsTest, ChangeSomeIgnoresABonusChipAndSpendsOnANormalOne) {
    start({"x1213", "34A45", "56562", "21213"});
    mainGame.useBonus(5);
    clickOn(at(1, 2));
    EXPECT_EQ(mainGame.tryb, 4);
    EXPECT_FALSE(spent(5));
    clickOn(at(0, 1));
    EXPECT_EQ(mainGame.tryb, 0);
    EXPECT_GE(mainGame.vanishList.size(), 15u);
    EXPECT_LE(mainGame.vanishList.size(), 20u);
    EXPECT_TRUE(spent(5));
    EXPECT_EQ(mainGame.bonusUse[4], 1);
}

TEST_F(ToolsTest, NoToolActsOutsidePlay) {
    start();
    mainGame.useBonus(1);
    mainGame.setState("WIN-END");
    mainGame._updateTryb();
    auto chip = at(2, 2)->chip;
    mouseOn(at(2, 2));
    plat::headless::pressMouse(1);
    plat::headless::pressMouse(2);
    mainGame.update();
    EXPECT_NE(chip->state, "DESTROY");
    EXPECT_FALSE(spent(1));
}

TEST_F(ToolsTest, HammerMarksTheHoveredCellAndTheMarksPulse) {
    start();
    mainGame.useBonus(1);
    mouseOn(at(2, 2));
    frame();
    frame();
    EXPECT_EQ(at(2, 2)->oznaczony, 1);
    EXPECT_EQ(at(2, 3)->oznaczony, 0);
    mainGame.useBonus(1);
    frame();
    EXPECT_EQ(at(2, 2)->oznaczony, 0);
    // The pulse runs 0 to 1 and back, 50 reference frames each way.
    mainGame.oznP = 0;
    mainGame.dOznP = 0;
    delta = 1;
    mainGame._updateOzn();
    EXPECT_EQ(mainGame.dOznP, 1.0f);
    EXPECT_FLOAT_EQ(mainGame.oznP, 0.02f);
}

// A hammer strike settles the same at 60, 30, 20, 10, 4.5 and 1.6 frames a
// second and through a stall of 2 s after it: the column's hop ends, every
// chip comes to rest idle, the effects end, and the board and the score are
// alike, in as much of the game's clock within a frame a step (a frame
// counts a tenth of a second at most). At 20 and 10 (a millisecond under 50 and
// 100 ms) and in the stall the hop's rising speed used to step over its
// turning point, and the column never came down: no move and no next card
// for good. Below 10 frames a second the strike took up to four times as
// long on the clock.
TEST_F(ToolsTest, AHammerStrikeSettlesAlikeAtEveryFrameLength) {
    wireBoardEffects();   // real particles and captions
    eng().settings->xSpeed = 15;   // the game's speeds
    eng().settings->ySpeed = 18;
    struct Rate {
        const char* name;
        int ms;
        bool stall;
    };
    const Rate rates[] = {{"60 fps", 17, false},  {"30 fps", 33, false},  {"20 fps", 49, false},
                          {"10 fps", 99, false},  {"4.5 fps", 222, false}, {"1.6 fps", 625, false},
                          {"a 2 s stall", 17, true}};
    std::string firstBoard;
    int firstScore = -1, firstTook = -1, atATenth = -1;
    for (const Rate& rate : rates) {
        SCOPED_TRACE(rate.name);
        // Every rate starts from the same board and the same draws.
        plat::seedRnd(7);
        prof().nrLevelu = 60;
        lvl = board({"x1213", "34345", "56562", "21213"});
        for (int c = 0; c < 5; ++c) at(0, c)->creator = 1;
        play();
        ASSERT_TRUE(untilLive());
        rest();
        charge(1);
        auto step = [](int ms) {
            plat::headless::advanceClock(ms);
            mainGame.frame();
            plat::headless::releaseMouse(1);
        };
        mainGame.useBonus(1);
        mouseOn(at(3, 2));
        step(rate.ms);
        auto struck = at(3, 2)->chip;
        plat::headless::pressMouse(1);
        const auto strikeAt = plat::millisecs();
        step(rate.ms);
        ASSERT_EQ(struck->state, "DESTROY");
        ASSERT_EQ(at(0, 2)->chip->state, "MOVE-UP-TO-FALL-DOWN");
        if (rate.stall) {
            step(rate.ms);
            step(2000);
        }
        int frames = 0;
        auto settled = [&] {
            for (auto& t : lvl->tile)
                if (t->chip && !t->chip->state.empty()) return false;
            return eng()._nothingIsHappening() && particlesList->empty();
        };
        while (!settled() && frames < 1000) step(rate.ms), ++frames;
        ASSERT_TRUE(settled()) << boardText();
        const int took = int(plat::millisecs() - strikeAt);
        EXPECT_EQ(mainGame.state, "NORMAL");
        if (firstScore < 0) {
            firstBoard = boardText();
            firstScore = mainGame.level->score;
            firstTook = took;
            EXPECT_GT(firstScore, 0);
        }
        EXPECT_EQ(boardText(), firstBoard);
        EXPECT_EQ(mainGame.level->score, firstScore);
        // Each of its steps (the strike, the hop, the fall, the last spark)
        // ends on a frame; below 10 frames a second each frame counts as one
        // of 10 a second.
        const int frame = std::min(rate.ms, 100);
        EXPECT_LE(std::abs(took - firstTook), 3 * frame + (rate.stall ? 100 : 0))
            << took << " ms against " << firstTook << " ms at 60 fps";
        if (rate.ms == 99) atATenth = took;
        if (rate.ms > 100) {
            EXPECT_LE(std::abs(took - atATenth), frame) << took << " ms against " << atATenth << " ms at 10 fps";
        }
    }
}

// A tool's strike, or its refusal on a puzzle chip, spends its own press
// only: a click made right after it, quicker than the frames, acts (picks
// its chip, or strikes with the tool still armed); held on after the
// strike, the press drags nothing.
TEST_F(ToolsTest, AStrikeSpendsItsOwnPressOnlyAndTheClickAfterItActs) {
    struct Case {
        const char* what;
        int armed;    // the tool armed first (0: none)
        int button;   // that strikes
        bool puzzle;  // at the puzzle chip: refused, the tool stays armed
        bool held;    // held on after the strike and dragged to a neighbour, else a click right after
    };
    const Case cases[] = {
        {"the hammer armed, a click after", 1, 1, false, false},
        {"the hammer by a right click, a click after", 0, 2, false, false},
        {"the hammer refused on a puzzle chip, a click after", 1, 1, true, false},
        {"the hammer armed, held on and dragged", 1, 1, false, true},
    };
    start({"x1213", "34P45", "56562", "21213"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rest();
        eng().pickedTile = nullptr;
        charge(1);
        mainGame.tryb = 0;
        if (c.armed) mainGame.useBonus(c.armed);
        mainGame.bonusUse = {};
        const TTileRef target = c.puzzle ? at(1, 2) : at(2, 1);
        mouseOn(target);
        frame();   // the engine notices the hovered cell
        plat::headless::pressMouse(c.button);
        if (c.held) {
            heldFrame();
            mouseOn(at(2, 0));
            heldFrame();
            heldFrame();
            plat::headless::releaseMouse(c.button);
            frame();
            EXPECT_EQ(eng().swapsCount, 0) << "the strike's press dragged";
            EXPECT_EQ(eng().pickedTile, nullptr);
            continue;
        }
        plat::headless::releaseMouse(c.button);
        mouseOn(at(3, 4));
        plat::headless::pressMouse(1);
        plat::headless::releaseMouse(1);
        auto after = at(3, 4)->chip;
        for (int i = 0; i < 6; ++i) frame();
        if (c.puzzle) EXPECT_EQ(after->state, "DESTROY") << "the click after the refusal was lost";
        else EXPECT_EQ(eng().pickedTile, at(3, 4)) << "the click after the strike was lost";
        EXPECT_EQ(mainGame.bonusUse[0], 1);
    }
}

// On a swap level a chained chip is never the hovered cell: cross-fire, the
// wand and the dropper aimed at one used to do nothing, with no sign. Each is
// refused as the hammer is on a puzzle chip, and stays armed for the next
// click, which strikes.
TEST_F(ToolsTest, ToolsAimedAtAChainedChipOnASwapLevelAreRefusedAndStayArmed) {
    const int tools[] = {2, 5, 6};   // cross-fire, dropper, wand
    for (int button : tools) {
        SCOPED_TRACE(button);
        start();
        auto chained = at(1, 2);
        chained->chain = 1;
        auto chip = chained->chip;
        mainGame.useBonus(button);
        const int armed = mainGame.tryb;
        ASSERT_NE(armed, 0);
        testing::internal::CaptureStdout();
        clickOn(chained);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find("Tool refused on the chained chip at row 1 column 2"), std::string::npos) << said;
        EXPECT_EQ(chained->chip, chip);
        EXPECT_EQ(chip->state, "");
        EXPECT_EQ(chained->chain, 1);
        EXPECT_EQ(mainGame.tryb, armed);
        EXPECT_FALSE(spent(button));
        EXPECT_EQ(mainGame.bonusUse[size_t(button - 1)], 0);
        EXPECT_EQ(eng().pickedTile, nullptr);   // the refused press picks nothing
        // The next click, on a free chip, strikes.
        clickOn(at(2, 1));
        EXPECT_EQ(mainGame.tryb, 0);
        EXPECT_TRUE(spent(button));
    }
}

// The fire's fifteen hops take as long on the game's clock at every frame
// length, within one frame of the 60 fps run (a frame counts a tenth of a
// second at most). Each hop used to end on the frame after
// it arrived: at 4 frames a second the fire took twice as long, which a timed
// level paid from its clock. One row of cells, so no chip falls and nothing
// but the tool moves.
TEST_F(ToolsTest, TheFireTakesTheSameClockAtEveryFrameLength) {
    wireBoardEffects();
    eng().settings->xSpeed = 15;   // the game's speeds
    eng().settings->ySpeed = 18;
    struct Tool {
        const char* name;
        int button;
    };
    const Tool tools[] = {{"the fire", 3}};
    const int frameMs[] = {17, 33, 100, 222, 625};
    for (const Tool& tool : tools) {
        int atFull = -1;
        for (int ms : frameMs) {
            SCOPED_TRACE(std::string(tool.name) + " at " + std::to_string(ms) + " ms a frame");
            prof().nrLevelu = 60;
            lvl = board({"1121324354656123."});
            at(0, 16)->td = eng().getTileData(2);   // a floor left to break: never won
            play();
            ASSERT_TRUE(untilLive());
            rest();
            wireGameEffects();
            charge(tool.button);
            auto step = [ms] {
                plat::headless::advanceClock(ms);
                mainGame.frame();
            };
            step();
            plat::seedRnd(11);   // the same chips hit at every rate
            const auto struck = plat::millisecs();
            mainGame.useBonus(tool.button);
            ASSERT_TRUE(spent(tool.button));
            // The fire ends with its last hop.
            auto over = [&] { return emittersList->empty(); };
            int frames = 0;
            do step(), ++frames;
            while (!over() && frames < 2000);
            ASSERT_TRUE(over());
            const int took = int(plat::millisecs() - struck);
            if (atFull < 0) atFull = took;
            EXPECT_LT(std::abs(took - atFull), std::min(ms, 100)) << took << " ms against " << atFull << " ms at 60 fps";
        }
    }
}
