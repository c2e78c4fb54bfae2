// The level flow on the headless backend: each state's entry and exit, the
// win and the loss, timed and relaxed clocks, the in-game menu.
#include "game_fixture.h"

#include "effects/wiring.h"

namespace {

// A board with a swap move left and no breakable floor: won at the first idle test.
const std::vector<std::string> kWonBoard = {"1121", "3434", "5656"};
// The same with a breakable floor left: never won by itself.
const std::vector<std::string> kOpenBoard = {"x121", "3434", "5656"};

}  // namespace

TEST_F(GameTest, IntroWaitsForTheBarThenTheFlightsThenTheFrame) {
    board(kOpenBoard);
    mainGame.prepare();
    EXPECT_EQ(mainGame.state, "BEGIN");
    EXPECT_EQ(mainGame.fade, 1.0f);
    EXPECT_EQ(mainGame.alpha, 0.0f);
    // Nothing of the board flies and the clock stands until hper passes 0.6.
    while (mainGame.state == "BEGIN") {
        EXPECT_TRUE(flights.empty());
        ASSERT_LT(plat::millisecs(), 200000);
        const float before = mainGame.hper;
        frame();
        if (mainGame.state == "BEGIN") EXPECT_LE(before, 0.6f);
        else EXPECT_GT(before, 0.6f);
    }
    EXPECT_EQ(mainGame.state, "BEGIN1");
    EXPECT_EQ(flights.size(), 12u);   // every playable cell
    EXPECT_EQ(mainGame.levelTime, 0);
    // The frame fades in only once the last flight has ended.
    int framesAfterFlights = 0;
    while (mainGame.state == "BEGIN1") {
        if (flying == 0) ++framesAfterFlights;
        else EXPECT_EQ(eng().dRAlpha, 0.0f);
        frame();
    }
    EXPECT_EQ(mainGame.state, "NORMAL");
    EXPECT_EQ(eng().rAlpha, 1.0f);
    EXPECT_GE(framesAfterFlights, 19);
    const int now = int(plat::millisecs());
    EXPECT_EQ(mainGame.secondTime, now + 1000);
    EXPECT_EQ(mainGame.hintTime, now + 30000);
}

TEST_F(GameTest, WinRunsTheOutroThenTheWonScreenThenFadesToTheNextLevel) {
    board(kWonBoard);
    play();
    frame();
    ASSERT_EQ(mainGame.state, "WIN");
    EXPECT_EQ(logs, std::vector<int>{1});
    EXPECT_EQ(captions.back(), 5);
    flights.clear();
    ASSERT_TRUE(until("WIN-END"));
    EXPECT_EQ(eng().rAlpha, 0.0f);
    // The outro: every playable cell, bottom-right first, 8 ms apart, standing until it starts.
    ASSERT_EQ(flights.size(), 12u);
    EXPECT_EQ(flights[1].startTime - flights[0].startTime, 8);
    EXPECT_EQ(flights[0].route, TTileFlight::FlyingOut);
    EXPECT_EQ(flights[0].drawWhenBeforeTime, 1);
    EXPECT_EQ(flights[0].rotate, 0);
    const int outro = int(plat::millisecs());
    ASSERT_TRUE(until("NEXT-LEVEL"));
    EXPECT_GT(int(plat::millisecs()) - outro, 1500);
    EXPECT_EQ(calls, std::vector<std::string>{"win"});
    int n = 0;
    while (!frame()) ASSERT_LT(++n, 100);
    EXPECT_EQ(mainGame.wynik, "GET-NEXT-QUEST-LEVEL");
    EXPECT_EQ(mainGame.fade, 1.0f);
}

TEST_F(GameTest, TimedLevelLosesAtZeroAndLeavesWithTheLostScreensChoice) {
    struct Case {
        std::string answer, wynik;
    } cases[] = {{"RESTART", "RESTART-LEVEL"}, {"MAIN-MENU", "MAIN-MENU"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.answer);
        logs.clear();
        calls.clear();
        loseAnswer = c.answer;
        prof().gameMode = "TIMED";
        auto lvl = board(kOpenBoard);
        lvl->czas = 2;
        lvl->maxCzas = 2;
        play();
        const int start = int(plat::millisecs());
        while (calls.empty()) {
            ASSERT_LT(int(plat::millisecs()) - start, 5000);
            frame();
        }
        EXPECT_EQ(lvl->czas, 0);
        EXPECT_GE(int(plat::millisecs()) - start, 2000);
        EXPECT_EQ(logs, std::vector<int>{0});
        EXPECT_EQ(captions.back(), 8);
        EXPECT_TRUE(frame());   // the next frame's dispatch ends the visit
        EXPECT_EQ(mainGame.wynik, c.wynik);
    }
}

