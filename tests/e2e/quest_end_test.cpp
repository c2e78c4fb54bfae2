// The end of the quest under X: the last stage leads to the gallery, the
// closing story and the credits, a key pressed on the screen before the end
// credits does not cut them short, and a new quest after a finished one
// asks before the gallery's dogs go home. Pictures kept beside the test:
// e2e_quest_gallery.png (the last dog revealed), e2e_quest_credits.png (the
// credits), e2e_quest_again.png (the question), e2e_quest_modes.png (the
// mode box).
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

// The last stage closed at level 190 after its jigsaw: the dog stage hands
// over to the gallery, where dog 20 joins the others, and the closing story
// follows. A key that skips the story is not queued for the credits after
// it: they roll until a key pressed while they show. Then the quest is over:
// PLAY asks before the dogs go home. Pictures: e2e_quest_gallery.png (the
// last dog revealed), e2e_quest_credits.png.
TEST_F(QuestEnd, TheLastStageLeadsToTheGalleryTheClosingStoryAndTheCreditsOnce) {
    player(19, "\tnrLevelu = 190\n\tnrStage = 20\n\tgameType = \"UBIERANIE\"\n\tulozone = 1\n\tquestLevel = 1\n",
           "levels/quest/level190.lvl");
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Dog stage: dog 20");
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(3000ms);   // the cover lifts
    clickUntil(904, 734, "Gallery: 20 dogs, one revealed");   // its play button closes the stage
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(3000ms);   // only for the picture: the reveal under way
    EXPECT_TRUE(e2e::grabWindowOf(child, shot("e2e_quest_gallery.png")));
    // A key is sent again (a game in the background drops it) only while the
    // game has not said it went on, and seldom: a key more would skip the
    // story or end the credits.
    const auto keyUntil = [&](KeySym key, const char* line) {
        const auto said = [&] { return out().find(line) != std::string::npos; };
        return waitFor([&] {
            if (said()) return true;
            e2e::sendKeyTo(child, key);
            for (int k = 0; k < 50 && !said(); ++k) std::this_thread::sleep_for(100ms);
            return said();
        }, 60s);
    };
    // Escape is the gallery's menu button; the closing story follows it.
    ASSERT_TRUE(keyUntil(XK_Escape, "Story 2:")) << out();
    std::this_thread::sleep_for(3000ms);   // the story fades in
    // Escape is the story's skip button: the credits follow.
    ASSERT_TRUE(keyUntil(XK_Escape, "Story 2 over")) << out();
    // Seen, and so recorded before the credits: a start during them comes
    // back to them alone.
    waitForLine("Closing story seen", 30s);
    if (HasFatalFailure()) return;
    EXPECT_NE(e2e::readFile(dir / "profile.dat").find("gameType = \"END-OF-GAME\""), std::string::npos);
    std::this_thread::sleep_for(4000ms);
    EXPECT_EQ(out().find("End credits:"), std::string::npos) << "the credits ended on their own:\n" << out();
    EXPECT_TRUE(e2e::grabWindowOf(child, shot("e2e_quest_credits.png")));
    ASSERT_TRUE(keyUntil(XK_Return, "End credits:")) << out();
    std::smatch m;
    const std::string text = out();
    ASSERT_TRUE(std::regex_search(text, m, std::regex("End credits: (\\d+) frames")));
    // Shown until the key, not ended in their first frames by the stage's
    // key (how many frames four seconds hold depends on the machine).
    EXPECT_GT(std::stoi(m[1]), 2) << text;
    waitForLine("Main menu ready", 60s, 2);   // back on the main menu, its panel up
    if (HasFatalFailure()) return;
    clickUntil(512, 664, "Question open");   // PLAY: a new quest, asked first
    if (HasFatalFailure()) return;
    ASSERT_TRUE(e2e::sendKeyTo(child, XK_Escape));   // no
    waitForLine("Question answered: no", 30s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Continue question open"), 1u) << out();
    EXPECT_EQ(count("End credits:"), 1u) << out();
    EXPECT_EQ(quitThroughTheMenu(), 0);
    const std::string saved = e2e::readFile(dir / "profile.dat");
    EXPECT_NE(saved.find("dog20 = 20"), std::string::npos) << saved;
    EXPECT_NE(saved.find("nrStage = 21"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("END-OF-GAME"), std::string::npos) << saved;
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
    clickUntil(kYesX, kYesY, "Mode selection ready");   // yes: Enter would not send the dogs home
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
