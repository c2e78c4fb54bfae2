// A matched chip's picture flying to one of the six power-up buttons of the
// game screen, charging that slot by one unit when it arrives.
#pragma once

#include "board/board.h"
#include "effects/list.h"

#include <memory>

class TFlyingRes {
public:
    TChipDataRef cd;
    int n = 0;                 // slot index 0..5
    float x = 0, y = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
    float per = 0;
    float pSpeed = 0;
    int time = 0;
    int startTime = 0;

    virtual ~TFlyingRes() = default;
    virtual void draw();
    virtual void destroy();
    virtual void generate();
    virtual void update();
};
using TFlyingResRef = std::shared_ptr<TFlyingRes>;

extern TEffectListRef<TFlyingRes> flyingResList;

// From (x, y) to power-up button "BONUS_" + bonusNo; without that button the
// resource flies to (x, y) itself and still charges the slot.
TFlyingResRef createFlyingRes(int x, int y, const TChipDataRef& cd, int bonusNo, int delay);
void _updateFlyingResources();
void _drawFlyingResources();
