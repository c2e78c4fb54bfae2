// The menu bar: BAR blocks and COMMAND values, layout, the open and close
// rules of its drop-down menus, reports to the container, lookups by path.
#include "fixture.h"

using namespace guitest;
using plat::headless::DrawCall;

namespace {

// Builds a menu bar from layout text, moves a scripted pointer over it and checks what opens,
// closes, is drawn and is reported. The fixture registers a theme and a font before a test loads
// its text, because the bar looks both up while it is built. Each simulated frame updates the
// mouse and then the container, and the tests read the results from the bar, its menus and the
// container's clicked and hovered ids. Pointer positions follow from the layout: the bar stands at
// (100, 40) and the fixed font is 10 by 20 pixels.
const char* kLayout =
    "BAR menu {\n"
    "  POSITION = \"100 40\"  TEMAT = bars  WIDTH = 400  FONT = F\n"
    "  menu file {\n"
    "    TITLE = File\n"
    "    COMMAND = \"new|New\"\n"
    "    COMMAND = \"open|Open\"\n"
    "    sub more { TITLE = More COMMAND = \"deep|Deep\" }\n"
    "  }\n"
    "  menu help {\n"
    "    TITLE = \"Help\"\n"
    "    COMMAND = \"|Nothing\"\n"
    "    COMMAND = \"about|About|F\"\n"
    "    COMMAND = \"odd|Odd|nofont\"\n"
    "  }\n"
    "}\n"
    "WINDOW target { POSITION = \"550 550 100 100\" }\n";

// Makes a theme in memory, so no theme files are needed. Its text and back colours differ in red,
// which lets the drawing test tell which one was used.
TThemeRef barTheme()
{
    auto t = std::make_shared<TTheme>();
    // The layout writes this name in lower case and must still find the theme.
    t->id = "BARS";
    // The ends are 8 wide and the middle is 1, so a bar of width 400 stretches the middle by 400 -
    // 8 - 8 = 384.
    t->bar = {plat::createImage(8, 24), plat::createImage(1, 24), plat::createImage(8, 24)};
    t->barHeight = 24;
    for (auto& r : t->rect)
        r = plat::createImage(6, 6);
    t->textRGB = createRGB(90, 60, 30);
    t->backRGB = createRGB(250, 200, 100);
    t->outLineRGB = createRGB(0, 0, 0);
    return t;
}

}  // namespace

class MenuTest : public GuiTest {
protected:
    void SetUp() override
    {
        // The base set-up empties the theme list and creates the font, so it has to run before
        // both are registered.
        GuiTest::SetUp();
        theme = barTheme();
        ZGM_ThemesList.push_back(theme);
        gui = createGui();
        auto f = std::make_shared<TZGMFont>();
        f->_id = "F";
        f->_font = font;
        gui->_fonts.push_back(f);
    }
    // Loads into the container made in set-up, which already holds font F, and fetches the bar
    // again because a load builds a new one.
    void load(const std::string& text)
    {
        writeFile(path("m.gui"), text);
        gui->Load(path("m.gui"));
        bar = gui->getItemAs<TBelka>("menu");
    }
    // Frames with the pointer at (x, y); the first may carry a press.
    void frames(float x, float y, int n = 1, bool press = false)
    {
        // A button still held is let go in a frame of its own first.
        if (press && plat::mouseDown(1)) {
            // Without this, the next press would continue the old one and not count as new. The
            // pointer has not moved yet, so the release happens at its previous place.
            plat::headless::releaseMouse(1);
            frame(*gui);
        }
        plat::headless::setMouse(x, y);
        for (int i = 0; i < n; i++) {
            // Only the first frame presses. With n = 1 the button is still held on return; with n
            // = 2 the second frame completes a click.
            if (press && i == 0)
                plat::headless::pressMouse(1);
            else
                plat::headless::releaseMouse(1);
            frame(*gui);
        }
    }
    TMenuRef menu(int i) { return bar->_menusList[static_cast<size_t>(i)]; }

