// Presses, releases and keys quicker than the frames: each acts in the order
// made, where it was made. Every case queues its whole run of events before
// the updates that take them, a change of each button or key a frame.
#include "editor_fixture.h"

#include "editor/prompt.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Spot {
    float x, y;
};
// The in-window question's buttons, at their middles.
constexpr Spot kYes{620, 424}, kNo{760, 424};

void pressAt(Spot s, int button = 1) {
    plat::headless::setMouse(s.x, s.y);
    plat::headless::pressMouse(button);
}
void releaseAt(Spot s, int button = 1) {
    plat::headless::setMouse(s.x, s.y);
    plat::headless::releaseMouse(button);
}
void clickAt(Spot s, int button = 1) {
    pressAt(s, button);
    releaseAt(s, button);
}

class EditorInputTest : public EditorTest {
protected:
    // What a designer does at each frame a question shows, one step a frame;
    // past the steps the window is asked to close, which answers No.
    std::vector<std::function<void()>> boxSteps;
    size_t boxFrames = 0;

    void SetUp() override {
        EditorTest::SetUp();
        ed.Gui = loadGui(bdir + EDITOR_GUI);
        editorDialogs().confirm = [this](const std::string& q) {
            asked.push_back("confirm: " + q);
            boxFrames = 0;
            plat::headless::onFlip([this] {
                if (boxFrames < boxSteps.size()) boxSteps[boxFrames]();
                else if (boxFrames > 20) plat::headless::requestQuit();
                ++boxFrames;
            });
            const bool yes = askYesNo(ed, q);
            plat::headless::onFlip({});
            return yes;
        };
        clickChipKind(0);   // kind 1: the brush, and unsaved work
    }
    Spot button(const char* id) {
        const auto w = ed.Gui->getItem(id);
        return {(w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2};
    }
    Spot cell(int r, int c) {
        const TBoardView v = ed.boardView();
        return {v.screenX(at(r, c).dim->x), v.screenY(at(r, c).dim->y)};
    }
    Spot chipKind(int k) {
        const auto p = pickerCell(ed.chipsX, ed.chipsY, 31.5f, kChipsPerRow, k);
        return {p.x, p.y};
    }
    // The editor's next frame: what was queued, read in one update, then shown.
    void frame() {
        ed.update();
        plat::flip();
    }
};

// A question's button answers only when the press that armed it is let go
// over it: a press on one, then the pointer moved onto the other before the
// release, answers nothing, and the question waits for its answer.
TEST_F(EditorInputTest, AQuestionsButtonAnswersOnTheReleaseOfItsOwnPress) {
    const fs::path kept = tmp / "kept.lvl";
    struct Question {
        const char* name;
        std::function<void()> ask;
        std::function<bool()> yesDone;
    };
    const Question questions[] = {
        {"quit", [] { plat::headless::pressKey(plat::key::Escape); }, [&] { return quits > 0; }},
        {"replace",
         [&] {
             at(0, 0).creator = 1;   // no question about creators
             std::ofstream(kept) << "old";
             dialogAnswer = kept.string();
             const Spot save = button("SAVE");
             clickAt(save);
         },
         [&] { return fileBytes(kept) != "old"; }},
    };
    struct Case {
        const char* name;
        Spot pressed, released;
        int thenKey;   // typed at the question's next frame; 0: none
        bool yes;
    };
    const Case cases[] = {
        {"No, moved onto Yes", kNo, kYes, 'n', false},
        {"Yes, moved onto No", kYes, kNo, 'y', true},
        {"No, moved off the card", kNo, {100, 100}, 'y', true},
        {"on No", kNo, kNo, 0, false},
        {"on Yes", kYes, kYes, 0, true},
    };
    for (const Question& q : questions)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(q.name) + ": " + c.name);
            quits = 0;
            asked.clear();
            at(1, 1).setChip(createChip(eng().getChipData(3)));   // unsaved work
            boxSteps = {[&] {
                            pressAt(c.pressed);
                            releaseAt(c.released);
                        },
                        [&] {
                            if (c.thenKey) plat::headless::typeChar(c.thenKey);
                        }};
            q.ask();
            // A click asks once its release is taken, a frame after its press.
            for (int f = 0; f < 3 && asked.empty(); ++f) frame();
            EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                                    [](const std::string& a) { return a.rfind("confirm: ", 0) == 0; }),
                      1);
            EXPECT_EQ(q.yesDone(), c.yes);
        }
}

