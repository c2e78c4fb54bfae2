// The quest: the stage plan keeps the flow's level rules, the generator makes
// the same bytes from the same seed, and every level the catalogue names loads
// within the board's caps with kinds the catalogues know.
#include "quest.h"

#include "app/folders.h"
#include "board/levelmanager.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The checks use two trees: the source tree holds the committed level files and the plan, while
// the runtime tree is the one the catalogues and levels are loaded from, as the game sees it.
const std::string kSourceRes = std::string(BRINDLEMOOR_SOURCE_DIR) + "/res/";
const std::string kRuntimeRes = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
const std::string kPlan = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tools/quest/stages.dat";
const std::string kTimes = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tools/quest/times.dat";

// Reads in binary mode, so comparisons are byte for byte. A file that cannot be opened gives an
// empty string, the same as an empty file, so a caller must rule out "" before it trusts that two
// results are equal.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a freshly loaded plan, an engine with the runtime catalogues, and the name of a
// scratch folder. The backend, bdir and backGroundsList are global, so TearDown puts back or
// clears what a test leaves in the last two.
class QuestLevels : public ::testing::Test {
protected:
    quest::Plan plan;
    TM3GameBase engine;
    std::string savedBdir;
    std::string tmp;

    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        // Kept before the catalogues load, so that TearDown can restore the value the process had
        // before this test.
        savedBdir = bdir;
        std::string error;
        ASSERT_TRUE(quest::loadPlan(kPlan, plan, error)) << error;
        // The times are laid into a plan that is already loaded, so this has to follow loadPlan.
        quest::loadTimes(kTimes, plan);
        // Whatever the loader prints is captured, and a single line of output fails the test: the
        // catalogues must load without complaint.
        testing::internal::CaptureStdout();
        quest::loadCatalogues(engine, kRuntimeRes);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        // The process id keeps test processes running side by side out of each other's folder.
        // Only the name is made here; a test that writes straight into the folder creates it
        // first.
        tmp = (fs::temp_directory_path() / ("quest-test-" + std::to_string(::getpid()))).string() + "/";
    }
    void TearDown() override {
        engine.setLevel(nullptr);
        backGroundsList.clear();
        bdir = savedBdir;
        // Removing a folder that was never created is no error, so tests that write nothing need
        // no special case.
        fs::remove_all(tmp);
    }

    // Finds the stage whose range, both ends included, holds the level. A level outside every
    // range gets the last stage, so the returned reference is valid as long as the plan has a
    // stage.
    const quest::Stage& stageOf(int level) const {
        for (auto& s : plan.stages)
            if (level >= s.first && level <= s.last) return s;
        return plan.stages.back();
    }
};

TEST_F(QuestLevels, PlanKeepsTheFlowsLevelRules) {
    // The message after << is evaluated only when the check fails, so [0] is never taken from an
    // empty list of faults.
    EXPECT_TRUE(quest::checkPlan(plan).empty()) << quest::checkPlan(plan)[0];
    EXPECT_EQ(plan.levels, 191);
    EXPECT_GE(plan.stages.size(), 18u);
    EXPECT_LE(plan.stages.size(), 22u);
    // Targets are indexed from zero: targets[n - 1] belongs to level n. So targets[189] below is
    // level 190 and targets[190] is level 191.
    auto targets = quest::pieceTargets(plan);
    auto puzzleLevel = [&](int n) {
        auto& s = stageOf(n);
        return std::find(s.puzzleLevels.begin(), s.puzzleLevels.end(), n) != s.puzzleLevels.end();
    };
    // The jigsaw after level 12 opens at level 13, where the story's third part follows it.
    EXPECT_TRUE(puzzleLevel(12));
    // The last stage closes with the jigsaw level 190's win completes, so
    // no jigsaw may open there before level 190 is played...
    EXPECT_FALSE(puzzleLevel(189));
    // ...and a won level 190 with puzzle chips uncovers up to 42 pieces,
    // which completes the last jigsaw.
    EXPECT_TRUE(puzzleLevel(190));
    EXPECT_LE(plan.stages.back().jigsaw(), 42);
    EXPECT_EQ(targets[189], plan.stages.back().jigsaw());
    // Level 191 keeps the target level 190 reached, so the closing level asks for no further
    // pieces.
    EXPECT_EQ(targets[190], plan.stages.back().jigsaw());
    for (auto& s : plan.stages) {
        SCOPED_TRACE("stage " + std::to_string(s.number));
        // The last puzzle level of a stage must reach the full jigsaw exactly.
        EXPECT_EQ(targets[size_t(s.puzzleLevels.back() - 1)], s.jigsaw());
        EXPECT_EQ(targets[size_t(s.first - 1)], 0);   // a fresh jigsaw every stage
    }
}

