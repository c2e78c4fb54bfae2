// The stand-in pages of screens that do not exist yet.
#include "app_fixture.h"

#include "app/control.h"
#include "app/options.h"
#include "app/placeholder.h"
#include "app/startup.h"
#include "gui/services.h"

namespace {

// Drives TPlaceholderScreen frame by frame without a real window and checks which state name it
// leaves in wynik. Each test prepares a page for a state, waits until its alpha reaches 1, sends
// one key or click, and runs on until frame() returns true.
class PlaceholderTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        openScreen();
        plat::headless::setAutoAdvance(5);
        options = TOptions();
        options.setup();
        wireShellServices();
        testing::internal::CaptureStdout();
    }
    void TearDown() override {
        // Ends the capture begun in SetUp and drops the text; GoogleTest allows one stdout capture
        // at a time, so the next test could not start its own otherwise.
        testing::internal::GetCapturedStdout();
        Control::screens = TFlowScreens{};
        resetGuiServices();
        ShellTest::TearDown();
    }
    // Runs the page, pressing `key` once it has faded in.
    std::string runPressing(const std::string& state, int key) {
        TPlaceholderScreen page;
        page.prepare(state);
        int frames = 0;
        bool pressed = false;
        // The cap turns a page that never finishes into a failed comparison instead of a hang.
        while (frames++ < 2000) {
            // The pressed flag keeps the key to a single press, though alpha may stay at 1 for
            // many frames.
            if (!pressed && page.alpha == 1.0f) {
                plat::headless::pressKey(key);
                pressed = true;
            }
            if (page.frame()) break;
        }
        return page.wynik;
    }
};

TEST_F(PlaceholderTest, EveryMissingScreenSaysWhatItIsAndLeadsBack) {
    struct Row { const char* state; const char* name; const char* result; };
    const Row rows[] = {
        {"MAIN-MENU", "main menu", "END"},
        {"MAIN-GAME", "puzzle board", "MAIN-MENU"},
        {"STORY-2", "story", "MAIN-MENU"},
        {"UBIERANIE", "dog stage", "MAIN-MENU"},
        {"PUZZLE", "jigsaw", "MAIN-MENU"},
        {"GALERIA", "gallery", "MAIN-MENU"},
        {"END-OF-GAME", "end credits", "MAIN-MENU"},
        {"CREDITS", "credits", "MAIN-MENU"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TPlaceholderScreen::friendlyName(r.state), r.name);
        EXPECT_EQ(runPressing(r.state, plat::key::Escape), r.result) << r.state;
    }
}

TEST_F(PlaceholderTest, TheMainMenuStandInQuitsWithAClickOnQuit) {
    TPlaceholderScreen page;
    page.prepare("MAIN-MENU");
    // Stops the test here on a wrong count, since buttons[1] is read next.
    ASSERT_EQ(page.buttons.size(), 2u);
    const auto& quit = page.buttons[1];
    plat::headless::setMouse(quit.x + 10, quit.y + 10);
    int frames = 0;
    bool clicked = false;
    while (frames++ < 2000) {
        if (!clicked && page.alpha == 1.0f) {
            plat::headless::pressMouse(1);
            clicked = true;
        }
        if (page.frame()) break;
    }
    EXPECT_EQ(page.wynik, "END");
}

}  // namespace
