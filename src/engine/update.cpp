// One frame of play: cells and chips, swaps that arrived, falls, hover,
// shuffle pairs, the group shake, ghosts, frame fade, flash and glint wave.
#include "app/folders.h"
#include "app/frame.h"
#include "core/timing.h"
#include "engine/boardview.h"
#include "engine/m3game.h"
#include "gui/mouse.h"
#include "sound/globalsnd.h"

#include <algorithm>

using namespace eng;

namespace {
// Ends the swap partnership of two cells (either may be gone).
void clearSwapLinks(const TTileRef& a, const TTileRef& b)
{
    if (a) a->swap = nullptr;
    if (b) b->swap = nullptr;
}
}  // namespace

TTileRef TM3Game::_updateTiles()
{
    // These are rebuilt from the grid on each call, so nothing may add to them across frames.
    _overTile = nullptr;
    puzzles = 0;
    tilesToCollect = 0;
    if (!level) return nullptr;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            t->level = level;
            t->update();
            if (cheatsMode) {
                // A 44 pixel square around the cell centre, 22 to each side.
                int x = int(t->centreX() - 22), y = int(t->centreY() - 22);
                if (mouse.inRect(x, y, 44, 44)) _overTile = t;
            }
            if (isPuzzle(t->chip)) ++puzzles;
            int k = tileKind(t);
            // Kind 3 weighs double: two tiles of kind 2 and one of kind 3 give 4.
            if (k == 2) tilesToCollect += 1;
            else if (k == 3) tilesToCollect += 2;
        }
    // bylOstatniTiles works as a latch, so the time is written once and later frames with no tiles
    // left do not overwrite it.
    if (tilesToCollect == 0 && bylOstatniTiles == 0) {
        bylOstatniTiles = 1;
        level->log_lastTileBrakeTime = engineHooks().levelTime();
    }
    return nullptr;
}

int TM3Game::_updateTileSwaps()
{
    bool markKey = cheatsMode && plat::keyHit('D') > 0;
    // The index moves on only past a pair that stays; after an erase the next pair has slid into
    // place i.
    for (size_t i = 0; i < swapsList.size();) {
        auto p = swapsList[i];
        auto c1 = p ? p->c1 : nullptr, c2 = p ? p->c2 : nullptr;
        auto t1 = tileOf(c1), t2 = tileOf(c2);
        // A chip that lost its cell on the way (destroyed and dropped): the
        // swap can be neither judged nor reversed, so it ends here.
        if (!c1 || !c2 || !t1 || !t2 || t1->chip != c1 || t2->chip != c2) {
            clearSwapLinks(t1, t2);
            swapsList.erase(swapsList.begin() + long(i));
            continue;
        }
        // A chip a shuffle carries off has not arrived, whatever its offsets.
        bool arrived = c1->isMoving() && c2->isMoving() && c1->adx == 0 && c1->adY == 0 && c2->adx == 0 &&
                       c2->adY == 0 && !c1->docelowyTile && !c2->docelowyTile;
        if (arrived) {
            // Both cells are resolved before the results are combined. Joining the calls with ||
            // would skip the second match whenever the first one succeeds.
            int m1 = _isMatch(t1);
            int m2 = _isMatch(t2);
            // A bonus chip makes the swap stand even without a match, and is then set off.
            bool keep = m1 || m2 || c1->isBonus() || c2->isBonus();
            if (keep) {
                if (c1->isBonus()) c1->destroy(0);
                if (c2->isBonus()) c2->destroy(0);
            } else {
                globalSnd.playBadMatch();
                reverse(t1, t2);
            }
            // Finds the pair by pointer instead of trusting i, which holds even if the calls above
            // changed swapsList.
            auto it = std::find(swapsList.begin(), swapsList.end(), p);
            if (it != swapsList.end()) swapsList.erase(it);
            continue;
        }
        if (markKey) {
            // One key press marks just the first pair still in flight.
            markKey = false;
            t1->oznacz = t1->oznaczony = 1;
            t2->oznacz = t2->oznaczony = 1;
        }
        // A chip destroyed on the way ends the swap unjudged; zero offsets put both chips straight
        // onto their cells.
        if (c1->state == "DESTROY" || c2->state == "DESTROY") {
            c1->adx = c1->adY = c2->adx = c2->adY = 0;
            clearSwapLinks(t1, t2);
            swapsList.erase(swapsList.begin() + long(i));
            continue;
        }
        ++i;
    }
    return 0;
}

