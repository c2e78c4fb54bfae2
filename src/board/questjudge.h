// What the quest will not play: one judge for the game, the level editor
// and the level checker, so that a level the editor saves without a word is
// one the quest plays.
#pragma once

#include <string>

class TLevel;

// The largest board the game screen shows whole at its cell size, clear of
// the score banners, the power-up bar, the clock and the corner panels.
// Measured on the game screen's layout (1024 x 768, cells of 56 pixels, the
// panels as TMainGame::hudBoxes has them): the game places the board about
// (534, 406) so that its cells span 506 - 28 n .. 506 + 28 n across for n
// columns and 378 - 28 m .. 378 + 28 m down for m rows.
//   rows:    12 rise to y 42, under the level-and-score banner (70 high), and
//            drop to y 714, past the match type and Menu panels (from 700);
//            11 keep to 70..686.
//   columns: 15 reach under the power-up bar (x 0..100); 14 reach x 898,
//            under the tiles-and-pieces banner (x 884.., 108 high) beside
//            the top rows of a board of 10 or 11 rows; 13 keep to 142..870,
//            clear of the clock's column too (x 942..).
// Both limits hold whatever the other side: a narrow board could stand a row
// or two taller between the banners, but one rule a designer can keep to
// is worth more than those cells.
// The frame drawn round the cells may reach a little under a banner, as on
// the shipped 10 x 10 boards: a frame is no cell to reach.
inline constexpr int kQuestMaxRows = 11;
inline constexpr int kQuestMaxCols = 13;

// A board whose goal is met: nothing left to break, no piece left to bring down.
bool goalMet(TLevel& level);

enum class QuestFault {
    None,
    Damaged,       // its reader found damage (told as a file that cannot be read)
    UnknownChip,   // a cell holds a chip of a kind this game does not know
    TooLarge,      // more rows or columns than the game screen shows whole
    NothingToWin,  // won before a move: no floor to break, no jigsaw piece
};
struct QuestVerdict {
    QuestFault fault = QuestFault::None;
    std::string why;   // a few plain words; "" when the quest plays it
};
// Why the quest will not play a board read from a level file. The quest never
// plays nor credits such a board; the editor tells it on its panel.
QuestVerdict judgeQuestLevel(TLevel& level);
// The same, its words alone.
std::string questLevelFault(TLevel& level);
// What a designer can do about a fault (for the editor's panel); "" for none.
std::string questFaultAdvice(QuestFault fault);
