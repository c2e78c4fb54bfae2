// What a tip's card holds on the game screen: the board takes no move and
// no tool under it but the one it teaches (its match or swap, the swap its
// hint shows, a tool card's tool); a timed level won under it keeps the time
// the clock showed; no idle hint comes under it; and tips come only over a
// board at rest, a chip's tip only while its chip is there.
#include "tutorial_fixture.h"

namespace {
using plat::headless::pressMouse;
using plat::headless::releaseMouse;
using plat::headless::setMouse;
}  // namespace

class HoldTest : public TutorialTest {
protected:
    void clickButton(const std::string& id) {
        auto b = mainGame.Gui->getItem(id);
        setMouse((b->dim->x1 + b->dim->x2) / 2, (b->dim->y1 + b->dim->y2) / 2);
        pressMouse(1);
        heldFrame();
        releaseMouse(1);
        frame();
    }
    // A tip of that script, the board bound and played to the tip fully shown.
    TTutorialTipRef shown(const std::vector<std::string>& actions, const std::vector<std::string>& erase,
                          const std::vector<std::string>& rows, const std::string& type,
                          const std::vector<std::string>& conds = {}) {
        tutorial = TTutorial();
        auto t = tip("T", conds, actions, erase);
        t->dim = createSimpleDim(400, 650);   // below the board
        pool({t});
        prof().lekcjeTutoriala.clear();
        board(rows, type);
        mainGame.prepare();
        EXPECT_TRUE(until("NORMAL"));
        for (int i = 0; i < 200 && !(tutorial.actTip == t && t->a == 1 && t->actions.empty()); ++i) frame();
        EXPECT_EQ(tutorial.actTip, t);
        return t;
    }
};

// One matching swap, (0,2) with (0,3); the golden tile lies out of its way.
static const std::vector<std::string> kSwapBoard = {"1121", "3434", "5656", "x434"};
// A group (and a chain) of three 1s along the top; the golden 1 alone below.
static const std::vector<std::string> kGroupBoard = {"1112", "2323", "3232", "x323"};

