#include "jigsaw/puzzlelevel.h"

#include "sound/globalsnd.h"

#include <algorithm>
#include <cmath>

namespace {

int whole(float v) { return std::fabs(v) < 2.0e9f ? int(v) : 0; }

void matched() { globalSnd.playPuzzleMatched(); }

bool listed(const std::vector<TPuzzleRef>& list, const TPuzzle* p) {
    for (auto& q : list)
        if (q.get() == p) return true;
    return false;
}

}  // namespace

void TPuzzleLevel::removeFromDrawList(const TPuzzle* item) {
    puzzles.erase(std::remove_if(puzzles.begin(), puzzles.end(), [item](const TPuzzleRef& q) { return q.get() == item; }),
                  puzzles.end());
}

// The mat, not the board square: a picture put together anywhere on the mat
// the child sees joins whole.
int TPuzzleLevel::matX() const { return whole(stx - float(TJigsawMat::margin)); }
int TPuzzleLevel::matY() const { return whole(sty - float(TJigsawMat::margin)); }

bool TPuzzleLevel::onMat(const TPuzzle& piece) const {
    const float l = float(matX()) - TJigsawMat::slack, t = float(matY()) - TJigsawMat::slack;
    const float r = float(matX() + TJigsawMat::size) + TJigsawMat::slack;
    const float b = float(matY() + TJigsawMat::size) + TJigsawMat::slack;
    const float x = piece.dim.x, y = piece.dim.y;
    return x >= l && y >= t && x + float(plat::imageWidth(piece.img)) <= r && y + float(plat::imageHeight(piece.img)) <= b;
}

bool TPuzzleLevel::inBoardArea(TPuzzle& item) {
    if (auto* g = item.asGroup()) {
        for (auto& m : g->grupa)
            if (onMat(*m)) return true;
        return false;
    }
    return onMat(item);
}

TDim screenShift(TPuzzle& item) {
    TDim shift;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto add = [&](const TPuzzle& p) {
        const float l = p.dim.x, t = p.dim.y;
        const float r = l + float(plat::imageWidth(p.img)), b = t + float(plat::imageHeight(p.img));
        if (!any) x0 = l, y0 = t, x1 = r, y1 = b;
        x0 = std::min(x0, l), y0 = std::min(y0, t), x1 = std::max(x1, r), y1 = std::max(y1, b);
        any = true;
    };
    if (auto* g = item.asGroup())
        for (auto& m : g->grupa) add(*m);
    else
        add(item);
    if (!any) return shift;
    auto fit = [](float lo, float hi, float size) {
        float d = 0;
        if (hi > size) d = size - hi;
        if (lo + d < 0) d = -lo;
        return d;
    };
    shift.x = fit(x0, x1, float(kJigsawScreenW));
    shift.y = fit(y0, y1, float(kJigsawScreenH));
    return shift;
}

void TPuzzleLevel::layOnScreen() {
    for (auto& item : puzzles) {
        if (item->nowy != 0) continue;
        const TDim s = screenShift(*item);
        // Whole pixels, as the file keeps them.
        auto whole = [](float v) { return v > 0 ? std::ceil(v) : std::floor(v); };
        if (s.x != 0 || s.y != 0) item->setPosition(whole(s.x), whole(s.y));
    }
}

int TPuzzleLevel::finishPuzzles() {
    for (size_t k = 0; k < allPuzzles.size(); ++k) piece(k)->finish();
    return 0;
}

// ------------------------------------------------------------------ fitting

TDimRef TPuzzleLevel::puzelPasujeDoPuzla(const TPuzzle& a, const TPuzzle& b) {
    if (a.aktywny == 0 || b.aktywny == 0) return nullptr;
    if (!onMat(b) || !onMat(a)) return nullptr;
    if (!listed(a.sasiedzi, &b)) return nullptr;
    const float mx = a.dim.x - b.dim.x, my = a.dim.y - b.dim.y;
    const float d1 = std::sqrt(mx * mx + my * my);
    const float ox = a.dDim.x - b.dDim.x, oy = a.dDim.y - b.dDim.y;
    const float d2 = std::sqrt(ox * ox + oy * oy);
    if (std::fabs(d1 - d2) >= 15) return nullptr;
    return createSimpleDim(whole(ox), whole(oy));
}

int TPuzzleLevel::dopasuj(TPuzzle& a, const TPuzzle& b, float dx, float dy) {
    a.dim.x = b.dim.x + dx;
    a.dim.y = b.dim.y + dy;
    return 0;
}

TPuzzleGroupRef TPuzzleLevel::putSingleToSingle(const TPuzzleRef& a, const TPuzzleRef& b) {
    if (b->aktywny == 0 || a->aktywny == 0) return nullptr;
    auto off = puzelPasujeDoPuzla(*a, *b);
    if (!off) return nullptr;
    auto g = std::make_shared<TPuzzleGroup>();
    g->grupa.push_back(a);
    if (!g->has(b.get())) g->grupa.push_back(b);
    dopasuj(*a, *b, off->x, off->y);
    puzzles.push_back(g);
    removeFromDrawList(a.get());
    removeFromDrawList(b.get());
    matched();
    return g;
}

