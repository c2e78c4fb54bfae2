#include "fixture.h"
#include "platform/backend.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <sstream>

using namespace plat;
namespace hl = plat::headless;

using Input = PlatformTest;

TEST_F(Input, HitsCountPressesSinceTheLastQuery) {
    hl::pressKey(key::A);
    pollSystem();
    hl::releaseKey(key::A);
    pollSystem();
    hl::pressKey(key::A);
    detail::inputKey(key::A, true, {});   // auto-repeat while held is no new hit
    pollSystem();
    EXPECT_TRUE(keyDown(key::A));
    EXPECT_EQ(keyHit(key::A), 2);
    EXPECT_EQ(keyHit(key::A), 0);
    hl::releaseKey(key::A);
    pollSystem();
    EXPECT_FALSE(keyDown(key::A));
    EXPECT_EQ(keyHit(999), 0);
    EXPECT_FALSE(keyDown(-1));

    hl::pressMouse(1);
    pollSystem();
    hl::pressMouse(1);
    pollSystem();
    pollSystem();
    EXPECT_EQ(mouseHit(1), 2);
    EXPECT_EQ(mouseHit(1), 0);
    EXPECT_TRUE(mouseDown(1));
    EXPECT_FALSE(mouseDown(2));
    EXPECT_EQ(mouseHit(7), 0);
    hl::setMouse(12.5f, 40);
    pollSystem();
    EXPECT_EQ(mouseX(), 12.5f);
    EXPECT_EQ(mouseY(), 40);
}

TEST_F(Input, FlushMouseHidesAHeldButtonUntilPressedAgain) {
    hl::pressMouse(1);
    pollSystem();
    flushMouse();
    EXPECT_EQ(mouseHit(1), 0);
    EXPECT_FALSE(mouseDown(1));
    detail::inputMouseButton(1, true, 0, 0, {});   // still the same hold
    pollSystem();
    EXPECT_FALSE(mouseDown(1));
    hl::pressMouse(1);
    pollSystem();
    EXPECT_FALSE(mouseDown(1)) << "its release first, a frame of its own";
    pollSystem();
    EXPECT_TRUE(mouseDown(1));
    EXPECT_EQ(mouseHit(1), 1);
}

