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

// How far a, lying at (ax, ay), is from where it belongs beside b lying at (bx, by).
float offPlace(const TPuzzle& a, float ax, float ay, const TPuzzle& b, float bx, float by) {
    const float ex = (ax - bx) - (a.dDim.x - b.dDim.x), ey = (ay - by) - (a.dDim.y - b.dDim.y);
    return std::sqrt(ex * ex + ey * ey);
}

// Neighbours nearer than this to where they belong beside each other fit.
constexpr float kSnap = 15;

}  // namespace

void TPuzzleLevel::removeFromDrawList(const TPuzzle* item) {
    puzzles.erase(std::remove_if(puzzles.begin(), puzzles.end(), [item](const TPuzzleRef& q) { return q.get() == item; }),
                  puzzles.end());
}

TPuzzleRef TPuzzleLevel::itemHolding(const TPuzzle* piece) const {
    for (auto& item : puzzles) {
        if (item.get() == piece) return item;
        if (auto* g = item->asGroup())
            if (g->has(piece)) return item;
    }
    return nullptr;
}

int TPuzzleLevel::matX() const { return whole(stx - float(TJigsawMat::margin)); }
int TPuzzleLevel::matY() const { return whole(sty - float(TJigsawMat::margin)); }

namespace {

// Where an item's pictures reach.
struct Reach {
    float l = 0, t = 0, r = 0, b = 0;
    bool any = false;
    void add(const TPuzzle& p) {
        const float pl = p.dim.x, pt = p.dim.y;
        const float pr = pl + float(plat::imageWidth(p.img)), pb = pt + float(plat::imageHeight(p.img));
        if (!any) l = pl, t = pt, r = pr, b = pb;
        l = std::min(l, pl), t = std::min(t, pt), r = std::max(r, pr), b = std::max(b, pb);
        any = true;
    }
};

Reach reachOf(TPuzzle& item) {
    Reach at;
    if (auto* g = item.asGroup())
        for (auto& m : g->grupa) at.add(*m);
    else
        at.add(item);
    return at;
}

// The pieces an item shows: a group's members, else the piece itself.
std::vector<const TPuzzle*> partsOf(const TPuzzle& item) {
    std::vector<const TPuzzle*> parts;
    if (auto* g = const_cast<TPuzzle&>(item).asGroup())
        for (auto& m : g->grupa) parts.push_back(m.get());
    else
        parts.push_back(&item);
    return parts;
}

// The move along one axis that brings lo..hi within 0..size.
float fit(float lo, float hi, float size) {
    float d = 0;
    if (hi > size) d = size - hi;
    if (lo + d < 0) d = -lo;
    return d;
}

TDim screenShiftOf(const Reach& at) {
    TDim shift;
    if (!at.any) return shift;
    shift.x = fit(at.l, at.r, float(kJigsawScreenW));
    shift.y = fit(at.t, at.b, float(kJigsawScreenH));
    return shift;
}

TDim restShiftOf(const Reach& at, const TDim& panel) {
    TDim best = screenShiftOf(at);
    if (!at.any || panel.w <= 0 || panel.h <= 0) return best;
    const float l = at.l + best.x, t = at.t + best.y, r = at.r + best.x, b = at.b + best.y;
    const float pl = panel.x, pt = panel.y, pr = panel.x + panel.w, pb = panel.y + panel.h;
    if (r <= pl || l >= pr || b <= pt || t >= pb) return best;
    // Out past each side of the panel; the shortest way that stays on the screen.
    const float ways[4][2] = {{pl - r, 0}, {pr - l, 0}, {0, pt - b}, {0, pb - t}};
    float shortest = -1;
    TDim out = best;
    for (auto& w : ways) {
        const float nl = l + w[0], nt = t + w[1], nr = r + w[0], nb = b + w[1];
        if (nl < 0 || nt < 0 || nr > float(kJigsawScreenW) || nb > float(kJigsawScreenH)) continue;
        const float len = std::fabs(w[0]) + std::fabs(w[1]);
        if (shortest >= 0 && len >= shortest) continue;
        shortest = len;
        out.x = best.x + w[0];
        out.y = best.y + w[1];
    }
    return out;
}

}  // namespace

