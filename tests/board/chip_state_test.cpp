/*
 * Steps chips through their states frame by frame and checks how long each takes, which event ends
 * it and where the chip comes to rest. setState(), destroy(), moveUpToFall() and similar calls
 * start something; update() then advances it and returns an event name once it is done, or an
 * empty string until then. The chip mostly stays in its finished state and repeats the event,
 * because the cell is what sets it idle; tests that call update() directly leave the cell's part
 * out. Offsets adx and adY are the distance still to travel, and 0 means arrived. With delta fixed
 * at 1 the counts are exact, while one test measures delta from the clock to try uneven frames.
 */
#include "board_fixture.h"

#include <functional>
#include <map>

using ChipStateTest = BoardFixture;

namespace {

// Frames until the chip returns `event` (0 when it never does within max).
int framesUntil(TChip& ch, const std::string& event, int max = 200) {
    // Counting from 1 keeps 0 free to mean that the event did not come. The clock moves 16 ms a
    // frame for the sake of delays, but delta is left alone, so movement does not depend on that
    // figure.
    for (int f = 1; f <= max; ++f) {
        plat::headless::advanceClock(16);
        if (ch.update() == event) return f;
    }
    return 0;
}

}  // namespace

// Checks the frame count for each direction, then the state the chip is left in.
TEST_F(ChipStateTest, MoveAndFallTimings) {
    struct Case {
        const char* state;
        float W, H, xSpeed, ySpeed;
        int frames;
        const char* event;
    };
    // Arrival is the first frame whose total reaches the cell size. Sideways, 4 * 13 = 52 falls
    // short of 60 and 5 * 13 = 65 passes it. Upright, 5 * 8.67 is about 43 and 6 * 8.67 is 52,
    // past 50. A fall has covered 40 px after four frames and 55 after five.
    const Case cases[] = {
        {"MOVE-LEFT", 60, 50, 30, 20, 5, "END_MOVE"},    // 13 px a frame
        {"MOVE-RIGHT", 60, 50, 30, 20, 5, "END_MOVE"},
        {"MOVE-UP", 50, 50, 30, 20, 6, "END_MOVE"},      // 8.67 px a frame
        {"MOVE-DOWN", 50, 50, 30, 20, 6, "END_MOVE"},
        {"FALL-DOWN", 50, 50, 30, 20, 5, "FALL"},        // 7, 9, 11, 13, 15
        {"FALL-LEFT-DOWN", 50, 50, 30, 20, 5, "FALL"},
        {"FALL-RIGHT-DOWN", 50, 50, 30, 20, 5, "FALL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        // Sizes and speeds go in before the board is built, because the level takes the same
        // settings object and setState() works out the starting offset from them.
        eng.settings->sizeX = k.W;
        eng.settings->sizeY = k.H;
        eng.settings->xSpeed = k.xSpeed;
        eng.settings->ySpeed = k.ySpeed;
        auto lvl = board({"...", ".1.", "..."});
        auto ch = cell(lvl, 1, 1)->chip;
        // Starting through setState() matters here: its entry action gives the chip the offset of
        // one cell that the frames then use up.
        ch->setState(k.state);
        EXPECT_EQ(framesUntil(*ch, k.event), k.frames);
        EXPECT_EQ(ch->adx, 0);
        EXPECT_EQ(ch->adY, 0);
        EXPECT_EQ(ch->r, 1);   // taken back from the cell on arrival
        EXPECT_EQ(ch->c, 1);
        EXPECT_EQ(ch->state, k.state);   // the cell sets it idle, not the chip
    }
}

TEST_F(ChipStateTest, FallSpeedsUpAndIsCappedAtACell) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    ch->setState("FALL-DOWN");
    // Far enough away that the chip is still falling after all 25 frames: 22 growing steps add up
    // to 616 px and three capped ones to 150, or 766 in total.
    ch->adY = -1000;
    std::vector<float> steps;
    for (int f = 0; f < 25; ++f) {
        float before = ch->adY;
        ch->update();
        steps.push_back(ch->adY - before);
    }
    EXPECT_FLOAT_EQ(steps[0], 7);
    EXPECT_FLOAT_EQ(steps[1], 9);
    EXPECT_FLOAT_EQ(steps[2], 11);
    // Without the cap the 25th step would be 5 + 2 * 25 = 55 px.
    EXPECT_FLOAT_EQ(steps[24], 50);   // never more than a cell per frame
}

