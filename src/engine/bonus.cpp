// Bonus chips and the effects that act on many cells at once: fire lines,
// bombs, shuffles and the random bonus award.
#include "engine/boardview.h"
#include "engine/m3game.h"
#include "sound/globalsnd.h"

#include <cmath>

using namespace eng;

// Builds a new vector, so callers such as SHUFFLE can erase from it without touching the board.
std::vector<TChipRef> TM3Game::createChipsList()
{
    std::vector<TChipRef> out;
    for (auto& ch : getAllChips())
        if (!ch->docelowyChip && ch->state != "DESTROY") out.push_back(ch);
    return out;
}

// Narrows createChipsList further, so that createBonus1 cannot pick a puzzle chip.
std::vector<TChipRef> TM3Game::createChipsList2()
{
    std::vector<TChipRef> out;
    for (auto& ch : createChipsList())
        if (!isPuzzle(ch)) out.push_back(ch);
    return out;
}

int TM3Game::createBonus1()
{
    auto pool = createChipsList2();
    int k = pickIndex(pool.size());
    // pickIndex makes a draw even for an empty pool, so the range check is what stops the access;
    // then there is neither bonus nor sound.
    if (k < 0 || k >= int(pool.size())) return 0;
    createBonusOnChip(pool[size_t(k)], getRandomBonus1());
    globalSnd.playCreateBonus();
    return 0;
}

// Hits one cell for the line and bomb effects. A position without a cell is skipped, so those
// callers do not clip to the board. Particles depend on the cell not being a hole, not on a chip
// being there.
int TM3Game::CROSS(int row, int col, int delay, int kind)
{
    auto t = cell(row, col);
    if (!t) return 0;
    if (tileKind(t) > 0) t->generateDestroyParticles(delay, kind);
    if (auto ch = t->chip) {
        // The type is set first so that it is already in place when destroy runs.
        ch->setDestroyType(5);
        ch->destroy(delay);
    }
    return 0;
}

// Spreads both ways from the start, 100 later per step: with n = 3 the cells at distance 1, 2 and
// 3 go at 100, 200 and 300. The loop starts at 1, so the start cell itself is not hit.
int TM3Game::CROSS_VERTICAL(int row, int col, int n)
{
    for (int i = 1; i <= n; ++i) {
        CROSS(row - i, col, i * 100, 2);
        CROSS(row + i, col, i * 100, 2);
    }
    return 0;
}

int TM3Game::CROSS_HORIZONTAL(int row, int col, int n)
{
    for (int i = 1; i <= n; ++i) {
        CROSS(row, col - i, i * 100, 1);
        CROSS(row, col + i, i * 100, 1);
    }
    return 0;
}

// Walks the square around the centre and passes each cell to CROSS. Radius 1 covers 9 positions;
// radius 2 covers 25 less the 4 corners, so 21.
int TM3Game::BOMB(int row, int col, int radius)
{
    for (int i = row - radius; i <= row + radius; ++i)
        for (int j = col - radius; j <= col + radius; ++j) {
            if (!cell(i, j)) continue;
            if (radius > 1 && std::abs(i - row) == radius && std::abs(j - col) == radius) continue;
            // The delay grows with straight distance, so the blast spreads as a circle: 0 at the
            // centre, 100 beside it, and 141 on the diagonal (100 times the root of 2, cut to an
            // int).
            double d = 100.0 * std::sqrt(double((i - row) * (i - row) + (j - col) * (j - col)));
            CROSS(i, j, int(d), 3);
        }
    return 0;
}

// Two draws make one pair, so 2 * n draws give at most n pairs. Paired chips are erased from the
// caller's pool, which keeps a chip out of later pairs. Once the pool is empty the remaining draws
// do nothing.
std::vector<std::shared_ptr<TM3Para>> TM3Game::createChipsRandomPaires(std::vector<TChipRef>& pool, int n)
{
    std::vector<std::shared_ptr<TM3Para>> out;
    TChipRef held;
    auto takeOut = [&](const TChipRef& ch) {
        for (auto it = pool.begin(); it != pool.end(); ++it)
            if (*it == ch) {
                pool.erase(it);
                return;
            }
    };
    for (int i = 0; i < 2 * n; ++i) {
        int k = pickIndex(pool.size());
        if (k < 0 || k >= int(pool.size())) continue;
        auto picked = pool[size_t(k)];
        if (!held) {
            held = picked;
            continue;
        }
        auto p = std::make_shared<TM3Para>();
        p->c1 = held;
        p->c2 = picked;
        out.push_back(p);
        takeOut(held);
        takeOut(picked);
        held = nullptr;
    }
    return out;
}

