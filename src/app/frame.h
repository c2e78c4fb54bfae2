// What every screen's frame loop shares: the per-frame system update, the
// frame flip with the program's cursor, and the pause screen shown while the
// window is in the background.
#pragma once

#include "platform/platform.h"

#include <string>

extern int cheatsMode;               // 1 when "cheats.txt" is present: Escape quits
extern plat::FontRef pauseFont;      // the pause text's font
extern std::string pauseTxt;         // the pause text

// Set while a screen that answers Escape itself runs (a back, skip or menu
// button): cheat mode's Escape then leaves the program alone.
extern int screenTakesEscape;
class TTakesEscape {
public:
    TTakesEscape() : was(screenTakesEscape) { screenTakesEscape = 1; }
    ~TTakesEscape() { screenTakesEscape = was; }
    TTakesEscape(const TTakesEscape&) = delete;
    TTakesEscape& operator=(const TTakesEscape&) = delete;

private:
    int was;
};

// Forgets the keys, typed characters and clicks made before now: a screen
// that has just started must not act on a press meant for the one before,
// nor on the second press of the double click that opened it.
void freshInput();

// Measures the frame into `delta`, updates the mouse and the sound manager,
// and ends the program (status 0, exit hooks run) on the window's close
// button, Left Alt+F4, or Escape in cheat mode (unless the screen takes it).
int _updateSystem(int specMode);
// The same, but a quit request is returned (true) instead of ending the
// program, for screens that hold unsaved work; Escape is read as one only
// when escapeQuits is set (and in cheat mode).
bool _updateSystemAsking(int specMode, bool escapeQuits);
// Ends the program as _updateSystem does on a close request (the window's
// close box, a taskbar's Close) or an end signal: for the waits that run no
// screen's frame (the start's steps, the pause screen, the splash, the
// loading).
void endOnCloseRequest();
// Cursor, pause screen while in the background, flip, letterbox clear.
int myFlip(int noPause);
// The pause screen while the window is in the background, then the flip
// and frameFlipHook: for a screen that draws no cursor of its own.
void flipOrPause();
int myFlip1();   // cursor, flip, clear
int myFlip2();   // flip, clear
// Dimmed snapshot of the last frame with the pause text, until the window is
// active again; music pauses meanwhile.
int pauseGame();
// The pause screen's two halves: the snapshot of the frame just drawn (the
// game area, without letterbox bars), and one pass drawing it dimmed with
// the text `textWidth` pixels wide.
plat::ImageRef pauseSnapshot();
void drawPausePass(const plat::ImageRef& snap, int textWidth);
// Runs once per pass of the pause screen (tests end the pause from it).
extern void (*pausePassHook)();
// Runs after each flip of myFlip, the screens' frame flip, and of
// flipOrPause, the credits rolls' (benchmarks measure whole frames of the
// real screens from it; tests press keys from it).
extern void (*frameFlipHook)();
int _drawMouse();
int _drawGlobalDebugInfo();

int mySetImageFont(const plat::FontRef& newFont);
int myDrawText(const std::string& shownText, int x, int y);
int myTextWidth(const std::string& shownText);
int myTextHeight(const std::string& shownText);
