// The six power-up tools: choosing, arming, targeting and applying them, and
// the pulse of the cells they mark.
#include "core/timing.h"
#include "game/maingame.h"
#include "game/util.h"
#include "gui/live.h"
#include "gui/mouse.h"
#include "sound/globalsnd.h"

#include <cmath>
#include <iostream>

using game::nowMs;

void TMainGame::useBonus(int k) {
    auto& fx = gameEffects();
    if (fx.emitterCount && fx.emitterCount() != 0) return;
    switch (k) {
    case 1: useBonus_hammer(); break;
    case 2: useBonus_bomba(); break;
    case 3: useBonus_losoweUsun(); break;
    case 4: useBonus_shuffle(); break;
    case 5: useBonus_zamienNiektore(); break;
    case 6: useBonus_VanishColor(); break;
    default: break;
    }
}

int TMainGame::toolMode(int k) {
    static constexpr int modes[7] = {0, 1, 3, 0, 0, 4, 2};
    return k >= 1 && k <= 6 ? modes[k] : 0;
}

// Each click on the button arms its tool, or puts it down again.
void TMainGame::useBonus_hammer() { tryb = tryb == toolMode(1) ? 0 : toolMode(1); }
void TMainGame::useBonus_bomba() { tryb = tryb == toolMode(2) ? 0 : toolMode(2); }
void TMainGame::useBonus_zamienNiektore() { tryb = tryb == toolMode(5) ? 0 : toolMode(5); }
void TMainGame::useBonus_VanishColor() { tryb = tryb == toolMode(6) ? 0 : toolMode(6); }

void TMainGame::spendSlot(int k) {
    if (auto* s = slot(k)) s->use(k);
    bonusUse[size_t(k - 1)] += 1;
}

void TMainGame::spendStrike() {
    if (_strikeButton == 2) {
        mouse.rightPressed = 0;
        return;
    }
    mouse.leftPressed = 0;
    m3Game->pressSpent();
}

// A board tool applied: the press is used up, the tool disarmed, its slot spent.
void TMainGame::toolApplied(int k) {
    spendStrike();
    tryb = 0;
    m3Game->pickedTile = nullptr;
    spendSlot(k);
}

void TMainGame::useBonus_losoweUsun() {
    auto q = m3Game->getRandomChips(15);
    // Nothing to aim at: the tool is not applied and the slot stays charged.
    if (q.empty()) return;
    auto first = q.front();
    q.erase(q.begin());
    float x = 0, y = 0;
    if (Gui)
        if (auto b = Gui->getItem("bonus_3"); b && b->dim) x = b->dim->x, y = b->dim->y;
    if (gameEffects().createBonusEmitter) gameEffects().createBonusEmitter(game::tileOf(first), x, y, 0, 300, q, 15);
    spendSlot(3);
}

void TMainGame::useBonus_shuffle() {
    sendAllToOdpady();
    spendSlot(4);
    globalSnd.playMySound("shuffle" + std::to_string(plat::rand(1, 2)), 1);
}

// A tool aimed at a puzzle chip: refused, the press consumed, nothing spent.
bool TMainGame::refusePuzzleChip(const TTileRef& tile) {
    if (!game::isPuzzle(tile->chip)) return false;
    globalSnd.playBadMatch();
    spendStrike();
    return true;
}

// On a swap level a chained chip is never the hovered cell, so a tool aimed
// at it found nothing: refused as on a puzzle chip, the tool stays armed.
bool TMainGame::refuseChainedChip() {
    if (!mouse.leftPressed || m3Game->matchType != 0) return false;
    auto t = m3Game->_updateTileOver_BEZWZGLEDNIE();
    if (!t || !t->chip || t->chain == 0) return false;
    std::cout << "Tool refused on the chained chip at row " << t->r << " column " << t->c << std::endl;
    globalSnd.playBadMatch();
    spendStrike();
    return true;
}

void TMainGame::useHammerOnTile(const TTileRef& tile) {
    if (!mouse.leftPressed) return;
    useHammerOnTile2(tile);
}

