/*
 * Holds the one set of hooks that the whole engine shares, and can put it back to its defaults.
 */
#include "engine/hooks.h"

namespace {
TEngineHooks makeDefaults()
{
    // Each hook gets a callable, because calling an empty std::function throws.
    TEngineHooks h;
    h.createChipFantom = [](const std::shared_ptr<TChip>&) { return TGhostRef(); };
    h.updateChipFantoms = [] {};
    h.drawChipFantoms = [] {};
    h.createTextParticle = [](int, float, float) {};
    h.createNumberAndTextParticle2 = [](int, int, float, float) {};
    h.debrisCount = [] { return 0; };
    h.ghostCount = [] { return 0; };
    h.levelTime = [] { return 0; };
    h.hudFont = [] { return plat::FontRef(); };
    h.questLevel = [] { return 0; };
    return h;
}
TEngineHooks hooks = makeDefaults();
}  // namespace

TEngineHooks& engineHooks() { return hooks; }
void resetEngineHooks() { hooks = makeDefaults(); }
