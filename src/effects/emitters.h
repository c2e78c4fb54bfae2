// Fire emitters carry out the random-remove tool: an invisible point flies to
// a chip's cell spraying fire, destroys the chip there and starts the next hop
// towards the next chip of its list. Chip ghosts show a big match gathering
// into one chip; the first to arrive turns it into the bonus the match earned.
#pragma once

#include "board/board.h"
#include "effects/list.h"
#include "engine/hooks.h"

#include <memory>
#include <string>
#include <vector>

class TEmitter {
public:
    float x = 0, y = 0;
    int startTime = 0, endTime = 0, lifeTime = 0;
    virtual ~TEmitter() = default;
    virtual void update() {}
};
using TEmitterRef = std::shared_ptr<TEmitter>;
using TEmitterListRef = TEffectListRef<TEmitter>;

class TBonusEmitter : public TEmitter {
public:
    TTileRef tile;
    std::shared_ptr<std::vector<TChipRef>> nextTiles;   // one list shared by the whole chain
    int partTime = 0;
    int partInterwal = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
    float per = 0;
    float carry = 0;   // of a hop's step, the part past its arrival

    void update() override;
    // Moves the hop on by `step` of its length; arrived, it ends.
    void advance(float step);
    virtual void generate();
    virtual void destroy();
};

extern TEmitterListRef emittersList;

// One hop from (x, y) to the tile; null (and nothing made) without a tile.
std::shared_ptr<TBonusEmitter> createBonusEmitter(const TTileRef& tile, float x, float y, int delay, int duration,
                                                  std::shared_ptr<std::vector<TChipRef>> nextChips, int interval);
void _updateEmitters(const TEmitterListRef& list = nullptr);
inline void CrossBetweenScreens() {}

class TChipFantom : public TChipGhost {
public:
    plat::ImageRef img;
    float a = 0, da = 0, s = 0, ds = 0, r = 0;
    float aSpeed = 0.05f, sSpeed = 0.05f, rSpeed = 0;
    float x = 0, y = 0;
    int blend = 3;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
    float per = 0;
    int typ = 0;
    std::string state;
    std::weak_ptr<TChip> dChip;

    virtual void draw();
    virtual void _update_move();
    virtual void update();
    virtual void giveBonus(int n);
    virtual void destroy();
    void moveTo(const TDimRef& where, const std::shared_ptr<TChip>& target) override;
};
using TChipFantomRef = std::shared_ptr<TChipFantom>;

extern TEffectListRef<TChipFantom> chipFantoms;

// A ghost at the chip's place; null for a chip without kind or cell.
TChipFantomRef createChipFantom(const TChipRef& chip);
void _updateChipFantoms();
void _drawChipFantoms();
