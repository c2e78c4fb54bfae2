// The mouse turned into moves: swaps (click-click and drag), chains drawn
// through like chips, and group clicks.
#include "engine/boardview.h"
#include "engine/m3game.h"
#include "gui/mouse.h"
#include "sound/globalsnd.h"

#include <cstdlib>

using namespace eng;

int TM3Game::_canSwap(const TTileRef& t1, const TTileRef& t2)
{
    if (!t1 || !t2) return 0;
    return std::abs(t1->c - t2->c) == 1 || std::abs(t1->r - t2->r) == 1;
}

// Links the eight neighbouring cells, diagonals included, when both chips are of the same kind and
// neither is a puzzle piece.
int TM3Game::_canAddToChain(const TTileRef& t1, const TTileRef& t2)
{
    if (!t1 || !t2 || !t1->chip || !t2->chip) return 0;
    if (isPuzzle(t1->chip) || isPuzzle(t2->chip)) return 0;
    int dr = std::abs(t1->r - t2->r), dc = std::abs(t1->c - t2->c);
    if (dr > 1 || dc > 1 || (dr == 0 && dc == 0)) return 0;
    return chipKind(t1->chip) == chipKind(t2->chip);
}

// Bridges a pointer jump along one row or column. It is all or nothing: a gap, another kind or a
// chip already chained on the way gives an empty run. From 2,1 to 2,4 the step is 0,1 and four
// chips come back, `from` among them, so the caller must filter out what it already has.
std::vector<TChipRef> TM3Game::_canAddToChain2(const TTileRef& from, const TTileRef& to)
{
    std::vector<TChipRef> run;
    if (!from || !to || !from->chip || !to->chip || isPuzzle(from->chip) || isPuzzle(to->chip)) return run;
    if (from == to || (from->r != to->r && from->c != to->c)) return run;
    int dr = to->r > from->r ? 1 : to->r < from->r ? -1 : 0;
    int dc = to->c > from->c ? 1 : to->c < from->c ? -1 : 0;
    int id = chipKind(from->chip);
    // The loop has no bound of its own: it ends because both cells lie on one line, so the unit
    // step must reach `to`.
    for (int r = from->r, c = from->c;; r += dr, c += dc) {
        auto t = cell(r, c);
        if (!t || !t->chip || (t != from && contains(zaznaczone, t->chip)) || chipKind(t->chip) != id)
            return {};
        run.push_back(t->chip);
        if (t == to) break;
    }
    return run;
}

TTileRef TM3Game::tileAt(int x, int y)
{
    TTileRef found;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            if (!t || t->flying()) continue;
            const auto h = t->hitRect();
            // Both edges are inclusive, so neighbouring rectangles may share a border; there the
            // tile scanned last wins, the lower or right one.
            if (x >= h.x && x <= h.x + h.w && y >= h.y && y <= h.y + h.h && t->canBeOver()) found = t;
        }
    return found;
}

std::vector<TInputEvent> TM3Game::_boardInput() const
{
    std::vector<TInputEvent> out;
    bool pressQueued = false;
    for (const TInputEvent& e : mouse.events) {
        if (e.press(1)) {
            pressQueued = true;
            // A queued press is passed on only if the mouse also counts it as pressed; releases
            // and moves go through regardless.
            if (mouse.leftPressed) out.push_back(e);
        } else if (e.release(1) || e.move()) {
            out.push_back(e);
        }
    }
    // A press counted but not queued (one set by hand) is taken at the pointer.
    if (mouse.leftPressed && !pressQueued)
        out.insert(out.begin(), TInputEvent{plat::InputEvent::Press, 1, mouse.x, mouse.y, UINT64_MAX});
    return out;
}

TTileRef TM3Game::_pressTile(const TInputEvent& e)
{
    return e.shown == UINT64_MAX ? overTile : tileAt(e.x, e.y);
}

// Returns 1 only when a swap was started. dragTarget gives null until the pointer has left the
// 8-pixel mark around swapDim, so small jitters end here.
int TM3Game::_dragSwap(int x, int y)
{
    auto t = dragTarget(x, y);
    if (!t || t == swapTile || !_chipsMayBeSwaped(swapTile, t)) return 0;
    matcheSamoistne = 0;
    swapChips(swapTile, t);
    ++swapsCount;
    overTilePom = t;
    overTile = nullptr;
    swapTile = nullptr;   // the drag is spent: its release swaps nothing more
    // From here controlGame ignores the held button until it is released or pressed anew, so one
    // drag cannot swap twice.
    pressSpent();
    mx = mouse.x;
    my = mouse.y;
    return 1;
}

