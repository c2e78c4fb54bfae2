/*
 * Turns a stage plan into finished level files. loadPlan reads the plan, loadTimes may add
 * measured times, and levelSpecs blends each stage's first and last values into one brief per
 * level. A Builder then lays out floor, puzzle chips, breakables, chains and chips for a brief,
 * and writeQuest saves the levels, their list and the jigsaw targets. The random choices made here
 * come from one generator seeded by levelSeed, so the order of draws is part of the result: an
 * extra or moved draw changes the levels. loadCatalogues has to fill the engine before anything is
 * built.
 */
#include "quest.h"

#include "app/folders.h"
#include "core/zcm.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace quest {

namespace {

// Our own generator, so the levels do not change with the library.
class Rng {
public:
    // An xorshift state of zero would stay zero for ever; the added constant keeps seed 0 away
    // from that. The first output is thrown away.
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) { next(); }
    // This is xorshift64*: three shifts step the state, and the upper half of the product is
    // handed out, as its low bits are the weaker ones.
    uint32_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return uint32_t((s_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // hi must not be below lo: with hi = lo - 1 the divisor would be zero. range(0, 4) takes
    // next() % 5, so 0 to 4. A draw is used up even when lo equals hi.
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }   // inclusive
    // At least 0 and always below 1, as the largest draw is 4294967295.
    double unit() { return next() / 4294967296.0; }

private:
    uint64_t s_;
};

// Reading stops at the first word that is no integer: "3 5 x 7" gives 3 and 5. Empty text gives an
// empty list.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    int v;
    while (in >> v) out.push_back(v);
    return out;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Halves round away from zero, so 6 to 7 at t = 0.5 gives 7.
int lerpRound(int a, int b, float t) { return int(std::lround(lerp(float(a), float(b), t))); }

// An unknown letter gives an empty string, not null, so checkPlan can test the first character
// without a null check.
const char* typeName(char letter) {
    switch (letter) {
    case 'S': return "SWAP";
    case 'C': return "CHAIN";
    case 'G': return "GROUP";
    default: return "";
    }
}

// Shapes that look best a little wider than tall.
bool wideShape(const std::string& s) { return s == "bone" || s == "islands" || s == "paw"; }

}  // namespace

// ------------------------------------------------------------------- plan
bool loadPlan(const std::string& path, Plan& plan, std::string& error) {
    if (plat::fileType(path) != 1) {
        error = "no stage plan at " + path;
        return false;
    }
    auto doc = loadZCMFile(path);
    // Wipes whatever an earlier load left, the measured times included, so loadTimes has to come
    // after loadPlan.
    plan = Plan{};
    plan.seed = uint32_t(doc->getFloat("quest::seed", 0));
    plan.levels = zcmInt(*doc, "quest::levels");
    int n = zcmInt(*doc, "quest::stages");
    // Builds nothing on an empty plan. By now the caller's plan is already overwritten, unlike
    // when the file is not found.
    if (n <= 0 || plan.levels <= 0) {
        error = "the stage plan names no stages or no levels";
        return false;
    }
    // Stage keys count from 1: the first stage is read from "quest::stage1::first" and its
    // neighbours.
    for (int k = 1; k <= n; ++k) {
        std::string p = "quest::stage" + std::to_string(k) + "::";
        Stage s;
        s.number = k;
        s.first = zcmInt(*doc, p + "first");
        s.puzzleLevels = numbers(doc->getString(p + "puzzleLevels", 0));
        s.pieces = numbers(doc->getString(p + "pieces", 0));
        s.backGround = zcmInt(*doc, p + "backGround");
        s.types = doc->getString(p + "types", 0);
        s.shapes = words(doc->getString(p + "shapes", 0));
        // Pairs: the stage's first level, then its last.
        auto ints = [&](const char* key, int& from, int& to) {
            from = zcmInt(*doc, p + key, 0);
            to = zcmInt(*doc, p + key, 1);
        };
        auto floats = [&](const char* key, float& from, float& to) {
            from = doc->getFloat(p + key, 0);
            to = doc->getFloat(p + key, 1);
        };
        ints("size", s.sizeFrom, s.sizeTo);
        ints("kinds", s.kindsFrom, s.kindsTo);
        ints("chains", s.chainsFrom, s.chainsTo);
        floats("breakable", s.breakFrom, s.breakTo);
        floats("doubles", s.doubleFrom, s.doubleTo);
        floats("puzzleRise", s.riseFrom, s.riseTo);
        s.doubleChain = doc->getFloat(p + "doubleChain", 0);
        s.secondsPerStep = doc->getFloat(p + "secondsPerStep", 0);
        s.bonus = doc->getString(p + "bonus", 0);
        plan.stages.push_back(s);
    }
    for (auto& w : words(doc->getString("quest::reseed", 0))) {
        // A word such as "12:3" means level 12, turn 3; atoi stops at the colon for the first
        // number. Words without a colon are skipped.
        auto colon = w.find(':');
        if (colon != std::string::npos) plan.reseed.push_back({std::atoi(w.c_str()), std::atoi(w.c_str() + colon + 1)});
    }
    // The file gives only first levels, so the last ones can be worked out only when all stages
    // are in. Stages starting at 1 and 11 in a plan of 20 levels end at 10 and 20.
    for (size_t k = 0; k < plan.stages.size(); ++k)
        plan.stages[k].last = k + 1 < plan.stages.size() ? plan.stages[k + 1].first - 1 : plan.levels;
    return true;
}

