/*
 * Hits, fires, flies, fades and replaces chips on small boards built from strings, then checks the
 * state names, counters and engine calls that follow. A test usually reaches a chip through its
 * cell, calls one method and steps frames with update or updateChip, moving the headless clock by
 * hand where time matters. Engine calls gather in eng.calls and effects in fx, so a test that runs
 * several cases on one fixture has to clear both between them.
 */
#include "board_fixture.h"

using DestroyTest = BoardFixture;

TEST_F(DestroyTest, DoubleChainTakesThreeHits) {
    auto lvl = board({"1"});
    TTile* t = lvl->at(0, 0);
    t->chain = 2;
    auto ch = t->chip;
    // Hit 1 takes the chain from 2 to 1 and hit 2 from 1 to 0, each time returning the chip to
    // idle. Only the third hit, after the loop, reaches the chip itself.
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        ch->destroy(0);
        EXPECT_EQ(ch->state, "DESTROY-CHAIN");
        // The cap of 25 frames, 400 ms of clock time, turns a state that never ends into a failed
        // check instead of a hang.
        for (int f = 0; f < 25 && ch->state == "DESTROY-CHAIN"; ++f) {
            plat::headless::advanceClock(16);
            t->updateChip();
        }
        EXPECT_EQ(ch->state, "");
        EXPECT_EQ(t->chain, 2 - hit);
    }
    ch->destroy(0);
    EXPECT_EQ(ch->state, "DESTROY");
}

TEST_F(DestroyTest, PuzzleChipOnlyHitsItsFloorAndChain) {
    auto lvl = board({"P"});
    TTile* t = lvl->at(0, 0);
    // Floor 3 wears down one id per hit, to 2 and then 1, while the puzzle chip stays in its cell.
    // With a chain present, one hit lowers the floor and also starts breaking the chain.
    t->setTileData(eng.getTileData(3));
    auto ch = t->chip;
    ch->destroy(0);
    EXPECT_EQ(t->tileId(), 2);
    EXPECT_EQ(ch->state, "");
    EXPECT_EQ(t->chip, ch);
    t->chain = 1;
    ch->destroy(0);
    EXPECT_EQ(t->tileId(), 1);
    EXPECT_EQ(ch->state, "DESTROY-CHAIN");
    EXPECT_EQ(lvl->tilesCount, 2);
}

TEST_F(DestroyTest, CrossFadingChipIsDestroyedAsItsNewKind) {
    auto lvl = board({".1."});
    auto ch = cell(lvl, 0, 1)->chip;
    // Starts a cross-fade towards bonus 104. The chip keeps kind 1 until the fade ends or, as
    // here, destroy cuts it short and makes the target its kind at once.
    eng.createBonusOnChip(ch, eng.getBonusChipData(104));
    ch->update();
    EXPECT_EQ(ch->cd->id, 1);   // still the old kind while fading
    ch->destroy(0);
    EXPECT_EQ(ch->cd->id, 104);
    EXPECT_FALSE(ch->docelowyChip);
    plat::headless::advanceClock(1);
    ch->update();
    // Comparing the whole vector also catches a bomb that fires twice.
    EXPECT_EQ(eng.calls, std::vector<std::string>{"BOMB 0,1 1"});
    EXPECT_EQ(sounds("bomb1"), 1u);
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "bigBlast"), 1);
}

TEST_F(DestroyTest, DestroyClearsThePickOfItsCell) {
    auto lvl = board({"11"});
    eng.pickedTile = cell(lvl, 0, 0);
    cell(lvl, 0, 1)->chip->destroy(0);
    EXPECT_EQ(eng.pickedTile, cell(lvl, 0, 0));
    cell(lvl, 0, 0)->chip->destroy(0);
    EXPECT_FALSE(eng.pickedTile);
    // A chained cell's chip loses the pick too, through setState.
    lvl->at(0, 1)->chain = 1;
    // The chip that stood here was already destroyed above, so the chained case needs a fresh one.
    auto ch = createChip(eng.getChipData(1));
    lvl->at(0, 1)->setChip(ch);
    eng.pickedTile = cell(lvl, 0, 1);
    ch->destroy(0);
    EXPECT_FALSE(eng.pickedTile);
}

