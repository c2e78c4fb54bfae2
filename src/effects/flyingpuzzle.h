// The pieces of a finished jigsaw flying onto the dog picture, each shrinking,
// fading and turning once; every arrival reveals a share of the dog.
#pragma once

#include "effects/list.h"
#include "platform/platform.h"

#include <memory>

class TFlyingPuzzle {
public:
    plat::ImageRef img;
    float x = 0, y = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
    float per = 0;
    int startTime = 0;

    virtual ~TFlyingPuzzle() = default;
    virtual void draw();
    virtual void update();
    virtual void destroy();
};
using TFlyingPuzzleRef = std::shared_ptr<TFlyingPuzzle>;

extern TEffectListRef<TFlyingPuzzle> flyingPuzzlesList;

// dir -1 leaves horizontally and arrives vertically; any other the reverse.
TFlyingPuzzleRef createFlyingPuzzle(const plat::ImageRef& img, float x1, float y1, float x2, float y2, int dir,
                                    int delay);
void _updateFlyingPuzzles();
void _drawFlyingPuzzles();
