// Saving with its confirmation and dialog, loading, and the match preview.
#include "editor_fixture.h"

#include "editor/prompt.h"
#include "platform/filedialog.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* kConfirm = "confirm: Nie ma chip-creatorow. Kontynuowac?";
const char* kSaveDialog = "save: Select level file to save [Level Files:lvl; All Files:*]";

TEST_F(EditorTest, SaveAsksAboutMissingCreatorsAndCancelsWriteNothing) {
    const fs::path out = tmp / "mine.lvl";
    dialogAnswer = out.string();
    ed.fileName = "before.lvl";

    confirmAnswer = false;   // No: no dialog, no file
    ed.level_SAVE();
    EXPECT_EQ(asked, (std::vector<std::string>{kConfirm}));
    EXPECT_FALSE(fs::exists(out));

    asked.clear();
    confirmAnswer = true;
    dialogAnswer = "";       // the dialog cancelled
    ed.level_SAVE();
    EXPECT_EQ(asked, (std::vector<std::string>{kConfirm, kSaveDialog}));
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(ed.fileName, "before.lvl");

    // One creator anywhere, even on a hole: no question.
    asked.clear();
    dialogAnswer = out.string();
    at(9, 9).setTileData(eng().getTileData(0));
    at(9, 9).creator = 1;
    ed.level_SAVE();
    EXPECT_EQ(asked, (std::vector<std::string>{kSaveDialog}));
    EXPECT_TRUE(fs::is_regular_file(out));
    EXPECT_EQ(ed.fileName, out.string());
}

TEST_F(EditorTest, APuzzleChipFlagsTheLevelAndTheFlagStays) {
    const fs::path out = tmp / "p.lvl";
    dialogAnswer = out.string();
    board({"P1"});
    ed.level_SAVE();
    EXPECT_EQ(ed.level->saPuzzle, 1);
    board({"11"});
    ed.level_SAVE();
    EXPECT_NE(fileBytes(out).find("saPuzzle = \"1\""), std::string::npos) << fileBytes(out);
}

// A quest level loaded and saved again is the same file: its empty creator
// cells stay empty although the game screen's binding fills them.
TEST_F(EditorTest, LoadingThenSavingGivesTheSameBytes) {
    setupRealEngine();
    const fs::path quest = fs::path(bdir) / "levels/quest/level004.lvl";
    dialogAnswer = quest.string();
    ed.level_LOAD();
    ASSERT_EQ(ed.fileName, quest.string());
    EXPECT_EQ(ed.level->lx, ed.levelX);
    EXPECT_EQ(ed.level->ly, ed.levelY);
    EXPECT_EQ(ed.level->m3Game, ed.m3Game.get());
    int creators = 0;
    for (const auto& t : ed.level->tile)
        if (t->creator) ++creators;
    EXPECT_GT(creators, 0);
    dialogAnswer = (tmp / "again.lvl").string();
    ed.level_SAVE();
    EXPECT_EQ(fileBytes(tmp / "again.lvl"), fileBytes(quest));
}

// The game screen's binding runs a pass over the cells; a ready run of a
// loaded level is not played by it.
TEST_F(EditorTest, ALoadedLevelComesBackAsItWasSaved) {
    board({"111", "2.3"});
    at(1, 1).creator = 1;
    dialogAnswer = (tmp / "run.lvl").string();
    ed.level_SAVE();
    ed.level_NEW();
    ed._load_level(dialogAnswer);
    EXPECT_EQ(text(), "111\n2.3\n");
    EXPECT_EQ(ed.matchesList.size(), 3u);
}

// A board is drawn in one place whichever way it came: made new, or loaded
// from its file (by the dialog or the arrow keys).
TEST_F(EditorTest, ALoadedBoardLiesWhereTheSameNewBoardLies) {
    const auto cellsAt = [&] {
        std::vector<std::pair<float, float>> out;
        for (const auto& t : ed.level->tile) out.push_back({t->dim->x, t->dim->y});
        return out;
    };
    const auto made = cellsAt();
    at(0, 0).creator = 1;
    dialogAnswer = (tmp / "ten.lvl").string();
    ed.level_SAVE();
    ed.level_NEW();
    ed._load_level(dialogAnswer);
    ASSERT_EQ(ed.fileName, dialogAnswer);
    EXPECT_EQ(cellsAt(), made);
}

