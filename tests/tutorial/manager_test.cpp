// The manager: which tip starts, the one tip on show across screens, the
// profile's record of started tips, the marker file, and the wiring into the
// game screen and the profiles.
#include "tutorial_fixture.h"

#include <functional>

#include "app/loading.h"

TEST_F(TutorialTest, TheEarlierWaitingTipOfTheCallingScreenStartsAndIsRecordedAtOnce) {
    auto jigsaw = tip("JIG", {}, {"SHOW-ME"}, {"MOUSE"}, "PUZZLE");
    auto first = tip("FIRST", {"LEVEL 1"}, {"SHOW-ME"}, {"MOUSE"});
    auto second = tip("SECOND", {}, {"SHOW-ME"}, {"MOUSE"});
    pool({jigsaw, first, second});
    hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, first);
    EXPECT_EQ(TTutorial::tipsList, (std::vector<TTutorialTipRef>{jigsaw, second}));
    ASSERT_EQ(prof().lekcjeTutoriala.size(), 1u);
    EXPECT_EQ(prof().lekcjeTutoriala[0], first);
    EXPECT_EQ(tutorial.bylTutorial("first"), 1);
    EXPECT_EQ(tutorial.bylTutorial("second"), 0);

    // While it is on show no other tip is tried.
    for (int i = 0; i < 30; ++i) hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, first);
    EXPECT_GT(first->a, 0);
    // Closed, the next one of the calling screen starts.
    pressOk();
    for (int i = 0; i < 25 && tutorial.actTip; ++i) hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, nullptr);
    hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, second);
    // It belongs to its screen: another screen neither runs nor draws it, and
    // the first frame there ends it; that screen's own tip may start at once.
    for (int i = 0; i < 30; ++i) hook(&mainGame);
    ASSERT_GT(second->a, 0);
    TEkran jigsawScreen;
    jigsawScreen.id = "PUZZLE";
    plat::headless::clearDrawLog();
    _drawTutorial(&jigsawScreen);
    EXPECT_TRUE(plat::headless::drawLog().empty());
    hook(&jigsawScreen);
    EXPECT_EQ(tutorial.actTip, jigsaw);
    EXPECT_EQ(tutorial.ekr, &jigsawScreen);
    EXPECT_EQ(tutorial.bylTutorial("second"), 1);   // recorded: it never comes back

    // Unknown ids start nothing; the jigsaw's clear drops the tip on show.
    tutorial.startTutorial("NOPE");
    tutorial.startTutorial("");
    EXPECT_EQ(tutorial.actTip, jigsaw);
    clearTutorialTip();
    EXPECT_EQ(tutorial.actTip, nullptr);
}

TEST_F(TutorialTest, NothingRunsWithTheMarkerFileWithoutAProfileOrWithTheProfilesTutorialOff) {
    auto t = tip("T", {}, {"SHOW-ME"}, {"MOUSE"});
    pool({t});
    noTutorial = 1;
    hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, nullptr);
    noTutorial = 0;
    prof().tutorialOn = 0;
    hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, nullptr);
    prof().tutorialOn = 1;
    hook(&mainGame);
    ASSERT_EQ(tutorial.actTip, t);
    // Without a profile the tip on show is neither run nor drawn.
    auto p = profileManager.profile;
    profileManager.profile = nullptr;
    const size_t before = plat::headless::drawLog().size();
    for (int i = 0; i < 5; ++i) hook(&mainGame);
    EXPECT_TRUE(t->actAction.empty());
    EXPECT_EQ(plat::headless::drawLog().size(), before);
    profileManager.profile = p;
}

TEST_F(TutorialTest, TheGameScreenRunsTipsOnlyInPlayAndItsWinWaitsForTheTipOnShow) {
    auto t = tip("T", {"FADE 0"}, {"SHOW-ME"}, {"MOUSE"});
    pool({t});
    board({"x121", "3434", "5656"});   // a golden tile left: not won before the tip can come
    mainGame.prepare();
    ASSERT_EQ(mainGame.state, "BEGIN");
    frame();
    EXPECT_EQ(tutorial.actTip, nullptr);   // not in the intro
    ASSERT_TRUE(until("NORMAL"));
    for (int i = 0; i < 80 && !tutorial.actTip; ++i) frame();
    ASSERT_EQ(tutorial.actTip, t);
    // Won with the tip still up: the win waits for it.
    mainGame.level->tilesCount = 0;
    mainGame.WIN();
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(mainGame.state, "WIN");
    pressOk();
    ASSERT_TRUE(until("WIN-END", 200));
    EXPECT_EQ(tutorial.actTip, nullptr);
}

