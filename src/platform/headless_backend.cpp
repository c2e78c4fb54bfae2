// The backend without a window: draw calls are recorded, the clock is fake,
// input is scripted and message boxes go to standard error.
#include "platform/headless.h"
#include "platform/internal.h"

#include <cstdio>

namespace plat {

namespace {

using headless::DrawCall;

// Everything a test can script or read back sits in this one struct, outside the backend object:
// the backend's methods append to it and read it, and the functions of plat::headless set it
// between them. Opening or closing the graphics leaves it alone, so the log, the clock and the
// messages carry on until resetHeadless puts a fresh one in place.
struct HeadlessState {
    std::vector<DrawCall> log;
    int64_t clock = 0;
    int64_t autoAdvance = 0;
    int64_t lastFlip = -1;   // clock at the last flip; -1: none yet
    std::vector<std::string> messages;
    bool confirmAnswer = false;
    int desktopW = 1920, desktopH = 1080;
    std::function<void()> afterFlip;
    int64_t madeAt = -1;
};

// Built on the first call and shared by the backend and the free functions below, which therefore
// need no pointer to the backend.
HeadlessState& hs() {
    static HeadlessState s;
    return s;
}

// Copies the drawing state by value, so later changes of colour, scale or blend don't alter calls
// already logged. Place, size, image and text keep their defaults until the caller fills them in.
DrawCall withState(DrawCall::Kind kind, const detail::DrawState& s) {
    DrawCall c;
    c.kind = kind;
    c.r = s.r;
    c.g = s.g;
    c.b = s.b;
    c.alpha = s.alpha;
    c.scaleX = s.scaleX;
    c.scaleY = s.scaleY;
    c.rotation = s.rotation;
    c.blend = s.blend;
    c.originX = s.originX;
    c.originY = s.originY;
    return c;
}

class HeadlessBackend final : public detail::Backend {
public:
    // A refused size changes nothing: graphics that were open stay open at their old size.
    bool open(int w, int h, int, int, int) override {
        if (w <= 0 || h <= 0) return false;
        open_ = true;
        w_ = w;
        h_ = h;
        return true;
    }
    void close() override { open_ = false; w_ = h_ = 0; }
    bool isOpen() const override { return open_; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    std::string driverName() const override { return "headless"; }
    bool modeExists(int w, int h, int, int) const override { return w > 0 && h > 0; }
    void desktopSize(int& w, int& h) const override {
        w = hs().desktopW;
        h = hs().desktopH;
    }
    void setTitle(const std::string&) override {}

    void cls(const detail::View& v) override {
        // Cls records the clear colour and the viewport it clears.
        DrawCall c = withState(DrawCall::Cls, detail::drawState());
        // The clear colour comes from the view and replaces the drawing colour that withState has
        // just copied.
        c.r = v.clsR;
        c.g = v.clsG;
        c.b = v.clsB;
        c.x = float(v.vpX);
        c.y = float(v.vpY);
        c.w = float(v.vpW);
        c.h = float(v.vpH);
        hs().log.push_back(c);
    }
    void drawImage(const Image& img, int cell, float x, float y, float w, float h, float sx,
                   float sy, float sw, float sh, const detail::DrawState& s) override {
        DrawCall c = withState(DrawCall::Image, s);
        // Only the address is kept: the log doesn't own the image, so a test may compare the
        // pointer later but may follow it only while the image lives.
        c.image = &img;
        c.cell = cell;
        c.x = x;
        c.y = y;
        c.w = w;
        c.h = h;
        c.sx = sx;
        c.sy = sy;
        c.sw = sw;
        c.sh = sh;
        hs().log.push_back(c);
    }
    void drawRect(float x, float y, float w, float h, const detail::DrawState& s) override {
        shape(DrawCall::Rect, x, y, w, h, s);
    }
    void drawLine(float x1, float y1, float x2, float y2, const detail::DrawState& s) override {
        shape(DrawCall::Line, x1, y1, x2, y2, s);
    }
    void drawOval(float x, float y, float w, float h, const detail::DrawState& s) override {
        shape(DrawCall::Oval, x, y, w, h, s);
    }
    void drawText(const std::string& utf8, float x, float y, const detail::DrawState& s) override {
        // w and h are the text's measured size in the font it was drawn with.
        DrawCall c = withState(DrawCall::Text, s);
        c.text = utf8;
        // A bare pointer beside the owning one in the state: the log entry doesn't keep the font
        // alive.
        c.font = s.font.get();
        c.x = x;
        c.y = y;
        c.w = float(detail::fontWidth(s.font, utf8));
        c.h = float(detail::fontHeight(s.font));
        hs().log.push_back(c);
    }
    // The flip is logged and timed before the act runs, so the act finds it at the end of the log,
    // and anything it draws comes after it.
    void flip(int) override {
        hs().log.push_back(withState(DrawCall::Flip, detail::drawState()));
        hs().lastFlip = hs().clock;
        // A copy: the act may replace itself.
        if (auto act = hs().afterFlip) act();
    }
    // A 60 Hz display on the fake clock.
    bool frameDue() override { return hs().lastFlip < 0 || (hs().clock - hs().lastFlip) * 60 >= 1000; }
    // There are no pixels to read, so the result is plain opaque black of the size asked for, with
    // a negative width or height taken as 0.
    std::shared_ptr<Pixmap> grab(int, int, int w, int h) override {
        auto pm = createPixmap(w < 0 ? 0 : w, h < 0 ? 0 : h, packRGBA(0, 0, 0, 255));
        pm->alphaChannel = false;
        return pm;
    }

    void pollEvents() override {}
    // Reads the clock without moving it, unlike millisecs, so asking for it doesn't disturb the
    // scripted time.
    int64_t eventClock() override { return hs().clock; }
    // Returns the time before the step: with the clock at 100 and a step of 5, two reads give 100
    // and 105. A step above 0 lets a loop that waits on this clock come to its end.
    int64_t millisecs() override {
        const int64_t now = hs().clock;
        hs().clock += hs().autoAdvance;
        return now;
    }
    void message(const std::string& text, bool serious) override {
        std::fprintf(stderr, "%s%s\n", serious ? "[error] " : "", text.c_str());
        hs().messages.push_back(text);
    }
    // Questions go into the same list as plain messages, in the order shown, and the scripted
    // answer comes back without waiting.
    bool confirm(const std::string& text) override {
        std::fprintf(stderr, "[confirm] %s -> %s\n", text.c_str(), hs().confirmAnswer ? "yes" : "no");
        hs().messages.push_back(text);
        return hs().confirmAnswer;
    }
    void showPointer(bool) override {}
    void warpPointer(float, float) override {}

private:
    // Shared by rectangles, lines and ovals; the numbers are stored as given, which is how a
    // line's end point lands in w and h.
    void shape(DrawCall::Kind k, float x, float y, float w, float h, const detail::DrawState& s) {
        DrawCall c = withState(k, s);
        c.x = x;
        c.y = y;
        c.w = w;
        c.h = h;
        hs().log.push_back(c);
    }

    bool open_ = false;
    int w_ = 0, h_ = 0;
};

}  // namespace

std::unique_ptr<detail::Backend> detail::makeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

// Assigns into the same object, so references from drawLog() and messages() stay valid but now see
// empty lists. The flip act goes too.
void detail::resetHeadless() { hs() = HeadlessState{}; }

namespace headless {

void reset() {
    if (detail::backend().isOpen()) detail::backend().close();
    detail::resetHeadless();
    detail::resetDrawing();
    detail::resetImages();
    detail::resetShippedFiles();
    detail::resetInput();
    detail::resetGameClock();
    detail::resetNotices();
}

// This is the live log, not a copy: later draws add to it, and a reference to a single entry may
// dangle once the vector grows.
const std::vector<DrawCall>& drawLog() { return hs().log; }
void clearDrawLog() { hs().log.clear(); }

void setClock(int64_t ms) {
    hs().clock = ms;
    detail::resetGameClock();
}
// Moves the real clock alone; unlike setClock it doesn't reset the game clock, which is left to
// count the time that passed.
void advanceClock(int64_t ms) { hs().clock += ms; }
void setAutoAdvance(int64_t ms) { hs().autoAdvance = ms; }

namespace {
// Scripted events are made now, on the frame on screen now; or at the time
// set, on the frame on screen then (as the window system's times stamp them).
detail::Stamp now() {
    // 0 is a valid time here; any negative value means the present clock and frame.
    if (hs().madeAt >= 0) return detail::stampAt(hs().madeAt);
    return {hs().clock, detail::input().framesShown};
}
}  // namespace

void setMouse(float virtualX, float virtualY) { detail::inputMouseMove(virtualX, virtualY, now()); }
// A scripted press is always a fresh one: released first if it was held.
void pressMouse(int button) {
    const auto& in = detail::input();
    detail::inputMouseButton(button, false, in.pendingX, in.pendingY, now());
    detail::inputMouseButton(button, true, in.pendingX, in.pendingY, now());
}
void releaseMouse(int button) {
    detail::inputMouseButton(button, false, detail::input().pendingX, detail::input().pendingY, now());
}
// As with the mouse, the release goes in first so that a held key counts as pressed anew. Both
// carry the same stamp, and their order alone tells them apart.
void pressKey(int code) {
    detail::inputKey(code, false, now());
    detail::inputKey(code, true, now());
}
void releaseKey(int code) { detail::inputKey(code, false, now()); }
void typeChar(int code) { detail::inputChar(code, now()); }
void wheel(int steps) { detail::inputWheel(steps, now()); }
void madeAt(int64_t ms) { hs().madeAt = ms; }
void setSuspended(bool suspended) { detail::inputSuspend(suspended); }
// Sets the flag directly, with no stamp, so madeAt has no bearing on it.
void requestQuit() { detail::input().quitRequested = true; }
void setDesktopSize(int w, int h) {
    hs().desktopW = w;
    hs().desktopH = h;
}

void onFlip(std::function<void()> act) { hs().afterFlip = std::move(act); }

const std::vector<std::string>& messages() { return hs().messages; }
void setConfirmAnswer(bool answer) { hs().confirmAnswer = answer; }

}  // namespace headless

}  // namespace plat
