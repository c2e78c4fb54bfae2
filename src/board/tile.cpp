/*
 * Runs one board cell: its floor, chip, chain, glint and break effect, and the drawing of them.
 * updateChip advances the chip and turns the event string it returns into matching, swap clean-up
 * or puzzle collection, while update handles the cell's own creator and timers. Effects and
 * game-screen calls go through hooks that may be unset, so they are tested before use. Several
 * methods copy the chip's shared pointer before calling into it, since the call may end with the
 * cell letting go of the chip.
 */
#include "board/tile.h"

#include "board/gamebase.h"
#include "board/level.h"
#include "core/timing.h"
#include "gui/mouse.h"
#include "sound/globalsnd.h"

#include <algorithm>
#include <cmath>

std::array<plat::ImageRef, 2> TTile::chainImg;

namespace {

int now() { return int(plat::millisecs()); }
float sinDeg(float degrees) { return float(std::sin(double(degrees) * 3.14159265358979323846 / 180.0)); }

// Cell size through the tile kind's engine.
void cellSize(const TTile& t, float& w, float& h) {
    // A caller gets 0 for both sizes when the floor kind, its engine or the settings are missing.
    w = h = 0;
    if (t.td && t.td->m3Game && t.td->m3Game->settings) {
        w = t.td->m3Game->settings->sizeX;
        h = t.td->m3Game->settings->sizeY;
    }
}

}  // namespace

TTileRef createTile(const TTileDataRef& kind) {
    auto t = std::make_shared<TTile>();
    t->setTileData(kind);
    return t;
}

TM3GameBase* TTile::boardEngine() const {
    auto l = level.lock();
    return l ? l->m3Game : nullptr;
}

int TTile::gameMatchType() const {
    // The game screen's engine takes precedence over the board's own; with neither, the match type
    // reads 0.
    if (TM3GameBase* e = gameEngine()) return e->matchType;
    if (TM3GameBase* e = boardEngine()) return e->matchType;
    return 0;
}

void TTile::resetMyLook() {
    ta = 1;
    if (chip) {
        auto ch = chip;
        ch->s = 1;
        ch->a = 1;
        ch->finishMove();
    }
}

void TTile::setChip(const TChipRef& newChip) {
    chip = newChip;
    // Keeps both directions in step: the cell holds the chip and the chip points back at the cell.
    // Assigning chip directly changes the cell's side alone, and a chip that is replaced keeps its
    // old link.
    if (newChip) newChip->tile = this;
}

void TTile::clearLayers() {
    setChip(nullptr);
    creator = 0;
    chain = 0;
}

void TTile::setMyAlpha(float alpha) {
    ta = alpha;
    if (chip) chip->setMyAlpha(alpha);
}

int TTile::canBeOver() {
    if (!chip || chip->isMoving()) return 0;
    // A chain blocks the chip under match type 0 only; other match types let a chained chip be
    // picked.
    if (gameMatchType() == 0 && chain != 0) return 0;
    return 1;
}

TTile::HitRect TTile::hitRect() const {
    float w, h;
    cellSize(*this, w, h);
    float left = centreX() - w / 2, top = centreY() - h / 2;
    // Match type 1 trims 5 pixels off each side, so a 56-pixel cell responds over 46 pixels and
    // leaves a dead gap of 10 between neighbours.
    if (gameMatchType() == 1) {
        left += 5;
        top += 5;
        w -= 10;
        h -= 10;
    }
    return {int(left), int(top), int(w), int(h)};
}

int TTile::updateOver() {
    over = 0;
    if (flying()) return 0;
    const HitRect r = hitRect();
    if (mouse.inRect(r.x, r.y, r.w, r.h)) over = 1;
    return over;
}

void TTile::checkIfPuzzle() {
    if (!chip || !chip->cd || chip->cd->puzzleChip == 0) return;
    auto l = level.lock();
    if (!l || !l->tileBelowIsEmpty(r, c)) return;
    auto ch = chip;
    ch->sendMeDown();
    // Cleared only if the cell still holds the chip that was sent down, so a chip put there during
    // the call is not lost.
    if (chip == ch) chip = nullptr;
    if (boardGame().addPuzzleTime) boardGame().addPuzzleTime(std::to_string(gameLevelTime()));
}

