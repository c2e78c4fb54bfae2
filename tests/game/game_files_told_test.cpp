// The pictures, layouts and fonts the game cannot be played without, read
// from the assembled resource folder: each one failing to read or missing,
// at the read that needs it, is told in the game's own box by its name
// alone, and the game ends with status 255. No developer's message, no path.
#include "game_fixture.h"

#include "app/respaths.h"
#include "core/ownfiles.h"
#include "core/txtfile.h"
#include "screens/resultpaths.h"
#include "story/respaths.h"

#include <cerrno>
#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

class GameFilesTold : public GameTest {
protected:
    // In the child: the resource folder is the game's own, `fault` is set,
    // then `read` runs. Each box shown is printed as the exit hooks run.
    static void run(const std::function<void()>& fault, const std::function<void()>& read) {
        ::dup2(2, 1);
        bindOwnFolder(&bdir);
        plat::onExit([] {
            for (const auto& m : plat::headless::messages()) std::fprintf(stderr, "\nbox: %s\n", m.c_str());
            std::fprintf(stderr, "boxes=%zu\n", plat::headless::messages().size());
        });
        fault();
        read();
        std::fprintf(stderr, "read through, boxes=%zu\n", plat::headless::messages().size());
        std::_Exit(3);
    }
};

TEST_F(GameFilesTold, AGameFileFailingAtItsReadIsToldByNameAndTheGameEnds) {
    const std::function<void()> gameScreen = [] { mainGame.setup(); };
    const std::function<void()> loseScreen = [] { loadGui(bdir + res::LOSE_GUI); };
    const std::function<void()> story = [] { loadGui(bdir + res::STORY_GUI); };
    const std::function<void()> loading = [] { loadImage2(bdir + res::LOADING_DOG); };
    const struct {
        const char* name;   // the file's base name, all it is told by
        const std::function<void()>& read;
    } cases[] = {
        {"ball.png", gameScreen},         // a chip kind's picture
        {"floor1.png", gameScreen},       // a tile kind's
        {"edge_l.png", gameScreen},       // a frame piece's
        {"btn_hammer.png", gameScreen},   // a button picture the screen's layout names
        {"obwodka.png", gameScreen},      // a picture of the screen's own set-up
        {"chain.png", gameScreen},        // a chained tile's
        {"select.png", gameScreen},       // the picked chip's mark
        {"game.gui", gameScreen},         // the screen's layout
        {"Bookman.ttf", gameScreen},      // the font its layout and texts use
        {"loseScreen.gui", loseScreen},
        {"story.gui", story},             // read after the start
        {"dog.png", loading},             // the loading screen's puppy
    };

    // Nothing failing, the same reads go through without a box.
    for (const auto* read : {&gameScreen, &loseScreen, &story, &loading})
        EXPECT_EXIT(run([] {}, *read), testing::ExitedWithCode(3), "read through, boxes=0\n");

    for (const auto& c : cases)
        for (const bool missing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (missing ? " missing" : " failing to read"));
            const std::string name = c.name;
            const auto fault = [name, missing] {
                if (missing) plat::savetest::gone = [name](const std::string& p) { return plat::stripDir(p) == name; };
                else plat::savetest::readFault = [name](const std::string& p) { return plat::stripDir(p) == name ? EIO : 0; };
            };
            std::string quoted;
            for (char ch : name) quoted += ch == '.' ? std::string("\\.") : std::string(1, ch);
            EXPECT_EXIT(run(fault, c.read), testing::ExitedWithCode(255),
                        "\nbox: The game cannot read one of its own files \\(" + quoted +
                            "\\), so it has to close\\.[^/\n]*\nboxes=1\n");
        }

    // A font read well once and failing at a later read (a disk failing
    // part-way) ends the game at that read, told once.
    int reads = 0;
    EXPECT_EXIT(run(
                    [&reads] {
                        plat::savetest::readFault = [&reads](const std::string& p) {
                            return plat::stripDir(p) == "Bookman.ttf" && ++reads > 1 ? EIO : 0;
                        };
                    },
                    gameScreen),
                testing::ExitedWithCode(255),
                "\nbox: The game cannot read one of its own files \\(Bookman\\.ttf\\), so it has to close\\.[^/\n]*\n"
                "boxes=1\n");
}

}  // namespace