int TM3Game::_updateTileChip()
{
    // Bottom row first: a chip that falls frees its cell before the row above is asked, and a chip
    // moved down a row is not updated twice in this pass.
    for (int r = rows() - 1; r >= 0; --r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            std::string ev = t->updateChip();
            if (auto& ch = t->chip; ch && ch->cd) {
                const std::string& typ = ch->cd->typ;
                int id = ch->cd->id;
                if (typ == "CROSSFIRE") {
                    isCrossFire = 1;
                    // The second flag is raised by ids other than 101, so isCrossFire2 implies
                    // isCrossFire; the bombs do the same with 104.
                    if (id != 101) isCrossFire2 = 1;
                }
                if (typ == "BOMB") {
                    isBomb = 1;
                    if (id != 104) isBomb2 = 1;
                }
                if (!typ.empty()) _isAnyBonus = 1;
            }
            if (ev == "CHECK-IF-CAN-FALL") {
                // Straight down comes first, then sideways; a chip that can do neither lands.
                if (_chipMayFallDownMore(r, c)) fallChip(r, c);
                else if (!_chipMaySideFallDown(r, c) && t->chip) t->chip->setState("LAND");
            }
        }
    return 0;
}

int TM3Game::_updateChipFall()
{
    // Top row first, so a chip dropped into the next row is asked about again when the scan gets
    // there.
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (_chipMayFallDown(r, c, 0)) fallChip(r, c);
    return 0;
}

int TM3Game::_updateChipSIDEFall()
{
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) _chipMaySideFallDown(r, c);
    return 0;
}

int TM3Game::_updateTileOver()
{
    overTile = nullptr;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            t->level = level;
            // updateOver must stay on the left of the &&, so that it runs for every cell. If
            // several cells qualify, the last one scanned wins.
            if (t->updateOver() && t->canBeOver()) overTile = t;
        }
    return 0;
}

int TM3Game::_updateTileOver_EDITOR(int)
{
    overTile = nullptr;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            t->level = level;
            // Unlike _updateTileOver, this accepts cells that canBeOver would refuse.
            if (t->updateOver()) overTile = t;
        }
    return 0;
}

TTileRef TM3Game::_updateTileOver_BEZWZGLEDNIE()
{
    overTile = nullptr;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            t->level = level;
            // Stops at the first hit: later cells get no updateOver in this call, and overTile
            // stays null because the cell is handed back only as the result.
            if (t->updateOver()) return t;
        }
    return nullptr;
}

int TM3Game::_updateFrameAlpha()
{
    float step = 0.05f * delta;
    // The clamp lets the fade end exactly on its target: 0.98 with a step of 0.05 becomes 1, not
    // 1.03, so it does not swing around it.
    if (rAlpha < dRAlpha) rAlpha = std::min(rAlpha + step, dRAlpha);
    else if (rAlpha > dRAlpha) rAlpha = std::max(rAlpha - step, dRAlpha);
    if (level) level->setFrameAlpha(rAlpha);
    return 0;
}

int TM3Game::_updateOverAnim()
{
    overImgF += overImgAnimSpeed * delta;
    // The excess is dropped: with a maximum of 10, a value of 10.3 restarts at 0.
    if (overImgF > maxOverImgF) overImgF = 0;
    return 0;
}

namespace {
// A chip of a shuffle pair lost its cell in flight: its partner, once landed,
// takes the cell it flew to when that is free, else stays where it was held.
void seatSurvivor(const TChipRef& ch)
{
    // A tileP of 1 means landed; a chip with any other value is left alone.
    if (!ch || ch->tileP != 1.0f) return;
    ch->tileP = 0;
    auto to = tileOf(ch);
    TTileRef from;
    // Looks for a cell that still holds the chip although the chip is linked elsewhere: that is
    // where the flight began.
    if (auto lvl = to ? to->level.lock() : nullptr)
        for (auto& t : lvl->tile)
            if (t->chip == ch && t != to) from = t;
    // The target also counts as free when the chip in it is linked to another cell, since that
    // chip is itself leaving.
    if (to && (!to->chip || !tileOf(to->chip) || tileOf(to->chip) != to)) {
        to->setChip(ch);
        if (from) from->chip = nullptr;
    } else if (from) {
        // The target is taken, so the link goes back to the cell that still holds the chip.
        linkTo(ch, from);
    }
}
}  // namespace

