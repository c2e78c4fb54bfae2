/*
 * Keeps one table of effect hooks and one of game-screen hooks, and gives readers that fall back
 * to a default. Each reader tests its hook first, because calling an empty std::function throws.
 */
#include "board/seams.h"

namespace {
TBoardEffects& effectsInstance() {
    // Built on first use, so other static initialisers can reach it in any order.
    static TBoardEffects e;
    return e;
}
TBoardGame& gameInstance() {
    static TBoardGame g;
    return g;
}
}  // namespace

TBoardEffects& boardEffects() { return effectsInstance(); }
// Assigns in place: every hook is emptied, yet references already held stay valid.
void resetBoardEffects() { effectsInstance() = TBoardEffects(); }

TBoardGame& boardGame() { return gameInstance(); }
void resetBoardGame() { gameInstance() = TBoardGame(); }

TM3GameBase* gameEngine() {
    auto& g = gameInstance();
    return g.engine ? g.engine() : nullptr;
}
int gameLevelTime() {
    auto& g = gameInstance();
    return g.levelTime ? g.levelTime() : 0;
}
float gameOznP() {
    auto& g = gameInstance();
    return g.oznP ? g.oznP() : 0.0f;
}
bool gameHintHolds(const TChip* chip) {
    auto& g = gameInstance();
    return g.hintHolds ? g.hintHolds(chip) : false;
}
TPowerUp* gamePowerUpSlot(int k) {
    auto& g = gameInstance();
    return g.powerUpSlot ? g.powerUpSlot(k) : nullptr;
}
TGuiObjectRef gameGuiItem(const std::string& id) {
    auto& g = gameInstance();
    return g.guiItem ? g.guiItem(id) : nullptr;
}
