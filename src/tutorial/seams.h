// What tip conditions read of the screens above the tutorial (the jigsaw
// screen and the dog stage), which plug in their answers at start-up. The
// hooks pass the calling screen, so its id, black cover and GUI lock come
// with it; these hooks carry what the screen base does not hold. Unset
// hooks give the harmless answer.
#pragma once

#include <functional>
#include <vector>

class TEkran;

// A box on the 1024x768 screen, by its corners.
struct TTipBox {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool meets(const TTipBox& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
    bool onScreen() const { return x1 >= 0 && y1 >= 0 && x2 <= 1024 && y2 <= 768; }
};

struct TTutorialScreens {
    // The calling screen has room for a tip now: its opening is over and no
    // owner's speech, dialog or win sequence is up. The condition
    // "SCREEN-QUIET" asks it. Unset: yes.
    std::function<bool(TEkran* screen)> quiet;
    // What a tip's card over the calling screen keeps clear of (the dog it
    // talks about). Unset: nothing.
    std::function<std::vector<TTipBox>(TEkran* screen)> keepClear;
};

TTutorialScreens& tutorialScreens();
void resetTutorialScreens();
