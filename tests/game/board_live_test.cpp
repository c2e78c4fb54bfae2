// The board takes only presses made while it was drawn in play: nothing in
// a level's opening (only the background shows where its cells will be),
// nothing once its goal is met, whenever the frame that takes them comes.
#include "game_fixture.h"

namespace {

using plat::headless::pressMouse;
using plat::headless::releaseMouse;

// Each match type's one move breaks the golden tile at (0, 0), the level's
// only goal: made in play, it wins.
struct Kind {
    const char* type;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> cells;   // a swap's two clicks, a group's click, a chain drawn
};
const Kind kSwap{"SWAP", {"x121", "3434", "5656"}, {{0, 2}, {0, 3}}};
const Kind kGroup{"GROUP", {"x112", "3434", "5656"}, {{0, 1}}};
const Kind kChain{"CHAIN", {"x112", "3434", "5656"}, {{0, 0}, {0, 1}, {0, 2}}};

}  // namespace

class BoardLiveTest : public GameTest {
protected:
    void move(const Kind& k) {
        std::vector<TTileRef> cells;
        for (auto [r, c] : k.cells) cells.push_back(at(r, c));
        if (std::string(k.type) == "CHAIN") drag(cells);
        else
            for (auto& t : cells) clickOn(t);
    }
    // Nothing of the move was taken: the board, its score and its count of
    // matches as they were, nothing picked, and no win.
    void untouched(const std::string& board) {
        for (int i = 0; i < 3000 && !mainGame.boardLive.now() && !mainGame.goalMet(); ++i) frame();
        for (int i = 0; i < 10; ++i) frame();   // the idle test has run
        rest();
        EXPECT_EQ(boardText(), board);
        EXPECT_EQ(mainGame.level->score, 0);
        EXPECT_EQ(mainGame.level->log_iloscMatchy, 0);
        EXPECT_EQ(eng().pickedTile, nullptr);
        EXPECT_TRUE(eng().zaznaczone.empty());
        EXPECT_EQ(mainGame.state, "NORMAL");
    }
    // The same move made in play wins: the cells were where it was made.
    void winsInPlay(const Kind& k) {
        ASSERT_TRUE(mainGame.boardLive.now());
        move(k);
        rest();
        EXPECT_EQ(mainGame.level->log_iloscMatchy, 1);
        EXPECT_TRUE(until("WIN", 100));
    }
};

TEST_F(BoardLiveTest, ClicksWhereTheCellsWillBeTakeNothingInALevelsOpening) {
    enum When { Background, CellsFlying, Captions, TakenOnceLive, HeldIntoPlay };
    const char* whenNames[] = {"only the background drawn", "the cells flying in", "the opening's captions flying",
                               "made on the opening's last frame, taken once the board is live",
                               "pressed in the opening, drawn over the board once live"};
    for (When when : {Background, CellsFlying, Captions, TakenOnceLive, HeldIntoPlay})
    for (const Kind* k : {&kSwap, &kGroup, &kChain}) {
        if (when == HeldIntoPlay && k == &kGroup) continue;   // a group is a click, not drawn
        SCOPED_TRACE(std::string(k->type) + ", " + whenNames[when]);
        board(k->rows, k->type);
        mainGame.prepare();
        const std::string before = boardText();
        switch (when) {
        case Background:
            ASSERT_EQ(mainGame.state, "BEGIN");
            move(*k);
            ASSERT_EQ(mainGame.state, "BEGIN");
            break;
        case CellsFlying:
            ASSERT_TRUE(until("BEGIN1"));
            move(*k);
            ASSERT_EQ(mainGame.state, "BEGIN1");
            break;
        case Captions:
            ASSERT_TRUE(until("NORMAL"));
            ASSERT_TRUE(mainGame.introShowing());
            move(*k);
            ASSERT_TRUE(mainGame.introShowing());
            break;
        case TakenOnceLive:
            ASSERT_TRUE(untilLive());
            plat::headless::madeAt(plat::millisecs() - 1);   // before the first live frame showed
            move(*k);
            plat::headless::madeAt(-1);
            break;
        case HeldIntoPlay:
            ASSERT_TRUE(until("BEGIN1"));
            mouseOn(at(k->cells[0].first, k->cells[0].second));
            pressMouse(1);
            heldFrame();
            while (!mainGame.boardLive.now()) {
                ASSERT_EQ(mainGame.state == "BEGIN1" || mainGame.state == "NORMAL", true);
                heldFrame();
            }
            for (auto [r, col] : k->cells) {
                mouseOn(at(r, col));
                heldFrame();
            }
            releaseMouse(1);
            frame();
            break;
        }
        untouched(before);
        winsInPlay(*k);
    }
}

