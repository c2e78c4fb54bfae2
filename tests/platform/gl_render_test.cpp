// The GL backend in a real window (Xvfb in the test run): pixels read back from
// the screen, textures across a change of mode, batching, SDL input mapping.
#include "platform/backend.h"
#include "platform/gl_stats.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "picture_files.h"
#include "window_grab.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using namespace plat;

namespace {

struct RGB {
    int r, g, b;
    bool operator==(const RGB&) const = default;
};
std::ostream& operator<<(std::ostream& os, const RGB& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

RGB px(const Pixmap& pm, int x, int y) {
    uint8_t b[4];
    const uint32_t v = pm.at(x, y);
    std::memcpy(b, &v, 4);
    return {b[0], b[1], b[2]};
}

// Pixels of the 256 x 256 window that differ between two shots of it.
int differing(const Pixmap& a, const Pixmap& b) {
    int n = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) n += !(px(a, x, y) == px(b, x, y));
    return n;
}

void fill(Pixmap& pm, int x0, int y0, int w, int h, int r, int g, int b, int a = 255) {
    const uint8_t bytes[4] = {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
    uint32_t v;
    std::memcpy(&v, bytes, 4);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) pm.at(x, y) = v;
}

// A w x h image of one colour, nearest filtering unless asked.
ImageRef solidImage(int w, int h, int r, int g, int b, int flags = 0) {
    ImageRef img = createImage(w, h, 1, flags);
    fill(*img->sheet, 0, 0, w, h, r, g, b);
    imageChanged(img);
    return img;
}

class GLRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
        selectBackend(BackendKind::GL);
        headless::reset();   // every shared state back to the start
        gl::setDialogsEnabled(false);
        ASSERT_TRUE(graphics(256, 256, 0, 60)) << "no GL window";
        ASSERT_EQ(graphicsWidth(), 256);
        setClsColor(0, 0, 0);
        cls();
    }
    void TearDown() override {
        endGraphics();
        headless::reset();
    }
    std::shared_ptr<Pixmap> screen() {
        auto pm = grabPixmap();
        EXPECT_TRUE(pm);
        return pm;
    }
};

TEST_F(GLRender, BlendsCellsAndTransformsGiveExactPixels) {
    // Solid image, nearest: exactly its rectangle.
    setBlend(Blend::Solid);
    drawImage(solidImage(8, 8, 200, 100, 50), 10, 10);

    // One cell of a three-cell filtered sheet, stretched x4: sampling stays inside
    // the cell, so no red or blue from the neighbours creeps in at the edges.
    ImageRef cells = createImage(4, 4, 3, IMG_FILTERED);
    fill(*cells->sheet, 0, 0, 4, 4, 255, 0, 0);
    fill(*cells->sheet, 4, 0, 4, 4, 0, 255, 0);
    fill(*cells->sheet, 8, 0, 4, 4, 0, 0, 255);
    imageChanged(cells);
    drawImageRect(cells, 40, 10, 16, 16, 1);

    // Additive: red + green light = yellow.
    setColor(255, 0, 0);
    drawRect(70, 10, 10, 10);
    setBlend(Blend::Light);
    setColor(0, 255, 0);
    drawRect(70, 10, 10, 10);

    // Multiply: white x (255, 128, 0).
    setBlend(Blend::Solid);
    setColor(255, 255, 255);
    drawRect(90, 10, 10, 10);
    setBlend(Blend::Shade);
    setColor(255, 128, 0);
    drawRect(90, 10, 10, 10);

    // Alpha 0.5 black over white.
    setBlend(Blend::Solid);
    setColor(255, 255, 255);
    drawRect(110, 10, 10, 10);
    setBlend(Blend::Alpha);
    setColor(0, 0, 0);
    setAlpha(0.5f);
    drawRect(110, 10, 10, 10);
    setAlpha(1);

    // Mask: transparent half leaves the blue background, opaque half is red.
    setBlend(Blend::Solid);
    setColor(0, 0, 255);
    drawRect(130, 10, 8, 8);
    ImageRef half = createImage(8, 8, 1, 0);
    fill(*half->sheet, 0, 0, 4, 8, 255, 0, 0, 255);
    fill(*half->sheet, 4, 0, 4, 8, 255, 0, 0, 0);
    imageChanged(half);
    setBlend(Blend::Mask);
    setColor(255, 255, 255);
    drawImage(half, 130, 10);

    // 10x4 white sprite, handle at its top-left, scaled x2 and turned 90 degrees:
    // its length runs down from (150, 100), its width lies to the left.
    setBlend(Blend::Alpha);
    ImageRef bar = solidImage(10, 4, 255, 255, 255);
    setScale(2, 1);
    setRotation(90);
    drawImage(bar, 150, 100);
    setScale(1, 1);
    setRotation(0);

    auto pm = screen();
    ASSERT_TRUE(pm);
    struct Probe { int x, y; RGB want; const char* what; };
    const Probe probes[] = {
        {10, 10, {200, 100, 50}, "image top-left"},   {17, 17, {200, 100, 50}, "image bottom-right"},
        {9, 10, {0, 0, 0}, "left of image"},          {18, 17, {0, 0, 0}, "right of image"},
        {40, 10, {0, 255, 0}, "cell corner"},         {55, 25, {0, 255, 0}, "cell far corner"},
        {47, 17, {0, 255, 0}, "cell middle"},         {56, 17, {0, 0, 0}, "past the cell"},
        {75, 15, {255, 255, 0}, "additive"},          {95, 15, {255, 128, 0}, "multiply"},
        {131, 15, {255, 0, 0}, "mask opaque"},        {135, 15, {0, 0, 255}, "mask transparent"},
        {148, 101, {255, 255, 255}, "rotated start"}, {146, 119, {255, 255, 255}, "rotated end"},
        {151, 110, {0, 0, 0}, "right of rotated"},    {148, 121, {0, 0, 0}, "below rotated"},
        {145, 110, {0, 0, 0}, "left of rotated"},
    };
    for (const Probe& p : probes) EXPECT_EQ(px(*pm, p.x, p.y), p.want) << p.what;
    RGB mid = px(*pm, 115, 15);
    EXPECT_NEAR(mid.r, 127, 1);
    EXPECT_EQ(mid.r, mid.g);
    EXPECT_EQ(mid.g, mid.b);
}