TEST_F(ChipStateTest, StraightMoveLandingOnZeroEndsOneFrameLater) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    ch->state = "MOVE-LEFT";
    // Exactly one frame's step of 13 px, so the move lands on 0 with nothing over. That frame
    // still returns an empty string; the end is reported by the next one.
    ch->adx = 30.0f / 3 * 1.0f * 1.3f;
    EXPECT_EQ(ch->update(), "");
    EXPECT_EQ(ch->adx, 0);
    EXPECT_EQ(ch->update(), "END_MOVE");
    EXPECT_EQ(ch->update(), "END_MOVE");   // every frame while it stays
}

TEST_F(ChipStateTest, NewChipFallsInAndEndsOpaque) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    // Entering MOVE-SHOW makes the chip invisible and of no size. The first update restores its
    // size and turns the state into a fall from one cell above.
    ch->setState("MOVE-SHOW");
    EXPECT_EQ(ch->a, 0);
    EXPECT_EQ(ch->s, 0);
    EXPECT_EQ(ch->update(), "");
    EXPECT_EQ(ch->state, "FALL-DOWN");
    EXPECT_EQ(ch->adY, -50);
    EXPECT_EQ(ch->s, 1);
    EXPECT_EQ(ch->lastState, "");   // switched without setState
    EXPECT_EQ(framesUntil(*ch, "FALL"), 5);
    EXPECT_EQ(ch->a, 1);

    auto ch2 = createChip(eng.getChipData(2));
    cell(lvl, 0, 0)->setChip(ch2);
    ch2->setState("MOVE-SHOW-2");
    // MOVE-SHOW-2 keeps the offset given by the caller, where MOVE-SHOW starts from one cell
    // height, -50.
    ch2->adY = -524;
    ch2->update();
    EXPECT_EQ(ch2->state, "FALL-DOWN");
    EXPECT_EQ(ch2->adY, -524);
}

TEST_F(ChipStateTest, LandingBouncesTenFramesUpAndTenDown) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    ch->setState("LAND");
    // Nine updates stay within LAND and the tenth turns it round.
    for (int f = 1; f <= 9; ++f) {
        ch->update();
        ASSERT_EQ(ch->state, "LAND") << f;
    }
    ch->update();
    EXPECT_EQ(ch->state, "LAND_BACK");
    // The top of the bounce is a quarter of the 50 px cell height.
    EXPECT_FLOAT_EQ(ch->adY, -12.5f);
    for (int f = 1; f <= 9; ++f) ASSERT_EQ(ch->update(), "") << f;
    EXPECT_EQ(ch->update(), "LANDED");
    EXPECT_EQ(ch->adY, 0);
    // The event repeats until something outside the chip changes its state.
    EXPECT_EQ(ch->update(), "LANDED");
    EXPECT_EQ(sounds("chipMove"), 1u);   // LAND to LAND_BACK is silent
}

TEST_F(ChipStateTest, HopRisesThenFallsBack) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    ch->moveUpToFall();
    EXPECT_EQ(ch->state, "MOVE-UP-TO-FALL-DOWN");
    // The limit of 50 frames in the loop below ends the test with a failed count, rather than a
    // hang, if the hop does not turn.
    int f = 0;
    while (ch->state == "MOVE-UP-TO-FALL-DOWN" && f < 50) ch->update(), ++f;
    EXPECT_EQ(f, 6);   // -7 rising by 20/18 a frame
    EXPECT_EQ(ch->state, "MOVE-DOWN-TO-FALL-DOWN");
    // The chip is still above its resting place when it turns, so it has a real fall ahead of it
    // and comes to rest at 0.
    EXPECT_LT(ch->adY, 0);
    EXPECT_GT(framesUntil(*ch, "FALL"), 0);
    EXPECT_EQ(ch->adY, 0);
}

