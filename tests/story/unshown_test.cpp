// A press or key made before a screen was drawn, or while it fades in or
// out, or on a widget not yet drawn, takes nothing there, even once the
// screen is whole; the same one made once it is whole acts.
#include "story_fixture.h"

#include "app/frame.h"
#include "app/loading.h"
#include "board/levelmanager.h"
#include "effects/flyingpuzzle.h"
#include "effects/particles.h"
#include "jigsaw/puzzlegame.h"
#include "screens/mainmenu.h"
#include "story/galeria.h"
#include "story/story.h"
#include "story/ubieranie.h"

#include <functional>

namespace {

class Unshown : public StoryTest {
protected:
    TMainMenu menu;
    TProfileManager list;
    std::vector<std::string> asked;   // the boxes and overlays the screens opened
    std::vector<TPiesRef> galleryDogs;
    std::vector<TDogRef> galleryDone;

    void SetUp() override {
        StoryTest::SetUp();
        TProfileManager::getPaths();
        prof().name = "Ann";
    }
    void TearDown() override {
        TMainMenu::calls = TMainMenu::realCalls();
        TPuzzleGame::calls = {};
        TChmura::chmury.clear();
        ubieranie.dogsList.clear();
        galeria = TGaleria();
        point = nullptr;
        StoryTest::TearDown();
    }

    struct Row {
        const char* what;
        std::function<bool()> live;     // whether what it is made for is drawn and live now
        std::function<bool()> frame;    // one frame; true once the screen has ended
        std::function<void()> before;   // opens it and runs it to a frame drawn but not live
        std::function<void()> whole;    // opens it and runs it until it is live
        std::function<void()> make;     // the press or key
        std::function<bool()> took;     // whether the screen acted on it
    };

    // No press is the second of a double click with the one before; the
    // frame clock starts afresh.
    static void handsPause() {
        plat::headless::advanceClock(1000);
        deltaUpdate();
    }
    // Frames until done() holds after one, or the screen ends (false).
    static bool runUntil(const std::function<bool()>& frame, const std::function<bool()>& done, int limit = 1000) {
        for (int n = 0; n < limit; ++n) {
            if (tick(frame)) return false;
            if (done()) return true;
        }
        return false;
    }

    // Escape is the key of Skip, which comes up 5 s in.
    Row storyRow(const char* what, const std::function<bool()>& madeWhen) {
        const std::function<bool()> live = [] {
            return story.live.now() && story.Gui->getItem("skip")->shownOn(plat::frameCount());
        };
        auto open = [](const std::function<bool()>& until) {
            story.prepare(1);
            ASSERT_TRUE(runUntil([] { return story.frame(); }, until));
        };
        return {what, live, [] { return story.frame(); }, [open, madeWhen] { open(madeWhen); },
                [open, live] { open(live); }, [] { plat::headless::pressKey(plat::key::Escape); },
                [] { return story.toExit != 0; }};
    }

    Row dogStageRow() {
        ubieranie.setup();
        talkingDog();
        auto open = [](const std::function<bool()>& until) {
            ubieranie.prepare();
            ASSERT_TRUE(runUntil([] { return ubieranie.frame(); }, until));
        };
        return {"Escape on the dog stage fading in", [] { return ubieranie.live.now(); },
                [] { return ubieranie.frame(); },
                // Its cover lifted, its buttons still fading in.
                [open] { open([] { return ubieranie.fade == 0 && ubieranie.alpha < 0.5f; }); },
                [open] { open([] { return ubieranie.live.now(); }); },
                [] { plat::headless::pressKey(plat::key::Escape); },
                [] { return ubieranie.wynik == "MAIN-MENU"; }};
    }

    Row jigsawRow() {
        levelManager.setup();
        puzzleGame = TPuzzleGame();
        puzzleGame.setup();
        particlesList = std::make_shared<TParticleList>();
        flyingPuzzlesList = std::make_shared<TEffectList<TFlyingPuzzle>>();
        prof().nrLevelu = 3;   // two pieces by now
        prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
        TPuzzleGame::calls.options = [this](TEkran*) {
            asked.push_back("pause menu");
            return std::string();
        };
        auto open = [](const std::function<bool()>& until) {
            puzzleGame.prepare();
            ASSERT_TRUE(runUntil([] { return puzzleGame.frame(); }, until));
        };
        return {"Escape during the jigsaw's fade-in", [] { return puzzleGame.live.now(); },
                [] { return puzzleGame.frame(); },
                [open] {
                    int frames = 0;
                    open([&frames] { return ++frames == 2; });
                    ASSERT_GT(puzzleGame.fade, 0);
                },
                [open] { open([] { return puzzleGame.live.now(); }); },
                [] { plat::headless::pressKey(plat::key::Escape); }, [this] { return !asked.empty(); }};
    }

