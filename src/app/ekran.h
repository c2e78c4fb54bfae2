// The base of every screen: result, eased GUI opacity (alpha) and black cover
// (fade), the screen's widgets, the screen beneath an overlay and a state.
//
// A screen's visit: prepare, then frames of clear / update / draw / myFlip
// until its exit test holds (full screens: fade == dFade == 1; overlays:
// alpha == dAlpha == 0). The easing lands exactly on its targets, so those
// exact tests are reachable.
#pragma once

#include "gui/gui.h"
#include "platform/platform.h"

#include <functional>
#include <memory>
#include <string>

// Told once as a screen starts fading out with its result (the next flow
// state) set: the next screen's pictures can be decoded meanwhile.
extern std::function<void(const std::string&)> nextScreenComing;

class TEkran {
public:
    std::string id = "Screen Object";
    std::string wynik;          // the result mainLoop returns
    int _exit = 0;
    float alpha = 1.0f;         // opacity of the screen's own GUI and panels
    float dAlpha = 1.0f;
    float aSpeed = 0.05f;       // per reference frame
    float fade = 0.0f;          // opacity of the black cover
    float dFade = 0.0f;
    float fSpeed = 0.05f;
    TGuiRef Gui;
    int guiLocked = 0;          // unused: the lock lives in the GUI
    TEkran* ekran = nullptr;    // the screen beneath an overlay (not owned)
    std::string state;
    std::string toldComing;     // the result nextScreenComing last heard of

    TEkran() = default;
    virtual ~TEkran() = default;

    virtual int setup();
    virtual int _drawGui();
    virtual int _drawFade();
    virtual int _drawMouse();
    virtual int draw();
    virtual int _updateFade();
    virtual int _updateAlpha();
    virtual int _updateGui();
    virtual int update();
    virtual std::shared_ptr<plat::Pixmap> _getMyScreen();
    virtual int _prepareDelta();
    virtual int STANDARD_DATA();
    virtual int lockGui();
    virtual int unlockGui();
};

// v moves toward t by at most s * delta and stops exactly on t.
float easeToward(float v, float t, float s, float delta);
