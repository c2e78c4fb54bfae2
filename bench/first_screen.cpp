// The real game up to its first screen after loading, then frames of that
// screen on the GL backend: CPU time per frame (every thread of the process,
// the software rasteriser's included), per pixel, and draw calls. Needs a
// display (Xvfb will do). A window of 1024x768 by default; with
// BRINDLEMOOR_BENCH_FULLSCREEN=1 the first run's full screen; with
// BRINDLEMOOR_BENCH_SHOT=file.png the last frame is saved. Also reports
// frames shown (a frame repeating the one on screen is not drawn again) and
// the process's anonymous and peak resident memory. BM_PausedInTheBackground takes the focus
// away from the window after the warm-up and reports the CPU the pause screen
// takes over three seconds, as a share of one core. BM_MainMenu: a returning
// player's main menu, everything wired as the game's main() wires it (its
// clouds move, so most frames are drawn): CPU per frame shown, the figure to
// hold against other games.
#include "app/control.h"
#include "app/frame.h"
#include "app/startup.h"
#include "main/wiring.h"
#include "platform/gl_stats.h"
#include "platform/platform.h"
#include "screens/frontend.h"

#include "game_folders.h"
#include "process_stats.h"
#include "shortcuts.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kWarmUpFrames = 60;   // loading fades out, textures upload

struct StopBench {};

constexpr double kPauseMs = 3000;   // measured in the background

struct Run {
    benchmark::State* state = nullptr;
    bool pause = false;   // measure the pause screen instead of frames
    bool menu = false;    // frames count from the main menu on, not the loading screen's
    int frames = 0;
    bool timing = false;
    double cpuMs = 0, lastCpuMs = 0, drawCalls = 0, shown = 0;
    double damagePixels = 0;   // of the areas drawn alone
    int measured = 0;
    double pauseCpuStart = -1, pauseWallStart = 0, pauseShare = 0;
} run;

double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Takes the keyboard focus from every window: the game goes to the background.
void focusNowhere() {
    if (Display* d = XOpenDisplay(nullptr)) {
        XSetInputFocus(d, None, RevertToNone, CurrentTime);
        XFlush(d);
        XCloseDisplay(d);
    }
}

// Each pass of the pause screen: three seconds of it measured, then the end.
void onPausePass() {
    if (run.pauseCpuStart < 0) {
        run.pauseCpuStart = processCpuMs();
        run.pauseWallStart = wallMs();
        return;
    }
    const double wall = wallMs() - run.pauseWallStart;
    if (wall < kPauseMs) return;
    run.pauseShare = (processCpuMs() - run.pauseCpuStart) / wall;
    throw StopBench{};
}

// After every flip of the screen's frame loop.
void onFrame() {
    if (run.menu && Control::where != "MAIN-MENU") return;
    if (++run.frames <= kWarmUpFrames) return;
    if (run.pause) {
        focusNowhere();
        return;
    }
    const double now = processCpuMs();
    if (run.timing) {
        run.cpuMs += now - run.lastCpuMs;
        run.drawCalls += plat::gl::lastFrameStats().drawCalls;
        run.shown += plat::gl::lastFrameStats().skipped ? 0 : 1;
        run.damagePixels += double(plat::gl::lastFrameStats().damagePixels);
        ++run.measured;
    }
    run.timing = true;
    run.lastCpuMs = now;
    if (!run.state->KeepRunning()) {
        // The frame just shown stays in the back buffer here (the software
        // rasteriser copies on swap): kept for comparing renderers.
        if (const char* shot = std::getenv("BRINDLEMOOR_BENCH_SHOT"))
            if (auto pm = plat::grabPixmap()) plat::savePixmapPNG(*pm, shot);
        throw StopBench{};
    }
}

// Runs the real program to its first screen; false when it could not.
// `returning`: a player saved before, everything wired as main() wires it.
bool runProgram(benchmark::State& state, bool pause, bool returning = false) {
    static bool ran = false;
    if (ran) {
        state.SkipWithError("the program runs once a process: pick one benchmark with --benchmark_filter");
        return false;
    }
    ran = true;
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return false;
    }
    const char* full = std::getenv("BRINDLEMOOR_BENCH_FULLSCREEN");
    const fs::path tmp = fs::temp_directory_path() / ("brindlemoor-bench-" + std::to_string(getpid()));
    std::string error;
    if (!prepareFolders(tmp, full && *full == '1', returning, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    plat::selectBackend(plat::BackendKind::GL);
    plainShortcutsFromEnvironment();   // BRINDLEMOOR_BENCH_PLAIN: see shortcuts.h
    // Registered first, so it runs after the game's own exit hook saved there.
    plat::onExit([tmp] {
        std::error_code ec;
        fs::remove_all(tmp, ec);
    });
    run.state = &state;
    run.pause = pause;
    run.menu = returning;
    frameFlipHook = onFrame;
    pausePassHook = onPausePass;
    if (returning) wireGame();   // as the game's main() wires it
    else wireFrontEnd();   // the front end alone, as before
    try {
        programBody();   // the flow never returns while the first screen runs
    } catch (const StopBench&) {
    }
    frameFlipHook = nullptr;
    pausePassHook = nullptr;
    return true;
}

// The figures of the frames measured.
void reportFrames(benchmark::State& state) {
    const double pixels = double(plat::graphicsWidth()) * double(plat::graphicsHeight());
    const double msPerFrame = run.cpuMs / run.measured;
    state.counters["cpu_ms_per_frame"] = msPerFrame;
    state.counters["ns_per_pixel"] = msPerFrame * 1e6 / pixels;
    state.counters["draw_calls"] = run.drawCalls / run.measured;
    state.counters["frames_shown_share"] = run.shown / run.measured;
    state.counters["anon_rss_mb"] = anonRssMb();
    state.counters["peak_rss_mb"] = peakRssMb();
    state.counters["width"] = plat::graphicsWidth();
    state.counters["height"] = plat::graphicsHeight();
}

void BM_FirstScreen(benchmark::State& state) {
    if (!runProgram(state, false)) return;
    if (run.measured == 0) {
        state.SkipWithError("the first screen drew no frames");
        return;
    }
    reportFrames(state);
    state.SetLabel("first screen after loading");
}

void BM_MainMenu(benchmark::State& state) {
    if (!runProgram(state, false, true)) return;
    if (run.measured == 0 || run.shown == 0) {
        state.SkipWithError("the main menu drew no frames");
        return;
    }
    reportFrames(state);
    state.counters["cpu_ms_per_frame_shown"] = run.cpuMs / run.shown;
    state.counters["damage_share"] =
        run.damagePixels / (double(plat::graphicsWidth()) * double(plat::graphicsHeight())) / run.shown;
    state.SetLabel("a returning player's main menu");
}

}  // namespace

void BM_PausedInTheBackground(benchmark::State& state) {
    if (!runProgram(state, true)) return;
    if (run.pauseCpuStart < 0) {
        state.SkipWithError("the pause screen never ran");
        return;
    }
    for (auto _ : state) {
    }
    state.counters["cpu_share_of_one_core"] = run.pauseShare;
    state.SetLabel("pause screen, window in the background");
}

// One run each, in a process of its own: the program body starts once per
// process (pick one with --benchmark_filter).
BENCHMARK(BM_FirstScreen)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MainMenu)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PausedInTheBackground)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
