// The start's check of the shipped files, as the game runs it before
// anything else: the build's list read and every file on it looked at, in
// the assembled resource folder. A start pays this once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/ownfiles.h"
#include "platform/platform.h"

namespace {

void BM_StartCheckOfShippedFiles(benchmark::State& state) {
    namespace fs = std::filesystem;
    const std::string bin = (fs::path(plat::executablePath()).parent_path().parent_path() / "bin").string() + "/";
    if (plat::fileType(bin + SHIPPED_LIST) != 1) {
        state.SkipWithError(("no list of shipped files in " + bin).c_str());
        return;
    }
    size_t files = 0;
    for (char c : plat::loadText(bin + SHIPPED_LIST)) files += c == '\n' ? 1 : 0;
    for (auto _ : state) {
        const auto missing = missingOwnFiles(bin);
        if (!missing.empty()) {
            state.SkipWithError(("missing: " + missing.front()).c_str());
            return;
        }
        benchmark::DoNotOptimize(missing);
    }
    state.counters["files"] = double(files);
}
BENCHMARK(BM_StartCheckOfShippedFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
