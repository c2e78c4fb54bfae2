// Moving chips between cells: swaps and their reversal, falls, clicks.
#include "engine/boardview.h"
#include "engine/m3game.h"

using namespace eng;

namespace {
// Indexed by the result of getKierunek, which must lie in 0 to 7. The order runs clockwise from
// left-up, so 3 is right and 7 is left.
const char* const moveStates[8] = {"MOVE-LEFT-UP", "MOVE-UP",        "MOVE-RIGHT-UP",  "MOVE-RIGHT",
                                   "MOVE-RIGHT-DOWN", "MOVE-DOWN", "MOVE-LEFT-DOWN", "MOVE-LEFT"};
}  // namespace

int TM3Game::cleanUpFlashes()
{
    // Holds the next flash off for 20 seconds. With blyskA equal to dBlyskA, _updateBlysk has no
    // fade left to carry on.
    blyskTime = nowMs() + 20000;
    blyskA = 0;
    dBlyskA = 0;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            t->startBlysk = 0;
            t->blyskA = 0;
            t->dBlyskA = 0;
        }
    return 0;
}

int TM3Game::fallChip(int r, int c)
{
    auto from = cell(r, c), to = cell(r + 1, c);
    if (!from || !to) return 0;
    auto ch = from->chip;
    // Overwrites whatever the lower cell holds, so the caller must first make sure that the chip
    // may fall.
    to->chip = ch;
    from->chipFallDown();
    linkTo(ch, to);
    return 0;
}

int TM3Game::sideFallChip(int r, int c, int d)
{
    // d is the column step: from column 3 with d = -1 the chip lands in column 2 of the next row.
    auto from = cell(r, c), to = cell(r + 1, c + d);
    if (!from || !to) return 0;
    auto ch = from->chip;
    to->chip = ch;
    if (!ch) return 0;
    from->chipSideFallDown(d);
    linkTo(ch, to);
    return 0;
}

namespace {
// Exchanges the chips of two cells, links the cells as swap partners and sets
// each chip moving from its old cell into its new one.
void exchange(TM3Game& g, const TTileRef& t1, const TTileRef& t2)
{
    auto c1 = t1->chip, c2 = t2->chip;
    int k1 = g.getKierunek(g.getTilesVector(t2, t1));
    int k2 = g.getKierunek(g.getTilesVector(t1, t2));
    // The cells own their new chips at once, while the chips are still on their way;
    // _updateTileSwaps waits for their offsets to reach 0.
    t2->chip = c1;
    t1->chip = c2;
    linkTo(c1, t2);
    linkTo(c2, t1);
    t2->swap = t1;
    t1->swap = t2;
    if (c1) c1->setState(moveStates[k1]);
    if (c2) c2->setState(moveStates[k2]);
}
}  // namespace

// Adds nothing to swapsList, so the way back is not judged as a new swap and cannot be reversed
// again.
int TM3Game::reverse(const TTileRef& t1, const TTileRef& t2)
{
    if (!t1 || !t2) return 0;
    if (t1->chip) t1->chip->reversing = 1;
    if (t2->chip) t2->chip->reversing = 1;
    exchange(*this, t1, t2);
    return 0;
}

int TM3Game::swapChips(const TTileRef& t1, const TTileRef& t2)
{
    if (!t1 || !t2 || !t1->chip || !t2->chip) return 0;
    if (t1->chip->isMoving() || t2->chip->isMoving()) return 0;
    if (t1->chain != 0 || t2->chain != 0) return 0;
    // The pair records chips, not cells. After the exchange c1 stands in t2, and _updateTileSwaps
    // looks the cells up from the chips.
    auto p = std::make_shared<TPara>();
    p->c1 = t1->chip;
    p->c2 = t2->chip;
    swapsList.push_back(p);
    exchange(*this, t1, t2);
    pickedTile = nullptr;
    return 0;
}

int TM3Game::clickTile(const TTileRef& tile)
{
    if (pickedTile) {
        if (tile == pickedTile) {
            // A second click on the picked cell drops the pick whether or not a bonus chip goes
            // off.
            if (tile->haveBonus() && mayMove(tile, tile)) tile->destroyChip();
            pickedTile = nullptr;
            return 0;
        }
        if (_chipsMayBeSwaped(tile, pickedTile)) {
            swapChips(tile, pickedTile);
            return 0;
        }
    }
    // Reached with no pick, or with a cell that cannot swap with the picked one: the clicked cell
    // becomes the new pick.
    pickedTile = tile;
    return 0;
}

int TM3Game::matchTilesList(const std::vector<TChipRef>& chips)
{
    if (!level) return 0;
    // Null entries count towards the size, though there is nothing to destroy for them.
    int n = int(chips.size());
    if (n > level->highestMatch) level->highestMatch = n;
    for (auto& ch : chips)
        if (ch) ch->destroy(0);
    if (n >= level->collect) createBonus();
    return 0;
}
