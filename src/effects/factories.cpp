// The only way particles come into being: one maker per look, each setting
// every field that differs from a fresh particle and appending to a list.
#include "effects/common.h"
#include "effects/particles.h"

#include <cmath>

namespace {

// Hands back a reference to one of two existing pointers, so the result must not outlive the
// argument it was given.
const TParticleListRef& orDefault(const TParticleListRef& list) { return list ? list : particlesList; }

// Keeps the particle's own type, so makers of derived particles can return them without a cast.
// The particle learns its list before it joins it.
template <class P>
std::shared_ptr<P> place(std::shared_ptr<P> p, const TParticleListRef& list) {
    const TParticleListRef& l = orDefault(list);
    p->list = l;
    l->append(p);
    return p;
}

// Fills the common fields of every particle made here.
void shape(TParticle& p, int n, float x1, float y1, float x2, float y2, float mx, float my,
           const TRGBRef& rgb, float startA, float da, float startS, float ds, float startR, float dr,
           int blend, int delay, int lifeTime) {
    // Sets the route but not the current x and y; a maker that needs them right before the first
    // update sets them itself, as burst does.
    p.n = n;
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2, p.mx = mx, p.my = my;
    p.rgb = rgb;
    // The current alpha, scale and rotation begin at their start values, so they are right even
    // while the delay is still running.
    p.startA = p.a = startA;
    p.da = da;
    p.startS = p.s = startS;
    p.ds = ds;
    p.startR = p.r = startR;
    p.dr = dr;
    p.blend = blend;
    p.startTime = fx::now() + delay;
    p.lifeTime = lifeTime;
}

// One spark flying straight out of (x, y) at a random angle.
TParticleRef burst(int x, int y, const TRGBRef& rgb, int delay, int n, float radius, float startS,
                   float ds, int blend, int life) {
    // Whole degrees from 1 to 360, so a full turn is covered without counting 0 twice.
    float angle = float(plat::rand(1, 360));
    float ex = float(x) + radius * fx::cosDeg(angle);
    float ey = float(y) + radius * fx::sinDeg(angle);
    // A control point halfway along cancels the curve's quadratic part, leaving a straight line at
    // even speed. From x 100 with radius 24 at 360 degrees the end is 124 and the control 112, and
    // a quarter of the way along the spark is at 106.
    auto p = createParticle(n, float(x), float(y), ex, ey, (float(x) + ex) / 2, (float(y) + ey) / 2, rgb, 1, 0,
                            startS, ds, 0, 0, blend, delay, life);
    // Without this the spark would keep its default position until something moves it, because
    // shape fills in only the end points.
    p->x = float(x);
    p->y = float(y);
    return p;
}

// Drawn anew for each spark, so one burst mixes both values of n.
int spark() { return plat::rand(0, 1); }

}  // namespace

TParticleRef createParticle(int n, float x1, float y1, float x2, float y2, float mx, float my,
                            const TRGBRef& rgb, float startA, float da, float startS, float ds,
                            float startR, float dr, int blend, int delay, int lifeTime,
                            const TParticleListRef& list) {
    auto p = std::make_shared<TParticle>();
    // Everything is set before the particle joins a list, so a walk over that list never meets a
    // half-filled one.
    shape(*p, n, x1, y1, x2, y2, mx, my, rgb, startA, da, startS, ds, startR, dr, blend, delay, lifeTime);
    return place(p, list);
}

