// A jigsaw piece's picture not as shipped (one byte changed at its size, or
// another shipped picture of the same size in its place, as a link or a
// copy gone wrong leaves it) after a start whose check passed: Rex's stored
// jigsaw is read by the pieces' pictures, and the picture is told by name
// before the jigsaw is judged by it. Rex's files stay byte for byte; nothing
// of his is kept aside as damaged. With the picture as shipped, the same
// read finds his jigsaw whole.
#include "jigsaw_fixture.h"

#include "core/ownfiles.h"
#include "profiles/profile.h"

#include "shipped_files.h"

#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using shipped_test::readAll;

class JigsawPictures : public JigsawTest {
protected:
    fs::path work, rex;
    std::vector<ShippedFile> list;
    std::string savedBdir = bdir;

    void SetUp() override {
        JigsawTest::SetUp();
        work = tmp / "work";
        rex = tmp / "user" / "Profiles" / "82-69-88-";
        const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
        list = readShippedList(bin.string() + "/");
        for (const ShippedFile& f : list) {
            fs::create_directories((work / f.name).parent_path());
            fs::create_symlink(bin / f.name, work / f.name);
        }
        // Every piece of the first dog's jigsaw collected and placed.
        fs::create_directories(rex);
        std::string active;
        for (int k = 1; k <= 9; ++k) active += "\t\tpuzzle" + std::to_string(k) + " = " + std::to_string(k) + "\n";
        std::ofstream(rex / "profile.dat") << "Profile {\n\tname = \"Rex\"\n\tnrLevelu = 5\n\tnrStage = 1\n"
                                              "\tpuzzleLevel = 1\n\tactivePuzzles {\n\t\ti = 9\n" + active + "\t}\n}\n";
        std::string jigsaw = readAll(bin / "data/PuzzleLevels/puzzleLevel-1.dat");
        for (size_t at; (at = jigsaw.find("active = 0")) != std::string::npos;) jigsaw[at + 9] = '1';
        std::ofstream(rex / "puzzleLevel.dat", std::ios::binary) << jigsaw;
    }
    void TearDown() override {
        bdir = savedBdir;
        JigsawTest::TearDown();
    }

    std::map<std::string, std::string> rexFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(rex)) files[e.path().filename().string()] = readAll(e.path());
        return files;
    }

    // In the child: the working folder is the game's, checked at its start
    // as the game checks it; Rex's profile is read as the game reads it.
    void readRex() {
        ::dup2(2, 1);
        bdir = work.string() + "/";
        bindOwnFolder(&bdir);
        plat::onExit([] {
            for (const auto& m : plat::headless::messages()) std::fprintf(stderr, "\nbox: %s\n", m.c_str());
        });
        checkOwnFiles(bdir);
        wireShippedDogJigsaws();
        auto p = loadProfile((rex / "profile.dat").string());
        int placed = 0;
        for (const auto& piece : p->puzzleLevel->allPuzzles) placed += piece->aktywny;
        std::fprintf(stderr, "pieces placed: %d\n", placed);
        std::_Exit(3);
    }
};

TEST_F(JigsawPictures, APieceNotAsShippedIsToldByNameBeforeRexsJigsawIsJudged) {
    EXPECT_EXIT(readRex(), testing::ExitedWithCode(3), "pieces placed: 9\n");
    const auto before = rexFiles();
    ASSERT_EQ(before.size(), 2u);

    const std::string piece = "gfx/puzzles/dog-01/jig-03.png";
    int64_t size = -1;
    for (const ShippedFile& f : list)
        if (f.name == piece) size = f.size;
    std::string other;
    for (const ShippedFile& f : list)
        if (f.size == size && f.name != piece && plat::extractExt(f.name) == "png") other = f.name;
    ASSERT_NE(other, "") << "no other shipped picture the size of " << piece;
    std::string changed = readAll(work / piece);
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 0x20);

    for (const std::string& bytes : {readAll(work / other), changed}) {
        SCOPED_TRACE(bytes == changed ? "one byte changed" : other + " in its place");
        fs::remove(work / piece);
        std::ofstream(work / piece, std::ios::binary) << bytes;
        EXPECT_EXIT(readRex(), testing::ExitedWithCode(255),
                    "Game file [^\n]*jig-03\\.png cannot be read \\(not as shipped\\)\n.*\nbox: The game cannot read "
                    "one of its own files \\(jig-03\\.png\\), so it has to close\\.[^/\n]*\n$");
        EXPECT_EQ(rexFiles(), before);
        fs::remove(work / piece);
        fs::create_symlink(fs::path(BRINDLEMOOR_RUNTIME_DIR) / piece, work / piece);
    }
}

}  // namespace
