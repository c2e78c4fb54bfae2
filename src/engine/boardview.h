// Small readers of the board model that every engine file uses.
#pragma once

#include "engine/m3game.h"
#include "platform/text.h"

namespace eng {

// The cell that holds the chip (its back-link), or null.
inline TTileRef tileOf(const TChipRef& ch) { return ch ? ch->tile.lock() : TTileRef(); }
// Points the chip's back-link at the cell.
inline void linkTo(const TChipRef& ch, const TTileRef& t) { if (ch) ch->tile = t; }
inline int tileKind(const TTileRef& t) { return t && t->td ? t->td->id : 0; }
inline bool isHole(const TTileRef& t) { return tileKind(t) == 0; }
inline int chipKind(const TChipRef& ch) { return ch && ch->cd ? ch->cd->id : 0; }
inline bool isPuzzle(const TChipRef& ch) { return ch && ch->cd && ch->cd->puzzleChip != 0; }
inline std::string chipTyp(const TChipRef& ch) { return ch && ch->cd ? ch->cd->typ : std::string(); }
inline bool contains(const std::vector<TChipRef>& v, const TChipRef& ch)
{
    for (auto& x : v)
        if (x == ch) return true;
    return false;
}
inline int nowMs() { return int(plat::millisecs()); }
// A uniform pick: draws 1..n even when n is 0 (then nothing is picked).
inline int pickIndex(size_t n) { return plat::rand(1, int(n)) - 1; }
using plat::text::upper;

}  // namespace eng
