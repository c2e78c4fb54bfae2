/*
 * Fills in the shared rectangles and colours; the corners x1 to y2 are a snapshot, so update() has
 * to run after creation and again after each move or resize.
 */
#include "core/dim.h"

void TDim::update() {
    x1 = x;
    y1 = y;
    x2 = x + w;
    y2 = y + h;
}

TDimRef createDim(int x, int y, int w, int h) {
    auto d = std::make_shared<TDim>();
    d->x = float(x);
    d->y = float(y);
    d->w = float(w);
    d->h = float(h);
    return d;
}

TDimRef createSimpleDim(int x, int y) {
    auto d = std::make_shared<TDim>();
    d->x = float(x);
    d->y = float(y);
    return d;
}

TRGBRef createRGB(int r, int g, int b) {
    auto c = std::make_shared<TRGB>();
    c->r = r;
    c->g = g;
    c->b = b;
    return c;
}
