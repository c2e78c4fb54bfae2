// The moves a player who wants the level won makes: every legal move on a
// board at rest, valued by what it does for the win (floors still to break,
// cells under a puzzle chip, chains). The level checker and the quest walk
// choose their moves with it.
#pragma once

#include "engine/m3game.h"

#include <vector>

namespace questplay {

struct Move {
    int value = 0;
    TTileRef a, b;
    std::vector<TChipRef> path;
    bool fire = false;         // set off the bonus chip on `a` (a click, or two in the swap type)
};

// Every legal move on the board at rest, each with what it does for the win:
// bonus chips to set off (none of `dud`), then the swaps, chains or groups
// that match.
std::vector<Move> legalMoves(TM3Game& g, const std::vector<TChipRef>& dud);
// The move that does most for the win (the first of equals); value 0 when
// there is none.
Move bestMove(TM3Game& g, const std::vector<TChipRef>& dud);

}  // namespace questplay
