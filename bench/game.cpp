// One full frame of the game screen (update + draw + flip) on a busy board:
// quest level 170 (9x10, swap) in play, a cascade running after a shuffle of
// the whole board, on the GL backend (run under xvfb-run). Reports the time
// per frame and the draw calls of the last frame. BM_GameScreenAtRest: the
// same board once nothing moves (a frame repeating the one on screen is not
// drawn again), with the CPU per frame of the whole process, the share of
// frames shown and the process's anonymous and peak resident memory. A window
// of 1024x768; with BRINDLEMOOR_BENCH_FULLSCREEN=1 full screen at the desktop's size.
// BM_IdleBoardWithTip: quest level 2 at rest with the tutorial's first tip on
// show, its arrow bobbing: only that small area changes from frame to frame.
// Paced at the display's rate as the game is, it also reports the CPU as a
// share of one core.
#include "app/aspect.h"
#include "app/control.h"
#include "app/folders.h"
#include "board/board.h"
#include "core/timing.h"
#include "effects/common.h"
#include "effects/effects.h"
#include "game/maingame.h"
#include "gui/mouse.h"
#include "platform/gl_stats.h"
#include "platform/platform.h"
#include "profiles/manager.h"
#include "tutorial/tutorial.h"

#include "process_stats.h"
#include "shortcuts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

bool setUp(benchmark::State& state, int level = 170) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return false;
    }
    plat::selectBackend(plat::BackendKind::GL);
    plainShortcutsFromEnvironment();   // BRINDLEMOOR_BENCH_PLAIN: see shortcuts.h
    plat::gl::setDialogsEnabled(false);
    // BRINDLEMOOR_BENCH_FULLSCREEN=1: the full screen the game opens at the
    // desktop's size, the virtual screen letterboxed in it as the game does.
    const char* full = std::getenv("BRINDLEMOOR_BENCH_FULLSCREEN");
    plat::desktopSize(_START_DESCTOP_WIDTH, _START_DESCTOP_HEIGHT);
    if (!plat::graphicsOpen()) openScreenASPECT(1024, 768, full && *full == '1' ? 1 : 0, 0);
    if (!plat::graphicsOpen()) {
        state.SkipWithError("no GL window");
        return false;
    }
    const auto tmp = std::filesystem::temp_directory_path() / ("brindlemoor-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tmp / "Profiles");
    myDocsFolder = tmp.string();
    // The assembled resource folder beside bench/.
    bdir = plat::extractDir(plat::executablePath()) + "/../bin/";
    setupGameScreenAlone();
    auto p = std::make_shared<TProfile>();
    p->name = "Bench";
    p->gameMode = "RELAXED";
    p->nrLevelu = level;
    profileManager.profile = p;
    Control::quest = &profileQuestHost;
    if (Control::prepareQuestLevel() != 0) {
        state.SkipWithError("no quest level");
        return false;
    }
    return true;
}

// CPU per frame, and per megapixel of the window or screen.
void report(benchmark::State& state, double cpuMsPerFrame) {
    const double mp = double(plat::graphicsWidth()) * double(plat::graphicsHeight()) / 1e6;
    state.counters["cpu_ms_per_frame"] = cpuMsPerFrame;
    state.counters["cpu_ms_per_mp"] = cpuMsPerFrame / mp;
    state.counters["width"] = plat::graphicsWidth();
    state.counters["height"] = plat::graphicsHeight();
}

// sync -1: paced as the game paces it, at the display's rate.
void frame(int sync = 0) {
    AspectCls();
    mainGame.update();
    mainGame.draw();
    plat::flip(sync);
    mainGame._controlGUI();
    mainGame._controlGame();
}