// Each case breaks one rule in a copy of the good plan and expects checkPlan to name it. For
// example, pieces {4, 4, 12} repeat 4, so the targets do not rise. One edit may cause several
// faults, so it is enough that one of them contains the expected words.
TEST_F(QuestLevels, PlanFaultsAreNamed) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*edit)(quest::Plan&);
    };
    const Case cases[] = {
        {"starts at", [](quest::Plan& p) { p.stages[1].first += 1; }},
        {"piece targets do not rise", [](quest::Plan& p) { p.stages[0].pieces = {4, 4, 12}; }},
        {"on its first level", [](quest::Plan& p) { p.stages[0].puzzleLevels[0] = p.stages[0].first; }},
        {"does not complete on its last level", [](quest::Plan& p) { p.stages[0].puzzleLevels.back() -= 1; }},
        {"types name", [](quest::Plan& p) { p.stages[0].types.pop_back(); }},
        {"unknown shape", [](quest::Plan& p) { p.stages[0].shapes.push_back("teapot"); }},
        {"board size", [](quest::Plan& p) { p.stages[0].sizeTo = quest::MAX_ROWS + 1; }},
    };
    for (auto& k : cases) {
        // A fresh copy for each case keeps one edit from showing up in the next.
        quest::Plan p = plan;
        k.edit(p);
        auto faults = quest::checkPlan(p);
        bool named = false;
        for (auto& f : faults) named = named || f.find(k.what) != std::string::npos;
        EXPECT_TRUE(named) << k.what;
    }
    std::string error;
    quest::Plan missing;
    // The scratch folder does not exist at this point, so the path cannot be opened; loadPlan must
    // return false and also give a reason.
    EXPECT_FALSE(quest::loadPlan(tmp + "none.dat", missing, error));
    EXPECT_NE(error, "");
}

TEST_F(QuestLevels, ShapesFitTheBoardAndStayMirrored) {
    for (const char* shape : {"rect", "heart", "bone", "paw", "stairs", "islands", "ring"})
        for (int size = quest::MIN_SIZE; size <= quest::MAX_ROWS; ++size) {
            SCOPED_TRACE(std::string(shape) + " " + std::to_string(size));
            auto m = quest::shapeMask(shape, size, size);
            ASSERT_EQ(m.size(), size_t(size * size));
            // The division is whole: a 7 by 7 board has 49 cells and needs at least 24 of them as
            // floor.
            EXPECT_GE(std::count(m.begin(), m.end(), true), size * size / 2);
            if (std::string(shape) == "stairs" || std::string(shape) == "islands") continue;
            // Compares each cell with its partner across the vertical middle line. In a row of 7,
            // column 0 is held against column 6 and column 1 against column 5.
            for (int r = 0; r < size; ++r)
                for (int c = 0; c < size; ++c) EXPECT_EQ(m[size_t(r * size + c)], m[size_t(r * size + size - 1 - c)]);
        }
}

