// The game screen's own files after a start whose check passed, one at a
// time not as shipped (its bytes differ from the list's, as a file changed
// since the start, or changed at its size where the start only weighs it):
// the chip and tile kinds' pictures, the frame, the picked chip's mark, the
// layout, its font and the kinds' tables. Each is told by name at the read
// that needs it, and the game ends; as shipped, the same reads go through.
#include "game_fixture.h"

#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/txtfile.h"

#include "shipped_files.h"

#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

class GameFilesChanged : public GameTest {
protected:
    // In the child: the list bound as the start binds it, `changed` listed
    // with other bytes than its own; then the game screen is set up.
    static void run(const std::string& changed) {
        ::dup2(2, 1);
        bindOwnFolder(&bdir);
        shipped_test::bindWithOneChanged(bdir, changed);
        TMyFont::listaFontow.clear();   // read afresh, as at a start
        plat::onExit([] {
            for (const auto& m : plat::headless::messages()) std::fprintf(stderr, "\nbox: %s\n", m.c_str());
        });
        mainGame.setup();
        std::fprintf(stderr, "read through, boxes=%zu\n", plat::headless::messages().size());
        std::_Exit(3);
    }
};

TEST_F(GameFilesChanged, AGameScreenFileNotAsShippedIsToldByNameAndTheGameEnds) {
    EXPECT_EXIT(run(""), testing::ExitedWithCode(3), "read through, boxes=0\n");
    for (const std::string name : {"gfx/chips/ball.png", "gfx/tiles/floor1.png", "gfx/gui/mainGame/game.gui",
                                   "gfx/fonts/Bookman.ttf", "data/chips.dat", "data/tiles.dat"}) {
        SCOPED_TRACE(name);
        std::string base;
        for (char c : plat::stripDir(name)) base += c == '.' ? std::string("\\.") : std::string(1, c);
        EXPECT_EXIT(run(name), testing::ExitedWithCode(255),
                    "Game file [^\n]*" + base + " cannot be read \\(not as shipped\\)\n.*\nbox: The game cannot read "
                    "one of its own files \\(" + base + "\\), so it has to close\\.[^/\n]*\n$");
    }
}

}  // namespace
