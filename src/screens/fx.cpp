#include "screens/fx.h"

namespace resultfx {
void fireWorksBlast(int, int) {}
void updateFireWorks() {}
void drawFireWorks() {}
void updateFlyingTiles() {}
void updateEmitters() {}
void updateParticles() {}
void drawParticles() {}
void chipDestroyParticle(int, int, const TRGB&, int) {}
}  // namespace resultfx
