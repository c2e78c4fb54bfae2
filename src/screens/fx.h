// The effects the result screens show and keep moving: fireworks, sparks,
// the board's outro flights and the particles left over from play.
#pragma once

#include "core/dim.h"

namespace resultfx {
void fireWorksBlast(int x, int y);
void updateFireWorks();
void drawFireWorks();
void updateFlyingTiles();
void updateEmitters();
void updateParticles();
void drawParticles();
void chipDestroyParticle(int x, int y, const TRGB& rgb, int delay);
}  // namespace resultfx
