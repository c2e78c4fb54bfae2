// Backend selection, drawing state and view, system services, exit hooks.
#include "platform/internal.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <pwd.h>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace plat {

namespace detail {
namespace {

struct Core {
    std::unique_ptr<Backend> backend;
    BackendKind kind = BackendKind::Headless;
    DrawState state;
    View view;
    std::mt19937 rng{0};
};

Core& core() {
    static Core c;
    return c;
}

struct ExitHooks {
    std::vector<std::function<void()>> hooks;
    bool registered = false;
    bool running = false;
};

ExitHooks& exitHooks() {
    static ExitHooks* h = new ExitHooks;   // outlives static destruction: atexit reads it
    return *h;
}

void runExitHooks() {
    auto& h = exitHooks();
    h.running = true;
    // A notice held for a screen that never came is still told.
    tellHeldNotices();
    // Popping one at a time: a hook may register another, which still runs.
    while (!h.hooks.empty()) {
        auto hook = std::move(h.hooks.back());
        h.hooks.pop_back();
        if (hook) hook();
    }
    h.running = false;
    std::fflush(stdout);
    std::fflush(stderr);
}

}  // namespace

bool exiting() { return exitHooks().running; }

Backend& backend() {
    auto& c = core();
    if (!c.backend) {
        c.backend = makeHeadlessBackend();
        c.kind = BackendKind::Headless;
    }
    return *c.backend;
}

const DrawState& drawState() { return core().state; }
DrawState& mutableDrawState() { return core().state; }
const View& view() { return core().view; }

void resetDrawing() {
    auto& c = core();
    c.state = DrawState{};
    c.view = View{};
    c.rng.seed(0);
}

std::array<float, 8> transformQuad(const DrawState& s, float x, float y, float w, float h,
                                   float hx, float hy) {
    // Scale first, then rotate (clockwise on screen for positive degrees, y
    // pointing down), both about the handle; then move to the point + origin.
    const double rad = double(s.rotation) * (M_PI / 180.0);
    double cs = std::cos(rad), sn = std::sin(rad);
    if (s.rotation == 0.0f) { cs = 1; sn = 0; }
    const float lx[4] = {-hx, w - hx, w - hx, -hx};
    const float ly[4] = {-hy, -hy, h - hy, h - hy};
    const double px = double(x) + s.originX, py = double(y) + s.originY;
    std::array<float, 8> out{};
    for (int i = 0; i < 4; ++i) {
        const double ax = double(lx[i]) * s.scaleX, ay = double(ly[i]) * s.scaleY;
        out[i * 2] = float(px + ax * cs - ay * sn);
        out[i * 2 + 1] = float(py + ax * sn + ay * cs);
    }
    return out;
}

}  // namespace detail

using detail::backend;
using detail::core;

// ---------------------------------------------------------------- backends
void selectBackend(BackendKind kind) {
    auto& c = core();
    if (c.backend && c.kind == kind) return;
    std::unique_ptr<detail::Backend> b;
    if (kind == BackendKind::GL) {
        b = detail::makeGLBackend();
        if (!b) {
            std::fprintf(stderr, "OpenGL backend unavailable; using headless\n");
            kind = BackendKind::Headless;
        }
    }
    if (!b) b = detail::makeHeadlessBackend();
    if (c.backend && c.backend->isOpen()) c.backend->close();
    c.backend = std::move(b);
    c.kind = kind;
    // The real game must not deal the same boards on every run; the headless
    // backend keeps its fixed seed for repeatable tests.
    if (kind == BackendKind::GL) c.rng.seed(uint32_t(std::random_device{}()) ^ uint32_t(std::time(nullptr)));
}

BackendKind backendKind() {
    backend();
    return core().kind;
}

// ------------------------------------------------------------ system services
namespace {
struct GameClock {
    int64_t lost = 0;        // real time the long frames ran over
    int64_t frameAt = -1;    // real clock at the last frame mark; -1: none yet
};
GameClock& gameClock() {
    static GameClock c;
    return c;
}
}  // namespace

