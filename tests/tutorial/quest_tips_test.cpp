// Every game-screen tip of the shipped table, on every quest level where its
// start conditions can hold, placed as the game places it: whole on the
// 1024x768 screen, clear of its own arrows and of the counter, clock or
// button an arrow aims at, and meeting no playing cell it talks about:
// - an automatic tip: the cells it points at, every other chip or chain of
//   its kind, and each puzzle piece's way down its column to the cell it
//   leaves the board from;
// - a tip at a fixed place points at no chip and the child plays on while it
//   shows, so it talks about the whole board: every playing cell.
// A cell is its 56 px square round its centre. Where the screen has no room
// for the tip's own card the tip takes another shape; it may lie over the
// rest of the heads-up display only where that card has no room beside it.
#include "tutorial_fixture.h"

#include "app/control.h"
#include "app/startup.h"
#include "board/levelmanager.h"
#include "platform/text.h"
#include "profiles/manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

TTipBox around(float x, float y, float half) { return {x - half, y - half, x + half, y + half}; }

// The point an arrow aims at, 50 px ahead of it (the picture points up before it is turned).
std::pair<float, float> aim(const TArrow& a) {
    const double r = double(a.rot) * 3.14159265358979323846 / 180;
    return {a.x + float(50 * std::sin(r)), a.y - float(50 * std::cos(r))};
}

bool hasWord(const std::vector<TWords>& lines, const std::string& keyword) {
    for (auto& l : lines)
        if (!l.empty() && plat::text::upper(l[0]) == keyword) return true;
    return false;
}

}  // namespace

class QuestTipsTest : public RealTableTest {
public:
    void SetUp() override {
        RealTableTest::SetUp();
        edytorOn = 1;   // binding a level saves no profile: some thousands of bindings here
    }
    void TearDown() override {
        edytorOn = 0;
        RealTableTest::TearDown();
    }

    TLevel& lvl() { return *mainGame.level; }
    float half() { return lvl().settings ? lvl().settings->sizeX / 2 : 28; }
    std::vector<TTileRef> cells() {
        std::vector<TTileRef> r;
        for (int row = 0; row < lvl().rows; ++row)
            for (int c = 0; c < lvl().cols; ++c)
                if (auto t = at(row, c); t && t->tileId() != 0) r.push_back(t);
        return r;
    }
    // A puzzle piece's way out: the cells below it down to the one it
    // leaves the board from.
    std::vector<TTileRef> wayDown(const TTileRef& piece) {
        std::vector<TTileRef> r;
        for (int row = piece->r + 1; row < lvl().rows; ++row) {
            auto t = at(row, piece->c);
            if (!t || t->tileId() == 0) break;
            r.push_back(t);
        }
        return r;
    }
    // The board's pieces in the order the tip looks for them; the ones after
    // the first with every piece's way down.
    std::vector<TTileRef> pieces() {
        std::vector<TTileRef> r;
        for (auto& c : cells())
            if (c->chip && c->chip->cd && c->chip->cd->puzzleChip) r.push_back(c);
        return r;
    }
    std::vector<TTileRef> othersAndWays(const std::vector<TTileRef>& all) {
        std::vector<TTileRef> r(all.begin() + 1, all.end());
        for (auto& p : all)
            for (auto& w : wayDown(p)) r.push_back(w);
        return r;
    }
    // The playing cells the tip's background meets.
    std::vector<TTileRef> covered(const TTutorialTip& t) {
        std::vector<TTileRef> r;
        for (auto& c : cells())
            if (t.box().meets(around(c->centreX(), c->centreY(), half()))) r.push_back(c);
        return r;
    }
    // Whether the screen has a place for the tip's background `gap` px clear
    // of every box, tried every 4 px.
    bool room(const TTutorialTip& t, const std::vector<TTipBox>& boxes, int gap = 8) {
        const int W = t.cardWidth(), H = t.cardHeight();
        for (int x = 0; x + W <= 1024; x += 4)
            for (int y = 0; y + H <= 768; y += 4) {
                const TTipBox b{float(x - gap), float(y - gap), float(x + W + gap), float(y + H + gap)};
                if (std::none_of(boxes.begin(), boxes.end(), [&](const TTipBox& k) { return k.meets(b); }))
                    return true;
            }
        return false;
    }
    std::vector<TTipBox> hud() {
        std::vector<TTipBox> r;
        for (auto& d : mainGame.hudBoxes()) r.push_back({d.x, d.y, d.x + d.w, d.y + d.h});
        return r;
    }
    bool bonusAvailable(const std::function<bool(const TChipData&)>& pick) {
        for (auto& k : lvl().availableBonus)
            if (k && pick(*k)) return true;
        return false;
    }