TDim screenShift(TPuzzle& item) { return screenShiftOf(reachOf(item)); }

TDim restShift(TPuzzle& item, const TDim& panel) { return restShiftOf(reachOf(item), panel); }

namespace {

// The share of the box l..r x t..b that the item's pictures, moved by (dx,
// dy), cover; where two of them overlap (a tab in its socket) the share
// counts twice, never less than it is.
float shareUnder(float l, float t, float r, float b, const std::vector<const TPuzzle*>& parts, float dx, float dy) {
    const float area = (r - l) * (b - t);
    if (area <= 0) return 0;
    float under = 0;
    for (const TPuzzle* m : parts) {
        const float ml = m->dim.x + dx, mt = m->dim.y + dy;
        const float w = std::min(r, ml + float(plat::imageWidth(m->img))) - std::max(l, ml);
        const float h = std::min(b, mt + float(plat::imageHeight(m->img))) - std::max(t, mt);
        if (w > 0 && h > 0) under += w * h;
    }
    return std::min(1.0f, under / area);
}

}  // namespace

TDim TPuzzleLevel::restingShift(TPuzzle& item, const TDim& panel, bool evenInTheOpen, bool apart) const {
    const Reach at = reachOf(item);
    const TDim out = restShiftOf(at, panel);
    if (out.x == 0 && out.y == 0 && !evenInTheOpen) return out;
    const std::vector<const TPuzzle*> parts = partsOf(item);
    // A place is taken where the item would hide a piece (more than a small
    // part of its picture's box under the item), or would lie near a
    // neighbour's fit but not at it: it would look joined and not be. At
    // its fit a neighbour interlocks (the tabs overlap) and joins, unless
    // the item must lie apart from every neighbour.
    auto hides = [&](float dx, float dy) {
        for (size_t k = 0; k < allPuzzles.size(); ++k) {
            const TPuzzle* q = piece(k);
            if (q->aktywny == 0 || q->flying) continue;
            if (std::any_of(parts.begin(), parts.end(), [q](const TPuzzle* m) { return m == q || m->id == q->id; })) continue;
            const float l = q->nowy != 0 ? q->x2 : q->dim.x, t = q->nowy != 0 ? q->y2 : q->dim.y;
            float fit = kSnap;   // how far q lies from its fit beside the nearest part it neighbours
            for (const TPuzzle* m : parts)
                if (listed(m->sasiedzi, q)) fit = std::min(fit, offPlace(*q, l, t, *m, m->dim.x + dx, m->dim.y + dy));
            if (fit < kSnap && (apart || fit >= 1)) return true;
            if (fit < 1) continue;
            const float r = l + float(plat::imageWidth(q->img)), b = t + float(plat::imageHeight(q->img));
            if (r <= at.l + dx || l >= at.r + dx || b <= at.t + dy || t >= at.b + dy) continue;
            if (shareUnder(l, t, r, b, parts, dx, dy) > kRestOverlap) return true;
        }
        return false;
    };
    if (!hides(out.x, out.y)) return out;
    auto open = [&](float dx, float dy) {
        const float l = at.l + dx, t = at.t + dy, r = at.r + dx, b = at.b + dy;
        if (l < 0 || t < 0 || r > float(kJigsawScreenW) || b > float(kJigsawScreenH)) return false;
        const bool underPanel = panel.w > 0 && panel.h > 0 && r > panel.x && l < panel.x + panel.w && b > panel.y &&
                                t < panel.y + panel.h;
        return !underPanel && !hides(dx, dy);
    };
    // Rings of places ever farther from the shortest way out; the nearest
    // place of the first ring that holds any.
    constexpr float step = 4;
    const float farthest = float(std::max(kJigsawScreenW, kJigsawScreenH));
    for (float ring = step; ring <= farthest; ring += step) {
        bool found = false;
        TDim best = out;
        float bestD = 0;
        for (float oy = -ring; oy <= ring; oy += step)
            for (float ox = -ring; ox <= ring; ox += step) {
                if (std::fabs(ox) != ring && std::fabs(oy) != ring) continue;
                const float d = ox * ox + oy * oy;
                if (found && d >= bestD) continue;
                if (!open(out.x + ox, out.y + oy)) continue;
                found = true;
                bestD = d;
                best.x = out.x + ox;
                best.y = out.y + oy;
            }
        if (found) return best;
    }
    return out;   // a screen too full: the shortest way out after all
}

