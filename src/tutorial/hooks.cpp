/*
 * Empty bodies for three tutorial hooks: calling them changes nothing.
 */
#include "tutorial/hooks.h"

void _updateTutorial(TEkran*) {}
void _drawTutorial(TEkran*) {}
void clearTutorialTip() {}
