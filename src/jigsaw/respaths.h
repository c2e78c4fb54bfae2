// Every resource the jigsaw screen loads, relative to the resource folder.
#pragma once

namespace res {
inline constexpr const char* PUZZLE_BACK = "gfx/gui/puzzleGame/back.jpg";
inline constexpr const char* PUZZLE_SASH = "gfx/gui/puzzleGame/szarfa.png";
inline constexpr const char* PUZZLE_GUI = "gfx/gui/puzzleGame/puzzleGame.gui";
inline constexpr const char* PUZZLE_TXT = "txt/info.txt";   // line 2: "finish the jigsaw first"
// The stage dogs' jigsaws: "data/PuzzleLevels/puzzleLevel-" + dog id + ".dat".
inline constexpr const char* PUZZLE_LEVELS = "data/PuzzleLevels/puzzleLevel-";
inline constexpr int PUZZLE_DOGS = 20;
}  // namespace res
