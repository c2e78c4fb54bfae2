// The manager: one pool of waiting tips, at most one tip on show, and the
// hooks the screens call every frame.
#include "tutorial/tutorial.h"

#include "app/startup.h"
#include "game/maingame.h"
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

namespace {
// The active profile has started a tip of this id: in this run, or in a run
// whose pool a later new quest (of any player) has refilled.
bool startedByProfile(const TTutorialTip& tip) {
    auto& p = profileManager.profile;
    if (!p) return false;
    for (const auto& t : p->lekcjeTutoriala)
        if (t && t->id == tip.id) return true;
    return false;
}
}  // namespace

int TTutorial::update() {
    if (actTip && ekr && actTip->screen != ekr->id) {
        // A tip belongs to its screen: left there unfinished, it is over, and
        // never comes over the next screen's own display.
        std::cout << "Tutorial tip " << actTip->id << " over: its screen was left" << std::endl;
        actTip = nullptr;
    }
    if (!actTip) {
        // Nothing new over the game screen's intro, nor once its level is won.
        if (ekr == &mainGame && !mainGame.roomForTip()) return 0;
        for (auto& tip : std::vector<TTutorialTipRef>(tipsList)) {
            if (tip->screen != (ekr ? ekr->id : std::string()) || !tip->check(ekr)) continue;
            if (startedByProfile(*tip)) continue;   // at most once per player
            startTutorial(tip);
            break;
        }
        return 0;
    }
    // The tip on show runs whatever screen calls.
    auto tip = actTip;
    tip->update(ekr);
    return 0;
}

int TTutorial::draw() {
    // Only over its own screen (the jigsaw also draws the dog stage beneath).
    if (auto tip = actTip; tip && (!ekr || tip->screen == ekr->id)) tip->draw(ekr);
    return 0;
}

TTutorialTipRef TTutorial::getTipById(const std::string& tipId) const {
    const std::string want = plat::text::upper(tipId);
    for (auto& tip : tipsList)
        if (tip->id == want) return tip;
    return nullptr;
}

int TTutorial::bylTutorial(const std::string& tipId) const { return getTipById(tipId) ? 0 : 1; }

void TTutorial::startTutorial(const std::string& tipId) { startTutorial(getTipById(tipId)); }

void TTutorial::startTutorial(const TTutorialTipRef& tip) {
    if (!tip) return;
    plat::flushMouse();
    tipsList.erase(std::remove(tipsList.begin(), tipsList.end(), tip), tipsList.end());
    if (auto& p = profileManager.profile) p->lekcjeTutoriala.push_back(tip);
    actTip = tip;
    tip->reset();
    std::cout << "Tutorial tip: " << tip->id << std::endl;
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
