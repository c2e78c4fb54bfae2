// The main menu with its dialogs faked: opening, hot-spots, PLAY, EXIT,
// Space, the player button, the posters and the clouds.
#include "screens_fixture.h"

#include "app/killed.h"
#include "gui/button.h"
#include "profiles/manager.h"
#include "platform/text.h"
#include "screens/mainmenu.h"
#include "screens/modeselection.h"

namespace {

class MainMenuTest : public ScreensTest {
protected:
    TMainMenu menu;
    std::vector<std::string> opened;         // dialogs opened, in order
    std::string questAnswer, modeAnswer = "RELAXED";
    int exitAnswer = 0, againAnswer = 0;

    void SetUp() override {
        ScreensTest::SetUp();
        TChmura::chmury.clear();
        profileManager = TProfileManager();
        profileManager.profile = std::make_shared<TProfile>();
        profileManager.profile->name = "Ann";
        menu.setup();
        TMainMenu::Calls& c = TMainMenu::calls;
        c.questContinue = [this](TEkran*) { opened.push_back("quest"); return questAnswer; };
        c.modeSelection = [this](auto) { opened.push_back("mode"); return modeAnswer; };
        c.yesOrNo = [this](const std::string& q, TEkran*) {
            const bool again = q == menu.txtStartAgain;
            opened.push_back(again ? "again?" : "exit?");
            return again ? againAnswer : exitAnswer;
        };
        c.options = [this](TEkran*) { opened.push_back("options"); return std::string(); };
        c.profileManager = [this] { opened.push_back("manager"); return std::string(); };
        c.createNewProfile = [this] { opened.push_back("name"); };
    }
    void TearDown() override {
        plat::headless::onFlip({});
        TModeSelection::menu = nullptr;
        TMainMenu::calls = TMainMenu::realCalls();
        profileManager = TProfileManager();
        TChmura::chmury.clear();
        ScreensTest::TearDown();
    }
    // Prepares the menu and runs frames until it is idle (panel up, GUI shown).
    void openIdle() {
        menu.prepare();
        for (int n = 0; n < 2000 && !(menu.p == 1 && menu.alpha == 1 && menu.fade == 0); ++n) menu.frame();
        ASSERT_EQ(menu.p, 1);
    }
    // Runs the menu to its end; false when it did not end.
    bool finish() {
        for (int n = 0; n < 3000; ++n)
            if (menu.frame()) return true;
        return false;
    }
};

TEST_F(MainMenuTest, HotSpotsIncludeTheirEdges) {
    openIdle();
    const struct { float x, y; const char* over; } rows[] = {
        {440, 445, "PLAY"}, {610, 595, "PLAY"}, {611, 595, ""}, {770, 545, "OPTIONS"}, {1024, 768, "OPTIONS"},
        {0, 575, "EXIT"},   {250, 769, "EXIT"}, {251, 700, ""},
    };
    for (const auto& r : rows) {
        plat::headless::setMouse(r.x, r.y);
        menu.update();
        const std::string over = menu.Gui->_over;
        if (std::string(r.over).empty())
            EXPECT_TRUE(over != "PLAY" && over != "OPTIONS" && over != "EXIT") << r.x << "," << r.y << " " << over;
        else
            EXPECT_EQ(over, r.over) << r.x << "," << r.y;
    }
    plat::headless::setMouse(500, 500);
    for (int n = 0; n < 400; ++n) menu.update();
    EXPECT_EQ(menu.aPlay, 1);
    EXPECT_EQ(menu.aExit, 0);
}

TEST_F(MainMenuTest, PlayWaitsForThePanelThenAsksTheMode) {
    menu.prepare();
    click(500, 500);
    menu.frame();
    EXPECT_TRUE(opened.empty());   // still opening
    plat::headless::releaseMouse(1);
    openIdle();
    click(500, 500);
    EXPECT_TRUE(finish());
    EXPECT_EQ(menu.wynik, "NEW-QUEST");
    EXPECT_EQ(opened, std::vector<std::string>{"mode"});
    EXPECT_EQ(profileManager.profile->gameMode, "RELAXED");
}

// PLAY acts as a button: only on a release over it of a press made on it,
// whether the pointer moves within one frame or across frames.
TEST_F(MainMenuTest, PlayActsOnlyOnAReleaseOverItOfThePressMadeOnIt) {
    const struct { const char* what; float px, py, rx, ry; bool oneFrame, plays; } rows[] = {
        {"pressed on PLAY, released off it in the same frame", 500, 500, 300, 300, true, false},
        {"pressed on PLAY, released off it a frame later", 500, 500, 300, 300, false, false},
        {"pressed off PLAY, released on it", 300, 300, 500, 500, false, false},
        {"pressed on PLAY, released on it a frame later", 500, 500, 520, 520, false, true},
    };
    for (const auto& r : rows) {
        opened.clear();
        openIdle();
        plat::headless::setMouse(r.px, r.py);
        plat::headless::pressMouse(1);
        if (!r.oneFrame) EXPECT_FALSE(menu.frame()) << r.what;
        plat::headless::setMouse(r.rx, r.ry);
        plat::headless::releaseMouse(1);
        bool done = false;
        for (int n = 0; n < 300 && !done; ++n) done = menu.frame();
        EXPECT_EQ(done, r.plays) << r.what;
        EXPECT_EQ(opened, r.plays ? std::vector<std::string>{"mode"} : std::vector<std::string>{}) << r.what;
    }
}

TEST_F(MainMenuTest, AQuestInProgressAsksFirst) {
    profileManager.profile->questLevel = createNewLevel(3, 3, nullptr);
    const struct { const char* answer; const char* result; std::vector<std::string> dialogs; } rows[] = {
        {"resume", "RESUME-QUEST", {"quest"}},
        {"NEW", "NEW-QUEST", {"quest", "mode"}},
    };
    for (const auto& r : rows) {
        opened.clear();
        questAnswer = r.answer;
        openIdle();
        click(500, 500);
        EXPECT_TRUE(finish());
        EXPECT_EQ(menu.wynik, r.result);
        EXPECT_EQ(opened, r.dialogs);
    }
    // Back from the dialog: the menu stays, with no mode selection.
    opened.clear();
    questAnswer = "";
    openIdle();
    click(500, 500);
    for (int n = 0; n < 100; ++n) EXPECT_FALSE(menu.frame());
    EXPECT_EQ(opened, std::vector<std::string>{"quest"});
    EXPECT_EQ(menu.dAlpha, 1);
}

TEST_F(MainMenuTest, AFinishedQuestOffersANewOneWithoutAsking) {
    // Saved past the last level with its last board still stored: no
    // Continue that would replay a won level.
    profileManager.profile->questLevel = createNewLevel(3, 3, nullptr);
    profileManager.profile->nrLevelu = 192;
    openIdle();
    click(500, 500);
    EXPECT_TRUE(finish());
    EXPECT_EQ(menu.wynik, "NEW-QUEST");
    EXPECT_EQ(opened, std::vector<std::string>{"mode"});
}

// After a finished quest the gallery holds the dogs, and a new quest sends
// them home: only after a yes, and backing out of the modes changes nothing.
TEST_F(MainMenuTest, ANewQuestThatSendsTheDogsHomeAsksFirst) {
    EXPECT_FALSE(menu.txtStartAgain.empty());
    TProfile& p = *profileManager.profile;
    p.nrLevelu = 192;
    p.gameMode = "TIMED";
    const struct {
        int dogs, again;
        const char* mode;
        const char* result;
        std::vector<std::string> dialogs;
    } rows[] = {
        {20, 1, "RELAXED", "NEW-QUEST", {"again?", "mode"}},
        {20, 0, "RELAXED", "", {"again?"}},
        {20, 1, "", "", {"again?", "mode"}},
        {0, 0, "", "", {"mode"}},   // nothing to lose: no question, and Escape on the modes is a way back
        {0, 0, "RELAXED", "NEW-QUEST", {"mode"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.dogs) + " dogs, yes " + std::to_string(r.again) + ", mode " + r.mode);
        p.bylyPsy.assign(size_t(r.dogs), std::make_shared<TDogRecord>());
        opened.clear();
        againAnswer = r.again;
        modeAnswer = r.mode;
        openIdle();
        click(500, 500);
        if (*r.result) {
            EXPECT_TRUE(finish());
        } else {
            for (int n = 0; n < 100; ++n) EXPECT_FALSE(menu.frame());
            EXPECT_EQ(menu.dAlpha, 1);   // the menu stays, live
        }
        EXPECT_EQ(menu.wynik, r.result);
        EXPECT_EQ(opened, r.dialogs);
        EXPECT_EQ(p.bylyPsy.size(), size_t(r.dogs));
        EXPECT_EQ(p.gameMode, *r.result ? r.mode : "TIMED");
        p.gameMode = "TIMED";
    }
}

// Space asks "How would you like to play?" on its own, by the real modes
// box, and keeps the answer as a new quest does: on the player, saved, and
// a stored level resumed goes on in that mode. Its way back changes nothing.
TEST_F(MainMenuTest, SpaceAsksTheModeAndKeepsTheAnswer) {
    modeSelection.setup();
    TModeSelection::menu = &menu;
    TMainMenu::calls.modeSelection = TMainMenu::realCalls().modeSelection;
    TProfile& p = *profileManager.profile;
    p.questLevel = createNewLevel(3, 3, nullptr);
    const TLevelRef stored = p.questLevel;
    questAnswer = "resume";
    const struct { const char* button; const char* was; const char* kept; } rows[] = {
        {"relaxed", "TIMED", "RELAXED"},   // "No hurry": no clock
        {"timed", "RELAXED", "TIMED"},
        {"back", "TIMED", "TIMED"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        p.gameMode = r.was;
        opened.clear();
        openIdle();
        bool answered = false;
        plat::headless::onFlip([&] {
            if (answered || !modeSelection.live.now()) return;
            clickOn(modeSelection.Gui, r.button);
            answered = true;
        });
        plat::headless::pressKey(plat::key::Space);
        menu.frame();
        plat::headless::onFlip({});
        EXPECT_TRUE(answered);
        EXPECT_EQ(modeSelection.wynik, std::string(r.button) == "back" ? "" : r.kept);
        EXPECT_EQ(p.gameMode, r.kept);
        EXPECT_EQ(menu.dAlpha, 1);   // the menu stays, live
        if (std::string(r.button) != "back") {
            auto onDisk = loadProfile(p.folder() + "/profile.dat");
            ASSERT_TRUE(onDisk);
            EXPECT_EQ(onDisk->gameMode, r.kept);
        }
        // Then PLAY, once the menu shows again, and the stored level goes on
        // in the mode chosen.
        plat::headless::advanceClock(1000);
        for (int n = 0; n < 100 && !menu.live.now(); ++n) menu.frame();
        click(500, 500);
        EXPECT_TRUE(finish());
        EXPECT_EQ(menu.wynik, "RESUME-QUEST");
        EXPECT_EQ(opened, std::vector<std::string>{"quest"});
        EXPECT_EQ(p.questLevel, stored);
        EXPECT_EQ(p.gameMode, r.kept);
    }
}

// The mode picked after Space is on disk with the answer: a program killed
// on the next frame, while the box still flies out, comes back in it.
TEST_F(MainMenuTest, TheModePickedAfterSpaceIsOnDiskBeforeTheBoxHasFlownOut) {
    modeSelection.setup();
    TModeSelection::menu = &menu;
    TMainMenu::calls.modeSelection = TMainMenu::realCalls().modeSelection;
    TProfile& p = *profileManager.profile;
    const struct { const char* button; const char* was; const char* kept; } rows[] = {
        {"relaxed", "TIMED", "RELAXED"},
        {"timed", "RELAXED", "TIMED"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        p.gameMode = r.was;
        ASSERT_TRUE(p.save());
        const bool diedFlyingOut = killed::in([&] {
            openIdle();
            bool clicked = false;
            plat::headless::onFlip([&] {
                if (!modeSelection.wynik.empty()) {
                    // The first frame after the answer: the box must still be on its way out.
                    if (modeSelection.fade2 > 0) killed::die();
                    ::_exit(1);
                }
                if (clicked || !modeSelection.live.now()) return;
                clickOn(modeSelection.Gui, r.button);
                clicked = true;
            });
            plat::headless::pressKey(plat::key::Space);
            menu.frame();
        });
        EXPECT_TRUE(diedFlyingOut);
        auto onDisk = loadProfile(p.folder() + "/profile.dat");
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->gameMode, r.kept);
    }
}

TEST_F(MainMenuTest, ExitAsksAndOnlyYesEnds) {
    openIdle();
    plat::headless::pressKey(plat::key::Escape);
    menu.frame();
    EXPECT_EQ(menu.dAlpha, 1);
    exitAnswer = 1;
    click(100, 700);
    EXPECT_TRUE(finish());
    EXPECT_EQ(menu.wynik, "END");
    EXPECT_EQ(opened, (std::vector<std::string>{"exit?", "exit?"}));
}

TEST_F(MainMenuTest, OnceClosingNothingElseStarts) {
    openIdle();
    click(500, 500);   // PLAY: the menu closes with NEW-QUEST
    menu.frame();
    plat::headless::releaseMouse(1);
    exitAnswer = 1;
    for (int n = 0; n < 3000; ++n) {
        if (n % 3 == 0) click(100, 700);
        if (n % 5 == 0) plat::headless::pressKey(plat::key::Escape);
        const bool done = menu.frame();
        plat::headless::releaseMouse(1);
        if (done) break;
    }
    EXPECT_EQ(menu.wynik, "NEW-QUEST");
    EXPECT_EQ(opened, std::vector<std::string>{"mode"});
}

TEST_F(MainMenuTest, WithoutAPlayerTheFirstFrameAsksForAName) {
    profileManager.profile = nullptr;
    menu.prepare();
    auto button = menu.Gui->getItemAs<TButton>("manager");
    EXPECT_EQ(button->_txt, menu.txtHello[2]);
    menu.frame();
    EXPECT_EQ(menu.fade, 1 - 0.05f * delta);   // still black
    EXPECT_EQ(opened, std::vector<std::string>{"name"});
    profileManager.profile = std::make_shared<TProfile>();
    profileManager.profile->name = "Zoe";
    menu._prepareProfileManagerButton();
    EXPECT_EQ(button->_txt, menu.txtHello[0] + "Zoe" + menu.txtHello[1]);
    // The button opens the manager.
    openIdle();
    clickOn(menu.Gui, "manager");
    menu.frame();
    plat::headless::releaseMouse(1);
    menu.frame();
    EXPECT_EQ(opened.back(), "manager");
}

// The greeting stays on its ribbon (x 640..990, between its paw and its end,
// round the button's 806) for any name a player may have: wide letters cut
// the name short, a name that fits is shown whole.
TEST_F(MainMenuTest, TheGreetingFitsItsRibbonForEveryNameLength) {
    menu.prepare();
    auto button = menu.Gui->getItemAs<TButton>("manager");
    ASSERT_TRUE(button && button->_font);
    profileManager.profile = std::make_shared<TProfile>();
    const struct { std::string name; bool whole; } rows[] = {
        {"Zoe", true},
        {"Bartholomew Elo", true},
        {std::string(15, 'W'), false},
        {std::string(15, 'M'), false},
        {"\xC3\x89" + std::string(14, 'W'), false},   // a two-byte letter first
    };
    for (const auto& r : rows) {
        profileManager.profile->name = r.name;
        menu._prepareProfileManagerButton();
        const std::string& shown = button->_txt;
        EXPECT_EQ(shown == menu.txtHello[0] + r.name + menu.txtHello[1], r.whole) << r.name << ": " << shown;
        plat::setScale(1, 1);
        plat::setFont(button->_font);
        const float half = float(plat::textWidth(shown)) / 2;
        EXPECT_GE(button->dim->x - half, 640) << shown;
        EXPECT_LE(button->dim->x + half, 990) << shown;
        EXPECT_EQ(plat::text::left(shown, plat::text::len(menu.txtHello[0]) + 1),
                  menu.txtHello[0] + plat::text::left(r.name, 1)) << shown;
    }
}

// A player renamed on the list is greeted by the new name at once, whether
// the list then closes by Cancel, Escape or OK.
TEST_F(MainMenuTest, ARenameShowsInTheGreetingWhicheverWayTheListCloses) {
    TProfileManager::getPaths();
    const TProfileHooks hooks = profileHooks;
    profileHooks.mainMenu = [this]() -> TEkran* { return &menu; };
    profileHooks.menuPrepareButton = [this] { menu._prepareProfileManagerButton(); };
    const struct {
        const char* way;
        std::function<void(TProfileManager&)> close;
    } ways[] = {
        {"Cancel", [](TProfileManager& pm) { clickOn(pm.Gui, "CANCEL"); }},
        {"Escape", [](TProfileManager&) { plat::headless::pressKey(plat::key::Escape); }},
        {"OK", [](TProfileManager& pm) { clickOn(pm.Gui, "OK"); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        profileManager = TProfileManager();
        profileManager.loadProfiles();   // a rename counts once the list names it
        auto ann = std::make_shared<TProfile>();
        ann->name = "Ann";
        ann->url = ann->getMyID();
        profileManager.profiles = {ann};
        profileManager.profile = ann;
        menu.prepare();
        auto button = menu.Gui->getItemAs<TButton>("manager");
        ASSERT_EQ(button->_txt, menu.txtHello[0] + "Ann" + menu.txtHello[1]);

        const std::string name = std::string("Bea ") + w.way;
        profileHooks.enterText = [&](TEkran*, const std::string&, const std::string&, int) { return name; };
        TProfileManager& pm = profileManager;
        pm.setup();
        pm.prepare();
        pm.clicked = pm._profilesList.front();
        pm.goRENAME();
        // The list on screen: its buttons take presses once drawn and faded in.
        const auto cancel = pm.Gui->getItem("CANCEL");
        for (int n = 0; n < 100 && !(cancel->shownOn(plat::frameCount()) && pm.live.now()); ++n) pm.frame();
        w.close(pm);
        ASSERT_TRUE(run([&] { return pm.frame(); }, nullptr));
        EXPECT_EQ(pm.profile->name, name);
        EXPECT_EQ(button->_txt, menu.txtHello[0] + name + menu.txtHello[1]);
    }
    profileHooks = hooks;
}

TEST_F(MainMenuTest, PostersTakeTurnsWithTheMainOne) {
    menu.prepare();
    const auto main = menu.mainEkranImg;
    const std::vector<plat::ImageRef> others = menu.listaEkranow;
    std::vector<plat::ImageRef> shown{menu.newEkranImg};
    for (int i = 0; i < 9; ++i) {
        for (int f = 0; f <= 30; ++f) {   // 3.1 s of frames: a stall would count a tenth
            plat::headless::advanceClock(100);
            deltaUpdate();
        }
        menu._updateReklamy();
        shown.push_back(menu.newEkranImg);
        EXPECT_EQ(menu.newA, 0);
    }
    const std::vector<plat::ImageRef> expected{main, others[0], main, others[1], main,
                                               others[2], main, others[3], main, others[0]};
    EXPECT_EQ(shown, expected);
}

TEST_F(MainMenuTest, CloudsTopUpToSevenAndLeaveOffTheLeftEdge) {
    menu.prepare();
    EXPECT_EQ(TChmura::chmury.size(), 5u);
    menu.frame();
    menu.frame();
    EXPECT_EQ(TChmura::chmury.size(), 7u);
    menu.prepare();   // a later visit adds five more
    EXPECT_EQ(TChmura::chmury.size(), 12u);
    menu._updateChmury();
    EXPECT_EQ(TChmura::chmury.size(), 12u);

    TChmura::chmury.clear();
    TChmura::createNew(0);
    auto c = TChmura::chmury[0];
    const float w = float(TChmura::img[size_t(c->n)]->width);
    c->x = -w + 0.01f;
    c->ax = -0.005f;
    delta = 1;
    c->update();
    EXPECT_EQ(TChmura::chmury.size(), 1u);   // centre at -width: still there
    c->ax = -1;
    c->update();
    EXPECT_TRUE(TChmura::chmury.empty());
}

}  // namespace
