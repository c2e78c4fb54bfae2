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
    const std::string assemble = std::string("'") + BRINDLEMOOR_CMAKE + "' -DSRC='" + res.string() + "' -DDST='" +
                                 bin.string() + "' -DFONT_MAP='" + (tmp / "fonts.map").string() + "' -DLIST=" +
                                 SHIPPED_LIST + " -P '" + BRINDLEMOOR_ASSEMBLE + "' >/dev/null && '" +
                                 BRINDLEMOOR_SHIPLIST + "' '" + bin.string() + "' " + SHIPPED_LIST;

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

}  // namespace
