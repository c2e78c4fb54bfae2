// A chip on a board cell: its kind, its cell, where it is drawn relative to
// the cell and what it is doing (its chip state). Every animation is a chip
// state with an entry action, a per-frame update and a finish step; the
// update returns a chip event to the cell ("END_MOVE", "FALL", "LANDED",
// "CHECK_MATCH", "DESTROYED", "END_CHAIN" or "" for none).
//
// Ownership: the cell, the engine's lists, the effects and the pair records
// hold chips; the chip's links to cells are back-links that own nothing.
#pragma once

#include "board/kinds.h"
#include "board/link.h"
#include "board/seams.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TTile;
class TM3GameBase;

struct TChip : public std::enable_shared_from_this<TChip> {
    TChipDataRef cd;
    int r = 0;
    int c = 0;
    float screenX = 0;
    float screenY = 0;
    float adx = 0;
    float adY = 0;
    float rot = 0;
    float a = 1;
    float s = 1;
    int frame = 0;
    float sx = 1;
    float sy = 1;
    float destrA = 0;
    float p = 0;
    float destrChain = 1;
    std::string state;
    std::string lastState;
    TChipDataRef docelowyChip;
    Link<TTile> docelowyTile;
    TDimRef startDim;
    TDimRef endDim;
    TDimRef mDim;
    float tileP = 0;
    float changeP = 0;
    std::weak_ptr<TBoardEffect> _odpad;   // the debris/replacement holding the chip
    std::string lastAvState;
    Link<TTile> tile;
    int oznaczony = 0;
    int bylUsuwanyLancuch = 0;
    int _reverse = 1;
    int bylOddanyRes = 0;
    int reversing = 0;
    int destroyTime = 0;
    int startTime = 0;
    float xSpeed = 0;
    float ySpeed = 0;
    float _ax = 0;
    float _ay = 0;
    int destroyType = 0;
    float overRot = 0;
    float overP = 0;
    float doverP = 0;
    float shakeP = 0;
    float dShakeP = 1;
    float asx = 0;
    float asy = 0;
    float sasX = 1;
    float sasY = 1;
    int partTime = 0;
    float speCRot = 0;
    float aBlask = 0;
    float dABlask = 0;
    float blaskRot = 0;
    int blaskTime = 0;
    int bylUsuwany = 0;

    // Glow images over puzzle chips (element 0 and 1), loaded by the game screen.
    static std::array<plat::ImageRef, 2> poswiata;
    static float overPGroup;
    static float dOverPGroup;

    TChip();
    virtual ~TChip() = default;

    // ---- predicates
    bool isInPair() const;
    bool isPicked() const;
    bool isSwaping() const;
    bool isMovingCheckSwap() const;
    bool isMoving() const;
    bool isBonus() const;
    bool doingNothing() const;
    bool odpadHeld() const { return !_odpad.expired(); }

    void giveScore();
    void giveScore2();
    void sendMeDown();
    void moveUpToFall();
    void moveDownToFall();

    // ---- entry actions
    void state_fallDown();
    void state_fallLeftDown();
    void state_fallRightDown();
    void state_moveDown();
    void state_moveUp();
    void state_moveLeftUP();
    void state_moveRightUP();
    void state_moveLeftDown();
    void state_moveRightDown();
    void state_moveLeft();
    void state_moveRight();
    void state_land();
    void state_land_back();
    void state_show();

    void setState(const std::string& value);
    void setMyAlpha(float alpha) { a = alpha; }
    void setChipData(const TChipDataRef& kind) { cd = kind; }
    void setDestroyType(int type) { destroyType = type; }

    // ---- destroy particles
    void generateDestroyParticlesBomb() {}
    void generateDestroyParticlesCross() {}
    void generateDestroyParticlesNormal(int delay);
    void generateDestroyParticlesFireHORIZONTAL() {}
    void generateDestroyParticlesFireVERTICAL() {}