TEST_F(GameTest, RelaxedLevelKeepsItsTimeAndCountsSecondsOnlyInPlay) {
    auto lvl = board(kOpenBoard);
    lvl->czas = 2;
    play();
    EXPECT_EQ(mainGame.levelTime, 0);
    for (int i = 0; i < 300; ++i) frame();   // about 5 s
    EXPECT_EQ(lvl->czas, 2);
    // The first second falls due as play begins (its clock started with the visit).
    EXPECT_GE(mainGame.levelTime, 5);
    EXPECT_LE(mainGame.levelTime, 6);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameTest, TheCountdownStandsWhileATipIsUpOrTheIntroCaptionsFlyAndGivesAWholeSecondAfter) {
    struct Case {
        const char* what;
        bool tip, captions;
    };
    for (const Case& c : {Case{"tip", true, false}, Case{"captions", false, true}}) {
        SCOPED_TRACE(c.what);
        bool held = true;
        mainGameLinks().tipOnShow = [&] { return c.tip && held; };
        gameEffects().flyingNapisCount = [&] { return c.captions && held ? 2 : 0; };
        prof().gameMode = "TIMED";
        auto lvl = board(kOpenBoard);
        lvl->czas = 60;
        lvl->maxCzas = 60;
        play();
        for (int i = 0; i < 300; ++i) frame();   // about 5 s
        EXPECT_EQ(lvl->czas, 60);
        held = false;
        for (int i = 0; i < 58; ++i) frame();   // just under a second
        EXPECT_EQ(lvl->czas, 60);
        for (int i = 0; i < 4; ++i) frame();
        EXPECT_EQ(lvl->czas, 59);
        EXPECT_TRUE(calls.empty());
    }
}

// A slow computer counts the same seconds of play: a timed level's clock and
// the played time lose one a second of the game's clock at any frame length,
// and a frame counts a tenth of a second at most, a stall of seconds too. So
// at 4.5 or 1.6 frames a second 20 s on the clock are 200 frames, in which the
// board moves as far as in 20 s at 10 frames a second.
TEST_F(GameTest, TheClockCountsATenthOfASecondAFrameAtMost) {
    for (int ms : {17, 33, 50, 99, 100, 222, 625}) {
        SCOPED_TRACE(ms);
        prof().gameMode = "TIMED";
        auto lvl = board(kOpenBoard);
        lvl->czas = 60;
        lvl->maxCzas = 60;
        play();
        ASSERT_EQ(lvl->czas, 60);
        const auto step = [&](int len) {
            plat::headless::advanceClock(len);
            mainGame.frame();
        };
        // From the frame of the first second counted, 20 s more count 20,
        // a stall of 5 s among them.
        while (lvl->czas == 60) step(ms);
        ASSERT_EQ(lvl->czas, 59);
        const int played = mainGame.levelTime;
        const long start = long(plat::millisecs());
        int frames = 0;
        while (long(plat::millisecs()) - start < 20000) {
            const long before = long(plat::millisecs());
            const int czas = lvl->czas;
            step(++frames == 3 ? 5000 : ms);
            EXPECT_EQ(long(plat::millisecs()) - before, std::min(frames == 3 ? 5000 : ms, 100));
            EXPECT_GE(lvl->czas, czas - 1);
        }
        EXPECT_EQ(lvl->czas, 39);
        EXPECT_EQ(mainGame.levelTime - played, 20);
        if (ms >= 100) {
            EXPECT_EQ(frames, 200);
        }
        EXPECT_EQ(mainGame.state, "NORMAL");
    }
}

