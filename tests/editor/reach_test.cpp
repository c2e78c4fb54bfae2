// What the designer can reach: the whole board between the panels whatever
// its size, nothing of the board through the panels, and questions that
// drop work or replace a file answered only by their own keys.
#include "editor_fixture.h"

#include "app/frame.h"
#include "editor/prompt.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Cells that differ from a plain, empty floor.
int painted(const TLevel& l) {
    int n = 0;
    for (const auto& t : l.tile) n += (t->chip ? 1 : 0) + t->creator + t->chain + (t->tileId() != 1);
    return n;
}

void growTo(TEditor& ed, int cols, int rows) {
    while (ed.level->cols < cols) ed.ADD_RIGHT();
    while (ed.level->rows < rows) ed.ADD_DOWN();
    while (ed.level->cols > cols) ed.REMOVE_RIGHT();
    while (ed.level->rows > rows) ed.REMOVE_DOWN();
}

// Every brush a designer can pick: each floor kind (hole and gold ones too),
// a chip kind, a bonus kind, the creator and both chains.
std::vector<TEditorItem> everyBrush(TEditor& ed) {
    std::vector<TEditorItem> out;
    for (const auto& kind : ed.m3Game->tilesList) out.push_back(kind);
    out.push_back(ed.m3Game->chipsList.at(0));
    out.push_back(ed.m3Game->bonusList.at(0));
    for (const auto& brush : ed.editedTile) out.push_back(brush);
    return out;
}

// Presses at every pixel row and column band of both panels: the left card's
// labels, headings, hints, buttons, gaps and edges, the pickers' column, and
// half a pixel past each panel's edge. Left and right presses in turn, each
// brush in turn; then presses that start on a panel and drag over the board.
// At 16 x 12 and at the largest board, nothing is painted or peeled.
TEST_F(EditorTest, NothingOnOrUnderEitherPanelReachesTheBoard) {
    setupRealEngine();
    ed.Gui = loadGui(bdir + EDITOR_GUI);
    const auto brushes = everyBrush(ed);
    ASSERT_GE(brushes.size(), 8u);
    const float leftCols[] = {0, 4, 12, 40, 86, 112, 131, 154, 175, 186, 189, 189.5f, 190.5f};
    const float rightCols[] = {811.5f, 812, 812.5f, 816, 830, 860, 884, 900, 921, 942, 968, 990, 1023};
    const float rows[] = {0, 20, 44, 60, 96, 164, 222, 246, 256, 394, 430, 538, 562, 628, 668, 719, 740, 767};
    std::vector<std::pair<float, float>> points;
    for (float y = 0; y < 768; ++y) {
        for (float x : leftCols) points.push_back({x, y});
        for (float x : rightCols) points.push_back({x, y});
    }
    for (float y : rows) {
        for (float x = 0; x < 190; ++x) points.push_back({x, y});
        for (float x = 812; x < 1024; ++x) points.push_back({x, y});
        points.push_back({190.5f, y});
        points.push_back({811.5f, y});
    }
    for (const auto& [cols, nrows] : {std::pair{16, 12}, std::pair{LEVEL_MAX_SIZE, LEVEL_MAX_SIZE}}) {
        SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(nrows));
        growTo(ed, cols, nrows);
        ASSERT_EQ(painted(*ed.level), 0);
        size_t k = 0;
        for (const auto& [x, y] : points) {
            ed.picked = brushes[k % brushes.size()];
            click(x, y, k % 2 == 0 ? 1 : 2);
            ++k;
            if (painted(*ed.level) != 0) {
                ADD_FAILURE() << "a press at " << x << ", " << y << " reached the board\n" << text();
                break;
            }
        }
        // A press on a panel dragged across every row of the board.
        const TBoardView v = ed.boardView();
        for (const auto& [x, y] : {std::pair{100.f, 300.f}, std::pair{900.f, 420.f}, std::pair{189.5f, 700.f}}) {
            ed.picked = ed.m3Game->chipsList.at(0);
            plat::headless::setMouse(x, y);
            plat::headless::pressMouse(1);
            ed.update();
            for (int r = 0; r < ed.level->rows; ++r)
                for (int c = 0; c < ed.level->cols; c += 3) {
                    plat::headless::setMouse(v.screenX(at(r, c).dim->x), v.screenY(at(r, c).dim->y));
                    ed.update();
                }
            plat::headless::releaseMouse(1);
            ed.update();
        }
        EXPECT_EQ(painted(*ed.level), 0) << text();
        // A cell in the open still paints, and a drag from it over a panel
        // paints nothing more.
        ed.picked = ed.m3Game->chipsList.at(0);
        plat::headless::setMouse(v.screenX(at(5, 5).dim->x), v.screenY(at(5, 5).dim->y));
        plat::headless::pressMouse(1);
        ed.update();
        for (float x : {300.f, 150.f, 60.f, 400.f, 900.f}) {
            plat::headless::setMouse(x, 400);
            ed.update();
        }
        plat::headless::releaseMouse(1);
        ed.update();
        EXPECT_EQ(painted(*ed.level), 1);
        ASSERT_TRUE(at(5, 5).chip);
        at(5, 5).setChip(nullptr);
    }
}