// A press made while the question was up never reaches the editor: not the
// second click of a double click on No, whether it came on the question's
// frame or before the editor's next frame showed. A click on the editor's
// own frame after it paints.
TEST_F(EditorInputTest, TheSecondClickOfADoubleClickOnNoPaintsNothing) {
    // The cell under the No button.
    ed.shownBoard = ed.boardAsShown();
    const TTileRef underNo = ed.shownTileAt(int(kNo.x), int(kNo.y));
    ASSERT_TRUE(underNo);
    const int r = underNo->r, c = underNo->c;
    struct Case {
        const char* name;
        bool secondOnTheQuestion;   // else queued once it is gone, before the editor's frame
    };
    for (const Case& k : {Case{"on the question's frame", true}, Case{"before the editor's frame", false}}) {
        SCOPED_TRACE(k.name);
        board({"..........", "..........", "..........", "..........", "..........", "..........",
               "..........", "..........", "..........", ".........."});
        at(0, 0).setChip(createChip(eng().getChipData(3)));   // unsaved work
        quits = 0;
        boxSteps = {[&] {
            clickAt(kNo);
            if (k.secondOnTheQuestion) clickAt({kNo.x, kNo.y + 3});
        }};
        plat::headless::pressKey(plat::key::Escape);
        ed.update();
        if (!k.secondOnTheQuestion) clickAt({kNo.x, kNo.y + 3});
        frame();
        frame();
        EXPECT_EQ(quits, 0);
        EXPECT_FALSE(at(r, c).chip) << "row " << r << " column " << c;
        // Made on the editor's own frame, a click there paints.
        clickAt(kNo);
        frame();
        EXPECT_TRUE(at(r, c).chip);
    }
}

