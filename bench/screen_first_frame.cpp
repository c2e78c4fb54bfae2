// Each screen's first frames as the real game shows them, on the GL backend
// (needs a display: Xvfb will do): the game loaded as main() loads it, a
// returning player at a quest level, then the flow state of the screen
// stepped into as the flow steps into it. first_frame_ms: from that step to
// the screen's first flip (its set-up, decoding, upload and draw);
// worst_next_ms: the longest of its next frames (a screen starts under its
// black cover, its pictures are first drawn a frame or two later); the time
// column is the larger, the pause a player sees. MAIN-MENU: from the end of
// loading; MAIN-GAME: the player's level bound first, as
// resuming the quest binds it. Lead -1: nothing decoded ahead; lead N: the
// screen before announced the next one N ms (of frames) before it starts,
// as its fade out does (333 ms: 20 frames at 60 Hz). One screen a process:
// pick one with --benchmark_filter, e.g. 'GALERIA/level:3/lead:333/'.
// lead_worst_ms: the longest frame of that fade out, which the next
// screen's pictures are made ready in. BRINDLEMOOR_BENCH_SHOT=file.png saves
// the screen 40 frames in (BRINDLEMOOR_BENCH_SHOT_FRAME=n: n frames in).
#include "app/control.h"
#include "app/ekran.h"
#include "app/frame.h"
#include "app/loading.h"
#include "app/startup.h"
#include "main/wiring.h"
#include "platform/platform.h"

#include "game_folders.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

struct LeaveScreen {};

constexpr int kFrames = 45;   // its pictures show a frame or two in; what the screen left let go, 30 frames in

Clock::time_point loaded{}, firstShown{}, shown{};
bool flipped = false;
int frames = 0;
double worstMs = 0;
double leadWorstMs = 0;   // the longest frame of the fade out, while the next screen gets ready

// A screen's first frames are timed, then it is left.
void onFlip() {
    const auto now = Clock::now();
    if (frames > 0) worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(now - shown).count());
    if (frames == 0) {
        flipped = true;
        firstShown = now;
    }
    shown = now;
    // BRINDLEMOOR_BENCH_SHOT=file.png: the screen once its cover has lifted, saved.
    static const char* shot = std::getenv("BRINDLEMOOR_BENCH_SHOT");
    static const int shotAt = std::getenv("BRINDLEMOOR_BENCH_SHOT_FRAME") ? std::atoi(std::getenv("BRINDLEMOOR_BENCH_SHOT_FRAME")) : 40;
    if (++frames < (shot && Control::where != "MAIN-MENU" ? shotAt : kFrames)) return;
    if (shot && Control::where != "MAIN-MENU")
        if (auto pm = plat::grabPixmap()) plat::savePixmapPNG(*pm, shot);
    throw LeaveScreen{};
}

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_ScreenFirstFrame(benchmark::State& state, const std::string& flow, int level, int leadMs) {
    static bool ran = false;
    if (ran || !std::getenv("DISPLAY")) {
        state.SkipWithError(ran ? "one screen a process: pick one with --benchmark_filter" : "no DISPLAY");
        return;
    }
    ran = true;
    const auto tmp = std::filesystem::temp_directory_path() / ("brindlemoor-bench-" + std::to_string(getpid()));
    std::string error;
    if (!prepareFolders(tmp, false, true, error, level)) {
        state.SkipWithError(error.c_str());
        return;
    }
    plat::onExit([tmp] {
        std::error_code ec;
        std::filesystem::remove_all(tmp, ec);
    });
    plat::selectBackend(plat::BackendKind::GL);
    wireGame();
    if (leadMs < 0) nextScreenComing = nullptr;
    startupHooks.loaded = [last = startupHooks.loaded] {
        if (last) last();
        loaded = Clock::now();   // the end of loading
    };
    frameFlipHook = onFlip;
    try {
        programBody();   // up to the main menu's first frame
    } catch (const LeaveScreen&) {
    }
    double ms = msBetween(loaded, firstShown);
    if (flow != "MAIN-MENU") {
        plat::waitForDecodeAhead();
        if (flow == "MAIN-GAME" && Control::prepareQuestLevel() != 0) {
            state.SkipWithError("no quest level to play");
            return;
        }
        if (nextScreenComing) {
            nextScreenComing(flow);
            // The frames of a fade out, paced by the display, black by now.
            auto last = Clock::now();
            for (const auto end = last + std::chrono::milliseconds(leadMs); Clock::now() < end;) {
                plat::cls();
                plat::flip(1);   // textures made ahead after it
                const auto now = Clock::now();
                leadWorstMs = std::max(leadWorstMs, msBetween(last, now));
                last = now;
            }
        }
        const auto start = Clock::now();
        flipped = false;
        frames = 0;
        worstMs = 0;
        try {
            Control::where = flow;
            Control::step(flow);
        } catch (const LeaveScreen&) {
        }
        ms = msBetween(start, firstShown);
    }
    frameFlipHook = nullptr;
    if (!flipped) {
        state.SkipWithError("the screen showed no frame");
        return;
    }
    for (auto _ : state) state.SetIterationTime(std::max(ms, worstMs) / 1000.0);
    state.counters["first_frame_ms"] = ms;
    state.counters["worst_next_ms"] = worstMs;
    if (leadMs > 0) state.counters["lead_worst_ms"] = leadWorstMs;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Screen {
        const char* flow;
        int level;
    } screens[] = {{"MAIN-MENU", 3}, {"MAIN-GAME", 3}, {"MAIN-GAME", 40}, {"MAIN-GAME", 100}, {"MAIN-GAME", 160},
                   {"STORY", 3},     {"STORY", 13},    {"GALERIA", 3},    {"UBIERANIE", 3},   {"PUZZLE", 3}};
    for (const auto& s : screens)
        for (int lead : {-1, 333}) {
            const std::string name = std::string("BM_ScreenFirstFrame/") + s.flow + "/level:" + std::to_string(s.level) +
                                     "/lead:" + std::to_string(lead);
            benchmark::RegisterBenchmark(name.c_str(), [s, lead](benchmark::State& st) {
                BM_ScreenFirstFrame(st, s.flow, s.level, lead);
            })->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
