// The editor judges a level as the quest will, at save and at load, and
// keeps the game's own files whole.
#include "editor_fixture.h"

#include "board/questjudge.h"
#include "core/ownfiles.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

const std::string kNoGoal = "the quest will not play it: nothing to win - paint a floor to break or add a jigsaw piece";

// Every level the quest will not play is said on the panel at its save (the
// file written all the same) and at its load (the level opened all the
// same); a level with something to win says nothing more than it did.
TEST_F(EditorTest, ALevelTheQuestWillNotPlayIsToldAtSaveAndAtLoad) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string words;   // "" for a level the quest plays
    };
    const Case cases[] = {
        {"a new level as it is", [&] { ed.level_NEW(); }, kNoGoal},
        {"only chained chips",
         [&] {
             board({"123", "312"});
             for (auto& t : ed.level->tile) t->chain = 1;
         },
         kNoGoal},
        {"a chip of a kind the game does not know",
         [&] {
             std::ofstream(tmp / "odd-source.lvl")
                 << "level {\n\tdata {\n\t\tdims = 1, 3\n\t}\n\ttiles {\n\t\trow0 = \"2 1 1\"\n\t}\n\tchips {\n\t\t"
                    "row0 = \"1 42 2\"\n\t}\n\tchain {\n\t\trow0 = \"0 0 0\"\n\t}\n}\n";
             ed._load_level((tmp / "odd-source.lvl").string());
         },
         "the quest will not play it: chip kind 42 is unknown to the game - paint a known chip on its cells"},
        {"more rows than the game screen shows",
         [&] {
             board(std::vector<std::string>(size_t(kQuestMaxRows + 1), "123"));
             at(0, 0).setTileData(eng().getTileData(2));
         },
         "the quest will not play it: the board is too large for the game screen (12 x 3, at most 11 x 13) - "
         "remove rows or columns"},
        {"more columns than the game screen shows",
         [&] {
             board({std::string(size_t(kQuestMaxCols + 1), '1')});
             at(0, 0).setTileData(eng().getTileData(2));
         },
         "the quest will not play it: the board is too large for the game screen (1 x 14, at most 11 x 13) - "
         "remove rows or columns"},
        {"a floor to break", [&] {
             board({"123", "231"});
             at(1, 1).setTileData(eng().getTileData(2));
         }, ""},
        {"a jigsaw piece", [&] { board({"1P3", "231"}); }, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        at(0, 0).creator = 1;
        const fs::path file = tmp / ("level" + std::to_string(++n) + ".lvl");
        dialogAnswer = file.string();
        ed.level_SAVE();
        EXPECT_EQ(ed.fileName, file.string());
        EXPECT_NE(fileBytes(file).find("dims"), std::string::npos);
        const std::string saved = c.words.empty() ? "Saved" : "Saved (" + c.words + ")";
        EXPECT_EQ(ed.note.head, saved);
        EXPECT_EQ(panelNote(ed).rfind(saved, 0), 0u) << panelNote(ed);
        EXPECT_EQ(ed.note.failed, !c.words.empty());

        ed.level_NEW();
        ed._load_level(file.string());
        EXPECT_EQ(ed.fileName, file.string());   // opened, to be mended
        const std::string loaded = c.words.empty() ? "Loaded" : "Loaded (" + c.words + ")";
        if (std::string(c.name).find("kind") == std::string::npos) EXPECT_EQ(ed.note.head, loaded);
        else EXPECT_NE(ed.note.head.find("kept as it is (1 cell, shown empty); " + c.words), std::string::npos)
                 << ed.note.head;
        EXPECT_EQ(ed.note.failed, !c.words.empty());
    }
}