// The won level's last frame, then the next level bound: clicks made then,
// and while its opening plays, take nothing on a board not yet drawn.
TEST_F(BoardLiveTest, AfterAWinClicksOnTheNextLevelsUndrawnBoardTakeNothing) {
    board({"1121", "3434", "5656"});   // won at the first idle test
    play();
    int n = 0;
    while (!frame()) ASSERT_LT(++n, 1000);
    ASSERT_EQ(mainGame.wynik, "GET-NEXT-QUEST-LEVEL");
    mainGame.finish();
    board(kGroup.rows, kGroup.type);
    const std::string before = boardText();
    mouseOn(at(0, 1));   // made on the won level's last frame
    pressMouse(1);
    mainGame.prepare();
    for (int i = 0; !mainGame.boardLive.now() && !mainGame.goalMet(); ++i) {
        ASSERT_LT(i, 3000);
        if (i % 20 == 0) clickOn(at(0, 1));
        else frame();
    }
    untouched(before);
    winsInPlay(kGroup);
}

// Once the goal is met ("Level complete!" flying), a chip takes no selection
// and no swap.
TEST_F(BoardLiveTest, AWonBoardTakesNoSelection) {
    board({"1121", "3434", "5656"});
    play();
    frame();
    ASSERT_EQ(mainGame.state, "WIN");
    const std::string before = boardText();
    for (auto [r, c] : kSwap.cells) {
        clickOn(at(r, c));
        EXPECT_EQ(eng().pickedTile, nullptr);
    }
    rest();
    EXPECT_EQ(boardText(), before);
    EXPECT_EQ(mainGame.state, "WIN");
}

// The hammer strikes only a chip clicked while the board was drawn in play:
// not under the opening's captions, nor by a click made before the board
// showed that a frame in play takes.
TEST_F(BoardLiveTest, TheHammerStrikesNothingBeforeTheBoardIsLive) {
    enum How { RightClick, Armed };
    prof().nrLevelu = 60;   // every slot unlocked
    for (bool takenOnceLive : {false, true})
    for (How how : {RightClick, Armed}) {
        SCOPED_TRACE(std::string(how == RightClick ? "right click" : "armed, left click") +
                     (takenOnceLive ? ", made before the board showed" : ", under the opening's captions"));
        charge(1);
        board(kSwap.rows);
        mainGame.prepare();
        ASSERT_TRUE(until("NORMAL"));
        if (takenOnceLive) {
            ASSERT_TRUE(untilLive());
            plat::headless::madeAt(plat::millisecs() - 1);
        }
        ASSERT_EQ(mainGame.introShowing(), !takenOnceLive);
        const std::string before = boardText();
        if (how == Armed) mainGame.useBonus(1);
        mouseOn(at(1, 1));
        pressMouse(how == RightClick ? 2 : 1);
        plat::headless::madeAt(-1);
        frame();
        frame();
        releaseMouse(2);
        rest();
        EXPECT_EQ(prof().powerUp[0]->aktywny, 1) << "the hammer was spent";
        EXPECT_EQ(boardText(), before);
        mainGame.tryb = 0;
    }
}
