// A bobbing pointer arrow: the game screen's swap hint uses two, and the
// tutorial points with them too. It fades in, bobs 25 px along its rotation
// + 90 degrees and pulses in scale; a target of 0 fades it out.
#pragma once

#include "board/board.h"
#include "platform/platform.h"

#include <array>
#include <memory>

class TArrow {
public:
    float x = 0, y = 0;
    float rot = 0;            // degrees
    int n = 0;                // picture 0 or 1
    float a = 0, dA = 1;      // opacity and its target
    float p = 0, dP = 1;      // bob phase and its target
    TChipRef myObject;        // chip to follow, 40 px above it

    // "gfx/gui/tutorial/arrow.png" and "arrow2.png".
    static std::array<plat::ImageRef, 2> img;
    static void loadImages();

    void update();
    void draw() const;
};
using TArrowRef = std::shared_ptr<TArrow>;
