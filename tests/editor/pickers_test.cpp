// Picking brushes, painting and peeling cells, the level's kind lists and
// replace mode, all through the mouse as a designer uses them.
#include "editor_fixture.h"

namespace {

TEST(EditorPickers, CellsRunAlongRowsThenDown) {
    const auto p = pickerCell(900, 200, 42, 3, 4);
    EXPECT_EQ(p.x, 942);
    EXPECT_EQ(p.y, 242);
    const auto q = pickerCell(905, 410, 31.5f, 4, 5);
    EXPECT_EQ(q.x, 936.5f);
    EXPECT_EQ(q.y, 441.5f);
}

// Both edges of a hit box count; a line shared by two 42 px cells belongs to
// the later one, and the chip picker's boxes are 31 px from a truncated corner.
TEST_F(EditorTest, HitBoxesOfThePickers) {
    struct Case {
        float x, y;
        const char* expect;   // "tile N", "brush N", "bonus N", "chip N" or "none"
    };
    const Case cases[] = {
        {879, 39, "tile 0"},   {921, 60, "tile 1"},   {920, 60, "tile 0"}, {878, 60, "none"},
        {900, 80, "tile 0"},   {900, 81, "tile 3"},   {984, 221, "brush 2"}, {900, 229, "bonus 0"},
        {889, 410, "chip 0"},  {920, 410, "chip 1"},  {888, 410, "none"},  {951, 441, "chip 4"},
        {983, 441, "chip 5"},  {999, 410, "none"},    // three a row: none over the time bar
    };
    for (const Case& c : cases) {
        plat::headless::setMouse(c.x, c.y);
        ed.update();
        std::string got = "none";
        auto index = [](const auto& list, const auto& item) {
            return std::to_string(std::find(list.begin(), list.end(), item) - list.begin());
        };
        if (auto t = std::get_if<TTileDataRef>(&ed.over)) got = "tile " + index(eng().tilesList, *t);
        if (auto b = std::get_if<TEDTileRef>(&ed.over)) got = "brush " + index(ed.editedTile, *b);
        if (auto k = std::get_if<TChipDataRef>(&ed.over))
            got = (*k)->id > 100 ? "bonus " + index(eng().bonusList, *k) : "chip " + index(eng().chipsList, *k);
        EXPECT_EQ(got, c.expect) << c.x << ", " << c.y;
    }
}

// The current brush is framed in gold round its own cell, whichever picker
// it came from, one frame at a time.
TEST_F(EditorTest, ThePickedBrushIsFramed) {
    // The gold frame's box (left, top, right, bottom), none before a pick.
    auto goldBox = [&] {
        plat::headless::clearDrawLog();
        ed._drawTiles();
        ed._drawBonuses();
        ed._drawSpecTiles();
        ed._drawChips();
        std::vector<float> box;
        for (const auto& call : plat::headless::drawLog()) {
            if (call.kind != plat::headless::DrawCall::Rect || call.r != 255 || call.g != 214 || call.b != 120)
                continue;
            if (box.empty()) box = {call.x, call.y, call.x + call.w, call.y + call.h};
            box = {std::min(box[0], call.x), std::min(box[1], call.y), std::max(box[2], call.x + call.w),
                   std::max(box[3], call.y + call.h)};
        }
        return box;
    };
    EXPECT_TRUE(goldBox().empty());
    struct Case {
        TPickerCell cell;
        float step;
    };
    const Case cases[] = {
        {pickerCell(ed.tileX, ed.tileY, 42, 3, 2), 42},
        {pickerCell(ed.specTileX, ed.specTileY, 42, 3, 1), 42},
        {pickerCell(ed.bonusX, ed.bonusY, 42, 3, 4), 42},
        {pickerCell(ed.chipsX, ed.chipsY, 31.5f, kChipsPerRow, 4), 31.5f},
    };
    for (const Case& c : cases) {
        click(c.cell.x, c.cell.y);
        const auto box = goldBox();
        ASSERT_EQ(box.size(), 4u) << c.cell.x << ", " << c.cell.y;
        EXPECT_FLOAT_EQ((box[0] + box[2]) / 2, c.cell.x);
        EXPECT_FLOAT_EQ((box[1] + box[3]) / 2, c.cell.y);
        // Just inside the cell's edge: round the picture, clear of its neighbours.
        EXPECT_FLOAT_EQ(box[2] - box[0], c.step - 2);
        EXPECT_FLOAT_EQ(box[3] - box[1], c.step - 2);
    }
}

TEST_F(EditorTest, ClicksOnKindsToggleTheLevelsListsAndPuzzleChipsNeverEnter) {
    auto& l = *ed.level;
    clickChipKind(2);   // kind 3
    EXPECT_EQ(l.availableChips, (std::vector<TChipDataRef>{eng().getChipData(3)}));
    EXPECT_EQ(ed.picked, TEditorItem(eng().getChipData(3)));
    clickChipKind(2);
    EXPECT_TRUE(l.availableChips.empty());
    clickChipKind(6);   // the puzzle kind: picked, but never listed
    EXPECT_TRUE(l.availableChips.empty());
    EXPECT_EQ(ed.picked, TEditorItem(eng().getChipData(7)));

    const auto b = pickerCell(ed.bonusX, ed.bonusY, 42, 3, 1);
    click(b.x, b.y);
    EXPECT_EQ(l.availableBonus, (std::vector<TChipDataRef>{eng().getBonusChipData(102)}));
    EXPECT_TRUE(l.availableChips.empty());
    click(b.x, b.y);
    EXPECT_TRUE(l.availableBonus.empty());
}

TEST_F(EditorTest, PaintingChipsListsTheirKindOnceAndHolesTakeNoChip) {
    board({"...", "#..", "..."});
    clickChipKind(3);   // kind 4, now listed
    clickChipKind(3);   // and off the list again
    ASSERT_TRUE(ed.level->availableChips.empty());
    clickCell(0, 0);
    clickCell(0, 1);
    clickCell(1, 0);   // a hole
    EXPECT_EQ(text(), "44.\n#..\n...\n");
    EXPECT_EQ(ed.level->availableChips, (std::vector<TChipDataRef>{eng().getChipData(4)}));
    // Taking the last chip off leaves the kind listed.
    clickCell(0, 0, 2);
    clickCell(0, 1, 2);
    EXPECT_EQ(text(), "...\n#..\n...\n");
    EXPECT_EQ(ed.level->availableChips.size(), 1u);
}

// Right clicks take off the second chain, the first, the creator, the chip
// and last the floor; then nothing is left to take.
TEST_F(EditorTest, PeelingTakesOneLayerAClick) {
    board({"1.", ".."});
    TTile& t = at(0, 0);
    t.chain = 2;
    t.creator = 1;
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        clickCell(0, 0, 2);
        seen.push_back(std::to_string(t.chain) + std::to_string(t.creator) + (t.chip ? "c" : "-") +
                       std::to_string(t.tileId()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"11c1", "01c1", "00c1", "00-1", "00-0", "00-0"}));
}