    TThemeRef theme;
    TGuiRef gui;
    TBelkaRef bar;
};

TEST_F(MenuTest, BarBlockBuildsMenusEntriesAndLayout)
{
    load(kLayout);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->_class, ZGM_bar);
    EXPECT_EQ(bar->theme, theme);
    EXPECT_EQ(bar->dim->x, 100);
    EXPECT_EQ(bar->dim->h, 24);
    EXPECT_EQ(bar->_widthScale, 384);
    ASSERT_EQ(bar->_menusList.size(), 2u);
    // The message quotes the whole COMMAND value, not just the font's name.
    EXPECT_TRUE(shown("Nie znaleziono czcionki : odd|Odd|nofont"));

    auto file = menu(0);
    EXPECT_EQ(file->title, "File");
    EXPECT_EQ(file->dim->x, 10);
    EXPECT_EQ(file->dim->y, 2);
    // File is four letters of 10 pixels: 10 + 40 + 30 = 80.
    EXPECT_EQ(menu(1)->dim->x, 80) << "10 + width of File + 30";
    EXPECT_EQ(menu(1)->title, "Help");
    EXPECT_EQ(file->_comRect->x, 10);
    EXPECT_EQ(file->_comRect->y, 32);
    EXPECT_EQ(file->_comRect->w, 120);
    EXPECT_EQ(file->_comRect->h, 73);
    ASSERT_EQ(file->_barTitles.size(), 3u);
    // The two leading blanks keep the place where a checked entry shows its star.
    EXPECT_EQ(file->_barTitles[0]->title, "  New");
    EXPECT_EQ(file->_barTitles[0]->id, "new");
    EXPECT_EQ(file->_barTitles[0]->_font, font) << "the bar's font";
    // Entries follow each other at steps of 21: 32, 53, then 74 for More.
    EXPECT_EQ(file->_barTitles[1]->dim->y, 53);
    EXPECT_EQ(file->_barTitles[1]->dim->w, 80);
    EXPECT_EQ(file->_barTitles[0]->_alpha, 0.0f) << "hidden until opened";
    // A submenu sits among its parent's entries, so it has to be cast to reach its own box.
    auto more = std::dynamic_pointer_cast<TMenu>(file->_barTitles[2]);
    ASSERT_TRUE(more);
    EXPECT_EQ(more->_first, 0);
    EXPECT_EQ(more->_parent, file.get());
    EXPECT_EQ(more->_comRect->x, 100) << "its title's x plus the parent's widest entry";
    EXPECT_EQ(more->_comRect->y, 74) << "level with its title";

    auto help = menu(1);
    EXPECT_EQ(help->_barTitles[0]->id, "");
    EXPECT_EQ(help->_barTitles[0]->title, "  Nothing");
    EXPECT_EQ(help->_barTitles[1]->_font, font);
    // A font that is named but not found leaves the entry without one; it does not fall back to
    // the bar's font.
    EXPECT_FALSE(help->_barTitles[2]->_font);
}