// Input trickles: a script of events made quicker than frames, and what each
// frame then reads. Script: mX,Y move, pB/rB press/release button B, kK/uK
// key K down/up, cC typed character C, wN wheel. A frame reads: the pointer,
// buttons held (b1), hits (h1 each), keys held (kA), key hits (hA each),
// characters (c:..), wheel (z), then the events taken.
TEST_F(Input, EachFrameTakesAtMostOneChangeOfEachButtonOrKey) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {"a click: press, then release", "m10,20 p1 r1",
         {"@10,20 b1 h1 | M@10,20 P1@10,20", "@10,20 | R1@10,20", "@10,20 |"}},
        {"let go elsewhere: the move waits for the release's frame", "m10,20 p1 m30,40 r1 m50,60",
         {"@10,20 b1 h1 | M@10,20 P1@10,20", "@30,40 | M@30,40 R1@30,40", "@50,60 | M@50,60"}},
        {"each move is told, in order with the keys", "m1,1 m2,2 m3,3 kA m4,4",
         {"@4,4 kA hA | M@1,1 M@2,2 M@3,3 K65 M@4,4"}},
        {"a key after a click waits", "m5,5 p1 kA r1",
         {"@5,5 b1 h1 | M@5,5 P1@5,5", "@5,5 b1 kA hA | K65", "@5,5 kA | R1@5,5"}},
        {"a click after a key waits", "kA p1 uA",
         {"@0,0 kA hA | K65", "@0,0 b1 h1 kA | P1@0,0", "@0,0 b1 |"}},
        {"one key twice: a frame each, its release with the second", "kA uA kA uA kB",
         {"@0,0 kA hA | K65", "@0,0 kA hA | K65", "@0,0 kB hB | K66"}},
        {"two keys each with its character", "kA ca uA kB cb uB",
         {"@0,0 kA hA c:a | K65", "@0,0 kB hB c:b | K66", "@0,0 |"}},
        {"two buttons may change in one frame", "m7,7 p1 p2 r1",
         {"@7,7 b1 b2 h1 h2 | M@7,7 P1@7,7 P2@7,7", "@7,7 b2 | R1@7,7"}},
        {"characters run on, but not past a click", "ca cb p1 cc",
         {"@0,0 b1 h1 c:ab | P1@0,0", "@0,0 b1 c:c |"}},
        {"the wheel turns with the moves", "w1 m3,3 w2 p1 w1",
         {"@3,3 b1 h1 z3 | M@3,3 P1@3,3", "@3,3 b1 z1 |"}},
        {"two swaps in one frame: each its own frames", "m1,1 p1 m9,1 r1 m1,5 p1 m1,9 r1",
         {"@1,1 b1 h1 | M@1,1 P1@1,1", "@9,1 | M@9,1 R1@9,1", "@1,5 b1 h1 | M@1,5 P1@1,5",
          "@1,9 | M@1,9 R1@1,9"}},
    };
    for (const Case& c : cases) {
        hl::reset();
        std::istringstream script(c.script);
        for (std::string step; script >> step;) {
            const char* a = step.c_str() + 1;
            switch (step[0]) {
                case 'm': {
                    float x = 0, y = 0;
                    std::sscanf(a, "%f,%f", &x, &y);
                    hl::setMouse(x, y);
                    break;
                }
                case 'p': hl::pressMouse(std::atoi(a)); break;
                case 'r': hl::releaseMouse(std::atoi(a)); break;
                case 'k': hl::pressKey(a[0]); break;
                case 'u': hl::releaseKey(a[0]); break;
                case 'c': hl::typeChar(a[0]); break;
                case 'w': hl::wheel(std::atoi(a)); break;
            }
        }
        int wheel = 0;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            pollSystem();
            std::string s = "@" + std::to_string(int(mouseX())) + "," + std::to_string(int(mouseY()));
            for (int b : {1, 2})
                if (mouseDown(b)) s += " b" + std::to_string(b);
            for (int b : {1, 2})
                for (int n = mouseHit(b); n > 0; --n) s += " h" + std::to_string(b);
            for (char k : {'A', 'B'}) {
                if (keyDown(k)) s += std::string(" k") + k;
                for (int n = keyHit(k); n > 0; --n) s += std::string(" h") + k;
            }
            std::string chars;
            for (int ch = getChar(); ch != 0; ch = getChar()) chars += char(ch);
            if (!chars.empty()) s += " c:" + chars;
            if (mouseZ() != wheel) s += " z" + std::to_string(mouseZ() - wheel);
            wheel = mouseZ();
            s += " |";
            for (const InputEvent& e : takeInput()) {
                s += e.kind == InputEvent::Press ? " P" : e.kind == InputEvent::Release ? " R"
                     : e.kind == InputEvent::Key ? " K" : " M";
                if (e.kind != InputEvent::Move) s += std::to_string(e.code);
                if (e.kind != InputEvent::Key)
                    s += "@" + std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
            }
            EXPECT_EQ(s, c.frames[f]) << c.name << ", frame " << f + 1;
        }
    }
}

