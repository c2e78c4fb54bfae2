// The game's theme files and the demonstration layout, read from the
// assembled resource folder and driven headless.
#include "fixture.h"

using namespace guitest;
using plat::headless::DrawCall;

// Loads the real theme and layout files from the resource folder and checks what they produce. One
// test loads the themes and their slider pieces directly; the other builds the demonstration
// layout, draws a frame, then clicks a button and a menu entry. The file paths are relative, so
// set-up moves into that folder, but only after the base class has noted the starting folder that
// its tear-down returns to.
class DemoTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(plat::changeDir(BRINDLEMOOR_RUNTIME_DIR));
    }
};

TEST_F(DemoTest, GameThemesLoadCompleteAsTheLoadingScreenLoadsThem)
{
    auto t1 = loadGuiTheme("temat1", "gfx/gui/window/temat1.txt", nullptr);
    auto t2 = loadGuiTheme("temat2", "gfx/gui/window/temat.txt", nullptr);
    EXPECT_TRUE(messages().empty());
    // The theme loaded last becomes the current one; the earlier one stays reachable by its id.
    EXPECT_EQ(TTheme::_theme, t2);
    EXPECT_EQ(getTheme("temat1", nullptr), t1);
    for (const auto& t : {t1, t2}) {
        for (int i = 0; i < 9; i++) {
            EXPECT_TRUE(t->oknoImg[i]) << t->id << " window piece " << i;
            EXPECT_TRUE(t->rect[i]) << t->id << " box piece " << i;
        }
        for (int i = 0; i < 3; i++)
            EXPECT_TRUE(t->bar[i]) << t->id << " bar piece " << i;
        // With a middle piece one pixel wide, its scale factor equals the number of pixels to
        // fill.
        EXPECT_EQ(plat::imageWidth(t->bar[1]), 1) << "the bar stretches its middle by pixels";
        EXPECT_GT(t->barHeight, 0);
        EXPECT_EQ(t->textRGB->r, 107);
        // The slider pieces come from the same file through a separate load, so they are checked
        // only after this call.
        loadGuiThemeSlider(t, t == t1 ? "gfx/gui/window/temat1.txt" : "gfx/gui/window/temat.txt");
        for (int i = 0; i < 6; i++)
            EXPECT_TRUE(t->suwak[i]) << t->id << " slider piece " << i;
        EXPECT_EQ(t->_suwakImg[0]->cells, 4);
    }
    // A window as big as the virtual screen stretches every piece forward.
    auto w = createZGMWindow("w", 0, 0, 1024, 768, t1, 0, 0, 1, 1);
    for (float s : w->skala)
        EXPECT_GT(s, 0.0f);
}

TEST_F(DemoTest, DemoLayoutBuildsEveryWidgetAndReportsAClick)
{
    auto gui = loadGui("gfx/gui/demo/demo.gui");
    EXPECT_TRUE(messages().empty()) << (messages().empty() ? "" : messages()[0]);
    EXPECT_EQ(plat::currentDir(), plat::realPath(BRINDLEMOOR_RUNTIME_DIR));
    ASSERT_EQ(gui->_fonts.size(), 2u);
    ASSERT_TRUE(gui->_fonts[0]->_font);
    EXPECT_EQ(gui->_themes.size(), 2u);

    struct Expect {
        const char* id;
        int cls;
    };
    const Expect widgets[] = {{"panel", ZGM_window},      {"title", ZGM_text},     {"intro", ZGM_text},
                              {"play", ZGM_button},       {"bone", ZGM_button},    {"star", ZGM_button},
                              {"ball", ZGM_button},       {"fetch", ZGM_button},   {"wave", ZGM_button},
                              {"nameCaption", ZGM_text},  {"name", ZGM_textEntry}, {"treat", ZGM_button},
                              {"fade", ZGM_button},       {"puppy", ZGM_anim},     {"menu", ZGM_bar}};
    // A wrong count must stop the test here, because the loop below indexes both lists by
    // position.
    ASSERT_EQ(gui->_listaObiektow.size(), std::size(widgets));
    for (size_t i = 0; i < std::size(widgets); i++) {
        EXPECT_EQ(gui->_listaObiektow[i]->_id, widgets[i].id);
        EXPECT_EQ(gui->_listaObiektow[i]->_class, widgets[i].cls) << widgets[i].id;
    }
    EXPECT_EQ(gui->getItemAs<TText>("title")->_txt, "Puppy Park Playground");
    EXPECT_EQ(gui->getItemAs<TButton>("ball")->_image->cells, 8);
    EXPECT_EQ(gui->getItemAs<TZGMAnimation>("puppy")->gfx->cells, 4);
    // The buttons fetch and wave are left out: no picture is required of them here.
    for (const char* id : {"play", "bone", "star", "ball", "treat", "fade"})
        EXPECT_TRUE(gui->getItemAs<TButton>(id)->_image) << id;

    // A frame drawn: the window's nine pieces, the bar's strip, the buttons.
    pointAt(900, 740);
    gui->update();
    gui->draw();
    // At least 19 images; a lower bound, so further pictures in the layout do not break the test.
    EXPECT_GE(drawsOf(DrawCall::Image).size(), 9u + 3u + 7u);
    EXPECT_FALSE(drawsOf(DrawCall::Text).empty());
    plat::flip();   // on screen: its buttons take presses

    // A scripted click on the play button reports its id.
    auto play = gui->getItemAs<TButton>("play");
    plat::headless::setMouse(play->dim->x, play->dim->y);
    // Press and release go into separate frames, and the click is read after the release frame.
    plat::headless::pressMouse(1);
    frame(*gui);
    plat::headless::releaseMouse(1);
    frame(*gui);
    EXPECT_EQ(gui->clickedItem("play"), 1);

    // And the menu bar: open Game, choose "New walk".
    auto bar = gui->getItemAs<TBelka>("menu");
    auto game = bar->_menusList[0];
    plat::headless::setMouse(game->rect->x + 5, game->rect->y + 5);
    plat::headless::pressMouse(1);
    frame(*gui);
    plat::headless::releaseMouse(1);
    // The menu's box and lines fade in over several frames, so they get time to open before a line
    // is chosen.
    for (int i = 0; i < 20; i++)
        frame(*gui);
    auto walk = game->_barTitles[0];
    plat::headless::setMouse(walk->rect->x + 5, walk->rect->y + 5);
    // Unlike the button above, a menu line answers to the press itself, so one frame is enough.
    plat::headless::pressMouse(1);
    plat::headless::releaseMouse(1);
    frame(*gui);
    EXPECT_EQ(gui->clickedItem("walk"), 1);
}
