/*
 * Connects the effect factories and list functions to the callback tables that the board, the
 * engine and the loading code call through, so those parts need not include the effects. Each wire
 * function takes a table by reference and stores small lambdas in it. Nothing is created or loaded
 * until a callback is called. The callbacks look up the global effect lists when they run, so
 * lists replaced later are still the ones used. createEffectLists supplies those lists and touches
 * no callback.
 */
#include "effects/wiring.h"

#include "app/loading.h"
#include "app/startup.h"
#include "effects/common.h"
#include "effects/effects.h"

namespace {
// The board passes a plain TRGB, while the factories take a TRGBRef, so each call gets a colour
// object of its own instead of a link to the caller's.
TRGBRef copyOf(const TRGB& rgb) { return createRGB(rgb.r, rgb.g, rgb.b); }
}  // namespace

void wireBoardEffects() {
    TBoardEffects& b = boardEffects();
    // The callback has the delay fourth, where the factory has its list, so nullptr fills the list
    // place and selects particlesList.
    b.createScoreParticle = [](int value, float x, float y, int delay) { createScoreParticle(value, x, y, nullptr, delay); };
    b.createChipDestroyParticle = [](int x, int y, const TRGB& c, int d) { createChipDestroyParticle(x, y, copyOf(c), d); };
    b.createChipDestroyParticleNOLIGHT = [](int x, int y, const TRGB& c, int d) {
        createChipDestroyParticleNOLIGHT(x, y, copyOf(c), d);
    };
    b.createChipDestroyParticle3 = [](int x, int y, const TRGB& c, int d) { createChipDestroyParticle3(x, y, copyOf(c), d); };
    b.createChipDestroyParticle4 = [](int x, int y, const TRGB& c, int d) { createChipDestroyParticle4(x, y, copyOf(c), d); };
    b.createPowerUpActivateParticle = [](int x, int y, const TRGB& c, int d) {
        createPowerUpActivateParticle(x, y, copyOf(c), d);
    };
    // Here nullptr is the colour, which draws white; the list is left at its default.
    b.createBigBlastParticle = [](float x, float y, int delay) { createBigBlastParticle(x, y, delay, nullptr); };
    b.createPlateParticles = [](int kind, float x, float y, float w, float h) { createPlateParticles(kind, x, y, w, h); };
    b.createChainParticles = [](float x, float y) { createChainParticles(x, y); };
    b.createOdpad2 = [](const TTileRef& t, int delay) { createOdpad2(t, delay); };
    b.createOdpad = [](const TTileRef& t, int delay) { createOdpad(t, delay); };
    b.createSpecOdpad = [](const TTileRef& t, int delay) { createSpecOdpad(t, delay); };
    b.createOdpadReplace = [](const TTileRef& t, const TChipDataRef& kind) { createOdpadReplace(t, kind); };
    b.createFlyingTile = [](const TTileRef& t) { createFlyingTile(t); };
    b.createFlyingRes = [](int x, int y, const TChipDataRef& kind, int slot, int delay) {
        createFlyingRes(x, y, kind, slot, delay);
    };
    b.createChipFantom = [](const TChipRef& chip) { createChipFantom(chip); };
}

void wireEngineEffects() {
    TEngineHooks& h = engineHooks();
    // The engine gets the ghost back from this callback, while the board's callback of the same
    // name drops it.
    h.createChipFantom = [](const TChipRef& chip) -> TGhostRef { return createChipFantom(chip); };
    h.updateChipFantoms = [] { _updateChipFantoms(); };
    h.drawChipFantoms = [] { _drawChipFantoms(); };
    h.createTextParticle = [](int kind, float x, float y) { createTextParticle(kind, x, y); };
    h.createNumberAndTextParticle2 = [](int number, int kind, float x, float y) {
        createNumberAndTextParticle2(number, kind, x, y);
    };
    // Reads the global list on each call, so odpady must hold a list by the time the engine asks.
    h.debrisCount = [] { return int(odpady->size()); };
    h.ghostCount = [] { return int(chipFantoms->size()); };
}

void wireEffectsLoading() {
    // Loaded: the effects' sheet is final.
    startupHooks.loaded = [] { fx::prepareSheet(); };
    TLoadingHooks& l = TLoadingScreen::hooks;
    l.setupParticles = [] { setupParticles(); };
    // TParticle::setup replaces the table's pictures, so packing has to follow it; the other way
    // round, the new pictures would arrive after the packing.
    l.particleSetup = [] {
        TParticle::setup();
        fx::packPictures();
    };
    l.setupNapisy = [] { setupNapisy(); };
    l.setupFireWorks = [] { setupFireWorks(); };
}

void wireEffects() {
    wireBoardEffects();
    wireEngineEffects();
    wireEffectsLoading();
}

// Puts new list objects in place instead of emptying the old ones, so code that kept a reference
// to an old list goes on seeing the old list.
void createEffectLists() {
    particlesList = std::make_shared<TParticleList>();
    emittersList = std::make_shared<TEffectList<TEmitter>>();
    chipFantoms = std::make_shared<TEffectList<TChipFantom>>();
    flyingTiles = std::make_shared<TEffectList<TFlyingTile>>();
    captionsList = std::make_shared<TEffectList<TCaption>>();
    odpady = std::make_shared<TEffectList<TOdpad>>();
    flyingNapisy = std::make_shared<TEffectList<TFlyingNapis>>();
    flyingPuzzlesList = std::make_shared<TEffectList<TFlyingPuzzle>>();
    flyingResList = std::make_shared<TEffectList<TFlyingRes>>();
    TFireWork::fireworksList = std::make_shared<TEffectList<TFireWork>>();
}
