// What the toolkit needs from the application shell, as replaceable hooks,
// so that the toolkit does not depend on the shell. The shell wires them at
// start-up; until then the defaults below apply (also in tests).
//
//   pointerX / pointerY   pointer in virtual-screen pixels (AspectMouseX/Y);
//                         default: the platform's pointer, unchanged
//   movePointer           MoveAspectMouse; default: the platform's moveMouse
//   fullScreen            options.fullScreen; default: 0 (windowed)
//   click                 globalSnd.click(); default: no sound
#pragma once

#include <functional>

struct TGuiServices {
    std::function<float()> pointerX;
    std::function<float()> pointerY;
    std::function<void(float, float)> movePointer;
    std::function<int()> fullScreen;
    std::function<void()> click;
};

// The hooks in use. Assign members to wire the shell in.
TGuiServices& guiServices();
// Puts every hook back to its default.
void resetGuiServices();

float guiPointerX();
float guiPointerY();
void guiMovePointer(float x, float y);
int guiFullScreen();
void guiClickSound();

// Left Ctrl + L reloads a screen's layout file while this is not 0. The
// shell sets it to 1 at start-up.
extern int ZGUI_RELOAD;

// The GUI clock: the platform's millisecond clock as a float.
float appTimer();
