// The batched sprite renderer behind the GL backend (internal to src/platform).
//
// Every draw becomes triangles in one vertex buffer. A batch is drawn with one
// glDrawArrays and ends only when the texture, the blend, the clip rectangle or
// the projection changes, or at cls, grab and flip. Untextured shapes (rects,
// lines, ovals) ride in whatever batch is open: their vertices say "no texture".
#pragma once

#include "platform/backend.h"
#include "platform/gl_stats.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace plat::gl {

struct Vertex {
    float x, y;               // virtual units
    float u, v;               // normalised texture coordinates
    float u0, v0, u1, v1;     // sampling clamp (cell edges less half a texel); u0 < 0 = untextured
    uint8_t r, g, b, a;
};

struct Tint { uint8_t r, g, b, a; };
struct AtlasPage;
struct TexRecord;

struct TexMode {
    bool linear = false;      // else nearest
    bool mipmapped = false;
    bool bleed = true;        // colour transparent edge texels (pictures; glyph atlases need not)
};
Tint tintOf(const detail::DrawState& s);

class Renderer {
public:
    // With the new context current. False (and `error` set) when the GL is unusable.
    bool init(std::string& error);
    // Before the context goes: textures made so far become stale everywhere.
    // Pixels only they hold are read back first, unless nothing will draw again.
    void shutdown(bool keepPixels = true);
    bool ready() const { return ready_; }

    void setTarget(int pixelW, int pixelH);    // drawable size of the window

    // A frame's draws are noted as they come and drawn at its end, unless
    // they repeat the frame last shown exactly: then nothing is drawn and the
    // screen keeps what it shows. A draw that uploads pixels, or a read of
    // the screen, draws what was noted at once and the rest of the frame as
    // it comes.
    void cls(const detail::View& v);
    // Textured quad: corners TL, TR, BR, BL in virtual units; source rectangle
    // in pixmap pixels.
    void quad(const std::shared_ptr<Pixmap>& pm, const TexMode& mode, const std::array<float, 8>& c, float sx,
              float sy, float sw, float sh, Tint t, Blend blend);
    // Untextured triangles (x, y pairs, three points each).
    void triangles(const float* xy, size_t points, Tint t, Blend blend);
    // The frame's end: false when it repeats the frame shown and need not be
    // drawn nor shown (`redraw` asks for it anyway: the screen lost it);
    // else everything is drawn, ready to show.
    bool finishFrame(bool redraw);
    // The window can show parts of the back buffer alone (else whole frames).
    void setPartialShow(bool can) { partialShow_ = can; }
    // After finishFrame: the only rectangles (GL window pixels, rows from the
    // bottom: x, y, w, h) that changed and need showing; empty: the whole frame.
    struct ShowRect { int x, y, w, h; };
    const std::vector<ShowRect>& showOnly() const { return showOnly_; }
    // pm's pixels changed: draws of it noted so far are drawn now, with the old ones.
    void pixelsChanging(const Pixmap& pm);
    // pm.released: its pixels back from its texture (or what was kept of it when the context went).
    void restore(Pixmap& pm);
    // pm's texture made now, between frames, where that makes the one its
    // first draw would: on an atlas page, or its own when it is opaque (an
    // own texture is bled only when drawn filtered). False: left to the draw.
    bool prepare(Pixmap& pm, const TexMode& mode);
    bool holds(const Pixmap& pm) const;   // a live texture of pm's pixels as they are
    std::shared_ptr<Pixmap> grab(int x, int y, int w, int h);   // real pixels, top-left origin
    void endFrame();                          // statistics roll over
    // A new screen begins: kScreenSettleFrames frames on, the textures of
    // pictures it has not drawn that their files' bytes can give again
    // are let go, and the underlay when it holds nothing.
    void screenBegins();

