// What the screens that show tips call of the tutorial, every frame: the game
// screen, the dog stage and the jigsaw screen.
#pragma once

#include "gui/live.h"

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
// counts only when its press (or the key) was made while they were drawn
// taking input, the card gone.
class TTipButtons {
public:
    // After the screen has drawn its tip.
    void drawn(TEkran* screen);
    // Whether this frame's input may work the screen's buttons.
    bool mayAct();
    // Whether this frame's left button, pressed or held, was pressed while
    // the buttons were live: what the screen's own pieces may follow.
    bool pressMayAct();

private:
    TShownRun _live;           // the frames they were drawn taking input, no card over them
    bool _pressAfter = true;   // the last left press was made while they were live
};
