// The game executable. Start it from the assembled resource folder (or from
// anywhere: the resource folder is the executable's own when it holds gfx).
#include "app/startup.h"
#include "effects/emitters.h"
#include "effects/particles.h"
#include "effects/wiring.h"
#include "tutorial/tutorial.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "game/maingame.h"
#include "playlog/wiring.h"
#include "screens/frontend.h"
#include "screens/mainmenu.h"

#include <csignal>

int main() {
    // A closed connection of the play-log upload must not kill the game.
    std::signal(SIGPIPE, SIG_IGN);
    // A logout, kill or Ctrl+C ends the game at its next poll, saving what it
    // saves on any other way out, even while it waits in the background.
    plat::trapEndSignals();
    plat::selectBackend(plat::BackendKind::GL);
    // Sound comes up with the rest of the platform; without a device the game
    // runs silent. Registered first, so it closes after the program's exit hook.
    plat::onExit([] { plat::closeAudio(); });
    plat::openAudio();
    // The effects plug into the board, the engine and the loading steps.
    wireEffects();
    // Tips on the game screen, the profiles' tip pool and its loading step.
    wireTutorial();
    // Ends like every other way out: the exit hooks run now, while everything
    // they use still exists, not among the destructors of static objects.
    wireMainGame();
    wireFrontEnd();
    wirePlayLog();
    // A fire chain still running goes on behind the menu, and its sparks show.
    TMainMenu::calls.updateEffects = [] {
        _updateEmitters();
        _updateParticles();
    };
    TMainMenu::calls.drawParticles = [] { _drawParticles(); };
    plat::exitProgram(programBody());
}