// Gathers all faults instead of stopping at the first; an empty list means the plan passed. The
// building code leans on some of these rules, such as as many piece targets as puzzle levels.
std::vector<std::string> checkPlan(const Plan& plan) {
    std::vector<std::string> faults;
    auto fault = [&](const Stage& s, const std::string& what) {
        faults.push_back("stage " + std::to_string(s.number) + ": " + what);
    };
    // Carried from stage to stage, so the stages must cover the levels from 1 to plan.levels with
    // no gap or overlap.
    int expectFirst = 1;
    for (auto& s : plan.stages) {
        if (s.first != expectFirst) fault(s, "starts at " + std::to_string(s.first) + ", not " + std::to_string(expectFirst));
        if (s.last < s.first) fault(s, "has no levels");
        expectFirst = s.last + 1;
        int count = s.last - s.first + 1;
        if (int(s.types.size()) != count) fault(s, "types name " + std::to_string(s.types.size()) + " levels, not " + std::to_string(count));
        for (char t : s.types)
            if (!*typeName(t)) fault(s, std::string("unknown match type letter ") + t);
        if (s.shapes.empty()) fault(s, "no shapes");
        for (auto& sh : s.shapes)
            if (!knownShape(sh)) fault(s, "unknown shape " + sh);
        if (s.puzzleLevels.empty()) fault(s, "no puzzle levels");
        if (s.puzzleLevels.size() != s.pieces.size()) fault(s, "puzzle levels and piece targets differ in number");
        // The last puzzle level must be the stage's last level. Only the final stage may finish
        // its jigsaw earlier and go on without one.
        if (!s.puzzleLevels.empty() && s.puzzleLevels.back() != s.last && !(s.number == int(plan.stages.size()) && s.puzzleLevels.back() < s.last))
            fault(s, "its jigsaw does not complete on its last level");
        for (size_t i = 0; i < s.puzzleLevels.size(); ++i) {
            int lv = s.puzzleLevels[i];
            if (lv <= s.first || lv > s.last) fault(s, "puzzle level " + std::to_string(lv) + " outside the stage or on its first level");
            if (i > 0 && lv <= s.puzzleLevels[i - 1]) fault(s, "puzzle levels do not rise");
        }
        // Targets are running totals for the stage and must rise from above zero, so that each
        // puzzle level brings at least one new piece.
        for (size_t i = 0; i < s.pieces.size(); ++i)
            if (s.pieces[i] <= (i ? s.pieces[i - 1] : 0)) fault(s, "piece targets do not rise");
        // Checking the two ends is enough, since the sizes between them are blended from these.
        if (s.sizeFrom < MIN_SIZE || s.sizeTo > MAX_ROWS || s.sizeFrom > s.sizeTo) fault(s, "board size out of range");
        if (s.kindsFrom < 3 || s.kindsTo > 7 || s.kindsFrom > s.kindsTo) fault(s, "kinds out of range");
        if (s.secondsPerStep <= 0) fault(s, "no time per step");
    }
    if (expectFirst != plan.levels + 1) faults.push_back("the stages end at level " + std::to_string(expectFirst - 1));
    return faults;
}

// Needs plan.levels, so the plan must be loaded first. Without the file the plan stays as it was.
// A level whose time is not above zero gets its time from Builder::timeFor.
bool loadTimes(const std::string& path, Plan& plan) {
    if (plat::fileType(path) != 1) return false;
    auto doc = loadZCMFile(path);
    plan.times.assign(size_t(std::max(plan.levels, 0)), 0);
    for (int n = 1; n <= plan.levels; ++n) plan.times[size_t(n - 1)] = zcmInt(*doc, "times::level" + std::to_string(n));
    return true;
}

// The sums wrap as unsigned numbers, which is well defined and the same everywhere. A reseed entry
// changes its own level and leaves the others alone: turn 2 adds 15838. Several entries for one
// level add up.
uint32_t levelSeed(const Plan& plan, int n) {
    uint32_t seed = plan.seed * 2654435761u + uint32_t(n) * 40503u;
    for (auto& [level, turn] : plan.reseed)
        if (level == n) seed += uint32_t(turn) * 7919u;
    return seed;
}

