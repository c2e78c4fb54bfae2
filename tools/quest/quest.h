// The quest's levels, made from the stage plan (stages.dat beside this file):
// which level belongs to which stage, its match type, board shape, kinds,
// breakable floors, chains, puzzle chips and time. The levels are built on
// the board model and written by the level writer, so they are exactly what
// the game reads.
#pragma once

#include "board/board.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quest {

// The board area the game screen leaves for the board, in cells of the
// board settings' size.
constexpr int MAX_ROWS = 10;
constexpr int MAX_COLS = 10;
constexpr int MIN_SIZE = 5;

// One stage of the plan. Pairs of values run from the stage's first level to
// its last.
struct Stage {
    int number = 0;
    int first = 0;                    // first level number
    int last = 0;                     // last level number
    std::vector<int> puzzleLevels;    // levels that carry puzzle chips
    std::vector<int> pieces;          // jigsaw pieces collected once each of them is won
    int backGround = 1;
    std::string types;                // one letter a level: S swap, C chain, G group
    std::vector<std::string> shapes;  // cycled over the stage's levels
    int sizeFrom = 6, sizeTo = 6;     // board rows (columns one more on wide shapes)
    int kindsFrom = 4, kindsTo = 4;
    float breakFrom = 0, breakTo = 0; // share of floor cells that break
    float doubleFrom = 0, doubleTo = 0;  // share of those that take two breaks
    int chainsFrom = 0, chainsTo = 0;
    float doubleChain = 0;            // share of chains that take two matches
    float riseFrom = 0.5, riseTo = 0.5;  // how high up its column a puzzle chip starts, 0 bottom .. 1 top
    float secondsPerStep = 6;         // time given per expected step of work
    std::string bonus;                // bonus kinds of the group match type

    int jigsaw() const { return pieces.empty() ? 0 : pieces.back(); }
};

struct Plan {
    uint32_t seed = 1;
    int levels = 0;
    std::vector<Stage> stages;
    // Levels built again from another seed ("level:turn"), after the level
    // checker found their first boards too hard for a simple player.
    std::vector<std::pair<int, int>> reseed;
    // Seconds each level gets, as the level checker measured them (levels
    // not listed fall back on the stage's secondsPerStep estimate).
    std::vector<int> times;
};

// Reads "times::levelN" from a times file into plan.times; false when absent.
bool loadTimes(const std::string& path, Plan& plan);
// Seed of level n under the plan.
uint32_t levelSeed(const Plan& plan, int n);

// Reads the plan; on a fault returns false with one line in `error`.
bool loadPlan(const std::string& path, Plan& plan, std::string& error);
// Faults of a plan read without error: stages that leave gaps or overlap,
// jigsaw targets that do not rise or end where the stage ends, a puzzle level
// outside its stage or on its first level, a missing match type.
std::vector<std::string> checkPlan(const Plan& plan);

// What one level is made of, worked out from its stage.
struct LevelSpec {
    int number = 0;
    int stage = 0;
    std::string matchType;            // "SWAP", "CHAIN" or "GROUP"
    std::string shape;
    int rows = 0, cols = 0;
    int kinds = 0;
    float breakShare = 0, doubleShare = 0;
    int chains = 0;
    float doubleChain = 0;
    int puzzleChips = 0;
    float puzzleRise = 0.5;
    int backGround = 1;
    float secondsPerStep = 6;
    int time = 0;                     // measured seconds, 0 for the estimate
    std::string bonus;
};

std::vector<LevelSpec> levelSpecs(const Plan& plan);
// Jigsaw pieces collected once level k is won, for k = 1 .. plan.levels.
std::vector<int> pieceTargets(const Plan& plan);

// The floor mask of a shape: rows x cols, true where a cell has floor.
std::vector<bool> shapeMask(const std::string& shape, int rows, int cols);
bool knownShape(const std::string& shape);

// Builds one level on the engine's catalogues (the engine is bound to it
// while it is built). Deterministic for a seed.
TLevelRef buildLevel(const LevelSpec& brief, TM3GameBase& engine, uint32_t seed);

// File name of level n under the resource folder.
std::string levelPath(int n);

// Writes every level, "data/quest_levels.dat" and "data/puzzlelist2.dat"
// under `out` (a folder ending in "/"). Returns false with the reason.
bool writeQuest(const Plan& plan, TM3GameBase& engine, const std::string& out, std::string& error);

// Loads the board catalogues and backgrounds from a resource folder on the
// headless backend, as the game screen does.
void loadCatalogues(TM3GameBase& engine, const std::string& resFolder);

}  // namespace quest
