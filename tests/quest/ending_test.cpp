// The quest's ending on its real path, as the quest walk plays it: level 190
// played and won through its won screen, its jigsaw put together by hand,
// the last dog stage, the gallery and the closing story with its credits.
// Killed by SIGKILL in each step of that ending, the next start goes on from
// the same screen or the one before, and the ending still comes whole and
// once: the level's score counted once, dog 20 in the gallery once, the
// closing story and the credits begun again only when the kill cut them
// short, the credits rolled to their end once, and then nothing left to
// resume. The walk keeps its counts across all its runs.
#include "walk_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef QUESTWALK_EXE

class QuestEnding : public WalkTest {
protected:
    QuestEnding() : WalkTest("ending") {}

    // What a finished quest reports: dog 20 joined the gallery, every dog
    // once, the closing story and the credits begun once more for each kill
    // in `cuts` that cut them short, the credits rolled to their end once,
    // nothing left to resume, and the score the won screen credited.
    static void expectFinished(const WalkRun& r, const std::string& score,
                               const std::vector<std::string>& cuts = {}) {
        auto begun = [&](const char* step) {
            return std::to_string(1 + std::count(cuts.begin(), cuts.end(), std::string(step)));
        };
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(said(r, "walk: (ok): "), "") << r.out;
        EXPECT_EQ(said(r, "walk: end: score (\\d+),"), score) << r.out;
        EXPECT_EQ(said(r, "walk: end: .*, (dogs \\d+ each once),"), "dogs 20 each once") << r.out;
        EXPECT_EQ(said(r, "walk: end: .*, resumable (\\d)"), "0") << r.out;
        EXPECT_EQ(said(r, "walk: ok: .*, stories (\\d+),"), begun("story")) << r.out;
        EXPECT_EQ(said(r, "walk: ok: .*, credits (\\d+),"), begun("credits")) << r.out;
        EXPECT_EQ(said(r, "walk: ok: .*, (credits to the end \\d+),"), "credits to the end 1") << r.out;
    }
};

TEST_F(QuestEnding, Level190WonThroughItsWonScreenEndsTheQuestOnce) {
    const WalkRun r = walk("--from-level 190" + at());
    const std::string score = said(r, "walk: won level 190 in \\d+ moves: score (\\d+)");
    ASSERT_NE(score, "") << r.out;
    EXPECT_EQ(said(r, "walk: ok: .*, (jigsaws \\d+),"), "jigsaws 1") << r.out;
    EXPECT_EQ(said(r, "walk: story (\\d+) at level 190"), "2") << r.out;
    expectFinished(r, score);
    // The next start: Play has nothing to continue.
    const WalkRun again = walk("--resume" + at());
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.out.find("walk: nothing to resume"), std::string::npos) << again.out;
}

TEST_F(QuestEnding, AKillInEachStepOfTheEndingComesBackThereOrOneBeforeAndCountsOnce) {
    const struct {
        const char* step;
        std::set<std::string> resumesOn;
    } cases[] = {
        // The stored won board moves on at once, to the jigsaw.
        {"won-screen", {"MAIN-GAME"}},
        {"jigsaw", {"PUZZLE"}},
        {"jigsaw-won", {"PUZZLE"}},
        {"dog-stage", {"UBIERANIE", "PUZZLE"}},
        // The closing story comes with its gallery.
        {"gallery", {"GALERIA"}},
        {"story", {"GALERIA"}},
        // Once it has been seen, only its credits are owed.
        {"credits", {"END-OF-GAME"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        fs::remove_all(home);
        const WalkRun killed = walk("--from-level 190 --die-in " + std::string(c.step) + at());
        ASSERT_TRUE(killed.killed) << killed.out;
        ASSERT_NE(killed.out.find("walk: killed in " + std::string(c.step)), std::string::npos) << killed.out;
        const std::string score = said(killed, "walk: won level 190 in \\d+ moves: score (\\d+)");
        ASSERT_NE(score, "") << killed.out;

        const WalkRun resumed = walk("--resume" + at());
        EXPECT_TRUE(c.resumesOn.count(said(resumed, "walk: resumed on (\\S+)"))) << resumed.out;
        EXPECT_EQ(said(resumed, "walk: (won level)"), "") << "level 190 played again:\n" << resumed.out;
        // The story that was seen: the closing one.
        EXPECT_EQ(said(WalkRun{false, 0, killed.out + resumed.out}, "walk: story (\\d+) at level 190"), "2");
        expectFinished(resumed, score, {c.step});
    }
}

// Killed in the closing story, then in the credits of the story begun again:
// the third run finishes the quest, and each was begun once more for its kill.
TEST_F(QuestEnding, TwoKillsInOneWalkCountEachRunOnce) {
    const WalkRun first = walk("--from-level 190 --die-in story" + at());
    ASSERT_TRUE(first.killed) << first.out;
    const std::string score = said(first, "walk: won level 190 in \\d+ moves: score (\\d+)");
    ASSERT_NE(score, "") << first.out;
    const WalkRun second = walk("--resume --die-in credits" + at());
    ASSERT_TRUE(second.killed) << second.out;
    EXPECT_EQ(said(second, "walk: story (\\d+) at level 190"), "2") << second.out;
    const WalkRun third = walk("--resume" + at());
    EXPECT_EQ(said(third, "walk: resumed on (\\S+)"), "END-OF-GAME") << third.out;
    expectFinished(third, score, {"story", "credits"});
}

#else

TEST(QuestEnding, NeedsTheQuestWalk) { GTEST_SKIP() << "the quest walk is not built"; }

#endif

}  // namespace