std::vector<LevelSpec> levelSpecs(const Plan& plan) {
    std::vector<LevelSpec> out;
    for (auto& s : plan.stages) {
        int count = s.last - s.first + 1;
        for (int i = 0; i < count; ++i) {
            // Runs from 0 on the stage's first level to 1 on its last; a stage of one level takes
            // the first values. With five levels and sizes 6 to 8, the rows come out as 6, 7, 7,
            // 8, 8 before clamping.
            float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
            LevelSpec l;
            l.number = s.first + i;
            l.stage = s.number;
            l.matchType = size_t(i) < s.types.size() ? typeName(s.types[size_t(i)]) : "SWAP";
            // Shapes repeat in turn: with three shapes, the fifth level (i = 4) takes the second
            // one.
            l.shape = s.shapes.empty() ? "rect" : s.shapes[size_t(i) % s.shapes.size()];
            l.rows = std::clamp(lerpRound(s.sizeFrom, s.sizeTo, t), MIN_SIZE, MAX_ROWS);
            // The extra column is lost when the board is already MAX_COLS wide.
            l.cols = std::clamp(l.rows + (wideShape(l.shape) ? 1 : 0), MIN_SIZE, MAX_COLS);
            l.kinds = lerpRound(s.kindsFrom, s.kindsTo, t);
            l.breakShare = lerp(s.breakFrom, s.breakTo, t);
            l.doubleShare = lerp(s.doubleFrom, s.doubleTo, t);
            l.chains = lerpRound(s.chainsFrom, s.chainsTo, t);
            l.doubleChain = s.doubleChain;
            l.puzzleRise = lerp(s.riseFrom, s.riseTo, t);
            l.backGround = s.backGround;
            l.secondsPerStep = s.secondsPerStep;
            if (size_t(l.number - 1) < plan.times.size()) l.time = plan.times[size_t(l.number - 1)];
            l.bonus = s.bonus;
            // Pieces are running totals, while a level needs only its own share. Puzzle levels 4 7
            // 10 with pieces 3 7 12 give 3, 4 and 5 chips.
            for (size_t j = 0; j < s.puzzleLevels.size(); ++j)
                if (s.puzzleLevels[j] == l.number && j < s.pieces.size())
                    l.puzzleChips = s.pieces[j] - (j ? s.pieces[j - 1] : 0);
            out.push_back(l);
        }
    }
    return out;
}

// The pieces to be had by the end of each level, with level 1 at index 0. The count starts again
// at zero in each stage. Puzzle levels 4 7 10 with pieces 3 7 12 give 0 0 0 3 3 3 7 7 7 12 over
// ten levels. There must be a piece target for each puzzle level, as checkPlan demands.
std::vector<int> pieceTargets(const Plan& plan) {
    std::vector<int> out(size_t(std::max(plan.levels, 0)), 0);
    for (auto& s : plan.stages) {
        int have = 0;
        size_t j = 0;
        for (int lv = s.first; lv <= s.last && lv <= plan.levels; ++lv) {
            while (j < s.puzzleLevels.size() && s.puzzleLevels[j] <= lv) have = s.pieces[j++];
            out[size_t(lv - 1)] = have;
        }
    }
    return out;
}

// ----------------------------------------------------------------- shapes
bool knownShape(const std::string& s) {
    // Keep this list in step with the branches of shapeMask. "rect" has no branch there, and a
    // name without one comes out as a full rectangle too.
    for (const char* k : {"rect", "heart", "bone", "paw", "stairs", "islands", "ring"})
        if (s == k) return true;
    return false;
}