TEST_F(GLRender, TextLeavesInkInsideItsBox) {
    FontRef font = loadFont(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/gfx/fonts/Bookman.ttf", 24);
    setFont(font);   // the built-in font when the resources are not assembled
    const std::string s = "Woof 42";
    const int w = textWidth(s), h = textHeight(s);
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 10);
    setColor(255, 255, 0);
    drawText(s, 20, 100);
    auto pm = screen();
    ASSERT_TRUE(pm);
    int ink = 0, outside = 0;
    for (int y = 80; y < 160; ++y) {
        for (int x = 0; x < 200; ++x) {
            RGB c = px(*pm, x, y);
            if (c == RGB{0, 0, 0}) continue;
            bool in = x >= 20 && x < 20 + w && y >= 100 && y < 100 + h;
            (in ? ink : outside)++;
            EXPECT_EQ(c.b, 0) << "text is tinted yellow at " << x << "," << y;
        }
    }
    EXPECT_GT(ink, w * h / 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(GLRender, VirtualResolutionViewportAndCls) {
    // 256 pixels show 512 units: two units a pixel.
    setVirtualResolution(512, 512);
    setViewport(100, 50, 200, 100);   // pixels (50, 25) to (150, 75)
    setClsColor(0, 0, 255);
    cls();
    setBlend(Blend::Solid);
    setColor(255, 0, 0);
    drawRect(100, 100, 400, 40);   // pixels (50, 50)..(250, 70), clipped at x 150
    setOrigin(20, 20);
    setViewport(0, 0, 512, 512);
    setColor(0, 255, 0);
    drawRect(0, 400, 20, 20);      // origin applies: pixels (10, 210)..(20, 220)
    auto pm = screen();
    ASSERT_TRUE(pm);
    EXPECT_EQ(px(*pm, 50, 25), (RGB{0, 0, 255}));
    EXPECT_EQ(px(*pm, 149, 74), (RGB{0, 0, 255}));
    EXPECT_EQ(px(*pm, 49, 25), (RGB{0, 0, 0}));
    EXPECT_EQ(px(*pm, 150, 40), (RGB{0, 0, 0}));
    EXPECT_EQ(px(*pm, 50, 75), (RGB{0, 0, 0}));
    EXPECT_EQ(px(*pm, 50, 50), (RGB{255, 0, 0}));
    EXPECT_EQ(px(*pm, 149, 69), (RGB{255, 0, 0}));
    EXPECT_EQ(px(*pm, 150, 60), (RGB{0, 0, 0}));   // clipped
    EXPECT_EQ(px(*pm, 10, 210), (RGB{0, 255, 0}));
    EXPECT_EQ(px(*pm, 19, 219), (RGB{0, 255, 0}));
    EXPECT_EQ(px(*pm, 20, 219), (RGB{0, 0, 0}));
}

TEST_F(GLRender, ImagesSurviveAChangeOfModeAndFollowTheirPixels) {
    ImageRef img = solidImage(6, 6, 0, 200, 100);
    setBlend(Blend::Solid);
    drawImage(img, 5, 5);
    EXPECT_EQ(px(*screen(), 7, 7), (RGB{0, 200, 100}));
    flip(0);

    ASSERT_TRUE(graphics(320, 200, 0, 60));   // a new window and a new context
    EXPECT_EQ(graphicsWidth(), 320);
    setClsColor(0, 0, 0);
    cls();
    drawImage(img, 300, 150);
    EXPECT_EQ(px(*screen(), 302, 152), (RGB{0, 200, 100}));
    flip(0);

    // Changed pixels are uploaded again on the next draw.
    fill(*img->sheet, 0, 0, 6, 6, 250, 10, 20);
    imageChanged(img);
    cls();
    drawImage(img, 10, 10);
    EXPECT_EQ(px(*screen(), 12, 12), (RGB{250, 10, 20}));
    flip(0);
    EXPECT_EQ(gl::lastFrameStats().textureUploads, 1);
}

TEST_F(GLRender, OneImageBatchesIntoOneDrawCall) {
    // Textures of their own (small pictures would share an atlas page).
    gl::setAtlasEnabled(false);
    ImageRef a = solidImage(16, 16, 255, 255, 255, IMG_FILTERED);
    ImageRef b = solidImage(16, 16, 255, 0, 0, IMG_FILTERED);
    midHandleImage(a);
    drawImage(a, -100, -100);
    drawImage(b, -100, -100);
    flip(0);
    gl::setAtlasEnabled(true);
    // Many rotated, tinted, translucent sprites of one image, with shapes in
    // between: untextured shapes share the batch.
    setAlpha(0.7f);
    for (int i = 0; i < 500; ++i) {
        setRotation(float(i * 7));
        setScale(0.5f + float(i % 5) * 0.25f, 1.0f);
        setColor(i % 256, 255 - i % 256, 128);
        drawImage(a, float(i % 25) * 10, float(i / 25) * 12);
        if (i % 50 == 0) drawRect(0, 0, 4, 4);
        if (i % 70 == 0) drawLine(0, 0, 100, 30);
        if (i % 90 == 0) drawOval(10, 10, 40, 20);
    }
    flip(0);
    EXPECT_EQ(gl::drawCallsLastFrame(), 1);
    EXPECT_GT(gl::lastFrameStats().vertices, 500 * 6 + 10 * 6 + 8 * 6);

    // A texture change or a blend change ends a batch; nothing else does.
    resetDrawState();
    drawImage(a, 0, 0);
    drawImage(b, 0, 0);
    drawImage(a, 0, 0);
    setBlend(Blend::Light);
    drawImage(a, 0, 0);
    drawImage(a, 20, 0);
    flip(0);
    EXPECT_EQ(gl::drawCallsLastFrame(), 4);

    // A draw joins an earlier batch when nothing drawn since touches its
    // pixels: translucent red squares, each with a white additive glow
    // reaching over its left half, take two calls, and every glow still
    // lands over its square.
    cls();
    for (int i = 0; i < 10; ++i) {
        setBlend(Blend::Alpha);
        setAlpha(0.5f);
        drawImage(b, float(i * 20), 100);
        setBlend(Blend::Light);
        setAlpha(1);
        drawImage(a, float(i * 20), 108);
    }
    auto shot = screen();
    flip(0);
    EXPECT_EQ(gl::drawCallsLastFrame(), 2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(px(*shot, i * 20 + 4, 104), (RGB{255, 255, 255})) << i;
        EXPECT_EQ(px(*shot, i * 20 + 10, 104), (RGB{128, 0, 0})) << i;
    }
}

// Events pushed by this test carry a mark; while it runs, the window system's
// own pointer, focus and window events (other test windows come and go on the
// same display) are kept out.
constexpr int kMark = 4242;
int keepMarked(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_MOUSEMOTION: return e->motion.which == kMark;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e->button.which == kMark;
        case SDL_MOUSEWHEEL: return e->wheel.which == kMark;
        case SDL_WINDOWEVENT: return e->window.data1 == kMark;
        default: return 1;
    }
}

TEST_F(GLRender, SdlEventsFeedTheInputState) {
    setVirtualResolution(512, 512);   // two units a pixel
    SDL_SetEventFilter(keepMarked, nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.which = kMark;
    e.motion.x = 50;
    e.motion.y = 21;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.which = kMark;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.state = SDL_PRESSED;
    e.button.x = 50;
    e.button.y = 21;
    push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.which = kMark;
    e.wheel.y = 2;
    push(e);
    struct KeyCase { SDL_Scancode sc; int code; int ch; };
    const KeyCase keys[] = {{SDL_SCANCODE_A, 'A', 0}, {SDL_SCANCODE_KP_ENTER, key::Enter, 13},
                            {SDL_SCANCODE_ESCAPE, key::Escape, 27}, {SDL_SCANCODE_LSHIFT, key::LShift, 0}};
    for (const KeyCase& k : keys) {
        e = {};
        e.type = SDL_KEYDOWN;
        e.key.windowID = id;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = k.sc;
        push(e);
    }
    e = {};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id;
    std::strcpy(e.text.text, "\xc3\xa9!");   // é!
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.data1 = kMark;
    push(e);

    pollSystem();
    EXPECT_FLOAT_EQ(mouseX(), 100.0f);
    EXPECT_FLOAT_EQ(mouseY(), 42.0f);
    EXPECT_TRUE(mouseDown(2));
    EXPECT_EQ(mouseHit(2), 1);
    EXPECT_FALSE(mouseDown(1));
    EXPECT_FALSE(keyDown('A')) << "a key after a press waits for the next frame";
    pollSystem();
    EXPECT_EQ(mouseZ(), 2);
    for (const KeyCase& k : keys) {
        EXPECT_TRUE(keyDown(k.code)) << k.code;
        EXPECT_EQ(keyHit(k.code), 1) << k.code;
    }
    EXPECT_TRUE(keyDown(key::Shift));   // either shift holds the generic code
    EXPECT_EQ(getChar(), 13);
    EXPECT_EQ(getChar(), 27);
    EXPECT_EQ(getChar(), 0xE9);
    EXPECT_EQ(getChar(), '!');
    EXPECT_EQ(getChar(), 0);
    EXPECT_TRUE(appTerminate());
    EXPECT_FALSE(appTerminate());

    e = {};
    e.type = SDL_KEYUP;
    e.key.windowID = id;
    e.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    push(e);
    pollSystem();
    EXPECT_FALSE(keyDown(key::LShift));
    EXPECT_FALSE(keyDown(key::Shift));

    // A focus change suspends the program and forgets what was held.
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.data1 = kMark;
    push(e);
    pollSystem();
    EXPECT_TRUE(appSuspended());
    EXPECT_FALSE(keyDown('A'));
    EXPECT_FALSE(mouseDown(2));
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    pollSystem();
    EXPECT_FALSE(appSuspended());
    SDL_SetEventFilter(nullptr, nullptr);
}

}  // namespace

namespace {

TEST_F(GLRender, FullScreenAtTheDesktopModeAndModeQueries) {
    int dw = 0, dh = 0;
    desktopSize(dw, dh);
    ASSERT_GT(dw, 0);
    ASSERT_GT(dh, 0);
    EXPECT_TRUE(graphicsModeExists(dw, dh, 32, 0));
    EXPECT_TRUE(graphicsModeExists(320, 200, 0, 60));     // any window that fits
    EXPECT_FALSE(graphicsModeExists(dw + 1, dh, 0, 60));
    EXPECT_FALSE(graphicsModeExists(12345, 7, 32, 60));

    ASSERT_TRUE(graphics(dw, dh, 32, 0));
    EXPECT_EQ(graphicsWidth(), dw);
    EXPECT_EQ(graphicsHeight(), dh);
    EXPECT_EQ(driverName().rfind("OpenGL ", 0), 0u) << driverName();
    setBlend(Blend::Solid);
    setColor(10, 20, 30);
    drawRect(0, 0, float(dw), float(dh));
    auto pm = grabPixmap();
    ASSERT_TRUE(pm);
    EXPECT_EQ(px(*pm, dw - 1, dh - 1), (RGB{10, 20, 30}));
    flip(0);
}

}  // namespace

namespace {

// Frames per second of plain flips, after the first ones (which may run
// ahead while the backend finds out whether vertical sync works).
double flipRate() {
    for (int i = 0; i < 40; ++i) {
        cls();
        flip();
    }
    const int64_t start = millisecs();
    const int frames = 60;
    for (int i = 0; i < frames; ++i) {
        cls();
        drawRect(float(i), 10, 20, 20);
        flip();
    }
    return frames * 1000.0 / double(std::max<int64_t>(1, millisecs() - start));
}

int displayRate() {
    SDL_DisplayMode m{};
    return SDL_GetCurrentDisplayMode(0, &m) == 0 && m.refresh_rate > 0 ? m.refresh_rate : 60;
}

}  // namespace

TEST(GLPacing, FramesNeverOutrunTheDisplayInFullScreenOrAWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
    selectBackend(BackendKind::GL);
    headless::reset();
    gl::setDialogsEnabled(false);
    struct Case {
        const char* name;
        int depth;
    };
    for (const Case& c : {Case{"full screen", 32}, Case{"window", 0}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(graphics(1024, 768, c.depth, 60));
        const int hz = c.depth ? displayRate() : 60;
        const double fps = flipRate();
        std::printf("%s: %.1f frames a second (display %d)\n", c.name, fps, hz);
        // Xvfb's swap interval has no effect: without the clock the game ran
        // at hundreds of frames a second in full screen. (That the clock does
        // not hold frames far below the display's rate is bench_gl_sprites'
        // BM_PacedFrames: a busy machine may be slower than any floor.)
        EXPECT_LE(fps, hz * 1.1);
        endGraphics();
    }
    headless::reset();
}

TEST(GLPacing, ShowingOnlyTheFramesThatAreDueKeepsToTheDisplaysRate) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
    selectBackend(BackendKind::GL);
    headless::reset();
    gl::setDialogsEnabled(false);
    ASSERT_TRUE(graphics(1024, 768, 0, 60));
    flipRate();
    // Work between frames, a frame whenever one is due: none of them waits
    // for the clock, and they come no quicker than the display shows them.
    const int64_t start = millisecs();
    int frames = 0, waited = 0;
    for (; frames < 36; ++frames) {
        while (!frameDue()) SDL_Delay(1);
        cls();
        drawRect(float(frames), 10, 20, 20);
        flip();
        waited += gl::lastFrameStats().clockWaits;
    }
    EXPECT_EQ(waited, 0);
    const double seconds = double(millisecs() - start) / 1000.0;
    EXPECT_LE(frames, 60 * seconds * 1.1 + 1);
    endGraphics();
    headless::reset();
}

// The renderer takes shortcuts where they cannot change a pixel: nearest
// sampling for a filtered picture shown texel for pixel, no blending for an
// opaque picture at full alpha, clears left out when nothing could show them.
TEST_F(GLRender, ShortcutsLeaveEveryPixelAsTheFullWorkWould) {
    // A filtered 4x1 picture: texel for pixel it shows its texels exactly ...
    ImageRef stripes = createImage(4, 1, 1, IMG_FILTERED);
    fill(*stripes->sheet, 0, 0, 1, 1, 0, 0, 0);
    fill(*stripes->sheet, 1, 0, 1, 1, 255, 255, 255);
    fill(*stripes->sheet, 2, 0, 1, 1, 10, 200, 30);
    fill(*stripes->sheet, 3, 0, 1, 1, 255, 255, 255);
    imageChanged(stripes);
    drawImage(stripes, 10, 10);
    // ... and half a pixel off it is filtered between its texels.
    drawImage(stripes, 10.5f, 20);
    auto pm = screen();
    EXPECT_EQ(px(*pm, 10, 10), (RGB{0, 0, 0}));
    EXPECT_EQ(px(*pm, 11, 10), (RGB{255, 255, 255}));
    EXPECT_EQ(px(*pm, 12, 10), (RGB{10, 200, 30}));
    const RGB between = px(*pm, 11, 20);
    EXPECT_GT(between.r, 60);
    EXPECT_LT(between.r, 200);

    // No shortcut ends an open batch: one picture on and off whole pixels, at
    // full and half alpha, is drawn in one call after the first quad's.
    flip(0);
    ImageRef pic = solidImage(8, 8, 10, 20, 30, IMG_FILTERED);
    for (int i = 0; i < 30; ++i) {
        setAlpha(i % 2 ? 0.5f : 1.0f);
        drawImage(pic, float(i * 8) + (i % 3 ? 0.0f : 0.5f), 40);
    }
    flip(0);
    EXPECT_LE(gl::drawCallsLastFrame(), 2);
    setAlpha(1);

    // A picture is drawn only where it has ink: scaled, shifted and filtered,
    // the inked middle comes out the same as from a twin whose corners hold a
    // trace of ink, which cannot be trimmed.
    auto inkedPicture = [](bool corners) {
        ImageRef img = createImage(64, 48, 1, IMG_FILTERED);
        fill(*img->sheet, 0, 0, 64, 48, 0, 0, 0, 0);
        // Ink from block edge to block edge, where the filter reaches past it.
        for (int y = 16; y < 32; ++y)
            for (int x = 16; x < 40; ++x) fill(*img->sheet, x, y, 1, 1, x * 6, y * 8, 255 - x * 3, 40 + x * 5);
        if (corners) {
            fill(*img->sheet, 0, 0, 1, 1, 9, 9, 9, 1);
            fill(*img->sheet, 63, 47, 1, 1, 9, 9, 9, 1);
        }
        imageChanged(img);
        return img;
    };
    const ImageRef trimmed = inkedPicture(false), whole = inkedPicture(true);
    for (float scale : {1.0f, 1.25f, 1.37f, 2.5f}) {
        for (float shift : {0.0f, 0.3f, 0.5f}) {
            std::shared_ptr<Pixmap> shots[2];
            for (int k = 0; k < 2; ++k) {
                setClsColor(40, 90, 140);
                cls();
                setScale(scale, scale);
                drawImage(k ? whole : trimmed, 7 + shift, 5 + shift);
                setScale(1, 1);
                shots[k] = screen();
                flip(0);
            }
            int differ = 0;
            for (int y = int(5 + 12 * scale); y < int(5 + 36 * scale) && y < 256; ++y)
                for (int x = int(7 + 12 * scale); x < int(7 + 44 * scale) && x < 256; ++x)
                    differ += !(px(*shots[0], x, y) == px(*shots[1], x, y));
            EXPECT_EQ(differ, 0) << "scale " << scale << " shift " << shift;
        }
    }

    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<std::pair<std::pair<int, int>, RGB>> expect;
    };
    const std::vector<Case> cases = {
        {"an opaque picture covering the clear",
         [] { drawImageRect(solidImage(4, 4, 0, 0, 255), 0, 0, 256, 256); },
         {{{0, 0}, {0, 0, 255}}, {{255, 255}, {0, 0, 255}}}},
        {"an opaque picture covering part of it",
         [] { drawImage(solidImage(100, 100, 0, 0, 255), 0, 0); },
         {{{99, 99}, {0, 0, 255}}, {{100, 99}, {255, 0, 0}}, {{255, 255}, {255, 0, 0}}}},
        {"a picture a hair short of covering it",
         [] { drawImageRect(solidImage(4, 4, 0, 0, 255), 0, 0, 255.4f, 256); },
         {{{254, 0}, {0, 0, 255}}, {{255, 0}, {255, 0, 0}}}},
        {"a translucent picture over the clear",
         [] {
             setAlpha(0.5f);
             drawImageRect(solidImage(4, 4, 0, 0, 255), 0, 0, 256, 256);
             setAlpha(1);
         },
         {{{128, 128}, {127, 0, 128}}}},
        {"shapes and pictures at alpha 0, blended, added or alpha-tested",
         [] {
             setAlpha(0);
             for (Blend b : {Blend::Alpha, Blend::Light, Blend::Mask}) {
                 setBlend(b);
                 drawRect(0, 0, 256, 256);
                 drawImageRect(solidImage(4, 4, 0, 0, 255), 0, 0, 256, 256);
             }
             resetDrawState();
         },
         {{{0, 0}, {255, 0, 0}}, {{128, 128}, {255, 0, 0}}, {{255, 255}, {255, 0, 0}}}},
        {"a second clear in a smaller viewport, another colour",
         [] {
             setViewport(0, 0, 50, 50);
             setClsColor(0, 255, 0);
             cls();
             cls();
             setViewport(0, 0, 256, 256);
         },
         {{{49, 49}, {0, 255, 0}}, {{50, 50}, {255, 0, 0}}}},
        {"a larger clear after a smaller one",
         [] {
             setViewport(0, 0, 50, 50);
             setClsColor(0, 255, 0);
             cls();
             setViewport(0, 0, 256, 256);
             setClsColor(255, 0, 0);
             cls();
         },
         {{{10, 10}, {255, 0, 0}}, {{200, 200}, {255, 0, 0}}}},
        {"a clear after drawing",
         [] {
             drawImage(solidImage(100, 100, 0, 0, 255), 0, 0);
             setClsColor(255, 0, 0);
             cls();
         },
         {{{10, 10}, {255, 0, 0}}}},
    };
    // Each case starts on a frame cleared red.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDrawState();
        setClsColor(0, 0, 0);
        cls();
        flip(0);
        setClsColor(255, 0, 0);
        cls();
        c.draw();
        auto shot = screen();
        ASSERT_TRUE(shot);
        for (const auto& [at, colour] : c.expect) EXPECT_EQ(px(*shot, at.first, at.second), colour) << at.first << "," << at.second;
        flip(0);
    }
}

