// The widget base: hit box edges and margins, flags of hidden and inactive
// widgets, hotkeys, easing, offsets and moves.
#include "fixture.h"

using namespace guitest;

namespace {

// Records the offsets its update receives.
class Probe : public TGuiObject {
public:
    float gotX = -1000, gotY = -1000;
    void update(float ox, float oy) override
    {
        gotX = ox;
        gotY = oy;
    }
};

TGuiObjectRef boxWidget(int x, int y, int w, int h)
{
    auto o = std::make_shared<TGuiObject>();
    o->dim = createDim(x, y, w, h);
    o->dim->update();
    return o;
}

}  // namespace

class ObjectTest : public GuiTest {
protected:
    // Runs the frames that take what was queued, the pointer resting on b;
    // the clicks of a and of b over them.
    template <class W>
    static std::pair<int, int> clicksOverFrames(W& a, W& b)
    {
        plat::headless::setMouse(120, 20);
        int aClicks = 0, bClicks = 0;
        for (int frame = 0; frame < 8; frame++) {
            mouse.update();
            a->update(0, 0);
            b->update(0, 0);
            aClicks += a->_clicked;
            bClicks += b->_clicked;
        }
        return {aClicks, bClicks};
    }
};

TEST_F(ObjectTest, HitBoxEdgesAreInsideAndMarginsWidenIt)
{
    struct Case {
        float px, py, adX, adY;
        int over;
    };
    // Box from (10, 20) to (40, 60).
    const Case cases[] = {
        {10, 20, 0, 0, 1}, {40, 60, 0, 0, 1}, {40, 20, 0, 0, 1}, {10, 60, 0, 0, 1},
        {9, 30, 0, 0, 0},  {41, 30, 0, 0, 0}, {20, 19, 0, 0, 0}, {20, 61, 0, 0, 0},
        {5, 30, 5, 0, 1},  {4, 30, 5, 0, 0},  {45, 30, 5, 0, 1}, {20, 63, 0, 3, 1},
        {20, 64, 0, 3, 0},
    };
    auto w = boxWidget(10, 20, 30, 40);
    for (const auto& c : cases) {
        w->_overAdX = c.adX;
        w->_overAdY = c.adY;
        pointAt(c.px, c.py);
        w->update(0, 0);
        EXPECT_EQ(w->_over, c.over) << "pointer " << c.px << "," << c.py << " margins " << c.adX << ","
                                    << c.adY;
    }
    // A widget without a box is never under the pointer.
    auto none = std::make_shared<TGuiObject>();
    pointAt(0, 0);
    none->update(0, 0);
    EXPECT_EQ(none->_over, 0);
}

TEST_F(ObjectTest, HiddenOrInactiveWidgetsTakeNoPointerAndHoldedSticks)
{
    auto w = boxWidget(0, 0, 50, 50);
    plat::headless::setMouse(10, 10);
    plat::headless::pressMouse(1);
    mouse.update();
    w->update(0, 0);
    EXPECT_EQ(w->_clicked, 0) << "armed: only the release clicks";
    EXPECT_EQ(w->_holded, 1);

    // Dragged off with the button down: _holded keeps its value.
    pointAt(200, 200);
    w->update(0, 0);
    EXPECT_EQ(w->_over, 0);
    EXPECT_EQ(w->_clicked, 0);
    EXPECT_EQ(w->_holded, 1);

    // Back on, clicked, then hidden: the flags clear at the next update.
    plat::headless::setMouse(10, 10);
    plat::headless::pressMouse(1);
    plat::headless::releaseMouse(1);
    mouse.update();
    w->setState(0, 1);
    EXPECT_EQ(w->_v, 0);
    w->update(0, 0);
    EXPECT_EQ(w->_over, 0);
    EXPECT_EQ(w->_clicked, 0);

    w->setState(1, 0);
    plat::headless::pressMouse(1);
    plat::headless::releaseMouse(1);
    mouse.update();
    w->update(0, 0);
    EXPECT_EQ(w->_over, 0);
    EXPECT_EQ(w->_clicked, 0);
}