TEST_F(HoldTest, UnderACardTheBoardTakesOnlyTheMoveItTeaches) {
    enum Move { TaughtSwap, OtherSwap, Group, Chain, Hammer, ToolButton };
    struct Case {
        const char* what;
        std::vector<std::string> actions, erase;
        const char* type;
        Move move;
        bool taken;
    };
    const std::vector<std::string> okCard = {"SHOW-ME"}, ok = {"MOUSE"};
    const std::vector<std::string> swapCard = {"SHOW-ME", "ARROW MATCH"}, matched = {"MATCHED"};
    const Case cases[] = {
        {"OK card, the board's one swap", okCard, ok, "SWAP", TaughtSwap, false},
        {"OK card, a group", okCard, ok, "GROUP", Group, false},
        {"OK card, a chain", okCard, ok, "CHAIN", Chain, false},
        {"OK card, the hammer by a right click", okCard, ok, "SWAP", Hammer, false},
        {"OK card, a tool's button", okCard, ok, "SWAP", ToolButton, false},
        {"hint card, the hammer", {"SHOW-ME", "START-HINT"}, ok, "SWAP", Hammer, false},
        {"swap card, another swap", swapCard, matched, "SWAP", OtherSwap, false},
        {"swap card, the hammer", swapCard, matched, "SWAP", Hammer, false},
        {"swap card, its swap", swapCard, matched, "SWAP", TaughtSwap, true},
        {"group card, a group", okCard, matched, "GROUP", Group, true},
        {"chain card, a chain", okCard, matched, "CHAIN", Chain, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        barGui();
        const bool swapBoard = std::string(c.type) == "SWAP";
        auto t = shown(c.actions, c.erase, swapBoard ? kSwapBoard : kGroupBoard, c.type);
        if (HasFatalFailure()) return;
        charge(1);
        auto lvl = mainGame.level;
        const int matches = lvl->log_iloscMatchy;
        const std::string before = boardText();
        bool swapped = false;
        switch (c.move) {
        case TaughtSwap:
            if (t->dim1) {   // the card points at it
                EXPECT_EQ(eng().tileAt(int(t->dim1->x), int(t->dim1->y)), at(0, 2));
                EXPECT_EQ(eng().tileAt(int(t->dim2->x), int(t->dim2->y)), at(0, 3));
            }
            [[fallthrough]];
        case OtherSwap: {
            const auto a = c.move == TaughtSwap ? at(0, 2) : at(1, 0), b = c.move == TaughtSwap ? at(0, 3) : at(1, 1);
            clickOn(a);
            mouseOn(b);
            pressMouse(1);
            frame();
            swapped = !eng().swapsList.empty();
            frame();
            break;
        }
        case Group:
            clickOn(at(0, 1));
            break;
        case Chain:
            drag({at(0, 0), at(0, 1), at(0, 2)});
            break;
        case Hammer:
            mouseOn(at(1, 1));
            pressMouse(2);
            frame();
            frame();
            break;
        case ToolButton:
            clickButton("bonus_1");
            EXPECT_EQ(mainGame.tryb, 0) << "armed under the card";
            break;
        }
        for (int i = 0; i < 200 && !eng()._nothingIsHappening(); ++i) frame();
        const bool matched = lvl->log_iloscMatchy > matches;
        if (c.move == OtherSwap) EXPECT_EQ(swapped, c.taken);
        else if (c.move == Hammer) EXPECT_EQ(prof().powerUp[0]->aktywny == 0, c.taken);
        else if (c.move != ToolButton) EXPECT_EQ(matched, c.taken);
        if (!c.taken) {
            EXPECT_EQ(boardText(), before) << "the board changed under the card";
            EXPECT_EQ(tutorial.actTip, t);
            EXPECT_EQ(t->erase, 0);
        } else {
            EXPECT_EQ(t->erase, 1) << "the move it teaches closes it";
        }
    }
}

// A timed level won by the card's own move while the card is up keeps the
// time the clock showed: nothing is charged for the card, as when it is
// closed first.
TEST_F(HoldTest, ATimedLevelWonUnderACardKeepsTheTimeTheClockShowed) {
    for (bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "closed with OK, then the swap" : "the swap under the card");
        prof().gameMode = "TIMED";
        // The swap breaks the golden tile: the level's only goal.
        auto t = shown({"SHOW-ME", "ARROW MATCH"}, {"MATCHED"}, {"x121", "3434", "5656", "3434"}, "SWAP");
        if (HasFatalFailure()) return;
        mainGame.level->czas = mainGame.level->maxCzas = 60;
        for (int i = 0; i < 300; ++i) frame();   // five seconds read
        EXPECT_EQ(mainGame.level->czas, 60) << "the clock stands under the card";
        if (closedFirst) {
            clickOk();
            frame();
            for (int i = 0; i < 60 && tutorial.actTip; ++i) frame();
            ASSERT_EQ(tutorial.actTip, nullptr);
        }
        const int shownAtMove = mainGame.level->czas;
        clickOn(at(0, 2));
        mouseOn(at(0, 3));
        pressMouse(1);
        for (int i = 0; i < 200 && !mainGame.goalTold; ++i) frame();
        ASSERT_TRUE(mainGame.goalTold);
        ASSERT_TRUE(until("WIN-END"));
        // What the won screen counts its time bonus from.
        EXPECT_EQ(mainGame.level->czas, shownAtMove);
    }
}