    // ---- drawing
    void draw(float x, float y, int flag);
    void draw_EDITOR(float x, float y, int flag);
    void drawLIghtned(float x, float y, int flag);
    void drawLIghtned1(float x, float y);
    void drawHintChain(float x, float y);
    void drawLIghtnedGroup(float x, float y);
    void drawLIghtnedGroup1(float x, float y, float weight);
    void drawNormal(float x, float y, int flag);
    void drawNormalSpec();
    void drawChain();
    void drawPuzzleChipEfekt();

    // ---- finish steps
    std::string _finish_move_up_to_fall();
    std::string _finish_move_down_to_fall();
    std::string _finish_move_left();
    std::string _finish_move_right();
    std::string _finish_move_up();
    std::string _finish_move_down();
    std::string _finish_move_left_down() { return ""; }
    std::string _finish_move_right_down() { return ""; }
    std::string _finish_fall_down();
    std::string _finish_move_left_up() { return ""; }
    std::string _finish_fall_left_down();
    std::string _finish_move_right_up() { return ""; }
    std::string _finish_fall_right_down();
    std::string _finish_destroy();
    std::string _finish_destroy_chain() { return ""; }
    std::string _finish_land();
    std::string _finish_land_back();
    std::string _finish_show();
    std::string _finish_LIE();
    std::string _finish_replace();
    std::string finishMove();

    void _update_tile_Position();
    void _update_settings();

    // ---- per-frame state updates
    std::string _update_move_up_to_fall();
    std::string _update_move_down_to_fall();
    std::string _update_move_left();
    std::string _update_move_right();
    std::string _update_move_up();
    std::string _update_move_down();
    std::string _update_move_left_down() { return ""; }
    std::string _update_move_right_down() { return ""; }
    std::string _update_fall_down();
    std::string _update_move_left_up() { return ""; }
    std::string _update_fall_left_down();
    std::string _update_move_right_up() { return ""; }
    std::string _update_fall_right_down();
    std::string _update_destroy();
    std::string _update_destroy_chain();
    std::string _update_land();
    std::string _update_land_back();
    std::string _update_show();
    std::string _update_show_2();
    std::string _update_LIE();
    std::string _update_replace();
    std::string _update_state();

    void _update_change();
    void _update_tileFly();
    void _update_not_picked();
    void _update_picked();
    static void _update_over_Group();
    void _update_shaking(float speed, float amount);
    void _update_PuzzleChip();
    void _update_bonusRot() {}

    // The per-frame driver; returns the chip event.
    std::string update();

    // ---- destruction, replacement, cross-fade, flight, bonuses
    void giveResource(int delay);
    void destroyChain(int delay);
    void destroy(int delay);
    void vanish();
    void replaceChipData(const TChipDataRef& kind);
    void changeTo(const TChipDataRef& kind);
    void flyToTile(const TTileRef& target);
    void reverse();
    void BONUS_SHUFFLE();
    void BONUS_CROSSFIRE();
    void BONUS_HORIZONTAL();
    void BONUS_VERTICAL();
    void BONUS_BOMB();
    void POWERUP();
    std::string getMoveReverse() const;

    // The engine that owns the chip's board (through its cell's level), or null.
    TM3GameBase* boardEngine() const;
    // Cell width and height of the board settings (0 when unknown).
    float cellW() const;
    float cellH() const;
};
using TChipRef = std::shared_ptr<TChip>;
// A finder's answer: a list of chips, or null for "no usable cell".
using TChipList = std::vector<TChipRef>;
using TChipListRef = std::shared_ptr<TChipList>;

// A new idle chip of the kind.
TChipRef createChip(const TChipDataRef& kind);

// One swap in flight: the chip that left the first cell and the one that left
// the second. The engine keeps these in swapsList until the swap is resolved.
class TPara {
public:
    TChipRef c1;
    TChipRef c2;
};
using TParaRef = std::shared_ptr<TPara>;

// A shuffle pair in flight (listaPar), also the best-swap answer for the
// tutorial's arrows.
class TM3Para {
public:
    TChipRef c1;
    TChipRef c2;
    TDimRef d1;
    TDimRef d2;
};
using TM3ParaRef = std::shared_ptr<TM3Para>;
