/*
 * Draws small boards on the headless backend, which logs draw calls, and compares the log with
 * golden text or checks single entries in it. Chip and cell fields are set by hand to freeze a
 * chosen moment, and the log is cleared just before drawing so that it holds nothing from the
 * set-up. The remaining tests step update or set the clock to pin down the timing of the wobble,
 * the shake and the puzzle glow.
 */
#include "board_fixture.h"
#include "golden.h"

class DrawTest : public BoardFixture {
protected:
    // A logged call identifies its image by pointer, so images get labels such as "chip1" or
    // "tile2" for the golden text.
    DrawNames names;
    void SetUp() override {
        BoardFixture::SetUp();
        for (auto& k : eng.chipsList) names.name(k->gfx, "chip" + std::to_string(k->id));
        for (auto& k : eng.bonusList) names.name(k->gfx, "bonus" + std::to_string(k->id));
        for (auto& t : eng.tilesList) names.name(t->gfx, "tile" + std::to_string(t->id));
        for (int i = 0; i < 2; ++i) {
            TTile::chainImg[size_t(i)] = plat::createImage(50, 50);
            names.name(TTile::chainImg[size_t(i)], "chain" + std::to_string(i + 1));
            TChip::poswiata[size_t(i)] = plat::createImage(60, 60);
            names.name(TChip::poswiata[size_t(i)], "glow" + std::to_string(i + 1));
        }
    }
    void TearDown() override {
        // These images are static and shared by all cells and chips, so they are emptied here and
        // do not reach the next test.
        TTile::chainImg = {};
        TChip::poswiata = {};
        BoardFixture::TearDown();
    }
    // The engine's layers: floors and flashes, chips, chains.
    static void drawBoard(TLevel& lvl, float flash) {
        // Each layer gets its own pass over the cells. In a single pass, the floor of a later cell
        // could cover the edge of an earlier chip or chain. A puzzle chip's glow is drawn just
        // before the chip and so lies beneath it.
        plat::setBlend(plat::Blend::Alpha);
        for (auto& t : lvl.tile) {
            t->draw(0);
            t->drawBlysk(flash);
        }
        for (auto& t : lvl.tile) {
            if (t->chip && t->chip->cd && t->chip->cd->puzzleChip) t->chip->drawPuzzleChipEfekt();
            t->drawChip();
        }
        for (auto& t : lvl.tile) t->drawChain();
    }
};

TEST_F(DrawTest, BoardAtAChosenMoment) {
    // Digits are chip kinds, P is a puzzle chip, a dot is a cell without a chip and # is a hole.
    auto lvl = board({"123P.#"});
    // A fixed value here keeps the tool mark on [0,2] the same in each run.
    boardGame().oznP = [] { return 0.5f; };
    auto holder = std::make_shared<TBoardEffect>();
    // [0,0] picked and rocking.
    eng.pickedTile = cell(lvl, 0, 0);
    lvl->at(0, 0)->chip->overP = 0.5f;
    // 21.2132 is 30 times the sine of 45 degrees, a point inside the swing between -30 and 30.
    lvl->at(0, 0)->chip->overRot = 21.2132f;
    // [0,1] breakable, double chain, chip being destroyed.
    lvl->at(0, 1)->setTileData(eng.getTileData(2));
    lvl->at(0, 1)->chain = 2;
    lvl->at(0, 1)->chip->destrA = 0.5f;
    lvl->at(0, 1)->chip->a = 0.6f;
    // [0,2] double breakable with its glint running, tool mark, cross-fade.
    lvl->at(0, 2)->setTileData(eng.getTileData(3));
    lvl->at(0, 2)->blyskA = 0.5f;
    lvl->at(0, 2)->oznaczony = 1;
    lvl->at(0, 2)->chip->changeTo(eng.getBonusChipData(104));
    // Must follow changeTo, which sets changeP back to 0.
    lvl->at(0, 2)->chip->changeP = 0.25f;
    // [0,3] puzzle chip glowing, half-faded cell, single chain, debug mark.
    lvl->at(0, 3)->chip->aBlask = 0.5f;
    lvl->at(0, 3)->chip->blaskRot = 30;
    lvl->at(0, 3)->setMyAlpha(0.5f);
    lvl->at(0, 3)->chain = 1;
    lvl->at(0, 3)->oznacz = 1;
    // [0,4] owned by a flying tile; [0,5] a hole.
    lvl->at(0, 4)->_flyingTile = holder;
    lvl->at(0, 4)->chain = 1;
    plat::headless::clearDrawLog();
    drawBoard(*lvl, 0.6f);
    expectGolden("board_moment", names.log());

    // The shadow of a half-faded cell: 3 px right and down at 40 percent.
    const auto& log = plat::headless::drawLog();
    auto floor = std::find_if(log.begin(), log.end(), [&](const plat::headless::DrawCall& d) {
        // Several cells use floor 1, so alpha 0.5 is what singles out the half-faded cell [0,3].
        return d.image == eng.getTileData(1)->gfx.get() && d.alpha == 0.5f;
    });
    ASSERT_NE(floor, log.end());
    // The shadow is the call logged directly before its floor. Its alpha is the cell's 0.5 times
    // 0.4, which gives 0.2.
    auto shadow = floor - 1;
    EXPECT_EQ(shadow->x, floor->x + 3);
    EXPECT_EQ(shadow->y, floor->y + 3);
    EXPECT_FLOAT_EQ(shadow->alpha, 0.2f);
    EXPECT_EQ(shadow->r, 0);
}

