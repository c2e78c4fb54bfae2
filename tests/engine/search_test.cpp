/*
 * Checks the move searches on small boards written as rows of characters, then the test for a
 * board at rest and the fading of a hint. The _noMatchLeft searches return the biggest match with
 * its tiles, while the _MatchLeft short forms answer only 1 or 0, so the tests run both on one
 * board and expect them to agree. The searches work on the live board, which must come out
 * unchanged.
 */
#include "engine_fixture.h"
#include "engine/boardview.h"

namespace {
// Holds raw pointers, so comparing two snapshots compares which chip sits where, not what the
// chips contain. The links catch a chip that is back in its cell but still points to another tile.
struct Snapshot {
    std::vector<TChip*> chips;
    std::vector<TTile*> links;
};
Snapshot snap(TM3Game& g)
{
    Snapshot s;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            auto& ch = g.cell(r, c)->chip;
            s.chips.push_back(ch.get());
            // An empty cell records null, which keeps both lists at one entry per cell in the same
            // order.
            s.links.push_back(ch ? ch->tile.get() : nullptr);
        }
    return s;
}
}  // namespace

TEST_F(EngineFixture, SwapSearchValuesTiesAndChainedPairs)
{
    // A swap's value adds up the lines it makes: in the third case, swapping (0, 1) and (0, 2)
    // fills column 1 with 2s and column 2 with 1s, so 3 + 3 = 6. In the fourth, the bottom row
    // offers a 3 as well, but the top row is scanned first. Coordinates of -1 mean that no tiles
    // are expected.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int max, r1, c1, r2, c2;
    } cases[] = {
        {"no move", {"1234", "3412", "1234"}, 0, -1, -1, -1, -1},
        {"one line of three", {"1121", "3456", "5634"}, 3, 0, 2, 0, 3},
        {"lines through both tiles", {"3124", "4213", "3214"}, 6, 0, 1, 0, 2},
        {"equal values: the first in scan order", {"2122", "3434", "5655"}, 3, 0, 0, 0, 1},
        {"a line of two counts nothing", {"1213", "3434"}, 0, -1, -1, -1, -1},
    };
    for (auto& k : cases) {
        board(k.rows);
        auto info = g->_noMatchLeft_SWAP();
        EXPECT_EQ(info->maxMatch, k.max) << k.name;
        EXPECT_EQ(g->_MatchLeft_SWAP_short(), k.max > 0 ? 1 : 0) << k.name;
        if (k.r1 >= 0) {
            EXPECT_EQ(info->tile1, at(k.r1, k.c1)) << k.name;
            EXPECT_EQ(info->tile2, at(k.r2, k.c2)) << k.name;
            auto pair = g->getMatchPair();
            ASSERT_TRUE(pair) << k.name;
            EXPECT_EQ(pair->d1->x, float(int(at(k.r1, k.c1)->centreX())));
            EXPECT_EQ(pair->c1, nullptr);
        } else {
            EXPECT_EQ(info->tile1, nullptr) << k.name;
            EXPECT_EQ(g->getMatchPair(), nullptr) << k.name;
        }
    }
    board({"1121", "3456", "5634"});
    // This board's only move needs the tile at (0, 3), so chaining it leaves none.
    at(0, 3)->chain = 1;
    EXPECT_EQ(g->_MatchLeft_SWAP_short(), 0);
}

TEST_F(EngineFixture, SearchesLeaveTheBoardExactlyAsItWas)
{
    for (const char* type : {"SWAP", "CHAIN", "GROUP"}) {
        board({"1213#2", "2122.1", "3P3411", "123D22", "#11231"}, type);
        at(3, 0)->chain = 1;
        at(2, 3)->chip->state = "FALL-DOWN";
        auto before = snap(*g);
        g->_noMatchLeft();
        g->_MatchLeft_short();
        g->_noMatchLeft_SWAP();
        g->_MatchLeft_SWAP_short();
        auto after = snap(*g);
        EXPECT_EQ(after.chips, before.chips) << type;
        EXPECT_EQ(after.links, before.links) << type;
        // The snapshots compare pointers only, so a changed state has to be checked by itself.
        EXPECT_EQ(at(2, 3)->chip->state, "FALL-DOWN");
    }
}

