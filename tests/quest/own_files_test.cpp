// The game's own files failing on the quest's real path, as the quest walk
// plays it: from a won level's won screen through the jigsaw, the dog stage,
// the gallery and the next stage's dog stage to its first board (level 6 to
// 7), and through the jigsaw and story 3 to level 13's board (from level 12).
// Every read of a game file made on the way fails in turn, once with a read
// error and once as a file lost from the disk. Either the game does without
// it, or it tells the family in a box and ends, having saved nothing but
// whole steps: the next start, with every file back, goes on to the same
// board with the same level, stage, dog, pieces and score as a walk that
// never failed, and the won level is never played or counted again.
#include "walk_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef QUESTWALK_EXE

class OwnFiles : public WalkTest {
protected:
    OwnFiles() : WalkTest("own-files") {}

    std::string gameLines() const {
        std::ifstream in(home / "game.txt");
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

// A file the quest cannot go on without: missing or unreadable, it is told.
// A jigsaw's pictures are among them: a stored jigsaw is never judged without them.
bool needed(const std::string& name) {
    return name.rfind("levels/quest/", 0) == 0 || name.rfind("data/PuzzleLevels/", 0) == 0 ||
           name.rfind("data/story-", 0) == 0 || name.rfind("gfx/puzzles/", 0) == 0;
}

TEST_F(OwnFiles, AGameFileFailingBetweenAWonLevelAndTheNextBoardSavesOnlyWholeSteps) {
    for (const int from : {6, 12}) {
        const std::string walkArgs = "--from-level " + std::to_string(from) + " --to-level " + std::to_string(from);
        fs::remove_all(home);
        const WalkRun clean = walk(walkArgs + " --reads" + at());
        ASSERT_EQ(clean.status, 0) << clean.out;
        const std::string endsOn = said(clean, "walk: end: (level .*)");
        ASSERT_NE(endsOn, "");
        // Each read by its file and its number among that file's reads.
        struct Row {
            std::string file, args;
        };
        std::vector<Row> rows;
        std::map<std::string, int> files;
        std::istringstream lines(clean.out);
        for (std::string line; std::getline(lines, line);) {
            const std::string head = "walk: read ";
            if (line.rfind(head, 0) != 0) continue;
            const std::string read = line.substr(head.size());
            const std::string file = read.substr(0, read.rfind(' '));
            rows.push_back({file, " --fail " + file + ":" + read.substr(read.rfind(' ') + 1)});
            if (files[file]++ == 0) rows.push_back({file, " --gone " + file});
        }
        ASSERT_GT(files.size(), 3u) << clean.out;

        for (const Row& row : rows) {
            const std::string& file = row.file;
            SCOPED_TRACE("from level " + std::to_string(from) + "," + row.args);
            fs::remove_all(home);
            const WalkRun failed = walk(walkArgs + row.args + at());
            const std::string score = said(failed, "walk: won level \\d+ in \\d+ moves: score (\\d+)");
            ASSERT_NE(score, "") << failed.out;
            if (failed.status == 0) {
                // Done without: a picture shows blank for now.
                EXPECT_FALSE(needed(file)) << failed.out;
                EXPECT_EQ(said(failed, "walk: end: (level .*)"), endsOn) << failed.out;
                continue;
            }
            ASSERT_EQ(failed.status, 255) << failed.out;
            const std::string told = "Notice at exit: The game cannot read one of its own files (" +
                                     fs::path(file).filename().string() + ")";
            EXPECT_NE(gameLines().find(told), std::string::npos) << gameLines();

            const WalkRun resumed = walk("--resume --to-level " + std::to_string(from) + at());
            EXPECT_EQ(resumed.status, 0) << resumed.out;
            EXPECT_EQ(said(resumed, "walk: (won level)"), "") << "played again:\n" << resumed.out;
            EXPECT_EQ(said(resumed, "walk: end: score (\\d+),"), score) << resumed.out;
            EXPECT_EQ(said(resumed, "walk: end: (level .*)"), endsOn) << resumed.out;
        }
    }
}

#else

TEST(OwnFiles, NeedsTheQuestWalk) { GTEST_SKIP() << "the quest walk is not built"; }

#endif

}  // namespace
