// The level flow: intro, play, win sequence, loss and the in-game menu, and
// the clock of play.
#include "app/control.h"
#include "app/frame.h"
#include "app/options.h"
#include "core/zcm.h"
#include "engine/hooks.h"
#include "game/maingame.h"
#include "game/util.h"
#include "gui/mouse.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "profiles/hooks.h"
#include "profiles/manager.h"
#include "sound/globalsnd.h"

#include <algorithm>
#include <iostream>

using game::nowMs;

namespace {

void textParticle(int n) {
    if (engineHooks().createTextParticle) engineHooks().createTextParticle(n, 512, 384);
}

void log(int code, const TLevelRef& level) {
    if (mainGameLinks().createLog) mainGameLinks().createLog(code, level);
}

int flyingTiles() {
    auto& fx = gameEffects();
    return fx.flyingTileCount ? fx.flyingTileCount() : 0;
}

void updateFlyingTiles() {
    if (gameEffects().updateFlyingTiles) gameEffects().updateFlyingTiles();
}

bool tipOnShow() {
    auto& links = mainGameLinks();
    return links.tipOnShow && links.tipOnShow();
}

}  // namespace

bool TMainGame::introShowing() const {
    if (state == "BEGIN" || state == "BEGIN1") return true;
    auto& fx = gameEffects();
    return fx.flyingNapisCount && fx.flyingNapisCount() > 0;
}

bool TMainGame::clockHeld() const {
    // A goal met in the cascade of the winning move is a win: time cannot run out on it.
    return introShowing() || tipOnShow() || goalMet();
}

TTipHold TMainGame::tipHold() const {
    auto& links = mainGameLinks();
    TTipHold h = links.tipHold ? links.tipHold() : TTipHold{};
    // Until its card is first drawn a tip holds nothing: the board and the
    // tools are as the screen shows them.
    if (h.shownFrom == 0) h.held = false;
    return h;
}

bool TMainGame::boardRests() const {
    if (!level || !m3Game || state != "NORMAL") return false;
    auto& g = *m3Game;
    if (!g._nothingIsHappening() || g._chipsMayFallChecking() || !g.swapsList.empty() || !g.listaPar.empty())
        return false;
    if (auto& fx = gameEffects(); fx.emitterCount && fx.emitterCount() > 0) return false;
    // A chip about to drop in from a creator.
    for (auto& t : level->tile)
        if (t && t->creator != 0 && !t->chip && game::tileKind(t) != 0) return false;
    // The idle test runs after the tips in a frame: until it has seen this
    // board, a win or a refill for want of moves may be due.
    return checked != 0;
}

bool TMainGame::roomForTip() const {
    if (introShowing() || znakPer > 0) return false;
    // A card never comes up over a caption ("Great!", "No matches!") still fading.
    if (auto& fx = gameEffects(); fx.captionCount && fx.captionCount() > 0) return false;
    if (state == "WIN" || state == "WIN-END" || state == "NEXT-LEVEL") return false;
    // In play, the board as the engine last counted it: nothing left to break
    // and no piece to bring down is a win the idle test has yet to declare.
    return !(state == "NORMAL" && level && m3Game && m3Game->tilesToCollect == 0 && m3Game->puzzles == 0);
}

void TMainGame::_updateState() {
    const std::string s = plat::text::upper(state);
    if (s != "NORMAL") {
        hideHint();
        if (profile()) profile()->resetPowerUpsEffects();
    }
    if (s == "BEGIN") _STATE_Begin();
    else if (s == "BEGIN1") _STATE_BEGIN1();
    else if (s == "WIN") _STATE_Win();
    else if (s == "WIN-END") _STATE_win_end();
    else if (s == "NEXT-LEVEL") _STATE_next_level();
    else if (s == "LOSE") _STATE_Lose();
    else if (s == "MAIN-MENU") _STATE_Main_menu();
    else if (s == "RESTART") _STATE_Restart();
    else if (s == "NORMAL") _STATE_Normal();
    else setState("NORMAL");
}

void TMainGame::_STATE_Begin() {
    if (hper <= 0.6f) return;
    setState("BEGIN1");
    if (level) {
        level->setGlobalAlpha(1);
        level->setFrameAlpha(0);
    }
    initBegin();
    globalSnd.playMySound("level-begin", 1.0f);
}

void TMainGame::_STATE_BEGIN1() {
    updateFlyingTiles();
    m3Game->_updateFrameAlpha();
    if (flyingTiles() != 0) return;
    m3Game->dRAlpha = 1;
    if (m3Game->rAlpha != 1) return;
    setState("NORMAL");
    const int now = nowMs();
    secondTime = now + 1000;
    m3Game->blyskTime = now + 5000;
    m3Game->poblyskTime = now + 7000;
    hintTime = now + 30000;
}

