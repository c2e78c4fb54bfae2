// What a window manager and a person do to a program's window under X:
// find it by process, raise and focus it, close it, type, click and grab
// it. Shared by the end-to-end tests of the game and of the level editor.
#pragma once

#include "platform/platform.h"
#include "../x_pixels.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <csignal>
#include <cerrno>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/types.h>
#include <unistd.h>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file under `root` with its bytes.
inline std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        files[fs::relative(e.path(), root).string()] = e.is_regular_file() ? readFile(e.path()) : "";
    return files;
}

// Every window whose _NET_WM_PID is pid.
inline std::vector<Window> windowsOf(Display* d, pid_t pid) {
    std::vector<Window> found;
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None) return found;
    std::function<void(Window)> search = [&](Window w) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success && data) {
            const unsigned long owner = *reinterpret_cast<unsigned long*>(data);
            XFree(data);
            if (items == 1 && pid_t(owner) == pid) found.push_back(w);
        }
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
        for (unsigned int i = 0; i < n; ++i) search(children[i]);
        if (children) XFree(children);
    };
    search(DefaultRootWindow(d));
    return found;
}

// Raises and focuses each shown window of the game, as a window manager does
// before delivering input (without the focus the game sits paused, as it
// should in the background), then hands it to `send`; with `focusFirst`
// false the window is left behind the others, as it was. False when none.
template <class Send>
bool sendToShownWindows(pid_t pid, Send send, bool focusFirst = true) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    int sent = 0;
    for (Window w : windowsOf(d, pid)) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) continue;
        if (focusFirst) {
            XRaiseWindow(d, w);
            XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
        }
        send(d, w);
        ++sent;
    }
    XFlush(d);
    XCloseDisplay(d);
    return sent > 0;
}

// The close request a window manager sends a window.
inline void sendCloseRequest(Display* d, Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
}

// What a window manager does when the close box is clicked.
inline bool closeWindowOf(pid_t pid) { return sendToShownWindows(pid, sendCloseRequest); }

// The game's connection to the display cut, as a logout or the X server's
// end cuts it (xkill does the same).
inline bool cutDisplayOf(pid_t pid) {
    return sendToShownWindows(pid, [](Display* d, Window w) { XKillClient(d, w); });
}

// A key press and its release in window w, with the modifier state given
// (ShiftMask for a capital letter).
inline void sendKey(Display* d, Window w, KeySym key, unsigned state = 0) {
    for (int type : {KeyPress, KeyRelease}) {
        XEvent ev{};
        ev.xkey.type = type;
        ev.xkey.display = d;
        ev.xkey.window = w;
        ev.xkey.root = DefaultRootWindow(d);
        ev.xkey.time = CurrentTime;
        ev.xkey.same_screen = True;
        ev.xkey.state = state;
        ev.xkey.keycode = XKeysymToKeycode(d, key);
        XSendEvent(d, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &ev);
    }
}

// The same, sent to each shown window of the program.
inline bool sendKeyTo(pid_t pid, KeySym key, unsigned state = 0) {
    return sendToShownWindows(pid, [key, state](Display* d, Window w) { sendKey(d, w, key, state); });
}

// Types small letters and digits as key presses (text input comes from them).
inline bool typeTo(pid_t pid, const std::string& text) {
    bool ok = true;
    for (char c : text) {
        const char name[2] = {c, 0};
        ok = sendKeyTo(pid, XStringToKeysym(name), c >= 'A' && c <= 'Z' ? ShiftMask : 0) && ok;
        std::this_thread::sleep_for(60ms);
    }
    return ok;
}

// A point of the game's 1024x768 screen in window w, which the game letterboxes.
inline void windowPoint(Display* d, Window w, int vx, int vy, int& x, int& y) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    const double s = std::min(a.width / 1024.0, a.height / 768.0);
    x = int((a.width - 1024 * s) / 2 + vx * s);
    y = int((a.height - 768 * s) / 2 + vy * s);
}

// The pointer moved to a point of the game's screen.
inline void sendMove(Display* d, Window w, int vx, int vy) {
    int x, y;
    windowPoint(d, w, vx, vy, x, y);
    XEvent mv{};
    mv.xmotion.type = MotionNotify;
    mv.xmotion.display = d;
    mv.xmotion.window = w;
    mv.xmotion.root = DefaultRootWindow(d);
    mv.xmotion.x = x;
    mv.xmotion.y = y;
    mv.xmotion.same_screen = True;
    XSendEvent(d, w, True, PointerMotionMask, &mv);
}

