/*
 * Follows matches from detection to their effects: counters, destroyed chips, ghosts, bonus chips
 * and broken tiles. Some tests call _isMatch() directly to see the immediate result, and others
 * start a swap or press the mouse and run frames until the delayed part is done. Pair records get
 * the same attention, since swapsList and listaPar must let go of a pair when its move ends or one
 * of its chips disappears.
 */
#include "engine_fixture.h"

#include <memory>

namespace {
using plat::headless::pressMouse;
using plat::headless::releaseMouse;

struct Counters {
    int n, m4, m5, m6, more, matches, chips, highest;
};
// The size counts live on the engine and the rest on the level. The L and T cases each expect a
// count of 1 for size five, so board() has to start both sets from zero.
Counters read(TM3Game& g, int n)
{
    return {n, g.log_matches4, g.log_matches5, g.log_matches6, g.log_matchesMore,
            g.level->log_iloscMatchy, g.level->log_zmatchowaneChipsy, g.level->highestMatch};
}
}  // namespace

TEST_F(EngineFixture, MatchSizesAndTheirCounters)
{
    // The threshold is above the longest line here, 7, so no match turns into a bonus chip.
    g->settings->swap_bonusMatch = 99;   // plain matches only
    // Where two lines cross, the shared chip counts once: the L is 3 + 3 - 1 = 5, and the cross, a
    // row of 4 and a column of 3, is 6.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int r, c;
        int n, m4, m5, m6, more;
    } cases[] = {
        {"no line", {"1213", "2131"}, 0, 0, 0, 0, 0, 0, 0},
        {"line of 3", {"1112", "2323"}, 0, 1, 3, 0, 0, 0, 0},
        {"line of 4", {"1111", "2323"}, 0, 3, 4, 1, 0, 0, 0},
        {"L of two threes", {"1112", "1323", "1232"}, 0, 0, 5, 0, 1, 0, 0},
        {"T of two threes", {"2123", "3122", "1113"}, 2, 1, 5, 0, 1, 0, 0},
        {"line of 7", {"1111111", "2323232"}, 1 - 1, 6, 7, 0, 0, 0, 1},
        {"cross of 6", {"21222", "21333", "11113", "24232"}, 2, 1, 6, 0, 0, 1, 0},
    };
    for (auto& k : cases) {
        board(k.rows);
        int n = g->_isMatch(at(k.r, k.c));
        EXPECT_EQ(n, k.n) << k.name;
        auto got = read(*g, n);
        EXPECT_EQ(got.m4, k.m4) << k.name;
        EXPECT_EQ(got.m5, k.m5) << k.name;
        EXPECT_EQ(got.m6, k.m6) << k.name;
        EXPECT_EQ(got.more, k.more) << k.name;
        EXPECT_EQ(got.matches, k.n ? 1 : 0) << k.name;
        EXPECT_EQ(got.chips, k.n) << k.name;
        EXPECT_EQ(got.highest, k.n) << k.name;
    }
}

TEST_F(EngineFixture, ASmallMatchIsDestroyedAndABigOneKeepsItsTargetForTheGhosts)
{
    // Records where the engine sends the ghost instead of animating it.
    struct Ghost : TChipGhost {
        TChipRef target;
        void moveTo(const TDimRef&, const TChipRef& t) override { target = t; }
    };
    // Shared ownership keeps the ghosts readable here even if the engine drops its own references.
    std::vector<std::shared_ptr<Ghost>> made;
    engineHooks().createChipFantom = [&](const TChipRef&) {
        auto gh = std::make_shared<Ghost>();
        made.push_back(gh);
        return TGhostRef(gh);
    };

    board({"1112", "2323"});
    ASSERT_EQ(g->_isMatch(at(0, 0)), 3);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(at(0, c)->chip->state, "DESTROY");
    EXPECT_TRUE(made.empty());

    board({"11112", "23232"});
    auto target = at(0, 1)->chip;
    ASSERT_EQ(g->_isMatch(at(0, 1)), 4);
    EXPECT_EQ(target->state, "");   // stays, with its score given
    for (int c : {0, 2, 3}) EXPECT_EQ(at(0, c)->chip->state, "DESTROY");
    // One ghost for each matched chip, the target's own included.
    ASSERT_EQ(made.size(), 4u);
    for (auto& gh : made) {
        EXPECT_EQ(gh->target, target);
        EXPECT_EQ(gh->iloscMatchy, 4);
    }
    EXPECT_EQ(played("createBonus1"), 1u);
}

