// Presses made on a tip's card while it was on screen, its last frame
// included, are the tip's: they never pick, swap or clear chips beneath it.
#include "tutorial_fixture.h"

namespace {
using plat::headless::pressMouse;
using plat::headless::releaseMouse;
using plat::headless::setMouse;
}  // namespace

TEST_F(TutorialTest, PressesOnATipsCardNeverReachTheBoardBeneathOnlyThoseMadeOnceItHasGone) {
    struct Case {
        const char* type;
        std::vector<std::string> rows;
    };
    for (const Case& c : {Case{"SWAP", {"x231", "3123", "2312", "1231"}},
                          Case{"GROUP", {"x111", "1111", "2323", "3232"}}}) {
        SCOPED_TRACE(c.type);
        tutorial = TTutorial();
        auto t = tip("T", {}, {"SHOW-ME"}, {"MOUSE"});
        pool({t});
        prof().lekcjeTutoriala.clear();
        auto lvl = board(c.rows, c.type);   // a golden tile left: not won at once
        mainGame.prepare();
        ASSERT_TRUE(until("NORMAL"));
        for (int i = 0; i < 200 && !(tutorial.actTip == t && t->a == 1); ++i) frame();
        ASSERT_EQ(tutorial.actTip, t);
        // The card over the board, its OK button on a chip.
        auto ok = TTutorialTip::gui->getItem("ok");
        auto okX = [&] { return (ok->dim->x1 + ok->dim->x2) / 2; };
        auto okY = [&] { return (ok->dim->y1 + ok->dim->y2) / 2; };
        t->dim = createSimpleDim(t->dim->x + at(1, 1)->centreX() - okX(), t->dim->y + at(1, 1)->centreY() - okY());
        frame();
        ASSERT_EQ(eng().tileAt(int(okX()), int(okY())), at(1, 1));
        const TTileRef beside = at(1, 2);
        ASSERT_LT(std::abs(beside->centreX() - okX()), 150.0f);   // on the card too

        const int matches = lvl->log_iloscMatchy;
        auto untouched = [&] {
            EXPECT_EQ(eng().pickedTile, nullptr);
            EXPECT_TRUE(eng().swapsList.empty());
            EXPECT_EQ(lvl->log_iloscMatchy, matches);
        };
        // Presses beside OK on the card, then a double click on OK, all
        // before one frame: the frames that take them, one change each, the
        // last many frames after they were made.
        for (int i = 0; i < 6; ++i) {
            setMouse(beside->centreX(), beside->centreY());
            pressMouse(1);
            releaseMouse(1);
        }
        setMouse(okX(), okY());
        pressMouse(1);
        releaseMouse(1);
        pressMouse(1);
        for (int i = 0; i < 30 && t->erase == 0; ++i) {
            frame();
            untouched();
        }
        EXPECT_EQ(t->erase, 1);
        // A press beside OK, then its release, on every frame while it fades
        // out, the last on its last frame.
        for (int i = 0; i < 60 && tutorial.actTip; ++i) {
            setMouse(beside->centreX(), beside->centreY());
            if (i % 2 == 0) releaseMouse(1);
            else pressMouse(1);
            frame();
            untouched();
        }
        ASSERT_EQ(tutorial.actTip, nullptr);
        // Made once the card has gone, a press is the board's (taken after
        // what was made before it: the card's OK no longer drops that).
        frame();
        setMouse(beside->centreX(), beside->centreY());
        pressMouse(1);
        for (int i = 0; i < 3 && !eng().pickedTile && lvl->log_iloscMatchy == matches; ++i) frame();
        if (std::string(c.type) == "SWAP") EXPECT_EQ(eng().pickedTile, beside);
        else EXPECT_EQ(lvl->log_iloscMatchy, matches + 1);
        rest();
    }
}

