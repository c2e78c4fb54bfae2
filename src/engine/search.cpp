// Is the board at rest, is a move left, and which move is best (the hint).
#include "engine/boardview.h"
#include "engine/m3game.h"

#include <cstdio>

using namespace eng;

// At rest means the board the player sees is the board the player can act
// on: nothing moves, and nothing is still on its way to change a chip (a
// ghost flying to make a bonus chip, a chip turning into another kind). The
// move search, the no-moves refill and the hint all judge that board.
int TM3Game::_nothingIsHappening()
{
    if (engineHooks().debrisCount() > 0) return 0;
    if (engineHooks().ghostCount() > 0) return 0;
    bool busy = false;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto& ch = cell(r, c)->chip;
            if (ch && (!ch->doingNothing() || ch->docelowyChip)) busy = true;
        }
    return busy ? 0 : 1;
}

int TM3Game::_swapForMoment(const TTileRef& a, const TTileRef& b)
{
    auto ca = a->chip, cb = b->chip;
    a->setChip(cb);
    b->setChip(ca);
    return 0;
}

namespace {
// Whether three chips of the tile chip's kind stand in a row or column through
// it. The line finder finds nothing where this fails, so the search asks the
// finder only where it holds: the same values at a fraction of the cost.
bool mayHaveLine(TM3Game& g, const TTileRef& t)
{
    int id = chipKind(t->chip);
    if (!t->chip || id == 0) return false;
    auto same = [&](int r, int c) {
        const auto& n = g.cell(r, c);
        return n && !isHole(n) && n->chip && chipKind(n->chip) == id;
    };
    auto run = [&](int dr, int dc) {
        int n = 1;
        for (int k = 1; n < 3 && same(t->r + dr * k, t->c + dc * k); ++k) ++n;
        for (int k = 1; n < 3 && same(t->r - dr * k, t->c - dc * k); ++k) ++n;
        return n;
    };
    return run(0, 1) >= 3 || run(1, 0) >= 3;
}
}  // namespace

int TM3Game::_swapValue(const TTileRef& a, const TTileRef& b)
{
    _swapForMoment(a, b);
    int na = 0, nb = 0;
    if (mayHaveLine(*this, a))
        if (auto l = getMatchedChipsSwap(a)) na = int(l->size());
    if (mayHaveLine(*this, b))
        if (auto l = getMatchedChipsSwap(b)) nb = int(l->size());
    _swapForMoment(b, a);
    return (na >= 3 ? na : 0) + (nb >= 3 ? nb : 0);
}

namespace {
// Every candidate swap in scan order; stops when `visit` returns true.
template <class Visit>
void eachSwap(TM3Game& g, Visit visit)
{
    int R = g.rows(), C = g.cols();
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const auto& a = g.cell(r, c);
            if (isHole(a)) continue;
            auto ok = [&](const TTileRef& b) {
                return a->chain == 0 && b->chain == 0 && a->chip && b->chip;
            };
            if (c + 1 <= C - 1) {
                const auto& b = g.cell(r, c + 1);
                if (ok(b) && visit(a, b)) return;
            }
            if (r + 1 <= R - 1) {
                const auto& b = g.cell(r + 1, c);
                if (ok(b) && visit(a, b)) return;
            }
        }
}
}  // namespace

int TM3Game::_MatchLeft_SWAP_short()
{
    int found = 0;
    eachSwap(*this, [&](const TTileRef& a, const TTileRef& b) {
        if (_swapValue(a, b) > 0) found = 1;
        return found != 0;
    });
    return found;
}

TMatchInfoRef TM3Game::_noMatchLeft_SWAP()
{
    auto info = std::make_shared<TMatchInfo>();
    eachSwap(*this, [&](const TTileRef& a, const TTileRef& b) {
        int v = _swapValue(a, b);
        if (v > info->maxMatch) {
            info->maxMatch = v;
            info->tile1 = a;
            info->tile2 = b;
        }
        return false;
    });
    return info;
}

