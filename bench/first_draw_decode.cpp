// What a screen's first frame adds now that pictures are decoded when first
// drawn: for each folder of the assembled gfx/gui (one screen's art each),
// every picture in it loaded as the screens load them, then all of their
// pixels decoded, as a first frame drawing all of them at once would.
// Counters: decode_ms of the folder (the time column too), pictures, and
// file_kb kept until then against decoded_kb after. The costliest folder is
// the bound on a first frame's pause from decoding (the upload comes on top).
// BM_FirstDrawAhead/<folder>/<lead ms>: the same first draw when the folder's
// pictures were asked of the decoding workers `lead` ms before it (333: the
// fade out of the screen before, 20 frames at 60 Hz; 0: asked as the screen
// starts, the workers and the first draw decoding side by side).
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path guiFolder() {
    return fs::path(plat::executablePath()).parent_path().parent_path() / "bin" / "gfx" / "gui";
}

std::vector<std::string> picturesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".png" || ext == ".jpg")) out.push_back(e.path().string());
    }
    return out;
}

void BM_FirstDrawDecode(benchmark::State& state, const fs::path& dir, int leadMs) {
    plat::selectBackend(plat::BackendKind::Headless);
    const auto files = picturesIn(dir);
    double fileKb = 0, decodedKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<plat::ImageRef> images;
        for (const auto& f : files)
            if (auto img = plat::loadImage(f)) images.push_back(img);
        fileKb = 0;
        for (const auto& f : files) fileKb += double(fs::file_size(f)) / 1024.0;
        if (leadMs >= 0) {
            plat::decodeAhead(images);
            std::this_thread::sleep_for(std::chrono::milliseconds(leadMs));
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& img : images) img->sheet->restore();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        decodedKb = 0;
        for (const auto& img : images) decodedKb += double(img->sheet->rgba.size()) * 4 / 1024.0;
        state.counters["decode_ms"] = ms;
        state.PauseTiming();
        plat::waitForDecodeAhead();   // nothing left over for the next round
        state.ResumeTiming();
    }
    state.counters["pictures"] = double(files.size());
    state.counters["file_kb"] = fileKb;
    state.counters["decoded_kb"] = decodedKb;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const fs::path gui = guiFolder();
    if (!fs::is_directory(gui)) {
        std::fprintf(stderr, "no assembled resources at %s\n", gui.c_str());
        return 1;
    }
    std::vector<fs::path> dirs;
    for (const auto& e : fs::directory_iterator(gui))
        if (e.is_directory() && e.path().filename().string()[0] != '_') dirs.push_back(e.path());
    std::sort(dirs.begin(), dirs.end());
    for (const auto& d : dirs) {
        const std::string name = d.filename().string();
        benchmark::RegisterBenchmark(("BM_FirstDrawDecode/" + name).c_str(),
                                     [d](benchmark::State& s) { BM_FirstDrawDecode(s, d, -1); })
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        for (int lead : {0, 333})
            benchmark::RegisterBenchmark(("BM_FirstDrawAhead/" + name + "/" + std::to_string(lead)).c_str(),
                                         [d, lead](benchmark::State& s) { BM_FirstDrawDecode(s, d, lead); })
                ->Iterations(5)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
