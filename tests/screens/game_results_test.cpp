// The won and lost screens as the game screen opens them: the game's own
// level and picture beneath, the profile credited, and the lost screen's
// choice leading the visit on.
#include "game_results_fixture.h"

namespace {

// Plays a level in the game screen until it is won or lost and lets the real result screen run on
// top. The two links set in SetUp stand in for those screens' own loops: each notes its name in
// calls, prepares the screen, then advances the clock and draws frames until the screen reports it
// is done or the pass limit is reached. The tests then check what the visit left behind: the
// summary lines, the player's score and the game's wynik.
class GameResultsTest : public GameResultsBase {
protected:
    // The pass on which OK was clicked. While it is -1 no click has been made, so it also limits
    // the loop to one click.
    int okFrame = -1;
    std::string loseButton = "RESTART";

    void SetUp() override {
        GameTest::SetUp();
        setUpResultScreens();
        // The screens' own loops, with a player's click once all is shown.
        auto& l = mainGameLinks();
        l.winScreen = [this] {
            calls.push_back("win");
            winScreen.prepare();
            for (int n = 0; n < 2000; ++n) {
                if (winScreen.state == "WAIT" && winScreen.showCount == int(winScreen.lines.size()) && okFrame < 0) {
                    okFrame = n;
                    click(winScreen.Gui, "OK");
                }
                plat::headless::advanceClock(17);
                const bool done = winScreen.frame();
                // Let go only after the frame, so that the frame sees the button down.
                plat::headless::releaseMouse(1);
                if (done) break;
            }
            return std::string();
        };
        l.loseScreen = [this] {
            calls.push_back("lose");
            loseScreen.prepare();
            for (int n = 0; n < 400; ++n) {
                if (n == 30) click(loseScreen.Gui, loseButton);
                plat::headless::advanceClock(17);
                const bool done = loseScreen.frame();
                plat::headless::releaseMouse(1);
                if (done) break;
            }
            return loseScreen.wynik;
        };
    }
    // Leaves the button pressed on the middle of the item; the caller's loop releases it after the
    // next frame.
    static void click(const TGuiRef& gui, const std::string& id) {
        auto w = gui->getItem(id);
        plat::headless::setMouse((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
        plat::headless::pressMouse(1);
    }
};

TEST_F(GameResultsTest, AWonLevelIsSummedUpCreditedAndLeadsToTheNextLevel) {
    prof().score = 500;
    auto lvl = board({"1121", "3434", "5656"});
    lvl->score = 40;
    lvl->czas = 12;
    lvl->tilesCount = 3;
    play();
    ASSERT_TRUE(until("NEXT-LEVEL"));
    EXPECT_EQ(calls, std::vector<std::string>{"win"});
    EXPECT_GE(okFrame, 0);
    // Relaxed: the level total counts the level's whole time.
    ASSERT_EQ(winScreen.lines.size(), 6u);
    EXPECT_EQ(winScreen.lines[0]->data, "40");
    EXPECT_EQ(winScreen.lines[1]->data, "3");
    // 40 points plus 5 for each of the 12 left in czas: 40 + 60 = 100, which takes the player from
    // 500 to 600.
    EXPECT_EQ(winScreen.lines[3]->data, "100");
    EXPECT_EQ(winScreen.lines[4]->data, "600");
    EXPECT_EQ(prof().score, 600);
    int n = 0;
    while (!frame()) ASSERT_LT(++n, 100);
    EXPECT_EQ(mainGame.wynik, "GET-NEXT-QUEST-LEVEL");
}

TEST_F(GameResultsTest, ALostLevelLeavesWithTheButtonPicked) {
    const struct { const char* button; const char* wynik; } rows[] = {
        {"RESTART", "RESTART-LEVEL"}, {"MAINMENU", "MAIN-MENU"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        // The loop below waits for calls to fill, so an entry left from the previous row would end
        // it at once.
        calls.clear();
        loseButton = r.button;
        prof().gameMode = "TIMED";
        auto lvl = board({"x121", "3434", "5656"});
        lvl->czas = 1;
        lvl->maxCzas = 1;
        play();
        for (int n = 0; n < 400 && calls.empty(); ++n) frame();
        ASSERT_EQ(calls, std::vector<std::string>{"lose"});
        EXPECT_EQ(loseScreen.fade, 0);
        EXPECT_TRUE(frame());
        EXPECT_EQ(mainGame.wynik, r.wynik);
    }
}

}  // namespace
