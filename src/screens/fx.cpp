/*
 * Forwards the result screens' effect calls to the global effect functions, changing only the
 * argument types that differ: integer coordinates become floats for the fireworks, and a TRGB
 * becomes a createRGB colour for chip particles.
 */
#include "screens/fx.h"

#include "effects/emitters.h"
#include "effects/fireworks.h"
#include "effects/flyingtile.h"
#include "effects/particles.h"

namespace resultfx {
void fireWorksBlast(int x, int y) { createFireWorksBlast(static_cast<float>(x), static_cast<float>(y)); }
void updateFireWorks() { _updateFireWorks(); }
void drawFireWorks() { _drawFireWorks(); }
void updateFlyingTiles() { _updateFlyingTiles(); }
void updateEmitters() { _updateEmitters(); }
void updateParticles() { _updateParticles(); }
void drawParticles() { _drawParticles(); }
void chipDestroyParticle(int x, int y, const TRGB& rgb, int delay) {
    createChipDestroyParticle(x, y, createRGB(rgb.r, rgb.g, rgb.b), delay);
}
}  // namespace resultfx
