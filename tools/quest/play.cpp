#include "play.h"

#include "engine/boardview.h"

#include <set>

using namespace eng;

namespace questplay {

namespace {

// What a cleared cell is worth to a player who wants the level won: floors
// still to break, cells under a puzzle chip, chains.
int cellValue(TM3Game& g, const TTileRef& t) {
    if (!t) return 0;
    int v = 1;
    int id = tileKind(t);
    if (id >= 2) v += 4 * (id - 1);
    if (t->chain) v += 1;
    // Stirring next to a floor still to break, or next to the cell a puzzle
    // chip has to fall through, brings new chips around it.
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            auto n = g.cell(t->r + dr, t->c + dc);
            if (!(dr || dc) || !n) continue;
            if (tileKind(n) >= 2) v += 1;
            auto up = g.cell(n->r - 1, n->c);
            if (up && isPuzzle(up->chip)) v += 3;
        }
    for (int r = t->r - 1; r >= 0; --r) {
        auto up = g.cell(r, t->c);
        if (!up || isHole(up)) break;
        if (isPuzzle(up->chip)) {
            v += 3 + (g.rows() - t->r);   // lower cells free the chip sooner
            break;
        }
    }
    return v;
}

int listValue(TM3Game& g, const TChipListRef& list) {
    if (!list || list->size() < 3) return 0;
    int v = 0;
    for (auto& ch : *list) v += cellValue(g, tileOf(ch));
    return v;
}

// The chain finder's route leaves out a chip: put like neighbours back in
// front, one at least, until it is long enough to drag.
std::vector<TChipRef> chainPath(TM3Game& g, const TChipListRef& list) {
    std::vector<TChipRef> path = list ? *list : std::vector<TChipRef>{};
    for (size_t n = 0; !path.empty() && path.size() != n && (n == 0 || path.size() < 3);) {
        n = path.size();
        completeChain(g, path);
    }
    return path;
}


// What setting off the bonus chip on the tile would clear.
int bonusValue(TM3Game& g, const TTileRef& t) {
    auto& cd = t->chip->cd;
    std::string typ = upper(cd->typ);
    int n = cd->moc, v = 0;
    auto add = [&](int r, int c) { v += cellValue(g, g.cell(r, c)); };
    if (typ == "BOMB") {
        for (int r = t->r - n; r <= t->r + n; ++r)
            for (int c = t->c - n; c <= t->c + n; ++c) add(r, c);
    } else if (typ == "SHUFFLE") {
        v = 1;
    } else {
        bool across = typ != "VERTICAL", down = typ != "HORIZONTAL";
        for (int k = -n; k <= n; ++k) {
            if (across) add(t->r, t->c + k);
            if (down && k) add(t->r + k, t->c);
        }
    }
    return v;
}

}  // namespace

std::vector<Move> legalMoves(TM3Game& g, const std::vector<TChipRef>& dud) {
    std::vector<Move> out;
    auto idle = [](const TTileRef& t) { return t && !isHole(t) && t->chip && t->chip->doingNothing(); };
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            auto t = g.cell(r, c);
            if (!idle(t) || !t->chip->isBonus() || t->chain || contains(dud, t->chip)) continue;
            if (int v = bonusValue(g, t)) out.push_back({v, t, t, {}, true});
        }
    if (g.matchType == 0) {
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    auto a = g.cell(r, c), b = g.cell(r + dr, c + dc);
                    if (!idle(a) || !idle(b) || a->chain || b->chain) continue;
                    g._swapForMoment(a, b);
                    int v = listValue(g, g.getMatchedChipsSwap(a)) + listValue(g, g.getMatchedChipsSwap(b));
                    g._swapForMoment(b, a);
                    if (v > 0) out.push_back({v, a, b, {}});
                }
        return out;
    }
    std::set<const TChip*> seen;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            auto t = g.cell(r, c);
            if (!idle(t) || seen.count(t->chip.get())) continue;
            auto list = g.matchType == 1 ? g.getMatchedChipsChain(t) : g.getMatchedChips(t);
            std::vector<TChipRef> path = g.matchType == 1 ? chainPath(g, list) : list ? *list : std::vector<TChipRef>{};
            if (path.size() < 3) continue;
            if (g.matchType == 2)
                for (auto& ch : *list) seen.insert(ch.get());
            int v = 0;
            for (auto& ch : path) v += cellValue(g, tileOf(ch));
            out.push_back({v, t, t, path});
        }
    return out;
}

Move bestMove(TM3Game& g, const std::vector<TChipRef>& dud) {
    Move best;
    for (auto& m : legalMoves(g, dud))
        if (m.value > best.value) best = m;
    return best;
}

}  // namespace questplay
