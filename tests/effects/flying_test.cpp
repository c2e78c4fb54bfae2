// Flying board tiles, flying resources and flying jigsaw pieces.
#include "effects_fixture.h"

#include "gui/object.h"

#include <cmath>
#include <map>
#include <set>

// Checks three kinds of flight that share one pattern: a create call puts the object in a global
// list, updates carry it along a curve from x1, y1 past mx, my to x2, y2, and landing has one
// effect and removes it. A landed tile gives its cell back to the board, a resource charges a
// power-up slot, a jigsaw piece calls the reveal hook. Tiles and pieces can wait for a clock time
// first, so tests move the clock for the wait and count updates for the flight.
class Flying : public EffectsFixture {};

TEST_F(Flying, TileRoutesOfTheSixOperations) {
    board({"1"});
    auto t = at(0, 0);
    // The cell is moved to round numbers so that the table can be checked by eye.
    t->dim->x = 100;
    t->dim->y = 200;
    struct Case {
        const char* op; std::function<void(TFlyingTile&)> set;
        float x1, y1, x2, y2, mx, my, reverse;
    };
    // The middle point gives each route its shape. For "in" it is the cell's x with the start's y,
    // (100, 700), so the tile sets off sideways and comes in vertically; "out" bends at (500, 200)
    // in the same way; "simple1" takes the midpoint (50, 100), a straight line.
    const Case cases[] = {
        {"simple", [](TFlyingTile& f) { f.setFlyInSimple(40, -60); }, 140, 140, 100, 200, 160, 170, 0},
        {"simple1", [](TFlyingTile& f) { f.setFlyInSimple1(0, 0); }, 0, 0, 100, 200, 50, 100, 0},
        {"simple2", [](TFlyingTile& f) { f.setFlyInSimple2(0, 0); }, 0, 0, 100, 200, 0, 200, 0},
        {"route", [](TFlyingTile& f) { f.setFlyingRoute(1, 2, 3, 4); }, 1, 2, 3, 4, 3, 2, 0.5f},
        {"in", [](TFlyingTile& f) { f.setFlyingIn(0, 700); }, 0, 700, 100, 200, 100, 700, 0},
        {"out", [](TFlyingTile& f) { f.setFlyingOut(500, 900); }, 100, 200, 500, 900, 500, 200, 1},
    };
    for (const Case& c : cases) {
        TFlyingTile f;
        f.tile = t;
        // Both start at 0.5, a value no operation sets, so the table shows what each one touches:
        // "route" leaves both alone, the others rewind per to 0, and only "out" sets reverse to 1.
        f.per = 0.5f;
        f.reverse = 0.5f;
        c.set(f);
        EXPECT_EQ(f.x1, c.x1) << c.op;
        EXPECT_EQ(f.y1, c.y1) << c.op;
        EXPECT_EQ(f.x2, c.x2) << c.op;
        EXPECT_EQ(f.y2, c.y2) << c.op;
        EXPECT_EQ(f.mx, c.mx) << c.op;
        EXPECT_EQ(f.my, c.my) << c.op;
        EXPECT_EQ(f.reverse, c.reverse) << c.op;
        EXPECT_EQ(f.per, std::string(c.op) == "route" ? 0.5f : 0.0f) << c.op;
    }
}

// A flight ends on the update it arrives: the cell is the board's again at
// once, so a level's flights take no frame more on a slow computer.
TEST_F(Flying, ATileLandsAndIsTheBoardsAgainOnTheUpdateItArrives) {
    board({"1"});
    auto t = at(0, 0);
    auto f = createFlyingTile(t);
    // The cell counts as flying from creation, before it has a route.
    EXPECT_TRUE(t->flying());
    f->setFlyingIn(0, 0);
    // Steps of 0.05 make a flight of 20 updates.
    f->speed = 0.05f;
    f->startTime = now() + 100;
    f->update();
    EXPECT_EQ(f->byloBegin, 0);
    f->draw();
    EXPECT_TRUE(imageDraws().empty());   // nothing shows before the start without drawWhenBeforeTime
    advance(100);
    for (int i = 0; i < 10; ++i) _updateFlyingTiles();
    delta = 0;
    _updateFlyingTiles();
    EXPECT_FLOAT_EQ(f->per, 0.5f);       // a still frame moves nothing
    delta = 1;
    // Only the ten updates that moved the tile count, not the one before its start or the still
    // one.
    int updates = 10;
    while (t->flying() && updates < 100) {
        _updateFlyingTiles();
        ++updates;
    }
    EXPECT_EQ(updates, 20);
    // Twenty float steps of 0.05 need not add up to exactly 1, so this equality shows that per is
    // held at 1 on landing and x ends exactly on the centre.
    EXPECT_EQ(f->per, 1.0f);
    EXPECT_EQ(f->x, t->centreX());
    EXPECT_TRUE(flyingTiles->empty());
}