int TM3Game::_control_SWAP()
{
    if (!overTile) _lastOver = nullptr;
    // Presses and releases quicker than frames: each where it was made.
    for (const TInputEvent& e : _boardInput()) {
        if (e.kind == plat::InputEvent::Press) {
            auto t = _pressTile(e);
            if (!t) continue;
            clickTile(t);
            mx = e.x;
            my = e.y;
            _lastOver = t;
            // The anchor is the event's own point, not the current pointer, so the drag distance
            // is measured from where the button went down.
            swapDim = createSimpleDim(float(e.x), float(e.y));
            swapTile = t;
        } else if (e.move()) {
            // A drag swaps on the first move past the mark, where it was made.
            if (swapDim && _dragSwap(e.x, e.y)) return 1;
        } else if (swapDim) {
            // The release point gets a last try, which catches a drag whose moves were not queued.
            // After that the anchor is dropped.
            if (_dragSwap(e.x, e.y)) return 1;
            swapDim = nullptr;
            swapTile = nullptr;
        }
    }
    // Held without an anchor, for instance after a press beside the board: the drag begins at the
    // tile last pressed or now under the pointer.
    if (!swapDim && mouse.leftHolded) {
        if (_lastOver || overTile) {
            swapDim = createSimpleDim(mouse.x, mouse.y);
            swapTile = _lastOver ? _lastOver : overTile;
        }
    } else if (swapDim && mouse.leftHolded) {
        if (_dragSwap(mouse.x, mouse.y)) return 1;
    } else if (!mouse.leftHolded) {
        swapDim = nullptr;
        swapTile = nullptr;
    }
    return 0;
}

// Takes one step of the chain to the given tile: start, extend, bridge or step back. A pointer
// resting on the same chip returns early, so this may be called many times per frame.
void TM3Game::_chainThrough(const TTileRef& tile)
{
    auto chip = _chipInTile(tile);
    if (!chip || chip == _lastChip) return;
    _lastAdded = getLastAddedChip();
    if (contains(zaznaczone, chip)) {
        // Stepping back undoes the last link: with A, B, C chained, returning to B removes C.
        if (chip == getLastBeforeAddedChip() && _lastChip && !isPuzzle(chip)) {
            for (auto it = zaznaczone.begin(); it != zaznaczone.end(); ++it)
                if (*it == _lastAdded) {
                    zaznaczone.erase(it);
                    break;
                }
            globalSnd.playAddToChain();
        }
    } else if (zaznaczone.empty()) {
        zaznaczone.push_back(chip);
        globalSnd.playAddToChain();
    } else if (_canAddToChain(tileOf(_lastAdded), tileOf(chip))) {
        zaznaczone.push_back(chip);
        globalSnd.playAddToChain();
    } else {
        // The pointer skipped cells, so the straight run between is added. Its first chip is the
        // chain's own end, hence the contains test.
        for (auto& ch : _canAddToChain2(tileOf(_lastAdded), tileOf(chip)))
            if (!contains(zaznaczone, ch)) zaznaczone.push_back(ch);
    }
    // Set even if the chip was refused, so that it is not tried again until the pointer has
    // visited another one.
    _lastChip = chip;
}

int TM3Game::_control_CHAIN()
{
    // The chain starts where the held press was made, then runs on to the pointer.
    TTileRef pressed;
    bool anyPress = false;
    for (const TInputEvent& e : _boardInput())
        if (e.kind == plat::InputEvent::Press) {
            pressed = _pressTile(e);
            anyPress = true;
        }
    if (zaznaczone.empty() && pressed && pressed->chip && pressed->chip->isBonus()) {
        if (!mayMove(pressed, pressed)) return 0;
        pressed->chip->destroy(0);
        pressSpent();   // no chain goes on from it
        return 0;
    }
    // The chain follows the pointer's moves while held, cell by cell where
    // they were made: a chain drawn quicker than the frames is drawn whole.
    bool held = mouse.leftHolded != 0;
    for (const TInputEvent& e : mouse.events)
        if (e.press(1) || e.release(1)) {
            held = e.release(1);   // as it was before this frame's change
            break;
        }
    for (const TInputEvent& e : mouse.events) {
        if (e.press(1)) {
            held = true;
            if (anyPress && zaznaczone.empty()) _chainThrough(pressed);
        } else if (e.release(1)) {
            held = false;
        } else if (e.move() && held) {
            _chainThrough(tileAt(e.x, e.y));
        }
    }
    if (mouse.leftHolded) {
        // A press set by hand has no entry in mouse.events, so the loop above did not start its
        // chain.
        if (anyPress && zaznaczone.empty()) _chainThrough(pressed);
        _chainThrough(overTile);
        return 0;
    }
    // The button is up: three or more chips are resolved with the last one as target, fewer are
    // just let go. The arguments refer into zaznaczone, so it may be cleared only after the call.
    if (zaznaczone.size() >= 3) _resolveGroupOrChain(zaznaczone, zaznaczone.back(), true, true);
    zaznaczone.clear();
    _lastOver = nullptr;
    _lastChip = nullptr;
    _lastAdded = nullptr;
    return 0;
}

