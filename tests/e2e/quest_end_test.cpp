// The end of the quest under X: a closing story cut short comes back, a key
// pressed on the screen before the end credits does not cut them short, and
// a new quest after a finished one asks before the gallery's dogs go home.
// Pictures kept beside the test: e2e_quest_credits.png (the credits),
// e2e_quest_again.png (the question), e2e_quest_modes.png (the mode box).
#include "game_run.h"

#include <regex>

namespace {

class QuestEnd : public e2e::GameRun {
protected:
    fs::path dir;   // the player's profile folder

    // A player "jo" with `dogs` dogs in the gallery and `fields` (profile
    // entries) as given; the quest level file stored when `level` is set.
    void player(int dogs, const std::string& fields, const char* level = nullptr) {
        dir = onlyPlayerJo();
        std::string prof = "Profile {\n\tname = \"jo\"\n\tgameMode = \"RELAXED\"\n" + fields + "\tdogies {\n\t\ti = " +
                           std::to_string(dogs) + "\n";
        for (int k = 1; k <= dogs; ++k) prof += "\t\tdog" + std::to_string(k) + " = " + std::to_string(k) + "\n";
        std::ofstream(dir / "profile.dat") << prof << "\t}\n}\n";
        if (level) fs::copy_file(fs::path(BRINDLEMOOR_RUNTIME_DIR) / level, dir / "questlevel.lvl");
    }
    void openMenu() {
        start();
        waitForLine("Player button: Hi, jo!", 180s);
        waitForLine("Main menu ready", 60s);
    }
    std::string shot(const char* name) const { return std::string(BRINDLEMOOR_E2E_DIR) + "/" + name; }
};

// A quest that ended during its closing story (the last stage closed, the
// story not seen to its end): PLAY offers to go on, and Continue brings the
// gallery and the closing story back. A key that skips the story is not
// queued for the credits after it: they roll until a key pressed while they
// show. Then the quest is over: PLAY asks before the dogs go home.
TEST_F(QuestEnd, AClosingStoryCutShortComesBackAndAKeyFromItDoesNotCutTheCreditsShort) {
    player(20, "\tnrLevelu = 190\n\tnrStage = 21\n\tgameType = \"STORY\"\n");
    openMenu();
    if (HasFatalFailure()) return;
    clickUntil(512, 664, "Continue question open");   // PLAY
    if (HasFatalFailure()) return;
    clickUntil(512, 330, "Gallery: 20 dogs");   // continue: the gallery, then the story
    if (HasFatalFailure()) return;
    // Escape is the gallery's menu button; the closing story follows it.
    ASSERT_TRUE(waitFor([&] {
        e2e::sendKeyTo(child, XK_Escape);
        std::this_thread::sleep_for(1500ms);
        return count("Story 2:") > 0;
    }, 30s)) << out();
    std::this_thread::sleep_for(3000ms);   // the story fades in
    // Escape is the story's skip button: the credits follow.
    ASSERT_TRUE(waitFor([&] {
        e2e::sendKeyTo(child, XK_Escape);
        std::this_thread::sleep_for(1500ms);
        return count("Story 2 over") > 0;
    }, 30s)) << out();
    std::this_thread::sleep_for(4000ms);
    EXPECT_EQ(out().find("End credits:"), std::string::npos) << "the credits ended on their own:\n" << out();
    EXPECT_TRUE(e2e::grabWindowOf(child, shot("e2e_quest_credits.png")));
    ASSERT_TRUE(waitFor([&] {
        e2e::sendKeyTo(child, XK_Return);
        std::this_thread::sleep_for(1000ms);
        return out().find("End credits:") != std::string::npos;
    }, 30s)) << out();
    std::smatch m;
    const std::string text = out();
    ASSERT_TRUE(std::regex_search(text, m, std::regex("End credits: (\\d+) frames")));
    EXPECT_GT(std::stoi(m[1]), 120) << text;   // four seconds and more, not two frames
    waitForLine("Main menu ready", 60s, 2);   // back on the main menu, its panel up
    if (HasFatalFailure()) return;
    clickUntil(512, 664, "Question open");   // PLAY: a new quest, asked first
    if (HasFatalFailure()) return;
    ASSERT_TRUE(e2e::sendKeyTo(child, XK_Escape));   // no
    waitForLine("Question answered: no", 30s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Continue question open"), 1u) << out();
    EXPECT_EQ(quitThroughTheMenu(), 0);
    const std::string saved = e2e::readFile(dir / "profile.dat");
    EXPECT_NE(saved.find("i = 20"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("\"STORY\""), std::string::npos) << "still resumable:\n" << saved;
}

// A finished quest: PLAY asks before the 20 dogs go home. No keeps the menu
// and the player as they were; yes opens the modes, and Escape there goes
// back to the menu, still with every dog.
TEST_F(QuestEnd, PlayAfterAFinishedQuestAsksBeforeTheDogsGoHome) {
    player(20, "\tnrLevelu = 192\n\tnrStage = 21\n");
    openMenu();
    if (HasFatalFailure()) return;
    clickUntil(512, 664, "Question open");   // PLAY
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1000ms);   // only for the picture: faded in
    EXPECT_TRUE(e2e::grabWindowOf(child, shot("e2e_quest_again.png")));
    ASSERT_TRUE(e2e::sendKeyTo(child, XK_Escape));   // no
    waitForLine("Question answered: no", 30s);
    if (HasFatalFailure()) return;
    clickUntil(512, 664, "Question open", 2);   // PLAY again: the menu is live
    if (HasFatalFailure()) return;
    ASSERT_TRUE(e2e::sendKeyTo(child, XK_Return));   // yes
    waitForLine("Mode selection ready", 30s);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(e2e::grabWindowOf(child, shot("e2e_quest_modes.png")));
    ASSERT_TRUE(e2e::sendKeyTo(child, XK_Escape));   // back from the modes
    EXPECT_EQ(out().find("Story 1:"), std::string::npos) << out();
    EXPECT_EQ(quitThroughTheMenu(), 0);
    const std::string saved = e2e::readFile(dir / "profile.dat");
    EXPECT_NE(saved.find("i = 20"), std::string::npos) << saved;
    EXPECT_NE(saved.find("nrLevelu = 192"), std::string::npos) << saved;
}

}  // namespace