void TMainGame::useHammerOnTile2(const TTileRef& tile) {
    if (!tile || refusePuzzleChip(tile)) return;
    // A hole, or plain floor with no chip: nothing to break, nothing spent.
    if (!tile->chip && tile->tileId() != 2 && tile->tileId() != 3) return;
    globalSnd.playHammerBreak();
    std::cout << "Tool HAMMER at row " << tile->r << " column " << tile->c << std::endl;
    if (!tile->chip) {
        tile->matchHere();
    } else {
        tile->chip->destroy(0);
        if (level) level->moveChipsUp(*tile);
    }
    toolApplied(1);
}

void TMainGame::useCrossFireOnTile(const TTileRef& tile) {
    if (!mouse.leftPressed || !tile) return;
    if (refusePuzzleChip(tile)) return;
    for (auto& t : createTilesListForCrossFireX(tile->r, tile->c)) {
        if (!t->chip) {
            t->matchHere();
            continue;
        }
        const float dx = t->centreX() - tile->centreX(), dy = t->centreY() - tile->centreY();
        const int d = int(std::sqrt(dx * dx + dy * dy));
        t->chip->speCRot = float(std::atan2(double(dy), double(dx)) * 180.0 / 3.14159265358979323846);
        t->chip->setDestroyType(4);
        t->generateDestroyParticles(d, 3);
        t->chip->destroy(d);
    }
    globalSnd.playCROSSFIRE(3);
    toolApplied(2);
}

void TMainGame::useVanishOnTile(const TTileRef& tile) {
    if (!mouse.leftPressed || !tile) return;
    if (refusePuzzleChip(tile)) return;
    for (auto& ch : vanishList)
        if (ch && game::tileOf(ch)) ch->vanish();
    globalSnd.playMySound("magic1", 1);
    toolApplied(6);
}

void TMainGame::useZamienOnTile(const TTileRef& tile) {
    if (!mouse.leftPressed || !tile) return;
    if (refusePuzzleChip(tile)) return;
    if (game::chipKind(tile->chip) > 100) return;
    const int n = plat::rand(15, 20);
    auto kind = tile->chip->cd;
    vanishList = m3Game->getRandomChipsWithout(n, kind);
    for (auto& ch : vanishList)
        if (ch) ch->replaceChipData(kind);
    globalSnd.playMySound("magic2", 1);
    toolApplied(5);
}

int TMainGame::goodDim(int r, int c) const {
    if (!level || !level->inside(r, c)) return 0;
    return game::tileKind(cellAt(r, c)) != 0 ? 1 : 0;
}

std::vector<TTileRef> TMainGame::createTilesListForCrossFireX(int r, int c) const {
    std::vector<TTileRef> list;
    if (!level) return list;
    // The centre once; then both diagonals outwards, nearest cells first.
    if (goodDim(r, c)) list.push_back(cellAt(r, c));
    const int reach = std::max(level->rows, level->cols);
    for (int i = 1; i <= reach; ++i) {
        const int cand[4][2] = {{r - i, c - i}, {r - i, c + i}, {r + i, c + i}, {r + i, c - i}};
        for (auto& p : cand)
            if (goodDim(p[0], p[1])) list.push_back(cellAt(p[0], p[1]));
    }
    return list;
}

std::vector<TTileRef> TMainGame::createTilesListByRound(int r, int c) const {
    std::vector<TTileRef> list;
    if (!level) return list;
    for (int i = r - 2; i <= r + 2; ++i)
        for (int j = c - 2; j <= c + 2; ++j) {
            if ((i == r - 2 || i == r + 2) && (j == c - 2 || j == c + 2)) continue;
            if (level->inside(i, j)) list.push_back(cellAt(i, j));
        }
    return list;
}

void TMainGame::_updateTileOverClear() {
    if (!level) return;
    for (auto& t : level->tile)
        if (t) t->oznaczony = 0;
}

