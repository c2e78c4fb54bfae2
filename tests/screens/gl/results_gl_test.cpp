// The result screens on the GL backend (Xvfb in the test run), over quest
// level 1 as the game screen shows it. Each screen's frame is kept beside the
// test (won.png, lost.png, credits.png, dog.png, players.png) to look at.
#include "gl_window.h"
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
#include <functional>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

class ResultsGL : public ::testing::Test {
protected:
    fs::path tmp;
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
        ASSERT_TRUE(openTestGLWindow()) << "no GL window";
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
        // Updates alone: software drawing is slow, and only the last frame is looked at.
        settle([] { mainGame.update(); }, [] { return mainGame.state == "NORMAL"; });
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
    // Runs step() until done() holds (the screens move by the real clock).
    static void settle(const std::function<void()>& step, const std::function<bool()>& done) {
        EXPECT_TRUE(stepUntil(step, done)) << "never settled";
    }
    // A few whole frames, flipped without the pause screen: a window that
    // another test's window hides must not wait for the player.
    static void drawFrames(TEkran& screen) {
        for (int n = 0; n < 3; ++n) {
            plat::cls();
            screen.update();
            screen.draw();
            plat::flip(0);
        }
    }
    // Draws the screen once more and keeps the picture; the draw calls of
    // that frame are returned (the read draws it, though it repeats the last).
    static int shoot(TEkran& screen, const std::string& name) {
        plat::cls();
        screen.draw();
        auto pm = plat::grabPixmap();
        EXPECT_TRUE(pm);
        if (pm) plat::savePixmapPNG(*pm, std::string(BRINDLEMOOR_TEST_BINARY_DIR) + "/" + name);
        plat::flip(0);
        const int calls = plat::gl::drawCallsLastFrame();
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
    settle([] { winScreen.update(); }, [] { return winScreen.showCount == int(winScreen.lines.size()); });
    ASSERT_EQ(winScreen.showCount, 8);
    const int64_t calm = plat::millisecs() + 1500;   // the last line's sparks die down
    settle([] {
        winScreen.update();
        _updateParticles();   // the screen moves them in its drawing, which is skipped here
    }, [calm] { return plat::millisecs() > calm; });
    drawFrames(winScreen);
    EXPECT_GT(shoot(winScreen, "won.png"), 0);   // no piece left to find: the note says so
}

TEST_F(ResultsGL, LostScreenOverTheDimmedBoard) {
    loseScreen.prepare();
    settle([] { loseScreen.update(); }, [] { return loseScreen.alpha == 1 && loseScreen.fade == 0.5f; });
    drawFrames(loseScreen);
    EXPECT_EQ(loseScreen.alpha, 1);
    EXPECT_GT(shoot(loseScreen, "lost.png"), 0);
}

TEST_F(ResultsGL, CreditsRollOverTheOptions) {
    options.prepare(&mainGame);
    settle([] { options.update(); }, [] { return options.alpha == 1; });
    credits.prepare();
    settle([] { credits.update(); }, [] { return credits.y < 768 - 240; });
    drawFrames(credits);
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
    settle([] { showDog.update(); }, [] { return showDog.alpha == 1 && showDog.fade == 0.5f; });
    drawFrames(showDog);
    EXPECT_GT(shoot(showDog, "dog.png"), 0);
    TShowDog::gallery = nullptr;
}

// The player list with the active player's row chosen, kept as players.png:
// the chosen name reads plainly on its bar.
TEST_F(ResultsGL, PlayerListWithTheChosenRow) {
    TProfileManager list;
    for (const char* name : {"Ann", "Bob", "Cy"}) {
        auto p = std::make_shared<TProfile>();
        p->name = name;
        list.profiles.push_back(p);
    }
    list.profile = list.profiles[1];
    list.setup();
    list.prepare();
    settle([&] { list.update(); }, [&] { return list.alpha >= 1; });
    ASSERT_EQ(list.clicked, list.profiles[1]);
    drawFrames(list);
    EXPECT_GT(shoot(list, "players.png"), 0);
}