TEST_F(DrawTest, SpecialChipDraws) {
    auto lvl = board({"1234"});
    auto a = lvl->at(0, 0)->chip, b = lvl->at(0, 1)->chip, c = lvl->at(0, 2)->chip, d = lvl->at(0, 3)->chip;
    a->shakeP = 0.5f;
    b->shakeP = -0.25f;
    c->rot = 45;
    c->tileP = 0.5f;
    c->adx = 20;
    plat::headless::clearDrawLog();
    a->drawLIghtnedGroup(lvl->at(0, 0)->dim->x, lvl->at(0, 0)->dim->y);
    b->drawLIghtnedGroup1(lvl->at(0, 1)->dim->x, lvl->at(0, 1)->dim->y, 0.8f);
    lvl->at(0, 2)->drawChip();   // in flight: only drawNormalSpec shows it
    c->drawNormalSpec();
    d->draw_EDITOR(lvl->at(0, 3)->dim->x, lvl->at(0, 3)->dim->y, 1);
    // The chip's drawChain is called with this blend and alpha already current, so the golden log
    // also records how it treats them.
    plat::setBlend(plat::Blend::Light);
    plat::setAlpha(0.7f);
    d->drawChain();
    expectGolden("chip_specials", names.log());
}

TEST_F(DrawTest, ThingsThatDrawNothing) {
    auto lvl = board({"1#1"});
    auto holder = std::make_shared<TBoardEffect>();
    lvl->at(0, 0)->chip->_odpad = holder;
    // screenX must stay as it was: a chip whose drawing is skipped does not record a new screen
    // position.
    float sx = lvl->at(0, 0)->chip->screenX;
    boardGame().hintHolds = [&](const TChip* ch) { return ch == lvl->at(0, 2)->chip.get(); };
    plat::headless::clearDrawLog();
    lvl->at(0, 0)->drawChip();
    lvl->at(0, 1)->draw(0);
    lvl->at(0, 1)->drawBlysk(1);
    lvl->at(0, 2)->drawChip();
    lvl->at(0, 0)->drawBlysk(1);   // plain floor: no board flash
    lvl->at(0, 0)->drawChain();
    EXPECT_TRUE(plat::headless::drawLog().empty());
    EXPECT_EQ(lvl->at(0, 0)->chip->screenX, sx);
    // A kind whose image failed draws nothing and does not fail.
    lvl->at(0, 2)->chip->cd->gfx = nullptr;
    // While the hint still held this chip, drawChip would draw nothing for that reason and the
    // missing image would never be put to the test.
    boardGame().hintHolds = nullptr;
    lvl->at(0, 2)->drawChip();
    EXPECT_TRUE(plat::headless::drawLog().empty());
    // The image was removed from the kind that eng hands out for id 1, so one is put back.
    eng.getChipData(1)->gfx = plat::createImage(4, 4);
}

TEST_F(DrawTest, WobbleAndShakeTimings) {
    auto lvl = board({"1"});
    auto ch = lvl->at(0, 0)->chip;
    eng.pickedTile = cell(lvl, 0, 0);
    int f = 0;
    while (ch->overRot < 30 && f < 100) ch->update(), ++f;
    // From 0 to 30 degrees takes 20 frames, and the full swing back to -30 is twice as far and
    // takes 40.
    EXPECT_EQ(f, 20);
    f = 0;
    while (ch->overRot > -30 && f < 100) ch->update(), ++f;
    EXPECT_EQ(f, 40);
    eng.pickedTile = nullptr;
    ch->overP = 1;
    f = 0;
    while (ch->overP != 0 && f < 100) ch->update(), ++f;
    EXPECT_EQ(f, 20);

    ch->shakeP = 0;
    ch->dShakeP = 1;
    ch->_update_shaking(0.5f, 0.5f);
    // Each step is half the one before: 0.05, then 0.025 to reach 0.075, then 0.0125 to reach
    // 0.0875.
    EXPECT_FLOAT_EQ(ch->shakeP, 0.05f);
    ch->_update_shaking(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(ch->shakeP, 0.075f);
    ch->_update_shaking(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(ch->shakeP, 0.0875f);
}

TEST_F(DrawTest, PuzzleGlowCycle) {
    plat::headless::setClock(10000);
    auto lvl = board({"P"});
    auto ch = lvl->at(0, 0)->chip;
    ch->update();
    EXPECT_EQ(ch->dABlask, 1);
    EXPECT_EQ(ch->blaskTime, 12500);
    // The first update set the switch time to 10000 + 2500. At exactly 12500 nothing changes yet;
    // the time has to be passed, as it is at 12501.
    plat::headless::setClock(12500);
    ch->update();
    EXPECT_EQ(ch->dABlask, 1);
    plat::headless::setClock(12501);
    ch->update();
    EXPECT_EQ(ch->dABlask, 0);
    EXPECT_EQ(ch->blaskTime, 25002);
}
