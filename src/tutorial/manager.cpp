// The manager: the tips waiting for the active player, at most one tip on show,
// a calm spell after each, and the hooks the screens call every frame.
#include "tutorial/tutorial.h"

#include "app/startup.h"
#include "game/maingame.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "tutorial/hooks.h"
#include "tutorial/seams.h"

#include <algorithm>
#include <iostream>

TTutorial tutorial;

namespace {
TTutorialScreens screens_;

bool tutorialRuns() {
    auto& p = profileManager.profile;
    return p && p->tutorialOn != 0;
}
}  // namespace

bool tutorialRunsForPlayer() { return noTutorial == 0 && tutorialRuns(); }

TTutorialScreens& tutorialScreens() { return screens_; }
void resetTutorialScreens() { screens_ = TTutorialScreens(); }

bool TTutorial::seenByPlayer(const std::string& tipId) const {
    auto& p = profileManager.profile;
    if (!p) return false;
    const std::string want = plat::text::upper(tipId);
    for (const auto& t : p->lekcjeTutoriala)
        if (t && t->id == want) return true;
    return false;
}

int TTutorial::update() {
    // A tip belongs to its screen: left there unfinished, it is over, and
    // never comes over the next screen's own display. Not closed by the
    // player, it waits for its place again.
    if (actTip && ekr && actTip->screen != ekr->id) endTip("its screen was left");
    // The clock is read only when a calm spell starts or is asked about.
    auto now = [] { return (long long)plat::millisecs(); };
    // Over once the player closed it (one ended unfinished brings none): the
    // board stays calm a while.
    auto noteOver = [&] {
        if (!_running || actTip == _running) return;
        _calmScreen = _running->screen;
        _calmUntil = now() + CALM_MS;
        _running = nullptr;
    };
    noteOver();
    if (!actTip) {
        startTutorial(nextTip());
        return 0;
    }
    // The tip on show runs whatever screen calls.
    auto tip = actTip;
    tip->update(ekr);
    noteOver();
    return 0;
}

TTutorialTipRef TTutorial::nextTip() const {
    // Nothing new over the game screen's intro, nor once its level is won,
    // nor in the middle of a move: the board at rest, no button held.
    if (ekr == &mainGame) {
        if (!mainGame.roomForTip() || mouse.leftHolded) return nullptr;
        if (mainGame.m3Game && mainGame.level && !mainGame.boardRests()) return nullptr;
    }
    const std::string screen = ekr ? ekr->id : std::string();
    if (screen == _calmScreen && (long long)plat::millisecs() < _calmUntil) return nullptr;
    for (auto& tip : tipsList)
        if (tip->screen == screen && !seenByPlayer(tip->id) && tip->check(ekr)) return tip;
    return nullptr;
}

int TTutorial::draw() {
    // Only over its own screen (the jigsaw also draws the dog stage beneath).
    auto tip = actTip;
    if (!tip || (ekr && tip->screen != ekr->id)) return 0;
    tip->draw(ekr);
    _cardRun.note(tip->a > 0);
    if (tip->a > 0) {
        // On the display from the next flip: input then carries the count after it.
        // A frame drawn again before a flip replaces the one that never showed.
        const uint64_t shown = plat::frameCount() + 1;
        const TTipBox box = tip->box();
        auto same = [&](const TTipBox& b) { return b.x1 == box.x1 && b.y1 == box.y1 && b.x2 == box.x2 && b.y2 == box.y2; };
        if (!_cards.empty() && _cards.back().to == shown) {
            // Drawn again before a flip: this frame's place replaces the one that never showed.
            if (_cards.back().from == shown) _cards.pop_back();
            else --_cards.back().to;
        }
        if (!_cards.empty() && _cards.back().to + 1 == shown && same(_cards.back().box)) {
            _cards.back().to = shown;
        } else {
            if (_cards.size() >= 16) _cards.erase(_cards.begin());
            _cards.push_back({shown, shown, box});
        }
    }
    return 0;
}

TTutorialTipRef TTutorial::tableTip(const std::string& tipId) const {
    const std::string want = plat::text::upper(tipId);
    for (auto& tip : tipsList)
        if (tip->id == want) return tip;
    return nullptr;
}

TTutorialTipRef TTutorial::getTipById(const std::string& tipId) const {
    auto tip = tableTip(tipId);
    return tip && !seenByPlayer(tip->id) ? tip : nullptr;
}

int TTutorial::bylTutorial(const std::string& tipId) const { return getTipById(tipId) ? 0 : 1; }

void TTutorial::startTutorial(const std::string& tipId) { startTutorial(getTipById(tipId)); }

void TTutorial::startTutorial(const TTutorialTipRef& tip) {
    if (!tip) return;
    // Presses made before the card is drawn were made on what was beneath.
    _cardRun.clear();
    actTip = tip;
    _running = tip;
    if (tip->autoID[0] == "BONUS-KIND" && mainGame.m3Game && mainGame.level) {
        auto& g = *mainGame.m3Game;
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) {
                auto t = g.cell(r, c);
                const auto& cd = t && t->chip ? t->chip->cd : nullptr;
                if (cd && plat::text::upper(cd->typ) == tip->autoID[1]) _shownChips.push_back(t->chip);
            }
    }
    tip->reset();
    std::cout << "Tutorial tip: " << tip->id << std::endl;
}

