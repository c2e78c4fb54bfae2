// Contract between the shared platform code (state, images, fonts, input,
// files) and the two backends. Nothing outside src/platform includes this.
#pragma once

#include "platform.h"

#include <array>
#include <cstdint>
#include <deque>

namespace plat::detail {

// Drawing state as set by the setters in platform.h, handed to every draw.
struct DrawState {
    int r = 255, g = 255, b = 255;
    float alpha = 1.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;           // degrees
    Blend blend = Blend::Alpha;
    float originX = 0.0f, originY = 0.0f;
    float lineWidth = 1.0f;
    FontRef font;                    // null = built-in default font
};
const DrawState& drawState();

// Virtual-resolution mapping shared by both backends.
struct View {
    float virtualW = 0, virtualH = 0;          // 0 = same as the real mode
    int vpX = 0, vpY = 0, vpW = 0, vpH = 0;    // viewport in virtual units
    int clsR = 0, clsG = 0, clsB = 0;
};
const View& view();

// The four corners (virtual units, origin applied) of a w x h quad drawn at
// (x, y) with handle (hx, hy) under the state's scale and rotation, in order
// top-left, top-right, bottom-right, bottom-left of the source.
std::array<float, 8> transformQuad(const DrawState& s, float x, float y, float w, float h,
                                   float hx, float hy);

// One positioned glyph of laid-out text (pixels relative to the pen start,
// before scale and rotation). `atlas` holds the coverage in its alpha channel.
struct GlyphQuad {
    std::shared_ptr<Pixmap> atlas;
    int sx, sy, sw, sh;              // source rectangle on the atlas
    float dx, dy;                    // top-left relative to the text's top-left
};
std::vector<GlyphQuad> layoutText(const FontRef& font, const std::string& utf8);

// When an event was made: the program's clock (ms) and the frames flipped
// before it (a press made while a slow frame was drawn counts on the frame
// then on screen).
struct Stamp {
    int64_t ms = 0;
    uint64_t shown = 0;
};

// An event as a backend read it, waiting for the frame that takes it.
struct RawInput {
    enum Kind { Move, Press, Release, KeyDown, KeyUp, Char, Wheel } kind = Move;
    int code = 0;             // button, key, character or wheel steps
    float x = 0, y = 0;       // the pointer when it was made
    Stamp at;
    bool lost = false;        // a release the program gives for one that was lost: it clicks nothing
};

// Input as both backends feed it (SDL events, or headless scripts): the
// backends queue what they read, each frame takes from the queue in order.
struct InputState {
    // What this frame reads.
    std::array<bool, 256> down{};
    std::array<int, 256> hits{};
    struct TypedChar { int code; uint64_t shown; };
    std::deque<TypedChar> chars;          // with the frame each was made on
    std::array<bool, 4> mouseDownNow{};
    std::array<int, 4> mouseHits{};
    std::array<bool, 4> mouseFlushed{};   // held across a flush: reads up until released
    std::deque<InputEvent> events;        // taken events, oldest first
    float mouseX = 0, mouseY = 0;         // virtual units
    int mouseZ = 0;
    // Made but not yet taken, oldest first, and the state they lead to.
    std::deque<RawInput> pending;
    std::array<bool, 256> pendingDown{};
    std::array<bool, 4> pendingMouse{};
    float pendingX = 0, pendingY = 0;
    // What the frame taking now has changed.
    std::array<bool, 256> keyChanged{};
    std::array<bool, 4> buttonChanged{};
    bool anyKeyChanged = false, anyButtonChanged = false;
    uint64_t takingFrame = UINT64_MAX;    // framesShown when the taking frame began
    bool polled = false;                  // pollSystem began a frame since inputFrame
    // Frames and their times.
    uint64_t framesShown = 0;
    std::array<int64_t, 32> flipMs{};     // by framesShown % 32, when each was flipped
    uint64_t pressesFrom = 0;             // presses made on earlier frames are dropped
    // Taken from here on counts as made on this frame at the earliest
    // (laterInputOnNextFrame).
    uint64_t shownAtLeast = 0;
    int64_t lastPressMs = INT64_MIN;      // when the last press taken was made
    float lastPressX = 0, lastPressY = 0; // and where
    bool closedByClick = false;           // the last press, release or key taken was a button's
    // The press that opened or closed something: the next press, made soon
    // after where it was, is its double click's second and is dropped.
    int64_t doubleClickFrom = INT64_MIN;
    float doubleClickX = 0, doubleClickY = 0;
    // The game paused in the background (pauseFrames): its frames stand,
    // and what was made after pausedFrom until its next frame showed
    // (pausedTo, INT64_MAX until then) was made on the pause.
    bool pauseUp = false, pauseEnding = false;
    int64_t pausedFrom = INT64_MAX, pausedTo = INT64_MAX;
    // When the last desktop notices were up (inputBoxUp), latest last.
    struct Span { int64_t from = 0, to = 0; };
    std::array<Span, 4> boxesUp{};
    bool suspended = false;
    bool quitRequested = false;
    bool exposed = false;                 // the window's pixels were lost or uncovered
};
InputState& input();
// The pending queue holds at most this many events; beyond it presses, keys
// and characters are dropped and moves in a row coalesce (releases follow
// their presses).
inline constexpr std::size_t kPendingMax = 512;
// Desktops take a second press this soon after the first, and this near it
// (virtual units, either way), as a double click.
inline constexpr int64_t kDoubleClickMs = 400;
inline constexpr float kDoubleClickUnits = 8;
Stamp stampAt(int64_t ms);             // the frame on screen at ms (the flip history)
void noteFrameShown(int64_t ms);       // a frame was flipped (or a desktop box closed) at ms
void inputNewFrame();                  // the next take starts a new frame
void inputTake();                      // takes what this frame may from the queue
void inputKey(int code, bool pressed, Stamp at);
void inputChar(int code, Stamp at);
void inputMouseButton(int button, bool pressed, float virtualX, float virtualY, Stamp at);
void inputMouseMove(float virtualX, float virtualY, Stamp at);
void inputWheel(int steps, Stamp at);
bool pendingKeyDown(int code);         // as the queue leaves it
void inputSuspend(bool suspended);     // lets go what is held both ways (inputLetGoHeld)
// A desktop notice was up from `from` to `to`: presses, keys and characters
// made meanwhile were the box's. What was made before it acts where it was
// made, and its releases still let go what they let go.
void inputBoxUp(int64_t from, int64_t to);
// The window was made again: what was made on the old one stays queued in
// order, and what is still held once it is taken is let go, clicking nothing.
void inputLetGoHeld();

class Backend {
public:
    virtual ~Backend() = default;

