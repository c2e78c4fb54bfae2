/*
 * Checks what bombs, line fire, shuffles and bonus awards do to a board. Most tests lay out rows
 * of text, call one engine method and read the result from the chips and cells: state, destrType
 * or docelowyChip, the chip a bonus is going to turn into. The bomb test uses an engine that notes
 * each hit on its way to the real handler. The shuffle test also runs frames, because its rule has
 * to hold while chips are moving. Where the outcome is random, the generator is seeded anew for a
 * run of seeds.
 */
#include "engine_fixture.h"

#include <map>
#include <set>

namespace {
// Records every cell hit instead of acting on it.
class HitRecorder : public TM3Game {
public:
    struct Hit {
        int r, c, delay, kind;
    };
    std::vector<Hit> hits;
    // Notes the hit and passes it on to the engine, so that chips are really destroyed and the
    // checks of their state below have something to read.
    int CROSS(int r, int c, int delay, int kind) override
    {
        hits.push_back({r, c, delay, kind});
        return TM3Game::CROSS(r, c, delay, kind);
    }
};
}  // namespace

TEST_F(EngineFixture, BombDelaysSpreadAsARingAndSkipTheCornersFromRadiusTwo)
{
    auto rec = std::make_shared<HitRecorder>();
    // The recorder starts without catalogues, so it shares those of a normal engine, along with
    // its settings. This has to be done before board() creates chips and tiles.
    auto base = makeEngine();
    rec->chipsList = base->chipsList;
    rec->tilesList = base->tilesList;
    rec->bonusList = base->bonusList;
    rec->settings = base->settings;
    std::vector<std::string> rows(9, "123412341");
    board(rows, "SWAP", rec.get());
    // For each radius, how many cells are hit at each delay. The delay is 100 times the distance
    // from the centre, cut to a whole number: one across and two down is 2.236 cells, so 223.
    // Radius 2 covers 25 cells less 4 corners, 21 in all; radius 1 keeps its corners, at 141.
    std::map<int, std::map<int, int>> expected = {
        {1, {{0, 1}, {100, 4}, {141, 4}}},
        {2, {{0, 1}, {100, 4}, {141, 4}, {200, 4}, {223, 8}}},
        {3, {{0, 1}, {100, 4}, {141, 4}, {200, 4}, {223, 8}, {282, 4}, {300, 4}, {316, 8}, {360, 8}}},
    };
    for (auto& [radius, delays] : expected) {
        rec->hits.clear();
        rec->BOMB(4, 4, radius);
        std::map<int, int> got;
        for (auto& h : rec->hits) {
            ++got[h.delay];
            EXPECT_EQ(h.kind, 3);
        }
        EXPECT_EQ(got, delays) << "radius " << radius;
    }
    // Corners of radius 2 keep their chips.
    board(rows, "SWAP", rec.get());
    rec->BOMB(4, 4, 2);
    for (auto [r, c] : {std::pair{2, 2}, {2, 6}, {6, 2}, {6, 6}}) EXPECT_EQ(rec->cell(r, c)->chip->state, "");
    EXPECT_EQ(rec->cell(2, 3)->chip->state, "DESTROY");
    EXPECT_EQ(rec->cell(2, 3)->chip->destroyType, 5);
    // Off the board: only the cells on it are hit.
    rec->hits.clear();
    rec->BOMB(0, 0, 1);
    // The bomb sits in the corner of the board, so its own cell, the one to the right, the one
    // below and the diagonal one are left.
    EXPECT_EQ(rec->hits.size(), 4u);
}

TEST_F(EngineFixture, FireRunsBothWaysPastHolesAndOffTheBoard)
{
    board({"12312", "2#123", "31#31", "12312"});
    at(2, 0)->chain = 1;
    // Held before the fire, so that the check can tell the same chip from a new one in its place.
    auto chained = at(2, 0)->chip;
    g->CROSS_VERTICAL(0, 1, 3);     // (1,1) is a hole; (2,1) and (3,1) are hit beyond it
    EXPECT_EQ(at(2, 1)->chip->state, "DESTROY");
    EXPECT_EQ(at(3, 1)->chip->state, "DESTROY");
    EXPECT_EQ(at(0, 1)->chip->state, "");   // the firing cell itself is not hit
    g->CROSS_HORIZONTAL(2, 1, 1);
    EXPECT_EQ(at(2, 0)->chip, chained);      // a chained chip stays; its chain breaks
    EXPECT_NE(chained->state, "DESTROY");
    // destrType records the direction of the fire: 1 for horizontal and 2 for vertical. Row 2
    // shows both, as its cell in column 1 was hit by the vertical fire before.
    EXPECT_EQ(at(2, 0)->destrType, 1);
    EXPECT_EQ(at(2, 1)->destrType, 2);
    EXPECT_EQ(at(3, 1)->destrType, 2);
    g->CROSS_HORIZONTAL(0, 0, 0);           // strength 0 does nothing
    EXPECT_EQ(at(0, 0)->chip->state, "");
}