// Returns R * C cells row by row, true for floor. The board starts as all floor, the branch for
// the shape cuts holes, and the pass at the end drops stray cells whatever the shape.
std::vector<bool> shapeMask(const std::string& shape, int R, int C) {
    std::vector<bool> m(size_t(R * C), true);
    auto set = [&](int r, int c, bool v) {
        if (r >= 0 && r < R && c >= 0 && c < C) m[size_t(r * C + c)] = v;
    };
    if (shape == "heart") {
        // The classic heart curve, sampled at the cell centres.
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                // Cell centres are spread over -1.2 to 1.2: with eight columns the outer ones lie
                // at -1.05 and 1.05. y is turned over because row 0 is the top, and the 0.1 moves
                // the curve down a little on the board.
                double x = ((c + 0.5) / C * 2 - 1) * 1.2;
                double y = (1 - (r + 0.5) / R * 2) * 1.2 + 0.1;
                double a = x * x + y * y - 1;
                set(r, c, a * a * a - x * x * y * y * y <= 0.02);
            }
    } else if (shape == "bone") {
        // A shaft between two double knobs.
        int top = std::max(1, R / 4), bottom = R - 1 - top;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                bool end = c <= 1 || c >= C - 2;
                bool floor = end ? true : (r >= top && r <= bottom);
                // The dent between the two knobs is one row on an odd height and two on an even
                // one, which keeps it centred: row 3 of 7, rows 3 and 4 of 8.
                bool notch = (c == 0 || c == C - 1) && (R % 2 ? r == R / 2 : (r == R / 2 || r == R / 2 - 1));
                set(r, c, floor && !notch);
            }
    } else if (shape == "paw") {
        // Three toes above a pad with rounded corners.
        int toeRows = std::max(2, R / 3);
        // The gaps mirror each other. Nine columns give gaps at 3 and 5, so toes of three, one and
        // three columns.
        int g1 = C / 3, g2 = C - 1 - C / 3;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                bool floor = true;
                if (r < toeRows) {
                    bool gap = c == g1 || c == g2;
                    bool outerTop = r == 0 && (c < g1 || c > g2);
                    floor = !gap && !outerTop;
                } else {
                    bool corner = (r == R - 1 || r == toeRows) && (c == 0 || c == C - 1);
                    floor = !corner;
                }
                set(r, c, floor);
            }
    } else if (shape == "stairs") {
        // Steps two columns wide, down from the right to the left.
        int drop = R / 2, steps = (C - 1) / 2 + 1;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                // Counts the steps from the right. Each starts at k * drop / (steps - 1), rounded:
                // on an 8 by 8 board the steps begin at rows 0, 1, 3 and 4. The max keeps a board
                // with a single step from dividing by zero.
                int k = (C - 1 - c) / 2;
                set(r, c, r >= (k * drop + (steps - 1) / 2) / std::max(1, steps - 1));
            }
    } else if (shape == "islands") {
        // Two or four islands between lanes of holes, their outer corners cut.
        int hc = C / 2;
        // Below eight rows there is no cross lane: -1 matches no row, which leaves two islands.
        int hr = R >= 8 ? R / 2 : -1;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                bool lane = (C % 2 ? c == hc : c == hc) || r == hr;
                bool corner = (r == 0 || r == R - 1) && (c == 0 || c == C - 1);
                set(r, c, !lane && !corner);
            }
    } else if (shape == "ring") {
        // A pond of holes in the middle.
        int h = std::max(1, R / 3), w = std::max(1, C / 3);
        // Grows the pond by one when the rest would not split evenly: on 7 rows, 2 becomes 3 and
        // leaves two rows above and below.
        h += (R - h) % 2;   // centred
        w += (C - w) % 2;
        int r0 = (R - h) / 2, c0 = (C - w) / 2;
        for (int r = r0; r < r0 + h; ++r)
            for (int c = c0; c < c0 + w; ++c) set(r, c, false);
    }
    // A cell in no straight run of three floor cells can never be part of a
    // swap line: drop it (and again, as dropping one can strand another).
    auto floorAt = [&](int r, int c) { return r >= 0 && r < R && c >= 0 && c < C && m[size_t(r * C + c)]; };
    // Ends because cells only ever turn from floor to hole, and a pass that drops none is the
    // last.
    for (bool changed = true; changed;) {
        changed = false;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                if (!floorAt(r, c)) continue;
                bool inRun = false;
                // Tries the three lines of three that hold this cell, starting two before it, one
                // before it and at it, first along the row and then down the column.
                for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}})
                    for (int k = -2; k <= 0 && !inRun; ++k)
                        inRun = floorAt(r + k * dr, c + k * dc) && floorAt(r + (k + 1) * dr, c + (k + 1) * dc) &&
                                floorAt(r + (k + 2) * dr, c + (k + 2) * dc);
                if (!inRun) {
                    set(r, c, false);
                    changed = true;
                }
            }
    }
    return m;
}

// ----------------------------------------------------------------- levels
namespace {

// Working state for one level, filled step by step by build. The grids hold one entry per cell,
// indexed by at(r, c). lvl is empty until build creates it, so the methods that look at chips work
// only after that. brief and eng are references and must outlive the builder.
struct Builder {
    const LevelSpec& brief;
    TM3GameBase& eng;
    Rng rng;
    TLevelRef lvl;
    std::vector<bool> floor;
    std::vector<int> tileKind;     // 0 hole, 1 plain, 2, 3 breakable
    std::vector<int> chain;
    std::vector<bool> creator;
    std::vector<bool> puzzle;      // cells that start with a puzzle chip
    std::vector<bool> puzzleColumn;
    std::vector<TChipDataRef> kinds;

