// Tips of the game's own table drawn on the GL backend (Xvfb in the test
// run) over the quest levels where they first show: each lies whole on the
// screen with its OK button, and each frame is kept beside the test as
// tip_<ID>.png, to look at.
#include "gl_window.h"
#include "app/control.h"
#include "app/folders.h"
#include "core/textdraw.h"
#include "game/maingame.h"
#include "gui/mouse.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "profiles/manager.h"
#include "tutorial/tutorial.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

class TutorialGL : public ::testing::Test {
protected:
    static void frame() {
        plat::cls();
        mainGame.update();
        mainGame.draw();
        plat::flip(0);
        mainGame._controlGUI();
        mainGame._controlGame();
    }

    fs::path tmp;
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
        ASSERT_TRUE(openTestGLWindow()) << "no GL window";
        plat::setVirtualResolution(1024, 768);
        plat::setViewport(0, 0, 1024, 768);
        tmp = fs::temp_directory_path() / ("brindlemoor-tutorialgl-" + std::to_string(::getpid()));
        fs::create_directories(tmp / "Profiles");
        myDocsFolder = tmp.string();
        bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
        setupGameScreenAlone();
        wireTutorial();
        tutorial.setup();
        mouse = TMouse();
        TMouse::_m = &mouse;
        auto p = std::make_shared<TProfile>();
        p->name = "Reader";
        p->gameMode = "RELAXED";
        profileManager.profile = p;
        Control::quest = &profileQuestHost;
    }
    void TearDown() override {
        profileManager.profile = nullptr;
        Control::quest = nullptr;
        tutorial = TTutorial();
        TTutorial::tipsList.clear();
        mainGame = TMainGame();
        plat::endGraphics();
        plat::headless::reset();
        plat::selectBackend(plat::BackendKind::Headless);
        fs::remove_all(tmp);
    }
    // Quest level n played to its state of play, its captions gone (by the real clock).
    void play(int n) {
        profileManager.profile->nrLevelu = n;
        ASSERT_EQ(Control::prepareQuestLevel(), 0);
        mainGame.prepare();
        ASSERT_TRUE(stepUntil(frame, [] { return mainGame.state == "NORMAL" && !mainGame.introShowing(); }))
            << mainGame.state;
    }
    // The tip on show is read: the next lesson may come at once.
    void read() {
        tutorial.tipSeen(tutorial.actTip);
        tutorial.forgetRun();
    }
    // Frames until the tip is on show and faded in; then the frame is kept.
    void look(const std::string& id) {
        stepUntil(frame, [&] { return tutorial.actTip && tutorial.actTip->id == id && tutorial.actTip->a == 1; });
        ASSERT_TRUE(tutorial.actTip) << id;
        ASSERT_EQ(tutorial.actTip->id, id);
        for (int i = 0; i < 30; ++i) frame();   // its arrows in
        auto& t = *tutorial.actTip;
        ASSERT_TRUE(t.back);
        EXPECT_TRUE(t.box().onScreen()) << id;
        auto ok = TTutorialTip::gui->getItem("ok");
        const int textH = specTextHeight(t.txt, t.tw, t.font, 1);
        EXPECT_GE(ok->dim->y1, t.ty + t.heightAdd + float(textH)) << id << ": the button covers the text";
        EXPECT_LE(ok->dim->y2, t.box().y2) << id << ": the button stands out of the card";
        auto pm = plat::grabPixmap();
        ASSERT_TRUE(pm);
        plat::savePixmapPNG(*pm, std::string(BRINDLEMOOR_TEST_BINARY_DIR) + "/tip_" + id + ".png");
    }
};

TEST_F(TutorialGL, TheLessonsOfTheFirstLevelsAndABonusChipLieWholeOnTheScreen) {
    play(1);
    look("SWAP-HOW");
    read();
    play(2);
    look("CHAIN-HOW");
    read();
    play(3);
    look("GROUP-HOW");
    read();
    // A board with no room for the card beside it: another shape of card.
    profileManager.profile->gameMode = "TIMED";
    play(24);
    look("TIMED-CLOCK");
    EXPECT_NE(tutorial.actTip->cardW, 0);
    read();
    // A bomb, then a rocket, in the middle of level 1: each card stands in
    // the free room below the board.
    play(1);
    auto cell = mainGame.level->tileRef(2, 2);
    cell->chip->cd = mainGame.m3Game->getBonusChipData(104);
    tutorial.actTip = nullptr;
    tutorial.startTutorial("BONUS-BOMB");
    look("BONUS-BOMB");
    read();
    auto rocket = mainGame.level->tileRef(4, 3);
    rocket->chip->cd = mainGame.m3Game->getBonusChipData(101);
    tutorial.startTutorial("BONUS-ROCKET");
    look("BONUS-ROCKET");
    tutorial.actTip = nullptr;
    profileManager.profile->powerUp[1]->aktywny = 1;
    tutorial.startTutorial("TOOL-2");
    look("TOOL-2");
}
