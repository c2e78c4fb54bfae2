/*
 * Runs two effects on lists of their own: fire-spraying hops that destroy chips one after another,
 * and ghosts that glide to a target chip. A hop advances in update, and on arrival destroys the
 * chip in its cell and creates the next hop from the shared chip list. A ghost stands still until
 * moveTo gives it a route; at the end it hands over its bonus, if it has one, and leaves its list.
 */
#include "effects/emitters.h"

#include "core/timing.h"
#include "effects/common.h"
#include "effects/particles.h"
#include "engine/m3game.h"
#include "sound/globalsnd.h"

#include <cmath>

TEmitterListRef emittersList = std::make_shared<TEffectList<TEmitter>>();
TEffectListRef<TChipFantom> chipFantoms = std::make_shared<TEffectList<TChipFantom>>();

// ------------------------------------------------------------------ emitters

std::shared_ptr<TBonusEmitter> createBonusEmitter(const TTileRef& tile, float x, float y, int delay, int duration,
                                                  std::shared_ptr<std::vector<TChipRef>> nextChips, int interval) {
    if (!tile) return nullptr;
    auto e = std::make_shared<TBonusEmitter>();
    e->x1 = x;
    e->y1 = y;
    e->x2 = tile->centreX();
    e->y2 = tile->centreY();
    // The control point is below or above the start at the target's height, so the hop moves
    // vertically first: from (100, 100) to (300, 400) it bends by way of (100, 400).
    e->mx = e->x1;
    e->my = e->y2;
    e->partInterwal = interval;
    e->tile = tile;
    // The move empties only this function's own copy of the pointer; the previous hop still holds
    // the same vector.
    e->nextTiles = nextChips ? std::move(nextChips) : std::make_shared<std::vector<TChipRef>>();
    e->startTime = fx::now() + delay;
    e->lifeTime = duration;
    e->endTime = e->startTime + duration;
    globalSnd.playSzu();
    emittersList->append(e);
    return e;
}

void TBonusEmitter::update() {
    // May finish the hop and start the next one. The spray below can still run then, at the cell
    // just reached, so this object has to outlive its removal from the list.
    advance(0.05f * delta);
    int t = fx::now();
    if (t > partTime) {
        generate();
        partTime = t + partInterwal;
    }
}

void TBonusEmitter::advance(float step) {
    const float raw = per + step;
    per = std::min(1.0f, raw);
    float s = fx::sinDeg(90 * per);
    x = fx::bez(x1, mx, x2, s);
    y = fx::bez(y1, my, y2, s);
    // The hop ends on the frame it arrives, and the part of the frame past
    // its arrival is the next hop's: fifteen hops take as long at 4 frames a
    // second as at 60.
    if (per == 1) {
        // For example, per 0.98 and a step of 0.05 give raw 1.03, so the next hop starts with 0.03
        // of its route behind it.
        carry = raw - 1;
        destroy();
    }
}

void TBonusEmitter::generate() {
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 3; ++k) {
            int sx = int(x + float(plat::rand(-10, 10)));
            int sy = int(y + float(plat::rand(-10, 10)));
            int ex = int(x + float(plat::rand(-10, 10)));
            // The end points spread twice as far vertically as horizontally, which stretches the
            // fire upwards and downwards.
            int ey = int(y + float(plat::rand(-20, 20)));
            createChipFireParticle(sx, sy, ex, ey, 0);
        }
}

void TBonusEmitter::destroy() {
    if (tile && tile->chip) tile->chip->destroy(0);
    // A chip that has left the board in the meantime has no cell to fly to.
    while (nextTiles && !nextTiles->empty()) {
        // Copied before the erase, which would otherwise leave nothing to read the chip from.
        TChipRef next = nextTiles->front();
        nextTiles->erase(nextTiles->begin());
        TTileRef target = next ? next->tile.lock() : nullptr;
        if (!target) continue;
        auto hop = createBonusEmitter(target, x, y, 0, 300, nextTiles, 15);
        // It is walked from the next frame; what this frame had left goes now.
        emittersList->remove(this);
        // A long frame can finish several hops through this call: a step of 2.5 ends this hop,
        // passes on 1.5, ends the next and leaves the third at 0.5. Each hop takes at least one
        // chip off the list, so the chain ends.
        if (hop && carry > 0) hop->advance(carry);
        return;
    }
    emittersList->remove(this);
}

void _updateEmitters(const TEmitterListRef& list) {
    walkEach(list ? list : emittersList, &TEmitter::update);
}

// ---------------------------------------------------------------- chip ghosts

TChipFantomRef createChipFantom(const TChipRef& chip) {
    if (!chip || !chip->cd || !chip->tile) return nullptr;
    auto g = std::make_shared<TChipFantom>();
    // The look and place are copied, so the ghost goes on unchanged whatever happens to the chip.
    g->img = chip->cd->gfx;
    g->x = chip->screenX;
    g->y = chip->screenY;
    g->a = g->da = chip->a;
    g->s = g->ds = chip->sx;
    chipFantoms->append(g);
    return g;
}

void TChipFantom::moveTo(const TDimRef& where, const std::shared_ptr<TChip>& target) {
    x1 = x;
    y1 = y;
    x2 = where ? where->x : x;
    y2 = where ? where->y : y;
    // On the end point: a straight flight that slows into the target.
    auto toward = [](float from, float to) {
        float d = to - from;
        return from + (d > 0 ? 1.0f : d < 0 ? -1.0f : 0.0f) * std::fabs(d);
    };
    // With the control point on the end, the ghost has covered three quarters of the way at per
    // 0.5. Without a destination both ends are the current place, and it waits there until per
    // reaches 1.
    mx = toward(x1, x2);
    my = toward(y1, y2);
    dChip = target;
    per = 0;
    state = "MOVE";
}

void TChipFantom::update() {
    if (state == "MOVE") _update_move();
}

void TChipFantom::_update_move() {
    // Twenty steps of delta 1 make the flight, and the clamp lets it end on exactly 1.
    per = std::min(1.0f, per + 0.05f * delta);
    x = fx::bez(x1, mx, x2, per);
    y = fx::bez(y1, my, y2, per);
    if (per == 1) {
        if (iloscMatchy > 0) giveBonus(iloscMatchy);
        destroy();
    }
}

void TChipFantom::giveBonus(int n) {
    // The ghost holds its target weakly: if the chip is gone by now, the bonus lapses.
    TChipRef target = dChip.lock();
    if (!target) return;
    // The game screen's engine gives it, whatever engine made the ghost.
    auto* engine = dynamic_cast<TM3Game*>(gameEngine());
    if (!engine) engine = dynamic_cast<TM3Game*>(target->boardEngine());
    if (engine) engine->giveMatchBonus(target, n);
}

void TChipFantom::destroy() { chipFantoms->remove(this); }

void TChipFantom::draw() {
    plat::setAlpha(a);
    plat::setBlend(fx::blendOf(blend));
    plat::setScale(s, s);
    plat::setRotation(r);
    if (img) plat::drawImage(img, x, y);
}

void _updateChipFantoms() { walkEach(chipFantoms, &TChipFantom::update); }
void _drawChipFantoms() { walkEach(chipFantoms, &TChipFantom::draw); }