// A click on another cell soon after No, on the editor's own frame, paints:
// only a double click's second press, made where its first was, is dropped.
TEST_F(EditorInputTest, ACellClickedSoonAfterNoPaints) {
    ed.shownBoard = ed.boardAsShown();
    const Spot other{kNo.x - 200, kNo.y};
    const TTileRef cell = ed.shownTileAt(int(other.x), int(other.y));
    ASSERT_TRUE(cell);
    board({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", "..........", ".........."});
    at(0, 0).setChip(createChip(eng().getChipData(3)));   // unsaved work
    boxSteps = {[] { clickAt(kNo); }};
    plat::headless::pressKey(plat::key::Escape);
    ed.update();
    frame();   // the editor's own frame
    plat::headless::advanceClock(150);
    clickAt(other);
    frame();
    frame();
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(at(cell->r, cell->c).chip) << "row " << cell->r << " column " << cell->c;
}

// The quit question takes its keys and clicks in the order made, and its
// first answer stands. An Escape made on its last frame, or before the
// editor's next frame shows, is not the editor's: it asks nothing again.
TEST_F(EditorInputTest, AQuestionTakesTheFirstAnswerInTheOrderMade) {
    struct Case {
        const char* name;
        std::function<void()> onTheBox;   // all within one of its frames
        bool escapeAfter;                 // an Escape once it has gone, before the editor's frame
        bool yes;
    };
    const Case cases[] = {
        {"N, then a click on Yes", [] { plat::headless::pressKey('N'); clickAt(kYes); }, false, false},
        {"Escape, then a click on Yes", [] { plat::headless::pressKey(plat::key::Escape); clickAt(kYes); }, false,
         false},
        {"a click on Yes, then N", [] { clickAt(kYes); plat::headless::pressKey('N'); }, false, true},
        {"F10, then N", [] { plat::headless::pressKey(plat::key::F10); plat::headless::pressKey('N'); }, false,
         false},
        {"a click on No, then Escape", [] { clickAt(kNo); plat::headless::pressKey(plat::key::Escape); }, false,
         false},
        {"a click on No; Escape once it has gone", [] { clickAt(kNo); }, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        quits = 0;
        asked.clear();
        at(1, 1).setChip(createChip(eng().getChipData(3)));   // unsaved work
        boxSteps = {k.onTheBox};
        plat::headless::pressKey(plat::key::Escape);
        ed.update();
        if (k.escapeAfter) plat::headless::pressKey(plat::key::Escape);
        frame();
        frame();
        EXPECT_EQ(quits, k.yes ? 1 : 0);
        EXPECT_EQ(asked.size(), 1u);
    }
}

// A key made before a question showed never answers it: R, then Y 12 ms
// later, while the question's first frame was drawn, leaves the question
// waiting (a click on No then answers). The same Y made once it showed, as
// its second frame is drawn, fills the board.
TEST_F(EditorInputTest, AKeyMadeBeforeTheQuestionShowedNeverAnswersIt) {
    // Beneath the box: Y, its key and its character, typed as the box's
    // frame `typeOn` is drawn, and a click on No three frames later.
    struct Beneath : TEditor {
        int typeOn = 0, draws = 0;
        int draw() override {
            if (++draws == typeOn) {
                plat::headless::pressKey('Y');
                plat::headless::typeChar('y');
                plat::headless::releaseKey('Y');
            } else if (draws == typeOn + 3) {
                clickAt(kNo);
            }
            return 0;
        }
    };
    struct Case {
        const char* name;
        int typeOn;
        bool fills;
    };
    const Case cases[] = {
        {"Y made as its first frame was drawn, before it showed", 1, false},
        {"Y made once it showed", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board({"...", "..."});
        ed.level->availableChips = {eng().getChipData(1)};
        clickChipKind(1);
        clickCell(0, 0);   // a chip painted by hand: R asks first
        const TChipRef painted = at(0, 0).chip;
        ASSERT_TRUE(painted);
        Beneath beneath;
        beneath.typeOn = c.typeOn;
        asked.clear();
        editorDialogs().confirm = [&](const std::string& q) {
            asked.push_back("confirm: " + q);
            return askYesNo(beneath, q);
        };
        plat::flip();   // the editor's frame, on which R is pressed
        plat::headless::pressKey('R');
        frame();
        plat::headless::releaseKey('R');
        frame();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(at(0, 0).chip != painted, c.fills);
    }
}

// The desktop's own box counts as a frame: a click made while it was up,
// read before the editor's next frame, paints nothing; one made after paints.
TEST_F(EditorInputTest, AClickMadeWhileTheDesktopsBoxWasUpNeverReachesTheEditor) {
    editorDialogs().confirm = [](const std::string& q) { return plat::confirm(q); };
    plat::headless::setConfirmAnswer(false);
    board({"...", "..."});
    at(0, 0).setChip(createChip(eng().getChipData(3)));   // unsaved work
    plat::flip();
    plat::headless::pressKey(plat::key::Escape);
    ed.update();
    ASSERT_EQ(plat::headless::messages().size(), 1u);
    clickAt(cell(1, 1));   // came with the box's second click, once it had gone
    frame();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(text(), "3..\n...\n");
    clickAt(cell(1, 1));
    for (int f = 0; f < 3; ++f) frame();   // the release before it, then it
    EXPECT_EQ(text(), "3..\n.1.\n");
}

// Runs of events made before one frame, each acting in its order, where it
// was made, in the frames that take them.
TEST_F(EditorInputTest, RunsQuickerThanFramesActInOrderWhereTheyWereMade) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::function<void()> run;
        const char* after;   // the board as text
    };
    const Case cases[] = {
        // The release over a button whose press it did not arm does nothing.
        {"a press on a cell let go over Top row -",
         {"...", "..."},
         [&] {
             pressAt(cell(1, 1));
             releaseAt(button("REMOVEUP"));
         },
         "...\n.1.\n"},
        // The key first: replace mode takes the two picks, and the board
        // click between them paints nothing.
        {"X, pick, board click, pick",
         {"22", ".."},
         [&] {
             plat::headless::pressKey('X');
             clickAt(chipKind(1));
             clickAt(cell(1, 0));
             clickAt(chipKind(2));
         },
         "33\n..\n"},
        // Each press on a panel button counts.
        {"three clicks on + Top row",
         {"1"},
         [&] {
             for (int i = 0; i < 3; ++i) clickAt(button("ADDUP"));
         },
         ".\n.\n.\n1\n"},
        // A press made before the new row showed paints the cell it was
        // made on, now a row lower.
        {"+ Top row, then a press on the cell shown",
         {"..", ".."},
         [&] {
             const Spot shown = cell(0, 1);
             clickAt(button("ADDUP"));
             clickAt(shown);
         },
         "..\n.1\n..\n"},
        // A cell removed since it showed is not painted, nor the one now there.
        {"Top row -, then a press on the cell removed",
         {"..", ".."},
         [&] {
             const Spot shown = cell(0, 0);
             clickAt(button("REMOVEUP"));
             clickAt(shown);
         },
         "..\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        board(k.board);
        ed.replaceAction = 0;
        ed.toReplace = nullptr;
        ed.picked = eng().getChipData(1);
        plat::flip();
        k.run();
        for (int f = 0; f < 12; ++f) frame();   // the frames that take the run
        EXPECT_EQ(text(), k.after);
    }
}

// Each arrow key pressed moves one level on, all made before one frame.
TEST_F(EditorInputTest, EachArrowPressBrowsesOneLevel) {
    bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    ed.level_NEW();   // nothing unsaved
    for (int i = 0; i < 3; ++i) plat::headless::pressKey(plat::key::Right);
    plat::headless::pressKey(plat::key::Left);
    plat::headless::pressKey(plat::key::Right);
    for (int f = 0; f < 8; ++f) frame();   // a press of a key a frame
    EXPECT_EQ(ed.numerLevelu, 3);
    EXPECT_EQ(ed.fileName, TEditor::questFolder() + "level003.lvl");
}

}  // namespace
