// The mouse: press counting, held state, flush, movement, boxes, cursors and
// the click-versus-hold variant.
#include "fixture.h"

using namespace guitest;

// Drives the mouse object through the headless platform: tests queue button changes and set the
// pointer or clock, call update() or updateSpec(), then read the fields that call left behind.
// Queued changes wait until an update takes them, and one button changes at most once per update,
// so the number of updates between queueing and checking decides what a test sees. The position
// comes from the headless pointer unless a test replaces the pointer hooks in guiServices().
class MouseTest : public GuiTest {};

TEST_F(MouseTest, PressesAreCountedPerFrameAndReleasesGiveNothing)
{
    // Two presses with no release between them need three updates to play out: press, an implied
    // release, press, so leftPressed reads 1, 0, 1.
    plat::headless::pressMouse(1);
    plat::headless::pressMouse(1);
    mouse.update();
    EXPECT_EQ(mouse.leftPressed, 1);
    EXPECT_EQ(mouse.leftHolded, 1);
    mouse.update();
    EXPECT_EQ(mouse.leftPressed, 0) << "its release first";
    EXPECT_EQ(mouse.leftHolded, 0);
    mouse.update();
    EXPECT_EQ(mouse.leftPressed, 1) << "then the second press, a frame of its own";
    mouse.update();
    EXPECT_EQ(mouse.leftPressed, 0) << "holding gives no further presses";
    EXPECT_EQ(mouse.leftHolded, 1);

    // Changes of different buttons can share an update: the left release and the right press both
    // land in the next one, while the right release waits for the one after.
    plat::headless::releaseMouse(1);
    plat::headless::pressMouse(2);
    plat::headless::releaseMouse(2);
    mouse.update();
    EXPECT_EQ(mouse.leftPressed, 0);
    EXPECT_EQ(mouse.leftHolded, 0);
    EXPECT_EQ(mouse.rightPressed, 1) << "a press and release between updates still counts";
    EXPECT_EQ(mouse.rightHolded, 1) << "its release in the next frame";
    mouse.update();
    EXPECT_EQ(mouse.rightPressed, 0);
    EXPECT_EQ(mouse.rightHolded, 0);

    plat::headless::pressMouse(3);
    mouse.update();
    EXPECT_EQ(mouse.middleHit, 1);
    EXPECT_EQ(mouse.middleHold, 1);
}

TEST_F(MouseTest, ClearFlushesButtonsUntilReleasedAndPressedAgain)
{
    plat::headless::setMouse(30, 40);
    plat::headless::pressMouse(1);
    plat::headless::pressMouse(2);
    mouse.update();
    mouse.clear();
    EXPECT_EQ(mouse.leftPressed, 0);
    EXPECT_EQ(mouse.leftHolded, 0);
    EXPECT_EQ(mouse.rightPressed, 0);
    EXPECT_EQ(mouse.rightHolded, 0);
    EXPECT_EQ(mouse.x, 30);
    // Movement is the previous position minus the current one, here 0 - 30, so going right gives a
    // negative vx.
    EXPECT_EQ(mouse.vx, -30) << "position and movement stay";

    mouse.update();
    EXPECT_EQ(mouse.leftHolded, 0) << "still held, but flushed";
    plat::headless::releaseMouse(1);
    plat::headless::pressMouse(1);
    // Two updates are needed: the first takes the release that ends the flush, the second takes
    // the new press.
    mouse.update();
    mouse.update();
    EXPECT_EQ(mouse.leftHolded, 1);
    EXPECT_EQ(mouse.leftPressed, 1);
}

// What a box that has its answer takes goes on, in its order and counted,
// to the next update, ahead of what was made since; moves stay where taken.
TEST_F(MouseTest, HandedOnPressesReleasesAndKeysComeFirstInTheNextUpdate)
{
    using Kind = plat::InputEvent::Kind;
    // Lists kind and code of the events the last update holds. Moves are skipped because
    // setMouse() can add them and they are not handed on.
    auto taken = [] {
        std::vector<std::pair<Kind, int>> got;
        for (const TInputEvent& e : mouse.events)
            if (!e.move()) got.push_back({e.kind, e.code});
        return got;
    };
    plat::headless::setMouse(30, 40);
    plat::headless::pressMouse(2);
    plat::headless::releaseMouse(2);
    mouse.update();
    // The update above took only the press, leaving the release queued. Once the press is handed
    // back, the next update holds both, although a fresh press and release would be split over
    // two.
    mouse.handOn();
    mouse.update();   // the press handed on, then the release made before
    EXPECT_EQ(taken(), (std::vector<std::pair<Kind, int>>{{Kind::Press, 2}, {Kind::Release, 2}}));
    EXPECT_EQ(mouse.rightPressed, 1);
    mouse.handOn();
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(mouse.rightPressed, 0);
    plat::headless::pressKey(plat::key::Escape);
    mouse.update();
    EXPECT_EQ(taken(), (std::vector<std::pair<Kind, int>>{{Kind::Press, 2}, {Kind::Release, 2}, {Kind::Key, plat::key::Escape}}));
    EXPECT_EQ(mouse.rightPressed, 1) << "counted once, by the update that takes it";
    EXPECT_EQ(mouse.events.front().x, 30);
    mouse.update();
    EXPECT_TRUE(taken().empty()) << "once";
    EXPECT_EQ(mouse.rightPressed, 0);
}

