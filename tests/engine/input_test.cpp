#include "engine_fixture.h"

#include <functional>

namespace {
using plat::headless::pressMouse;
using plat::headless::releaseMouse;
}  // namespace

TEST_F(EngineFixture, SwapClickPicksAndADragPastEightPixelsSwaps)
{
    board({"123", "456", "312"});
    mouseAt(at(1, 1));
    pressMouse(1);
    frames(1);
    releaseMouse(1);
    frames(1);
    EXPECT_EQ(g->pickedTile, at(1, 1));
    EXPECT_EQ(g->swapDim, nullptr);

    // Press again (unpicks), hold and move 8 px: nothing; 9 px: the swap.
    board({"123", "456", "312"});
    g->pickedTile = nullptr;
    mouseAt(at(1, 1));
    pressMouse(1);
    frames(1);
    EXPECT_EQ(g->pickedTile, at(1, 1));
    mouseAt(at(1, 1), 8, 0);
    frames(1);
    EXPECT_TRUE(g->swapsList.empty());
    auto moving = at(1, 1)->chip;
    mouseAt(at(1, 1), 9, 0);
    g->matcheSamoistne = 5;
    frames(1);
    ASSERT_EQ(g->swapsList.size(), 1u);
    EXPECT_EQ(at(1, 2)->chip, moving);
    EXPECT_EQ(g->pickedTile, nullptr);
    EXPECT_EQ(g->swapsCount, 1);
    EXPECT_EQ(g->matcheSamoistne, 0);
    releaseMouse(1);
    untilRest();
    EXPECT_EQ(played("bad-match"), 1u);
}

TEST_F(EngineFixture, SwapDragAtFortyFiveDegreesGoesVerticalAndChainedNeighboursEndTheDrag)
{
    board({"123", "456", "312"});
    mouseAt(at(1, 1));
    pressMouse(1);
    frames(1);
    auto moving = at(1, 1)->chip;
    mouseAt(at(1, 1), 10, 10);
    frames(1);
    EXPECT_EQ(at(2, 1)->chip, moving);
    releaseMouse(1);
    untilRest();

    board({"123", "456", "312"});
    g->pickedTile = nullptr;
    at(1, 2)->chain = 1;
    g->matcheSamoistne = 3;
    mouseAt(at(1, 1));
    pressMouse(1);
    frames(1);
    mouseAt(at(1, 1), 20, 0);
    frames(1);
    EXPECT_TRUE(g->swapsList.empty());   // no swap starts...
    EXPECT_EQ(g->swapsCount, 1);         // ...but it counts and ends the drag
    EXPECT_EQ(g->matcheSamoistne, 0);
    frames(1);
    EXPECT_EQ(g->swapDim, nullptr);
    releaseMouse(1);
    frames(1);

    // Onto a neighbour whose chip is busy: no swap, and the drag goes on.
    board({"123", "456", "312"});
    g->pickedTile = nullptr;
    mouseAt(at(1, 1));
    pressMouse(1);
    frames(1);
    at(0, 1)->chip->state = "FALL-DOWN";
    mouseAt(at(1, 1), 0, -20);
    frames(1);
    EXPECT_TRUE(g->swapsList.empty());
    EXPECT_NE(g->swapDim, nullptr);
    at(0, 1)->chip->state = "";
    frames(1);
    EXPECT_EQ(g->swapsList.size(), 1u);
    releaseMouse(1);
}

TEST_F(EngineFixture, ClickClickSwapsNeighboursMovesThePickOtherwiseAndSetsOffABonus)
{
    board({"1A3", "456", "312"});
    g->clickTile(at(0, 0));
    g->clickTile(at(1, 1));   // diagonal: the pick moves
    EXPECT_EQ(g->pickedTile, at(1, 1));
    EXPECT_TRUE(g->swapsList.empty());
    g->clickTile(at(1, 2));
    EXPECT_EQ(g->swapsList.size(), 1u);
    EXPECT_EQ(g->pickedTile, nullptr);
    g->clickTile(at(2, 0));
    g->clickTile(at(2, 0));   // again: dropped
    EXPECT_EQ(g->pickedTile, nullptr);
    g->clickTile(at(0, 1));
    g->clickTile(at(0, 1));   // a picked bonus goes off
    EXPECT_EQ(at(0, 1)->chip->state, "DESTROY");
    EXPECT_EQ(g->controlGame(1), 0);
}

