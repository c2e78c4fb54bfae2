// The three match finders on a 10 x 10 board of each match type, and reading
// one level file. A finder query should take microseconds.
#include "board/board.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The tiles' and chips' data keep the raw address of eng, so a Board has to stay where it was
// built: a copied or moved one would still point into the old engine.
struct Board {
    TM3GameBase eng;
    TLevelRef lvl;

    // kinds has to stay within 1 to 7, the chip ids registered below; a fresh board draws its
    // chips from ids 1 to kinds.
    explicit Board(const char* matchType, int kinds = 5, int size = 10) {
        plat::selectBackend(plat::BackendKind::Headless);
        // Seeded before any chip is drawn, so repeated runs of one benchmark search the same
        // layout and their times can be compared.
        plat::seedRnd(7);
        eng.settings = std::make_shared<TM3Settings>();
        eng.settings->sizeX = eng.settings->sizeY = 56;
        for (int id = 0; id <= 3; ++id) {
            auto t = std::make_shared<TTileData>();
            t->id = id;
            t->m3Game = &eng;
            eng.tilesList.push_back(t);
        }
        for (int id = 1; id <= 7; ++id) {
            auto k = std::make_shared<TChipData>();
            k->id = id;
            k->m3Game = &eng;
            eng.chipsList.push_back(k);
        }
        auto f = std::make_shared<TM3FrameData>();
        eng.frameList.push_back(f);
        lvl = createNewLevel(size, size, &eng);
        lvl->matchType = matchType;
        // Chips are drawn without regard to matches already standing. With kinds = 1 every cell
        // gets chip 1, which makes the whole board one connected area.
        for (auto& t : lvl->tile) t->setChip(createChip(eng.getChipData(plat::rand(1, kinds))));
        eng.setLevel(lvl);
        lvl->setPosition(534, 406);
    }
};

// One query at every cell, as the engine's move searches do.
template <TChipListRef (TM3GameBase::*Query)(const TTileRef&)>
void perCell(benchmark::State& state, const char* matchType, int kinds) {
    Board b(matchType, kinds);
    for (auto _ : state)
        for (auto& t : b.lvl->tile) benchmark::DoNotOptimize((b.eng.*Query)(t));
    // 100 is the 10 x 10 default size of Board; another size here needs another factor, or the
    // time per item comes out wrong.
    state.SetItemsProcessed(state.iterations() * 100);
    state.SetLabel("per item: one query");
}

void BM_SwapFinder(benchmark::State& s) { perCell<&TM3GameBase::getMatchedChipsSwap>(s, "SWAP", 5); }
void BM_GroupFinder(benchmark::State& s) { perCell<&TM3GameBase::getMatchedChips>(s, "GROUP", 5); }
void BM_ChainFinder(benchmark::State& s) { perCell<&TM3GameBase::getMatchedChipsChain>(s, "CHAIN", 5); }
void BM_ChainFinderSmall(benchmark::State& s) { perCell<&TM3GameBase::getMatchedChipsChainSmall>(s, "CHAIN", 5); }
void BM_GroupFinderOneKind(benchmark::State& s) { perCell<&TM3GameBase::getMatchedChips>(s, "GROUP", 1); }
void BM_ChainFinderOneKind(benchmark::State& s) { perCell<&TM3GameBase::getMatchedChipsChain>(s, "CHAIN", 1); }

// One group over a whole board of one kind at the size cap: a finder that
// takes a cell more than once grows with the square of the cells.
void BM_GroupOfOneKindAtTheSizeCap(benchmark::State& state) {
    Board b("GROUP", 1, LEVEL_MAX_SIZE);
    // The first tile alone is asked: with one kind everywhere, its group already reaches every
    // cell.
    for (auto _ : state) benchmark::DoNotOptimize(b.eng.getMatchedChips(b.lvl->tile.front()));
    state.SetLabel("one query, " + std::to_string(LEVEL_MAX_SIZE * LEVEL_MAX_SIZE) + " cells");
}

void BM_LevelLoad(benchmark::State& state) {
    Board b("SWAP");
    b.lvl->at(3, 3)->setTileData(b.eng.getTileData(0));
    b.lvl->at(5, 5)->chain = 1;
    b.lvl->at(0, 4)->creator = 1;
    b.lvl->CreateLevelFrames();
    // The process id in the name keeps benchmarks running side by side from overwriting each
    // other's file.
    std::string path = (std::filesystem::temp_directory_path() / ("bench-" + std::to_string(::getpid()) + ".lvl")).string();
    b.lvl->save(path);
    // The file is written once before the loop, so saving is not timed.
    for (auto _ : state) benchmark::DoNotOptimize(loadLevel(path, &b.eng));
    // Removed only after the loop, as each pass opens the file again.
    std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_SwapFinder);
BENCHMARK(BM_GroupFinder);
BENCHMARK(BM_ChainFinder);
BENCHMARK(BM_ChainFinderSmall);
BENCHMARK(BM_GroupFinderOneKind);
BENCHMARK(BM_ChainFinderOneKind);
BENCHMARK(BM_GroupOfOneKindAtTheSizeCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoad);
BENCHMARK_MAIN();
