// Polled input state, fed by the backends.
#include "platform/internal.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace detail {

InputState& input() {
    static InputState s;
    return s;
}

void resetInput() { input() = InputState{}; }

Stamp stampAt(int64_t ms) {
    // Frames flipped after ms were not yet on screen when it was made.
    const auto& in = input();
    uint64_t shown = in.framesShown;
    while (shown > 0 && in.framesShown - shown < in.flipMs.size() - 1 &&
           in.flipMs[shown % in.flipMs.size()] > ms)
        --shown;
    return {ms, shown};
}

void noteFrameShown(int64_t ms) {
    auto& in = input();
    in.flipMs[in.framesShown % in.flipMs.size()] = ms;
    inputNewFrame();
}

void inputNewFrame() { input().takingFrame = UINT64_MAX; }

namespace {

bool full() { return input().pending.size() >= kPendingMax; }

void pend(const RawInput& r) { input().pending.push_back(r); }

// The frame it counts as made on.
uint64_t shownOf(const RawInput& r) { return std::max(r.at.shown, input().shownAtLeast); }

void record(InputEvent::Kind kind, int code, const RawInput& r, bool doubled = false) {
    auto& q = input().events;
    q.push_back({kind, code, r.x, r.y, shownOf(r), r.at.ms, doubled});
    if (q.size() > kInputKept) q.pop_front();
}

// Made while the pause showed, not on a frame of the game (what was made
// in the moment it began was made before it showed).
bool onPause(const RawInput& r) {
    const auto& in = input();
    return r.at.ms > in.pausedFrom && r.at.ms < in.pausedTo;
}

// Made while a desktop notice was up: the box's, not the game's.
bool onBox(const RawInput& r) {
    for (const auto& box : input().boxesUp)
        if (r.at.ms > box.from && r.at.ms < box.to) return true;
    return false;
}

// Applies one taken event to what the frame reads.
void apply(const RawInput& r) {
    auto& in = input();
    switch (r.kind) {
        case RawInput::Move:
            in.mouseX = r.x;
            in.mouseY = r.y;
            record(InputEvent::Move, 0, r);
            break;
        case RawInput::Wheel:
            in.mouseZ += r.code;
            break;
        case RawInput::Press: {
            const int b = r.code;
            in.mouseX = r.x;
            in.mouseY = r.y;
            // Made on a box's frames, or the second press of the double
            // click whose first opened or closed something: held, it reads
            // as up until let go. Only the next press can be that second.
            const bool second = in.doubleClickFrom != INT64_MIN && r.at.ms > in.doubleClickFrom &&
                                r.at.ms - in.doubleClickFrom < kDoubleClickMs &&
                                std::abs(r.x - in.doubleClickX) <= kDoubleClickUnits &&
                                std::abs(r.y - in.doubleClickY) <= kDoubleClickUnits;
            const bool dropped = r.at.shown < in.pressesFrom || second || onPause(r) || onBox(r);
            const bool doubled = in.lastPressMs != INT64_MIN && r.at.ms > in.lastPressMs &&
                                 r.at.ms - in.lastPressMs < kDoubleClickMs &&
                                 std::abs(r.x - in.lastPressX) <= kDoubleClickUnits &&
                                 std::abs(r.y - in.lastPressY) <= kDoubleClickUnits;
            in.doubleClickFrom = INT64_MIN;
            in.lastPressMs = r.at.ms;
            in.lastPressX = r.x;
            in.lastPressY = r.y;
            in.closedByClick = true;
            in.mouseDownNow[b] = true;
            in.mouseFlushed[b] = dropped;
            if (dropped) break;
            ++in.mouseHits[b];
            record(InputEvent::Press, b, r, doubled);
            break;
        }
        case RawInput::Release: {
            const int b = r.code;
            in.mouseX = r.x;
            in.mouseY = r.y;
            in.closedByClick = true;
            // A release of a button flushed while held armed nothing.
            if (in.mouseDownNow[b] && !in.mouseFlushed[b] && !r.lost) record(InputEvent::Release, b, r);
            in.mouseDownNow[b] = false;
            in.mouseFlushed[b] = false;
            break;
        }
        case RawInput::KeyDown:
            in.closedByClick = false;
            if (!in.down[r.code] && !onPause(r) && !onBox(r)) {
                ++in.hits[r.code];
                record(InputEvent::Key, r.code, r);
            }
            in.down[r.code] = true;
            break;
        case RawInput::KeyUp:
            in.down[r.code] = false;
            break;
        case RawInput::Char:
            if (onPause(r) || onBox(r)) break;
            in.chars.push_back({r.code, shownOf(r)});
            if (in.chars.size() > kPendingMax) in.chars.pop_front();
            break;
    }
}

// Whether the frame taking now may take r, noting what it changes.
bool mayTake(const RawInput& r) {
    auto& in = input();
    switch (r.kind) {
        case RawInput::Move:
        case RawInput::Wheel:
            return !in.anyButtonChanged;
        case RawInput::Press:
        case RawInput::Release:
            if (in.buttonChanged[r.code] || in.anyKeyChanged) return false;
            in.buttonChanged[r.code] = in.anyButtonChanged = true;
            return true;
        case RawInput::KeyDown:
            if (in.keyChanged[r.code] || in.anyButtonChanged) return false;
            in.keyChanged[r.code] = in.anyKeyChanged = true;
            return true;
        case RawInput::KeyUp:
            // A key is seen down for a frame at least; its release holds
            // back nothing after it (no reader waits on a key going up).
            return !in.keyChanged[r.code] && !in.anyButtonChanged;
        case RawInput::Char:
            return !in.anyButtonChanged;
    }
    return false;
}

}  // namespace

