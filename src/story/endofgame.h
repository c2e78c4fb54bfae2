// The end-credits roll that closes the quest: the credits text rolls up over
// a picture until a click or a key.
#pragma once

#include "app/ekran.h"
#include "screens/credits.h"

#include <vector>

class TEndOfGame : public TEkran {
public:
    plat::ImageRef img;
    std::vector<TCreditDataRef> lista;
    float y = 0;                          // top of the first line
    plat::FontRef font1, font2, font3;    // 26, 42 ("#") and 60 ("$") px
    int runs = 0;                         // rolls shown since the start

    int setup() override;
    int draw() override;
    int update() override;
    int _drawBack();
    int _drawCredits();
    int _updateMove();
    int prepare();
    // One frame with its stop test; true once the roll has faded out.
    bool frame();
    int mainLoop();
};

extern TEndOfGame endOfGame;
