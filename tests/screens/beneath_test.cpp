// What a press made over a box or the credits reaches of the screen beneath:
// nothing while it covers that screen; once a box has its answer it takes
// nothing more, and a press made elsewhere acts on the screen beneath, once.
#include "results_fixture.h"

#include "app/frame.h"
#include "app/options.h"
#include "profiles/hooks.h"
#include "profiles/manager.h"
#include "screens/credits.h"
#include "screens/entertext.h"
#include "screens/modeselection.h"
#include "screens/popup.h"
#include "screens/showdog.h"

namespace {

// A screen that counts the presses made on it while it showed live, as a
// menu's or the board's buttons take them.
class TBeneath : public TEkran {
public:
    std::vector<std::pair<int, int>> presses;   // where each was made
    int draw() override {
        noteShown();
        return 0;
    }
    // One frame of its own loop.
    void frame() {
        plat::cls();
        _updateSystem(0);
        {
            TLiveInput made(live);
            for (const TInputEvent& e : mouse.events)
                if (e.press(1)) presses.emplace_back(e.x, e.y);
        }
        draw();
        myFlip(0);
    }
};

class BeneathTest : public ResultTest {
protected:
    TBeneath beneath;
    void SetUp() override {
        ResultTest::SetUp();
        plat::headless::setAutoAdvance(16);
    }
    void TearDown() override {
        plat::headless::onFlip({});
        TShowDog::gallery = nullptr;
        TCredits::beneath = &options;
        TModeSelection::menu = nullptr;
        profileHooks.mainMenu = nullptr;
        ResultTest::TearDown();
    }
    static std::pair<float, float> middle(const TGuiRef& gui, const char* id) {
        auto w = gui->getItem(id);
        EXPECT_TRUE(w) << id;
        return {(w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2};
    }
};

// The boxes that go back to the screen beneath, each opened over `beneath`.
struct Boxes {
    struct Row {
        const char* what;
        TEkran* box;        // up once its record says so
        TGuiRef gui;        // holds the answer's button
        const char* answer; // null: any press answers
        std::function<void()> open;
        size_t reached;     // presses the screen beneath takes
    };
    TPopUp question;
    TEnterText prompt;
    TQuestContinue resume;
    TModeSelection modes;
    TProfileManager players;
    TShowDog card;
    TCredits roll;
    std::shared_ptr<TDogLook> dog = std::make_shared<TDogLook>();
    std::vector<Row> rows;
    TBeneath& beneath;

