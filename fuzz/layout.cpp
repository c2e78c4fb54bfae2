// GUI layout files: any bytes read into a window's widgets (blocks, nested
// BAR declarations, entries, the THEME and FONT blocks they name).
#include "common/fuzz_common.h"
#include "common/gui_reset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::resetGui();
    TGuiRef gui;
    try {
        gui = loadGui(fuzz::writeInput("in.gui", data, size));
    } catch (const fuzz::ProgramEnded&) {
        return 0;   // a text file it names is missing: the game ends there on purpose
    }
    fuzz::check(gui != nullptr, "a layout load always gives a window");
    // One frame over what was read, as a screen would run it.
    mouse.update();
    gui->update();
    gui->draw();
    return 0;
}
