// Runs the game executable as a player would start it for the first time,
// with a fresh per-user folder, and closes its window like a window manager.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <array>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every window whose _NET_WM_PID is pid.
std::vector<Window> windowsOf(Display* d, pid_t pid) {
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
// should in the background), then hands it to `send`. False when none.
template <class Send>
bool sendToShownWindows(pid_t pid, Send send) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    int sent = 0;
    for (Window w : windowsOf(d, pid)) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) continue;
        XRaiseWindow(d, w);
        XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
        send(d, w);
        ++sent;
    }
    XFlush(d);
    XCloseDisplay(d);
    return sent > 0;
}

// What a window manager does when the close box is clicked.
bool closeWindowOf(pid_t pid) {
    return sendToShownWindows(pid, [](Display* d, Window w) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &ev);
    });
}

// A key press and release, with the modifier state given (ShiftMask for a
// capital letter).
bool sendKeyTo(pid_t pid, KeySym key, unsigned state = 0) {
    return sendToShownWindows(pid, [key, state](Display* d, Window w) {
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
    });
}

// Types small letters and digits as key presses (text input comes from them).
bool typeTo(pid_t pid, const std::string& text) {
    bool ok = true;
    for (char c : text) {
        const char name[2] = {c, 0};
        ok = sendKeyTo(pid, XStringToKeysym(name), c >= 'A' && c <= 'Z' ? ShiftMask : 0) && ok;
        std::this_thread::sleep_for(60ms);
    }
    return ok;
}

// A left click at a point of the game's 1024x768 screen, which the game
// letterboxes into its window.
bool clickAt(pid_t pid, int vx, int vy) {
    return sendToShownWindows(pid, [vx, vy](Display* d, Window w) {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        const double s = std::min(a.width / 1024.0, a.height / 768.0);
        const int x = int((a.width - 1024 * s) / 2 + vx * s), y = int((a.height - 768 * s) / 2 + vy * s);
        XEvent mv{};
        mv.xmotion.type = MotionNotify;
        mv.xmotion.display = d;
        mv.xmotion.window = w;
        mv.xmotion.root = DefaultRootWindow(d);
        mv.xmotion.x = x;
        mv.xmotion.y = y;
        mv.xmotion.same_screen = True;
        XSendEvent(d, w, True, PointerMotionMask, &mv);
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent ev{};
            ev.xbutton.type = type;
            ev.xbutton.display = d;
            ev.xbutton.window = w;
            ev.xbutton.root = DefaultRootWindow(d);
            ev.xbutton.x = x;
            ev.xbutton.y = y;
            ev.xbutton.button = Button1;
            ev.xbutton.same_screen = True;
            XSendEvent(d, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &ev);
            XFlush(d);
            std::this_thread::sleep_for(80ms);
        }
    });
}

// The game's shown window as a picture (what a person sees on the display).
bool grabWindowOf(pid_t pid, const std::string& png) {
    bool saved = false;
    sendToShownWindows(pid, [&](Display* d, Window w) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a)) return;
        XImage* img = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (!img) return;
        auto pm = plat::createPixmap(a.width, a.height);
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const unsigned long px = XGetPixel(img, x, y);
                pm->at(x, y) = plat::packRGBA(unsigned(px >> 16 & 255), unsigned(px >> 8 & 255), unsigned(px & 255), 255);
            }
        XDestroyImage(img);
        saved = plat::savePixmapPNG(*pm, png) || saved;
    });
    return saved;
}

// Mean brightness (0..255) of the middle of the game's window, raised first
// (without the focus) so that no other test's window hides it; -1 when none.
double windowBrightness(pid_t pid) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return -1;
    double result = -1;
    for (Window win : windowsOf(d, pid)) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, win, &a) || a.map_state != IsViewable) continue;
        XRaiseWindow(d, win);
        XSync(d, False);
        const int w = a.width / 2, h = a.height / 2;
        XImage* img = XGetImage(d, win, a.width / 4, a.height / 4, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
        if (!img) continue;
        double sum = 0;
        int n = 0;
        for (int y = 0; y < h; y += 4)
            for (int x = 0; x < w; x += 4, ++n) {
                const unsigned long p = XGetPixel(img, x, y);
                sum += double((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) / 3.0;
            }
        XDestroyImage(img);
        result = n ? sum / n : -1;
        break;
    }
    XCloseDisplay(d);
    return result;
}

