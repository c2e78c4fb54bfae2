// Tutorial tables: any bytes read as data/tutorial.dat by the tutorial's
// set-up, in a resource folder holding only a short tip text, the tips'
// layout and their plain cards, arrows and button; however long the table claims to
// be, the tips and their script lines stay within the reader's caps. A table
// naming a text file or a picture that is not there ends the game, as any of
// the game's own files missing does.
#include "common/fuzz_common.h"

#include "app/folders.h"
#include "tutorial/tutorial.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    static const bool folder = [] {
        bdir = fuzz::scratch() + "res/";
        std::filesystem::create_directories(bdir + "data");
        std::filesystem::create_directories(bdir + "txt/eng");
        std::filesystem::create_directories(bdir + "gfx/gui/tutorial");
        fuzz::writeInput("res/txt/eng/tutorial.txt", "How to swap\nSwap two puppies\nA chain\n");
        fuzz::writeInput("res/" + std::string(TUTORIAL_GUI), "BUTTON ok {\n    POSITION = \"-400 -400\"\n}\n");
        for (const char* picture : {TUTORIAL_BACKS[0], TUTORIAL_BACKS[1], TUTORIAL_BACKS[2], TUTORIAL_BACKS[3],
                                    "gfx/gui/tutorial/arrow.png", "gfx/gui/tutorial/arrow2.png",
                                    "gfx/gui/tutorial/btn_ok.png"})
            plat::savePixmapPNG(*plat::createPixmap(8, 8), bdir + picture);

        return true;
    }();
    (void)folder;
    fuzz::writeInput("res/data/tutorial.dat", data, size);
    tutorial = TTutorial();
    try {
        tutorial.setup();
    } catch (const fuzz::ProgramEnded&) {
        // A text file or a picture the table names is missing: the game ends there on purpose.
        TTutorial::tipsList.clear();
        return 0;
    }
    fuzz::check(TTutorial::tipsList.size() <= 256, "the tips stay within their cap");
    for (const auto& tip : TTutorial::tipsList) {
        fuzz::check(tip != nullptr && tip->dim != nullptr, "every tip read has a place");
        fuzz::check(tip->conditions.size() <= 64 && tip->actions.size() <= 64 && tip->eraseConds.size() <= 64,
                    "a tip's script lines stay within their cap");
    }
    TTutorial::tipsList.clear();
    return 0;
}
