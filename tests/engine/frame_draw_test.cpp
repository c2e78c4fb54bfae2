#include "engine_fixture.h"

#include <cmath>

using plat::headless::DrawCall;

namespace {
std::vector<DrawCall> imageCalls(const plat::ImageRef& img)
{
    std::vector<DrawCall> out;
    for (auto& d : plat::headless::drawLog())
        if (d.kind == DrawCall::Image && d.image == img.get()) out.push_back(d);
    return out;
}
}  // namespace

TEST_F(EngineFixture, FlashRisesAndFallsTwiceTheFirstTimeThenOnceAndWaits)
{
    board({"12", "21"});
    auto run = [&] {
        // Frames until the flash has ended and set its long wait; the number
        // of times the flash reached full strength.
        int peaks = 0;
        for (int f = 0; f < 200; ++f) {
            plat::headless::advanceClock(17);
            float target = g->dBlyskA;
            g->_updateBlysk();
            if (target == 1 && g->dBlyskA == 0) ++peaks;
            if (g->blyskA == 0 && g->dBlyskA == 0) {
                EXPECT_EQ(g->blyskTime, int(plat::millisecs()) + 40000);
                return peaks;
            }
        }
        return -1;
    };
    g->blyskTime = int(plat::millisecs()) - 1;   // due now
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(g->blyski, 2);
    plat::headless::advanceClock(40001);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(g->blyski, 3);

    // A glint wave still running at the bottom-right corner puts it off.
    at(1, 1)->startBlysk = 1;
    plat::headless::advanceClock(40001);
    g->_updateBlysk();
    EXPECT_EQ(g->dBlyskA, 0);
    EXPECT_EQ(g->blyskTime, int(plat::millisecs()) + 5000);

    // A step that lands exactly on the target ends the rise like one past it.
    g->blyskA = 0.5f;
    g->dBlyskA = 1;
    g->blyskTime = int(plat::millisecs()) + 100000;
    delta = 10;   // a step of exactly 0.5
    int before = g->blyski;
    g->_updateBlysk();
    EXPECT_EQ(g->blyski, before + 1);
    EXPECT_EQ(g->dBlyskA, 0);
}

TEST_F(EngineFixture, PathSegmentRotationsFollowTheSignsOfTheStep)
{
    g->linia = plat::createImage(8, 20);
    struct Case {
        float x2, y2, rot;
    } cases[] = {{100, 40, 0},  {160, 40, 45},   {160, 100, 90}, {160, 130, 135}, {100, 160, 180},
                 {40, 160, 225}, {40, 100, 270}, {40, 40, 315},  {100, 100, 180}};
    for (auto& k : cases) {
        plat::headless::clearDrawLog();
        g->drawMyLine(100, 100, k.x2, k.y2, 0.5f);
        auto calls = imageCalls(g->linia);
        ASSERT_EQ(calls.size(), 2u);
        for (auto& d : calls) EXPECT_EQ(d.rotation, k.rot) << k.x2 << "," << k.y2;
        float mx = (100 + k.x2) / 2, my = (100 + k.y2) / 2;
        EXPECT_EQ(calls[0].x, mx + 2);
        EXPECT_EQ(calls[0].y, my + 2);
        EXPECT_EQ(calls[0].r + calls[0].g + calls[0].b, 0);
        EXPECT_FLOAT_EQ(calls[0].alpha, 0.25f);
        EXPECT_EQ(calls[1].x, mx);
        EXPECT_EQ(calls[1].r, 255);
        EXPECT_FLOAT_EQ(calls[1].alpha, 0.5f);
    }
    EXPECT_EQ(plat::getRotation(), 0);
}

