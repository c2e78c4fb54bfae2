// Sound effects keep their Ogg bytes until first played: the first start of
// each decodes it then, on the caller's thread. For every effect of the
// assembled sfx folder, loaded afresh each iteration, the time of its first
// cue (the decode included) and of a cue once decoded. Counters: first_ms
// and again_ms of the effect (medians of the runs), and its file_kb.
// The costliest effect bounds what a first play adds to its frame; SDL's
// dummy audio driver stands in for a device.
#include "platform/audio.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

fs::path sfxFolder() { return fs::path(plat::executablePath()).parent_path().parent_path() / "bin" / "sfx"; }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void BM_EffectFirstPlay(benchmark::State& state, const fs::path& file) {
    std::vector<double> firsts, agains;
    for (auto _ : state) {
        state.PauseTiming();
        plat::SoundRef s = plat::loadSound(file.string());
        if (!s) {
            state.SkipWithError("cannot load the effect");
            return;
        }
        state.ResumeTiming();
        auto start = Clock::now();
        plat::Channel first = plat::cueSound(s);
        const double ms = msSince(start);
        start = Clock::now();
        plat::Channel second = plat::cueSound(s);
        agains.push_back(msSince(start));
        plat::stopChannel(first);
        plat::stopChannel(second);
        state.SetIterationTime(ms / 1000.0);
        firsts.push_back(ms);
    }
    state.counters["first_ms"] = median(firsts);
    state.counters["again_ms"] = median(agains);
    state.counters["file_kb"] = double(fs::file_size(file)) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!plat::openAudio()) return 1;
    std::vector<fs::path> files;
    if (fs::is_directory(sfxFolder()))
        for (const auto& e : fs::directory_iterator(sfxFolder()))
            if (e.path().extension() == ".ogg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        benchmark::RegisterBenchmark(("BM_EffectFirstPlay/" + f.stem().string()).c_str(), BM_EffectFirstPlay, f)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    plat::closeAudio();
    return 0;
}