void TMainGame::_STATE_Normal() {
    if (boardLive.now()) _tellHeldLevel();
    m3Game->update();
    dZnakPer = 0;
    const bool met = goalMet();
    if (met && !goalTold) {
        goalTold = 1;
        std::cout << "Level " << (profile() ? profile()->nrLevelu : 0) << " goal met" << std::endl;
    }
    if (m3Game->_nothingIsHappening() && checked == 0) {
        checked = 1;
        // A won board is never refilled for want of moves.
        if (met) {
            WIN();
        } else if (m3Game->_MatchLeft_short() == 0) {
            sendAllToOdpady();
            textParticle(6);
            checked = 0;
            return;
        } else if (printMoves && !boardLive.now()) {
            checked = 0;   // told once the board shows and takes presses: a hand acts on it then
        } else if (printMoves) {
            _printMove();
        }
    }
    // A win in this frame ends the normal work: the clock must not run out
    // on a level already won.
    if (state != "NORMAL") return;
    if (!m3Game->_nothingIsHappening()) {
        checked = 0;
        hideHint();
    }
    if (cheatsMode && plat::keyHit(112) && m3Game->overTile && m3Game->overTile->chip)
        m3Game->createBonusOnChip(m3Game->overTile->chip, m3Game->getBonusChipData(105));
    _updateTime();
    if (tipOnShow()) {
        // A press under a card moves nothing but its own move, which stirs
        // the board: the arrows it may show stay. The idle hint waits for
        // the card to go, and then gives the child its whole while.
        hintTime = std::max(hintTime, nowMs() + 30000);
    } else {
        if (mouse.leftPressed || mouse.leftHolded) hideHint();
        if (nowMs() > hintTime) showHint();
    }
    if (profile()) profile()->updatePowerUps();
}

void TMainGame::_tellHeldLevel() {
    // The stored level could not be read now: told once, as the board
    // played instead first shows, that it is not kept. A held profile is
    // told as the player is chosen, and says as much.
    auto* p = profile();
    if (!p || p->levelHeldTold || p->held.level.empty() || !p->held.profile.empty() || !profileHooks.popUp) return;
    p->levelHeldTold = true;
    plat::sayOnceShown("Notice shown: " + Teksty::levelUnreadable());
    profileHooks.popUp(Teksty::levelUnreadable(), this);
}

void TMainGame::_printMove() {
    // The engine's hint; of two swaps that match, one that breaks a floor first.
    auto best = m3Game->_noMatchLeft();
    if (!best || !best->tile1) return;
    TTileRef a = best->tile1, b = best->tile2 ? best->tile2 : best->tile1;
    if (m3Game->matchType == 0 && level) {
        int bestValue = 0;
        for (int r = 0; r < level->rows; ++r)
            for (int c = 0; c < level->cols; ++c)
                for (int d = 0; d < 2; ++d) {
                    auto t1 = cellAt(r, c), t2 = d ? cellAt(r + 1, c) : cellAt(r, c + 1);
                    if (!t1 || !t2 || !t1->chip || !t2->chip || t1->chain || t2->chain) continue;
                    if (game::tileKind(t1) == 0 || game::tileKind(t2) == 0) continue;
                    m3Game->_swapForMoment(t1, t2);
                    int v = 0;
                    for (auto& t : {t1, t2})
                        if (auto l = m3Game->getMatchedChipsSwap(t); l && l->size() >= 3)
                            for (auto& ch : *l)
                                if (game::tileKind(game::tileOf(ch)) > 1) ++v;
                    m3Game->_swapForMoment(t2, t1);
                    if (v > bestValue) bestValue = v, a = t1, b = t2;
                }
    }
    std::cout << "Move: " << int(a->centreX()) << " " << int(a->centreY()) << " " << int(b->centreX()) << " "
              << int(b->centreY()) << std::endl;
}

namespace {

// The tick after one due at `due`, taken at `now`: a second after the last,
// so slow frames count whole seconds as quick ones do. A frame counts a
// tenth of a second at most on the game clock; a gap longer than a second
// there (the pause screen's frames) counts one second: nobody could play in it.
int nextTick(int due, int now) { return now - due < 1000 ? due + 1000 : now + 1000; }

}  // namespace