// The pointer moved to a point of the game's screen, then a button pressed
// or let go there; `time` is the desktop's time of it (none by default).
inline void sendButton(Display* d, Window w, int vx, int vy, unsigned button, bool press, Time time = CurrentTime) {
    sendMove(d, w, vx, vy);
    int x, y;
    windowPoint(d, w, vx, vy, x, y);
    XEvent ev{};
    ev.xbutton.type = press ? ButtonPress : ButtonRelease;
    ev.xbutton.display = d;
    ev.xbutton.window = w;
    ev.xbutton.root = DefaultRootWindow(d);
    ev.xbutton.x = x;
    ev.xbutton.y = y;
    ev.xbutton.button = button;
    ev.xbutton.time = time;
    ev.xbutton.same_screen = True;
    XSendEvent(d, w, True, press ? ButtonPressMask : ButtonReleaseMask, &ev);
}

// A click's events at a point of the game's screen: a move there, a press
// and a release. Paced, each press and release is flushed and given time, as
// a hand would; unpaced, they go out back to back, quicker than any frame.
inline void sendClick(Display* d, Window w, int vx, int vy, unsigned button, bool paced) {
    for (bool press : {true, false}) {
        sendButton(d, w, vx, vy, button, press);
        if (!paced) continue;
        XFlush(d);
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
    }
}

// `send` run while the program is stopped between two of its frames: all it
// sends is read by the program at once, when it goes on, as a person's
// quick hand is on a slow machine.
template <class Send>
bool sendWhileStopped(pid_t pid, Send send) {
    if (::kill(pid, SIGSTOP) != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    const bool sent = sendToShownWindows(pid, [&](Display* d, Window w) {
        send(d, w);
        XSync(d, False);
    });
    ::kill(pid, SIGCONT);
    return sent;
}

// A click (left by default) at a point of the game's 1024x768 screen.
inline bool clickAt(pid_t pid, int vx, int vy, unsigned button = Button1) {
    return sendToShownWindows(pid, [vx, vy, button](Display* d, Window w) { sendClick(d, w, vx, vy, button, true); });
}

// The whole display as a picture: the game's window with every box over it.
inline bool grabDisplay(const std::string& png) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const auto pm = pixelsOfWindow(d, DefaultRootWindow(d));
    XCloseDisplay(d);
    return pm && plat::savePixmapPNG(*pm, png);
}

// The game's shown window as a picture (what a person sees on the display).
inline bool grabWindowOf(pid_t pid, const std::string& png) {
    bool saved = false;
    sendToShownWindows(pid, [&](Display* d, Window w) {
        if (auto pm = pixelsOfWindow(d, w)) saved = plat::savePixmapPNG(*pm, png) || saved;
    });
    return saved;
}


// Starts a program from `dir`, its standard output and error going to
// stdout.txt and stderr.txt in `logs`, after `env` has set its environment.
// The child's pid, or -1.
// It leads a process group of its own: what it starts can be found by it.
inline pid_t startProgram(const char* exe, const char* dir, const fs::path& logs, const std::function<void()>& env) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::setpgid(0, 0);
    if (::chdir(dir) != 0) std::_Exit(120);
    env();
    const int out = ::open((logs / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open((logs / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execl(exe, exe, static_cast<char*>(nullptr));
    std::_Exit(121);
}

// Waits for `pid`, a child of this process, to end and gives its wait
// status; false when it still runs at the bound, which only ends a wait for
// one that never ends.
inline bool endedWithin(pid_t pid, int& status, std::chrono::seconds bound = 60s) {
    for (const auto end = std::chrono::steady_clock::now() + bound; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms))
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
    return false;
}

// Processes left behind by a program this test started (a box, a dialog)
// come to this process, which can then reap them and tell that they ended.
inline void adoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

// Waits until no process is left of `who` (as kill names them: a pid, or
// minus a process group), reaping those that came to this process. False
// when one is still there at the bound, which only ends a wait for one that
// never ends; it is then killed.
inline bool noneLeft(pid_t who) {
    for (const auto end = std::chrono::steady_clock::now() + 30s;;) {
        while (::waitpid(who, nullptr, WNOHANG) > 0) {
        }
        if (::kill(who, 0) != 0 && errno == ESRCH) return true;
        if (std::chrono::steady_clock::now() > end) {
            ::kill(who, SIGKILL);
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
}

}  // namespace e2e