// OK held down over several frames, as a slow hand holds it, still closes
// the tip when let go over it: the press is the card's, its release is OK's.
TEST_F(TutorialTest, OkHeldOverSeveralFramesClosesTheTipWhenLetGo) {
    auto t = tip("T", {}, {"SHOW-ME"}, {"MOUSE"});
    pool({t});
    prof().lekcjeTutoriala.clear();
    board({"x231", "3123", "2312", "1231"}, "SWAP");
    mainGame.prepare();
    ASSERT_TRUE(until("NORMAL"));
    for (int i = 0; i < 200 && !(tutorial.actTip == t && t->a == 1); ++i) frame();
    ASSERT_EQ(tutorial.actTip, t);
    auto ok = TTutorialTip::gui->getItem("ok");
    setMouse((ok->dim->x1 + ok->dim->x2) / 2, (ok->dim->y1 + ok->dim->y2) / 2);
    pressMouse(1);
    for (int i = 0; i < 3; ++i) {   // held: the fixture's frame() would let go
        plat::headless::advanceClock(17);
        mainGame.frame();
    }
    EXPECT_NE(t->erase, 1);
    releaseMouse(1);
    frame();
    EXPECT_EQ(t->erase, 1);
}

// The buttons of a screen under its tip (the jigsaw's sash) take a press or
// a key only when made while they were drawn taking input with no card over
// them: not before they were first drawn, nor on a card's frame.
TEST_F(TutorialTest, TipButtonsTakeOnlyInputMadeWhileTheyWereDrawnLive) {
    struct Case {
        const char* name;
        std::vector<bool> drawn;   // the frames shown before the input: true with the card over them
        bool key;                  // a key, else a left press
        bool acts;
    };
    const Case cases[] = {
        {"a press made before they were drawn", {}, false, false},
        {"a key made before they were drawn", {}, true, false},
        {"a press made while the card covered them", {false, true}, false, false},
        {"a key made while the card covered them", {false, true}, true, false},
        {"a press made once the card had gone", {true, false}, false, true},
        {"a key made once they were drawn", {false}, true, true},
    };
    TEkran screen;
    screen.id = "PUZZLE";
    auto card = tip("T", {}, {}, {"MOUSE"}, screen.id);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTipButtons buttons;
        // A frame of the screen: its input taken, the buttons drawn, then shown.
        auto frame = [&](bool withCard) {
            mouse.update();
            tutorial.actTip = withCard ? card : nullptr;
            buttons.drawn(&screen);
            plat::flip();
        };
        for (bool withCard : c.drawn) frame(withCard);
        if (c.key) plat::headless::pressKey('M');
        else pressMouse(1);
        frame(false);
        EXPECT_EQ(buttons.mayAct(), c.acts);
        if (c.key) plat::headless::releaseKey('M');
        else releaseMouse(1);
        frame(false);
        plat::headless::advanceClock(500);   // no double click with the next case's press
    }
    tutorial.actTip = nullptr;
}

// A card about to come over a board at rest: the swap's second click, made
// before its card was drawn, was made on the board alone and acts there,
// whether the frame that takes it comes before the card shows or after.
TEST_F(TutorialTest, ASwapMadeBeforeACardIsDrawnActsOnTheBoard) {
    for (bool takenOnceShown : {false, true}) {
        SCOPED_TRACE(takenOnceShown ? "taken once the card shows" : "taken before the card shows");
        tutorial = TTutorial();
        auto t = tip("T", {"LEVEL 9"}, {"SHOW-ME"}, {"MOUSE"});   // over the cells of the swap
        pool({t});
        prof().lekcjeTutoriala.clear();
        prof().nrLevelu = 1;
        auto lvl = board({"1121", "3434", "5656", "x434"});   // a golden tile left: not won by the swap
        mainGame.prepare();
        for (int i = 0; i < 3000 && !mainGame.boardLive.now(); ++i) frame();
        rest();
        ASSERT_TRUE(mainGame.boardLive.now());
        clickOn(at(0, 2));
        ASSERT_EQ(eng().pickedTile, at(0, 2));
        prof().nrLevelu = 9;   // the tip's turn
        frame();
        ASSERT_EQ(tutorial.actTip, t);
        ASSERT_EQ(tutorial.cardShownFrom(), 0u) << "its card already drawn";
        if (takenOnceShown) {
            for (int i = 0; i < 10 && tutorial.cardShownFrom() == 0; ++i) frame();
            ASSERT_NE(tutorial.cardShownFrom(), 0u);
            plat::headless::madeAt(plat::millisecs() - 1);   // before its first frame showed
        }
        testing::internal::CaptureStdout();
        mouseOn(at(0, 3));
        pressMouse(1);
        plat::headless::madeAt(-1);
        frame();
        frame();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("Board move held"), std::string::npos) << out;
        rest();
        EXPECT_GE(lvl->log_iloscMatchy, 1) << "the swap was not made";
    }
}
