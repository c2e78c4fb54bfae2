// The desktop backend: an SDL2 window with an OpenGL 3.3 core context, the
// batched renderer of gl_renderer.cpp, SDL events fed into the shared input
// state, SDL's clock, and the boxes of question_box.cpp.
#include "platform/backend.h"
#include "platform/gl_renderer.h"
#include "platform/text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat::detail {
namespace {

using gl::Renderer;
using gl::Tint;

constexpr float kPi = 3.14159265358979f;

gl::TexMode pictureMode(const Image& img) {
    return {(img.flags & IMG_FILTERED) != 0, (img.flags & IMG_MIPMAPPED) != 0, true};
}

class GLBackend final : public Backend {
public:
    GLBackend() {
        const char* env = std::getenv("BRINDLEMOOR_NO_DIALOGS");
        if (env && *env && *env != '0') gl::setDialogsEnabled(false);
    }
    ~GLBackend() override {
        close();
        if (videoUp_ && !gl::displayLost()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // ------------------------------------------------------------ graphics mode
    bool open(int w, int h, int depth, int hz, int flags) override {
        // A window made again for another mode takes over the focus the old
        // one had: else the click that focuses it would be dropped as a
        // focusing click, and the player's first click after the switch lost.
        const bool hadFocus = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
        // The release of a button held on the old window (the click that
        // switched the mode) only ever goes to that window: let it come
        // before the window goes. Else the mouse stays held for good, and the
        // next press on the new window reads as the same hold and is lost.
        for (const Uint64 until = SDL_GetTicks64() + 1000;
             window_ && SDL_GetMouseState(nullptr, nullptr) != 0 && SDL_GetTicks64() < until;) {
            SDL_Delay(5);
            pollEvents();
        }
        close();
        if (w <= 0 || h <= 0 || !ensureVideo()) return false;

        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

        Uint32 wflags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
        const char* titleText = title_.c_str();
        fullscreen_ = depth > 0;
        if (fullscreen_) {
            SDL_DisplayMode want{}, best{};
            want.w = w;
            want.h = h;
            want.refresh_rate = hz;
            if (!SDL_GetClosestDisplayMode(0, &want, &best)) return fail("no display mode near the request");
            window_ = SDL_CreateWindow(titleText, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       best.w, best.h, wflags | SDL_WINDOW_FULLSCREEN);
            if (!window_) return fail("window");
            if (SDL_SetWindowDisplayMode(window_, &best) != 0) return fail("display mode");
        } else {
            window_ = SDL_CreateWindow(titleText, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       w, h, wflags);
            if (!window_) return fail("window");
        }
        ctx_ = SDL_GL_CreateContext(window_);
        if (!ctx_) return fail("OpenGL 3.3 context");
        if (SDL_GL_MakeCurrent(window_, ctx_) != 0) return fail("make current");
        std::string err;
        if (!renderer_.init(err)) {
            std::fprintf(stderr, "Graphics: %s\n", err.c_str());
            return fail("renderer");
        }
        partial_ = gl::partialShowFor(window_);
        renderer_.setPartialShow(partial_.copy != nullptr);
        SDL_ShowWindow(window_);
        if (hadFocus) {
            SDL_RaiseWindow(window_);
            SDL_SetWindowInputFocus(window_);
        }
        updateSize();
        hz_ = hz;
        wantedInterval_ = -2;
        vsync_ = false;
        watch_ = Watch{};
        nextFrameMs_ = -1;

        // Both buffers start black.
        View black{};
        for (int i = 0; i < 2; ++i) {
            renderer_.cls(black);
            renderer_.finishFrame(true);
            SDL_GL_SwapWindow(window_);
            renderer_.endFrame();
        }
        SDL_StartTextInput();
        // The window system's own event times: when a press was made, not
        // when a slow frame got round to reading it.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        if (fullscreen_) SDL_WarpMouseInWindow(window_, w_ / 2, h_ / 2);
        return true;
    }

    void close() override { closeWindow(true); }
    void closeAtExit() override { closeWindow(false); }

    void closeWindow(bool keepPixels) {
        if (!window_) return;
        if (gl::displayLost()) {
            // Every call about the window would fail again: only forget it.
            window_ = nullptr;
            ctx_ = nullptr;
            partial_ = gl::PartialShow{};
            w_ = h_ = 0;
            return;
        }
        if (ctx_) {
            SDL_GL_MakeCurrent(window_, ctx_);
            renderer_.shutdown(keepPixels);
            SDL_GL_MakeCurrent(window_, nullptr);
            SDL_GL_DeleteContext(ctx_);
            ctx_ = nullptr;
        }
        SDL_StopTextInput();
        gl::focusSettled(window_);
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        partial_ = gl::PartialShow{};
        w_ = h_ = 0;
        fullscreen_ = false;
    }

    bool isOpen() const override { return window_ != nullptr; }
    int width() const override { return w_; }
    int height() const override { return h_; }

    std::string driverName() const override {
        if (!window_ || renderer_.versionString().empty()) return "OpenGL";
        return "OpenGL " + renderer_.versionString();
    }

    bool modeExists(int w, int h, int depth, int hz) const override {
        if (w <= 0 || h <= 0 || !const_cast<GLBackend*>(this)->ensureVideo()) return false;
        if (depth == 0) {
            int dw = 0, dh = 0;
            desktopSize(dw, dh);
            return w <= dw && h <= dh;
        }
        int n = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m{};
            if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
            int bpp = int(SDL_BITSPERPIXEL(m.format));
            bool depthOk = bpp == depth || (depth >= 24 && bpp >= 24);
            bool hzOk = hz == 0 || m.refresh_rate == 0 || m.refresh_rate == hz;
            if (m.w == w && m.h == h && depthOk && hzOk) return true;
        }
        return false;
    }

    void desktopSize(int& w, int& h) const override {
        w = h = 0;
        if (!const_cast<GLBackend*>(this)->ensureVideo()) return;
        SDL_DisplayMode m{};
        if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
            w = m.w;
            h = m.h;
        }
    }

