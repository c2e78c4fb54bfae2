// What a drop on the jigsaw costs the frame it is made in: the player saved
// whole (quest level, jigsaw and profile file, put in place together, then
// their copies), a piece moved each time. Headless, on the assembled
// resources; the player's folder under the system temp folder, whose disk is
// what is measured.
#include "app/folders.h"
#include "board/levelmanager.h"
#include "board/seams.h"
#include "game/maingame.h"
#include "jigsaw/puzzlegame.h"
#include "platform/platform.h"
#include "profiles/manager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

void BM_JigsawDropSave(benchmark::State& state) {
    namespace fs = std::filesystem;
    plat::selectBackend(plat::BackendKind::Headless);
    const fs::path bin = fs::path(plat::executablePath()).parent_path().parent_path() / "bin";
    if (!fs::is_directory(bin / "gfx")) {
        state.SkipWithError("no assembled resources beside bench/");
        return;
    }
    bdir = bin.string() + "/";
    const fs::path tmp = fs::temp_directory_path() / ("brindlemoor-bench-drop-" + std::to_string(::getpid()));
    fs::create_directories(tmp / "Profiles");
    myDocsFolder = tmp.string();
    setupGameScreenAlone();
    wireJigsaw();
    auto p = std::make_shared<TProfile>();
    p->name = "Ann";
    p->nrLevelu = 7;
    p->gameType = "PUZZLE";
    p->questLevel = loadLevel(questLevelFile(7), gameEngine());
    p->puzzleLevel = loadPuzzleLevel(bdir + dogJigsawFile(1), 1);
    auto& jigsaw = static_cast<TPuzzleLevel&>(*p->puzzleLevel);
    for (size_t k = 0; k < jigsaw.allPuzzles.size(); ++k) p->activePuzzles.push_back(jigsaw.allPuzzles[k]);
    if (!p->save()) state.SkipWithError("the player cannot be saved");
    float x = 0;
    for (auto _ : state) {
        jigsaw.piece(0)->dim.x = (x += 1);
        if (!p->save()) state.SkipWithError("a save failed");
    }
    fs::remove_all(tmp);
}
BENCHMARK(BM_JigsawDropSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
