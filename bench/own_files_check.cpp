// The start's check of the shipped files, as the game runs it before
// anything else: the build's list read and every file on it weighed, the
// tables, texts, layouts and levels read and compared too, in the assembled
// resource folder. A start pays this once. Beside it, what comparing every
// file's bytes at the start would cost, pictures, sounds and fonts among
// them; and what the door costs the game's reads: every shipped file read
// whole as the game reads it, with the list bound (each read's bytes
// compared) and without.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/ownfiles.h"
#include "platform/platform.h"

namespace {

std::string assembledFolder() {
    namespace fs = std::filesystem;
    return (fs::path(plat::executablePath()).parent_path().parent_path() / "bin").string() + "/";
}

void BM_StartCheckOfShippedFiles(benchmark::State& state) {
    const std::string bin = assembledFolder();
    if (plat::fileType(bin + SHIPPED_LIST) != 1) {
        state.SkipWithError(("no list of shipped files in " + bin).c_str());
        return;
    }
    const auto list = readShippedList(bin);
    double compared = 0;
    for (const ShippedFile& f : list)
        if (shippedContentCompared(f.name)) compared += double(f.size);
    for (auto _ : state) {
        const auto unsound = unsoundOwnFiles(bin);
        if (!unsound.empty()) {
            state.SkipWithError(("not as shipped: " + unsound.front().name).c_str());
            return;
        }
        benchmark::DoNotOptimize(unsound);
    }
    state.counters["files"] = double(list.size());
    state.counters["bytes compared"] = compared;
}
BENCHMARK(BM_StartCheckOfShippedFiles)->Unit(benchmark::kMillisecond);

void BM_EveryShippedFilesBytesCompared(benchmark::State& state) {
    const std::string bin = assembledFolder();
    if (plat::fileType(bin + SHIPPED_LIST) != 1) {
        state.SkipWithError(("no list of shipped files in " + bin).c_str());
        return;
    }
    double bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const ShippedFile& f : readShippedList(bin)) {
            if (f.size < 0) continue;
            if (plat::fileMark(bin + f.name) != f.mark && !shippedPresenceOnly(f.name)) {
                state.SkipWithError(("not as shipped: " + f.name).c_str());
                return;
            }
            bytes += double(f.size);
        }
    }
    state.counters["bytes compared"] = bytes;
}
BENCHMARK(BM_EveryShippedFilesBytesCompared)->Unit(benchmark::kMillisecond);

// Every shipped file read whole, through the door when `bound`.
void readEveryShippedFile(benchmark::State& state, bool bound) {
    const std::string bin = assembledFolder();
    if (plat::fileType(bin + SHIPPED_LIST) != 1) {
        state.SkipWithError(("no list of shipped files in " + bin).c_str());
        return;
    }
    const auto list = readShippedList(bin);
    bindShippedFiles(bin, bound ? list : std::vector<ShippedFile>{});
    double bytes = 0;
    std::vector<uint8_t> read;
    for (auto _ : state) {
        bytes = 0;
        for (const ShippedFile& f : list) {
            if (f.size < 0 || shippedPresenceOnly(f.name)) continue;
            if (!plat::loadBytes(bin + f.name, read)) {
                state.SkipWithError(("not as shipped: " + f.name).c_str());
                break;
            }
            bytes += double(read.size());
        }
    }
    bindShippedFiles(bin, {});
    state.counters["bytes read"] = bytes;
}

void BM_EveryShippedFileReadWithoutTheDoor(benchmark::State& state) { readEveryShippedFile(state, false); }
BENCHMARK(BM_EveryShippedFileReadWithoutTheDoor)->Unit(benchmark::kMillisecond);

void BM_EveryShippedFileReadThroughTheDoor(benchmark::State& state) { readEveryShippedFile(state, true); }
BENCHMARK(BM_EveryShippedFileReadThroughTheDoor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
