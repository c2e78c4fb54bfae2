// Under X, a double click's second press reaches nothing its first opened,
// and two quick clicks in two places both act: once a box has its answer, a
// click elsewhere acts on the screen beneath, even one made on the same frame.
#include "game_run.h"

namespace {

class Clicks : public GameRun {
protected:
    // Player "jo", whose profile holds `fields`, on the main menu.
    void openMenuAs(const std::string& fields) {
        std::ofstream(onlyPlayerJo() / "profile.dat") << "Profile {\n\tname = \"jo\"\n" << fields << "}\n";
        start();
        waitForLine("Player button: Hi, jo!", 180s);
        waitForLine("Main menu ready", 60s);
    }
    // Two clicks at (x, y) as a hand makes a double click, given time and
    // stamped as the desktop stamps them: the second press 260 ms after the
    // first, within the desktop's double-click time.
    bool doubleClickAt(int x, int y) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const Time first = Time(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        return sendToShownWindows(child, [&](Display* d, Window w) {
            for (int k = 0; k < 4; ++k) {
                sendButton(d, w, x, y, Button1, k % 2 == 0, first + Time(130 * k));
                XFlush(d);
                std::this_thread::sleep_for(130ms);
            }
        });
    }
};

// A double click on Credits, then on a dog whose picture lies under its
// card's OK: each opens and stays open until Escape closes it.
TEST_F(Clicks, ADoubleClickOnAnOpenerLeavesWhatItOpenedOpen) {
    // Dog 18 finished: its picture lies partly under its card's OK.
    openMenuAs("\tnrLevelu = 12\n\tnrStage = 2\n\tquestLevel = 1\n\tdogies {\n\t\ti = 1\n\t\tdog1 = 18\n\t}\n");
    if (HasFatalFailure()) return;
    clickUntil(890, 650, "Options ready");
    if (HasFatalFailure()) return;
    struct Row {
        const char* opener;
        int x, y;
        const char* opened;
        const char* closed;   // what closed it, the first time
    };
    const Row rows[] = {
        {"Credits", 384, 584, "Credits rolling", "Credits stopped by "},
        {"a gallery dog", 470, 585, "Dog card open", "Dog card closed by "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.opener);
        if (std::string(r.opened) == "Dog card open") clickUntil(640, 584, "Gallery ready");   // the options' Gallery
        if (HasFatalFailure()) return;
        ASSERT_TRUE(doubleClickAt(r.x, r.y));
        waitForLine(r.opened, 60s);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(sendKeyTo(child, XK_Escape));
        waitForLine(r.closed, 60s);
        if (HasFatalFailure()) return;
        const std::string text = out();
        const size_t at = text.find(r.closed);
        EXPECT_EQ(text.substr(at, text.find('\n', at) - at), std::string(r.closed) + "Escape") << text;
    }
}

// On the player list, OK and then Play on the menu beneath, quicker than
// the list fades out: Play acts.
TEST_F(Clicks, ManagerOkThenPlayBothAct) {
    openMenuAs("");   // no quest yet: Play opens the mode selection
    if (HasFatalFailure()) return;
    clickUntil(806, 44, "Profile manager open");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendToShownWindows(child, [](Display* d, Window w) {
        sendClick(d, w, 600, 578, Button1, true);   // OK
        std::this_thread::sleep_for(100ms);
        sendClick(d, w, 512, 664, Button1, true);   // PLAY
    }));
    waitForLine("Mode selection ready", 60s);
}

// No on the Exit question, then Options on the menu as the question fades
// out: the options open.
TEST_F(Clicks, NoOnTheExitQuestionThenOptionsBothAct) {
    openMenuAs("");
    if (HasFatalFailure()) return;
    clickUntil(125, 670, "Question open");   // EXIT
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clickAt(child, kNoX, kNoY));
    waitForLine("Question closing", 60s);
    if (HasFatalFailure()) return;
    bool fading = false;
    ASSERT_TRUE(sendWhileStopped(child, [&](Display* d, Window w) {
        // Stopped before the question had gone: it still fades out.
        fading = count("Question answered") == 0;
        sendClick(d, w, 890, 650, Button1, false);
    }));
    waitForLine("Options ready", 60s);
    if (!fading) GTEST_SKIP() << "the question had gone before the click could be sent";
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Question answered: no"), 1u) << out();
    EXPECT_EQ(count("Options ready"), 1u) << out();
}

// No on the Exit question and Options on the menu beneath, both made while
// the game is stopped on a frame showing the question: what follows the
// answer is the menu's, and the options open.
TEST_F(Clicks, NoOnTheExitQuestionThenOptionsInOneFrameBothAct) {
    openMenuAs("");
    if (HasFatalFailure()) return;
    clickUntil(125, 670, "Question open");   // EXIT
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) {
        sendClick(d, w, kNoX, kNoY, Button1, false);
        sendClick(d, w, 890, 650, Button1, false);   // OPTIONS
    }));
    waitForLine("Options ready", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Question answered: no"), 1u) << out();
    EXPECT_EQ(count("Options ready"), 1u) << out();
}

}  // namespace
