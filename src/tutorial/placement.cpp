// Where a tip's arrows point, where an automatic tip goes on the screen, and
// how its title and text sit inside its background.
#include "tutorial/tutorial.h"

#include "core/textdraw.h"
#include "game/maingame.h"
#include "platform/text.h"

namespace {

using plat::text::upper;

std::string word(const TWords& w, size_t i) { return i < w.size() ? w[i] : std::string(); }

// A lookup that found nothing points off the screen.
constexpr int kMissing = -200;

TM3Game* engine() { return mainGame.m3Game && mainGame.level ? mainGame.m3Game.get() : nullptr; }

TArrowRef arrowAt(float x, float y, float rot, const TChipRef& follow = nullptr) {
    auto ar = std::make_shared<TArrow>();
    ar->x = x;
    ar->y = y;
    ar->rot = rot;
    ar->n = 0;
    ar->a = 0;
    ar->dA = 1;
    ar->myObject = follow;
    return ar;
}

// An arrow 40 px above a board target, pointing down at it, riding on its chip.
TArrowRef above(const TDimRef& target) {
    if (!target) return arrowAt(kMissing, kMissing - 40, 180);
    return arrowAt(float(int(target->x)), float(int(target->y) - 40), 180, target->ch);
}

int backW(const TTutorialTip& t) { return t.back ? t.back->width : 0; }
int backH(const TTutorialTip& t) { return t.back ? t.back->height : 0; }

}  // namespace

void TTutorialTip::createArrow(const TWords& words) {
    const std::string kind = upper(word(words, 1));
    TM3Game* g = engine();
    if (kind == "BONUS") {
        arrows.push_back(above(g ? g->getBonusDim(tutorialNumber(word(words, 2))) : nullptr));
    } else if (kind == "BONUS-TYPE") {
        arrows.push_back(above(g ? g->getBonusTypeDim(word(words, 2)) : nullptr));
    } else if (kind == "CHAIN") {
        const float x = pomChain ? float(int(pomChain->x)) : kMissing;
        const float y = pomChain ? float(int(pomChain->y)) : kMissing;
        arrows.push_back(arrowAt(x, y - 40, 180));
    } else if (kind == "MATCH") {
        auto pair = g ? g->getMatchPair() : nullptr;
        if (pair && pair->d1 && pair->d2) {
            dim1 = createSimpleDim(int(pair->d1->x), int(pair->d1->y));
            dim2 = createSimpleDim(int(pair->d2->x), int(pair->d2->y));
        } else {
            dim1 = createSimpleDim(kMissing, kMissing);
            dim2 = createSimpleDim(kMissing, kMissing);
        }
        arrows.push_back(arrowAt(dim1->x - 40, dim1->y - 40, 135));
        arrows.push_back(arrowAt(dim2->x - 40, dim2->y - 40, 135));
    } else if (kind == "PUZZLE") {
        arrows.push_back(above(g ? g->getPuzzleDim() : nullptr));
    } else if (kind == "POWER-UP-SIDE") {
        auto d = mainGame.getPowerUpDim(tutorialNumber(word(words, 2)));
        arrows.push_back(arrowAt(float(int(d->x) + 50), float(int(d->y)), 270));
    } else {
        // Plain coordinates: x, y and the rotation.
        arrows.push_back(arrowAt(float(tutorialNumber(word(words, 1))), float(tutorialNumber(word(words, 2))),
                                 float(tutorialNumber(word(words, 3)))));
    }
}

TDimRef TTutorialTip::countAutoDims() {
    TM3Game* g = engine();
    const std::string kind = autoID[0];
    TDimRef target;
    enum { Side, Puzzle, Chain } rule = Side;
    if (g && kind == "BONUS") {
        target = g->getBonusDim(tutorialNumber(autoID[1]));
    } else if (g && kind == "BONUS-TYPE") {
        target = g->getBonusTypeDim(autoID[1]);
    } else if (g && kind == "PUZZLE") {
        target = g->getPuzzleDim();
        rule = Puzzle;
    } else if (g && kind == "CHAIN") {
        target = g->getChainDim(tutorialNumber(autoID[1]));
        rule = Chain;
    } else if (g && kind == "MATCH") {
        // Beside the first tile of the best swap, away from it.
        if (auto pair = g->getMatchPair(); pair && pair->d1) target = pair->d1;
    }
    if (!target) {
        // Nothing to point at: the tip closes on its next update (unless a
        // WAIT runs), off the screen.
        eraseConds = {};
        return createSimpleDim(-2000, -2000);
    }
    if (rule == Puzzle) return countToPuzzlePos(target);
    if (rule == Chain) {
        pomChain = createSimpleDim(int(target->x), int(target->y));
        return countProperPosition(target);
    }
    return countProperPosition1(target);
}

TDimRef TTutorialTip::countProperPosition1(const TDimRef& target) {
    return target->x < 512 ? createSimpleDim(760, 300) : createSimpleDim(300, 300);
}

TDimRef TTutorialTip::countToPuzzlePos(const TDimRef& target) {
    const int hw = (backW(*this) + 60) / 2, hh = (backH(*this) + 60) / 2;
    const int x = target->x <= 512 ? int(target->x + float(hw) + 20) : int(target->x - float(hw) - 20);
    return createSimpleDim(x, hh + 20);
}

TDimRef TTutorialTip::countProperPosition(const TDimRef& target) {
    const int hw = (backW(*this) + 60) / 2, hh = (backH(*this) + 60) / 2;
    int x = int(target->x) - hw, y = int(target->y) - hh;
    if (x - hw / 2 < 0) x += 2 * hw;
    if (y - hh / 2 < 0) y += 2 * hh;
    return createSimpleDim(x, y);
}

void TTutorialTip::countDims() {
    plat::setScale(1, 1);
    plat::setFont(font);
    plat::setRotation(0);
    const int W = backW(*this);
    tw = float(W - 90);
    const int hText = drawSpecText(txt, 2400, 2300, tw, "LEFT", -1, font, 1);
    plat::setFont(font);
    const int L = plat::textHeight("A");
    tx = float(int(dim->x) - (W - 90) / 2);
    titleY = dim->y - float(hText + 2 * L) / 2 - 20;
    const int hTitle = drawSpecText(title, 2000, 2000, tw, "CENTER", -1, font, 1);
    ady = hTitle > L + 5 ? float(L) : 0;
    ty = titleY + float(2 * L);
    titleX = dim->x;
}