// Every cell of boards up to the largest the level file holds shows between
// the panels, and a click on the spot where it shows paints that cell, and
// that cell only.
TEST_F(EditorTest, EveryCellShowsBetweenThePanelsAndPaints) {
    setupRealEngine();
    ed.Gui = loadGui(bdir + EDITOR_GUI);
    const auto kind = ed.m3Game->chipsList.at(0);
    for (const auto& [cols, nrows] : {std::pair{10, 10}, std::pair{11, 10}, std::pair{16, 12}, std::pair{1, 32},
                                      std::pair{32, 1}, std::pair{LEVEL_MAX_SIZE, LEVEL_MAX_SIZE}}) {
        SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(nrows));
        growTo(ed, cols, nrows);
        for (auto& t : ed.level->tile) t->setChip(nullptr);
        const TBoardView v = ed.boardView();
        EXPECT_GT(v.scale, 0.f);
        EXPECT_LE(v.scale, 1.f);
        // A board the room holds as it is keeps its place and size.
        if (cols <= 10 && nrows <= 10) {
            EXPECT_EQ(v.scale, 1.f);
            EXPECT_EQ(v.x, 0.f);
            EXPECT_EQ(v.y, 0.f);
        }
        int n = 0;
        for (int r = 0; r < nrows; ++r)
            for (int c = 0; c < cols; ++c) {
                const float x = v.screenX(at(r, c).dim->x), y = v.screenY(at(r, c).dim->y);
                // The whole cell, not only its middle, lies between the panels.
                const float half = 56 * v.scale / 2;
                ASSERT_TRUE(x - half >= kBoardRoomLeft && x + half <= kBoardRoomRight && y - half >= 0 &&
                            y + half <= 768)
                    << r << ", " << c << " shows at " << x << ", " << y;
                ed.picked = kind;
                click(x, y);
                ASSERT_TRUE(at(r, c).chip) << r << ", " << c << " at " << x << ", " << y << "\n" << text();
                ASSERT_EQ(painted(*ed.level), ++n) << r << ", " << c << "\n" << text();
            }
    }
}

// The board is drawn through the same view that the clicks go through: its
// drawing scaled so that a cell's picture lands on the spot that paints it.
TEST_F(EditorTest, TheBoardIsDrawnWhereItIsClicked) {
    setupRealEngine();
    growTo(ed, LEVEL_MAX_SIZE, LEVEL_MAX_SIZE);
    const TBoardView v = ed.boardView();
    ASSERT_LT(v.scale, 1.f);
    float drawnW = 0, drawnH = 0, ox = 0, oy = 0;
    // The platform's virtual size and origin while the cell (31, 31) draws.
    plat::headless::clearDrawLog();
    ed.draw();
    const TTile& last = at(31, 31);
    bool found = false;
    for (const auto& call : plat::headless::drawLog())
        if (call.kind == plat::headless::DrawCall::Image && call.x == float(int(last.dim->x)) &&
            call.y == float(int(last.dim->y))) {
            found = true;
            ox = call.originX;
            oy = call.originY;
        }
    ASSERT_TRUE(found);
    // One board unit is `scale` screen units: the origin moves board units
    // to where the view shows them.
    drawnW = (float(int(last.dim->x)) + ox) * v.scale;
    drawnH = (float(int(last.dim->y)) + oy) * v.scale;
    EXPECT_NEAR(drawnW, v.screenX(last.dim->x), 1.f);
    EXPECT_NEAR(drawnH, v.screenY(last.dim->y), 1.f);
    // And the screen is as it was for what comes after the board.
    EXPECT_EQ(plat::virtualWidth(), 1024.f);
    EXPECT_EQ(plat::virtualHeight(), 768.f);
    float x0 = -1, y0 = -1;
    plat::getOrigin(x0, y0);
    EXPECT_EQ(x0, 0.f);
    EXPECT_EQ(y0, 0.f);
}