// Returns "" for every event but FALL, which becomes a request for the caller to check whether the
// chip can fall.
std::string TTile::updateChip() {
    if (!chip) return "";
    auto self = shared_from_this();
    auto ch = chip;   // the chip lives through its own update
    std::string ev = ch->update();
    TM3GameBase* e = boardEngine();
    if (ev == "DESTROYED") {
        if (chip == ch) chip = nullptr;
        swap = nullptr;   // a swap through this cell is over
        return "";
    }
    if (ev == "FALL") {
        ch->setState("");
        return "CHECK-IF-CAN-FALL";
    }
    if (ev == "LANDED") {
        ch->setState("");
        checkIfPuzzle();
        if (e) e->_isLandedMatch(self);
        return "";
    }
    if (ev == "CHECK_MATCH") {
        ch->setState("");
        if (e) e->_isLandedMatch(self);
        return "";
    }
    if (ev == "END_MOVE") {
        // A chip whose kind has a non-empty typ is destroyed when its move ends, whether or not
        // the move was a swap. Other chips are checked as puzzle pieces after a plain move, or
        // matched after a swap.
        bool bonusType = ch->cd && !ch->cd->typ.empty();
        if (!e || e->_isSwap(ch.get()) == 0) {
            if (e) e->_isMatch(self);
            // The swap is settled: the cell's link to its partner ends here,
            // so later moves onto the cell are not taken for a swap.
            swap = nullptr;
            ch->setState("");
            if (bonusType) ch->destroy(0);
            else checkIfPuzzle();
        } else if (bonusType) {
            ch->setState("");
            ch->destroy(0);
        } else if (e->_isMatch(self) != 0) {
            // The pair is removed only when the swap made a match; otherwise this branch leaves
            // the chip's state and the swap link alone.
            e->_removePair(ch.get());
        }
        return "";
    }
    if (ev == "END_CHAIN") {
        ch->setState("");
        return "";
    }
    return "";
}

void TTile::updateCreator() {
    if (creator == 1 && !chip) randomMyChip();
}

void TTile::updateBlysk() {
    if (startBlysk == 0) return;
    int t = now();
    if (t > blyskTime) {
        dBlyskA = 1;
        // Moving the start time 500000 ms ahead keeps a running glint from being sent back up on
        // the next call.
        blyskTime = t + 500000;
    }
    if (blyskA < dBlyskA) {
        blyskA += 0.05f * delta;
        // Landing exactly on the end ends the glint's rise like passing it.
        if (blyskA >= dBlyskA) {
            blyskA = dBlyskA;
            dBlyskA = 0;
        }
    }
    // Not an else: the call that reaches the peak sets the target to 0 and takes the first step
    // down at once. Reaching 0 clears startBlysk, which ends the glint.
    if (blyskA > dBlyskA) {
        blyskA -= 0.05f * delta;
        if (blyskA <= dBlyskA) {
            blyskA = dBlyskA;
            startBlysk = 0;
        }
    }
}

void TTile::_updateDestroy() {
    int t = now();
    // With a delay of 200 ms requested at time 1000, nothing happens before 1200, bursts follow
    // more than 15 ms apart, and the state is cleared once the time passes 1500.
    if (t < destroyTime) return;
    if (t > partTime) {
        partTime = t + 15;
        generateDestroyParticlesBomb();
    }
    if (t > destroyUseTime) specState = "";
}

void TTile::updateSpecState() {
    if (specState == "DESTROY") _updateDestroy();
}

void TTile::update() {
    // Holds the cell alive until all three steps are done; the cell must already be owned by a
    // shared pointer, or this throws.
    auto self = shared_from_this();
    updateCreator();
    updateBlysk();
    updateSpecState();
}

void TTile::generateDestroyParticlesBomb() {
    auto& fx = boardEffects();
    float x = centreX(), y = centreY();
    for (int i = 0; i < 5; ++i) {
        int px = int(x + float(plat::rand(-3, 3)));
        int py = int(y + float(plat::rand(-3, 3)));
        int v = plat::rand(200, 255);
        if (fx.createChipDestroyParticle3) fx.createChipDestroyParticle3(px, py, TRGB{v, v, 0}, -500);
    }
    for (int i = 0; i < 5; ++i) {
        int px = int(x + float(plat::rand(-3, 3)));
        int py = int(y + float(plat::rand(-3, 3)));
        int v = plat::rand(200, 255);
        if (fx.createChipDestroyParticle4) fx.createChipDestroyParticle4(px, py, TRGB{v, 0, 0}, -500);
    }
}

void TTile::generateDestroyParticles(int delay, int kind) {
    int t = now();
    destrType = kind;
    specState = "DESTROY";
    destroyTime = t + delay;
    destroyUseTime = t + delay + 300;
}

void TTile::randomMyChip() {
    TM3GameBase* e = boardEngine();
    // A hole takes no chip: a creator there would drop chips outside the board.
    if (!e || isHole()) return;
    TChipRef nc = e->getRandomChip();
    if (!nc) return;
    setChip(nc);
    // The chip is placed before its state changes, so its link to this cell is already set.
    nc->setState("MOVE-SHOW");
}

int TTile::haveBonus() { return chip && chip->isBonus() ? 1 : 0; }

void TTile::destroyChip() {
    if (chip) {
        auto ch = chip;
        ch->destroy(0);
    }
}

void TTile::destroyChain() {
    // Each call takes off one layer and stops at 0, so a chain of 2 needs two calls.
    chain = std::max(chain - 1, 0);
    if (boardEffects().createChainParticles) boardEffects().createChainParticles(centreX(), centreY());
}

