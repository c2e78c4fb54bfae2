// Every test level drawn on the GL backend (Xvfb in the test run) the way the
// engine draws a board: background, floors, frame, chips, chains. One
// screenshot per level is kept beside the test (board_<level>.png) to look at.
#include "gl_window.h"
#include "app/folders.h"
#include "board/board.h"
#include "core/timing.h"
#include "platform/gl_stats.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Opens a GL window and loads the real board content for each test. TearDown empties the static
// images and the background list before ending graphics, then returns to the headless backend for
// whatever runs next in the process.
class BoardGL : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
        ASSERT_TRUE(openTestGLWindow()) << "no GL window";
        // The test gives its positions in these 1024 x 768 units, whatever size the grabbed
        // screenshot has.
        plat::setVirtualResolution(1024, 768);
        plat::setViewport(0, 0, 1024, 768);
        plat::setClsColor(0, 0, 0);
        savedBdir = bdir;
        bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
        game.loadBoardData(bdir);
        // The list is a global; clearing it first leaves only the backgrounds of this load.
        backGroundsList.clear();
        LoadBackGrounds();
        TTile::chainImg[0] = plat::loadImage(bdir + "gfx/tiles/chain.png");
        TTile::chainImg[1] = plat::loadImage(bdir + "gfx/tiles/chain2.png");
        TChip::poswiata[0] = plat::loadImage(bdir + "gfx/poswiata-1.png");
        TChip::poswiata[1] = plat::loadImage(bdir + "gfx/poswiata-2.png");
        // Chains and glows are placed by the centre of their cell, so their handle has to be in
        // the middle.
        for (auto& img : TTile::chainImg) plat::midHandleImage(img);
        for (auto& img : TChip::poswiata) plat::midHandleImage(img);
    }
    void TearDown() override {
        TTile::chainImg = {};
        TChip::poswiata = {};
        backGroundsList.clear();
        bdir = savedBdir;
        plat::endGraphics();
        plat::headless::reset();
        plat::selectBackend(plat::BackendKind::Headless);
    }

    void drawLevel(TLevel& lvl) {
        plat::cls();
        plat::resetDrawState();
        if (!lvl.backImg) lvl.loadBackGround();
        if (lvl.backImg) {
            // The background is placed by its top left corner; with a centred handle, three
            // quarters of it would fall outside the screen.
            plat::setImageHandle(lvl.backImg, 0, 0);
            plat::drawImage(lvl.backImg, 0, 0);
        }
        plat::setBlend(plat::Blend::Alpha);
        for (auto& t : lvl.tile) {
            t->draw(0);
            t->drawBlysk(0);
        }
        // Set again so that the frame and chips do not depend on the blend mode the floor pass
        // leaves behind.
        plat::setBlend(plat::Blend::Alpha);
        for (auto& f : lvl.ramka) f->draw();
        for (auto& t : lvl.tile) {
            if (t->chip && t->chip->cd && t->chip->cd->puzzleChip) t->chip->drawPuzzleChipEfekt();
            t->drawChip();
        }
        for (auto& t : lvl.tile) t->drawChain();
        plat::resetDrawState();
    }

    TM3GameBase game;
    std::string savedBdir;
};

struct RGB {
    int r, g, b;
};
RGB at(const plat::Pixmap& pm, int x, int y) {
    // Channels are widened to int so that the differences taken later can go negative without
    // wrapping.
    uint32_t p = pm.at(x, y);
    return {int(plat::pixelR(p)), int(plat::pixelG(p)), int(plat::pixelB(p))};
}

}  // namespace

TEST_F(BoardGL, EveryTestLevelDrawsWithFrameBackgroundAndChips) {
    std::vector<fs::path> levels;
    for (auto& e : fs::directory_iterator(bdir + "levels/test"))
        if (e.path().extension() == ".lvl") levels.push_back(e.path());
    std::sort(levels.begin(), levels.end());
    ASSERT_FALSE(levels.empty());
    for (auto& path : levels) {
        SCOPED_TRACE(path.string());
        auto lvl = loadLevel(path.string(), &game);
        game.setLevel(lvl);
        lvl->setPosition(534, 406);
        // Board and frame are made fully opaque, since a half-faded board would blur the colour
        // samples below.
        lvl->setGlobalAlpha(1);
        lvl->setFrameAlpha(1);
        ASSERT_TRUE(lvl->backImg);
        drawLevel(*lvl);
        // Grabbed before flip, because OpenGL does not promise what the back buffer holds after a
        // swap.
        auto shot = plat::grabPixmap();
        ASSERT_TRUE(shot);
        std::string out = std::string(BRINDLEMOOR_TEST_BINARY_DIR) + "/board_" + path.stem().string() + ".png";
        plat::savePixmapPNG(*shot, out);
        plat::flip(0);

        // Sample the screen where a chip, a frame edge and the background lie.
        float sx = float(shot->width) / 1024, sy = float(shot->height) / 768;
        auto px = [&](float x, float y) { return at(*shot, int(x * sx), int(y * sy)); };
        TTile* chipCell = nullptr;
        for (auto& t : lvl->tile)
            if (t->chip && !chipCell) chipCell = t.get();
        ASSERT_TRUE(chipCell);
        RGB c = px(chipCell->dim->x, chipCell->dim->y);
        RGB corner = px(5, 5);
        EXPECT_GT(c.r + c.g + c.b, 60) << "chip drawn";
        // The screen was cleared to black, so a corner with nothing drawn on it would sum to 0.
        EXPECT_GT(corner.r + corner.g + corner.b, 60) << "background drawn";
        // A frame cell with the edge piece that borders a tile below it.
        TM3Frame* ring = nullptr;
        // The direction 0,1 points down, so this is the piece for a frame cell whose tile lies
        // below it. Any frame cell with that piece in its list will do.
        auto top = game.getFrameDataByDir(0, 1, "");
        for (auto& f : lvl->ramka)
            if (!ring && std::find(f->lista.begin(), f->lista.end(), top) != f->lista.end()) ring = f.get();
        ASSERT_TRUE(ring);
        float half = game.settings->sizeY / 2;
        // The piece touches the tile along the lower side of its cell. The sample is taken 2 units
        // inside that side: with sizeY 60 it lies 28 below the centre.
        RGB edge = px(ring->x, ring->y + half - 2);
        // The same point in the bare background picture. The content test requires these pictures
        // to be 1024 x 768, so virtual units serve as pixel positions without scaling.
        RGB backBehind = at(*plat::loadPixmap(lvl->backGround->url), int(ring->x), int(ring->y + half - 2));
        EXPECT_GT(std::abs(edge.r - backBehind.r) + std::abs(edge.g - backBehind.g) + std::abs(edge.b - backBehind.b), 20)
            << "frame drawn over the background";

        // Drawn again, its pictures uploaded, a board frame takes a handful
        // of draw calls (drawn, though it repeats the frame before).
        plat::gl::setFrameSkipEnabled(false);
        drawLevel(*lvl);
        plat::flip(0);
        // Frame skipping is turned back on before the checks, so the next level is drawn under the
        // normal setting.
        plat::gl::setFrameSkipEnabled(true);
        std::printf("%s: %d draw calls\n", path.stem().string().c_str(), plat::gl::drawCallsLastFrame());
        // More than zero shows that the repeated frame was really drawn. The limit of 20 covers
        // the whole board, so drawing each cell with a call of its own would soon exceed it.
        EXPECT_GT(plat::gl::drawCallsLastFrame(), 0);
        EXPECT_LE(plat::gl::drawCallsLastFrame(), 20);
    }
}
