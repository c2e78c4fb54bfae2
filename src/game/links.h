// Where the game screen calls upward or sideways into code that lives in
// folders above it (the result screens, the tutorial, the play log) or that
// is still growing beside it (the effect lists). Those folders wire the hooks
// at start-up; until then the harmless defaults apply, and tests record
// through them.
#pragma once

#include "board/board.h"
#include "core/dim.h"
#include "platform/platform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TEkran;

// What a tip on show leaves the board: nothing, or the one move it teaches.
struct TTipHold {
    bool held = false;     // a tip is on show: no move, no tool
    bool taught = false;   // but the match it teaches: any of the board's kind, or
    TDimRef swap1, swap2;  // only the swap of these two cells (their centres)
    int tool = 0;          // or the tool of this slot (1..6): its button, then a chip where it takes one
    std::string tip;       // its id
    uint64_t shownFrom = 0;   // the card's first frame on screen (0: not yet drawn)
};

// Screens and services above the game screen.
struct TMainGameLinks {
    // The level-won screen over the game screen (winScreen.mainLoop()); its
    // result is not used. Unset: the win goes straight on to the next level.
    std::function<std::string()> winScreen;
    // The won screen's credit to the active profile (level total and pieces),
    // for a win settled without the screen: the program ends before it opens.
    std::function<void()> creditWin;
    // The level-lost screen over the game screen (loseScreen.mainLoop()):
    // "MAIN-MENU" or "RESTART". Unset: "MAIN-MENU".
    std::function<std::string()> loseScreen;
    // The options overlay over the game screen: "RESTART", "MAIN-MENU" or "".
    // Unset: the shell's options overlay.
    std::function<std::string(TEkran* beneath)> options;
    // Tutorial: update and draw the tips for this screen; true while a tip is on show.
    std::function<void(TEkran* screen)> updateTutorial;
    std::function<void(TEkran* screen)> drawTutorial;
    std::function<bool()> tipOnShow;
    // What the tip on show leaves the board. Unset: nothing held.
    std::function<TTipHold()> tipHold;
    // A move the tip on show held: it shows the child where its move is.
    std::function<void()> tipMoveHeld;
    // The visit is over (left, restarted, another level next): a tip on
    // show over its board ends unfinished.
    std::function<void(TEkran* screen)> endTip;
    // Play log: one record of the bound level (1 won, 0 lost, -1 quit to the
    // main menu, -2 restarted).
    std::function<void(int zaliczony, const TLevelRef& level)> createLog;
};

TMainGameLinks& mainGameLinks();
void resetMainGameLinks();

// One flight of a board cell, as the intro and outro plan it. The route ends
// at the cell (fly-in) or starts there (fly-out); see the effect family.
struct TTileFlight {
    enum Route { FlyInSimple, FlyInSimple1, FlyInSimple2, FlyingIn, FlyingOut };
    Route route = FlyingIn;
    float x = 0, y = 0;           // the route's argument: offset for FlyInSimple, else a point
    int startTime = 0;            // clock value from which it moves
    float speed = 0.01f;          // progress per reference frame
    int drawWhenBeforeTime = 0;   // 1: stands at its start before startTime
    int rotate = 1;               // 1: spins upright while it flies
    bool placeAtStart = false;    // countPosition() right after the route is set
};

// The effect lists the game screen drives (lists, their updates and draws,
// and the makers it calls itself). Unset hooks do nothing and count 0.
struct TGameEffects {
    // Replace a global list with a new empty one.
    std::function<void()> newFlyingTiles, newOdpady, newFlyingResources, newParticles,
        newChipFantoms, newFlyingNapisy;
    // Per-frame updates and draws of the global lists.
    std::function<void()> updateFlyingTiles, updateOdpady, updateEmitters, updateParticles,
        updateFlyingResources, updateFlyingNapisy;
    std::function<void()> drawFlyingTiles, drawOdpady, drawParticles, drawFlyingResources,
        drawFlyingNapisy;
    std::function<int()> flyingTileCount;   // flyingTiles length
    std::function<int()> emitterCount;      // emittersList length
    std::function<int()> flyingNapisCount;  // flyingNapisy length: the intro's captions still up
    std::function<int()> captionCount;      // caption pictures and points still rising and fading
    // Puzzle chips on the board plus those still flying to the counter.
    std::function<int()> shownPuzzleCount;
    // createFlyingTile(tile) with the plan's route and fields, appended to flyingTiles.
    std::function<void(const TTileRef& tile, const TTileFlight& plan)> flyTile;
    // createFlyingNapis(txt, big, x, y, targetX, rgb, side, delay).
    std::function<void(const std::string& txt, int big, float x, float y, float targetX,
                       const TRGB& rgb, int side, int delay)>
        createFlyingNapis;
    // createOdpad(tile, delay) with its drawTilesShadow = 0: the refill's debris.
    std::function<void(const TTileRef& tile, int delay)> refillOdpad;
    // createBonusEmitter(tile, x, y, delay, duration, nextChips, interval).
    std::function<void(const TTileRef& tile, float x, float y, int delay, int duration,
                       const std::vector<TChipRef>& next, int interval)>
        createBonusEmitter;
    // Every chip ghost leaves chipFantoms without giving its bonus.
    std::function<void()> destroyChipFantoms;
    // Puts a picture on the shared sheet that the loading screen's last
    // step packs, so that the board and the HUD draw in few batches.
    std::function<void(const plat::ImageRef& img)> packLater;
};

TGameEffects& gameEffects();
void resetGameEffects();
