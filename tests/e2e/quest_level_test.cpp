// A quest level cut at half (a copy that stopped, a disk filling up) under
// X: the game reads it as Rex moves on from a won level and tells it by name,
// and nothing of it is played or credited. Picture kept beside the test:
// e2e_quest_level_damaged.png (the box).
#include "core/ownfiles.h"
#include "game_run.h"

#include <map>
#include <regex>

namespace {

using namespace e2e;

class QuestLevelRun : public GameRun {
protected:
    fs::path dir;   // Rex's profile folder
    std::string saved() const { return readFile(dir / "profile.dat"); }
    void openMenu() {
        start();
        waitForLine("Player button: Hi, Rex!", 180s);
        waitForLine("Main menu ready", 60s);
    }
};

// A copy of the game's folder whose level006.lvl holds only its first half,
// and Rex at level 5 on a stored board that one swap wins. Level 5 won, the
// won screen's OK brings a box naming level006.lvl; once it is answered the
// game ends with status 255, level 6 never played nor credited, Rex's files
// as the won screen left them. With the file back, the next start plays
// level 6, and Rex holds it with the score the won screen showed.
TEST_F(QuestLevelRun, AQuestLevelCutAtHalfIsToldByNameAfterTheWonScreenAndNeverPlayed) {
    const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
    const std::string cut = "levels/quest/level006.lvl";
    const fs::path game = gameFolderWithout(cut);
    const std::string whole = readFile(bin / cut);
    ASSERT_GT(whole.size(), 100u);
    std::ofstream(game / cut, std::ios::binary) << whole.substr(0, whole.size() / 2);

    const fs::path user = tmp / "xdg" / "Brindlemoor";
    dir = profiles() / "82-69-88-";
    fs::create_directories(dir);
    std::ofstream(profiles() / "profiles.dat")
        << "Profiles {\n\ti = 1\n\tActProfile = \"82-69-88-\"\n\tProfile1 = \"Rex\", \"82-69-88-\"\n}\n";
    std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"Rex\"\n\tgameMode = \"RELAXED\"\n\tnrLevelu = 5\n"
                                          "\tnrStage = 1\n\tscore = 16200\n\tgameType = \"MAIN-GAME\"\n"
                                          "\tquestLevel = 1\n}\n";
    std::ofstream(dir / "questlevel.lvl") << oneSwapLevel("1 1 1 1 1 1", "5 6 1 2 2 4");

    extraEnv = {{"BRINDLEMOOR_NO_DIALOGS", "0"}};
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Game screen: level 5");
    if (HasFatalFailure()) return;
    waitForLine("Move: ", 60s);
    if (HasFatalFailure()) return;
    const auto m = printedMoves().front();   // the winning swap
    clickAt(child, m[0], m[1]);
    std::this_thread::sleep_for(250ms);
    clickAt(child, m[2], m[3]);
    waitForLine("Won screen: level total ", 120s);
    if (HasFatalFailure()) return;
    std::smatch found;
    const std::string text = out();
    ASSERT_TRUE(std::regex_search(text, found, std::regex("Won screen: level total \\d+, score (\\d+),"))) << text;
    const std::string shown = found[1];
    ASSERT_GT(std::stoi(shown), 16200);

    const std::string box = "Desktop box: The game cannot read one of its own files (level006.lvl)";
    ASSERT_TRUE(clickWonScreenOkUntil(box)) << out();
    const auto wonScreenLeft = filesUnder(user);
    std::this_thread::sleep_for(1000ms);   // only for the picture: the box drawn
    EXPECT_TRUE(grabDisplay(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_quest_level_damaged.png"));
    EXPECT_EQ(endBy([&] { return sendKeyTo(child, XK_Return); }, "Enter on the box"), 255);
    EXPECT_NE(out().find("level006.lvl is damaged: "), std::string::npos) << out();
    EXPECT_EQ(count("credited without its won screen"), 0u) << out();
    EXPECT_EQ(count("Game screen: level 6"), 0u) << out();
    EXPECT_EQ(count("Game screen: level 7"), 0u) << out();
    EXPECT_EQ(filesUnder(user), wonScreenLeft);
    std::string after = saved();
    EXPECT_NE(after.find("nrLevelu = 5\n"), std::string::npos) << after;
    EXPECT_NE(after.find("creditedLevel = 5\n"), std::string::npos) << after;
    EXPECT_NE(after.find("score = " + shown + "\n"), std::string::npos) << after;

    fs::remove(game / cut);
    fs::create_symlink(bin / cut, game / cut);
    extraEnv.clear();
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Game screen: level 6");
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Desktop box:"), 0u) << out();
    EXPECT_EQ(count("Level 5 won"), 0u) << out();
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    after = saved();
    EXPECT_NE(after.find("nrLevelu = 6\n"), std::string::npos) << after;
    EXPECT_NE(after.find("creditedLevel = 5\n"), std::string::npos) << after;
    EXPECT_NE(after.find("score = " + shown + "\n"), std::string::npos) << after;
}

}  // namespace