void inputTake() {
    auto& in = input();
    if (in.takingFrame != in.framesShown) {
        in.takingFrame = in.framesShown;
        in.keyChanged.fill(false);
        in.buttonChanged.fill(false);
        in.anyKeyChanged = in.anyButtonChanged = false;
    }
    while (!in.pending.empty() && mayTake(in.pending.front())) {
        const RawInput r = in.pending.front();
        in.pending.pop_front();
        apply(r);
    }
}

void inputKey(int code, bool pressed, Stamp at) {
    if (code < 0 || code > 255) return;
    auto& in = input();
    // Only the change from up to down is a hit: auto-repeat is not.
    if (in.pendingDown[code] == pressed) return;
    if (pressed && full()) return;
    in.pendingDown[code] = pressed;
    pend({pressed ? RawInput::KeyDown : RawInput::KeyUp, code, in.pendingX, in.pendingY, at});
}

bool pendingKeyDown(int code) { return code >= 0 && code <= 255 && input().pendingDown[code]; }

void inputChar(int code, Stamp at) {
    if (code <= 0 || full()) return;
    pend({RawInput::Char, code, input().pendingX, input().pendingY, at});
}

void inputMouseButton(int button, bool pressed, float virtualX, float virtualY, Stamp at) {
    if (button < 1 || button > 3) return;
    inputMouseMove(virtualX, virtualY, at);
    auto& in = input();
    if (in.pendingMouse[button] == pressed) return;
    if (pressed && full()) return;
    in.pendingMouse[button] = pressed;
    pend({pressed ? RawInput::Press : RawInput::Release, button, virtualX, virtualY, at});
}

void inputMouseMove(float virtualX, float virtualY, Stamp at) {
    auto& in = input();
    if (virtualX == in.pendingX && virtualY == in.pendingY) return;
    // Each move is kept (a chain drawn quicker than the frames is walked
    // cell by cell); once the queue is full, moves in a row are one.
    if (full()) {
        if (in.pending.empty() || in.pending.back().kind != RawInput::Move) return;
        in.pending.pop_back();
    }
    in.pendingX = virtualX;
    in.pendingY = virtualY;
    pend({RawInput::Move, 0, virtualX, virtualY, at});
}

