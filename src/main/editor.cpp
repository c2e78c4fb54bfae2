// The level editor's program: the designers' tool, beside the game and
// reached by no menu of it. Start it from the assembled resource folder (or
// from anywhere: the resource folder is the executable's own when it holds
// gfx). It closes like the game: close button, Alt+F4, Escape, or a signal.
#include "editor/editor.h"
#include "effects/wiring.h"
#include "platform/platform.h"

int main() {
    plat::trapEndSignals();
    plat::selectBackend(plat::BackendKind::GL);
    wireEffects();
    runLevelEditor();
}