// At the game's ySpeed of 18 a reference frame's step is exactly 1: the hop
// rises 6 + 5 + ... + 1 = 21 px and turns on the frame its speed reaches 0.
TEST_F(ChipStateTest, HopAtTheReferenceFrameTurnsWhenItsSpeedReachesZero) {
    eng.settings->ySpeed = 18;
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    ch->moveUpToFall();
    int f = 0;
    while (ch->state == "MOVE-UP-TO-FALL-DOWN" && f < 50) ch->update(), ++f;
    EXPECT_EQ(f, 7);
    EXPECT_EQ(ch->adY, -21);
    EXPECT_EQ(ch->_ay, 0);
}

// Every chip state and animation ends, on its target, whatever the frame's
// length: 60, 30 (33 and 34 ms), 20 and 10 frames a second (and a shade
// quicker), 4.5 and 1.6, and a stall of 2 s; delta measured from the clock as
// the game does. At 20 and 10 frames a second the hop's speed used to step
// over its turning window and rise for good.
TEST_F(ChipStateTest, EveryStateEndsOnItsTargetAtAnyFrameLength) {
    eng.settings->xSpeed = 15;   // the game's speeds
    eng.settings->ySpeed = 18;
    // One thing to start and the condition that ends it. The condition is given both the event and
    // the chip, because a kind change and a flight are finished when their target pointer is
    // cleared, not when an event is returned.
    struct Case {
        const char* name;
        std::function<void(TLevel&, TChip&)> start;
        std::function<bool(const std::string& event, TChip&)> ended;
    };
    auto enter = [](const char* state) { return [state](TLevel&, TChip& ch) { ch.setState(state); }; };
    auto on = [](const char* want) { return [want](const std::string& ev, TChip&) { return ev == want; }; };
    const Case cases[] = {
        {"MOVE-LEFT", enter("MOVE-LEFT"), on("END_MOVE")},
        {"MOVE-RIGHT", enter("MOVE-RIGHT"), on("END_MOVE")},
        {"MOVE-UP", enter("MOVE-UP"), on("END_MOVE")},
        {"MOVE-DOWN", enter("MOVE-DOWN"), on("END_MOVE")},
        {"FALL-DOWN", enter("FALL-DOWN"), on("FALL")},
        {"FALL-LEFT-DOWN", enter("FALL-LEFT-DOWN"), on("FALL")},
        {"FALL-RIGHT-DOWN", enter("FALL-RIGHT-DOWN"), on("FALL")},
        {"MOVE-SHOW", enter("MOVE-SHOW"), on("FALL")},
        {"MOVE-SHOW-2", [](TLevel&, TChip& ch) { ch.setState("MOVE-SHOW-2"), ch.adY = -524; }, on("FALL")},
        {"hop", [](TLevel&, TChip& ch) { ch.moveUpToFall(); }, on("FALL")},
        {"LAND", enter("LAND"), on("LANDED")},
        {"DESTROY", [](TLevel&, TChip& ch) { ch.destroy(0); }, on("DESTROYED")},
        {"DESTROY-CHAIN", [](TLevel& l, TChip& ch) { l.at(1, 1)->chain = 1, ch.destroy(0); }, on("END_CHAIN")},
        {"kind change", [this](TLevel&, TChip& ch) { ch.changeTo(eng.getChipData(2)); },
         [](const std::string&, TChip& ch) { return !ch.docelowyChip; }},
        {"flight to a cell", [](TLevel& l, TChip& ch) { ch.flyToTile(l.tileRef(0, 0)); },
         [](const std::string&, TChip& ch) { return !ch.docelowyTile; }},
    };
    std::map<std::string, int> atATenth;   // frames each state takes at 10 frames a second
    // The frame lengths must keep 100 ahead of the longer ones: that pass fills atATenth, and a
    // longer frame looked up before it would be compared with 0.
    for (int ms : {17, 33, 34, 49, 50, 99, 100, 222, 625, 2000})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(ms) + " ms a frame");
            auto lvl = board({"...", ".1.", "..."});
            // Held as a reference of its own, so the chip can still be examined whatever the board
            // does with it.
            auto ch = cell(lvl, 1, 1)->chip;
            deltaUpdate();   // the clock's last reading is now
            k.start(*lvl, *ch);
            int frames = 0;
            bool ended = false;
            while (!ended && frames < 200) {
                // The clock moves before deltaUpdate() reads it, and the chip comes last, so each
                // update works with the length of its own frame.
                plat::headless::advanceClock(ms);
                deltaUpdate();
                ++frames;
                ended = k.ended(ch->update(), *ch);
            }
            ASSERT_TRUE(ended);
            // A frame counts a tenth of a second at most: slower frames, and
            // a stall, take as many frames as 10 a second.
            if (ms == 100) atATenth[k.name] = frames;
            if (ms > 100) {
                EXPECT_EQ(frames, atATenth[k.name]);
            }
            EXPECT_EQ(ch->adx, 0);
            EXPECT_EQ(ch->adY, 0);
            // Choose the value that should have run out in the state the chip ended in: size for
            // DESTROY, destrChain for a chain, the rest of the bounce for LAND_BACK and the
            // missing opacity for all others. Each must be exactly 0, which shows that a long step
            // was held at its target.
            const std::string st = ch->state;
            const float done = st == "DESTROY"         ? ch->s
                               : st == "DESTROY-CHAIN" ? ch->destrChain
                               : st == "LAND_BACK"     ? 1 - ch->p
                                                       : 1 - ch->a;
            EXPECT_EQ(done, 0) << st;
        }
}