int TM3Game::_resolveGroupOrChain(const std::vector<TChipRef>& chips, const TChipRef& target, bool mayGhost,
                                  bool chainStyle)
{
    int n = int(chips.size());
    if (chainStyle) {
        if (n == 4) ++log_matches4;
        else if (n == 5) ++log_matches5;
        else if (n == 6) ++log_matches6;
        else if (n > 6) ++log_matchesMore;
    }
    // Resources are given for the whole group before the first chip is destroyed. A level must be
    // bound, as its counters are updated next.
    for (auto& ch : chips) ch->giveResource(0);
    level->log_iloscMatchy += 1;
    level->log_zmatchowaneChipsy += n;
    // A chain needs chain_bonusMatch chips for a bonus, or 6 without settings; a group needs
    // group_bonusMatch, or 4. With the limit at 6, a chain of 5 is simply destroyed and one of 7
    // sends ghosts.
    int bonusAt = chainStyle ? (settings ? settings->chain_bonusMatch : 6) : (settings ? settings->group_bonusMatch : 4);
    bool ghosts = mayGhost && n >= bonusAt;
    std::vector<TGhostRef> list;
    // Cell of the target before anything is destroyed.
    auto targetTile = tileOf(target);
    for (auto& ch : chips) {
        if (!ghosts) {
            ch->destroy(0);
            continue;
        }
        // The target stays on the board because the ghosts fly to it; it only shows its particles.
        // By default the hook returns null, so the list may hold null ghosts.
        if (ch == target) ch->generateDestroyParticlesNormal(-1);
        else ch->destroy(0);
        list.push_back(engineHooks().createChipFantom(ch));
    }
    if (n > level->highestMatch) level->highestMatch = n;
    if (ghosts) {
        _moveFantomsToOne(list, targetTile);
        _matchUnderBonusTarget(targetTile);
        // The target was not destroyed above, so its cell's chain has to be broken separately.
        if (chainStyle && targetTile && targetTile->chain != 0) target->destroyChain(0);
    }
    if (chainStyle && targetTile)
        engineHooks().createNumberAndTextParticle2(n, 9, targetTile->centreX(), targetTile->centreY() + 31);
    return 0;
}

int TM3Game::_control_CLICK()
{
    // One group a frame, the first press's, where it was made.
    TTileRef pressed;
    for (const TInputEvent& e : _boardInput())
        if (e.kind == plat::InputEvent::Press) {
            pressed = _pressTile(e);
            break;
        }
    if (!pressed) return 0;
    auto target = pressed->chip;
    if (target && target->isBonus()) {
        if (mayMove(pressed, pressed)) target->destroy(0);
        return 0;
    }
    auto group = getMatchedChips(pressed);
    if (!group || group->size() < 3) return 0;
    // Without bonuses on offer in the level, even a large group is only destroyed.
    bool mayGhost = level && !level->availableBonus.empty();
    _resolveGroupOrChain(*group, target, mayGhost, false);
    return 0;
}

int TM3Game::controlGame(int off)
{
    if (off) return 0;
    if (_spent) {
        // Held on from a spent press, or its release: nothing comes of it.
        // A new press starts afresh.
        bool release = false;
        for (const TInputEvent& e : mouse.events) release = release || e.release(1);
        if (!mouse.leftPressed && (mouse.leftHolded || release)) {
            // On the release frame the flag drops, but that frame is still swallowed; input counts
            // again from the next one.
            _spent = !release;
            swapDim = nullptr;
            swapTile = nullptr;
            return 0;
        }
        _spent = false;
    }
    switch (matchType) {
    case 0: return _control_SWAP();
    case 1: return _control_CHAIN();
    case 2: return _control_CLICK();
    default: return 0;
    }
}
