// Escape on the screens with a way out of their own: the story's skip, the
// gallery's and the dog stage's main-menu buttons. Cheat mode's Escape,
// which quits elsewhere, must not take it from them.
#include "story_fixture.h"

#include "app/frame.h"
#include "story/galeria.h"
#include "story/story.h"
#include "story/ubieranie.h"

#include <functional>

namespace {

class Escape : public StoryTest {
protected:
    struct Row {
        const char* screen;
        std::function<std::string()> run;
        const char* result;   // what the screen's own button gives
    };
    std::vector<Row> rows;

    void SetUp() override {
        StoryTest::SetUp();
        plat::headless::setAutoAdvance(16);
        story.setup();
        galeria.setup();
        ubieranie.setup();
        talkingDog();
        galeria.newDog = nullptr;
        rows = {
            {"story", [] { return story.mainLoop(1); }, "UBIERANIE"},
            {"gallery", [] { return galeria.mainLoop(0); }, "MAIN-MENU"},
            {"dog stage", [] { return ubieranie.mainLoop(); }, "MAIN-MENU"},
        };
        frameFlipHook = [] { plat::headless::pressKey(plat::key::Escape); };
    }
    void TearDown() override {
        frameFlipHook = nullptr;
        cheatsMode = 0;
        ubieranie.dogsList.clear();
        galeria.newDog = nullptr;
        StoryTest::TearDown();
    }
};

TEST_F(Escape, DoesWhatTheScreensOwnWayOutDoes) {
    for (const auto& r : rows) EXPECT_EQ(r.run(), r.result) << r.screen;
}

TEST_F(Escape, InCheatModeTheScreensWayOutWinsOverQuitting) {
    // Quitting would end the child with status 0; 7 is the screens' answers
    // all as their buttons give them.
    EXPECT_EXIT(
        {
            cheatsMode = 1;
            bool ok = true;
            for (const auto& r : rows) {
                const std::string got = r.run();
                if (got != r.result) {
                    std::fprintf(stderr, "%s gave %s\n", r.screen, got.c_str());
                    ok = false;
                }
            }
            std::_Exit(ok ? 7 : 8);
        },
        testing::ExitedWithCode(7), "");
    // Once such a screen has ended, Escape quits again where nothing takes it.
    EXPECT_EXIT(
        {
            cheatsMode = 1;
            galeria.mainLoop(0);
            plat::headless::pressKey(plat::key::Escape);
            _updateSystem(0);
            std::_Exit(7);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