    // graphics mode
    virtual bool open(int w, int h, int depth, int hz, int flags) = 0;
    virtual void close() = 0;
    // As close, when the program ends: nothing drawn so far will be drawn again.
    virtual void closeAtExit() { close(); }
    virtual bool isOpen() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual std::string driverName() const = 0;
    virtual bool modeExists(int w, int h, int depth, int hz) const = 0;
    virtual void desktopSize(int& w, int& h) const = 0;
    virtual void setTitle(const std::string& title) = 0;

    // drawing; coordinates in virtual units, state as set at the call
    virtual void cls(const View& v) = 0;
    // sub-rectangle (sx, sy, sw, sh) of `cell` stretched to w x h at (x, y)
    virtual void drawImage(const Image& img, int cell, float x, float y, float w, float h,
                           float sx, float sy, float sw, float sh, const DrawState& s) = 0;
    virtual void drawRect(float x, float y, float w, float h, const DrawState& s) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, const DrawState& s) = 0;
    virtual void drawOval(float x, float y, float w, float h, const DrawState& s) = 0;
    virtual void drawText(const std::string& utf8, float x, float y, const DrawState& s) = 0;
    virtual void flip(int sync) = 0;
    virtual bool frameDue() { return true; }
    // Returns once the last flip has reached the display (a window system
    // may still hold it in a queue).
    virtual void waitShown() {}
    virtual std::shared_ptr<Pixmap> grab(int x, int y, int w, int h) = 0;   // real pixels
    // pm's new pixels are about to be marked: draws of it so far keep the old.
    virtual void pixelsChanging(const Pixmap& pm) { (void)pm; }
    // pm.released: its pixels back in pm.rgba, from its texture.
    virtual void restorePixels(Pixmap& pm) { (void)pm; }
    // A picture's texture made ahead of its first draw, where that makes the
    // same texture the draw would (a screen about to show, between frames).
    virtual void prepareImage(const Image& img) { (void)img; }
    // pm has a texture that holds its pixels as they are: drawn, it needs no decoding.
    virtual bool textureHolds(const Pixmap& pm) const { (void)pm; return false; }
    // A new screen begins: what only earlier screens drew may be let go.
    virtual void screenBegins() {}

    // system
    virtual void pollEvents() = 0;         // feeds input()
    // Sleeps until an event comes or the time is up, then feeds input().
    virtual void waitEvents(int timeoutMs) { (void)timeoutMs; pollEvents(); }
    // Whether the window's close box was clicked, looking at what the window
    // system has sent without taking any of it: a desktop dialog waited on
    // ends for it, and the request is then read as on any frame.
    virtual bool closeRequestWaits() { return input().quitRequested; }
    virtual int64_t millisecs() = 0;
    // The clock events are stamped with, read without side effects.
    virtual int64_t eventClock() { return millisecs(); }
    virtual void message(const std::string& text, bool serious) = 0;
    virtual bool confirm(const std::string& text) = 0;
    virtual void showPointer(bool show) = 0;
    virtual void warpPointer(float virtualX, float virtualY) = 0;
};
Backend& backend();
// The display is gone: the exit hooks run (the saves among them) and the
// program ends with status 0, whatever hook was running.
[[noreturn]] void endWithoutDisplay();
std::unique_ptr<Backend> makeHeadlessBackend();
std::unique_ptr<Backend> makeGLBackend();     // gl_backend.cpp

}  // namespace plat::detail