// A save over one of the game's listed files, a quest level aside, is
// refused with the reason, and another name beside it is offered; the file
// stays as it was. The quest's levels are the designer's to replace.
TEST_F(EditorTest, ASaveOverOneOfTheGamesOwnFilesIsRefusedAndAnotherNameOffered) {
    const std::string savedBdir = bdir;
    const fs::path res = tmp / "res";
    fs::create_directories(res / "data");
    fs::copy_file(bdir + SHIPPED_LIST, res / SHIPPED_LIST);
    for (const char* name : {"levels/test/swap_plain.lvl", "levels/quest/level001.lvl", "data/settings.dat"}) {
        fs::create_directories((res / name).parent_path());
        std::ofstream(res / name) << "old";
    }
    bdir = res.string() + "/";
    // As the editor's start binds it: every listed file but the quest's levels.
    bindShippedFiles(bdir, readShippedList(bdir), designersLevelFile);
    struct Unbind {
        ~Unbind() { plat::bindShippedFiles("", {}); }
    } unbind;
    board({"123", "231"});
    at(0, 0).setTileData(eng().getTileData(2));
    at(0, 0).creator = 1;

    std::deque<std::string> answers;
    std::vector<std::string> offered;
    editorDialogs().requestFile = [&](const std::string& title, const std::string&, bool, const std::string& initial) {
        asked.push_back(title);
        offered.push_back(initial);
        if (answers.empty()) return std::string();
        const std::string a = answers.front();
        answers.pop_front();
        return a;
    };
    const std::string reason =
        "Not saved (it is one of the game's own files, and the game would not start with it changed: choose "
        "another name)";
    struct Case {
        const char* name;
        std::string path;
        const char* offer;   // the name offered in its place
    };
    const Case refused[] = {
        {"a test level", (res / "levels/test/swap_plain.lvl").string(), "swap_plain-2.lvl"},
        {"the same through another folder", (res / "levels/quest/../test/swap_plain.lvl").string(),
         "swap_plain-2.lvl"},
        {"in another letter case", (res / "levels/test/Swap_Plain.lvl").string(), "Swap_Plain-2.lvl"},
        {"a table", (res / "data/settings.dat").string(), "settings-2.dat"},
        {"the list of the game's files", (res / SHIPPED_LIST).string(), "shipped-2.txt"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        asked.clear();
        offered.clear();
        answers = {c.path};   // then the second dialog is cancelled
        ed.level_SAVE();
        EXPECT_EQ(ed.note.head, reason);
        EXPECT_TRUE(ed.note.failed);
        EXPECT_EQ(ed.fileName, "");
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1], "Save the level under another name");
        EXPECT_EQ(offered[1], plat::extractDir(c.path) + "/" + c.offer);
    }
    for (const char* name : {"levels/test/swap_plain.lvl", "data/settings.dat"}) EXPECT_EQ(fileBytes(res / name), "old");
    EXPECT_EQ(fileBytes(res / SHIPPED_LIST), fileBytes(savedBdir + SHIPPED_LIST));
    EXPECT_FALSE(fs::exists(res / "levels/test/Swap_Plain.lvl"));

    // The name offered is taken, or the same file given again ends it unwritten.
    asked.clear();
    offered.clear();
    answers = {refused[0].path, refused[0].path};
    ed.level_SAVE();
    EXPECT_EQ(ed.note.head, reason);
    EXPECT_EQ(fileBytes(res / "levels/test/swap_plain.lvl"), "old");
    answers = {refused[0].path, ""};
    ed.level_SAVE();
    answers = {offered.back()};
    ed.level_SAVE();
    EXPECT_EQ(ed.note.head, "Saved");
    EXPECT_EQ(ed.fileName, (res / "levels/test/swap_plain-2.lvl").string());
    EXPECT_NE(fileBytes(res / "levels/test/swap_plain-2.lvl").find("dims"), std::string::npos);

    // A quest level is replaced, asked first.
    asked.clear();
    answers = {(res / "levels/quest/level001.lvl").string()};
    ed.level_SAVE();
    EXPECT_EQ(ed.note.head, "Saved");
    EXPECT_NE(fileBytes(res / "levels/quest/level001.lvl").find("dims"), std::string::npos);
    EXPECT_EQ(asked.back().rfind("confirm: Replace ", 0), 0u);
    bdir = savedBdir;
}

}  // namespace