// Events keep the frame on screen when they were made; a flush drops its own
// kind, a lost focus lets go only what is held, and a flood is bounded.
TEST_F(Input, EventsKeepTheirFrameAndTheQueueStaysBounded) {
    ASSERT_TRUE(graphics(100, 100));
    hl::setMouse(10, 20);
    hl::pressMouse(1);
    flip();
    hl::releaseMouse(1);
    pollSystem();
    auto ev = takeInput();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].kind, InputEvent::Press);
    EXPECT_EQ(ev[1].shown, 0u) << "made before the flip, taken after it";
    pollSystem();
    ev = takeInput();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].shown, 1u);

    // A flush of the mouse keeps the keys and arms no release of what it hid.
    hl::pressKey('Y');
    pollSystem();
    hl::pressMouse(1);
    pollSystem();
    flushMouse();
    hl::releaseMouse(1);
    pollSystem();
    ev = takeInput();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, InputEvent::Key);
    hl::pressKey('N');
    pollSystem();
    flushKeys();
    EXPECT_TRUE(takeInput().empty());
    // A lost focus keeps what was made, in order, and lets go what it leaves held.
    hl::pressMouse(2);
    hl::pressKey('Q');
    detail::inputSuspend(true);
    detail::inputSuspend(false);
    std::string kept;
    for (int i = 0; i < 5; ++i) {
        pollSystem();
        for (const InputEvent& e : takeInput()) kept += e.kind == InputEvent::Press ? "p" : e.kind == InputEvent::Key ? "k" : "?";
    }
    EXPECT_EQ(kept, "pk");
    EXPECT_FALSE(mouseDown(2));
    EXPECT_FALSE(keyDown('Q'));
    // A desktop box counts as a frame: presses after it were not made on the one before.
    confirm("Sure?");
    EXPECT_EQ(frameCount(), 2u);

    // A flood: beyond the bound moves coalesce and presses are dropped, and
    // every release that follows a kept press still comes.
    for (int i = 0; i < 100000; ++i) {
        hl::setMouse(float(i % 90), 1);
        hl::setMouse(float(i % 90), 2);
        hl::pressKey('A' + i % 2);
    }
    hl::releaseKey('A');
    hl::releaseKey('B');
    EXPECT_LE(detail::input().pending.size(), 2 * detail::kPendingMax + 2);
    for (int i = 0; i < 4 * int(detail::kPendingMax) && !detail::input().pending.empty(); ++i) pollSystem();
    EXPECT_TRUE(detail::input().pending.empty());
    EXPECT_FALSE(keyDown('A'));
    EXPECT_FALSE(keyDown('B'));
}

// A press is stamped with the frame on screen when it was made, even when a
// slow frame reads it late; a box gone drops the presses made on its frames.
// The second press of a double click whose first opened or closed something
// is dropped, with its release, where the first was made; a press made
// elsewhere as soon after acts.
TEST_F(Input, PressesMadeOnABoxOrAsItsDoubleClickReachNothingBeneath) {
    ASSERT_TRUE(graphics(100, 100));
    hl::setClock(1000);
    flip();   // frame 1 at 1000
    hl::setClock(1100);
    flip();   // frame 2 at 1100
    hl::madeAt(1050);
    hl::pressMouse(1);
    pollSystem();
    auto ev = takeInput();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].shown, 1u) << "made while frame 1 showed";
    hl::madeAt(-1);
    hl::releaseMouse(1);
    pollSystem();
    takeInput();

    enum Act { BoxClosed, Opened, Nothing };
    struct Case {
        const char* name;
        int64_t madeAfterClose;   // ms after the closing press
        bool onTheBoxsFrame;      // made before the flip after the close
        bool reaches;
        float moved = 0;          // from where the closing press was made
        Act act = BoxClosed;
        bool closedByKey = false;   // the click answered nothing; a key did
    };
    const Case cases[] = {
        {"a double click's second press, after the flip", 150, false, false},
        {"the second press a little off the first", 150, false, false, 5},
        {"a press elsewhere as soon", 150, false, true, 40},
        {"a press made on the box's last frame, read late", 450, true, false},
        {"a press well after the box went", 450, false, true},
        {"a press soon after a box a key closed", 150, false, true, 0, BoxClosed, true},
        {"the second press of the click that opened a card", 150, false, false, 0, Opened},
        {"a press elsewhere soon after a card opened", 150, false, true, 40, Opened},
        {"the second press of a click that opened nothing", 150, false, true, 0, Nothing},
    };
    int64_t t0 = 0;
    for (const Case& c : cases) {
        t0 += 10000;
        hl::setClock(t0);
        hl::setMouse(50, 50);
        hl::pressMouse(1);   // the click that answers the box
        pollSystem();
        mouseHit(1);
        hl::setClock(t0 + 50);
        hl::releaseMouse(1);
        pollSystem();
        takeInput();
        if (c.closedByKey) {
            hl::pressKey('N');
            pollSystem();
            hl::releaseKey('N');
        }
        if (c.act == BoxClosed) flushMouseUntilNextFrame();   // the box closes
        if (c.act == Opened) openedOrClosedByClick();
        const int64_t made = t0 + c.madeAfterClose;
        hl::setClock(c.onTheBoxsFrame ? made + 20 : t0 + 100);
        flip();
        hl::setClock(std::max<int64_t>(made, t0 + 100) + 30);
        hl::madeAt(made);
        hl::setMouse(50 + c.moved, 50 - c.moved / 2);
        hl::pressMouse(1);
        pollSystem();
        EXPECT_EQ(mouseHit(1), c.reaches ? 1 : 0) << c.name;
        EXPECT_EQ(mouseDown(1), c.reaches) << c.name;
        hl::releaseMouse(1);
        pollSystem();
        hl::madeAt(-1);
        int releases = 0;
        for (const InputEvent& e : takeInput()) releases += e.kind == InputEvent::Release;
        EXPECT_EQ(releases, c.reaches ? 1 : 0) << c.name;
        if (!c.reaches) {
            // Only that second press: a third as soon acts.
            hl::setClock(made + 130);
            hl::madeAt(made + 100);
            hl::pressMouse(1);
            pollSystem();
            hl::madeAt(-1);
            EXPECT_EQ(mouseHit(1), 1) << c.name << ": a third press";
            hl::releaseMouse(1);
            pollSystem();
            takeInput();
        }
        flip();
    }
}

