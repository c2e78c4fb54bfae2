// Under X, on a computer that shows only a few frames a second: the close
// box on the loading screen ends the game within a frame, not once
// the loading is done.
#include "game_run.h"

namespace {

size_t linesOf(const fs::path& file) {
    const std::string text = readFile(file);
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(GameRun, TheCloseBoxOnTheLoadingScreenOfASlowComputerEndsTheGameWithinAFrameOrTwo) {
    onlyPlayerJo();   // no splash: the loading comes first
    const fs::path frames = tmp / "frames.txt";
    extraEnv = {{"LD_PRELOAD", SLOW_FRAMES_LIB}, {"SLOW_FRAMES_MS", "300"}, {"SLOW_FRAMES_LOG", frames.string()}};
    start();
    // Its first frame: some 70 ticks of loading are still to come.
    waitForLine("Loading screen shown", 180s);
    if (HasFatalFailure()) return;
    const size_t before = linesOf(frames);
    ASSERT_TRUE(closeWindowOf(child));
    const int status = waitForEnd(180s);
    ASSERT_TRUE(WIFEXITED(status)) << "still running or killed\nstdout:\n" << out() << "\nstderr:\n"
                                   << readFile(tmp / "stderr.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // At most the frame under way when the request came: the loading looks
    // for it at every tick, not only at the frames it shows.
    EXPECT_LE(linesOf(frames) - before, 1u) << out();
    EXPECT_EQ(count("Main menu ready"), 0u) << out();
}

}  // namespace
