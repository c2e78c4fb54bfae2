// Debris: chips leaving the board (a board without moves, the vanish tool,
// the old chip of a replacement), a new kind flying into a cell (the replace
// tool), and puzzle chips flying to the puzzle counter. While any debris is
// in its list the board is not at rest.
#pragma once

#include "board/board.h"
#include "effects/flyingtile.h"
#include "effects/list.h"

#include <memory>

class TOdpad : public TBoardEffect {
public:
    int finish = 0;
    TChipRef chip;
    TChipDataRef chipData;
    float x = 0, y = 0;
    float ax = 0, ay = 0;
    float speedUp = 0;
    float dy = 0;
    int time = 0;
    TTileRef tile;
    int specChip = 0;
    float per = 0;
    int faza = 0;
    int drawTilesShadow = 1;
    int doNotReplace = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
    int partTime = 0;
    float speed = 1.0f;
    // The bare flying tile that hides the cell of a refill fall; the cell only
    // links to it, so it lives as long as this debris does.
    TFlyingTileRef placeholder;

    virtual void draw();
    virtual void updatePhase0();
    virtual void updatePhase1();
    virtual void updateSpecChip();
    virtual void updateReplace();
    virtual void update();
    virtual void destroy();
    static void randomizeAll();
    virtual void generate();
    virtual void generate1();

private:
    void fall();
    void routeAt(float t);
};
using TOdpadRef = std::shared_ptr<TOdpad>;

extern TEffectListRef<TOdpad> odpady;

TOdpadRef createOdpad(const TTileRef& tile, int delay);
TOdpadRef createOdpad2(const TTileRef& tile, int delay);
TOdpadRef createOdpad3(const TTileRef& tile, int delay);
TOdpadRef createOdpadReplace(const TTileRef& tile, const TChipDataRef& kind);
TOdpadRef createSpecOdpad(const TTileRef& tile, int delay);
void _updateOdpady();
void _drawOdpady();

// Puzzle chips on their way to the counter, as counted by the last debris
// pass (the arrivals of that pass included). The counter shows the engine's
// count of puzzle chips on the board plus this.
int puzzleChipsInFlight();
int shownPuzzleCount();

// The game screen's no-move refill: a new empty list, then a refill fall for
// every cell without a puzzle chip, from the bottom row up, 3 ms apart.
void sendBoardOff(TLevel& level);
