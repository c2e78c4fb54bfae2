// Which paths are the game's own: those in its resource folder, however the
// reader names them (from a layout's folder, through "..", the folder given
// as "" for the working folder). A designer's file elsewhere is not.
#include "util.h"

#include "core/ownfiles.h"
#include "core/zcm.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(OwnFiles, APathIsTheGamesOwnOnlyInsideItsResourceFolder) {
    coretest::ScratchDir dir;
    const std::string bin = dir.file("bin"), gui = dir.file("bin/gfx/gui/menu");
    fs::create_directories(gui);
    fs::create_directories(dir.file("bin2"));
    fs::create_directory_symlink(bin, dir.file("linked"));
    const std::string before = plat::currentDir();

    const struct {
        const char* folder;   // the resource folder as bound: "<dir>/" + this, or "" bound from bin
        const char* from;     // where the path is read from, under dir
        const char* path;
        bool own;
    } cases[] = {
        {"bin/", "", "bin/gfx/chips/ball.png", true},
        {"bin/", "bin/gfx/gui/menu", "btn.png", true},               // named by a layout
        {"bin/", "bin/gfx/gui/menu", "../../fonts/Bookman.ttf", true},
        {"bin/", "bin/gfx/gui/menu", "../../../../level.lvl", false},  // out of the folder
        {"bin/", "", "bin2/level.lvl", false},                        // a folder starting alike
        {"bin/", "", "bin/", false},                                  // no file named
        {"bin/", "", "", false},
        {"linked/", "bin/gfx/gui/menu", "btn.png", true},             // the folder through a link
        {"", "bin/gfx/gui/menu", "../../fonts/Bookman.ttf", true},    // "": the folder it was bound from
        {"", "", "bin2/level.lvl", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " | " + c.from + " | " + c.path);
        std::string folder = *c.folder ? dir.file(c.folder) : "";
        plat::changeDir(*c.folder ? dir.path() : bin);
        bindOwnFolder(&folder);
        plat::changeDir(dir.file(c.from));
        // A path as written is read from the reader's folder.
        const std::string path = *c.path && *c.from == '\0' ? dir.file(c.path) : c.path;
        EXPECT_EQ(isOwnFile(path), c.own);
        bindOwnFolder(nullptr);
        EXPECT_FALSE(isOwnFile(path)) << "unbound, no path is the game's own";
    }
    plat::changeDir(before);
}

// One of the game's own tables lost since the start: read as empty it would
// play the game wrongly, so it is told by name and the game ends. A table
// read where unreadable means damaged (a player's), one a designer picked,
// and a file outside the game's folder read as before: missing, empty.
TEST(OwnFiles, AGameTableLostAfterTheStartIsToldWhereOthersReadAsEmpty) {
    coretest::ScratchDir dir;
    static std::string folder;
    folder = dir.file("bin") + "/";
    fs::create_directories(folder + "data");
    const std::string gone = folder + "data/tiles.dat", elsewhere = dir.file("other.dat");
    bindOwnFolder(&folder);
    EXPECT_EXIT(
        {
            ::dup2(2, 1);
            loadZCMFile(gone);
            std::_Exit(3);
        },
        testing::ExitedWithCode(255), "The game cannot read one of its own files \\(tiles\\.dat\\)");
    EXPECT_TRUE(loadPickedZCMFile(gone)->_grupa->_listaGrup.empty());
    {
        ZcmUnreadableIsDamaged soft;
        EXPECT_TRUE(loadZCMFile(gone)->_grupa->_listaGrup.empty());
    }
    EXPECT_TRUE(loadZCMFile(elsewhere)->_grupa->_listaGrup.empty());
    bindOwnFolder(nullptr);
}

}  // namespace