TEST_F(MenuTest, OpenChooseSwitchAndClose)
{
    load(kLayout);
    auto file = menu(0), help = menu(1);

    // The File title covers x 110 to 150 and y 42 to 62 on the screen.
    frames(130, 50, 1, true);   // click the File title
    EXPECT_EQ(bar->_actualMenu, file.get());
    // _dBoxA is the value the fade moves towards and changes at once; _boxA follows over the next
    // frames.
    EXPECT_EQ(file->_dBoxA, 1.0f);
    EXPECT_EQ(gui->_clicked, "") << "titles report nothing";
    frames(130, 50, 20);
    EXPECT_EQ(file->_boxA, 1.0f);
    EXPECT_EQ(file->_barTitles[0]->_alpha, 1.0f);
    EXPECT_EQ(gui->_over, "");

    // A click on the open menu's title keeps it open.
    frames(130, 50, 1, true);
    EXPECT_EQ(file->_dBoxA, 1.0f);
    EXPECT_EQ(bar->_actualMenu, file.get());

    frames(150, 80);
    EXPECT_EQ(gui->_over, "new");
    // Open covers y 93 to 113, since the bar's 40 is added to its 53.
    frames(150, 100, 1, true);   // choose Open
    EXPECT_EQ(gui->clickedItem("OPEN"), 1);
    EXPECT_EQ(gui->_over, "open");
    EXPECT_EQ(mouse.leftPressed, 0) << "the entry took the press";
    EXPECT_EQ(file->_dBoxA, 0.0f) << "every menu closes";
    EXPECT_EQ(bar->_actualMenu, file.get()) << "the bar keeps its current menu";

    // With a current menu, moving onto another title opens it without a click.
    frames(200, 50);
    // The current menu was kept after the choice above, which is why this title opens by hovering
    // alone.
    EXPECT_EQ(bar->_actualMenu, help.get());
    EXPECT_EQ(help->_dBoxA, 1.0f);
    frames(200, 50, 20);

    // An empty command id closes the menus and reports nothing.
    frames(200, 80, 1, true);   // "  Nothing" at y 72..92
    EXPECT_EQ(gui->_clicked, "");
    EXPECT_EQ(help->_dBoxA, 0.0f);

    // Open again; a press far away closes it, and its release there still
    // clicks the widget there.
    frames(200, 50, 1, true);
    EXPECT_EQ(help->_dBoxA, 1.0f);
    // The first frame presses and closes the menu; the second releases over the target window,
    // which reports the click.
    frames(600, 600, 2, true);
    EXPECT_EQ(help->_dBoxA, 0.0f);
    EXPECT_EQ(bar->_actualMenu, nullptr);
    EXPECT_EQ(gui->_clicked, "target");
    // No current menu: crossing titles opens nothing.
    frames(130, 50);
    EXPECT_EQ(file->_dBoxA, 0.0f);
}

TEST_F(MenuTest, SubmenuOpensOnHoverAndClosesWhenLeft)
{
    load(kLayout);
    auto file = menu(0);
    auto more = std::dynamic_pointer_cast<TMenu>(file->_barTitles[2]);
    frames(130, 50, 1, true);
    frames(130, 50, 20);
    // More starts at y 40 + 74 = 114, so this point lies on its title.
    frames(150, 120);   // on the More title
    EXPECT_EQ(more->_dBoxA, 1.0f);
    // File's box ends at x 230 and the submenu's begins at 200, so this point is inside the
    // submenu's box alone.
    frames(250, 125, 20);   // into its own box, over "Deep"
    EXPECT_EQ(more->_dBoxA, 1.0f);
    EXPECT_EQ(file->_rozwiniety, 1);
    EXPECT_EQ(gui->_over, "deep");
    frames(250, 125, 1, true);
    EXPECT_EQ(gui->clickedItem("deep"), 1) << "reported in the frame the top-level menu gave up";
    EXPECT_EQ(more->_dBoxA, 0.0f);

    // Reopen and leave both title and box: the submenu closes, its menu stays.
    frames(130, 50, 1, true);
    frames(130, 50, 20);
    frames(150, 120, 3);
    EXPECT_EQ(more->_dBoxA, 1.0f);
    // On New the pointer is off both the submenu's title and its box.
    frames(150, 80);
    EXPECT_EQ(more->_dBoxA, 0.0f);
    EXPECT_EQ(file->_dBoxA, 1.0f);
}

