// One tip at work: its start conditions, its action queue (a frame either
// fetches an action or runs the current one), its fade, its erase
// conditions with the OK click, and its drawing.
#include "tutorial/tutorial.h"

#include "app/ekran.h"
#include "core/textdraw.h"
#include "core/timing.h"
#include "game/maingame.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "tutorial/seams.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

using plat::text::upper;

std::string word(const TWords& w, size_t i) { return i < w.size() ? w[i] : std::string(); }
std::string keyword(const TWords& w) { return upper(word(w, 0)); }
int now() { return int(plat::millisecs()); }
float sinDeg(float d) { return float(std::sin(double(d) * 3.14159265358979323846 / 180.0)); }
TM3Game* engine() { return mainGame.m3Game.get(); }
TProfile* profile() { return profileManager.profile.get(); }

}  // namespace

// ---------------------------------------------------------------- conditions

int TTutorialTip::checkCond_matched(const TWords&, TEkran* ekr) {
    return ekr == &mainGame && mainGame.level && mainGame.level->highestMatch != 0 ? 1 : 0;
}

int TTutorialTip::checkCondition(const TWords& words, TEkran* ekr) {
    if (words.empty()) return 1;
    const std::string k = keyword(words);
    const std::string arg = word(words, 1);
    const int n = tutorialNumber(arg);
    // Board conditions read the game screen's last board, whatever screen calls; none before the first level.
    TM3Game* g = engine() && mainGame.m3Game->level ? engine() : nullptr;
    TProfile* p = profile();
    if (k == "FADE") return ekr && ekr->fade == float(n) ? 1 : 0;
    if (k == "TIP-EXECUTED") return tutorial.bylTutorial(arg);
    if (k == "MATCHED") return checkCond_matched(words, ekr);
    if (k == "ANY-BONUS") return g && g->isAnyBonus() ? 1 : 0;
    if (k == "BONUS") return g && g->isBonus(n) ? 1 : 0;
    if (k == "BONUS-TYPE") return g && tutorialBonusDim(arg, true) ? 1 : 0;
    if (k == "BONUS-KIND") return g && tutorialBonusDim(arg, false) ? 1 : 0;
    if (k == "CHAIN") return g && g->getChainDim(n) ? 1 : 0;
    if (k == "MATCH") return g && mainGame.isMatch() ? 1 : 0;
    if (k == "CHAIN-BROKE") return mainGame.isChainBroken() ? 1 : 0;
    if (k == "LEVEL") return p && p->nrLevelu == n ? 1 : 0;
    if (k == "GAME-TYPE") return g && g->matchType == n ? 1 : 0;
    if (k == "IS-CHIP") return g && g->level->isChip(n) ? 1 : 0;
    if (k == "PUZZLE-COLLECTED") return mainGame.puzzleCollected != 0 ? 1 : 0;
    if (k == "ALL-PUZZLES") return p && p->allPuzzles() ? 1 : 0;
    if (k == "ALL-PUZZLE-COLLECTED") return g && g->puzzles == 0 ? 1 : 0;
    if (k == "TIMED") return p && p->gameMode == "TIMED" ? 1 : 0;
    if (k == "ACTIVEPOWER-UP") {
        if (!p || n < 1 || n > 6) return 0;
        auto& slot = p->powerUp[size_t(n - 1)];
        return slot && slot->aktywny != 0 ? 1 : 0;
    }
    if (k == "SCREEN-QUIET") {
        auto& quiet = tutorialScreens().quiet;
        return !quiet || quiet(ekr) ? 1 : 0;
    }
    return 0;
}

int TTutorialTip::check(TEkran* ekr) {
    for (auto& c : conditions)
        if (!checkCondition(c, ekr)) return 0;
    return 1;
}

void TTutorialTip::reset() {
    a = 0;
    dA = 0;
    erase = 0;
    time = 0;
    _placed = false;   // the next board may lie elsewhere
    _told = false;
    _noTarget = false;
    // The whole script again, and a new place for an automatic tip.
    actAction.clear();
    actions = _tableActions;
    eraseConds = _tableErase;
    arrows.clear();
    if (!autoID[0].empty()) dim = createSimpleDim(AUTO_MARK, AUTO_MARK);
    dim1 = dim2 = nullptr;   // pointed at again on this board
    _showFrom = _showUntil = 0;
    _showCells.clear();
    _levelAtStart = mainGame.level.get();
    _matchesAtStart = _levelAtStart ? _levelAtStart->log_iloscMatchy : 0;
    const int k = taughtTool();
    _toolUsesAtStart = k ? mainGame.bonusUse[size_t(k - 1)] : 0;
}

