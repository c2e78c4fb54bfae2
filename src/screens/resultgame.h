// What the level-won and level-lost screens use of the game screen they open
// over: its level, its frozen picture and its time-left text. Start-up points
// resultGame at the game screen; tests point it at a fake.
#pragma once

#include <string>

class TLevel;

class TResultGame {
public:
    virtual ~TResultGame() = default;
    virtual TLevel* level() = 0;                  // mainGame.level, null when none is bound
    virtual void draw() = 0;                      // mainGame.draw()
    virtual void updateFromOtherScreen() = 0;     // mainGame._updateFromOtherScreen()
    virtual std::string getTimeLeft() = 0;        // mainGame.getTimeLeft()
};

// Null until the game screen exists: the screens then draw nothing beneath.
extern TResultGame* resultGame;
