/*
 * Checks how a single chip leaves its cell: straight down, diagonally past an obstacle, or not at
 * all, and which neighbours may trade places. The rules are called directly on small boards,
 * without running frames, so each answer depends on just the layout and the chip states set here.
 * _chipMayFallDown() answers without moving the chip, while _chipMaySideFallDown() carries the
 * slide out when it returns 1.
 */
#include "engine_fixture.h"

TEST_F(EngineFixture, WorkedCaseSlidesRightWithoutARandomDraw)
{
    board({"1212.",
           "212.2",
           "1213#",
           "2#4#."});
    // The left landing (3, 2) holds a 4 and the right one (3, 4) is empty, so just one side is
    // open and no choice is needed.
    auto chip = at(2, 3)->chip;
    EXPECT_EQ(g->_chipMayFallDown(2, 3, 0), 0);   // a hole below
    EXPECT_EQ(g->_chipMaySideFallDown(2, 3), 1);
    EXPECT_EQ(at(2, 3)->chip, nullptr);
    EXPECT_EQ(at(3, 4)->chip, chip);
    // Cell and chip point at each other, and a slide has to change both links.
    EXPECT_EQ(chip->tile.lock(), at(3, 4));
    EXPECT_EQ(chip->state, "FALL-RIGHT-DOWN");
}

TEST_F(EngineFixture, FallAndSlideCases)
{
    // Chain level 0 means no chain, creatorR -1 no creator, and landedR -1 that the chip must
    // still be in its starting cell.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int r, c;
        int chain;       // chain level put on (chainR, chainC)
        int chainR, chainC;
        int creatorR, creatorC;
        int fall, slide;  // _chipMayFallDown, _chipMaySideFallDown
        int landedR, landedC;
    } cases[] = {
        {"bottom row", {".1."}, 0, 1, 0, 0, 0, -1, -1, 0, 0, -1, -1},
        {"straight down", {"1", "."}, 0, 0, 0, 0, 0, -1, -1, 1, 0, -1, -1},
        {"hole below, nowhere to slide", {"1", "#"}, 0, 0, 0, 0, 0, -1, -1, 0, 0, -1, -1},
        {"chained chip stays", {"1.", ".."}, 0, 0, 1, 0, 0, -1, -1, 0, 0, -1, -1},
        {"slides right past an empty side cell", {"1.", "2."}, 0, 0, 0, 0, 0, -1, -1, 0, 1, 1, 1},
        {"an empty creator above the landing closes it", {"1.", "2."}, 0, 0, 0, 0, 0, 0, 1, 0, 0, -1, -1},
        {"a held chip above the landing closes it", {"13", "2."}, 0, 0, 0, 0, 0, -1, -1, 0, 0, -1, -1},
        {"a chained chip above the landing lets it by", {"13", "2."}, 0, 0, 1, 0, 1, -1, -1, 0, 1, 1, 1},
        {"slides left under a hole", {"#1", ".2"}, 0, 1, 0, 0, 0, -1, -1, 0, 1, 1, 0},
        {"a held chip above closes both sides", {"#3#", "#1.", "#2."}, 1, 1, 0, 0, 0, -1, -1, 0, 0, -1, -1},
        {"a chained chip above does not", {"#3#", "#1.", "#2."}, 1, 1, 1, 0, 1, -1, -1, 0, 1, 2, 2},
    };
    for (auto& k : cases) {
        board(k.rows);
        if (k.chain) at(k.chainR, k.chainC)->chain = k.chain;
        if (k.creatorR >= 0) at(k.creatorR, k.creatorC)->creator = 1;
        // Taken before the calls, since a successful slide empties the starting cell.
        auto chip = at(k.r, k.c)->chip;
        EXPECT_EQ(g->_chipMayFallDown(k.r, k.c, 0), k.fall) << k.name;
        // In the "straight down" case the fall answer is 1, yet the chip is still in its cell
        // after both calls.
        EXPECT_EQ(g->_chipMaySideFallDown(k.r, k.c), k.slide) << k.name;
        if (k.landedR >= 0) {
            EXPECT_EQ(at(k.landedR, k.landedC)->chip, chip) << k.name;
            EXPECT_EQ(at(k.r, k.c)->chip, nullptr) << k.name;
        } else {
            EXPECT_EQ(at(k.r, k.c)->chip, chip) << k.name;
        }
    }
}

TEST_F(EngineFixture, BusyChipsNeitherFallNorSlideButAFinishedFallGoesOn)
{
    board({"1.", "2."});
    auto chip = at(0, 0)->chip;
    // An idle chip slides on this same layout in the table above, so the state alone causes the
    // refusal.
    chip->state = "LAND";
    EXPECT_EQ(g->_chipMaySideFallDown(0, 0), 0);   // moving outside GROUP
    board({"1", "."});
    at(0, 0)->chip->state = "LAND";
    EXPECT_EQ(g->_chipMayFallDown(0, 0, 0), 0);     // not idle
    EXPECT_EQ(g->_chipMayFallDownMore(0, 0), 1);    // any state
}

TEST_F(EngineFixture, BothSidesOpenPickEitherSideAtRandom)
{
    int right = 0, left = 0;
    for (int seed = 0; seed < 40; ++seed) {
        // A seed for each round makes the 40 outcomes repeatable while still varying the draw.
        plat::seedRnd(uint32_t(seed));
        board({"#1#", ".2."});
        auto chip = at(0, 1)->chip;
        ASSERT_EQ(g->_chipMaySideFallDown(0, 1), 1);
        if (at(1, 2)->chip == chip) ++right;
        if (at(1, 0)->chip == chip) ++left;
    }
    EXPECT_EQ(right + left, 40);
    // Loose bounds: at least 6 of 40 on each side shows that both occur without fixing the exact
    // split.
    EXPECT_GT(right, 5);
    EXPECT_GT(left, 5);
}

TEST_F(EngineFixture, SwapPermission)
{
    board({"12", "34"});
    EXPECT_EQ(g->_chipsMayBeSwaped(at(0, 0), at(0, 1)), 1);
    EXPECT_EQ(g->_chipsMayBeSwaped(at(0, 0), at(1, 0)), 1);
    EXPECT_EQ(g->_chipsMayBeSwaped(at(0, 0), at(1, 1)), 0);   // diagonal
    EXPECT_EQ(g->_chipsMayBeSwaped(at(0, 0), at(0, 0)), 0);
    at(0, 1)->chip->state = "FALL-DOWN";
    EXPECT_EQ(g->_chipsMayBeSwaped(at(0, 0), at(0, 1)), 0);
    // The cell still holds its chip, but one in a fall is not offered; a null cell is accepted and
    // gives null.
    EXPECT_EQ(g->_chipInTile(at(0, 1)), nullptr);
    EXPECT_EQ(g->_chipInTile(at(0, 0)), at(0, 0)->chip);
    EXPECT_EQ(g->_chipInTile(nullptr), nullptr);
}