int TM3Game::_MatchLeft_CHAIN_short()
{
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            if (tileKind(t) <= 0) continue;
            auto l = getMatchedChipsChainSmall(t);
            if (l && l->size() > 2) return 1;
        }
    return 0;
}

int TM3Game::_MatchLeft_CLICK_short()
{
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            if (tileKind(t) <= 0) continue;
            auto l = getMatchedChips(t);
            if (!l) continue;
            std::printf("l.count() = %d\n", int(l->size()));
            if (l->size() > 2) {
                std::printf(" MATCH LEFT\n");
                return 1;
            }
        }
    std::printf("NO MORE MATCH\n");
    return 0;
}

int TM3Game::_MatchLeft_short()
{
    switch (matchType) {
    case 0: return _MatchLeft_SWAP_short();
    case 1: return _MatchLeft_CHAIN_short();
    case 2: return _MatchLeft_CLICK_short();
    default: return 0;
    }
}

namespace {
template <class Finder>
TMatchInfoRef biggest(TM3Game& g, Finder find)
{
    auto info = std::make_shared<TMatchInfo>();
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            auto t = g.cell(r, c);
            if (tileKind(t) <= 0) continue;
            auto l = find(t);
            if (l && int(l->size()) > info->maxMatch) {
                info->maxMatch = int(l->size());
                info->tile1 = info->tile2 = t;
                info->zaznaczone = *l;
            }
        }
    return info;
}
}  // namespace

TMatchInfoRef TM3Game::_noMatchLeft_CHAIN()
{
    return biggest(*this, [&](const TTileRef& t) -> TChipListRef {
        auto l = getMatchedChipsChain(t);
        // The route leaves out a chip of the chain it found, so a chain of
        // three (or three chips that all touch) comes back shorter than a
        // move: like neighbours put back in front make it one the player
        // can drag, where the board has them.
        if (l && !l->empty() && l->size() < 3) {
            auto path = std::make_shared<TChipList>(*l);
            for (size_t n = 0; path->size() < 3 && path->size() != n;) {
                n = path->size();
                completeChain(*this, *path);
            }
            return path;
        }
        return l;
    });
}

TMatchInfoRef TM3Game::_noMatchLeft_CLICK()
{
    // Every member of a group finds the same group, and only a bigger list
    // replaces the best: members of a group already seen need no search.
    std::vector<char> seen(size_t(rows() * cols()), 0);
    return biggest(*this, [&](const TTileRef& t) -> TChipListRef {
        if (seen[size_t(t->r * cols() + t->c)]) return nullptr;
        auto l = getMatchedChips(t);
        if (l)
            for (auto& ch : *l)
                if (auto ct = tileOf(ch); ct && ct->r >= 0 && ct->r < rows() && ct->c >= 0 && ct->c < cols())
                    seen[size_t(ct->r * cols() + ct->c)] = 1;
        return l;
    });
}

TMatchInfoRef TM3Game::_noMatchLeft()
{
    switch (matchType) {
    case 0: return _noMatchLeft_SWAP();
    case 1: return _noMatchLeft_CHAIN();
    case 2: return _noMatchLeft_CLICK();
    default: return nullptr;
    }
}

std::shared_ptr<TM3Para> TM3Game::getMatchPair()
{
    auto best = _noMatchLeft_SWAP();
    if (!best || !best->tile1 || !best->tile2) return nullptr;
    auto p = std::make_shared<TM3Para>();
    p->d1 = tileCentreDim(*best->tile1);
    p->d2 = tileCentreDim(*best->tile2);
    return p;
}

void completeChain(TM3Game& g, std::vector<TChipRef>& path)
{
    if (path.empty()) return;
    auto first = tileOf(path.front());
    if (!first) return;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            auto t = g.cell(first->r + dr, first->c + dc);
            if (!t || t == first || !g._chipInTile(t) || contains(path, t->chip)) continue;
            if (g._canAddToChain(first, t)) {
                path.insert(path.begin(), t->chip);
                return;
            }
        }
}