// The opening (captions, the cells flying in, the board fading up) takes as
// much of the game's clock at 4.5 and 1.6 frames a second as at 10, within a
// frame, and so does the time a timed level's clock runs before the board
// takes its first move. At 1.6 frames a second the clock used to run about
// 10 s before it (1.4 s at 60).
TEST_F(GameTest, TheOpeningTakesAsMuchOfTheClockAtEveryFrameLength) {
    wireBoardEffects();
    wireGameEffects();
    int tookAtATenth = -1, leadAtATenth = -1;
    for (int ms : {17, 100, 222, 625}) {
        SCOPED_TRACE(ms);
        prof().gameMode = "TIMED";
        auto lvl = board(kOpenBoard);
        lvl->czas = 60;
        lvl->maxCzas = 60;
        const auto from = plat::millisecs();
        auto clockFrom = from;   // the level's clock starts with play
        mainGame.prepare();
        for (int n = 0; n < 3000 && !mainGame.boardLive.now(); ++n) {
            const bool before = mainGame.state == "NORMAL";
            plat::headless::advanceClock(ms);
            mainGame.frame();
            if (!before && mainGame.state == "NORMAL") clockFrom = plat::millisecs();
        }
        ASSERT_TRUE(mainGame.boardLive.now());
        ASSERT_EQ(mainGame.state, "NORMAL");
        const int took = int(plat::millisecs() - from), lead = int(plat::millisecs() - clockFrom);
        EXPECT_GT(took, 1000);
        if (ms == 100) tookAtATenth = took, leadAtATenth = lead;
        if (ms > 100) {
            EXPECT_LE(std::abs(took - tookAtATenth), 100) << took << " ms against " << tookAtATenth << " ms at 10 fps";
            EXPECT_LE(std::abs(lead - leadAtATenth), 100) << lead << " ms against " << leadAtATenth << " ms at 10 fps";
        }
    }
}

TEST_F(GameTest, WinAndTimeUpInOneFrameStaysAWin) {
    prof().gameMode = "TIMED";
    auto lvl = board(kWonBoard);
    lvl->czas = 1;
    mainGame.prepare();
    mainGame.setState("NORMAL");
    mainGame.secondTime = 0;   // the countdown step is due in the same frame as the win test
    frame();
    EXPECT_EQ(mainGame.state, "WIN");
    EXPECT_EQ(lvl->czas, 1);
    EXPECT_EQ(logs, std::vector<int>{1});
    EXPECT_TRUE(calls.empty());
}

// The winning move's cascade may outlast the last second: a goal met is a
// win, and the clock never turns it into a loss.
TEST_F(GameTest, TheClockStandsOnceTheGoalIsMetBeforeTheWinIsDeclared) {
    prof().gameMode = "TIMED";
    for (bool met : {true, false}) {
        SCOPED_TRACE(met ? "goal met" : "a floor left");
        calls.clear();
        auto lvl = board(met ? kWonBoard : kOpenBoard);
        mainGame.prepare();
        if (gameEffects().newFlyingNapisy) gameEffects().newFlyingNapisy();   // the intro's captions gone
        mainGame.setState("NORMAL");
        lvl->czas = 1;
        mainGame.secondTime = 0;
        mainGame._updateTime();
        EXPECT_EQ(lvl->czas, met ? 1 : 0);
        EXPECT_EQ(calls, met ? std::vector<std::string>{} : std::vector<std::string>{"lose"});
    }
}

// Back on a level from the jigsaw or the dog stage: the screen is on disk
// before it takes input, so a start after a crash comes back to the level.
TEST_F(GameTest, ALevelOpenedFromAnotherQuestScreenIsStoredAsTheScreenToResume) {
    for (const char* before : {"PUZZLE", "UBIERANIE"}) {
        SCOPED_TRACE(before);
        board(kOpenBoard);
        prof().gameType = before;
        mainGame.prepare();
        EXPECT_EQ(loadProfile(prof().folder() + "/profile.dat")->gameType, "MAIN-GAME");
    }
}

TEST_F(GameTest, NoMoveLeftRefillsTheBoardBottomRowFirstAndTestsAgain) {
    board({"x23", "456", "321"});   // a floor still to break
    play();
    frame();
    EXPECT_EQ(captions.back(), 6);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "odpad"), 9);
    EXPECT_NE(mainGame.state, "WIN");
}

// The board the winning move leaves may have no move in it: the win is
// tested first, so "No more moves" never shows and nothing is refilled.
TEST_F(GameTest, AWonBoardWithNoMoveLeftIsWonNotRefilled) {
    board({"123", "456", "321"});
    play();
    frame();
    EXPECT_EQ(mainGame.state, "WIN");
    EXPECT_EQ(std::count(captions.begin(), captions.end(), 6), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "odpad"), 0);
}

TEST_F(GameTest, PuzzleChipOnTheBoardHoldsTheWin) {
    board({"1121", "343P", "5656"});
    play();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(mainGame.state, "NORMAL");
}

