/*
 * Plays whole moves through THeadlessPlayer and checks the board after each one. A player is bound
 * to a level first; each playMove then returns a report of the frames taken, the events and the
 * board text, which the tests hold against the player's own state. Random boards draw on plat's
 * generator, so it is seeded before the rows are made.
 */
#include "engine/headless_player.h"
#include "engine_fixture.h"

#include <algorithm>

namespace {
std::vector<std::string> randomRows(int rows, int cols)
{
    std::vector<std::string> out(size_t(rows), std::string(size_t(cols), '1'));
    for (auto& row : out)
        for (auto& ch : row) ch = char('1' + plat::rand(0, 4));
    return out;
}
}  // namespace

TEST_F(EngineFixture, PlayerPlaysTwoHundredMovesOfEachMatchTypeKeepingTheBoardWhole)
{
    for (const char* type : {"SWAP", "CHAIN", "GROUP"}) {
        // Seeding inside the loop gives all three match types the same starting digits.
        plat::seedRnd(2024);
        auto rows = randomRows(8, 8);
        rows[3][2] = rows[3][5] = '#';
        auto lvl = board(rows, type);
        for (int c = 0; c < 8; ++c) lvl->tileRef(0, c)->creator = 1;
        lvl->tileRef(5, 1)->chain = 1;
        lvl->tileRef(6, 6)->chain = 2;
        lvl->availableBonus = {g->getBonusChipData(101), g->getBonusChipData(104)};
        lvl->availableChips.resize(5);

        THeadlessPlayer player(g);
        player.bindLevel(lvl);
        int played = 0, refills = 0, matches = 0;
        for (int move = 0; move < 200; ++move) {
            auto rep = player.playMove();
            std::string why;
            // A failed ASSERT leaves the test at once, so no later move runs on a broken board.
            ASSERT_TRUE(player.invariantHolds(&why)) << type << " move " << move << ": " << why << "\n" << rep.board;
            ASSERT_LT(rep.frames, player.maxFramesPerMove) << type << " move " << move << " never came to rest";
            bool refilled = false;
            for (auto& e : rep.events) {
                refilled |= e == "refill";
                // rfind limited to position 0 tests for a prefix, so "match 3" counts whatever its
                // number.
                matches += e.rfind("match", 0) == 0;
            }
            ASSERT_TRUE(rep.played || refilled) << type << " move " << move;
            played += rep.played;
            refills += refilled;
        }
        // At least 151 of the 200 calls must play, which leaves room for 49 that only refill.
        EXPECT_GT(played, 150) << type;
        EXPECT_GT(lvl->score, 0) << type;
        if (std::string(type) == "SWAP") EXPECT_GT(matches, 150);
        std::printf("%s: %d moves played, %d refills, score %d\n", type, played, refills, lvl->score);
    }
}

TEST_F(EngineFixture, PlayerReportsTheBoardAndTheEventsOfAMove)
{
    // Swapping columns 2 and 3 of the top row turns 11213 into 11123, a line of three.
    board({"11213", "23434", "34141"});
    THeadlessPlayer player(g);
    player.bindLevel(g->level);
    auto rep = player.playMove();
    ASSERT_TRUE(rep.played);
    ASSERT_FALSE(rep.events.empty());
    EXPECT_EQ(rep.events[0], "match 3");
    EXPECT_EQ(rep.board, player.boardText());
    // Every row ends in a newline, the last one too.
    EXPECT_EQ(std::count(rep.board.begin(), rep.board.end(), '\n'), 3);
}

TEST_F(EngineFixture, PlayerPlaysTheTestLevelsOnTheGameCatalogues)
{
    const std::string res = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    for (const char* name : {"swap_plain", "swap_holes", "chain_mode", "group_mode"}) {
        plat::seedRnd(99);
        THeadlessPlayer player(res);
        ASSERT_FALSE(player.engine().chipsList.empty());
        ASSERT_TRUE(player.bindLevelFile(res + "levels/test/" + name + ".lvl")) << name;
        int played = 0;
        for (int move = 0; move < 40; ++move) {
            auto rep = player.playMove();
            std::string why;
            ASSERT_TRUE(player.invariantHolds(&why)) << name << " move " << move << ": " << why;
            ASSERT_LT(rep.frames, player.maxFramesPerMove) << name << " move " << move;
            played += rep.played;
        }
        EXPECT_GT(played, 20) << name;
    }
}
