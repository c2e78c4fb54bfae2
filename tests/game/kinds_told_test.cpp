// The game screen's kinds (chips, bonus chips, tiles, frames) read as the
// game loads: one that is missing is told as the game's own file and the
// game ends there, before any player's board is read with the kinds.
#include "game_fixture.h"

#include <unistd.h>

namespace {

TEST_F(GameTest, AKindFileMissingAsTheGameLoadsIsToldByName) {
    for (const char* file : {"chips.dat", "bonusy.dat", "tiles.dat", "frames.dat"}) {
        SCOPED_TRACE(file);
        EXPECT_EXIT(
            {
                ::dup2(2, 1);
                const std::string name = file;
                plat::savetest::gone = [name](const std::string& p) { return plat::stripDir(p) == name; };
                mainGame._setupGame();
                std::_Exit(3);
            },
            testing::ExitedWithCode(255),
            std::string("Notice at exit: The game cannot read one of its own files \\(") + file + "\\)");
    }
}

}  // namespace