    const std::string& versionString() const { return version_; }

private:
    // One draw of a frame, as asked.
    struct Draw {
        enum Kind : uint8_t { Cls, Quad, Triangles } kind = Cls;
        detail::View view;
        std::shared_ptr<Pixmap> pm;
        unsigned version = 0;
        TexMode mode;
        std::array<float, 8> c{};
        float sx = 0, sy = 0, sw = 0, sh = 0;
        Tint t{};
        Blend blend = Blend::Alpha;
        size_t first = 0, points = 0;     // triangles: where their x, y pairs start in the list, and how many
    };
    struct DrawList {
        std::vector<Draw> draws;
        std::vector<float> xy;
        void clear() { draws.clear(), xy.clear(); }
    };
    static bool sameDraw(const DrawList& a, size_t i, const DrawList& b, size_t j);
    // How many draws both lists start with.
    static size_t commonStart(const DrawList& a, const DrawList& b);
    // A buffer of the window's size drawn into aside.
    struct Offscreen {
        unsigned fbo = 0, tex = 0;
        int w = 0, h = 0;
    };
    bool makeOffscreen(Offscreen& o);   // false when this GL has none to give
    void dropOffscreen(Offscreen& o);
    // The first draws of a frame, drawn once aside and copied in (gl_underlay.cpp).
    Offscreen underlay_;
    DrawList under_;               // the draws the underlay holds
    bool underlayBroken_ = false;  // no offscreen buffer on this GL
    void dropUnderlay();
    void drawUnderlay(size_t count);
    // Draws the frame over the underlay; false when it is not worth it.
    // `repeated`: how many draws it starts with of the frame shown.
    bool finishOverUnderlay(size_t repeated);
    // A rectangle of GL window pixels (rows from the bottom), ends excluded.
    struct PixRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool meets(const PixRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        long area() const { return long(x1 - x0) * long(y1 - y0); }
    };
    // The pixels a draw can change (false: none).
    bool bounds(const DrawList& l, const Draw& d, PixRect& out) const;
    // Where this frame differs from the one shown: the draws that changed,
    // as they were and as they are. False when that is most of the screen.
    bool findDamage(std::vector<PixRect>& out) const;
    // A copy of the frame shown, kept while frames change only in small
    // areas: those alone are drawn into it, and it is copied to the screen.
    Offscreen composite_;
    bool compositeValid_ = false;   // it holds the frame shown
    bool partialShow_ = false;
    std::vector<ShowRect> showOnly_;
    struct {
        bool active = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } damage_;   // every draw is cut to it
    // Draws only the damaged areas of the frame; false when not worth it,
    // and `kept` tells what becomes of the copy once the frame is drawn in
    // full: dropped, copied anew, or the same (the frame repeats it).
    // `whole`: the screen lost what it showed, all of it is shown.
    enum class Kept { Drop, Copy, Same };
    bool finishDamaged(Kept& kept, bool whole);
    void keepComposite();    // the screen as drawn, copied into the composite
    void showBuffer(unsigned fbo);   // copies a buffer of the window's size to the screen
    DrawList frame_, shown_;
    // Pixels a draw leaves opaque however it is filtered (false: none worth it).
    bool hiding(const Draw& d, PixRect& out) const;
    // Runs the frame's draws a..b, each but where later ones among them
    // hide it; with `only`, just those that reach into it.
    void runAll(size_t a, size_t b, const PixRect* only);
    std::vector<PixRect> hidden_;   // per draw of the run
    PixRect hide_;                  // what later draws hide of the draw running
    bool shownValid_ = false;   // shown_ is what the screen holds
    bool live_ = false;         // this frame draws as it comes
    void goLive();              // draws what the frame noted so far
    void run(const Draw& d, const std::vector<float>& xy);
    // Whether pm's texture is current: drawing it uploads nothing.
    static bool uploaded(const Pixmap& pm);
    void doCls(const detail::View& v);
    void doQuad(Pixmap& pm, const TexMode& mode, const std::array<float, 8>& c, float sx, float sy, float sw,
                float sh, Tint t, Blend blend);
    void doTriangles(const float* xy, size_t points, Tint t, Blend blend);
    void flush();
    detail::View drawView_;     // the view of the draw running