TEST_F(ChipStateTest, DestroyWaitsForItsDelayThenShrinks) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    ch->destroy(300);
    EXPECT_EQ(ch->state, "DESTROY");
    // One millisecond short of the delay, the chip is untouched and no score is given. The next
    // millisecond completes the 300.
    plat::headless::advanceClock(299);
    EXPECT_EQ(ch->update(), "");
    EXPECT_EQ(ch->s, 1);
    EXPECT_EQ(ch->a, 1);
    EXPECT_EQ(score, 0);
    plat::headless::advanceClock(1);
    int frames = framesUntil(*ch, "DESTROYED") + 1;
    EXPECT_NEAR(frames, 20, 1);
    EXPECT_EQ(ch->s, 0);
    // Scored once for the whole shrink, not once a frame.
    EXPECT_EQ(score, 50);
    EXPECT_EQ(sounds("chipDestroy1"), 1u);
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "burst"), 42);
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "burstNL"), 21);
}

TEST_F(ChipStateTest, AreaDestroyGivesNothingButStillHitsAndFires) {
    auto lvl = board({"b1"});
    // Floor 2 needs one match to become plain, so a single hit shows as id 1.
    lvl->at(0, 0)->setTileData(eng.getTileData(2));
    auto ch = cell(lvl, 0, 0)->chip;
    // Set before destroy(), so the destruction already knows its type when it begins.
    ch->setDestroyType(5);
    ch->destroy(0);
    plat::headless::advanceClock(1);
    ch->update();
    EXPECT_EQ(score, 0);
    EXPECT_EQ(sounds("chipDestroy1"), 0u);
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "burst"), 0);
    EXPECT_EQ(lvl->at(0, 0)->tileId(), 1);
    // The bomb still fires, at the chip's own cell and with the moc of 1 given to kind 104 in the
    // catalogue.
    EXPECT_EQ(eng.calls, std::vector<std::string>{"BOMB 0,0 1"});
    // The count sits on the kind, which every chip of that kind shares, so it is read from the
    // catalogue and not from the chip.
    EXPECT_EQ(eng.getBonusChipData(104)->ileRazy, 1);
}

TEST_F(ChipStateTest, ShuffleKindFadesWithoutGlow) {
    auto lvl = board({"c"});
    auto ch = cell(lvl, 0, 0)->chip;
    ch->destroy(0);
    plat::headless::advanceClock(1);
    ch->update();
    EXPECT_EQ(ch->destrA, 0);
    // The logged 3 is the moc of kind 107; a shuffle has no cell to name.
    EXPECT_EQ(eng.calls, std::vector<std::string>{"SHUFFLE 3"});
}

