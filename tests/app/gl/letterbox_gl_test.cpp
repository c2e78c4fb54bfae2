// The letterbox in a real window (Xvfb in the test run): a 1152x960 window
// fits the 1024x768 screen at 9/8 with 48-pixel bars above and below, the
// shape a 5:4 display gives in full screen. What the screen shows must sit on
// exactly its own pixels: the fade covers all of them, and the pause picture
// puts the paused frame back where it was.
#include "gl_window.h"
#include "app/aspect.h"
#include "app/ekran.h"
#include "app/frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kW = 1152, kH = 960, kTop = 48, kBottom = 912;

struct RGB {
    int r, g, b;
};

RGB at(const plat::Pixmap& pm, int x, int y) {
    const uint32_t p = pm.at(x, y);
    return {int(plat::pixelR(p)), int(plat::pixelG(p)), int(plat::pixelB(p))};
}

class LetterboxGL : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
        plat::selectBackend(plat::BackendKind::GL);
        plat::headless::reset();
        plat::gl::setDialogsEnabled(false);
        ASSERT_TRUE(plat::graphics(kW, kH, 0, 60)) << "no GL window";
        resetAspect();
        SetAspectColor(0, 0, 0);
        SetAspectResolution(1024, 768, 3);
        ASSERT_NEAR(aspectState().offsetY, 42.667f, 1e-3);
    }
    void TearDown() override {
        resetAspect();
        plat::endGraphics();
        plat::headless::reset();
        plat::selectBackend(plat::BackendKind::Headless);
    }
    // A frame with detail down to single pixels: 8-pixel checks of six
    // colours, one-unit lines along each edge, and a frame drawn well past
    // the screen so that anything the viewport lets through shows.
    static void drawBusyFrame() {
        AspectCls();
        plat::setBlend(plat::Blend::Solid);
        plat::setAlpha(1);
        plat::setColor(250, 250, 250);
        plat::drawRect(-200, -200, 1424, 1168);
        const int colours[6][3] = {{230, 40, 40}, {40, 200, 60}, {50, 80, 230},
                                   {240, 220, 30}, {200, 60, 210}, {30, 210, 220}};
        for (int y = 8; y < 760; y += 8)
            for (int x = 8; x < 1016; x += 8) {
                const int* c = colours[((x / 8) * 7 + (y / 8) * 3) % 6];
                plat::setColor(c[0], c[1], c[2]);
                plat::drawRect(float(x), float(y), 8, 8);
            }
        plat::setColor(20, 20, 20);
        plat::drawRect(0, 0, 1024, 1);
        plat::drawRect(0, 767, 1024, 1);
        plat::drawRect(0, 0, 1, 768);
        plat::drawRect(1023, 0, 1, 768);
        plat::setBlend(plat::Blend::Alpha);
    }
};

TEST_F(LetterboxGL, AFullFadeCoversEveryPixelOfTheScreenAndNothingShowsAboveIt) {
    drawBusyFrame();
    TEkran screen;
    screen.fade = 1;
    screen._drawFade();
    auto shot = plat::grabPixmap();
    ASSERT_TRUE(shot);
    plat::savePixmapPNG(*shot, BRINDLEMOOR_TEST_BINARY_DIR "/letterbox_fade.png");
    int lit = 0, firstLitRow = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const RGB c = at(*shot, x, y);
            if (c.r + c.g + c.b > 0) {
                if (firstLitRow < 0) firstLitRow = y;
                ++lit;
            }
        }
    EXPECT_EQ(lit, 0) << "first lit row " << firstLitRow;
}

TEST_F(LetterboxGL, PausePictureIsThePausedFrameDimmedPixelForPixel) {
    drawBusyFrame();
    auto paused = plat::grabPixmap();
    ASSERT_TRUE(paused);
    // The frame before it, the bars included, is what the player saw.
    EXPECT_EQ(at(*paused, 500, kTop - 1).r, 0);
    EXPECT_EQ(at(*paused, 500, kTop).r, 20);
    EXPECT_EQ(at(*paused, 500, kBottom - 1).r, 20);
    EXPECT_EQ(at(*paused, 500, kBottom).r, 0);

    const plat::ImageRef snap = pauseSnapshot();
    ASSERT_TRUE(snap);
    AspectCls();
    pauseTxt.clear();
    drawPausePass(snap, 0);
    auto shown = plat::grabPixmap();
    ASSERT_TRUE(shown);
    plat::savePixmapPNG(*shown, BRINDLEMOOR_TEST_BINARY_DIR "/letterbox_pause.png");
    int wrong = 0;
    std::string first;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const RGB want = at(*paused, x, y), got = at(*shown, x, y);
            // half-black over the picture: each channel halves
            const bool ok = std::abs(got.r - want.r / 2) <= 2 && std::abs(got.g - want.g / 2) <= 2 &&
                            std::abs(got.b - want.b / 2) <= 2;
            if (!ok && wrong++ == 0)
                first = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got.r) + " " +
                        std::to_string(got.g) + " " + std::to_string(got.b) + " for " +
                        std::to_string(want.r) + " " + std::to_string(want.g) + " " + std::to_string(want.b);
        }
    EXPECT_EQ(wrong, 0) << "first at " << first;
}

}  // namespace
