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

void BM_BusyEffectsFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    std::string res = resourceFolder();
    if (res.empty()) {
        state.SkipWithError("no resource folder with data/particles.dat");
        return;
    }
    plat::selectBackend(plat::BackendKind::GL);
    if (!plat::graphicsOpen() && !plat::graphics(1024, 768, 0, 60)) {
        state.SkipWithError("no GL window");
        return;
    }
    plat::setVirtualResolution(1024, 768);
    TBusyFrame scene(res);
    double drawCalls = 0, frames = 0;
    for (auto _ : state) {
        plat::cls();
        scene.update();
        scene.draw();
        plat::flip(0);
        drawCalls += plat::gl::drawCallsLastFrame();
        ++frames;
    }
    state.counters["drawCalls/frame"] = benchmark::Counter(drawCalls / (frames > 0 ? frames : 1));
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyEffectsFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