TParticleRef createChipDestroyParticle(int x, int y, const TRGBRef& rgb, int delay) {
    // The makers from here to createShowDogParticle all go through burst and differ only in n,
    // radius, starting scale, blend, life and, for the last, colour.
    return burst(x, y, rgb, delay, spark(), 24, 0.5f, 1, fx::BLEND_LIGHT, 500);
}
TParticleRef createChipDestroyParticleNOLIGHT(int x, int y, const TRGBRef& rgb, int delay) {
    // The same spark as above with alpha blending, which can darken what is behind it; additive
    // light can only brighten.
    return burst(x, y, rgb, delay, spark(), 24, 0.5f, 1, fx::BLEND_ALPHA, 500);
}
TParticleRef createChipDestroyParticle1(int x, int y, const TRGBRef& rgb, int delay) {
    return burst(x, y, rgb, delay, spark(), 24, 0.5f, 1, fx::BLEND_LIGHT, 300);
}
TParticleRef createChipDestroyParticle2(int x, int y, const TRGBRef& rgb, int delay) {
    return burst(x, y, rgb, delay, spark(), 24, 0.5f, 1, fx::BLEND_LIGHT, 600);
}
TParticleRef createChipDestroyParticle3(int x, int y, const TRGBRef& rgb, int delay) {
    // Fixed n and full scale from the start, with the shortest life of the group at 200 ms.
    return burst(x, y, rgb, delay, 1, 24, 1, 1, fx::BLEND_LIGHT, 200);
}
TParticleRef createChipDestroyParticle4(int x, int y, const TRGBRef& rgb, int delay) {
    return burst(x, y, rgb, delay, 1, 24, 1, 1, fx::BLEND_LIGHT, 300);
}
TParticleRef createChipDestroyParticle5(int x, int y, const TRGBRef& rgb, int delay) {
    return burst(x, y, rgb, delay, spark(), 25, 0.5f, 1, fx::BLEND_LIGHT, 500);
}
TParticleRef createPowerUpActivateParticle(int x, int y, const TRGBRef& rgb, int delay) {
    return burst(x, y, rgb, delay, spark(), 36, 0.5f, 1, fx::BLEND_LIGHT, 500);
}
TParticleRef createShowDogParticle(int x, int y, int delay) {
    int v = plat::rand(150, 255);
    // Even odds between blue and cyan, both at the same random brightness.
    TRGBRef rgb = plat::rand(0, 1) == 1 ? createRGB(0, 0, v) : createRGB(0, v, v);
    return burst(x, y, rgb, delay, spark(), 24, 0.5f, 1, fx::BLEND_LIGHT, 500);
}

TParticleRef createChipFireParticle(int x1, int y1, int x2, int y2, int delay) {
    int f = plat::rand(100, 150);
    // The cap matters from f = 128 on, where doubling would give 256 and leave the colour range.
    int red = std::min(2 * f, 255);
    // One spark in four is pure red and the others are orange: f = 120 gives (240, 0, 0) or (240,
    // 120, 12).
    TRGBRef rgb = plat::rand(0, 3) == 0 ? createRGB(red, 0, 0) : createRGB(red, f, int(float(f) * 0.1f));
    // Integer halves drop the fraction: from 10 to 15 the control is 12, not 12.5, too little to
    // bend the path visibly.
    float mx = float(x1 + (x2 - x1) / 2), my = float(y1 + (y2 - y1) / 2);
    return createParticle(2, float(x1), float(y1), float(x2), float(y2), mx, my, rgb, 1, 0, 0.5f, 1, 0, 0,
                          fx::BLEND_LIGHT, delay, 500);
}

TParticleRef createBigBlastParticle(float x, float y, int delay, const TRGBRef& rgb, const TParticleListRef& list) {
    TRGBRef c = rgb ? rgb : createRGB(255, 255, 255);
    // Start, control and end are one point, so the blast stays in place. Two layers share it, a
    // full one in alpha blending and a fainter additive one on top, but the caller gets only the
    // second.
    createParticle(7, x, y, x, y, x, y, c, 1, 0, 0.2f, 2, 0, 360, fx::BLEND_ALPHA, delay, 700, list);
    return createParticle(7, x, y, x, y, x, y, c, 0.7f, 0, 0.2f, 2, 0, 360, fx::BLEND_LIGHT, delay, 700, list);
}

TParticleRef createBlastParticle(float x, float y, int delay, const TRGBRef& rgb, const TParticleListRef& list) {
    // Null means white here, so both coloured layers below can rely on having a colour.
    TRGBRef c = rgb ? rgb : createRGB(255, 255, 255);
    int v = plat::rand(180, 250);
    auto one = [&](const TRGBRef& col, int life) {
        return createParticle(5, x, y, x, y, x, y, col, 1, 0, 0.2f, 1.5f, 0, 0, fx::BLEND_LIGHT, delay, life, list);
    };
    // Four additive layers with different lives make the blast change colour as it fades: two in
    // the caller's colour, a yellow one that goes first at 500 ms and a green one that lasts
    // longest at 800.
    one(c, 600);
    one(createRGB(v, v, 0), 500);
    one(createRGB(0, v, 0), 800);
    // The returned layer lives 700 ms, so the green one is still there for 100 ms after it ends.
    return one(c, 700);
}

