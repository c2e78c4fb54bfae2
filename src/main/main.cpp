// The game executable. Start it from the assembled resource folder (or from
// anywhere: the resource folder is the executable's own when it holds gfx).
#include "app/startup.h"
#include "main/wiring.h"
#include "platform/audio.h"
#include "platform/platform.h"

#include <csignal>

int main() {
    // A closed connection of the play-log upload must not kill the game.
    std::signal(SIGPIPE, SIG_IGN);
    // A logout, kill or Ctrl+C ends the game at its next poll, saving what it
    // saves on any other way out, even while it waits in the background.
    plat::trapEndSignals();
    plat::returnLargeBuffers();
    plat::selectBackend(plat::BackendKind::GL);
    // Sound comes up with the rest of the platform; without a device the game
    // runs silent. Registered first, so it closes after the program's exit hook.
    plat::onExit([] { plat::closeAudio(); });
    plat::openAudio();
    wireGame();
    plat::exitProgram(programBody());
}
