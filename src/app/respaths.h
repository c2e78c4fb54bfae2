// Every resource the shell loads, relative to the resource folder. The
// content test checks the assembled folder against appResources().
#pragma once

#include <string>
#include <vector>

namespace res {
inline constexpr const char* TITLE_TXT = "txt/names.txt";          // language text, always "eng"
inline constexpr const char* LOADING_TXT = "txt/loading.txt";      // language text, always "eng"
inline constexpr const char* PAUSE_TXT = "txt/pause.txt";          // language text, chosen language
inline constexpr const char* LANG_FILE = "data/lang.txt";
inline constexpr const char* SOUND_CATALOGUE = "data/globalSnd.dat";
inline constexpr const char* CURSOR = "gfx/gui/cursor.png";
inline constexpr const char* MAIN_FONT = "gfx/fonts/Bookman.ttf";
inline constexpr const char* LOADING_BACK = "gfx/gui/loading/back.jpg";
inline constexpr const char* LOADING_DOG = "gfx/gui/loading/dog.png";
inline constexpr const char* LOADING_LOGO_DIR = "gfx/gui/loading/";   // + lang + LOADING_LOGO
inline constexpr const char* LOADING_LOGO = "/logo.png";
inline constexpr const char* WINDOW_THEME_1 = "gfx/gui/window/temat1.txt";
inline constexpr const char* WINDOW_THEME_2 = "gfx/gui/window/temat.txt";
inline constexpr const char* POINT = "gfx/point.png";
inline constexpr const char* OPTIONS_GUI = "gfx/gui/options/options.gui";
inline constexpr const char* OPTIONS_KNOB = "gfx/gui/options/suwak.png";
inline constexpr const char* OPTIONS_BAR = "gfx/gui/options/pasek.png";
// The stand-in pages borrow the options overlay's buttons.
inline constexpr const char* PLACEHOLDER_BUTTON = "gfx/gui/options/btn_ok.png";
inline constexpr const char* PARTNER_PREFIX = "gfx/branding/partnerscreen-";   // + n + ".jpg", n 1..10
}  // namespace res

struct TResourceUse {
    enum Kind {
        File,            // must exist as it is
        EnglishText,     // a language text read from the "eng" folder: txt/eng/<name>
        LanguageText,    // a language text read in the chosen language: txt/<lang>/<name>
    } kind;
    std::string path;
};
// What the shell loads at start-up and on its screens.
std::vector<TResourceUse> appResources();