void createChainParticles(float x, float y) {
    TRGBRef white = createRGB(255, 255, 255);
    for (int i = 0; i < 10; ++i) {
        float ex = x + float(plat::rand(-100, 100));
        float ey = y + float(plat::rand(100, 200));
        // The control point lies above the start and straight over the end, so each piece hops up
        // a little before it falls. From y 300 with control 240 and end 450 it peaks near 287, far
        // short of the control point.
        float my = y - float(plat::rand(50, 70));
        float dr = float(plat::rand(100, 200));
        createParticle(6, x, y, ex, ey, ex, my, white, 1, 0, 1, 1, 0, dr, fx::BLEND_ALPHA, 0, 2000);
    }
}

void createPlateParticles(int kind, float x, float y, float, float) {
    TRGBRef white = createRGB(255, 255, 255);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            auto p = std::make_shared<TPlateParticle>();
            // Numbers the pieces row by row to match their places: i = 2, j = 3 is frame 15 and
            // starts at (x, y - 7). The 36 starting points are 7 pixels apart, from 21 before the
            // centre to 14 past it.
            p->frame = 6 * i + j;
            float sx = x - 21 + 7 * float(j), sy = y - 21 + 7 * float(i);
            float ex = sx + float(plat::rand(-100, 100));
            float ey = sy + float(plat::rand(100, 200));
            float my = sy - float(plat::rand(50, 70));
            float dr = float(plat::rand(100, 200));
            // kind counts from 1 and n from 0, so a kind of 0 would give n = -1.
            shape(*p, kind - 1, sx, sy, ex, ey, ex, my, white, 1, 0, 1, 1, 0, dr, fx::BLEND_ALPHA, 0, 1200);
            // A null list means the shared particlesList.
            place(p, nullptr);
        }
}

std::shared_ptr<TScoreParticle> createScoreParticle(int value, float x, float y, const TParticleListRef& list,
                                                    int delay) {
    auto p = std::make_shared<TScoreParticle>();
    p->przeliczWpis(value);
    // Rises 40 pixels straight up at an even pace, since the control point is exactly halfway.
    shape(*p, 0, x, y, x, y - 40, x, y - 20, createRGB(255, 255, 255), 1, 0, 1, 1, 0, 0, fx::BLEND_ALPHA, delay,
          3000);
    return place(p, list);
}

std::shared_ptr<TTextParticle> createTextParticle(int n, float x, float y, const TParticleListRef& list) {
    const TParticleListRef& l = orDefault(list);
    // Texts with n below 4 give way to a text already close by in the same list, and the caller
    // then gets null. Those with n of 4 or more appear regardless.
    if (n < 4) {
        bool near = false;
        l->walk([&](TParticle& other) {
            // The walk cannot be broken off from in here, so once a neighbour is found the
            // remaining calls return at once. Other kinds of particle do not count as neighbours.
            if (near || !dynamic_cast<TTextParticle*>(&other)) return;
            // Measured to where the other text is now, not where it started. Offsets of 60 and 60
            // give about 85 and block the new text; 64 and 64 give about 90.5 and let it through.
            if (std::hypot(x - other.x, y - other.y) < 90) near = true;
        });
        if (near) return nullptr;
    }
    auto p = std::make_shared<TTextParticle>();
    shape(*p, n, x, y, x, y - 80, x, y - 40, createRGB(255, 255, 255), 1, 0, 1, 1, 0, 0, fx::BLEND_ALPHA, 250,
          2000);
    return place(p, l);
}

namespace {
std::shared_ptr<TNumberAndTextParticle> numberAndText(int number, int n, float x, float y, float scale,
                                                      const TParticleListRef& list) {
    auto p = std::make_shared<TNumberAndTextParticle>();
    p->przeliczWpis(number);
    shape(*p, n, x, y, x, y - 50, x, y - 25, createRGB(255, 255, 255), 1, 0, scale, scale, 0, 0,
          fx::BLEND_ALPHA, 0, 3000);
    // Has to come after shape, which has just written the present time here and would overwrite an
    // earlier zero.
    p->startTime = 0;
    return place(p, list);
}
}  // namespace

std::shared_ptr<TNumberAndTextParticle> createNumberAndTextParticle2(int number, int n, float x, float y,
                                                                     const TParticleListRef& list) {
    // Differs from the maker below only in scale: 2 goes in as both the start and the ds value, so
    // it holds for the whole life.
    return numberAndText(number, n, x, y, 2, list);
}

std::shared_ptr<TNumberAndTextParticle> createNumberAndTextParticle(int number, int n, float x, float y,
                                                                    const TParticleListRef& list) {
    return numberAndText(number, n, x, y, 1, list);
}

// Makes nothing and adds nothing to a list, so the result must not be dereferenced.
TParticleRef createNumberParticle() { return nullptr; }
