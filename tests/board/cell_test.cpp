/*
 * Drives single cells of small boards through their own updates and checks what each cell does
 * with its chip, floor, chain, blast, glint and mouse rectangle. Tests put a chip or cell into the
 * middle of a state, call one update method and then look at the cell, the engine's log and the
 * recorded effects. updateChip() is the centre: it updates the chip, takes the event that comes
 * back and turns it into a new state, an engine call or the chip's removal. Time comes from the
 * headless clock for delays and from delta for steps per frame, so a test moves the one its
 * subject depends on.
 */
#include "board_fixture.h"
#include "gui/mouse.h"

using CellTest = BoardFixture;

// Each row starts a chip one step before the end of its state, so a single updateChip() produces
// the event and the cell's answer to it.
TEST_F(CellTest, ChipEventTable) {
    struct Case {
        const char* name;
        const char* state;       // chip state before the update
        // Whether the engine's swapsList holds a pair with this chip as c1.
        bool inPair;
        int match;               // what the engine's _isMatch answers
        bool bonusKind;
        // What updateChip() returns. In this table only a finished fall passes something up to the
        // caller; the other rows are settled within the cell.
        const char* result;
        const char* stateAfter;
        // The engine's complete log for the update, so an extra call fails the row as well as a
        // lost one.
        std::vector<std::string> calls;
        bool chipStays;
    };
    const std::vector<Case> cases = {
        {"idle", "", false, 0, false, "", "", {}, true},
        {"fall", "FALL-DOWN", false, 0, false, "CHECK-IF-CAN-FALL", "", {}, true},
        {"landed", "LAND_BACK", false, 0, false, "", "", {"isLandedMatch 1,1"}, true},
        {"replacement in", "REPLACE", false, 0, false, "", "", {"isLandedMatch 1,1"}, true},
        {"move ends outside a pair", "MOVE-LEFT", false, 0, false, "", "", {"isMatch 1,1"}, true},
        {"bonus ends outside a pair", "MOVE-LEFT", false, 0, true, "", "DESTROY", {"isMatch 1,1"}, true},
        {"pair without match keeps moving", "MOVE-LEFT", true, 0, false, "", "MOVE-LEFT", {"isMatch 1,1"}, true},
        {"pair with match stands", "MOVE-LEFT", true, 3, false, "", "MOVE-LEFT", {"isMatch 1,1", "removePair"}, true},
        {"bonus in a pair goes off", "MOVE-LEFT", true, 0, true, "", "DESTROY", {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto lvl = board({"...", ".1.", "..."});
        TTile* t = lvl->at(1, 1);
        auto ch = t->chip;
        // Changes the kind under a chip already on the board, which turns it into a CROSSFIRE
        // bonus without disturbing its place.
        if (k.bonusKind) ch->cd = eng.getBonusChipData(101);
        // Written directly rather than through setState(), so no entry action runs to set offsets
        // or play a sound.
        ch->state = k.state;
        // A landing takes ten frames for this half, so from 0.95 one update is enough to finish.
        // The offsets of 1 px below do the same for falls and moves, whose first steps are 7 and
        // 13 px.
        if (std::string(k.state) == "LAND_BACK") ch->p = 0.95f;
        if (std::string(k.state) == "FALL-DOWN") ch->adY = -1;
        if (std::string(k.state) == "MOVE-LEFT") ch->adx = 1;
        if (k.inPair) {
            auto pair = std::make_shared<TPara>();
            pair->c1 = ch;
            // The cell to the right is empty on this board, so c2 is null here.
            pair->c2 = cell(lvl, 1, 2)->chip;
            eng.swapsList.push_back(pair);
        }
        // One engine serves all the rows, so its answer and its log are set anew once the board is
        // built; the setup then leaves nothing in the log.
        eng.matchResult = k.match;
        eng.calls.clear();
        EXPECT_EQ(t->updateChip(), k.result);
        EXPECT_EQ(ch->state, k.stateAfter);
        EXPECT_EQ(eng.calls, k.calls);
        EXPECT_EQ(t->chip == ch, k.chipStays);
        // A pair left behind would still be in the list for the next row.
        eng.swapsList.clear();
    }
}

TEST_F(CellTest, DestroyedChipLeavesAndSwapLinkEnds) {
    auto lvl = board({"11"});
    TTile* t = lvl->at(0, 0);
    t->swap = cell(lvl, 0, 1);
    auto ch = t->chip;
    ch->destroy(0);
    // Shrinking takes about 20 frames; the limit of 30 stops a chip that does not leave from
    // hanging the test.
    for (int f = 0; f < 30 && t->chip; ++f) {
        plat::headless::advanceClock(16);
        t->updateChip();
    }
    EXPECT_FALSE(t->chip);
    EXPECT_FALSE(t->swap);
    // An ordinary swap that ended: the link goes with the last END_MOVE.
    TTile* u = lvl->at(0, 1);
    u->swap = cell(lvl, 0, 0);
    // The offset is still 0, so the move counts as finished on the very next update.
    u->chip->state = "MOVE-RIGHT";
    u->updateChip();
    EXPECT_FALSE(u->swap);
}

TEST_F(CellTest, PuzzleChipLeavesFromTheBottomOrAboveAHole) {
    auto lvl = board({"P.", ".P", "#."});
    // Both chips have plain floor beneath: (0,0) stands over (1,0), and (1,1) over (2,1), since
    // the hole is in column 0.
    for (auto [r, c] : {std::pair{0, 0}, {1, 1}}) {
        auto ch = lvl->at(r, c)->chip;
        ch->state = "LAND_BACK";
        ch->p = 0.95f;
        lvl->at(r, c)->updateChip();
    }
    EXPECT_TRUE(lvl->at(0, 0)->chip);            // plain floor below
    EXPECT_TRUE(lvl->at(1, 1)->chip);            // plain floor below
    auto bottom = board({".", "P"});
    auto ch = bottom->at(1, 0)->chip;
    ch->state = "LAND_BACK";
    ch->p = 0.95f;
    bottom->at(1, 0)->updateChip();
    EXPECT_FALSE(bottom->at(1, 0)->chip);
    EXPECT_EQ(puzzleCollected, 1);
    EXPECT_EQ(puzzleTimes, std::vector<std::string>{"42"});
    EXPECT_EQ(fx.back(), "specOdpad 1,0");
    EXPECT_EQ(sounds("puzzle-matched"), 1u);
    auto overHole = board({"P", "#"});
    // A finished move lets the puzzle chip go just as a landing does. With no offset to cover, it
    // ends in this one update.
    overHole->at(0, 0)->chip->state = "MOVE-LEFT";
    overHole->at(0, 0)->updateChip();
    EXPECT_FALSE(overHole->at(0, 0)->chip);
}

TEST_F(CellTest, CreatorRefillsAnEmptyCellNextFrame) {
    auto lvl = board({".", "1"});
    // A single kind makes the random draw certain.
    lvl->availableChips = {eng.getChipData(4)};
    TTile* t = lvl->at(0, 0);
    t->creator = 1;
    t->update();
    ASSERT_TRUE(t->chip);
    EXPECT_EQ(t->chip->cd->id, 4);
    EXPECT_EQ(t->chip->state, "MOVE-SHOW");
    EXPECT_EQ(t->chip->tile.get(), t);
    // No kinds to draw from: the cell stays empty and asks again.
    auto empty = board({"."});
    empty->at(0, 0)->creator = 1;
    empty->at(0, 0)->update();
    // The second update shows that a creator with nothing to draw from can be asked again without
    // harm.
    empty->at(0, 0)->update();
    EXPECT_FALSE(empty->at(0, 0)->chip);
}

TEST_F(CellTest, FloorBreaksDownOneStepAtATime) {
    auto lvl = board({"."});
    TTile* t = lvl->at(0, 0);
    t->setTileData(eng.getTileData(3));
    t->matchHere();
    EXPECT_EQ(t->tileId(), 2);
    t->matchHere();
    EXPECT_EQ(t->tileId(), 1);
    // Plain floor has nothing left to break, so this call adds neither to tilesCount nor to the
    // plates; both stay at the two real steps.
    t->matchHere();
    EXPECT_EQ(t->tileId(), 1);
    EXPECT_EQ(lvl->tilesCount, 2);
    EXPECT_EQ(fx, (std::vector<std::string>{"plate 2", "plate 1"}));
}

TEST_F(CellTest, BlastRunsFromItsDelayFor300Ms) {
    auto lvl = board({"."});
    TTile* t = lvl->at(0, 0);
    t->generateDestroyParticles(200, 1);
    std::vector<int> bursts;
    // Steps of 5 ms are finer than the 15 ms gap between bursts, so no two bursts fall into one
    // step.
    for (int ms = 0; ms <= 600; ms += 5) {
        size_t before = fx.size();
        t->update();
        if (fx.size() > before) {
            // One burst is ten recorded effects.
            EXPECT_EQ(fx.size() - before, 10u);
            bursts.push_back(ms);
        }
        plat::headless::advanceClock(5);
    }
    ASSERT_FALSE(bursts.empty());
    EXPECT_GE(bursts.front(), 200);
    EXPECT_LE(bursts.back(), 500);
    for (size_t i = 1; i < bursts.size(); ++i) EXPECT_GE(bursts[i] - bursts[i - 1], 15);
    EXPECT_EQ(t->specState, "");
}

TEST_F(CellTest, HoverRectangleShrinksInChain) {
    for (const char* type : {"SWAP", "GROUP", "CHAIN"}) {
        SCOPED_TRACE(type);
        auto lvl = board({"1"}, type);
        TTile* t = lvl->at(0, 0);
        // The cell is 50 px wide around dim->x, so this point lies 3 px inside its left edge:
        // within the full rectangle, but outside the smaller one used in CHAIN.
        mouse.x = int(t->dim->x - 25 + 3);
        mouse.y = int(t->dim->y);
        EXPECT_EQ(t->updateOver(), std::string(type) == "CHAIN" ? 0 : 1);
        mouse.x = int(t->dim->x);
        EXPECT_EQ(t->updateOver(), 1);
    }
}

TEST_F(CellTest, ChainedChipsCanBeHoveredOutsideSwap) {
    for (const char* type : {"SWAP", "GROUP", "CHAIN"}) {
        SCOPED_TRACE(type);
        auto lvl = board({"1"}, type);
        lvl->at(0, 0)->chain = 1;
        EXPECT_EQ(lvl->at(0, 0)->canBeOver(), std::string(type) == "SWAP" ? 0 : 1);
    }
}

TEST_F(CellTest, ChainBreakAtZeroStaysZeroWithParticles) {
    auto lvl = board({"."});
    lvl->at(0, 0)->destroyChain();
    // The count does not drop to -1, though the particles are still asked for.
    EXPECT_EQ(lvl->at(0, 0)->chain, 0);
    EXPECT_EQ(fx, std::vector<std::string>{"chainParticles"});
}

TEST_F(CellTest, GlintRisesAndFallsOnTime) {
    std::vector<std::string> rows(10, std::string(10, '.'));
    auto lvl = board(rows);
    int start = int(plat::millisecs());
    for (auto& t : lvl->tile) {
        // The product makes the glint sweep across the board from the top left: cell (0,0) waits
        // 20 ms and cell (9,9) waits 10 * 10 * 20 = 2000 ms.
        t->blyskTime = start + (t->r + 1) * (t->c + 1) * 20;
        t->startBlysk = 1;
    }
    TTile* first = lvl->at(0, 0);
    TTile* last = lvl->at(9, 9);
    int firstRise = -1, lastRise = -1;
    for (int ms = 0; ms <= 2100; ms += 1) {
        first->updateBlysk();
        last->updateBlysk();
        // A direction of 1 means the glint is rising; only the first such moment is kept.
        if (firstRise < 0 && first->dBlyskA == 1) firstRise = ms;
        if (lastRise < 0 && last->dBlyskA == 1) lastRise = ms;
        plat::headless::advanceClock(1);
    }
    EXPECT_EQ(firstRise, 21);     // the first frame past its time
    EXPECT_EQ(lastRise, 2001);
    // Rise and fall take about 20 frames each, then the cell rests.
    last->startBlysk = 1;
    last->blyskTime = int(plat::millisecs()) - 1;
    int frames = 0;
    while (last->startBlysk && frames < 100) last->updateBlysk(), ++frames;
    EXPECT_NEAR(frames, 40, 2);
    EXPECT_EQ(last->blyskA, 0);
}

// The glint ends at any step; a step of exactly a quarter (delta 5) lands on
// full glint, which used to hold it there for good.
TEST_F(CellTest, GlintEndsAtEveryFrameLength) {
    auto lvl = board({"."});
    TTile* t = lvl->at(0, 0);
    // The step is 0.05 per unit of delta: 1 needs 20 frames to the top, 5 gives exactly 0.25, and
    // 120 gives 6, far past full glint in one frame.
    for (float d : {1.0f, 1.98f, 3.0f, 5.0f, 6.0f, 120.0f}) {
        SCOPED_TRACE(d);
        delta = d;
        t->startBlysk = 1;
        t->blyskA = t->dBlyskA = 0;
        t->blyskTime = int(plat::millisecs()) - 1;
        int frames = 0;
        while (t->startBlysk && frames < 100) t->updateBlysk(), ++frames;
        EXPECT_EQ(t->startBlysk, 0);
        EXPECT_EQ(t->blyskA, 0);
    }
}

TEST_F(CellTest, ResetMyLookFinishesTheChip) {
    auto lvl = board({"1"});
    TTile* t = lvl->at(0, 0);
    // The cell's own fade and the chip's fade and size are all left part way, so the reset has to
    // complete each of them.
    t->ta = 0.2f;
    t->chip->a = 0.1f;
    t->chip->s = 0.3f;
    t->chip->state = "MOVE-SHOW";
    t->resetMyLook();
    EXPECT_EQ(t->ta, 1);
    EXPECT_EQ(t->chip->a, 1);
    EXPECT_EQ(t->chip->s, 1);
    EXPECT_EQ(t->chip->state, "");
}