    Builder(const LevelSpec& s, TM3GameBase& e, uint32_t seed) : brief(s), eng(e), rng(seed) {}

    int R() const { return brief.rows; }
    int C() const { return brief.cols; }
    size_t at(int r, int c) const { return size_t(r * C() + c); }
    // False outside the board, so callers may ask about neighbours freely. Ask this before using
    // at, which checks nothing.
    bool isFloor(int r, int c) const { return r >= 0 && r < R() && c >= 0 && c < C() && floor[at(r, c)]; }

    void makeFloor() {
        floor = shapeMask(brief.shape, R(), C());
        tileKind.assign(floor.size(), 0);
        chain.assign(floor.size(), 0);
        creator.assign(floor.size(), false);
        puzzle.assign(floor.size(), false);
        puzzleColumn.assign(size_t(C()), false);
        for (int r = 0; r < R(); ++r)
            for (int c = 0; c < C(); ++c) {
                if (!isFloor(r, c)) continue;
                tileKind[at(r, c)] = 1;
                // Every run of floor down a column gets new chips at its top.
                creator[at(r, c)] = !isFloor(r - 1, c);
            }
    }

    void pickKinds() {
        std::vector<TChipDataRef> normal;
        for (auto& k : eng.chipsList)
            if (k && k->proper()) normal.push_back(k);
        // Shuffled by hand because the result of std::shuffle may differ between libraries.
        for (size_t i = normal.size(); i > 1; --i) std::swap(normal[i - 1], normal[size_t(rng.range(0, int(i) - 1))]);
        // Needs at least three normal kinds in the catalogue, since clamp requires its upper bound
        // not to lie below the lower one.
        int n = std::clamp(brief.kinds, 3, int(normal.size()));
        kinds.assign(normal.begin(), normal.begin() + n);
        // Puts the chosen kinds in id order, so fillChips picks from a list that depends on which
        // kinds were chosen and not on how they were shuffled.
        std::sort(kinds.begin(), kinds.end(), [](auto& a, auto& b) { return a->id < b->id; });
    }

    // Puzzle chips sit near the top of columns spread over the board, never
    // where they would already count as collected.
    void placePuzzles() {
        int n = brief.puzzleChips;
        if (n <= 0) return;
        // One spot per column, in the column's first run of floor at the
        // planned height, with three cells below it: one straight line
        // under a puzzle chip then brings it down onto the run's foot, where
        // it counts (just above the foot, only the foot's chip could free it,
        // and that chip never changes until it is matched itself).
        std::vector<std::pair<int, int>> spots, narrow;
        for (int c = 0; c < C(); ++c) {
            // Finds the topmost run of floor, from top to foot. In a column with no floor both end
            // up at R, and the next test drops it.
            int top = 0;
            while (top < R() && !isFloor(top, c)) ++top;
            int foot = top;
            while (foot + 1 < R() && isFloor(foot + 1, c)) ++foot;
            if (foot - top < 1) continue;
            // Runs of two or three cells are too short for the three cells below; they are kept in
            // reserve, with the chip at the top.
            if (foot - top < 3) {
                narrow.push_back({top, c});
                continue;
            }
            // A puzzleRise of 0 puts the chip three cells above the foot, 1 at the top of the run.
            // With top 0, foot 7 and a rise of 0.5 it lands in row 2.
            int r = foot - 3 - int(std::lround(brief.puzzleRise * (foot - 3 - top)));
            // The cells it falls through lie in rows wide enough to match in.
            bool open = true;
            for (int rr = r + 1; rr <= foot && open; ++rr) open = isFloor(rr, c - 1) && isFloor(rr, c + 1);
            (open ? spots : narrow).push_back({r, c});
        }
        // The poorer spots join only when the good ones would have to carry more than two chips
        // each: two good spots do for four chips, but not for five. Sorting by column then lets
        // the even spread below work again.
        if (int(spots.size()) * 2 < n) {
            spots.insert(spots.end(), narrow.begin(), narrow.end());
            std::sort(spots.begin(), spots.end(), [](auto& a, auto& b) { return a.second < b.second; });
        }
        if (spots.empty()) return;
        // Evenly spread over the columns; more chips than columns stack up
        // (the upper one follows the lower one down).
        int columns = std::min<int>(n, int(spots.size()));
        std::vector<std::pair<int, int>> base;
        // Takes the middle of each equal share of the spots: two columns out of six spots use
        // spots 1 and 4. No spot is taken twice, as columns is never more than the number of
        // spots.
        for (int k = 0; k < columns; ++k) base.push_back(spots[size_t((2 * k + 1) * int(spots.size()) / (2 * columns))]);
        int placed = 0;
        // Fills one layer over all the columns before stacking the next above it, up to four high.
        // Five chips on three columns give three, then two on top.
        for (int layer = 0; layer < 4 && placed < n; ++layer)
            for (auto& [r, c] : base) {
                if (placed >= n) break;
                if (!isFloor(r - layer, c) || puzzle[at(r - layer, c)]) continue;
                puzzle[at(r - layer, c)] = true;
                puzzleColumn[size_t(c)] = true;
                ++placed;
            }
    }

