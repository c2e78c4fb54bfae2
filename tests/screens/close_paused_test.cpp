// The close box while the game waits in the background: a taskbar's Close,
// or the close box clicked behind another window, ends the game from its
// pause screen at once, with the exit's saves, whatever screen or box was
// up; nothing is asked that nobody could see.
#include "game/game_fixture.h"

#include "app/frame.h"
#include "app/startup.h"
#include "screens/mainmenu.h"
#include "screens/popup.h"

#include <fstream>
#include <functional>

namespace {

int pausePasses = 0;
// The close comes on the second pass of the pause screen; a pause that is
// still on by the sixth ends, and the game runs on: a failure.
void closeOnSecondPass() {
    ++pausePasses;
    if (pausePasses == 2) plat::headless::requestQuit();
    if (pausePasses == 6) plat::headless::setSuspended(false);
}

class ClosePausedTest : public GameTest {
protected:
    TMainMenu menu;

    void SetUp() override {
        GameTest::SetUp();
        TChmura::chmury.clear();
        menu.setup();
        myPopUp.setup();
        TMainMenu::calls = TMainMenu::realCalls();
    }
    void TearDown() override {
        pausePassHook = nullptr;
        plat::headless::onFlip({});
        TChmura::chmury.clear();
        GameTest::TearDown();
    }
    // The main menu, up and taking clicks.
    void menuUp() {
        plat::headless::setAutoAdvance(5);
        menu.prepare();
        for (int n = 0; n < 2000 && !(menu.p == 1 && menu.alpha == 1 && menu.fade == 0); ++n) menu.frame();
    }
};

}  // namespace

TEST_F(ClosePausedTest, TheCloseBoxEndsTheGameFromThePauseAtOnceAndItSaves) {
    const struct {
        const char* where;
        std::function<void()> run;   // up, into the background, and on
    } rows[] = {
        {"the main menu", [this] {
             menuUp();
             plat::headless::setSuspended(true);
             for (int n = 0; n < 300; ++n) menu.frame();
         }},
        {"a board in play", [this] {
             board({"1213", "3x34", "5656"});   // a floor to break: not won at once
             play();
             plat::headless::setSuspended(true);
             for (int n = 0; n < 300; ++n) frame();
         }},
        // The exit question, up over the main menu as the focus goes.
        {"a question box", [this] {
             menuUp();
             plat::headless::onFlip([] {
                 if (myPopUp.alpha == 1 && !plat::appSuspended() && pausePasses == 0)
                     plat::headless::setSuspended(true);
             });
             plat::headless::pressKey(plat::key::Escape);
             for (int n = 0; n < 300; ++n) menu.frame();
         }},
    };
    int score = 4000;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.where);
        const std::string ended = (tmp / "ended").string();
        std::filesystem::remove(ended);
        prof().score = ++score;
        std::filesystem::remove_all(prof().folder());
        EXPECT_EXIT(
            {
                // The exit's saves, as the program's exit hook makes them.
                profilesLoaded = 1;
                startupHooks.saveProfiles = [] { profileManager.profile->save(); };
                plat::onExit([] { ende(); });
                plat::onExit([ended] {
                    std::ofstream(ended) << plat::appSuspended() << ' ' << pausePasses << ' '
                                         << plat::headless::messages().size();
                });
                pausePasses = 0;
                pausePassHook = closeOnSecondPass;
                r.run();
                std::_Exit(3);
            },
            testing::ExitedWithCode(0), "");
        std::string how;
        std::getline(std::ifstream(ended), how);
        // Still in the background, on the pass the close came, no box told.
        EXPECT_EQ(how, "1 2 0");
        auto saved = loadProfile(prof().folder() + "/profile.dat");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->score, score);
    }
}
