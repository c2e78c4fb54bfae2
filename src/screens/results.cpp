/*
 * Connects the result screens to the rest of the program through stored functions and one pointer,
 * so that the loading steps, the options overlay and the game screen can call them without
 * including them. The won and lost screens look back at the game through a small adapter that
 * forwards to mainGame. The wiring has to run before the loading steps and before a level can end.
 */
#include "screens/results.h"

#include "app/loading.h"
#include "app/options.h"
#include "game/links.h"
#include "game/maingame.h"
#include "screens/credits.h"
#include "screens/losescreen.h"
#include "screens/resultgame.h"
#include "screens/resultpaths.h"
#include "screens/showdog.h"
#include "screens/winscreen.h"

TResultGame* resultGame = nullptr;

namespace {

// The game screen as the won and lost screens see it.
class TMainGameView : public TResultGame {
public:
    // A borrowed pointer: mainGame keeps ownership, so callers ask again each time instead of
    // storing it.
    TLevel* level() override { return mainGame.level.get(); }
    void draw() override { TEkran::drawBeneath(&mainGame); }
    void updateFromOtherScreen() override { mainGame._updateFromOtherScreen(); }
    std::string getTimeLeft() override { return mainGame.getTimeLeft(); }
};

// Lives as long as the program, so the address put in resultGame stays valid.
TMainGameView mainGameView;

}  // namespace

void wireResultScreens() {
    TLoadingHooks& h = TLoadingScreen::hooks;
    h.loseScreenSetup = [] { loseScreen.setup(); };
    h.winScreenSetup = [] { winScreen.setup(); };
    h.showDogSetup = [] { showDog.setup(); };
    h.creditsSetup = [] { credits.setup(); };
    TOptions::links.credits = [] { credits.mainLoop(); };
    resultGame = &mainGameView;
    mainGameLinks().winScreen = [] { return winScreen.mainLoop(); };
    // May be called before or after the won screen has run: creditProfile does nothing for a win
    // already credited.
    mainGameLinks().creditWin = [] { winScreen.creditProfile(); };
    mainGameLinks().loseScreen = [] { return loseScreen.mainLoop(); };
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