// What each tool card and the hint card tell the child to do is taken: the
// tool's button, then a chip where the tool takes one; the swap the hint's
// arrows show. It closes the card. Any other press is refused with the
// card's sign (its tool beating, or its swap's cells lit), and a refused
// press leaves the hint's arrows standing.
TEST_F(HoldTest, ToolAndHintCardsTakeTheMoveTheyAskForAndRefuseTheRestWithTheirSign) {
    struct Case {
        int tool;   // 0: the hint card
    };
    for (const Case c : {Case{1}, Case{2}, Case{3}, Case{4}, Case{5}, Case{6}, Case{0}}) {
        SCOPED_TRACE(c.tool ? "tool card " + std::to_string(c.tool) : std::string("hint card"));
        barGui();
        prof().nrLevelu = 50;   // every tool found
        for (int k = 1; k <= 6; ++k) charge(k);
        const std::string k = std::to_string(c.tool);
        auto t = c.tool ? shown({"SHOW-ME", "ARROW POWER-UP-SIDE " + k}, {"MOUSE"}, kSwapBoard, "SWAP",
                                {"ACTIVEPOWER-UP " + k})
                        : shown({"SHOW-ME", "START-HINT"}, {"MOUSE"}, kSwapBoard, "SWAP");
        if (HasFatalFailure()) return;
        if (!c.tool) ASSERT_EQ(mainGame.arrows.size(), 2u) << "no hint shown";
        const int matches = mainGame.level->log_iloscMatchy;
        const std::string before = boardText();

        // Refused: another swap, and another tool's button.
        clickOn(at(1, 0));
        clickOn(at(1, 1));
        const int other = c.tool % 6 + 1;
        clickButton("bonus_" + std::to_string(other));
        rest();
        EXPECT_EQ(boardText(), before) << "the board changed under the card";
        EXPECT_EQ(mainGame.tryb, 0) << "another tool armed under the card";
        EXPECT_EQ(mainGame.bonusUse[size_t(other - 1)], 0) << "another tool used under the card";
        EXPECT_EQ(t->erase, 0);
        EXPECT_FALSE(t->okShown()) << "the sign points at the OK, not at the move asked for";
        if (c.tool) {
            EXPECT_EQ(t->toolShown(), mainGame.Gui->getItem("bonus_" + k));
        } else {
            EXPECT_EQ(t->shownCells(), (std::vector<TTileRef>{at(0, 2), at(0, 3)}));
            ASSERT_EQ(mainGame.arrows.size(), 2u);
            for (auto& a : mainGame.arrows) EXPECT_EQ(a->dA, 1) << "a refused press wiped the hint's arrows";
        }

        // Taken: what the card asks for.
        if (c.tool) {
            clickButton("bonus_" + k);
            if (TMainGame::toolMode(c.tool)) {
                EXPECT_EQ(mainGame.tryb, TMainGame::toolMode(c.tool)) << "its tool not armed";
                clickOn(at(2, 1));
            }
        } else {
            clickOn(at(0, 2));
            clickOn(at(0, 3));
        }
        rest();
        frame();   // the card reads what was done
        if (c.tool) EXPECT_EQ(mainGame.bonusUse[size_t(c.tool - 1)], 1) << "its tool did not act";
        else EXPECT_GT(mainGame.level->log_iloscMatchy, matches) << "its swap was not taken";
        EXPECT_EQ(t->erase, 1) << "the move it asks for done, the card stays";
    }
}

// The idle hint never comes up under a card; once the card is closed the
// child gets the idle hint's whole while again.
TEST_F(HoldTest, NoIdleHintComesUnderACard) {
    auto t = shown({"SHOW-ME"}, {"MOUSE"}, kSwapBoard, "SWAP");
    if (HasFatalFailure()) return;
    passTime(60000);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(mainGame.arrows.empty()) << "the idle hint came under the card";
    clickOk();
    for (int i = 0; i < 60 && tutorial.actTip; ++i) frame();
    ASSERT_EQ(tutorial.actTip, nullptr);
    EXPECT_TRUE(mainGame.arrows.empty());
    passTime(31000);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(mainGame.arrows.size(), 2u) << "no idle hint once the card had gone";
}

