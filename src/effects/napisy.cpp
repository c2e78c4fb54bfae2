/*
 * Runs large captions through three phases named by state: BEGIN slides in, SLOW-MODE drifts and
 * FLY-OUT leaves. update() picks the phase method, step() moves x between sx and dx, and
 * nextPhase() sets up the following stretch. When the last phase is done the caption removes
 * itself from flyingNapisy. setupNapisy() must run before captions are created, because each takes
 * its font at creation.
 */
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
    // Only the value 1 selects the larger font; any other gives the smaller one.
    c->myFont = TFlyingNapis::font[big == 1 ? 1 : 0];
    flyingNapisy->append(c);
    return c;
}

// side should be 1 or -1 and point towards targetX. From -200 to 512 with side 1, the text covers
// 712 and stops at 512; with side -1 it would cover the same 712 to the left. Easing makes it
// start fast and settle.
bool TFlyingNapis::step(float rate, bool eased) {
    per = std::min(1.0f, per + rate * delta);
    // The distance comes from the phase's ends, the direction from moveSide alone.
    x = sx + (eased ? fx::sinDeg(90 * per) : per) * std::fabs(dx - sx) * moveSide;
    return per == 1;
}

// The new phase starts where the text stands. After stopping at 512 with moveSide 1, a further 200
// gives the stretch 512 to 712, and the next 600 ends at 1312. per returns to 0 together with the
// change of state, since alpha() reads both.
void TFlyingNapis::nextPhase(const char* next, float further) {
    state = next;
    sx = x;
    dx = dx + further * moveSide;
    per = 0;
}

// At these rates the phases last about 20, 100 and 20 units of delta.
void TFlyingNapis::_update_begin() {
    if (step(0.05f, true)) nextPhase("SLOW-MODE", 200);
}

void TFlyingNapis::_update_slow() {
    if (step(0.01f, false)) nextPhase("FLY-OUT", 600);
}

void TFlyingNapis::_update_fly_out() {
    if (step(0.05f, false)) destroy();
}

void TFlyingNapis::update() {
    if (fx::now() < startTime) return;
    if (state == "BEGIN") _update_begin();
    else if (state == "SLOW-MODE") _update_slow();
    else if (state == "FLY-OUT") _update_fly_out();
}

void TFlyingNapis::destroy() { flyingNapisy->remove(this); }

// Both joins are smooth: BEGIN ends at 1, the drift stays at 1, and FLY-OUT starts from 1.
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
    // Half the text's size, to centre it on (x, y); the shadow below is shifted by 5 from there.
    int w = plat::textWidth(txt) / 2, h = plat::textHeight(txt) / 2;
    float a = alpha();
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.5f * a);
    plat::drawText(txt, x + 5 - float(w), y + 5 - float(h));
    plat::setAlpha(a);
    fx::setColorOf(rgb);
    plat::drawText(txt, x - float(w), y - float(h));
}

void _updateFlyingNapisy() { walkEach(flyingNapisy, &TFlyingNapis::update); }
void _drawFlyingNapisy() { walkEach(flyingNapisy, &TFlyingNapis::draw); }
