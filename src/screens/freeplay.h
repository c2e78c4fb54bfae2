// The free-play screen and its continue dialog: shells that stand ready at
// start-up (their set-ups run on the loading screen) though no flow opens
// them yet.
#pragma once

#include "app/ekran.h"

#include <string>

// A screen over `ekran` with a picture and a MENU button that fades it out.
class TFreePlay : public TEkran {
public:
    plat::ImageRef img;   // drawn at (100, 50) once it has one

    int setup() override;   // loads nothing
    int update() override;
    int draw() override;
    int prepare(TEkran* beneath);
    bool frame();
    std::string mainLoop(TEkran* beneath);
    int _controlGUI();
    int goMenu();
};

// The free-play counterpart of the quest-continue dialog: "resume", "new"
// and "exit" give "RESUME", "NEW" and ""; Escape gives "". It leaves on the
// frame of the choice, without fading.
class TFreePlayContinue : public TEkran {
public:
    int setup() override;   // loads nothing
    int update() override;
    int draw() override;
    int prepare(TEkran* beneath);
    bool frame();
    std::string mainLoop(TEkran* beneath);
    int _controlGUI();
    int _controlKEYBOARD();
    int choose(const std::string& result);
};

extern TFreePlay freePlay;
extern TFreePlayContinue freePlayContinue;
