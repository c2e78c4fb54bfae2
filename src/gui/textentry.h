// The one-line text entry widget (TEXTENTRY blocks) with its blinking caret.
// Return reports the entry as clicked.
#pragma once

#include "gui/layout.h"
#include "gui/object.h"
#include "platform/platform.h"

#include <memory>
#include <string>

class TGui;

class TTextEntry : public TGuiObject {
public:
    TTextEntry() { _keepsShown = true; }   // takes only what was made while drawn
    std::string _txt;
    plat::FontRef _font;
    int _maxZnakow = 10;
    float _curWidth = 0;
    float _curHeight = 0;
    int _czas = 0;
    int _trigger = 0;
    int _interwal = 300;

    void draw(float x, float y) override;

    virtual void updateMe(float x, float y);
    virtual void setInterwal(int ms) { _interwal = ms; }
    virtual std::string getTxt() const { return _txt; }
    virtual void setTxt(const std::string& txt) { _txt = txt; }

    static std::shared_ptr<TTextEntry> createFromList(const std::string& id, const TEntryList& entries,
                                                      TGui* gui);
};

using TTextEntryRef = std::shared_ptr<TTextEntry>;

TTextEntryRef createTextEntry(const std::string& id, const plat::FontRef& font, int x, int y, int w,
                              int maxChars, const std::shared_ptr<TRGB>& rgb, int visible, int active);