// Takes the keyboard focus from every window: the game goes to the background.
void focusNowhere() {
    if (Display* d = XOpenDisplay(nullptr)) {
        XSetInputFocus(d, None, RevertToNone, CurrentTime);
        XFlush(d);
        XCloseDisplay(d);
    }
}

class GameRun : public ::testing::Test {
protected:
    fs::path tmp;
    pid_t child = -1;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        plat::selectBackend(plat::BackendKind::Headless);   // only to read pictures
        tmp = fs::temp_directory_path() / ("brindlemoor-e2e-" + std::to_string(::getpid()));
        fs::remove_all(tmp);
        fs::create_directories(tmp / "home");
    }
    void TearDown() override {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        fs::remove_all(tmp);
    }
    void start() {
        // A second start must not be judged by the first one's output.
        fs::remove(tmp / "stdout.txt");
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::chdir(BRINDLEMOOR_RUNTIME_DIR) != 0) std::_Exit(120);
            setenv("HOME", (tmp / "home").c_str(), 1);
            setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("BRINDLEMOOR_LOADING_SHOT", (tmp / "loading.png").c_str(), 1);
            setenv("BRINDLEMOOR_PRINT_MOVES", "1", 1);
            const int out = ::open((tmp / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open((tmp / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::execl(BRINDLEMOOR_EXE, BRINDLEMOOR_EXE, static_cast<char*>(nullptr));
            std::_Exit(121);
        }
    }
    fs::path settings() const { return tmp / "xdg" / "Brindlemoor" / "Data" / "settings.dat"; }
    fs::path profiles() const { return tmp / "xdg" / "Brindlemoor" / "Profiles"; }
    std::string out() const { return readFile(tmp / "stdout.txt"); }
    // Waits for a line of the game's standard output, `count` times over.
    void waitForLine(const std::string& line, std::chrono::seconds limit, size_t count = 1) {
        ASSERT_TRUE(waitFor([&] {
            const std::string text = out();
            size_t n = 0;
            for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
            return n >= count;
        }, limit)) << "waiting for \"" << line << "\"\nstdout:\n" << out() << "\nstderr:\n"
                   << readFile(tmp / "stderr.txt");
    }
    // Starts the game and waits for the main menu's first question: on a
    // first start it asks for the player's name.
    void startToFirstScreen() {
        start();
        waitForLine("Asking for a player name", 180s);
    }
    // Types a name at the prompt once it has faded in, and waits for the
    // main menu to greet the player.
    void enterName(const std::string& name, const std::string& greeting) {
        std::this_thread::sleep_for(1500ms);
        ASSERT_TRUE(typeTo(child, name));
        ASSERT_TRUE(sendKeyTo(child, XK_Return));
        waitForLine("Player button: " + greeting, 30s);
        std::this_thread::sleep_for(2s);   // the menu's panel rises before it takes clicks
    }
    // Escape asks whether to leave; Return says yes.
    int quitThroughTheMenu() {
        return endBy([&] {
            const bool ok = sendKeyTo(child, XK_Escape);
            std::this_thread::sleep_for(1s);
            return sendKeyTo(child, XK_Return) && ok;
        }, "Escape and yes on the main menu");
    }
    // Repeats `act` every 2 s until the game ends; other windows on the
    // display may take the focus back (the game then pauses and drops held
    // keys), so a player would repeat it too. Returns the exit status.
    int endBy(const std::function<bool()>& act, const char* what) {
        int status = -1;
        bool acted = false, ended = false;
        const auto end = std::chrono::steady_clock::now() + 60s;
        for (int tick = 0; std::chrono::steady_clock::now() < end; ++tick) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            if (tick % 20 == 0) acted = act() || acted;
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_TRUE(acted) << "no window of the game found for " << what;
        EXPECT_TRUE(ended && WIFEXITED(status)) << what << ": still running or killed; stderr:\n"
                                                << readFile(tmp / "stderr.txt");
        if (ended) child = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Waits until `ok` holds, the game ends, or the time is up.
    // The game's window is brought to the front now and then, as a player
    // would click it: other games on the display take the focus, and a game
    // in the background waits on its pause screen.
    bool waitFor(const std::function<bool()>& ok, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (int tick = 0; std::chrono::steady_clock::now() < end; ++tick) {
            if (ok()) return true;
            if (tick % 20 == 19) sendToShownWindows(child, [](Display*, Window) {});
            int status;
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                ADD_FAILURE() << "the game ended early, status " << status << "\nstdout:\n"
                              << readFile(tmp / "stdout.txt") << "\nstderr:\n" << readFile(tmp / "stderr.txt");
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
};

// Share of the dog's opaque pixels that show on the screenshot where the
// loading screen puts the dog (centre 515, 404), among those that differ
// clearly from the background there.
double dogMatch(const plat::Pixmap& shot, const plat::Pixmap& dog, const plat::Pixmap& back) {
    const double s = std::min(shot.width / 1024.0, shot.height / 768.0);
    const double ox = (shot.width - 1024 * s) / 2, oy = (shot.height - 768 * s) / 2;
    auto rgb = [](uint32_t p, int i) { return int((p >> (8 * i)) & 0xff); };
    int checked = 0, matched = 0;
    for (int y = 2; y < dog.height - 2; y += 3) {
        for (int x = 2; x < dog.width - 2; x += 3) {
            const uint32_t d = dog.at(x, y);
            if (rgb(d, 3) != 255) continue;
            const int vx = 515 - dog.width / 2 + x, vy = 404 - dog.height / 2 + y;
            if (vx < 0 || vy < 0 || vx >= back.width || vy >= back.height) continue;
            const uint32_t b = back.at(vx, vy);
            int diffBack = 0;
            for (int i = 0; i < 3; ++i) diffBack += std::abs(rgb(d, i) - rgb(b, i));
            if (diffBack < 90) continue;
            const int sx = int(ox + (vx + 0.5) * s), sy = int(oy + (vy + 0.5) * s);
            if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
            const uint32_t p = shot.at(sx, sy);
            int diff = 0;
            for (int i = 0; i < 3; ++i) diff += std::abs(rgb(d, i) - rgb(p, i));
            ++checked;
            if (diff < 60) ++matched;
        }
    }
    return checked > 50 ? double(matched) / checked : 0;
}

TEST_F(GameRun, FirstRunShowsTheLoadingDogReachesTheFlowAndClosesWithStatusZero) {
    startToFirstScreen();
    if (HasFatalFailure()) return;

    // Start-up output: each line says what it is; no bare path, no blank.
    std::istringstream lines(out());
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.empty() || line[0] == '/') << "start-up line \"" << line << "\"";

    // The per-user folder with the first-run options.
    EXPECT_TRUE(fs::is_directory(tmp / "xdg" / "Brindlemoor" / "Profiles"));
    const std::string text = readFile(settings());
    size_t at = 0;
    for (const char* key : {"fullScreen = 1", "wideScreen = 0", "customCursor = 0", "musicVolume = 0.3",
                            "soundVolume = 0.5"}) {
        const size_t pos = text.find(key);
        EXPECT_NE(pos, std::string::npos) << key << " in\n" << text;
        EXPECT_GE(pos, at) << key;
        at = pos;
    }

    // The loading screen's last frame shows the whole dog.
    const auto shot = plat::loadPixmap((tmp / "loading.png").string());
    const auto dog = plat::loadPixmap(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/gfx/gui/loading/dog.png");
    const auto back = plat::loadPixmap(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/gfx/gui/loading/back.jpg");
    ASSERT_TRUE(shot && dog && back);
    EXPECT_GT(dogMatch(*shot, *dog, *back), 0.9);

    // The close box ends the game from its first screen, status 0.
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0)
        << readFile(tmp / "stderr.txt");
    EXPECT_NE(readFile(settings()).find("fullScreen = 1"), std::string::npos);   // saved again at exit
}

// Leaving through the main menu: the flow reaches "END", the program body
// returns, and the process still ends with status 0 after saving.
TEST_F(GameRun, LeavingThroughTheMainMenuEndsWithStatusZero) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    enterName("ann", "Hi, ann!");
    if (HasFatalFailure()) return;
    fs::remove(settings());
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    EXPECT_NE(readFile(settings()).find("fullScreen = 1"), std::string::npos);   // saved at exit
}

// A player's first visit, the profile manager, a second start and PLAY.
TEST_F(GameRun, NameProfilesRestartAndPlay) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    // The typed name makes the profile folder and the greeting.
    enterName("ann", "Hi, ann!");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(fs::is_regular_file(profiles() / "65-78-78-" / "profile.dat"));
    EXPECT_NE(readFile(profiles() / "profiles.dat").find("ActProfile = \"65-78-78-\""), std::string::npos);

    // The manager: a new player Bob, renamed Cat, then deleted; OK keeps Ann.
    ASSERT_TRUE(clickAt(child, 806, 44));
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(clickAt(child, 375, 508));   // NEW
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(typeTo(child, "bob"));
    ASSERT_TRUE(sendKeyTo(child, XK_Return));
    ASSERT_TRUE(waitFor([&] { return fs::is_regular_file(profiles() / "66-79-66-" / "profile.dat"); }, 20s));
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(clickAt(child, 512, 508));   // RENAME the new, selected player
    std::this_thread::sleep_for(1500ms);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sendKeyTo(child, XK_BackSpace));
    ASSERT_TRUE(typeTo(child, "cat"));
    ASSERT_TRUE(sendKeyTo(child, XK_Return));
    ASSERT_TRUE(waitFor([&] { return fs::is_regular_file(profiles() / "67-65-84-" / "profile.dat"); }, 20s));
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(clickAt(child, 649, 508));   // DELETE Cat
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(sendKeyTo(child, XK_Return));   // yes
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(clickAt(child, 600, 578));   // OK
    std::this_thread::sleep_for(1500ms);
    const std::string list = readFile(profiles() / "profiles.dat");
    EXPECT_NE(list.find("i = 1"), std::string::npos) << list;
    EXPECT_NE(list.find("\"ann\""), std::string::npos) << list;
    EXPECT_EQ(list.find("cat"), std::string::npos) << list;
    EXPECT_EQ(list.find("bob"), std::string::npos) << list;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");

    // A second start greets Ann at once; PLAY reaches the mode selection.
    start();
    waitForLine("Player button: Hi, ann!", 180s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(out().find("Asking for a player name"), std::string::npos);
    std::this_thread::sleep_for(2500ms);
    ASSERT_TRUE(clickAt(child, 512, 664));   // PLAY
    std::this_thread::sleep_for(2500ms);
    ASSERT_TRUE(clickAt(child, 673, 488));   // the relaxed game
    waitForLine("Screen not built yet: STORY", 30s);
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    EXPECT_NE(readFile(profiles() / "65-78-78-" / "profile.dat").find("gameMode = \"RELAXED\""),
              std::string::npos);
}

// A new player starts the quest from the main menu, plays level 1 with the
// mouse (each move the one the game prints from the engine's hint), wins,
// closes the won screen and reaches level 2. A picture of the board in play
// is kept beside the test (e2e_board_in_play.png).
TEST_F(GameRun, NewPlayerWinsLevelOneAndReachesLevelTwo) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    // The prompt drops what is typed before it has opened: type again until
    // the menu greets the player.
    ASSERT_TRUE(waitFor([&] {
        std::this_thread::sleep_for(1500ms);
        for (int i = 0; i < 8; ++i) sendKeyTo(child, XK_BackSpace);
        typeTo(child, "dan");
        sendKeyTo(child, XK_Return);
        std::this_thread::sleep_for(3000ms);
        return out().find("Player button: Hi, dan!") != std::string::npos;
    }, 90s)) << out();
    std::this_thread::sleep_for(2s);   // the menu's panel rises before it takes clicks
    // PLAY, then the relaxed game, again until the quest starts (a busy
    // machine may still be fading a screen in when a click comes).
    ASSERT_TRUE(waitFor([&] {
        clickAt(child, 512, 664);   // PLAY
        std::this_thread::sleep_for(3000ms);
        clickAt(child, 673, 488);   // the relaxed game
        std::this_thread::sleep_for(2000ms);
        return out().find("Screen not built yet: STORY") != std::string::npos;
    }, 90s)) << out();
    std::this_thread::sleep_for(1500ms);
    // The story's stand-in goes back to the menu; PLAY then offers to resume
    // the quest in progress. (Each screen fades in before it takes a click.)
    ASSERT_TRUE(waitFor([&] {
        clickAt(child, 512, 630);   // Back
        std::this_thread::sleep_for(3000ms);
        clickAt(child, 512, 664);   // PLAY
        std::this_thread::sleep_for(3000ms);
        clickAt(child, 512, 330);   // resume
        std::this_thread::sleep_for(2000ms);
        return out().find("Game screen: level 1") != std::string::npos;
    }, 90s)) << out();

    // Each printed move is played as two clicks, as a person swaps.
    size_t played = 0;
    bool shot = false;
    const auto end = std::chrono::steady_clock::now() + 400s;
    while (out().find("Level 1 won") == std::string::npos && std::chrono::steady_clock::now() < end) {
        std::vector<std::array<int, 4>> moves;
        std::istringstream lines(out());
        for (std::string line; std::getline(lines, line);) {
            std::array<int, 4> m{};
            if (std::sscanf(line.c_str(), "Move: %d %d %d %d", &m[0], &m[1], &m[2], &m[3]) == 4) moves.push_back(m);
        }
        if (moves.size() > played) {
            const auto& m = moves.back();
            played = moves.size();
            if (played == 4 && !shot)
                shot = grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_board_in_play.png");
            clickAt(child, m[0], m[1]);
            std::this_thread::sleep_for(250ms);
            clickAt(child, m[2], m[3]);
        }
        std::this_thread::sleep_for(200ms);
        int status;
        ASSERT_NE(::waitpid(child, &status, WNOHANG), child) << "the game ended during play";
    }
    ASSERT_NE(out().find("Level 1 won"), std::string::npos) << played << " moves played\n" << out();
    EXPECT_TRUE(shot);
    // The won screen: a click skips its opening, another presses OK.
    ASSERT_TRUE(waitFor([&] {
        clickAt(child, 512, 604);
        return out().find("Game screen: level 2") != std::string::npos;
    }, 90s));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    EXPECT_NE(readFile(profiles() / "68-65-78-" / "profile.dat").find("nrLevelu = 2"), std::string::npos);
}

// Switching between full screen and a window makes the window again while
// the switching click is still held: its release goes to the old window. The
// first click on the new one must still be taken: OK closes the options at
// once (they save on closing).
TEST_F(GameRun, TheFirstClickAfterADisplayModeChangeIsTaken) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    enterName("eve", "Hi, eve!");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clickAt(child, 890, 650));   // the options
    std::this_thread::sleep_for(2500ms);
    fs::remove(settings());
    ASSERT_TRUE(clickAt(child, 726, 393));   // full screen off: a window now
    std::this_thread::sleep_for(3s);
    grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_options_in_a_window.png");
    EXPECT_FALSE(fs::exists(settings())) << "the options closed on the switch";
    ASSERT_TRUE(clickAt(child, 512, 656));   // OK, once
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!fs::exists(settings()) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(100ms);
    EXPECT_NE(readFile(settings()).find("fullScreen = 0"), std::string::npos) << "OK was not taken";
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
}

