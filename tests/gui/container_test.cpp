// The widget container: reporting order, selectors, lock, lookups and the
// reload key.
#include "fixture.h"

using namespace guitest;

namespace {

// A plain widget with a box, as a factory would make it.
TGuiObjectRef boxWidget(const std::string& id, int x, int y, int w, int h)
{
    // x and y are the top left corner, not the centre: the tests rely on 0, 0, 100, 100 covering
    // the point (60, 60).
    auto o = std::make_shared<TGuiObject>();
    o->_id = id;
    o->dim = createDim(x, y, w, h);
    o->dim->update();
    return o;
}

// A selector that reports fixed option ids and counts its cleanings.
class FakeSelector : public TGuiSelector {
public:
    std::string clickOp, overOp;
    int cleaned = 0;
    void update(float ox, float oy) override
    {
        // The base update goes first, so the widget's own hover and click are worked out as usual;
        // the option ids are then set whatever the mouse does.
        TGuiObject::update(ox, oy);
        _clickedOp = clickOp;
        _overOp = overOp;
    }
    // Empties the reported ids but leaves clickOp and overOp, so the next update reports the same
    // options again.
    void _clean() override
    {
        cleaned++;
        _clickedOp.clear();
        _overOp.clear();
    }
};

}  // namespace

class ContainerTest : public GuiTest {};

TEST_F(ContainerTest, LaterWidgetWinsClickAndHover)
{
    TGui gui;
    gui.addItem(boxWidget("under", 0, 0, 100, 100));
    gui.addItem(boxWidget("over", 50, 50, 100, 100));
    gui.addItem(boxWidget("elsewhere", 500, 500, 10, 10));
    // (60, 60) lies in both overlapping boxes. The click is reported in the frame of the release,
    // so it takes two frames.
    plat::headless::setMouse(60, 60);
    plat::headless::pressMouse(1);
    frame(gui);
    plat::headless::releaseMouse(1);
    frame(gui);
    EXPECT_EQ(gui._clicked, "over");
    EXPECT_EQ(gui._over, "over");
    EXPECT_EQ(gui.clickedItem("OVER"), 1) << "ids compare without regard to case";
    EXPECT_EQ(gui.clickedItem("under"), 0);

    // Only one widget under the pointer, no press.
    plat::headless::setMouse(10, 10);
    frame(gui);
    EXPECT_EQ(gui._over, "under");
    EXPECT_EQ(gui._clicked, "");
    EXPECT_EQ(gui.clickedItem(""), 1) << "empty id matches when nothing was clicked";
}