TEST_F(EngineFixture, ChainPathGrowsStepsBackAndJumpsAlongARow)
{
    board({"11121", "21311", "33333"}, "CHAIN");
    auto step = [&](int r, int c) {
        mouseAt(at(r, c));
        frames(1);
    };
    mouseAt(at(0, 0));
    pressMouse(1);
    frames(1);
    ASSERT_EQ(g->zaznaczone.size(), 1u);
    step(0, 1);
    step(1, 1);   // straight down
    step(0, 2);   // diagonal up-right
    ASSERT_EQ(g->zaznaczone.size(), 4u);
    size_t sounds = played("chipMove2");
    step(1, 1);   // back onto the one before the last
    EXPECT_EQ(g->zaznaczone.size(), 3u);
    EXPECT_EQ(played("chipMove2"), sounds + 1);
    releaseMouse(1);
    frames(1);
    EXPECT_TRUE(g->zaznaczone.empty());
    EXPECT_EQ(g->level->log_iloscMatchy, 1);
    untilRest();

    // A jump along the bottom row from its first chip to the fourth.
    board({"11121", "21311", "33333"}, "CHAIN");
    mouseAt(at(2, 0));
    pressMouse(1);
    frames(1);
    sounds = played("chipMove2");
    step(2, 3);
    ASSERT_EQ(g->zaznaczone.size(), 4u);
    EXPECT_EQ(g->zaznaczone[1], at(2, 1)->chip);
    EXPECT_EQ(g->zaznaczone[3], at(2, 3)->chip);
    EXPECT_EQ(played("chipMove2"), sounds);
    step(2, 0);   // back onto a path chip that is not the one before the last: nothing
    EXPECT_EQ(g->zaznaczone.size(), 4u);
    releaseMouse(1);
    frames(1);
    // Over an unlike chip: nothing.
    board({"11121", "21311", "33333"}, "CHAIN");
    mouseAt(at(0, 0));
    pressMouse(1);
    frames(1);
    step(0, 4);
    EXPECT_EQ(g->zaznaczone.size(), 1u);
    // Back onto the only chip after visiting another: the path empties.
    step(0, 0);
    EXPECT_TRUE(g->zaznaczone.empty());
    releaseMouse(1);
    frames(1);
}

TEST_F(EngineFixture, ChainOfTwoDoesNothingSevenCountsLongAndABonusPressGoesOff)
{
    board({"11222", "33333", "44444"}, "CHAIN");
    mouseAt(at(0, 0));
    pressMouse(1);
    frames(1);
    mouseAt(at(0, 1));
    frames(1);
    releaseMouse(1);
    frames(1);
    EXPECT_EQ(g->level->log_iloscMatchy, 0);
    EXPECT_EQ(at(0, 0)->chip->state, "");

    board({"1111111", "2323232"}, "CHAIN");
    mouseAt(at(0, 0));
    pressMouse(1);
    frames(1);
    for (int c = 1; c < 7; ++c) {
        mouseAt(at(0, c));
        frames(1);
    }
    releaseMouse(1);
    frames(1);
    EXPECT_EQ(g->log_matchesMore, 1);
    EXPECT_EQ(g->level->highestMatch, 7);

    board({"1A1", "232"}, "CHAIN");
    mouseAt(at(0, 1));
    pressMouse(1);
    frames(1);
    EXPECT_EQ(at(0, 1)->chip->state, "DESTROY");
    EXPECT_TRUE(g->zaznaczone.empty());
    releaseMouse(1);
    frames(1);
}

TEST_F(EngineFixture, GroupClicks)
{
    int ghosts = 0;
    engineHooks().createChipFantom = [&](const TChipRef&) {
        ++ghosts;
        return TGhostRef();
    };
    board({"11232", "34343", "12121"}, "GROUP");
    mouseAt(at(0, 0));
    pressMouse(1);
    frames(1);
    releaseMouse(1);
    frames(1);
    EXPECT_EQ(at(0, 0)->chip->state, "");   // a group of 2 does nothing

    // A group of 5 with no bonus kinds on the level: all of it goes, no ghosts.
    board({"11111", "34343", "12121"}, "GROUP");
    g->level->availableBonus.clear();
    mouseAt(at(0, 2));
    pressMouse(1);
    frames(1);
    releaseMouse(1);
    frames(1);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(at(0, c)->chip->state, "DESTROY");
    EXPECT_EQ(ghosts, 0);
    EXPECT_EQ(g->level->log_zmatchowaneChipsy, 5);
    EXPECT_EQ(g->log_matches5, 0);   // groups change no size count

    board({"11111", "34343", "12121"}, "GROUP");
    g->level->availableBonus = {g->getBonusChipData(101)};
    mouseAt(at(0, 2));
    pressMouse(1);
    frames(1);
    releaseMouse(1);
    EXPECT_EQ(ghosts, 5);
    EXPECT_NE(at(0, 2)->chip->state, "DESTROY");   // the clicked chip becomes the bonus
    EXPECT_EQ(at(0, 1)->chip->state, "DESTROY");
}

