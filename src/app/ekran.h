// The base of every screen: result, eased GUI opacity (alpha) and black cover
// (fade), the screen's widgets, the screen beneath an overlay and a state.
//
// A screen's visit: prepare, then frames of clear / update / draw / myFlip
// until its exit test holds (full screens: fade == dFade == 1; overlays:
// alpha == dAlpha == 0). The easing lands exactly on its targets, so those
// exact tests are reachable.
#pragma once

#include "gui/gui.h"
#include "gui/live.h"
#include "platform/platform.h"

#include <functional>
#include <memory>
#include <optional>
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
    // The frames it was drawn on fully shown and on top: its presses, its
    // widgets' and its keys are those made then (noted by _drawFade, or
    // noteShown for a screen without a cover).
    TShownRun live;
    std::string _sayOnceLive;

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

    // Whether it takes input as drawn now: not while fading in or out, nor
    // while its opacity eases.
    virtual bool takesInput() const;
    // Notes the frame being drawn in `live`.
    void noteShown();
    // Says `line` once the screen is on screen taking input (for whoever
    // watches the output: a key or press made after it is the screen's).
    void sayOnceLive(const std::string& line) { _sayOnceLive = line; }
    // A hit of key k this update made while it was live.
    bool keyHit(int k) const { return live.keyHit(k); }
    // Draws `beneath` under an overlay: covered, it is not live meanwhile.
    // An overlay that has its answer and goes back to it (`answered`) covers
    // it no more: drawn so, it is live, and what is made on it is its own
    // (the overlay hands on what its frames take, TMouse::handOn).
    static void drawBeneath(TEkran* beneath, bool answered = false);
    // Has its answer, `by` of this update's events (the click's release or
    // the key; none: not an event), and goes back to the screen beneath:
    // what follows the answer in the order made is that screen's, even made
    // on a frame that still showed the overlay unanswered, this update's
    // too (the frame after this one shows it uncovered, drawBeneath's
    // `answered`). A double click's second press on the answer is nobody's.
    static void answeredBack(const std::optional<TInputEvent>& by);
    // The event that clicked widget `id` this update, else the hit of key
    // `key` made while it was live.
    std::optional<TInputEvent> answerBy(const char* id, int key = 0) const;
    // False while an overlay draws the screen beneath it.
    static bool onTop() { return _covered == 0; }

private:
    static int _covered;   // > 0 while an overlay draws the screen beneath it
};

// v moves toward t by at most s * delta and stops exactly on t.
float easeToward(float v, float t, float s, float delta);