    void setTitle(const std::string& title) override {
        title_ = title;
        if (window_) SDL_SetWindowTitle(window_, title_.c_str());
    }

    // ---------------------------------------------------------------- drawing
    void cls(const View& v) override {
        if (window_) renderer_.cls(v);
    }

    void drawImage(const Image& img, int cell, float x, float y, float w, float h, float sx,
                   float sy, float sw, float sh, const DrawState& s) override {
        if (!window_ || !img.sheet || cell < 0) return;
        int cx = 0, cy = 0;
        if (!img.cellPos.empty()) {
            if (size_t(cell) >= img.cellPos.size()) return;
            cx = img.cellPos[size_t(cell)].x;
            cy = img.cellPos[size_t(cell)].y;
        } else if (cell != 0) {
            return;
        }
        // The handle is in image pixels and stretches with the picture.
        float hx = sw != 0 ? img.handleX * w / sw : 0.0f;
        float hy = sh != 0 ? img.handleY * h / sh : 0.0f;
        auto q = transformQuad(s, x, y, w, h, hx, hy);
        renderer_.quad(img.sheet, pictureMode(img), q, float(cx) + sx, float(cy) + sy, sw, sh, gl::tintOf(s),
                       s.blend);
    }

    void prepareImage(const Image& img) override {
        if (window_ && img.sheet) renderer_.prepare(*img.sheet, pictureMode(img));
    }

    void drawRect(float x, float y, float w, float h, const DrawState& s) override {
        if (!window_) return;
        auto q = transformQuad(s, x, y, w, h, 0, 0);
        const float t[12] = {q[0], q[1], q[2], q[3], q[4], q[5], q[0], q[1], q[4], q[5], q[6], q[7]};
        renderer_.triangles(t, 6, gl::tintOf(s), s.blend);
    }