    // Whether the condition can hold on the bound level at some moment of play.
    bool canHold(const TWords& w) {
        if (w.empty()) return true;
        const std::string k = plat::text::upper(w[0]);
        const std::string arg = w.size() > 1 ? w[1] : "";
        const int n = tutorialNumber(arg);
        if (k == "GAME-TYPE") return eng().matchType == n;
        if (k == "LEVEL") return prof().nrLevelu == n;
        if (k == "CHAIN") return eng().getChainDim(n) != nullptr;
        if (k == "BONUS") return bonusAvailable([&](const TChipData& d) { return d.id == (n < 100 ? n + 100 : n); });
        if (k == "BONUS-KIND")
            return bonusAvailable([&](const TChipData& d) { return plat::text::upper(d.typ) == plat::text::upper(arg); });
        if (k == "BONUS-TYPE")
            return bonusAvailable([&](const TChipData& d) {
                return plat::text::upper(d.typ) == plat::text::upper(arg) && d.id != 101 && d.id != 104;
            });
        if (k == "ANY-BONUS") return !lvl().availableBonus.empty();
        if (k == "IS-CHIP" || k == "PUZZLE-COLLECTED" || k == "ALL-PUZZLES") return lvl().saPuzzle != 0;
        return true;   // FADE, TIMED, MATCHED, MATCH, ACTIVEPOWER-UP, TIP-EXECUTED, ...
    }

    // The tip's arrows made from its actions, as it would make them now.
    void makeArrows(TTutorialTip& t) {
        t.arrows.clear();
        for (auto& a : t.actions)
            if (!a.empty() && (plat::text::upper(a[0]) == "ARROW" || plat::text::upper(a[0]) == "DOUBLE-ARROW"))
                t.createArrow(a);
    }

    // The tip where it stands now, checked against the screen, the cells it
    // points at and the others it talks about, its arrows and the game's own
    // hint arrows, and the HUD element an arrow aims at; then, for an
    // automatic tip, against the rest of the HUD where the screen has room
    // for its card beside all that. `where` names the case.
    void check(TTutorialTip& t, const std::vector<TTileRef>& pointed, const std::vector<TTileRef>& others,
               const std::string& where) {
        const TTipBox box = t.box();
        EXPECT_TRUE(box.onScreen()) << where << ": " << box.x1 << "," << box.y1 << " " << box.x2 << "," << box.y2;
        auto meets = [&](const TTileRef& c) { return box.meets(around(c->centreX(), c->centreY(), half())); };
        for (auto& c : pointed) EXPECT_FALSE(meets(c)) << where << ": covers the cell " << c->r << "," << c->c;
        for (auto& c : others)
            EXPECT_FALSE(meets(c)) << where << ": covers the cell " << c->r << "," << c->c << " it talks about";
        std::vector<TArrowRef> arrows = t.arrows;
        arrows.insert(arrows.end(), mainGame.arrows.begin(), mainGame.arrows.end());
        for (auto& a : arrows) {
            EXPECT_FALSE(box.meets(arrowReach(*a))) << where << ": covers its arrow at " << a->x << "," << a->y;
            const auto [ax, ay] = aim(*a);
            for (auto& d : mainGame.hudBoxes()) {
                if (ax < d.x || ax >= d.x + d.w || ay < d.y || ay >= d.y + d.h) continue;
                EXPECT_FALSE(box.meets({d.x, d.y, d.x + d.w, d.y + d.h}))
                    << where << ": covers the display box at " << d.x << "," << d.y << " its arrow aims at";
            }
        }
        // What a place must keep clear of, step by step.
        std::vector<TTipBox> taken;
        for (auto& c : pointed) taken.push_back(TTutorialTip::targetBox(*c->dim, t.autoID[0] == "MATCH"));
        for (auto& c : others) taken.push_back(around(c->centreX(), c->centreY(), half()));
        if (t.autoID[0].empty()) return;
        for (auto& d : hud()) {
            if (!box.meets(d)) continue;
            auto all = taken;
            for (auto& h : hud()) all.push_back(h);
            if (room(t, all)) ADD_FAILURE() << where << ": covers the display box at " << d.x1 << "," << d.y1;
        }
    }

