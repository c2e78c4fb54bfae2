// Fireworks of the level-won screen: rings of 120 coloured sparks that fly
// out, fall, spin and slowly fade. Every spark made is in the type's list
// until it has faded out.
#pragma once

#include "core/dim.h"
#include "effects/list.h"
#include "platform/platform.h"

#include <array>
#include <memory>

class TFireWork;
using TFireWorkRef = std::shared_ptr<TFireWork>;

class TFireWork {
public:
    int time = 0;              // fading starts once the clock is past it
    float x = 0, y = 0;
    float ax = 0, ay = 0;
    float ady = 0, adx = 0;
    float dcAx = 0;
    TRGBRef rgb;
    float a = 1.0f;
    int n = 0;
    float rot = 0;

    static TEffectListRef<TFireWork> fireworksList;
    static std::array<plat::ImageRef, 2> img;

    virtual ~TFireWork() = default;
    // A new spark, already at the end of fireworksList.
    static TFireWorkRef make();

    virtual void draw();
    virtual void update();
    virtual void destroy();
    static void updateAll();
    static void drawAll();
};

void setupFireWorks();
void createFireWorksBlast(float x, float y);
TFireWorkRef createFireWork(float x, float y, float ax, float ay, const TRGBRef& rgb);
void _updateFireWorks();
void _drawFireWorks();
