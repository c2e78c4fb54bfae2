// Every subsystem plugged into the shell's seams, as the game runs: the
// game's main() and the benchmarks of the whole program share it.
#pragma once

#include "app/ekran.h"
#include "effects/emitters.h"
#include "effects/particles.h"
#include "effects/wiring.h"
#include "game/maingame.h"
#include "jigsaw/puzzlegame.h"
#include "platform/text.h"
#include "playlog/wiring.h"
#include "screens/frontend.h"
#include "screens/mainmenu.h"
#include "story/wiring.h"
#include "tutorial/tutorial.h"

#include <string>
#include <vector>

// The folders of the pictures the screen of a flow state (or a screen's
// result leading to it) shows first; none for a state that is no screen.
inline std::vector<std::string> firstPicturesOf(const std::string& state) {
    const std::string s = plat::text::upper(state);
    if (s == "MAIN-MENU") return {"gfx/gui/mainMenu/"};
    if (s == "GALERIA") return {"gfx/gui/galeria/"};
    if (s == "UBIERANIE" || s == "GET-NEXT-STAGE") return {"gfx/gui/ubieranie/"};
    if (s == "PUZZLE") return {"gfx/gui/puzzleGame/"};
    if (s == "STORY" || s == "NEW-QUEST" || s == "NEW") return {"gfx/story/comic/", "gfx/gui/story/"};
    if (s == "MAIN-GAME" || s == "RESUME" || s == "RESUME-QUEST" || s == "RESTART" || s == "RESTART-LEVEL" ||
        s == "GET-NEXT-QUEST-LEVEL")
        return {"gfx/gui/mainGame/", "gfx/frame/", "gfx/tiles/", "gfx/chips/", "gfx/backgrounds/"};
    return {};
}

inline void wireGame() {
    // While a screen fades out, the next one's pictures are decoded.
    nextScreenComing = [](const std::string& state) {
        if (auto folders = firstPicturesOf(state); !folders.empty()) plat::decodeAheadUnder(folders);
    };
    // The effects plug into the board, the engine and the loading steps.
    wireEffects();
    // Tips on the game screen, the profiles' tip pool and its loading step.
    wireTutorial();
    // Ends like every other way out: the exit hooks run now, while everything
    // they use still exists, not among the destructors of static objects.
    wireMainGame();
    wireFrontEnd();
    wireStory();
    wireJigsaw();
    wirePlayLog();
    // A fire chain still running goes on behind the menu, and its sparks show.
    TMainMenu::calls.updateEffects = [] {
        _updateEmitters();
        _updateParticles();
    };
    TMainMenu::calls.drawParticles = [] { _drawParticles(); };
}