TEST_F(QuestLevels, SameSeedSameBytesAndTheCommittedFilesAreCurrent) {
    ASSERT_TRUE(quest::checkPlan(plan).empty());
    std::string error;
    testing::internal::CaptureStdout();
    // Both runs use the same plan and engine, so this also shows that the first run leaves nothing
    // behind in the engine that changes the second.
    ASSERT_TRUE(quest::writeQuest(plan, engine, tmp + "a/", error)) << error;
    ASSERT_TRUE(quest::writeQuest(plan, engine, tmp + "b/", error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::vector<std::string> files = {"data/quest_levels.dat", "data/puzzlelist2.dat"};
    for (int n = 1; n <= plan.levels; ++n) files.push_back(quest::levelPath(n));
    for (auto& f : files) {
        SCOPED_TRACE(f);
        std::string a = readFile(tmp + "a/" + f);
        // Without this, a file missing from both folders would read as "" twice and pass as equal.
        ASSERT_NE(a, "");
        EXPECT_EQ(a, readFile(tmp + "b/" + f));
        EXPECT_EQ(a, readFile(kSourceRes + f)) << "run questgen again after changing the plan or the generator";
    }
    // Another seed makes other boards.
    quest::Plan other = plan;
    // Only the seed differs from the first run, so a difference in level 1 comes from the seed
    // alone.
    other.seed += 1;
    ASSERT_TRUE(quest::writeQuest(other, engine, tmp + "c/", error)) << error;
    EXPECT_NE(readFile(tmp + "c/" + quest::levelPath(1)), readFile(tmp + "a/" + quest::levelPath(1)));
}

TEST_F(QuestLevels, CatalogueAndPuzzleListAgreeWithThePlan) {
    TLevelManager lm;
    lm.setupFrom(kRuntimeRes);
    ASSERT_EQ(lm.questLevels.size(), size_t(plan.levels));
    auto targets = quest::pieceTargets(plan);
    // One entry per level, including levels that add no pieces.
    ASSERT_EQ(lm.puzzleList2.size(), targets.size());
    for (int n = 1; n <= plan.levels; ++n) {
        auto entry = lm.getQuestLevelData(n);
        ASSERT_TRUE(entry) << n;
        EXPECT_EQ(entry->url, kRuntimeRes + quest::levelPath(n));
        auto pieces = lm.getPuzzleData2(n);
        ASSERT_TRUE(pieces) << n;
        EXPECT_EQ(pieces->puzzles, targets[size_t(n - 1)]) << n;
    }
    EXPECT_FALSE(lm.getQuestLevelData(192));   // the credits come instead
    EXPECT_FALSE(lm.getPuzzleData2(192));
}

TEST_F(QuestLevels, EveryLevelLoadsWithinTheCapsAndWritesBackUnchanged) {
    auto levels = quest::levelSpecs(plan);
    ASSERT_EQ(levels.size(), size_t(plan.levels));
    // The scratch copy again.lvl is saved straight into this folder, so it must exist first.
    fs::create_directories(tmp);
    std::map<std::string, int> firstOfType;
    for (auto& lv : levels) {
        SCOPED_TRACE("level " + std::to_string(lv.number));
        std::string path = kRuntimeRes + quest::levelPath(lv.number);
        testing::internal::CaptureStdout();
        auto lvl = loadLevel(path, &engine);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");   // no damage line
        ASSERT_GE(lvl->rows, quest::MIN_SIZE);
        ASSERT_GE(lvl->cols, quest::MIN_SIZE);
        EXPECT_LE(lvl->rows, quest::MAX_ROWS);
        EXPECT_LE(lvl->cols, quest::MAX_COLS);
        EXPECT_EQ(lvl->matchType, lv.matchType);
        // emplace leaves an existing entry alone, so the map keeps the first level met for each
        // match type.
        firstOfType.emplace(lvl->matchType, lv.number);
        EXPECT_TRUE(getBackGround(lvl->backGroundId));
        EXPECT_EQ(lvl->backGroundId, lv.backGround);
        EXPECT_GT(lvl->czas, 0);
        EXPECT_EQ(lvl->czas, lvl->maxCzas);

        // Every kind named is in the catalogues, and at least three chip kinds.
        auto avail = splitSpaces(lvl->log_availableChips);
        // The names written in the file and the kinds found for them must be equal in number, so
        // no name was lost on the way.
        EXPECT_EQ(avail.size(), lvl->availableChips.size());
        EXPECT_GE(lvl->availableChips.size(), 3u);
        EXPECT_EQ(int(lvl->availableChips.size()), lv.kinds);
        int puzzles = 0, breaks = 0, floor = 0;
        std::set<int> creatorCols;
        for (int r = 0; r < lvl->rows; ++r)
            for (int c = 0; c < lvl->cols; ++c) {
                TTile* t = lvl->at(r, c);
                ASSERT_TRUE(t->td);
                int id = t->td->id;
                EXPECT_TRUE(engine.getTileData(id));
                // Tile 0 is a hole in the board: it may hold no chip and counts neither as floor
                // nor as something to break.
                if (id == 0) {
                    EXPECT_FALSE(t->chip);
                    continue;
                }
                ++floor;
                breaks += t->td->match;
                ASSERT_TRUE(t->chip) << r << "," << c;   // every floor cell starts with a chip
                if (t->chip->cd->puzzleChip) {
                    ++puzzles;
                    EXPECT_FALSE(lvl->tileBelowIsEmpty(r, c));   // it must fall to count
                } else {
                    EXPECT_NE(std::find(lvl->availableChips.begin(), lvl->availableChips.end(), t->chip->cd),
                              lvl->availableChips.end());
                }
                // New chips come in at the top of every run of floor.
                bool top = r == 0 || lvl->at(r - 1, c)->tileId() == 0;
                // In a column with floor in rows 0 to 2, a hole in row 3 and floor in rows 4 to 6,
                // rows 0 and 4 must be creators and the rest must not.
                EXPECT_EQ(t->creator, top ? 1 : 0);
            }
        EXPECT_EQ(puzzles, lv.puzzleChips);
        // The level's flag must agree with the chips counted on the board: 1 when there is at
        // least one puzzle chip, otherwise 0.
        EXPECT_EQ(lvl->saPuzzle, lv.puzzleChips > 0 ? 1 : 0);
        EXPECT_GT(breaks, 0);                                       // there is something to win
        EXPECT_GE(floor, lvl->rows * lvl->cols / 2);

        // The writer gives back the very bytes it wrote.
        ASSERT_TRUE(lvl->save(tmp + "again.lvl"));
        EXPECT_EQ(readFile(tmp + "again.lvl"), readFile(path));
    }
    // A child meets every match type in the first stage.
    for (auto& [type, first] : firstOfType) EXPECT_LE(first, plan.stages[0].last) << type;
    EXPECT_EQ(firstOfType.size(), 3u);
}

TEST_F(QuestLevels, DifficultyRisesFromSmallBoardsWithFewKinds) {
    auto levels = quest::levelSpecs(plan);
    EXPECT_LE(levels.front().kinds, 5);
    EXPECT_LE(levels.front().rows * levels.front().cols, 49);
    EXPECT_EQ(levels.front().chains, 0);
    // Per stage, the average board, kinds and breakable share never fall
    // back by much, and the last stage asks clearly more than the first.
    struct Avg { double cells = 0, kinds = 0, breaks = 0; int n = 0; };
    std::vector<Avg> avg(plan.stages.size());
    for (auto& s : levels) {
        // Stage numbers start at 1, the vector at 0.
        auto& a = avg[size_t(s.stage - 1)];
        a.cells += s.rows * s.cols;
        a.kinds += s.kinds;
        a.breaks += s.breakShare;
        ++a.n;
    }
    for (auto& a : avg) {
        a.cells /= a.n;
        a.kinds /= a.n;
        a.breaks /= a.n;
    }
    for (size_t k = 1; k < avg.size(); ++k) {
        SCOPED_TRACE("stage " + std::to_string(k + 1));
        // A stage may have up to a tenth fewer cells than the one before: after an average of 64,
        // at least 57.6 is accepted.
        EXPECT_GE(avg[k].cells, avg[k - 1].cells * 0.9);
        // The small margin is room for rounding in the averages, not for a real drop.
        EXPECT_GE(avg[k].kinds, avg[k - 1].kinds - 0.01);
        EXPECT_GE(avg[k].breaks, avg[k - 1].breaks - 0.01);
    }
    // If the first stage averaged 49 cells, the last would have to average more than 73.5.
    EXPECT_GT(avg.back().cells, avg.front().cells * 1.5);
    EXPECT_GT(avg.back().kinds, avg.front().kinds);
}

}  // namespace
