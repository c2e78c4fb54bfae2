// ZCM reader throughput on a generated file of about 1 MB: whole-file load
// (read, brace check, parse) and parse alone, plus path lookups.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "core/zcm.h"
#include "platform/platform.h"

namespace {

// A level-like document: groups of rows, numbers and quoted strings, nested
// two deep, until the text reaches `bytes`.
std::string makeText(size_t bytes) {
    std::string t;
    t.reserve(bytes + 4096);
    for (int g = 0; t.size() < bytes; ++g) {
        t += "level" + std::to_string(g) + " {\n";
        t += "\tname = \"Level number " + std::to_string(g) + ", the one with puppies\"\n";
        t += "\ttime = " + std::to_string(60 + g % 120) + "\n";
        t += "\tscore = 1.50000000, -2, " + std::to_string(g * 37) + "\n";
        t += "\ttiles {\n";
        for (int r = 0; r < 9; ++r) {
            t += "\t\trow" + std::to_string(r) + " = \"";
            for (int c = 0; c < 9; ++c) t += (c ? " " : "") + std::to_string((g + r * c) % 7);
            t += "\"\n";
        }
        t += "\t}\n\n";
        t += "\tchips {\n\t\tkinds = 1, 2, 3, 4, 5, 6\n\t\tbonus = \"bomb\", \"star\", \"line\"\n\t}\n\n";
        t += "}\n\n";
    }
    return t;
}

struct Fixture {
    std::string text;
    std::string path;
    Fixture() {
        plat::selectBackend(plat::BackendKind::Headless);
        text = makeText(1 << 20);
        // A name of its own, so that runs at once never share the file.
        std::string name = (std::filesystem::temp_directory_path() / "bench_zcm_reader-XXXXXX").string();
        const int fd = ::mkstemp(name.data());
        if (fd >= 0) ::close(fd);
        path = name;
        plat::saveText(path, text);
    }
    ~Fixture() { std::remove(path.c_str()); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_LoadZCMFile(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        auto doc = loadZCMFile(f.path);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}
BENCHMARK(BM_LoadZCMFile)->Unit(benchmark::kMillisecond);

void BM_ReadAll(benchmark::State& state) {
    auto& f = fixture();
    TZCMFile doc;
    for (auto _ : state) {
        auto root = doc.readAll(f.text, "MAINGROUP");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond);

void BM_Lookups(benchmark::State& state) {
    auto doc = loadZCMFile(fixture().path);
    int g = 0;
    for (auto _ : state) {
        const std::string base = "LEVEL" + std::to_string(g % 500);
        benchmark::DoNotOptimize(doc->getFloat(base + "::time", 0));
        benchmark::DoNotOptimize(doc->getString(base + "::tiles::row8", 0));
        ++g;
    }
}
BENCHMARK(BM_Lookups);

}  // namespace

BENCHMARK_MAIN();