// Mip-mapped pictures are trimmed to their ink too, leaving the reach of the
// coarsest level the filter reads; a picture with no ink in reach is not
// drawn at all. Same pixels as the plain draw, at every scale.
TEST_F(GLRender, MipMappedPicturesDrawOnlyWhereInkCanShow) {
    // Ink in one corner area, the rest transparent: a frame piece on a page,
    // a large picture with odd sides on its own texture, and a sheet whose
    // blank cell borders an inked one (coarse levels mix the two).
    auto picture = [](int w, int h, int cells, int inkX, int inkY, int inkW, int inkH) {
        ImageRef img = createImage(w, h, cells, IMG_FILTERED | IMG_MIPMAPPED);
        Pixmap& pm = *img->sheet;
        fill(pm, 0, 0, pm.width, pm.height, 200, 0, 0, 0);
        for (int y = inkY; y < inkY + inkH; ++y)
            for (int x = inkX; x < inkX + inkW; ++x)
                fill(pm, x, y, 1, 1, (x * 13) % 256, (y * 7) % 256, 120, std::min(255, 60 + (x + y) * 3 % 196));
        imageChanged(img);
        return img;
    };
    const ImageRef piece = picture(68, 68, 1, 50, 3, 15, 60);
    const ImageRef large = picture(601, 143, 1, 290, 40, 37, 29);
    const ImageRef sheet = picture(64, 64, 2, 64, 20, 6, 30);   // cell 1 inked by its left edge
    const ImageRef blank = picture(68, 68, 1, 0, 0, 0, 0);
    auto frame = [&](bool trim) {
        gl::setInkTrimEnabled(trim);
        std::shared_ptr<Pixmap> shot;
        for (int pass = 0; pass < 2; ++pass) {   // the first uploads
            setClsColor(40, 90, 140);
            cls();
            int i = 0;
            for (float scale : {0.13f, 0.3f, 0.5f, 0.77f, 1.0f, 1.25f}) {
                for (float shift : {0.0f, 0.3f, 0.5f}) {
                    setScale(scale, scale);
                    const float x = float(i % 6) * 42 + shift, y = float(i / 6) * 42 + shift;
                    drawImage(piece, x, y);
                    drawImage(sheet, x + 20, y + 5, 0);
                    ++i;
                }
                setScale(scale * 0.4f, scale * 0.4f);
                drawImage(large, float(i % 6) * 20, 200);
            }
            resetDrawState();
            shot = screen();
            flip(0);
        }
        gl::setInkTrimEnabled(true);
        return shot;
    };
    const auto trimmed = frame(true), plain = frame(false);
    int differ = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) differ += !(px(*trimmed, x, y) == px(*plain, x, y));
    EXPECT_EQ(differ, 0);

    // A picture with no ink costs no draw call in any blend it cannot show in.
    setClsColor(40, 90, 140);
    cls();
    flip(0);
    setClsColor(40, 90, 140);
    cls();
    for (Blend b : {Blend::Alpha, Blend::Light, Blend::Mask, Blend::Shade}) {
        setBlend(b);
        for (float scale : {0.3f, 1.0f, 1.7f}) {
            setScale(scale, scale);
            drawImage(blank, 10, 10);
        }
    }
    resetDrawState();
    auto shot = screen();
    flip(0);
    EXPECT_EQ(gl::lastFrameStats().drawCalls, 0);
    EXPECT_EQ(px(*shot, 20, 20), (RGB{40, 90, 140}));
}