int TTutorialTip::taughtTool() const {
    if (screen != "MAIN-GAME") return 0;
    for (auto& c : conditions)
        if (keyword(c) == "ACTIVEPOWER-UP") return std::clamp(tutorialNumber(word(c, 1)), 0, 6);
    return 0;
}

bool TTutorialTip::showsHint() const {
    return std::any_of(_tableActions.begin(), _tableActions.end(),
                       [](const TWords& w) { return keyword(w) == "START-HINT"; });
}

bool TTutorialTip::matchedSinceStart(TEkran* ekr) const {
    // Not the board's own falls before it started, nor the child's earlier moves.
    const TLevel* l = ekr == &mainGame ? mainGame.level.get() : nullptr;
    return l && l->log_iloscMatchy > (l == _levelAtStart ? _matchesAtStart : 0);
}

bool TTutorialTip::taughtMoveMade(TEkran* ekr) const {
    if (ekr != &mainGame) return false;
    if (const int k = taughtTool()) return mainGame.bonusUse[size_t(k - 1)] > _toolUsesAtStart;
    return showsHint() && dim1 && matchedSinceStart(ekr);
}

TTipHold TTutorialTip::hold() const {
    TTipHold h;
    h.tip = id;
    // Closed, it holds nothing while it fades: a move made right after its OK is the board's.
    if (erase != 0) return h;
    h.held = true;
    if (screen != "MAIN-GAME") return h;
    // What the card tells the child to do: its tool's button, then a chip;
    // the swap its hint shows; the match it closes on.
    h.tool = taughtTool();
    if (h.tool) return h;
    auto has = [](const std::vector<TWords>& lines, auto&& what) { return std::any_of(lines.begin(), lines.end(), what); };
    const bool hint = showsHint();
    if (!hint && !has(eraseConds, [](const TWords& w) { return keyword(w) == "MATCHED"; })) return h;
    const bool pointsAtSwap = hint || has(_tableActions, [](const TWords& w) {
        return (keyword(w) == "ARROW" || keyword(w) == "DOUBLE-ARROW") && upper(word(w, 1)) == "MATCH";
    });
    if (pointsAtSwap) {
        // Until its arrows stand, or when the board had no swap to point at, none.
        if (!dim1 || !dim2 || dim1->x < 0 || dim2->x < 0) return h;
        h.swap1 = dim1;
        h.swap2 = dim2;
    }
    h.taught = true;
    return h;
}

// ---------------------------------------------------------------- a held move

std::vector<TTileRef> TTutorialTip::taughtCells() const {
    const TTipHold h = hold();
    TM3Game* g = engine() && mainGame.level ? engine() : nullptr;
    if (!h.taught || !g) return {};
    if (h.swap1) return {g->tileAt(int(h.swap1->x), int(h.swap1->y)), g->tileAt(int(h.swap2->x), int(h.swap2->y))};
    // Any match of the board's kind: the one its hint would show.
    std::vector<TTileRef> cells;
    if (auto best = g->_noMatchLeft()) {
        for (auto& ch : best->zaznaczone)
            if (auto t = ch ? ch->tile.lock() : nullptr) cells.push_back(t);
        if (cells.empty() && best->tile1 && best->tile2) cells = {best->tile1, best->tile2};
    }
    return cells;
}

void TTutorialTip::moveHeld() {
    const int t = now();
    if (!showing()) {
        _showFrom = t;
        _showCells = taughtCells();
        std::erase(_showCells, nullptr);
        std::string where;
        for (auto& c : _showCells) where += (where.empty() ? " " : ", ") + std::to_string(c->r) + " " + std::to_string(c->c);
        // Not "Tutorial tip ...": watchers read those lines as the tip's own comings and goings.
        const std::string what = !_showCells.empty() ? "its move at" + where
                                 : taughtTool() ? "its tool " + std::to_string(taughtTool())
                                                : "its OK";
        plat::sayOnceShown("Tip card " + id + " shows " + what);
    }
    _showUntil = t + SHOW_MS;   // each try more keeps it showing
}

bool TTutorialTip::showing() const { return _showUntil != 0 && now() < _showUntil && erase == 0; }

std::vector<TTileRef> TTutorialTip::shownCells() const { return showing() ? _showCells : std::vector<TTileRef>(); }

bool TTutorialTip::okShown() const { return showing() && _showCells.empty() && !taughtTool(); }

TGuiObjectRef TTutorialTip::toolShown() const {
    const int k = taughtTool();
    if (!showing() || !k || !mainGame.Gui) return nullptr;
    return mainGame.Gui->getItem("bonus_" + std::to_string(k));
}

// ---------------------------------------------------------------- frame

void TTutorialTip::update(TEkran* ekr) {
    if (gui) gui->update();
    _updateAlpha();
    _updateActions(ekr);
    _updateErase(ekr);
    _updateArrows();
}

