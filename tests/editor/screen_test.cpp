// The editor's frame: the text panel, the command keys and the new level it
// starts with.
#include "editor_fixture.h"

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

// Keys are read after the frame is shown, one hit per query.
TEST_F(EditorTest, KeysBrowseTheQuestLevelsToggleReplaceAndFillAtRandom) {
    bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    plat::headless::pressKey(plat::key::Right);
    ed.dispatch();
    EXPECT_EQ(ed.numerLevelu, 1);
    EXPECT_EQ(ed.fileName, TEditor::questFolder() + "level001.lvl");
    EXPECT_EQ(ed.level->rows, 6);

    // Left from 0 asks for a file that is not there: the level stays.
    ed.numerLevelu = 0;
    auto kept = ed.level;
    plat::headless::pressKey(plat::key::Left);
    ed.dispatch();
    EXPECT_EQ(ed.numerLevelu, -1);
    EXPECT_EQ(ed.level, kept);

    plat::headless::pressKey('X');
    plat::headless::pressKey('X');   // two hits in one frame count once
    ed.dispatch();
    EXPECT_EQ(ed.replaceAction, 1);
    plat::headless::pressKey('X');
    ed.dispatch();
    EXPECT_EQ(ed.replaceAction, 0);

    ed.level->availableChips = {eng().getChipData(1)};
    plat::headless::pressKey('R');
    ed.dispatch();
    EXPECT_NE(text().find('1'), std::string::npos);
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
        ed.dispatch();
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_EQ(ed.numerLevelu, 5);
        EXPECT_EQ(ed.level, kept);
        EXPECT_EQ(ed.note.head + " " + ed.note.path, "Saved mine.lvl");
        EXPECT_FALSE(ed.note.failed);
    }
    confirmAnswer = true;
    plat::headless::pressKey(plat::key::Right);
    ed.dispatch();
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
