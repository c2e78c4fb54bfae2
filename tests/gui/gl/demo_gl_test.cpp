// The demonstration layout in a real window (Xvfb in the test run): drawn by
// the GL backend, a scripted click reports its id, and a screenshot is kept
// beside the test (demo_screenshot.png) to look at.
#include "gl_window.h"
#include "core/timing.h"
#include "gui/toolkit.h"
#include "platform/gl_stats.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct RGB {
    int r, g, b;
};

RGB pixel(const plat::Pixmap& pm, int x, int y)
{
    const uint32_t p = pm.at(x, y);
    return {int(plat::pixelR(p)), int(plat::pixelG(p)), int(plat::pixelB(p))};
}

int distance(RGB a, RGB b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class DemoGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
        ASSERT_TRUE(openTestGLWindow()) << "no GL window";
        plat::setVirtualResolution(1024, 768);
        plat::setViewport(0, 0, 1024, 768);
        plat::setClsColor(126, 200, 240);
        resetGuiServices();
        mouse = TMouse();
        ZGM_ThemesList.clear();
        TTheme::_theme = nullptr;
        startDir = plat::currentDir();
        ASSERT_TRUE(plat::changeDir(BRINDLEMOOR_RUNTIME_DIR));
    }
    void TearDown() override
    {
        if (!startDir.empty())
            plat::changeDir(startDir);
        plat::endGraphics();
        plat::headless::reset();
        plat::selectBackend(plat::BackendKind::Headless);
    }
    // One frame as a screen runs it; the pointer and buttons are scripted.
    void frame(TGui& gui, float x, float y, bool press = false)
    {
        plat::pollSystem();
        plat::headless::setMouse(x, y);
        if (press)
            plat::headless::pressMouse(1);
        else
            plat::headless::releaseMouse(1);
        deltaUpdate();
        mouse.update();
        gui.update();
        plat::cls();
        gui.draw();
        mouse.draw();
    }
    std::string startDir;
};

TEST_F(DemoGL, DemoLayoutDrawsAndAnswersAClick)
{
    loadGuiTheme("temat1", "gfx/gui/window/temat1.txt", nullptr);
    loadGuiTheme("temat2", "gfx/gui/window/temat.txt", nullptr);
    mouse.loadCursor("paw", "gfx/gui/demo/pawCursor.png", 16, 16, 2, 400);
    auto gui = loadGui("gfx/gui/demo/demo.gui");
    ASSERT_EQ(gui->_listaObiektow.size(), 15u);

    // The bone button clicked: its id is reported.
    auto bone = gui->getItemAs<TButton>("bone");
    frame(*gui, bone->dim->x, bone->dim->y);
    plat::flip(0);
    frame(*gui, bone->dim->x, bone->dim->y, true);
    plat::flip(0);
    frame(*gui, bone->dim->x, bone->dim->y);   // released over it
    EXPECT_EQ(gui->clickedItem("bone"), 1);
    plat::flip(0);

    // Open the Game menu and rest on "More treats". The pointer cannot be on
    // the star too, so the star's glow is set by hand for the picture.
    auto bar = gui->getItemAs<TBelka>("menu");
    auto game = bar->_menusList[0];
    const float tx = game->rect->x + 5, ty = game->rect->y + 5;
    frame(*gui, tx, ty, true);
    plat::flip(0);
    // The boxes fade in by the real clock: the pointer rests until the menu's
    // box and lines are wholly in, however many frames that takes.
    auto hover = [&](float x, float y, const TMenu& menu) {
        int frames = 0;
        const auto opened = [&] {
            return frames >= 25 && menu._boxA == 1 &&
                   std::all_of(menu._barTitles.begin(), menu._barTitles.end(), [](const auto& t) { return t->_alpha == 1; });
        };
        EXPECT_TRUE(stepUntil([&] {
            frame(*gui, x, y);
            plat::flip(0);
            ++frames;
        }, opened)) << menu.title << " never opened";
    };
    hover(tx, ty, *game);
    auto more = std::dynamic_pointer_cast<TMenu>(game->_barTitles[2]);
    ASSERT_TRUE(more);
    hover(more->rect->x + 30, more->rect->y + 8, *more);
    auto star = gui->getItemAs<TButton>("star");
    star->_buttonAlpha = 1;
    auto wave = gui->getItemAs<TButton>("wave");
    wave->_textScale[2] = 2.0f;
    gui->getItemAs<TTextEntry>("name")->setTxt("Biscuit");
    frame(*gui, more->rect->x + 30, more->rect->y + 8);
    star->_buttonAlpha = 1;
    plat::cls();
    gui->draw();
    mouse.draw();

    auto shot = plat::grabPixmap();
    ASSERT_TRUE(shot);
    plat::savePixmapPNG(*shot, std::string(BRINDLEMOOR_TEST_BINARY_DIR) + "/demo_screenshot.png");
    plat::flip(0);

    ASSERT_EQ(shot->width, 1024);
    // The wooden window's cream inside, the bar's sunny strip, the sky behind.
    EXPECT_LT(distance(pixel(*shot, 150, 560), {255, 244, 220}), 30);
    EXPECT_LT(distance(pixel(*shot, 900, 18), {255, 212, 94}), 40);
    EXPECT_LT(distance(pixel(*shot, 40, 740), {126, 200, 240}), 10);
    // The play button's green.
    EXPECT_LT(distance(pixel(*shot, 232, 320), {139, 211, 107}), 40);
    // The open box of the menu is drawn (cream) below the Game title.
    EXPECT_LT(distance(pixel(*shot, static_cast<int>(game->_comRect->x + game->_comRect->w) - 12,
                             static_cast<int>(game->_comRect->y) + 12),
                       {255, 244, 220}),
              40);
}

}  // namespace