int TM3Game::SHUFFLE(int n)
{
    auto pool = createChipsList();
    for (auto& p : createChipsRandomPaires(pool, n)) {
        // Both cells are read before either chip is sent off, so the first flight cannot alter the
        // target of the second.
        auto t1 = tileOf(p->c1), t2 = tileOf(p->c2);
        // A chip that lost its cell on the way has nowhere to fly from.
        if (!t1 || !t2) continue;
        p->c1->flyToTile(t2);
        p->c2->flyToTile(t1);
        // _drawPaires draws the chips from this list.
        listaPar.push_back(p);
    }
    return 0;
}

int TM3Game::destroyChipsLikeThisOne(const TTileRef& tile, int lvl)
{
    if (!tile || !tile->chip) return 0;
    auto chips = getAllChipsLikeThis(tile->chip->cd);
    double f = lvl == 1 ? 0.3 : lvl == 2 ? 0.5 : lvl == 3 ? 1.0 : 0.0;
    // The share is rounded down: of 7 chips level 1 takes 2 (2.1), level 2 takes 3 (3.5) and level
    // 3 all 7. With 3 chips level 1 takes none, and other levels always take none.
    int take = int(double(chips.size()) * f);
    std::vector<TChipRef> picked;
    for (int i = 0; i < take && !chips.empty(); ++i) {
        int k = pickIndex(chips.size());
        if (k < 0 || k >= int(chips.size())) continue;
        picked.push_back(chips[size_t(k)]);
        // Erasing the pick keeps a chip from being chosen twice. Destruction waits until the
        // picking is over.
        chips.erase(chips.begin() + k);
    }
    for (auto& ch : picked) ch->destroy(0);
    return 0;
}

int TM3Game::changeChipsOnThisOne(const TTileRef& tile, int radius)
{
    if (!tile || !tile->chip) return 0;
    // Copied before the loop, so the target kind holds even if the tile's own chip is among those
    // changed.
    auto kind = tile->chip->cd;
    for (auto& ch : getChipsSQR(tile->r, tile->c, radius)) ch->changeTo(kind);
    return 0;
}

int TM3Game::destroyRandomChips(int lvl)
{
    int n = lvl == 1 ? 5 : lvl == 2 ? 10 : lvl == 3 ? 15 : 0;
    auto chips = getAllChips();
    for (int i = 0; i < n && !chips.empty(); ++i) {
        int k = pickIndex(chips.size());
        if (k >= 0 && k < int(chips.size())) chips.erase(chips.begin() + k);
    }
    return 0;
}

int TM3Game::giveMatchBonus(const TChipRef& target, int n)
{
    if (!target || target->docelowyChip) return 0;
    std::string drawn = upper(getRandomBonusType());
    // Stays 0 without settings or for another matchType, and then d is the full n.
    int threshold = 0;
    if (settings) {
        if (matchType == 0) threshold = settings->swap_bonusMatch;
        else if (matchType == 1) threshold = settings->chain_bonusMatch;
        else if (matchType == 2) threshold = settings->group_bonusMatch;
    }
    // Outside SWAP, a threshold of 3 gives 102 for n = 3 or 4, 103 for 5, 105 for 6 or 7, and 106
    // from 8 up. The SWAP table uses the drawn type and only asks whether d reaches 1.
    int d = n - threshold;
    int id = 0;
    // A level written "swap" plays as SWAP, so it gets the SWAP table too.
    if (level && upper(level->matchType) == "SWAP") {
        if (drawn == "BOMB") id = d < 1 ? 105 : 106;
        else id = d < 1 ? 102 : 103;
    } else if (d >= 5) id = 106;
    else if (d >= 3) id = 105;
    else if (d == 2) id = 103;
    else if (d >= 0) id = 102;
    createBonusOnChip(target, id ? getBonusChipData(id) : nullptr);
    return 0;
}
