#include "app/aspect.h"

#include "platform/platform.h"

#include <cmath>
#include <cstdio>
#include <iostream>

int _START_DESCTOP_WIDTH = 0;
int _START_DESCTOP_HEIGHT = 0;

int _desktopWidth() { return _START_DESCTOP_WIDTH; }
int _desktopHeight() { return _START_DESCTOP_HEIGHT; }

const char* const GRAPHICS_FAILURE_TEXT =
    "We're very sorry but the game could not initialize required graphics mode. "
    "Please update your drivers.";

namespace {

TAspectState st;
// Only this module sets the layer's clear colour, so it keeps it here.
int clsR = 0, clsG = 0, clsB = 0;

int ceilInt(float v) { return static_cast<int>(std::ceil(v)); }

void clearIn(int r, int g, int b) {
    plat::setClsColor(r, g, b);
    plat::cls();
    plat::setClsColor(clsR, clsG, clsB);
}

// The drawing layer turns a viewport edge (whole virtual units) into a pixel
// by dividing by the units per pixel, rounding down. Truncating the screen's
// fractional offset left a pixel row of the viewport outside the screen,
// where a full-screen fade never reaches; so each edge is picked to land on
// the pixel where the screen's drawing starts or ends.
int edgePixel(int v, float unitsPerPixel) {
    return static_cast<int>(std::floor(static_cast<float>(v) / unitsPerPixel));
}

// The first whole unit whose edge lands on pixel p or after it.
int unitAtPixel(int p, float unitsPerPixel) {
    int v = static_cast<int>(std::floor(p * unitsPerPixel)) - 1;
    while (edgePixel(v, unitsPerPixel) < p) ++v;
    return v;
}

void viewportSpan(float from, float size, int pixels, float virtualSize, int& first, int& length) {
    first = static_cast<int>(from);
    length = static_cast<int>(size);
    if (pixels <= 0 || !(virtualSize > 0)) return;
    const float f = virtualSize / static_cast<float>(pixels);
    // A pixel belongs to the screen when its centre does.
    first = unitAtPixel(static_cast<int>(std::ceil(from / f - 0.5f)), f);
    length = unitAtPixel(static_cast<int>(std::ceil((from + size) / f - 0.5f)), f) - first;
}

void setScreenViewport() {
    int x, y, w, h;
    viewportSpan(st.offsetX, st.width, plat::graphicsWidth(), plat::virtualWidth(), x, w);
    viewportSpan(st.offsetY, st.height, plat::graphicsHeight(), plat::virtualHeight(), y, h);
    plat::setViewport(x, y, w, h);
}

}  // namespace

TGraphicsOpener& aspectGraphicsOpener() {
    static TGraphicsOpener opener = [](int w, int h, int depth, int hz) {
        return plat::graphics(w, h, depth, hz);
    };
    return opener;
}

std::function<void()>& aspectFailureHook() {
    static std::function<void()> hook;
    return hook;
}

const TAspectState& aspectState() { return st; }

void resetAspect() {
    st = TAspectState{};
    clsR = clsG = clsB = 0;
}

std::vector<TModeRequest> aspectLadder(int w, int h, int fullScreen, int wideScreen) {
    const int dw = _desktopWidth(), dh = _desktopHeight();
    std::vector<TModeRequest> ladder;
    if (fullScreen != 0) {
        if (wideScreen != 0) {
            ladder.push_back({dw, dh, 32});
            ladder.push_back({dw, dh, 32});
        } else {
            ladder.push_back({w, h, 32});
            ladder.push_back({800, 600, 32});
        }
        return ladder;
    }
    if (dh > h) ladder.push_back({w, h, 0});
    if (dh <= 600) {
        ladder.push_back({640, 480, 0});
    } else {
        // Four fifths of the virtual screen (819 x 614 for 1024 x 768); also the
        // fall-back on a tall desktop, so a window request is never 0 x 0.
        ladder.push_back({w * 4 / 5, h * 4 / 5, 0});
    }
    return ladder;
}