    // A tip placed on its first frame, as the game does.
    void placeNow(TTutorialTip& t) {
        if (t.autoID[0].empty()) {
            t.reset();
            makeArrows(t);
            t.placeOnBoard();
            return;
        }
        t.dim = createSimpleDim(TTutorialTip::AUTO_MARK, TTutorialTip::AUTO_MARK);
        t.dim = t.countAutoDims();
        ASSERT_NE(int(t.dim->x), -2000) << t.id << " found nothing to point at";
        makeArrows(t);
        if (hasWord(t.actions, "START-HINT")) mainGame.showHint2();
    }

    // Cell `only` holds a chip of `kind`; every other chip of that kind (or
    // every puzzle chip) becomes a plain one for the moment.
    void alone(const TTileRef& only, const TChipDataRef& kind, const std::function<void()>& run) {
        std::vector<std::pair<TTileRef, TChipRef>> saved;
        auto plain = lvl().availableChips.front();
        for (auto& t : cells()) {
            saved.push_back({t, t->chip});
            const bool same = t->chip && t->chip->cd &&
                              (t->chip->cd == kind || (kind->puzzleChip && t->chip->cd->puzzleChip));
            if (same) t->setChip(createChip(plain));
        }
        only->setChip(createChip(kind));
        run();
        for (auto& [t, c] : saved) t->setChip(c);
    }
};

// The levels are shared out among shards, every eighth level to each, so
// that no one test runs long on a busy machine.
constexpr int LEVEL_SHARDS = 8;

class QuestTipsShard : public QuestTipsTest, public testing::WithParamInterface<int> {};