void TMainGame::_updateTime() {
    const int now = nowMs();
    if (now > secondTime2) {
        secondTime2 = nextTick(secondTime2, now);
        ++levelTime;
    }
    if (!profile() || profile()->gameMode != "TIMED") return;
    // The clock stands under a card and nothing is charged for it after:
    // the time left is the time shown. How long it stood is told.
    if (!tipOnShow()) {
        tipHeldSince = tipHeldTold = 0;
    } else if (tipHeldSince == 0 && !introShowing() && !goalMet() && level) {
        tipHeldSince = now;
        std::cout << "Clock stands at " << level->czas << " s under tip " << tipHold().tip << std::endl;
    }
    if (tipHeldSince != 0 && !goalMet() && (now - tipHeldSince) / 1000 > tipHeldTold) {
        tipHeldTold = (now - tipHeldSince) / 1000;
        std::cout << "Clock held under tip " << tipHold().tip << ": " << tipHeldTold << " s" << std::endl;
    }
    if (clockHeld()) {
        // Re-armed every frame it stands, so the child gets a whole second
        // once the captions have gone or the tip is closed.
        secondTime = now + 1000;
        return;
    }
    if (now > secondTime) {
        secondTime = nextTick(secondTime, now);
        if (!level) return;
        level->czas -= 1;
        if (level->czas <= 0) {
            level->czas = 0;
            LOSE();
        }
    }
}

void TMainGame::WIN() {
    setState("WIN");
    owedWin = 1;
    globalSnd.playWINMusic();
    if (profile()) profile()->giveActStageData();
    textParticle(5);
    m3Game->cleanUpFlashes();
    log(1, level);
    mouse.setCursor("paw");
    globalSnd.shutDownMusic();
}

void TMainGame::_STATE_Win() {
    if (tipOnShow()) return;
    m3Game->dRAlpha = 0;
    m3Game->_updateFrameAlpha();
    if (gameEffects().destroyChipFantoms) gameEffects().destroyChipFantoms();
    if (m3Game->rAlpha != 0) return;
    initEnd();
    endTime = nowMs() + 1500;
    setState("WIN-END");
}

void TMainGame::_STATE_win_end() {
    updateFlyingTiles();
    if (level) level->setGlobalAlpha(0);
    if (nowMs() <= endTime) return;
    std::cout << "Level " << (profile() ? profile()->nrLevelu : 0) << " won" << std::endl;
    if (level && profile() && profile()->gameMode == "TIMED")
        std::cout << "Time left at the win: " << level->czas << " s, level score " << level->score << std::endl;
    // The screen credits the profile, and saves, before its first frame.
    if (mainGameLinks().winScreen) mainGameLinks().winScreen();
    if (level && level->saPuzzle != 0 && profile() && profile()->nrLevelu == 190) {
        std::cout << "DODAJE PUZZLE" << std::endl;
        profile()->addPuzzles(42);
    }
    setState("NEXT-LEVEL");
}

void TMainGame::_STATE_next_level() {
    wynik = profile() && profile()->allPuzzles() ? "PUZZLE" : "GET-NEXT-QUEST-LEVEL";
    dFade = 1;
}

void TMainGame::LOSE() {
    lostOnTime = 1;
    log(0, level);
    const std::string r = mainGameLinks().loseScreen ? mainGameLinks().loseScreen() : "MAIN-MENU";
    if (r == "MAIN-MENU") setState("MAIN-MENU");
    if (r == "RESTART") setState("RESTART");
    textParticle(8);
}

void TMainGame::goMENU() {
    auto& links = mainGameLinks();
    const std::string r = plat::text::upper(links.options ? links.options(this) : options.mainLoop(this));
    if (r == "RESTART") {
        log(-2, level);
        setState("RESTART");
    } else if (r == "MAIN-MENU") {
        log(-1, level);
        setState("MAIN-MENU");
        if (profile()) profile()->save();
    }
}

void TMainGame::_STATE_Main_menu() {
    toExit = 1;
    wynik = "MAIN-MENU";
}

void TMainGame::_STATE_Restart() {
    toExit = 1;
    wynik = "RESTART-LEVEL";
    if (!goalMet()) {
        // Its file is read before the visit ends and saves: one that cannot
        // be played ends the program with the player's files as they were.
        if (auto* p = profile(); p && level && level == p->questLevel) p->readAhead(p->nrLevelu);
        return;
    }
    // A board whose goal is met is won: a fresh one would throw the win
    // away. It is counted now, saved with the board as the visit ends, and
    // the screen, back on the won board, moves the quest on from it.
    creditOwedWin();
    wynik = "MAIN-GAME";
}

void TMainGame::sendAllToOdpady() {
    auto& fx = gameEffects();
    if (fx.newOdpady) fx.newOdpady();
    if (!level) return;
    int delay = 0;
    for (int r = level->rows - 1; r >= 0; --r)
        for (int c = 0; c < level->cols; ++c) {
            auto t = cellAt(r, c);
            if (!t || game::isPuzzle(t->chip)) continue;
            if (fx.refillOdpad) fx.refillOdpad(t, delay);
            delay += 3;
        }
}

