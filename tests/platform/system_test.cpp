#include "fixture.h"
#include "platform/backend.h"

#include <cstdio>

using namespace plat;
namespace hl = plat::headless;

using Input = PlatformTest;

TEST_F(Input, HitsCountPressesSinceTheLastQuery) {
    hl::pressKey(key::A);
    hl::releaseKey(key::A);
    hl::pressKey(key::A);
    detail::inputKey(key::A, true);   // auto-repeat while held is no new hit
    EXPECT_TRUE(keyDown(key::A));
    EXPECT_EQ(keyHit(key::A), 2);
    EXPECT_EQ(keyHit(key::A), 0);
    hl::releaseKey(key::A);
    EXPECT_FALSE(keyDown(key::A));
    EXPECT_EQ(keyHit(999), 0);
    EXPECT_FALSE(keyDown(-1));

    hl::pressMouse(1);
    hl::pressMouse(1);
    EXPECT_EQ(mouseHit(1), 2);
    EXPECT_EQ(mouseHit(1), 0);
    EXPECT_TRUE(mouseDown(1));
    EXPECT_FALSE(mouseDown(2));
    EXPECT_EQ(mouseHit(7), 0);
    hl::setMouse(12.5f, 40);
    EXPECT_EQ(mouseX(), 12.5f);
    EXPECT_EQ(mouseY(), 40);
}

TEST_F(Input, FlushMouseHidesAHeldButtonUntilPressedAgain) {
    detail::inputMouseButton(1, true);
    flushMouse();
    EXPECT_EQ(mouseHit(1), 0);
    EXPECT_FALSE(mouseDown(1));
    detail::inputMouseButton(1, true);   // still the same hold
    EXPECT_FALSE(mouseDown(1));
    detail::inputMouseButton(1, false);
    detail::inputMouseButton(1, true);
    EXPECT_TRUE(mouseDown(1));
    EXPECT_EQ(mouseHit(1), 1);
}

// Presses, releases and keys faster than the frames that read them keep
// each its own place, kind and order, with the frame on screen when they
// came; a flush drops its own kind, a lost focus all, and a long unread run
// keeps only its latest.
TEST_F(Input, EveryEventKeepsWhereAndWhenItWasMade) {
    auto events = [] {
        std::string s;
        for (const InputEvent& e : takeInput()) {
            s += e.kind == InputEvent::Press ? "P" : e.kind == InputEvent::Release ? "R" : "K";
            s += std::to_string(e.code) + "@" + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)) + "#" +
                 std::to_string(e.shown) + " ";
        }
        return s;
    };
    ASSERT_TRUE(graphics(100, 100));
    hl::setMouse(10, 20);
    hl::pressMouse(1);
    hl::setMouse(15, 25);
    hl::releaseMouse(1);
    hl::pressKey('X');
    detail::inputKey('X', true);      // auto-repeat is no new key
    hl::setMouse(30, 40);
    hl::pressMouse(2);
    hl::setMouse(50, 60);                // a move while held is no press
    detail::inputMouseButton(2, true);   // nor a repeat of the same hold
    flip();
    hl::pressMouse(1);
    EXPECT_EQ(events(), "P1@10,20#0 R1@15,25#0 K88@15,25#0 P2@30,40#0 P1@50,60#1 ");
    EXPECT_EQ(events(), "");
    EXPECT_EQ(mouseHit(1), 2);           // the counts are read apart from the queue
    EXPECT_EQ(keyHit('X'), 1);
    EXPECT_EQ(frameCount(), 1u);

    // A flush of the mouse keeps the keys and arms no release of what it hid.
    hl::pressKey('Y');
    hl::pressMouse(1);
    flushMouse();
    hl::releaseMouse(1);
    EXPECT_EQ(events(), "K89@50,60#1 ");
    hl::pressMouse(1);
    hl::pressKey('N');
    flushKeys();
    EXPECT_EQ(events(), "P1@50,60#1 ");
    hl::pressMouse(2);
    detail::inputSuspend(true);
    detail::inputSuspend(false);
    EXPECT_EQ(events(), "");
    // A desktop box counts as a frame: presses after it were not made on the one before.
    confirm("Sure?");
    EXPECT_EQ(frameCount(), 2u);

    for (int i = 0; i < int(kInputKept) + 10; ++i) {
        hl::setMouse(float(i), 0);
        hl::pressKey(key::A);
    }
    const auto kept = takeInput();
    ASSERT_EQ(kept.size(), kInputKept);
    EXPECT_EQ(kept.front().x, 10);
    EXPECT_EQ(kept.back().x, float(kInputKept) + 9);
}

