// The game's own files under X: the next stage's jigsaw failing as the child
// leaves a finished dog stage. Picture kept beside the test:
// e2e_stage_jigsaw_unreadable.png (the box).
#include "game_run.h"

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
                {"FILE_FAULTS_EIO_AT", "puzzleLevel-2.dat:1"},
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

}  // namespace