    // Breakable floors in a pattern mirrored left to right.
    void placeBreakables() {
        int floorCells = int(std::count(floor.begin(), floor.end(), true));
        int want = int(std::lround(brief.breakShare * floorCells));
        if (want <= 0) return;
        int pattern = rng.range(0, 4);
        double cr = (R() - 1) / 2.0, cc = (C() - 1) / 2.0;
        struct Cand { double key; int r, c; };
        // Only the left half and a middle column are ranked; the right half follows by mirroring.
        // The lowest keys are taken first.
        std::vector<Cand> cands;
        for (int r = 0; r < R(); ++r)
            for (int c = 0; c <= (C() - 1) / 2; ++c) {
                if (!isFloor(r, c)) continue;
                // Edges, corners and tips hold chips that hardly ever change.
                int around = isFloor(r - 1, c) + isFloor(r + 1, c) + isFloor(r, c - 1) + isFloor(r, c + 1);
                if (around < 4) continue;
                double d = std::hypot((r - cr) / R(), (c - cc) / C());
                double key = 0;
                switch (pattern) {
                case 0: key = d; break;                                        // a patch in the middle
                case 1: key = -d; break;                                       // a rim
                // The distance part stays well below 1, so all cells of one colour come before the
                // first of the other, from the middle outwards.
                case 2: key = ((r + c) % 2) + d * 0.5; break;                  // a chequer
                case 3: key = std::abs(double(r) / R() - double(c) / C()); break;  // diagonals
                default: key = rng.unit(); break;                             // scattered
                }
                cands.push_back({key + rng.unit() * 0.05, r, c});
            }
        // Equal keys fall back to row and column, because std::sort may leave equals in a
        // different order from one library to another.
        std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) {
            return a.key != b.key ? a.key < b.key : (a.r != b.r ? a.r < b.r : a.c < b.c);
        });
        int doubles = int(std::lround(brief.doubleShare * want));
        int placed = 0;
        for (auto& k : cands) {
            // Cells go down in mirrored pairs, so the count can pass the target by one: a wish for
            // 7 may give 8. The first ones placed are the doubles.
            if (placed >= want) break;
            int kind = placed < doubles ? 3 : 2;
            tileKind[at(k.r, k.c)] = kind;
            ++placed;
            int mc = C() - 1 - k.c;
            if (mc != k.c && isFloor(k.r, mc)) {
                tileKind[at(k.r, mc)] = kind;
                ++placed;
            }
        }
    }

    // Chains on plain floor, away from the puzzle columns (a chained chip
    // never falls, so a puzzle chip above it would stay stuck).
    void placeChains() {
        // Runs after the puzzle chips and breakables, because it reads puzzleColumn and wants
        // cells that are still plain.
        int want = brief.chains;
        if (want <= 0) return;
        std::vector<std::pair<int, int>> cands;
        for (int r = 1; r < R(); ++r)
            for (int c = 0; c <= (C() - 1) / 2; ++c) {
                int mc = C() - 1 - c;
                auto ok = [&](int cc) {
                    // Chips slide past chains sideways, so keep a column clear on each side too.
                    bool nearPuzzle = false;
                    for (int k = cc - 1; k <= cc + 1; ++k) nearPuzzle = nearPuzzle || (k >= 0 && k < C() && puzzleColumn[size_t(k)]);
                    return isFloor(r, cc) && !creator[at(r, cc)] && tileKind[at(r, cc)] == 1 && !nearPuzzle;
                };
                // Both halves must qualify, so chains are always symmetric, even on a lopsided
                // shape such as the stairs. In a middle column the two are the same cell.
                if (ok(c) && ok(mc)) cands.push_back({r, c});
            }
        for (size_t i = cands.size(); i > 1; --i) std::swap(cands[i - 1], cands[size_t(rng.range(0, int(i) - 1))]);
        int placed = 0;
        for (auto& [r, c] : cands) {
            if (placed >= want) break;
            // One draw settles both cells of a pair, so they get the same chain.
            int level = rng.unit() < brief.doubleChain ? 2 : 1;
            chain[at(r, c)] = level;
            ++placed;
            int mc = C() - 1 - c;
            if (mc != c) {
                chain[at(r, mc)] = level;
                ++placed;
            }
        }
    }

    TChipDataRef puzzleKind() const {
        for (auto& k : eng.chipsList)
            if (k && k->puzzleChip) return k;
        return nullptr;
    }

    // Null for a hole, for a cell off the board and for a floor cell without a chip, so fillChips
    // can look two cells back at the edges.
    TChipDataRef kindAt(int r, int c) const {
        if (!isFloor(r, c)) return nullptr;
        auto& ch = lvl->at(r, c)->chip;
        return ch ? ch->cd : nullptr;
    }

    // Refills the whole board and may be called again. It goes row by row, so the cells to the
    // left and above already hold this round's chips, while those ahead may still hold the last
    // round's.
    void fillChips() {
        bool swap = brief.matchType == "SWAP";
        for (int r = 0; r < R(); ++r)
            for (int c = 0; c < C(); ++c) {
                TTile* t = lvl->at(r, c);
                t->setChip(nullptr);
                if (!isFloor(r, c)) continue;
                if (puzzle[at(r, c)]) {
                    t->setChip(createChip(puzzleKind()));
                    continue;
                }
                // On a swap board the left and the upper neighbours rule out one kind each at
                // most, so with three or more kinds something is always left to choose.
                std::vector<TChipDataRef> allowed;
                for (auto& k : kinds) {
                    if (swap) {
                        if (kindAt(r, c - 1) == k && kindAt(r, c - 2) == k) continue;
                        if (kindAt(r - 1, c) == k && kindAt(r - 2, c) == k) continue;
                    }
                    allowed.push_back(k);
                }
                if (allowed.empty()) allowed = kinds;
                t->setChip(createChip(allowed[size_t(rng.range(0, int(allowed.size()) - 1))]));
            }
    }

    static size_t listSize(const TChipListRef& l) { return l ? l->size() : 0; }

    // Moves the player has on the board as it stands.
    int countMoves() {
        int moves = 0;
        if (brief.matchType == "SWAP") {
            for (int r = 0; r < R(); ++r)
                for (int c = 0; c < C(); ++c)
                    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                        int r2 = r + dr, c2 = c + dc;
                        // Looking only right and down tries each pair of neighbours once. Chained
                        // chips cannot be swapped, the same rule legalMoves follows.
                        if (!isFloor(r, c) || !isFloor(r2, c2) || chain[at(r, c)] || chain[at(r2, c2)]) continue;
                        auto a = lvl->tileRef(r, c), b = lvl->tileRef(r2, c2);
                        // Both chips are remembered before either tile changes, so the trial swap
                        // can be undone and the board is left as it was.
                        auto ca = a->chip, cb = b->chip;
                        a->setChip(cb);
                        b->setChip(ca);
                        bool hit = listSize(eng.getMatchedChipsSwap(a)) >= 3 || listSize(eng.getMatchedChipsSwap(b)) >= 3;
                        a->setChip(ca);
                        b->setChip(cb);
                        moves += hit;
                    }
        } else {
            // Counts cells from which a match of three or more can be made, so one group may count
            // several times. That is why build asks for four here and only three on a swap board.
            for (int r = 0; r < R(); ++r)
                for (int c = 0; c < C(); ++c) {
                    if (!isFloor(r, c)) continue;
                    auto t = lvl->tileRef(r, c);
                    size_t n = brief.matchType == "CHAIN" ? listSize(eng.getMatchedChipsChainSmall(t))
                                                          : listSize(eng.getMatchedChips(t));
                    moves += n >= 3;
                }
        }
        return moves;
    }

    bool hasReadyLine() {
        for (int r = 0; r < R(); ++r)
            for (int c = 0; c < C(); ++c)
                if (isFloor(r, c) && listSize(eng.getMatchedChipsSwap(lvl->tileRef(r, c))) >= 3) return true;
        return false;
    }

    // Seconds for the level: a base plus a share for every expected step of
    // work (floor breaks, puzzle chips to bring down, chains in the way).
    int timeFor() const {
        // A measured time is used as it is, without rounding or limits.
        if (brief.time > 0) return brief.time;
        int breaks = 0;
        for (int k : tileKind) breaks += k >= 2 ? k - 1 : 0;
        int chains = 0;
        for (int ch : chain) chains += ch;
        // For example, 20 single floors, 3 puzzle chips on 8 rows and 5 chains make 12 + 12 + 1.5
        // + 3 = 28.5 steps. At 4 seconds a step that is 134 seconds, rounded up to 140.
        double steps = breaks * 0.6 + brief.puzzleChips * (R() * 0.5) + chains * 0.3 + 3;
        int t = int(std::ceil((20 + brief.secondsPerStep * steps) / 10.0)) * 10;
        return std::clamp(t, 60, 900);
    }

    // The order matters: the floor comes first as everything reads it, and puzzle chips come
    // before chains, which keep away from their columns.
    TLevelRef build() {
        makeFloor();
        pickKinds();
        placePuzzles();
        placeBreakables();
        placeChains();

        lvl = createNewLevel(R(), C(), &eng);
        lvl->matchType = brief.matchType;
        lvl->setBackGround(brief.backGround);
        lvl->backGroundId = brief.backGround;
        for (int r = 0; r < R(); ++r)
            for (int c = 0; c < C(); ++c) {
                TTile* t = lvl->at(r, c);
                t->setTileData(eng.getTileData(tileKind[at(r, c)]));
                t->chain = chain[at(r, c)];
                t->creator = creator[at(r, c)] ? 1 : 0;
            }
        lvl->availableChips = kinds;
        // Ids the engine does not know are left out.
        for (int id : numbers(brief.bonus))
            if (auto b = eng.getBonusChipData(id)) lvl->availableBonus.push_back(b);
        // The engine gets the level before the chips are dealt, because hasReadyLine and
        // countMoves ask it about matches on these tiles.
        eng.setLevel(lvl);

        // Chips: no line ready made on a swap board, and a few moves to start with.
        int needMoves = brief.matchType == "SWAP" ? 3 : 4;
        // Each try goes on with the same generator, so it deals a new board and the outcome can
        // still be repeated. If none of the 400 passes, the last one dealt stays.
        for (int attempt = 0; attempt < 400; ++attempt) {
            fillChips();
            if (brief.matchType == "SWAP" && hasReadyLine()) continue;
            if (countMoves() >= needMoves) break;
        }
        lvl->czas = lvl->maxCzas = timeFor();
        lvl->CreateLevelFrames();
        return lvl;
    }
};

}  // namespace

