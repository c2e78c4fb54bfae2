// What tip conditions read of the screens above the tutorial (the jigsaw
// screen and the dog stage), which plug in their answers at start-up. The
// hooks pass the calling screen, so its id, black cover and GUI lock come
// with it; these hooks carry what the screen base does not hold. Unset
// hooks give the harmless answer.
#pragma once

#include <functional>

class TEkran;

struct TTutorialScreens {
    // The calling screen has room for a tip now: its opening is over and no
    // owner's speech, dialog or win sequence is up. The condition
    // "SCREEN-QUIET" asks it. Unset: yes.
    std::function<bool(TEkran* screen)> quiet;
};

TTutorialScreens& tutorialScreens();
void resetTutorialScreens();