TEST_F(MouseTest, MovementIsMeasuredFromTheLastUpdateAndNotClamped)
{
    plat::headless::setMouse(100, 50);
    mouse.update();
    EXPECT_EQ(mouse.vx, -100) << "first update measures from (0, 0)";
    EXPECT_EQ(mouse.vy, -50);
    plat::headless::setMouse(105.9f, 40);
    mouse.update();
    EXPECT_EQ(mouse.x, 105) << "truncated";
    // 100 - 105 with the truncated x; vy is 50 - 40, positive for a move up.
    EXPECT_EQ(mouse.vx, -5);
    EXPECT_EQ(mouse.vy, 10);
    EXPECT_EQ(mouse.px, 100);

    // The pointer hook (the shell's letterbox) decides the position.
    guiServices().pointerX = [] { return -12.5f; };
    guiServices().pointerY = [] { return 800.0f; };
    mouse.update();
    // Truncation goes toward zero, so -12.5 gives -12 and not -13. The y of 800 passes through,
    // whereas updateSpec() in full screen stops at 767.
    EXPECT_EQ(mouse.x, -12);
    EXPECT_EQ(mouse.y, 800);
}

TEST_F(MouseTest, InRectAndInDimIncludeBothEdges)
{
    pointAt(50, 60);
    // The far edge is x + w itself: 40 + 10 reaches the pointer at 50, while a width of 9 ends at
    // 49 and misses.
    EXPECT_EQ(mouse.inRect(40, 50, 10, 10), 1);
    // With both edges counted, a box of zero size still contains its corner point.
    EXPECT_EQ(mouse.inRect(50, 60, 0, 0), 1);
    EXPECT_EQ(mouse.inRect(40, 50, 9, 10), 0);
    EXPECT_EQ(mouse.inRect(40, 50, 10, 9), 0);
    EXPECT_EQ(mouse.inRect(51, 50, 10, 10), 0);
    EXPECT_EQ(mouse.inDim(*createDim(40, 50, 10, 10)), 1);
    EXPECT_EQ(mouse.inDim(*createDim(40, 50, 9, 10)), 0);
}

TEST_F(MouseTest, AnimatedCursorStepsOncePerDueUpdate)
{
    writePng(path("paw.png"), 130, 20);
    mouse.loadCursor("paw", path("paw.png"), 3, 4, 4, 100);
    auto c = mouse.cur;
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->_img);
    EXPECT_EQ(c->_img->width, 32) << "130 / 4; the last two columns belong to no cell";
    EXPECT_EQ(c->_img->cells, 4);
    EXPECT_EQ(c->_img->handleX, 3);
    // _maxFrames is the index of the last cell, 4 - 1, not the number of cells.
    EXPECT_EQ(c->_maxFrames, 3);

    // The first update at 1000 is already due, so the recorded frames begin with 1; after 3 they
    // wrap to 0.
    plat::headless::setClock(1000);
    std::vector<int> seen;
    for (int i = 0; i < 6; i++) {
        mouse.update();
        seen.push_back(c->_frame);
        plat::headless::advanceClock(100);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2}));
    // Not due yet: no step, however many updates.
    plat::headless::setClock(c->_time - 1);
    // _time is when the next step falls due, and the clock now stands one millisecond before it.
    const int before = c->_frame;
    mouse.update();
    mouse.update();
    EXPECT_EQ(c->_frame, before);
}

TEST_F(MouseTest, SingleFrameCursorIsStillAndSetCursorPicksTheLastMatch)
{
    writePng(path("a.png"), 16, 16);
    writePng(path("b.png"), 24, 24);
    mouse.loadCursor("paw", path("a.png"), 1, 1, 1, 250);
    // A single cell has nothing to animate, so the 250 passed in is dropped to 0.
    EXPECT_EQ(mouse.cur->_timeDelta, 0);
    EXPECT_EQ(mouse.cur->update(), 0);
    mouse.loadCursor("PAW", path("b.png"), 1, 1, 1, 0);
    // Loaded so that "PAW" is not simply the current cursor already, which would let the
    // setCursor() check pass without a switch.
    mouse.loadCursor("hand", path("a.png"), 1, 1, 1, 0);
    mouse.setCursor("Paw");
    EXPECT_EQ(mouse.cur->_img->width, 24) << "the later of two ids differing in case wins";
    auto before = mouse.cur;
    mouse.setCursor("nobody");
    EXPECT_EQ(mouse.cur, before);
}