TEST_F(EngineFixture, EveryEighthSwapMatchAwardsARandomBonusChip)
{
    g->settings->swap_bonusMatch = 99;
    // This counter belongs to the engine and survives board(). From 6, the first match gives 7
    // with no award, the second reaches eight, awards and returns to 0, and the third gives 1.
    g->matcheSamoistne = 6;
    board({"1112", "2323"});
    g->_isMatch(at(0, 0));
    EXPECT_EQ(g->matcheSamoistne, 7);
    int pending = 0;
    // A chip waiting to become another kind has docelowyChip set, so this counts the awards under
    // way.
    for (auto& ch : g->getAllChips()) pending += ch->docelowyChip != nullptr;
    EXPECT_EQ(pending, 0);
    board({"1112", "2323"});
    g->_isMatch(at(0, 0));
    EXPECT_EQ(g->matcheSamoistne, 0);
    for (auto& ch : g->getAllChips()) pending += ch->docelowyChip != nullptr;
    EXPECT_EQ(pending, 1);
    board({"1112", "2323"});
    g->_isMatch(at(0, 0));
    EXPECT_EQ(g->matcheSamoistne, 1);

    // Chain and group levels: a landing chip makes no match by itself.
    board({"1112", "2323"}, "CHAIN");
    // The same row of three matches on a SWAP level above, so the match type alone decides.
    EXPECT_EQ(g->_isLandedMatch(at(0, 0)), 0);
    EXPECT_EQ(at(0, 0)->chip->state, "");
}

TEST_F(EngineFixture, ANoMatchSwapComesBackToEveryCellLinkAndPlaysBadMatchOnce)
{
    board({"123", "456", "312"});
    std::string before = text();
    auto c1 = at(0, 0)->chip, c2 = at(0, 1)->chip;
    g->swapChips(at(0, 0), at(0, 1));
    ASSERT_EQ(g->swapsList.size(), 1u);
    EXPECT_EQ(c1->state, "MOVE-RIGHT");
    EXPECT_EQ(c2->state, "MOVE-LEFT");
    // The cells trade chips at once, while both chips are still moving; undoing the swap must
    // therefore restore the cell links as well as the positions.
    EXPECT_EQ(at(0, 1)->chip, c1);
    untilRest();
    EXPECT_EQ(text(), before);
    EXPECT_EQ(at(0, 0)->chip, c1);
    EXPECT_EQ(at(0, 1)->chip, c2);
    EXPECT_EQ(c1->tile.lock(), at(0, 0));
    EXPECT_EQ(c2->tile.lock(), at(0, 1));
    EXPECT_TRUE(g->swapsList.empty());
    EXPECT_EQ(played("bad-match"), 1u);
    EXPECT_EQ(c1->state, "");
    EXPECT_EQ(c2->state, "");
}

TEST_F(EngineFixture, AMatchingSwapIsKeptAndABonusSwapGoesOffWithoutAMatch)
{
    board({"213", "324", "425"});
    g->swapChips(at(0, 0), at(0, 1));   // the 2 joins the 2s below: a column of three
    untilRest(400);
    EXPECT_EQ(played("bad-match"), 0u);
    // At least one, because chips that move into the gaps may match again.
    EXPECT_GE(g->level->log_iloscMatchy, 1);

    board({"A21", "343", "121"});
    auto bonus = at(0, 0)->chip;
    g->swapChips(at(0, 0), at(1, 0));
    frames(30);
    EXPECT_EQ(played("bad-match"), 0u);
    EXPECT_TRUE(g->swapsList.empty());
    EXPECT_NE(bonus->state, "MOVE-DOWN");
}

