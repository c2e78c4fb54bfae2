// Letterbox fitting, the mode ladder and the mouse mapping.
#include "app/aspect.h"

#include "platform/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class AspectTest : public ::testing::Test {
protected:
    std::vector<TModeRequest> asked;
    std::vector<TModeRequest> refused;   // requests the fake display turns down

    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        resetAspect();
        aspectGraphicsOpener() = [this](int w, int h, int depth, int hz) {
            asked.push_back({w, h, depth});
            for (const auto& r : refused)
                if (r.w == w && r.h == h && r.depth == depth) return false;
            return plat::graphics(w, h, depth, hz);
        };
        aspectFailureHook() = nullptr;
    }
    void TearDown() override {
        aspectGraphicsOpener() = [](int w, int h, int d, int hz) { return plat::graphics(w, h, d, hz); };
        aspectFailureHook() = nullptr;
    }
    void fit(int gw, int gh, int mode) {
        ASSERT_TRUE(plat::graphics(gw, gh, 0, 60));
        SetAspectResolution(1024, 768, mode);
    }
};

bool sameLadder(const std::vector<TModeRequest>& a, const std::vector<TModeRequest>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].w != b[i].w || a[i].h != b[i].h || a[i].depth != b[i].depth) return false;
    return true;
}

TEST_F(AspectTest, LetterboxFitsTheVirtualScreenIntoEveryMode) {
    // The viewport starts on the unit whose edge is the screen's first pixel
    // (see ViewportClipsToTheScreensOwnPixels), not on the truncated offset.
    struct Row { int gw, gh; float W, H, offX, offY; int vx, vy, vw; };
    const std::vector<Row> rows = {
        {1024, 768, 1024, 768, 0, 0, 0, 0, 1024},
        {800, 600, 1024, 768, 0, 0, 0, 0, 1024},
        {640, 480, 1024, 768, 0, 0, 0, 0, 1024},
        {1920, 1080, 1365.3334f, 768, 170.6667f, 0, 171, 0, 1024},
        {1440, 900, 1228.8f, 768, 102.4f, 0, 103, 0, 1024},
        {1280, 1024, 1024, 819.2f, 0, 25.6f, 0, 26, 1024},
        {1366, 768, 1366, 768, 171, 0, 171, 0, 1024},
        {819, 614, 1024.4169f, 768, 0.20845f, 0, 0, 0, 1025},
    };
    for (const Row& r : rows) {
        fit(r.gw, r.gh, 3);
        SCOPED_TRACE(std::to_string(r.gw) + "x" + std::to_string(r.gh));
        EXPECT_NEAR(plat::virtualWidth(), r.W, 1e-3);
        EXPECT_NEAR(plat::virtualHeight(), r.H, 1e-3);
        EXPECT_NEAR(aspectState().offsetX, r.offX, 1e-3);
        EXPECT_NEAR(aspectState().offsetY, r.offY, 1e-3);
        int x, y, w, h;
        plat::getViewport(x, y, w, h);
        EXPECT_EQ(x, r.vx);
        EXPECT_EQ(y, r.vy);
        EXPECT_EQ(w, r.vw);
        EXPECT_EQ(h, 768);
        float ox, oy;
        plat::getOrigin(ox, oy);
        EXPECT_EQ(ox, aspectState().offsetX);   // fraction kept
        EXPECT_EQ(oy, aspectState().offsetY);
        EXPECT_EQ(AspectResolutionWidth(), 1024.0f);
        EXPECT_EQ(AspectResolutionHeight(), 768.0f);
    }
}