void inputWheel(int steps, Stamp at) {
    auto& in = input();
    if (steps == 0) return;
    if (!in.pending.empty() && in.pending.back().kind == RawInput::Wheel) {
        in.pending.back().code += steps;
        return;
    }
    if (full()) return;
    pend({RawInput::Wheel, steps, in.pendingX, in.pendingY, at});
}

void inputLetGoHeld() {
    auto& in = input();
    const Stamp now = stampAt(realMillisecs());
    auto queued = [&](bool button, int code) {
        return std::any_of(in.pending.begin(), in.pending.end(), [&](const RawInput& r) {
            const bool isButton = r.kind == RawInput::Press || r.kind == RawInput::Release;
            const bool isKey = r.kind == RawInput::KeyDown || r.kind == RawInput::KeyUp;
            return r.code == code && (button ? isButton : isKey);
        });
    };
    // Held now with nothing queued: up at once. Held as the queue leaves
    // it: let go after what is queued.
    for (int b = 1; b <= 3; ++b) {
        if (!queued(true, b)) {
            in.mouseDownNow[b] = in.mouseFlushed[b] = false;
        } else if (in.pendingMouse[b]) {
            RawInput r{RawInput::Release, b, in.pendingX, in.pendingY, now};
            r.lost = true;
            pend(r);
        }
        in.pendingMouse[b] = false;
    }
    for (int k = 0; k < 256; ++k) {
        if (!queued(false, k)) in.down[size_t(k)] = false;
        else if (in.pendingDown[size_t(k)]) pend({RawInput::KeyUp, k, in.pendingX, in.pendingY, now});
        in.pendingDown[size_t(k)] = false;
    }
}

void inputBoxUp(int64_t from, int64_t to) {
    auto& boxes = input().boxesUp;
    std::rotate(boxes.begin(), boxes.begin() + 1, boxes.end());
    boxes.back() = {from, to};
}

void inputSuspend(bool suspended) {
    input().suspended = suspended;
    // Releases made while in the background never come: what is held is let
    // go, after what is queued. What was made before, a click on the window
    // just before another took the focus, still acts, in order.
    inputLetGoHeld();
}

}  // namespace detail

using detail::input;

namespace {
// What the frame may take, taken before it is read.
detail::InputState& taken() {
    auto& in = input();
    if (!in.pending.empty()) detail::inputTake();
    return in;
}
template <class Pred>
void dropEvents(Pred pred) {
    auto& q = input().events;
    q.erase(std::remove_if(q.begin(), q.end(), pred), q.end());
}
}  // namespace

int mouseHit(int button) {
    if (button < 1 || button > 3) return 0;
    const int n = taken().mouseHits[button];
    input().mouseHits[button] = 0;
    return n;
}

bool mouseDown(int button) {
    if (button < 1 || button > 3) return false;
    const auto& in = taken();
    return in.mouseDownNow[button] && !in.mouseFlushed[button];
}

bool mouseDownAsTaken(int button) {
    if (button < 1 || button > 3) return false;
    const auto& in = input();
    return in.mouseDownNow[button] && !in.mouseFlushed[button];
}

bool mouseDownAt(int button, int64_t ms) {
    if (button < 1 || button > 3) return false;
    const auto& in = input();
    bool down = in.mouseDownNow[button] && !in.mouseFlushed[button];
    for (const auto& r : in.pending) {
        if (r.at.ms > ms) break;
        if (r.code != button) continue;
        if (r.kind == detail::RawInput::Press) down = true;
        else if (r.kind == detail::RawInput::Release) down = false;
    }
    return down;
}

std::vector<InputEvent> takeInput() {
    auto& q = taken().events;
    std::vector<InputEvent> out(q.begin(), q.end());
    q.clear();
    return out;
}

