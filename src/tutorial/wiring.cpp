// Start-up wiring: the game screen's tip hooks, the profiles' tip pool and
// the loading step that reads the table.
#include "tutorial/tutorial.h"

#include "app/loading.h"
#include "game/links.h"
#include "profiles/hooks.h"
#include "tutorial/hooks.h"

#include <algorithm>

void wireTutorial() {
    TLoadingScreen::hooks.tutorialSetup = [] { tutorial.setup(); };
    auto& links = mainGameLinks();
    links.updateTutorial = [](TEkran* screen) { _updateTutorial(screen); };
    links.drawTutorial = [](TEkran* screen) { _drawTutorial(screen); };
    links.tipOnShow = [] { return tutorial.actTip != nullptr; };
    // A profile read from its file takes the tips it has started out of the pool.
    profileHooks.takeTip = [](const std::string& id) -> TTipRef {
        auto tip = tutorial.getTipById(id);
        if (!tip) return nullptr;
        auto& pool = TTutorial::tipsList;
        pool.erase(std::find(pool.begin(), pool.end(), tip));
        return tip;
    };
    // A new quest: every tip of the table waits again, and none is on show.
    profileHooks.tutorialRestart = [] {
        tutorial.setup();
        tutorial.actTip = nullptr;
    };
}
