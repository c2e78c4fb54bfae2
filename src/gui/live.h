// What was on screen and taking input, frame by frame: a press, release or
// key acts only on what was drawn and live on the frame it was made on
// (plat::frameCount() then, as TInputEvent::shown carries it).
#pragma once

#include "gui/mouse.h"

#include <cstdint>
#include <optional>
#include <vector>

class TShownRun {
public:
    // Told as it draws whether it shows and takes input; the frame being
    // drawn goes on screen with the next flip. A frame drawn again before a
    // flip replaces the one that never showed.
    void note(bool live);
    // Whether it was drawn and live while frame n was on screen.
    bool on(uint64_t n) const { return n >= _from && n <= _to; }
    bool made(const TInputEvent& e) const { return on(e.shown); }
    // Live on the frame on screen now (a press set on the mouse by hand).
    bool now() const;
    // Not live again until drawn again.
    void clear() { _from = 1, _to = 0; }
    // Live on every frame from n on, until cleared: a screen that draws
    // every frame and is covered only by boxes that take its loop.
    void liveFrom(uint64_t n) { _from = n, _to = UINT64_MAX; }
    // The first frame of the current run (0 before it was ever drawn).
    uint64_t from() const { return _to == 0 ? 0 : _from; }
    // A hit of key k this update made while live; the platform's count of
    // its hits is taken either way.
    bool keyHit(int k) const;
    // The event of that hit (none: none this update), its count untouched.
    std::optional<TInputEvent> keyMade(int k) const;

private:
    friend class TLiveInput;
    uint64_t _from = 1, _to = 0;
    // The press a held button is held from was not made live: it reads as
    // up, and its release clicks nothing, until it is let go.
    bool _heldOff[4] = {false, false, false, false};
};

// For its life the mouse shows only the presses, releases and keys made
// while `run` (and `also`, when given) was live, so code that reads the
// mouse's counts and events takes nothing else. What it held back comes
// back after; what the code beneath cleared stays cleared.
class TLiveInput {
public:
    explicit TLiveInput(TShownRun& run, const TShownRun* also = nullptr, TMouse& m = mouse);
    ~TLiveInput();
    TLiveInput(const TLiveInput&) = delete;
    TLiveInput& operator=(const TLiveInput&) = delete;

private:
    TMouse& _m;
    std::vector<TInputEvent> _all;     // as they were
    std::vector<bool> _kept;           // which of them it showed
    int _leftPressed, _rightPressed, _leftHolded, _rightHolded;
    int _shownLeft, _shownRight;
};
