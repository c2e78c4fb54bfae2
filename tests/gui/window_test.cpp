// Windows: WINDOW blocks, stretching the nine pieces, centring, drawing
// order; container children; and the slider made in code.
#include "fixture.h"

using namespace guitest;
using plat::headless::DrawCall;

namespace {

// A theme with corners 10 x 8, edges 4 wide / 6 high, middle 5 x 5, set up
// by hand (anchors as a theme file load gives them).
TThemeRef handTheme(bool withTopRight = true)
{
    auto t = std::make_shared<TTheme>();
    auto img = [](int w, int h) { return plat::createImage(w, h); };
    // Slots run clockwise from the top left corner, the middle last. Without the top right corner
    // slot 2 is null, which the anchor helper has to skip.
    t->oknoImg = {img(10, 8), img(4, 8), withTopRight ? img(10, 8) : nullptr, img(10, 6), img(10, 8),
                  img(4, 8),  img(10, 8), img(10, 6), img(5, 5)};
    auto anchor = [](const plat::ImageRef& i, bool r, bool b) {
        if (i)
            plat::setImageHandle(i, r ? float(i->width) : 0.0f, b ? float(i->height) : 0.0f);
    };
    // Slots 2 to 4 are held by the right edge and 4 to 6 by the bottom edge, so the bottom right
    // corner gets both.
    anchor(t->oknoImg[2], true, false);
    anchor(t->oknoImg[3], true, false);
    anchor(t->oknoImg[4], true, true);
    anchor(t->oknoImg[5], false, true);
    anchor(t->oknoImg[6], false, true);
    return t;
}

}  // namespace

// Hand-made themes give the pieces known sizes, so the expected scales and positions can be worked
// out on paper.
class WindowTest : public GuiTest {
protected:
    // A slider's pieces: 20 wide, its arrows 16 high.
    static std::shared_ptr<TTheme> sliderTheme()
    {
        auto t = std::make_shared<TTheme>();
        for (int i = 0; i < 6; i++)
            t->suwak[i] = plat::createImage(20, 10);
        // Each arrow has four cells, one per button state: cell 2 is drawn while it is pressed and
        // cell 3 while the slider is inactive.
        t->_suwakImg[0] = plat::createImage(20, 16, 4);
        t->_suwakImg[1] = plat::createImage(20, 16, 4);
        return t;
    }
};

TEST_F(WindowTest, StretchFactorsFillTheBox)
{
    auto w = createZGMWindow("w", 100, 50, 120, 80, handTheme(), 0, 0, 1, 1);
    // Each factor is the room left between the corners divided by the piece's own size. Across,
    // 120 - 2 * 10 leaves 100, which is 25 times the 4 px edge and 20 times the 5 px middle; down,
    // 80 - 2 * 8 leaves 64.
    EXPECT_FLOAT_EQ(w->skala[0], (120.0f - 20) / 4);
    EXPECT_FLOAT_EQ(w->skala[1], (80.0f - 16) / 6);
    EXPECT_FLOAT_EQ(w->skala[2], 100.0f / 5);
    EXPECT_FLOAT_EQ(w->skala[3], 64.0f / 5);
    EXPECT_EQ(w->incX, 10);
    EXPECT_EQ(w->incY, 8);
    EXPECT_EQ(w->dim->x2, 220);
    EXPECT_EQ(w->dim->y2, 130);

    auto exact = createZGMWindow("e", 0, 0, 20, 40, handTheme(), 0, 0, 1, 1);
    // At 20 px wide the two corners meet and nothing is left to fill. Below that the room turns
    // negative: 10 - 20 over 4 gives -2.5.
    EXPECT_EQ(exact->skala[0], 0.0f);
    EXPECT_EQ(exact->skala[2], 0.0f);
    auto narrow = createZGMWindow("n", 0, 0, 10, 40, handTheme(), 0, 0, 1, 1);
    EXPECT_LT(narrow->skala[0], 0.0f) << "drawn mirrored";

    // With centring on, the given position is ignored and half the spare screen is used, (1024 -
    // 300) / 2 = 362. An odd rest is rounded down, 361.5 to 361. The two flags work separately, so
    // the last case centres y alone: (768 - 201) / 2 gives 283.
    EXPECT_EQ(createZGMWindow("c", 5, 5, 300, 200, handTheme(), 1, 1, 1, 1)->dim->x, 362);
    EXPECT_EQ(createZGMWindow("c", 5, 5, 301, 201, handTheme(), 1, 1, 1, 1)->dim->x, 361);
    EXPECT_EQ(createZGMWindow("c", 5, 5, 301, 201, handTheme(), 0, 1, 1, 1)->dim->y, 283);
}

