// Every resource the game screen loads, relative to the resource folder.
#pragma once

namespace res {
// A constant added here is not picked up by itself: gameResources() names its entries one by one,
// so a new path has to be added there too.
inline constexpr const char* GAME_GUI = "gfx/gui/mainGame/game.gui";
// The two txt paths are tagged LanguageText in gameResources(), while the pictures, the font and
// the gui file are tagged File.
inline constexpr const char* GAME_TXT = "txt/mainGame.txt";
inline constexpr const char* STAGE_TXT = "txt/ubieranie.txt";   // line 6: the level label
inline constexpr const char* GAME_FONT = "gfx/fonts/Bookman.ttf";
inline constexpr const char* GAME_PODKLAD = "gfx/gui/mainGame/podklad.png";
inline constexpr const char* GAME_WSTEGA = "gfx/gui/mainGame/wstega.png";
inline constexpr const char* GAME_WSTEGA2 = "gfx/gui/mainGame/wstega2.png";
inline constexpr const char* GAME_BAR_STRIP = "gfx/gui/mainGame/pasek-bonusow.png";
inline constexpr const char* GAME_RING = "gfx/gui/mainGame/obwodka.png";
inline constexpr const char* GAME_BOW = "gfx/gui/mainGame/kokarda.png";
inline constexpr const char* GAME_TIME_DIV = "gfx/gui/mainGame/div.png";
inline constexpr const char* GAME_TIME_PANEL = "gfx/gui/mainGame/time.png";
inline constexpr const char* GAME_TIME_BACK = "gfx/gui/mainGame/time-podklad.png";
inline constexpr const char* GAME_TIME_LINE = "gfx/gui/mainGame/pasek.png";
inline constexpr const char* GAME_CLOCK_PANEL = "gfx/gui/mainGame/panel-zegara.png";
inline constexpr const char* GLOW_1 = "gfx/poswiata-1.png";
inline constexpr const char* GLOW_2 = "gfx/poswiata-2.png";
// The order is swap, chain, group. The index carries the meaning, so reordering the entries would
// show the wrong picture wherever a mode number selects one.
inline constexpr const char* GAME_TRYB[3] = {"gfx/gui/mainGame/tryb_swap.png",
                                             "gfx/gui/mainGame/tryb_chain.png",
                                             "gfx/gui/mainGame/tryb_group.png"};
// Keeps the order of GAME_TRYB, since gameResources() walks both with one index: i = 1 gives
// tryb_chain.png and tryb_chain_small.png.
inline constexpr const char* GAME_TRYB_SMALL[3] = {"gfx/gui/mainGame/tryb_swap_small.png",
                                                   "gfx/gui/mainGame/tryb_chain_small.png",
                                                   "gfx/gui/mainGame/tryb_group_small.png"};
inline constexpr const char* CURSOR_HAMMER = "gfx/gui/cursor_mlotek.png";
inline constexpr const char* CURSOR_SCISSORS = "gfx/gui/cursor_nozyce.png";
inline constexpr const char* CURSOR_WAND = "gfx/gui/cursor_rozczka.png";
inline constexpr const char* CURSOR_NEEDLE = "gfx/gui/cursor_igla.png";
inline constexpr const char* GAME_SLOT_BACK = "gfx/gui/mainGame/podklad-bonus.png";
inline constexpr const char* CHAIN_1 = "gfx/tiles/chain.png";
inline constexpr const char* CHAIN_2 = "gfx/tiles/chain2.png";
// gameResources() lists this picture through a literal of its own, not through this name, so a
// changed path has to be changed in both places.
inline constexpr const char* CHAIN_LINE = "gfx/gui/mainGame/linia.png";
inline constexpr const char* CHAIN_POINT = "gfx/gui/mainGame/punkt.png";
inline constexpr const char* ARROW_1 = "gfx/gui/tutorial/arrow.png";
inline constexpr const char* ARROW_2 = "gfx/gui/tutorial/arrow2.png";
}  // namespace res