TEST_F(ChipStateTest, ChainBreakEndsAfterTwentyFramesAndTheChipStays) {
    auto lvl = board({"1"});
    // With a chain on the cell, destroy() spends itself on the chain: the chip goes into
    // DESTROY-CHAIN instead of DESTROY and is still in its cell at the end.
    lvl->at(0, 0)->chain = 1;
    auto ch = cell(lvl, 0, 0)->chip;
    ch->destroy(0);
    EXPECT_EQ(ch->state, "DESTROY-CHAIN");
    // The game is told as the break begins, before a single frame has run.
    EXPECT_EQ(chainBroken, 1);
    int f = framesUntil(*ch, "END_CHAIN");
    EXPECT_NEAR(f, 20, 1);
    EXPECT_EQ(lvl->at(0, 0)->chain, 0);
    EXPECT_EQ(lvl->at(0, 0)->chip, ch);
    EXPECT_EQ(sounds("chain-break"), 1u);
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "chainParticles"), 1);
}

TEST_F(ChipStateTest, SetStateEdgeCases) {
    auto lvl = board({"11"});
    auto ch = cell(lvl, 0, 0)->chip;
    eng.pickedTile = cell(lvl, 0, 0);

    // Leftover offsets, to show that entering DESTROY clears both.
    ch->adx = 12;
    ch->adY = -30;
    ch->setState("DESTROY");
    EXPECT_EQ(ch->adx, 0);
    EXPECT_EQ(ch->adY, 0);
    EXPECT_EQ(eng.pickedTile, cell(lvl, 0, 0));   // entering DESTROY keeps the pick
    // Asking for the idle state does not bring a chip back from DESTROY.
    ch->setState("");
    EXPECT_EQ(ch->state, "DESTROY");
    EXPECT_EQ(ch->lastState, "");

    // Lower case is stored upper-cased, but runs no entry action.
    auto other = cell(lvl, 0, 1)->chip;
    eng.pickedTile = cell(lvl, 0, 1);
    // The entry action would have set an offset of one cell. Without it adx stays 0, so the update
    // below reports the end of the move straight away.
    other->setState("move-left");
    EXPECT_EQ(other->state, "MOVE-LEFT");
    EXPECT_EQ(other->lastAvState, "move-left");
    EXPECT_EQ(other->adx, 0);
    EXPECT_EQ(other->c, 0);
    EXPECT_EQ(eng.pickedTile, nullptr);   // any other state clears the pick of its cell
    EXPECT_EQ(other->update(), "END_MOVE");

    // An unknown state is kept and does nothing.
    other->setState("WIGGLE");
    // Neither update() nor finishMove() has a branch for this name, so both return an empty string
    // and the chip raises no event.
    EXPECT_EQ(other->update(), "");
    EXPECT_EQ(other->finishMove(), "");
}

TEST_F(ChipStateTest, LandSoundOnlyWhenEnteringFromOutside) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    // The order of states decides the sound: coming from a fall, LAND plays it; LAND_BACK after
    // LAND does not; LAND_BACK entered from idle plays it again.
    ch->setState("FALL-DOWN");
    ch->setState("LAND");
    EXPECT_EQ(sounds("chipMove"), 1u);
    plat::headless::advanceClock(100);
    ch->setState("LAND_BACK");
    EXPECT_EQ(sounds("chipMove"), 1u);
    ch->setState("");
    plat::headless::advanceClock(100);
    ch->setState("LAND_BACK");
    EXPECT_EQ(sounds("chipMove"), 2u);
}