bool TPuzzleLevel::settle(const std::vector<TPuzzleRef>& items, const TDim& panel, bool moved, bool wholePixels) {
    // Whole pixels, as the file keeps them.
    auto outward = [wholePixels](float v) { return !wholePixels ? v : v > 0 ? std::ceil(v) : std::floor(v); };
    bool joined = false;
    std::vector<TPuzzle*> todo;
    for (auto& item : items) todo.push_back(item->lead());
    bool first = true;
    // Every round either joins (the draw list shrinks) or ends.
    for (size_t round = 0; round <= allPuzzles.size() + 1 && !todo.empty(); ++round) {
        std::vector<TPuzzleRef> toJoin;
        for (TPuzzle* p : todo) {
            TPuzzleRef item = itemHolding(p);
            if (!item || item->nowy != 0 || item->flying) continue;
            if (std::find(toJoin.begin(), toJoin.end(), item) != toJoin.end()) continue;
            const TDim s = restingShift(*item, panel);
            const bool shifted = s.x != 0 || s.y != 0;
            if (shifted) item->setPosition(outward(s.x), outward(s.y));
            if (shifted || (first && moved) || !first) toJoin.push_back(item);
        }
        first = false;
        std::vector<TPuzzle*> next;
        for (auto& item : toJoin) {
            if (!itemHolding(item->lead())) continue;   // joined into another meanwhile
            const size_t before = puzzles.size();
            // Only where it belongs: the game never carries an item into a join.
            exactFitOnly = true;
            putPuzzle(item);
            exactFitOnly = false;
            if (puzzles.size() < before) {
                joined = true;
                next.push_back(item->lead());
            }
        }
        todo = next;
    }
    return joined;
}

bool TPuzzleLevel::joinWhatLiesInPlace() {
    exactFitOnly = true;
    std::vector<TPuzzleRef> all = puzzles;
    bool joined = false;
    for (auto& item : all) {
        if (!itemHolding(item->lead()) || item->nowy != 0 || item->flying) continue;
        const size_t before = puzzles.size();
        putPuzzle(itemHolding(item->lead()));
        joined = puzzles.size() < before || joined;
    }
    exactFitOnly = false;
    return joined;
}

namespace {

// Whether p's picture is opaque at the screen pixel (x, y), where p is drawn.
bool solidAt(const TPuzzle& p, int x, int y) {
    const plat::ImageRef& img = p.img;
    if (!img || !img->sheet) return false;
    const int lx = x - int(p.dim.x) + int(img->handleX), ly = y - int(p.dim.y) + int(img->handleY);
    if (lx < 0 || ly < 0 || lx >= img->width || ly >= img->height) return false;
    const int cx = img->cellPos.empty() ? 0 : img->cellPos.front().x, cy = img->cellPos.empty() ? 0 : img->cellPos.front().y;
    return img->sheet->alphaAt(cx + lx, cy + ly) > 0;
}

}  // namespace

