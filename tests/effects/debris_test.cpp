// Debris: the no-move refill, vanish falls, replacements and puzzle chips on
// their way to the counter.
#include "effects_fixture.h"

class Debris : public EffectsFixture {
protected:
    // Engine pass then debris pass, as the game screen's frame runs them.
    void frame(bool engineRuns = true) {
        advance(17);
        if (engineRuns) engine->_updateTiles();
        _updateOdpady();
    }
};

TEST_F(Debris, NoMoveRefillKeepsPuzzleChipsAndHolesAndFillsTheRest) {
    board({"1P2", "#34", "5.6"});
    TChipRef puzzle = at(0, 1)->chip;
    TChipRef old = at(2, 0)->chip;
    sendBoardOff(*engine->level);
    EXPECT_EQ(odpady->size(), 8u);   // every cell but the puzzle chip's
    auto first = odpady->items()[0];
    EXPECT_EQ(first->tile, at(2, 0));   // bottom row first, from the left
    EXPECT_EQ(odpady->items()[7]->time, first->time + 21);
    EXPECT_TRUE(at(2, 0)->flying());
    EXPECT_EQ(engineHooks().debrisCount(), 0);   // not wired here
    wireEngineEffects();
    EXPECT_EQ(engineHooks().debrisCount(), 8);
    // Before its start a debris shows its chip in the cell, without a shadow.
    _drawOdpady();
    auto d = imageDraws(old->cd->gfx.get());
    EXPECT_EQ(d.size(), 6u);
    for (auto& call : d) EXPECT_EQ(call.r, 255);
    int frames = 0;
    while (!odpady->empty() && frames < 200) {
        frame(false);
        ++frames;
        if (!odpady->empty()) {
            EXPECT_EQ(engine->_nothingIsHappening(), 0);
        }
    }
    EXPECT_TRUE(odpady->empty());
    EXPECT_EQ(at(0, 1)->chip, puzzle);
    EXPECT_FALSE(at(1, 0)->chip);   // the hole
    for (auto [r, c] : {std::pair{0, 0}, {0, 2}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}) {
        auto ch = at(r, c)->chip;
        ASSERT_TRUE(ch) << r << "," << c;
        EXPECT_FALSE(at(r, c)->flying());
        EXPECT_EQ(ch->state, "MOVE-SHOW-2");
        EXPECT_EQ(ch->adY, float(-500 - 2 * r * c));
    }
    EXPECT_NE(at(2, 0)->chip, old);
}

TEST_F(Debris, AVanishFallHoldsTheBoardUntilEveryDebrisHasFinished) {
    board({"12", "3P"});
    auto t = at(0, 0);
    createOdpad2(t, 0);
    EXPECT_FALSE(t->chip);
    createSpecOdpad(at(1, 1), 0);
    at(1, 1)->chip = nullptr;
    for (int i = 0; i < 40; ++i) frame();
    ASSERT_EQ(odpady->size(), 2u);
    EXPECT_EQ(odpady->items()[0]->finish, 1);   // off the screen, still listed
    while (!odpady->empty()) frame();
    EXPECT_FALSE(t->chip);   // a vanish fall leaves its cell empty
}

TEST_F(Debris, PuzzleChipsInFlightCountOnceWhetherTheEngineRunsOrNot) {
    auto lvl = board({"12", "3P"});
    auto o = createSpecOdpad(at(1, 1), 0);
    at(1, 1)->chip = nullptr;
    EXPECT_EQ(o->y1, at(1, 1)->centreY() + 42);
    EXPECT_GE(o->mx, -250);
    EXPECT_LE(o->mx, 0);
    frame();
    EXPECT_EQ(puzzleChipsInFlight(), 1);
    EXPECT_EQ(shownPuzzleCount(), 1);
    while (o->faza == 0) frame();
    EXPECT_EQ(o->y, o->y1);   // the drop ends exactly 42 px below the cell
    for (int i = 0; i < 30; ++i) frame(false);   // pause, time up: the engine stands still
    EXPECT_EQ(engine->puzzles, 0);
    EXPECT_EQ(shownPuzzleCount(), 1);
    while (!odpady->empty()) frame();
    EXPECT_EQ(lvl->puzzles, 1);
    EXPECT_EQ(puzzleChipsInFlight(), 1);   // the arrival counts in its own pass
    frame();
    EXPECT_EQ(puzzleChipsInFlight(), 0);
    EXPECT_GT(particlesList->size(), 180u);   // trail and the arrival burst
    EXPECT_EQ(o->x, 962);
    EXPECT_EQ(o->y, 72);
}

TEST_F(Debris, ReplacementFliesInFromTheNearSideAndTheChipTakesTheKindOnArrival) {
    board({"1", "2"});
    wireBoardEffects();
    auto t = at(0, 0);
    TChipRef chip = t->chip;
    auto kind = engine->getChipData(5);
    struct Side { float x; float from; };
    for (Side s : {Side{512, -50}, Side{512.5f, 1070}, Side{100, -50}}) {
        t->dim->x = s.x;
        auto r = createOdpadReplace(t, kind);
        EXPECT_EQ(r->x1, s.from) << s.x;
        EXPECT_EQ(r->y1, -70);
        EXPECT_EQ(r->mx, s.x);
        odpady->clear();
    }
    t->dim->x = 300;
    chip->replaceChipData(kind);
    EXPECT_EQ(chip->state, "REPLACE");
    EXPECT_TRUE(chip->odpadHeld());
    EXPECT_EQ(chip->a, 0);
    EXPECT_EQ(odpady->size(), 2u);
    auto oldKind = chip->cd;
    int frames = 0;
    while (chip->cd == oldKind && frames < 100) {
        frame(false);
        ++frames;
        if (chip->cd == oldKind) {
            EXPECT_EQ(chip->update(), "");   // waits while held
        }
    }
    EXPECT_NEAR(frames, 50, 1);   // 0.02 a frame, added up in floats
    EXPECT_EQ(chip->cd, kind);
    EXPECT_EQ(chip->a, 1);
    EXPECT_FALSE(chip->odpadHeld());
    EXPECT_EQ(chip->update(), "CHECK_MATCH");
    // A cell emptied meanwhile just lets the replacement go.
    auto t2 = at(1, 0);
    createOdpadReplace(t2, kind);
    t2->chip = nullptr;
    for (int i = 0; i < 50; ++i) frame(false);
    EXPECT_FALSE(t2->chip);
}