TEST_F(ChipStateTest, MovingPredicatesByMatchType) {
    struct Case {
        const char* matchType;
        const char* state;
        bool swapPartner, flying;
        // Expected answers of isMoving(), isMovingCheckSwap() and doingNothing(), in that order.
        bool moving, movingForSwap, idle;
    };
    // A landing chip counts as moving in SWAP and CHAIN but not in GROUP. The swap check leaves
    // out a chip moving with a swap partner, and one being destroyed, yet still counts a falling
    // chip that has a partner. A flight counts as movement even in the idle state. In each row
    // doingNothing() is the opposite of isMoving().
    const Case cases[] = {
        {"GROUP", "LAND", false, false, false, true, true},
        {"SWAP", "LAND", false, false, true, true, false},
        {"CHAIN", "LAND_BACK", false, false, true, true, false},
        {"SWAP", "MOVE-LEFT", true, false, true, false, false},
        {"SWAP", "MOVE-LEFT", false, false, true, true, false},
        {"SWAP", "FALL-DOWN", true, false, true, true, false},
        {"GROUP", "DESTROY", false, false, true, false, false},
        {"SWAP", "", false, true, true, true, false},
        {"SWAP", "", false, false, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.matchType) + " " + k.state);
        auto lvl = board({"11"}, k.matchType);
        auto ch = cell(lvl, 0, 0)->chip;
        // Set directly, so that entry actions cannot change the offsets or links the row relies
        // on.
        ch->state = k.state;
        // The link is set on this cell only; the partner's side stays empty.
        if (k.swapPartner) cell(lvl, 0, 0)->swap = cell(lvl, 0, 1);
        if (k.flying) ch->docelowyTile = cell(lvl, 0, 1);
        EXPECT_EQ(ch->isMoving(), k.moving);
        EXPECT_EQ(ch->isMovingCheckSwap(), k.movingForSwap);
        EXPECT_EQ(ch->doingNothing(), k.idle);
    }
}

TEST_F(ChipStateTest, FinishMoveEndsEachStateAtOnce) {
    struct Case {
        const char* state;
        const char* event;
        const char* after;
        float adY;
    };
    // finishMove() completes the current state and no more. LAND goes to the start of LAND_BACK,
    // at -12.5 px, and the rising hop to its falling half, both without an event; a further call
    // would be needed to bring them to rest. An event comes back where the cell has something to
    // act on.
    const Case cases[] = {
        {"", "", "", -20},
        {"MOVE-SHOW-2", "", "MOVE-SHOW-2", -20},
        {"MOVE-SHOW", "", "", 0},
        {"MOVE-LEFT", "END_MOVE", "MOVE-LEFT", -20},
        {"MOVE-UP", "END_MOVE", "MOVE-UP", 0},
        {"MOVE-LEFT-UP", "", "MOVE-LEFT-UP", -20},
        {"FALL-DOWN", "FALL", "FALL-DOWN", 0},
        {"FALL-LEFT-DOWN", "FALL", "FALL-LEFT-DOWN", 0},
        {"MOVE-UP-TO-FALL-DOWN", "", "MOVE-DOWN-TO-FALL-DOWN", -20},
        {"LAND", "", "LAND_BACK", -12.5f},
        {"LAND_BACK", "LANDED", "LAND_BACK", 0},
        {"DESTROY-CHAIN", "", "DESTROY-CHAIN", -20},
        {"REPLACE", "CHECK_MATCH", "", -20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        auto lvl = board({"1"});
        auto ch = cell(lvl, 0, 0)->chip;
        ch->state = k.state;
        // A leftover offset shows which states clear adY: upright moves and falls do, while a
        // sideways move leaves it as it was.
        ch->adY = -20;
        EXPECT_EQ(ch->finishMove(), k.event);
        EXPECT_EQ(ch->state, k.after);
        EXPECT_FLOAT_EQ(ch->adY, k.adY);
        if (std::string(k.state) == "LAND") {
            // The way back starts from the beginning, whatever progress the rise had made.
            EXPECT_EQ(ch->p, 0);
        }
    }
}

TEST_F(ChipStateTest, ChipWithoutKindLeavesTheBoard) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    // A chip can lose its kind while it stands on the board; the cell then sends it into DESTROY
    // at its next update.
    ch->cd = nullptr;
    lvl->at(0, 0)->updateChip();
    EXPECT_EQ(ch->state, "DESTROY");
    // Leaves room for the usual shrink of about 20 frames, with a limit in case the chip stays.
    for (int f = 0; f < 40 && lvl->at(0, 0)->chip; ++f) {
        plat::headless::advanceClock(16);
        lvl->at(0, 0)->updateChip();
    }
    EXPECT_FALSE(lvl->at(0, 0)->chip);
    // Points come with a kind, so this removal adds none.
    EXPECT_EQ(score, 0);
}
