// Start-up wiring: the game screen's tip hooks, the profiles' seen tips and
// the loading step that reads the table.
#include "tutorial/tutorial.h"

#include "app/loading.h"
#include "app/startup.h"
#include "game/links.h"
#include "profiles/hooks.h"
#include "platform/text.h"
#include "tutorial/hooks.h"

#include <memory>

void wireTutorial() {
    // With noTutorial.txt no tip ever shows: its files are never needed.
    TLoadingScreen::hooks.tutorialSetup = [] {
        if (noTutorial == 0) tutorial.setup();
    };
    auto& links = mainGameLinks();
    links.updateTutorial = [](TEkran* screen) { _updateTutorial(screen); };
    links.drawTutorial = [](TEkran* screen) { _drawTutorial(screen); };
    links.tipOnShow = [] { return tipOnShow() != nullptr; };
    links.tipMoveHeld = [] {
        if (auto tip = tipOnShow()) tip->moveHeld();
    };
    links.endTip = [](TEkran* screen) { endTutorialTip(screen); };
    links.tipHold = [] {
        auto tip = tipOnShow();
        TTipHold h = tip ? tip->hold() : TTipHold{};
        h.shownFrom = tutorial.cardShownFrom();
        return h;
    };
    // A profile read from its file records the tips its player has seen;
    // the table keeps them for every other player. An id the table lacks
    // (an older or newer table) is kept as it is, so the file keeps it too.
    profileHooks.takeTip = [](const std::string& id) -> TTipRef {
        if (auto tip = tutorial.tableTip(id)) return tip;
        if (id.empty()) return nullptr;
        auto kept = std::make_shared<TTipRecord>();
        kept->id = plat::text::upper(id);
        return kept;
    };
    // A new quest: every tip of the table waits again, read afresh for a
    // player the tutorial runs for (for another its files are not needed),
    // and none is on show.
    profileHooks.tutorialRestart = [] {
        if (tutorialRunsForPlayer()) tutorial.setup();
        tutorial.forgetRun();
    };
}
