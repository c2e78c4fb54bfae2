// The program killed on a story screen and started again: the player comes
// back to that screen with what it still owes. The game's own quest levels
// and dog list, the real quest steps and saves.
#include "game/game_fixture.h"

#include "app/control.h"
#include "app/frame.h"
#include "app/killed.h"
#include "board/levelmanager.h"
#include "core/timing.h"
#include "story/galeria.h"
#include "story/ubieranie.h"
#include "story/wiring.h"

namespace {

class Resume : public GameTest {
protected:
    TFlowScreens screens;
    std::string file;

    void SetUp() override {
        GameTest::SetUp();
        mainGame.setup();   // the game's catalogues
        setupPowerUps();
        levelManager.setup();
        ubieranie.setup();   // the dog list
        galeria.setup();
        screens = Control::screens;
        wireStory();
        Control::quest = &profileQuestHost;
        prof().name = "Ann";
        file = prof().folder() + "/profile.dat";
        deltaUpdate();   // the first frame's time counts from here, not from the fake clock's start
    }
    void TearDown() override {
        frameFlipHook = nullptr;
        Control::screens = screens;
        Control::quest = nullptr;
        galeria.newDog = nullptr;
        dogStage = nullptr;
        GameTest::TearDown();
    }
};

// A new quest started over a player the last quest left on another screen,
// killed during the opening story: the next start's Continue shows story 1
// again, not level 1 or the screen the last quest was left on.
TEST_F(Resume, ANewQuestKilledDuringTheOpeningStoryComesBackToIt) {
    for (const char* left : {"MAIN-GAME", "PUZZLE", "GALERIA"}) {
        SCOPED_TRACE(std::string("the last quest left on ") + left);
        prof().nrLevelu = 40;
        prof().nrStageu = 5;
        prof().pies = ubieranie.getDog(5);
        prof().gameType = left;
        ASSERT_TRUE(prof().save());
        Control::screens.story = [](int) {
            killed::die();
            return std::string();
        };
        ASSERT_TRUE(killed::in([] { Control::step(Control::step("NEW-QUEST")); }));

        profileManager.profile = loadProfile(file);
        EXPECT_EQ(prof().nrLevelu, 1);
        ASSERT_EQ(prof().canResumeQuest(), 1);
        std::vector<int> stories;
        Control::screens.story = [&](int n) {
            stories.push_back(n);
            return std::string("UBIERANIE");
        };
        ASSERT_EQ(Control::step("RESUME-QUEST"), "STORY");
        EXPECT_EQ(Control::step("STORY"), "UBIERANIE");
        EXPECT_EQ(stories, std::vector<int>{1});
    }
}

// Killed on the gallery that follows a finished stage, before the new dog's
// reveal was done: the next start comes back to the gallery and reveals the
// dog there. Once it is done, a later start shows no reveal.
TEST_F(Resume, AGalleryKilledBeforeItsRevealRevealsTheNewDogAtTheNextStart) {
    prof().nrStageu = 1;
    prof().pies = ubieranie.getDog(1);
    ASSERT_TRUE(ubieranie.getDog(2));
    prof().nrLevelu = ubieranie.getDog(2)->startLevel;
    prof().gameType = "UBIERANIE";
    ASSERT_TRUE(killed::in([] {
        if (Control::step("GET-NEXT-STAGE") != "GALERIA") return;
        frameFlipHook = [] {
            plat::headless::advanceClock(16);
            if (galeria.newDogA > 0.2f) killed::die();   // a fifth of the way
        };
        Control::step("GALERIA");
    }));

    profileManager.profile = loadProfile(file);
    EXPECT_EQ(prof().nrStageu, 2);

    EXPECT_EQ(Control::step("RESUME-QUEST"), "GALERIA");
    galeria.prepare(0);
    ASSERT_TRUE(galeria.newDog) << "no reveal";
    EXPECT_EQ(galeria.newDog->id, 1);
    for (int f = 0; f < 1000 && galeria.newDog; ++f) {
        plat::headless::advanceClock(16);
        galeria.frame();
    }
    EXPECT_FALSE(galeria.newDog);
    EXPECT_TRUE(galeria.isFinished(std::static_pointer_cast<TPies>(ubieranie.getDog(1))));

    profileManager.profile = loadProfile(file);
    galeria.prepare(0);
    EXPECT_FALSE(galeria.newDog);
}

}  // namespace
