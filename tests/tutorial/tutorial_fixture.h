// Shared set-up of the tutorial tests: the game screen's fixture with the
// tutorial wired in, a tip layout with an OK button, hand-made tips, and a
// small resource folder for table files.
#pragma once

#include "game/game_fixture.h"

#include "app/control.h"
#include "app/startup.h"
#include "board/levelmanager.h"
#include "effects/wiring.h"
#include "profiles/manager.h"
#include "tutorial/hooks.h"
#include "tutorial/seams.h"
#include "tutorial/tutorial.h"

#include <fstream>
#include <string>
#include <vector>

class TutorialTest : public GameTest {
protected:
    plat::FontRef font;

    void SetUp() override {
        GameTest::SetUp();
        createEffectLists();   // no caption of an earlier test's level still flying
        tutorial = TTutorial();
        TTutorial::tipsList.clear();
        resetTutorialScreens();
        noTutorial = 0;
        wireTutorial();
        font = plat::headless::makeFixedFont(10, 20);
        auto gui = createGui();
        gui->addItem(button("ok", -400, -400));
        TTutorialTip::gui = gui;
        mainGame.id = "MAIN-GAME";
    }
    void TearDown() override {
        tutorial = TTutorial();
        TTutorial::tipsList.clear();
        TTutorialTip::gui = nullptr;
        resetTutorialScreens();
        noTutorial = 0;
        GameTest::TearDown();
    }

    // A tip from script lines, 400x200 background, centred at (400, 300).
    TTutorialTipRef tip(const std::string& id, const std::vector<std::string>& conds,
                        const std::vector<std::string>& actions, const std::vector<std::string>& erase,
                        const std::string& screen = "MAIN-GAME") {
        auto t = std::make_shared<TTutorialTip>();
        t->id = id;
        t->screen = screen;
        t->title = "Title";
        t->txt = "Some words to read";
        t->font = font;
        t->back = plat::createImage(400, 200);
        plat::midHandleImage(t->back);
        t->dim = createSimpleDim(400, 300);
        t->compileConditions(conds);
        t->compileActions(actions);
        t->compileEraseConditions(erase);
        t->countDims();
        return t;
    }
    // Puts tips in the pool, in order.
    void pool(const std::vector<TTutorialTipRef>& tips) { TTutorial::tipsList = tips; }

    // One tutorial frame on a screen, 17 ms after the last, then shown.
    void hook(TEkran* screen, bool drawToo = true) {
        plat::headless::advanceClock(17);
        mouse.update();
        _updateTutorial(screen);
        if (drawToo) _drawTutorial(screen);
        plat::flip();
        plat::headless::releaseMouse(1);
    }
    // Clicks the OK button where it stands now: a press there, seen by the
    // next frame, which lets go after it (hook).
    void clickOk() {
        auto ok = TTutorialTip::gui->getItem("ok");
        plat::headless::setMouse((ok->dim->x1 + ok->dim->x2) / 2, (ok->dim->y1 + ok->dim->y2) / 2);
        plat::headless::pressMouse(1);
    }
};

// The game's own tip table on the game's own quest levels, with a player.
class RealTableTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        mainGame.setup();
        setupPowerUps();
        levelManager.setup();
        Control::quest = &profileQuestHost;
        tutorial.setup();   // data/tutorial.dat of the resource folder
        prof().name = "Pip";
    }
    void TearDown() override {
        Control::quest = nullptr;
        TutorialTest::TearDown();
    }
};

// A resource folder in the test's temporary folder holding the given table
// and text file, with the game's pictures beside them.
inline std::string tableFolder(const std::filesystem::path& tmp, const std::string& table,
                               const std::string& texts) {
    namespace fs = std::filesystem;
    const fs::path res = tmp / "res";
    fs::create_directories(res / "data");
    fs::create_directories(res / "txt" / "eng");
    fs::create_directory_symlink(fs::path(BRINDLEMOOR_RUNTIME_DIR) / "gfx", res / "gfx");
    std::ofstream(res / "data" / "tutorial.dat") << table;
    std::ofstream(res / "txt" / "eng" / "tips.txt") << texts;
    return res.string() + "/";
}
