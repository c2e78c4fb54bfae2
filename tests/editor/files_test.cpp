// Saving with its confirmation and dialog, loading, and the match preview.
#include "editor_fixture.h"

#include "editor/prompt.h"
#include "platform/filedialog.h"
#include "platform/headless.h"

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

// The jigsaw flag goes with the puzzle chips on the board: set while one is
// there, cleared when the last is peeled, however the level came. A file that
// sets it with no puzzle chip on its board keeps it, and the panel says so.
TEST_F(EditorTest, TheJigsawFlagFollowsThePuzzleChipsOnTheBoard) {
    const auto levelFile = [&](const char* name, int flag, const char* chips) {
        const fs::path p = tmp / name;
        std::ofstream(p) << "level {\n\tdata {\n\t\tdims = 1, 2\n\t\tsaPuzzle = \"" << flag
                         << "\"\n\t}\n\ttiles {\n\t\trow0 = \"1 1\"\n\t}\n\tchips {\n\t\trow0 = \"" << chips
                         << "\"\n\t}\n\tchain {\n\t\trow0 = \"0 0\"\n\t}\n}\n";
        return p.string();
    };
    const auto peelPuzzle = [&] { clickCell(0, 0, 2); };
    const auto paintPuzzle = [&] {
        clickChipKind(6);   // kind 7, the puzzle chip
        clickCell(0, 1);
    };
    struct Case {
        const char* name;
        std::function<void()> make;   // from a new 1 x 2 board
        const char* flag;             // as saved
        bool told;                    // the load note names the flag
    };
    const Case cases[] = {
        {"a puzzle chip painted", [&] { board({"P1"}); }, "1", false},
        {"its last puzzle chip peeled", [&] { board({"P1"}); peelPuzzle(); }, "0", false},
        {"no puzzle chip ever", [&] { board({"11"}); }, "0", false},
        {"a file with one", [&] { ed._load_level(levelFile("with.lvl", 1, "7 1")); }, "1", false},
        {"a file with one, peeled",
         [&] {
             ed._load_level(levelFile("with.lvl", 1, "7 1"));
             peelPuzzle();
         },
         "0", false},
        {"a file without the flag, one painted",
         [&] {
             ed._load_level(levelFile("none.lvl", 0, "1 1"));
             paintPuzzle();
         },
         "1", false},
        {"a file flagged without a puzzle chip", [&] { ed._load_level(levelFile("bare.lvl", 1, "1 1")); }, "1",
         true},
        {"a file flagged without one, painted and peeled",
         [&] {
             ed._load_level(levelFile("bare.lvl", 1, "1 1"));
             paintPuzzle();
             clickCell(0, 1, 2);
         },
         "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ed.level_NEW();
        board({"11"});
        at(0, 1).creator = 1;
        c.make();
        EXPECT_EQ(ed.note.head.find("jigsaw flag set without a puzzle chip, kept") != std::string::npos, c.told)
            << ed.note.head;
        at(0, 1).creator = 1;
        dialogAnswer = (tmp / "out.lvl").string();
        ed.level_SAVE();
        EXPECT_NE(fileBytes(tmp / "out.lvl").find("saPuzzle = \"" + std::string(c.flag) + "\""), std::string::npos)
            << fileBytes(tmp / "out.lvl");
        EXPECT_EQ(ed.level->saPuzzle, c.flag[0] - '0');
        EXPECT_FALSE(ed.unsaved());
    }
}

// A save writes the very file named and nothing else, as a designer sees it
// asked: a namesake in another letter case is left alone and not asked
// about; a link is written through, the link kept; a file replaced keeps
// its mode.
TEST_F(EditorTest, ASaveWritesOnlyTheFileNamed) {
    using P = fs::perms;
    at(0, 0).creator = 1;
    at(0, 0).setTileData(eng().getTileData(2));
    const P shared = P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read;
    fs::create_directories(tmp / "shared");
    struct Case {
        const char* name;
        const char* old;        // a file there first, holding "old"
        const char* link;       // a link made to it, or ""
        const char* saveAs;
        const char* landsAt;
        bool asks;
    };
    const Case cases[] = {
        {"a namesake in another case", "case-test.lvl", "", "Case-Test.lvl", "Case-Test.lvl", false},
        {"the same name", "same.lvl", "", "same.lvl", "same.lvl", true},
        {"a link to a shared level", "shared/level.lvl", "link.lvl", "link.lvl", "shared/level.lvl", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(tmp / c.old) << "old";
        fs::permissions(tmp / c.old, shared);
        if (*c.link) fs::create_symlink(fs::path("shared") / "level.lvl", tmp / c.link);
        asked.clear();
        dialogAnswer = (tmp / c.saveAs).string();
        ed.level_SAVE();
        const std::vector<std::string> want =
            c.asks ? std::vector<std::string>{kSaveDialog, "confirm: Replace " + dialogAnswer + "? Its level is lost."}
                   : std::vector<std::string>{kSaveDialog};
        EXPECT_EQ(asked, want);
        EXPECT_EQ(ed.note.head, "Saved");
        EXPECT_EQ(ed.fileName, dialogAnswer);
        EXPECT_NE(fileBytes(tmp / c.landsAt).find("dims"), std::string::npos);
        if (std::string(c.old) != c.landsAt) {
            EXPECT_EQ(fileBytes(tmp / c.old), "old");
        }
        if (*c.link) {
            EXPECT_TRUE(fs::is_symlink(tmp / c.link));
        }
        if (c.asks) {
            EXPECT_EQ(fs::status(tmp / c.landsAt).permissions() & P::all, shared);
        }
    }
    // A level loaded by another letter case is saved back to the file read.
    ed.level_NEW();
    ed._load_level((tmp / "SAME.LVL").string());
    EXPECT_EQ(ed.fileName, (tmp / "same.lvl").string());
}

// What the editor does not know of a level's file is kept: a chip of an
// unknown kind stays on its cell, wherever the grid moves it, until a brush
// paints there or the cell becomes a hole; unknown ids in the kind lists stay
// after the known ones. The load says which kinds.
TEST_F(EditorTest, UnknownChipKindsComeBackAsTheFileHadThem) {
    std::ofstream(tmp / "odd.lvl")
        << "level {\n\tdata {\n\t\tdims = 2, 3\n\t\tavailableChips = \"1 99 2\"\n\t\tavailableBonus = \"101 "
           "150\"\n\t}\n\ttiles {\n\t\trow0 = \"1 1 1\"\n\t\trow1 = \"1 1 1\"\n\t}\n\tchips {\n\t\trow0 = \"42 1 "
           "0\"\n\t\trow1 = \"2 0 142\"\n\t}\n\tchain {\n\t\trow0 = \"0 0 0\"\n\t\trow1 = \"0 0 0\"\n\t}\n\t"
           "chipCreators {\n\t\ti = 1\n\t\tcc1 = 0, 1\n\t}\n}\n";
    const auto chipRows = [](const std::string& file) {
        const size_t at = file.find("chips {");
        return at == std::string::npos ? "" : file.substr(at, file.find('}', at) - at);
    };
    const auto listOf = [](const std::string& file, const std::string& key) {
        const size_t at = file.find(key + " = \"");
        return at == std::string::npos ? "" : file.substr(at, file.find('\n', at) - at);
    };
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::vector<std::string> rows;   // the chip rows saved
        const char* kinds = "1 2 99";    // the chip kinds list saved
    };
    const Case cases[] = {
        {"saved as loaded", [] {}, {"42 1 0", "2 0 142"}},
        {"a column added on the left", [&] { ed.ADD_LEFT(); }, {"0 42 1 0", "0 2 0 142"}},
        {"a chip painted over one", [&] { clickChipKind(2); clickCell(0, 0); }, {"3 1 0", "2 0 142"}, "1 2 3 99"},
        {"one made a hole",
         [&] {
             at(1, 2).setTileData(eng().getTileData(0));
             at(1, 2).clearLayers();
         },
         {"42 1 0", "2 0 0"}},
        {"filled at random", [&] { ed.level_RANDOM(); }, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ed._load_level((tmp / "odd.lvl").string());
        EXPECT_EQ(ed.note.head,
                  "Loaded (chip kinds 42, 142, 99, 150 unknown here, kept as they are (2 cells, shown empty); the "
                  "quest will not play it: chip kind 42 is unknown to the game - paint a known chip on its cells)");
        EXPECT_TRUE(ed.note.failed);
        EXPECT_FALSE(ed.unsaved());
        c.edit();
        dialogAnswer = (tmp / "out.lvl").string();
        ed.level_SAVE();
        const std::string out = fileBytes(tmp / "out.lvl");
        EXPECT_EQ(listOf(out, "availableChips"), "availableChips = \"" + std::string(c.kinds) + "\"");
        EXPECT_EQ(listOf(out, "availableBonus"), "availableBonus = \"101 150\"");
        if (c.rows[0].empty()) {
            EXPECT_EQ(chipRows(out).find("42"), std::string::npos) << chipRows(out);
            EXPECT_EQ(chipRows(out).find("142"), std::string::npos) << chipRows(out);
            continue;
        }
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_NE(chipRows(out).find("row" + std::to_string(r) + " = \"" + c.rows[r] + "\""), std::string::npos)
                << chipRows(out);
        // Read back, the file is the one just saved, unknown kinds and all.
        ed._load_level((tmp / "out.lvl").string());
        EXPECT_EQ(ed.fileText(), out);
    }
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

// The window's close box ends a dialog waited on, unanswered (ended and
// reaped before it returns), and the request stays for the frame to read.
TEST(EditorFileDialog, ACloseRequestEndsTheDialogWaitedOn) {
    plat::headless::requestQuit();
    std::string out = "old";
    int status = 0;
    ASSERT_TRUE(plat::runForOutput({"sleep", "60"}, out, status));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(plat::appTerminate());
}

}  // namespace
