// Particles: short-lived pictures that fly along a quadratic route while they
// fade and grow, in the particle lists. The plain particle draws a picture of
// the effect table (data/particles.dat); the kinds draw caption pictures,
// score digits, a number before a caption, and fragments of a breaking floor.
#pragma once

#include "core/dim.h"
#include "effects/list.h"
#include "platform/platform.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TParticle;
using TParticleRef = std::shared_ptr<TParticle>;
using TParticleList = TEffectList<TParticle>;
using TParticleListRef = std::shared_ptr<TParticleList>;

// The game's particle list; a screen may replace it with a new empty one.
extern TParticleListRef particlesList;

class TParticle {
public:
    float startA = 0, startS = 0, startR = 0;
    float a = 0, da = 0;      // current alpha, alpha at the end of life
    float s = 0, ds = 0;      // scale
    float r = 0, dr = 0;      // rotation in degrees
    int n = 0;                // picture index
    TRGBRef rgb;              // null draws white
    float x = 0, y = 0;
    int blend = 4;            // 3 alpha, 4 additive
    int startTime = 0;        // neither updated nor drawn before it
    int bornTime = 0;         // first update at or after startTime
    int lifeTime = 1;
    float lifePer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float per = 0;
    float mx = 0, my = 0;
    std::weak_ptr<TParticleList> list;

    // The effect table's pictures, index = n.
    static std::vector<plat::ImageRef> img;

    virtual ~TParticle() = default;

    // Reads the effect table and loads its pictures (replacing the table).
    static void setup();

    virtual void _updateTime();
    virtual void _updateAlpha();
    virtual void _updateScale();
    virtual void _updatePosition();
    virtual void _updateMove();
    virtual void update();
    virtual void draw();
    virtual void destroy();

    bool waiting() const;

protected:
    // One life step: time, alpha, scale, turn and move.
    void live();
    // Sets blend, rotation, colour, alpha and scale (sx, sy) for drawing.
    void applyState(float sx, float sy) const;
};

// A caption picture that pops in with a shrinking wobble.
class TTextParticle : public TParticle {
public:
    float px = 0, py = 0, p = 0;

    static std::array<plat::ImageRef, 10> txtIMg;
    // The caption pictures of gfx/captions/<lang>/.
    static const std::array<const char*, 10> captionFiles;

    static void setup();
    void update() override;
    void draw() override;
    virtual void _updatePer();
};

// "+" and the points in digit glyphs, centred on x.
class TScoreParticle : public TTextParticle {
public:
    float wspX = 0.65f;
    std::vector<int> tab;     // 0-9 digits, 10 plus, -1 space

    static std::array<plat::ImageRef, 12> textImg;
    static constexpr float mn = 0.65f;

    static void setup();
    void draw() override;
    virtual void przeliczWpis(int value);
    virtual float countWidth();

protected:
    float glyphWidth(int g) const;
    // Draws the row centred on x, each advance times `advance`; the pen's end.
    float drawGlyphs(float advance);
    static void fillTab(std::vector<int>& tab, const std::string& text);
};

// The digits of a number followed by a caption picture.
class TNumberAndTextParticle : public TScoreParticle {
public:
    void draw() override;
    void przeliczWpis(int value) override;
};

// Loaded, never made: its own digit glyphs of gfx/particles/cyfry1/.
class TNumberParticle : public TTextParticle {
public:
    float wspX = 0.65f;
    std::vector<int> tab;
    static std::array<plat::ImageRef, 12> textImg;
    static constexpr float mn = 0.65f;
    static void setup();
};

// One 7x7 fragment of a breakable floor.
class TPlateParticle : public TParticle {
public:
    int frame = 0;
    static std::array<plat::ImageRef, 3> image;
    static void setupPlates();
    void draw() override;
};

void _updateParticles(const TParticleListRef& list = nullptr);
void _drawParticles(const TParticleListRef& list = nullptr);
void clearParticles(const TParticleListRef& list = nullptr);
// Every particle picture, in the loading screen's order.
void setupParticles();

// ---------------------------------------------------------------- factories
// A delay of 0 or less starts the particle at once. A null list is
// particlesList; a null colour is white.
TParticleRef createParticle(int n, float x1, float y1, float x2, float y2, float mx, float my,
                            const TRGBRef& rgb, float startA, float da, float startS, float ds,
                            float startR, float dr, int blend, int delay, int lifeTime,
                            const TParticleListRef& list = nullptr);
TParticleRef createChipDestroyParticle(int x, int y, const TRGBRef& rgb, int delay);
TParticleRef createChipDestroyParticleNOLIGHT(int x, int y, const TRGBRef& rgb, int delay);
TParticleRef createChipDestroyParticle1(int x, int y, const TRGBRef& rgb, int delay);
TParticleRef createChipDestroyParticle2(int x, int y, const TRGBRef& rgb, int delay);
TParticleRef createChipDestroyParticle3(int x, int y, const TRGBRef& rgb, int delay);
TParticleRef createChipDestroyParticle4(int x, int y, const TRGBRef& rgb, int delay);
TParticleRef createChipDestroyParticle5(int x, int y, const TRGBRef& rgb, int delay);
TParticleRef createPowerUpActivateParticle(int x, int y, const TRGBRef& rgb, int delay);
TParticleRef createShowDogParticle(int x, int y, int delay);
TParticleRef createChipFireParticle(int x1, int y1, int x2, int y2, int delay);
TParticleRef createBigBlastParticle(float x, float y, int delay, const TRGBRef& rgb,
                                    const TParticleListRef& list = nullptr);
TParticleRef createBlastParticle(float x, float y, int delay, const TRGBRef& rgb,
                                 const TParticleListRef& list = nullptr);
void createChainParticles(float x, float y);
void createPlateParticles(int kind, float x, float y, float w = 0, float h = 0);
std::shared_ptr<TScoreParticle> createScoreParticle(int value, float x, float y,
                                                    const TParticleListRef& list = nullptr, int delay = 0);
// Null when a praise caption (n < 4) would stand within 90 px of a caption,
// score or number particle already in the list.
std::shared_ptr<TTextParticle> createTextParticle(int n, float x, float y, const TParticleListRef& list = nullptr);
std::shared_ptr<TNumberAndTextParticle> createNumberAndTextParticle2(int number, int n, float x, float y,
                                                                     const TParticleListRef& list = nullptr);
std::shared_ptr<TNumberAndTextParticle> createNumberAndTextParticle(int number, int n, float x, float y,
                                                                    const TParticleListRef& list = nullptr);
// Makes nothing.
TParticleRef createNumberParticle();
