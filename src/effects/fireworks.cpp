/*
 * Launches a blast as separate sparks, then moves, fades and removes them frame by frame.
 * createFireWorksBlast() aims the sparks, createFireWork() sets their fall and fade time, and
 * make() puts them in fireworksList, the shared list that updateAll() and drawAll() walk.
 * setupFireWorks() has to run before anything shows, because draw() skips a spark whose picture is
 * null.
 */
#include "effects/fireworks.h"

#include "app/folders.h"
#include "core/timing.h"
#include "effects/common.h"
#include "sound/globalsnd.h"

TEffectListRef<TFireWork> TFireWork::fireworksList = std::make_shared<TEffectList<TFireWork>>();
std::array<plat::ImageRef, 2> TFireWork::img;

TFireWorkRef TFireWork::make() {
    auto f = std::make_shared<TFireWork>();
    fireworksList->append(f);
    return f;
}

void setupFireWorks() {
    // Two of the particles' pictures: decorations like them.
    TFireWork::img[0] = fx::loadDecoration(bdir + "gfx/particles/3.png");
    TFireWork::img[1] = fx::loadDecoration(bdir + "gfx/particles/1.png");
    fx::packPictures();
}

TFireWorkRef createFireWork(float x, float y, float ax, float ay, const TRGBRef& rgb) {
    auto f = TFireWork::make();
    f->x = x;
    f->y = y;
    f->ax = ax;
    f->ay = ay;
    f->rgb = rgb;
    f->time = fx::now() + plat::rand(1000, 2000);
    // Added to the vertical speed on every update, so a spark launched upwards slows, stops and
    // then falls.
    f->ady = plat::rndf(0.03f, 0.05f);
    f->adx = 0;
    return f;
}

void createFireWorksBlast(float x, float y) {
    globalSnd.playFireWork();
    // The angles run 1, 4, 7 and so on up to 358, three degrees apart.
    for (int angle = 1; angle <= 360; angle += 3) {
        float speed = plat::rndf(2.0f, 3.0f);
        TRGBRef colour = createRGB(plat::rand(0, 255), plat::rand(0, 255), plat::rand(0, 255));
        float th = float(angle);
        float jx = float(plat::rand(-5, 5)), jy = float(plat::rand(-5, 5));
        createFireWork(x + jx, y + jy, fx::cosDeg(th) * speed, fx::sinDeg(th) * speed, colour);
    }
}

// Position moves by the current speed before the speed itself changes. Once the clock is past
// time, alpha drops by 0.002 per unit of delta, so a spark at full alpha needs 500 more units to
// vanish.
void TFireWork::update() {
    x += ax * delta;
    y += ay * delta;
    ax += adx * delta;
    ay += ady * delta;
    rot += 3 * delta;
    if (fx::now() > time) {
        a -= 0.002f * delta;
        if (a < 0) {
            a = 0;
            destroy();
        }
    }
}

void TFireWork::draw() {
    plat::ImageRef picture = n >= 0 && n < int(img.size()) ? img[size_t(n)] : nullptr;
    if (!picture) return;
    plat::setBlend(plat::Blend::Light);
    plat::setAlpha(a);
    plat::setScale(1, 1);
    plat::setRotation(rot);
    fx::setColorOf(rgb);
    plat::drawImage(picture, x, y, 0);
}

// When update() calls this inside a walk, the walk's own reference keeps the spark alive until
// update() returns.
void TFireWork::destroy() { fireworksList->remove(this); }

void TFireWork::updateAll() { walkEach(fireworksList, &TFireWork::update); }
void TFireWork::drawAll() { walkEach(fireworksList, &TFireWork::draw); }

void _updateFireWorks() { TFireWork::updateAll(); }
void _drawFireWorks() { TFireWork::drawAll(); }
