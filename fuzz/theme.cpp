// GUI theme files: any bytes read as a theme (window, bar and box pieces,
// colours) from a folder that holds a few of the pieces it may name.
#include "common/fuzz_common.h"
#include "common/gui_reset.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    static const bool pics = [] {
        std::filesystem::create_directories(fuzz::scratch() + "pics");
        auto pm = plat::createPixmap(4, 4, plat::packRGBA(200, 120, 60, 255));
        for (const char* n : {"a.png", "b.png"}) plat::savePixmapPNG(*pm, fuzz::scratch() + "pics/" + n);
        return true;
    }();
    (void)pics;
    fuzz::resetGui();
    auto theme = loadGuiTheme("fuzz", fuzz::writeInput("theme.txt", data, size), nullptr);
    fuzz::check(theme != nullptr, "a theme load always gives a theme");
    fuzz::check(getTheme("fuzz", nullptr) == theme, "the theme read is found by its name");
    return 0;
}