    Row mainMenuRow() {
        TChmura::chmury.clear();
        menu.setup();
        TMainMenu::calls.yesOrNo = [this](const std::string&, TEkran*) {
            asked.push_back("quit?");
            return 0;
        };
        auto open = [this](const std::function<bool()>& until) {
            menu.prepare();
            ASSERT_TRUE(runUntil([this] { return menu.frame(); }, until));
        };
        // Its cover lifted, the panel still coming and the buttons fading in.
        return {"Escape during the main menu's fade-in", [this] { return menu.live.now(); },
                [this] { return menu.frame(); },
                [this, open] { open([this] { return menu.fade == 0 && menu.alpha > 0; }); },
                [this, open] { open([this] { return menu.live.now(); }); },
                [] { plat::headless::pressKey(plat::key::Escape); }, [this] { return !asked.empty(); }};
    }

    Row galleryRow() {
        galeria.setup();
        point = plat::imageFromPixmap(plat::createPixmap(1, 1, plat::packRGBA(0, 0, 0, 255)));
        auto d = std::make_shared<TPies>();
        d->id = 1;
        d->imgXY = createSimpleDim(300, 300);
        d->odkryty = plat::imageFromPixmap(plat::createPixmap(128, 40, plat::packRGBA(90, 60, 30, 255)));
        plat::setImageHandle(d->odkryty, 64, 18);
        galleryDogs = {d};
        galleryDone = {d};
        galeria.dogs = [this]() -> const std::vector<TPiesRef>& { return galleryDogs; };
        galeria.finished = [this] { return &galleryDone; };
        galeria.showDog = [this](const TPiesRef&) { asked.push_back("dog's card"); };
        // Opened from the options: the options' last frame is still on screen.
        return {"a click on a gallery dog made while the options were on screen", [] { return galeria.live.now(); },
                [] { return galeria.frame(); }, [] { galeria.prepare(1); },
                [] {
                    galeria.prepare(1);
                    ASSERT_TRUE(runUntil([] { return galeria.frame(); }, [] { return galeria.live.now(); }));
                },
                [] { click(300, 300); }, [this] { return !asked.empty(); }};
    }

    Row playerListRow() {
        for (const char* name : {"Ann", "Bob", "Cid"}) {
            auto p = std::make_shared<TProfile>();
            p->name = name;
            list.profiles.push_back(p);
        }
        list.profile = list.profiles[0];
        list.setup();
        auto open = [this] {
            list.prepare();
            ASSERT_TRUE(runUntil([this] { return list.frame(); }, [this] { return list.live.now(); }));
        };
        // Right after OK the frame on screen is still the list's last whole
        // one: answered, it takes nothing from then on.
        return {"a click on a row of the player list as it fades out after OK",
                [this] { return list.live.now() && list.dAlpha != 0; },
                [this] { return list.frame(); },
                [this, open] {
                    open();
                    // OK: its press, then its release, and the list answers.
                    pressOn(list.Gui, "OK");
                    tick([this] { return list.frame(); });
                    tick([this] { return list.frame(); });
                    ASSERT_EQ(list.dAlpha, 0);
                    ASSERT_EQ(list.profile->name, "Ann");
                },
                open,
                // Cid's row, the third.
                [] { click(400, 191 + 24 * 2 + 12); },
                [this] { return list.clicked && list.clicked->name == "Cid"; }};
    }
};

TEST_F(Unshown, APressOrKeyMadeBeforeTheScreenShowsOrWhileItFadesTakesNothing) {
    plat::headless::setAutoAdvance(0);
    story.setup();
    // Each made as its turn comes: a row's set-up is not undone by the next's.
    const std::function<Row()> rows[] = {
        [&] {
            return storyRow("Escape on the opening story still black",
                            [frames = 0]() mutable { return ++frames == 2; });
        },
        // The page shows, Skip not yet.
        [&] {
            return storyRow("Escape on the opening story's page before Skip is drawn",
                            [] { return story.live.now() && story.Gui->getItem("skip")->_alpha == 0; });
        },
        [&] { return dogStageRow(); },
        [&] { return jigsawRow(); },
        [&] { return mainMenuRow(); },
        [&] { return galleryRow(); },
        [&] { return playerListRow(); },
    };
    for (const auto& row : rows) {
        const Row r = row();
        SCOPED_TRACE(r.what);
        asked.clear();
        handsPause();
        r.before();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(r.live());
        r.make();
        // On until it is whole and a few frames more, or it has ended.
        int whole = 0;
        bool ended = false;
        for (int n = 0; n < 1000 && whole < 5 && !ended && !r.took(); ++n) {
            ended = tick(r.frame);
            whole = r.live() ? whole + 1 : 0;
        }
        EXPECT_FALSE(r.took());
        EXPECT_TRUE(whole == 5 || ended) << "it came whole";

        handsPause();
        r.whole();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(r.live());
        r.make();
        for (int n = 0; n < 100 && !r.took(); ++n)
            if (tick(r.frame)) break;
        EXPECT_TRUE(r.took()) << "made once it was whole";
    }
}

}  // namespace
