// Grid commands on the four sides, random fill, time, background and match type.
#include "editor_fixture.h"

#include <set>
#include <tuple>

namespace {

struct Side {
    const char* name;
    int (TEditor::*add)();
    int (TEditor::*remove)();
    int dRows, dCols;
    int newR, newC;   // where the added line is: -1 none, -2 last
};

const Side kSides[] = {
    {"left", &TEditor::ADD_LEFT, &TEditor::REMOVE_LEFT, 0, 1, -1, 0},
    {"right", &TEditor::ADD_RIGHT, &TEditor::REMOVE_RIGHT, 0, 1, -1, -2},
    {"up", &TEditor::ADD_UP, &TEditor::REMOVE_UP, 1, 0, 0, -1},
    {"down", &TEditor::ADD_DOWN, &TEditor::REMOVE_DOWN, 1, 0, -2, -1},
};

// ADD then REMOVE on the same side gives the same cells back, in the same
// places and numbered as before; the added line is plain empty floor.
TEST_F(EditorTest, AddThenRemoveOnEachSideGivesTheSameCellsBack) {
    board({"123", "4#5"});
    at(1, 2).creator = 1;
    at(0, 1).chain = 2;
    for (const Side& s : kSides) {
        const auto before = ed.level->tile;
        (ed.*s.add)();
        ASSERT_EQ(ed.level->rows, 2 + s.dRows) << s.name;
        ASSERT_EQ(ed.level->cols, 3 + s.dCols) << s.name;
        for (int r = 0; r < ed.level->rows; ++r)
            for (int c = 0; c < ed.level->cols; ++c) {
                const TTile& t = at(r, c);
                EXPECT_EQ(t.r, r);
                EXPECT_EQ(t.c, c);
                const bool added = r == (s.newR == -2 ? ed.level->rows - 1 : s.newR) ||
                                   c == (s.newC == -2 ? ed.level->cols - 1 : s.newC);
                if (added) {
                    EXPECT_EQ(t.tileId(), 1) << s.name;
                    EXPECT_FALSE(t.chip || t.creator || t.chain) << s.name;
                }
            }
        EXPECT_EQ(ed.level->lx, 512);
        EXPECT_EQ(ed.level->ly, 420);
        EXPECT_EQ(ed.level->ramka.size(), size_t((ed.level->rows + 2) * (ed.level->cols + 2)));
        (ed.*s.remove)();
        EXPECT_EQ(ed.level->tile, before) << s.name;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_TRUE(at(r, c).r == r && at(r, c).c == c) << s.name;
    }
    EXPECT_EQ(text(), "123\n4#5\n");
    EXPECT_EQ(at(1, 2).creator, 1);
    EXPECT_EQ(at(0, 1).chain, 2);
}

TEST_F(EditorTest, AddLeftMovesEveryCellOneColumnOn) {
    const TTileRef old = ed.level->tileRef(3, 0);
    ed.ADD_LEFT();
    EXPECT_EQ(ed.level->cols, 11);
    EXPECT_EQ(ed.level->tileRef(3, 1), old);
    EXPECT_EQ(old->r, 3);
    EXPECT_EQ(old->c, 1);
}

// Removing drops the line with what is on it and the preview forgets a run
// that used it.
TEST_F(EditorTest, RemoveDropsTheLineAndRebuildsThePreview) {
    board({"111", "234"});
    ed.createMatchesList();
    ASSERT_EQ(ed.matchesList.size(), 3u);
    ed.REMOVE_LEFT();
    EXPECT_EQ(text(), "11\n34\n");
    EXPECT_TRUE(ed.matchesList.empty());
}

// A refused step is named on the panel until a step on the board goes
// through; a note about a file stays.
TEST_F(EditorTest, TheBoardStaysBetweenOneByOneAndTheLevelFilesLimit) {
    board({"1"});
    for (auto remove : {&TEditor::REMOVE_LEFT, &TEditor::REMOVE_RIGHT, &TEditor::REMOVE_UP, &TEditor::REMOVE_DOWN})
        (ed.*remove)();
    EXPECT_EQ(text(), "1\n");
    EXPECT_TRUE(ed.note.failed);
    EXPECT_NE(ed.note.head.find("one row"), std::string::npos) << ed.note.head;
    ed.ADD_RIGHT();
    EXPECT_EQ(ed.note.head, "");
    for (int i = 0; i < 40; ++i) {
        ed.ADD_RIGHT();
        ed.ADD_DOWN();
    }
    EXPECT_EQ(ed.level->rows, LEVEL_MAX_SIZE);
    EXPECT_EQ(ed.level->cols, LEVEL_MAX_SIZE);
    EXPECT_NE(ed.note.head.find("at most"), std::string::npos) << ed.note.head;
    ed.REMOVE_DOWN();
    EXPECT_EQ(ed.note.head, "");
    ed.report("not saved", "/x/level.lvl", "could not write it", true);
    ed.REMOVE_DOWN();
    EXPECT_EQ(ed.note.path, "/x/level.lvl");
}

TEST_F(EditorTest, RandomFillSkipsHolesAndPuzzleChipsAndNeedsKinds) {
    board({"#P.", "1.."});
    ed.level_RANDOM();
    EXPECT_EQ(text(), "#P.\n1..\n");
    // Nothing to draw from: the panel says why nothing happened.
    EXPECT_EQ(ed.note.head, "No random chips (the level has no chip kinds: pick some first)");
    EXPECT_TRUE(ed.note.failed);
    ed.level->availableChips = {eng().getChipData(2)};
    ed.level_RANDOM();
    EXPECT_EQ(text(), "#P2\n222\n");
    EXPECT_EQ(ed.matchesList.size(), 3u);   // the run it made is marked
}

TEST_F(EditorTest, TimeStepsTenSecondsAndNeverBelowTen) {
    auto& l = *ed.level;
    const std::tuple<int, int (TEditor::*)(), int> cases[] = {
        {15, &TEditor::time_minus, 10}, {10, &TEditor::time_minus, 10}, {10, &TEditor::time_plus, 20},
        {360, &TEditor::time_minus, 350}};
    for (const auto& [from, command, to] : cases) {
        l.czas = from;
        l.maxCzas = 999;
        (ed.*command)();
        EXPECT_EQ(l.czas, to) << from;
        EXPECT_EQ(l.maxCzas, to) << from;
    }
}

TEST_F(EditorTest, BackgroundsWrapAtBothEndsAndLoadTheirPicture) {
    const int n = int(backGroundsList.size());
    ASSERT_GE(n, 2);
    ed.background_prev();
    EXPECT_EQ(ed.level->backGround->id, n);
    EXPECT_TRUE(ed.level->backImg);
    ed.background_next();
    EXPECT_EQ(ed.level->backGround->id, 1);
    ed.background_next();
    EXPECT_EQ(ed.level->backGround->id, 2);
    // With no background list at all the level keeps the one it has.
    backGroundsList.clear();
    ed.background_next();
    EXPECT_EQ(ed.level->backGroundId, 2);
}

// A new level has no file: the last file's name and its "Saved" line go.
TEST_F(EditorTest, NewLevelForgetsTheLastFileAndReplacesTheBoard) {
    at(0, 0).creator = 1;
    at(0, 0).setTileData(eng().getTileData(2));   // something to win: "Saved" alone
    dialogAnswer = (tmp / "mine.lvl").string();
    ed.level_SAVE();
    ASSERT_EQ(ed.note.head, "Saved");
    board({"11"});
    ed.SET_MATCH_GROUP();
    ed.level_NEW();
    EXPECT_EQ(ed.fileName, "");
    EXPECT_EQ(ed.note.head + ed.note.path, "");
    plat::headless::clearDrawLog();
    ed._drawPanel();
    std::set<std::string> texts;
    for (const auto& call : plat::headless::drawLog())
        if (call.kind == plat::headless::DrawCall::Text) texts.insert(call.text);
    EXPECT_EQ(texts, (std::set<std::string>{"URL: ", "TIME: 06:00"}));
    EXPECT_EQ(ed.level->rows, 10);
    EXPECT_EQ(ed.level->matchType, "SWAP");
    EXPECT_EQ(ed.level->ly, 420);
}

}  // namespace