// A frame that repeats the one shown (same pictures, places, colours, blends
// and text) is neither drawn nor shown: the screen keeps exactly the drawn
// pixels. Any change, or a read of the screen, draws the frame.
TEST_F(GLRender, AFrameRepeatingTheOneShownIsNotDrawnAgain) {
    const ImageRef pic = solidImage(20, 12, 200, 40, 90, IMG_FILTERED);
    auto draw = [&](int green, float x) {
        setClsColor(10, 20, 30);
        cls();
        setColor(255, green, 255);
        setRotation(30);
        setScale(1.5f, 1.5f);
        drawImage(pic, x, 40);
        resetDrawState();
        setAlpha(0.5f);
        drawOval(100, 100, 60, 40);
        setAlpha(1);
        drawText("Brindlemoor", 20, 200);
    };
    // Twice drawn and shown, so both buffers hold the frame.
    draw(255, 50);
    flip(0);
    draw(255, 50);
    const auto drawn = screen();
    flip(0);
    const long shown = gl::framesShown();
    for (int i = 0; i < 3; ++i) {
        draw(255, 50);
        flip(0);
        EXPECT_EQ(gl::lastFrameStats().skipped, 1);
        EXPECT_EQ(gl::lastFrameStats().drawCalls, 0);
    }
    EXPECT_EQ(gl::framesShown(), shown);
    const auto kept = screen();
    flip(0);   // the read drew that frame: it is shown
    int differ = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) differ += !(px(*drawn, x, y) == px(*kept, x, y));
    EXPECT_EQ(differ, 0);

    // A changed colour, a moved picture: each drawn and shown.
    struct Change {
        const char* what;
        int green;
        float x;
    };
    for (const Change& c : {Change{"the same again", 255, 50}, Change{"a colour", 254, 50}, Change{"a place", 254, 50.25f}}) {
        SCOPED_TRACE(c.what);
        const long before = gl::framesShown();
        draw(c.green, c.x);
        flip(0);
        EXPECT_EQ(gl::framesShown(), before + 1);
    }
}

