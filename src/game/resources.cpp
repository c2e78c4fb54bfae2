/*
 * Builds two fixed lists for the game screen: the resources it uses, each tagged as language text
 * or as a plain file, and the ids of its widgets. Both functions build a new vector from constants
 * on each call, so they share no state and can be called in either order.
 */
#include "app/respaths.h"
#include "game/maingame.h"
#include "game/respaths.h"

std::vector<TResourceUse> gameResources() {
    std::vector<TResourceUse> r = {
        {TResourceUse::LanguageText, res::GAME_TXT},
        {TResourceUse::LanguageText, res::STAGE_TXT},
    };
    for (const char* f : {res::GAME_GUI, res::GAME_FONT, res::GAME_PODKLAD, res::GAME_WSTEGA, res::GAME_WSTEGA2,
                          res::GAME_BAR_STRIP, res::GAME_RING, res::GAME_BOW, res::GAME_TIME_DIV, res::GAME_TIME_PANEL,
                          res::GAME_TIME_BACK, res::GAME_TIME_LINE, res::GAME_CLOCK_PANEL, res::GLOW_1, res::GLOW_2,
                          res::CURSOR_HAMMER, res::CURSOR_SCISSORS, res::CURSOR_WAND, res::CURSOR_NEEDLE,
                          res::GAME_SLOT_BACK, res::CHAIN_1, res::CHAIN_2, res::CHAIN_POINT, res::ARROW_1,
                          res::ARROW_2})
        r.push_back({TResourceUse::File, f});
    // Both arrays hold three pictures, so one index serves them; the bound has to change with
    // their size.
    for (int i = 0; i < 3; ++i) {
        r.push_back({TResourceUse::File, res::GAME_TRYB[i]});
        r.push_back({TResourceUse::File, res::GAME_TRYB_SMALL[i]});
    }
    // Written with the folder's other spelling; the lookup ignores case.
    r.push_back({TResourceUse::File, "gfx/gui/mainGame/linia.png"});
    return r;
}

std::vector<std::string> gameWidgetIds() {
    return {"MENU", "bonus_1", "bonus_2", "bonus_3", "bonus_4", "bonus_5", "bonus_6"};
}