    struct Batch {
        unsigned tex = 0;                     // texture of the textured vertices (0: none yet)
        bool textured = false;                // some queued vertex samples `tex`
        bool direct = false;
        std::shared_ptr<void> texHold;        // keeps the texture alive until drawn
        Blend blend = Blend::Alpha;
        int sx = 0, sy = 0, sw = 0, sh = 0;   // scissor in GL window coordinates
        bool clip = false;
        float projW = 1, projH = 1;
    };
    void syncView(const detail::View& v);     // projection and scissor
    struct Geometry {
        float projW = 1, projH = 1;
        bool clip = false;
        int sx = 0, sy = 0, sw = 0, sh = 0;   // scissor in GL window coordinates
    };
    Geometry geometry(const detail::View& v) const;
    // Corners' bounds of a draw, in virtual units.
    struct Rect { float x0, y0, x1, y1; };
    // Where the vertices of a draw go: the open batch, or the one before it.
    std::vector<Vertex>& queue(unsigned tex, const std::shared_ptr<void>* hold, Blend blend, bool direct,
                               const Rect& r, size_t moreVertices);
    bool queued(unsigned tex) const;   // some queued vertex samples it
    void drawBatch(Batch& b, std::vector<Vertex>& verts);
    // The texture of pm, uploaded and set up as asked; `opaque` tells whether
    // every texel has alpha 255.
    unsigned texture(Pixmap& pm, bool linear, const TexMode& mode, bool* opaque = nullptr);
    // Puts pm on an atlas page of its kind (a new one when none has room).
    bool placeOnPage(const Pixmap& pm, TexRecord& rec, bool mipmapped);
    bool preparing_ = false;
    void uploadMipLevels(const std::vector<uint32_t>& level0, int w, int h);   // a texture made ahead of its picture's first draw
    void fitPage(AtlasPage& page);     // its texture tall enough for its shelves
    unsigned fbo_ = 0;                 // reads textures back
    // A picture loaded from a file lets its pixels go once uploaded: the
    // texture holds them, and gives them back on demand.
    void letGo(Pixmap& pm, TexRecord& rec);
    void readBack(const TexRecord& rec, std::vector<uint32_t>& out);
    std::vector<std::weak_ptr<void>> sole_;   // records of let-go pixels
    unsigned screen_ = 0;     // screens begun so far
    int settle_ = 0;          // frames until the screens before this one are let go
    void letGoUndrawn();
    // Pages mostly given back are packed anew onto smaller ones.
    void packPages();
    size_t soleCheck_ = 64;
    size_t letGoBytes_ = 0;   // since the allocator was last trimmed
    static constexpr size_t kTrimBytes = 4 << 20;
    std::vector<std::weak_ptr<AtlasPage>> pages_;
    // Whether the quad (corners in virtual units) shows its sw x sh source
    // texels one for one on whole pixels, upright and unmirrored.
    bool texelForPixel(const std::array<float, 8>& c, float sw, float sh) const;
    // How far (in base texels) from a sample point the filter may read
    // when pm is drawn on quad q from a sw x sh source: one texel filtered,
    // more where mip levels mix wider areas.
    int filterReach(const Pixmap& pm, const std::array<float, 8>& q, float sw, float sh, bool linear) const;
    // Whether any texel the draw of the source rectangle can read holds ink.
    bool inkWithin(const Pixmap& pm, float sx, float sy, float sw, float sh, int reach) const;
    // Shrinks an upright quad (and its source rectangle) to the part of the
    // picture that holds ink, leaving room for the filter's reach.
    void trimToInk(const Pixmap& pm, std::array<float, 8>& q, float& sx, float& sy, float& sw, float& sh,
                   int reach) const;
    // Whether a draw at tint t changes no pixel: at alpha 0, alpha and
    // additive blending leave the screen as it was, and the alpha test
    // lets nothing through. (A faded-out layer is often still drawn.)
    static bool invisible(Tint t, Blend blend) {
        return t.a == 0 && (blend == Blend::Alpha || blend == Blend::Light || blend == Blend::Mask);
    }
    // Whether pm's texture is set up for linear filtering and a batch still
    // queued samples it: switching it to nearest would end that batch.
    bool keepsLinear(const Pixmap& pm) const;
    // Pieces of an upright quad over the blocks where a draw can show ink
    // (with `reach` of at most one texel), when they leave out a good part
    // of it; false when it is better drawn whole.
    struct Piece {
        std::array<float, 8> q;
        float sx, sy, sw, sh;
    };
    static constexpr size_t kMaxPieces = 48;
    bool splitToInk(const Pixmap& pm, const std::array<float, 8>& q, float sx, float sy, float sw, float sh,
                    int reach, std::vector<Piece>& out) const;
    std::vector<Piece> pieces_, around_;
    // Pieces of an upright quad around the part `hide_` covers, when that
    // part is worth leaving out.
    bool cutAroundHidden(const std::array<float, 8>& c, float sx, float sy, float sw, float sh,
                         std::vector<Piece>& out) const;
    void applyState(const Batch& b);

    // A clear of one colour over a rectangle of GL window pixels.
    struct Clear {
        bool active = false;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        int r = 0, g = 0, b = 0;
        bool sameColour(const Clear& o) const { return r == o.r && g == o.g && b == o.b; }
        bool contains(const Clear& o) const {
            return sx <= o.sx && sy <= o.sy && sx + sw >= o.sx + o.sw && sy + sh >= o.sy + o.sh;
        }
    };
    void runClear(Clear& c);
    void drawingStarts();   // vertices are about to be queued
    // Whether an upright quad (corners in virtual units) covers every pixel
    // of the clear kept back.
    bool coversPending(const std::array<float, 8>& c) const;
    Clear pending_;   // cleared but not yet done: nothing drawn after it so far
    Clear clean_;     // the last clear, while nothing has been drawn after it

