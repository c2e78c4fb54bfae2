/*
 * Moves, bounces, changes and destroys one chip of the board as a state machine whose states are
 * strings. setState enters a state and, for a move or fall, puts the drawing offset adx, adY one
 * cell back; update, meant to run once a frame, brings it to 0 in steps scaled by delta. The word
 * update returns tells the caller what has just ended, such as "FALL", "LANDED" or "DESTROYED",
 * and the caller is then to set the next state. finishMove jumps to the end of a step instead. The
 * cell and its level are held by weak links, so either may be gone.
 */
#include "board/chip.h"

#include "board/gamebase.h"
#include "board/level.h"
#include "board/powerup.h"
#include "board/tile.h"
#include "core/timing.h"
#include "sound/globalsnd.h"

#include <algorithm>
#include <climits>
#include <cmath>

std::array<plat::ImageRef, 2> TChip::poswiata;
float TChip::overPGroup = 0;
float TChip::dOverPGroup = 1;

namespace {

int now() { return int(plat::millisecs()); }

float sinDeg(float degrees) { return float(std::sin(double(degrees) * 3.14159265358979323846 / 180.0)); }

std::string upper(const std::string& s) {
    std::string u = s;
    for (char& ch : u)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    return u;
}

std::string first4(const std::string& s) { return s.substr(0, 4); }

bool startsLand(const std::string& s) { return s.compare(0, 4, "LAND") == 0; }

// Moves v towards target by step, stopping on it.
void approach(float& v, float target, float step) {
    if (v < target) v = std::min(v + step, target);
    else if (v > target) v = std::max(v - step, target);
}

// The engine whose pick the chips clear: the game screen's, else the board's.
TM3GameBase* pickEngine(const TChip& chip) {
    if (TM3GameBase* e = gameEngine()) return e;
    return chip.boardEngine();
}

const TM3Settings* kindSettings(const TChip& chip) {
    if (chip.cd && chip.cd->m3Game && chip.cd->m3Game->settings) return chip.cd->m3Game->settings.get();
    return nullptr;
}

// H read through the cell's tile kind, as the falls and the bounce do.
float tileH(const TChip& chip) {
    auto t = chip.tile.lock();
    if (t && t->td && t->td->m3Game && t->td->m3Game->settings) return t->td->m3Game->settings->sizeY;
    return 0;
}

}  // namespace

TChip::TChip() {
    dShakeP = plat::rand(0, 1) == 0 ? -1.0f : 1.0f;
    sasX = plat::rand(0, 1) == 0 ? -1.0f : 1.0f;
    sasY = plat::rand(0, 1) == 0 ? -1.0f : 1.0f;
}

TChipRef createChip(const TChipDataRef& kind) {
    // update, destroy, sendMeDown and vanish call shared_from_this, which throws std::bad_weak_ptr
    // for a chip no shared_ptr owns, so a chip has to be made this way.
    auto chip = std::make_shared<TChip>();
    chip->setChipData(kind);
    return chip;
}

TM3GameBase* TChip::boardEngine() const {
    auto t = tile.lock();
    if (!t) return nullptr;
    auto l = t->level.lock();
    return l ? l->m3Game : nullptr;
}

float TChip::cellW() const {
    const TM3Settings* s = kindSettings(*this);
    return s ? s->sizeX : 0;
}
float TChip::cellH() const {
    const TM3Settings* s = kindSettings(*this);
    return s ? s->sizeY : 0;
}

// ------------------------------------------------------------- predicates
bool TChip::isInPair() const {
    TM3GameBase* e = boardEngine();
    if (!e) return false;
    for (auto& p : e->listaPar)
        if (p && (p->c1.get() == this || p->c2.get() == this)) return true;
    return false;
}

bool TChip::isPicked() const {
    TM3GameBase* e = pickEngine(*this);
    return e && e->pickedTile && e->pickedTile->chip && e->pickedTile->chip.get() == this;
}

bool TChip::isSwaping() const {
    auto t = tile.lock();
    return t && bool(t->swap);
}

// Differs from isMoving in three ways: a MOVE state does not count while the chip's cell is in a
// swap, a landing counts under every matchType, and DESTROY does not count.
bool TChip::isMovingCheckSwap() const {
    std::string f = first4(state);
    if (f == "MOVE" && !isSwaping()) return true;
    if (f == "FALL") return true;
    if (state == "LAND" || state == "LAND_BACK") return true;
    return bool(docelowyTile);
}

