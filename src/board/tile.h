// A board cell: its tile kind (floor), at most one chip, chain level, creator
// flag and its short-lived state (hover, glint, blast, marks). Each frame the
// engine runs the cell's update and then its chip; the cell turns the chip's
// event into engine calls.
#pragma once

#include "board/chip.h"
#include "board/kinds.h"
#include "board/link.h"
#include "board/seams.h"

#include <array>
#include <memory>
#include <string>

class TLevel;
class TM3GameBase;

class TTile : public std::enable_shared_from_this<TTile> {
public:
    std::weak_ptr<TBoardEffect> _flyingTile;   // a flying tile standing for the cell
    Link<TLevel> level;
    TTileDataRef td;
    float ta = 1.0f;
    TChipRef chip;
    Link<TTile> swap;
    int over = 0;
    int oznacz = 0;
    int oznaczony = 0;
    int creator = 0;
    int chain = 0;
    int destroyTime = 0;
    int partTime = 0;
    int destroyUseTime = 0;
    std::string specState;
    int destrType = 0;
    TDimRef dim;
    int r = 0;
    int c = 0;
    float blyskA = 0;
    float dBlyskA = 0;
    int blyskTime = 0;
    int startBlysk = 0;

    // Single (0) and double (1) chain overlays, loaded by the game screen.
    static std::array<plat::ImageRef, 2> chainImg;

    virtual ~TTile() = default;

    bool flying() const { return !_flyingTile.expired(); }

    void resetMyLook();
    void drawOnlyTile(int force, int shadow);
    void drawPoblysk();
    void drawBlysk(float strength);
    void draw(int force);
    void drawChip();
    void drawChip_EDITOR();
    void drawChain();
    void setChip(const TChipRef& newChip);
    void setTileData(const TTileDataRef& kind) { td = kind; }
    void setMyAlpha(float alpha);
    int canBeOver();
    int updateOver();
    // Where a pointer is over the cell (board units, edges included).
    struct HitRect {
        int x, y, w, h;
        bool holds(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    };
    HitRect hitRect() const;
    void checkIfPuzzle();
    std::string updateChip();
    void updateCreator();
    void updateBlysk();
    void _updateDestroy();
    void updateSpecState();
    void update();
    void generateDestroyParticlesBomb();
    void generateDestroyParticles(int delay, int kind);
    void randomMyChip();
    int haveBonus();
    void destroyChip();
    void destroyChain();
    void matchHere();
    void chipFallDown();
    void chipSideFallDown(int side);

    // The engine of the cell's level, or null.
    TM3GameBase* boardEngine() const;
    // The match type the cells go by: the game screen's engine, else our own.
    int gameMatchType() const;
    int tileId() const { return td ? td->id : 0; }
    // A hole (tile kind 0) holds nothing: no chip, creator or chain.
    bool isHole() const { return tileId() == 0; }
    // Takes every layer off the cell: chip, creator and chain.
    void clearLayers();
    float centreX() const { return dim ? dim->x : 0; }
    float centreY() const { return dim ? dim->y : 0; }
};
using TTileRef = std::shared_ptr<TTile>;

// A new cell of the kind.
TTileRef createTile(const TTileDataRef& kind);