TEST_F(ObjectTest, HotkeyClicksActiveWidgetsEvenHiddenOnesOnlyFirstSeesIt)
{
    TGui gui;
    auto first = boxWidget(0, 0, 10, 10);
    first->_id = "first";
    first->setKey(plat::key::F5);
    first->setState(0, 1);
    auto second = boxWidget(0, 0, 10, 10);
    second->_id = "second";
    second->setKey(plat::key::F5);
    auto inactive = boxWidget(0, 0, 10, 10);
    inactive->_id = "inactive";
    inactive->setKey(plat::key::F6);
    inactive->setState(1, 0);
    gui.addItem(first);
    gui.addItem(second);
    gui.addItem(inactive);

    pointAt(500, 500);
    plat::headless::pressKey(plat::key::F5);
    plat::headless::pressKey(plat::key::F6);
    gui.update();
    EXPECT_EQ(first->_clicked, 1);
    EXPECT_EQ(first->_over, 1);
    EXPECT_EQ(second->_clicked, 0) << "the first widget took the hit";
    EXPECT_EQ(inactive->_clicked, 0);
    EXPECT_EQ(gui.clickedItem("first"), 1);
    EXPECT_EQ(first->_v, 0) << "still hidden";
}

TEST_F(ObjectTest, AlphaAndScaleReachTheirTargetsExactly)
{
    auto w = boxWidget(0, 0, 1, 1);
    w->_alpha = 1;
    w->_dAlpha = 0;
    delta = 1;
    w->updateParams();
    EXPECT_FLOAT_EQ(w->_alpha, 0.97f);
    for (int i = 1; i < 33; i++)
        w->updateParams();
    EXPECT_GT(w->_alpha, 0.0f) << "33 frames are not quite enough";
    w->updateParams();
    EXPECT_EQ(w->_alpha, 0.0f);
    w->updateParams();
    EXPECT_EQ(w->_alpha, 0.0f);

    w->_dAlpha = 1;
    for (int i = 0; i < 40; i++)
        w->updateParams();
    EXPECT_EQ(w->_alpha, 1.0f);

    w->_scale = 1;
    w->_dScale = 1.1f;
    delta = 2;
    w->updateParams();
    EXPECT_FLOAT_EQ(w->_scale, 1.06f);
    w->updateParams();
    EXPECT_EQ(w->_scale, 1.1f);

    w->wygasAlpha();
    w->wygasScale();
    EXPECT_EQ(w->_dAlpha, 0.0f);
    EXPECT_EQ(w->_dScale, 0.0f);
}

TEST_F(ObjectTest, UpdateTruncatesOffsetsForUpdateMeButTestsWithTheRawOnes)
{
    auto ctl = std::make_shared<TControl>();
    ctl->_class = ZGM_control;
    ctl->dim = createDim(100, 200, 10, 10);
    ctl->dim->update();
    auto probe = std::make_shared<Probe>();
    ctl->dodajObiekt(probe);
    ctl->update(10.7f, -3.2f);
    EXPECT_EQ(probe->gotX, 110.0f);
    EXPECT_EQ(probe->gotY, 197.0f);

    // The pointer test used 10.7: x1 + 10.7 = 110.7, so 110 is outside.
    pointAt(110, 197);
    ctl->update(10.7f, -3.2f);
    EXPECT_EQ(ctl->_over, 0);
    pointAt(111, 197);
    ctl->update(10.7f, -3.2f);
    EXPECT_EQ(ctl->_over, 1);
}

TEST_F(ObjectTest, MoveAndSetPositionShiftBoxAndCorners)
{
    auto w = boxWidget(12, 7, 30, 40);
    w->setPosition(20, 30);
    EXPECT_EQ(w->dim->x, 20);
    EXPECT_EQ(w->dim->y, 30);
    EXPECT_EQ(w->dim->x1, 20);
    EXPECT_EQ(w->dim->x2, 50);
    EXPECT_EQ(w->dim->y1, 30);
    EXPECT_EQ(w->dim->y2, 70);
    EXPECT_EQ(w->dim->w, 30);

    // A fractional position keeps its fraction.
    w->dim->x = 10.5f;
    w->setPosition(20, 30);
    EXPECT_FLOAT_EQ(w->dim->x, 19.5f);
}

TEST_F(ObjectTest, DrawFrameOutlinesTheBoxInRed)
{
    auto w = boxWidget(1, 2, 3, 4);
    plat::setAlpha(0.5f);
    w->_drawFrame();
    auto lines = drawsOf(plat::headless::DrawCall::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].r, 255);
    EXPECT_EQ(lines[0].g, 0);
    EXPECT_EQ(lines[0].alpha, 1.0f);
    EXPECT_EQ(lines[1].x, 4);
    EXPECT_EQ(lines[1].h, 6) << "second line ends at (x2, y2)";
    int r, g, b;
    plat::getColor(r, g, b);
    EXPECT_EQ(g, 255) << "white afterwards";
}