// A hole takes the chip, the creator and the chain off its cell: the level
// file keeps nothing on a hole.
TEST_F(EditorTest, PaintingAHoleTakesWhatTheCellHeld) {
    board({"12", "3."});
    at(0, 0).creator = 1;
    at(0, 0).chain = 1;
    ed.picked = eng().getTileData(0);
    clickCell(0, 0);
    clickCell(1, 1);
    EXPECT_EQ(text(), "#2\n3#\n");
    EXPECT_FALSE(at(0, 0).chip);
    EXPECT_EQ(at(0, 0).creator, 0);
    EXPECT_EQ(at(0, 0).chain, 0);
    // Another floor on a chip keeps it.
    ed.picked = eng().getTileData(2);
    clickCell(0, 1);
    EXPECT_EQ(text(), "#2\n3#\n");
    EXPECT_EQ(at(0, 1).tileId(), 2);
}

// The questions before work is dropped or a file replaced, each with each
// key: Y says yes, N and Escape say no, and Enter (the main one or the
// keypad's, both arriving as 13) answers nothing: the box stays up until a
// key of its own answers it.
TEST_F(EditorTest, QuestionKeysTable) {
    // The board under the box: types one key once the box's first frame is
    // on screen (as its second is drawn) and, when the box is still up three
    // frames later, asks the window to close, which ends it as No.
    struct Beneath : TEditor {
        int key = 0, frames = 0;
        int draw() override {
            if (++frames == 2) plat::headless::typeChar(key);
            else if (frames == 5) plat::headless::requestQuit();
            return 0;
        }
    };
    Beneath beneath;
    std::vector<bool> answers;
    editorDialogs().confirm = [&](const std::string& text) {
        asked.push_back("confirm: " + text);
        const bool yes = askYesNo(beneath, text);
        answers.push_back(yes);
        return yes;
    };
    const fs::path good = tmp / "good.lvl", kept = tmp / "kept.lvl";
    std::ofstream(good) << "level {\n\tdata {\n\t\tdims = 1, 3\n\t}\n\ttiles {\n\t\trow0 = \"1 1 1\"\n\t}\n"
                           "\tchips {\n\t\trow0 = \"1 2 1\"\n\t}\n\tchain {\n\t\trow0 = \"0 0 0\"\n\t}\n}\n";

    struct Question {
        const char* name;
        std::function<void()> ask;
        std::function<bool()> done;   // what Yes does has happened
    };
    TLevelRef before;
    const Question questions[] = {
        {"quit", [&] { ed.requestQuit(); }, [&] { return quits > 0; }},
        {"new",
         [&] {
             plat::headless::pressKey('N');
             ed.update();
         },
         [&] { return ed.level != before; }},
        {"load",
         [&] {
             dialogAnswer = good.string();
             ed.level_LOAD();
         },
         [&] { return ed.level != before; }},
        {"save over a file",
         [&] {
             std::ofstream(kept) << "old";
             at(0, 0).creator = 1;   // no question about creators
             dialogAnswer = kept.string();
             ed.level_SAVE();
         },
         [&] { return fileBytes(kept) != "old"; }},
    };
    struct Key {
        const char* name;
        int code;
        bool answered, yes;
    };
    const Key keys[] = {{"Enter", 13, false, false},
                        {"keypad Enter", 13, false, false},
                        {"Y", 'y', true, true},
                        {"shift Y", 'Y', true, true},
                        {"N", 'n', true, false},
                        {"Escape", 27, true, false}};
    for (const Question& q : questions)
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(q.name) + ", " + k.name);
            ed.level_NEW();
            at(0, 1).setChip(createChip(eng().getChipData(3)));   // unsaved work
            before = ed.level;
            quits = 0;
            asked.clear();
            answers.clear();
            beneath.key = k.code;
            beneath.frames = 0;
            beneath.quitAsked = false;
            plat::flip();   // the editor's frame, on which the question is asked
            q.ask();
            ASSERT_EQ(answers.size(), 1u) << (asked.empty() ? "" : asked.back());
            EXPECT_EQ(answers[0], k.yes);
            // Unanswered, the box was still up when the window was asked to close.
            EXPECT_EQ(beneath.quitAsked, !k.answered) << beneath.frames;
            EXPECT_EQ(q.done(), k.yes);
        }
}

}  // namespace
