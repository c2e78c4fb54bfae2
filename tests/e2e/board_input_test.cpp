// Board input quicker than frames with the real game: what the hand did on
// the board, sent while the game is stopped, acts as it was done.
#include "game_run.h"

#include <regex>

namespace {

// Kinds 1 to 6 in a pattern with no run and two swaps that make one, far
// apart: (row 2, column 0) with (row 3, column 0) lines up three 1s along
// row 2 over one golden tile, (row 4, column 5) with (row 5, column 5) three
// 2s along row 5 over the other. Nothing that falls after either reaches the
// other's golden tile. Drawn through, the same cells make two chains.
const std::string kLevel = oneSwapLevel("1 1 1 1 2 1", "5 6 1 2 2 4");

class BoardInput : public GameRun {
protected:
    // The numbers a line starting with `head` carries (the last such line).
    std::vector<int> numbersAfter(const std::string& head) {
        const std::string text = out();
        const size_t at = text.rfind(head);
        std::vector<int> n;
        if (at == std::string::npos) return n;
        const std::string line = text.substr(at + head.size(), text.find('\n', at) - at - head.size());
        const std::regex number("-?\\d+");
        for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it)
            n.push_back(std::stoi(it->str()));
        return n;
    }
    // Player jo on level 2, the board above (drawn through like chips where
    // `chains`) with what `profile` adds to the player; the quest is
    // continued until the level's screen opens.
    void openTheBoard(const std::string& profile = "", bool chains = false) {
        const fs::path dir = onlyPlayerJo();
        std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"jo\"\n\tgameMode = \"RELAXED\"\n\tnrLevelu = 2\n"
                                              "\tnrStage = 1\n\tgameType = \"MAIN-GAME\"\n\tquestLevel = 1\n"
                                           << profile << "}\n";
        std::string level = kLevel;
        if (chains) level = std::regex_replace(level, std::regex("\"SWAP\""), "\"CHAIN\"");
        std::ofstream(dir / "questlevel.lvl") << level;
        startAndContinueUntil("Game screen: level 2");
    }
    // The same, continued until the board rests and takes moves.
    void playTheBoard(const std::string& profile = "", bool chains = false) {
        openTheBoard(profile, chains);
        if (HasFatalFailure()) return;
        waitForLine("Move: ", 60s);
        if (HasFatalFailure()) return;
        // Where the cells are: the swap hint is the first swap, down column 0.
        if (!chains)
            ASSERT_EQ(numbersAfter("Move: "), (std::vector<int>{cellX(0), cellY(2), cellX(0), cellY(3)}));
    }
    // The middle of a cell of the board (six by six, where the game puts it).
    static int cellX(int column) { return 366 + column * 56; }
    static int cellY(int row) { return 238 + row * 56; }
};