TEST_F(MouseTest, DrawUsesTheHotspotAndNothingWhenHiddenOrWithoutCursor)
{
    mouse.draw();
    EXPECT_TRUE(plat::headless::drawLog().empty());

    writePng(path("a.png"), 16, 16);
    mouse.loadCursor("paw", path("a.png"), 2, 3, 1, 0);
    pointAt(70, 80);
    // Colour and alpha left by other drawing must not tint the cursor: draw() has to set white and
    // full alpha itself.
    plat::setColor(1, 2, 3);
    plat::setAlpha(0.2f);
    mouse.draw();
    auto imgs = drawsOf(plat::headless::DrawCall::Image);
    ASSERT_EQ(imgs.size(), 1u);
    // The draw call gets the pointer position unchanged; the hotspot is carried by the image's
    // handle instead of being subtracted here.
    EXPECT_EQ(imgs[0].x, 70);
    EXPECT_EQ(imgs[0].y, 80);
    EXPECT_EQ(imgs[0].image->handleX, 2);
    EXPECT_EQ(imgs[0].r, 255);
    EXPECT_EQ(imgs[0].alpha, 1.0f);

    plat::headless::clearDrawLog();
    mouse.hide();
    mouse.draw();
    EXPECT_TRUE(plat::headless::drawLog().empty());
    mouse.show();
    EXPECT_EQ(mouse._v, 1);
}

TEST_F(MouseTest, MissingCursorPictureDrawsNothing)
{
    // A missing file still yields a current cursor, only without _img, so update() and draw() must
    // both cope with the empty picture.
    mouse.loadCursor("ghost", path("none.png"), 1, 1, 4, 100);
    ASSERT_TRUE(mouse.cur);
    EXPECT_FALSE(mouse.cur->_img);
    mouse.update();
    mouse.draw();
    EXPECT_TRUE(drawsOf(plat::headless::DrawCall::Image).empty());
}

TEST_F(MouseTest, UpdateSpecSeparatesClicksFromHolds)
{
    plat::headless::setClock(1000);
    plat::headless::pressMouse(1);
    // The press alone reports nothing, since only its length tells a click from a hold.
    mouse.updateSpec();
    EXPECT_EQ(mouse.leftPressed, 0);
    EXPECT_EQ(mouse.leftHolded, 0);
    plat::headless::setClock(1050);
    plat::headless::releaseMouse(1);
    mouse.updateSpec();
    EXPECT_EQ(mouse.leftPressed, 1) << "a 50 ms press is a click, on release";
    EXPECT_EQ(mouse.leftHolded, 0);

    plat::headless::setClock(2000);
    plat::headless::pressMouse(1);
    mouse.updateSpec();
    plat::headless::setClock(2100);
    mouse.updateSpec();
    EXPECT_EQ(mouse.leftHolded, 0) << "100 ms is not yet a hold";
    // The limit is strict: 2100 - 2000 is exactly 100 and does not count, 101 does.
    plat::headless::setClock(2101);
    mouse.updateSpec();
    EXPECT_EQ(mouse.leftHolded, 1);
    EXPECT_EQ(mouse.leftPressed, 0);
    plat::headless::setClock(2300);
    plat::headless::releaseMouse(1);
    mouse.updateSpec();
    EXPECT_EQ(mouse.leftHolded, 0);
    EXPECT_EQ(mouse.leftPressed, 0) << "a long press is never a click";
}

TEST_F(MouseTest, UpdateSpecClampsInFullScreen)
{
    std::vector<std::pair<float, float>> moved;
    guiServices().fullScreen = [] { return 1; };
    guiServices().movePointer = [&](float x, float y) { moved.push_back({x, y}); };
    guiServices().pointerX = [] { return -3.0f; };
    guiServices().pointerY = [] { return 900.0f; };
    mouse.updateSpec();
    EXPECT_EQ(mouse.x, 0);
    EXPECT_EQ(mouse.y, 767);
    // Each axis is corrected by its own pointer move: x first, with y still at 900, then y, with x
    // already 0.
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], std::make_pair(0.0f, 900.0f));
    EXPECT_EQ(moved[1], std::make_pair(0.0f, 767.0f));

    // Windowed: passed on unchanged.
    guiServices().fullScreen = [] { return 0; };
    mouse.updateSpec();
    EXPECT_EQ(mouse.x, -3);
}
