// Polled input state, fed by the backends.
#include "platform/internal.h"

namespace plat {

namespace detail {

InputState& input() {
    static InputState s;
    return s;
}

void resetInput() { input() = InputState{}; }

void inputKey(int code, bool pressed) {
    if (code < 0 || code > 255) return;
    auto& in = input();
    if (pressed) {
        // Only the change from up to down is a hit: auto-repeat is not.
        if (!in.down[code]) ++in.hits[code];
        in.down[code] = true;
    } else {
        in.down[code] = false;
    }
}

void inputChar(int code) {
    if (code > 0) input().chars.push_back(code);
}

void inputMouseButton(int button, bool pressed) {
    if (button < 1 || button > 3) return;
    auto& in = input();
    if (pressed) {
        if (!in.mouseDownNow[button]) {
            ++in.mouseHits[button];
            in.pressed[button] = true;
            in.pressX[button] = in.mouseX;
            in.pressY[button] = in.mouseY;
            in.mousePresses.push_back({button, in.mouseX, in.mouseY});
            if (in.mousePresses.size() > kMousePressesKept) in.mousePresses.pop_front();
        }
        in.mouseDownNow[button] = true;
    } else {
        in.mouseDownNow[button] = false;
        in.mouseFlushed[button] = false;
    }
}

void inputMouseMove(float virtualX, float virtualY) {
    input().mouseX = virtualX;
    input().mouseY = virtualY;
}

void inputReleaseAll() {
    auto& in = input();
    in.down.fill(false);
    in.hits.fill(0);
    in.mouseDownNow.fill(false);
    in.mouseHits.fill(0);
    in.mouseFlushed.fill(false);
    in.mousePresses.clear();
}

void inputSuspend(bool suspended) {
    input().suspended = suspended;
    // Releases are lost while in the background: forget everything held.
    inputReleaseAll();
    input().chars.clear();
}

}  // namespace detail

using detail::input;

int mouseHit(int button) {
    if (button < 1 || button > 3) return 0;
    const int n = input().mouseHits[button];
    input().mouseHits[button] = 0;
    return n;
}

bool mouseDown(int button) {
    if (button < 1 || button > 3) return false;
    return input().mouseDownNow[button] && !input().mouseFlushed[button];
}

bool mousePressedAt(int button, float& x, float& y) {
    if (button < 1 || button > 3 || !input().pressed[button]) return false;
    x = input().pressX[button];
    y = input().pressY[button];
    return true;
}

std::vector<MousePress> takeMousePresses() {
    auto& q = input().mousePresses;
    std::vector<MousePress> out(q.begin(), q.end());
    q.clear();
    return out;
}

float mouseX() { return input().mouseX; }
float mouseY() { return input().mouseY; }
int mouseZ() { return input().mouseZ; }

void moveMouse(float x, float y) {
    detail::backend().warpPointer(x, y);
    detail::inputMouseMove(x, y);
}

void flushMouse() {
    auto& in = input();
    in.mouseHits.fill(0);
    in.mousePresses.clear();
    for (int b = 1; b <= 3; ++b)
        if (in.mouseDownNow[b]) in.mouseFlushed[b] = true;
}

bool keyDown(int code) { return code >= 0 && code <= 255 && input().down[code]; }

int keyHit(int code) {
    if (code < 0 || code > 255) return 0;
    const int n = input().hits[code];
    input().hits[code] = 0;
    return n;
}

int getChar() {
    auto& q = input().chars;
    if (q.empty()) return 0;
    const int c = q.front();
    q.pop_front();
    return c;
}

void flushKeys() {
    auto& in = input();
    in.down.fill(false);
    in.hits.fill(0);
    in.chars.clear();
}

void showMouse() { detail::backend().showPointer(true); }
void hideMouse() { detail::backend().showPointer(false); }

}  // namespace plat