void BM_GameScreenFrame(benchmark::State& state) {
    if (!setUp(state)) return;
    mainGame.prepare();
    for (int n = 0; mainGame.state != "NORMAL" && n < 2000; ++n) frame();
    int frames = 0, most = 0;
    double calls = 0;
    const double cpu = processCpuMs();
    for (auto _ : state) {
        // Keep the board busy: every few seconds the whole board drops off
        // and refills, and the new chips cascade.
        if (frames % 240 == 0) mainGame.sendAllToOdpady();
        frame();
        ++frames;
        calls += plat::gl::drawCallsLastFrame();
        most = std::max(most, plat::gl::drawCallsLastFrame());
    }
    // The last frame alone depends on where the cascade happens to be.
    state.counters["draw_calls"] = double(plat::gl::drawCallsLastFrame());
    state.counters["draw_calls_mean"] = calls / double(frames > 0 ? frames : 1);
    state.counters["draw_calls_max"] = double(most);
    report(state, (processCpuMs() - cpu) / double(frames > 0 ? frames : 1));
    profileManager.profile = nullptr;
    std::filesystem::remove_all(myDocsFolder);
}
void BM_GameScreenAtRest(benchmark::State& state) {
    if (!setUp(state)) return;
    mainGame.prepare();
    for (int n = 0; mainGame.state != "NORMAL" && n < 2000; ++n) frame();
    auto& g = *mainGame.m3Game;
    for (int n = 0; !(g._nothingIsHappening() && particlesList->empty()) && n < 2000; ++n) frame();
    g.cleanUpFlashes();
    // The intro's walkers leave by the real clock.
    for (const int64_t end = plat::millisecs() + 4000; plat::millisecs() < end;) frame();
    const long shown = plat::gl::framesShown();
    const double cpu = processCpuMs();
    int frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    report(state, (processCpuMs() - cpu) / double(frames > 0 ? frames : 1));
    state.counters["frames_shown_share"] = double(plat::gl::framesShown() - shown) / double(frames > 0 ? frames : 1);
    state.counters["anon_rss_mb"] = anonRssMb();
    state.counters["peak_rss_mb"] = peakRssMb();
    state.counters["vertices"] = double(plat::gl::lastFrameStats().vertices);   // of the last frame drawn
    profileManager.profile = nullptr;
    std::filesystem::remove_all(myDocsFolder);
}
void BM_IdleBoardWithTip(benchmark::State& state) {
    if (!setUp(state, 2)) return;
    wireTutorial();
    tutorial.setup();
    mouse = TMouse();
    TMouse::_m = &mouse;
    mainGame.prepare();
    for (int n = 0; mainGame.state != "NORMAL" && n < 2000; ++n) frame();
    // The tip waits for a quiet moment, then fades in; its arrow comes after.
    const int64_t until = plat::millisecs() + 15000;
    while (!(tutorial.actTip && tutorial.actTip->a == 1) && plat::millisecs() < until) frame();
    if (!tutorial.actTip) {
        state.SkipWithError("no tip came up");
        return;
    }
    for (int n = 0; n < 60; ++n) frame(-1);
    const long shown = plat::gl::framesShown();
    const double cpu = processCpuMs();
    const int64_t start = plat::millisecs();
    int frames = 0;
    double redrawn = 0;   // pixels of the areas drawn alone
    for (auto _ : state) {
        frame(-1);
        ++frames;
        redrawn += double(plat::gl::lastFrameStats().damagePixels);
    }
    const double cpuMs = processCpuMs() - cpu;
    report(state, cpuMs / double(frames > 0 ? frames : 1));
    const long drawn = plat::gl::framesShown() - shown;
    state.counters["frames_shown_share"] = double(drawn) / double(frames > 0 ? frames : 1);
    state.counters["cpu_ms_per_frame_shown"] = cpuMs / double(drawn > 0 ? drawn : 1);
    // Frames come at the display's rate, as in the game: the CPU that costs.
    state.counters["cpu_share_of_one_core"] = cpuMs / double(std::max<int64_t>(plat::millisecs() - start, 1));
    const double pixels = double(plat::graphicsWidth()) * double(plat::graphicsHeight());
    state.counters["damage_share"] = redrawn / pixels / double(drawn > 0 ? drawn : 1);   // of a frame shown
    state.SetLabel("tip " + tutorial.actTip->id);
    profileManager.profile = nullptr;
    std::filesystem::remove_all(myDocsFolder);
}

BENCHMARK(BM_GameScreenAtRest)->Unit(benchmark::kMicrosecond)->Iterations(300)->UseRealTime();

BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->UseRealTime();
BENCHMARK(BM_IdleBoardWithTip)->Unit(benchmark::kMicrosecond)->Iterations(300)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