    Boxes(TBeneath& under, const plat::FontRef& font, const TGuiRef& cardGui) : beneath(under) {
        question.setup();
        question.img = question.img1;
        options.setup();
        prompt.setup();
        resume.setup();
        modes.setup();
        players.setup();
        card.font = font;
        card.Gui = cardGui;
        roll.font1 = roll.font2 = roll.font3 = font;
        TShowDog::gallery = &beneath;
        TCredits::beneath = &beneath;
        TModeSelection::menu = &beneath;
        profileHooks.mainMenu = [this] { return &beneath; };
        rows = {
            {"No on the Exit question", &question, question.Gui, "no",
             [this] { question.mainLoop("Are you sure?", &beneath, 1); }, 1},
            {"OK on Options", &options, options.Gui, "ok", [this] { options.mainLoop(&beneath); }, 1},
            {"OK on the name prompt", &prompt, prompt.Gui, "OK",
             [this] { prompt.mainloop(&beneath, "Pip", "Your name?", 0); }, 1},
            {"the continue question's way back", &resume, resume.Gui, "exit", [this] { resume.mainLoop(&beneath); }, 1},
            {"mode selection's way back", &modes, modes.Gui, "back", [this] { modes.mainloop(); }, 1},
            {"OK on the player list", &players, players.Gui, "OK", [this] { players.mainLoop(); }, 1},
            {"OK on a dog card", &card, card.Gui, "ok", [this] { card.mainLoop(dog); }, 1},
            // The credits are no box: they cover what lies beneath until gone.
            {"the credits, stopped by a click", &roll, nullptr, nullptr, [this] { roll.mainLoop(); }, 0},
        };
    }
};

// Each row opens a box over the screen beneath and, once it is up, presses
// elsewhere three times (a hand's pace: press, then release a frame later),
// answers it by a click on its button, then, once a frame shows it
// answered, presses elsewhere once more as it fades out. Over the credits,
// a press every frame to their last. Elsewhere is a corner no box has a
// button on, and far from the answer: no double click of it.
TEST_F(BeneathTest, APressReachesTheScreenBeneathOnlyOnceTheBoxHasItsAnswer) {
    Boxes boxes(beneath, font, layout({"ok"}));
    for (const auto& r : boxes.rows) {
        SCOPED_TRACE(r.what);
        beneath.presses.clear();
        for (int n = 0; n < 3; ++n) beneath.frame();
        plat::headless::advanceClock(1000);
        int step = -1;
        plat::headless::onFlip([&] {
            if (step < 0 && !r.box->live.now()) return;
            ++step;
            const bool press = step % 2 == 0 || !r.answer;
            if (!press) {
                plat::headless::releaseMouse(1);
                return;
            }
            if (step == 6 && r.answer) {
                const auto [x, y] = middle(r.gui, r.answer);
                plat::headless::setMouse(x, y);
            } else if (step <= 4 || step == 10 || !r.answer) {
                plat::headless::setMouse(8, 8);
            } else {
                return;
            }
            plat::headless::pressMouse(1);
        });
        r.open();
        plat::headless::onFlip({});
        EXPECT_GE(step, 11);   // it faded out for a few frames after the answer
        for (int n = 0; n < 3; ++n) beneath.frame();
        EXPECT_EQ(beneath.presses.size(), r.reached);
        for (const auto& at : beneath.presses) EXPECT_EQ(at, std::make_pair(8, 8));
    }
}

// A hand quicker than the frames: the answer's release and two clicks
// elsewhere are made while one frame, still showing the box unanswered, is
// on screen. What follows the answer in the order made is the screen
// beneath's: both clicks reach it, once each, in order; the second press of
// a double click on the answer, made in that frame too, reaches nothing.
TEST_F(BeneathTest, ClicksMadeAfterTheAnswerOnTheSameFrameReachTheScreenBeneath) {
    Boxes boxes(beneath, font, layout({"ok"}));
    for (const bool doubleClick : {false, true})
        for (const auto& r : boxes.rows) {
            if (!r.answer) continue;
            SCOPED_TRACE(std::string(r.what) + (doubleClick ? ", double-clicked" : ""));
            beneath.presses.clear();
            for (int n = 0; n < 3; ++n) beneath.frame();
            plat::headless::advanceClock(1000);
            const auto [ax, ay] = middle(r.gui, r.answer);
            int step = -1;
            plat::headless::onFlip([&] {
                const bool up = r.box->live.now() && r.gui->getItem(r.answer)->shownOn(plat::frameCount());
                if (step < 0 && !up) return;
                ++step;
                if (step == 0) {
                    plat::headless::setMouse(ax, ay);
                    plat::headless::pressMouse(1);
                } else if (step == 1) {
                    plat::headless::releaseMouse(1);
                    if (doubleClick) {
                        plat::headless::pressMouse(1);
                        plat::headless::releaseMouse(1);
                    }
                    for (const int x : {8, 40}) {
                        plat::headless::setMouse(x, 8);
                        plat::headless::pressMouse(1);
                        plat::headless::releaseMouse(1);
                    }
                }
            });
            r.open();
            plat::headless::onFlip({});
            ASSERT_GE(step, 1);
            for (int n = 0; n < 3; ++n) beneath.frame();
            EXPECT_EQ(beneath.presses, (std::vector<std::pair<int, int>>{{8, 8}, {40, 8}}));
        }
}

// Yes on the player list's delete question, then a click on a row, both
// made while one frame showing the question is on screen: the list, beneath
// it, chooses that row.
TEST_F(BeneathTest, ARowClickedRightAfterTheDeleteQuestionsYesIsChosen) {
    TPopUp question;
    question.setup();
    question.img = question.img1;
    TProfileManager list;
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        auto p = std::make_shared<TProfile>();
        p->name = name;
        list.profiles.push_back(p);
    }
    list.profile = list.profiles[0];
    list.setup();
    profileHooks.mainMenu = [this] { return &beneath; };
    list.prepare();
    for (int n = 0; n < 300 && !list.live.now(); ++n) list.frame();
    ASSERT_TRUE(list.live.now());
    const auto [yx, yy] = middle(question.Gui, "yes");
    int step = -1;
    plat::headless::onFlip([&] {
        if (step < 0 && !(question.live.now() && question.Gui->getItem("yes")->shownOn(plat::frameCount()))) return;
        ++step;
        if (step == 0) {
            plat::headless::setMouse(yx, yy);
            plat::headless::pressMouse(1);
        } else if (step == 1) {
            plat::headless::releaseMouse(1);
            plat::headless::setMouse(400, 191 + 24 * 2 + 12);   // Cid's row
            plat::headless::pressMouse(1);
            plat::headless::releaseMouse(1);
        }
    });
    EXPECT_EQ(question.mainLoop("Delete Bob?", &list, 1), 1);
    plat::headless::onFlip({});
    for (int n = 0; n < 3; ++n) list.frame();
    ASSERT_TRUE(list.clicked);
    EXPECT_EQ(list.clicked->name, "Cid");
}

// A child clicking on and on over the credits, on the spot where Options'
// full-screen switch lies beneath: the clicks stop the roll, and none of
// them, to the roll's last frame, turns the switch.
TEST_F(BeneathTest, ClicksOverTheCreditsNeverTurnTheSwitchBeneath) {
    options.setup();
    options.prepare(&beneath);
    for (int n = 0; n < 200 && !options.live.now(); ++n) options.frame();
    ASSERT_TRUE(options.live.now());
    const int full = options.fullScreen;
    const auto [x, y] = middle(options.Gui, full != 0 ? "on" : "off");
    TCredits roll;
    roll.font1 = roll.font2 = roll.font3 = font;
    TCredits::beneath = &options;
    int clicks = 0;
    plat::headless::setMouse(x, y);
    plat::headless::onFlip([&] {
        ++clicks;
        plat::headless::pressMouse(1);
    });
    roll.mainLoop();
    plat::headless::onFlip({});
    plat::headless::releaseMouse(1);
    EXPECT_GE(clicks, 30);
    for (int n = 0; n < 5; ++n) options.frame();
    EXPECT_EQ(options.fullScreen, full);
    EXPECT_EQ(options.dAlpha, 1);
}

}  // namespace