TEST_F(MenuTest, DrawingStripTitlesHighlightAndBox)
{
    load(kLayout);
    gui->draw();
    auto imgs = drawsOf(DrawCall::Image);
    ASSERT_EQ(imgs.size(), 3u) << "strip only, menus closed";
    // The left end is 8 wide, so the middle starts at 100 + 8 = 108 and the right end at 108 + 384
    // = 492.
    EXPECT_EQ(imgs[1].x, 108);
    EXPECT_EQ(imgs[1].scaleX, 384.0f);
    EXPECT_EQ(imgs[2].x, 492);
    auto texts = drawsOf(DrawCall::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "File");
    EXPECT_EQ(texts[0].x, 110);
    EXPECT_EQ(texts[0].y, 42);
    EXPECT_EQ(texts[0].r, 90);

    frames(130, 50, 1, true);
    // The pointer rests on New, which gives the one highlight rectangle checked below.
    frames(150, 80, 20);
    menu(0)->_barTitles[1]->checked = 1;
    // The log still holds the first drawing, which would spoil the counts.
    plat::headless::clearDrawLog();
    gui->draw();
    EXPECT_EQ(drawsOf(DrawCall::Image).size(), 3u + 9u) << "strip and the nine box pieces";
    auto rects = drawsOf(DrawCall::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].r, 250);
    EXPECT_FLOAT_EQ(rects[0].alpha, 0.3f);
    bool starred = false;
    for (const auto& t : drawsOf(DrawCall::Text))
        starred = starred || t.text == "* Open";
    EXPECT_TRUE(starred);

    // A missing box piece is skipped.
    theme->rect[1] = nullptr;
    // The bar shares this theme object, so the removed piece takes effect without another load.
    plat::headless::clearDrawLog();
    gui->draw();
    EXPECT_EQ(drawsOf(DrawCall::Image).size(), 3u + 8u);
}

TEST_F(MenuTest, BarWithoutThemeHasTitlesButNoStripOrBox)
{
    load("BAR menu { FONT = F menu a { TITLE = A COMMAND = \"x|X\" } }\n");
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->theme);
    EXPECT_TRUE(messages().empty()) << "no TEMAT key: silently";
    // With no POSITION the bar stands at the origin and title A begins at (10, 2).
    frames(15, 5, 1, true);
    frames(15, 5, 20);
    plat::headless::clearDrawLog();
    gui->draw();
    EXPECT_TRUE(drawsOf(DrawCall::Image).empty());
    // The title and its one entry are still written.
    EXPECT_EQ(drawsOf(DrawCall::Text).size(), 2u);

    ZGM_ThemesList.clear();
    // The two blanks between the numbers make y come out as 0 instead of 7. Unlike a bar with no
    // TEMAT key, one that names a theme nobody registered gives a message.
    load("BAR menu { TEMAT = any POSITION = \"5  7\" VISIBLE = no }\n");
    EXPECT_TRUE(shown("No theme asigned for bar object!"));
    EXPECT_EQ(bar->dim->y, 0);
    EXPECT_EQ(bar->_v, 0);
}

TEST_F(MenuTest, LookupByPath)
{
    load(kLayout);
    // The parts between colons lead from a menu through its submenus to an entry.
    EXPECT_EQ(bar->getBarTitle("file:more:deep")->id, "deep");
    EXPECT_EQ(bar->getBarTitle("FILE:new")->id, "new");
    EXPECT_FALSE(bar->getBarTitle("file:NEW")) << "case matters below the bar";
    auto more = bar->getBarTitle("file:more");
    EXPECT_TRUE(std::dynamic_pointer_cast<TMenu>(more));
    // A trailing colon changes nothing.
    EXPECT_EQ(bar->getBarTitle("file:more:"), more);
    EXPECT_FALSE(bar->getBarTitle("edit:x"));
    EXPECT_TRUE(shown("Nie znaleziono edit w belce :menu"));
    // A menu's name alone finds no entry, and the message then has an empty name between its
    // blanks.
    EXPECT_FALSE(bar->getBarTitle("file"));
    EXPECT_TRUE(shown("Nie znaleziono  w belce :menu"));
}
