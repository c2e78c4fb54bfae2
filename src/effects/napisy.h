// Big flying captions: a line of large text slides onto the screen, drifts,
// then flies off while fading (the match type and level number at a level's
// start).
#pragma once

#include "core/dim.h"
#include "effects/list.h"
#include "platform/platform.h"

#include <array>
#include <memory>
#include <string>

class TFlyingNapis {
public:
    std::string txt;
    float x = 0, y = 0;
    float dx = 0, sx = 0;
    float per = 0;
    float moveSide = 0;
    TRGBRef rgb;
    std::string state;
    plat::FontRef myFont;
    int startTime = 0;

    // 72 px (0) and 120 px (1) of gfx/fonts/font.ttf.
    static std::array<plat::FontRef, 2> font;

    virtual ~TFlyingNapis() = default;
    virtual void _update_begin();
    virtual void _update_slow();
    virtual void _update_fly_out();
    virtual void update();
    virtual void destroy();
    virtual void draw();
    // Alpha of the current phase.
    float alpha() const;

private:
    // One phase step; true when the phase is done.
    bool step(float rate, bool eased);
    void nextPhase(const char* next, float further);
};
using TFlyingNapisRef = std::shared_ptr<TFlyingNapis>;

extern TEffectListRef<TFlyingNapis> flyingNapisy;

void setupNapisy();
TFlyingNapisRef createFlyingNapis(const std::string& txt, int big, float x, float y, float targetX,
                                  const TRGBRef& rgb, int side, int delay);
void _updateFlyingNapisy();
void _drawFlyingNapisy();