bool TChip::isMoving() const {
    std::string f = first4(state);
    if (f == "MOVE" || f == "FALL") return true;
    // With matchType 2 a chip still bouncing already counts as at rest; with no engine to ask, the
    // bounce counts as movement.
    if (state == "LAND" || state == "LAND_BACK") {
        TM3GameBase* e = boardEngine();
        if (!e || e->matchType != 2) return true;
    }
    if (docelowyTile) return true;
    // DESTROY is compared whole, so a chip whose chain is breaking (DESTROY-CHAIN) does not count
    // as moving.
    return state == "DESTROY";
}

bool TChip::isBonus() const { return cd && cd->id > 100; }

bool TChip::doingNothing() const { return !isMoving() && state != "DESTROY"; }

// ------------------------------------------------------------------ score
void TChip::giveScore() {
    if (!cd) return;
    int points = cd->score;
    if (boardGame().addScore) boardGame().addScore(points);
    auto t = tile.lock();
    if (t && boardEffects().createScoreParticle)
        boardEffects().createScoreParticle(points, t->centreX(), t->centreY(), -1);
}

void TChip::giveScore2() {
    if (!cd) return;
    int points = cd->score;
    if (boardGame().addScore) boardGame().addScore(points);
    auto t = tile.lock();
    if (t && boardEffects().createScoreParticle)
        boardEffects().createScoreParticle(points, t->centreX(), t->centreY(), 500);
}

void TChip::sendMeDown() {
    // Keeps the chip alive when its cell lets go of it below, which may drop the last other
    // reference. The effect is made first, while the cell still holds the chip.
    auto self = shared_from_this();
    if (boardGame().puzzleCollected) boardGame().puzzleCollected();
    auto t = tile.lock();
    if (t && boardEffects().createSpecOdpad) boardEffects().createSpecOdpad(t, 0);
    if (t && t->chip.get() == this) t->chip = nullptr;
    globalSnd.playPuzzleMatched();
}

void TChip::moveUpToFall() {
    _ay = -7;
    setState("MOVE-UP-TO-FALL-DOWN");
}

void TChip::moveDownToFall() { setState("MOVE-DOWN-TO-FALL-DOWN"); }

// ---------------------------------------------------------- entry actions
void TChip::state_fallDown() { adY = -cellH(); r += 1; }
// Entry steps put r and c on the new cell and the offset back on the old one, so the picture does
// not jump. With cells 60 wide and high, falling left starts at adx 60, adY -60, and both run to
// 0.
void TChip::state_fallLeftDown() { adx = cellW(); adY = -cellH(); r += 1; c -= 1; }
void TChip::state_fallRightDown() { adx = -cellW(); adY = -cellH(); r += 1; c += 1; }
void TChip::state_moveDown() { adY = -cellH(); r += 1; }
void TChip::state_moveUp() { adY = cellH(); r -= 1; }
void TChip::state_moveLeftUP() { adx = cellW(); adY = cellH(); r -= 1; c -= 1; }
void TChip::state_moveRightUP() { adx = -cellW(); adY = cellH(); r -= 1; c += 1; }
void TChip::state_moveLeftDown() { adx = cellW(); adY = -cellH(); r += 1; c -= 1; }
void TChip::state_moveRightDown() { adx = -cellW(); adY = -cellH(); r += 1; c += 1; }
void TChip::state_moveLeft() { adx = cellW(); c -= 1; }
void TChip::state_moveRight() { adx = -cellW(); c += 1; }
void TChip::state_land() { p = 0; }
void TChip::state_land_back() { p = 0; }
void TChip::state_show() { a = 0; s = 0; }

