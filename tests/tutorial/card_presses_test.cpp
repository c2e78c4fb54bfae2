// Presses around a card's coming and going: one made before the card was
// drawn acts as if there were no card, to its release (a drag, a tool's
// button, a tool's strike); a chip shown picked is picked, through the
// card and its OK; a press made after the OK reaches the board once.
#include "tutorial_fixture.h"

namespace {
using plat::headless::madeAt;
using plat::headless::pressMouse;
using plat::headless::releaseMouse;
using plat::headless::setMouse;

// One matching swap, (0,2) with (0,3); the golden tile lies out of its way.
const std::vector<std::string> kSwapBoard = {"1121", "3434", "5656", "x434"};
// A chain of three 1s along the top; the golden 1 alone below.
const std::vector<std::string> kChainBoard = {"1112", "2323", "3232", "x323"};
// The game's cards that teach no move: the clock's and the golden tiles'.
const std::vector<std::string> kClockCard = {"SHOW-ME", "ARROW 940 380 90"};
const std::vector<std::string> kGoldCard = {"SHOW-ME", "ARROW 885 25 90", "LIGHT-UP"};
}  // namespace

class CardPressTest : public TutorialTest {
protected:
    // The board bound, live and at rest, with a tip waiting for level 9.
    TTutorialTipRef ready(const std::vector<std::string>& actions, const std::vector<std::string>& rows,
                          const std::string& type = "SWAP", std::vector<std::string> conds = {}) {
        tutorial = TTutorial();
        conds.push_back("LEVEL 9");
        auto t = tip("T", conds, actions, {"MOUSE"});
        t->dim = createSimpleDim(400, 650);   // below the board
        pool({t});
        prof().lekcjeTutoriala.clear();
        prof().nrLevelu = 1;
        board(rows, type);
        mainGame.prepare();
        EXPECT_TRUE(until("NORMAL"));
        // At rest, with room for a tip: the match type's sign gone.
        for (int i = 0; i < 600 && !(mainGame.roomForTip() && mainGame.boardRests()); ++i) frame();
        EXPECT_TRUE(untilLive());
        return t;
    }
    // The tip's turn: started, its card not yet drawn.
    void start(const TTutorialTipRef& t) {
        prof().nrLevelu = 9;
        for (int i = 0; i < 100 && !tutorial.actTip; ++i) frame();
        ASSERT_EQ(tutorial.actTip, t);
        ASSERT_EQ(tutorial.cardShownFrom(), 0u) << "its card already drawn";
    }
    // Frames until the card's first frame is on screen.
    void untilDrawn() {
        for (int i = 0; i < 10 && tutorial.cardShownFrom() == 0; ++i) heldFrame();
        ASSERT_NE(tutorial.cardShownFrom(), 0u);
    }
    void clickButton(const std::string& id, int button = 1) {
        auto b = mainGame.Gui->getItem(id);
        setMouse((b->dim->x1 + b->dim->x2) / 2, (b->dim->y1 + b->dim->y2) / 2);
        pressMouse(button);
        releaseMouse(button);
    }
    void closeWithOk(const TTutorialTipRef& t) {
        for (int i = 0; i < 200 && t->a < 1; ++i) frame();
        clickOk();
        frame();
        frame();
        ASSERT_EQ(t->erase, 1);
    }
};

// A chip picked before a card stays picked under it and through its OK:
// the next click, on a neighbour once the card has gone, swaps.
TEST_F(CardPressTest, AChipPickedBeforeACardStaysPickedThroughItsOk) {
    auto t = ready({"SHOW-ME"}, kSwapBoard);
    if (HasFatalFailure()) return;
    auto lvl = mainGame.level;
    clickOn(at(0, 2));
    ASSERT_EQ(eng().pickedTile, at(0, 2));
    start(t);
    if (HasFatalFailure()) return;
    closeWithOk(t);
    if (HasFatalFailure()) return;
    for (int i = 0; i < 60 && tutorial.actTip; ++i) frame();
    ASSERT_EQ(tutorial.actTip, nullptr);
    EXPECT_EQ(eng().pickedTile, at(0, 2)) << "shown picked, no longer picked";
    clickOn(at(0, 3));
    rest();
    EXPECT_GE(lvl->log_iloscMatchy, 1) << "the neighbour was picked instead of swapped";
}

// A drag or chain begun on the board before a card that teaches no move
// was drawn, and let go once it shows, acts as without the card.
TEST_F(CardPressTest, ADragBegunBeforeACardIsDrawnActsToItsRelease) {
    struct Case {
        const char* what;
        const std::vector<std::string>& card;
        const char* type;
    };
    const Case cases[] = {
        {"the clock's card, a swap dragged", kClockCard, "SWAP"},
        {"the golden tiles' card, a swap dragged", kGoldCard, "SWAP"},
        {"the golden tiles' card, a chain drawn", kGoldCard, "CHAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool swap = std::string(c.type) == "SWAP";
        auto t = ready(c.card, swap ? kSwapBoard : kChainBoard, c.type);
        if (HasFatalFailure()) return;
        auto lvl = mainGame.level;
        start(t);
        if (HasFatalFailure()) return;
        testing::internal::CaptureStdout();
        mouseOn(swap ? at(0, 2) : at(0, 0));
        pressMouse(1);
        heldFrame();
        untilDrawn();
        if (HasFatalFailure()) {
            testing::internal::GetCapturedStdout();
            return;
        }
        heldFrame();   // held on under it
        for (const TTileRef& cell : swap ? std::vector<TTileRef>{at(0, 3)} : std::vector<TTileRef>{at(0, 1), at(0, 2)}) {
            mouseOn(cell);
            heldFrame();
        }
        releaseMouse(1);
        frame();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("Board move held"), std::string::npos) << out;
        rest();
        EXPECT_GE(lvl->log_iloscMatchy, 1) << "the drag was dropped";
        EXPECT_EQ(eng().pickedTile, nullptr) << "a chip left picked";
        EXPECT_EQ(tutorial.actTip, t);
    }
}

