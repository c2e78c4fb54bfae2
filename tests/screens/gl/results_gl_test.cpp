// The result screens on the GL backend (Xvfb in the test run), over quest
// level 1 as the game screen shows it. Each screen's frame is kept beside the
// test (won.png, lost.png, credits.png, dog.png) to look at.
#include "app/aspect.h"
#include "app/control.h"
#include "app/folders.h"
#include "app/options.h"
#include "board/board.h"
#include "effects/common.h"
#include "effects/effects.h"
#include "game/maingame.h"
#include "gui/mouse.h"
#include "platform/gl_stats.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "profiles/manager.h"
#include "screens/credits.h"
#include "screens/losescreen.h"
#include "screens/results.h"
#include "screens/showdog.h"
#include "screens/winscreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

class ResultsGL : public ::testing::Test {
protected:
    fs::path tmp;
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
        plat::selectBackend(plat::BackendKind::GL);
        plat::headless::reset();
        plat::gl::setDialogsEnabled(false);
        ASSERT_TRUE(plat::graphics(1024, 768, 0, 60)) << "no GL window";
        resetAspect();
        SetAspectResolution(1024, 768, 3);
        tmp = fs::temp_directory_path() / ("brindlemoor-resultsgl-" + std::to_string(::getpid()));
        fs::create_directories(tmp / "Profiles");
        myDocsFolder = tmp.string();
        bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
        TProfileManager::getPaths();
        wireEffects();
        wireMainGame();
        wireResultScreens();
        LoadBackGrounds();
        setupParticles();
        TParticle::setup();
        setupNapisy();
        setupFireWorks();
        setupPowerUps();
        levelManager.setup();
        mainGame.setup();
        winScreen.setup();
        loseScreen.setup();
        credits.setup();
        showDog.setup();
        options.setup();
        fx::packPictures();
        mouse = TMouse();
        TMouse::_m = &mouse;
        auto p = std::make_shared<TProfile>();
        p->name = "Painter";
        p->gameMode = "TIMED";
        p->nrLevelu = 1;
        p->score = 4200;
        profileManager.profile = p;
        Control::quest = &profileQuestHost;
        ASSERT_EQ(Control::prepareQuestLevel(), 0);
        mainGame.prepare();
        for (int n = 0; mainGame.state != "NORMAL" && n < 900; ++n) mainGame.frame();
        ASSERT_EQ(mainGame.state, "NORMAL");
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        profileManager.profile = nullptr;
        Control::quest = nullptr;
        mainGame = TMainGame();
        plat::endGraphics();
        plat::headless::reset();
        plat::selectBackend(plat::BackendKind::Headless);
        fs::remove_all(tmp);
    }
    // Draws the screen once more and keeps the picture; the draw calls of
    // the last flipped frame are returned.
    static int shoot(TEkran& screen, const std::string& name) {
        const int calls = plat::gl::drawCallsLastFrame();
        plat::cls();
        screen.draw();
        auto pm = plat::grabPixmap();
        EXPECT_TRUE(pm);
        if (pm) plat::savePixmapPNG(*pm, std::string(BRINDLEMOOR_TEST_BINARY_DIR) + "/" + name);
        plat::flip(0);
        std::cout << name << ": " << calls << " draw calls" << std::endl;
        return calls;
    }
};

TEST_F(ResultsGL, WonScreenWithEveryLineAndFireworks) {
    auto& l = *mainGame.level;
    l.score = 1234;
    l.czas = 47;
    l.tilesCount = 18;
    l.highestMatch = 5;
    l.puzzles = 2;
    winScreen.prepare();
    for (int n = 0; n < 600 && winScreen.showCount < int(winScreen.lines.size()); ++n) winScreen.frame();
    ASSERT_EQ(winScreen.showCount, 8);
    for (int n = 0; n < 90; ++n) winScreen.frame();   // the last line's sparks die down
    EXPECT_GT(shoot(winScreen, "won.png"), 0);
}

TEST_F(ResultsGL, LostScreenOverTheDimmedBoard) {
    loseScreen.prepare();
    for (int n = 0; n < 40; ++n) loseScreen.frame();
    EXPECT_EQ(loseScreen.alpha, 1);
    EXPECT_GT(shoot(loseScreen, "lost.png"), 0);
}

TEST_F(ResultsGL, CreditsRollOverTheOptions) {
    options.prepare(&mainGame);
    for (int n = 0; n < 30; ++n) options.frame();
    credits.prepare();
    for (int n = 0; n < 260; ++n) credits.frame();
    EXPECT_EQ(credits.alpha, 1);
    EXPECT_GT(shoot(credits, "credits.png"), 0);
}

TEST_F(ResultsGL, DogDetailOverTheGameScreen) {
    auto dog = std::make_shared<TDogLook>();
    dog->name = "Biscuit the Brave";
    dog->img[1] = plat::loadImage(bdir + "gfx/gui/loading/dog.png");
    ASSERT_TRUE(dog->img[1]);
    TShowDog::gallery = &mainGame;   // no gallery yet: the board stands in
    showDog.prepare(dog);
    for (int n = 0; n < 30; ++n) showDog.frame();
    EXPECT_GT(shoot(showDog, "dog.png"), 0);
    TShowDog::gallery = nullptr;
}
