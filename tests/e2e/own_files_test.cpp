// The game's own files under X: the next stage's jigsaw failing as the child
// leaves a finished dog stage, and a shipped file missing at the start.
// Pictures kept beside the test: e2e_stage_jigsaw_unreadable.png and
// e2e_start_file_missing.png (the boxes).
#include "core/ownfiles.h"
#include "game_run.h"

#include <map>
#include <sstream>

namespace {

using namespace e2e;

class OwnFilesRun : public GameRun {
protected:
    fs::path dir;   // the player's profile folder

    void openMenu() {
        start();
        waitForLine("Player button: Hi, jo!", 180s);
        waitForLine("Main menu ready", 60s);
    }
    std::string saved() const { return readFile(dir / "profile.dat"); }
};

// Jo has put stage 1's jigsaw together (all nine pieces) and stands on dog
// 1's stage, level 7 next. As Play closes the stage, stage 2's jigsaw file
// fails to read (a read error, once): a box tells it, and the game ends with
// status 255 having saved nothing of the stage half begun. The next start,
// the disk mended, comes back to dog 1's stage, and from there the gallery
// shows dog 1 joining it, and dog 2's stage follows.
TEST_F(OwnFilesRun, TheNextStagesJigsawFailingAsTheDogStageClosesIsToldAndTheStageComesBack) {
    dir = onlyPlayerJo();
    const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
    std::string pieces = "\tactivePuzzles {\n\t\ti = 9\n";
    for (int k = 1; k <= 9; ++k) pieces += "\t\tpuzzle" + std::to_string(k) + " = " + std::to_string(k) + "\n";
    std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"jo\"\n\tgameMode = \"RELAXED\"\n\tnrLevelu = 7\n"
                                          "\tnrStage = 1\n\tscore = 16200\n\tgameType = \"UBIERANIE\"\n\tulozone = 1\n"
                                          "\tquestLevel = 1\n"
                                       << pieces << "\t}\n}\n";
    fs::copy_file(bin / "levels/quest/level007.lvl", dir / "questlevel.lvl");
    extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB},
                {"FILE_FAULTS_EIO_AT", "puzzleLevel-2.dat:2"},   // the start's look is the first
                {"BRINDLEMOOR_NO_DIALOGS", "0"}};
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Dog stage: dog 1");
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(3000ms);   // the cover lifts
    const std::string box = "Desktop box: The game cannot read one of its own files (puzzleLevel-2.dat)";
    clickUntil(904, 734, box);   // the stage's play button
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1000ms);   // only for the picture: the box drawn
    EXPECT_TRUE(grabDisplay(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_stage_jigsaw_unreadable.png"));
    EXPECT_EQ(endBy([&] { return sendKeyTo(child, XK_Return); }, "Enter on the box"), 255);
    EXPECT_NE(readFile(tmp / "stderr.txt").find("Error reading from stream"), std::string::npos);
    std::string after = saved();
    EXPECT_NE(after.find("nrStage = 1\n"), std::string::npos) << after;
    EXPECT_NE(after.find("gameType = \"UBIERANIE\""), std::string::npos) << after;
    EXPECT_EQ(after.find("dog1 = "), std::string::npos) << "a dog given:\n" << after;

    extraEnv.clear();
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Dog stage: dog 1");
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(3000ms);   // the cover lifts
    clickUntil(904, 734, "Gallery: 20 dogs, one revealed");
    if (HasFatalFailure()) return;
    waitForLine("Gallery ready", 60s);
    if (HasFatalFailure()) return;
    clickUntil(924, 606, "Dog stage: dog 2");   // the gallery's play button
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Desktop box:"), 0u) << out();
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    after = saved();
    EXPECT_NE(after.find("nrStage = 2\n"), std::string::npos) << after;
    EXPECT_NE(after.find("nrLevelu = 7\n"), std::string::npos) << after;
    EXPECT_NE(after.find("score = 16200\n"), std::string::npos) << after;
    EXPECT_NE(after.find("dogies {\n\t\ti = 1\n\t\tdog1 = 1\n"), std::string::npos) << after;
}

// Rex's stored board: kinds 1 to 6 with no run, and one swap, (row 2,
// column 0) with (row 3, column 0), that lines up three 1s over the golden
// tile and wins the level.
const std::string kRexBoard = oneSwapLevel("1 1 1 1 1 1", "5 6 1 2 2 4");

// A copy of the game's folder (the game's executable and every shipped
// file) with data/chips.dat missing, then emptied, and Rex, at level 5 on a
// stored board with its copy: each start shows the box naming chips.dat,
// and once it is closed, or a SIGTERM comes under it, the game ends with
// status 255, Rex's files as they were to the byte. With the file back the
// next start plays the stored board, chips and all: its winning swap is the
// first move offered, and made as a child makes it, it wins the level.
TEST_F(OwnFilesRun, AMissingOrEmptiedChipKindsFileIsToldAtTheStartAndTheStoredBoardWaitsForIt) {
    const fs::path bin = BRINDLEMOOR_RUNTIME_DIR, game = gameFolderWithout("data/chips.dat");
    const fs::path user = tmp / "xdg" / "Brindlemoor";
    dir = profiles() / "82-69-88-";
    fs::create_directories(dir);
    fs::create_directories(user / "Data");
    std::ofstream(settings()) << "settings {\n\tfullScreen = 0\n\tmusicVolume = 0.3\n\tsoundVolume = 0.5\n}\n";
    for (const std::string copy : {"", ".bak"}) {
        std::ofstream(profiles() / ("profiles.dat" + copy))
            << "Profiles {\n\ti = 1\n\tActProfile = \"82-69-88-\"\n\tProfile1 = \"Rex\", \"82-69-88-\"\n}\n";
        std::ofstream(dir / ("profile.dat" + copy))
            << "Profile {\n\tname = \"Rex\"\n\tgameMode = \"RELAXED\"\n\tnrLevelu = 5\n\tnrStage = 1\n"
               "\tgameType = \"MAIN-GAME\"\n\tquestLevel = 1\n}\n";
        std::ofstream(dir / ("questlevel.lvl" + copy)) << kRexBoard;
    }
    const auto before = filesUnder(user);

    struct Case {
        const char* name;
        bool emptied, bySignal;
    };
    for (const Case& c : {Case{"missing", false, false}, Case{"emptied", true, false},
                          Case{"emptied, a SIGTERM under the box", true, true}}) {
        SCOPED_TRACE(c.name);
        const bool emptied = c.emptied;
        if (emptied) std::ofstream(game / "data/chips.dat") << "";
        extraEnv = {{"BRINDLEMOOR_NO_DIALOGS", "0"}};
        start();
        waitForLine("Desktop box: The game cannot read one of its own files (chips.dat)", 180s);
        if (HasFatalFailure()) return;
        std::this_thread::sleep_for(1000ms);   // only for the picture: the box drawn
        if (!emptied) {
            EXPECT_TRUE(grabDisplay(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_start_file_missing.png"));
        }
        // A logout under the box ends the game as the box's OK does.
        if (c.bySignal) EXPECT_EQ(endBy([&] { return ::kill(child, SIGTERM) == 0; }, "SIGTERM"), 255);
        else EXPECT_EQ(endBy([&] { return sendKeyTo(child, XK_Return); }, "Enter on the box"), 255);
        EXPECT_NE(out().find("Game file " + (game / "data/chips.dat").string() + " cannot be read"),
                  std::string::npos)
            << out();
        EXPECT_EQ(count("Resource folder: " + game.string() + "/"), 1u) << out();
        EXPECT_EQ(filesUnder(user), before);
    }

    fs::remove(game / "data/chips.dat");
    fs::create_symlink(bin / "data/chips.dat", game / "data/chips.dat");
    extraEnv.clear();
    start();
    waitForLine("Player button: Hi, Rex!", 180s);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    continueQuestUntil("Game screen: level 5");
    if (HasFatalFailure()) return;
    waitForLine("Move: ", 60s);
    if (HasFatalFailure()) return;
    const auto moves = printedMoves();
    ASSERT_FALSE(moves.empty());
    // The middles of cells (0, 2) and (0, 3) of a six by six board.
    EXPECT_EQ(moves.front(), (std::array<int, 4>{366, 238 + 2 * 56, 366, 238 + 3 * 56}));
    const auto& m = moves.front();
    clickAt(child, m[0], m[1]);
    std::this_thread::sleep_for(250ms);
    clickAt(child, m[2], m[3]);
    waitForLine("Level 5 won", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Desktop box:"), 0u) << out();
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    EXPECT_GE(waitForEnd(60s), 0);
}

}  // namespace
