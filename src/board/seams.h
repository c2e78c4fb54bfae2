// Where the board calls upward: into the visual effects and into the game
// screen. Both live in folders above this one, so the board owns these hooks
// and the upper folders wire them at start-up (as gui/services.h does).
// Until then every hook is harmless: makers make nothing, queries read 0.
#pragma once

#include "core/dim.h"
#include "gui/object.h"

#include <functional>
#include <memory>
#include <string>

struct TChip;
class TTile;
class TChipData;
class TM3GameBase;
class TPowerUp;
using TChipRef = std::shared_ptr<TChip>;
using TTileRef = std::shared_ptr<TTile>;
using TChipDataRef = std::shared_ptr<TChipData>;

// Base of the effects that take hold of a chip or a cell for a while (debris,
// replacement, flying tiles). Chips and cells only keep a weak link to them:
// an effect that ends without letting go is as good as gone.
class TBoardEffect {
public:
    virtual ~TBoardEffect() = default;
};
using TBoardEffectRef = std::shared_ptr<TBoardEffect>;

// The visual effects the chips, cells and power-up slots ask for. Particles
// start `delay` ms from now (a negative delay starts them at once).
struct TBoardEffects {
    std::function<void(int value, float x, float y, int delay)> createScoreParticle;
    std::function<void(int x, int y, const TRGB& rgb, int delay)> createChipDestroyParticle;
    std::function<void(int x, int y, const TRGB& rgb, int delay)> createChipDestroyParticleNOLIGHT;
    std::function<void(int x, int y, const TRGB& rgb, int delay)> createChipDestroyParticle3;
    std::function<void(int x, int y, const TRGB& rgb, int delay)> createChipDestroyParticle4;
    std::function<void(int x, int y, const TRGB& rgb, int delay)> createPowerUpActivateParticle;
    // White, into the default particle list.
    std::function<void(float x, float y, int delay)> createBigBlastParticle;
    std::function<void(int kind, float x, float y, float w, float h)> createPlateParticles;
    std::function<void(float x, float y)> createChainParticles;
    // Debris: takes the cell's chip and lets it fall off the board.
    std::function<void(const TTileRef& tile, int delay)> createOdpad2;
    // Debris that also hides the cell behind a placeholder flying tile.
    std::function<void(const TTileRef& tile, int delay)> createOdpad;
    // A puzzle chip dropping off the board towards the puzzle counter.
    std::function<void(const TTileRef& tile, int delay)> createSpecOdpad;
    // The old chip falls as debris while `kind` flies into the cell.
    std::function<void(const TTileRef& tile, const TChipDataRef& kind)> createOdpadReplace;
    std::function<void(const TTileRef& tile)> createFlyingTile;
    // The kind's image flies to power-up button "BONUS_" + slot.
    std::function<void(int x, int y, const TChipDataRef& kind, int slot, int delay)> createFlyingRes;
    std::function<void(const TChipRef& chip)> createChipFantom;
};

// The hooks in use; assign members to wire the effects in.
TBoardEffects& boardEffects();
void resetBoardEffects();

// What the board reads of, and tells, the game screen.
struct TBoardGame {
    // The game screen's engine (mainGame.m3Game); null: each board uses its own.
    std::function<TM3GameBase*()> engine;
    std::function<void(int points)> addScore;
    std::function<int()> levelTime;                              // seconds in the level
    std::function<void(const std::string& time)> addPuzzleTime;  // listaCzasow
    std::function<void()> puzzleCollected;
    std::function<void()> chainBroken;
    // True when the hint on show draws this chip itself.
    std::function<bool(const TChip* chip)> hintHolds;
    std::function<float()> oznP;                                 // tool-mark pulse 0..1
    std::function<TGuiObjectRef(const std::string& id)> guiItem; // mainGame.Gui.getItem
    // Slot k (1..6) of the active profile; null without one.
    std::function<TPowerUp*(int k)> powerUpSlot;
};

TBoardGame& boardGame();
void resetBoardGame();

// Convenience readers with the harmless defaults.
TM3GameBase* gameEngine();
int gameLevelTime();
float gameOznP();
bool gameHintHolds(const TChip* chip);
TPowerUp* gamePowerUpSlot(int k);
TGuiObjectRef gameGuiItem(const std::string& id);
