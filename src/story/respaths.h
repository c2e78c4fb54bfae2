// Every resource the dogs, the dog stage, the stories, the gallery and the end
// credits load, relative to the resource folder.
#pragma once

#include "game/respaths.h"   // STAGE_TXT, which the game's level label shares

namespace res {
// The story screen puts bdir in front, as in bdir + res::STORY_GUI, so these paths start without a
// slash.
inline constexpr const char* DOGS_DAT = "data/dogs.dat";
inline constexpr const char* DOG_NAMES_TXT = "txt/dogNames.txt";
inline constexpr const char* DOGS_TXT = "txt/dogs.txt";

inline constexpr const char* STAGE_GUI = "gfx/gui/ubieranie/ubieranie.gui";
inline constexpr const char* STAGE_BACK = "gfx/gui/ubieranie/back.jpg";
inline constexpr const char* STAGE_PANEL_LEFT = "gfx/gui/ubieranie/panel-left.png";
inline constexpr const char* STAGE_PANEL_RIGHT = "gfx/gui/ubieranie/panel-right.png";
inline constexpr const char* STAGE_BOY = "gfx/gui/ubieranie/boy.jpg";
inline constexpr const char* STAGE_GIRL = "gfx/gui/ubieranie/girl.jpg";
inline constexpr const char* STAGE_EMPTY = "gfx/gui/ubieranie/empty.jpg";
// TStory::setup loads this face twice, at 16 for the large bubble font and at 12 for the small
// one.
inline constexpr const char* BOOKMAN = "gfx/fonts/Bookman.ttf";

inline constexpr const char* STORY_GUI = "gfx/gui/story/story.gui";
inline constexpr const char* STORY_TXT = "txt/story.txt";
// Bubbles pick their words from this file by number; txt/story.txt gives the story screen its
// click hint.
inline constexpr const char* STORY_COMIC_TXT = "txt/story-comic.txt";
// TStory::prepare adds the number and the ending, so story 2 reads data/story-2.dat.
inline constexpr const char* STORY_FILE = "data/story-";   // + n + ".dat"
inline constexpr int STORY_COUNT = 3;
// COMIC_TAILS and COMIC_FRAME spell this folder out again, so moving it means changing them too.
inline constexpr const char* COMIC_DIR = "gfx/story/comic/";
// A bubble's typKomiksu is the index here. TStory::setup fills the first two of the three dziubek
// slots, so 2 draws no tail, just like a number out of range.
inline constexpr const char* COMIC_TAILS[2] = {"gfx/story/comic/dziubek-1.png", "gfx/story/comic/dziubek-2.png"};
// The nine pieces of a speech bubble's frame.
inline constexpr const char* COMIC_FRAME[9] = {
    "gfx/story/comic/lewo-gora.png", "gfx/story/comic/gora.png",   "gfx/story/comic/prawo-gora.png",
    "gfx/story/comic/lewo.png",      "gfx/story/comic/prawo.png",  "gfx/story/comic/lewo-Dol.png",
    "gfx/story/comic/dol.png",       "gfx/story/comic/prawo-dol.png", "gfx/story/comic/srodek.png"};

inline constexpr const char* GALLERY_GUI = "gfx/gui/galeria/galeria.gui";
inline constexpr const char* GALLERY_BACK = "gfx/gui/galeria/back.jpg";
inline constexpr const char* GALLERY_SASH = "gfx/gui/galeria/szarfa.png";
inline constexpr const char* GALLERY_PINS[2] = {"gfx/gui/galeria/szpilka0.png", "gfx/gui/galeria/szpilka1.png"};
inline constexpr const char* GALLERY_FRAME = "gfx/gui/galeria/ramka.png";

inline constexpr const char* END_BACK = "gfx/gui/credits/back.jpg";
inline constexpr const char* END_FONT = "gfx/fonts/bluehigh.ttf";
inline constexpr const char* END_TXT = "txt/credits.txt";
}  // namespace res
