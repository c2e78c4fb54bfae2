// A player's stored board and jigsaw while one of the game's own definitions
// (chip, bonus, tile and frame kinds, a jigsaw's picture) is missing or
// cannot be read: told as the game's own file, never judged against what
// did not load. Both copies stay byte for byte, nothing is kept aside, and
// the next start with the file back plays them as they were.
#include "jigsaw_fixture.h"

#include "board/gamebase.h"
#include "board/seams.h"
#include "profiles/profile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::directory_iterator(dir)) all[e.path().filename().string()] = bytesOf(e.path());
    return all;
}

bool endsWith(const std::string& path, const std::string& tail) {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

class HeldFiles : public JigsawTest {
protected:
    TM3GameBase engine;
    fs::path dir;

    void SetUp() override {
        JigsawTest::SetUp();
            wireShippedDogJigsaws();
        boardGame().engine = [this]() -> TM3GameBase* { return &engine; };
        dir = tmp / "user" / "Profiles" / "Rex";
    }
    void TearDown() override {
        plat::savetest::gone = nullptr;
        plat::savetest::readFault = nullptr;
        resetBoardGame();
        profileHooks = TProfileHooks{};
        JigsawTest::TearDown();
    }

    // Rex at level 5 with a stored board and the stage-1 jigsaw, every piece
    // collected and laid out where a shuffle put them, each in two copies.
    void storeRex() {
        fs::create_directories(dir);
        testing::internal::CaptureStdout();
        engine.loadBoardData(bdir);
        auto board = loadLevel(bdir + "levels/quest/level005.lvl", &engine);
        ASSERT_TRUE(board->save((dir / "questlevel.lvl").string()));
        auto jigsaw = loadPuzzleLevel(bdir + dogJigsawFile(1), 1);
        for (auto& p : jigsaw->allPuzzles) p->aktywny = 1;
        ASSERT_TRUE(jigsaw->save((dir / "puzzleLevel.dat").string()));
        // As a save after a visit leaves it: places read back whole.
        jigsaw = loadPuzzleLevel((dir / "puzzleLevel.dat").string(), 0);
        ASSERT_TRUE(jigsaw->save((dir / "puzzleLevel.dat").string()));
        testing::internal::GetCapturedStdout();
        fs::copy_file(dir / "questlevel.lvl", dir / "questlevel.lvl.bak");
        fs::copy_file(dir / "puzzleLevel.dat", dir / "puzzleLevel.dat.bak");
        std::string pieces = "\tactivePuzzles {\n\t\ti = 9\n";
        for (int k = 1; k <= 9; ++k) pieces += "\t\tpuzzle" + std::to_string(k) + " = " + std::to_string(k) + "\n";
        std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"Rex\"\n\tnrLevelu = 5\n\tnrStage = 1\n"
                                              "\tquestLevel = 1\n\tpuzzleLevel = 1\n"
                                           << pieces << "\t}\n}\n";
        fs::copy_file(dir / "profile.dat", dir / "profile.dat.bak");
    }
};

TEST_F(HeldFiles, ADefinitionMissingOrUnreadableIsToldAndTheStoredBoardAndJigsawAreHeld) {
    storeRex();
    if (HasFatalFailure()) return;
    const auto before = filesIn(dir);
    const std::string board = before.at("questlevel.lvl"), jigsaw = before.at("puzzleLevel.dat");
    ASSERT_NE(board.find("\"0 3 3 0 3 4 0\""), std::string::npos) << board;   // chips, tiles and frames stored

    const char* const definitions[] = {"data/chips.dat", "data/bonusy.dat", "data/tiles.dat", "data/frames.dat",
                                       "gfx/puzzles/dog-01/jig-01.png"};
    for (const char* file : definitions)
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(std::string(file) + (missing ? " missing" : " unreadable"));
            const std::string name = fs::path(file).filename().string();
            // The start, as the loading reads the kinds and then the player.
            EXPECT_EXIT(
                {
                    ::dup2(2, 1);   // the notice on standard output, where the test sees it
                    const std::string tail = std::string("/") + file;
                    if (missing) plat::savetest::gone = [tail](const std::string& p) { return endsWith(p, tail); };
                    else plat::savetest::readFault = [tail](const std::string& p) { return endsWith(p, tail) ? EIO : 0; };
                    TM3GameBase fresh;
                    boardGame().engine = [&fresh]() -> TM3GameBase* { return &fresh; };
                    fresh.loadBoardData(bdir);
                    loadProfile((dir / "profile.dat").string());
                    std::_Exit(3);
                },
                testing::ExitedWithCode(255),
                "Notice at exit: The game cannot read one of its own files \\(" + name + "\\)(.|\n)*Error reading from stream");
            EXPECT_EQ(filesIn(dir), before);
        }

    // The next start, every file there: the board and the jigsaw as stored.
    testing::internal::CaptureStdout();
    auto rex = loadProfile((dir / "profile.dat").string());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    ASSERT_TRUE(rex->questLevel);
    ASSERT_TRUE(rex->puzzleLevel);
    ASSERT_TRUE(rex->questLevel->save((tmp / "board.lvl").string()));
    ASSERT_TRUE(rex->puzzleLevel->save((tmp / "jigsaw.dat").string()));
    EXPECT_EQ(bytesOf(tmp / "board.lvl"), board);
    EXPECT_EQ(bytesOf(tmp / "jigsaw.dat"), jigsaw);
    EXPECT_EQ(rex->countActivePuzzles(), 9);
}