// A tool's button clicked, or the hammer's right click, wholly before a
// tool card was drawn, taken once it shows: as without the card.
TEST_F(CardPressTest, AToolPressMadeBeforeAToolCardIsDrawnActsAsWithoutIt) {
    enum Press { OtherButton, AtOnceButton, RightHammer };
    struct Case {
        const char* what;
        Press press;
    };
    const Case cases[] = {
        {"another tool's button: armed", OtherButton},
        {"a tool that acts at once: used", AtOnceButton},
        {"the hammer by a right click: struck", RightHammer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        barGui();
        // The card teaches tool 5.
        auto t = ready({"SHOW-ME", "ARROW POWER-UP-SIDE 5"}, kSwapBoard, "SWAP", {"ACTIVEPOWER-UP 5"});
        if (HasFatalFailure()) return;
        for (int k = 1; k <= 6; ++k) charge(k);
        start(t);
        if (HasFatalFailure()) return;
        untilDrawn();
        if (HasFatalFailure()) return;
        ASSERT_EQ(t->taughtTool(), 5);
        testing::internal::CaptureStdout();
        madeAt(plat::millisecs() - 1);   // before its first frame showed
        switch (c.press) {
        case OtherButton: clickButton("bonus_2"); break;
        case AtOnceButton: clickButton("bonus_4"); break;
        case RightHammer:
            mouseOn(at(1, 1));
            pressMouse(2);
            releaseMouse(2);
            break;
        }
        madeAt(-1);
        frame();
        frame();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("held"), std::string::npos) << out;
        switch (c.press) {
        case OtherButton: EXPECT_EQ(mainGame.tryb, TMainGame::toolMode(2)); break;
        case AtOnceButton: EXPECT_EQ(mainGame.bonusUse[3], 1); break;
        case RightHammer: EXPECT_EQ(mainGame.bonusUse[0], 1); break;
        }
        rest();
        mainGame.tryb = 0;
        mainGame.bonusUse = {};
    }
}

// A press made once the OK's click has closed the card is the board's, once.
TEST_F(CardPressTest, APressAfterTheOkReachesTheBoardOnce) {
    struct Case {
        const char* what;
        const char* type;
        bool nextFrame;   // made after the frame that took the OK's release; else queued right after it
    };
    const Case cases[] = {
        {"a chip picked, queued right after the OK's release", "SWAP", false},
        {"a chip picked, the frame after", "SWAP", true},
        {"a group clicked, queued right after the OK's release", "GROUP", false},
        {"a group clicked, the frame after", "GROUP", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool swap = std::string(c.type) == "SWAP";
        auto t = ready({"SHOW-ME"}, swap ? kSwapBoard : kChainBoard, c.type);
        if (HasFatalFailure()) return;
        auto lvl = mainGame.level;
        start(t);
        if (HasFatalFailure()) return;
        for (int i = 0; i < 200 && t->a < 1; ++i) frame();
        clickOk();
        frame();   // its press
        releaseMouse(1);
        if (c.nextFrame) {
            frame();   // its release
            ASSERT_EQ(t->erase, 1);
        }
        mouseOn(swap ? at(1, 1) : at(0, 1));
        pressMouse(1);
        releaseMouse(1);
        for (int i = 0; i < 4; ++i) frame();
        EXPECT_EQ(t->erase, 1);
        if (swap) EXPECT_EQ(eng().pickedTile, at(1, 1)) << "picked twice over, or never";
        rest();
        EXPECT_EQ(lvl->log_iloscMatchy, swap ? 0 : 1);
    }
}

// The clock held under a card is told with the card's name, also while it
// fades out after its OK.
TEST_F(CardPressTest, TheClockHeldLineNamesTheCardAlsoAsItFades) {
    prof().gameMode = "TIMED";
    auto t = ready({"SHOW-ME"}, kSwapBoard);
    if (HasFatalFailure()) return;
    mainGame.level->czas = mainGame.level->maxCzas = 60;
    testing::internal::CaptureStdout();
    start(t);
    if (HasFatalFailure()) {
        testing::internal::GetCapturedStdout();
        return;
    }
    closeWithOk(t);
    ASSERT_EQ(tutorial.actTip, t);
    ASSERT_NE(mainGame.tipHeldSince, 0);
    mainGame.tipHeldSince -= 1000;   // a second more held, told as it fades
    frame();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Clock held under tip T: "), std::string::npos) << out;
    EXPECT_EQ(out.find("under tip :"), std::string::npos) << out;
    EXPECT_EQ(out.find("under tip \n"), std::string::npos) << out;
}