void TChip::setState(const std::string& value) {
    // DESTROY is final here: later calls are dropped, so a chip on its way out cannot be made to
    // move or land.
    if (state == "DESTROY") return;
    lastAvState = value;
    lastState = state;
    state = upper(value);
    // This return skips the deselecting below, so destroy clears the pick itself.
    if (state == "DESTROY") {
        adx = 0;
        adY = 0;
        return;
    }
    if (TM3GameBase* e = pickEngine(*this)) {
        auto t = tile.lock();
        if (e->pickedTile && t && e->pickedTile == t) e->pickedTile = nullptr;
    }
    // LAND_BACK also begins with LAND, so the sound plays once for a landing and not again at the
    // top of the bounce.
    if (startsLand(state) && !startsLand(upper(lastState))) globalSnd.playChipMove();

    if (value == "MOVE-DOWN") state_moveDown();
    else if (value == "MOVE-LEFT-DOWN") state_moveLeftDown();
    else if (value == "MOVE-RIGHT-DOWN") state_moveRightDown();
    else if (value == "MOVE-UP") state_moveUp();
    else if (value == "MOVE-LEFT-UP") state_moveLeftUP();
    else if (value == "MOVE-RIGHT-UP") state_moveRightUP();
    else if (value == "MOVE-LEFT") state_moveLeft();
    else if (value == "MOVE-RIGHT") state_moveRight();
    else if (value == "FALL-RIGHT-DOWN") state_fallRightDown();
    else if (value == "FALL-DOWN") state_fallDown();
    else if (value == "FALL-LEFT-DOWN") state_fallLeftDown();
    else if (value == "MOVE-SHOW" || value == "MOVE-SHOW-2") state_show();
    else if (value == "LAND") state_land();
    else if (value == "LAND_BACK") state_land_back();
}

// ---------------------------------------------------------- finish steps
std::string TChip::_finish_move_up_to_fall() {
    _ay = 0;
    moveDownToFall();
    return "";
}
std::string TChip::_finish_move_down_to_fall() { return _finish_fall_down(); }
std::string TChip::_finish_move_left() {
    adx = 0;
    _update_tile_Position();
    return "END_MOVE";
}
std::string TChip::_finish_move_right() { return _finish_move_left(); }
std::string TChip::_finish_move_up() {
    adY = 0;
    _update_tile_Position();
    return "END_MOVE";
}
std::string TChip::_finish_move_down() { return _finish_move_up(); }
std::string TChip::_finish_fall_down() {
    adY = 0;
    a = 1;
    _update_tile_Position();
    return "FALL";
}
std::string TChip::_finish_fall_left_down() {
    adY = 0;
    adx = 0;
    _update_tile_Position();
    return "FALL";
}
std::string TChip::_finish_fall_right_down() { return _finish_fall_left_down(); }
std::string TChip::_finish_destroy() {
    s = 1;
    a = 1;
    return "";
}
std::string TChip::_finish_land() {
    _ay = 0;
    p = 1;
    adY = -tileH(*this) / 4;
    // setState starts LAND_BACK with p at 0, so finishing a landing leaves the chip at the top of
    // its bounce; only a second finishMove returns "LANDED".
    setState("LAND_BACK");
    return "";
}
std::string TChip::_finish_land_back() {
    _ay = 0;
    p = 1;
    adY = 0;
    return "LANDED";
}
std::string TChip::_finish_show() {
    a = 1;
    s = 1;
    adY = 0;
    state = "";
    return "";
}
std::string TChip::_finish_LIE() { return _update_LIE(); }
std::string TChip::_finish_replace() { return _update_replace(); }

std::string TChip::finishMove() {
    const std::string& st = state;
    if (st == "MOVE-SHOW") return _finish_show();
    if (st == "DESTROY") return _finish_destroy();
    if (st == "DESTROY-CHAIN") return _finish_destroy_chain();
    if (st == "LAND") return _finish_land();
    if (st == "LAND_BACK") return _finish_land_back();
    if (st == "MOVE-LEFT") return _finish_move_left();
    if (st == "MOVE-RIGHT") return _finish_move_right();
    if (st == "MOVE-UP") return _finish_move_up();
    if (st == "MOVE-DOWN") return _finish_move_down();
    if (st == "MOVE-LEFT-UP") return _finish_move_left_up();
    if (st == "MOVE-RIGHT-UP") return _finish_move_right_up();
    if (st == "MOVE-LEFT-DOWN") return _finish_move_left_down();
    if (st == "MOVE-RIGHT-DOWN") return _finish_move_right_down();
    if (st == "MOVE-UP-TO-FALL-DOWN") return _finish_move_up_to_fall();
    if (st == "MOVE-DOWN-TO-FALL-DOWN") return _finish_move_down_to_fall();
    if (st == "FALL-DOWN") return _finish_fall_down();
    if (st == "FALL-LEFT-DOWN") return _finish_fall_left_down();
    if (st == "FALL-RIGHT-DOWN") return _finish_fall_right_down();
    if (st == "REPLACE") return _finish_replace();
    return "";
}