// A box gone: presses made on its last frame, read before the next flip
// (the second click of a double click on its button), count for nothing and
// arm no release; the first press made after the flip counts.
TEST_F(Input, PressesOnTheLastFrameOfABoxThatWentAreDropped) {
    ASSERT_TRUE(graphics(100, 100));
    hl::pressMouse(1);   // the click that answered the box
    flushMouseUntilNextFrame();
    hl::releaseMouse(1);
    for (int button : {1, 2}) {
        hl::pressMouse(button);
        EXPECT_FALSE(mouseDown(button));
        hl::releaseMouse(button);
    }
    EXPECT_EQ(mouseHit(1), 0);
    EXPECT_EQ(mouseHit(2), 0);
    EXPECT_TRUE(takeInput().empty());
    flip();
    hl::setMouse(7, 8);
    hl::pressMouse(1);
    EXPECT_TRUE(mouseDown(1));
    EXPECT_EQ(mouseHit(1), 1);
    const auto events = takeInput();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 7);
}

TEST_F(Input, CharactersFlushAndSuspend) {
    for (int c : {int('a'), 8, 9, 13, 27, 0x20AC}) hl::typeChar(c);
    for (int c : {int('a'), 8, 9, 13, 27, 0x20AC}) EXPECT_EQ(getChar(), c);
    EXPECT_EQ(getChar(), 0);

    hl::typeChar('x');
    hl::pressKey(key::Space);
    flushKeys();
    EXPECT_EQ(getChar(), 0);
    EXPECT_FALSE(keyDown(key::Space));
    EXPECT_EQ(keyHit(key::Space), 0);

    // Going to the background and coming back both forget what was held.
    for (bool suspended : {true, false}) {
        hl::pressKey(key::Escape);
        hl::pressMouse(2);
        hl::setSuspended(suspended);
        EXPECT_EQ(appSuspended(), suspended);
        EXPECT_FALSE(keyDown(key::Escape));
        EXPECT_EQ(keyHit(key::Escape), 0);
        EXPECT_FALSE(mouseDown(2));
        EXPECT_EQ(mouseHit(2), 0);
    }

    hl::requestQuit();
    EXPECT_TRUE(appTerminate());
    EXPECT_FALSE(appTerminate());
}

// A button held while the mode changes is released on the old window, which
// is gone: the new mode must take the next press as a click of its own.
TEST_F(Input, ANewModeForgetsWhatWasHeldSoTheNextPressIsAClick) {
    ASSERT_TRUE(graphics(1024, 768, 0, 60, 0));
    detail::inputMouseButton(1, true);
    detail::inputKey(key::Enter, true);
    EXPECT_EQ(mouseHit(1), 1);   // the click that switched the mode
    ASSERT_TRUE(graphics(1280, 1024, 32, 60, 0));
    EXPECT_FALSE(mouseDown(1));
    EXPECT_FALSE(keyDown(key::Enter));
    detail::inputMouseButton(1, true);   // no release came in between
    EXPECT_EQ(mouseHit(1), 1);
    EXPECT_TRUE(mouseDown(1));
}

using System = PlatformTest;

