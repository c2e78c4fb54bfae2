/*
 * Keeps a test board busy with a steady load of effects, so that each frame has about the same
 * amount to move and draw. The constructor points the shared globals at the given folder, loads a
 * board and fills the effect lists; the destructor resets that shared state and puts the old
 * folder back. In between, update() tops the lists up and advances them, and draw() paints the
 * board with the effects over it.
 */
#include "effects/busyframe.h"

#include "app/folders.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "effects/effects.h"

TBusyFrame::TBusyFrame(const std::string& folder) : engine(std::make_shared<TM3Game>()) {
    savedBdir_ = bdir;
    bdir = folder;
    if (lang.empty()) lang = "eng";
    createEffectLists();
    wireEffects();
    TM3Game* e = engine.get();
    // The hook holds a plain pointer, so it is good only while this object's engine lives.
    boardGame().engine = [e]() -> TM3GameBase* { return e; };
    engine->loadBoardData(folder);
    backGroundsList.clear();
    LoadBackGrounds();
    level = loadLevel(folder + "levels/test/swap_plain.lvl", engine.get());
    if (level) {
        level->m3Game = engine.get();
        engine->setLevel(level);
        engine->setLevelPosition(534, 406);
        engine->_updateTiles();
        engine->_updateFrameAlpha();
        level->setFrameAlpha(1);
    }
    setupParticles();
    setupNapisy();
    setupFireWorks();
    topUp();
    TRGBRef white = createRGB(255, 255, 255);
    createFlyingNapis("Swap", 1, 200, 150, 312, white, 1, 0);
    createFlyingNapis("Level 7", 0, 900, 660, 612, white, -1, 0);
}

TBusyFrame::~TBusyFrame() {
    createEffectLists();
    resetBoardEffects();
    resetBoardGame();
    resetEngineHooks();
    bdir = savedBdir_;
}

// Here n is a target, not an exact count: each round adds a whole batch, so n = 10 can end at 36
// after one plate burst. Every branch raises made, which is what ends the loop.
void TBusyFrame::spawnParticles(int n) {
    if (!level) return;
    int made = 0;
    while (made < n) {
        const TTileRef& t = level->tileRef(plat::rand(0, level->rows - 1), plat::rand(0, level->cols - 1));
        int x = int(t->centreX()), y = int(t->centreY());
        TRGBRef c = t->chip && t->chip->cd ? t->chip->cd->getRGB() : createRGB(255, 220, 120);
        switch (plat::rand(0, 9)) {
        case 0: createPlateParticles(plat::rand(1, 2), float(x), float(y)); made += 36; break;
        case 1: createChipFireParticle(x, y, x + plat::rand(-30, 30), y + plat::rand(-40, 40), 0); ++made; break;
        case 2: createScoreParticle(50 * plat::rand(1, 9), float(x), float(y), nullptr, -1); ++made; break;
        case 3: createBigBlastParticle(float(x), float(y), 0, nullptr); made += 2; break;
        case 4: createChainParticles(float(x), float(y)); made += 10; break;
        default:
            // A destroyed chip's sparks: the plain share first, then the glowing one.
            for (int i = 0; i < 3; ++i) createChipDestroyParticleNOLIGHT(x, y, c, -1);
            for (int i = 0; i < 6; ++i) createChipDestroyParticle(x, y, c, -1);
            made += 9;
        }
    }
}

// Here n counts tries: a cell without a chip yields nothing, and the next topUp() makes up the
// shortfall.
void TBusyFrame::spawnDebris(int n) {
    if (!level) return;
    for (int i = 0; i < n; ++i) {
        const TTileRef& t = level->tileRef(plat::rand(0, level->rows - 1), plat::rand(0, level->cols - 1));
        if (t->chip) createOdpad(t, plat::rand(0, 300));
    }
}

void TBusyFrame::topUp() {
    int live = int(particlesList->size());
    if (live < particles) spawnParticles(particles - live);
    // Finished falls leave to make room for new ones.
    for (auto& o : odpady->items())
        if (o->finish) {
            if (o->tile) o->tile->_flyingTile.reset();
            odpady->remove(o.get());
        }
    // Counted after the removals, so places freed above are refilled in the same call.
    int falling = int(odpady->size());
    if (falling < debris) spawnDebris(debris - falling);
    // With blasts = 2, this adds bursts until the list holds at least 240 entries.
    while (int(TFireWork::fireworksList->size()) < blasts * 120)
        createFireWorksBlast(float(plat::rand(100, 924)), float(plat::rand(30, 500)));
}

void TBusyFrame::update() {
    delta = 1;   // one reference frame per frame, whatever the clock says
    topUp();
    _updateOdpady();
    _updateEmitters();
    _updateParticles();
    _updateFlyingResources();
    _updateFlyingNapisy();
    _updateFireWorks();
}

// Later calls paint over earlier ones, so the flying captions end up on top.
void TBusyFrame::draw() {
    plat::resetDrawState();
    engine->drawBack();
    engine->draw();
    _drawFlyingTiles();
    _drawOdpady();
    _drawFireWorks();
    _drawParticles();
    _drawFlyingResources();
    _drawFlyingNapisy();
    plat::resetDrawState();
}
