// The dog stage on the fake clock: a new stage builds its scene and talks,
// a visit after the jigsaw closes the stage, at level 190 too.
#include "story_fixture.h"

#include "app/frame.h"
#include "app/startup.h"
#include "story/endofgame.h"
#include "story/galeria.h"
#include "story/ubieranie.h"
#include "tutorial/screen_tip.h"

namespace {

class DogStage : public StoryTest {
protected:
    TPiesRef dog = std::make_shared<TPies>();
    std::vector<std::string> states;   // each state as it was entered

    void SetUp() override {
        StoryTest::SetUp();
        static bool set = false;
        if (!set) ubieranie.setup();   // the layout, room pictures and texts
        set = true;
        dog->id = 1;
        dog->startLevel = 1;
        for (const char* w : {"LEVEL:1|TEXT:1", "LEVEL:2|TEXT:2", "LEVEL:9|TEXT:1"}) {
            auto t = std::make_shared<TOwnerTxt>();
            t->wpis = w;
            t->interpretuj(lines({"Hello!", "Thank you!"}));
            dog->listaTekstow.push_back(t);
        }
        ubieranie.dogsList = {dog};
        prof().nrStageu = 1;
        prof().nrLevelu = 1;
        prof().pies = dog;
        galeria.newDog = nullptr;
    }
    void TearDown() override {
        ubieranie.dogsList.clear();
        galeria.newDog = nullptr;
        StoryTest::TearDown();
    }
    // Frames until the screen has faded out; act(n) before each frame.
    std::string visit(const std::function<void(int)>& act = nullptr, int* frames = nullptr) {
        ubieranie.prepare();
        states = {ubieranie.state};
        int n = 0;
        const bool done = runFrames([&] { return ubieranie.frame(); },
                                    [&](int k) {
                                        n = k;
                                        if (act) act(k);
                                        if (states.back() != ubieranie.state) states.push_back(ubieranie.state);
                                    });
        EXPECT_TRUE(done);
        if (frames) *frames = n;
        return ubieranie.wynik;
    }
    // A press away from the buttons whenever a text is fully shown.
    std::function<void(int)> readOn() {
        return [](int) {
            if (ubieranie.state == "NORMAL" && ubieranie.txtCount->v == 1) click(300, 300);
        };
    }
};

TEST_F(DogStage, ANewStageBuildsTheSceneTalksAndGoesToTheGame) {
    std::vector<std::string> shown;
    int frames = 0;
    const std::string r = visit([&](int n) {
        readOn()(n);
        if (auto* t = ubieranie.aktTxt(); t && (shown.empty() || shown.back() != t->txt)) shown.push_back(t->txt);
    }, &frames);
    EXPECT_EQ(r, "MAIN-GAME");
    EXPECT_EQ(states, (std::vector<std::string>{"BEGIN", "BEGIN-NEW-CHARACTER", "NORMAL"}));
    // Levels 0..2 only, in file order.
    EXPECT_EQ(shown, (std::vector<std::string>{"Hello!", "Thank you!"}));
    // Empty room 50 (while the cover clears), owner's room 50, half a
    // second, owner 50, two texts in and out, the cover 20.
    EXPECT_GE(frames, 50 + 50 + 30 + 50 + 40 + 20);
    EXPECT_EQ(ubieranie.postacAlpha, 1);
    EXPECT_EQ(ubieranie.piesAlpha, 1);
    EXPECT_EQ(ubieranie.cienAlpha, 0);
}

TEST_F(DogStage, PressesBeforeTheTalkAndOnButtonsDoNotAdvanceTheTexts) {
    // Presses during the build-up skip nothing; the first text still shows.
    ubieranie.prepare();
    for (int n = 0; n < 75; ++n) {
        click(300, 300);
        tick([&] { return ubieranie.frame(); });   // the press
        tick([&] { return ubieranie.frame(); });   // its release
    }
    ASSERT_NE(ubieranie.state, "NORMAL");
    while (ubieranie.state != "NORMAL") tick([&] { return ubieranie.frame(); });
    for (int n = 0; n < 30; ++n) tick([&] { return ubieranie.frame(); });
    ASSERT_TRUE(ubieranie.aktTxt());
    EXPECT_EQ(ubieranie.aktTxt()->txt, "Hello!");
    EXPECT_EQ(ubieranie.txtCount->v, 1);
    // "mainMenu" on the last text leaves for the menu; the text stays up.
    ubieranie.tekstyOczekujace.clear();
    auto menu = ubieranie.Gui->getItem("mainMenu");
    const float mx = (menu->dim->x1 + menu->dim->x2) / 2, my = (menu->dim->y1 + menu->dim->y2) / 2;
    plat::headless::setMouse(mx, my);
    tick([&] { return ubieranie.frame(); });
    plat::headless::pressMouse(1);
    plat::headless::releaseMouse(1);
    const bool done = runFrames([&] { return ubieranie.frame(); }, nullptr);
    EXPECT_TRUE(done);
    EXPECT_EQ(ubieranie.wynik, "MAIN-MENU");
    EXPECT_EQ(ubieranie.txtCount->dv, 1);
}

// A tip over the stage takes the presses made while it shows: the owner's
// text does not move on and no button leaves the stage, whether the press is
// away from the buttons or on one. Nor does a press made on the tip's last
// frame, read once it has gone. A press on the stage's own frame moves on.
TEST_F(DogStage, PressesMadeWhileATipShowsNeverReachTheStage) {
    const auto frame = [] { return ubieranie.frame(); };
    prof().tutorialOn = 0;   // the tip below stays until the test takes it off
    ubieranie.prepare();
    for (int n = 0; n < 1000 && !(ubieranie.state == "NORMAL" && ubieranie.txtCount->v == 1); ++n) tick(frame);
    ASSERT_EQ(ubieranie.txtCount->v, 1);
    auto tip = std::make_shared<TTutorialTip>();
    tip->id = "DOG-FIRST";
    tip->screen = "UBIERANIE";
    tutorial.actTip = tip;
    tick(frame);   // the stage with the tip over it
    const auto middleOf = [](const char* id) {
        const auto w = ubieranie.Gui->getItem(id);
        return std::pair{(w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2};
    };
    const std::pair<float, float> presses[] = {{300, 300}, middleOf("play"), middleOf("mainMenu")};
    for (const auto& [x, y] : presses) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        click(x, y);
        for (int n = 0; n < 5; ++n) tick(frame);
        EXPECT_EQ(ubieranie.aktTxt()->txt, "Hello!");
        EXPECT_EQ(ubieranie.txtCount->v, 1);
        EXPECT_EQ(ubieranie.wynik, "");
        EXPECT_EQ(ubieranie.dFade, 0);
    }
    // Gone, with a press made while it still showed waiting.
    tutorial.actTip = nullptr;
    click(300, 300);
    tick(frame);
    tick(frame);   // its release
    EXPECT_EQ(ubieranie.txtCount->dv, 1);
    click(300, 300);
    tick(frame);
    EXPECT_EQ(ubieranie.txtCount->dv, 0);
    EXPECT_EQ(ubieranie.wynik, "");

    // A button pressed while a tip showed, let go over it once the tip has
    // gone: the press was the tip's, so the release clicks nothing.
    tutorial.actTip = tip;
    tick(frame);
    const auto heldFrame = [] {
        plat::headless::advanceClock(16);
        ubieranie.frame();
    };
    const auto [mx, my] = middleOf("mainMenu");
    plat::headless::setMouse(mx, my);
    plat::headless::pressMouse(1);
    heldFrame();
    tutorial.actTip = nullptr;
    for (int n = 0; n < 3; ++n) heldFrame();
    plat::headless::releaseMouse(1);
    for (int n = 0; n < 5; ++n) tick(frame);
    EXPECT_EQ(ubieranie.wynik, "");
    EXPECT_EQ(ubieranie.dFade, 0);
    // Pressed and let go on the stage's own frames, it leaves.
    clickOn(ubieranie.Gui, "mainMenu");
    for (int n = 0; n < 5; ++n) tick(frame);
    EXPECT_EQ(ubieranie.wynik, "MAIN-MENU");
}

// "Meet the puppy!" comes into the quiet once the owner has spoken, never
// asking for a click beside a speech, and the stage waits for it before it
// goes on; it is the top thing on the stage, the click hint gone, and it
// stands clear of the dog, so that nothing of its own (the bone in its
// corner) seems to lie on the dog. Closed, the stage goes on to the game,
// the tip the player's.
TEST_F(DogStage, ItsTipComesOnceTheOwnerHasSpokenAndIsDrawnOverTheDog) {
    noTutorial = 0;
    ScreenTip first("DOG-FIRST", "UBIERANIE");
    auto tip = first.tip;
    tutorialScreens().quiet = [](TEkran* s) { return s != &ubieranie || ubieranie.quiet(); };
    tutorialScreens().keepClear = [](TEkran*) { return ubieranie.cardKeepsClear(); };
    // The dog reaches up under the card's table place, as dog 1's head does:
    // its picture's see-through top left out, it shows at 84..384 x 245..545.
    auto pm = plat::createPixmap(300, 400, 0);
    for (int y = 100; y < 400; ++y)
        for (int x = 0; x < 300; ++x) pm->at(x, y) = plat::packRGBA(200, 120, 60, 255);
    dog->img[0] = plat::imageFromPixmap(pm);
    plat::setImageHandle(dog->img[0], 150, 400);
    const TTipBox dogBox{84, 245, 384, 545};
    ASSERT_TRUE(tip->boxAt(*tip->dim).meets(dogBox));

    std::vector<std::string> spoken;
    int shownFrames = 0;
    const std::string r = visit([&](int n) {
        const auto& log = plat::headless::drawLog();   // the frame before
        if (auto* t = ubieranie.aktTxt(); t && (spoken.empty() || spoken.back() != t->txt)) spoken.push_back(t->txt);
        if (tutorial.actTip == tip) {
            EXPECT_FALSE(ubieranie.aktTxt()) << "beside the owner's speech";
            EXPECT_EQ(ubieranie.txtCount->v, 0);
            EXPECT_EQ(ubieranie.dFade, 0) << "the stage went on under the tip";
        }
        if (tutorial.actTip == tip && tip->a == 1) {
            auto at = [&](const plat::Image* img) {
                for (size_t k = log.size(); k-- > 0;)
                    if (log[k].kind == plat::headless::DrawCall::Image && log[k].image == img) return long(k);
                return -1L;
            };
            EXPECT_GT(at(tip->back.get()), at(dog->img[0].get())) << "the dog over the card";
            EXPECT_TRUE(tip->box().onScreen());
            EXPECT_FALSE(tip->box().meets(dogBox)) << "the card over the dog";
            for (const auto& d : log)
                EXPECT_FALSE(d.kind == plat::headless::DrawCall::Text && d.text == ubieranie.txtClick)
                    << "the click hint beside the card";
            if (++shownFrames == 30) pressOn(TTutorialTip::gui, "ok");
        } else {
            readOn()(n);
        }
        plat::headless::clearDrawLog();
    });
    EXPECT_EQ(r, "MAIN-GAME");
    EXPECT_EQ(spoken, (std::vector<std::string>{"Hello!", "Thank you!"}));
    EXPECT_GE(shownFrames, 30);
    EXPECT_TRUE(tutorial.seenByPlayer("DOG-FIRST"));
}

// A visit after the jigsaw, whether straight from its win or at a start
// after the game ended there (no pieces flew onto the dog that run): the
// dog is there at once, dressed from the first frame, and the stage closes.
// A player whose jigsaw is not done sees the dog plain, even right after
// another player's dressed one.
TEST_F(DogStage, AfterTheJigsawTheDogIsThereAtOnceDressedAndTheStageCloses) {
    dog->img[0] = plat::imageFromPixmap(plat::createPixmap(40, 40, plat::packRGBA(200, 120, 60, 255)));
    dog->img[1] = plat::imageFromPixmap(plat::createPixmap(40, 40, plat::packRGBA(60, 120, 200, 255)));
    prof().nrLevelu = 3;   // two past the stage's start: not a new stage
    // The alpha each picture of the dog was drawn at on the last frame; 0 when not drawn.
    auto drawnAt = [](const plat::ImageRef& img) {
        float a = 0;
        for (const auto& c : plat::headless::drawLog())
            if (c.kind == plat::headless::DrawCall::Image && c.image == img.get()) a = c.alpha;
        return a;
    };
    struct Case {
        const char* name;
        int ulozone;
        float flown;   // the costume's weight the jigsaw's flight left
        bool dressed;
    };
    const Case cases[] = {
        {"straight from the win", 1, 1, true},
        {"at the next start", 1, 0, true},
        {"another player's, not done", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prof().ulozone = c.ulozone;
        ubieranie.ca[1] = ubieranie.dCA[1] = c.flown;
        ubieranie.prepare();
        plat::headless::clearDrawLog();
        tick([&] { return ubieranie.frame(); });
        // The costumed picture covers the plain one.
        EXPECT_EQ(drawnAt(dog->img[1]), c.dressed ? 1 : 0) << "the costume";
        EXPECT_EQ(drawnAt(dog->img[0]), 1) << "the plain dog";
    }

    prof().ulozone = 1;
    ubieranie.prepare();
    EXPECT_EQ(ubieranie.fade, 0);
    EXPECT_EQ(ubieranie.pustoAlpha, 1);
    EXPECT_EQ(ubieranie.cienAlpha, 0);
    EXPECT_EQ(galeria.newDog, dog);
    tick([&] { return ubieranie.frame(); });
    EXPECT_EQ(ubieranie.state, "NORMAL");
    ASSERT_TRUE(ubieranie.aktTxt());
    EXPECT_EQ(ubieranie.aktTxt()->txt, "Thank you!");
    const std::string r = visit(readOn());
    EXPECT_EQ(r, "GET-NEXT-STAGE");
    EXPECT_EQ(states, (std::vector<std::string>{"CONTINUE", "NORMAL", "HIDE"}));
    EXPECT_EQ(ubieranie.pustoAlpha, 0);
}

TEST_F(DogStage, ANewStageWithoutTextsOrWithoutADogGoesStraightToTheGame) {
    dog->listaTekstow.clear();
    EXPECT_EQ(visit(), "MAIN-GAME");
    EXPECT_EQ(states.back(), "NORMAL");
    ubieranie.dogsList.clear();   // no dog for the stage: the empty room
    EXPECT_EQ(visit(), "MAIN-GAME");
}

// The last stage closes at level 190 as every other does: the dog goes to
// the gallery and the closing story follows. No credits roll here; they
// belong to the closing story, and a stage that rolled them would leave the
// quest resumable on this visit for ever.
TEST_F(DogStage, TheLastStageClosesAtLevel190WithoutTheCredits) {
    plat::headless::setAutoAdvance(16);
    const int runs = endOfGame.runs;
    prof().nrLevelu = 190;
    prof().ulozone = 1;   // its jigsaw is done
    EXPECT_EQ(visit(readOn()), "GET-NEXT-STAGE");
    EXPECT_EQ(states.back(), "HIDE");
    // Its jigsaw not done: play goes on at level 190.
    prof().ulozone = 0;
    EXPECT_EQ(visit(readOn()), "MAIN-GAME");
    EXPECT_EQ(endOfGame.runs, runs);
}

}  // namespace