int openScreenASPECT(int w, int h, int fullScreen, int wideScreen) {
    bool opened = false;
    for (const TModeRequest& r : aspectLadder(w, h, fullScreen, wideScreen)) {
        if (r.w <= 0 || r.h <= 0) continue;
        if (aspectGraphicsOpener()(r.w, r.h, r.depth, 60)) {
            opened = true;
            break;
        }
    }
    if (!opened) {
        if (aspectFailureHook()) aspectFailureHook()();
        plat::notify(GRAPHICS_FAILURE_TEXT, false);
        plat::exitProgram(0);
    }
    SetAspectResolution(static_cast<float>(w), static_cast<float>(h), 3);
    std::cout << plat::driverName() << std::endl;
    return 0;
}

namespace {
// Virtual units are the game's moved by the bars: a press made before the
// bars changed (a click quicker than the frames on a mode switch) still acts
// where it was made on the game.
struct TQueuedInputFollows {
    float x = st.offsetX, y = st.offsetY;
    ~TQueuedInputFollows() {
        if (st.offsetX != x || st.offsetY != y) plat::moveQueuedInput(st.offsetX - x, st.offsetY - y);
    }
};
}  // namespace

void SetAspectResolution(float width, float height, int mode) {
    const TQueuedInputFollows follows;
    if (mode != 1) st.mode = mode;
    if (st.mode == 0) {
        st.offsetX = st.offsetY = 0;
        st.width = width;
        st.height = height;
        plat::setVirtualResolution(st.width, st.height);
        plat::setViewport(0, 0, ceilInt(st.width), ceilInt(st.height));
        plat::setOrigin(0, 0);
        return;
    }
    const int gw = plat::graphicsWidth(), gh = plat::graphicsHeight();
    st.width = width;
    st.height = height;
    const double sx = double(gw) / double(st.width);
    const double sy = double(gh) / double(st.height);
    double s = sx >= sy ? sy : sx;
    if (st.mode & 4) s = std::max(std::floor(s), 1.0);
    const float W = static_cast<float>(gw / s);
    const float H = static_cast<float>(gh / s);
    st.offsetX = (W - st.width) * 0.5f;
    st.offsetY = (H - st.height) * 0.5f;
    if (st.mode & 4) {
        st.offsetX = std::floor(st.offsetX);
        st.offsetY = std::floor(st.offsetY);
    }
    plat::setVirtualResolution(W, H);
    if (st.mode & 1) {
        clearIn(st.red, st.green, st.blue);
        setScreenViewport();
    } else {
        plat::setViewport(0, 0, ceilInt(W), ceilInt(H));
    }
    plat::setOrigin(st.offsetX, st.offsetY);
}

void SetAspectColor(int red, int green, int blue) {
    st.red = red;
    st.green = green;
    st.blue = blue;
}

void AspectCls() {
    if (st.mode & 1) {
        plat::setViewport(0, 0, ceilInt(plat::virtualWidth()) + 1, ceilInt(plat::virtualHeight()) + 1);
        clearIn(st.red, st.green, st.blue);
        setScreenViewport();
    }
    plat::cls();
}

void SwitchAspectMode(int mode) { SetAspectResolution(st.width, st.height, mode); }

void SetAspectOrigin(float x, float y) { plat::setOrigin(x + st.offsetX, y + st.offsetY); }

void GetAspectOrigin(float& x, float& y) {
    plat::getOrigin(x, y);
    x -= st.offsetX;
    y -= st.offsetY;
}

void SetAspectViewport(int x, int y, int width, int height) {
    const float right = std::min(static_cast<float>(x + width), st.offsetX + st.width);
    const float bottom = std::min(static_cast<float>(y + height), st.offsetY + st.height);
    const int left = static_cast<int>(std::max(static_cast<float>(x), st.offsetX));
    const int top = static_cast<int>(std::max(static_cast<float>(y), st.offsetY));
    plat::setViewport(left, top, static_cast<int>(right - left), static_cast<int>(bottom - top));
}

void GetAspectViewport(int& x, int& y, int& width, int& height) {
    plat::getViewport(x, y, width, height);
    x = static_cast<int>(x - st.offsetX);
    y = static_cast<int>(y - st.offsetY);
}

float AspectMouseX() { return plat::mouseX() - st.offsetX; }
float AspectMouseY() { return plat::mouseY() - st.offsetY; }

void MoveAspectMouse(float x, float y) { plat::moveMouse(x + st.offsetX, y + st.offsetY); }

float AspectResolutionWidth() { return st.width; }
float AspectResolutionHeight() { return st.height; }