void TTutorialTip::_updateAlpha() {
    if (erase == 1) dA = 0;
    a = easeToward(a, dA, 0.05f, delta);
    if (a == 0 && dA == 0 && erase == 1 && tutorial.actTip.get() == this) {
        tutorial.actTip = nullptr;
        std::cout << "Tutorial tip " << id << " over" << std::endl;
    }
}

void TTutorialTip::resetAction(TEkran*) {
    if (keyword(actAction) == "WAIT") time = now() + tutorialNumber(word(actAction, 1));
}

void TTutorialTip::getNextAction(TEkran* ekr) {
    if (actions.empty()) return;
    actAction = actions.front();
    actions.erase(actions.begin());
    resetAction(ekr);
}

void TTutorialTip::_updateActions(TEkran* ekr) {
    if (actAction.empty()) {
        getNextAction(ekr);
        return;
    }
    const std::string k = keyword(actAction);
    bool done = true;
    if (k == "WAIT") {
        done = now() > time;
    } else if (k == "SHOW-ME") {
        dA = 1;
    } else if (k == "HIDE-ME") {
        dA = 0;
    } else if (k == "LOCK-GUI") {
        if (ekr) ekr->lockGui();
    } else if (k == "UNLOCK-GUI") {
        if (ekr) ekr->unlockGui();
    } else if (k == "ARROW" || k == "DOUBLE-ARROW") {
        createArrow(actAction);
    } else if (k == "START-HINT") {
        // The swap its arrows show is the move it teaches.
        auto shown = mainGame.m3Game && mainGame.level ? mainGame.showHint2() : nullptr;
        if (shown && shown->tile1 && shown->tile2) {
            dim1 = createSimpleDim(int(shown->tile1->centreX()), int(shown->tile1->centreY()));
            dim2 = createSimpleDim(int(shown->tile2->centreX()), int(shown->tile2->centreY()));
        }
    } else if (k == "LIGHT-UP") {
        // Held every frame: the glint stays near full while the tip lives.
        if (auto* g = engine()) {
            g->dBlyskA = 1;
            g->blyskTime = now() + 5000;
        }
        done = false;
    } else {
        done = false;   // a word it does not know holds the queue
    }
    if (done) actAction.clear();
}

int TTutorialTip::checkEraseCond_Mouse(const TWords&, TEkran*) {
    // Its first answer stands: closing, it takes nothing more.
    if (erase != 0 || !gui || !gui->clickedItem("ok")) return 0;
    // The OK's press was made on the card and reaches nothing beneath (the
    // manager drops it), nor does its double click's second press; a press
    // made since, elsewhere, is the board's, as is a chip picked before.
    plat::openedOrClosedByClick();
    std::cout << "Tip card " << id << " closed by its OK" << std::endl;
    return 1;
}

int TTutorialTip::checkEraseCond(const TWords& words, TEkran* ekr) {
    const std::string k = keyword(words);
    if (k == "MOUSE") return checkEraseCond_Mouse(words, ekr);
    if (k == "MATCHED") {
        // The click is looked for first, so it is consumed either way. Only
        // a match made while it shows closes it: not the board's own falls
        // before it started, nor the child's earlier moves.
        const int clicked = checkEraseCond_Mouse(words, ekr);
        return clicked || matchedSinceStart(ekr) ? 1 : 0;
    }
    return 0;
}

void TTutorialTip::_updateErase(TEkran* ekr) {
    int holds = 1;
    for (auto& w : eraseConds)
        if (!checkEraseCond(w, ekr)) holds = 0;   // every one is asked: a click is consumed by the one that sees it
    // Done what it asked: it has been followed.
    if (taughtMoveMade(ekr)) holds = 1;
    if (keyword(actAction) == "WAIT") holds = 0;
    if (!holds || erase == 1) return;
    erase = 1;
    for (auto& ar : arrows) ar->dA = 0;
    if (seen() && tutorial.actTip.get() == this) tutorial.tipSeen(tutorial.actTip);
}

void TTutorialTip::_updateArrows() {
    for (auto& ar : arrows) {
        ar->update();
        // Riding on a chip: remember where it was, so that the arrow keeps its
        // last place once the chip's cell is gone.
        if (!ar->myObject) continue;
        if (auto t = ar->myObject->tile.lock(); t && t->dim) {
            ar->x = float(int(t->dim->x + ar->myObject->adx));
            ar->y = float(int(t->dim->y + ar->myObject->adY - 40));
        }
    }
}

// ---------------------------------------------------------------- drawing

