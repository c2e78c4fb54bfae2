// The game screen's effect seam on the effect lists.
#include "effects/common.h"
#include "effects/effects.h"
#include "game/maingame.h"
#include "board/board.h"
#include "profiles/manager.h"

namespace {

// Puts a new empty list in place of the old one instead of emptying it, so whoever still holds the
// old list keeps its contents.
template <class T>
void renew(TEffectListRef<T>& list) {
    list = std::make_shared<TEffectList<T>>();
}

}  // namespace

// The lambdas capture nothing and look the global lists up when called, so they go on working
// after a list is renewed. The level flow tests a hook before calling it, and an unset count reads
// as 0.
void wireGameEffects() {
    TGameEffects& f = gameEffects();
    f.newFlyingTiles = [] { renew(flyingTiles); };
    f.newOdpady = [] { renew(odpady); };
    f.newFlyingResources = [] { renew(flyingResList); };
    f.newParticles = [] { particlesList = std::make_shared<TParticleList>(); };
    f.newChipFantoms = [] { renew(chipFantoms); };
    f.newFlyingNapisy = [] { renew(flyingNapisy); };
    f.updateFlyingTiles = [] { _updateFlyingTiles(); };
    f.updateOdpady = [] { _updateOdpady(); };
    f.updateEmitters = [] { _updateEmitters(); };
    f.updateParticles = [] { _updateParticles(); };
    f.updateFlyingResources = [] { _updateFlyingResources(); };
    f.updateFlyingNapisy = [] { _updateFlyingNapisy(); };
    f.drawFlyingTiles = [] { _drawFlyingTiles(); };
    f.drawOdpady = [] { _drawOdpady(); };
    f.drawParticles = [] { _drawParticles(); };
    f.drawFlyingResources = [] { _drawFlyingResources(); };
    f.drawFlyingNapisy = [] { _drawFlyingNapisy(); };
    // The list must exist by the time this is asked. The intro leaves BEGIN1 only once the count
    // is 0.
    f.flyingTileCount = [] { return int(flyingTiles->size()); };
    f.emitterCount = [] { return int(emittersList->size()); };
    f.flyingNapisCount = [] { return int(flyingNapisy->size()); };
    f.captionCount = [] {
        int n = 0;
        // Text particles share the list with the others, so the type of each is tested.
        // roomForTip() holds a card back while the count is above 0.
        if (particlesList) particlesList->walk([&](TParticle& p) { n += dynamic_cast<TTextParticle*>(&p) ? 1 : 0; });
        return n;
    };
    f.shownPuzzleCount = [] { return shownPuzzleCount(); };
    f.flyTile = [](const TTileRef& tile, const TTileFlight& plan) {
        auto t = createFlyingTile(tile);
        if (!t) return;
        switch (plan.route) {
        case TTileFlight::FlyInSimple: t->setFlyInSimple(plan.x, plan.y); break;
        case TTileFlight::FlyInSimple1: t->setFlyInSimple1(plan.x, plan.y); break;
        case TTileFlight::FlyInSimple2: t->setFlyInSimple2(plan.x, plan.y); break;
        case TTileFlight::FlyingIn: t->setFlyingIn(plan.x, plan.y); break;
        case TTileFlight::FlyingOut: t->setFlyingOut(plan.x, plan.y); break;
        }
        // The route comes first, as it gives the position to count from. The plan's speed and
        // times are written last and so stand over whatever a route setter put there.
        if (plan.placeAtStart) t->countPosition();
        t->speed = plan.speed;
        t->startTime = plan.startTime;
        t->drawWhenBeforeTime = plan.drawWhenBeforeTime;
        t->rotate = plan.rotate;
    };
    f.createFlyingNapis = [](const std::string& txt, int big, float x, float y, float targetX, const TRGB& rgb,
                             int side, int delay) {
        createFlyingNapis(txt, big, x, y, targetX, createRGB(rgb.r, rgb.g, rgb.b), side, delay);
    };
    f.refillOdpad = [](const TTileRef& tile, int delay) {
        // sendAllToOdpady() raises the delay by 3 for each tile sent, so the third one comes with
        // 6.
        if (auto d = createOdpad(tile, delay)) d->drawTilesShadow = 0;
    };
    f.createBonusEmitter = [](const TTileRef& tile, float x, float y, int delay, int duration,
                              const std::vector<TChipRef>& next, int interval) {
        // The emitter gets its own copy of the chips, so the caller's vector may change or go away
        // while it runs.
        createBonusEmitter(tile, x, y, delay, duration, std::make_shared<std::vector<TChipRef>>(next), interval);
    };
    f.packLater = [](const plat::ImageRef& img) { fx::packLater(img); };
    f.destroyChipFantoms = [] {
        // The win state calls this every frame until the board has faded, so destroy() has to bear
        // being repeated on the same item.
        for (auto& g : chipFantoms->items()) g->destroy();
    };
}

// Order matters: the hooks are wired before the setups that may use them, and mainGame comes after
// the level manager. A new setup that hands pictures to packLater belongs above the packing step.
void setupGameScreenAlone() {
    TProfileManager::getPaths();
    wireEffects();
    wireMainGame();
    LoadBackGrounds();
    setupParticles();
    TParticle::setup();
    setupNapisy();
    setupPowerUps();
    levelManager.setup();
    mainGame.setup();
    fx::packPictures();   // the loading screen's last step
    plat::trimMemory();
}