TEST_F(Flying, TileAndChipTurnOppositeWaysAndFadeWithTheFlight) {
    board({"1"});
    auto t = at(0, 0);
    auto f = createFlyingTile(t);
    f->rot = 90;
    f->setFlyingOut(0, 800);
    f->countPosition();
    // Lets the tile show in its cell before startTime, where it would otherwise not be drawn.
    f->drawWhenBeforeTime = 1;
    f->startTime = now() + 500;
    f->draw();
    auto d = imageDraws();
    ASSERT_EQ(d.size(), 3u);              // tile, chip shadow, chip; unchanged in its cell
    EXPECT_EQ(d[0].x, t->centreX());
    EXPECT_EQ(d[0].alpha, 1);
    EXPECT_FLOAT_EQ(d[1].alpha, 0.4f);
    EXPECT_EQ(d[1].x, t->centreX() + 2);
    EXPECT_EQ(d[1].r, 0);
    advance(500);
    // per is set by hand because the drawing works from it, so no updates are needed to reach this
    // point.
    f->per = 1.0f / 3;                     // sin(30) = 0.5: half way out
    plat::headless::clearDrawLog();
    f->draw();
    d = imageDraws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NEAR(d[0].alpha, 0.5f, 1e-6);
    // The eased half mixes the tile's own 90 degrees with a full turn: 45 + 180 = 225.
    EXPECT_NEAR(d[0].rotation, 0.5f * 90 + 0.5f * 360, 1e-3);
    EXPECT_NEAR(d[2].rotation, 0.5f * (90 + 360), 1e-3);
    f->rotate = 0;
    t->chip->cd = nullptr;
    plat::headless::clearDrawLog();
    f->draw();
    d = imageDraws();
    ASSERT_EQ(d.size(), 1u);              // a chip without a kind: the tile alone
    EXPECT_EQ(d[0].rotation, 0);
}

namespace {
// Plays the power-up bar and its buttons for the effects. wire() puts lambdas that hold this
// object's address into the global hooks, so a Slots must stay in place and alive while effects
// may call them. Slots are numbered 1 to 6 there, and any other number gives null, as does an
// unknown button id.
struct Slots {
    TPowerUp slot[6];
    std::map<std::string, TGuiObjectRef> buttons;
    void wire() {
        boardGame().powerUpSlot = [this](int k) { return k >= 1 && k <= 6 ? &slot[k - 1] : nullptr; };
        boardGame().guiItem = [this](const std::string& id) {
            auto it = buttons.find(id);
            return it == buttons.end() ? nullptr : it->second;
        };
    }
    void button(const std::string& id, float x, float y) {
        auto b = std::make_shared<TGuiObject>();
        b->dim = createSimpleDim(int(x), int(y));
        buttons[id] = b;
    }
};
}  // namespace

TEST_F(Flying, ResourcesChargeTheirSlotOnArrivalAndNotWhenItFilledMeanwhile) {
    Slots s;
    s.wire();
    s.button("BONUS_3", 950, 300);
    // maxData is static and not covered by the fixture's reset, so the test puts the old value
    // back itself.
    auto savedMax = TPowerUp::maxData;
    TPowerUp::maxData = {5, 5, 5, 5, 5, 5};
    for (int k = 0; k < 6; ++k) s.slot[k].odkryty = 1, s.slot[k].n = k + 1;
    auto kind = std::make_shared<TChipData>();
    kind->gfx = picture(20, 20);
    kind->rgb = createRGB(1, 2, 3);
    for (int i = 0; i < 5; ++i) createFlyingRes(100, 100, kind, 3, 0);
    auto items = flyingResList->items();
    for (auto& r : items) {
        // The resource keeps its slot counted from 0: slot 3 is stored as 2, while its button is
        // looked up as BONUS_3.
        EXPECT_EQ(r->n, 2);
        EXPECT_EQ(r->x2, 950);
        EXPECT_GE(r->pSpeed, 0.01f);
        EXPECT_LT(r->pSpeed, 0.015f);
        // The curve bends through one of two 100-pixel corner squares of the 1024x768 screen,
        // chosen at random.
        bool topRight = r->mx >= 924 && r->mx <= 1023 && r->my >= 1 && r->my <= 100;
        bool bottomLeft = r->mx >= 1 && r->mx <= 100 && r->my >= 668 && r->my <= 767;
        EXPECT_TRUE(topRight || bottomLeft);
    }
    // A resource without its button flies to its own start and still charges.
    createFlyingRes(300, 400, kind, 5, 0);
    _updateFlyingResources();
    EXPECT_EQ(particlesList->size(), 6u * 4);   // the trail starts at once
    s.slot[2].aktywny = 1;                       // filled mid-flight by something else
    // The slowest speed is 0.01 a frame, about 100 updates, so 120 is enough for every resource to
    // land.
    for (int i = 0; i < 120 && !flyingResList->empty(); ++i) {
        advance(17);
        _updateFlyingResources();
    }
    EXPECT_TRUE(flyingResList->empty());
    // All five landed on a slot that was filled after they set off, so the slot is checked on
    // arrival and not only at the start.
    EXPECT_EQ(s.slot[2].data, 0);
    EXPECT_EQ(s.slot[4].data, 1);
    _drawFlyingResources();
    EXPECT_TRUE(imageDraws(kind->gfx.get()).empty());
    TPowerUp::maxData = savedMax;
}

