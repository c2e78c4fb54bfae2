// Stands in for the screens that later parts of the game bring (main menu,
// game board, story, dog stage, jigsaw, gallery, credits...): a friendly page
// that says which screen is missing. The main menu's stand-in opens the
// options and quits ("END"); the others go back ("MAIN-MENU").
#pragma once

#include "app/ekran.h"

#include <string>
#include <vector>

class TPlaceholderScreen : public TEkran {
public:
    struct Button {
        std::string label;
        std::string action;   // a flow state, or "OPTIONS"
        float x = 0, y = 0, w = 0, h = 0;
        int key = 0;          // key code that presses it too
    };
    std::string what;         // the flow state stood in for
    std::string title;
    std::vector<std::string> lines;
    std::vector<Button> buttons;
    int hovered = -1;
    plat::FontRef titleFont, textFont;
    plat::ImageRef buttonImage;

    int prepare(const std::string& state);
    int update() override;
    int draw() override;
    // One frame; true when the page has faded out.
    bool frame();
    std::string mainLoop(const std::string& state);

    // What a player reads for each missing screen.
    static std::string friendlyName(const std::string& state);
};

// Control::screens.placeholder: runs a fresh page for the state.
std::string runPlaceholderScreen(const std::string& state);