float TPuzzleLevel::shownShare(const TPuzzle& item) const {
    const std::vector<const TPuzzle*> mine = partsOf(item);
    // The pieces of every item drawn after its own that reach over one of its parts.
    std::vector<const TPuzzle*> over;
    bool after = false;
    for (auto& drawn : puzzles) {
        if (!after) {
            auto* g = drawn->asGroup();
            after = drawn.get() == &item || (g && g->has(&item));
            continue;
        }
        for (const TPuzzle* m : partsOf(*drawn)) {
            if (m->aktywny == 0 || m->nowy != 0 || m->flying || !m->img) continue;
            const Reach r = reachOf(const_cast<TPuzzle&>(*m));
            const bool reaches = std::any_of(mine.begin(), mine.end(), [&](const TPuzzle* p) {
                const Reach at = reachOf(const_cast<TPuzzle&>(*p));
                return r.r > at.l && r.l < at.r && r.b > at.t && r.t < at.b;
            });
            if (reaches) over.push_back(m);
        }
    }
    if (over.empty()) return 1;
    constexpr int step = 3;
    int solid = 0, shown = 0;
    for (const TPuzzle* p : mine) {
        if (!p->img || !p->img->sheet) continue;
        const int x0 = int(p->dim.x) - int(p->img->handleX), y0 = int(p->dim.y) - int(p->img->handleY);
        for (int y = 1; y < p->img->height; y += step)
            for (int x = 1; x < p->img->width; x += step) {
                if (!solidAt(*p, x0 + x, y0 + y)) continue;
                ++solid;
                if (std::none_of(over.begin(), over.end(), [&](const TPuzzle* m) { return solidAt(*m, x0 + x, y0 + y); }))
                    ++shown;
            }
    }
    return solid > 0 ? float(shown) / float(solid) : 1;
}

bool TPuzzleLevel::inThePicture(const TPuzzle& item) const {
    for (const TPuzzle* p : partsOf(item))
        if (std::fabs(p->dim.x - p->dDim.x) >= 1 || std::fabs(p->dim.y - p->dDim.y) >= 1) return false;
    return true;
}

std::vector<TPuzzleRef> TPuzzleLevel::unbury(const TDim& panel) {
    // Whole pixels, as the file keeps them.
    auto outward = [](float v) { return v > 0 ? std::ceil(v) : std::floor(v); };
    auto resting = [](const TPuzzle& item) {
        for (const TPuzzle* p : partsOf(item))
            if (p->aktywny == 0 || p->nowy != 0 || p->flying) return false;
        return true;
    };
    std::vector<TPuzzleRef> moved;
    // One at a time, the lowest first: each comes up where it hides nothing.
    for (size_t round = 0; round <= allPuzzles.size(); ++round) {
        TPuzzleRef buried;
        for (auto& item : puzzles) {
            if (!resting(*item)) continue;
            if (shownShare(*item) < kShownLeast) {
                buried = item;
                break;
            }
        }
        if (!buried) break;
        removeFromDrawList(buried.get());
        puzzles.push_back(buried);
        // What lies in its place in the picture only comes up: what it now
        // covers comes out in turn, if it must.
        if (!inThePicture(*buried)) {
            const TDim s = restingShift(*buried, panel, true);
            buried->setPosition(outward(s.x), outward(s.y));
            // Only where it belongs: a piece the game moves never jumps into a hole.
            exactFitOnly = true;
            putPuzzle(buried);
            exactFitOnly = false;
        }
        moved.push_back(buried);
    }
    return moved;
}

void TPuzzleLevel::bringOut(const TPuzzleRef& item, const TDim& panel) {
    const TDim s = restingShift(*item, panel, false, true);
    item->setPosition(s.x, s.y);
}

void TPuzzleLevel::layInTheOpen(const TDim& panel) {
    // Whole pixels, as the file keeps them.
    auto outward = [](float v) { return v > 0 ? std::ceil(v) : std::floor(v); };
    std::vector<TPuzzleRef> resting;
    for (auto& item : puzzles) {
        if (item->nowy != 0) {
            // Still flying in (never a group): its landing place moves, its start stays.
            TPuzzle landing = *item;
            landing.dim.x = item->x2, landing.dim.y = item->y2;
            landing.nowy = 0;
            const TDim s = restingShift(landing, panel);
            item->x2 += outward(s.x);
            item->y2 += outward(s.y);
            item->my = item->y2;
            continue;
        }
        resting.push_back(item);
    }
    settle(resting, panel, false, true);
}

int TPuzzleLevel::finishPuzzles() {
    for (size_t k = 0; k < allPuzzles.size(); ++k) piece(k)->finish();
    return 0;
}

