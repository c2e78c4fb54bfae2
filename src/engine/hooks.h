// What the engine needs from the layers above it (effects, game screen,
// profiles), as replaceable hooks. The game wires them at start-up; until then
// the harmless defaults below apply (also in tests, which record through them).
#pragma once

#include "core/dim.h"
#include "platform/platform.h"

#include <functional>
#include <memory>

struct TChip;

// A chip ghost of a big match: flies to the target chip and, on arrival,
// turns it into the bonus kind that the match size earns.
class TChipGhost {
public:
    int iloscMatchy = 0;
    virtual ~TChipGhost() = default;
    virtual void moveTo(const TDimRef& where, const std::shared_ptr<TChip>& target) = 0;
};
using TGhostRef = std::shared_ptr<TChipGhost>;

struct TEngineHooks {
    // Effects.
    std::function<TGhostRef(const std::shared_ptr<TChip>&)> createChipFantom;
    std::function<void()> updateChipFantoms;
    std::function<void()> drawChipFantoms;
    std::function<void(int kind, float x, float y)> createTextParticle;
    std::function<void(int n, int kind, float x, float y)> createNumberAndTextParticle2;
    // Objects in the debris list; the board is never at rest while any fly.
    std::function<int()> debrisCount;
    // Chip ghosts still flying: each may yet turn its target into a bonus
    // chip, so the board is not at rest while any fly either.
    std::function<int()> ghostCount;
    // Game screen: seconds played on the level, and the HUD font.
    std::function<int()> levelTime;
    std::function<plat::FontRef()> hudFont;
    // Active profile's quest level number; 0 when no profile is active.
    std::function<int()> questLevel;
};

TEngineHooks& engineHooks();
void resetEngineHooks();
