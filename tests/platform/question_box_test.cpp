// The desktop's yes/no question and notice: their keys, and the boxes in a
// real window answered with X key events (Xvfb in the test run).
#include "platform/backend.h"
#include "platform/gl_renderer.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(BRINDLEMOOR_TEST_X11)
// After gtest: the X headers define names such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <SDL_syswm.h>
#endif

namespace {

using plat::gl::YesNo;

// As the keyboard's layout names the keys: Y says yes, N and Escape no, and
// Enter, keypad Enter or any other key nothing.
TEST(QuestionBox, KeysAnswerYesOrNoAndEnterNothing) {
    const std::pair<SDL_Keycode, YesNo> cases[] = {
        {SDLK_y, YesNo::Yes},       {SDLK_n, YesNo::No},           {SDLK_ESCAPE, YesNo::No},
        {SDLK_RETURN, YesNo::Nothing}, {SDLK_KP_ENTER, YesNo::Nothing}, {SDLK_RETURN2, YesNo::Nothing},
        {SDLK_SPACE, YesNo::Nothing},  {SDLK_z, YesNo::Nothing},         {SDLK_UNKNOWN, YesNo::Nothing},
    };
    for (const auto& [key, answer] : cases) EXPECT_EQ(plat::gl::yesNoForKey(key), answer) << SDL_GetKeyName(key);
}

// Two notices told in one box (at exit) stand a line apart, each from the
// start of a line of its own, and every character drawn has a glyph: a
// line break drawn as a character would show as missing-glyph boxes.
TEST(QuestionBox, TwoNoticesInOneBoxStandALineApart) {
    const std::string first =
        "Ann's progress could not be saved: the disk may be full or locked. Play from now on is not kept until "
        "there is room.";
    const std::string second = "The options could not be saved.";
    const auto lines = plat::gl::boxLines(first + "\n\n" + second);
    const auto gap = std::find(lines.begin(), lines.end(), std::string());
    ASSERT_TRUE(gap != lines.end()) << "an empty line between";
    auto joined = [](auto from, auto to) {
        std::string all;
        for (auto l = from; l != to; ++l) all += (all.empty() ? "" : " ") + *l;
        return all;
    };
    EXPECT_GT(gap - lines.begin(), 1) << "the first notice wraps";
    EXPECT_EQ(joined(lines.begin(), gap), first);
    EXPECT_EQ(joined(gap + 1, lines.end()), second);
    for (const auto& line : lines) {
        const size_t drawn = size_t(std::count_if(line.begin(), line.end(), [](char c) { return c != ' '; }));
        EXPECT_EQ(plat::detail::layoutText(plat::detail::defaultFont(), line).size(), drawn) << line;
    }
}

#if defined(BRINDLEMOOR_TEST_X11)
using namespace std::chrono_literals;

// The question's window may go between two requests about it.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// This process's window that has the keyboard, other than `main`: the
// question takes the keyboard when it shows. 0 while there is none.
Window questionWindow(Display* d, Window main) {
    Window focus = 0;
    int revert;
    XGetInputFocus(d, &focus, &revert);
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (focus == main || focus == 0 || focus == PointerRoot || pidAtom == None) return 0;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, focus, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) !=
            Success ||
        !data)
        return 0;
    const unsigned long owner = *reinterpret_cast<unsigned long*>(data);
    XFree(data);
    XWindowAttributes a;
    return items == 1 && pid_t(owner) == ::getpid() && XGetWindowAttributes(d, focus, &a) &&
                   a.map_state == IsViewable
               ? focus
               : 0;
}

void closeBox(Display* d, Window box) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = box;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, box, False, NoEventMask, &ev);
    XFlush(d);
}

struct Seen {
    bool shown = false;
    bool leftUp = false;   // still up after the last act: closed by force
};