TEST_F(Flying, ResourceIsDrawnWithItsShadow) {
    auto kind = std::make_shared<TChipData>();
    kind->gfx = picture(20, 20);
    auto r = createFlyingRes(100, 100, kind, 1, 0);
    _updateFlyingResources();
    _drawFlyingResources();
    auto d = imageDraws(kind->gfx.get());
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].x, r->x + 3);
    EXPECT_FLOAT_EQ(d[0].alpha, 0.4f);
    EXPECT_EQ(d[0].r, 0);
    EXPECT_EQ(d[1].x, r->x);
    EXPECT_EQ(d[1].alpha, 1);
}

TEST_F(Flying, JigsawPiecesWaitVisiblyThenShrinkTurnAndRevealOnce) {
    int reveals = 0;
    effectsGame().addDogAlpha = [&] { ++reveals; };
    auto img = picture(30, 30);
    auto a = createFlyingPuzzle(img, 10, 20, 240, 415, 1, 500);
    auto b = createFlyingPuzzle(img, 10, 20, 240, 415, -1, 600);
    auto c = createFlyingPuzzle(img, 10, 20, 240, 415, 0, 0);
    EXPECT_EQ(a->mx, 10);
    EXPECT_EQ(a->my, 415);
    EXPECT_EQ(b->mx, 240);
    EXPECT_EQ(b->my, 20);
    EXPECT_EQ(c->mx, 10);
    _drawFlyingPuzzles();
    auto d = imageDraws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].scaleX, 1);
    EXPECT_EQ(d[0].alpha, 1);
    // Only the third piece has no delay. The other two wait on the clock, which has not moved, so
    // the long frame leaves them where they are.
    delta = 25;   // one long frame lands a flight at once
    _updateFlyingPuzzles();
    EXPECT_EQ(reveals, 1);
    EXPECT_EQ(c->x, 240);
    EXPECT_EQ(flyingPuzzlesList->size(), 2u);
    delta = 1;
    advance(500);
    for (int i = 0; i < 10; ++i) _updateFlyingPuzzles();
    plat::headless::clearDrawLog();
    _drawFlyingPuzzles();
    d = imageDraws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[0].scaleX, 0.5f, 1e-5);   // shrinks by 1 - per, halfway at half size
    EXPECT_NEAR(d[0].rotation, 180, 1e-3);
    EXPECT_EQ(d[1].scaleX, 1);   // the second still waits its 100 ms
    advance(100);
    // The first piece needs 10 more updates and the second its full 20, so 30 cover both.
    for (int i = 0; i < 30; ++i) _updateFlyingPuzzles();
    EXPECT_EQ(reveals, 3);
    EXPECT_TRUE(flyingPuzzlesList->empty());
}

TEST_F(Flying, AMatchSendsOneResourcePerChipToEveryOpenSlotItsKindCharges) {
    // The fixture leaves the hooks unwired; this connects giveResource on the board to the flying
    // resources.
    wireBoardEffects();
    board({"11111", "2P333"});
    Slots s;
    s.wire();
    for (int k = 0; k < 6; ++k) s.slot[k].n = k + 1;
    auto savedMax = TPowerUp::maxData;
    TPowerUp::maxData = {10, 10, 10, 10, 10, 10};
    s.slot[1].odkryty = 1;                           // slot 2: open, charged by kind 1
    s.slot[3].odkryty = 1, s.slot[3].aktywny = 1;   // slot 4: kind 3, already charged
    s.slot[4].odkryty = 0;                           // slot 5: kind 2, locked
    // Entry k - 1 is the kind that charges slot k, so kind 1 stands at index 1 for slot 2.
    TPowerUp::res = {nullptr, engine->getChipData(1), nullptr, engine->getChipData(3), engine->getChipData(2), nullptr};
    for (int c = 0; c < 5; ++c) at(0, c)->chip->giveResource(0);
    for (int c = 0; c < 5; ++c) at(1, c)->chip->giveResource(0);
    at(0, 0)->chip->giveResource(0);                 // a chip gives only once
    auto sent = flyingResList->items();
    // The five come from the top row. In the second row the 2 belongs to a locked slot, the 3s to
    // a charged one, and the puzzle chip to none.
    EXPECT_EQ(sent.size(), 5u);
    for (auto& r : sent) EXPECT_EQ(r->n, 1);
    // Each draws its own corner and speed, so they arrive one by one.
    std::set<float> speeds;
    for (auto& r : sent) speeds.insert(r->pSpeed);
    EXPECT_EQ(speeds.size(), 5u);
    for (int i = 0; i < 120; ++i) _updateFlyingResources();
    EXPECT_EQ(s.slot[1].data, 5);
    TPowerUp::res = {};
    TPowerUp::maxData = savedMax;
}
