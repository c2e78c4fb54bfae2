// The editor's frame: the text panel, the command keys and the new level it
// starts with.
#include "editor_fixture.h"

#include <array>
#include <functional>

namespace {

TEST(EditorTime, MinutesAndSecondsEachTwoDigitsAtLeast) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {9, "00:09"}, {70, "01:10"}, {360, "06:00"}, {5999, "99:59"}, {6000, "100:00"}};
    for (const auto& [secs, shown] : cases) EXPECT_EQ(TEditor::getTimeString(secs), shown) << secs;
}

TEST_F(EditorTest, StartsOnANewTenByTenLevelAndShowsItsTimeAndNoFile) {
    EXPECT_EQ(ed.level->rows, 10);
    EXPECT_EQ(ed.level->cols, 10);
    EXPECT_EQ(ed.level->czas, 360);
    EXPECT_EQ(ed.level->matchType, "SWAP");
    EXPECT_TRUE(ed.level->availableChips.empty());
    EXPECT_EQ(ed.level->backGround, getBackGround(1));
    EXPECT_EQ(ed.level->lx, 512);
    EXPECT_EQ(ed.level->ly, 420);
    EXPECT_EQ(mainGame.level, ed.level);   // bound into the game screen too
    plat::headless::clearDrawLog();
    ed._drawPanel();
    std::vector<std::string> texts;
    for (const auto& call : plat::headless::drawLog())
        if (call.kind == plat::headless::DrawCall::Text && call.r == 255 && call.g == 255) texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"URL: ", "TIME: 06:00"}));
}

// Each key press acts, in the order made.
TEST_F(EditorTest, KeysBrowseTheQuestLevelsToggleReplaceAndFillAtRandom) {
    bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    plat::headless::pressKey(plat::key::Right);
    ed.update();
    EXPECT_EQ(ed.numerLevelu, 1);
    EXPECT_EQ(ed.fileName, TEditor::questFolder() + "level001.lvl");
    EXPECT_EQ(ed.level->rows, 6);

    plat::headless::pressKey('X');
    ed.update();
    EXPECT_EQ(ed.replaceAction, 1);
    plat::headless::pressKey('X');
    plat::headless::pressKey('X');   // two presses in one frame are two
    plat::headless::pressKey('X');
    ed.update();
    EXPECT_EQ(ed.replaceAction, 0);

    ed.level->availableChips = {eng().getChipData(1)};
    plat::headless::pressKey('R');
    ed.update();
    EXPECT_NE(text().find('1'), std::string::npos);
}

// The arrows stop at the first quest level and at the last: no file that is
// not there is tried, the level stays, and the note says where browsing ends
// (not in red: nothing failed). Between them, each press goes one on.
TEST_F(EditorTest, BrowsingStopsAtTheFirstAndTheLastQuestLevel) {
    bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    setupRealEngine();
    int last = 0;
    while (std::filesystem::exists(TEditor::numberedLevelPath(last + 1))) ++last;
    ASSERT_GT(last, 2);
    struct Case {
        const char* name;
        int from, key, to;
        std::string note;   // "" when the level at `to` loads
    };
    const Case cases[] = {
        {"Left at the first", 1, plat::key::Left, 1, "The first quest level is"},
        {"Left on a new level", 0, plat::key::Left, 0, "The first quest level is"},
        {"Right at the last", last, plat::key::Right, last, "The last quest level is"},
        {"Right from the first", 1, plat::key::Right, 2, ""},
        {"Left from the last", last, plat::key::Left, last - 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ed.level_NEW();
        if (c.from > 0) {
            ASSERT_EQ(ed._load_level(TEditor::numberedLevelPath(c.from)), 0);
        }
        ed.numerLevelu = c.from;
        const auto kept = ed.level;
        const std::string file = ed.fileName;
        plat::headless::pressKey(c.key);
        ed.update();
        EXPECT_EQ(ed.numerLevelu, c.to);
        EXPECT_FALSE(ed.note.failed) << ed.note.head << " " << ed.note.path;
        if (c.note.empty()) {
            EXPECT_EQ(ed.fileName, TEditor::numberedLevelPath(c.to));
            EXPECT_NE(ed.level, kept);
        } else {
            EXPECT_EQ(ed.note.head, c.note);
            EXPECT_EQ(ed.note.path, TEditor::numberedLevelPath(c.to == 0 ? 1 : c.to));
            EXPECT_EQ(ed.fileName, file);
            EXPECT_EQ(ed.level, kept);
        }
    }
}

// Browsing away from unsaved work, answered No, changes nothing: not the
// number, the level or the panel. The next Right then goes on by one.
TEST_F(EditorTest, ADeclinedBrowseKeepsTheNumberAndSkipsNoLevel) {
    bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    ed.report("saved", "mine.lvl", "", false);
    at(0, 0).setChip(createChip(eng().getChipData(3)));
    const auto kept = ed.level;
    ed.numerLevelu = 5;
    confirmAnswer = false;
    for (const int key : {plat::key::Right, plat::key::Left, plat::key::Right}) {
        asked.clear();
        plat::headless::pressKey(key);
        ed.update();
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_EQ(ed.numerLevelu, 5);
        EXPECT_EQ(ed.level, kept);
        EXPECT_EQ(ed.note.head + " " + ed.note.path, "Saved mine.lvl");
        EXPECT_FALSE(ed.note.failed);
    }
    confirmAnswer = true;
    plat::headless::pressKey(plat::key::Right);
    ed.update();
    EXPECT_EQ(ed.numerLevelu, 6);
    EXPECT_EQ(ed.fileName, TEditor::questFolder() + "level006.lvl");
}

TEST_F(EditorTest, MatchTypeButtonsAreMarkedGreenAndOtherTextsLeaveThem) {
    auto gui = createGui();
    for (const char* id : {"SWAP", "CHAIN", "GROUP"}) {
        auto w = std::make_shared<TGuiObject>();
        w->_id = id;
        gui->addItem(w);
    }
    ed.Gui = gui;
    auto colour = [&](const char* id) {
        auto c = gui->getItem(id)->rgb;
        return std::to_string(c->r) + " " + std::to_string(c->g) + " " + std::to_string(c->b);
    };
    ed.SET_MATCH_CHAIN();
    ed._updateSpecGui();
    EXPECT_EQ(colour("chain"), "0 255 0");
    EXPECT_EQ(colour("swap"), "255 255 255");
    EXPECT_EQ(colour("group"), "255 255 255");
    ed.level->matchType = "chain";   // compared with case: nothing changes
    gui->getItem("swap")->rgb = createRGB(1, 2, 3);
    ed._updateSpecGui();
    EXPECT_EQ(colour("swap"), "1 2 3");
    EXPECT_EQ(colour("chain"), "0 255 0");
}

}  // namespace

