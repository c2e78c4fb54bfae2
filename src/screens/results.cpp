#include "screens/results.h"

#include "app/loading.h"
#include "app/options.h"
#include "screens/credits.h"
#include "screens/losescreen.h"
#include "screens/resultgame.h"
#include "screens/resultpaths.h"
#include "screens/showdog.h"
#include "screens/winscreen.h"

TResultGame* resultGame = nullptr;

void wireResultScreens() {
    TLoadingHooks& h = TLoadingScreen::hooks;
    h.loseScreenSetup = [] { loseScreen.setup(); };
    h.winScreenSetup = [] { winScreen.setup(); };
    h.showDogSetup = [] { showDog.setup(); };
    h.creditsSetup = [] { credits.setup(); };
    TOptions::links.credits = [] { credits.mainLoop(); };
}

std::vector<TResourceUse> resultScreensResources() {
    return {
        {TResourceUse::LanguageText, res::WIN_TXT},
        {TResourceUse::LanguageText, res::LOSE_TXT},
        {TResourceUse::LanguageText, res::CREDITS_TXT},
        {TResourceUse::File, res::WIN_GUI},
        {TResourceUse::File, res::WIN_PANEL},
        {TResourceUse::File, res::WIN_PIECE},
        {TResourceUse::File, res::WIN_TILES},
        {TResourceUse::File, res::LOSE_GUI},
        {TResourceUse::File, res::LOSE_PANEL},
        {TResourceUse::File, res::LOSE_FONT},
        {TResourceUse::File, res::CREDITS_BACK},
        {TResourceUse::File, res::SHOW_DOG_GUI},
        {TResourceUse::File, res::SHOW_DOG_PANEL},
    };
}

std::vector<TLayoutIds> resultScreensLayoutIds() {
    return {{res::WIN_GUI, {"OK"}}, {res::LOSE_GUI, {"RESTART", "MAINMENU"}}, {res::SHOW_DOG_GUI, {"ok"}}};
}