    bool ready_ = false;
    std::string version_;
    int targetW_ = 0, targetH_ = 0;
    // Shader programs: plain, alpha test (mask blend), multiply (shade
    // blend), each for shapes only and for batches with a texture.
    static constexpr int kPrograms = 7;
    static constexpr int kDirect = 6;
    struct Program {
        unsigned id = 0;
        int locScale = -1;
        float projW = 0, projH = 0;   // projection last given to it
    } programs_[kPrograms];
    bool buildProgram(int k, unsigned vertexShader, std::string& error);
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    size_t vboCapacity_ = 0;
    std::vector<Vertex> verts_;
    Batch batch_;
    // Where a batch's draws lie.
    struct Area {
        static constexpr size_t kAreaRects = 64;
        std::vector<Rect> rects;
        Rect bounds{};
        bool crowded = false;
        bool meets(const Rect& r) const;
        void add(const Rect& r);
    };
    Area area_;   // the open batch's
    // Batches before the open one, oldest first, kept back while later draws may still join them.
    static constexpr size_t kHeldBatches = 3;
    struct Held {
        Batch batch;
        std::vector<Vertex> verts;
        Area area;
    };
    std::vector<Held> held_;
    // What the GL currently has, to skip redundant calls.
    struct Applied {
        bool valid = false;
        unsigned tex = ~0u;
        Blend blend = Blend::Alpha;
        int program = 0;
        bool clip = false;
        int sx = 0, sy = 0, sw = 0, sh = 0;
    } applied_;
    // Cached view, so the clip rectangle is only recomputed when it changes.
    struct {
        bool valid = false;
        float vw = 0, vh = 0;
        int x = 0, y = 0, w = 0, h = 0;
        int targetW = 0, targetH = 0;
    } viewKey_;
};

// Parts of the back buffer copied to the window alone, where the window
// system offers it (Mesa on X); `copy` null where it does not.
struct PartialShow {
    void* display = nullptr;
    unsigned long window = 0;
    void (*copy)(void* display, unsigned long window, int x, int y, int w, int h) = nullptr;
};
PartialShow partialShowFor(SDL_Window* window);   // gl_partial_show.cpp
// Returns once the window's last flip has reached the display (gl_partial_show.cpp).
void waitShown(SDL_Window* window);

// Key table: SDL scancode -> desktop virtual-key code, 0 when unmapped.
int keyCodeFromScancode(int scancode);

// The desktop yes/no question and notice (question_box.cpp). Keys by SDL
// keycode, as the keyboard's layout names them: Y says yes, N and Escape no,
// and Enter nothing; a notice's OK is Enter, Space or Escape.
enum class YesNo { Nothing, Yes, No };
YesNo yesNoForKey(int sdlKeycode);
bool noticeKey(int sdlKeycode);
// The lines a desktop box draws its words in, its font's width apart.
std::vector<std::string> boxLines(const std::string& text);
// The question in a window of its own over `parent` until answered: 1 yes,
// 0 no (closing either window says no), -1 when no window could be made.
// "Desktop box: <its first line>" is printed once it shows. An end signal
// ends the program there, or, during its exit, closes the box (0).
int askInOwnWindow(SDL_Window* parent, const std::string& title, const std::string& text);
// The notice the same way, with one OK: 1 OK, 0 closed, -1 not shown. One
// the program ends after (`endsAfter`) is closed by an end signal too (0),
// and the caller ends the program as it would have.
int tellInOwnWindow(SDL_Window* parent, const std::string& title, const std::string& text, bool endsAfter);
// The window has the focus a box gave back to it (SDL said so), or is gone.
void focusSettled(SDL_Window* window);

// Failed X requests go on with a line; a lost display saves and ends the
// program through the exit hooks (gl_x_display.cpp). Set once video is up.
void watchDisplay();
bool displayLost();   // then nothing may be asked of the window system
// The next event, waiting up to timeoutMs for it. Not SDL_WaitEventTimeout:
// that wakes itself with a message to one of our windows over a connection
// that never reads its errors, and a window destroyed meanwhile leaves an
// error that ends the program with status 1 when SDL closes.
bool waitEvent(SDL_Event& e, int timeoutMs);
// The window system's time (ms) of the event a window-system event reports,
// which SDL hands just before its own translation of it; 0: none given.
struct XTime {
    enum Kind { None, Button, Key, Motion } kind = None;
    uint32_t time = 0;
};
XTime xEventTime(const SDL_Event& e);

// Statistics counters (gl_renderer.cpp).
FrameStats& frameCounters();
void countShown();   // a frame was shown
bool dialogsEnabled();

}  // namespace plat::gl
