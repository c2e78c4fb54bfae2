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
    if (actTip && ekr && actTip->screen != ekr->id) {
        // A tip belongs to its screen: left there unfinished, it is over, and
        // never comes over the next screen's own display. Not closed by the
        // player, it waits for its place again.
        std::cout << "Tutorial tip " << actTip->id << " over: its screen was left" << std::endl;
        actTip = nullptr;
    }
    // The clock is read only when a calm spell starts or is asked about.
    auto now = [] { return (long long)plat::millisecs(); };
    // Over, however it ended (closed, left, dropped): the board stays calm a while.
    auto noteOver = [&] {
        if (!_running || actTip == _running) return;
        _calmScreen = _running->screen;
        _calmUntil = now() + CALM_MS;
        _running = nullptr;
    };
    noteOver();
    if (!actTip) {
        // Nothing new over the game screen's intro, nor once its level is
        // won, nor in the middle of a move: the board at rest, no button held.
        if (ekr == &mainGame) {
            if (!mainGame.roomForTip() || mouse.leftHolded) return 0;
            if (mainGame.m3Game && mainGame.level && !mainGame.m3Game->_nothingIsHappening()) return 0;
        }
        const std::string screen = ekr ? ekr->id : std::string();
        if (screen == _calmScreen && now() < _calmUntil) return 0;
        for (auto& tip : std::vector<TTutorialTipRef>(tipsList)) {
            if (tip->screen != screen || seenByPlayer(tip->id) || !tip->check(ekr)) continue;
            startTutorial(tip);
            break;
        }
        return 0;
    }
    // The tip on show runs whatever screen calls.
    auto tip = actTip;
    tip->update(ekr);
    noteOver();
    return 0;
}

int TTutorial::draw() {
    // Only over its own screen (the jigsaw also draws the dog stage beneath).
    if (auto tip = actTip; tip && (!ekr || tip->screen == ekr->id)) tip->draw(ekr);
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
    plat::flushMouse();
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

void TTutorial::forgetRun() {
    actTip = nullptr;
    _running = nullptr;
    _shownChips.clear();
    _calmScreen.clear();
    _calmUntil = 0;
}

void _updateTutorial(TEkran* screen) {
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
