// Every subsystem plugged into the shell's seams, as the game runs: the
// game's main() and the benchmarks of the whole program share it.
#pragma once

#include "effects/emitters.h"
#include "effects/particles.h"
#include "effects/wiring.h"
#include "game/maingame.h"
#include "jigsaw/puzzlegame.h"
#include "playlog/wiring.h"
#include "screens/frontend.h"
#include "screens/mainmenu.h"
#include "story/wiring.h"
#include "tutorial/tutorial.h"

inline void wireGame() {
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
