// The level checker fails the levels it must fail: one whose time is too
// short, one whose file the writer would not write so, one the quest will
// not play, one without a first move, one a young child cannot win in time in the first stages; and passes
// the same levels as the game has them.
#include "quest.h"

#include "app/folders.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kRuntimeRes = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";

// Runs the checker; its exit status and what it printed.
int runChecker(const std::string& args, std::string& out) {
    std::string cmd = std::string(LEVELCHECK_EXE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string lineOf(const std::string& out, int level) {
    char head[16];
    std::snprintf(head, sizeof head, "%5d ", level);
    size_t at = out.find(std::string("\n") + head);
    if (at == std::string::npos) return "";
    return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

TEST(LevelCheck, FailsWhatCannotBeWonAndPassesTheQuestLevels) {
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::reset();
    std::string savedBdir = bdir;
    std::string tmp = (fs::temp_directory_path() / ("levelcheck-test-" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(tmp + "levels/quest");
    fs::create_directory_symlink(kRuntimeRes + "data", tmp + "data");
    fs::create_directory_symlink(kRuntimeRes + "gfx", tmp + "gfx");

    TM3GameBase engine;
    testing::internal::CaptureStdout();
    quest::loadCatalogues(engine, kRuntimeRes);
    auto load = [&](int n) { return loadLevel(kRuntimeRes + quest::levelPath(n), &engine); };

    // 1: a second to win it in.
    auto one = load(1);
    one->czas = one->maxCzas = 1;
    ASSERT_TRUE(one->save(tmp + quest::levelPath(1)));
    // 2: a file the writer would not write so.
    fs::copy_file(kRuntimeRes + quest::levelPath(2), tmp + quest::levelPath(2));
    std::ofstream(tmp + quest::levelPath(2), std::ios::app) << "\n";
    // 3 (a group level): two kinds in a chequer, so no group of three anywhere.
    auto three = load(3);
    ASSERT_EQ(three->matchType, "GROUP");
    for (int r = 0; r < three->rows; ++r)
        for (int c = 0; c < three->cols; ++c)
            if (three->at(r, c)->tileId() != 0)
                three->at(r, c)->setChip(createChip(three->availableChips[size_t((r + c) % 2)]));
    ASSERT_TRUE(three->save(tmp + quest::levelPath(3)));
    // 4: as the game has it.
    fs::copy_file(kRuntimeRes + quest::levelPath(4), tmp + quest::levelPath(4));
    // 5 (stage 1): time enough for a deft player, not for a young child.
    auto five = load(5);
    five->czas = five->maxCzas = 70;
    ASSERT_TRUE(five->save(tmp + quest::levelPath(5)));
    // 6: every floor plain and no jigsaw piece, won before a move: the
    // quest's judge refuses it, and so does the checker.
    auto six = load(6);
    for (auto& t : six->tile)
        if (t->tileId() > 1) t->setTileData(engine.getTileData(1));
    for (auto& t : six->tile)
        if (t->chip && t->chip->cd->puzzleChip != 0) t->setChip(createChip(six->availableChips[0]));
    ASSERT_TRUE(six->save(tmp + quest::levelPath(6)));
    testing::internal::GetCapturedStdout();

    std::string out;
    EXPECT_EQ(runChecker("--res " + tmp + " --levels \"1 2 3 4 5 6\" --jobs 2", out), 1) << out;
    EXPECT_NE(lineOf(out, 1).find("FAIL: timed"), std::string::npos) << out;
    EXPECT_NE(lineOf(out, 2).find("FAIL: does not load back to the same bytes"), std::string::npos) << out;
    EXPECT_NE(lineOf(out, 3).find("FAIL: no first move"), std::string::npos) << out;
    EXPECT_EQ(lineOf(out, 4).find("FAIL"), std::string::npos) << out;
    EXPECT_NE(lineOf(out, 4).find("won"), std::string::npos) << out;
    EXPECT_NE(lineOf(out, 5).find("FAIL: child: won"), std::string::npos) << out;
    EXPECT_NE(lineOf(out, 6).find("FAIL: the quest will not play it: nothing to win"), std::string::npos) << out;
    EXPECT_NE(out.find("5 failed"), std::string::npos) << out;
    // The child's wins per stage: all six levels are in stage 1.
    EXPECT_NE(out.find("\nstage levels  child   weakest\n    1      6 "), std::string::npos) << out;

    backGroundsList.clear();
    bdir = savedBdir;
    fs::remove_all(tmp);
}

}  // namespace
