/*
 * Connects the single mainGame object to the loader, the screen control, the profiles, the board
 * and the engine by filling their hook tables with small functions. The lambdas capture nothing
 * and read mainGame when they are called, so a level, Gui or engine replaced later is seen without
 * wiring again. Data flows both ways: some hooks answer questions about the game, others change
 * it.
 */
#include "app/control.h"
#include "app/loading.h"
#include "app/options.h"
#include "app/startup.h"
#include "board/seams.h"
#include "engine/hooks.h"
#include "game/maingame.h"
#include "profiles/hooks.h"
#include "profiles/manager.h"

void wireMainGame() {
    wireGameEffects();
    TLoadingScreen::hooks.mainGameSetup = [] { mainGame.setup(); };
    // The board's backgrounds, which every level takes its picture from.
    if (!TLoadingScreen::hooks.loadBackGrounds) TLoadingScreen::hooks.loadBackGrounds = [] { LoadBackGrounds(); };
    Control::screens.mainGame = [] { return mainGame.mainLoop(); };
    startupHooks.settle = [] { mainGame.settleOnExit(); };
    TOptions::links.mainGame = &mainGame;

    TProfileHooks& p = profileHooks;
    p.setLevelTime = [](int n) { mainGame.levelTime = n; };
    p.setLevel = [](const TLevelRef& level) { mainGame.setLevel(level); };
    p.resetPowerUps = [] { mainGame.resetPowerUps(); };
    // Between levels there is no level object, so the score reads as 0 instead of going through a
    // null pointer.
    p.levelScore = [] { return mainGame.level ? mainGame.level->score : 0; };
    TProfileQuestHost::startData = [] { mainGame.setStartData(); };
    TProfileQuestHost::saPuzzle = [] { return mainGame.level ? mainGame.level->saPuzzle : 0; };

    TBoardGame& b = boardGame();
    // Hands out a plain pointer that mainGame.m3Game still owns. It may be null, and it must not
    // be deleted or kept beyond the engine's life.
    b.engine = []() -> TM3GameBase* { return mainGame.m3Game.get(); };
    b.addScore = [](int points) { mainGame.addScore(points); };
    b.levelTime = [] { return mainGame.levelTime; };
    b.addPuzzleTime = [](const std::string& t) { mainGame.listaCzasow.push_back(t); };
    b.puzzleCollected = [] { mainGame.puzzleCollected = 1; };
    b.chainBroken = [] { mainGame.chainBroken = 1; };
    b.hintHolds = [](const TChip* chip) {
        if (!mainGame.hintInfo) return false;
        // Compares addresses, so only the very chip object in the hint counts, not another of the
        // same kind.
        for (auto& c : mainGame.hintInfo->zaznaczone)
            if (c.get() == chip) return true;
        return false;
    };
    b.oznP = [] { return mainGame.oznP; };
    b.guiItem = [](const std::string& id) { return mainGame.Gui ? mainGame.Gui->getItem(id) : nullptr; };
    // A slot function set earlier is kept, so here the order of wiring decides which one is used.
    if (!b.powerUpSlot) b.powerUpSlot = [](int k) { return TMainGame::slot(k); };

    TEngineHooks& e = engineHooks();
    e.levelTime = [] { return mainGame.levelTime; };
    e.hudFont = [] { return mainGame.multiFont; };
    e.questLevel = [] { return profileManager.profile ? profileManager.profile->nrLevelu : 0; };
}
