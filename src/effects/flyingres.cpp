/*
 * Carries a chip's picture to a power-up button, trailing particles on the way. createFlyingRes()
 * picks a random detour and looks up the button once, so a button that moves later is not
 * followed. update() then drives the flight, and destroy() charges the slot, leaves flyingResList
 * and sets off a last burst.
 */
#include "effects/flyingres.h"

#include "core/timing.h"
#include "effects/common.h"
#include "effects/particles.h"

TEffectListRef<TFlyingRes> flyingResList = std::make_shared<TEffectList<TFlyingRes>>();

TFlyingResRef createFlyingRes(int x, int y, const TChipDataRef& cd, int bonusNo, int delay) {
    auto f = std::make_shared<TFlyingRes>();
    f->x1 = float(x);
    f->y1 = float(y);
    // The detour bends towards the top right (x 924 to 1023, y 1 to 100) or the bottom left (x 1
    // to 100, y 668 to 767), chosen at random.
    if (plat::rand(0, 1) == 1) {
        f->mx = float(1024 - plat::rand(1, 100));
        f->my = float(plat::rand(1, 100));
    } else {
        f->mx = float(plat::rand(1, 100));
        f->my = float(768 - plat::rand(1, 100));
    }
    TGuiObjectRef button = gameGuiItem("BONUS_" + std::to_string(bonusNo));
    if (button && button->dim) {
        f->x2 = button->dim->x;
        f->y2 = button->dim->y;
    } else {
        f->x2 = f->x1;
        f->y2 = f->y1;
    }
    f->pSpeed = plat::rndf(0.01f, 0.015f);
    // Kept zero-based; destroy() adds the 1 back when it asks for the slot.
    f->n = bonusNo - 1;
    f->cd = cd;
    f->startTime = fx::now() + delay;
    flyingResList->append(f);
    return f;
}

void TFlyingRes::update() {
    if (fx::now() < startTime) return;
    // With pSpeed between 0.01 and 0.015 a flight takes about 67 to 100 units of delta.
    per = std::min(1.0f, per + pSpeed * delta);
    x = fx::bez(x1, mx, x2, per);
    y = fx::bez(y1, my, y2, per);
    int t = fx::now();
    // Emits at most one burst per frame, and the next only after more than 50 clock units, so the
    // trail does not thicken with the frame rate.
    if (t > time) {
        time = t + 50;
        generate();
    }
    if (per == 1) destroy();
}

void TFlyingRes::generate() {
    TRGBRef rgb = cd ? cd->rgb : nullptr;
    for (int i = 0; i < 4; ++i) createChipDestroyParticle5(int(x), int(y), rgb, 0);
}

// generate() still reads x, y and cd after the removal. That holds when update() calls this, since
// the walk keeps a reference to the element it visits.
void TFlyingRes::destroy() {
    if (TPowerUp* slot = gamePowerUpSlot(n + 1)) slot->addData(1);
    flyingResList->remove(this);
    generate();
}

void TFlyingRes::draw() {
    if (!cd || !cd->gfx) return;
    plat::setColor(0, 0, 0);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setAlpha(0.4f);
    // The shadow goes first, black and offset by 3, so that the picture covers it.
    plat::drawImage(cd->gfx, x + 3, y + 3, 0);
    plat::setAlpha(1);
    plat::setColor(255, 255, 255);
    plat::drawImage(cd->gfx, x, y, 0);
}

void _updateFlyingResources() { walkEach(flyingResList, &TFlyingRes::update); }
void _drawFlyingResources() { walkEach(flyingResList, &TFlyingRes::draw); }