namespace {
// The panel's note (a failure on three lines and more, replace mode's line)
// never lies over a cell, on the largest board and on long and wide ones;
// the board stays whole between the panels, and one clear of the note stays
// where and as big as it was.
TEST_F(EditorTest, TheNoteNeverCoversTheBoard) {
    struct Size {
        int rows, cols;
    };
    const Size sizes[] = {{32, 32}, {32, 10}, {10, 32}, {10, 10}, {1, 32}, {6, 6}};
    const std::string deep = "/home/designer/levels/some/folder/far/down/level004.lvl";
    struct Note {
        const char* name;
        std::function<void()> set;
    };
    const Note notes[] = {
        {"three-line failure", [&] { ed.report("not loaded", deep, "damaged: rows 99999 outside 1..32", true); }},
        {"failure and replace mode",
         [&] {
             ed.report("not saved", deep, "its folder is missing", true);
             ed.replaceAction = 1;
         }},
        {"saved", [&] { ed.report("saved", deep, "", false); }},
    };
    for (const Size& size : sizes) {
        ed.level_NEW();
        while (ed.level->rows < size.rows) ed.ADD_DOWN();
        while (ed.level->cols < size.cols) ed.ADD_RIGHT();
        while (ed.level->rows > size.rows) ed.REMOVE_DOWN();
        while (ed.level->cols > size.cols) ed.REMOVE_RIGHT();
        ed.note = {};
        const TBoardView plain = ed.boardView();
        for (const Note& n : notes) {
            SCOPED_TRACE(std::to_string(size.rows) + " x " + std::to_string(size.cols) + ", " + n.name);
            ed.replaceAction = 0;
            n.set();
            // The note as drawn: each line's box, its rim's pixel round it.
            plat::headless::clearDrawLog();
            ed._drawPanel();
            plat::setFont(ed.font1);
            std::vector<std::array<float, 4>> lines;
            for (const auto& call : plat::headless::drawLog())
                if (call.kind == plat::headless::DrawCall::Text && call.y > 38)
                    lines.push_back({call.x - 1, call.y - 1, call.x + float(plat::textWidth(call.text)) + 1,
                                     call.y + float(plat::textHeight(call.text)) + 1});
            ASSERT_GE(lines.size(), 2u);
            const TBoardView v = ed.boardView();
            const float half = float(ed.level->settings->sizeX) / 2 * v.scale;
            for (int r = 0; r < ed.level->rows; ++r)
                for (int c = 0; c < ed.level->cols; ++c) {
                    const float x = v.screenX(at(r, c).dim->x), y = v.screenY(at(r, c).dim->y);
                    for (const auto& box : lines)
                        ASSERT_FALSE(x + half > box[0] && x - half < box[2] && y + half > box[1] && y - half < box[3])
                            << "cell " << r << ", " << c << " at " << x << ", " << y;
                    ASSERT_GE(x - half, kBoardRoomLeft);
                    ASSERT_LE(x + half, kBoardRoomRight);
                    ASSERT_GE(y - half, kBoardRoomTop);
                    ASSERT_LE(y + half, kBoardRoomBottom);
                }
            if (size.rows == 6) {   // clear of the note
                EXPECT_EQ(v.scale, plain.scale);
                EXPECT_EQ(v.x, plain.x);
                EXPECT_EQ(v.y, plain.y);
            }
        }
    }
}
}  // namespace
