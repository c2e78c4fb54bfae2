// Resolving a match: counters, resources, destruction, and the hand-over of a
// big match to the chip ghosts that make its bonus chip.
#include "engine/boardview.h"
#include "engine/m3game.h"
#include "sound/globalsnd.h"

using namespace eng;

namespace {
// A match of 3 changes no counter; 7 and more share log_matchesMore.
void countSize(TM3Game& g, int n)
{
    if (n == 4) ++g.log_matches4;
    else if (n == 5) ++g.log_matches5;
    else if (n == 6) ++g.log_matches6;
    else if (n > 6) ++g.log_matchesMore;
}
}  // namespace

// Returns 0 even when _isMatch resolved something, so the result tells a caller nothing.
int TM3Game::_isLandedMatch(const TTileRef& tile)
{
    if (matchType == 0) _isMatch(tile);
    return 0;
}

int TM3Game::_moveFantomsToOne(const std::vector<TGhostRef>& ghosts, const TTileRef& tile)
{
    globalSnd.playCreateBonus();
    if (!tile) return 0;
    int k = plat::rand(0, 3);
    engineHooks().createTextParticle(k, tile->centreX(), tile->centreY());
    for (auto& g : ghosts) {
        if (!g) continue;
        g->moveTo(tile->dim, tile->chip);
        // The ghost count stands for the match size, so a match of 5 gives 5 here.
        g->iloscMatchy = int(ghosts.size());
    }
    return 0;
}

void TM3Game::_matchUnderBonusTarget(const TTileRef& tile)
{
    if (tile) tile->matchHere();
}

// Reads flags that update() clears and _updateTileChip sets again, so between those two steps the
// answer is 0.
int TM3Game::isAnyBonus() { return isCrossFire != 0 ? isCrossFire : isBomb; }

int TM3Game::isBonus(int id)
{
    // Ids under 100 are shifted, so 4 and 104 ask for the same chip kind.
    if (id < 100) id += 100;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (chipKind(cell(r, c)->chip) == id && cell(r, c)->chip) return 1;
    return 0;
}

int TM3Game::_isMatch(const TTileRef& tile)
{
    if (!level || !tile) return 0;
    auto found = getMatchedChipsSwap(tile);
    if (!found || found->size() < 3) return 0;
    auto list = *found;
    int n = int(list.size());
    countSize(*this, n);
    if (n > level->highestMatch) level->highestMatch = n;
    level->log_iloscMatchy += 1;
    level->log_zmatchowaneChipsy += n;
    for (auto& ch : list) ch->giveResource(0);
    // Without settings a match of 3 already earns a bonus chip.
    int bonusAt = settings ? settings->swap_bonusMatch : 3;
    if (n < bonusAt) {
        for (auto& ch : list) ch->destroy(0);
    } else {
        auto target = tile->chip;
        std::vector<TGhostRef> ghosts;
        for (auto& ch : list) {
            // The target only scores and stays on the board to be changed, yet it gets a ghost
            // like the rest: 4 matched chips send 4 ghosts.
            if (ch == target) ch->giveScore();
            else ch->destroy(0);
            ghosts.push_back(engineHooks().createChipFantom(ch));
        }
        _moveFantomsToOne(ghosts, tile);
        _matchUnderBonusTarget(tile);
    }
    // Counted from 0, the eighth resolved match passes 7, restarts the count and brings an extra
    // bonus through createBonus1.
    ++matcheSamoistne;
    if (matcheSamoistne > 7) {
        matcheSamoistne = 0;
        createBonus1();
    }
    return n;
}

int TM3Game::isChain(int n)
{
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (cell(r, c)->chain == n) return 1;
    return 0;
}
