// A first tip over a screen other than the board, as the table has them: a
// 600x260 card at (512, 150) that starts once its screen is quiet and closes
// by its OK, alone in the pool, with a tip layout holding that OK. The
// tutorial is left as it was found when it goes.
#pragma once

#include "gui/button.h"
#include "platform/headless.h"
#include "tutorial/seams.h"
#include "tutorial/tutorial.h"

#include <memory>
#include <string>

struct ScreenTip {
    TTutorialTipRef tip = std::make_shared<TTutorialTip>();

    ScreenTip(const std::string& id, const std::string& screen) {
        auto ok = std::make_shared<TButton>();
        ok->_id = "ok";
        ok->dim = createDim(-400, -400, 100, 40);
        ok->_v = ok->_a = 1;
        ok->_image = plat::createImage(100, 40);
        TTutorialTip::gui = createGui();
        TTutorialTip::gui->addItem(ok);
        tip->id = id;
        tip->screen = screen;
        tip->compileConditions({"FADE 0", "SCREEN-QUIET"});
        tip->compileActions({"SHOW-ME"});
        tip->compileEraseConditions({"MOUSE"});
        tip->back = plat::createImage(600, 260);
        plat::midHandleImage(tip->back);
        tip->font = plat::headless::makeFixedFont(10, 20);
        tip->dim = createSimpleDim(512, 150);
        tip->countDims();
        tutorial = TTutorial();
        TTutorial::tipsList = {tip};
    }
    ~ScreenTip() {
        TTutorialTip::gui = nullptr;
        TTutorial::tipsList = {};
        tutorial = TTutorial();
        resetTutorialScreens();
    }
};