// A frame that starts with the draws of the last one has them copied in from
// a buffer they were drawn into once: the pixels are those of the full draw,
// while they repeat and after the first of them changes.
TEST_F(GLRender, FramesStartingAsTheLastOneGiveThePixelsOfTheFullDraw) {
    const ImageRef floor = solidImage(30, 30, 90, 160, 60, IMG_FILTERED);
    ImageRef glow = createImage(24, 24, 1, IMG_FILTERED | IMG_MIPMAPPED);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) fill(*glow->sheet, x, y, 1, 1, 250, 200 - 6 * y, 40, (x * 11 + y * 7) % 256);
    imageChanged(glow);
    const ImageRef chip = solidImage(16, 16, 230, 60, 90, IMG_FILTERED);
    auto scene = [&](int tint, float chipX) {
        setClsColor(20, 30, 50);
        cls();
        for (int i = 0; i < 12; ++i) {
            resetDrawState();
            setBlend(i % 4 == 0 ? Blend::Light : i % 4 == 1 ? Blend::Shade : Blend::Alpha);
            setColor(255, i == 5 ? tint : 255, 255);
            setAlpha(0.4f + 0.05f * float(i));
            setRotation(float(i * 17));
            setScale(1.0f + 0.2f * float(i % 3), 1.0f);
            drawImage(i % 2 ? floor : glow, 20.0f + float(i * 18), 30.0f + float(i * 14));
        }
        resetDrawState();
        setAlpha(0.6f);
        drawOval(120, 140, 70, 40);
        setAlpha(1);
        drawText("Brindlemoor", 10, 200);
        setViewport(40, 40, 100, 100);
        drawImage(chip, chipX, 60);
        setViewport(0, 0, 256, 256);
    };
    struct Step {
        const char* what;
        int tint;
        float chipX;
        bool underlaid;
    };
    const Step steps[] = {{"first frame", 255, 50, false},     {"chip moved: kept aside", 255, 60, true},
                          {"chip moved again", 255, 70.5f, true}, {"an early layer changed", 120, 80, false},
                          {"kept aside anew", 120, 90, true},     {"and used", 120, 100, true}};
    // Each frame drawn in full first, as it comes. (Small changes alone are
    // drawn otherwise: not here.)
    gl::setDamageEnabled(false);
    std::vector<std::shared_ptr<Pixmap>> full;
    gl::setUnderlayEnabled(false);
    for (const Step& st : steps) {
        scene(st.tint, st.chipX);
        full.push_back(screen());
        flip(0);
    }
    gl::setUnderlayEnabled(true);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& st = steps[i];
        SCOPED_TRACE(st.what);
        scene(st.tint, st.chipX);
        flip(0);
        EXPECT_EQ(gl::lastFrameStats().underlaid > 0, st.underlaid);
        const auto shown = screen();   // nothing drawn yet: the frame shown
        EXPECT_EQ(differing(*full[i], *shown), 0);
        // That read drew this frame as it came; once more, so the next frame
        // follows this one.
        scene(st.tint, st.chipX);
        flip(0);
    }
    gl::setDamageEnabled(true);
}

// A frame that differs from the one shown only in small areas is drawn in
// those alone and the rest copied: the pixels are those of the full draw, at
// one unit a pixel and scaled, as draws come and go and as they change.
TEST_F(GLRender, FramesChangingInSmallAreasGiveThePixelsOfTheFullDraw) {
    ImageRef sky = createImage(64, 64, 1, IMG_FILTERED);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) fill(*sky->sheet, x, y, 1, 1, 40 + x * 3, 90 + y, 200 - x - y, 255);
    imageChanged(sky);
    // A foreground with a clear band across it, the sky showing through.
    ImageRef ground = createImage(64, 64, 1, IMG_FILTERED);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            fill(*ground->sheet, x, y, 1, 1, 120 + x, 80 + (x ^ y) % 60, 30, y < 24 ? 0 : y < 30 ? y * 8 : 255);
    imageChanged(ground);
    ImageRef cloud = createImage(20, 12, 1, IMG_FILTERED);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) fill(*cloud->sheet, x, y, 1, 1, 250, 250, 255 - x, (x * 13 + y * 29) % 256);
    imageChanged(cloud);
    struct Scene {
        std::vector<float> clouds;   // x of each
        float arrowY;
        int tint;
    };
    auto scene = [&](const Scene& sc) {
        resetDrawState();
        setClsColor(20, 30, 50);
        cls();
        drawImageRect(sky, 0, 0, 256, 256);
        for (size_t i = 0; i < sc.clouds.size(); ++i) drawImage(cloud, sc.clouds[i], 10.0f + float(i) * 23.0f);
        drawImageRect(ground, 0, 0, 256, 256);
        setAlpha(0.7f);
        setColor(255, sc.tint, 255);
        drawOval(150, 150, 60, 40);
        resetDrawState();
        drawText("Brindlemoor", 20, 200);
        setRotation(20);
        drawImage(cloud, 200, sc.arrowY);   // the bobbing arrow
        resetDrawState();
        setViewport(100, 0, 60, 60);
        drawImage(cloud, 90, sc.arrowY);
        setViewport(0, 0, 256, 256);
    };
    struct Step {
        const char* what;
        Scene scene;
        bool damaged;
    };
    const Step steps[] = {
        {"first frame", {{10, 60, 120}, 40, 255}, false},
        {"arrow bobs", {{10, 60, 120}, 41.5f, 255}, true},
        {"arrow bobs again", {{10, 60, 120}, 43.25f, 255}, true},
        {"clouds drift behind the foreground", {{9.5f, 59.7f, 119.2f}, 43.25f, 255}, true},
        {"a cloud comes", {{9, 59.4f, 118.4f, 230}, 44, 255}, true},
        {"a cloud goes", {{59.1f, 117.6f, 229}, 44, 255}, true},
        {"the oval takes another colour", {{59.1f, 117.6f, 229}, 44, 120}, true},
        {"everything moves", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 120, 60}, false},
    };
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled" : "one unit a pixel");
        // A virtual screen smaller than the window: every edge lands between pixels.
        auto view = [&] {
            if (scaled) setVirtualResolution(200, 170);
            else setVirtualResolution(256, 256);
        };
        std::vector<std::shared_ptr<Pixmap>> full;
        gl::setDamageEnabled(false);
        for (const Step& st : steps) {
            view();
            scene(st.scene);
            full.push_back(screen());
            flip(0);
        }
        gl::setDamageEnabled(true);
        for (size_t i = 0; i < std::size(steps); ++i) {
            const Step& st = steps[i];
            SCOPED_TRACE(st.what);
            view();
            scene(st.scene);
            flip(0);
            EXPECT_EQ(gl::lastFrameStats().damageRects > 0, st.damaged);
            if (st.damaged) {
                EXPECT_LT(gl::lastFrameStats().damagePixels, 256 * 256 / 2);
            }
            // The window itself (where only the areas may have gone) ...
            if (const auto window = grabShownWindow()) {
                EXPECT_EQ(differing(*full[i], *window), 0) << "in the window";
            }
            // ... and the back buffer: nothing drawn yet, it holds the frame shown.
            const auto shown = screen();
            EXPECT_EQ(differing(*full[i], *shown), 0);
            // That read drew this frame as it came; once more, so the next
            // frame follows this one.
            view();
            scene(st.scene);
            flip(0);
        }
        setVirtualResolution(256, 256);
    }
}

// A large picture whose ink lies apart in places (a foreground cut out
// against the sky) is drawn as pieces over its inked blocks: the same pixels
// as the whole picture drawn, in any blend that leaves clear texels alone.
TEST_F(GLRender, LargePicturesWithClearPartsDrawOnlyOverTheirInk) {
    auto picture = [](bool trace) {
        ImageRef img = createImage(300, 200, 1, IMG_FILTERED);
        Pixmap& pm = *img->sheet;
        fill(pm, 0, 0, 300, 200, 90, 10, 10, trace ? 1 : 0);   // a trace of ink everywhere: no pieces
        auto blob = [&](int x0, int y0, int w, int h) {
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    fill(pm, x, y, 1, 1, (x * 7) % 256, (y * 5) % 256, 90, 255 - (x + y) % 200);
        };
        blob(0, 0, 33, 17);      // a corner, ending one texel into a block
        blob(140, 60, 40, 70);   // the middle
        blob(250, 150, 50, 50);  // the far corner
        blob(0, 176, 300, 1);    // a thin line across
        blob(31, 95, 1, 1);      // a single texel on a block's edge
        imageChanged(img);
        return img;
    };
    const ImageRef cut = picture(false), traced = picture(true);
    auto shot = [&](const ImageRef& img, float scale, float shift, Blend blend) {
        setClsColor(40, 90, 140);
        cls();
        setBlend(blend);
        setScale(scale, scale);
        drawImage(img, 3 + shift, 4 + shift);
        resetDrawState();
        auto pm = screen();
        flip(0);
        return pm;
    };
    for (Blend blend : {Blend::Alpha, Blend::Light, Blend::Shade, Blend::Mask}) {
        for (float scale : {0.8f, 1.0f, 1.3f}) {
            for (float shift : {0.0f, 0.5f}) {
                SCOPED_TRACE(::testing::Message() << "blend " << int(blend) << " scale " << scale << " shift " << shift);
                shot(cut, scale, shift, blend);   // uploads
                const auto pieces = shot(cut, scale, shift, blend);
                const int vertices = gl::lastFrameStats().vertices;
                gl::setInkTrimEnabled(false);
                const auto whole = shot(cut, scale, shift, blend);
                gl::setInkTrimEnabled(true);
                EXPECT_GT(vertices, 6);   // drawn in pieces
                EXPECT_EQ(differing(*pieces, *whole), 0);
            }
        }
    }
    // Ink all over the picture: one quad.
    shot(traced, 1, 0, Blend::Alpha);
    shot(traced, 1, 0, Blend::Alpha);
    EXPECT_EQ(gl::lastFrameStats().vertices, 6);
}

