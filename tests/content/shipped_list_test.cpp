// The list of shipped files the assembly writes: exactly what it put in the
// folder, as res/ holds it now, each file weighed and marked as it is there.
#include "core/ownfiles.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> names(const fs::path& bin) {
    std::vector<std::string> out;
    for (const ShippedFile& f : readShippedList(bin.string() + "/")) {
        if (f.name == SHIPPED_LIST) {
            EXPECT_EQ(f.size, -1);
        } else {
            EXPECT_EQ(f.size, int64_t(fs::file_size(bin / f.name))) << f.name;
            EXPECT_EQ(f.mark, plat::fileMark((bin / f.name).string())) << f.name;
        }
        out.push_back(f.name);
    }
    return out;
}

// The assembly of tmp/res into tmp/bin, fonts as tmp/fonts.map names them,
// and the list's writer after it, as the build runs them.
std::string assembly(const fs::path& tmp) {
    return std::string("'") + BRINDLEMOOR_CMAKE + "' -DSRC='" + (tmp / "res").string() + "' -DDST='" +
           (tmp / "bin").string() + "' -DFONT_MAP='" + (tmp / "fonts.map").string() + "' -DLIST=" + SHIPPED_LIST +
           " -P '" + BRINDLEMOOR_ASSEMBLE + "' >/dev/null 2>&1 && '" + BRINDLEMOOR_SHIPLIST + "' '" +
           (tmp / "bin").string() + "' " + SHIPPED_LIST;
}

// A resource folder with a table, a script and a source picture (neither
// shipped), and a font from elsewhere; assembled, then assembled again once
// a table is taken out of it. The folder keeps what the assembly never put
// there (a level a designer saved beside the others).
TEST(ShippedList, NamesExactlyWhatTheAssemblyPutsThereAndGoesWithWhatNoLongerShips) {
    const fs::path tmp = fs::temp_directory_path() / ("brindlemoor-shipped-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    const fs::path res = tmp / "res", bin = tmp / "bin";
    fs::create_directories(res / "data");
    fs::create_directories(res / "gfx" / "_src");
    std::ofstream(res / "data" / "chips.dat") << "chips";
    std::ofstream(res / "data" / "tiles.dat") << "tiles";
    std::ofstream(res / "data" / "make.py") << "script";
    std::ofstream(res / "gfx" / "_src" / "dog.xcf") << "source";
    std::ofstream(tmp / "system.ttf") << "font";
    std::ofstream(tmp / "fonts.map") << "# fonts\ngfx/fonts/Main.ttf " << (tmp / "system.ttf").string() << "\n";
    const std::string assemble = assembly(tmp);

    ASSERT_EQ(std::system(assemble.c_str()), 0);
    EXPECT_EQ(names(bin),
              (std::vector<std::string>{"data/chips.dat", "data/shipped.txt", "data/tiles.dat", "gfx/fonts/Main.ttf"}));
    EXPECT_FALSE(fs::exists(bin / (std::string(SHIPPED_LIST) + ".names")));

    fs::remove(res / "data" / "tiles.dat");
    std::ofstream(bin / "data" / "level200.lvl") << "a designer's";
    ASSERT_EQ(std::system(assemble.c_str()), 0);
    EXPECT_EQ(names(bin), (std::vector<std::string>{"data/chips.dat", "data/shipped.txt", "gfx/fonts/Main.ttf"}));
    EXPECT_FALSE(fs::exists(bin / "data" / "tiles.dat"));
    EXPECT_TRUE(fs::exists(bin / "data" / "level200.lvl"));
    EXPECT_TRUE(fs::exists(bin / "gfx" / "fonts" / "Main.ttf"));
    fs::remove_all(tmp);
}

// What an editor leaves beside a level being edited (its lock link, a link
// to nowhere; a swap file; a backup) is not shipped, and the assembly goes
// on. A build stopped part-way (a file it cannot put in place) never leaves
// a list that names the files as they were before it: every file the list
// names is as the list says. Mended, the next build ships it all.
TEST(ShippedList, AnEditorsLeftoversAreNotShippedAndAStoppedBuildLeavesNoListOfFilesAsTheyWere) {
    const fs::path tmp = fs::temp_directory_path() / ("brindlemoor-leftovers-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    const fs::path res = tmp / "res", bin = tmp / "bin";
    fs::create_directories(res / "data");
    fs::create_directories(res / "levels" / "quest");
    std::ofstream(res / "data" / "chips.dat") << "chips";
    std::ofstream(res / "data" / "tiles.dat") << "tiles";
    std::ofstream(res / "levels" / "quest" / "level005.lvl") << "level";
    fs::create_symlink("designer@host.4242:1765000000", res / "levels" / "quest" / ".#level005.lvl");
    std::ofstream(res / "levels" / "quest" / ".level005.lvl.swp") << "swap";
    std::ofstream(res / "levels" / "quest" / "level005.lvl~") << "backup";
    std::ofstream(res / "levels" / "quest" / "#level005.lvl#") << "autosave";
    std::ofstream(tmp / "fonts.map") << "# no fonts\n";
    const std::string assemble = assembly(tmp);
    const std::vector<std::string> all = {"data/chips.dat", "data/shipped.txt", "data/tiles.dat",
                                          "levels/quest/level005.lvl"};

    ASSERT_EQ(std::system(assemble.c_str()), 0);
    EXPECT_EQ(names(bin), all);
    EXPECT_FALSE(fs::exists(bin / "levels" / "quest" / "level005.lvl~"));

    // chips.dat changed; tiles.dat cannot be put in place (a folder holds its name).
    std::ofstream(res / "data" / "chips.dat") << "chips, changed";
    std::ofstream(res / "data" / "tiles.dat") << "tiles, changed";
    fs::remove(bin / "data" / "tiles.dat");
    fs::create_directories(bin / "data" / "tiles.dat");
    EXPECT_NE(std::system(assemble.c_str()), 0);
    if (fs::exists(bin / SHIPPED_LIST)) names(bin);   // each file as the list says

    fs::remove_all(bin / "data" / "tiles.dat");
    ASSERT_EQ(std::system(assemble.c_str()), 0);
    EXPECT_EQ(names(bin), all);
    EXPECT_FALSE(fs::exists(bin / (std::string(SHIPPED_LIST) + ".was")));
    fs::remove_all(tmp);
}

}  // namespace