    void drawLine(float x1, float y1, float x2, float y2, const DrawState& s) override {
        if (!window_) return;
        // The end points under the state's transform: the corners of the quad they span.
        auto q = transformQuad(s, x1, y1, x2 - x1, y2 - y1, 0, 0);
        float fx = unitsPerPixelX(), fy = unitsPerPixelY();
        // Through pixel centres, square caps, lineWidth in real pixels (at least one).
        float ax = q[0] + 0.5f * fx, ay = q[1] + 0.5f * fy;
        float bx = q[4] + 0.5f * fx, by = q[5] + 0.5f * fy;
        float dx = (bx - ax) / fx, dy = (by - ay) / fy;   // in pixels
        float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0) {
            dx /= len;
            dy /= len;
        } else {
            dx = 1;
            dy = 0;
        }
        float half = std::max(s.lineWidth, 1.0f) * 0.5f;
        float ex = dx * half * fx, ey = dy * half * fy;     // along the line
        float nx = -dy * half * fx, ny = dx * half * fy;    // across it
        const float p[8] = {ax - ex + nx, ay - ey + ny, bx + ex + nx, by + ey + ny,
                            bx + ex - nx, by + ey - ny, ax - ex - nx, ay - ey - ny};
        const float t[12] = {p[0], p[1], p[2], p[3], p[4], p[5], p[0], p[1], p[4], p[5], p[6], p[7]};
        renderer_.triangles(t, 6, gl::tintOf(s), s.blend);
    }

    void drawOval(float x, float y, float w, float h, const DrawState& s) override {
        if (!window_) return;
        auto q = transformQuad(s, x, y, w, h, 0, 0);
        // Points of the unit square map onto the transformed quad.
        const float ox = q[0], oy = q[1];
        const float ux = q[2] - q[0], uy = q[3] - q[1];   // along the top edge
        const float vx = q[6] - q[0], vy = q[7] - q[1];   // down the left edge
        float extent = (std::hypot(ux, uy) / unitsPerPixelX() + std::hypot(vx, vy) / unitsPerPixelY());
        int n = std::clamp(int(extent * 0.5f), 12, 128);
        fan_.clear();
        auto at = [&](float a, float b) {
            return std::pair<float, float>{ox + a * ux + b * vx, oy + a * uy + b * vy};
        };
        auto c = at(0.5f, 0.5f);
        auto prev = at(1.0f, 0.5f);
        for (int i = 1; i <= n; ++i) {
            float ang = 2.0f * kPi * float(i) / float(n);
            auto cur = at(0.5f + 0.5f * std::cos(ang), 0.5f + 0.5f * std::sin(ang));
            fan_.insert(fan_.end(), {c.first, c.second, prev.first, prev.second, cur.first, cur.second});
            prev = cur;
        }
        renderer_.triangles(fan_.data(), fan_.size() / 2, gl::tintOf(s), s.blend);
    }

    void drawText(const std::string& utf8, float x, float y, const DrawState& s) override {
        if (!window_ || utf8.empty()) return;
        // Glyph atlases are white with coverage in alpha: nothing to bleed.
        const gl::TexMode mode{!s.font || s.font->smooth, false, false};
        Tint t = gl::tintOf(s);
        for (const GlyphQuad& g : layoutText(s.font, utf8)) {
            if (!g.atlas || g.sw <= 0 || g.sh <= 0) continue;
            auto q = transformQuad(s, x, y, float(g.sw), float(g.sh), -g.dx, -g.dy);
            renderer_.quad(g.atlas, mode, q, float(g.sx), float(g.sy), float(g.sw), float(g.sh), t,
                           s.blend);
        }
    }