// What an opaque picture drawn later hides is not drawn: a sky under a
// foreground whose lower part is opaque is drawn around it, and a picture
// wholly beneath is left out. Same pixels as drawing everything, scaled or
// not, blended or not, under a translucent or tinted foreground (which hides
// nothing).
TEST_F(GLRender, WhatOpaquePicturesDrawnLaterHideIsNotDrawn) {
    ImageRef sky = createImage(128, 128, 1, IMG_FILTERED);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) fill(*sky->sheet, x, y, 1, 1, (x * 37) % 256, (y * 11) % 256, (x ^ y) % 256, 255);
    imageChanged(sky);
    // Clear above, a soft edge, then opaque with a translucent hole.
    ImageRef ground = createImage(128, 128, 1, IMG_FILTERED);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            fill(*ground->sheet, x, y, 1, 1, 200 - x, 90 + (x * y) % 100, y, y < 40 ? 0 : y < 47 ? (y - 40) * 30 : 255);
    fill(*ground->sheet, 120, 120, 8, 8, 10, 10, 200, 128);
    imageChanged(ground);
    const ImageRef stone = solidImage(10, 10, 250, 250, 0, IMG_FILTERED);
    struct Case {
        const char* name;
        float scale, shift;
        Blend skyBlend;
        int foreAlpha;      // 255: the foreground hides
        int foreGreen;
    };
    const Case cases[] = {
        {"one texel a pixel", 2.0f, 0, Blend::Alpha, 255, 255},
        {"scaled between pixels", 1.37f, 0.3f, Blend::Alpha, 255, 255},
        {"sky solid, shrunk", 0.9f, 0.5f, Blend::Solid, 255, 255},
        {"sky added", 2.0f, 0, Blend::Light, 255, 255},
        {"tinted foreground", 1.5f, 0, Blend::Alpha, 255, 90},
        {"translucent foreground hides nothing", 2.0f, 0, Blend::Alpha, 250, 255},
    };
    auto frame = [&](const Case& c) {
        setClsColor(40, 90, 140);
        cls();
        setScale(c.scale, c.scale);
        setBlend(c.skyBlend);
        drawImage(sky, c.shift, c.shift);
        resetDrawState();
        drawImage(stone, 60 + c.shift, 200 + c.shift);   // beneath the ground
        drawImage(stone, 5, 5);                         // in the sky
        setScale(c.scale, c.scale);
        setColor(255, c.foreGreen, 255);
        setAlpha(float(c.foreAlpha) / 255.0f);
        drawImage(ground, c.shift, c.shift);
        resetDrawState();
        auto pm = screen();
        flip(0);
        return pm;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame(c);   // uploads
        const auto cut = frame(c);
        const int vertices = gl::lastFrameStats().vertices;
        gl::setHiddenCutEnabled(false);
        const auto whole = frame(c);
        const int allVertices = gl::lastFrameStats().vertices;
        gl::setHiddenCutEnabled(true);
        if (c.foreAlpha == 255) {
            // The sky in bands (more vertices), the stone beneath left out.
            EXPECT_NE(vertices, allVertices);
        } else {
            EXPECT_EQ(vertices, allVertices);
        }
        EXPECT_EQ(differing(*cut, *whole), 0);
    }
}

// Small filtered pictures share atlas pages. Drawn scaled, rotated, tinted,
// translucent, as cells and as stretched parts, they give the pixels of the
// same pictures on textures of their own, in far fewer draw calls.
TEST_F(GLRender, AtlasedPicturesGiveThePixelsOfTheirOwnTextures) {
    // Busy pictures (hard colour steps) show any shift of the filter; smooth
    // ones, like the game's art, are used minified, where mip levels of
    // their own and of a page are made differently.
    auto picture = [](int w, int h, int cells, int flags, int seed) {
        ImageRef img = createImage(w, h, cells, flags);
        Pixmap& pm = *img->sheet;
        const bool smooth = flags & IMG_MIPMAPPED;
        for (int y = 0; y < pm.height; ++y)
            for (int x = 0; x < pm.width; ++x) {
                const int d = std::abs(x - pm.width / 2) + std::abs(y - pm.height / 2);
                const int a = d > pm.height / 2 ? 0 : std::min(255, (pm.height / 2 - d) * 40);
                if (smooth)
                    fill(pm, x, y, 1, 1, 128 + int(100 * std::sin(x / 7.0 + seed)), 128 + int(100 * std::cos(y / 9.0)),
                         (x + y) * 2 % 256, a);
                else
                    fill(pm, x, y, 1, 1, (x * 37 + seed) % 256, (y * 53 + seed * 3) % 256, ((x ^ y) * 29) % 256, a);
            }
        imageChanged(img);
        midHandleImage(img);
        return img;
    };
    struct Shot {
        std::shared_ptr<Pixmap> pm;
        int drawCalls = 0;
    };
    auto draw = [&](bool atlas, bool minify) {
        gl::setAtlasEnabled(atlas);
        const int mip = minify ? IMG_MIPMAPPED : 0;
        const ImageRef pics[] = {picture(37, 29, 1, IMG_FILTERED | mip, 1), picture(64, 64, 1, IMG_FILTERED | mip, 2),
                                 picture(20, 50, 1, IMG_FILTERED | mip, 3), picture(96, 24, 4, IMG_FILTERED | mip, 4)};
        const float scales[] = {1.0f, 1.25f, 0.8f, 2.3f, 1.37f};
        const float small[] = {0.5f, 0.3f, 0.7f, 0.2f, 0.45f};
        // The first frame uploads; the second is the one compared.
        Shot shot;
        for (int frame = 0; frame < 2; ++frame) {
            setClsColor(30, 60, 90);
            cls();
            for (int i = 0; i < 20; ++i) {
                const ImageRef& img = pics[i % 4];
                const float s = minify ? small[i % 5] : scales[i % 5];
                setScale(s, i % 3 ? s : -s);
                setRotation(float(i * 23 % 90) * float(i % 2));
                setAlpha(i % 4 == 3 ? 0.6f : 1.0f);
                setColor(255, 255 - i * 5, 255);
                const float x = float(30 + (i % 5) * 48) + float(i % 3) * 0.25f, y = float(30 + (i / 5) * 60) + 0.5f;
                if (i % 7 == 6)
                    drawSubImageRect(img, x - 20, y - 20, 45, 30, 3, 2, 15, 11, i % 4 == 3 ? 2 : 0);
                else
                    drawImage(img, x, y, i % 4 == 3 ? i / 4 % 4 : 0);
            }
            resetDrawState();
            shot.pm = screen();
            flip(0);
            shot.drawCalls = gl::lastFrameStats().drawCalls;
        }
        gl::setAtlasEnabled(true);
        return shot;
    };
    for (bool minify : {false, true}) {
        SCOPED_TRACE(minify ? "mip-mapped, minified" : "filtered");
        const Shot own = draw(false, minify), paged = draw(true, minify);
        int differ = 0, worst = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const RGB a = px(*own.pm, x, y), b = px(*paged.pm, x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                differ += d != 0;
                worst = std::max(worst, d);
            }
        std::printf("atlas %s: %d pixels differ, by at most %d; draw calls %d -> %d\n",
                    minify ? "minified" : "filtered", differ, worst, own.drawCalls, paged.drawCalls);
        // A picture's texels sit elsewhere on a page, so the filter's weights
        // may round the other way: one level, on a rare pixel. Minified, a
        // page's mip levels are means of aligned 2 x 2 texels where a texture
        // of its own is reduced by the driver's own rule: close, not equal.
        EXPECT_LE(worst, minify ? 12 : 1);
        EXPECT_LE(differ, minify ? 256 * 256 / 50 : 256 * 256 / 1000);
        EXPECT_GT(own.drawCalls, paged.drawCalls);
        EXPECT_LE(paged.drawCalls, 2);
    }
}