void TChip::_update_tile_Position() {
    // The cell decides the position: what the entry steps put in r and c is overwritten from it.
    // Without a cell they keep their values.
    if (auto t = tile.lock()) {
        r = t->r;
        c = t->c;
    }
}

void TChip::_update_settings() {
    TM3GameBase* e = boardEngine();
    if (e && e->settings) {
        xSpeed = e->settings->xSpeed;
        ySpeed = e->settings->ySpeed;
    }
}

// ------------------------------------------------------- per-frame states
// One straight move: the offset runs towards 0 from the side `sign` points
// away from, and the move ends the frame after it passes 0.
static std::string straightMove(TChip& ch, float& offset, float speed, float sign) {
    // With speed 30 and delta 1 the step is 30 / 3 * 1.3 = 13, so an offset of 60 goes 47, 34, 21,
    // 8, -5 and the move ends on the fifth frame.
    float v = speed / 3 * delta * 1.3f;
    offset += sign * v;
    if (sign < 0 ? offset >= 0 : offset <= 0) return "";
    // The overshoot is dropped. The state keeps its name, so the caller has to set another or
    // END_MOVE comes again on the next frame.
    offset = 0;
    ch._update_tile_Position();
    return "END_MOVE";
}
std::string TChip::_update_move_left() { return straightMove(*this, adx, xSpeed, -1); }
std::string TChip::_update_move_right() { return straightMove(*this, adx, xSpeed, 1); }
std::string TChip::_update_move_up() { return straightMove(*this, adY, ySpeed, -1); }
std::string TChip::_update_move_down() { return straightMove(*this, adY, ySpeed, 1); }

std::string TChip::_update_fall_down() {
    float H = tileH(*this);
    // While a is below 1 it follows the speed of the frame before: _ay 15 at H 60 gives 0.25.
    // Arrival sets it to 1.
    if (a < 1 && H != 0) a = std::fabs(_ay / H);
    if (_ay < 5) _ay = 5;
    _ay = _ay + ySpeed / 10 * delta;
    // The speed is held at one cell height per unit of delta. With H 60, ySpeed 10 and delta 1, a
    // fall from rest runs at 6, 7, 8 and so on, taking adY from -60 to -54, -47, -39.
    if (_ay > H) _ay = H;
    adY = adY + _ay * delta;
    if (adY > 0) {
        adY = 0;
        a = 1;
        _update_tile_Position();
        // _ay is left alone, so a chip that falls on into the next cell keeps its speed; landing
        // resets it.
        return "FALL";
    }
    return "";
}
std::string TChip::_update_move_down_to_fall() { return _update_fall_down(); }

static std::string sideFall(TChip& ch, float dir) {
    float H = tileH(ch);
    if (ch.adY < 0 && ch.a < 1 && H != 0) ch.a = std::fabs(ch.adY / H);
    if (ch._ay < 5) ch._ay = 5;
    ch._ay = ch._ay + ch.ySpeed / 10 * delta;
    if (ch._ay > H) ch._ay = H;
    ch.adY = ch.adY + ch._ay * delta;
    // Sideways and downward use the same step, but only adY ends the fall; in cells that are not
    // square, what is left of adx is dropped by the reset below.
    ch.adx = ch.adx + dir * ch._ay * delta;
    if (ch.adY > 0) {
        ch.adY = 0;
        ch.adx = 0;
        ch._update_tile_Position();
        return "FALL";
    }
    return "";
}
std::string TChip::_update_fall_left_down() { return sideFall(*this, -1); }
std::string TChip::_update_fall_right_down() { return sideFall(*this, 1); }

std::string TChip::_update_move_up_to_fall() {
    // With ySpeed 18 and delta 1 the speed goes from -7 to -6, -5 and so on to -1, lifting the
    // chip 21 in all; the next frame reaches 0 and turns it.
    _ay = _ay + ySpeed / 18 * delta;
    // The top of the hop: the rising speed is within 1 of 0, or a long frame
    // has carried it past 0; a hop that missed its top would rise for good.
    if (_ay > -1) {
        _ay = 0;
        moveDownToFall();
    }
    adY = adY + _ay;
    return "";
}