// Save starts at the file being edited, folder and name, so that Enter saves
// it again; a level never saved starts in the quest's folder.
TEST_F(EditorTest, SaveStartsAtTheCurrentFile) {
    std::vector<std::string> starts;
    editorDialogs().requestFile = [&](const std::string&, const std::string&, bool save, const std::string& initial) {
        starts.push_back(std::string(save ? "save " : "open ") + initial);
        return dialogAnswer;
    };
    at(0, 0).creator = 1;
    const std::string mine = (tmp / "mine.lvl").string(), other = (tmp / "other.lvl").string();
    dialogAnswer = "";
    ed.level_SAVE();                 // never saved: the quest's folder
    dialogAnswer = mine;
    ed.level_SAVE();
    ed.level_SAVE();                 // saved: its own path
    dialogAnswer = other;
    ed.level_SAVE();                 // saved under another name
    ed.level_SAVE();
    ed.level_LOAD();                 // loaded: its path; opening keeps the folder
    dialogAnswer = "";
    ed.level_SAVE();
    ed.level_NEW();
    EXPECT_EQ(starts, (std::vector<std::string>{"save " + TEditor::questFolder(), "save " + TEditor::questFolder(),
                                                "save " + mine, "save " + mine, "save " + other,
                                                "open " + TEditor::questFolder(), "save " + other}));
    at(0, 0).creator = 1;
    starts.clear();
    ed.level_SAVE();                 // after New: the quest's folder again
    EXPECT_EQ(starts, (std::vector<std::string>{"save " + TEditor::questFolder()}));
}

TEST_F(EditorTest, ALoadWithoutABoardKeepsTheLevel) {
    const auto kept = ed.level;
    std::ofstream(tmp / "empty.lvl") << "level { data { dims = 0, 4 } }\n";
    std::ofstream(tmp / "notes.txt") << "not a level\n";
    for (const fs::path& p : {tmp / "missing.lvl", tmp / "empty.lvl", tmp / "notes.txt"}) {
        ed._load_level(p.string());
        EXPECT_EQ(ed.level, kept);
        EXPECT_EQ(ed.fileName, "");
    }
    dialogAnswer = "";
    ed.level_LOAD();   // cancelled: nothing changes
    EXPECT_EQ(ed.level, kept);
}

// The preview lists every chip of a straight run of three or more like
// chips, each once, in a SWAP level only.
TEST_F(EditorTest, MatchPreviewTable) {
    struct Case {
        std::vector<std::string> rows;
        const char* type;
        size_t marked;
    };
    const Case cases[] = {
        {{"111", "234"}, "SWAP", 3},
        {{"12", "12", "12"}, "SWAP", 6},
        {{"1..", "1..", "111"}, "SWAP", 5},      // an L: the union, each chip once
        {{".1.", ".1.", "111"}, "SWAP", 5},      // a T
        {{"11.", "23."}, "SWAP", 0},
        {{"PPP"}, "SWAP", 0},
        {{"1#11"}, "SWAP", 0},
        {{"111"}, "swap", 0},                    // compared with case
        {{"111"}, "CHAIN", 0},
        {{"111"}, "GROUP", 0},
    };
    for (const Case& c : cases) {
        board(c.rows);
        ed.level->matchType = c.type;
        ed.createMatchesList();
        EXPECT_EQ(ed.matchesList.size(), c.marked) << c.rows[0] << " " << c.type;
    }
    board({"111"});
    ed.SET_MATCH_SWAP();
    EXPECT_EQ(ed.matchesList.size(), 3u);
    ed.SET_MATCH_CHAIN();
    EXPECT_TRUE(ed.matchesList.empty());
}

TEST(EditorPrompt, TypingEditingAcceptingAndCancelling) {
    TPathPrompt p("levels/");
    for (int c : {int('a'), 0xE9, int('.'), int('l'), int('v'), int('l'), 8, 8, 8, 8, int('x')}) p.feed(c);
    EXPECT_EQ(p.text, "levels/a\xC3\xA9x");   // Backspace takes a character, not a byte
    p.feed(13);
    EXPECT_TRUE(p.done);
    EXPECT_FALSE(p.cancelled);
    p.feed('y');
    EXPECT_EQ(p.text, "levels/a\xC3\xA9x");
    TPathPrompt q("");
    q.feed(27);
    EXPECT_TRUE(q.done && q.cancelled);
}

// Titles and paths go to the dialog programs as single arguments.
TEST(EditorFileDialog, ArgumentListsOfTheDesktopDialogs) {
    const std::string filter = "Level Files:lvl; All Files:*";
    EXPECT_EQ(plat::zenityArguments("Save it; \"now\"", filter, true, "levels/quest/"),
              (std::vector<std::string>{"zenity", "--file-selection", "--title=Save it; \"now\"", "--save",
                                        "--filename=levels/quest/",
                                        "--file-filter=Level Files | *.lvl", "--file-filter=All Files | *"}));
    EXPECT_EQ(plat::kdialogArguments("Open", filter, false, "levels/quest/"),
              (std::vector<std::string>{"kdialog", "--getopenfilename", "levels/quest/",
                                        "*.lvl|Level Files\n*|All Files", "--title", "Open"}));
    std::string out;
    int status = -1;
    ASSERT_TRUE(plat::runForOutput({"printf", "%s", "a b;$(x)"}, out, status));
    EXPECT_EQ(out, "a b;$(x)");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(plat::runForOutput({"no-such-program-here"}, out, status));
}

}  // namespace