// A page starts small and grows as pictures come: pictures already on it,
// drawn before and after it grew, keep every pixel.
TEST_F(GLRender, APageThatGrowsKeepsItsPictures) {
    for (int flags : {int(IMG_FILTERED), IMG_FILTERED | IMG_MIPMAPPED}) {
        SCOPED_TRACE(flags);
        ImageRef first = createImage(40, 30, 1, flags);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) fill(*first->sheet, x, y, 1, 1, x * 6, y * 8, (x ^ y) * 9, x < 35 ? 255 : 90);
        imageChanged(first);
        const float scale = flags & IMG_MIPMAPPED ? 0.4f : 1.7f;
        auto drawFirst = [&] {
            setScale(scale, scale);
            drawImage(first, 10.5f, 20.25f);
            setScale(1, 1);
            setRotation(30);
            drawImage(first, 120, 100);
            setRotation(0);
        };
        setClsColor(20, 40, 60);
        cls();
        drawFirst();
        auto before = screen();
        flip(0);
        // Enough large pictures for a few shelves: drawn off the window after
        // the first one, so the page grows with its quads still queued.
        std::vector<ImageRef> more;
        for (int i = 0; i < 24; ++i) more.push_back(solidImage(200, 150, i * 10, 100, 200 - i * 8, flags));
        cls();
        drawFirst();
        for (const ImageRef& img : more) drawImage(img, -400, -400);
        auto during = screen();
        flip(0);
        cls();
        drawFirst();
        auto after = screen();
        flip(0);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                ASSERT_EQ(px(*during, x, y), px(*before, x, y)) << x << "," << y;
                ASSERT_EQ(px(*after, x, y), px(*before, x, y)) << x << "," << y;
            }
        // Made ahead of their first draw, pictures share a page however far
        // it grows: one draw call (the frame drawn whole, not only where it
        // changed). Met first at a draw, a page grows only while it is small.
        std::vector<ImageRef> ahead;
        for (int i = 0; i < 16; ++i) ahead.push_back(solidImage(200, 150, 100, i * 10, 50, flags));
        for (const ImageRef& img : ahead) detail::backend().prepareImage(*img);
        gl::setDamageEnabled(false);
        cls();
        for (const ImageRef& img : ahead) drawImage(img, -400, -400);
        flip(0);
        EXPECT_EQ(gl::lastFrameStats().drawCalls, 1);
        gl::setDamageEnabled(true);
    }
}

// Pictures loaded from files, written for the test: busy colours and a
// transparent border (whose colour the upload's edge bleeding changes).
class GLLoaded : public GLRender {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gl-loaded-" + std::to_string(::getpid()));
    void SetUp() override {
        GLRender::SetUp();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        GLRender::TearDown();
    }
    std::string write(const std::string& name, int w, int h) {
        auto pm = createPixmap(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool edge = x < 3 || y < 2 || x >= w - 3 || y >= h - 2;
                fill(*pm, x, y, 1, 1, x * 7 % 256, y * 11 % 256, (x ^ y) * 5 % 256, edge ? 0 : 120 + x % 136);
            }
        const std::string path = (dir / name).string();
        EXPECT_TRUE(savePixmapPNG(*pm, path));
        return path;
    }
    static void expectSame(const Pixmap& got, const Pixmap& want) {
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x) ASSERT_EQ(got.at(x, y), want.at(x, y)) << x << "," << y;
    }
};

// Once its texture is made a loaded picture lets its pixels go; everything
// that reads them gets what the file held.
TEST_F(GLLoaded, PicturesLetTheirPixelsGoAndGiveThemBack) {
    struct Case {
        const char* what;
        int w, h, flags;
        bool anim;
    } cases[] = {
        {"on a page", 40, 30, IMG_FILTERED, false},
        {"on a mip-mapped page", 64, 48, IMG_FILTERED | IMG_MIPMAPPED, false},
        {"own texture, filtered", 600, 40, IMG_FILTERED, false},
        {"own texture, nearest", 50, 20, 0, false},
        {"cells of a sheet", 60, 20, IMG_FILTERED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write(std::string(c.what) + ".png", c.w, c.h);
        const auto want = loadPixmap(path);
        ASSERT_TRUE(want);
        auto load = [&] {
            return c.anim ? loadAnimImage(path, c.w / 3, c.h, 0, 3, c.flags) : loadImage(path, c.flags);
        };
        ImageRef img = load();
        ASSERT_TRUE(img);
        EXPECT_TRUE(img->sheet->encoded);   // the file's bytes until first drawn
        cls();
        setScale(1.5f, 1.5f);   // filtered: edges bled on the way up
        drawImage(img, 10, 10);
        resetDrawState();
        flip(0);
        const Pixmap& pm = *img->sheet;
        ASSERT_TRUE(pm.released);
        EXPECT_TRUE(pm.rgba.empty());
        EXPECT_TRUE(pm.encoded);   // the texture holds the pixels now; the bytes stay for when it goes

        // Pixel-exact tests keep only the alpha.
        Placement at{10, 10}, probe;
        ImageRef dot = createImage(1, 1);
        fill(*dot->sheet, 0, 0, 1, 1, 255, 255, 255);
        for (auto [x, y] : {std::pair{1, 1}, {c.w / 3 - 1, c.h / 2}, {5, 5}, {c.w / 3 - 4, c.h - 3}}) {
            probe.x = 10.5f + float(x), probe.y = 10.5f + float(y);
            EXPECT_EQ(imagesCollide(img, at, dot, probe), pixelA(want->at(x, y)) > 0) << x << "," << y;
        }
        EXPECT_TRUE(pm.released);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) ASSERT_EQ(pm.alphaAt(x, y), pixelA(want->at(x, y)));

        // Saved, resized and read, colours of transparent pixels included.
        const std::string saved = (dir / "saved.png").string();
        ASSERT_TRUE(savePixmapPNG(pm, saved));
        expectSame(*loadPixmap(saved), *want);
        expectSame(*resizePixmap(pm, c.w / 2 + 1, c.h / 2 + 1), *resizePixmap(*want, c.w / 2 + 1, c.h / 2 + 1));
        expectSame(pm, *want);
        EXPECT_FALSE(pm.released);

        // Pixels written after their release are drawn.
        ImageRef again = load();
        cls();
        drawImage(again, 0, 0);
        flip(0);
        ASSERT_TRUE(again->sheet->released);
        fill(*again->sheet, 0, 0, c.w, c.h, 250, 20, 30);
        imageChanged(again);
        setBlend(Blend::Solid);
        drawImage(again, 0, 0);
        EXPECT_EQ(px(*screen(), 1, 1), (RGB{250, 20, 30}));
        flip(0);
        setBlend(Blend::Alpha);
        EXPECT_FALSE(again->sheet->released);
    }
}

