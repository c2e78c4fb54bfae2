// Hints: the best move shown after a while without input (two arrows for a
// swap, a shaking glowing chain or group otherwise), and the puzzle chips'
// periodic glint.
#include "core/timing.h"
#include "game/maingame.h"
#include "game/util.h"
#include "platform/text.h"

using game::cosDeg;
using game::nowMs;
using game::sinDeg;

// The swap search runs whatever the board's match type is; no result, or a best match under 3,
// gives 0.
int TMainGame::isMatch() {
    auto m = m3Game->_noMatchLeft_SWAP();
    return m && m->maxMatch >= 3 ? 1 : 0;
}

// Works as a toggle for types 0 and 1: a call while arrows or a chain are up takes them down and
// sets the timer to 45 s, otherwise a new search runs and the timer is set to 4 s. Type 2 has no
// hide branch, so each call searches again.
void TMainGame::showHint() {
    const int mt = m3Game->matchType;
    if (hintInfo && mt == 1) {
        hideHint();
        hintTime = nowMs() + 45000;
        hintInfo = nullptr;
        return;
    }
    hintInfo = m3Game->_noMatchLeft();
    if (mt == 0) {
        if (!arrows.empty()) {
            for (auto& a : arrows) a->dA = 0;
            hintTime = nowMs() + 45000;
            hintInfo = nullptr;
            return;
        }
        // No pair found: no arrows, and the timers run as if shown.
        if (hintInfo && hintInfo->tile1 && hintInfo->tile2)
            createHintArrows(int(hintInfo->tile1->centreX()), int(hintInfo->tile1->centreY()),
                             int(hintInfo->tile2->centreX()), int(hintInfo->tile2->centreY()));
    }
    hintTime = nowMs() + 4000;
}

// Searches on each call instead of toggling. The result is returned from a copy because type 0
// clears hintInfo once its arrows are made; the other types keep it, as _drawHintInfo draws from
// it.
TMatchInfoRef TMainGame::showHint2() {
    hintInfo = m3Game->_noMatchLeft();
    auto shown = hintInfo;
    if (m3Game->matchType == 0) {
        // Old arrows are told to fade before the new pair joins the same list; the other way round
        // the new pair would fade too.
        for (auto& a : arrows) a->dA = 0;
        if (hintInfo && hintInfo->tile1 && hintInfo->tile2)
            createHintArrows(int(hintInfo->tile1->centreX()), int(hintInfo->tile1->centreY()),
                             int(hintInfo->tile2->centreX()), int(hintInfo->tile2->centreY()));
        hintInfo = nullptr;
    }
    hintTime = nowMs() + 45000;
    return shown;
}

void TMainGame::hideHint() {
    hintTime = nowMs() + 45000;
    hintInfo = nullptr;
    // The arrows stay in the list until _updateArrows finds both a and dA at 0.
    for (auto& a : arrows) a->dA = 0;
}

// Each arrow stands 10 px to the side of its cell and 25 px toward the other. The two angles lie
// 180 degrees apart, so the arrows pass side by side: cells at (100, 200) and (160, 200) give
// about (125, 210) with rotation 90 and (135, 190) with rotation 270.
void TMainGame::createHintArrows(int x1, int y1, int x2, int y2) {
    const float th1 = float(std::atan2(double(y2 - y1), double(x2 - x1)) * 180.0 / 3.14159265358979323846);
    const float th2 = float(std::atan2(double(y1 - y2), double(x1 - x2)) * 180.0 / 3.14159265358979323846);
    const float b1x = float(x1) + 10 * cosDeg(th1 + 90), b1y = float(y1) + 10 * sinDeg(th1 + 90);
    const float b2x = float(x2) + 10 * cosDeg(th2 + 90), b2y = float(y2) + 10 * sinDeg(th2 + 90);
    createArrow(1, int(b1x + 25 * cosDeg(th1)), int(b1y + 25 * sinDeg(th1)), int(th1 + 90));
    createArrow(0, int(b2x + 25 * cosDeg(th2)), int(b2y + 25 * sinDeg(th2)), int(th2 + 90));
}

void TMainGame::createArrow(int n, int x, int y, int rot) {
    auto a = std::make_shared<TArrow>();
    a->n = n;
    a->x = float(x);
    a->y = float(y);
    a->rot = float(rot);
    arrows.push_back(a);
}

void TMainGame::_drawHintInfo() {
    if (!hintInfo || hintInfo->zaznaczone.empty()) return;
    const int mt = m3Game->matchType;
    if (mt != 1 && mt != 2) return;
    TChip::_update_over_Group();
    const float speed = float(hintInfo->zaznaczone.size()) * 0.1f;
    const float glow = mt == 1 ? hintInfo->a : 1.0f;
    for (auto& ch : hintInfo->zaznaczone) {
        auto t = game::tileOf(ch);
        if (!t) continue;
        ch->_update_shaking(speed, glow);
        ch->drawLIghtnedGroup1(t->centreX(), t->centreY(), glow);
    }
    if (mt != 1) return;
    auto t0 = game::tileOf(hintInfo->zaznaczone.front());
    if (!t0) return;
    int sx = int(t0->centreX()), sy = int(t0->centreY());
    for (size_t i = 1; i < hintInfo->zaznaczone.size(); ++i) {
        auto t = game::tileOf(hintInfo->zaznaczone[i]);
        // A chip without a tile is left out, and the line joins its neighbours directly.
        if (!t) continue;
        plat::setColor(255, 255, 255);
        plat::setBlend(plat::Blend::Alpha);
        m3Game->drawMyLine(float(sx), float(sy), t->centreX(), t->centreY(), hintInfo->a);
        plat::setAlpha(1);
        plat::setBlend(plat::Blend::Alpha);
        sx = int(t->centreX());
        sy = int(t->centreY());
    }
}

void TMainGame::_drawArrows() {
    for (auto& a : arrows) a->draw();
}

void TMainGame::_updateArrows() {
    const bool normal = plat::text::upper(state) == "NORMAL";
    for (size_t i = 0; i < arrows.size();) {
        auto& a = arrows[i];
        if (!normal) a->dA = 0;
        a->update();
        // Erasing moves the next arrow into slot i, so i stays put. An arrow at a = 0 whose dA is
        // not 0 has yet to appear and is kept.
        if (a->a == 0 && a->dA == 0) arrows.erase(arrows.begin() + long(i));
        else ++i;
    }
}

void TMainGame::_updatePuzzleBlask() {
    if (nowMs() <= blaskPuzzliTime) return;
    if (level)
        for (auto& t : level->tile)
            if (t && game::isPuzzle(t->chip)) t->chip->blaskTime = 0;
    blaskPuzzliTime = nowMs() + 20000;
}
