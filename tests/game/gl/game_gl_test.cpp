// The game screen on the GL backend (Xvfb in the test run): quest level 1
// bound the way the quest does it, the intro played to the state of play,
// and then a few moves chosen from the engine's hint. The frame is kept as
// game_in_play.png beside the test, to look at; its draw calls are counted.
#include "gl_window.h"
#include "app/control.h"
#include "app/folders.h"
#include "board/board.h"
#include "core/timing.h"
#include "effects/common.h"
#include "effects/effects.h"
#include "game/maingame.h"
#include "gui/mouse.h"
#include "platform/gl_stats.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "app/frame.h"
#include "profiles/manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

class GameGL : public ::testing::Test {
protected:
    // The screen's frame without the shell's flip, whose pause screen would
    // hold a window that another test run has put in the background.
    static void frame() {
        plat::cls();
        mainGame.update();
        mainGame.draw();
        plat::flip(0);
        mainGame._controlGUI();
        mainGame._controlGame();
        mainGame._controlKEYBOARD();
    }

    static bool inPlay() { return mainGame.state == "NORMAL"; }
    // The board's flash, its sweep of glints and the hint come by the clock,
    // the longer a busy machine took to get here the sooner: put off, so
    // that none starts in the frames looked at.
    static void putOffTheClocksShows(TM3Game& g) {
        const int later = int(plat::millisecs()) + 600000;
        g.blyskTime = later;
        g.poblyskTime = later;
        mainGame.hintTime = later;
    }

    fs::path tmp;
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
        ASSERT_TRUE(openTestGLWindow()) << "no GL window";
        plat::setVirtualResolution(1024, 768);
        plat::setViewport(0, 0, 1024, 768);
        tmp = fs::temp_directory_path() / ("brindlemoor-gamegl-" + std::to_string(::getpid()));
        fs::create_directories(tmp / "Profiles");
        myDocsFolder = tmp.string();
        bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
        setupGameScreenAlone();
        mouse = TMouse();
        TMouse::_m = &mouse;
        auto p = std::make_shared<TProfile>();
        p->name = "Painter";
        p->gameMode = "TIMED";
        p->nrLevelu = 1;
        profileManager.profile = p;
        Control::quest = &profileQuestHost;
        ASSERT_EQ(Control::prepareQuestLevel(), 0);
    }
    void TearDown() override {
        plat::gl::setFrameSkipEnabled(true);
        plat::gl::setDamageEnabled(true);
        plat::gl::setUnderlayEnabled(true);
        profileManager.profile = nullptr;
        Control::quest = nullptr;
        mainGame = TMainGame();
        plat::endGraphics();
        plat::headless::reset();
        plat::selectBackend(plat::BackendKind::Headless);
        fs::remove_all(tmp);
    }
};

TEST_F(GameGL, LevelOneInPlayIsDrawnInFewBatches) {
    plat::gl::setFrameSkipEnabled(false);   // the frame at rest is counted, not skipped
    // Counted whole: drawn only where it differs from the last, or over the
    // copy of its start, a frame's count follows what changed since the last,
    // which is the clock's doing (a busy machine moves more between frames).
    plat::gl::setDamageEnabled(false);
    plat::gl::setUnderlayEnabled(false);
    mainGame.prepare();
    // The intro runs by the real clock: its end is waited for, not a count
    // of frames (which passes sooner the faster frames draw).
    ASSERT_TRUE(stepUntil(frame, inPlay)) << mainGame.state;
    auto& g = *mainGame.m3Game;
    // Two moves from the engine's own hint, with the mouse as a player uses it.
    for (int move = 0; move < 2; ++move) {
        auto best = g._noMatchLeft();
        if (!best || !best->tile1) break;
        auto from = best->tile1, to = best->tile2 ? best->tile2 : best->tile1;
        plat::moveMouse(from->centreX(), from->centreY());
        frame();
        plat::headless::pressMouse(1);
        for (int i = 0; i < 60 && !g._nothingIsHappening(); ++i) frame();
        for (int i = 0; i < 120; ++i) frame();
        (void)to;
    }
    // A frame at rest: the cascades and their sparks over, and the board's
    // periodic flash (a sweep of glints in additive blending) not on show.
    ASSERT_TRUE(stepUntil(frame, [&] { return g._nothingIsHappening() && particlesList->empty(); }));
    g.cleanUpFlashes();
    putOffTheClocksShows(g);
    for (int i = 0; i < 3; ++i) frame();
    const int calls = plat::gl::drawCallsLastFrame();
    std::cout << "draw calls in a frame of play: " << calls << std::endl;
    plat::cls();
    mainGame.update();
    mainGame.draw();
    auto pm = plat::grabPixmap();
    ASSERT_TRUE(pm);
    plat::savePixmapPNG(*pm, std::string(BRINDLEMOOR_TEST_BINARY_DIR) + "/game_in_play.png");
    EXPECT_LE(calls, 20);
}

