// Rectangle and colour values shared by the whole program. Both are plain
// objects held by shared pointer: a change through one holder is seen by all.
#pragma once

#include <memory>

struct TChip;   // board chip (board/), only carried by reference here

struct TDim {
    // Declared order kept: height before width.
    float x = 0, y = 0, h = 0, w = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // box corners; follow x/y/w/h only via update()
    std::shared_ptr<TChip> ch;

    // x1 = x, y1 = y, x2 = x + w, y2 = y + h. No reordering of negative sizes.
    void update();
};
using TDimRef = std::shared_ptr<TDim>;

// Width before height; the corners stay 0 (no update()).
TDimRef createDim(int x, int y, int w, int h);
// A point, or a box whose size is filled in later.
TDimRef createSimpleDim(int x, int y);

struct TRGB {
    int r = 255, g = 255, b = 255;
};
using TRGBRef = std::shared_ptr<TRGB>;

// Channels stored unchanged, no clamping.
TRGBRef createRGB(int r, int g, int b);
