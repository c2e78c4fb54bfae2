// A timed level under tips with the real game: under "Beat the clock!" the
// board's one swap, sent while the game is stopped, is not taken; under
// "Swap to match!" another swap is not taken either and leaves nothing picked
// (the card shows its cells), so the next two clicks make the one it points
// at, which wins the level. The clock stood under the card and nothing is
// charged for it: the won screen's time bonus pays for the time it showed.
// The same swap made right after "Swap to match!"'s OK, quicker than a frame,
// is made.
#include "game_run.h"

#include <cstdio>
#include <regex>

namespace {

// Kinds 1 to 6 in a pattern with no run and no swap that makes one, but for
// (row 2, column 0) with (row 3, column 0): it lines up three 1s along row 2,
// over the only golden tile.
const std::string kLevel = oneSwapLevel();

class TimedTip : public GameRun {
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
    // Jo, tutorial on, plays the level in `mode` until its first tip, `tip`,
    // shows: the level's one swap (x1 y1 x2 y2) and the tip's OK (x y).
    void playUntilTheFirstTip(const char* mode, const std::string& tip, std::vector<int>& move, std::vector<int>& ok) {
        const fs::path dir = onlyPlayerJo();
        fs::remove(workDir / "noTutorial.txt");   // the tutorial is on
        std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"jo\"\n\tgameMode = \"" << mode
                                           << "\"\n\tnrLevelu = 2\n\tnrStage = 1\n\tgameType = \"MAIN-GAME\"\n"
                                              "\tquestLevel = 1\n}\n";
        std::ofstream(dir / "questlevel.lvl") << kLevel;
        startAndContinueUntil("Game screen: level 2");
        if (HasFatalFailure()) return;
        waitForLine("Tutorial tip " + tip + " shown, OK at ", 60s);
        waitForLine("Move: ", 60s);
        if (HasFatalFailure()) return;
        move = numbersAfter("Move: ");
        ok = numbersAfter("Tutorial tip " + tip + " shown, OK at ");
        ASSERT_EQ(move.size(), 4u);
        ASSERT_EQ(ok.size(), 2u);
    }
    // Two clicks, one on each cell, sent while the game is stopped.
    bool swapWhileStopped(int x1, int y1, int x2, int y2) {
        return sendWhileStopped(child, [&](Display* d, Window w) {
            sendClick(d, w, x1, y1, Button1, false);
            sendClick(d, w, x2, y2, Button1, false);
        });
    }
};

TEST_F(TimedTip, TheBoardTakesOnlyTheTaughtSwapAndAWinUnderTheCardKeepsTheClockShown) {
    std::vector<int> move, ok;
    playUntilTheFirstTip("TIMED", "TIMED-CLOCK", move, ok);
    if (HasFatalFailure()) return;
    const int x1 = move[0], y1 = move[1], x2 = move[2], y2 = move[3];
    ASSERT_EQ(x1, x2) << "the level's one swap is down a column";

    // Under "Beat the clock!": the board's one swap is the card's.
    ASSERT_TRUE(swapWhileStopped(x1, y1, x2, y2));
    waitForLine("Board move held: tip TIMED-CLOCK on show", 60s);
    if (HasFatalFailure()) return;
    clickUntil(ok[0], ok[1], "Tutorial tip TIMED-CLOCK over");
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("goal met"), 0u) << out();

    // Under "Swap to match!": the cell above with the swap's first is not
    // taken, and that first cell is not left picked, where a click on it
    // would only put it down again; its own swap is taken.
    waitForLine("Tutorial tip SWAP-HOW shown", 60s);
    if (HasFatalFailure()) return;
    const auto standing = numbersAfter("Clock stands at ");   // the clock shown, under the card
    ASSERT_EQ(standing.size(), 1u) << out();
    ASSERT_TRUE(swapWhileStopped(x1, y1 - (y2 - y1), x1, y1));
    waitForLine("Board move held: tip SWAP-HOW teaches another", 60s);
    // Nothing left picked: the card shows its two cells instead.
    waitForLine("Tip card SWAP-HOW shows its move at ", 60s);
    waitForLine("Clock held under tip SWAP-HOW: 2 s", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("goal met"), 0u) << out();
    const auto shown = numbersAfter("Tip card SWAP-HOW shows its move at ");   // row, column twice
    ASSERT_EQ(shown.size(), 4u) << out();
    EXPECT_EQ(shown[1], shown[3]);
    EXPECT_EQ(std::abs(shown[0] - shown[2]), 1);
    // The next try, its two clicks alone, is the taught swap.
    ASSERT_TRUE(swapWhileStopped(x1, y1, x2, y2));
    waitForLine("Level 2 goal met", 60s);
    waitForLine("Won screen: level total ", 60s);
    if (HasFatalFailure()) return;
    const auto atWin = numbersAfter("Time left at the win: ");   // left, level score
    ASSERT_EQ(atWin.size(), 2u) << out();
    EXPECT_EQ(atWin[0], standing[0]) << "seconds charged for the card";
    EXPECT_EQ(count("taken off"), 0u) << out();
    EXPECT_EQ(numbersAfter("Won screen: level total ").at(0), atWin[1] + 5 * atWin[0]) << out();
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

// "Swap to match!" closed by its OK, and the board's one swap made right
// after, all before the game's next frame (a quick hand on a slow machine):
// the swap is made while the card fades out, and wins the level.
TEST_F(TimedTip, TheSwapMadeRightAfterTheCardsOkIsMade) {
    std::vector<int> move, ok;
    playUntilTheFirstTip("RELAXED", "SWAP-HOW", move, ok);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, [&](Display* d, Window w) {
        sendClick(d, w, ok[0], ok[1], Button1, false);
        sendClick(d, w, move[0], move[1], Button1, false);
        sendClick(d, w, move[2], move[3], Button1, false);
    }));
    waitForLine("Level 2 goal met", 60s);
    EXPECT_EQ(count("Tip card SWAP-HOW closed by its OK"), 1u) << out();
    EXPECT_EQ(count("Board move held"), 0u) << out();
}

}  // namespace