// A logout or kill while the game waits in the background (its pause screen
// up) ends it at once, through the exit that saves the options.
TEST_F(GameRun, ASignalEndsTheGameInTheBackgroundAndItSaves) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    // In front and lit: the first screen has faded in (it needs the focus to).
    double lit = -1;
    EXPECT_TRUE(waitFor(
        [&] {
            sendToShownWindows(child, [](Display*, Window) {});
            std::this_thread::sleep_for(300ms);
            lit = windowBrightness(child);
            return lit > 40;
        },
        30s))
        << "the first screen never showed, brightness " << lit;
    // In the background the pause screen dims the frame by half. (Not through
    // waitFor, which brings the game back to the front now and then.)
    bool paused = false;
    for (int tick = 0; tick < 200 && !paused; ++tick) {
        focusNowhere();
        std::this_thread::sleep_for(100ms);
        paused = windowBrightness(child) < lit * 0.7;
    }
    EXPECT_TRUE(paused) << "never paused";
    fs::remove(settings());
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int status = -1;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end && ::waitpid(child, &status, WNOHANG) != child)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(WIFEXITED(status)) << "still running or killed; stderr:\n" << readFile(tmp / "stderr.txt");
    child = -1;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(readFile(settings()).find("fullScreen = 1"), std::string::npos);   // saved at exit
}

}  // namespace