TEST_F(TutorialTest, NoNewTipComesOverTheGameScreensIntroNorOnceItsGoalsAreMet) {
    auto t = tip("T", {}, {"SHOW-ME"}, {"MOUSE"});
    int captions = 0;
    gameEffects().flyingNapisCount = [&] { return captions; };
    board({"x121", "3434", "5656"});
    auto normal = [] { mainGame.setState("NORMAL"); };
    struct Case {
        const char* what;
        std::function<void()> set;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"in play", normal, true},
        {"tiles flying in", [] { mainGame.setState("BEGIN1"); }, false},
        {"captions still crossing", [&] { normal(); captions = 2; }, false},
        {"match-type sign still up", [&] { normal(); mainGame.znakPer = 0.3f; }, false},
        {"last golden tile broken, win not yet declared", [&] { normal(); eng().tilesToCollect = 0; }, false},
        {"golden tiles gone, a piece still to bring down",
         [&] {
             normal();
             eng().tilesToCollect = 0;
             eng().puzzles = 1;
         },
         true},
        {"won", [] { mainGame.setState("WIN"); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        tutorial.actTip = nullptr;
        prof().lekcjeTutoriala.clear();   // the same tip, new to the player each time
        pool({t});
        captions = 0;
        mainGame.znakPer = 0;
        eng()._updateTiles();   // the board's own counts: one golden tile, no piece
        c.set();
        hook(&mainGame);
        EXPECT_EQ(tutorial.actTip == t, c.starts);
    }
}

TEST_F(TutorialTest, AProfileReadFromItsFileTakesItsTipsOutOfTheOnePoolAndANewQuestRefillsIt) {
    bdir = tableFolder(tmp,
                       "tutorial {\n txtFile = \"txt/tips.txt\"\n i = 2\n"
                       " tut1 {\n id = \"A\"\n screen = \"MAIN-GAME\"\n }\n"
                       " tut2 {\n id = \"B\"\n screen = \"MAIN-GAME\"\n }\n}\n",
                       "x\n");
    tutorial.setup();
    ASSERT_EQ(TTutorial::tipsList.size(), 2u);
    // One profile's tip is gone for every profile of the run.
    auto a = profileHooks.takeTip("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, "A");
    EXPECT_EQ(profileHooks.takeTip("A"), nullptr);
    EXPECT_EQ(TTutorial::tipsList.size(), 1u);
    // A new quest: the table read anew, nothing on show.
    tutorial.actTip = TTutorial::tipsList[0];
    prof().lekcjeTutoriala = {a};
    prof().QUEST_startNew();
    EXPECT_TRUE(prof().lekcjeTutoriala.empty());
    EXPECT_EQ(TTutorial::tipsList.size(), 2u);
    EXPECT_EQ(tutorial.actTip, nullptr);
    // The loading step reads the table.
    TTutorial::tipsList.clear();
    ASSERT_TRUE(TLoadingScreen::hooks.tutorialSetup);
    TLoadingScreen::hooks.tutorialSetup();
    EXPECT_EQ(TTutorial::tipsList.size(), 2u);
}

// "Meet the puppy!": a dog-stage tip left open when its stage goes on to the
// board is over there; it is never drawn over the game screen (and its HUD).
// A tip starts at most once per player, also when a new quest of another
// player has put a fresh copy of it back in the one pool.
TEST_F(TutorialTest, ATipLeftOpenOnItsScreenStaysThereAndStartsOncePerPlayer) {
    TEkran stage;
    stage.id = "UBIERANIE";
    auto dog = tip("DOG-FIRST", {}, {"SHOW-ME"}, {"MOUSE"}, "UBIERANIE");
    pool({dog});
    for (int i = 0; i < 30; ++i) hook(&stage);
    ASSERT_EQ(tutorial.actTip, dog);
    ASSERT_EQ(dog->a, 1);
    board({"x121", "3434", "5656"});
    mainGame.prepare();
    ASSERT_TRUE(until("NORMAL"));
    plat::headless::clearDrawLog();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(tutorial.actTip, nullptr);
    for (const auto& d : plat::headless::drawLog())
        EXPECT_FALSE(d.kind == plat::headless::DrawCall::Image && d.image == dog->back.get());
    // Another player's new quest refilled the pool: this player's record
    // still holds.
    auto fresh = tip("DOG-FIRST", {}, {"SHOW-ME"}, {"MOUSE"}, "UBIERANIE");
    pool({fresh});
    for (int i = 0; i < 5; ++i) hook(&stage);
    EXPECT_EQ(tutorial.actTip, nullptr);
    prof().lekcjeTutoriala.clear();   // a player who has not met it
    hook(&stage);
    EXPECT_EQ(tutorial.actTip, fresh);
}