TPuzzleGroupRef TPuzzleLevel::putSingleToGroup(const TPuzzleRef& p, const TPuzzleGroupRef& g) {
    for (auto& m : std::vector<TPuzzleRef>(g->grupa)) {
        if (m->aktywny == 0) continue;
        auto off = puzelPasujeDoPuzla(*p, *m);
        if (!off) continue;
        if (g->has(p.get())) return nullptr;
        g->grupa.push_back(p);
        removeFromDrawList(p.get());
        dopasuj(*p, *m, off->x, off->y);
        matched();
        return g;
    }
    return nullptr;
}

TPuzzleGroupRef TPuzzleLevel::putSingle(const TPuzzleRef& p) {
    for (auto& item : std::vector<TPuzzleRef>(puzzles)) {
        TPuzzleGroupRef r;
        if (item->asGroup()) r = putSingleToGroup(p, std::static_pointer_cast<TPuzzleGroup>(item));
        else if (item != p) r = putSingleToSingle(p, item);   // a piece is never its own neighbour
        if (r) return r;
    }
    return nullptr;
}

TPuzzleGroupRef TPuzzleLevel::polaczGrupy(const TPuzzleGroupRef& g1, const TPuzzleGroupRef& g2, int dx, int dy) {
    for (auto& m : g1->grupa) {
        g2->grupa.push_back(m);
        m->setPosition(float(dx), float(dy));
    }
    removeFromDrawList(g1.get());
    matched();
    return g2;
}

TPuzzleGroupRef TPuzzleLevel::putGroupToGroup(const TPuzzleGroupRef& g1, const TPuzzleGroupRef& g2) {
    for (auto& a : g1->grupa)
        for (auto& b : g2->grupa) {
            if (!puzelPasujeDoPuzla(*b, *a)) continue;
            const int dx = whole((b->dim.x - a->dim.x) - (b->dDim.x - a->dDim.x));
            const int dy = whole((b->dim.y - a->dim.y) - (b->dDim.y - a->dDim.y));
            return polaczGrupy(g1, g2, dx, dy);
        }
    return nullptr;
}

TPuzzleGroupRef TPuzzleLevel::putGroup(const TPuzzleGroupRef& g) {
    for (auto& item : std::vector<TPuzzleRef>(puzzles)) {
        TPuzzleGroupRef r;
        if (item->asGroup()) {
            if (item == g) continue;
            r = putGroupToGroup(g, std::static_pointer_cast<TPuzzleGroup>(item));
        } else {
            r = putSingleToGroup(item, g);
        }
        if (r) {
            matched();
            return r;
        }
    }
    return nullptr;
}

int TPuzzleLevel::putPuzzle(const TPuzzleRef& p) {
    if (!p || !inBoardArea(*p)) return 0;
    TPuzzleGroupRef r;
    if (p->asGroup()) r = putGroup(std::static_pointer_cast<TPuzzleGroup>(p));
    else r = putSingle(p);
    if (r) r = putGroup(r);
    if (r) putGroup(r);
    return 0;
}

int TPuzzleLevel::rozbijGrupe(const TPuzzleGroupRef& g) {
    for (auto& m : g->grupa) puzzles.push_back(m);
    removeFromDrawList(g.get());
    return 0;
}

// ------------------------------------------------------------------ layout

void TPuzzleLevel::BorderWalk::next() {
    if (side == 0) {
        y += 0.75f * h;
        if (y > 500) {
            side = 1;
            x = 190;
            y = 760 - h;
        }
    } else if (side == 1) {
        x += 0.75f * w;
        if (x > 900) {
            side = 2;
            x = 1000 - w;
            y = 760 - h;
        }
    } else {
        x = 1000 - w;
        y -= 0.75f * h;
        if (y < h) {
            side = 0;
            x = 10;
            y = 10;
        }
    }
}

int TPuzzleLevel::shufflePuzzlePositions() {
    if (allPuzzles.empty()) return 0;
    BorderWalk walk;
    walk.w = float(plat::imageWidth(piece(0)->img));
    walk.h = float(plat::imageHeight(piece(0)->img));
    for (size_t k = 0; k < allPuzzles.size(); ++k) {
        walk.next();
        piece(k)->dim.x = walk.x;
        piece(k)->dim.y = walk.y;
    }
    return 0;
}

int TPuzzleLevel::shufflePuzzlePositions2() {
    std::vector<TPuzzle*> chosen;
    TPuzzle* reference = nullptr;
    for (auto& item : puzzles) {
        if (item->asGroup()) continue;
        if (!reference) reference = item.get();
        if (item->aktywny != 0) chosen.push_back(item.get());
    }
    if (!reference) return 0;
    BorderWalk walk;
    walk.w = float(plat::imageWidth(reference->img));
    walk.h = float(plat::imageHeight(reference->img));
    for (TPuzzle* p : chosen) {
        const int w = plat::imageWidth(p->img), h = plat::imageHeight(p->img);
        if (p->inRect(whole(stx), whole(sty), 500 - w, 500 - h)) continue;
        walk.next();
        p->dim.x = walk.x;
        p->dim.y = walk.y;
    }
    for (TPuzzle* p : chosen) {
        if (p->nowy == 0) continue;
        p->x2 = p->dim.x;
        p->y2 = p->dim.y;
        // On the middle lines a piece counts as left of or above the centre.
        const bool left = p->x2 <= 512, top = p->y2 <= 384;
        p->x1 = left ? 1200.0f : -200.0f;
        p->y1 = top ? 800.0f : -200.0f;
        p->mx = p->x1;
        p->my = p->y2;
        p->per = 0;
        p->pSpeed = plat::rndf(0.01f, 0.013f);
        p->countPosition(0);
    }
    return 0;
}
