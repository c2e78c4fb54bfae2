// Lost on time, then Try again, with the real game: the lost panel goes, the
// level starts again from the catalogue's board with its whole time, and the
// board takes the next move; however the hand clicked. Pictures kept beside
// the test: e2e_lost_panel.png, e2e_lost_then_again_<n>.png.
#include "game_run.h"

#include <regex>

namespace {

class LostRun : public GameRun {
protected:
    // Player "jo" in timed mode, resuming quest level 4 (a swap board: the
    // moves the game prints are two clicks) with `seconds` left.
    void timedPlayerAtLevel4(int seconds) {
        const fs::path dir = onlyPlayerJo();
        std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"jo\"\n\tnrLevelu = 4\n\tnrStage = 1\n"
                                              "\tscore = 100\n\tgameType = \"MAIN-GAME\"\n"
                                              "\tgameMode = \"TIMED\"\n\tquestLevel = 1\n}\n";
        std::string level = readFile(fs::path(BRINDLEMOOR_RUNTIME_DIR) / "levels/quest/level004.lvl");
        level = std::regex_replace(level, std::regex("time = \\d+, (\\d+)"),
                                   "time = " + std::to_string(seconds) + ", $1");
        std::ofstream(dir / "questlevel.lvl") << level;
    }
};

TEST_F(LostRun, TryAgainOnTheLostPanelStartsTheLevelAgainAndItIsPlayed) {
    static constexpr int kTryX = 410, kTryY = 604;   // the Try again button
    enum class Hand { Click, DoubleClickAtOnce, PressOnPanelReleaseLater, HeldOnTheBoardThroughTheLoss };
    const struct {
        const char* what;
        Hand hand;
    } cases[] = {
        {"one click", Hand::Click},
        {"a double click, read at once", Hand::DoubleClickAtOnce},
        {"a press and a release a while apart", Hand::PressOnPanelReleaseLater},
        {"a chip held when the time ran out", Hand::HeldOnTheBoardThroughTheLoss},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timedPlayerAtLevel4(3);
        startAndContinueUntil("Game screen: level 4");
        if (HasFatalFailure()) return;
        if (c.hand == Hand::HeldOnTheBoardThroughTheLoss) {
            // Pressed on a chip of the board at rest, and let go over the
            // panel once it has come.
            ASSERT_TRUE(waitFor([&] { return !printedMoves().empty(); }, 60s)) << out();
            const auto m = printedMoves().back();
            ASSERT_TRUE(sendToShownWindows(child, [&](Display* d, Window w) {
                sendButton(d, w, m[0], m[1], Button1, true);
                XFlush(d);
            }));
        }
        waitForLine("Lost screen open", 120s);
        if (HasFatalFailure()) return;
        if (n == 0) EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_lost_panel.png"));
        switch (c.hand) {
            case Hand::Click: clickUntil(kTryX, kTryY, "Lost screen left: RESTART"); break;
            case Hand::DoubleClickAtOnce:
                ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) {
                    for (int i = 0; i < 2; ++i) sendClick(d, w, kTryX, kTryY, Button1, false);
                }));
                break;
            case Hand::HeldOnTheBoardThroughTheLoss:
                ASSERT_TRUE(sendToShownWindows(child, [](Display* d, Window w) {
                    sendButton(d, w, 512, 300, Button1, false);
                    XFlush(d);
                }));
                std::this_thread::sleep_for(500ms);
                clickUntil(kTryX, kTryY, "Lost screen left: RESTART");
                break;
            case Hand::PressOnPanelReleaseLater:
                ASSERT_TRUE(sendToShownWindows(child, [](Display* d, Window w) {
                    sendButton(d, w, kTryX, kTryY, Button1, true);
                    XFlush(d);
                    std::this_thread::sleep_for(500ms);
                    sendButton(d, w, kTryX, kTryY, Button1, false);
                }));
                break;
        }
        waitForLine("Lost screen left: RESTART", 60s);
        waitForLine("Game screen: level 4", 60s, 2);
        if (HasFatalFailure()) return;
        // The board is in play again: once it rests the game prints a move,
        // and the move played brings the next one.
        const size_t before = printedMoves().size();
        ASSERT_TRUE(waitFor([&] { return printedMoves().size() > before; }, 120s)) << out();
        const auto m = printedMoves().back();
        clickAt(child, m[0], m[1]);
        std::this_thread::sleep_for(250ms);
        clickAt(child, m[2], m[3]);
        EXPECT_TRUE(waitFor([&] { return printedMoves().size() > before + 1; }, 120s)) << "the move was not taken\n"
                                                                                << out();
        EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_lost_then_again_" +
                                            std::to_string(++n) + ".png"));
        EXPECT_EQ(count("Lost screen open"), 1u) << out();
        EXPECT_EQ(count("Game screen: level 4"), 2u) << out();
        if (HasFailure()) return;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        child = -1;
    }
}

}  // namespace