TEST_F(Input, CharactersFlushAndTheQuitRequest) {
    for (int c : {int('a'), 8, 9, 13, 27, 0x20AC}) hl::typeChar(c);
    for (int c : {int('a'), 8, 9, 13, 27, 0x20AC}) EXPECT_EQ(getChar(), c);
    EXPECT_EQ(getChar(), 0);

    hl::typeChar('x');
    hl::pressKey(key::Space);
    pollSystem();
    flushKeys();
    EXPECT_EQ(getChar(), 0);
    EXPECT_FALSE(keyDown(key::Space));
    EXPECT_EQ(keyHit(key::Space), 0);

    hl::requestQuit();
    EXPECT_TRUE(appTerminate());
    EXPECT_FALSE(appTerminate());
}

// The focus going to another window, or coming back: what was made and not
// yet taken still acts, in order (a click made just before another window
// took the focus); what is held is let go, as its release never comes, and
// that release clicks nothing.
TEST_F(Input, TheFocusGoingOrComingKeepsWhatWasMadeAndLetsGoWhatIsHeld) {
    struct Case {
        const char* name;
        std::function<void()> made;   // before the focus changes
        const char* events;           // what the frames after take, in order
        int hits1, hits2, escapes;
        const char* chars;
    };
    const Case cases[] = {
        {"a click queued", [] {
             hl::pressMouse(1);
             hl::releaseMouse(1);
         },
         "p1 r1 ", 1, 0, 0, ""},
        {"two clicks queued, then a key", [] {
             for (int i = 0; i < 2; ++i) {
                 hl::pressMouse(1);
                 hl::releaseMouse(1);
             }
             hl::pressKey(key::Escape);
         },
         "p1 r1 p1 r1 k ", 2, 0, 1, ""},
        {"a button pressed and still held, not yet taken", [] { hl::pressMouse(2); }, "p2 ", 0, 1, 0, ""},
        {"a button held, its press taken", [] {
             hl::pressMouse(2);
             pollSystem();
             EXPECT_EQ(mouseHit(2), 1);
             takeInput();
         },
         "", 0, 0, 0, ""},
        {"a key held", [] { hl::pressKey(key::Escape); }, "k ", 0, 0, 1, ""},
        {"characters typed", [] {
             hl::typeChar('n');
             hl::typeChar('o');
         },
         "", 0, 0, 0, "no"},
    };
    for (bool suspended : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (suspended ? ", the focus lost" : ", the focus back"));
            hl::setSuspended(!suspended);
            hl::setMouse(100, 100);
            c.made();
            hl::setSuspended(suspended);
            EXPECT_EQ(appSuspended(), suspended);
            std::string seen, chars;
            int hits[3] = {0, 0, 0}, escapes = 0;
            for (int frame = 0; frame < 8; ++frame) {
                pollSystem();
                hits[1] += mouseHit(1);
                hits[2] += mouseHit(2);
                escapes += keyHit(key::Escape);
                for (const InputEvent& e : takeInput())
                    if (e.kind == InputEvent::Press) seen += "p" + std::to_string(e.code) + " ";
                    else if (e.kind == InputEvent::Release) seen += "r" + std::to_string(e.code) + " ";
                    else if (e.kind == InputEvent::Key) seen += "k ";
                while (const int ch = getChar()) chars += char(ch);
            }
            EXPECT_EQ(seen, c.events);
            EXPECT_EQ(hits[1], c.hits1);
            EXPECT_EQ(hits[2], c.hits2);
            EXPECT_EQ(escapes, c.escapes);
            EXPECT_EQ(chars, c.chars);
            EXPECT_FALSE(mouseDown(1));
            EXPECT_FALSE(mouseDown(2)) << "held on with nothing pressing it";
            EXPECT_FALSE(keyDown(key::Escape));
            // The next press is a click of its own.
            hl::pressMouse(2);
            pollSystem();
            EXPECT_EQ(mouseHit(2), 1);
            EXPECT_TRUE(mouseDown(2));
            hl::releaseMouse(2);
            pollSystem();
            takeInput();
            EXPECT_FALSE(mouseDown(2));
            hl::advanceClock(1000);   // no double click with the next case's press
        }
}