std::string TChip::_update_land() {
    _ay = 0;
    p = std::min(p + 0.1f * delta, 1.0f);
    // The rise follows a quarter sine and slows towards the top: at H 60, p 0.5 gives -15 * 0.707,
    // about -10.6, and p 1 gives -15.
    adY = -tileH(*this) / 4 * sinDeg(90 * p);
    if (p == 1) setState("LAND_BACK");
    return "";
}

std::string TChip::_update_land_back() {
    _ay = 0;
    p = std::min(p + 0.1f * delta, 1.0f);
    // Starts at the same -H/4, so the two halves join without a jump, and eases into 0: at H 60, p
    // 0.5 gives about -4.4.
    adY = -tileH(*this) / 4 * (1 - sinDeg(90 * p));
    // p stays at 1, so "LANDED" repeats each frame until the caller changes the state.
    if (p == 1) return "LANDED";
    return "";
}

std::string TChip::_update_show() {
    a = 0;
    s = 1;
    adY = -tileH(*this);
    // Written straight to state, since setState would step r on and set the offset from the chip's
    // kind; here the fall starts one tile height above the chip's own cell.
    state = "FALL-DOWN";
    return "";
}

std::string TChip::_update_show_2() {
    a = 0;
    s = 1;
    // adY is left as it was, so this chip falls from whatever offset it already had.
    state = "FALL-DOWN";
    return "";
}

// The particles of the chip's destroy type, every 40 ms while it goes.
static void typeParticles(TChip& ch) {
    switch (ch.destroyType) {
    case 1: ch.generateDestroyParticlesFireHORIZONTAL(); break;
    case 2: ch.generateDestroyParticlesFireVERTICAL(); break;
    case 3: ch.generateDestroyParticlesBomb(); break;
    case 4: ch.generateDestroyParticlesCross(); break;
    default: break;
    }
}

std::string TChip::_update_destroy() {
    int t = now();
    if (t < startTime) return "";
    if (cd && cd->typ == "SHUFFLE") {
        s -= 0.05f * delta;
        a -= 0.05f * delta;
    } else {
        s -= 0.05f * delta;
        a -= 0.05f * delta;
        destrA = std::min(destrA + 0.05f * delta, 1.0f);
    }
    auto cell = tile.lock();
    // Type 0 does its one-time work on the first frame after the delay: particles, sound, score,
    // bonus and the match of its cell. bylUsuwany keeps it from happening twice.
    if (bylUsuwany == 0 && destroyType == 0) {
        generateDestroyParticlesNormal(-1);
        bylUsuwany = 1;
        globalSnd.playDestroyChip();
        giveScore();
        if (cd && cd->id > 100) POWERUP();
        if (cell && cell->tileId() > 1) cell->matchHere();
    }
    if (t > destroyTime) {
        // The other types do their one-time work here, without the score and sound of type 0.
        // destroy left destroyTime at 0, so this too comes on the first frame after the delay.
        if (bylUsuwany == 0) {
            if (cell && cell->tileId() > 1) cell->matchHere();
            bylUsuwany = 1;
            if (cd && cd->id > 100) POWERUP();
        }
        destroyTime = t + 40;
        typeParticles(*this);
    }
    if (s <= 0) {
        // At delta 1, s takes about 20 frames from 1 to 0; "DESTROYED" then repeats for as long as
        // the chip is updated.
        s = 0;
        return "DESTROYED";
    }
    return "";
}

std::string TChip::_update_destroy_chain() {
    int t = now();
    if (t < startTime) return "";
    // The cell loses its chain as soon as the delay is over; destrChain then runs down from 1 in
    // about 20 frames at delta 1. The chip itself stays.
    if (bylUsuwanyLancuch == 0) {
        if (auto cell = tile.lock()) cell->destroyChain();
        bylUsuwanyLancuch = 1;
        globalSnd.playChainBreak();
    }
    destrChain = std::max(destrChain - 0.05f * delta, 0.0f);
    if (destrChain == 0) return "END_CHAIN";
    if (t > destroyTime) {
        destroyTime = t + 40;
        typeParticles(*this);
    }
    return "";
}

