/*
 * Queries the engine's match finders on boards written as strings and compares the chips they
 * return, as text and in list order, so the order of the search is checked too. The swap finder
 * wants straight runs of at least three through the cell, the group finder spreads to side
 * neighbours, and the chain finder crosses diagonals as well. In all of them null means a hole or
 * a cell without a chip, while an empty list means that the chip there has nothing to offer.
 */
#include "board_fixture.h"

namespace {

// "null", or the cells of the chips in list order: "r,c r,c ...".
std::string cells(const TChipListRef& list) {
    // Null and an empty list are different answers, so they must not print the same.
    if (!list) return "null";
    std::string out;
    for (auto& ch : *list) {
        auto t = ch->tile.lock();
        if (!out.empty()) out += " ";
        // A chip refers to its cell weakly; "?" stands for one whose cell is gone.
        out += t ? std::to_string(t->r) + "," + std::to_string(t->c) : "?";
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<std::string> rows;
    int r, c;
    const char* expected;
};

}  // namespace

using FinderTest = BoardFixture;

TEST_F(FinderTest, SwapFinderRunsThroughTheCell) {
    // The queried chip comes first, then the run above and below it, then left and right. Each
    // direction counts by itself: "two and two" has three touching chips but no run of three, so
    // the list is empty, and a vertical pair is dropped when only the horizontal run is long
    // enough.
    const Case cases[] = {
        {"hole", {"1#1"}, 0, 1, "null"},
        {"no chip", {"1.1"}, 0, 1, "null"},
        {"puzzle chip touched by its kind", {"PPP"}, 0, 1, ""},
        {"one above, one below", {"1", "1", "1"}, 1, 0, "1,0 0,0 2,0"},
        {"run of 4 at its second cell", {"1", "1", "1", "1"}, 1, 0, "1,0 0,0 2,0 3,0"},
        {"two and two", {"11.", "12.", "..."}, 0, 0, ""},
        {"cross of two threes", {".1.", "111", ".1."}, 1, 1, "1,1 0,1 2,1 1,0 1,2"},
        {"vertical two, horizontal three", {".2..", "1112", "...."}, 1, 0, "1,0 1,1 1,2"},
        {"other kinds end the run", {"2112"}, 0, 1, ""},
        {"corner cell reads nothing outside", {"111", "1.."}, 0, 0, "0,0 0,1 0,2"},
        {"bonus kind matches only itself", {"aaa", "111"}, 0, 0, "0,0 0,1 0,2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto lvl = board(k.rows);
        EXPECT_EQ(cells(eng.getMatchedChipsSwap(cell(lvl, k.r, k.c))), k.expected);
    }
}

TEST_F(FinderTest, GroupFinderFindsTheConnectedGroupBreadthFirst) {
    // In the ring, 0,0 adds 0,1 and 1,0. Then 0,1 adds 0,2 and 1,0 adds 2,0, and so on around to
    // 2,2, so chips are listed by their distance from the start.
    const Case cases[] = {
        {"hole", {"#1"}, 0, 0, "null"},
        {"no chip", {".1"}, 0, 0, "null"},
        {"puzzle chip", {"PP"}, 0, 0, ""},
        {"lone chip", {"12"}, 0, 0, "0,0"},
        {"2x2 block at top-left", {"11", "11"}, 0, 0, "0,0 0,1 1,0 1,1"},
        {"ring around another kind", {"111", "121", "111"}, 0, 0, "0,0 0,1 1,0 0,2 2,0 1,2 2,1 2,2"},
        {"diagonals do not join", {"12", "21"}, 0, 0, "0,0"},
        {"holes split a group", {"1#1"}, 0, 0, "0,0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto lvl = board(k.rows, "GROUP");
        EXPECT_EQ(cells(eng.getMatchedChips(cell(lvl, k.r, k.c))), k.expected);
    }
}

TEST_F(FinderTest, MovingNeighbourEndsARunButStaysInTheGroup) {
    auto lvl = board({"1", "1", "1"});
    // With the lower chip falling, the column has only two usable chips for the swap finder, which
    // returns nothing. The group finder does not look at the state.
    cell(lvl, 2, 0)->chip->state = "FALL-DOWN";
    EXPECT_EQ(cells(eng.getMatchedChipsSwap(cell(lvl, 1, 0))), "");
    EXPECT_EQ(cells(eng.getMatchedChips(cell(lvl, 1, 0))), "1,0 0,0 2,0");
    // A chip moving as half of a swap is not moving for the swap finder.
    cell(lvl, 2, 0)->chip->state = "MOVE-UP";
    cell(lvl, 2, 0)->swap = cell(lvl, 1, 0);
    EXPECT_EQ(cells(eng.getMatchedChipsSwap(cell(lvl, 1, 0))), "1,0 0,0 2,0");
    // The queried chip's own state is never tested.
    cell(lvl, 1, 0)->chip->state = "FALL-DOWN";
    EXPECT_EQ(cells(eng.getMatchedChipsSwap(cell(lvl, 1, 0))), "1,0 0,0 2,0");
}

TEST_F(FinderTest, ChainFinderWalksBackFromTheFarthestChip) {
    // full is the expected walk back from the farthest chip and small the expected list of chips
    // around the cell. A lone chip gives an empty walk but is itself in the small list.
    struct ChainCase {
        const char* name;
        std::vector<std::string> rows;
        int r, c;
        const char* full;
        const char* small;
    };
    // In "111" queried at 0,0 the farthest chip is 0,2. The walk leaves it out and gives 0,1 then
    // 0,0. In the plus shape 0,1 is farthest from 2,1, and of the three chips between them the
    // walk takes 1,0, the first in order.
    const ChainCase cases[] = {
        {"hole", {"#1"}, 0, 0, "null", "null"},
        {"no chip", {".1"}, 0, 0, "null", "null"},
        {"lone chip", {"12"}, 0, 0, "", "0,0"},
        {"two touching", {"11"}, 0, 1, "0,1", "0,1 0,0"},
        {"three in a line at an end", {"111"}, 0, 0, "0,1 0,0", "0,0 0,1 0,2"},
        {"three in a line at the middle", {"111"}, 0, 1, "0,1", "0,1 0,0 0,2"},
        {"three on a diagonal", {"1..", ".1.", "..1"}, 0, 0, "1,1 0,0", "0,0 1,1 2,2"},
        {"nearer neighbour in fixed order", {".1.", "111", ".1."}, 2, 1, "1,0 2,1", "2,1 1,0 1,1 1,2"},
        {"puzzle chip", {"PP"}, 0, 0, "", "0,0 0,1"},
        {"3x3 block stops after the centre", {"111", "111", "111"}, 1, 1, "1,1",
         "1,1 0,0 0,1 0,2 1,0 1,2 2,0 2,1 2,2"},
    };
    for (const ChainCase& k : cases) {
        SCOPED_TRACE(k.name);
        auto lvl = board(k.rows, "CHAIN");
        EXPECT_EQ(cells(eng.getMatchedChipsChain(cell(lvl, k.r, k.c))), k.full);
        EXPECT_EQ(cells(eng.getMatchedChipsChainSmall(cell(lvl, k.r, k.c))), k.small);
    }
}

TEST_F(FinderTest, ChainFinderSkipsChipsThatAreNotIdle) {
    auto lvl = board({"111"}, "CHAIN");
    // The busy middle chip is skipped and also blocks the way to 0,2, so only the queried chip is
    // left.
    cell(lvl, 0, 1)->chip->state = "MOVE-SHOW";
    EXPECT_EQ(cells(eng.getMatchedChipsChainSmall(cell(lvl, 0, 0))), "0,0");
    EXPECT_EQ(cells(eng.getMatchedChipsChain(cell(lvl, 0, 0))), "");
    // The queried chip's own state does not count.
    EXPECT_EQ(cells(eng.getMatchedChipsChainSmall(cell(lvl, 0, 1))), "0,1 0,0 0,2");
}

TEST_F(FinderTest, EveryQueryReturnsAListOfItsOwn) {
    auto lvl = board({"111", "222"});
    auto first = eng.getMatchedChipsSwap(cell(lvl, 0, 0));
    auto second = eng.getMatchedChipsSwap(cell(lvl, 1, 0));
    EXPECT_EQ(cells(first), "0,0 0,1 0,2");
    EXPECT_EQ(cells(second), "1,0 1,1 1,2");
    auto g1 = eng.getMatchedChips(cell(lvl, 0, 0));
    // The result is dropped on purpose: a second search must not change the list that g1 already
    // holds.
    eng.getMatchedChips(cell(lvl, 1, 0));
    EXPECT_EQ(cells(g1), "0,0 0,1 0,2");
}

// One kind over the whole board at the size cap: every cell is taken once.
// (How long it takes is bench_board_finders' BM_GroupOfOneKindAtTheSizeCap.)
TEST_F(FinderTest, GroupOfOneKindAtTheSizeCapTakesEveryCellOnce) {
    std::vector<std::string> rows(LEVEL_MAX_SIZE, std::string(LEVEL_MAX_SIZE, '1'));
    auto lvl = board(rows, "GROUP");
    auto list = eng.getMatchedChips(cell(lvl, 0, 0));
    ASSERT_TRUE(list);
    // A chip taken twice would push the size above the number of cells.
    EXPECT_EQ(list->size(), size_t(LEVEL_MAX_SIZE * LEVEL_MAX_SIZE));
    auto chain = eng.getMatchedChipsChain(cell(lvl, 0, 0));
    ASSERT_TRUE(chain);
    // The far corner is LEVEL_MAX_SIZE - 1 diagonal steps away. The walk includes the start but
    // not the corner, so a 3 x 3 board would give 2 chips.
    EXPECT_EQ(chain->size(), size_t(LEVEL_MAX_SIZE - 1));   // the walk from the far corner
}

TEST_F(FinderTest, QKeyMarksOnlyInCheatMode) {
    auto lvl = board({"111"});
    // The key stays down for both queries, so cheatsMode is the only thing that differs between
    // them.
    plat::headless::pressKey(81);
    cheatsMode = 0;
    eng.getMatchedChipsSwap(cell(lvl, 0, 0));
    EXPECT_EQ(cell(lvl, 0, 1)->oznacz, 0);
    cheatsMode = 1;
    eng.getMatchedChipsSwap(cell(lvl, 0, 0));
    // cheatsMode is a global, so it is switched off straight after the query, before any check.
    cheatsMode = 0;
    EXPECT_EQ(cell(lvl, 0, 1)->oznacz, 1);
    EXPECT_EQ(cell(lvl, 0, 0)->oznacz, 0);   // the queried cell is never offered
}
