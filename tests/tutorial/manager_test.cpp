// The manager: which tip starts, the one tip on show across screens, the
// profile's record of started tips, the marker file, and the wiring into the
// game screen and the profiles.
#include "tutorial_fixture.h"

#include <algorithm>
#include <functional>

#include "app/loading.h"
#include "effects/particles.h"

TEST_F(TutorialTest, TheEarlierWaitingTipStartsIsRecordedOnceClosedAndTheNextWaitsForACalmSpell) {
    auto jigsaw = tip("JIG", {}, {"SHOW-ME"}, {"MOUSE"}, "PUZZLE");
    auto first = tip("FIRST", {"LEVEL 1"}, {"SHOW-ME"}, {"MOUSE"});
    auto second = tip("SECOND", {}, {"SHOW-ME"}, {"MOUSE"});
    pool({jigsaw, first, second});
    hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, first);
    // The table stays whole for every other player; this one has not seen it yet.
    EXPECT_EQ(TTutorial::tipsList, (std::vector<TTutorialTipRef>{jigsaw, first, second}));
    EXPECT_TRUE(prof().lekcjeTutoriala.empty());

    // While it is on show no other tip is tried.
    for (int i = 0; i < 30; ++i) hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, first);
    EXPECT_GT(first->a, 0);
    // Closed: recorded for this player, and the board stays calm a while
    // before the next tip of that screen.
    clickOk();
    hook(&mainGame);
    hook(&mainGame);   // its release
    ASSERT_EQ(prof().lekcjeTutoriala.size(), 1u);
    EXPECT_EQ(prof().lekcjeTutoriala[0], first);
    EXPECT_EQ(tutorial.bylTutorial("first"), 1);
    EXPECT_EQ(tutorial.bylTutorial("second"), 0);
    for (int i = 0; i < 25 && tutorial.actTip; ++i) hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, nullptr);
    const int64_t over = plat::millisecs();
    while (!tutorial.actTip && plat::millisecs() - over < 3 * TTutorial::CALM_MS) hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, second);
    EXPECT_GE(plat::millisecs() - over, TTutorial::CALM_MS);
    EXPECT_LT(plat::millisecs() - over, TTutorial::CALM_MS + 100);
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
    // Never closed by the player: it waits for its place again.
    EXPECT_EQ(tutorial.bylTutorial("second"), 0);

    // Unknown ids start nothing; the jigsaw's clear drops the tip on show.
    tutorial.startTutorial("NOPE");
    tutorial.startTutorial("");
    EXPECT_EQ(tutorial.actTip, jigsaw);
    clearTutorialTip();
    EXPECT_EQ(tutorial.actTip, nullptr);
    EXPECT_EQ(prof().lekcjeTutoriala.size(), 1u);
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
    const auto drawn = [] {
        const auto& log = plat::headless::drawLog();
        return std::count_if(log.begin(), log.end(),
                             [](const auto& d) { return d.kind != plat::headless::DrawCall::Flip; });
    };
    const auto before = drawn();
    for (int i = 0; i < 5; ++i) hook(&mainGame);
    EXPECT_TRUE(t->actAction.empty());
    EXPECT_EQ(drawn(), before);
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
    clickOk();
    ASSERT_TRUE(until("WIN-END", 200));
    EXPECT_EQ(tutorial.actTip, nullptr);
}

// Nor over a caption picture still rising and fading after a move.
TEST_F(TutorialTest, NoNewTipComesOverTheGameScreensIntroNorOnceItsGoalsAreMet) {
    auto t = tip("T", {}, {"SHOW-ME"}, {"MOUSE"});
    int captions = 0;
    gameEffects().flyingNapisCount = [&] { return captions; };
    board({"x121", "3434", "5656"});
    auto normal = [] {
        mainGame.setState("NORMAL");
        mainGame.checked = 1;   // the idle test has seen the board
    };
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
        {"a praise caption still fading", [&] { normal(); createTextParticle(1, 300, 300); }, false},
        {"\"No matches!\" still fading", [&] { normal(); createTextParticle(6, 512, 384); }, false},
        {"only the sparks of a match left", [&] { normal(); createChipDestroyParticle(300, 300, nullptr, 0); }, true},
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
        tutorial = TTutorial();   // nothing on show, no calm spell from the case before
        prof().lekcjeTutoriala.clear();   // the same tip, new to the player each time
        pool({t});
        captions = 0;
        mainGame.znakPer = 0;
        particlesList = std::make_shared<TParticleList>();
        eng()._updateTiles();   // the board's own counts: one golden tile, no piece
        c.set();
        hook(&mainGame);
        EXPECT_EQ(tutorial.actTip == t, c.starts);
    }
}