TEST_F(EngineFixture, PairRecordsOfDestroyedChipsAreDropped)
{
    board({"123", "456"});
    auto c1 = at(0, 0)->chip;
    g->swapChips(at(0, 0), at(0, 1));
    // Destroyed in mid-swap: the next frame must drop the record and also clear the swap link in
    // both cells.
    c1->destroy(0);
    frames(1);
    EXPECT_TRUE(g->swapsList.empty());
    EXPECT_EQ(at(0, 0)->swap.lock(), nullptr);
    EXPECT_EQ(at(0, 1)->swap.lock(), nullptr);

    // A shuffle pair whose chip is taken off the board mid-flight.
    board({"123", "456"});
    auto a = at(0, 0)->chip, b = at(1, 2)->chip;
    auto p = std::make_shared<TM3Para>();
    p->c1 = a;
    p->c2 = b;
    a->flyToTile(at(1, 2));
    b->flyToTile(at(0, 0));
    g->listaPar.push_back(p);
    // Both directions of the link are cut, so the pair still names a chip that no cell holds.
    at(0, 0)->chip = nullptr;
    a->tile = nullptr;
    frames(60);
    EXPECT_TRUE(g->listaPar.empty());
    // The remaining chip finishes its flight and takes the cell, although its partner never
    // arrives.
    EXPECT_EQ(at(0, 0)->chip, b);
    EXPECT_EQ(b->tile.lock(), at(0, 0));
    EXPECT_NE(at(1, 2)->chip, b);
}

TEST_F(EngineFixture, RemovePairAndIsSwapAndBonusQueries)
{
    board({"1A2", "3D4"});
    // A record made by hand is enough for these queries; the two chips are neither neighbours nor
    // moving.
    auto p = std::make_shared<TPara>();
    p->c1 = at(0, 0)->chip;
    p->c2 = at(0, 2)->chip;
    g->swapsList.push_back(p);
    EXPECT_EQ(g->_isSwap(at(0, 2)->chip.get()), 1);
    EXPECT_EQ(g->_isSwap(at(1, 0)->chip.get()), 0);
    // A chip that is in no pair must leave the list as it was.
    g->_removePair(at(1, 0)->chip.get());
    EXPECT_EQ(g->swapsList.size(), 1u);
    g->_removePair(at(0, 2)->chip.get());
    EXPECT_TRUE(g->swapsList.empty());
    EXPECT_EQ(g->isBonus(1), 1);
    EXPECT_EQ(g->isBonus(101), 1);
    // A plain 2 is on the board and still gives 0, so only bonus chips count; the 'A' answers to
    // both 1 and 101.
    EXPECT_EQ(g->isBonus(2), 0);
    EXPECT_EQ(g->isBonus(104), 1);
}

TEST_F(EngineFixture, TheTileUnderTheBonusChipBreaksLikeTheRestOfTheMatch)
{
    // A double golden tile under the chip that becomes the bonus chip and
    // under one that is destroyed: each loses exactly one layer.
    struct Case {
        const char* type;
        std::vector<std::string> rows;
        int targetCol, otherCol;
    } cases[] = {
        {"SWAP", {"11112", "23232"}, 1, 0},
        {"CHAIN", {"1111111", "2323232"}, 6, 0},
        {"GROUP", {"11111", "34343"}, 2, 4},
    };
    for (const auto& k : cases) {
        board(k.rows, k.type);
        g->level->availableBonus = {g->getBonusChipData(101)};
        // Tile 3 becomes tile 2 when it loses one layer, so the final check for 2 fails if the
        // tile is hit twice or not at all.
        at(0, k.targetCol)->td = g->getTileData(3);
        at(0, k.otherCol)->td = g->getTileData(3);
        auto target = at(0, k.targetCol)->chip;
        // Copied to a std::string because == on two char pointers would compare addresses.
        const std::string type = k.type;
        if (type == "SWAP") {
            ASSERT_EQ(g->_isMatch(at(0, k.targetCol)), 4);
        } else if (type == "CHAIN") {
            mouseAt(at(0, 0));
            pressMouse(1);
            frames(1);
            // The pointer rests on each cell for a frame, so the path ends on column 6, the chip
            // expected to become the bonus.
            for (int c = 1; c < int(k.rows[0].size()); ++c) {
                mouseAt(at(0, c));
                frames(1);
            }
            releaseMouse(1);
            frames(1);
        } else {
            mouseAt(at(0, k.targetCol));
            pressMouse(1);
            frames(1);
            releaseMouse(1);
        }
        // About two seconds of game time (120 * 17 = 2040 ms) for the delayed effects; in the
        // GROUP case these frames also take in the release.
        frames(120);
        EXPECT_EQ(at(0, k.targetCol)->chip, target) << k.type;
        EXPECT_NE(target->state, "DESTROY") << k.type;
        EXPECT_EQ(at(0, k.targetCol)->tileId(), 2) << k.type;
        EXPECT_EQ(at(0, k.otherCol)->tileId(), 2) << k.type;
    }
}