// Both swaps, four clicks made before the game draws its next frame: each
// acts, and with both golden tiles broken the level's goal is met.
TEST_F(BoardInput, TwoSwapsInOneFrameBothAct) {
    playTheBoard();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, [this](Display* d, Window w) {
        sendClick(d, w, cellX(0), cellY(2), Button1, false);
        sendClick(d, w, cellX(0), cellY(3), Button1, false);
        sendClick(d, w, cellX(5), cellY(4), Button1, false);
        sendClick(d, w, cellX(5), cellY(5), Button1, false);
    }));
    waitForLine("Level 2 goal met", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

// Both swaps clicked on the board's place while the level opens (the
// background drawn, then the cells flying in): nothing is taken, and the
// board comes to rest as it was. Once it is drawn taking moves, the same
// clicks act.
TEST_F(BoardInput, ClicksWhileTheLevelOpensTakeNothing) {
    openTheBoard();
    if (HasFatalFailure()) return;
    const auto bothSwaps = [this](Display* d, Window w) {
        sendClick(d, w, cellX(0), cellY(2), Button1, false);
        sendClick(d, w, cellX(0), cellY(3), Button1, false);
        sendClick(d, w, cellX(5), cellY(4), Button1, false);
        sendClick(d, w, cellX(5), cellY(5), Button1, false);
    };
    bool opening = false;
    ASSERT_TRUE(sendWhileStopped(child, [&](Display* d, Window w) {
        // Stopped before the board was told taking moves: still opening.
        opening = count("Move: ") == 0;
        if (opening) bothSwaps(d, w);
    }));
    if (!opening) GTEST_SKIP() << "the level had opened before the clicks could be sent";
    // Told taking moves, or won by what the opening took.
    ASSERT_TRUE(waitFor([&] { return count("Move: ") + count("goal met") > 0; }, 60s)) << out();
    EXPECT_EQ(count("goal met"), 0u) << out();
    EXPECT_EQ(count("Move: "), 1u) << out();
    EXPECT_EQ(numbersAfter("Move: "), (std::vector<int>{cellX(0), cellY(2), cellX(0), cellY(3)})) << out();
    ASSERT_TRUE(sendWhileStopped(child, bothSwaps));
    waitForLine("Level 2 goal met", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

// The hammer charged: its button, a click on a chip and the pointer moved on
// to another, all before the game draws its next frame. The hammer strikes
// the clicked chip.
TEST_F(BoardInput, TheHammerStrikesTheCellClickedNotTheOneThePointerWentTo) {
    playTheBoard("\tpowerUps {\n\t\tpowerUp1 {\n\t\t\tdata = 100\n\t\t\taktywny = 1\n\t\t}\n\t}\n");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, [this](Display* d, Window w) {
        sendClick(d, w, 80, 122, Button1, false);   // the hammer
        sendClick(d, w, cellX(3), cellY(0), Button1, false);
        sendMove(d, w, cellX(0), cellY(5));
    }));
    waitForLine("Tool HAMMER at ", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Tool HAMMER at row 0 column 3"), 1u) << out();
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

// On the same board drawn through like chips, each chain drawn with its
// press, moves and release made before the game draws its next frame: the
// first breaks its golden tile (the board moves, then rests again), the
// second the other, and the goal is met.
TEST_F(BoardInput, AChainDrawnInOneFrameActs) {
    playTheBoard("", true);
    if (HasFatalFailure()) return;
    const auto drawChain = [this](std::vector<std::pair<int, int>> cells) {
        return sendWhileStopped(child, [&](Display* d, Window w) {
            sendButton(d, w, cellX(cells[0].second), cellY(cells[0].first), Button1, true);
            for (const auto& [r, c] : cells) sendMove(d, w, cellX(c), cellY(r));
            sendButton(d, w, cellX(cells.back().second), cellY(cells.back().first), Button1, false);
        });
    };
    ASSERT_TRUE(drawChain({{3, 0}, {2, 1}, {2, 2}}));
    waitForLine("Move: ", 60s, 2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("goal met"), 0u) << out();
    ASSERT_TRUE(drawChain({{5, 3}, {5, 4}, {4, 5}}));
    waitForLine("Level 2 goal met", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

// OK on the options over the board, then both swaps as the options fade
// out: each acts, and the goal is met.
TEST_F(BoardInput, OkOnTheOptionsThenSwapsOnTheBoardAct) {
    playTheBoard();
    if (HasFatalFailure()) return;
    clickUntil(912, 736, "Options ready");   // the menu button
    if (HasFatalFailure()) return;
    fs::remove(settings());   // the options save it as they close, once faded out
    ASSERT_TRUE(clickAt(child, 512, 656));   // OK
    waitForLine("Options closing", 60s);
    if (HasFatalFailure()) return;
    bool fading = false;
    ASSERT_TRUE(sendWhileStopped(child, [&](Display* d, Window w) {
        fading = !fs::exists(settings());
        sendClick(d, w, cellX(0), cellY(2), Button1, false);
        sendClick(d, w, cellX(0), cellY(3), Button1, false);
        sendClick(d, w, cellX(5), cellY(4), Button1, false);
        sendClick(d, w, cellX(5), cellY(5), Button1, false);
    }));
    waitForLine("Level 2 goal met", 60s);
    if (HasFatalFailure()) return;
    if (!fading) GTEST_SKIP() << "the options had gone before the clicks could be sent";
    EXPECT_EQ(count("Options ready"), 1u) << out();
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

}  // namespace
