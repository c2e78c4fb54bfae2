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
#endif

}  // namespace
