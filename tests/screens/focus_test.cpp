// The window losing the focus to another: a click made on the main menu just
// before it still acts once the game is back; a button held as it goes is
// let go, its release lost, and nothing stays held; a click on the pause
// screen reaches nothing.
#include "screens_fixture.h"

#include "app/frame.h"
#include "profiles/manager.h"
#include "screens/mainmenu.h"

namespace {

int pausePasses = 0;
bool clickOnPause = false;
// Two pause frames in the background, then back (with a click on PLAY's
// place as the window comes back, the pause still on screen).
void backAfterTwoPasses() {
    if (++pausePasses != 2) return;
    if (clickOnPause) {
        plat::headless::pressMouse(1);
        plat::headless::releaseMouse(1);
    }
    plat::headless::setSuspended(false);
    if (clickOnPause) {
        plat::headless::pressMouse(1);
        plat::headless::releaseMouse(1);
    }
}

class FocusTest : public ScreensTest {
protected:
    TMainMenu menu;
    std::vector<std::string> opened;

    void SetUp() override {
        ScreensTest::SetUp();
        TChmura::chmury.clear();
        profileManager = TProfileManager();
        profileManager.profile = std::make_shared<TProfile>();
        profileManager.profile->name = "Ann";
        menu.setup();
        TMainMenu::calls.modeSelection = [this](auto) {
            opened.push_back("mode");
            return std::string("RELAXED");
        };
        pausePassHook = backAfterTwoPasses;
    }
    void TearDown() override {
        pausePassHook = nullptr;
        TMainMenu::calls = TMainMenu::realCalls();
        profileManager = TProfileManager();
        TChmura::chmury.clear();
        ScreensTest::TearDown();
    }
};

}  // namespace

TEST_F(FocusTest, AClickMadeOnTheMenuJustBeforeTheFocusWentActsAndAHeldButtonIsLetGo) {
    enum When { BothQueued, PressTaken, HeldAsItGoes, OnThePause };
    const struct {
        const char* what;
        When when;
        bool plays;
    } rows[] = {
        {"press and release queued as the focus goes", BothQueued, true},
        {"the press taken, its release queued as the focus goes", PressTaken, true},
        {"held on PLAY as the focus goes, let go in the background", HeldAsItGoes, false},
        {"clicked on the pause, in the background and as the window comes back", OnThePause, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        opened.clear();
        menu.prepare();
        for (int n = 0; n < 2000 && !(menu.p == 1 && menu.alpha == 1 && menu.fade == 0); ++n) menu.frame();
        ASSERT_EQ(menu.p, 1);
        pausePasses = 0;
        clickOnPause = r.when == OnThePause;
        plat::headless::setMouse(500, 500);   // on PLAY
        if (r.when != OnThePause) {
            plat::headless::pressMouse(1);
            if (r.when != BothQueued) EXPECT_FALSE(menu.frame());
            if (r.when != HeldAsItGoes) plat::headless::releaseMouse(1);
        }
        plat::headless::setSuspended(true);
        if (r.when == HeldAsItGoes) plat::headless::releaseMouse(1);   // made in the background: never comes
        bool done = false;
        for (int n = 0; n < 300 && !done; ++n) done = menu.frame();
        EXPECT_EQ(pausePasses, 2) << "no pause";
        EXPECT_EQ(done, r.plays);
        EXPECT_EQ(opened, r.plays ? std::vector<std::string>{"mode"} : std::vector<std::string>{});
        EXPECT_FALSE(plat::mouseDown(1)) << "held on after the focus came back";
        if (r.plays) continue;
        // Nothing stuck: the next click plays.
        plat::headless::advanceClock(1000);
        click(500, 500);
        for (int n = 0; n < 300 && !done; ++n) done = menu.frame();
        EXPECT_TRUE(done);
        EXPECT_EQ(opened, std::vector<std::string>{"mode"});
    }
}
