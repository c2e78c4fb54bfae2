// The button widget: eight kinds fixed at creation, their factories and the
// animated kind's schema.
#pragma once

#include "gui/anim.h"
#include "gui/layout.h"
#include "gui/object.h"
#include "platform/platform.h"

#include <memory>
#include <string>

class TGui;

// Button kinds (`_typ`).
enum : int {
    BUTTON_SIMPLE = 0,
    BUTTON_ANIM = 1,
    BUTTON_BLEND = 2,
    BUTTON_FSTEP = 3,
    BUTTON_TEXT = 4,
    BUTTON_TEXT_SPEC1 = 5,
    BUTTON_FSTEP_BLEND = 6,
    BUTTON_TEXT_SPEC2 = 8,
};

// State of all button kinds in one class; each kind uses only part of it. The fields are public
// and nothing recomputes the box when one changes, so call CountDims after altering text, font,
// image or position.
class TButton : public TGuiObject {
public:
    // Size of the per-letter scale table. Longer texts still draw, but letters from index 200 on
    // are never enlarged.
    static constexpr int kLetters = 200;

    plat::ImageRef _image;
    plat::FontRef _font;
    // Chosen by the factory. The numbers are the BUTTON_ values, which skip 7; a value without a
    // case draws nothing.
    int _typ = 0;
    int _dir = 0;
    std::shared_ptr<TRGB> outLine;   // null = no outline
    // Created per button, so playback deadlines are not shared between two buttons with the same
    // schema.
    std::shared_ptr<TAnimData> _animData = std::make_shared<TAnimData>();
    // Number of cells animButton cuts from the strip, set by interpretujSchemat.
    int frames = 0;
    int aktAnim = 0;
    // Position within the current animation, not a cell number: the cell comes from the frame
    // table.
    int aktFrame = 0;
    // 1 when the schema names that animation. The index fields below default to 0, which is also a
    // valid index, so test the flag before using one.
    int _activeFlag = 0;
    int _overFlag = 0;
    int _unactiveFlag = 0;
    int _animNormal = 0;
    int _animActive = 0;
    int _animOver = 0;
    int _animUnActive = 0;
    // Only the blend kind draws with it, as the opacity of its hover cell. The _d twin is the
    // target it eases toward.
    float _buttonAlpha = 1.0f;
    float _dButtonAlpha = 1.0f;
    // Hover scale, multiplied with the widget's own _scale when drawn, so the two can change
    // independently.
    float _buttonScale = 1.0f;
    float _dButtonScale = 1.0f;
    std::string _txt;
    float _textScale[kLetters] = {};
    float _chrN = 0;
    float _dTextScale[kLetters] = {};
    // Set to 1 when a pass through the current animation ends, and back to 0 by playAnim.
    int _wykonano = 0;
    // (The hotkey is the base's _key.)
    float _textWidth = 0;
    float _textHeight = 0;
    float _bigText = 2.0f;
    // Cell numbers held as floats: the lower and upper layer of the cross-fade. They are equal
    // until the state first changes.
    float _old4StepB = 0;
    float _new4StepB = 0;
    float _oldAlpha = 0;
    float _newAlpha = 0;
    // Read for BUTTON_TEXT only; the special text kinds are drawn without a shadow.
    int _textShadow = 1;
    // Whole-pixel shift of the label within the picture, for BUTTON_TEXT_SPEC2.
    int dimAdX = 0;
    int dimAdY = 0;
    int _pomRememberX = 0;
    int _pomRememberY = 0;

    TButton();

    void draw(float x, float y) override;
    void countDims() override { CountDims(); }
    void countDims2() override;
    // Chooses how to measure by kind and hands BUTTON_TEXT_SPEC1 on to countDims2. It changes the
    // current font and scale when measuring text.
    void CountDims();

    virtual void setDeltaTime(int time, int index);
    virtual void interpretujSchemat(const std::string& schema, int dir);
    // Call once per frame before draw. The arguments are not used: hover and press must already be
    // in the object's flags.
    virtual void updateMe(int x, int y);
    virtual void updateScaleAndAlpha();
    virtual void sprawdzAnimacje();
    virtual void animUpdate();
    virtual void playAnim(const std::string& name);
    // Draws the image as a meter filled from the bottom, with fill from 0 to 1. The first two
    // arguments have no effect.
    virtual void drawAsPowerUp(float a, const std::shared_ptr<TRGB>& colour, float alpha, float fill);
    virtual void drawMyTextSpec(const std::string& text, float x, float y);

    // Builds a button from a layout block; gui is where the font is looked up. Returns null for an
    // unknown type.
    static std::shared_ptr<TButton> CreateFromList(const std::string& name, const TEntryList& entries,
                                                   TGui* gui);

private:
    void drawTextLayers(float tx, float ty, bool shadow, bool letterByLetter);
};

using TButtonRef = std::shared_ptr<TButton>;

// The factories, one per kind. gfx is an image path (or, for the one-image
// kinds, an image object).
TButtonRef button(const std::string& name, const std::string& gfx, int x, int y, int visible, int active);
TButtonRef button(const std::string& name, const plat::ImageRef& gfx, int x, int y, int visible,
                  int active);
TButtonRef animButton(const std::string& name, const std::string& gfx, int x, int y,
                      const std::string& schema, int dir, int visible, int active);
TButtonRef blendButton(const std::string& name, const std::string& gfx, int x, int y, int dir,
                       int visible, int active);
TButtonRef fStepButton(const std::string& name, const std::string& gfx, int x, int y, int dir,
                       int visible, int active);
TButtonRef fStepBlendButton(const std::string& name, const std::string& gfx, int x, int y, int dir,
                            int visible, int active);
TButtonRef textButton(const std::string& name, const std::string& txt, const plat::FontRef& font, int x,
                      int y, const std::shared_ptr<TRGB>& rgb, const std::shared_ptr<TRGB>& outline,
                      int visible, int active, float overAdX, float overAdY);
TButtonRef specTextButton1(const std::string& name, const std::string& txt, const plat::FontRef& font,
                           int x, int y, const std::shared_ptr<TRGB>& rgb,
                           const std::shared_ptr<TRGB>& outline, int visible, int active);
TButtonRef specTextButton2(const std::string& name, const std::string& gfx, const std::string& txt,
                           const plat::FontRef& font, int x, int y, const std::shared_ptr<TRGB>& rgb,
                           const std::shared_ptr<TRGB>& outline, int visible, int active,
                           float addDimX, float addDimY);
TButtonRef specTextButton2(const std::string& name, const plat::ImageRef& gfx, const std::string& txt,
                           const plat::FontRef& font, int x, int y, const std::shared_ptr<TRGB>& rgb,
                           const std::shared_ptr<TRGB>& outline, int visible, int active,
                           float addDimX, float addDimY);