// The engine needs its catalogues loaded, and it still holds the new level on return.
TLevelRef buildLevel(const LevelSpec& brief, TM3GameBase& engine, uint32_t seed) {
    Builder b(brief, engine, seed);
    return b.build();
}

// A ZCM document written as the level writer writes one, reporting failure.
static bool saveDocument(const TZCMFile& doc, const std::string& path) {
    std::string text;
    for (const auto& g : doc._grupa->_listaGrup) text += g->save("");
    return plat::saveText(path, text);
}

// Relative to the resource folder. Three digits are the least width: 7 gives level007.lvl and 1000
// gives level1000.lvl.
std::string levelPath(int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "levels/quest/level%03d.lvl", n);
    return buf;
}

// out must end in a slash, since paths are simply joined to it. The level files go first and the
// two lists last, so the lists are written only once every level has been saved.
bool writeQuest(const Plan& plan, TM3GameBase& engine, const std::string& out, std::string& error) {
    // An error here is not reported on its own; a folder that could not be made shows up when the
    // first save into it fails.
    std::error_code ec;
    std::filesystem::create_directories(out + "levels/quest", ec);
    std::filesystem::create_directories(out + "data", ec);
    auto specs = levelSpecs(plan);
    for (auto& brief : specs) {
        auto lvl = buildLevel(brief, engine, levelSeed(plan, brief.number));
        if (!lvl->save(out + levelPath(brief.number))) {
            error = "could not write " + out + levelPath(brief.number);
            return false;
        }
    }
    // Takes the last built level out of the engine again, as buildLevel leaves it set.
    engine.setLevel(nullptr);

    auto list = createZCMFile();
    list->setFloat("levels::i", float(specs.size()), 0);
    for (auto& brief : specs) {
        std::string k = "levels::lvl" + std::to_string(brief.number);
        list->setString(k + "::url", levelPath(brief.number), 0);
        list->setFloat(k + "::id", float(brief.number), 0);
    }
    auto targets = pieceTargets(plan);
    auto pieces = createZCMFile();
    pieces->setFloat("puzzles::i", float(targets.size()), 0);
    // Keys count levels from 1, while targets starts at index 0.
    for (size_t k = 0; k < targets.size(); ++k)
        pieces->setFloat("puzzles::level" + std::to_string(k + 1), float(targets[k]), 0);
    for (auto& [doc, file] : {std::pair{list, "data/quest_levels.dat"}, std::pair{pieces, "data/puzzlelist2.dat"}})
        if (!saveDocument(*doc, out + file)) {
            error = "could not write " + out + file;
            return false;
        }
    return true;
}

// Call this before building levels. resFolder must end in a slash. bdir is set outside this
// function's scope and stays changed for code that runs later.
void loadCatalogues(TM3GameBase& engine, const std::string& resFolder) {
    bdir = resFolder;
    engine.loadBoardData(resFolder);
    // Emptied first, so no backgrounds from a folder loaded earlier stay in the list.
    backGroundsList.clear();
    LoadBackGroundsFrom(resFolder + "data/backgrounds.dat");
}

}  // namespace quest