TEST_F(WindowTest, DrawsCornersEdgesAndMiddleInOrder)
{
    auto w = createZGMWindow("w", 100, 50, 120, 80, handTheme(), 0, 0, 1, 1);
    w->rgb = createRGB(10, 20, 30);
    w->_alpha = 0.5f;
    w->draw(0, 0);
    auto imgs = drawsOf(DrawCall::Image);
    ASSERT_EQ(imgs.size(), 9u);
    struct Expect {
        int piece;
        float x, y, sx, sy;
    };
    // Corners come first, then the edges, then the middle. Right and bottom pieces are placed at
    // the window's far edges, x 220 and y 130, because their anchors lie there. Edges and middle
    // start one corner further in, at 110 and 58.
    const Expect order[] = {{0, 100, 50, 1, 1},  {2, 220, 50, 1, 1},      {4, 220, 130, 1, 1},
                            {6, 100, 130, 1, 1}, {1, 110, 50, 25, 1},     {3, 220, 58, 1, 64.0f / 6},
                            {5, 110, 130, 25, 1}, {7, 100, 58, 1, 64.0f / 6}, {8, 110, 58, 20, 12.8f}};
    for (size_t i = 0; i < 9; i++) {
        const auto& e = order[i];
        EXPECT_EQ(imgs[i].image, w->theme->oknoImg[e.piece].get()) << i;
        EXPECT_EQ(imgs[i].x, e.x) << i;
        EXPECT_EQ(imgs[i].y, e.y) << i;
        EXPECT_FLOAT_EQ(imgs[i].scaleX, e.sx) << i;
        EXPECT_FLOAT_EQ(imgs[i].scaleY, e.sy) << i;
        EXPECT_EQ(imgs[i].r, 10);
        EXPECT_EQ(imgs[i].alpha, 0.5f);
    }
    float sx, sy;
    // The scale is shared drawing state, and the middle piece set it to 20 x 12.8. Were it not put
    // back to 1, whatever is drawn next would be stretched.
    plat::getScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);

    // Without the top-right corner: the rest still draws.
    plat::headless::clearDrawLog();
    createZGMWindow("w", 0, 0, 100, 100, handTheme(false), 0, 0, 1, 1)->draw(0, 0);
    EXPECT_EQ(drawsOf(DrawCall::Image).size(), 8u);
}

