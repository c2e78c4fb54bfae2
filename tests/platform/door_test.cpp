// The door every whole-file read goes through: a file the shipped table
// lists is read only as it was shipped, however its path reaches it (the
// install through a link, in a folder with spaces and letters beyond ASCII,
// the name in another letter case, a shipped file that is itself a link);
// any other file reads as before.
#include "fixture.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Door = PlatformTest;

void put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST_F(Door, AListedFileReadsOnlyAsShippedHoweverItsPathReachesIt) {
    const fs::path install = fs::path(dir) / "Mes jeux ä ö" / "game";
    put(install / "gfx" / "Chip.png", "picture bytes");
    put(install / "data" / "table.dat", "table");
    put(install / "data" / "mine.dat", "a designer's own");
    put(fs::path(dir) / "elsewhere" / "shipped.dat", "shipped elsewhere");
    fs::create_symlink(fs::path(dir) / "elsewhere" / "shipped.dat", install / "data" / "linked.dat");
    fs::create_directory_symlink(install, fs::path(dir) / "via link");
    const std::vector<std::pair<std::string, plat::ShippedBytes>> table = {
        {"gfx/Chip.png", {13, plat::contentMark("picture bytes")}},
        {"data/table.dat", {5, plat::contentMark("table")}},
        {"data/linked.dat", {17, plat::contentMark("shipped elsewhere")}},
    };
    const std::string link = dir + "/via link/";
    plat::bindShippedFiles(link, table);

    const std::string inside = install.string() + "/";
    const std::vector<std::string> chip = {link + "gfx/Chip.png", inside + "gfx/Chip.png", link + "GFX/chip.PNG",
                                           link + "data/../gfx/Chip.png"};
    for (const std::string& p : chip) EXPECT_EQ(plat::shippedName(p), "gfx/Chip.png") << p;
    EXPECT_EQ(plat::shippedName(link + "data/linked.dat"), "data/linked.dat");
    EXPECT_EQ(plat::shippedName(link + "data/mine.dat"), "");
    EXPECT_EQ(plat::shippedName(dir + "/elsewhere/shipped.dat"), "");

    std::vector<uint8_t> bytes;
    for (const std::string& p : chip) EXPECT_TRUE(plat::loadBytes(p, bytes)) << p;
    EXPECT_TRUE(plat::loadBytes(link + "data/linked.dat", bytes));
    EXPECT_EQ(plat::whyUnreadable(link + "gfx/Chip.png"), "");

    // One byte changed at its size, cut, made longer: not as shipped at every path.
    for (const std::string changed : {"picture bytez", "picture", "picture bytes!"}) {
        SCOPED_TRACE(changed);
        put(install / "gfx" / "Chip.png", changed);
        for (const std::string& p : chip) {
            plat::ReadErrors errors;
            EXPECT_FALSE(plat::loadBytes(p, bytes)) << p;
            EXPECT_TRUE(bytes.empty());
            EXPECT_EQ(errors.why(p), "not as shipped") << p;
            EXPECT_EQ(plat::whyUnreadable(p), "not as shipped") << p;
        }
    }
    // Text, a file's mark, and the files the table does not list.
    put(install / "data" / "table.dat", "tablE");
    bool ok = true;
    EXPECT_EQ(plat::loadText(link + "data/table.dat", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(plat::fileMark(link + "data/table.dat"), "");
    put(install / "data" / "mine.dat", "changed by the designer");
    EXPECT_TRUE(plat::loadBytes(link + "data/mine.dat", bytes));
    put(fs::path(dir) / "elsewhere" / "shipped.dat", "changed elsewhere");
    EXPECT_FALSE(plat::loadBytes(link + "data/linked.dat", bytes));
    EXPECT_TRUE(plat::loadBytes(dir + "/elsewhere/shipped.dat", bytes));

    // Unbound, every file reads as it is.
    plat::bindShippedFiles("", {});
    EXPECT_TRUE(plat::loadBytes(link + "gfx/Chip.png", bytes));
    EXPECT_EQ(plat::shippedName(link + "gfx/Chip.png"), "");
}

// Reads on other threads while the table is bound again: each read takes
// the table of its moment, whole.
TEST_F(Door, ReadsOnOtherThreadsWhileTheTableIsBoundAgain) {
    put(fs::path(dir) / "a.dat", "shipped");
    const std::vector<std::pair<std::string, plat::ShippedBytes>> table = {{"a.dat", {7, plat::contentMark("shipped")}}};
    plat::bindShippedFiles(dir, table);
    std::vector<std::thread> readers;
    std::vector<int> failed(4, 0);
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            std::vector<uint8_t> bytes;
            for (int k = 0; k < 200; ++k) failed[size_t(t)] += !plat::loadBytes(dir + "/a.dat", bytes);
        });
    for (int k = 0; k < 200; ++k) plat::bindShippedFiles(dir, table);
    for (auto& r : readers) r.join();
    EXPECT_EQ(failed, std::vector<int>(4, 0));
}

}  // namespace
