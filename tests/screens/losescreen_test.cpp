// The level-lost screen: its two results, the first button wins, keys only
// when a button is missing, and the fades over the frozen game screen.
#include "results_fixture.h"

#include "screens/losescreen.h"

namespace {

class LoseScreenTest : public ResultTest {
protected:
    TLoseScreen lose;
    void SetUp() override {
        ResultTest::SetUp();
        lose.font = font;
        lose.txtInfo = "Oh no! Time is up.";
        lose.Gui = layout({"RESTART", "MAINMENU"});
    }
    // Runs the screen, doing act(n) before frame n; "" when it never ends.
    std::string play(const std::function<void(int)>& act, int limit = 400) {
        lose.prepare();
        return runFrames([&] { return lose.frame(); }, act, limit) ? lose.wynik : "";
    }
};

// The first choice stands: a second button or key while the screen fades
// out is a hand that clicked twice, not a change of mind.
TEST_F(LoseScreenTest, ButtonsGiveTheirResultAndTheFirstOneCounts) {
    // One change a frame, as a hand makes them.
    auto clicks = [&](const char* first, const char* second) {
        return [this, first, second](int n) {
            if (n == 30) pressOn(lose.Gui, first);
            if (n == 31 || n == 36) release();
            if (n == 35) pressOn(lose.Gui, second);
        };
    };
    const struct { const char* what; std::function<void(int)> act; const char* expected; } rows[] = {
        {"restart", [&](int n) { if (n == 30) clickOn(lose.Gui, "RESTART"); }, "RESTART"},
        {"main menu", [&](int n) { if (n == 30) clickOn(lose.Gui, "MAINMENU"); }, "MAIN-MENU"},
        {"restart, then main menu while fading", clicks("RESTART", "MAINMENU"), "RESTART"},
        {"main menu, then restart while fading", clicks("MAINMENU", "RESTART"), "MAIN-MENU"},
        // Fading in it takes nothing: the click made then is lost, none later closes it.
        {"in the first frames, then once shown", [&](int n) {
             if (n == 2) clickOn(lose.Gui, "RESTART");
             if (n == 30) clickOn(lose.Gui, "MAINMENU");
         }, "MAIN-MENU"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(play(r.act), r.expected) << r.what;
        EXPECT_EQ(lose.fade, 0) << r.what;   // the next run starts undimmed
    }
}

TEST_F(LoseScreenTest, KeysCloseOnlyWhenAButtonIsMissing) {
    auto keys = [](int n) {
        if (n == 30) plat::headless::pressKey(plat::key::Enter);
        if (n == 40) plat::headless::pressKey(plat::key::Space);
        if (n == 50) plat::headless::pressKey(plat::key::Escape);
    };
    EXPECT_EQ(play(keys, 200), "");

    lose.Gui = layout({"MAINMENU"});
    lose.keysClose = true;   // what setup finds for such a layout
    EXPECT_EQ(play([](int n) { if (n == 30) plat::headless::pressKey(plat::key::Enter); }), "RESTART");
    EXPECT_EQ(play([](int n) { if (n == 30) plat::headless::pressKey(plat::key::Escape); }), "MAIN-MENU");
}

TEST_F(LoseScreenTest, FadesOverTheFrozenGameAndReportsAMissingButtonOnce) {
    lose.prepare();
    for (int n = 0; n < 10; ++n) tick([&] { return lose.frame(); });
    EXPECT_FLOAT_EQ(lose.fade, 0.5f);
    EXPECT_LT(lose.alpha, 1);
    for (int n = 0; n < 10; ++n) tick([&] { return lose.frame(); });
    EXPECT_EQ(lose.alpha, 1);
    EXPECT_EQ(game.draws, 20);
    EXPECT_EQ(game.updates, 20);
    // The message is centred in the box from x 360 to 665.
    bool centred = false;
    for (const auto& c : lastFrame())
        if (c.kind == plat::headless::DrawCall::Text && c.text == "Oh no! Time is up.")
            centred = c.x == 360 + (305 - 180) / 2 && c.y == 80;
    EXPECT_TRUE(centred);

    // Set up from a layout without buttons: one line per missing button.
    testing::internal::CaptureStdout();
    TLoseScreen fresh;
    const std::string saved = bdir;
    bdir = tmp.string() + "/";
    std::filesystem::create_directories(tmp / "txt" / "eng");
    std::ofstream(tmp / "txt" / "eng" / "loseScreen.txt") << "Lost!\n";
    fresh.setup();
    bdir = saved;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\"RESTART\""), std::string::npos);
    EXPECT_NE(out.find("\"MAINMENU\""), std::string::npos);
    EXPECT_TRUE(fresh.keysClose);
    EXPECT_EQ(fresh.txtInfo, "Lost!");
}

}  // namespace