// The special brushes paint on floor; a hole keeps none of them (a floor
// brush fills it first).
TEST_F(EditorTest, BrushesPaintFloorCreatorsAndChainsButNotOnHoles) {
    board({"#1"});
    const auto brush = [&](int k) {
        const auto p = pickerCell(ed.specTileX, ed.specTileY, 42, 3, k);
        click(p.x, p.y);
    };
    brush(0);
    clickCell(0, 1);
    EXPECT_EQ(at(0, 1).creator, 1);
    clickCell(0, 1);
    EXPECT_EQ(at(0, 1).creator, 0);   // the creator brush flips
    clickCell(0, 0);
    EXPECT_EQ(at(0, 0).creator, 0);   // not on the hole
    brush(2);
    clickCell(0, 0);
    EXPECT_EQ(at(0, 0).chain, 0);
    clickCell(0, 1);
    EXPECT_EQ(at(0, 1).chain, 2);
    brush(1);
    clickCell(0, 1);
    EXPECT_EQ(at(0, 1).chain, 1);
    const auto floor2 = pickerCell(ed.tileX, ed.tileY, 42, 3, 2);
    click(floor2.x, floor2.y);
    clickCell(0, 0);
    EXPECT_EQ(at(0, 0).tileId(), 2);
    EXPECT_FALSE(at(0, 0).chip);
    EXPECT_EQ(ed.level->ramka.size(), size_t(3 * 4));   // the frame follows the new outline
}

// X, then the kind to replace, then its new kind: every chip of the first
// turns into the second and the mode ends.
TEST_F(EditorTest, ReplaceModeStateMachine) {
    board({"121", "313"});
    ed.replaceAction = 1;
    clickChipKind(0);
    EXPECT_EQ(ed.toReplace, eng().getChipData(1));
    EXPECT_EQ(text(), "121\n313\n");
    clickChipKind(4);
    EXPECT_EQ(text(), "525\n353\n");
    EXPECT_EQ(ed.replaceAction, 0);
    EXPECT_FALSE(ed.toReplace);

    // The same kind twice: the board stays.
    ed.replaceAction = 1;
    clickChipKind(2);
    clickChipKind(2);
    EXPECT_EQ(text(), "525\n353\n");

    // X while on keeps the chosen kind: turned on again, the next pick replaces.
    ed.replaceAction = 1;
    clickChipKind(1);
    ed.replaceAction = 0;
    ed.replaceAction = 1;
    clickChipKind(5);
    EXPECT_EQ(text(), "565\n353\n");

    // A puzzle kind picked second leaves the board alone.
    ed.replaceAction = 1;
    clickChipKind(4);
    clickChipKind(6);
    EXPECT_EQ(text(), "565\n353\n");
    EXPECT_EQ(ed.replaceAction, 0);
}

