/*
 * Loads the two arrow pictures once into a table all arrows share, then moves and draws single
 * arrows from it. update() only advances the opacity a and phase p by the frame time; draw() turns
 * them into alpha, scale and offset through a sine, and changes nothing in the arrow. An arrow
 * whose picture did not load is skipped silently.
 */
#include "game/arrow.h"

#include "app/ekran.h"
#include "app/folders.h"
#include "core/ownfiles.h"
#include "core/timing.h"
#include "game/util.h"

using game::sinDeg;
using game::cosDeg;

std::array<plat::ImageRef, 2> TArrow::img{};

void TArrow::loadImages() {
    const char* files[2] = {"gfx/gui/tutorial/arrow.png", "gfx/gui/tutorial/arrow2.png"};
    for (int i = 0; i < 2; ++i) {
        // A loaded picture is kept, so a repeated call only tries the missing ones again.
        if (img[size_t(i)]) continue;
        const std::string path = bdir + files[i];
        // One the game shipped is read all the same. It only points the
        // way: one that cannot be read is told once a run, and the game goes
        // on without it.
        const bool shipped = !plat::shippedName(path).empty();
        if (plat::fileType(plat::resolvePath(path)) != 1 && !shipped) continue;
        {
            plat::PictureMayFail goesOn;
            img[size_t(i)] = plat::loadImage(path);
        }
        if (img[size_t(i)]) plat::midHandleImage(img[size_t(i)]);
        else if (shipped) ownPictureMissing(path);
    }
}

void TArrow::update() {
    a = easeToward(a, dA, 0.05f, delta);
    p = easeToward(p, dP, 0.05f, delta);
    // The bob turns round only when p equals its target exactly.
    if (p == dP) dP = dP == 0 ? 1.0f : 0.0f;
}

void TArrow::draw() const {
    const auto& image = img[size_t(n & 1)];
    if (!image) return;
    float ax = x, ay = y;
    if (myObject) {
        if (auto t = game::tileOf(myObject); t && t->dim) {
            ax = t->dim->x + myObject->adx;
            ay = t->dim->y + myObject->adY - 40;
        }
    }
    const float s = sinDeg(90 * p);
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(sinDeg(90 * a));
    plat::setScale(0.9f + 0.1f * s, 0.7f + 0.3f * s);
    plat::setRotation(rot);
    // With rot 0 and s 1 the offset is 0, 25.
    plat::drawImage(image, float(int(ax)) + 25 * s * cosDeg(rot + 90), float(int(ay)) + 25 * s * sinDeg(rot + 90));
    plat::setRotation(0);
    plat::setScale(1, 1);
}
