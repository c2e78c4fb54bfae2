// Resources of the level-won, level-lost, credits and dog detail screens,
// relative to the resource folder.
#pragma once

namespace res {
// TWinScreen::setup takes its captions from this file by line number, from 2 to 17, so a line
// added or removed shifts every caption after it.
inline constexpr const char* WIN_TXT = "txt/winScreen.txt";
inline constexpr const char* WIN_GUI = "gfx/gui/winScreen/winScreen.gui";
inline constexpr const char* WIN_PANEL = "gfx/gui/winScreen/panel.png";
inline constexpr const char* WIN_BACKING = "gfx/gui/winScreen/podkladka.png";
// Drawn by its centre, like the tiles picture: TWinScreen::setup centres both handles, and the
// icon positions are worked out from half the width.
inline constexpr const char* WIN_PIECE = "gfx/gui/winScreen/puzel.png";
inline constexpr const char* WIN_TILES = "gfx/gui/winScreen/tiles.png";
inline constexpr const char* LOSE_TXT = "txt/loseScreen.txt";
inline constexpr const char* LOSE_GUI = "gfx/gui/loseScreen/loseScreen.gui";
inline constexpr const char* LOSE_PANEL = "gfx/gui/loseScreen/panel.png";
inline constexpr const char* LOSE_FONT = "gfx/gui/loseScreen/font.ttf";
inline constexpr const char* CREDITS_TXT = "txt/credits.txt";
inline constexpr const char* CREDITS_BACK = "gfx/gui/credits/back.jpg";
inline constexpr const char* SHOW_DOG_GUI = "gfx/gui/showDog/showDog.gui";
inline constexpr const char* SHOW_DOG_PANEL = "gfx/gui/showDog/panel.png";
}  // namespace res