void inputFrame() {
    auto& in = input();
    if (!in.polled) detail::inputNewFrame();
    in.polled = false;
}

uint64_t frameCount() { return input().framesShown; }

float mouseX() { return taken().mouseX; }
float mouseY() { return taken().mouseY; }
int mouseZ() { return taken().mouseZ; }

void moveMouse(float x, float y) {
    detail::backend().warpPointer(x, y);
    // The program's own move: at once, and where later moves start from.
    auto& in = input();
    in.mouseX = in.pendingX = x;
    in.mouseY = in.pendingY = y;
}

void moveQueuedInput(float dx, float dy) {
    auto& in = input();
    for (auto& r : in.pending) {
        r.x += dx;
        r.y += dy;
    }
    in.pendingX += dx;
    in.pendingY += dy;
    in.mouseX += dx;
    in.mouseY += dy;
}

void flushMouseHeld() {
    auto& in = input();
    in.mouseHits.fill(0);
    dropEvents([](const InputEvent& e) { return e.kind == InputEvent::Press || e.kind == InputEvent::Release; });
    for (int b = 1; b <= 3; ++b)
        if (in.mouseDownNow[b]) in.mouseFlushed[b] = true;
}

void dropHeldPress(int button) {
    auto& in = input();
    if (button >= 1 && button <= 3 && in.mouseDownNow[button]) in.mouseFlushed[button] = true;
}

void flushMouse() {
    flushMouseHeld();
    // Presses and releases made so far and not yet taken go too; a button
    // still held reads as up until let go.
    auto& in = input();
    std::erase_if(in.pending, [](const detail::RawInput& r) {
        return r.kind == detail::RawInput::Press || r.kind == detail::RawInput::Release;
    });
    for (int b = 1; b <= 3; ++b) in.mouseDownNow[b] = in.mouseFlushed[b] = in.pendingMouse[b];
}

void openedOrClosedByClick() {
    auto& in = input();
    // Only what a click opened or closed has a double click's second press to drop.
    in.doubleClickFrom = in.closedByClick ? in.lastPressMs : INT64_MIN;
    in.doubleClickX = in.lastPressX;
    in.doubleClickY = in.lastPressY;
}

uint64_t laterInputOnNextFrame() {
    auto& in = input();
    in.shownAtLeast = in.framesShown + 1;
    // Taken since the frame's reader took its events: after what it read.
    for (auto& e : in.events) e.shown = std::max(e.shown, in.shownAtLeast);
    return in.shownAtLeast;
}

void flushMouseUntilNextFrame() {
    flushMouse();
    input().pressesFrom = input().framesShown + 1;
    openedOrClosedByClick();
}

bool keyDown(int code) { return code >= 0 && code <= 255 && taken().down[code]; }

int keyHit(int code) {
    if (code < 0 || code > 255) return 0;
    const int n = taken().hits[code];
    input().hits[code] = 0;
    return n;
}

int getChar() { return getChar(0); }

int getChar(uint64_t madeFrom) {
    auto& q = taken().chars;
    while (!q.empty() && q.front().shown < madeFrom) q.pop_front();
    if (q.empty()) return 0;
    const int c = q.front().code;
    q.pop_front();
    return c;
}

void flushKeys() {
    auto& in = input();
    in.down.fill(false);
    in.hits.fill(0);
    in.chars.clear();
    dropEvents([](const InputEvent& e) { return e.kind == InputEvent::Key; });
    // Keys and characters made so far and not yet taken go too.
    std::erase_if(in.pending, [](const detail::RawInput& r) {
        return r.kind == detail::RawInput::KeyDown || r.kind == detail::RawInput::KeyUp ||
               r.kind == detail::RawInput::Char;
    });
}

void showMouse() { detail::backend().showPointer(true); }
void hideMouse() { detail::backend().showPointer(false); }

}  // namespace plat
