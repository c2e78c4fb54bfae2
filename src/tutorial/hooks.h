// What the screens that show tips call of the tutorial, every frame: the game
// screen, the dog stage and the jigsaw screen.
#pragma once

#include <cstdint>

class TEkran;

// Starts a waiting tip for this screen, or runs the tip on show.
void _updateTutorial(TEkran* screen);
// Draws the tip on show over this screen.
void _drawTutorial(TEkran* screen);
// Drops the tip on show (tutorial.actTip = none).
void clearTutorialTip();

// A screen's buttons under its tip's card: a click, or a button's key,
// counts only when its press (or the key) was made once the card had gone.
class TTipButtons {
public:
    // After the screen has drawn its tip.
    void drawn(TEkran* screen);
    // Whether this frame's input may work the screen's buttons.
    bool mayAct();

private:
    uint64_t _from = 0;        // input made before this frame was the card's
    bool _pressAfter = true;   // the last left press was made after the card
};
