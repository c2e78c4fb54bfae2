// Under X, the close box of a game waiting in the background: a taskbar's
// Close, or the close box clicked behind another window, ends the game from
// its pause screen at once, with the exit's saves, without the focus coming
// back first.
#include "game_run.h"

namespace {

// What a window manager sends when the close box of a window without the
// focus is clicked: the close request alone, nothing raised or focused.
bool closeInTheBackground(pid_t pid) { return sendToShownWindows(pid, sendCloseRequest, false); }

TEST_F(GameRun, TheCloseBoxEndsTheGamePausedInTheBackgroundAtOnceAndItSaves) {
    std::ofstream(onlyPlayerJo() / "profile.dat") << "Profile {\n\tname = \"jo\"\n\tnrLevelu = 12\n\tscore = 7777\n}\n";
    start();
    waitForLine("Player button: Hi, jo!", 180s);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    sendToTheBackground();
    if (HasFatalFailure()) return;
    fs::remove(settings());
    ASSERT_TRUE(closeInTheBackground(child));
    const int status = waitForEnd(60s);
    ASSERT_TRUE(WIFEXITED(status)) << "still running or killed\nstdout:\n" << out() << "\nstderr:\n"
                                   << readFile(tmp / "stderr.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(paused()) << "it came back from the pause before it ended\n" << out();
    EXPECT_EQ(count("Question open"), 0u) << out();
    // Saved at exit: the options, and the player with the order of its save.
    EXPECT_NE(readFile(settings()).find("fullScreen = "), std::string::npos);
    const std::string jo = readFile(profiles() / "74-79-" / "profile.dat");
    EXPECT_NE(jo.find("saveOrder"), std::string::npos) << jo;
    EXPECT_NE(jo.find("score = 7777"), std::string::npos) << jo;
}

}  // namespace