// While replace mode waits for its kinds, a click on the board paints
// nothing, whatever brush was picked before (the first kind picked is the
// brush by then); the replace then goes on as if the click had not been.
TEST_F(EditorTest, InReplaceModeABoardClickPaintsNothing) {
    const auto floor2 = pickerCell(ed.tileX, ed.tileY, 42, 3, 2);
    const struct {
        const char* name;
        std::function<void()> before;   // what was picked before the click
    } cases[] = {
        {"before the first pick, a chip brush", [&] { clickChipKind(4); }},
        {"before the first pick, a floor brush", [&] { click(floor2.x, floor2.y); }},
        {"after the first pick", [&] { clickChipKind(4); ed.replaceAction = 1; clickChipKind(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ed.replaceAction = 0;
        ed.toReplace = nullptr;
        board({"12.", "#31"});
        c.before();
        ed.replaceAction = 1;
        const auto waiting = ed.toReplace;
        for (const auto& [r, col] : {std::pair{0, 2}, {1, 0}, {0, 1}}) clickCell(r, col);
        EXPECT_EQ(text(), "12.\n#31\n");
        EXPECT_EQ(ed.level->at(1, 0)->tileId(), 0);
        EXPECT_EQ(ed.replaceAction, 1);
        EXPECT_EQ(ed.toReplace, waiting);
        if (!waiting) clickChipKind(0);
        clickChipKind(5);
        EXPECT_EQ(text(), "62.\n#36\n");
    }
}

// A replace's two picks leave the level's list as it was, and the kind the
// board now holds is listed, so that creators drop it: before, each pick
// toggled its kind, and replacing a listed kind by another took both off.
TEST_F(EditorTest, AReplaceListsTheNewKindAndKeepsTheOthers) {
    struct Case {
        const char* name;
        std::vector<int> listed;
        int from, to;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"both listed", {1, 2, 3, 4, 5}, 3, 5, {1, 2, 3, 4, 5}},
        {"new kind not listed", {1, 2, 3}, 1, 5, {1, 2, 3, 5}},
        {"old kind not listed", {2, 3}, 1, 4, {2, 3, 4}},
        {"no chip of the old kind", {2}, 6, 5, {2}},
        {"the same kind twice", {1, 3}, 3, 3, {1, 3}},
        {"a puzzle chip kind second", {1, 3}, 3, 7, {1, 3}},
    };
    auto kinds = [&](const std::vector<int>& ids) {
        std::vector<TChipDataRef> out;
        for (int id : ids) out.push_back(eng().getChipData(id));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board({"1213", "3133"});
        ed.level->availableChips = kinds(c.listed);
        ed.replaceAction = 1;
        ed.toReplace = nullptr;
        clickChipKind(c.from - 1);
        clickChipKind(c.to - 1);
        EXPECT_EQ(ed.replaceAction, 0);
        auto after = ed.level->availableChips;
        std::sort(after.begin(), after.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
        EXPECT_EQ(after, kinds(c.after));
    }
}

// Both buttons over a cell in one frame: each press in the order it came.
TEST_F(EditorTest, BothButtonsInOneFrameActInTheOrderPressed) {
    clickChipKind(0);
    const struct {
        int first, second;
        const char* after;
    } cases[] = {{2, 1, "1.\n"}, {1, 2, "..\n"}};
    for (const auto& c : cases) {
        board({"2."});
        plat::headless::setMouse(at(0, 0).dim->x, at(0, 0).dim->y);
        plat::headless::pressMouse(c.first);
        plat::headless::pressMouse(c.second);
        ed.update();
        plat::headless::releaseMouse(1);
        plat::headless::releaseMouse(2);
        EXPECT_EQ(text(), c.after) << c.first << " then " << c.second;
        ed.update();   // the releases' frame
    }
}

// Clicks quicker than the frames: all of them made before one update, each
// at its own cell, then taken by the frames a change of a button each. Every
// one acts where it was made and in its order (a pick in the run changes the
// brush of the clicks after it), and each changed cell has its line.
TEST_F(EditorTest, ClicksFasterThanFramesEachActWhereTheyWereMade) {
    clickChipKind(0);
    board({"....", "....", "2..."});
    ed.cellLines.clear();
    const TBoardView v = ed.boardView();
    auto press = [&](float x, float y, int button = 1) {
        plat::headless::setMouse(x, y);
        plat::headless::pressMouse(button);
        plat::headless::releaseMouse(button);
    };
    auto onCell = [&](int r, int c, int button = 1) {
        press(v.screenX(at(r, c).dim->x), v.screenY(at(r, c).dim->y), button);
    };
    onCell(0, 0);
    onCell(1, 3);
    onCell(2, 0, 2);
    const auto kind3 = pickerCell(ed.chipsX, ed.chipsY, 31.5f, kChipsPerRow, 2);
    press(kind3.x, kind3.y);
    onCell(0, 2);
    press(500, 10);   // above the board: nothing
    onCell(2, 3);
    plat::headless::setMouse(100, 400);   // the pointer has left the board since
    for (int frame = 0; frame < 14; ++frame) ed.update();
    EXPECT_EQ(text(), "1.3.\n...1\n...3\n");
    EXPECT_EQ(ed.cellLines, (std::vector<std::string>{"painted row 0 column 0", "painted row 1 column 3",
                                                      "peeled row 2 column 0", "painted row 0 column 2",
                                                      "painted row 2 column 3"}));
    // The frame after paints nothing more.
    ed.update();
    EXPECT_EQ(text(), "1.3.\n...1\n...3\n");
}

}  // namespace