// Waits for the question to show and take the keyboard, then does to it
// what `acts` say: a key's press and release, or 0 for the window manager's
// close.
// `last` is the previous question's window, which may keep the keyboard
// for a moment after its answer.
Seen answerQuestion(Window main, Window& last, const std::vector<KeySym>& acts, const std::atomic<bool>& answered) {
    Seen seen;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return seen;
    const auto handler = XSetErrorHandler(ignoreXErrors);
    Window box = 0;
    // The bounds only end a wait for a box that never comes or never goes:
    // a busy machine may take long to show one.
    for (const auto until = std::chrono::steady_clock::now() + 60s;
         !box && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms))
        if ((box = questionWindow(d, main)) == last) box = 0;
    if (!box) {
        XCloseDisplay(d);
        XSetErrorHandler(handler);
        return seen;
    }
    last = box;
    seen.shown = true;
    for (KeySym act : acts) {
        std::this_thread::sleep_for(100ms);
        if (act == 0) closeBox(d, box);
        for (int type : {KeyPress, KeyRelease}) {
            if (act == 0) break;
            XEvent ev{};
            ev.xkey.type = type;
            ev.xkey.display = d;
            ev.xkey.window = box;
            ev.xkey.root = DefaultRootWindow(d);
            ev.xkey.time = CurrentTime;
            ev.xkey.same_screen = True;
            ev.xkey.keycode = XKeysymToKeycode(d, act);
            XSendEvent(d, box, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &ev);
            XFlush(d);
            std::this_thread::sleep_for(30ms);
        }
        XFlush(d);
    }
    // A box that took no answer would hold the test for good.
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!answered && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
    if (!answered) {
        seen.leftUp = true;
        closeBox(d, box);
    }
    XCloseDisplay(d);
    XSetErrorHandler(handler);
    return seen;
}

// The program's window, its boxes let through; its X window, 0 when none.
Window openWindowWithBoxes() {
    plat::selectBackend(plat::BackendKind::GL);
    plat::headless::reset();
    if (!plat::graphics(640, 480, 0, 60)) return 0;
    plat::gl::setDialogsEnabled(true);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) ? info.info.x11.window : 0;
}

void closeWindowWithBoxes() {
    plat::gl::setDialogsEnabled(false);
    plat::endGraphics();
    plat::selectBackend(plat::BackendKind::Headless);
}