int TM3Game::_updatePary()
{
    for (size_t i = 0; i < listaPar.size();) {
        auto p = listaPar[i];
        auto c1 = p ? p->c1 : nullptr, c2 = p ? p->c2 : nullptr;
        auto t1 = tileOf(c1), t2 = tileOf(c2);
        bool lost1 = !t1 || c1->state == "DESTROY", lost2 = !t2 || c2->state == "DESTROY";
        if (lost1 || lost2) {
            // Wait for a survivor still in the air; then seat it and drop the pair.
            auto survivor = lost1 ? (lost2 ? nullptr : c2) : c1;
            if (survivor && survivor->tileP != 1.0f && survivor->docelowyTile) {
                ++i;
                continue;
            }
            seatSurvivor(survivor);
            clearSwapLinks(t1, t2);
            listaPar.erase(listaPar.begin() + long(i));
            continue;
        }
        // The first chip to land waits at 1 for its partner, so both cells change hands in the
        // same frame.
        if (c1->tileP == 1.0f && c2->tileP == 1.0f) {
            c1->tileP = 0;
            c2->tileP = 0;
            t1->setChip(c1);
            t2->setChip(c2);
            clearSwapLinks(t1, t2);
            listaPar.erase(listaPar.begin() + long(i));
            continue;
        }
        ++i;
    }
    return 0;
}

int TM3Game::_updateChipsGroup()
{
    if (matchType != 2 || !overTile) return 0;
    auto group = getMatchedChips(overTile);
    if (!group || group->size() < 3) return 0;
    TChip::_update_over_Group();
    // Bigger groups shake faster: 3 chips give 0.3, 8 give 0.8.
    float speed = float(group->size()) * 0.1f;
    for (auto& ch : *group) ch->_update_shaking(speed, 1);
    return 0;
}

int TM3Game::_updateBlysk()
{
    float step = 0.05f * delta;
    if (blyskA < dBlyskA) {
        blyskA += step;
        // Landing exactly on the target ends the rise like overshooting it.
        if (blyskA >= dBlyskA) {
            blyskA = dBlyskA;
            // Turns the target round, and the fall below starts in this same frame. With blyski at
            // 0 the light rises and falls twice: the first fall ends with blyski 1 and sends it up
            // again, the second ends with 2 and sets the 40 second pause.
            dBlyskA = dBlyskA == 1 ? 0 : 1;
            ++blyski;
        }
    }
    if (blyskA > dBlyskA) {
        blyskA -= step;
        if (blyskA <= dBlyskA) {
            blyskA = dBlyskA;
            if (blyski >= 2) blyskTime = nowMs() + 40000;
            else dBlyskA = dBlyskA == 1 ? 0 : 1;
        }
    }
    int now = nowMs();
    if (now > blyskTime) {
        // The bottom right cell stands for the whole wave: while its startBlysk is set, the flash
        // is put off by 5 seconds.
        auto corner = cell(rows() - 1, cols() - 1);
        // A board without cells has no wave to wait for.
        if (!corner || corner->startBlysk == 0) {
            dBlyskA = dBlyskA == 1 ? 0 : 1;
            // Long enough to keep the timer from firing again during the flash, whose end sets the
            // real pause.
            blyskTime = now + 500000;
        } else {
            blyskTime = now + 5000;
        }
    }
    return 0;
}

int TM3Game::_updatePoblysk()
{
    int now = nowMs();
    if (now > poblyskTime) {
        // Renewed even when a flash is showing, so that glint is skipped and the next try comes 30
        // seconds later.
        poblyskTime = now + 30000;
        if (dBlyskA == 0 && blyskA == 0) startPoblysk();
    }
    return 0;
}

TTileRef TM3Game::update()
{
    // Cleared before the level check, so an engine without a level reports no bonus chips.
    isBomb = isCrossFire = isBomb2 = isCrossFire2 = _isAnyBonus = 0;
    if (!level) return nullptr;
    _updateTiles();
    _updateTileSwaps();
    _updateTileChip();
    // Must come before _updateChipsGroup, which shakes the group under overTile.
    _updateTileOver();
    _updateFrameAlpha();
    _updateChipFall();
    _updateOverAnim();
    _updatePary();
    _updateChipsGroup();
    _updateChipSIDEFall();
    engineHooks().updateChipFantoms();
    _updateBlysk();
    _updatePoblysk();
    // _updatePoblysk has already run, so the glint asked for here starts in the next frame at the
    // earliest.
    if (cheatsMode && plat::keyHit('B') > 0) poblyskTime = nowMs() - 10;
    return nullptr;
}
