// Under X, a screen keeps its first answer and its buttons take only what
// was made while they showed: the gallery's Play then Menu, and a click on
// the story's Skip before it has faded in.
#include "game_run.h"

namespace {

class FirstAnswer : public GameRun {
protected:
    // Player "jo", whose profile holds `fields`.
    void player(const std::string& fields) {
        std::ofstream(onlyPlayerJo() / "profile.dat") << "Profile {\n\tname = \"jo\"\n" << fields << "}\n";
    }
    void openMenu() {
        start();
        waitForLine("Player button: Hi, jo!", 180s);
        waitForLine("Main menu ready", 60s);
    }
};

// Play, then Menu 120 ms later while the gallery fades out: the dog stage
// comes, not the main menu.
TEST_F(FirstAnswer, TheGalleryKeepsPlayThoughMenuIsClickedWhileItFades) {
    // Stage 2's gallery, dog 1 in it, to continue.
    player("\tgameMode = \"RELAXED\"\n\tnrLevelu = 12\n\tnrStage = 2\n\tgameType = \"GALERIA\"\n\tquestLevel = "
           "1\n\tdogies {\n\t\ti = 1\n\t\tdog1 = 1\n\t}\n");
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Gallery ready");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) { sendClick(d, w, 924, 606, Button1, false); }));
    std::this_thread::sleep_for(120ms);
    ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) { sendClick(d, w, 924, 686, Button1, false); }));
    waitForLine("Dog stage: dog", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Gallery answer: UBIERANIE"), 1u) << out();
    EXPECT_EQ(count("Gallery answer:"), 1u) << out();
    EXPECT_EQ(count("Main menu ready"), 1u) << out();
}

// Clicks where Skip sits, from the story's first frame until its first page
// takes one: Skip has not faded in, so the click is on the paper and shows
// the next bubble; the story is not skipped.
TEST_F(FirstAnswer, AClickWhereSkipSitsBeforeItShowsTurnsTheStoryOn) {
    player("");   // no quest yet
    openMenu();
    if (HasFatalFailure()) return;
    clickUntil(512, 664, "Mode selection ready");   // PLAY
    if (HasFatalFailure()) return;
    clickUntil(673, 488, "Story 1: bubble 1");   // the relaxed game
    if (HasFatalFailure()) return;
    // A click every half second until the page, faded in, takes one; Skip
    // shows only 5 s in. Each is sent only while the game has not said so.
    ASSERT_TRUE(waitFor([&] {
        if (count("Story 1: bubble 2") > 0 || count("Story skip shown") > 0 || count("Story 1 over") > 0) return true;
        clickAt(child, 934, 744);
        std::this_thread::sleep_for(500ms);
        return false;
    }, 60s)) << out();
    EXPECT_EQ(count("Story 1: bubble 2"), 1u) << out();
    EXPECT_EQ(count("Story 1 over"), 0u) << out();
    const size_t bubble2 = out().find("Story 1: bubble 2"), skipShown = out().find("Story skip shown");
    EXPECT_TRUE(skipShown == std::string::npos || bubble2 < skipShown) << out();
}

}  // namespace