TEST_F(EngineFixture, ChainAndGroupSearchesNameTheBiggestEvenBelowThree)
{
    board({"1234", "3412", "1234"}, "GROUP");
    EXPECT_EQ(g->_MatchLeft_short(), 0);
    auto info = g->_noMatchLeft();
    // With no like neighbours, the biggest group is a single chip, and the first one scanned is
    // named.
    EXPECT_EQ(info->maxMatch, 1);
    EXPECT_EQ(info->tile1, at(0, 0));

    board({"1134", "3412", "1234"}, "GROUP");
    EXPECT_EQ(g->_MatchLeft_short(), 0);
    EXPECT_EQ(g->_noMatchLeft()->maxMatch, 2);

    board({"1134", "3412", "1222"}, "GROUP");
    EXPECT_EQ(g->_MatchLeft_short(), 1);
    info = g->_noMatchLeft();
    EXPECT_EQ(info->maxMatch, 4);
    // The 2 at (1, 3) joins the three 2s below it, and the scan meets it before them.
    EXPECT_EQ(info->tile1, at(1, 3));
    EXPECT_EQ(info->zaznaczone.size(), 4u);

    // The chain hint is the path back from the farthest chip, without it;
    // one that comes back shorter than a move gets like neighbours back in
    // front, so it names a chain that can be dragged.
    board({"1234", "3142", "1234"}, "CHAIN");   // three 1s touching diagonally
    EXPECT_EQ(g->_MatchLeft_short(), 1);
    info = g->_noMatchLeft();
    EXPECT_EQ(info->maxMatch, 3);
    EXPECT_EQ(info->tile1, at(0, 0));
    ASSERT_EQ(info->zaznaczone.size(), 3u);
    // Each chip must be addable after the one before it, or the hint could not be dragged in its
    // order.
    for (size_t i = 1; i < 3; ++i)
        EXPECT_TRUE(g->_canAddToChain(eng::tileOf(info->zaznaczone[i - 1]), eng::tileOf(info->zaznaczone[i])));
    board({"1123", "3345", "5566"}, "CHAIN");   // pairs only: no move, and none made up
    EXPECT_EQ(g->_MatchLeft_short(), 0);
    EXPECT_EQ(g->_noMatchLeft()->maxMatch, 2);
    board({"11112", "23232"}, "CHAIN");
    info = g->_noMatchLeft();
    // Four 1s in a row give 3, because the farthest chip is left out of the path.
    EXPECT_EQ(info->maxMatch, 3);
    EXPECT_EQ(int(info->zaznaczone.size()), info->maxMatch);
}

TEST_F(EngineFixture, BoardAtRestNeedsNoDebrisAndIdleChips)
{
    board({"12", "34"});
    EXPECT_EQ(g->_nothingIsHappening(), 1);
    int debris = 1;
    // The hook captures debris by reference, so setting the variable later changes what the engine
    // sees.
    engineHooks().debrisCount = [&] { return debris; };
    EXPECT_EQ(g->_nothingIsHappening(), 0);
    debris = 0;
    // A ghost on its way to make a bonus chip, or a chip turning into
    // another kind, will still change the board.
    int ghosts = 1;
    engineHooks().ghostCount = [&] { return ghosts; };
    EXPECT_EQ(g->_nothingIsHappening(), 0);
    ghosts = 0;
    at(1, 1)->chip->changeTo(at(0, 0)->chip->cd);
    EXPECT_EQ(g->_nothingIsHappening(), 0);
    // The change runs on the chip's own updates, and 25 are enough to finish it.
    for (int i = 0; i < 25; ++i) at(1, 1)->chip->update();
    EXPECT_EQ(g->_nothingIsHappening(), 1);
    at(0, 0)->chip->destroy(0);
    EXPECT_EQ(g->_nothingIsHappening(), 0);
    // A board without chips has nothing that could be busy, so it counts as at rest.
    board({"..", "#."});
    EXPECT_EQ(g->_nothingIsHappening(), 1);
}

TEST_F(EngineFixture, HintFadesInOverTwentyFramesAndOutBeforeItsEnd)
{
    TMatchInfo hint;
    int end = int(plat::millisecs()) + 10000;
    for (int i = 0; i < 19; ++i) hint.update(end);
    EXPECT_LT(hint.a, 1.0f);
    hint.update(end);
    // Twenty float steps may miss 1 by a rounding error; the next update must land on it exactly.
    EXPECT_NEAR(hint.a, 1.0f, 1e-5);
    hint.update(end);
    EXPECT_EQ(hint.a, 1.0f);
    // About 400 ms of the 10000 remain, which is already inside the fade-out.
    plat::headless::advanceClock(9600);
    hint.update(end);
    EXPECT_EQ(hint.da, 0.0f);
    EXPECT_LT(hint.a, 1.0f);
}
