/*
 * Moves jigsaw pieces along a bent path and reports each arrival through a hook.
 * createFlyingPuzzle() fixes the path and start time and adds the piece to flyingPuzzlesList;
 * update() advances per from 0 to 1, and draw() derives size, alpha and turn from that same value.
 * The hook lives in the single TEffectsGame that effectsGame() returns.
 */
#include "effects/flyingpuzzle.h"

#include "core/timing.h"
#include "effects/common.h"
#include "effects/seams.h"

TEffectListRef<TFlyingPuzzle> flyingPuzzlesList = std::make_shared<TEffectList<TFlyingPuzzle>>();

namespace {
TEffectsGame& gameInstance() {
    static TEffectsGame g;
    return g;
}
}  // namespace

TEffectsGame& effectsGame() { return gameInstance(); }
// Assigns over the existing object, so references from effectsGame() stay valid while its hooks go
// back to their defaults.
void resetEffectsGame() { gameInstance() = TEffectsGame(); }

TFlyingPuzzleRef createFlyingPuzzle(const plat::ImageRef& img, float x1, float y1, float x2, float y2, int dir,
                                    int delay) {
    auto f = std::make_shared<TFlyingPuzzle>();
    f->img = img;
    f->x = f->x1 = x1;
    f->y = f->y1 = y1;
    f->x2 = x2;
    f->y2 = y2;
    f->startTime = fx::now() + delay;
    // The control point is one corner of the box around both ends: from (100, 200) to (500, 600),
    // dir -1 bends through (500, 200), other values through (100, 600).
    if (dir == -1) {
        f->mx = x2;
        f->my = y1;
    } else {
        f->mx = x1;
        f->my = y2;
    }
    flyingPuzzlesList->append(f);
    return f;
}

void TFlyingPuzzle::update() {
    if (fx::now() < startTime) return;
    per = std::min(1.0f, per + 0.05f * delta);
    x = fx::bez(x1, mx, x2, per);
    y = fx::bez(y1, my, y2, per);
    // The exact comparison works because std::min returns 1.0f itself once per would pass it.
    if (per == 1) destroy();
}

void TFlyingPuzzle::destroy() {
    flyingPuzzlesList->remove(this);
    if (effectsGame().addDogAlpha) effectsGame().addDogAlpha();
}

// There is no check of startTime here: a waiting piece has per 0 and is drawn full size at its
// starting place.
void TFlyingPuzzle::draw() {
    plat::setColor(255, 255, 255);
    plat::setScale(1 - per, 1 - per);
    plat::setAlpha(1 - per);
    plat::setBlend(plat::Blend::Alpha);
    plat::setRotation(360 * per);
    if (img) plat::drawImage(img, x, y, 0);
}

void _updateFlyingPuzzles() { walkEach(flyingPuzzlesList, &TFlyingPuzzle::update); }
void _drawFlyingPuzzles() { walkEach(flyingPuzzlesList, &TFlyingPuzzle::draw); }
