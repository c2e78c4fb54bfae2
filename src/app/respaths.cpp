/*
 * Builds a fresh list of the shell's resource paths on each call, every entry tagged with how its
 * folder is to be found.
 */
#include "app/respaths.h"

std::vector<TResourceUse> appResources() {
    using K = TResourceUse::Kind;
    // The logo's path is joined here into gfx/gui/loading/eng/logo.png; std::string starts the sum
    // because two char pointers cannot be added.
    return {
        {K::EnglishText, res::TITLE_TXT},
        {K::EnglishText, res::LOADING_TXT},
        {K::LanguageText, res::PAUSE_TXT},
        {K::File, res::LANG_FILE},
        {K::File, res::SOUND_CATALOGUE},
        {K::File, res::CURSOR},
        {K::File, res::MAIN_FONT},
        {K::File, res::LOADING_BACK},
        {K::File, res::LOADING_DOG},
        {K::File, std::string(res::LOADING_LOGO_DIR) + "eng" + res::LOADING_LOGO},
        {K::File, res::WINDOW_THEME_1},
        {K::File, res::WINDOW_THEME_2},
        {K::File, res::POINT},
        {K::File, res::OPTIONS_GUI},
        {K::File, res::OPTIONS_KNOB},
        {K::File, res::OPTIONS_BAR},
        {K::File, res::PLACEHOLDER_BUTTON},
    };
}