TEST_F(GameTest, PrepareClearsTheIdleLatchOfTheLastBoard) {
    board(kWonBoard);
    mainGame.checked = 1;
    play();
    frame();
    EXPECT_EQ(mainGame.state, "WIN");
}

TEST_F(GameTest, InGameMenuRestartsQuitsOrGoesOn) {
    struct Case {
        std::string answer, wynik;
        std::vector<int> logs;
    } cases[] = {{"restart", "RESTART-LEVEL", {-2}}, {"MAIN-MENU", "MAIN-MENU", {-1}}, {"", "", {}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.answer);
        logs.clear();
        menuAnswer = c.answer;
        board(kOpenBoard);
        play();
        mainGame.goMENU();
        EXPECT_EQ(logs, c.logs);
        EXPECT_EQ(frame(), !c.wynik.empty());
        EXPECT_EQ(mainGame.wynik, c.wynik);
    }
}

TEST_F(GameTest, MenuAndToolButtonsActOnlyInPlay) {
    barGui();
    prof().nrLevelu = 30;   // slot 4 unlocked
    charge(4);
    board(kOpenBoard);
    mainGame.prepare();
    ASSERT_EQ(mainGame.state, "BEGIN");
    mainGame.Gui->_clicked = "MENU";
    mainGame._controlGUI();
    mainGame.Gui->_clicked = "BONUS_4";
    mainGame._controlGUI();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(prof().powerUp[3]->aktywny, 1);
    mainGame.setState("NORMAL");
    mainGame._controlGUI();
    EXPECT_EQ(prof().powerUp[3]->aktywny, 0);
    EXPECT_EQ(mainGame.bonusUse[3], 1);
}

// With the game's own layout, Escape is the Menu button: in play it opens
// the options, before play it is dropped like a click would be.
TEST_F(GameTest, EscapeIsTheMenuButton) {
    mainGame.setup();
    board(kOpenBoard);
    mainGame.prepare();
    ASSERT_EQ(mainGame.state, "BEGIN");
    plat::headless::pressKey(plat::key::Escape);
    frame();
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(until("NORMAL"));
    menuAnswer = "MAIN-MENU";
    plat::headless::pressKey(plat::key::Escape);
    frame();
    EXPECT_EQ(calls, std::vector<std::string>{"options"});
    EXPECT_EQ(logs, std::vector<int>{-1});
}

TEST_F(GameTest, UnknownStateBecomesNormal) {
    board(kOpenBoard);
    mainGame.prepare();
    mainGame.setState("SOMEWHERE");
    frame();
    EXPECT_EQ(mainGame.state, "NORMAL");
}

// A board stored won is never played again: resumed, it is credited unless
// the profile records its credit given (a crash before the won screen saved,
// say), and the quest moves on as after OK on the won screen.
TEST_F(GameTest, AStoredBoardAlreadyWonIsCreditedOnlyIfTheProfileSaysItWasNotAndMovesOn) {
    plat::headless::setAutoAdvance(1);   // a visit that played on would end, not hang
    mainGameLinks().creditWin = [this] { calls.push_back("credit"); };
    for (bool credited : {true, false})
    for (bool everyPiece : {false, true}) {
        SCOPED_TRACE(std::string(credited ? "credited, " : "not credited, ") +
                     (everyPiece ? "every piece uncovered" : "pieces to come"));
        calls.clear();
        logs.clear();
        prof().nrLevelu = 5;
        prof().creditedLevel = credited ? 5 : 4;
        auto jigsaw = std::make_shared<TJigsawBoard>();
        for (int i = 0; i < 2; ++i) {
            jigsaw->allPuzzles.push_back(std::make_shared<TJigsawPiece>());
            jigsaw->allPuzzles.back()->aktywny = everyPiece || i == 0 ? 1 : 0;
        }
        prof().puzzleLevel = jigsaw;
        prof().score = 1500;
        auto lvl = board(kWonBoard);
        lvl->score = 700;
        EXPECT_EQ(mainGame.mainLoop(), everyPiece ? "PUZZLE" : "GET-NEXT-QUEST-LEVEL");
        EXPECT_EQ(calls, credited ? std::vector<std::string>{} : std::vector<std::string>{"credit"});
        EXPECT_TRUE(logs.empty());
        EXPECT_EQ(prof().creditedLevel, 5);
        // Back on it again (the jigsaw's way back): nothing more.
        calls.clear();
        mainGame.mainLoop();
        EXPECT_TRUE(calls.empty());
    }
}

