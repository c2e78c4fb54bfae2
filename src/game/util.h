// Small helpers the game screen's files share.
#pragma once

#include "board/board.h"
#include "platform/platform.h"

#include <cmath>
#include <string>

namespace game {

// The clock is narrowed to int, which holds up to 2147483647 ms, about 24.8 days.
inline int nowMs() { return int(plat::millisecs()); }
inline float sinDeg(float d) { return float(std::sin(double(d) * 3.14159265358979323846 / 180.0)); }
inline float cosDeg(float d) { return float(std::cos(double(d) * 3.14159265358979323846 / 180.0)); }
// A null tile and a tile without data both give 0, which callers read as no cell there.
inline int tileKind(const TTileRef& t) { return t && t->td ? t->td->id : 0; }
inline bool isPuzzle(const TChipRef& ch) { return ch && ch->cd && ch->cd->puzzleChip != 0; }
inline int chipKind(const TChipRef& ch) { return ch && ch->cd ? ch->cd->id : 0; }
// The chip holds its tile weakly, so the result is null once the tile is gone; callers test it
// before use.
inline TTileRef tileOf(const TChipRef& ch) { return ch ? ch->tile.lock() : TTileRef(); }
// Gold of the panel texts.
inline void gold() { plat::setColor(247, 222, 113); }

}  // namespace game