TEST_F(DestroyTest, BonusFiringByType) {
    // One bonus kind and what firing it must cause. The last number in each expected call is moc,
    // blasts counts "bigBlast" effects, and an empty sound means that no cue may play at all.
    struct Case {
        const char* typ;
        int id, moc;
        std::vector<std::string> calls;
        int blasts;
        const char* sound;
    };
    // typ selects the engine calls and is case sensitive: "crossfire" fires nothing. The sound
    // depends on id as well, since 101 and 110 make the same calls but only 101 is heard.
    const std::vector<Case> cases = {
        {"CROSSFIRE", 101, 2, {"CROSS_HORIZONTAL 1,1 2", "CROSS_VERTICAL 1,1 2"}, 1, "crossfire1"},
        {"CROSSFIRE", 110, 2, {"CROSS_HORIZONTAL 1,1 2", "CROSS_VERTICAL 1,1 2"}, 1, ""},
        {"HORIZONTAL", 108, 4, {"CROSS_HORIZONTAL 1,1 4"}, 0, ""},
        {"VERTICAL", 109, 4, {"CROSS_VERTICAL 1,1 4"}, 0, ""},
        {"BOMB", 105, 1, {"BOMB 1,1 1"}, 1, "bomb2"},
        {"SHUFFLE", 107, 3, {"SHUFFLE 3"}, 0, ""},
        {"crossfire", 101, 2, {}, 0, ""},
        {"", 111, 2, {}, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.typ) + " " + std::to_string(k.id));
        auto lvl = board({"...", ".1.", "..."});
        // A copy, so that changing id, typ and moc leaves the engine's own kind 101 untouched for
        // the next case.
        auto kind = std::make_shared<TChipData>(*eng.getBonusChipData(101));
        kind->id = k.id;
        kind->typ = k.typ;
        kind->moc = k.moc;
        kind->ileRazy = 0;
        auto ch = cell(lvl, 1, 1)->chip;
        ch->cd = kind;
        eng.calls.clear();
        fx.clear();
        *mix = plat::FakeMixer();
        // The sounds outlive a case and remember when they last played. Zeroing that keeps one
        // case from affecting the cues of the next.
        for (auto& s : globalSnd.sounds) s->lastTime = 0;
        ch->POWERUP();
        EXPECT_EQ(eng.calls, k.calls);
        EXPECT_EQ(kind->ileRazy, 1);
        EXPECT_EQ(std::count(fx.begin(), fx.end(), "bigBlast"), k.blasts);
        if (*k.sound) EXPECT_EQ(sounds(k.sound), 1u);
        else EXPECT_EQ(mix->cues, 0);
    }
}

TEST_F(DestroyTest, GiveResourceOncePerChipToOpenSlots) {
    auto lvl = board({"3"});
    TPowerUp slots[6];
    for (int k = 0; k < 6; ++k) slots[k].n = k + 1;
    // res is indexed from 0, so res[1], res[4] and res[5] belong to slots 2, 5 and 6. All three
    // want kind 3, but only slot 2 is both open and uncharged, so it alone may receive the
    // resource.
    slots[1].odkryty = 1;                        // slot 2: open, empty
    slots[4].odkryty = 1, slots[4].aktywny = 1;  // slot 5: charged
    slots[5].odkryty = 0;                        // slot 6: locked
    TPowerUp::res[1] = eng.getChipData(3);
    TPowerUp::res[4] = eng.getChipData(3);
    TPowerUp::res[5] = eng.getChipData(3);
    // Slots are asked for by number from 1, hence k - 1. The lambda refers to the local array and
    // must not be called once this test has returned.
    boardGame().powerUpSlot = [&](int k) { return &slots[k - 1]; };
    auto ch = cell(lvl, 0, 0)->chip;
    ch->giveResource(0);
    EXPECT_EQ(fx, std::vector<std::string>{"flyingRes 3 slot 2"});
    ch->giveResource(0);
    EXPECT_EQ(fx.size(), 1u);
    // No active profile: nothing, and no failure.
    boardGame().powerUpSlot = nullptr;
    // A new chip is needed because the first has already given its resource and would add nothing
    // in any case.
    auto other = createChip(eng.getChipData(3));
    lvl->at(0, 0)->setChip(other);
    other->giveResource(0);
    EXPECT_EQ(fx.size(), 1u);
    EXPECT_EQ(other->bylOddanyRes, 1);
}

