// A game frame at its busiest: 2,000 live particles of every kind, 50 falling
// debris and 5 firework blasts over a real board, updated and drawn on the GL
// backend. Needs a display (Xvfb will do) and the assembled resource folder.
#include "effects/busyframe.h"
#include "platform/gl_stats.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

std::string resourceFolder() {
    for (std::string dir : {std::string("./"), plat::extractDir(plat::executablePath()) + "/../bin/"})
        if (plat::fileType(dir + "data/particles.dat") == 1) return dir;
    return "";
}

// The resource folder, with the GL window open; empty (and the benchmark
// skipped) when either is missing.
std::string openScreen(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return "";
    }
    std::string res = resourceFolder();
    if (res.empty()) {
        state.SkipWithError("no resource folder with data/particles.dat");
        return "";
    }
    plat::selectBackend(plat::BackendKind::GL);
    if (!plat::graphicsOpen() && !plat::graphics(1024, 768, 0, 60)) {
        state.SkipWithError("no GL window");
        return "";
    }
    plat::setVirtualResolution(1024, 768);
    return res;
}

// Arg 0: update and draw; 1: the update alone; 2: the board alone, drawn
// without any effect (what the effects add is the difference to 0).
void BM_BusyEffectsFrame(benchmark::State& state) {
    std::string res = openScreen(state);
    if (res.empty()) return;
    const int mode = int(state.range(0));
    TBusyFrame scene(res);
    double drawCalls = 0, frames = 0;
    for (auto _ : state) {
        if (mode == 1) {
            scene.update();
            ++frames;
            continue;
        }
        plat::cls();
        if (mode == 0) {
            scene.update();
            scene.draw();
        } else {
            scene.engine->drawBack();
            scene.engine->draw();
        }
        plat::flip(0);
        drawCalls += plat::gl::drawCallsLastFrame();
        ++frames;
    }
    state.counters["drawCalls/frame"] = benchmark::Counter(drawCalls / (frames > 0 ? frames : 1));
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyEffectsFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
