// Which paths are the game's own: those in its resource folder, however the
// reader names them (from a layout's folder, through "..", the folder given
// as "" for the working folder). A designer's file elsewhere is not.
#include "util.h"

#include "core/ownfiles.h"
#include "core/zcm.h"
#include "platform/mark.h"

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

// The list as the build writes it: its lines, sealed with their count and
// the mark of their bytes.
std::string sealed(const std::string& lines, int count) {
    return lines + "end " + std::to_string(count) + " " + plat::markOf(lines.data(), lines.size()) + "\n";
}

// The list of the game's files read as the start reads it: anything but the
// build's own is told as the list and ends the game, since every other file
// is judged by it.
TEST(OwnFiles, TheListOfTheGamesFilesIsReadOnlyAsTheBuildWroteIt) {
    coretest::ScratchDir dir;
    const std::string folder = dir.file("bin") + "/", list = folder + SHIPPED_LIST;
    const std::string good = "5 0123456789abcdef data/chips.dat\n- - data/shipped.txt\n";
    coretest::writeBytes(list, sealed(good, 2));
    const std::vector<ShippedFile> files = readShippedList(folder);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "data/chips.dat");
    EXPECT_EQ(files[0].size, 5);
    EXPECT_EQ(files[0].mark, "0123456789abcdef");
    EXPECT_EQ(files[1].size, -1);

    const std::string whole = sealed(good, 2);
    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } refused[] = {
        {"no seal", good, "no seal"},
        {"emptied", "", "no seal"},
        {"cut in its seal", whole.substr(0, whole.size() - 5), "no seal"},
        {"cut at a line's end", good.substr(0, good.find('\n') + 1), "no seal"},
        {"one line gone, the seal kept", whole.substr(good.find('\n') + 1), "its content"},
        {"a figure changed", "6" + whole.substr(1), "its content"},
        {"a wrong count", sealed(good, 3), "its length"},
        {"a line too many for its count", sealed(good + "1 0123456789abcdef data/tiles.dat\n", 2), "its length"},
        {"../x under a good seal", sealed(good + "1 0123456789abcdef ../x\n", 3), "a line"},
        {"a path through .. under a good seal", sealed(good + "1 0123456789abcdef data/../../x\n", 3), "a line"},
        {"an absolute path", sealed(good + "1 0123456789abcdef /etc/passwd\n", 3), "a line"},
        {"a size with letters", sealed(good + "12x 0123456789abcdef data/tiles.dat\n", 3), "a line"},
        {"a negative size", sealed(good + "-5 0123456789abcdef data/tiles.dat\n", 3), "a line"},
        {"no size", sealed(good + " 0123456789abcdef data/tiles.dat\n", 3), "a line"},
        {"no name", sealed(good + "1 0123456789abcdef\n", 3), "a line"},
        {"- - for a name other than the list's own", sealed(good + "- - gfx/chips/ball.png\n", 3), "a line"},
        {"- for the size of another file", sealed(good + "- 0123456789abcdef data/tiles.dat\n", 3), "a line"},
        {"- for the mark of another file", sealed(good + "1 - data/tiles.dat\n", 3), "a line"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        coretest::writeBytes(list, c.bytes);
        EXPECT_EXIT(
            {
                ::dup2(2, 1);
                readShippedList(folder);
                std::_Exit(3);
            },
            testing::ExitedWithCode(255),
            std::string("is not as shipped \\(") + c.why +
                "\\)\n(.|\n)*The game cannot read one of its own files \\(shipped\\.txt\\)");
    }
}

}  // namespace
