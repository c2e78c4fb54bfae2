// Where a tip's arrows point, where an automatic tip goes on the screen, and
// how its title and text sit inside its background.
#include "tutorial/tutorial.h"

#include "core/strings.h"
#include "core/textdraw.h"
#include "game/maingame.h"
#include "platform/text.h"
#include "tutorial/seams.h"

#include <algorithm>
#include <cmath>

namespace {

using plat::text::upper;

std::string word(const TWords& w, size_t i) { return i < w.size() ? w[i] : std::string(); }

// A lookup that found nothing points off the screen.
constexpr int kMissing = -200;
// The middle of the band above the board, clear of both top ribbons.
constexpr int kTopBandX = 580, kTopBandY = 105;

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

}  // namespace

TDimRef tutorialBonusDim(const std::string& typ, bool stronger) {
    TM3Game* g = engine();
    if (!g) return nullptr;
    const std::string want = upper(typ);
    for (int r = 0; r < g->rows(); ++r)
        for (int c = 0; c < g->cols(); ++c) {
            auto t = g->cell(r, c);
            const auto& cd = t && t->chip ? t->chip->cd : nullptr;
            if (!cd || upper(cd->typ) != want) continue;
            // The plain rocket and bomb, as the engine tells them from the
            // stronger ones; and a stronger one its plain kind's tip showed.
            if (stronger && (cd->id == 101 || cd->id == 104 || tutorial.shownBefore(t->chip.get()))) continue;
            auto d = tileCentreDim(*t);
            d->ch = t->chip;
            return d;
        }
    return nullptr;
}

namespace {

// Whether the arrow's tip, 50 px ahead of it (the picture points up before
// it is turned), lies in the box.
bool aimsAt(const TArrow& a, const TTipBox& b) {
    const double r = double(a.rot) * 3.14159265358979323846 / 180;
    const float x = a.x + float(50 * std::sin(r)), y = a.y - float(50 * std::cos(r));
    return x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2;
}

int backW(const TTutorialTip& t) { return t.back ? t.back->width : 0; }
int backH(const TTutorialTip& t) { return t.back ? t.back->height : 0; }

// The text column of a card W wide: 45 px each side, less on a narrow card.
int columnWidth(int W) { return W - 2 * std::min(45, W / 8); }

// The title's lift: one line for each line it wraps onto below its first.
int titleLift(int hTitle, int L) { return hTitle > L + 5 ? L * (hTitle / (L + 1) - 1) : 0; }

// The narrowest and widest cards a tip may take.
constexpr int kCardMinW = 200, kCardMaxW = 1000, kCardStep = 20;
// Room above the title inside a card, and between the text and the OK button.
constexpr int kCardTopPad = 20, kCardButtonGap = 4;

}  // namespace

TCardInsets cardInsets(const plat::Image& back) {
    // The paw badge top left, the stars top right, the bone and the heart below.
    return {back.width * 18 / 100, back.height * 42 / 100, back.width * 15 / 100, back.height * 27 / 100};
}

namespace {

bool playing(const TTileRef& t) { return t && t->dim && t->tileId() != 0; }

// The box of a cell, or of a column of cells from `top` down to `bottom`.
TTipBox cellsBox(const TLevel& lvl, const TTile& top, const TTile& bottom) {
    const float hx = lvl.settings && lvl.settings->sizeX > 0 ? lvl.settings->sizeX / 2 : 28;
    const float hy = lvl.settings && lvl.settings->sizeY > 0 ? lvl.settings->sizeY / 2 : 28;
    return {top.dim->x - hx, top.dim->y - hy, bottom.dim->x + hx, bottom.dim->y + hy};
}

// Everything on the board an automatic tip of the kind talks about, not only
// the first one it points at: every chip of its bonus id or type, every cell
// of its chain level, and every puzzle piece with its way down its column to
// the cell it leaves the board from (where the tip asks the child to bring it).
std::vector<TTipBox> talkedAbout(const std::string& kind, const std::string& arg) {
    std::vector<TTipBox> r;
    auto* lvl = mainGame.level.get();
    if (!lvl) return r;
    int bonus = tutorialNumber(arg);
    if (bonus < 100) bonus += 100;
    for (int row = 0; row < lvl->rows; ++row)
        for (int c = 0; c < lvl->cols; ++c) {
            auto t = mainGame.cellAt(row, c);
            if (!playing(t)) continue;
            const auto& cd = t->chip ? t->chip->cd : nullptr;
            if (kind == "CHAIN") {
                if (t->chain == tutorialNumber(arg)) r.push_back(cellsBox(*lvl, *t, *t));
            } else if (kind == "BONUS") {
                if (cd && cd->id == bonus) r.push_back(cellsBox(*lvl, *t, *t));
            } else if (kind == "BONUS-TYPE" || kind == "BONUS-KIND") {
                if (cd && upper(cd->typ) == upper(arg)) r.push_back(cellsBox(*lvl, *t, *t));
            } else if (kind == "PUZZLE" && cd && cd->puzzleChip != 0) {
                auto bottom = t;
                for (int below = row + 1; below < lvl->rows; ++below) {
                    auto next = mainGame.cellAt(below, c);
                    if (!playing(next)) break;
                    bottom = next;
                }
                r.push_back(cellsBox(*lvl, *t, *bottom));
            }
        }
    return r;
}

}  // namespace