TEST_P(QuestTipsShard, EveryGameTipOnEveryQuestLevelLiesOnTheScreenClearOfWhatItTalksAbout) {
    std::vector<TTutorialTipRef> tips;
    for (auto& t : TTutorial::tipsList)
        if (t->screen == "MAIN-GAME") tips.push_back(t);
    ASSERT_GE(tips.size(), 20u);
    for (const std::string mode : {"TIMED", "RELAXED"}) {
        prof().gameMode = mode;
        for (int n = 1 + GetParam(); Control::quest->questLevelExists(n); n += LEVEL_SHARDS) {
            prof().nrLevelu = n;
            plat::seedRnd(unsigned(n));
            ASSERT_EQ(Control::prepareQuestLevel(), 0);
            for (auto& t : tips) {
                if (!std::all_of(t->conditions.begin(), t->conditions.end(), [&](auto& w) { return canHold(w); }))
                    continue;
                std::ostringstream where;
                where << t->id << " on level " << n << " (" << mode << ")";
                const std::string kind = t->autoID[0];
                mainGame.arrows.clear();
                if (kind.empty()) {
                    // A tip at a fixed place points at no chip: the child plays on
                    // under it, so it keeps the whole board clear.
                    placeNow(*t);
                    check(*t, cells(), {}, where.str());
                } else if (kind == "BONUS" || kind == "BONUS-TYPE" || kind == "BONUS-KIND" || kind == "PUZZLE") {
                    TChipDataRef chip;
                    if (kind == "PUZZLE") chip = eng().getChipData(10);
                    auto fits = [&](const TChipData& k) {
                        if (kind == "BONUS") return k.id == 100 + tutorialNumber(t->autoID[1]) % 100;
                        if (plat::text::upper(k.typ) != t->autoID[1]) return false;
                        return kind == "BONUS-KIND" || (k.id != 101 && k.id != 104);
                    };
                    for (auto& k : lvl().availableBonus)
                        if (!chip && k && fits(*k)) chip = k;
                    ASSERT_TRUE(chip) << where.str();
                    if (kind == "PUZZLE") {
                        // The level's own pieces, each with its way down.
                        placeNow(*t);
                        const auto all = pieces();
                        check(*t, {all.front()}, othersAndWays(all), where.str() + " with the level's pieces");
                    }
                    for (auto& cell : cells())
                        alone(cell, chip, [&] {
                            const std::string at = where.str() + " at " + std::to_string(cell->r) + "," +
                                                   std::to_string(cell->c);
                            placeNow(*t);
                            if (kind == "PUZZLE") return check(*t, {cell}, wayDown(cell), at);
                            check(*t, {cell}, {}, at);
                            // A second chip of the kind where the tip stands: the tip
                            // talks of it too, and moves off both.
                            const auto under = covered(*t);
                            auto second = std::find_if(under.begin(), under.end(), [&](auto& c) { return c != cell; });
                            if (second == under.end()) return;
                            (*second)->setChip(createChip(chip));
                            placeNow(*t);
                            const auto& [first, other] = std::make_pair(cell->r, cell->c) <
                                                                 std::make_pair((*second)->r, (*second)->c)
                                                             ? std::make_pair(cell, *second)
                                                             : std::make_pair(*second, cell);
                            check(*t, {first}, {other},
                                  at + " and " + std::to_string((*second)->r) + "," + std::to_string((*second)->c));
                        });
                } else if (kind == "CHAIN") {
                    // Each chained cell in turn is the first the tip finds.
                    const int level = tutorialNumber(t->autoID[1]);
                    std::vector<TTileRef> chained;
                    for (auto& c : cells())
                        if (c->chain == level) chained.push_back(c);
                    for (auto& cell : chained) {
                        for (auto& c : chained) c->chain = c == cell ? level : 0;
                        placeNow(*t);
                        check(*t, {cell}, {}, where.str() + " at " + std::to_string(cell->r) + "," +
                                                  std::to_string(cell->c));
                    }
                    for (auto& c : chained) c->chain = level;
                    if (chained.size() > 1) {
                        // All of them, as the level lays them out.
                        placeNow(*t);
                        check(*t, {chained.front()}, {chained.begin() + 1, chained.end()},
                              where.str() + " with all its chains");
                    }
                } else if (kind == "MATCH") {
                    // The swap the engine picks on a few fillings of the board.
                    for (unsigned seed = 1; seed <= 8; ++seed) {
                        plat::seedRnd(seed * 1000 + unsigned(n));
                        ASSERT_EQ(Control::prepareQuestLevel(), 0);
                        auto best = eng()._noMatchLeft_SWAP();
                        if (!best || !best->tile1 || !best->tile2) continue;
                        mainGame.arrows.clear();
                        placeNow(*t);
                        check(*t, {best->tile1, best->tile2}, {}, where.str() + " seed " + std::to_string(seed));
                    }
                } else {
                    ADD_FAILURE() << where.str() << ": no rule for " << kind;
                }
                if (HasFailure()) return;   // one case at a time is enough to read
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, QuestTipsShard, testing::Range(0, LEVEL_SHARDS));

// The tips the review found at fault can all come on some quest level, so
// the shards above place each of them somewhere.
TEST_F(QuestTipsTest, TheTipsOnceFoundAtFaultEachComeOnSomeQuestLevel) {
    std::set<std::string> come;
    for (const std::string mode : {"TIMED", "RELAXED"}) {
        prof().gameMode = mode;
        for (int n = 1; Control::quest->questLevelExists(n); ++n) {
            prof().nrLevelu = n;
            ASSERT_EQ(Control::prepareQuestLevel(), 0);
            for (auto& t : TTutorial::tipsList)
                if (t->screen == "MAIN-GAME" &&
                    std::all_of(t->conditions.begin(), t->conditions.end(), [&](auto& w) { return canHold(w); }))
                    come.insert(t->id);
        }
    }
    for (const char* id : {"CHAIN-LOCK", "HINT", "PUZZLE-DOWN", "BONUS-BOMB-BIG", "BONUS-ROCKET", "SWAP-HOW", "TOOL-1"})
        EXPECT_TRUE(come.count(id)) << id;
}

// The tips the children met over the board, each on the first quest levels
// where it can come, timed and relaxed: wherever the screen has room for
// the card beside, below or above the board (clear of its frame, a quarter
// of a cell round the cells, of the display and of the arrows), the card
// takes that room and covers no cell at all. The puzzle tip stands in the
// same place whichever column its piece is in, so every child on a level
// sees it alike.
TEST_F(QuestTipsTest, WithRoomBesideTheBoardATipCardCoversNoCell) {
    const char* const ids[] = {"SWAP-HOW", "PUZZLE-DOWN", "BONUS-ROCKET", "BONUS-BOMB"};
    constexpr int kLevelsEach = 2;
    for (const char* id : ids) {
        auto t = tutorial.tableTip(id);
        ASSERT_TRUE(t) << id;
        const std::string kind = t->autoID[0];
        int roomy = 0;
        for (const std::string mode : {"TIMED", "RELAXED"}) {
            prof().gameMode = mode;
            int levels = 0;
            for (int n = 1; levels < kLevelsEach && Control::quest->questLevelExists(n); ++n) {
                prof().nrLevelu = n;
                plat::seedRnd(unsigned(n));
                ASSERT_EQ(Control::prepareQuestLevel(), 0);
                if (!std::all_of(t->conditions.begin(), t->conditions.end(), [&](auto& w) { return canHold(w); }))
                    continue;
                ++levels;
                const std::string where = std::string(id) + " on level " + std::to_string(n) + " (" + mode + ")";
                const float rim = half() / 2;
                std::vector<TTipBox> frame;
                for (auto& c : cells()) frame.push_back(around(c->centreX(), c->centreY(), half() + rim));
                // Placed for one target cell; checked against the board when there was room.
                auto placedClear = [&](const TTileRef& target, const std::string& at) {
                    mainGame.arrows.clear();
                    placeNow(*t);
                    std::vector<TTipBox> taken = frame;
                    for (auto& h : hud()) taken.push_back(h);
                    taken.push_back(TTutorialTip::targetBox(*target->dim, kind == "MATCH"));
                    const int w = t->cardW, h = t->cardH;
                    t->cardW = t->cardH = 0;   // room for its own card
                    const bool free = room(*t, taken, 0);
                    t->cardW = w, t->cardH = h;
                    if (!free) return;
                    ++roomy;
                    const TTipBox box = t->box();
                    EXPECT_TRUE(box.onScreen()) << where << at;
                    for (auto& c : cells())
                        EXPECT_FALSE(box.meets(around(c->centreX(), c->centreY(), half())))
                            << where << at << ": covers the cell " << c->r << "," << c->c << " with room beside the board";
                    for (auto& d : hud()) EXPECT_FALSE(box.meets(d)) << where << at << ": over the display at " << d.x1 << "," << d.y1;
                };
                if (kind == "MATCH") {
                    auto best = eng()._noMatchLeft_SWAP();
                    ASSERT_TRUE(best && best->tile1) << where;
                    placedClear(best->tile1, "");
                } else if (kind == "CHAIN") {
                    const int level = tutorialNumber(t->autoID[1]);
                    for (auto& c : cells())
                        if (c->chain == level) {
                            placedClear(c, "");
                            break;
                        }
                } else {
                    TChipDataRef chip;
                    if (kind == "PUZZLE") chip = eng().getChipData(10);
                    for (auto& k : lvl().availableBonus) {
                        if (chip || !k || plat::text::upper(k->typ) != t->autoID[1]) continue;
                        if (kind == "BONUS-KIND" || (k->id != 101 && k->id != 104)) chip = k;
                    }
                    ASSERT_TRUE(chip) << where;
                    std::set<std::pair<int, int>> places;
                    for (auto& cell : cells())
                        alone(cell, chip, [&] {
                            placedClear(cell, " at " + std::to_string(cell->r) + "," + std::to_string(cell->c));
                            places.insert({int(t->dim->x), int(t->dim->y)});
                        });
                    if (kind == "PUZZLE") EXPECT_EQ(places.size(), 1u) << where << ": the card moves with its piece";
                }
                if (HasFailure()) return;   // one case at a time is enough to read
            }
        }
        EXPECT_GT(roomy, 0) << id << " never had room beside the board";
    }
}