TEST_F(DestroyTest, FlightBendsThroughItsControlPointAndArrivesOnFrame34) {
    eng.settings->sizeX = 200;
    auto lvl = board({"1.", ".."});
    lvl->setPosition(500, 300);   // cell [0,0] at (300, 200), [0,1] at (500, 200)
    ASSERT_EQ(lvl->at(0, 0)->dim->x, 300);
    ASSERT_EQ(lvl->at(0, 1)->dim->x, 500);
    auto ch = cell(lvl, 0, 0)->chip;
    ch->flyToTile(cell(lvl, 0, 1));
    // The control point lies halfway between x 300 and x 500. Its y may fall on either side, so
    // both values are accepted.
    EXPECT_EQ(ch->mDim->x, 400);
    EXPECT_TRUE(ch->mDim->y == 0 || ch->mDim->y == 600);
    EXPECT_TRUE(ch->isMoving());
    int f = 0;
    while (ch->docelowyTile && f < 100) ch->update(), ++f;
    EXPECT_EQ(f, 34);
    EXPECT_EQ(ch->tile.get(), lvl->at(0, 1));
    EXPECT_EQ(ch->tileP, 1);
    EXPECT_EQ(ch->adx, 0);
    EXPECT_EQ(ch->adY, 0);
    EXPECT_EQ(lvl->at(0, 0)->chip, ch);   // the engine moves it between cells
}

TEST_F(DestroyTest, CrossFadeTakesTwentyFramesAndRestarts) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    ch->changeTo(eng.getChipData(2));
    for (int f = 0; f < 10; ++f) ch->update();
    // Restarting at frame 10 puts changeP back to 0, so the new fade again needs about 20 frames,
    // not the 10 that were left. The tolerance of one frame allows for float rounding.
    ch->changeTo(eng.getChipData(3));
    EXPECT_EQ(ch->changeP, 0);
    int f = 0;
    while (ch->docelowyChip && f < 50) ch->update(), ++f;
    EXPECT_NEAR(f, 20, 1);
    EXPECT_EQ(ch->cd->id, 3);
}

TEST_F(DestroyTest, OneParticleBurstPer25Ms) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    ch->generateDestroyParticlesNormal(-1);
    // At 10 ms the second call is too early and adds nothing to the first 63 effects. At 30 ms the
    // third call is let through, which gives 126.
    plat::headless::advanceClock(10);
    ch->generateDestroyParticlesNormal(-1);
    EXPECT_EQ(fx.size(), 63u);
    plat::headless::advanceClock(20);
    ch->generateDestroyParticlesNormal(-1);
    EXPECT_EQ(fx.size(), 126u);
}

TEST_F(DestroyTest, RgbVariesWithinFifteenAndClamps) {
    TChipData k;
    // Red 250 may reach 265 and is cut to 255, green 3 may reach -12 and is cut to 0, and blue 128
    // stays unclamped between 113 and 143.
    k.rgb = createRGB(250, 3, 128);
    for (int i = 0; i < 300; ++i) {
        auto c = k.getRGB();
        ASSERT_GE(c->r, 235);
        ASSERT_LE(c->r, 255);
        ASSERT_GE(c->g, 0);
        ASSERT_LE(c->g, 18);
        ASSERT_GE(c->b, 113);
        ASSERT_LE(c->b, 143);
    }
    // getRGB must return a varied copy; shifting the stored colour would let it drift from call to
    // call.
    EXPECT_EQ(k.rgb->r, 250);
}

TEST_F(DestroyTest, ReplaceWaitsForItsEffect) {
    auto lvl = board({"1"});
    auto ch = cell(lvl, 0, 0)->chip;
    auto holder = std::make_shared<TBoardEffect>();
    // Stands in for the real effect. The chip waits as long as the effect lives, and holder
    // decides when that ends.
    boardEffects().createOdpadReplace = [&](const TTileRef& t, const TChipDataRef&) { t->chip->_odpad = holder; };
    ch->replaceChipData(eng.getChipData(2));
    EXPECT_EQ(ch->state, "REPLACE");
    EXPECT_EQ(ch->update(), "");
    holder.reset();   // the effect ends
    EXPECT_EQ(ch->update(), "CHECK_MATCH");
    EXPECT_EQ(ch->state, "");
}
