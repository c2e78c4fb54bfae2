// The door every whole-file read goes through: a file the shipped table
// lists is read only as it was shipped, whether its path is the listed name
// under the install, the install reached through a link, a folder link
// inside the install, or the name in other letter case (here, on a disk
// that tells case apart, resolved by resolvePath or looked up as a disk
// that ignores case would have it); a shipped file may itself be a link.
// Any other file, a namesake in other letter case among them, reads as before.
#include "fixture.h"

#include <array>
#include <atomic>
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
    fs::create_directory_symlink("gfx", install / "skins");
    const std::vector<std::pair<std::string, plat::ShippedBytes>> table = {
        {"gfx/Chip.png", {13, plat::contentMark("picture bytes")}},
        {"data/table.dat", {5, plat::contentMark("table")}},
        {"data/linked.dat", {17, plat::contentMark("shipped elsewhere")}},
    };
    const std::string link = dir + "/via link/";
    plat::bindShippedFiles(link, table);

    const std::string inside = install.string() + "/";
    const std::vector<std::string> chip = {link + "gfx/Chip.png",   inside + "gfx/Chip.png",
                                           link + "GFX/chip.PNG",   link + "data/../gfx/Chip.png",
                                           link + "skins/Chip.png", inside + "Skins/chip.png"};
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

// Where a name differs from the listed one only in letter case: the disk
// here tells case apart, so a disk that ignores it is stood in for by what
// the lookup sees there (the very file under another name, a path spelled
// otherwise than the folder holds it).
TEST_F(Door, ANameInOtherLetterCaseIsTheListedFileUnlessItIsAFileOfItsOwn) {
    const fs::path root = fs::path(dir) / "game";
    put(root / "data" / "table.dat", "table");
    put(root / "data" / "Table.dat", "a designer's own");
    fs::create_hard_link(root / "data" / "table.dat", root / "data" / "TABLE.DAT");
    plat::bindShippedFiles(root.string(), {{"data/table.dat", {5, plat::contentMark("table")}},
                                           {"gfx/gui/mainGame/linia.png", {4, plat::contentMark("line")}}});
    const std::string r = root.string() + "/";
    struct Case {
        std::string path, listed;
    };
    const Case cases[] = {
        {"data/TABLE.DAT", "data/table.dat"},   // the same file, under another name
        {"data/Table.dat", ""},                  // a file of its own
        // Not there at all, so no walk of the folders spells them as listed.
        {"gfx/gui/maingame/linia.png", "gfx/gui/mainGame/linia.png"},
        {"GFX/GUI/MAINGAME/LINIA.PNG", "gfx/gui/mainGame/linia.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::shippedName(r + c.path), c.listed) << c.path;

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::loadBytes(r + "data/TABLE.DAT", bytes));
    put(root / "data" / "table.dat", "tablE");
    plat::ReadErrors errors;
    EXPECT_FALSE(plat::loadBytes(r + "data/TABLE.DAT", bytes));
    EXPECT_EQ(errors.why(r + "data/TABLE.DAT"), "not as shipped");
    EXPECT_EQ(plat::whyUnreadable(r + "data/TABLE.DAT"), "not as shipped");
    EXPECT_TRUE(plat::loadBytes(r + "data/Table.dat", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "a designer's own");
}

// Reads on other threads while tables that disagree are bound in turn: each
// read is judged by one table whole, the one that lists the file as it is
// (read, its bytes) or one that lists it otherwise (not as shipped).
TEST_F(Door, ReadsOnOtherThreadsWhileTheTableIsBoundAgain) {
    put(fs::path(dir) / "a.dat", "shipped");
    using Table = std::vector<std::pair<std::string, plat::ShippedBytes>>;
    const Table tables[] = {{{"a.dat", {7, plat::contentMark("shipped")}}},
                            {{"a.dat", {7, plat::contentMark("shipPed")}}},
                            {{"a.dat", {8, plat::contentMark("shipped!")}}}};
    constexpr int kReaders = 4;
    std::atomic<int> reads{0};
    std::atomic<bool> done{false};
    // Per reader: read as shipped, refused as not as shipped, anything else.
    std::vector<std::array<int, 3>> answers(kReaders, {0, 0, 0});
    std::vector<std::thread> readers;
    for (int t = 0; t < kReaders; ++t)
        readers.emplace_back([&, t] {
            const std::string p = dir + "/a.dat";
            std::vector<uint8_t> bytes;
            while (!done) {
                plat::ReadErrors errors;
                const bool ok = plat::loadBytes(p, bytes);
                if (ok && std::string(bytes.begin(), bytes.end()) == "shipped" && !errors.any())
                    ++answers[size_t(t)][0];
                else if (!ok && bytes.empty() && errors.why(p) == "not as shipped")
                    ++answers[size_t(t)][1];
                else
                    ++answers[size_t(t)][2];
                ++reads;
            }
        });
    for (int k = 0; k < 300; ++k) {
        plat::bindShippedFiles(dir, tables[k % 3]);
        // One read more than there are readers has begun after this bind.
        const int from = reads;
        while (reads < from + kReaders + 1) std::this_thread::yield();
    }
    done = true;
    for (auto& r : readers) r.join();
    std::array<int, 3> total{0, 0, 0};
    for (const auto& a : answers)
        for (size_t k = 0; k < 3; ++k) total[k] += a[k];
    EXPECT_GT(total[0], 0);
    EXPECT_GT(total[1], 0);
    EXPECT_EQ(total[2], 0);
}

}  // namespace