// A tip waits for the board to rest: no chip falling or about to drop in,
// none breaking, no tool's fire under way, and the idle test done, so that a
// chip's tip never comes over a board about to be refilled for want of moves.
TEST_F(HoldTest, TipsWaitForTheBoardToRestAndAChipsTipForItsChip) {
    const std::vector<std::string>& kRest = kSwapBoard;
    int fire = 0;
    gameEffects().emitterCount = [&] { return fire > 0 ? fire-- : 0; };
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> conds;
        std::function<void()> stir;      // sets the board moving
        std::function<bool()> settled;   // what else must be over when the tip starts
    };
    const Case cases[] = {
        {"a chip to fall", kRest, {}, [&] { at(2, 1)->chip = nullptr; }, [] { return true; }},
        {"a chip to come in", kRest, {}, [&] {
             at(0, 0)->chip = nullptr;
             at(0, 0)->creator = 1;
         },
         [&] { return at(0, 0)->chip != nullptr; }},
        {"a chip breaking", kRest, {}, [&] { at(3, 3)->chip->destroy(0); }, [] { return true; }},
        {"a tool's fire", kRest, {}, [&] { fire = 30; }, [&] { return fire == 0; }},
        // The last move played: the board now holds none, and the idle test
        // has yet to see it.
        {"a rocket on a board left with no move", {"x2A4", "3456", "5612", "1211"}, {"BONUS-KIND CROSSFIRE"},
         [&] {
             at(3, 3)->setChip(createChip(eng().getChipData(4)));
             ASSERT_EQ(eng()._MatchLeft_short(), 0);
             mainGame.checked = 0;
         },
         [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tutorial = TTutorial();
        pool({});
        prof().lekcjeTutoriala.clear();
        board(c.rows, "SWAP");
        mainGame.prepare();
        ASSERT_TRUE(until("NORMAL"));
        // At rest, with room for a tip: the match type's sign gone.
        for (int i = 0; i < 600 && !(mainGame.roomForTip() && mainGame.boardRests()); ++i) frame();
        ASSERT_TRUE(mainGame.roomForTip() && mainGame.boardRests());
        auto t = tip("T", c.conds, {"SHOW-ME"}, {"MOUSE"});
        c.stir();
        pool({t});
        int frames = 0;
        for (; frames < 400 && !tutorial.actTip; ++frames) {
            // What the tip's start, early in the frame, sees.
            const bool settled = c.settled() && eng()._nothingIsHappening() && !eng()._chipsMayFallChecking();
            frame();
            if (tutorial.actTip) EXPECT_TRUE(settled) << "started while the board moved";
        }
        if (c.conds.empty()) EXPECT_EQ(tutorial.actTip, t) << "never started once the board rested";
        else EXPECT_EQ(tutorial.actTip, nullptr) << "started for a chip the refill takes away";
        if (!c.conds.empty()) EXPECT_NE(std::find(calls.begin(), calls.end(), "odpad"), calls.end());
    }
}

// A move a card holds leaves nothing picked, so the next try starts afresh,
// and the card shows where its move is for a moment: the cells it teaches
// lit up, or, when it holds every move, its OK button beating.
TEST_F(HoldTest, AHeldMoveLeavesNothingPickedAndTheCardShowsWhereItsMoveIs) {
    enum Move { ClickClick, Drag, BonusClick, Group, Chain };
    struct Case {
        const char* what;
        std::vector<std::string> actions, erase;
        const char* type;
        Move move;
    };
    const std::vector<std::string> okCard = {"SHOW-ME"}, ok = {"MOUSE"};
    const std::vector<std::string> swapCard = {"SHOW-ME", "ARROW MATCH"}, matched = {"MATCHED"};
    const Case cases[] = {
        {"swap card, another pair clicked", swapCard, matched, "SWAP", ClickClick},
        {"swap card, another pair dragged", swapCard, matched, "SWAP", Drag},
        {"chain card, a bonus chip clicked", okCard, matched, "CHAIN", BonusClick},
        {"group card, a bonus chip clicked", okCard, matched, "GROUP", BonusClick},
        {"OK card, a pair clicked", okCard, ok, "SWAP", ClickClick},
        {"OK card, a group", okCard, ok, "GROUP", Group},
        {"OK card, a chain", okCard, ok, "CHAIN", Chain},
    };
    // A bonus chip at (1, 1): on a chain or group board, its click is a move no card teaches.
    const std::vector<std::string> kBonusBoard = {"1112", "2A23", "3232", "x323"};
    for (int k = 1; k <= 6; ++k) eng().getChipData(k)->gfx = plat::createImage(50, 50);   // drawn, to be seen lit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        barGui();
        const bool swapBoard = std::string(c.type) == "SWAP";
        auto t = shown(c.actions, c.erase, swapBoard ? kSwapBoard : kBonusBoard, c.type);
        if (HasFatalFailure()) return;
        const bool teaches = t->hold().taught;
        switch (c.move) {
        case ClickClick:
            clickOn(at(1, 0));
            clickOn(at(1, 1));
            break;
        case Drag:
            drag({at(1, 0), at(1, 1)});
            break;
        case BonusClick:
        case Group:
            clickOn(at(c.move == Group ? 0 : 1, 1));
            break;
        case Chain:
            drag({at(0, 0), at(0, 1)});
            break;
        }
        EXPECT_EQ(eng().pickedTile, nullptr) << "a chip stays picked";
        EXPECT_EQ(eng().swapDim, nullptr);
        EXPECT_TRUE(eng().zaznaczone.empty());
        EXPECT_EQ(tutorial.actTip, t);
        // Where the move is, lit up or beating, in the frames that follow.
        const auto cells = t->shownCells();
        EXPECT_EQ(t->okShown(), !teaches);
        if (teaches && swapBoard) {
            EXPECT_EQ(cells, (std::vector<TTileRef>{at(0, 2), at(0, 3)}));
        } else if (teaches) {
            // A match of the board's kind: three or more like chips, no bonus among them.
            EXPECT_GE(cells.size(), 3u);
            for (auto& cell : cells) {
                EXPECT_EQ(cell->chip->cd->id, cells.front()->chip->cd->id);
                EXPECT_FALSE(cell->chip->isBonus());
            }
        } else {
            EXPECT_TRUE(cells.empty());
        }
        auto okButton = TTutorialTip::gui->getItem("ok");
        std::vector<bool> lit(cells.size(), false);
        bool okBeat = false;
        for (int f = 0; f < 30; ++f) {
            plat::headless::clearDrawLog();
            frame();
            for (const auto& d : plat::headless::drawLog()) {
                if (d.kind != plat::headless::DrawCall::Image) continue;
                for (size_t k = 0; k < cells.size(); ++k)
                    if (d.blend == plat::Blend::Light && d.alpha > 0.1f && std::abs(d.x - cells[k]->centreX()) < 1 &&
                        std::abs(d.y - cells[k]->centreY()) < 1)
                        lit[k] = true;
                if (d.image == std::static_pointer_cast<TButton>(okButton)->_image.get() && d.scaleX > 1.05f)
                    okBeat = true;
            }
        }
        EXPECT_EQ(std::count(lit.begin(), lit.end(), true), long(cells.size())) << "not every taught cell lit up";
        EXPECT_EQ(okBeat, !teaches);
        // For a moment only.
        for (int f = 0; f < TTutorialTip::SHOW_MS / 17 + 2; ++f) frame();
        EXPECT_TRUE(t->shownCells().empty());
        EXPECT_FALSE(t->okShown());
        if (teaches && swapBoard) {
            // The next try is the taught swap itself: two clicks make it.
            clickOn(at(0, 2));
            mouseOn(at(0, 3));
            pressMouse(1);
            frame();
            EXPECT_FALSE(eng().swapsList.empty()) << "the taught swap did not start at once";
            for (int i = 0; i < 200 && !eng()._nothingIsHappening(); ++i) frame();
            EXPECT_EQ(t->erase, 1);
        }
    }
}