    void flip(int sync) override {
        if (!window_) return;
        // A frame that repeats the one on screen is neither drawn nor shown;
        // the clock still paces it.
        const bool show = renderer_.finishFrame(exposed_);
        exposed_ = false;
        if (!show) {
            if (sync != 0) pace(frameHz());
            renderer_.endFrame();
            return;
        }
        // Default: vertical sync in full screen; a window is paced by the clock at
        // the mode's rate (never above the display's).
        const int interval = sync == 0 ? 0 : sync > 0 ? 1 : (fullscreen_ ? 1 : 0);
        if (interval != wantedInterval_) {
            wantedInterval_ = interval;
            // A refused swap interval leaves the clock to do the pacing.
            const bool set = SDL_GL_SetSwapInterval(interval) == 0;
            vsync_ = interval == 1 && set;
            watch_ = Watch{};
        }
        // A frame changed in small areas shows those alone, paced by the clock
        // (a copy to the screen waits for no vertical sync).
        if (!renderer_.showOnly().empty()) {
            if (sync != 0) pace(frameHz());
            for (const auto& r : renderer_.showOnly()) partial_.copy(partial_.display, partial_.window, r.x, r.y, r.w, r.h);
            gl::countShown();
            renderer_.endFrame();
            return;
        }
        // Without effective vertical sync nothing would hold the game below
        // the display's rate: the clock paces it instead, in full screen too.
        if (sync != 0 && !vsync_) pace(frameHz());
        SDL_GL_SwapWindow(window_);
        swappedMs_ = nowMs();
        gl::countShown();
        if (vsync_) watchVsync();
        renderer_.endFrame();
    }

    void waitShown() override {
        if (window_ && !gl::displayLost()) gl::waitShown(window_);
    }

    // Paced by the clock, the next frame is due once its time has come; with
    // vertical sync, a display period after the last swap.
    bool frameDue() override {
        if (!window_) return true;
        const double now = nowMs();
        if (vsync_) return swappedMs_ < 0 || now - swappedMs_ >= 1000.0 / double(frameHz());
        return nextFrameMs_ < 0 || now >= nextFrameMs_;
    }

    void pixelsChanging(const Pixmap& pm) override {
        if (window_) renderer_.pixelsChanging(pm);
    }

    void restorePixels(Pixmap& pm) override { renderer_.restore(pm); }
    bool textureHolds(const Pixmap& pm) const override { return window_ && renderer_.holds(pm); }
    void screenBegins() override { renderer_.screenBegins(); }

    std::shared_ptr<Pixmap> grab(int x, int y, int w, int h) override {
        if (!window_) return nullptr;
        return renderer_.grab(x, y, w, h);
    }

    // ----------------------------------------------------------------- system
    void pollEvents() override {
        if (!videoUp_) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }

    void waitEvents(int timeoutMs) override {
        if (!videoUp_) return;
        SDL_Event e;
        if (gl::waitEvent(e, timeoutMs)) handle(e);
        pollEvents();
    }

    bool closeRequestWaits() override {
        if (input().quitRequested) return true;
        if (!videoUp_) return false;
        SDL_PumpEvents();
        if (SDL_HasEvent(SDL_QUIT)) return true;
        SDL_Event e[64];
        const int n = SDL_PeepEvents(e, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        for (int i = 0; i < n; ++i)
            if (e[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
        return false;
    }

    int64_t millisecs() override { return int64_t(SDL_GetTicks64()); }

    // Both boxes are windows of the program's own (question_box.cpp), never
    // SDL's: on X11 that one lives in a process of its own, deaf to the
    // signals that end the game and left up when it is killed.
    void message(const std::string& text, bool serious) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        if (!gl::dialogsEnabled() || gl::displayLost() || !ensureVideo()) return;
        // What the window system holds for the game's window was made before
        // the box showed: it is the game's, where it was made, and only what
        // is made while the box is up is the box's.
        if (window_) gl::waitShown(window_);
        pollEvents();
        const int64_t shown = millisecs();
        gl::tellInOwnWindow(window_, boxTitle(), text, serious);
        inputBoxUp(shown, millisecs());
        // The box's window may have drawn through a context of its own.
        if (window_ && ctx_) SDL_GL_MakeCurrent(window_, ctx_);
    }

    bool confirm(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        if (!gl::dialogsEnabled() || gl::displayLost() || !ensureVideo()) return false;
        // Y or Yes says yes; N, Escape or No says no; Enter says nothing,
        // since the questions asked here drop work or replace files when
        // answered Yes. A box that cannot be shown says no.
        const int answer = gl::askInOwnWindow(window_, boxTitle(), text);
        if (window_ && ctx_) SDL_GL_MakeCurrent(window_, ctx_);
        return answer == 1;
    }

    void showPointer(bool show) override {
        if (!ensureVideo()) return;
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }

    void warpPointer(float virtualX, float virtualY) override {
        if (!window_) return;
        float fx = unitsPerPixelX(), fy = unitsPerPixelY();
        int px = int(virtualX / fx), py = int(virtualY / fy);
        SDL_WarpMouseInWindow(window_, px, py);
    }

private:
    bool ensureVideo() {
        if (videoUp_) return true;
        if (videoFailed_) return false;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "Graphics: SDL video: %s\n", SDL_GetError());
            videoFailed_ = true;
            return false;
        }
        videoUp_ = true;
        gl::watchDisplay();
        return true;
    }

