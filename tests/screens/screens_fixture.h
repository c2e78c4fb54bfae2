// Shared set-up of the front-end tests: a headless 1024x768 screen, the
// assembled resource folder, and helpers that press, type and click between
// frames of a screen's loop.
#pragma once

#include "app/app_fixture.h"
#include "app/startup.h"
#include "gui/gui.h"
#include "gui/services.h"
#include "platform/headless.h"

#include <functional>

class ScreensTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        openScreen();
        plat::headless::setAutoAdvance(5);
    }
    void TearDown() override {
        resetGuiServices();
        ShellTest::TearDown();
    }
    // Puts the pointer on the middle of a widget and clicks it: a press and
    // its release there, both seen by the next frame.
    static void clickOn(const TGuiRef& gui, const std::string& id) {
        auto w = gui->getItem(id);
        ASSERT_TRUE(w) << id;
        click((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
    }
    static void click(float x, float y) {
        plat::headless::setMouse(x, y);
        plat::headless::pressMouse(1);
        plat::headless::releaseMouse(1);
    }
    // Runs frame() until it reports the end, calling act(frameNumber) before
    // each frame; false when it has not ended within `limit` frames.
    static bool run(const std::function<bool()>& frame, const std::function<void(int)>& act, int limit = 2000) {
        for (int n = 0; n < limit; ++n) {
            if (act) act(n);
            const bool done = frame();
            plat::headless::releaseMouse(1);
            if (done) return true;
        }
        return false;
    }
};