TEST_F(System, FakeClockAndRandom) {
    EXPECT_EQ(millisecs(), 0);
    hl::advanceClock(250);
    EXPECT_EQ(millisecs(), 250);
    hl::setAutoAdvance(16);
    EXPECT_EQ(millisecs(), 250);
    EXPECT_EQ(millisecs(), 266);
    hl::setClock(1000);
    EXPECT_EQ(millisecs(), 1000);

    seedRnd(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(plat::rand(3, -2));
    seedRnd(42);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 50; ++i) {
        const int v = plat::rand(-2, 3);
        EXPECT_EQ(v, first[size_t(i)]);   // either order draws the same range
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 3);
        sawLo |= v == -2;
        sawHi |= v == 3;
    }
    EXPECT_TRUE(sawLo && sawHi);
    for (int i = 0; i < 200; ++i) {
        const float f = rndf(1.0f, 0.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LT(f, 1.0f);
    }
    EXPECT_EQ(rndf(2, 2), 2);
    EXPECT_EQ(plat::rand(7, 7), 7);
}

TEST_F(System, TheRealBackendDealsDifferentNumbersEachRun) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 4; ++i) v.push_back(plat::rand(0, 1 << 30));
        return v;
    };
    hl::reset();
    const auto fixed = draw();
    hl::reset();
    EXPECT_EQ(draw(), fixed);   // headless: repeatable
    hl::reset();
    selectBackend(BackendKind::GL);
    const auto run1 = draw();
    selectBackend(BackendKind::Headless);
    hl::reset();
    selectBackend(BackendKind::GL);
    const auto run2 = draw();
    selectBackend(BackendKind::Headless);
    EXPECT_NE(run1, fixed);
    EXPECT_NE(run1, run2);
}