// Presses quicker than the frames click where each was made: a press on one
// widget and the pointer moved onto another before the frame clicks the
// first, never the second, which is only hovered. The platform hands them a
// change a frame: the clicks are counted over the frames that take them.
TEST_F(ObjectTest, APressClicksTheWidgetItWasMadeOnNotTheOneThePointerReached)
{
    auto a = boxWidget(0, 0, 50, 50), b = boxWidget(100, 0, 50, 50);
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> presses;   // then the pointer at (120, 20)
        int aClicked, bClicked;
    };
    const Case cases[] = {
        {"on a, moved onto b", {{20, 20}}, 1, 0},
        {"away, moved onto b", {{300, 300}}, 0, 0},
        {"on a and on b", {{20, 20}, {110, 10}}, 1, 1},
    };
    for (const auto& c : cases) {
        for (const auto& [x, y] : c.presses) {
            plat::headless::setMouse(x, y);
            plat::headless::pressMouse(1);
            plat::headless::releaseMouse(1);
        }
        const auto [aClicks, bClicks] = clicksOverFrames(a, b);
        EXPECT_EQ(aClicks, c.aClicked) << c.name;
        EXPECT_EQ(bClicks, c.bClicked) << c.name;
        EXPECT_EQ(b->_over, 1) << c.name;
    }
}

// A button clicks as desktop toolkits do: the press arms the widget it was
// made on, and only its release over that same widget clicks. Each step
// queues presses and releases at the places given, then runs the frames
// that take them (a change of the button a frame); several clicks queued at
// once each count, one a frame.
TEST_F(ObjectTest, APressClicksOnlyWhenReleasedOverTheWidgetItArmed)
{
    enum Act { Press, Release };
    struct Step {
        std::vector<std::tuple<Act, float, float>> acts;
        int aClicked, bClicked;   // over the step's frames
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"pressed and released on a", {{{{Press, 20, 20}, {Release, 20, 20}}, 1, 0}}},
        {"pressed on a, released in a later update",
         {{{{Press, 20, 20}}, 0, 0}, {{}, 0, 0}, {{{Release, 30, 30}}, 1, 0}}},
        {"pressed on a, dragged off, released elsewhere", {{{{Press, 20, 20}}, 0, 0}, {{{Release, 300, 300}}, 0, 0}}},
        {"pressed elsewhere, released on a", {{{{Press, 300, 300}}, 0, 0}, {{{Release, 20, 20}}, 0, 0}}},
        {"pressed on a, released on b", {{{{Press, 20, 20}, {Release, 120, 20}}, 0, 0}}},
        {"pressed on a, off and back on before the release",
         {{{{Press, 20, 20}}, 0, 0}, {{}, 0, 0}, {{{Release, 40, 10}}, 1, 0}}},
        {"two clicks on a at once: each in its frames",
         {{{{Press, 20, 20}, {Release, 20, 20}, {Press, 25, 25}, {Release, 25, 25}}, 2, 0}, {{}, 0, 0}}},
        {"a click on a, then one on b, at once",
         {{{{Press, 20, 20}, {Release, 20, 20}, {Press, 110, 10}, {Release, 110, 10}}, 1, 1}}},
    };
    for (const auto& c : cases) {
        auto a = boxWidget(0, 0, 50, 50), b = boxWidget(100, 0, 50, 50);
        int n = 0;
        for (const auto& step : c.steps) {
            for (const auto& [act, x, y] : step.acts) {
                plat::headless::setMouse(x, y);
                if (act == Press)
                    plat::headless::pressMouse(1);
                else
                    plat::headless::releaseMouse(1);
            }
            const auto [aClicks, bClicks] = clicksOverFrames(a, b);
            EXPECT_EQ(aClicks, step.aClicked) << c.name << ", step " << n;
            EXPECT_EQ(bClicks, step.bClicked) << c.name << ", step " << n;
            n++;
        }
        plat::headless::releaseMouse(1);
        mouse.update();
    }
}

// An update the widget missed (a box or another screen was up) disarms it:
// a press made before does not click after.
TEST_F(ObjectTest, AMissedFrameDropsTheArmingPress)
{
    auto w = boxWidget(0, 0, 50, 50);
    plat::headless::setMouse(20, 20);
    plat::headless::pressMouse(1);
    mouse.update();
    w->update(0, 0);
    plat::flip();
    plat::flip();   // a frame the widget was not updated in
    plat::headless::releaseMouse(1);
    mouse.update();
    w->update(0, 0);
    EXPECT_EQ(w->_clicked, 0) << "armed before a frame it missed";

    // Two clicks queued at once: each clicks in the frame of its release.
    for (int i = 0; i < 2; i++) {
        plat::headless::pressMouse(1);
        plat::headless::releaseMouse(1);
    }
    std::string clicks;
    for (int frame = 0; frame < 5; frame++) {
        mouse.update();
        w->update(0, 0);
        clicks += std::to_string(w->_clicked);
    }
    EXPECT_EQ(clicks, "01010");
}
