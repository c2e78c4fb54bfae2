// Controls of the headless backend, for tests.
#pragma once

#include "platform.h"

#include <functional>

namespace plat::headless {

struct DrawCall {
    enum Kind { Cls, Image, Rect, Line, Oval, Text, Flip } kind = Cls;
    const plat::Image* image = nullptr;   // Image
    int cell = 0;
    float x = 0, y = 0, w = 0, h = 0;     // Line: (x, y) -> (w, h) are x2, y2
    float sx = 0, sy = 0, sw = 0, sh = 0; // Image source rectangle
    std::string text;                     // Text
    const plat::Font* font = nullptr;     // Text (null = default font)
    int r = 255, g = 255, b = 255;
    float alpha = 1, scaleX = 1, scaleY = 1, rotation = 0;
    plat::Blend blend = plat::Blend::Alpha;
    float originX = 0, originY = 0;
};

// Puts every platform state back to its start: clock 0, no input, empty log,
// default drawing state, no fonts selected, graphics closed, seed 0.
void reset();

const std::vector<DrawCall>& drawLog();
void clearDrawLog();

// Sets the real clock and the game clock with it (no frame marked yet).
void setClock(int64_t ms);
// Real time passes: more than a tenth of a second before the next frame is a
// long frame, and the game clock counts only its tenth (plat::millisecs).
void advanceClock(int64_t ms);
// Each millisecs() read advances the clock by `ms` (0 = frozen; default).
void setAutoAdvance(int64_t ms);

// Each move, press, release, key and character is queued as the hand made
// it, at the pointer's place then; frames take them in order as the desktop
// backend's do (see takeInput): a press and its release need two frames.
// A frame is a pollSystem or a flip; reads between them take what waits.
void setMouse(float virtualX, float virtualY);
void pressMouse(int button);          // down + one hit (released first when held)
void releaseMouse(int button);
void pressKey(int code);              // down + one hit
void releaseKey(int code);
void typeChar(int code);
void wheel(int steps);
// The events scripted from now on were made at `ms` on the clock (on the
// frame then on screen, as flips were timed); -1: when scripted (default).
void madeAt(int64_t ms);
void setSuspended(bool suspended);
void requestQuit();
void setDesktopSize(int w, int h);
// Runs after every flip, until reset or replaced: what a person does while
// a loop of the program's own (a modal box) runs. Empty: nothing.
void onFlip(std::function<void()> act);

// Message boxes: every text shown, in order; confirm() answers `answer`.
const std::vector<std::string>& messages();
void setConfirmAnswer(bool answer);

// A font in which every character is `charWidth` pixels wide and `height`
// pixels high (a carriage return has no width). Measures and draws headless.
FontRef makeFixedFont(int charWidth, int height);

}  // namespace plat::headless
