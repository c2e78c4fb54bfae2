#include "effects/napisy.h"

#include "app/folders.h"
#include "core/fontcache.h"
#include "core/timing.h"
#include "effects/common.h"

#include <cmath>

TEffectListRef<TFlyingNapis> flyingNapisy = std::make_shared<TEffectList<TFlyingNapis>>();
std::array<plat::FontRef, 2> TFlyingNapis::font;

void setupNapisy() {
    const std::string path = bdir + "gfx/fonts/font.ttf";
    TFlyingNapis::font[0] = FMLoadImageFont(path, 72);
    TFlyingNapis::font[1] = FMLoadImageFont(path, 120);
    if (!TFlyingNapis::font[0] || !TFlyingNapis::font[1]) fx::reportOnce("Caption font missing: " + path);
}

TFlyingNapisRef createFlyingNapis(const std::string& txt, int big, float x, float y, float targetX,
                                  const TRGBRef& rgb, int side, int delay) {
    auto c = std::make_shared<TFlyingNapis>();
    c->txt = txt;
    c->x = x;
    c->y = y;
    c->rgb = rgb;
    c->sx = x;
    c->dx = targetX;
    c->state = "BEGIN";
    c->moveSide = float(side);
    c->startTime = fx::now() + delay;
    c->myFont = TFlyingNapis::font[big == 1 ? 1 : 0];
    flyingNapisy->append(c);
    return c;
}

void TFlyingNapis::_update_begin() {
    per = std::min(1.0f, per + 0.05f * delta);
    x = sx + fx::sinDeg(90 * per) * std::fabs(dx - sx) * moveSide;
    if (per == 1) {
        state = "SLOW-MODE";
        sx = x;
        dx = dx + 200 * moveSide;
        per = 0;
    }
}

void TFlyingNapis::_update_slow() {
    per = std::min(1.0f, per + 0.01f * delta);
    x = sx + per * std::fabs(dx - sx) * moveSide;
    if (per == 1) {
        state = "FLY-OUT";
        sx = x;
        dx = dx + 600 * moveSide;
        per = 0;
    }
}

void TFlyingNapis::_update_fly_out() {
    per = std::min(1.0f, per + 0.05f * delta);
    x = sx + per * std::fabs(dx - sx) * moveSide;
    if (per == 1) destroy();
}

void TFlyingNapis::update() {
    if (fx::now() < startTime) return;
    if (state == "BEGIN") _update_begin();
    else if (state == "SLOW-MODE") _update_slow();
    else if (state == "FLY-OUT") _update_fly_out();
}

void TFlyingNapis::destroy() { flyingNapisy->remove(this); }

float TFlyingNapis::alpha() const {
    if (state == "BEGIN") return per;
    if (state == "FLY-OUT") return 1 - per;
    return 1;
}

void TFlyingNapis::draw() {
    if (fx::now() < startTime) return;
    // Without the font there is nothing to draw the text with.
    if (!myFont) return;
    plat::setFont(myFont);
    plat::setScale(1, 1);
    plat::setRotation(0);
    int w = plat::textWidth(txt) / 2, h = plat::textHeight(txt) / 2;
    float a = alpha();
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.5f * a);
    plat::drawText(txt, x + 5 - float(w), y + 5 - float(h));
    plat::setAlpha(a);
    fx::setColorOf(rgb);
    plat::drawText(txt, x - float(w), y - float(h));
}

void _updateFlyingNapisy() {
    auto l = flyingNapisy;
    l->walk([](TFlyingNapis& c) { c.update(); });
}

void _drawFlyingNapisy() {
    auto l = flyingNapisy;
    l->walk([](TFlyingNapis& c) { c.draw(); });
}
