// Polled input state, fed by the backends.
#include "platform/internal.h"

#include <algorithm>

namespace plat {

namespace detail {

InputState& input() {
    static InputState s;
    return s;
}

void resetInput() { input() = InputState{}; }

static void queue(InputEvent::Kind kind, int code) {
    auto& in = input();
    in.events.push_back({kind, code, in.mouseX, in.mouseY, in.framesShown});
    if (in.events.size() > kInputKept) in.events.pop_front();
}
// Takes the events of one kind group out of the queue.
template <class Pred>
void dropEvents(Pred pred) {
    auto& q = input().events;
    q.erase(std::remove_if(q.begin(), q.end(), pred), q.end());
}
static bool isMouse(const InputEvent& e) { return e.kind != InputEvent::Key; }
static bool isKey(const InputEvent& e) { return e.kind == InputEvent::Key; }

void inputKey(int code, bool pressed) {
    if (code < 0 || code > 255) return;
    auto& in = input();
    if (pressed) {
        // Only the change from up to down is a hit: auto-repeat is not.
        if (!in.down[code]) {
            ++in.hits[code];
            queue(InputEvent::Key, code);
        }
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
        if (!in.mouseDownNow[button] && in.framesShown < in.pressesFrom) {
            // Made on a box's last frame: held, it reads as up until let go.
            in.mouseDownNow[button] = in.mouseFlushed[button] = true;
            return;
        }
        if (!in.mouseDownNow[button]) {
            ++in.mouseHits[button];
            queue(InputEvent::Press, button);
        }
        in.mouseDownNow[button] = true;
    } else {
        // A release of a button flushed while held armed nothing.
        if (in.mouseDownNow[button] && !in.mouseFlushed[button]) queue(InputEvent::Release, button);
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
    in.events.clear();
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

std::vector<InputEvent> takeInput() {
    auto& q = input().events;
    std::vector<InputEvent> out(q.begin(), q.end());
    q.clear();
    return out;
}

uint64_t frameCount() { return input().framesShown; }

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
    detail::dropEvents(detail::isMouse);
    for (int b = 1; b <= 3; ++b)
        if (in.mouseDownNow[b]) in.mouseFlushed[b] = true;
}

void flushMouseUntilNextFrame() {
    flushMouse();
    input().pressesFrom = input().framesShown + 1;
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
    detail::dropEvents(detail::isKey);
}

void showMouse() { detail::backend().showPointer(true); }
void hideMouse() { detail::backend().showPointer(false); }

}  // namespace plat