TEST_F(ContainerTest, ClickedItemPlaysTheClickSound)
{
    int clicks = 0;
    // The sound is played by clickedItem and not by the update. Hence two matching questions about
    // one click make two sounds, and the one that does not match makes none.
    guiServices().click = [&] { clicks++; };
    TGui gui;
    gui.addItem(boxWidget("b", 0, 0, 10, 10));
    plat::headless::setMouse(5, 5);
    plat::headless::pressMouse(1);
    frame(gui);
    plat::headless::releaseMouse(1);
    frame(gui);
    EXPECT_EQ(gui.clickedItem("b"), 1);
    EXPECT_EQ(gui.clickedItem("b"), 1) << "may be asked again before the next update";
    EXPECT_EQ(gui.clickedItem("x"), 0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ContainerTest, LockReportsNothingButWidgetsStillUpdate)
{
    TGui gui;
    auto w = boxWidget("b", 0, 0, 10, 10);
    // Starts unseen with the target at 1, so that easing can be measured: two frames of 0.03 make
    // the 0.06 below.
    w->_alpha = 0;
    w->_dAlpha = 1;
    gui.addItem(w);
    gui._locked = 1;
    plat::headless::setMouse(5, 5);
    plat::headless::pressMouse(1);
    frame(gui);
    plat::headless::releaseMouse(1);
    frame(gui);
    EXPECT_EQ(gui.clickedItem("b"), 0);
    EXPECT_EQ(gui._over, "");
    EXPECT_EQ(w->_clicked, 1) << "the widget itself saw the click";
    EXPECT_FLOAT_EQ(w->_alpha, 0.06f) << "and kept easing";
}

TEST_F(ContainerTest, SelectorsReportOptionIdsAndAreCleanedAfterAClick)
{
    TGui gui;
    auto sel = std::make_shared<FakeSelector>();
    sel->_id = "bar";
    sel->dim = createDim(0, 0, 1000, 1000);
    sel->dim->update();
    gui.addItem(sel);
    plat::headless::setMouse(5, 5);
    frame(gui);
    // The pointer is inside the selector's box, yet the container does not fall back on its id,
    // bar: for a selector only the option ids count.
    EXPECT_EQ(gui._over, "") << "a selector with empty option ids contributes nothing";
    EXPECT_EQ(sel->cleaned, 0);

    // No mouse button is pressed here. A clicked option id is enough for the container to report a
    // click and then clean the selector.
    sel->clickOp = "open";
    sel->overOp = "open";
    frame(gui);
    EXPECT_EQ(gui._clicked, "open");
    EXPECT_EQ(gui._over, "open");
    EXPECT_EQ(sel->cleaned, 1);

    // A selector after a clicked widget is cleaned in that update.
    TGui gui2;
    // The pointer is still at (5, 5), on b. The selector reports nothing itself; it is cleaned
    // because a widget ahead of it was clicked, and once only, as the press frame has no click
    // yet.
    gui2.addItem(boxWidget("b", 0, 0, 10, 10));
    auto sel2 = std::make_shared<FakeSelector>();
    sel2->dim = createDim(0, 0, 0, 0);
    gui2.addItem(sel2);
    plat::headless::pressMouse(1);
    frame(gui2);
    plat::headless::releaseMouse(1);
    frame(gui2);
    EXPECT_EQ(gui2._clicked, "b");
    EXPECT_EQ(sel2->cleaned, 1);
}

TEST_F(ContainerTest, GetItemSetGuiAlphaAndClear)
{
    writeFile(path("s.gui"), "TEXT Title { TXT = a }\nTEXT other { TXT = b }\n");
    auto gui = loadGui(path("s.gui"));
    EXPECT_TRUE(gui->getItem("title"));
    EXPECT_FALSE(gui->getItem("missing"));
    // The target opacity is set along with the current one; otherwise the widgets would ease back
    // on the following updates.
    gui->setGuiAlpha(0.25f);
    for (const auto& w : gui->_listaObiektow) {
        EXPECT_FLOAT_EQ(w->_alpha, 0.25f);
        EXPECT_FLOAT_EQ(w->_dAlpha, 0.25f);
    }
    gui->clear();
    EXPECT_TRUE(gui->_listaObiektow.empty());
}

TEST_F(ContainerTest, DrawSkipsHiddenWidgetsOnly)
{
    writeFile(path("s.gui"),
              "TEXT a { TXT = shown }\nTEXT b { TXT = hidden VISIBLE = no }\nTEXT c { TXT = idle ACTIVE = no }\n");
    auto gui = loadGui(path("s.gui"));
    plat::headless::clearDrawLog();
    gui->draw();
    std::vector<std::string> texts;
    for (const auto& c : drawsOf(plat::headless::DrawCall::Text))
        texts.push_back(c.text);
    // Only VISIBLE decides about drawing: the inactive text is still there, in file order.
    EXPECT_EQ(texts, (std::vector<std::string>{"shown", "idle"}));
}

TEST_F(ContainerTest, LeftCtrlLReloadsTheLayout)
{
    writeFile(path("s.gui"), "FONT f { URL = /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf SIZE = 14 }\n"
                             "TEXT a { TXT = old }\n");
    auto gui = loadGui(path("s.gui"));
    // Holding the old widget also keeps its address from being used again, so comparing pointers
    // later really tells a new widget from the old one.
    auto before = gui->getItem("a");
    ASSERT_TRUE(before);
    ASSERT_EQ(gui->_fonts.size(), 1u);
    writeFile(path("s.gui"), "FONT f { URL = /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf SIZE = 20 }\n"
                             "TEXT a { TXT = new }\nTEXT b { TXT = more }\n");

    // L alone does nothing; L while left Ctrl is held reloads.
    plat::headless::pressKey(76);
    // The file has already been rewritten, so a reload by L alone would show up as a different
    // widget.
    frame(*gui);
    EXPECT_EQ(gui->getItem("a"), before);
    plat::headless::pressKey(162);
    plat::headless::pressKey(76);
    frame(*gui);
    auto after = gui->getItemAs<TText>("a");
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->_txt, "new");
    // Two and not three: the old widgets are replaced, while the fonts below pile up.
    EXPECT_EQ(gui->_listaObiektow.size(), 2u);
    // Fonts are appended again; lookups keep finding the first load's font.
    ASSERT_EQ(gui->_fonts.size(), 2u);
    // The search ignores case and stops at the first match, so size 14 stays in use although the
    // new file says 20.
    EXPECT_EQ(TZGMFont::getByID("F", gui.get()), gui->_fonts[0]);
    EXPECT_EQ(gui->_fonts[0]->_font->size, 14);

    // With the switch off, the key does nothing.
    ZGUI_RELOAD = 0;
    // Left Ctrl has not been released since, so the switch is what stops the reload.
    plat::headless::pressKey(76);
    frame(*gui);
    EXPECT_EQ(gui->getItem("a"), after);
}

TEST_F(ContainerTest, ReloadOfAVanishedFileKeepsTheWidgets)
{
    writeFile(path("s.gui"), "TEXT a { TXT = kept }\n");
    auto gui = loadGui(path("s.gui"));
    auto held = gui->getItemAs<TText>("a");
    // The layout disappears between loading and reloading. The old widgets must survive that, so
    // the list may not be emptied before the file is known to be there.
    std::filesystem::remove(path("s.gui"));
    plat::headless::pressKey(162);
    plat::headless::pressKey(76);
    frame(*gui);
    ASSERT_EQ(gui->_listaObiektow.size(), 1u);
    // The same object, not an equal one made anew: references held elsewhere stay good after a
    // failed reload.
    EXPECT_EQ(gui->getItem("a"), held);
    EXPECT_TRUE(shown("Plik : " + plat::realPath(path("s.gui")) + " nie istenieje!"));
    // The container still works afterwards.
    gui->draw();
    EXPECT_EQ(held->_txt, "kept");
}
