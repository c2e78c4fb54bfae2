// When a chip may drop straight down, slide diagonally, or be swapped.
#include "engine/boardview.h"
#include "engine/m3game.h"

#include <cstdlib>

using namespace eng;

namespace {
// A chained chip does not count as held: it cannot drop, so the slide rules below treat its cell
// as if nothing could come down from it.
bool heldChip(const TTileRef& t) { return t && t->chip && t->chain == 0; }
// A chip that a shuffle carries to another cell stays put until it is seated
// there: in flight, and after landing until the pair is seated the same frame.
bool inShuffle(const TTileRef& t) { return t->chip->docelowyTile || tileOf(t->chip) != t; }
}  // namespace

TChipRef TM3Game::_chipInTile(const TTileRef& tile)
{
    // Null covers an unusable cell as well as an empty one, so _chainThrough passes over holes and
    // chips still in motion without tests of its own.
    if (!tile || isHole(tile) || !tile->chip || tile->chip->isMoving()) return nullptr;
    return tile->chip;
}

int TM3Game::_chipMayFallDown(int r, int c, int)
{
    if (r >= rows() - 1) return 0;
    const auto &t = cell(r, c), &below = cell(r + 1, c);
    if (!t || !below) return 0;
    // A shuffled chip is idle by its state but not free to fall: it would
    // end up held by two cells when its pair is seated.
    return t->chip && t->chip->state.empty() && !inShuffle(t) && !below->chip && !isHole(below) && t->chain == 0;
}

// Unlike _chipMayFallDown this leaves out the idle-state test, so a chip already in motion can
// pass too.
int TM3Game::_chipMayFallDownMore(int r, int c)
{
    if (r >= rows() - 1) return 0;
    const auto &t = cell(r, c), &below = cell(r + 1, c);
    if (!t || !below) return 0;
    return !isHole(below) && t->chip && !inShuffle(t) && !below->chip && t->chain == 0;
}

int TM3Game::_chipIsFreeUp(int r, int c)
{
    if (r - 1 < 0) return 1;
    return _chipAboveIsOk(r - 1, c);
}

int TM3Game::_chipAboveIsOk(int r, int c)
{
    if (r < 0) return 1;
    const auto& t = cell(r, c);
    if (!t) return 1;
    return !heldChip(t);
}

int TM3Game::_chipIsFree(int r, int c)
{
    const auto& t = cell(r, c);
    if (!t) return 0;
    return !isHole(t) && !t->chip;
}

int TM3Game::_chipIsFreeUpSide(int r, int c)
{
    // cell() returns a null reference off the board, so the lookup may come before the range test.
    const auto& t = cell(r, c);
    if (r < 0 || c < 0 || c > cols() - 1 || !t) return 1;
    return !heldChip(t);
}

int TM3Game::_chipIsFreeOnSide(int r, int c)
{
    const auto& t = cell(r, c);
    if (r < 0 || c < 0 || c > cols() - 1 || !t) return 1;
    if (isHole(t)) return 1;
    if (t->chip) return t->chain != 0;
    // An empty cell that has a creator counts as taken, which rules out a slide past it.
    return t->creator == 0;
}

int TM3Game::_tileIsFreeUbove(int r, int c)
{
    const auto& t = cell(r, c);
    if (!t) return 0;
    return isHole(t) || t->chain != 0;
}

int TM3Game::_tileIsEmpty(int r, int c)
{
    const auto& t = cell(r, c);
    if (!t) return 1;
    return isHole(t);
}

int TM3Game::_chipIsChained(int r, int c)
{
    const auto& t = cell(r, c);
    return t && t->chain != 0;
}

int TM3Game::_chipIsAbleToSideFall(int r, int c)
{
    const auto& t = cell(r, c);
    if (!t || isHole(t) || heldChip(t)) return 0;
    return _tileIsFreeUbove(r - 1, c);
}

// Not a pure query: when a side is open it starts the slide through sideFallChip before it returns
// 1.
int TM3Game::_chipMaySideFallDown(int r, int c)
{
    const auto& t = cell(r, c);
    if (!t || !t->chip || t->chip->isMoving() || inShuffle(t) || isHole(t) || t->chain != 0 || r >= rows() - 1)
        return 0;
    // For a chip at 2,3 and s = +1 the landing cell is 3,4, which must be empty and no hole. A
    // holds when 2,4 is a hole or chained, so nothing can drop straight into 3,4; it then waives
    // the rule that no free chip may sit above the sliding one.
    auto open = [&](int s) {
        int c2 = c + s;
        bool A = _chipIsAbleToSideFall(r + 1, c2);
        return _chipColumnFree(c2) && (_chipAboveIsOk(r - 1, c) || A) &&
               (_chipIsFreeUpSide(r - 1, c2) || _chipIsChained(r, c2) || _tileIsEmpty(r, c2)) &&
               _chipIsFree(r + 1, c2) && (_chipIsFreeUp(r, c) || A) && _chipIsFreeOnSide(r, c2);
    };
    bool right = open(+1), left = open(-1);
    int side;
    if (right && left) side = plat::rand(0, 1) == 1 ? +1 : -1;
    else if (right) side = +1;
    else if (left) side = -1;
    else return 0;
    sideFallChip(r, c, side);
    return 1;
}

int TM3Game::_chipsMayFallChecking()
{
    for (int r = rows() - 1; r >= 0; --r)
        for (int c = 0; c < cols(); ++c)
            if (_chipMayFallDown(r, c, 0)) return 1;
    return 0;
}

int TM3Game::_chipsMayBeSwaped(const TTileRef& t1, const TTileRef& t2)
{
    // The cells must share an edge: offsets 1,0 and 0,1 pass, 1,1 does not. Both chips must be
    // idle as well, and mayMove is asked last.
    if (!t1 || !t2) return 0;
    int dr = std::abs(t1->r - t2->r), dc = std::abs(t1->c - t2->c);
    if (!((dr == 1 && dc == 0) || (dc == 1 && dr == 0))) return 0;
    if (!t1->chip || !t2->chip) return 0;
    return t1->chip->state.empty() && t2->chip->state.empty() && mayMove(t1, t2);
}