void TTutorial::tipSeen(const TTutorialTipRef& tip) {
    // Recorded only now: a tip still on show when the game ends was not
    // read to its end, and the next start shows it again.
    auto& p = profileManager.profile;
    if (!tip || !p || seenByPlayer(tip->id)) return;
    p->lekcjeTutoriala.push_back(tip);
}

bool TTutorial::shownBefore(const TChip* chip) const {
    return std::any_of(_shownChips.begin(), _shownChips.end(),
                       [chip](const std::weak_ptr<TChip>& c) { return c.lock().get() == chip; });
}

void TTutorial::endTip(const std::string& why) {
    if (!actTip) return;
    std::cout << "Tutorial tip " << actTip->id << " over: " << why << std::endl;
    if (actTip->erase == 0 && _running == actTip) _running = nullptr;
    actTip = nullptr;
}

void TTutorial::forgetRun() {
    actTip = nullptr;
    _running = nullptr;
    _shownChips.clear();
    _calmScreen.clear();
    _calmUntil = 0;
}

void TTutorial::dropPressesOnCards() {
    // Input is taken a change a frame: what was made on a card may come
    // many frames after it went, never minutes.
    const uint64_t now = plat::frameCount();
    std::erase_if(_cards, [now](const TCardShown& c) { return c.to + 3600 < now; });
    auto onCard = [&](const TInputEvent& e) {
        return std::any_of(_cards.begin(), _cards.end(), [&](const TCardShown& c) {
            return e.shown >= c.from && e.shown <= c.to && e.x >= c.box.x1 && e.x <= c.box.x2 && e.y >= c.box.y1 &&
                   e.y <= c.box.y2;
        });
    };
    int dropped[2] = {0, 0};
    bool pressed[2] = {false, false};
    bool lastOnCard[2] = {false, false};   // the press a held button was held from
    if (!_cards.empty())
        std::erase_if(mouse.events, [&](const TInputEvent& e) {
            if (e.kind != plat::InputEvent::Press || e.code < 1 || e.code > 2) return false;
            const bool mine = onCard(e);
            dropped[e.code - 1] += mine ? 1 : 0;
            pressed[e.code - 1] = true;
            lastOnCard[e.code - 1] = mine;
            return mine;
        });
    mouse.leftPressed = std::max(0, mouse.leftPressed - dropped[0]);
    mouse.rightPressed = std::max(0, mouse.rightPressed - dropped[1]);
    // A button held on from the card reads as up until it is let go, so no
    // drag starts on what lies beneath. Its release stays in the queue: the
    // card's own button acts on it.
    int* held[2] = {&mouse.leftHolded, &mouse.rightHolded};
    for (int b = 0; b < 2; ++b) {
        if (pressed[b]) _heldFromCard[b] = lastOnCard[b];
        if (!*held[b]) _heldFromCard[b] = false;
        if (_heldFromCard[b]) *held[b] = 0;
    }
}

void _updateTutorial(TEkran* screen) {
    // After the tip has read this update's input, before anything beneath it does.
    struct Drop {
        ~Drop() { tutorial.dropPressesOnCards(); }
    } drop;
    if (noTutorial != 0 || !tutorialRuns()) return;
    tutorial.ekr = screen;
    tutorial.update();
}

void _drawTutorial(TEkran* screen) {
    if (!tutorialRuns()) return;
    tutorial.ekr = screen;
    tutorial.draw();
}

void clearTutorialTip() { tutorial.actTip = nullptr; }

bool tutorialHolds(TEkran* screen) {
    if (noTutorial != 0 || !tutorialRuns() || !screen) return false;
    if (tutorial.actTip) return tutorial.actTip->screen == screen->id;
    tutorial.ekr = screen;
    return tutorial.nextTip() != nullptr;
}

void endTutorialTip(TEkran* screen) {
    if (tutorial.actTip && screen && tutorial.actTip->screen == screen->id) tutorial.endTip("its screen's visit ended");
}

void tutorialMoveHeld(TEkran* screen) {
    auto tip = tipOnShow();
    if (tip && screen && tip->screen == screen->id) tip->moveHeld();
}

TTutorialTipRef tipOnShow() {
    return noTutorial == 0 && tutorialRuns() ? tutorial.actTip : nullptr;
}

void TTipButtons::drawn(TEkran* screen) {
    auto tip = tipOnShow();
    const bool card = tip && screen && tip->screen == screen->id;
    _live.note(screen && TEkran::onTop() && screen->takesInput() && !card);
}

bool TTipButtons::mayAct() {
    bool keyed = false, keyLive = false;
    for (const TInputEvent& e : mouse.events)
        if (e.kind == plat::InputEvent::Key) {
            keyed = true;
            keyLive = keyLive || _live.made(e);
        }
    const bool press = pressMayAct();
    if (!_live.now()) return false;   // the card is up, or the screen not taking input
    return keyed ? keyLive : press;
}

bool TTipButtons::pressMayAct() {
    for (const TInputEvent& e : mouse.events)
        if (e.press(1)) _pressAfter = _live.made(e);
    return _live.now() && _pressAfter;
}
