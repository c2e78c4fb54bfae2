// The level-lost screen: over the frozen, dimmed game screen, a panel with a
// message and two buttons: play the level again ("RESTART") or go back to the
// main menu ("MAIN-MENU").
#pragma once

#include "app/ekran.h"

#include <string>

class TLoseScreen : public TEkran {
public:
    plat::ImageRef img;     // panel, handle centred
    int toExit = 0;
    std::string wynik;      // "RESTART" or "MAIN-MENU" (its own, not the base's)
    std::string txtInfo;
    plat::FontRef font;
    // A button is missing from the layout: Enter restarts, Escape goes to the menu.
    bool keysClose = false;
    bool saidOpen = false;   // "Lost screen open" printed on this visit

    int setup() override;
    int update() override;
    int draw() override;
    int _drawBack();
    int _updateBack();
    int prepare();
    // One frame with its button tests; true when the screen has faded out.
    bool frame();
    std::string mainLoop();
    int goMAIN_MENU();
    int goRESTART();
};

extern TLoseScreen loseScreen;