TEST_F(TutorialTest, AProfileReadFromItsFileRecordsItsTipsAndLeavesThemToEveryOtherPlayer) {
    bdir = tableFolder(tmp,
                       "tutorial {\n txtFile = \"txt/tips.txt\"\n i = 2\n"
                       " tut1 {\n id = \"A\"\n screen = \"MAIN-GAME\"\n }\n"
                       " tut2 {\n id = \"B\"\n screen = \"MAIN-GAME\"\n }\n}\n",
                       "x\n");
    tutorial.setup();
    ASSERT_EQ(TTutorial::tipsList.size(), 2u);
    // Two players' files both name tip A: each gets it, the table keeps it.
    auto a = profileHooks.takeTip("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, TTutorial::tipsList[0]);
    EXPECT_EQ(profileHooks.takeTip("A"), a);
    EXPECT_EQ(TTutorial::tipsList.size(), 2u);
    // An id the table lacks stays in the player's record as it was.
    auto old = profileHooks.takeTip("gone-tip");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->id, "GONE-TIP");
    EXPECT_EQ(profileHooks.takeTip(""), nullptr);
    // A new quest: this player's record is empty, nothing on show.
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
// Not closed by the player, it comes back the next time on its screen, and
// once closed never again for that player, also when a new quest of another
// player has put a fresh copy of it in the table.
TEST_F(TutorialTest, ATipLeftOpenOnItsScreenStaysThereAndComesBackUntilThePlayerClosesIt) {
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
    EXPECT_TRUE(prof().lekcjeTutoriala.empty());
    // The next dog stage: shown again from the start, faded in, and closed.
    passTime(TTutorial::CALM_MS);
    hook(&stage);
    ASSERT_EQ(tutorial.actTip, dog);
    EXPECT_EQ(dog->a, 0);
    for (int i = 0; i < 30; ++i) hook(&stage);
    EXPECT_EQ(dog->a, 1);
    clickOk();
    for (int i = 0; i < 30 && tutorial.actTip; ++i) hook(&stage);
    ASSERT_EQ(tutorial.actTip, nullptr);
    ASSERT_EQ(prof().lekcjeTutoriala.size(), 1u);
    // Another player's new quest read the table anew: this player's record holds.
    auto fresh = tip("DOG-FIRST", {}, {"SHOW-ME"}, {"MOUSE"}, "UBIERANIE");
    pool({fresh});
    passTime(TTutorial::CALM_MS);
    for (int i = 0; i < 5; ++i) hook(&stage);
    EXPECT_EQ(tutorial.actTip, nullptr);
    prof().lekcjeTutoriala.clear();   // a player who has not met it
    hook(&stage);
    EXPECT_EQ(tutorial.actTip, fresh);
}

// A child meets a stronger bomb first: the plain bomb's tip shows it, and the
// stronger kind's own tip waits for another one to come, never showing the
// same chip again right after; it then points at the new one.
TEST_F(TutorialTest, TheStrongerKindsTipComesOnAChipThatCameAfterItsPlainTip) {
    auto plain = tip("BOMB", {"BONUS-KIND BOMB"}, {"SHOW-ME", "ARROW BONUS-KIND BOMB"}, {"MOUSE"});
    auto super = tip("BOMB-BIG", {"TIP-EXECUTED BOMB", "BONUS-TYPE BOMB"}, {"SHOW-ME", "ARROW BONUS-TYPE BOMB"},
                     {"MOUSE"});
    for (auto& [t, kind] : {std::pair{plain, "BONUS-KIND"}, std::pair{super, "BONUS-TYPE"}}) {
        t->autoID = {kind, "BOMB"};
        t->dim = createSimpleDim(TTutorialTip::AUTO_MARK, TTutorialTip::AUTO_MARK);
    }
    pool({plain, super});
    board({"x1E1", "2323", "3131", "1212"});   // a golden tile left; a stronger bomb at 0,2
    mainGame.setState("NORMAL");
    mainGame.checked = 1;   // the idle test has seen the board
    eng()._updateTiles();
    auto firstBomb = at(0, 2)->chip;
    auto shownUntilOk = [&](const TTutorialTipRef& t) {
        for (int i = 0; i < 40 && tutorial.actTip != t; ++i) hook(&mainGame);
        if (tutorial.actTip != t) return TChipRef();
        for (int i = 0; i < 40; ++i) hook(&mainGame);   // faded in, its arrow made
        TChipRef on = t->arrows.empty() ? nullptr : t->arrows.front()->myObject;
        clickOk();
        for (int i = 0; i < 30 && tutorial.actTip; ++i) hook(&mainGame);
        return on;
    };
    EXPECT_EQ(shownUntilOk(plain), firstBomb);
    ASSERT_EQ(tutorial.actTip, nullptr);
    // The calm spell over, the same bomb is still the only one.
    plat::headless::advanceClock(TTutorial::CALM_MS);
    for (int i = 0; i < 120; ++i) hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, nullptr) << "the stronger bomb's tip on the chip just shown";
    // A new stronger bomb comes down: its own tip points at it.
    at(3, 3)->setChip(createChip(eng().getBonusChipData(105)));
    auto secondBomb = at(3, 3)->chip;
    EXPECT_EQ(shownUntilOk(super), secondBomb);
    // A new quest teaches afresh.
    tutorial.forgetRun();
    EXPECT_FALSE(tutorial.shownBefore(firstBomb.get()));
}
