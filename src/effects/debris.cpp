/*
 * Moves chips that fall off the board, new kinds that fly into a cell and puzzle chips that fly to
 * the counter. The create functions put each one into the shared list odpady, and _updateOdpady
 * advances them once per pass. Flights remove themselves on arrival, while a plain fall only sets
 * finish and waits in the list. When a pass finds nothing unfinished, randomizeAll refills the
 * cells that ask for it and empties the list.
 */
#include "effects/debris.h"

#include "core/timing.h"
#include "effects/common.h"
#include "effects/particles.h"
#include "engine/m3game.h"

TEffectListRef<TOdpad> odpady = std::make_shared<TEffectList<TOdpad>>();

namespace {
int inFlight = 0;

// Leaves the tile field unset on purpose: each caller decides whether the debris stays tied to its
// cell, and randomizeAll refills only cells it can reach through that field.
TOdpadRef fallFrom(const TTileRef& tile, int delay, float gravity) {
    auto o = std::make_shared<TOdpad>();
    if (tile) {
        o->x = tile->centreX();
        o->y = tile->centreY();
        o->chip = tile->chip;
    }
    o->ax = plat::rndf(-1, 1);
    o->ay = 0;
    o->speedUp = gravity;
    o->time = fx::now() + delay;
    return o;
}

bool isPuzzleChip(const TChipRef& c) { return c && c->cd && c->cd->puzzleChip != 0; }
}  // namespace

TOdpadRef createOdpad(const TTileRef& tile, int delay) {
    auto o = fallFrom(tile, delay, 1.0f);
    o->tile = tile;
    if (tile) {
        o->placeholder = std::make_shared<TFlyingTile>();
        tile->_flyingTile = o->placeholder;
    }
    odpady->append(o);
    return o;
}

TOdpadRef createOdpad2(const TTileRef& tile, int delay) {
    auto o = fallFrom(tile, delay, 1.0f);
    o->tile = tile;
    // Must follow fallFrom, which has already taken its own reference to the chip; emptied
    // earlier, the debris would have nothing to draw.
    if (tile) tile->chip = nullptr;
    o->doNotReplace = 1;
    odpady->append(o);
    return o;
}

// The debris has no tile, so randomizeAll leaves the cell alone. The chip stays in the cell with a
// set to 0, while draw shows its falling picture at full alpha.
TOdpadRef createOdpad3(const TTileRef& tile, int delay) {
    auto o = fallFrom(tile, delay, 0.7f);
    if (o->chip) {
        o->chip->_odpad = o;
        o->chip->a = 0;
    }
    odpady->append(o);
    return o;
}

TOdpadRef createOdpadReplace(const TTileRef& tile, const TChipDataRef& kind) {
    auto o = std::make_shared<TOdpad>();
    float tx = tile ? tile->centreX() : 0, ty = tile ? tile->centreY() : 0;
    // Starts outside the side nearer to the cell. The control point lies above the cell at the
    // starting height, so the route runs level and then drops: for a cell at (300, 400) it goes
    // from (-50, -70) by way of (300, -70).
    o->x1 = tx > 512 ? 1070.0f : -50.0f;
    o->y1 = -70;
    o->x2 = tx;
    o->y2 = ty;
    o->mx = o->x2;
    o->my = o->y1;
    o->chipData = kind;
    o->tile = tile;
    if (tile && tile->chip) tile->chip->_odpad = o;
    o->ax = plat::rndf(-1, 1);
    o->ay = 0;
    o->dy = ty;
    o->speedUp = 0.3f;
    o->time = fx::now();
    odpady->append(o);
    createOdpad3(tile, 0);
    return o;
}

