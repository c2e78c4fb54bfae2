// What the effects need of the screens above them that the board's seams do
// not carry. The jigsaw screen wires these at start-up; until then they do
// nothing (tests record through them).
#pragma once

#include <functional>

struct TEffectsGame {
    // puzzleGame.addDogAlpha(): one more share of the dog revealed.
    std::function<void()> addDogAlpha;
};

TEffectsGame& effectsGame();
void resetEffectsGame();