// The viewport is clipped in whole pixels: each edge, divided by the units per
// pixel and rounded down, must be the pixel where the 1024x768 screen's own
// drawing starts or ends, or a full-screen fade leaves a strip of the frame
// before it showing along that edge.
TEST_F(AspectTest, ViewportClipsToTheScreensOwnPixels) {
    struct Row { int gw, gh; int x0, x1, y0, y1; };
    const std::vector<Row> rows = {
        {1024, 768, 0, 1024, 0, 768},   {1280, 1024, 0, 1280, 32, 992},
        {1920, 1080, 240, 1680, 0, 1080}, {1440, 900, 120, 1320, 0, 900},
        {1280, 800, 107, 1173, 0, 800}, {1680, 1050, 140, 1540, 0, 1050},
        {1366, 768, 171, 1195, 0, 768}, {800, 600, 0, 800, 0, 600},
        {819, 614, 0, 819, 0, 614},
    };
    for (const Row& r : rows) {
        fit(r.gw, r.gh, 3);
        SCOPED_TRACE(std::to_string(r.gw) + "x" + std::to_string(r.gh));
        const float fx = plat::virtualWidth() / float(r.gw), fy = plat::virtualHeight() / float(r.gh);
        auto pixel = [](int v, float f, int limit) { return std::clamp(int(std::floor(float(v) / f)), 0, limit); };
        int x, y, w, h;
        plat::getViewport(x, y, w, h);
        EXPECT_EQ(pixel(x, fx, r.gw), r.x0);
        EXPECT_EQ(pixel(x + w, fx, r.gw), r.x1);
        EXPECT_EQ(pixel(y, fy, r.gh), r.y0);
        EXPECT_EQ(pixel(y + h, fy, r.gh), r.y1);
        // and the screen's drawing, from the origin, starts on those same pixels
        float ox, oy;
        plat::getOrigin(ox, oy);
        EXPECT_EQ(int(std::ceil(ox / fx - 0.5f)), r.x0);
        EXPECT_EQ(int(std::ceil(oy / fy - 0.5f)), r.y0);
    }
}

TEST_F(AspectTest, OtherModeBits) {
    // Mode 1 keeps the current mode.
    fit(1920, 1080, 3);
    SetAspectResolution(1024, 768, 1);
    EXPECT_EQ(aspectState().mode, 3);
    // Mode 7: whole-number scale, 800x600 shows the centre cut on all sides.
    fit(800, 600, 7);
    EXPECT_EQ(plat::virtualWidth(), 800.0f);
    EXPECT_EQ(aspectState().offsetX, -112.0f);
    EXPECT_EQ(aspectState().offsetY, -84.0f);
    // Mode 2: shape kept, nothing clipped.
    fit(1920, 1080, 2);
    int x, y, w, h;
    plat::getViewport(x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 1366);   // 1365.33 rounded up
    EXPECT_EQ(h, 768);
    // Mode 0: stretched, no offsets.
    fit(1920, 1080, 0);
    EXPECT_EQ(plat::virtualWidth(), 1024.0f);
    EXPECT_EQ(aspectState().offsetX, 0.0f);
}

TEST_F(AspectTest, EveryFrameClearsTheWholeBackBufferBordersIncluded) {
    fit(1920, 1080, 3);
    SetAspectColor(255, 0, 0);
    plat::headless::clearDrawLog();
    AspectCls();
    std::vector<plat::headless::DrawCall> clears;
    for (const auto& c : plat::headless::drawLog())
        if (c.kind == plat::headless::DrawCall::Cls) clears.push_back(c);
    ASSERT_EQ(clears.size(), 2u);
    // Borders first, in the border colour, over more than the whole area...
    EXPECT_EQ(clears[0].r, 255);
    EXPECT_EQ(clears[0].x, 0);
    EXPECT_GE(clears[0].w, 1366);
    EXPECT_GE(clears[0].h, 768);
    // ...then the virtual screen in the clear colour.
    EXPECT_EQ(clears[1].r, 0);
    EXPECT_EQ(clears[1].x, 171);
    EXPECT_EQ(clears[1].w, 1024);
    // The letterbox viewport is back.
    int x, y, w, h;
    plat::getViewport(x, y, w, h);
    EXPECT_EQ(x, 171);
    EXPECT_EQ(w, 1024);
}

TEST_F(AspectTest, MouseMapsIntoTheVirtualScreenUnclamped) {
    fit(1920, 1080, 3);
    const float perPixel = plat::virtualWidth() / 1920.0f;
    plat::headless::setMouse(0, 0);
    EXPECT_NEAR(AspectMouseX(), -170.667f, 1e-3);
    EXPECT_EQ(static_cast<int>(AspectMouseX()), -170);
    plat::headless::setMouse(1919 * perPixel, 767);
    EXPECT_NEAR(AspectMouseX(), 1193.96f, 1e-2);
    EXPECT_EQ(AspectMouseY(), 767.0f);
    MoveAspectMouse(512, 384);
    EXPECT_NEAR(plat::mouseX(), 512 + 170.667f, 1e-2);
}