// A hand quicker than the frames: each press and release acts where it was
// made, in order, not where the pointer has got to by the frame.
TEST_F(EngineFixture, PressesAndReleasesBetweenTwoFramesActWhereTheyWereMade)
{
    struct Case {
        const char* what;
        std::function<void()> hand;   // all before one frame
        int r, c;                     // where (1, 1)'s chip is then
        bool picked;                  // and it is picked
    };
    const Case cases[] = {
        {"pressed, then the pointer at a far cell: dragged from where pressed",
         [&] { mouseAt(at(1, 1)); pressMouse(1); mouseAt(at(3, 3)); }, 2, 1, false},
        {"pressed, moved onto the right neighbour and let go: swapped",
         [&] { mouseAt(at(1, 1)); pressMouse(1); mouseAt(at(1, 2)); releaseMouse(1); }, 1, 2, false},
        {"clicked, then a click on the lower neighbour: swapped",
         [&] {
             mouseAt(at(1, 1)); pressMouse(1); releaseMouse(1);
             mouseAt(at(2, 1)); pressMouse(1); releaseMouse(1);
         }, 2, 1, false},
        {"clicked, then the pointer away: picked where clicked",
         [&] { mouseAt(at(1, 1)); pressMouse(1); releaseMouse(1); mouseAt(at(3, 3)); }, 1, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        board({"1231", "3123", "2312", "1231"});
        g->pickedTile = nullptr;
        frames(1);
        auto chip = at(1, 1)->chip;
        auto far = at(3, 3)->chip;
        k.hand();
        frames(4);   // the frames that take the hand, a change of the button each
        EXPECT_EQ(at(k.r, k.c)->chip, chip);
        EXPECT_EQ(at(3, 3)->chip, far);
        EXPECT_EQ(g->pickedTile, k.picked ? at(1, 1) : nullptr);
        releaseMouse(1);
        untilRest();
    }

    // A group clicked, the pointer gone on to another chip by the frame.
    board({"11123", "34343", "12121"}, "GROUP");
    frames(1);
    mouseAt(at(0, 1));
    pressMouse(1);
    releaseMouse(1);
    mouseAt(at(2, 4));
    frames(3);   // the press, then the release and the move, each in its frame
    for (int c = 0; c < 3; ++c) EXPECT_EQ(at(0, c)->chip->state, "DESTROY");
    EXPECT_EQ(at(2, 4)->chip->state, "");
    untilRest();

    // A chain starts on the chip pressed, then runs on to where the pointer is.
    board({"11121", "21311", "33333"}, "CHAIN");
    frames(1);
    auto first = at(0, 0)->chip, second = at(0, 1)->chip;
    mouseAt(at(0, 0));
    pressMouse(1);
    mouseAt(at(0, 1));
    frames(2);   // the press, then the move
    ASSERT_EQ(g->zaznaczone.size(), 2u);
    EXPECT_EQ(g->zaznaczone[0], first);
    EXPECT_EQ(g->zaznaczone[1], second);
    releaseMouse(1);
    untilRest();

    // A chain drawn whole between two frames, turning a corner: walked cell
    // by cell where the pointer went, it goes.
    board({"11121", "21311", "33333"}, "CHAIN");
    frames(1);
    mouseAt(at(1, 3));
    pressMouse(1);
    for (auto [r, c] : {std::pair{1, 4}, {0, 4}}) mouseAt(at(r, c));
    releaseMouse(1);
    frames(3);
    for (auto [r, c] : {std::pair{1, 3}, {1, 4}, {0, 4}}) EXPECT_EQ(at(r, c)->chip->state, "DESTROY") << r << c;
    EXPECT_EQ(at(0, 2)->chip->state, "") << "only the cells walked";
}

// A press spent by what it did (a bonus chip set off, a drag's swap) takes
// nothing more until let go, and clicks made right after it, quicker than
// the frames, still act.
TEST_F(EngineFixture, ASpentPressTakesNothingMoreAndTheClicksAfterItAct)
{
    board({"A1212", "21212", "1212B"}, "CHAIN");   // out of each other's fire
    for (const TTileRef& t : {at(0, 0), at(2, 4)}) {
        mouseAt(t);
        pressMouse(1);
        releaseMouse(1);
    }
    frames(6);
    EXPECT_EQ(at(0, 0)->chip->state, "DESTROY");
    EXPECT_EQ(at(2, 4)->chip->state, "DESTROY") << "the second bonus chip's click was lost";

    // Held on from a bonus chip set off, then drawn along like chips: no chain.
    board({"A11", "232"}, "CHAIN");
    mouseAt(at(0, 0));
    pressMouse(1);
    frames(1);
    for (int c = 1; c < 3; ++c) {
        mouseAt(at(0, c));
        frames(1);
    }
    EXPECT_TRUE(g->zaznaczone.empty());
    releaseMouse(1);
    frames(1);
    EXPECT_EQ(g->level->log_iloscMatchy, 0);

    // A drag's swap, held on and dragged back: one swap; a click right after acts.
    board({"1213", "3434"}, "SWAP");
    mouseAt(at(0, 0));
    pressMouse(1);
    frames(1);
    mouseAt(at(0, 1));
    frames(1);
    mouseAt(at(0, 0));
    frames(1);
    releaseMouse(1);
    mouseAt(at(1, 3));
    pressMouse(1);
    releaseMouse(1);
    frames(4);
    EXPECT_EQ(g->swapsCount, 1);
    EXPECT_EQ(g->pickedTile, at(1, 3)) << "the click after the drag was lost";
}