void TMainGame::_updateTileOver(const TTileRef& tile) {
    if (!tile || game::tileKind(tile) == 0) return;
    if (m3Game->matchType != 0 || tile->chain == 0) tile->oznaczony = 1;
}

void TMainGame::_updateTileOverCrossfire(const TTileRef& tile) {
    if (!tile || game::tileKind(tile) == 0) return;
    for (auto& t : createTilesListForCrossFireX(tile->r, tile->c)) _updateTileOver(t);
}

void TMainGame::_updateTileVanish(const TTileRef& tile) {
    if (!tile || game::tileKind(tile) == 0 || !tile->chip) return;
    if (game::isPuzzle(tile->chip) || game::chipKind(tile->chip) > 100) return;
    vanishList = m3Game->getAllChipsLikeThisById(game::chipKind(tile->chip));
    if (nowMs() <= vanishPartTime) return;
    vanishPartTime = nowMs() + 20;
    auto& make = boardEffects().createChipDestroyParticle;
    if (!make) return;
    for (auto& ch : vanishList) {
        auto t = game::tileOf(ch);
        if (!t) continue;
        const TRGB col = plat::rand(0, 1) == 1 ? *createRGB(255, 0, 0) : *createRGB(255, 255, 255);
        make(int(t->centreX()) + plat::rand(-5, 5), int(t->centreY()) + plat::rand(-5, 5), col, 0);
    }
}

bool TMainGame::rightHammer() {
    auto* s = slot(1);
    if (!s || !s->aktywny) return false;
    _updateTileOver(m3Game->overTile);
    auto t = m3Game->_updateTileOver_BEZWZGLEDNIE();
    if (!t) return false;
    _strikeButton = 2;
    useHammerOnTile2(t);
    _strikeButton = 1;
    return true;
}

void TMainGame::_updateTryb() {
    vanishList.clear();
    _updateTileOverClear();
    // Outside play the board is hidden, flying or behind a result screen: a
    // click there must not spend a tool.
    if (!level || state != "NORMAL") return;
    // A tool strikes only what was drawn in play when its press was made. A
    // copy of the board's record: its reading of a held button is the
    // board's own, kept by _controlGame from the same events.
    TShownRun asDrawn = boardLive;
    TLiveInput boardOnly(asDrawn);
    // Under a tip's card no tool strikes but the one its card teaches,
    // armed by its button; a hammer's right click is refused with its sign.
    // A press made before the card was drawn strikes as without it.
    const TTipHold hold = tipHold();
    const bool leftHeld = hold.held && !_beforeCard(hold, 1), rightHeld = hold.held && !_beforeCard(hold, 2);
    const bool notItsTool = toolMode(hold.tool) == 0 || tryb != toolMode(hold.tool);
    if (auto* s = slot(1); mouse.rightPressed && rightHeld && notItsTool && s && s->aktywny && m3Game->overTile) {
        std::cout << "Tool HAMMER held: tip " << hold.tip << " on show" << std::endl;
        moveHeld();
    }
    if (mouse.rightPressed && !rightHeld && rightHammer()) return;
    if (leftHeld && notItsTool) return;
    if (tryb == 0) return;
    auto over = m3Game->overTile;
    switch (tryb) {
    case 1: {
        _updateTileOver(over);
        auto t = m3Game->_updateTileOver_BEZWZGLEDNIE();
        if (t && t->chip) useHammerOnTile(t);
        break;
    }
    case 3:
        _updateTileOverCrossfire(over);
        if (over && over->chip) useCrossFireOnTile(over);
        else if (!over) refuseChainedChip();
        break;
    case 2:
        _updateTileVanish(over);
        if (over && over->chip) useVanishOnTile(over);
        else if (!over) refuseChainedChip();
        break;
    case 4:
        if (over && over->chip) useZamienOnTile(over);
        else if (!over) refuseChainedChip();
        break;
    default:
        break;
    }
}

void TMainGame::_updateOzn() {
    if (oznP == dOznP) dOznP = dOznP == 0 ? 1.0f : 0.0f;
    oznP = easeToward(oznP, dOznP, 0.02f, delta);
}
