// Every hint the game would show on a quest level names a move the player can
// make: the board it was found on does not change while the hint is up (the
// board counts as at rest only once nothing more will change it), and the
// move works when clicked.
#include "quest.h"

#include "app/folders.h"
#include "engine/boardview.h"
#include "engine/headless_player.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using eng::tileOf;

namespace {

const std::string kRuntimeRes = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
const std::string kPlan = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tools/quest/stages.dat";

// How long a child looks at a hint before clicking it: one second of frames.
constexpr int kLookFrames = 60;
// Moves played on each level; the first ones include bonus chips and refills.
constexpr int kMovesPerLevel = 10;

// Why the hint on the board at rest cannot be played, or "" when it can.
std::string playHint(THeadlessPlayer& p) {
    auto& g = p.engine();
    auto hint = g._noMatchLeft();
    if (!hint || !hint->tile1) return "no hint on a board with a move";
    const std::vector<TChipRef> chips = hint->zaznaczone;   // as the game draws it
    if (g.matchType != 0 && chips.size() < 3) return "a hint of " + std::to_string(chips.size()) + " chips";
    const std::string before = p.boardText();
    for (int i = 0; i < kLookFrames; ++i) {
        p.frame();
        // The game takes the hint down as soon as the board moves.
        if (!g._nothingIsHappening()) return "";
    }
    if (p.boardText() != before) return "the board changed under the hint:\n" + before + "->\n" + p.boardText();
    // Taken when the engine resolves a match from it.
    const int matches = g.level->log_iloscMatchy;
    if (g.matchType == 0) {
        p.press(hint->tile1);
        p.moveTo(hint->tile2);
        p.release();
    } else if (g.matchType == 1) {
        p.press(tileOf(chips.front()));
        for (size_t i = 1; i < chips.size(); ++i) p.moveTo(tileOf(chips[i]));
        p.release();
    } else {
        p.press(hint->tile1);
        p.release();
    }
    p.runUntilRest();
    if (g.level->log_iloscMatchy > matches) return "";
    return std::string("the hinted ") + (g.matchType == 0 ? "swap" : g.matchType == 1 ? "chain" : "group") +
           " was not taken";
}

TEST(QuestHints, EveryHintShownIsAMoveThatWorks) {
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::reset();
    const std::string savedBdir = bdir;
    quest::Plan plan;
    std::string error;
    ASSERT_TRUE(quest::loadPlan(kPlan, plan, error)) << error;
    auto kinds = std::make_shared<TM3Game>();
    testing::internal::CaptureStdout();
    quest::loadCatalogues(*kinds, kRuntimeRes);
    int hints = 0;
    std::vector<std::string> faults;
    for (int n = 1; n <= plan.levels; ++n) {
        THeadlessPlayer p(kinds);
        plat::headless::setClock(100000);
        plat::headless::releaseMouse(1);
        plat::seedRnd(uint32_t(700 + n));
        if (!p.bindLevelFile(kRuntimeRes + quest::levelPath(n))) {
            faults.push_back("level " + std::to_string(n) + ": does not load");
            continue;
        }
        auto& g = p.engine();
        for (int move = 0; move < kMovesPerLevel; ++move) {
            p.runUntilRest();
            if (g.level->allTilesAre(1) && g.level->thereIsNoPuzzleChip()) break;
            // Without a move the game refills the board and shows no hint.
            if (!g._MatchLeft_short()) {
                p.playMove();
                continue;
            }
            ++hints;
            std::string why = playHint(p);
            if (!why.empty()) faults.push_back("level " + std::to_string(n) + ", move " + std::to_string(move) + ": " + why);
        }
    }
    testing::internal::GetCapturedStdout();
    bdir = savedBdir;
    EXPECT_GT(hints, plan.levels * kMovesPerLevel / 2);
    EXPECT_TRUE(faults.empty()) << faults.size() << " hints that do not work, the first:\n" << faults.front();
}

}  // namespace