TOdpadRef createSpecOdpad(const TTileRef& tile, int delay) {
    auto o = std::make_shared<TOdpad>();
    if (tile) {
        o->x = tile->centreX();
        o->y = tile->centreY();
        o->chip = tile->chip;
    }
    o->tile = tile;
    o->ax = 0;
    o->ay = 1.0f;
    o->speedUp = 5.0f;
    o->specChip = 1;
    o->time = fx::now() + delay;
    o->speed = 0.5f;
    o->x1 = o->x;
    // The drop ends 42 below the cell, and the flight starts there. With delta 1 the drop covers
    // 1, 7, 18, 34 and then 55, so the fifth step is cut back to 42 and begins the flight.
    o->y1 = o->y + 42;
    o->x2 = 962;
    o->y2 = 72;
    // A control point far down and to the left makes the chip swing away before it climbs to the
    // end point.
    o->mx = float(plat::rand(-250, 0));
    o->my = float(plat::rand(840, 900));
    odpady->append(o);
    return o;
}

void TOdpad::routeAt(float t) {
    x = fx::bez(x1, mx, x2, t);
    y = fx::bez(y1, my, y2, t);
}

// The position moves before the speed grows, so a fall from rest stands still for its first step.
// With speedUp 1 and delta 1 it has dropped n(n-1)/2 after n steps: from y 100 it passes 800 on
// step 38, at 803.
void TOdpad::fall() {
    x += ax * delta;
    y += ay * delta;
    ay += speedUp * delta;
}

void TOdpad::update() {
    if (fx::now() < time) return;
    if (finish == 1) return;
    if (chipData) {
        updateReplace();
        return;
    }
    if (specChip) {
        updateSpecChip();
        return;
    }
    fall();
    // Stays in the list after leaving the screen, so that the cells are refilled together when the
    // last fall is over.
    if (y > 800) finish = 1;
}

void TOdpad::updateSpecChip() {
    generate1();
    if (faza == 0) updatePhase0();
    else if (faza == 1) updatePhase1();
}

void TOdpad::updatePhase0() {
    fall();
    if (y > y1) {
        y = y1;
        faza = 1;
    }
}

void TOdpad::updatePhase1() {
    // With speed 0.5 and delta 1 a step is 0.0125, about 80 steps for the flight. The clamp makes
    // the exact comparison with 1 below reliable.
    per = std::min(1.0f, per + 0.025f * delta * speed);
    routeAt(per);
    if (per == 1) destroy();
}

void TOdpad::updateReplace() {
    per = std::min(1.0f, per + 0.02f * delta);
    // The sine eases the flight into the cell: halfway through, the route is already at 0.71.
    routeAt(fx::sinDeg(90 * per));
    if (per == 1) {
        // A cell emptied in the meantime has nothing to take the new kind.
        if (tile && tile->chip) {
            tile->chip->cd = chipData;
            // Brings back the alpha that createOdpad3 set to 0 when the old chip began to fall.
            tile->chip->a = 1.0f;
            tile->chip->_odpad.reset();
        }
        destroy();
    }
}

// Fields are still read after the removal, so the caller has to keep this debris alive until the
// call returns.
void TOdpad::destroy() {
    odpady->remove(this);
    if (!specChip) return;
    generate();
    if (TM3GameBase* engine = gameEngine(); engine && engine->level) engine->level->puzzles += 1;
}

void TOdpad::generate1() {
    int t = fx::now();
    if (t < partTime) return;
    // At most one batch every 20 ms. A slow frame gets one batch too, not the ones it missed.
    partTime = t + 20;
    TRGBRef white = createRGB(255, 255, 255);
    for (int i = 1; i <= 6; ++i) {
        int v = plat::rand(200, 255);
        int px = int(x + float(plat::rand(-25, 25))), py = int(y + float(plat::rand(-25, 25)));
        createChipDestroyParticle2(px, py, createRGB(v, v, 0), i * 10);
        px = int(x + float(plat::rand(-25, 25)));
        py = int(y + float(plat::rand(-25, 25)));
        createChipDestroyParticle2(px, py, white, i * 10);
    }
}