// ------------------------------------------------------------------ fitting

TDimRef TPuzzleLevel::puzelPasujeDoPuzla(const TPuzzle& a, const TPuzzle& b) {
    if (a.aktywny == 0 || b.aktywny == 0) return nullptr;
    if (!listed(a.sasiedzi, &b)) return nullptr;
    // The way round counts as well as the distance: a neighbour the right
    // distance off in another direction would pull the one lying still, a
    // picture put together at its place included, across to it.
    if (offPlace(a, a.dim.x, a.dim.y, b, b.dim.x, b.dim.y) >= (exactFitOnly ? 1 : kSnap)) return nullptr;
    return createSimpleDim(whole(a.dDim.x - b.dDim.x), whole(a.dDim.y - b.dDim.y));
}

TPuzzle* TPuzzleLevel::joinMover(TPuzzle& item, TPuzzle& other) const {
    if (!inThePicture(item)) return &item;
    return inThePicture(other) ? nullptr : &other;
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
    if (TPuzzle* mover = joinMover(*a, *b); mover == a.get()) dopasuj(*a, *b, off->x, off->y);
    else if (mover == b.get()) dopasuj(*b, *a, -off->x, -off->y);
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
        if (TPuzzle* mover = joinMover(*p, *g); mover == p.get())
            dopasuj(*p, *m, off->x, off->y);
        else if (mover == g.get())
            g->setPosition(p->dim.x - off->x - m->dim.x, p->dim.y - off->y - m->dim.y);
        g->grupa.push_back(p);
        removeFromDrawList(p.get());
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
            TPuzzle* mover = joinMover(*g1, *g2);
            if (mover == g2.get()) g2->setPosition(float(-dx), float(-dy));
            return mover == g1.get() ? polaczGrupy(g1, g2, dx, dy) : polaczGrupy(g1, g2, 0, 0);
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
    if (!p) return 0;
    TPuzzleGroupRef r;
    if (p->asGroup()) r = putGroup(std::static_pointer_cast<TPuzzleGroup>(p));
    else r = putSingle(p);
    // A drop may close many gaps at once: what it joined takes in whatever
    // fits it, in turn, until nothing more does. Every join shortens the
    // draw list, so this ends.
    while (r) r = putGroup(r);
    return 0;
}