namespace detail {
void resetGameClock() { gameClock() = GameClock{}; }
}  // namespace detail

int64_t realMillisecs() { return backend().millisecs(); }

int64_t millisecs() {
    const auto& g = gameClock();
    int64_t real = backend().millisecs();
    // A long frame's excess is only known at the next mark: until then the
    // clock waits at the frame's longest, so it never steps back.
    if (g.frameAt >= 0) real = std::min(real, g.frameAt + kLongestFrameMs);
    return real - g.lost;
}

void clockFrame(int64_t real) {
    auto& g = gameClock();
    if (g.frameAt >= 0 && real - g.frameAt > kLongestFrameMs) g.lost += real - g.frameAt - kLongestFrameMs;
    g.frameAt = real;
}

DateTime currentDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void seedRnd(uint32_t seed) { core().rng.seed(seed); }

int rand(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    // Multiply-shift keeps the mapping the same on every library.
    const uint64_t r = (uint64_t(core().rng()) * span) >> 32;
    return int(int64_t(lo) + int64_t(r));
}

float rndf(float lo, float hi) {
    if (lo > hi) std::swap(lo, hi);
    if (lo == hi) return lo;
    const double u = double(core().rng()) / 4294967296.0;
    float v = float(double(lo) + (double(hi) - double(lo)) * u);
    if (v >= hi) v = std::nextafter(hi, lo);   // rounding must not reach the top
    return v;
}

namespace {
volatile std::sig_atomic_t endSignal = 0;
extern "C" void noteEndSignal(int sig) { endSignal = sig; }
}  // namespace

void trapEndSignals() {
    struct sigaction sa {};
    sa.sa_handler = noteEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

int endSignalled() { return int(endSignal); }

void pollSystem() {
    // A logout or kill ends the game here, wherever it is (the pause screen
    // included), through the same exit as the close button.
    if (endSignal != 0) exitProgram(0);
    backend().pollEvents();
    detail::inputNewFrame();
    detail::inputTake();
    detail::input().polled = true;
}
void waitSystem(int timeoutMs) {
    if (endSignal != 0) exitProgram(0);
    backend().waitEvents(timeoutMs);
    if (endSignal != 0) exitProgram(0);
    detail::inputNewFrame();
    detail::inputTake();
    detail::input().polled = true;
}
void trimMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
void returnLargeBuffers() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
}
namespace {
struct HeldNotices {
    bool holding = false;   // a screen began and has not shown whole yet
    bool due = false;       // show them after the next frame
    std::vector<std::string> texts;
};
HeldNotices& heldNotices() {
    static HeldNotices h;
    return h;
}
void showHeldNotices() {
    auto& h = heldNotices();
    if (!h.due) return;
    h.due = false;
    backend().waitShown();
    for (const auto& text : std::exchange(h.texts, {})) backend().message(text, false);
}
}  // namespace

void detail::resetNotices() { heldNotices() = HeldNotices{}; }

void detail::tellHeldNotices() {
    auto& h = heldNotices();
    h.holding = h.due = false;
    for (const auto& text : std::exchange(h.texts, {})) {
        // Ended by a signal nobody is there to close a box: the line tells it.
        if (endSignal != 0) std::fprintf(stderr, "%s\n", text.c_str());
        else backend().message(text, false);
    }
}

void screenBegins() {
    heldNotices().holding = true;
    backend().screenBegins();
}
void screenShownWhole() {
    auto& h = heldNotices();
    if (!h.holding) return;
    h.holding = false;
    h.due = !h.texts.empty();
}
bool appSuspended() { return detail::input().suspended; }
bool windowExposed() {
    auto& in = detail::input();
    const bool e = in.exposed;
    in.exposed = false;
    return e;
}

bool appTerminate() {
    auto& in = detail::input();
    const bool q = in.quitRequested;
    in.quitRequested = false;
    return q;
}

bool closeRequestWaiting() { return backend().closeRequestWaits(); }