void TMainGame::CHEATWIN() {
    if (level)
        for (int r = 0; r < level->rows; ++r)
            for (int c = 0; c < level->cols; ++c)
                if (auto t = cellAt(r, c); t && game::isPuzzle(t->chip)) level->puzzles += 1;
    WIN();
    // No won screen: nothing is credited, now or later.
    if (profile()) profile()->creditedLevel = profile()->nrLevelu;
    setState("NEXT-LEVEL");
    wynik = profile() && profile()->allPuzzles() ? "PUZZLE" : "GET-NEXT-QUEST-LEVEL";
    mouse.setCursor("paw");
    dFade = 1;
    fade = 1;
    if (profile()) profile()->save();
}

namespace {

// The catalogue's board of quest level nr, unbound; null when the quest
// level list has no such level. Read as the program ends, amid its saves: a
// file that cannot be read now gives no board and says why, never ends the
// program there.
TLevelRef catalogueBoard(int nr, TM3Game* engine, std::string& why) {
    why.clear();
    const std::string file = questLevelFile(nr);
    if (file.empty()) return nullptr;
    // Known to fail, it is not read again: the family has been told already.
    if (plat::occupied(file)) why = plat::whyUnreadable(file);
    // A missing one would read as a board without cells, won at once.
    if (why.empty() && plat::fileType(file) != 1) why = "not found";
    if (!why.empty()) return nullptr;
    plat::ReadErrors errors;
    ZcmUnreadableIsDamaged soft;
    auto board = loadLevel(file, engine);
    why = errors.why(file);
    // A board that cannot be played is never stored to be played or won.
    if (why.empty() && board) why = questLevelFault(*board);
    return why.empty() ? board : nullptr;
}

}  // namespace

bool TMainGame::goalMet() const { return level && ::goalMet(*level); }

bool TMainGame::creditOwedWin() {
    auto* p = profile();
    if (!p || p->winCredited()) return false;
    if (mainGameLinks().creditWin) mainGameLinks().creditWin();
    p->creditedLevel = p->nrLevelu;
    std::cout << "Level " << p->nrLevelu << " credited without its won screen: score " << p->score << std::endl;
    return true;
}

void TMainGame::settleOnExit() {
    auto* p = profile();
    if (!p) return;
    std::string why;
    if (lostOnTime) {
        // Stored as it stands, the board would be lost again at once.
        lostOnTime = 0;
        auto fresh = catalogueBoard(p->nrLevelu, m3Game.get(), why);
        if (!why.empty()) {
            std::cout << "Level " << p->nrLevelu << " cannot be read now (" << why << "): the lost board stays"
                      << std::endl;
            return;
        }
        p->questLevel = fresh;
        resetPowerUps();
        levelTime = 0;
        return;
    }
    // The quest's board with its goal met, declared won or still in the
    // cascade of the winning move: the win is owed until the quest step
    // binds the next level.
    if (!level || level != p->questLevel || !(owedWin || goalMet())) return;
    // The board is the level it was bound as, credited or not as that level,
    // even if the number has moved on without a new board bound. The quest
    // step reads the next board before it moves the number, and a read that
    // fails ends the program without settling anything, so this only guards.
    if (p->nrLevelu != boundAs) {
        std::cout << "Level " << p->nrLevelu << " was not reached: the board bound is level " << boundAs << "'s"
                  << std::endl;
        p->nrLevelu = boundAs;
    }
    const int won = p->nrLevelu;
    const bool credited = creditOwedWin();
    owedWin = 0;
    // As after the won screen; a second time it uncovers nothing more.
    if (level->saPuzzle != 0 && won == 190) p->addPuzzles(42);
    if (p->allPuzzles()) {
        p->gameType = "PUZZLE";
        return;
    }
    const bool puzzle = level->saPuzzle != 0;
    TLevelRef next;
    if (won + 1 != Control::LAST_LEVEL) {
        next = catalogueBoard(won + 1, m3Game.get(), why);
        if (!why.empty()) {
            // The won board stays stored with its credit recorded: the next
            // start moves on from it, to the jigsaw too, as the quest step does.
            p->gameType = "MAIN-GAME";
            std::cout << "Level " << won << (credited ? " credited and" : "")
                      << " settled at exit on its won board: level " << won + 1 << " cannot be read now (" << why
                      << "), it comes at the next start" << std::endl;
            return;
        }
    }
    p->nrLevelu = won + 1;
    std::cout << "Level " << won << (credited ? " credited and" : "") << " settled at exit: level "
              << p->nrLevelu << (puzzle ? " after the jigsaw" : "") << " comes next" << std::endl;
    if (p->nrLevelu == Control::LAST_LEVEL) {
        p->questLevel = nullptr;
        if (puzzle) p->gameType = "PUZZLE";
        return;
    }
    p->questLevel = next;
    resetPowerUps();
    levelTime = 0;
    p->gameType = puzzle ? "PUZZLE" : "MAIN-GAME";
}
