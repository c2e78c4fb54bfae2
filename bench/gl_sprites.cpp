// Frames of the GL backend under load: 2,000 textured, rotated, alpha-blended
// sprites plus 200 lines of text per frame. Needs a display (Xvfb will do).
#include "platform/gl_stats.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

plat::ImageRef makeSprite() {
    plat::ImageRef img = plat::createImage(32, 32, 1, plat::IMG_FILTERED);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int dx = x - 16, dy = y - 16;
            const int a = dx * dx + dy * dy < 15 * 15 ? 255 : 0;
            const uint8_t px[4] = {uint8_t(128 + x * 4), uint8_t(128 + y * 4), 200, uint8_t(a)};
            std::memcpy(&img->sheet->at(x, y), px, 4);
        }
    }
    plat::imageChanged(img);
    plat::midHandleImage(img);
    return img;
}

bool openScreen(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return false;
    }
    plat::selectBackend(plat::BackendKind::GL);
    if (!plat::graphicsOpen() && !plat::graphics(1024, 768, 0, 60)) {
        state.SkipWithError("no GL window");
        return false;
    }
    return true;
}

void BM_SpritesAndText(benchmark::State& state) {
    if (!openScreen(state)) return;
    const int sprites = int(state.range(0)), lines = int(state.range(1));
    plat::ImageRef sprite = makeSprite();
    // The assembled resource folder, from there or from bench/ beside it; else the built-in font.
    plat::FontRef font = plat::loadFont("gfx/fonts/Bookman.ttf", 14);
    if (!font)
        font = plat::loadFont(plat::extractDir(plat::executablePath()) + "/../bin/gfx/fonts/Bookman.ttf", 14);
    plat::setFont(font);
    std::string text = "The quick brown puppy jumps over the lazy cat 0123456789";
    int frame = 0;
    double drawCalls = 0, uploads = 0;
    for (auto _ : state) {
        plat::resetDrawState();
        plat::setClsColor(30, 40, 60);
        plat::cls();
        plat::setAlpha(0.8f);
        for (int i = 0; i < sprites; ++i) {
            plat::setRotation(float((i * 13 + frame * 3) % 360));
            plat::setScale(0.75f + float(i % 4) * 0.25f, 0.75f + float(i % 4) * 0.25f);
            plat::setColor(255, (i * 7) % 256, (i * 11) % 256);
            plat::drawImage(sprite, float((i * 37 + frame) % 1024), float((i * 53) % 768));
        }
        plat::resetDrawState();
        for (int i = 0; i < lines; ++i) plat::drawText(text, float(i % 3) * 340, float(i % 48) * 16);
        plat::flip(0);
        drawCalls += plat::gl::drawCallsLastFrame();
        uploads += plat::gl::lastFrameStats().textureUploads;
        ++frame;
    }
    state.counters["drawCalls/frame"] = benchmark::Counter(drawCalls / double(frame > 0 ? frame : 1));
    state.counters["uploads/frame"] = benchmark::Counter(uploads / double(frame > 0 ? frame : 1));
    state.counters["frames/s"] = benchmark::Counter(double(frame), benchmark::Counter::kIsRate);
}
// The full load, then sprites alone, text alone and an empty frame (clear + swap).
BENCHMARK(BM_SpritesAndText)
    ->Args({2000, 200})
    ->Args({2000, 0})
    ->Args({0, 200})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Plain frames paced as the game paces them (flip's default wait) in a
// 60 Hz window: the clock should hold them at the display's rate, not far
// below it. frames/s near 60 is right; well under it, the pacing waits too
// long (or the machine is busy).
void BM_PacedFrames(benchmark::State& state) {
    if (!openScreen(state)) return;
    int frame = 0;
    for (auto _ : state) {
        plat::cls();
        plat::drawRect(float(frame % 200), 10, 20, 20);
        plat::flip();
        ++frame;
    }
    state.counters["frames/s"] = benchmark::Counter(double(frame), benchmark::Counter::kIsRate);
    state.SetLabel("display 60 Hz");
}
BENCHMARK(BM_PacedFrames)->Iterations(180)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