void setAppTitle(const std::string& title) { backend().setTitle(title); }
void desktopSize(int& w, int& h) { backend().desktopSize(w, h); }
// A notice comes while the game goes on: what was made before it showed
// acts on the frame it was made on, and what was made while it was up is
// the box's (the backend tells when, inputBoxUp).
void notify(const std::string& text, bool serious) {
    // At the exit no screen comes any more.
    if (!serious && heldNotices().holding && !detail::exiting()) {
        heldNotices().texts.push_back(text);
        return;
    }
    backend().message(text, serious);
}
// A question counts as a frame of its own: what was pressed while it was
// up was not aimed at the frame beneath it.
bool confirm(const std::string& text) {
    const bool yes = backend().confirm(text);
    ++detail::input().framesShown;
    detail::noteFrameShown(backend().eventClock());
    return yes;
}

std::string executablePath() {
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    return std::string(buf.data(), size_t(n));
}

std::string homeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

void onExit(std::function<void()> hook) {
    auto& h = detail::exitHooks();
    h.hooks.push_back(std::move(hook));
    if (!h.registered) {
        h.registered = true;
        // The drawing state must outlive the hooks that still use it.
        core();
        std::atexit(detail::runExitHooks);
    }
}

void exitProgram(int status) {
    if (detail::exitHooks().running) {
        // Called from inside a hook: the remaining hooks are skipped.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
    detail::runExitHooks();
    std::exit(status);
}

void detail::endWithoutDisplay() {
    // Also from inside a hook (the window's own closing): the hooks still
    // waiting run, the saves among them.
    detail::runExitHooks();
    std::_Exit(0);
}

void streamFailure(const std::string& text) {
    std::fputs(text.c_str(), stderr);   // as the stream reports it: no line end
    exitProgram(255);
}

// ---------------------------------------------------------------- graphics
bool graphics(int width, int height, int depth, int hz, int flags) {
    if (width <= 0 || height <= 0) return false;
    if (!backend().open(width, height, depth, hz, flags)) return false;
    // The release of a button or key held while the old window went away
    // went with it: the new mode lets go what is held, or the next press
    // would be taken for the same hold and lost. What was made on the old
    // window and not yet taken still acts, in order (two clicks quicker than
    // the frames on a mode switch both act).
    detail::inputLetGoHeld();
    // Registered at the first mode, so it runs before any hook the program
    // registered earlier: the screen is closed before the program's own hook.
    static const bool closeAtExit = (onExit([] {
        if (graphicsOpen()) backend().closeAtExit();
    }), true);
    (void)closeAtExit;
    // A new mode starts clean: black clear colour, origin (0, 0), virtual
    // resolution equal to its pixels and the viewport on the whole area.
    auto& v = core().view;
    v.virtualW = v.virtualH = 0;
    v.clsR = v.clsG = v.clsB = 0;
    setOrigin(0, 0);
    v.vpX = v.vpY = 0;
    v.vpW = int(virtualWidth());
    v.vpH = int(virtualHeight());
    return true;
}

void endGraphics() { backend().close(); }
bool graphicsOpen() { return backend().isOpen(); }
int graphicsWidth() { return backend().isOpen() ? backend().width() : 0; }
int graphicsHeight() { return backend().isOpen() ? backend().height() : 0; }
std::string driverName() { return backend().driverName(); }
bool graphicsModeExists(int width, int height, int depth, int hz) {
    return backend().modeExists(width, height, depth, hz);
}

void setVirtualResolution(float w, float h) {
    auto& v = core().view;
    v.virtualW = w > 0 ? w : 0;
    v.virtualH = h > 0 ? h : 0;
    v.vpX = v.vpY = 0;
    v.vpW = int(virtualWidth());
    v.vpH = int(virtualHeight());
}

float virtualWidth() {
    const auto& v = core().view;
    return v.virtualW > 0 ? v.virtualW : float(graphicsWidth());
}

float virtualHeight() {
    const auto& v = core().view;
    return v.virtualH > 0 ? v.virtualH : float(graphicsHeight());
}

void setViewport(int x, int y, int w, int h) {
    auto& v = core().view;
    v.vpX = x;
    v.vpY = y;
    v.vpW = w < 0 ? 0 : w;
    v.vpH = h < 0 ? 0 : h;
}

void getViewport(int& x, int& y, int& w, int& h) {
    const auto& v = core().view;
    x = v.vpX;
    y = v.vpY;
    w = v.vpW;
    h = v.vpH;
}

void setOrigin(float x, float y) {
    auto& s = core().state;
    s.originX = x;
    s.originY = y;
}

void getOrigin(float& x, float& y) {
    x = core().state.originX;
    y = core().state.originY;
}

void setClsColor(int r, int g, int b) {
    auto& v = core().view;
    v.clsR = r;
    v.clsG = g;
    v.clsB = b;
}

void getClsColor(int& r, int& g, int& b) {
    const auto& v = core().view;
    r = v.clsR;
    g = v.clsG;
    b = v.clsB;
}

void cls() { backend().cls(core().view); }
namespace {
std::vector<std::string>& unshown() {
    static std::vector<std::string> lines;
    return lines;
}
}  // namespace

void sayOnceShown(const std::string& line) { unshown().push_back(line); }

std::vector<std::string> takeUnshown() {
    std::vector<std::string> lines;
    lines.swap(unshown());
    return lines;
}

void flip(int sync) {
    // Events made before this frame shows are read now, so that they carry
    // the frame they were made on.
    backend().pollEvents();
    auto& in = detail::input();
    if (in.pauseUp) {
        backend().flip(sync);   // the pause: no frame of the game's
        return;
    }
    // Counted before the backend flips: what the headless backend scripts at
    // a flip is done with the new frame on screen.
    ++in.framesShown;
    backend().flip(sync);
    detail::noteFrameShown(backend().eventClock());
    if (in.pauseEnding) {
        in.pauseEnding = false;
        in.pausedTo = backend().eventClock();
    }
    if (!unshown().empty()) {
        backend().waitShown();
        for (const auto& line : takeUnshown()) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    showHeldNotices();
    detail::prepareAhead();
}
bool frameDue() { return backend().frameDue(); }

void pauseFrames(bool paused) {
    auto& in = detail::input();
    if (paused == in.pauseUp) return;
    in.pauseUp = paused;
    if (paused) {
        in.pausedFrom = backend().eventClock();
        in.pausedTo = INT64_MAX;
        in.pauseEnding = false;
    } else {
        in.pauseEnding = true;
    }
}

void setColor(int r, int g, int b) {
    auto& s = core().state;
    s.r = r < 0 ? 0 : r > 255 ? 255 : r;
    s.g = g < 0 ? 0 : g > 255 ? 255 : g;
    s.b = b < 0 ? 0 : b > 255 ? 255 : b;
}

void getColor(int& r, int& g, int& b) {
    const auto& s = core().state;
    r = s.r;
    g = s.g;
    b = s.b;
}

void setAlpha(float a) { core().state.alpha = a; }
float getAlpha() { return core().state.alpha; }

void setScale(float sx, float sy) {
    core().state.scaleX = sx;
    core().state.scaleY = sy;
}

void getScale(float& sx, float& sy) {
    sx = core().state.scaleX;
    sy = core().state.scaleY;
}

void setRotation(float degrees) { core().state.rotation = degrees; }
float getRotation() { return core().state.rotation; }
void setBlend(Blend b) { core().state.blend = b; }
Blend getBlend() { return core().state.blend; }
void setLineWidth(float w) { core().state.lineWidth = w; }

void resetDrawState() {
    auto& s = core().state;
    s.r = s.g = s.b = 255;
    s.alpha = 1;
    s.scaleX = s.scaleY = 1;
    s.rotation = 0;
    s.blend = Blend::Alpha;
}

void drawRect(float x, float y, float w, float h) { backend().drawRect(x, y, w, h, core().state); }
void drawLine(float x1, float y1, float x2, float y2) {
    backend().drawLine(x1, y1, x2, y2, core().state);
}
void drawOval(float x, float y, float w, float h) { backend().drawOval(x, y, w, h, core().state); }
void drawText(const std::string& utf8, float x, float y) {
    backend().drawText(utf8, x, y, core().state);
}

}  // namespace plat
