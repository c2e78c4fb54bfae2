// The engine on a 10x10 board: move search and hint per match type, one
// cascade from a match until the board rests, and a whole busy frame of
// update and draw, all on the headless backend.
#include "board/board.h"
#include "core/timing.h"
#include "engine/headless_player.h"
#include "engine/m3game.h"
#include "gui/mouse.h"
#include "platform/headless.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A 10x10 board of five kinds with no line of three standing, creators on top.
TLevelRef makeBoard(TM3Game& e, const char* type, uint32_t seed)
{
    plat::seedRnd(seed);
    auto lvl = createNewLevel(10, 10, &e);
    lvl->matchType = type;
    for (int k = 1; k <= 5; ++k) lvl->availableChips.push_back(e.getChipData(k));
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            int id;
            do {
                id = plat::rand(1, 5);
            } while ((c >= 2 && lvl->tileRef(r, c - 1)->chip->cd->id == id &&
                      lvl->tileRef(r, c - 2)->chip->cd->id == id) ||
                     (r >= 2 && lvl->tileRef(r - 1, c)->chip->cd->id == id &&
                      lvl->tileRef(r - 2, c)->chip->cd->id == id));
            lvl->tileRef(r, c)->setChip(createChip(e.getChipData(id)));
        }
    for (int c = 0; c < 10; ++c) lvl->tileRef(0, c)->creator = 1;
    e.setLevel(lvl);
    e.setLevelPosition(534, 406);
    return lvl;
}

void setUp()
{
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::reset();
    plat::headless::setClock(100000);
    delta = 1;
}

// A swap board without any move: every pair is tried (the search's worst case).
void makeStuckBoard(TM3Game& e)
{
    auto lvl = e.level;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) lvl->tileRef(r, c)->chip->setChipData(e.getChipData((c + 2 * r) % 5 + 1));
}

void BM_MoveSearch(benchmark::State& state)
{
    setUp();
    const char* types[] = {"SWAP", "CHAIN", "GROUP", "SWAP"};
    auto e = makePlainEngine(false);
    makeBoard(*e, types[state.range(0)], 11);
    if (state.range(0) == 3) {
        makeStuckBoard(*e);
        if (e->_MatchLeft_short() != 0) state.SkipWithError("the stuck board has a move");
    }
    // The group search prints a line per cell: keep it off the report.
    std::fflush(stdout);
    int saved = ::dup(1), null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    for (auto _ : state) benchmark::DoNotOptimize(e->_MatchLeft_short());
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(null);
    state.SetLabel(state.range(0) == 3 ? "SWAP, no move left" : types[state.range(0)]);
}
BENCHMARK(BM_MoveSearch)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_Hint(benchmark::State& state)
{
    setUp();
    const char* types[] = {"SWAP", "CHAIN", "GROUP"};
    auto e = makePlainEngine(false);
    makeBoard(*e, types[state.range(0)], 11);
    for (auto _ : state) benchmark::DoNotOptimize(e->_noMatchLeft());
    state.SetLabel(types[state.range(0)]);
}
BENCHMARK(BM_Hint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One cascade: a line of three is matched and the frames run until the board
// rests; reports the time per frame of it.
void BM_CascadeFrame(benchmark::State& state)
{
    setUp();
    auto e = makePlainEngine(false);
    int64_t frames = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        makeBoard(*e, "SWAP", seed++);
        auto info = e->_noMatchLeft_SWAP();
        state.ResumeTiming();
        if (info->tile1) e->swapChips(info->tile1, info->tile2);
        int n = 0;
        do {
            plat::headless::advanceClock(17);
            e->update();
            ++n;
        } while (n < 2000 && !e->_nothingIsHappening());
        frames += n;
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["per_frame_us"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMicrosecond);

// A busy board: the player keeps making moves; each iteration is one frame of
// update, draw and input.
void BM_BusyFrame(benchmark::State& state)
{
    setUp();
    auto src = makePlainEngine(true);
    THeadlessPlayer player(src);
    player.drawFrames = true;
    auto lvl = makeBoard(player.engine(), "SWAP", 5);
    player.bindLevel(lvl);
    int sinceMove = 0;
    for (auto _ : state) {
        if (++sinceMove > 40 || player.engine()._nothingIsHappening()) {
            state.PauseTiming();
            auto info = player.engine()._noMatchLeft_SWAP();
            if (info->tile1) player.engine().swapChips(info->tile1, info->tile2);
            player.engine().SHUFFLE(4);
            sinceMove = 0;
            plat::headless::clearDrawLog();
            state.ResumeTiming();
        }
        player.frame();
    }
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