void TTutorialTip::draw(TEkran* ekr) {
    if (a == 0) return;
    if (autoPending()) {
        dim = countAutoDims();
        countDims();
    } else if (!_placed && autoID[0].empty()) {
        if (screen == "MAIN-GAME") placeOnBoard();
        else placeOnScreen(ekr);
        countDims();
    }
    _drawShownCells();
    _drawBack();
    if (!_told) {
        // One line a tip, for whoever watches the output (the end-to-end
        // test clicks there): said once this frame is on screen, so a press
        // made after it is made on the card.
        _told = true;
        auto ok = gui ? gui->getItem("ok") : nullptr;
        std::string line = "Tutorial tip " + id + " shown";
        if (ok && ok->dim) line += ", OK at " + std::to_string(int(ok->dim->x)) + " " + std::to_string(int(ok->dim->y));
        plat::sayOnceShown(line);
    }
    _drawTxt();
    _drawArrows();
    plat::setScale(1, 1);
    plat::setRotation(0);
    // Held every move: its OK beats, the way on; a tool card's tool beats instead.
    const float beat = 1 + 0.15f * sinDeg(180 * float((now() - _showFrom) % 400) / 400);
    auto ok = okShown() && gui ? std::dynamic_pointer_cast<TButton>(gui->getItem("ok")) : nullptr;
    if (ok) ok->_scale = beat;
    if (gui) gui->draw();
    if (ok) ok->_scale = 1;
    if (auto tool = toolShown()) {
        const float s = tool->_scale;
        tool->_scale = s * beat;
        tool->draw(0, 0);
        tool->_scale = s;
    }
}

void TTutorialTip::_drawShownCells() {
    if (!showing()) return;
    // Lit up and swelling in beats, as the hint lights a group: where the move is.
    const float beat = sinDeg(180 * float((now() - _showFrom) % 400) / 400) * sinDeg(90 * a);
    for (auto& t : _showCells) {
        if (!t || !t->chip) continue;
        auto& chip = *t->chip;
        const float s = chip.s;
        chip.s = s * (1 + 0.15f * beat);
        chip.drawLIghtnedGroup1(t->centreX(), t->centreY(), 2 * beat);
        chip.s = s;
    }
    plat::setAlpha(1);
    plat::setScale(1, 1);
}

void TTutorialTip::_drawBack() {
    plat::setAlpha(sinDeg(90 * a));
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(255, 255, 255);
    if (back) _drawCard();
    auto ok = gui ? gui->getItem("ok") : nullptr;
    if (!ok || !ok->dim) return;
    ok->dim->x = float(int(dim->x));
    ok->dim->y = float(int(dim->y) + (back ? cardHeight() / 2 : 0) - 35);
    if (auto b = std::dynamic_pointer_cast<TButton>(ok)) b->CountDims();
    else ok->countDims();
}

void TTutorialTip::_drawCard() {
    const int W = cardWidth(), H = cardHeight();
    if (W == back->width && H == back->height) {
        plat::drawImage(back, float(int(dim->x)), float(int(dim->y)));
        return;
    }
    // Another shape: the corners (with their pictures) as they are, the
    // edges and the middle stretched between them.
    const int iw = back->width, ih = back->height;
    const TCardInsets in = cardInsets(*back);
    const int cols[4] = {0, std::min(in.left, W / 2), iw - std::min(in.right, W / 2), iw};
    const int rows[4] = {0, std::min(in.top, H / 2), ih - std::min(in.bottom, H / 2), ih};
    const int dx[4] = {0, cols[1], W - (iw - cols[2]), W};
    const int dy[4] = {0, rows[1], H - (ih - rows[2]), H};
    const float left = float(int(dim->x) - W / 2), top = float(int(dim->y) - H / 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const float sw = float(cols[c + 1] - cols[c]), sh = float(rows[r + 1] - rows[r]);
            const float w = float(dx[c + 1] - dx[c]), h = float(dy[r + 1] - dy[r]);
            if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) continue;
            // The picture's handle stretches with the piece drawn.
            plat::drawSubImageRect(back, left + float(dx[c]) + back->handleX * w / sw,
                                   top + float(dy[r]) + back->handleY * h / sh, w, h, float(cols[c]),
                                   float(rows[r]), sw, sh);
        }
}

void TTutorialTip::_drawTxt() {
    const float s = sinDeg(90 * a);
    plat::setFont(font);
    auto paragraph = [&](const std::string& text, float x, float y) {
        drawSpecText(text, int(x), int(y), tw, "CENTER", -1, font, 1);
    };
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.4f * s);
    paragraph(txt, tx + 2, ty + heightAdd + 2);
    paragraph(title, tx + 2, titleY - ady + heightAdd + 2);
    plat::setColor(247, 222, 113);
    plat::setAlpha(s);
    paragraph(txt, tx, ty + heightAdd);
    paragraph(title, tx, titleY - ady + heightAdd);
}

void TTutorialTip::_drawArrows() {
    for (auto& ar : arrows) ar->draw();
}
