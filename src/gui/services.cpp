/*
 * Holds one set of replaceable hooks for the pointer, window mode and click sound, and calls
 * through them. Each wrapper tests its hook first, because calling an empty std::function throws;
 * an empty one falls back to the platform call, 0 or silence.
 */
#include "gui/services.h"

#include "platform/platform.h"

int ZGUI_RELOAD = 0;

namespace {
TGuiServices defaults()
{
    TGuiServices s;
    s.pointerX = [] { return plat::mouseX(); };
    s.pointerY = [] { return plat::mouseY(); };
    s.movePointer = [](float x, float y) { plat::moveMouse(x, y); };
    s.fullScreen = [] { return 0; };
    s.click = [] {};
    return s;
}
}  // namespace

TGuiServices& guiServices()
{
    static TGuiServices services = defaults();
    return services;
}

// Assigns into the same static object, so references obtained earlier from guiServices stay valid.
void resetGuiServices() { guiServices() = defaults(); }

float guiPointerX()
{
    auto& s = guiServices();
    return s.pointerX ? s.pointerX() : plat::mouseX();
}

float guiPointerY()
{
    auto& s = guiServices();
    return s.pointerY ? s.pointerY() : plat::mouseY();
}

void guiMovePointer(float x, float y)
{
    auto& s = guiServices();
    if (s.movePointer)
        s.movePointer(x, y);
    else
        plat::moveMouse(x, y);
}

int guiFullScreen()
{
    auto& s = guiServices();
    return s.fullScreen ? s.fullScreen() : 0;
}

void guiClickSound()
{
    auto& s = guiServices();
    if (s.click)
        s.click();
}

float appTimer() { return static_cast<float>(plat::millisecs()); }