void TTile::matchHere() {
    int id = tileId();
    // Only floors 2 and 3 break, one step at a time: a 3 becomes 2, then 1, so it takes two
    // matches to wear down. Each step adds one to the level's tilesCount.
    if (id != 2 && id != 3) return;
    float w, h;
    cellSize(*this, w, h);
    if (boardEffects().createPlateParticles) boardEffects().createPlateParticles(id - 1, centreX(), centreY(), w, h);
    TM3GameBase* e = td->m3Game ? td->m3Game : boardEngine();
    if (e) td = e->getTileData(id - 1);
    if (auto l = level.lock()) l->tilesCount += 1;
    globalSnd.playTileBreak();
}

void TTile::chipFallDown() {
    if (!chip) return;
    auto ch = chip;
    // The state is set while the cell still holds the chip, and the local copy keeps the chip
    // alive until the method returns.
    ch->setState("FALL-DOWN");
    chip = nullptr;
}

void TTile::chipSideFallDown(int side) {
    if (!chip) return;
    auto ch = chip;
    if (side == -1) ch->setState("FALL-LEFT-DOWN");
    else if (side == 1) ch->setState("FALL-RIGHT-DOWN");
    chip = nullptr;
}

// ------------------------------------------------------------------ drawing
void TTile::draw(int force) {
    if (flying() || !td) return;
    float x = centreX(), y = centreY();
    drawOnlyTile(force, 1);
    drawPoblysk();
    if (oznaczony == 1) {
        plat::setBlend(plat::Blend::Light);
        // The sine eases the 0..1 pulse, giving an opacity between 0.2 and 0.5 of the cell's own:
        // a pulse of 0.5 gives about 0.41.
        plat::setAlpha(ta * (0.2f + 0.3f * sinDeg(90 * gameOznP())));
        plat::setColor(255, 255, 255);
        td->draw(int(x), int(y), 0, force);
        // Normal blending is put back so that later drawing is not brightened too.
        plat::setBlend(plat::Blend::Alpha);
    }
    if (oznacz == 1) {
        plat::setAlpha(0.4f);
        plat::setColor(255, 0, 0);
        plat::drawRect(x - 20, y - 20, 40, 40);
    }
}

void TTile::drawPoblysk() {
    // Nothing shows at opacity 0; skipping it keeps the board in one batch.
    if (!td || blyskA == 0) return;
    plat::setBlend(plat::Blend::Light);
    plat::setAlpha(0.3f * sinDeg(90 * blyskA));
    plat::setColor(255, 255, 255);
    plat::setScale(1, 1);
    td->draw(int(centreX()), int(centreY()), 0, 0);
    plat::setBlend(plat::Blend::Alpha);
}

void TTile::drawBlysk(float strength) {
    if (tileId() < 2) return;
    // The cell's own glint takes precedence, so the two highlights are never laid over each other.
    if (blyskA != 0 || strength == 0) return;
    plat::setBlend(plat::Blend::Light);
    plat::setAlpha(0.3f * sinDeg(90 * strength));
    plat::setColor(255, 255, 0);
    plat::setScale(1, 1);
    td->draw(int(centreX()), int(centreY()), 0, 0);
    plat::setBlend(plat::Blend::Alpha);
}

void TTile::drawChip() {
    if (flying() || !chip || isHole()) return;
    // The hint on show draws this chip itself; drawing it here as well would show it twice.
    if (gameHintHolds(chip.get())) return;
    chip->draw(centreX(), centreY(), over);
}

void TTile::drawChip_EDITOR() {
    if (flying() || !chip || isHole()) return;
    chip->draw_EDITOR(centreX(), centreY(), over);
}

void TTile::drawChain() {
    // Nothing shows on a hole: a lock there would hang outside the board.
    if (flying() || chain == 0 || isHole()) return;
    // A chain of 2 takes the second image, any other non-zero count the first.
    const plat::ImageRef& img = chainImg[chain == 2 ? 1 : 0];
    plat::setAlpha(ta);
    plat::setRotation(0);
    plat::setScale(1, 1);
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    if (img) plat::drawImage(img, centreX(), centreY(), 0);
}

void TTile::drawOnlyTile(int force, int shadow) {
    if (!td) return;
    float x = centreX(), y = centreY();
    plat::setScale(1, 1);
    plat::setRotation(0);
    // The shadow is the same floor in black at 40% of the cell's opacity, 3 pixels right and down.
    // It has to come first so that the floor covers all but its edge.
    if (shadow == 1) {
        plat::setAlpha(ta * 0.4f);
        plat::setColor(0, 0, 0);
        td->draw(int(x + 3), int(y + 3), 0, force);
    }
    plat::setColor(255, 255, 255);
    plat::setAlpha(ta);
    td->draw(int(x), int(y), 0, force);
}