    bool fail(const char* what) {
        std::fprintf(stderr, "Graphics: %s failed: %s\n", what, SDL_GetError());
        if (ctx_) {
            renderer_.shutdown();
            SDL_GL_DeleteContext(ctx_);
            ctx_ = nullptr;
        }
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        w_ = h_ = 0;
        fullscreen_ = false;
        return false;
    }

    void updateSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        w_ = w;
        h_ = h;
        renderer_.setTarget(w, h);
    }

    std::string boxTitle() const { return title_.empty() ? std::string("Brindlemoor") : title_; }

    // Virtual units per real pixel, as 32-bit floats.
    float unitsPerPixelX() const {
        const View& v = view();
        if (w_ <= 0 || v.virtualW <= 0) return 1.0f;
        return v.virtualW / float(w_);
    }
    float unitsPerPixelY() const {
        const View& v = view();
        if (h_ <= 0 || v.virtualH <= 0) return 1.0f;
        return v.virtualH / float(h_);
    }

    int displayHz() const {
        SDL_DisplayMode m{};
        if (window_ && SDL_GetWindowDisplayMode(window_, &m) == 0 && m.refresh_rate > 0) return m.refresh_rate;
        return hz_ > 0 ? hz_ : 60;
    }

    // The mode's rate, never above the display's.
    int frameHz() const { return fullscreen_ || hz_ <= 0 ? displayHz() : std::min(hz_, displayHz()); }

    static double nowMs() {
        return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
    }

    // Vertical sync that is asked for but has no effect (Xvfb, a driver with
    // sync forced off, some compositors) shows as frames coming back much
    // faster than the display refreshes; the clock takes over for the mode.
    void watchVsync() {
        const double now = nowMs();
        if (watch_.frames == 0) watch_.startMs = now;
        if (++watch_.frames <= kWatchFrames) return;
        const double perFrame = (now - watch_.startMs) / double(kWatchFrames);
        if (perFrame < 0.75 * 1000.0 / double(displayHz())) {
            vsync_ = false;
            SDL_GL_SetSwapInterval(0);   // the clock alone waits from now on
            nextFrameMs_ = -1;
        }
        watch_ = Watch{};
    }

    void pace(int hz) {
        if (hz <= 0) return;
        const double period = 1000.0 / double(hz);
        double now = nowMs();
        if (nextFrameMs_ < 0 || now - nextFrameMs_ > period * 2) {
            nextFrameMs_ = now + period;   // first frame, or far behind: start over
            return;
        }
        if (now < nextFrameMs_) {
            SDL_Delay(Uint32(nextFrameMs_ - now));
            gl::frameCounters().clockWaits = 1;
        }
        nextFrameMs_ += period;
    }

    void mouseAt(int px, int py, Stamp at) {
        inputMouseMove(float(px) * unitsPerPixelX(), float(py) * unitsPerPixelY(), at);
    }

    // The generic Shift/Ctrl/Alt codes follow their left and right keys.
    void syncGenericModifier(int generic, int left, int right, Stamp at) {
        const bool down = pendingKeyDown(left) || pendingKeyDown(right);
        if (down != pendingKeyDown(generic)) inputKey(generic, down, at);
    }

    // When the event being handled was made: the window system's time of
    // it where given, on the program's clock, else now.
    Stamp stamp(gl::XTime::Kind kind) {
        const int64_t now = int64_t(SDL_GetTicks64());
        int64_t made = now;
        if (xTime_.kind == kind && xTime_.time != 0) {
            // The offset between the clocks is the smallest seen: an event
            // read the moment it was made.
            const int64_t offset = now - int64_t(xTime_.time);
            if (!xOffsetKnown_ || offset < xOffset_) xOffset_ = offset;
            xOffsetKnown_ = true;
            made = std::min(now, int64_t(xTime_.time) + xOffset_);
        }
        xTime_ = {};
        return stampAt(made);
    }

    void handle(const SDL_Event& e) {
        if (e.type == SDL_SYSWMEVENT) {
            xTime_ = gl::xEventTime(e);
            return;
        }
        switch (e.type) {
            case SDL_QUIT:
                input().quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: input().quitRequested = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: inputSuspend(true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        gl::focusSettled(SDL_GetWindowFromID(e.window.windowID));
                        inputSuspend(false);
                        break;
                    case SDL_WINDOWEVENT_RESTORED: inputSuspend(false); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (window_) updateSize();
                        input().exposed = exposed_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                        input().exposed = exposed_ = true;
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                int code = gl::keyCodeFromScancode(e.key.keysym.scancode);
                const Stamp at = stamp(gl::XTime::Key);
                keyStamp_ = at;   // the characters it types come with it
                if (code == 0) break;
                if (!e.key.repeat) {
                    inputKey(code, down, at);
                    syncGenericModifier(key::Shift, key::LShift, key::RShift, at);
                    syncGenericModifier(key::Ctrl, key::LCtrl, key::RCtrl, at);
                    syncGenericModifier(key::Alt, key::LAlt, key::RAlt, at);
                }
                // Editing keys type characters too (and repeat like them).
                if (down && (code == key::Backspace || code == key::Tab || code == key::Enter ||
                             code == key::Escape))
                    inputChar(code, at);
                break;
            }
            case SDL_TEXTINPUT:
                for (char32_t c : text::toU32(e.text.text)) inputChar(int(c), keyStamp_);
                break;
            case SDL_MOUSEMOTION:
                mouseAt(e.motion.x, e.motion.y, stamp(gl::XTime::Motion));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = e.button.button == SDL_BUTTON_LEFT     ? 1
                        : e.button.button == SDL_BUTTON_RIGHT  ? 2
                        : e.button.button == SDL_BUTTON_MIDDLE ? 3
                                                               : 0;
                const Stamp at = stamp(gl::XTime::Button);
                const float x = float(e.button.x) * unitsPerPixelX(), y = float(e.button.y) * unitsPerPixelY();
                if (b) inputMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, x, y, at);
                else inputMouseMove(x, y, at);
                break;
            }
            case SDL_MOUSEWHEEL:
                inputWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y,
                           stamp(gl::XTime::None));
                break;
            default: break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext ctx_ = nullptr;
    Renderer renderer_;
    gl::PartialShow partial_;
    bool videoUp_ = false, videoFailed_ = false;
    bool fullscreen_ = false;
    int w_ = 0, h_ = 0, hz_ = 60;
    static constexpr int kWatchFrames = 30;
    struct Watch {
        int frames = 0;
        double startMs = 0;
    };
    int wantedInterval_ = -2;   // swap interval last asked for
    bool vsync_ = false;        // asked for, accepted and not seen to fail
    Watch watch_;
    double nextFrameMs_ = -1;
    double swappedMs_ = -1;
    bool exposed_ = false;      // the screen lost what it showed: draw the next frame
    std::string title_;
    std::vector<float> fan_;
    gl::XTime xTime_;           // the window system's time of the event SDL hands next
    int64_t xOffset_ = 0;       // program clock minus window system clock
    bool xOffsetKnown_ = false;
    Stamp keyStamp_;
};

}  // namespace

std::unique_ptr<Backend> makeGLBackend() { return std::make_unique<GLBackend>(); }

}  // namespace plat::detail
