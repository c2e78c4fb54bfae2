// The game screen's tests with the real won and lost screens over it: the
// game screen as their background, their buttons laid out on the spot, and
// fixed-width fonts.
#pragma once

#include "game/game_fixture.h"

#include "screens/losescreen.h"
#include "screens/results.h"
#include "screens/winscreen.h"

class GameResultsBase : public GameTest {
protected:
    plat::FontRef font = plat::headless::makeFixedFont(10, 20);

    void setUpResultScreens() {
        wireResultScreens();
        winScreen = TWinScreen();
        winScreen.titlefont = winScreen.dataFont = winScreen.totalFont = winScreen.smallFont = font;
        winScreen.Gui = createGui();
        winScreen.Gui->addItem(button("OK", 462, 580));
        loseScreen = TLoseScreen();
        loseScreen.font = font;
        loseScreen.Gui = createGui();
        loseScreen.Gui->addItem(button("RESTART", 360, 580));
        loseScreen.Gui->addItem(button("MAINMENU", 560, 580));
    }
};