TEST_F(WindowTest, WindowBlocksAndThemeFallbacks)
{
    writeFile(path("w.gui"), "WINDOW a { POSITION = \"10  20 300 200\" }\n"
                             "WINDOW b { POSITION = \"1 2 3 4\" THEME = nothing VISIBLE = 1 }\n");
    auto gui = loadGui(path("w.gui"));
    auto a = gui->getItemAs<TWindow>("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dim->x, 10);
    // The double space makes an empty second field that counts as 0, so 20 becomes the width, 300
    // the height, and the 200 is left over.
    EXPECT_EQ(a->dim->y, 0);
    EXPECT_EQ(a->dim->w, 20);
    EXPECT_EQ(a->dim->h, 300);
    EXPECT_FALSE(a->theme) << "no theme loaded at all, silently";
    auto b = gui->getItemAs<TWindow>("b");
    EXPECT_EQ(b->_v, 0) << "only TRUE shows";
    // This window asked for a theme by name and there is no current one to fall back on, so the
    // user is told. It keeps a null theme, which draw() has to cope with.
    EXPECT_TRUE(shown("No theme for window object!"));
    plat::headless::clearDrawLog();
    b->draw(0, 0);
    EXPECT_TRUE(plat::headless::drawLog().empty());

    // With a current theme set, a window naming an unknown theme takes the current one.
    TTheme::_theme = handTheme();
    writeFile(path("w2.gui"), "WINDOW c { POSITION = \"0 0 50 50\" THEME = nothing VISIBLE = true }\n");
    auto gui2 = loadGui(path("w2.gui"));
    EXPECT_EQ(gui2->getItemAs<TWindow>("c")->theme, TTheme::_theme);
}

TEST_F(WindowTest, ALaterWindowCoversWidgetsBeforeIt)
{
    TTheme::_theme = handTheme();
    writeFile(path("w.gui"), "TEXTENTRY under { }\n"
                             "WINDOW win { POSITION = \"0 0 100 100\" }\n");
    auto gui = loadGui(path("w.gui"));
    pointAt(50, 50);
    gui->update();
    // File order is stacking order: the window comes after the entry, so it is the one reported
    // under the pointer.
    EXPECT_EQ(gui->_over, "win");
}

TEST_F(WindowTest, ContainerChildrenFollowItsCorner)
{
    auto win = createZGMWindow("w", 100, 200, 50, 50, handTheme(), 0, 0, 1, 1);
    auto child = std::make_shared<TGuiObject>();
    child->_id = "child";
    child->dim = createDim(5, 5, 10, 10);
    child->dim->update();
    win->dodajObiekt(child);
    // The child's box at (5, 5) moves with the window's corner at (100, 200), so on screen it
    // spans 105 to 115 across and 205 to 215 down. The second point, (10, 10), would hit the box
    // only if the corner were left out.
    pointAt(110, 210);
    win->update(0, 0);
    EXPECT_EQ(child->_over, 1) << "the child's box is relative to the window";
    pointAt(10, 10);
    win->update(0, 0);
    EXPECT_EQ(child->_over, 0);
}

TEST_F(WindowTest, SliderDragsItsThumbBetweenItsStops)
{
    auto t = sliderTheme();
    auto s = createSuwak("s", 300, 100, 200, 4, t);
    // The thumb's length is the track's length divided by the number of steps, 200 / 4. The x
    // passed in is the slider's middle, so its 20 px start at 290.
    EXPECT_EQ(s->dlugosc, 50.0f);
    EXPECT_FLOAT_EQ(s->skala, 4.0f);
    EXPECT_EQ(s->dim->x1, 290);
    EXPECT_EQ(s->dim->y2, 300);

    // On screen: it takes only presses made while it was drawn.
    s->draw(0, 0);
    // flip() ends the frame, after which what was drawn counts as being on screen.
    plat::flip();
    // Thumb box: x 290..310, y 101..161 (strict).
    plat::headless::setMouse(300, 120);
    plat::headless::pressMouse(1);
    mouse.update();
    s->update(0, 0);
    EXPECT_EQ(s->_suwakHolded, 1);
    plat::headless::setMouse(300, 150);
    // mouse.update() has to run before the slider's update, as it works out how far the pointer
    // moved. The thumb follows that movement and not the pointer's position: 120 to 150 gives 30,
    // and 5 more gives 35.
    mouse.update();
    s->update(0, 0);
    EXPECT_EQ(s->ySuwaka, 30);
    plat::headless::setMouse(300, 155);
    mouse.update();
    s->update(0, 0);
    EXPECT_EQ(s->ySuwaka, 35);
    // Far beyond the end: the end stop, and the drag ends off the thumb.
    plat::headless::setMouse(300, 600);
    mouse.update();
    s->update(0, 0);
    // Moving on by another 445 would put the thumb at 480; the stop holds it at 147.
    EXPECT_EQ(s->ySuwaka, 147);
    EXPECT_EQ(s->_suwakHolded, 0);

    // Buttons: hover and press frames; inactive shows frame 3.
    plat::headless::releaseMouse(1);
    mouse.update();
    // y 90 lies above the track, which starts at 100, and so on the up arrow.
    plat::headless::setMouse(300, 90);
    plat::headless::pressMouse(1);
    mouse.update();
    s->update(0, 0);
    EXPECT_EQ(s->_over1, 1);
    EXPECT_EQ(s->_clicked1, 1);
    plat::headless::clearDrawLog();
    s->draw(0, 0);
    auto imgs = drawsOf(DrawCall::Image);
    ASSERT_GE(imgs.size(), 5u);
    EXPECT_EQ(imgs[3].cell, 2) << "up button pressed";
    // Neither the pointer nor the button has changed since, so the inactive frame takes precedence
    // over the pressed one.
    s->setState(1, 0);
    plat::headless::clearDrawLog();
    s->draw(0, 0);
    EXPECT_EQ(drawsOf(DrawCall::Image)[3].cell, 3);

    auto one = createSuwak("one", 0, 0, 100, 1, t);
    EXPECT_EQ(one->dlugosc, 100.0f);
    // The hold and the movement are set by hand so that wyznaczPozycjeY runs alone. With a single
    // step the thumb is as long as the track and has no room to travel.
    one->_suwakHolded = 1;
    mouse.vy = -40;
    one->wyznaczPozycjeY(0);
    EXPECT_EQ(one->ySuwaka, 0) << "one step cannot move";
}

// A slider takes a press on its thumb or its arrows only if made while it
// was on screen: not drawn, or drawn at opacity 0, it holds nothing.
TEST_F(WindowTest, ASliderNotOnScreenTakesNoPress)
{
    auto t = sliderTheme();
    const struct {
        const char* name;
        bool drawn;
        float alpha;
        int takes;
    } cases[] = {{"not drawn", false, 1, 0}, {"drawn at opacity 0", true, 0, 0}, {"drawn and shown", true, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new slider, so no hold or click is carried over from the one before.
        auto s = createSuwak("s", 300, 100, 200, 4, t);
        s->_alpha = c.alpha;
        if (c.drawn)
            s->draw(0, 0);
        // The frame is ended in the undrawn case too, so the cases differ in what was drawn and
        // not in whether a frame passed.
        plat::flip();
        // On the thumb, then on the up arrow.
        for (const float y : {120.0f, 90.0f}) {
            plat::headless::setMouse(300, y);
            plat::headless::pressMouse(1);
            mouse.update();
            s->update(0, 0);
            // The first press, at 120, has to show in the thumb's hold and the second, at 90, in
            // the up arrow's click.
            EXPECT_EQ(y == 120 ? s->_suwakHolded : s->_clicked1, c.takes) << y;
            // Letting go and updating both the mouse and the slider ends the first press before
            // the pointer moves to the arrow.
            plat::headless::releaseMouse(1);
            mouse.update();
            s->update(0, 0);
        }
    }
}