std::string TChip::_update_LIE() {
    setState("");
    return "LANDED";
}

std::string TChip::_update_replace() {
    if (odpadHeld()) return "";
    setState("");
    return "CHECK_MATCH";
}

std::string TChip::_update_state() {
    const std::string& st = state;
    if (st == "MOVE-SHOW") return _update_show();
    if (st == "MOVE-SHOW-2") return _update_show_2();
    if (st == "DESTROY") return _update_destroy();
    if (st == "DESTROY-CHAIN") return _update_destroy_chain();
    if (st == "LAND") return _update_land();
    if (st == "LAND_BACK") return _update_land_back();
    if (st == "MOVE-LEFT") return _update_move_left();
    if (st == "MOVE-RIGHT") return _update_move_right();
    if (st == "MOVE-UP") return _update_move_up();
    if (st == "MOVE-LEFT-UP") return _update_move_left_up();
    if (st == "MOVE-RIGHT-UP") return _update_move_right_up();
    if (st == "MOVE-DOWN") return _update_move_down();
    if (st == "MOVE-LEFT-DOWN") return _update_move_left_down();
    if (st == "MOVE-RIGHT-DOWN") return _update_move_right_down();
    if (st == "MOVE-UP-TO-FALL-DOWN") return _update_move_up_to_fall();
    if (st == "MOVE-DOWN-TO-FALL-DOWN") return _update_move_down_to_fall();
    if (st == "FALL-DOWN") return _update_fall_down();
    if (st == "FALL-LEFT-DOWN") return _update_fall_left_down();
    if (st == "FALL-RIGHT-DOWN") return _update_fall_right_down();
    if (st == "REPLACE") return _update_replace();
    return "";
}

std::string TChip::update() {
    auto self = shared_from_this();
    if (!cd) destroy(0);
    // The order counts: position, kind and speeds are brought up to date first, and _update_state
    // comes last because it uses them and its word is the result.
    _update_tile_Position();
    _update_change();
    _update_tileFly();
    _update_settings();
    _update_picked();
    _update_PuzzleChip();
    return _update_state();
}

// ------------------------------------------------------------- animations
void TChip::_update_change() {
    if (!docelowyChip) return;
    changeP = changeP + 0.05f * delta;
    if (changeP > 1) {
        cd = docelowyChip;
        a = 1;
        changeP = 0;
        docelowyChip = nullptr;
    }
}

void TChip::_update_tileFly() {
    if (!docelowyTile) return;
    tileP = std::min(tileP + 0.03f * delta, 1.0f);
    float t = tileP;
    if (startDim && mDim && endDim) {
        // A quadratic Bezier curve from startDim to endDim, bent towards mDim. With y 300 at both
        // ends and 0 at mDim, t 0.5 gives 300 - 300 + 0.25 * 600 = 150, so adY is -150: the offset
        // counts from the starting cell, which the chip belongs to until it arrives.
        float X = startDim->x + 2 * t * (mDim->x - startDim->x) + t * t * (startDim->x - 2 * mDim->x + endDim->x);
        float Y = startDim->y + 2 * t * (mDim->y - startDim->y) + t * t * (startDim->y - 2 * mDim->y + endDim->y);
        adx = X - startDim->x;
        adY = Y - startDim->y;
    }
    if (tileP == 1) {
        // Only the chip's own link moves to the new cell; the chip fields of both cells are not
        // touched. The offset goes to 0 with it, since it was measured from the old cell.
        tile = docelowyTile;
        docelowyTile = nullptr;
        adx = 0;
        adY = 0;
    }
}

void TChip::_update_not_picked() {
    doverP = 0;
    approach(overP, 0, 0.05f * delta);
    overRot = 30 * sinDeg(90 * overP);
}

void TChip::_update_picked() {
    if (!isPicked()) {
        _update_not_picked();
        return;
    }
    if (doverP == 0) doverP = 1;
    // The target flips each time it is reached, so a picked chip rocks between -30 and 30 degrees;
    // the sine slows it near both ends (overP 0.5 gives about 21).
    if (overP == doverP) doverP = -doverP;
    approach(overP, doverP, 0.05f * delta);
    overRot = 30 * sinDeg(90 * overP);
}

