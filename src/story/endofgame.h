// The end-credits roll that closes the quest: the credits roll of the
// options, over its own picture and in its own fonts, until a click or a key.
#pragma once

#include "screens/credits.h"

class TEndOfGame : public TCredits {
public:
    int runs = 0;   // rolls shown since the start

    // Its own copy of the lines, in "bluehigh" at 26, 42 ("#") and 60 ("$") px.
    int setup() override;
    int draw() override;
    // The picture alone: no options overlay beneath.
    int _drawBack();
    int mainLoop();
};

extern TEndOfGame endOfGame;
