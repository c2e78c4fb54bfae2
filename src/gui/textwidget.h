// The static text widget (TEXT blocks) and text references: "[path|line]"
// stands for one line of a language text file.
#pragma once

#include "gui/layout.h"
#include "gui/object.h"
#include "platform/platform.h"

#include <memory>
#include <string>

class TGui;

class TText : public TGuiObject {
public:
    int _align = 1;        // 0 RIGHT, 1 LEFT, 2 CENTER, 3 JUSTIFY
    std::string _txt;
    float _adh = 0;
    float _adW = 0;        // extra pixels between lines
    plat::FontRef _font;
    int _shadow = 0;
    std::shared_ptr<TRGB> shRGB;

    void draw(float x, float y) override;

    virtual void setAlign(const std::string& name);
    virtual int countH();
    virtual void updateMe(float x, float y) {}

    static std::shared_ptr<TText> createFromList(const std::string& id, const TEntryList& entries,
                                                 TGui* gui);
    // The line a reference names; relative paths count from the current folder.
    static std::string odczytajTekst(const std::string& ref);
    // At least two characters, "[" first and "]" last.
    static bool isReference(const std::string& value);

private:
    int layOut(float px, float py);
};

using TTextRef = std::shared_ptr<TText>;

TTextRef createText(const std::string& id, const std::string& txt, float x, float y, float w,
                    const plat::FontRef& font, const std::string& align, int visible, int active);

// "RIGHT", "LEFT", "CENTER" or "JUSTIFY" for the align codes 0..3.
std::string alignName(int align);
