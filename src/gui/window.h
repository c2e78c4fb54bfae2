// Container widget and the themed nine-piece window (WINDOW blocks).
#pragma once

#include "gui/layout.h"
#include "gui/object.h"

#include <memory>
#include <string>
#include <vector>

// Declares a container that passes drawing and updates on to its children, and a window that adds
// a frame stretched from theme pictures to fit its size.
class TGui;
class TTheme;

class TControl : public TGuiObject {
public:
    std::vector<TGuiObjectRef> listaObiektow;   // children, relative to the top-left corner
    std::shared_ptr<TTheme> theme;

    void draw(float x, float y) override;

    virtual void updateMe(float x, float y);
    virtual void rysujObiekty(float x, float y);
    virtual void updateObiekty(float x, float y);
    virtual void dodajObiekt(const TGuiObjectRef& obj);
};

class TWindow : public TControl {
public:
    std::string title;
    // Stretch factors: 0 across for the top and bottom edges, 1 down for the sides, 2 and 3 across
    // and down for the middle.
    float skala[4] = {0, 0, 0, 0};
    // Size of the top left corner piece, where the edges and the middle begin.
    float incX = 0;
    float decX = 0;
    float incY = 0;
    float decY = 0;

    void draw(float x, float y) override;
    void updateMe(float x, float y) override;

    // Call again after changing dim or theme; draw uses the stored results.
    virtual void obliczSkale();
    static std::shared_ptr<TWindow> CreateFromList(const std::string& name, const TEntryList& entries,
                                                   TGui* gui);
};

using TWindowRef = std::shared_ptr<TWindow>;

TWindowRef createZGMWindow(const std::string& id, int x, int y, int w, int h,
                           const std::shared_ptr<TTheme>& theme, int centreX, int centreY, int visible,
                           int active);