void TTutorialTip::createArrow(const TWords& words) {
    const std::string kind = upper(word(words, 1));
    TM3Game* g = engine();
    if (kind == "BONUS") {
        arrows.push_back(above(g ? g->getBonusDim(tutorialNumber(word(words, 2))) : nullptr));
    } else if (kind == "BONUS-TYPE" || kind == "BONUS-KIND") {
        arrows.push_back(above(tutorialBonusDim(word(words, 2), kind == "BONUS-TYPE")));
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

TTipBox arrowReach(const TArrow& a) {
    const double r = double(a.rot) * 3.14159265358979323846 / 180;
    const float hx = float(21 * std::fabs(std::cos(r)) + 28 * std::fabs(std::sin(r)));
    const float hy = float(21 * std::fabs(std::sin(r)) + 28 * std::fabs(std::cos(r)));
    const float x = float(int(a.x)), y = float(int(a.y));
    const float bx = x + float(25 * std::cos(r + 3.14159265358979323846 / 2));
    const float by = y + float(25 * std::sin(r + 3.14159265358979323846 / 2));
    return {std::min(x, bx) - hx, std::min(y, by) - hy, std::max(x, bx) + hx, std::max(y, by) + hy};
}

TDimRef TTutorialTip::countAutoDims() {
    cardW = cardH = 0;
    cardDrop = 0;
    TM3Game* g = engine();
    const std::string kind = autoID[0];
    std::vector<TDimRef> targets;
    if (g && kind == "BONUS") {
        targets = {g->getBonusDim(tutorialNumber(autoID[1]))};
    } else if (g && (kind == "BONUS-TYPE" || kind == "BONUS-KIND")) {
        targets = {tutorialBonusDim(autoID[1], kind == "BONUS-TYPE")};
    } else if (g && kind == "PUZZLE") {
        targets = {g->getPuzzleDim()};
    } else if (g && kind == "CHAIN") {
        targets = {g->getChainDim(tutorialNumber(autoID[1]))};
    } else if (g && kind == "MATCH") {
        if (auto pair = g->getMatchPair(); pair && pair->d1 && pair->d2) targets = {pair->d1, pair->d2};
    }
    if (targets.empty() || !targets.front()) {
        // Nothing to point at: the tip closes on its next update (unless a
        // WAIT runs), off the screen.
        eraseConds = {};
        _noTarget = true;
        return createSimpleDim(-2000, -2000);
    }
    return placeFor(targets);
}

TDimRef TTutorialTip::placeFor(const std::vector<TDimRef>& targets) {
    const TDimRef& target = targets.front();
    const std::string& kind = autoID[0];
    TDimRef preferred;
    if (kind == "PUZZLE") {
        preferred = countToPuzzlePos(target);
    } else if (kind == "CHAIN") {
        pomChain = createSimpleDim(int(target->x), int(target->y));
        preferred = countProperPosition(target);
    } else if (kind == "MATCH") {
        // The band above the board, where the child looks before the first move.
        preferred = createSimpleDim(kTopBandX, kTopBandY);
    } else {
        preferred = countProperPosition1(target);
    }
    std::vector<TTipBox> pointed, rather;
    for (auto& t : targets)
        if (t) pointed.push_back(targetBox(*t, kind == "MATCH"));
    for (auto& d : mainGame.hudBoxes()) rather.push_back({d.x, d.y, d.x + d.w, d.y + d.h});
    // The free room beside, below or above the board first, the board's
    // frame and the display kept clear: a child plays on while reading, and
    // what the tip talks about shows whole. A puzzle tip stands where it
    // does for every child on that board, whichever column its piece is in.
    if (auto free = besideBoard(kind == "PUZZLE" ? belowBoard() : preferred, pointed, rather)) return free;
    const std::vector<TTipBox> others = talkedAbout(kind, autoID[1]);
    std::vector<TTipBox> keep = pointed;
    keep.insert(keep.end(), others.begin(), others.end());
    TDimRef d = clearOf(preferred, keep, rather);
    const TTipBox b = boxAt(*d);
    if (b.onScreen() && std::none_of(keep.begin(), keep.end(), [&](const TTipBox& k) { return k.meets(b); }))
        return d;
    if (auto other = reshapedClearOf(preferred, keep, rather)) return other;
    // No room clear of all of them in any shape: clear of the one it points
    // at, over as few of the rest as can be.
    rather.insert(rather.end(), others.begin(), others.end());
    return clearOf(preferred, pointed, rather);
}

namespace {

// Every playing cell with the board's frame round it, a quarter of a cell.
std::vector<TTipBox> boardFrame() {
    std::vector<TTipBox> r;
    auto* lvl = mainGame.level.get();
    if (!lvl) return r;
    const float rim = lvl->settings && lvl->settings->sizeX > 0 ? lvl->settings->sizeX / 4 : 14;
    for (int row = 0; row < lvl->rows; ++row)
        for (int c = 0; c < lvl->cols; ++c)
            if (auto t = mainGame.cellAt(row, c); playing(t)) {
                const TTipBox b = cellsBox(*lvl, *t, *t);
                r.push_back({b.x1 - rim, b.y1 - rim, b.x2 + rim, b.y2 + rim});
            }
    return r;
}

}  // namespace

TDimRef TTutorialTip::belowBoard() const {
    float x1 = 1024, x2 = 0, y2 = 0;
    for (const TTipBox& b : boardFrame()) x1 = std::min(x1, b.x1), x2 = std::max(x2, b.x2), y2 = std::max(y2, b.y2);
    if (x2 <= x1) return createSimpleDim(512, 768);
    return createSimpleDim(int((x1 + x2) / 2), int(y2) + cardHeight() / 2);
}

TDimRef TTutorialTip::besideBoard(const TDimRef& preferred, const std::vector<TTipBox>& pointers,
                                  const std::vector<TTipBox>& hud) {
    std::vector<TTipBox> all = pointers;
    const std::vector<TTipBox> frame = boardFrame();
    all.insert(all.end(), frame.begin(), frame.end());
    all.insert(all.end(), hud.begin(), hud.end());
    auto clearAt = [&](const TDimRef& d) {
        const TTipBox b = boxAt(*d);
        return b.onScreen() && std::none_of(all.begin(), all.end(), [&](const TTipBox& k) { return k.meets(b); });
    };
    cardW = cardH = 0;
    cardDrop = 0;
    if (TDimRef d = clearOf(preferred, all, {}); clearAt(d)) return d;
    return reshapedClearOf(preferred, all, {});
}

TDimRef TTutorialTip::clearOf(const TDimRef& preferred, const std::vector<TTipBox>& keep,
                              const std::vector<TTipBox>& rather) const {
    const int W = cardWidth(), H = cardHeight();
    const float hw = float(W / 2), hh = float(H / 2);
    auto inX = [&](float x) { return std::clamp(float(int(x)), hw, float(1024 - (W - W / 2))); };
    auto inY = [&](float y) { return std::clamp(float(int(y)), hh, float(768 - (H - H / 2))); };
    // Where the box would stand flush beside each box to keep clear of, or at
    // the preferred place; every pair of those is a candidate (each once: the
    // cells of a board share their edges).
    constexpr float gap = 8;
    std::vector<float> xs = {inX(preferred->x)}, ys = {inY(preferred->y)};
    auto add = [](std::vector<float>& v, float f) {
        if (std::find(v.begin(), v.end(), f) == v.end()) v.push_back(f);
    };
    for (auto* list : {&keep, &rather})
        for (auto& b : *list) {
            add(xs, inX(b.x1 - gap - float(W - W / 2)));
            add(xs, inX(b.x2 + gap + hw));
            add(ys, inY(b.y1 - gap - float(H - H / 2)));
            add(ys, inY(b.y2 + gap + hh));
        }
    bool found = false;
    float bestX = xs.front(), bestY = ys.front();
    int bestHits = 0;
    float bestDist = 0;
    for (float x : xs)
        for (float y : ys) {
            const TTipBox b{x - hw, y - hh, x - hw + float(W), y - hh + float(H)};
            if (std::any_of(keep.begin(), keep.end(), [&](const TTipBox& k) { return k.meets(b); })) continue;
            const int hits = int(std::count_if(rather.begin(), rather.end(), [&](const TTipBox& r) { return r.meets(b); }));
            const float dx = x - preferred->x, dy = y - preferred->y, dist = dx * dx + dy * dy;
            if (found && (hits > bestHits || (hits == bestHits && dist >= bestDist))) continue;
            found = true;
            bestX = x, bestY = y, bestHits = hits, bestDist = dist;
        }
    return createSimpleDim(int(bestX), int(bestY));
}

void TTutorialTip::placeOnScreen(TEkran* ekr) {
    if (!_home) _home = createSimpleDim(int(dim->x), int(dim->y));
    _placed = true;
    cardW = cardH = 0;
    cardDrop = 0;
    dim = createSimpleDim(int(_home->x), int(_home->y));
    auto& keepClear = tutorialScreens().keepClear;
    const std::vector<TTipBox> keep = keepClear && back ? keepClear(ekr) : std::vector<TTipBox>();
    auto clearAt = [&](const TDimRef& d) {
        const TTipBox b = boxAt(*d);
        return b.onScreen() && std::none_of(keep.begin(), keep.end(), [&](const TTipBox& k) { return k.meets(b); });
    };
    if (keep.empty() || clearAt(dim)) return;
    if (TDimRef d = clearOf(dim, keep, {}); clearAt(d)) dim = d;
    else if (TDimRef other = reshapedClearOf(_home, keep, {})) dim = other;
}

void TTutorialTip::placeOnBoard() {
    if (!_home) _home = createSimpleDim(int(dim->x), int(dim->y));
    _placed = true;
    cardW = cardH = 0;
    cardDrop = 0;
    dim = createSimpleDim(int(_home->x), int(_home->y));
    auto* lvl = mainGame.level.get();
    if (!lvl || !back) return;
    // Its arrows, also those its actions have yet to make.
    std::vector<TArrowRef> mine = arrows;
    {
        std::swap(arrows, mine);
        const TDimRef keep1 = dim1, keep2 = dim2;
        std::vector<TWords> pending = actions;
        if (!actAction.empty()) pending.insert(pending.begin(), actAction);
        for (auto& w : pending)
            if (!w.empty() && (upper(w[0]) == "ARROW" || upper(w[0]) == "DOUBLE-ARROW")) createArrow(w);
        std::swap(arrows, mine);
        dim1 = keep1, dim2 = keep2;
    }
    std::vector<TTipBox> cells, pointers, hud;
    for (int r = 0; r < lvl->rows; ++r)
        for (int c = 0; c < lvl->cols; ++c) {
            auto t = mainGame.cellAt(r, c);
            if (playing(t)) cells.push_back(cellsBox(*lvl, *t, *t));
        }
    for (auto& a : mine) pointers.push_back(arrowReach(*a));
    for (auto& d : mainGame.hudBoxes()) {
        const TTipBox b{d.x, d.y, d.x + d.w, d.y + d.h};
        const bool aimed = std::any_of(mine.begin(), mine.end(), [&](const TArrowRef& a) { return aimsAt(*a, b); });
        (aimed ? pointers : hud).push_back(b);
    }
    auto clear = [&](const std::vector<TTipBox>& keep) {
        const TTipBox b = box();
        return b.onScreen() && std::none_of(keep.begin(), keep.end(), [&](const TTipBox& k) { return k.meets(b); });
    };
    std::vector<TTipBox> keep = pointers;
    keep.insert(keep.end(), cells.begin(), cells.end());
    // Clear of the game's ribbons and panels too, in its own shape or
    // another, where there is room for that: a card over a ribbon hides
    // the score or the level. A card that moves keeps off the board's frame
    // as well, a quarter of a cell round its cells.
    std::vector<TTipBox> all = keep;
    all.insert(all.end(), hud.begin(), hud.end());
    if (clear(all)) return;
    if (auto free = besideBoard(_home, pointers, hud)) {
        dim = free;
        return;
    }
    if (clear(keep)) return;
    dim = clearOf(_home, keep, hud);
    if (clear(keep)) return;
    if (auto other = reshapedClearOf(_home, keep, hud)) {
        dim = other;
        return;
    }
    // No shape of card has room: the tip keeps to the top of the screen,
    // over the cells within its own height of the top edge only. The lower
    // rows are where the play is and where pieces leave the board.
    std::vector<TTipBox> lower = pointers, upperBand = hud;
    for (auto& c : cells) (c.y1 < float(backH(*this)) ? upperBand : lower).push_back(c);
    dim = clearOf(_home, lower, upperBand);
    if (clear(lower)) return;
    // Not even that: cover as few cells as can be.
    hud.insert(hud.end(), cells.begin(), cells.end());
    dim = clearOf(_home, pointers, hud);
}

TDimRef TTutorialTip::reshapedClearOf(const TDimRef& preferred, const std::vector<TTipBox>& keep,
                                      const std::vector<TTipBox>& rather) {
    const int W0 = backW(*this), H0 = backH(*this);
    cardW = cardH = 0;
    cardDrop = 0;
    if (!back || !font) return nullptr;
    plat::setScale(1, 1);
    plat::setFont(font);
    const int L = plat::textHeight("A");
    int widest = 0;   // no word may stand out of the column
    for (const std::string* s : {&txt, &title})
        for (auto& w : rozbijTekst(*s, " ")) widest = std::max(widest, plat::textWidth(w));
    const TCardInsets in = cardInsets(*back);
    const int titleW = plat::textWidth(title);
    auto okItem = gui ? gui->getItem("ok") : nullptr;
    const int okH = okItem && okItem->dim && okItem->dim->h > 0 ? int(okItem->dim->h) : 58;
    std::vector<int> widths;
    for (int w = kCardMinW; w <= kCardMaxW; w += kCardStep) widths.push_back(w);
    // Nearest the background's own width first; of two as near, the narrower.
    std::stable_sort(widths.begin(), widths.end(),
                     [&](int a, int b) { return std::abs(a - W0) < std::abs(b - W0); });
    for (int w : widths) {
        const int column = columnWidth(w);
        if (column < widest) continue;
        // From the top: the room above the title (below the corner pictures
        // when the title is too wide for the room between them), the title
        // with its lift, the text two lines below the title's top, a gap,
        // then the OK button standing 35 px above the bottom at its centre.
        const int hText = specTextHeight(txt, float(column), font, 1);
        const int lift = titleLift(specTextHeight(title, float(column), font, 1), L);
        const int pad = titleW <= w - in.left - in.right ? kCardTopPad : in.top;
        const int need = pad + lift + 2 * L + hText + kCardButtonGap + 35 + (okH - okH / 2);
        const int h = need + need % 2;
        if (h > 768 || (w == W0 && h == H0)) continue;
        cardW = w, cardH = h;
        // countDims centres the block 20 px above the middle: moved down
        // so that it starts `pad` below the card's top.
        cardDrop = float(pad - h / 2 + lift + 20) + float(hText + 2 * L) / 2 - heightAdd;
        TDimRef d = clearOf(preferred, keep, rather);
        const TTipBox b = boxAt(*d);
        if (b.onScreen() && std::none_of(keep.begin(), keep.end(), [&](const TTipBox& k) { return k.meets(b); }))
            return d;
    }
    cardW = cardH = 0;
    cardDrop = 0;
    return nullptr;
}

int TTutorialTip::cardWidth() const { return cardW > 0 ? cardW : backW(*this); }
int TTutorialTip::cardHeight() const { return cardH > 0 ? cardH : backH(*this); }

TTipBox TTutorialTip::box() const { return boxAt(*dim); }

TTipBox TTutorialTip::boxAt(const TDim& centre) const {
    const int W = cardWidth(), H = cardHeight();
    const float x1 = float(int(centre.x) - W / 2), y1 = float(int(centre.y) - H / 2);
    return {x1, y1, x1 + float(W), y1 + float(H)};
}

TTipBox TTutorialTip::targetBox(const TDim& c, bool swapArrow) {
    auto* lvl = mainGame.level.get();
    const float half = lvl && lvl->settings && lvl->settings->sizeX > 0 ? lvl->settings->sizeX / 2 : 28;
    // An arrow stands 40 px off its cell; its turned picture reaches 35 px
    // around that and it bobs 25 px further out.
    constexpr float reach = 40 + 35 + 25;
    if (swapArrow) return {c.x - reach, c.y - reach, c.x + std::max(half, 40.0f), c.y + std::max(half, 40.0f)};
    const float side = std::max(half, 35.0f);
    return {c.x - side, c.y - reach, c.x + side, c.y + half};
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
    const int W = cardWidth();
    tw = float(columnWidth(W));
    const int hText = drawSpecText(txt, 2400, 2300, tw, "LEFT", -1, font, 1);
    plat::setFont(font);
    const int L = plat::textHeight("A");
    tx = float(int(dim->x) - columnWidth(W) / 2);
    titleY = dim->y - float(hText + 2 * L) / 2 - 20 + cardDrop;
    const int hTitle = drawSpecText(title, 2000, 2000, tw, "CENTER", -1, font, 1);
    ady = float(titleLift(hTitle, L));
    ty = titleY + float(2 * L);
    titleX = dim->x;
}