// A window test in a child process of its own, its failures told through
// its status and output. SDL's X11 video that has shown a box through a
// shared-memory surface can fail to start again in the same process (it then
// falls back to no display at all); the game starts it once a run, but these
// tests start it again for every window.
void inOwnProcess(void (*test)()) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb";
    EXPECT_EXIT(
        {
            ::dup2(2, 1);
            test();
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

// Over the program's window: Y says yes; N, Escape and the close box say
// no; Enter and keypad Enter leave the question up, whichever key follows.
void inAWindowYAndNAnswerAndEnterLeavesItUp() {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb";
    const Window main = openWindowWithBoxes();
    ASSERT_NE(main, 0u) << "no GL window";
    struct Case {
        const char* name;
        std::vector<KeySym> acts;
        bool yes;
    };
    const Case cases[] = {
        {"Y", {XK_y}, true},
        {"N", {XK_n}, false},
        {"Escape", {XK_Escape}, false},
        {"the close box", {0}, false},
        {"Enter, keypad Enter, Y", {XK_Return, XK_KP_Enter, XK_y}, true},
        {"Enter, keypad Enter, N", {XK_Return, XK_KP_Enter, XK_n}, false},
    };
    Window last = 0;
    for (const Case& c : cases) {
        Seen seen;
        std::atomic<bool> answered = false;
        std::thread person([&] { seen = answerQuestion(main, last, c.acts, answered); });
        const bool yes = plat::confirm(std::string("Replace level004.lvl? Its level is lost. (") + c.name + ")");
        answered = true;
        person.join();
        plat::pollSystem();   // the box's window goes
        EXPECT_TRUE(seen.shown) << c.name;
        EXPECT_FALSE(seen.leftUp) << c.name;
        EXPECT_EQ(yes, c.yes) << c.name;
    }
    closeWindowWithBoxes();
}

// The notice shows in a window of the program's own (SDL's box would be
// another process's, out of reach of a signal to this one): Enter, keypad
// Enter, Space, Escape or the close box put it away.
void aNoticeIsAWindowOfTheProgramsOwnThatItsKeysPutAway() {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb";
    const Window main = openWindowWithBoxes();
    ASSERT_NE(main, 0u) << "no GL window";
    const std::pair<const char*, std::vector<KeySym>> cases[] = {
        {"Enter", {XK_Return}},       {"keypad Enter", {XK_KP_Enter}}, {"Space", {XK_space}},
        {"Escape", {XK_Escape}},      {"the close box", {0}},
    };
    Window last = 0;
    for (const auto& [name, acts] : cases) {
        Seen seen;
        std::atomic<bool> answered = false;
        std::thread person([&] { seen = answerQuestion(main, last, acts, answered); });
        plat::notify(std::string("The list of players could not be saved (") + name + ")");
        answered = true;
        person.join();
        plat::pollSystem();
        EXPECT_TRUE(seen.shown) << name;
        EXPECT_FALSE(seen.leftUp) << name;
    }
    closeWindowWithBoxes();
}

TEST(QuestionBox, InAWindowYAndNAnswerAndEnterLeavesItUp) { inOwnProcess(inAWindowYAndNAnswerAndEnterLeavesItUp); }

TEST(QuestionBox, ANoticeIsAWindowOfTheProgramsOwnThatItsKeysPutAway) {
    inOwnProcess(aNoticeIsAWindowOfTheProgramsOwnThatItsKeysPutAway);
}

// The program's window has the keyboard, as SDL has heard it.
bool windowHasFocus() {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS) != 0 && !plat::appSuspended();
}

// Frames of the program until `ok` holds; the bound only ends a wait for
// what never comes.
bool framesUntil(const std::function<bool()>& ok) {
    for (const auto until = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(10ms)) {
        plat::pollSystem();
        if (ok()) return true;
    }
    return false;
}

// Gives the program's window the keyboard, as a window manager does when
// it is clicked, and waits until the program has heard of it.
bool focusWindow(Window main) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XSetInputFocus(d, main, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
    return framesUntil(windowHasFocus);
}

// The notice with a person putting it away with Enter once it shows.
void noticeAnswered(Window main, Window& last, const std::string& text) {
    Seen seen;
    std::atomic<bool> answered = false;
    std::thread person([&] { seen = answerQuestion(main, last, {XK_Return}, answered); });
    plat::notify(text);
    answered = true;
    person.join();
    EXPECT_TRUE(seen.shown) << text;
    EXPECT_FALSE(seen.leftUp) << text;
}

// Two clicks made on the program's window, still with the window system as
// a notice comes (a sound told once while the game goes on), were made
// before it showed: both reach the program once the notice is put away.
void clicksMadeBeforeANoticeShowedActAfterIt() {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb";
    const Window main = openWindowWithBoxes();
    ASSERT_NE(main, 0u) << "no GL window";
    ASSERT_TRUE(focusWindow(main));
    Display* d = XOpenDisplay(nullptr);
    ASSERT_TRUE(d);
    // As a hand makes them: a move to the place, a press and a release there.
    const auto click = [&](int x, unsigned button) {
        for (int type : {MotionNotify, ButtonPress, ButtonRelease}) {
            XEvent ev{};
            ev.xbutton.type = type;
            ev.xbutton.display = d;
            ev.xbutton.window = main;
            ev.xbutton.root = DefaultRootWindow(d);
            ev.xbutton.x = x;
            ev.xbutton.y = 100;
            ev.xbutton.same_screen = True;
            if (type != MotionNotify) ev.xbutton.button = button;
            const long mask = type == MotionNotify ? PointerMotionMask
                              : type == ButtonPress ? ButtonPressMask
                                                    : ButtonReleaseMask;
            XSendEvent(d, main, True, mask, &ev);
        }
        XSync(d, False);
    };
    // SDL drops the first click the moment the window gets the keyboard (a
    // focusing click): a right click spends that, and is read and put away.
    click(50, Button3);
    ASSERT_TRUE(framesUntil([] { return plat::mouseX() == 50; }));
    // Two clicks, with the program's connection and not yet read.
    click(100, Button1);
    click(120, Button1);
    XCloseDisplay(d);
    Window last = 0;
    noticeAnswered(main, last, "The game cannot play one of its own sounds (click.ogg)");
    int presses = 0, releases = 0;
    framesUntil([&] {
        for (const plat::InputEvent& e : plat::takeInput()) {
            presses += e.kind == plat::InputEvent::Press && e.code == 1 ? 1 : 0;
            releases += e.kind == plat::InputEvent::Release && e.code == 1 ? 1 : 0;
        }
        return releases == 2;
    });
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
    closeWindowWithBoxes();
}

// Two notices in a row (a level's background and its music, each told
// once): the second comes before the window system has handed the
// keyboard back after the first. Put away, the program's window has the
// keyboard again, as before the first: it is not left in the background.
void afterTwoNoticesInARowTheWindowHasTheKeyboardItHad() {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb";
    const Window main = openWindowWithBoxes();
    ASSERT_NE(main, 0u) << "no GL window";
    ASSERT_TRUE(focusWindow(main));
    Window last = 0;
    noticeAnswered(main, last, "The game cannot read one of its own pictures (meadow.jpg)");
    noticeAnswered(main, last, "The game cannot play one of its own sounds (level-meadow.ogg)");
    EXPECT_TRUE(framesUntil(windowHasFocus)) << "left in the background";
    closeWindowWithBoxes();
}

TEST(QuestionBox, ClicksMadeBeforeANoticeShowedActAfterIt) { inOwnProcess(clicksMadeBeforeANoticeShowedActAfterIt); }

TEST(QuestionBox, AfterTwoNoticesInARowTheWindowHasTheKeyboardItHad) {
    inOwnProcess(afterTwoNoticesInARowTheWindowHasTheKeyboardItHad);
}
#endif

}  // namespace