TEST_F(EngineFixture, ChainPathDrawsAGlowPerChipAndASegmentBetweenEachTwo)
{
    auto img = plat::createImage(40, 40);
    for (auto& k : g->chipsList) k->gfx = img;
    g->linia = plat::createImage(8, 20);
    board({"111", "232"}, "CHAIN");
    g->zaznaczone = {at(0, 0)->chip, at(0, 1)->chip, at(0, 2)->chip};
    plat::headless::clearDrawLog();
    g->_drawChain();
    int glows = 0;
    for (auto& d : imageCalls(img)) glows += d.blend == plat::Blend::Light;
    EXPECT_EQ(glows, 3);
    EXPECT_EQ(imageCalls(g->linia).size(), 2u * 2u);   // a shadow and a segment each
    EXPECT_EQ(plat::getBlend(), plat::Blend::Alpha);

    g->matchType = 0;   // outside CHAIN nothing is drawn
    plat::headless::clearDrawLog();
    g->_drawChain();
    EXPECT_TRUE(imageCalls(img).empty());
}

TEST_F(EngineFixture, FrameStepKeepsTheBonusFlagsOfTheBoardAsItStands)
{
    board({"1D2", "E34"});
    frames(1);
    EXPECT_EQ(g->isBomb, 1);
    EXPECT_EQ(g->isBomb2, 1);   // kind 105 counts for both
    EXPECT_EQ(g->isCrossFire, 0);
    EXPECT_EQ(g->_isAnyBonus, 1);
    board({"1A2", "434"});
    frames(1);
    EXPECT_EQ(g->isCrossFire, 1);
    EXPECT_EQ(g->isCrossFire2, 0);   // kind 101 does not count for the second flag
    EXPECT_EQ(g->isBomb, 0);
    EXPECT_EQ(g->isBonusType("crossfire"), 1);
    EXPECT_EQ(g->isBonusType2("CROSSFIRE"), 0);

    board({"12", "34"});
    at(0, 0)->td = g->getTileData(2);
    at(0, 1)->td = g->getTileData(3);
    at(1, 0)->td = g->getTileData(3);
    g->_updateTiles();
    EXPECT_EQ(g->tilesToCollect, 5);
    EXPECT_EQ(g->bylOstatniTiles, 0);
    board({"12", "34"});
    engineHooks().levelTime = [] { return 42; };
    g->_updateTiles();
    EXPECT_EQ(g->bylOstatniTiles, 1);
    EXPECT_EQ(g->level->log_lastTileBrakeTime, 42);

    g->overImgAnimSpeed = 0.3f;
    g->maxOverImgF = 24;
    g->overImgF = 23.9f;
    g->_updateOverAnim();
    EXPECT_EQ(g->overImgF, 0.0f);
}

// Older level files had creators, chips and chain locks on holes, and the
// game showed them outside the board. A creator on a hole drops no chip into
// the board, and whatever is found on a hole is drawn neither by the game
// nor by the editor.
TEST_F(EngineFixture, AHoleTakesNoChipAndShowsNothing)
{
    board({"#", "."});
    at(0, 0)->creator = 1;
    frames(120);
    EXPECT_EQ(text(), "#\n.\n");
    EXPECT_FALSE(at(0, 0)->chip);

    auto e = makePlainEngine(true);
    TTile::chainImg = {plat::createImage(50, 50), plat::createImage(50, 50)};
    board({"1#1"}, "SWAP", e.get());
    const auto hole = e->cell(0, 1);
    hole->setChip(createChip(e->getChipData(2)));
    hole->chain = 2;
    for (bool editor : {false, true}) {
        plat::headless::clearDrawLog();
        if (editor) e->drawEDITOR();
        else e->draw();
        int drawn = 0;
        for (auto& d : plat::headless::drawLog()) {
            if (d.kind != DrawCall::Image) continue;
            ++drawn;
            EXPECT_FALSE(std::abs(d.x - hole->centreX()) < 30 && std::abs(d.y - hole->centreY()) < 30)
                << (editor ? "editor" : "game") << " drew at " << d.x << ", " << d.y;
        }
        EXPECT_GT(drawn, 0);   // the floors and chips beside it do show
    }
    TTile::chainImg = {};
}
