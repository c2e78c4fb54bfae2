// The widget base and the option-selector base.
#pragma once

#include "core/dim.h"
#include "gui/live.h"
#include "gui/mouse.h"

#include <memory>
#include <string>

// Widget class codes; the base dispatches the per-frame update by them.
extern const int ZGM_button;     // 0
extern const int ZGM_textlist;   // 1
extern const int ZGM_window;     // 2
extern const int ZGM_text;       // 3
extern const int ZGM_img;        // 4
extern const int ZGM_counter;    // 5
extern const int ZGM_cont;       // 6
extern const int ZGM_anim;       // 7
extern const int ZGM_suwak;      // 8
extern const int ZGM_textEntry;  // 9
extern const int ZGM_bar;        // 10
extern const int ZGM_control;    // 11

class TGuiObject {
public:
    std::string _id;
    int _v = 0;                  // visible
    int _a = 0;                  // active
    int _class = 0;
    std::shared_ptr<TDim> dim;   // set by the factory
    float _alpha = 1.0f;
    float _dAlpha = 1.0f;
    float _scale = 1.0f;
    float _dScale = 1.0f;
    std::shared_ptr<TRGB> rgb;
    float _overAdX = 0;
    float _overAdY = 0;
    int _over = 0;
    int _clicked = 0;
    int _holded = 0;
    float wzr = 0.03f;
    int _key = 0;
    float _loadDimX = 0;
    float _loadDimY = 0;
    TPressRelease _press;        // the left press this widget is armed by
    bool _keyHit = false;        // its key clicked it this update
    // The release or key event that clicked it this update (none when
    // clicked by a press set by hand or a key count).
    std::optional<TInputEvent> _clickedBy;
    // The frames it was on screen in. A widget that keeps it (one that
    // takes presses) takes only presses, releases and keys made then.
    TShownRun _shown;
    bool _keepsShown = false;
    // While a GUI updates its widgets: the frames its screen was live in
    // (null: a GUI of no screen's).
    static const TShownRun* _screenLive;

    TGuiObject();
    virtual ~TGuiObject() = default;

    virtual void move(float dx, float dy);
    virtual void setPosition(int x, int y);
    virtual void clear();
    virtual void update(float ox, float oy);
    virtual void updateClass(int ox, int oy);
    virtual void updateParams();
    virtual void wygasAlpha();
    virtual void wygasScale();
    virtual void _drawFrame();
    virtual void draw(float x, float y);
    virtual void setKey(int key);
    virtual void setRGB(int r, int g, int b);
    virtual void setState(int visible, int active);
    virtual void countDims();
    virtual void countDims2();

    // True when the pointer lies in the hit box moved by (ox, oy).
    bool pointerInside(float ox, float oy) const;
    // True when (x, y) lies in the hit box moved by (ox, oy).
    bool holds(float x, float y, float ox, float oy) const;
    // Drawn as pressed: a press made on it or its key hit this update (its
    // click comes with the release).
    bool shownPressed() const { return _keyHit || _press.pressed(); }
    // Told as it draws whether it shows (visible, alpha above 0): the frame
    // being drawn goes on screen with the next flip.
    void noteDrawn(bool shows);
    // Whether it was on screen while frame n was.
    bool shownOn(uint64_t n) const { return _shown.on(n); }
    // Whether what was made while frame n was on screen is for it: it was
    // on screen (when it keeps that) and its screen live.
    bool takesMadeOn(uint64_t n) const;
};

using TGuiObjectRef = std::shared_ptr<TGuiObject>;

// A widget that reports the id of a chosen option instead of its own id.
class TGuiSelector : public TGuiObject {
public:
    std::string _clickedOp;
    std::string _overOp;
    virtual void _clean() {}
};