TEST_F(System, MessagesAndServices) {
    testing::internal::CaptureStderr();
    notify("Hello");
    hl::setConfirmAnswer(true);
    EXPECT_TRUE(confirm("Quit?"));
    hl::setConfirmAnswer(false);
    EXPECT_FALSE(confirm("Really?"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Hello"), std::string::npos);
    EXPECT_NE(err.find("Really?"), std::string::npos);
    EXPECT_EQ(hl::messages(), (std::vector<std::string>{"Hello", "Quit?", "Really?"}));

    int w = 0, h = 0;
    hl::setDesktopSize(1280, 720);
    desktopSize(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(backendKind(), BackendKind::Headless);
    EXPECT_NE(executablePath().find("platform_tests"), std::string::npos);
    EXPECT_FALSE(homeFolder().empty());
    const DateTime now = currentDateTime();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
}

TEST(ExitHooks, RunOnceInReverseOrder) {
    auto body = [](bool viaReturn) {
        onExit([] { std::fputs("first\n", stderr); });
        onExit([] {
            std::fputs("second\n", stderr);
            onExit([] { std::fputs("late\n", stderr); });   // registered while exiting: still runs
        });
        if (viaReturn) std::exit(0);   // as a return from main does
        exitProgram(3);
    };
    EXPECT_EXIT(body(false), testing::ExitedWithCode(3), "^second\nlate\nfirst\n$");
    EXPECT_EXIT(body(true), testing::ExitedWithCode(0), "^second\nlate\nfirst\n$");
    EXPECT_EXIT(
        {
            onExit([] { std::fputs("hook\n", stderr); });
            streamFailure("stream broke");
        },
        testing::ExitedWithCode(255), "^stream brokehook\n$");   // the failure text has no line end
}

TEST(ExitHooks, TheFirstModeClosesBeforeTheProgramsHook) {
    // A fresh process, so the mode opened here is the first one.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            onExit([] { std::fprintf(stderr, "program hook, screen open %d\n", int(graphicsOpen())); });
            graphics(320, 200);
            graphics(640, 480);   // a second mode adds no second hook
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^program hook, screen open 0\n$");
    GTEST_FLAG_SET(death_test_style, style);
}

using Drawing = PlatformTest;

TEST_F(Drawing, LogRecordsTheStateAtEachCall) {
    ASSERT_TRUE(graphics(640, 480));
    EXPECT_TRUE(graphicsOpen());
    EXPECT_EQ(driverName(), "headless");
    EXPECT_EQ(virtualWidth(), 640);
    setVirtualResolution(320, 240);
    EXPECT_EQ(graphicsWidth(), 640);
    EXPECT_EQ(virtualHeight(), 240);
    int vx, vy, vw, vh;
    getViewport(vx, vy, vw, vh);
    EXPECT_EQ(vw, 320);
    setViewport(10, 20, 100, 50);
    setClsColor(9, 8, 7);
    cls();
    setColor(300, -4, 128);   // clamped
    setAlpha(0.5f);
    setScale(-1, 2);
    setRotation(30);
    setBlend(Blend::Light);
    setOrigin(3, 4);
    drawRect(1, 2, 3, 4);
    resetDrawState();
    drawLine(5, 6, 7, 8);
    drawOval(0, 0, 10, 10);
    flip();

    using K = hl::DrawCall;
    const auto& log = hl::drawLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].kind, K::Cls);
    EXPECT_EQ(log[0].r, 9);
    EXPECT_EQ(log[0].x, 10);
    EXPECT_EQ(log[0].h, 50);
    const K& r = log[1];
    EXPECT_EQ(r.kind, K::Rect);
    EXPECT_EQ(r.r, 255);
    EXPECT_EQ(r.g, 0);
    EXPECT_EQ(r.b, 128);
    EXPECT_EQ(r.alpha, 0.5f);
    EXPECT_EQ(r.scaleX, -1);
    EXPECT_EQ(r.scaleY, 2);
    EXPECT_EQ(r.rotation, 30);
    EXPECT_EQ(r.blend, Blend::Light);
    EXPECT_EQ(r.originX, 3);
    EXPECT_EQ(r.w, 3);
    const K& l = log[2];
    EXPECT_EQ(l.kind, K::Line);
    EXPECT_EQ(l.w, 7);   // x2
    EXPECT_EQ(l.r, 255);
    EXPECT_EQ(l.scaleX, 1);
    EXPECT_EQ(l.rotation, 0);
    EXPECT_EQ(l.blend, Blend::Alpha);
    EXPECT_EQ(l.originX, 3);   // the origin is not part of the draw state reset
    EXPECT_EQ(log[3].kind, K::Oval);
    EXPECT_EQ(log[4].kind, K::Flip);

    // reset() puts everything back.
    hl::pressKey(key::A);
    hl::advanceClock(5);
    hl::reset();
    EXPECT_TRUE(hl::drawLog().empty());
    EXPECT_FALSE(graphicsOpen());
    EXPECT_FALSE(keyDown(key::A));
    EXPECT_EQ(millisecs(), 0);
    float ox, oy;
    getOrigin(ox, oy);
    EXPECT_EQ(ox, 0);
    int cr, cg, cb;
    getColor(cr, cg, cb);
    EXPECT_EQ(cg, 255);
    EXPECT_EQ(getBlend(), Blend::Alpha);
}

TEST_F(Drawing, ANewModeStartsWithACleanView) {
    ASSERT_TRUE(graphics(640, 480));
    setVirtualResolution(1024, 768);
    setViewport(10, 20, 100, 50);
    setOrigin(5, 6);
    setClsColor(9, 8, 7);
    int cr, cg, cb;
    getClsColor(cr, cg, cb);
    EXPECT_EQ(std::vector<int>({cr, cg, cb}), std::vector<int>({9, 8, 7}));
    ASSERT_TRUE(graphics(800, 600));
    getClsColor(cr, cg, cb);
    EXPECT_EQ(std::vector<int>({cr, cg, cb}), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(virtualWidth(), 800);
    EXPECT_EQ(virtualHeight(), 600);
    int vx, vy, vw, vh;
    getViewport(vx, vy, vw, vh);
    EXPECT_EQ(std::vector<int>({vx, vy, vw, vh}), std::vector<int>({0, 0, 800, 600}));
    float ox, oy;
    getOrigin(ox, oy);
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 0);
    hl::clearDrawLog();
    cls();
    ASSERT_EQ(hl::drawLog().size(), 1u);
    EXPECT_EQ(hl::drawLog()[0].r + hl::drawLog()[0].g + hl::drawLog()[0].b, 0);
}