void TChip::_update_over_Group() {
    // Both values are static, so one call moves the pulse for all chips together; a call per chip
    // would speed it up.
    approach(overPGroup, dOverPGroup, 0.05f * delta);
    if (overPGroup == dOverPGroup) dOverPGroup = dOverPGroup == 0 ? 1.0f : 0.0f;
}

void TChip::_update_shaking(float speed, float amount) {
    if (shakeP == dShakeP) dShakeP = -dShakeP;
    approach(shakeP, dShakeP, 0.2f * speed * delta);
    shakeP = shakeP * amount;
}

void TChip::_update_PuzzleChip() {
    if (!cd || cd->puzzleChip == 0) return;
    approach(aBlask, dABlask, 0.01f * delta);
    blaskRot = blaskRot + 3 * delta;
    if (blaskRot > 360) blaskRot -= 360;
    int t = now();
    if (t > blaskTime) {
        if (aBlask != 0) {
            dABlask = 0;
            // Added in 64 bits and capped, because a plain int sum would overflow once the clock
            // is high enough.
            blaskTime = int(std::min<int64_t>(int64_t(t) + t, INT_MAX));
        } else {
            dABlask = 1;
            blaskTime = int(std::min<int64_t>(int64_t(t) + 2500, INT_MAX));
        }
    }
}

// ---------------------------------------------- destruction and its kin
void TChip::giveResource(int delay) {
    if (!cd || cd->puzzleChip != 0) return;
    if (bylOddanyRes != 0) return;
    auto t = tile.lock();
    for (int k = 1; k <= 6; ++k) {
        const TChipDataRef& res = TPowerUp::res[size_t(k - 1)];
        if (!res || res->id != cd->id) continue;
        TPowerUp* slot = gamePowerUpSlot(k);
        // A slot counts only with odkryty set and aktywny at 0. The loop goes on after a hit, so
        // each slot that wants this kind gets its own flight.
        if (!slot || slot->odkryty == 0 || slot->aktywny != 0) continue;
        if (t && boardEffects().createFlyingRes)
            boardEffects().createFlyingRes(int(t->centreX()), int(t->centreY()), cd, k, delay);
    }
    bylOddanyRes = 1;
}

void TChip::destroyChain(int delay) {
    startTime = now() + delay;
    destrChain = 1;
    bylUsuwanyLancuch = 0;
    setState("DESTROY-CHAIN");
    if (boardGame().chainBroken) boardGame().chainBroken();
}

void TChip::destroy(int delay) {
    auto self = shared_from_this();
    auto cell = tile.lock();
    // A puzzle chip is never destroyed here: the hit goes to its cell and, if there is one, to the
    // chain.
    if (cd && cd->puzzleChip != 0) {
        if (cell) {
            cell->matchHere();
            if (cell->chain != 0) destroyChain(delay);
        }
        return;
    }
    if (state == "DESTROY") return;
    // A change still under way is completed at once, so score and bonus go by the new kind.
    if (docelowyChip) {
        cd = docelowyChip;
        changeP = 0;
        docelowyChip = nullptr;
    }
    // The chain takes the hit in the chip's place; the chip needs another one to go.
    if (cell && cell->chain != 0) {
        destroyChain(delay);
        return;
    }
    setState("DESTROY");
    bylUsuwany = 0;
    startTime = now() + delay;
    // 0 lets the effects of _update_destroy start on its first running frame, whatever time a
    // breaking chain left here.
    destroyTime = 0;
    if (TM3GameBase* e = pickEngine(*this))
        if (cell && e->pickedTile == cell) e->pickedTile = nullptr;
}

void TChip::vanish() {
    auto self = shared_from_this();
    if (auto t = tile.lock(); t && boardEffects().createOdpad2) boardEffects().createOdpad2(t, 0);
}

void TChip::replaceChipData(const TChipDataRef& kind) {
    // cd is not changed here: the new kind is handed to the effect, and the chip waits in REPLACE.
    if (auto t = tile.lock(); t && boardEffects().createOdpadReplace) boardEffects().createOdpadReplace(t, kind);
    setState("REPLACE");
}

void TChip::changeTo(const TChipDataRef& kind) {
    // A second call restarts the change with its own kind, and a null kind calls it off.
    docelowyChip = kind;
    changeP = 0;
}

