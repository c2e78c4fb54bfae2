// The text list widget (made in code only) and small drawing helpers.
#pragma once

#include "gui/object.h"
#include "platform/platform.h"

#include <memory>
#include <string>
#include <vector>

class TSuwak;

class TTextObject {
public:
    std::string title;
    std::string id;
};

using TTextObjectRef = std::shared_ptr<TTextObject>;

class TTextList : public TGuiSelector {
public:
    TTextList() { _keepsShown = true; }   // takes only what was made while drawn
    std::shared_ptr<TSuwak> suwak;
    std::vector<TTextObjectRef> listaWpisow;
    std::vector<TTextObjectRef> _listaWidocznych;
    int start = 0;
    int endInt = 0;
    TTextObjectRef overedOption;
    TTextObjectRef clickedOption;
    std::shared_ptr<TRGB> sec_rgb;
    plat::FontRef _font;

    void draw(float dx, float dy) override;
    void setRGB(int r, int g, int b) override;

    virtual void updateMe(float dx, float dy);
    virtual void stworzListeWidocznych();
    virtual void addText(const std::string& id, const std::string& title);
    virtual void _getEndInt();
    static std::shared_ptr<TTextList> createFromList() { return nullptr; }
};

using TTextListRef = std::shared_ptr<TTextList>;

TTextListRef createTextList(const std::string& id, int x, int y, int w, int h, int r, int g, int b,
                            const plat::FontRef& font, int visible, int active);

// Outline of a box in the current colour and alpha.
void drawDims(const TDim& dim);
void SetColorRGB(const TRGB& colour);
// Records the screen size and opens a window of that size.
void initGraph(int w, int h);
void initInterpreter();

extern int ZMScreenWidth;
extern int ZMScreenHeight;
