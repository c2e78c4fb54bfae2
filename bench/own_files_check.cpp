// The start's check of the shipped files, as the game runs it before
// anything else: the build's list read and every file on it weighed, the
// tables, texts, layouts and levels read and compared too, in the assembled
// resource folder. A start pays this once. Beside it, what comparing every
// file's bytes would cost, pictures, sounds and fonts among them.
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

}  // namespace

BENCHMARK_MAIN();