bool TPuzzleLevel::wholePicture() const {
    if (allPuzzles.empty()) return false;
    for (size_t k = 0; k < allPuzzles.size(); ++k) {
        const TPuzzle& p = *piece(k);
        if (p.aktywny == 0 || p.nowy != 0 || p.flying) return false;
        for (auto& n : p.sasiedzi)
            if (offPlace(p, p.dim.x, p.dim.y, *n, n->dim.x, n->dim.y) >= 1) return false;
    }
    return true;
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

namespace {

struct Box {
    float l = 0, t = 0, r = 0, b = 0;
    float under = 0;   // the share of it the pieces laid over or under it cover, all told
    float area() const { return (r - l) * (b - t); }
};

Box boxAt(const TPuzzle& p, float x, float y) {
    return {x, y, x + float(plat::imageWidth(p.img)), y + float(plat::imageHeight(p.img))};
}

float overlapArea(const Box& a, const Box& b) {
    const float w = std::min(a.r, b.r) - std::max(a.l, b.l), h = std::min(a.b, b.b) - std::max(a.t, b.t);
    return w > 0 && h > 0 ? w * h : 0;
}

float shareOf(float area, const Box& b) { return b.area() > 0 ? area / b.area() : 1; }

bool meets(const Box& a, const Box& b, float gap) {
    return a.l < b.r + gap && b.l < a.r + gap && a.t < b.b + gap && b.t < a.b + gap;
}

// The tray place of a w x h picture: every place 10 px in from the screen's
// edges, nearest an edge first (down the left, along the bottom, up the
// right), the first of the best kind: clear of every piece off the mat, off
// the mat with a small part at most of it and of each piece under others
// all told, the same two over the mat, and at last the place where the most
// hidden of them is hidden least. Its box, with the shares hidden now
// added to the pieces it meets.
Box trayPlace(float w, float h, std::vector<Box>& taken, const Box& mat, const TDim& panel) {
    constexpr float edge = 10, step = 8, gap = 4;
    const float right = float(kJigsawScreenW) - edge - w, bottom = float(kJigsawScreenH) - edge - h;
    Box best{edge, edge, edge + w, edge + h};
    if (right < edge || bottom < edge) return best;
    auto steps = [&](float from, float to) {
        std::vector<float> v;
        for (float f = from; f < to; f += step) v.push_back(f);
        v.push_back(to);
        return v;
    };
    struct Place {
        float x, y, depth;
        int lane;
        float along;
    };
    std::vector<Place> places;
    const Box sash{panel.x, panel.y, panel.x + panel.w, panel.y + panel.h};
    const bool hasSash = panel.w > 0 && panel.h > 0;
    for (float y : steps(edge, bottom))
        for (float x : steps(edge, right)) {
            if (hasSash && meets({x, y, x + w, y + h}, sash, 0)) continue;
            const float depths[3] = {x - edge, bottom - y, right - x};
            const int lane = int(std::min_element(depths, depths + 3) - depths);
            const float along = lane == 0 ? y : lane == 1 ? x : -y;
            places.push_back({x, y, depths[lane], lane, along});
        }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.lane != b.lane) return a.lane < b.lane;
        return a.along < b.along;
    });
    int bestKind = 5;
    float bestShare = 2;
    for (const Place& p : places) {
        Box here{p.x, p.y, p.x + w, p.y + h};
        float share = 0;   // the most hidden of it and the pieces it meets
        bool clear = true;
        for (const Box& o : taken) {
            if (!meets(here, o, gap)) continue;
            clear = false;
            const float a = overlapArea(here, o);
            here.under += shareOf(a, here);
            share = std::max({share, here.under, o.under + shareOf(a, o)});
        }
        const bool onMat = meets(here, mat, gap);
        const int kind = clear ? (onMat ? 2 : 0) : share <= kRestOverlap ? (onMat ? 3 : 1) : 4;
        if (kind > bestKind || (kind == bestKind && (kind < 4 || share >= bestShare))) continue;
        bestKind = kind, bestShare = share;
        best = here;
        if (kind == 0) break;
    }
    for (Box& o : taken) o.under += shareOf(overlapArea(best, o), o);
    return best;
}

}  // namespace

int TPuzzleLevel::shufflePuzzlePositions2(const TDim& panel) {
    std::vector<TPuzzle*> chosen;
    bool any = false;
    for (auto& item : puzzles) {
        if (item->asGroup()) continue;
        any = true;
        if (item->aktywny != 0) chosen.push_back(item.get());
    }
    if (!any) return 0;
    std::vector<TPuzzle*> tray;
    for (TPuzzle* p : chosen) {
        const int w = plat::imageWidth(p->img), h = plat::imageHeight(p->img);
        if (!p->inRect(whole(stx), whole(sty), 500 - w, 500 - h)) tray.push_back(p);
    }
    // What stays where it lies: the pieces on the board square and the groups.
    std::vector<Box> taken;
    for (size_t k = 0; k < allPuzzles.size(); ++k) {
        const TPuzzle* q = piece(k);
        if (q->aktywny == 0 || q->flying || std::find(tray.begin(), tray.end(), q) != tray.end()) continue;
        taken.push_back(boxAt(*q, q->dim.x, q->dim.y));
    }
    const Box mat{float(matX()), float(matY()), float(matX() + TJigsawMat::size), float(matY() + TJigsawMat::size)};
    for (TPuzzle* p : tray) {
        const Box at = trayPlace(float(plat::imageWidth(p->img)), float(plat::imageHeight(p->img)), taken, mat, panel);
        p->dim.x = at.l;
        p->dim.y = at.t;
        taken.push_back(at);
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
        p->landing = true;
    }
    return 0;
}