TEST_F(EngineFixture, ShufflePairsAreDistinctAndAPoolOfOnePairsWithItself)
{
    board({"12.", "3##"});
    std::vector<TChipRef> pool = g->createChipsList();
    ASSERT_EQ(pool.size(), 3u);
    auto pairs = g->createChipsRandomPaires(pool, 5);
    // Three chips cannot fill five pairs, so the request is an upper limit.
    EXPECT_LE(pairs.size(), 3u);
    std::set<TChip*> seen;
    for (auto& p : pairs) {
        // A chip may stand in one pair only. In a pair of a chip with itself the second insert
        // would fail wrongly, so that chip is entered once.
        if (p->c1 != p->c2) EXPECT_TRUE(seen.insert(p->c2.get()).second);
        EXPECT_TRUE(seen.insert(p->c1.get()).second);
    }
    std::vector<TChipRef> one{at(0, 0)->chip};
    auto self = g->createChipsRandomPaires(one, 1);
    ASSERT_EQ(self.size(), 1u);
    EXPECT_EQ(self[0]->c1, self[0]->c2);
}

TEST_F(EngineFixture, InvariantHoldsAfterAShuffleDuringACascade)
{
    std::vector<std::string> rows = {"1231231", "2312312", "1112311", "3123123", "2312312", "1231231"};
    for (int seed = 0; seed < 8; ++seed) {
        plat::seedRnd(uint32_t(seed));
        board(rows);
        for (int c = 0; c < g->cols(); ++c) at(0, c)->creator = 1;
        ASSERT_GT(g->_isMatch(at(2, 0)), 0);
        // Three frames let the match of the three 1s get under way, so the shuffle comes while the
        // board is already changing.
        frames(3);
        g->SHUFFLE(6);
        EXPECT_FALSE(g->listaPar.empty());
        for (int f = 0; f < 400; ++f) {
            frames(1);
            // Checked after each frame: no chip sits in two cells, and a chip's own tile link
            // names the cell that holds it. A swap that updated one side alone would fail here.
            std::vector<TChip*> seen;
            for (int r = 0; r < g->rows(); ++r)
                for (int c = 0; c < g->cols(); ++c) {
                    auto& ch = at(r, c)->chip;
                    if (!ch) continue;
                    for (auto* s : seen) ASSERT_NE(s, ch.get()) << "seed " << seed << " frame " << f;
                    seen.push_back(ch.get());
                    ASSERT_EQ(ch->tile.lock(), at(r, c)) << "seed " << seed << " frame " << f << " cell " << r
                                                         << "," << c;
                }
        }
        // After 400 frames the shuffle must have worked off its pairs.
        EXPECT_TRUE(g->listaPar.empty());
    }
}

TEST_F(EngineFixture, RandomAwardSkipsPuzzleAndDestroyedChips)
{
    board({"PP", "12"});
    // With both plain chips being destroyed and the other two being puzzle chips, there is no
    // candidate. The award then marks nothing and plays no sound.
    at(1, 0)->chip->destroy(0);
    at(1, 1)->chip->destroy(0);
    g->createBonus1();
    for (auto& ch : g->getAllChips()) EXPECT_EQ(ch->docelowyChip, nullptr);
    EXPECT_EQ(played("createBonus1"), 0u);
    board({"12"});
    engineHooks().questLevel = [] { return 1; };
    g->createBonus1();
    int with104 = 0;
    for (auto& ch : g->getAllChips()) with104 += ch->docelowyChip && ch->docelowyChip->id == 104;
    EXPECT_EQ(with104, 1);
    EXPECT_EQ(played("createBonus1"), 1u);
}

TEST_F(EngineFixture, BigMatchBonusKindFollowsTheLevelMatchTypeInAnyLetterCase)
{
    struct Case {
        const char* type;
        int matchType, n;
        // The kinds that may come up for a match of n chips. The set must match exactly, so thirty
        // seeds are used to let each member turn up. An empty set means that the match is too
        // small for an award.
        std::set<int> ids;
    } cases[] = {
        {"swap", 0, 4, {102, 105}}, {"SWAP", 0, 6, {103, 106}}, {"CHAIN", 1, 6, {102}}, {"CHAIN", 1, 8, {103}},
        {"chain", 1, 9, {105}},     {"GROUP", 2, 10, {106}},    {"GROUP", 2, 4, {}},
    };
    for (auto& k : cases) {
        std::set<int> got;
        for (int seed = 0; seed < 30; ++seed) {
            plat::seedRnd(uint32_t(seed));
            // A new board for each seed, since a docelowyChip from the last round would otherwise
            // still be set.
            board({"12"}, k.type);
            ASSERT_EQ(g->matchType, k.matchType);
            g->giveMatchBonus(at(0, 0)->chip, k.n);
            if (auto d = at(0, 0)->chip->docelowyChip) got.insert(d->id);
        }
        EXPECT_EQ(got, k.ids) << k.type << " " << k.n;
    }
}
