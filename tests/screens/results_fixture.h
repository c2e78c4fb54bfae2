// Shared set-up of the result screen tests: a fake game screen beneath, an
// active profile, fixed-width fonts, button layouts made on the spot, and a
// frame clock at exactly one reference frame per frame.
#pragma once

#include "screens_fixture.h"

#include "board/level.h"
#include "core/timing.h"
#include "profiles/manager.h"
#include "screens/resultgame.h"

#include <fstream>

class FakeGame : public TResultGame {
public:
    TLevel lvl;
    int draws = 0, updates = 0;
    std::string timeLeft = "1:00";
    TLevel* level() override { return &lvl; }
    void draw() override { ++draws; }
    void updateFromOtherScreen() override { ++updates; }
    std::string getTimeLeft() override { return timeLeft; }
};

class ResultTest : public ScreensTest {
protected:
    FakeGame game;
    plat::FontRef font = plat::headless::makeFixedFont(10, 20);

    void SetUp() override {
        ScreensTest::SetUp();
        plat::headless::setAutoAdvance(0);
        plat::headless::setClock(100000);
        deltaTime.SetFPS(62.5f);   // 16 ms a frame is exactly one reference frame
        deltaUpdate();
        resultGame = &game;
        profileManager.profile = std::make_shared<TProfile>();
    }
    void TearDown() override {
        profileManager.profile.reset();
        resultGame = nullptr;
        deltaTime.SetFPS(60);
        ScreensTest::TearDown();
    }
    // A layout with a 100x40 button per id, side by side from (100, 600).
    TGuiRef layout(const std::vector<std::string>& ids) {
        auto pm = plat::createPixmap(100, 40, plat::packRGBA(200, 120, 60, 255));
        plat::savePixmapPNG(*pm, (tmp / "btn.png").string());
        std::ofstream gui(tmp / "test.gui");
        int x = 100;
        for (const auto& id : ids) {
            gui << "BUTTON " << id << " {\n    TYP = SIMPLE_BUTTON\n    GFX = btn.png\n    POSITION = \"" << x
                << " 600\"\n}\n\n";
            x += 200;
        }
        gui.close();
        return loadGui((tmp / "test.gui").string());
    }
    // One frame after 16 ms.
    template <class F>
    static auto tick(F&& frame) {
        plat::headless::advanceClock(16);
        auto r = frame();
        plat::headless::releaseMouse(1);
        return r;
    }
    // Frames until done (true) or `limit` frames (false); act(n) before each.
    template <class F>
    static bool runFrames(F&& frame, const std::function<void(int)>& act, int limit = 3000) {
        for (int n = 0; n < limit; ++n) {
            if (act) act(n);
            if (tick(frame)) return true;
        }
        return false;
    }
    static std::vector<plat::headless::DrawCall> textsDrawn() {
        std::vector<plat::headless::DrawCall> out;
        for (const auto& c : plat::headless::drawLog())
            if (c.kind == plat::headless::DrawCall::Text) out.push_back(c);
        return out;
    }
    // The last frame's draw calls: from the last Flip but one.
    static std::vector<plat::headless::DrawCall> lastFrame() {
        const auto& log = plat::headless::drawLog();
        size_t end = log.size(), start = 0;
        int flips = 0;
        for (size_t i = log.size(); i-- > 0;) {
            if (log[i].kind != plat::headless::DrawCall::Flip) continue;
            if (++flips == 1) end = i;
            else { start = i + 1; break; }
        }
        return {log.begin() + long(start), log.begin() + long(end)};
    }
};
