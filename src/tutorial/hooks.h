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
// A tip of this screen is on show, or starts now: a screen whose own
// work is done waits for it.
bool tutorialHolds(TEkran* screen);
// The screen's visit is over (left, restarted): its tip on show ends
// unfinished and comes again when its conditions next hold.
void endTutorialTip(TEkran* screen);
// A press the screen held under its tip's card: the tip shows where its
// move is.
void tutorialMoveHeld(TEkran* screen);

// A screen's buttons under its tip's card: a click, or a button's key,
// counts only when its press (or the key) was made once the card had gone.
class TTipButtons {
public:
    // After the screen has drawn its tip.
    void drawn(TEkran* screen);
    // Whether this frame's input may work the screen's buttons.
    bool mayAct();
    // Whether this frame's left button, pressed or held, was pressed once
    // the card had gone: what the screen's own pieces may follow.
    bool pressMayAct();

private:
    uint64_t _from = 0;        // input made before this frame was the card's
    bool _pressAfter = true;   // the last left press was made after the card
};