// A change of mode takes every texture with the old context: pictures that
// let their pixels go draw as before on the new one, and still read as the file.
// Decoded ahead, a picture gets its texture at the next flip, the texture
// its first draw would make (an atlas page or its own, bled as its filter
// wants however that draw samples it): it draws the pixels of a picture
// that was never asked ahead.
TEST_F(GLLoaded, PicturesDecodedAheadDrawAsPicturesDecodedAtTheirDraw) {
    struct Case {
        const char* what;
        int w, h, flags;
        bool opaque;
    } cases[] = {
        {"on a page", 40, 30, IMG_FILTERED, false},
        {"on a mip-mapped page", 64, 48, IMG_FILTERED | IMG_MIPMAPPED, false},
        {"own texture, opaque", 600, 40, IMG_FILTERED, true},
        {"own texture, see-through", 600, 40, IMG_FILTERED, false},
        {"own texture, mip-mapped", 600, 40, IMG_FILTERED | IMG_MIPMAPPED, false},
        {"own texture, nearest", 50, 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = write(std::string(c.what) + ".png", c.w, c.h);
        if (c.opaque) {
            // No alpha channel at all: the mask does not apply, every texel is opaque.
            ASSERT_TRUE(writeRgbPng(path, *loadPixmap(path)));
        }
        ImageRef ahead = loadImage(path, c.flags), plain = loadImage(path, c.flags);
        decodeAhead({ahead});
        waitForDecodeAhead();
        cls();
        flip(0);
        EXPECT_TRUE(ahead->sheet->gpu);
        EXPECT_TRUE(plain->sheet->released && !plain->sheet->gpu);
        std::shared_ptr<Pixmap> shots[2];
        // Whole frames: a frame drawn only where it changed may take a texel
        // tie the other way, and only the textures are compared here.
        gl::setDamageEnabled(false);
        for (int k = 0; k < 2; ++k) {
            cls();
            setScale(1.5f, 1.5f);
            drawImage(k == 0 ? ahead : plain, 10.25f, 10.5f);
            setScale(0.3f, 0.3f);   // mip levels, where it has them
            drawImage(k == 0 ? ahead : plain, 20, 120);
            resetDrawState();
            flip(0);
            shots[k] = screen();
        }
        gl::setDamageEnabled(true);
        expectSame(*shots[0], *shots[1]);
        EXPECT_TRUE(ahead->sheet->released && ahead->sheet->gpu);
    }
}

// Asked ahead again, a picture whose texture still holds it is not decoded
// again; one asked soon joins the request before it, which stays asked.
TEST_F(GLLoaded, OnlyPicturesWithoutTheirTextureDecodeAhead) {
    ImageRef drawn = loadImage(write("drawn.png", 40, 30), IMG_FILTERED);
    ImageRef asked = loadImage(write("asked.png", 600, 40), IMG_FILTERED);
    ImageRef soon = loadImage(write("soon.png", 50, 20), 0);
    cls();
    drawImage(drawn, 0, 0);
    flip(0);
    ASSERT_TRUE(drawn->sheet->released);
    decodeAhead({drawn, asked});
    EXPECT_FALSE(drawn->sheet->encoded->ahead);
    EXPECT_TRUE(asked->sheet->encoded->ahead);
    decodeSoon(soon);
    EXPECT_TRUE(soon->sheet->encoded->ahead);
    EXPECT_TRUE(asked->sheet->encoded->ahead);
    waitForDecodeAhead();
    // Their textures are made after flips, a few milliseconds' worth a
    // frame but one picture a frame at least: two frames at most.
    for (int frame = 0; frame < 2 && !(asked->sheet->gpu && soon->sheet->gpu); ++frame) {
        cls();
        flip(0);
    }
    EXPECT_TRUE(asked->sheet->gpu && soon->sheet->gpu);
    EXPECT_TRUE(asked->sheet->released && soon->sheet->released);
}

TEST_F(GLLoaded, LetGoPicturesSurviveAChangeOfMode) {
    const std::string small = write("small.png", 40, 30), large = write("large.png", 600, 50);
    ImageRef pics[] = {loadImage(small), loadImage(large), loadImage(small, IMG_FILTERED | IMG_MIPMAPPED)};
    ImageRef read = loadImage(small);
    auto draw = [&] {
        setClsColor(30, 60, 90);
        cls();
        drawImage(pics[0], 10.25f, 10);
        setScale(0.4f, 0.4f);
        drawImage(pics[1], 0, 100);
        drawImage(pics[2], 100, 50);
        setScale(1.5f, 1.5f);
        drawImage(read, 60, 160);
        resetDrawState();
        auto shot = screen();
        flip(0);
        return shot;
    };
    const auto before = draw();
    for (const ImageRef& img : pics) ASSERT_TRUE(img->sheet->released);
    ASSERT_TRUE(graphics(256, 256, 0, 60));
    expectSame(*read->sheet, *loadPixmap(small));
    for (int pass = 0; pass < 2; ++pass) {
        const auto after = draw();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) ASSERT_EQ(px(*after, x, y), px(*before, x, y)) << x << "," << y;
    }
    for (const ImageRef& img : pics) EXPECT_TRUE(img->sheet->released);
}

// Pictures from files that a new screen does not draw give their textures
// (or their slots on a page) back once it has settled; drawn again, they
// are decoded from their files' bytes and show the same pixels. Pictures it
// draws and pictures made in memory (no file to decode again) keep theirs;
// a page left mostly empty is packed onto a smaller one, its pictures the same.
TEST_F(GLLoaded, PicturesOfScreensLeftLetTheirTexturesGo) {
    const std::string largePath = write("large.png", 600, 50), nearPath = write("near.png", 50, 20);
    ImageRef large = loadImage(largePath, IMG_FILTERED), nearest = loadImage(nearPath, 0);
    ImageRef small = loadImage(write("small.png", 40, 30), IMG_FILTERED);
    ImageRef paged = loadImage(write("paged.png", 500, 300), IMG_FILTERED);   // grows the page
    ImageRef made = solidImage(600, 40, 200, 90, 30, IMG_FILTERED);
    auto whole = [&] {
        setClsColor(30, 60, 90);
        cls();
        setScale(0.4f, 1);
        drawImage(large, 0, 10);
        drawImage(made, 0, 200);
        setScale(0.3f, 0.3f);
        drawImage(paged, 100, 150);
        resetDrawState();
        drawImage(nearest, 20, 100);
        drawImage(small, 150, 120);
        auto shot = screen();
        flip(0);
        return shot;
    };
    const auto before = whole();
    ASSERT_TRUE(large->sheet->released);
    struct Case {
        const char* what;
        bool drawNearest;   // the new screen draws it while it settles
        int uploads;        // when the first screen comes back
    } cases[] = {
        {"the new screen draws none of them", false, 3},
        {"the new screen draws one", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screenBegins();
        gl::FrameStats settled;
        for (int i = 0; i < gl::kScreenSettleFrames + 2; ++i) {
            cls();
            drawImage(small, 10, 10);
            if (c.drawNearest) drawImage(nearest, 100, 100);
            flip(0);
            settled.texturesLetGo += gl::lastFrameStats().texturesLetGo;
            settled.pagesPacked += gl::lastFrameStats().pagesPacked;
        }
        EXPECT_EQ(settled.texturesLetGo, c.uploads);
        EXPECT_EQ(settled.pagesPacked, 1);
        if (!c.drawNearest) expectSame(*nearest->sheet, *loadPixmap(nearPath));   // read from the file again
        screenBegins();
        const auto after = whole();
        EXPECT_EQ(gl::lastFrameStats().textureUploads, c.uploads);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) ASSERT_EQ(px(*after, x, y), px(*before, x, y)) << x << "," << y;
        EXPECT_TRUE(large->sheet->released);
        EXPECT_TRUE(large->sheet->rgba.empty());
    }
}

// A font's atlas starts a few rows tall and grows as glyphs come: text drawn
// before and after it grew, in the frame it grew too, keeps its pixels.
TEST_F(GLRender, TextKeepsItsPixelsWhenItsAtlasGrows) {
    FontRef font = loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 40);
    ASSERT_TRUE(font);
    setFont(font);
    auto drawWord = [] {
        setColor(255, 220, 120);
        drawText("Woof", 10.5f, 20);
        setScale(0.6f, 0.6f);
        drawText("Woof", 30, 150);
        resetDrawState();
    };
    cls();
    drawWord();
    const auto before = screen();
    flip(0);
    cls();
    drawWord();
    const auto atlas = detail::layoutText(font, "W")[0].atlas;
    const int rows = atlas->height;
    // Every letter and digit, off the window: the atlas needs more rows.
    drawText("ABCDEFGHIJKLMNOPQRSTUVXYZabcdeghijklmnpqrstuvwxyz0123456789", -2000, -200);
    EXPECT_GT(atlas->height, rows);
    const auto during = screen();
    flip(0);
    cls();
    drawWord();
    const auto after = screen();
    flip(0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            ASSERT_EQ(px(*during, x, y), px(*before, x, y)) << x << "," << y;
            ASSERT_EQ(px(*after, x, y), px(*before, x, y)) << x << "," << y;
        }
    setFont(nullptr);
}
