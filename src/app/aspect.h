// The letterbox: opens the real graphics mode through a short ladder of
// requests and fits the 1024x768 virtual screen into it, centred, with one
// uniform scale. The strips left over (the borders) are cleared every frame.
//
// Only this module sets the drawing layer's virtual resolution, viewport,
// origin and clear colour; screens draw in virtual-screen coordinates.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Desktop size captured once at start-up, before any graphics mode exists.
// Every opening of a mode uses these, never the desktop size of the moment.
extern int _START_DESCTOP_WIDTH;
extern int _START_DESCTOP_HEIGHT;
int _desktopWidth();
int _desktopHeight();

// One graphics request: width, height, depth (0 = window), refresh rate.
// Returns true when the mode opened. Defaults to plat::graphics; tests
// replace it to record the ladder and refuse modes.
using TGraphicsOpener = std::function<bool(int w, int h, int depth, int hz)>;
TGraphicsOpener& aspectGraphicsOpener();

// Runs when no request of the ladder succeeded, just before the message box
// and the end of the program (the options put their switches back here).
std::function<void()>& aspectFailureHook();

// Opens the mode (window when fullScreen is 0) and fits a w x h virtual
// screen into it. Ends the program with status 0 when no mode opens.
int openScreenASPECT(int w, int h, int fullScreen, int wideScreen);

// The ladder of requests openScreenASPECT walks for these arguments, given
// the start-up desktop size (exposed for tests and diagnostics).
struct TModeRequest { int w, h, depth; };
std::vector<TModeRequest> aspectLadder(int w, int h, int fullScreen, int wideScreen);

// Mode bits: 0 stretch; non-zero keeps the shape; bit 1 letterbox (borders
// cleared and clipped); bit 4 whole-number scale. The game uses 3.
void SetAspectResolution(float width, float height, int mode);
void SetAspectColor(int red, int green, int blue);
void AspectCls();
void SwitchAspectMode(int mode);
void SetAspectOrigin(float x, float y);
void GetAspectOrigin(float& x, float& y);
void SetAspectViewport(int x, int y, int width, int height);
void GetAspectViewport(int& x, int& y, int& width, int& height);
float AspectMouseX();
float AspectMouseY();
void MoveAspectMouse(float x, float y);
float AspectResolutionWidth();
float AspectResolutionHeight();

// Module state, read-only, for tests and the pause screen.
struct TAspectState {
    float offsetX = 0, offsetY = 0;   // width of the left / height of the top border
    float width = 0, height = 0;      // the virtual screen
    int mode = 0;
    int red = 0, green = 0, blue = 0; // border colour
};
const TAspectState& aspectState();
// Back to the all-zero start (tests).
void resetAspect();

// The message shown when no graphics mode can be opened.
extern const char* const GRAPHICS_FAILURE_TEXT;
