// What the screens that show tips call of the tutorial, every frame: the game
// screen, the dog stage and the jigsaw screen.
#pragma once

class TEkran;

// Starts a waiting tip for this screen, or runs the tip on show.
void _updateTutorial(TEkran* screen);
// Draws the tip on show over this screen.
void _drawTutorial(TEkran* screen);
// Drops the tip on show (tutorial.actTip = none).
void clearTutorialTip();
