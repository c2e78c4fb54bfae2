// The real game up to its first screen after loading, then frames of that
// screen on the GL backend: CPU time per frame (every thread of the process,
// the software rasteriser's included), per pixel, and draw calls. Needs a
// display (Xvfb will do). A window of 1024x768 by default; with
// BRINDLEMOOR_BENCH_FULLSCREEN=1 the first run's full screen; with
// BRINDLEMOOR_BENCH_SHOT=file.png the last frame is saved.
#include "app/frame.h"
#include "app/startup.h"
#include "platform/gl_stats.h"
#include "platform/platform.h"
#include "screens/frontend.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kWarmUpFrames = 60;   // loading fades out, textures upload

struct StopBench {};

struct Run {
    benchmark::State* state = nullptr;
    int frames = 0;
    bool timing = false;
    double cpuMs = 0, lastCpuMs = 0, drawCalls = 0;
    int measured = 0;
} run;

double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1000.0 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// After every flip of the screen's frame loop.
void onFrame() {
    if (++run.frames <= kWarmUpFrames) return;
    const double now = processCpuMs();
    if (run.timing) {
        run.cpuMs += now - run.lastCpuMs;
        run.drawCalls += plat::gl::lastFrameStats().drawCalls;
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

// A working folder that shows the assembled resources, skips the partner
// splash, and a fresh per-user folder whose options pick the mode.
bool prepareFolders(const fs::path& tmp, bool fullScreen, std::string& error) {
    const fs::path bin = fs::path(plat::executablePath()).parent_path().parent_path() / "bin";
    if (!fs::is_directory(bin / "gfx")) {
        error = "no assembled resources at " + bin.string();
        return false;
    }
    fs::create_directories(tmp / "work");
    for (const auto& e : fs::directory_iterator(bin)) fs::create_symlink(e.path(), tmp / "work" / e.path().filename());
    std::ofstream(tmp / "work" / "noLogo.txt") << "";
    fs::create_directories(tmp / "xdg" / "Brindlemoor" / "Data");
    fs::create_directories(tmp / "xdg" / "Brindlemoor" / "Profiles");
    std::ofstream(tmp / "xdg" / "Brindlemoor" / "Data" / "settings.dat")
        << "settings {\n\tfullScreen = " << (fullScreen ? 1 : 0)
        << "\n\twideScreen = 0\n\tcustomCursor = 0\n\tmusicVolume = 0.3\n\tsoundVolume = 0.5\n}\n\n";
    setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("BRINDLEMOOR_NO_DIALOGS", "1", 1);
    fs::current_path(tmp / "work");
    return true;
}

void BM_FirstScreen(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    const char* full = std::getenv("BRINDLEMOOR_BENCH_FULLSCREEN");
    const fs::path tmp = fs::temp_directory_path() / ("brindlemoor-bench-" + std::to_string(getpid()));
    std::string error;
    if (!prepareFolders(tmp, full && *full == '1', error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    plat::selectBackend(plat::BackendKind::GL);
    // Registered first, so it runs after the game's own exit hook saved there.
    plat::onExit([tmp] {
        std::error_code ec;
        fs::remove_all(tmp, ec);
    });
    run.state = &state;
    frameFlipHook = onFrame;
    wireFrontEnd();   // the screens plugged in as main() plugs them
    try {
        programBody();   // the flow never returns while the first screen runs
    } catch (const StopBench&) {
    }
    frameFlipHook = nullptr;
    if (run.measured == 0) {
        state.SkipWithError("the first screen drew no frames");
        return;
    }
    const double pixels = double(plat::graphicsWidth()) * double(plat::graphicsHeight());
    const double msPerFrame = run.cpuMs / run.measured;
    state.counters["cpu_ms_per_frame"] = msPerFrame;
    state.counters["ns_per_pixel"] = msPerFrame * 1e6 / pixels;
    state.counters["draw_calls"] = run.drawCalls / run.measured;
    state.counters["width"] = plat::graphicsWidth();
    state.counters["height"] = plat::graphicsHeight();
    state.SetLabel("first screen after loading");
}

}  // namespace

// One run: the program body starts once per process.
BENCHMARK(BM_FirstScreen)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