// A click queued over a mode switch (made quicker than the frames on the
// old window, read after) lands where it was made on the game, whatever the
// new mode's bars.
TEST_F(AspectTest, AClickQueuedOverANewModeLandsWhereItWasMade) {
    fit(1024, 768, 3);
    plat::headless::setMouse(500, 300);
    plat::headless::pressMouse(1);
    plat::headless::releaseMouse(1);
    fit(1920, 1080, 3);
    std::vector<float> at;
    for (int frame = 0; frame < 3; ++frame) {
        plat::pollSystem();
        for (const plat::InputEvent& e : plat::takeInput())
            if (e.kind != plat::InputEvent::Move) at.push_back(e.x - aspectState().offsetX);
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 500, 1e-3);
    EXPECT_NEAR(at[1], 500, 1e-3);
    EXPECT_NEAR(AspectMouseX(), 500, 1e-3);
}

TEST_F(AspectTest, ViewportAndOriginHelpers) {
    fit(1920, 1080, 3);
    SetAspectViewport(0, 100, 2000, 100);   // cut to the virtual screen
    int x, y, w, h;
    plat::getViewport(x, y, w, h);
    EXPECT_EQ(x, 170);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(w, 1024);   // 1194.67 - 170
    EXPECT_EQ(h, 100);
    GetAspectViewport(x, y, w, h);
    EXPECT_EQ(x, 0);      // 170 - 170.67 truncated
    SetAspectOrigin(10, 20);
    float ox, oy;
    GetAspectOrigin(ox, oy);
    EXPECT_NEAR(ox, 10, 1e-4);
    EXPECT_NEAR(oy, 20, 1e-4);
}

TEST_F(AspectTest, LadderFollowsDesktopAndSwitches) {
    struct Row { int dw, dh, full, wide; std::vector<TModeRequest> ladder; };
    const std::vector<Row> rows = {
        {1920, 1080, 1, 1, {{1920, 1080, 32}, {1920, 1080, 32}}},
        {1920, 1080, 1, 0, {{1024, 768, 32}, {800, 600, 32}}},
        {1280, 1024, 0, 0, {{1024, 768, 0}, {819, 614, 0}}},   // never a 0x0 window
        {1280, 1024, 0, 1, {{1024, 768, 0}, {819, 614, 0}}},
        {1366, 768, 0, 0, {{819, 614, 0}}},
        {1024, 600, 0, 0, {{640, 480, 0}}},
    };
    for (const Row& r : rows) {
        _START_DESCTOP_WIDTH = r.dw;
        _START_DESCTOP_HEIGHT = r.dh;
        EXPECT_TRUE(sameLadder(aspectLadder(1024, 768, r.full, r.wide), r.ladder))
            << r.dw << "x" << r.dh << " full " << r.full << " wide " << r.wide;
    }
}

TEST_F(AspectTest, OpeningStopsAtTheFirstModeThatOpens) {
    _START_DESCTOP_WIDTH = 1920;
    _START_DESCTOP_HEIGHT = 1080;
    refused = {{1024, 768, 32}};
    testing::internal::CaptureStdout();
    openScreenASPECT(1024, 768, 1, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(sameLadder(asked, {{1024, 768, 32}, {800, 600, 32}}));
    EXPECT_EQ(plat::graphicsWidth(), 800);
    EXPECT_EQ(plat::virtualWidth(), 1024.0f);   // no borders at 4:3
    EXPECT_EQ(out, plat::driverName() + "\n");
}

TEST_F(AspectTest, NoModeAtAllShowsTheMessageAndEndsWithStatusZero) {
    _START_DESCTOP_WIDTH = 1920;
    _START_DESCTOP_HEIGHT = 1080;
    refused = {{1920, 1080, 32}};
    aspectFailureHook() = [] { fprintf(stderr, "failure hook ran\n"); };
    EXPECT_EXIT(openScreenASPECT(1024, 768, 1, 1), testing::ExitedWithCode(0), "failure hook ran");
    EXPECT_EXIT(openScreenASPECT(1024, 768, 1, 1), testing::ExitedWithCode(0),
                "could not initialize required graphics mode");
}

}  // namespace