void TChip::flyToTile(const TTileRef& target) {
    auto from = tile.lock();
    if (!from || !target) return;
    float Sx = from->centreX(), Sy = from->centreY();
    float Ex = target->centreX(), Ey = target->centreY();
    float mx = Sx + (Ex - Sx) / 2;
    int my = plat::rand(0, 1) == 1 ? 600 : 0;
    startDim = createSimpleDim(int(Sx), int(Sy));
    endDim = createSimpleDim(int(Ex), int(Ey));
    mDim = createSimpleDim(int(mx), my);
    docelowyTile = target;
    tileP = 0;
}

std::string TChip::getMoveReverse() const {
    if (state == "MOVE-LEFT") return "MOVE-RIGHT";
    if (state == "MOVE-RIGHT") return "MOVE-LEFT";
    if (state == "MOVE-UP") return "MOVE-DOWN";
    if (state == "MOVE-DOWN") return "MOVE-UP";
    // Diagonal moves, falls and the rest come back unchanged; reverse then enters the same state
    // again, entry step included.
    return state;
}

void TChip::reverse() { setState(getMoveReverse()); }

void TChip::POWERUP() {
    if (!cd) return;
    // Counted on the kind, so it sums over the chips that share it.
    cd->ileRazy += 1;
    const std::string& t = cd->typ;
    if (t == "BOMB") BONUS_BOMB();
    else if (t == "SHUFFLE") BONUS_SHUFFLE();
    else if (t == "CROSSFIRE") BONUS_CROSSFIRE();
    else if (t == "HORIZONTAL") BONUS_HORIZONTAL();
    else if (t == "VERTICAL") BONUS_VERTICAL();
}

static void bigBlast(const TTile& t) {
    if (boardEffects().createBigBlastParticle) boardEffects().createBigBlastParticle(t.centreX(), t.centreY(), 0);
}

void TChip::BONUS_CROSSFIRE() {
    auto t = tile.lock();
    TM3GameBase* e = boardEngine();
    if (!t) return;
    // Ids 101 to 103 play sounds 1 to 3, so 102 plays 2; bombs do the same with 104 to 106. cd
    // needs no test here, as POWERUP has made it.
    if (cd->id >= 101 && cd->id <= 103) globalSnd.playCROSSFIRE(cd->id - 100);
    if (e) {
        e->CROSS_HORIZONTAL(t->r, t->c, cd->moc);
        e->CROSS_VERTICAL(t->r, t->c, cd->moc);
    }
    bigBlast(*t);
}

void TChip::BONUS_HORIZONTAL() {
    auto t = tile.lock();
    if (TM3GameBase* e = boardEngine(); t && e) e->CROSS_HORIZONTAL(t->r, t->c, cd->moc);
}

void TChip::BONUS_VERTICAL() {
    auto t = tile.lock();
    if (TM3GameBase* e = boardEngine(); t && e) e->CROSS_VERTICAL(t->r, t->c, cd->moc);
}

void TChip::BONUS_BOMB() {
    auto t = tile.lock();
    TM3GameBase* e = boardEngine();
    if (!t) return;
    if (cd->id >= 104 && cd->id <= 106) globalSnd.playBOMB(cd->id - 103);
    if (e) e->BOMB(t->r, t->c, cd->moc);
    bigBlast(*t);
}

void TChip::BONUS_SHUFFLE() {
    if (TM3GameBase* e = boardEngine()) e->SHUFFLE(cd->moc);
}

void TChip::generateDestroyParticlesNormal(int) {
    int t = now();
    // At most one call in 25 ms makes particles for this chip; calls in between do nothing.
    if (!(t > partTime)) return;
    partTime = t + 25;
    auto cell = tile.lock();
    auto& fx = boardEffects();
    if (!cell || !cd) return;
    float x = cell->centreX(), y = cell->centreY();
    auto burst = [&](int count, const std::function<void(int, int, const TRGB&, int)>& make) {
        for (int i = 0; i < count; ++i) {
            int px = int(x + float(plat::rand(-10, 10)));
            int py = int(y + float(plat::rand(-10, 10)));
            TRGBRef rgb = cd->getRGB();
            if (make) make(px, py, *rgb, -1000);
        }
    };
    burst(21, fx.createChipDestroyParticleNOLIGHT);
    burst(31, fx.createChipDestroyParticle);
    burst(11, fx.createChipDestroyParticle);
}