// A board at rest draws the same frame again and again: it is shown once,
// and frames after it are neither drawn nor shown until something changes,
// here the game's own cursor following the mouse.
TEST_F(GameGL, ABoardAtRestIsShownOnceUntilTheMouseMoves) {
    profileManager.profile->gameMode = "RELAXED";
    auto cursor = std::make_shared<TCursor>();
    cursor->_img = plat::createImage(12, 12, 1, plat::IMG_FILTERED);
    for (auto& p : cursor->_img->sheet->rgba) p = plat::packRGBA(250, 240, 200, 255);
    plat::imageChanged(cursor->_img);
    mouse.cur = cursor;
    mouse._v = 1;
    auto frame = [] {
        mouse.update();
        plat::cls();
        mainGame.update();
        mainGame.draw();
        mouse.draw();
        plat::flip(0);
        mainGame._controlGUI();
        mainGame._controlGame();
        mainGame._controlKEYBOARD();
    };
    mainGame.prepare();
    ASSERT_TRUE(stepUntil(frame, inPlay)) << mainGame.state;
    auto& g = *mainGame.m3Game;
    auto cell = g._noMatchLeft();
    ASSERT_TRUE(cell && cell->tile1);
    plat::moveMouse(cell->tile1->centreX(), cell->tile1->centreY());
    ASSERT_TRUE(stepUntil(frame, [&] { return g._nothingIsHappening() && particlesList->empty(); }));
    g.cleanUpFlashes();
    putOffTheClocksShows(g);
    // The intro's last walkers leave; then thirty frames at rest.
    // One skipped frame alone proves little: two frames within one clock tick
    // repeat each other while a sprite still fades out. Frames a few
    // milliseconds apart all skipped do.
    int quiet = 0;
    ASSERT_TRUE(stepUntil([&] {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        quiet = plat::gl::lastFrameStats().skipped ? quiet + 1 : 0;
    }, [&] { return quiet >= 20; })) << "the board never came to rest";
    const long shown = plat::gl::framesShown();
    for (int i = 0; i < 30; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(plat::gl::framesShown(), shown) << "frames shown by a board at rest";
    EXPECT_EQ(plat::gl::lastFrameStats().skipped, 1);
    EXPECT_EQ(plat::gl::lastFrameStats().drawCalls, 0);

    // The mouse a few pixels on: the cursor moves, and the frame shows.
    plat::moveMouse(cell->tile1->centreX() + 5, cell->tile1->centreY());
    frame();
    frame();
    EXPECT_GT(plat::gl::framesShown(), shown);
}

// The board's frame lays a blank piece (no ink at all) under every cell's
// edge pieces; it changes no pixel, so it must cost no quad.
TEST_F(GameGL, TheBoardFramesBlankPieceIsNeverDrawn) {
    plat::gl::setFrameSkipEnabled(false);
    mainGame.prepare();
    ASSERT_TRUE(stepUntil(frame, inPlay)) << mainGame.state;
    auto& g = *mainGame.m3Game;
    auto blank = g.getFrameData(0);
    ASSERT_TRUE(blank && blank->gfx);
    int inked = 0, blanks = 0;
    for (auto& f : g.level->ramka)
        for (auto& piece : f->lista) (piece == blank ? blanks : inked) += 1;
    ASSERT_GT(blanks, 0);
    g.level->setFrameAlpha(1);
    plat::cls();
    g._drawRamka();
    plat::flip(0);
    // Six vertices a quad: the inked pieces only.
    EXPECT_EQ(plat::gl::lastFrameStats().vertices, 6 * inked) << blanks << " blank pieces";
}

// A charging power-up's tooltip: the title and the "Charging: n%" line must
// stay readable, so the tooltip keeps off the power-up strip, whose buttons
// carry the charge badges: the strip looks the same with the tooltip shown as
// without it. The frame is kept as power_up_tooltip.png beside the test.
TEST_F(GameGL, AChargingPowerUpsTooltipKeepsOffTheStripAndItsBadges) {
    mainGame.prepare();
    ASSERT_TRUE(stepUntil(frame, inPlay)) << mainGame.state;
    TPowerUp* hammer = TMainGame::slot(1);
    ASSERT_TRUE(hammer);
    hammer->odkryty = 1;
    hammer->data = hammer->threshold() * 93 / 100;
    auto still = [] {
        plat::cls();
        mainGame.update();
        mainGame.draw();
        return plat::grabPixmap();
    };
    // The tooltip fades by the clock: its state is waited for, not frames.
    plat::moveMouse(600, 700);
    ASSERT_TRUE(stepUntil(frame, [] { return mainGame.toolTipA[11] == 0; }));
    auto without = still();
    plat::moveMouse(56, 97);
    ASSERT_TRUE(stepUntil(frame, [] { return mainGame.toolTipA[11] == 1; }));
    auto with = still();
    ASSERT_TRUE(without && with);
    plat::savePixmapPNG(*with, std::string(BRINDLEMOOR_TEST_BINARY_DIR) + "/power_up_tooltip.png");
    // The hammer's button and badge (the cursor, at the hover point, aside).
    int changed = 0;
    for (int y = 60; y < 150; ++y)
        for (int x = 0; x < 100; ++x) {
            if (x >= 50 && x < 90 && y >= 90 && y < 130) continue;
            if (without->at(x, y) != with->at(x, y)) ++changed;
        }
    EXPECT_EQ(changed, 0);
}