// Without the game's kinds a board would lose its chips and frames and read
// as damaged; a board read anyway is not called damaged for a kind unknown
// only because the kinds were not read.
TEST_F(HeldFiles, ABoardReadWithoutItsKindsIsNotCalledDamaged) {
    storeRex();
    if (HasFatalFailure()) return;
    plat::savetest::gone = [](const std::string& p) { return endsWith(p, "/data/tiles.dat"); };
    TM3GameBase without;
    testing::internal::CaptureStdout();
    without.loadBoardData(bdir);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(without.kindsUnread(), bdir + "data/tiles.dat");
    testing::internal::CaptureStdout();
    auto board = levelFromDocument(*loadZCMFile((dir / "questlevel.lvl").string()),
                                   (dir / "questlevel.lvl").string(), &without);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(board->damaged) << board->damage;
    // The kinds read, the same board is whole, and an unknown kind is damage.
    plat::savetest::gone = nullptr;
    without.loadTiles(bdir + "data/tiles.dat");
    EXPECT_EQ(without.kindsUnread(), "");
    std::string text = bytesOf(dir / "questlevel.lvl");
    text.replace(text.find("\"1 1 2 2 2 1 1\""), 15, "\"1 1 9 2 2 1 1\"");
    std::ofstream(tmp / "odd.lvl") << text;
    testing::internal::CaptureStdout();
    auto odd = loadLevel((tmp / "odd.lvl").string(), &without);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(odd->damage, "unknown tile kind 9");
}

// Rex with three pieces collected and no jigsaw stored yet: the stage's own
// jigsaw file failing to read (a failing disk, after the start's look) is
// told by name and ends the game; his pieces are not taken for a jigsaw
// without them, and the next start finds them all.
TEST_F(HeldFiles, TheStagesJigsawFailingToReadIsToldAndTheCollectedPiecesStay) {
    fs::create_directories(dir);
    std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"Rex\"\n\tnrLevelu = 5\n\tnrStage = 1\n"
                                          "\tquestLevel = 0\n\tpuzzleLevel = 0\n\tactivePuzzles {\n\t\ti = 3\n"
                                          "\t\tpuzzle1 = 1\n\t\tpuzzle2 = 2\n\t\tpuzzle3 = 3\n\t}\n}\n";
    fs::copy_file(dir / "profile.dat", dir / "profile.dat.bak");
    const auto before = filesIn(dir);
    EXPECT_EXIT(
        {
            ::dup2(2, 1);
            plat::savetest::readFault = [](const std::string& p) { return endsWith(p, "/puzzleLevel-1.dat") ? EIO : 0; };
            loadProfile((dir / "profile.dat").string());
            std::_Exit(3);
        },
        testing::ExitedWithCode(255),
        "Notice at exit: The game cannot read one of its own files \\(puzzleLevel-1\\.dat\\)");
    EXPECT_EQ(filesIn(dir), before);

    testing::internal::CaptureStdout();
    auto rex = loadProfile((dir / "profile.dat").string());
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(rex->puzzleLevel);
    EXPECT_EQ(rex->countActivePuzzles(), 3);
}