// A button held while the mode changes is released on the old window, which
// is gone: the new mode must take the next press as a click of its own.
TEST_F(Input, ANewModeForgetsWhatWasHeldSoTheNextPressIsAClick) {
    ASSERT_TRUE(graphics(1024, 768, 0, 60, 0));
    hl::pressMouse(1);
    pollSystem();
    hl::pressKey(key::Enter);
    pollSystem();
    EXPECT_EQ(mouseHit(1), 1);   // the click that switched the mode
    ASSERT_TRUE(graphics(1280, 1024, 32, 60, 0));
    EXPECT_FALSE(mouseDown(1));
    EXPECT_FALSE(keyDown(key::Enter));
    detail::inputMouseButton(1, true, 0, 0, {});   // no release came in between
    pollSystem();
    EXPECT_EQ(mouseHit(1), 1);
    EXPECT_TRUE(mouseDown(1));
}

// Made on the old window and not yet taken: still taken after a new mode,
// in order, where made (moved with the program's units), a frame a change;
// a press the queue leaves held is let go without a release to click.
TEST_F(Input, ANewModeKeepsWhatWasQueuedAndLetsGoWhatItLeavesHeld) {
    ASSERT_TRUE(graphics(1024, 768, 0, 60, 0));
    hl::setMouse(100, 100);
    hl::pressMouse(1);
    hl::releaseMouse(1);
    hl::pressMouse(1);   // held on as the window goes
    hl::pressKey(key::A);
    pollSystem();
    EXPECT_EQ(mouseHit(1), 1);
    takeInput();
    ASSERT_TRUE(graphics(1280, 1024, 32, 60, 0));
    moveQueuedInput(10, 0);
    std::string seen;
    int presses = 0, keys = 0;
    for (int frame = 0; frame < 6; ++frame) {
        pollSystem();
        presses += mouseHit(1);
        keys += keyHit(key::A);
        for (const InputEvent& e : takeInput())
            if (e.kind == InputEvent::Release) seen += "r" + std::to_string(int(e.x)) + " ";
            else if (e.kind == InputEvent::Press) seen += "p" + std::to_string(int(e.x)) + " ";
    }
    EXPECT_EQ(seen, "r110 p110 ");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(keys, 1);
    EXPECT_FALSE(mouseDown(1));
    EXPECT_FALSE(keyDown(key::A));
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

// A notice told as a screen begins waits for the screen to show whole; the
// program ending before it does (the close box on a screen still fading in)
// still tells it, before the program's own hooks.
TEST(ExitHooks, ANoticeHeldForAScreenThatNeverShowedIsToldAtTheEnd) {
    EXPECT_EXIT(
        {
            onExit([] { std::fputs("hook\n", stderr); });
            screenBegins();
            notify("Rex's progress could not be saved");
            std::fputs("held\n", stderr);
            exitProgram(0);
        },
        testing::ExitedWithCode(0), "^held\nRex's progress could not be saved\nhook\n$");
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