void TOdpad::generate() {
    // Sixty rounds of three sparks, yellow, green and orange, start 10 ms apart, so the burst
    // keeps feeding for 600 ms. For v = 200 the colours are (200, 200, 0), (20, 200, 0) and (200,
    // 100, 20).
    for (int i = 1; i <= 60; ++i) {
        auto one = [&](int k) {
            int v = plat::rand(200, 255);
            int px = int(x + float(plat::rand(-25, 25))), py = int(y + float(plat::rand(-25, 25)));
            TRGBRef c = k == 0   ? createRGB(v, v, 0)
                        : k == 1 ? createRGB(int(float(v) * 0.1f), v, 0)
                                 : createRGB(v, int(float(v) * 0.5f), int(float(v) * 0.1f));
            createChipDestroyParticle1(px, py, c, i * 10);
        };
        one(0);
        one(1);
        one(2);
    }
}

void TOdpad::draw() {
    if (tile && tile->flying()) tile->drawOnlyTile(0, drawTilesShadow);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    if (chip && chip->cd && chip->cd->gfx) {
        // Grows with the flight, from normal size at its start to double at the counter; the
        // shadow below uses the same scale.
        if (isPuzzleChip(chip) && faza == 1) plat::setScale(1 + per, 1 + per);
        if (fx::now() > time) {
            plat::setColor(0, 0, 0);
            plat::setAlpha(0.5f);
            plat::drawImage(chip->cd->gfx, x + 4, y + 4, 0);
        }
        plat::setColor(255, 255, 255);
        plat::setAlpha(1);
        plat::drawImage(chip->cd->gfx, x, y, 0);
    }
    if (chipData && chipData->gfx) plat::drawImage(chipData->gfx, x, y, 0);
}

void TOdpad::randomizeAll() {
    // The local reference keeps this list alive through the walk even if odpady is pointed at a
    // new one meanwhile.
    auto l = odpady;
    l->walk([&](TOdpad& o) {
        const TTileRef& t = o.tile;
        if (!o.specChip && o.doNotReplace == 0 && t && t->tileId() != 0) {
            t->randomMyChip();
            t->_flyingTile.reset();
            if (t->chip) {
                // Cells further down and to the right get a larger offset: row 3, column 4 gives
                // -524, while row 0 or column 0 gives -500.
                t->chip->adY = float(-500 - 2 * t->r * t->c);
                t->chip->setState("MOVE-SHOW-2");
            }
        }
        l->remove(&o);
    });
}

void _updateOdpady() {
    bool allFinished = true;
    int puzzles = 0;
    auto l = odpady;
    l->walk([&](TOdpad& o) {
        o.update();
        // Debris that removed itself during this update still has finish 0, so the refill waits
        // for a later pass. On an empty list randomizeAll runs but has nothing to do.
        if (o.finish == 0) allFinished = false;
        if (o.specChip) ++puzzles;
    });
    inFlight = puzzles;
    if (allFinished) TOdpad::randomizeAll();
}

void _drawOdpady() { walkEach(odpady, &TOdpad::draw); }

int puzzleChipsInFlight() { return inFlight; }

int shownPuzzleCount() {
    auto* engine = dynamic_cast<TM3Game*>(gameEngine());
    return (engine ? engine->puzzles : 0) + inFlight;
}

void sendBoardOff(TLevel& level) {
    odpady = std::make_shared<TEffectList<TOdpad>>();
    // Grows only for cells that are sent, so puzzle chips leave no pause. With 64 cells the last
    // one starts 189 ms after the first. A cell without a chip is sent as well and takes its turn.
    int delay = 0;
    for (int r = level.rows - 1; r >= 0; --r)
        for (int c = 0; c < level.cols; ++c) {
            const TTileRef& t = level.tileRef(r, c);
            if (t->chip && isPuzzleChip(t->chip)) continue;
            createOdpad(t, delay)->drawTilesShadow = 0;
            delay += 3;
        }
}
