// The editor's start, headless, in a child process: it checks the shipped
// files as the game's start does, except the quest's level files, which a
// designer makes and removes.
#include "editor_fixture.h"

#include "core/ownfiles.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class EditorStartTest : public ShellTest {
protected:
    fs::path work;

    // A working folder that shows every shipped file (the editor's
    // resource folder, as its executable has none beside it).
    void SetUp() override {
        ShellTest::SetUp();
        work = tmp / "work";
        const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
        for (const ShippedFile& f : readShippedList(bin.string() + "/")) {
            fs::create_directories((work / f.name).parent_path());
            fs::create_symlink(bin / f.name, work / f.name);
        }
    }
    // The editor from its start, left once it has shown a frame or two.
    void runEditor() {
        fs::current_path(work);
        ::dup2(2, 1);
        plat::headless::onFlip([] {
            static int flips = 0;
            if (++flips > 2) plat::headless::requestQuit();
        });
        runLevelEditor();
    }
};

TEST_F(EditorStartTest, AMissingShippedFileIsToldAtTheStartAndAMissingQuestLevelIsNot) {
    fs::remove(work / "levels/quest/level003.lvl");
    fs::remove(work / "levels/quest/level190.lvl");
    fs::remove(work / "levels/quest/level004.lvl");
    std::ofstream(work / "levels/quest/level004.lvl") << "a designer's level, half made";
    EXPECT_EXIT(runEditor(), testing::ExitedWithCode(0), "Editor ready");

    // One of the editor's own files, changed, is told as one missing is.
    fs::remove(work / "data/tiles.dat");
    std::ofstream(work / "data/tiles.dat") << "tiles {\n\ti = 2\n}\n";
    EXPECT_EXIT(runEditor(), testing::ExitedWithCode(255), "own files \\(tiles\\.dat\\)");
    fs::remove(work / "data/tiles.dat");
    fs::create_symlink(fs::path(BRINDLEMOOR_RUNTIME_DIR) / "data/tiles.dat", work / "data/tiles.dat");

    fs::remove(work / "gfx/gui/editor/editor.gui");
    EXPECT_EXIT(runEditor(), testing::ExitedWithCode(255),
                "Game file gfx/gui/editor/editor\\.gui cannot be read.*\\[error\\] The game cannot read one of its "
                "own files \\(editor\\.gui\\)");
    // Not every file the game ships is one the editor opens.
    fs::create_symlink(fs::path(BRINDLEMOOR_RUNTIME_DIR) / "gfx/gui/editor/editor.gui", work / "gfx/gui/editor/editor.gui");
    fs::remove(work / "txt/eng/credits.txt");
    EXPECT_EXIT(runEditor(), testing::ExitedWithCode(255), "own files \\(credits\\.txt\\)");
}

// Which shipped names are the quest's levels: the designer's, not the game's.
TEST(DesignersLevelFile, IsAQuestLevelByItsNumberedName) {
    const struct {
        const char* name;
        bool designers;
    } cases[] = {
        {"levels/quest/level001.lvl", true},   {"levels/quest/level190.lvl", true},
        {"levels/quest/level1000.lvl", true},  {"levels/quest/level.lvl", false},
        {"levels/quest/levelx01.lvl", false},  {"levels/quest/level001.lvl.bak", false},
        {"levels/quest/sub/level001.lvl", false}, {"levels/test/level001.lvl", false},
        {"data/quest_levels.dat", false},      {"levels/quest/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(designersLevelFile(c.name), c.designers) << c.name;
}

}  // namespace
