// The game's own texts and pictures read after the start, missing (lost from
// the disk) or unreadable: a text is told in the box and the game ends, as
// it does for any file it cannot go on without; a story page's picture is
// told once a run and the story goes on without it.
#include "story_fixture.h"

#include "core/ownfiles.h"
#include "screens/credits.h"
#include "story/endofgame.h"
#include "story/respaths.h"
#include "story/story.h"

#include <cerrno>
#include <functional>

#include <unistd.h>

namespace {

bool endsWith(const std::string& path, const std::string& tail) {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

class GoneAfterStart : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    }
    void TearDown() override {
        plat::savetest::gone = nullptr;
        plat::savetest::readFault = nullptr;
        StoryTest::TearDown();
    }
    // The file (as named under the resource folder) missing or unreadable from now on.
    static void fail(const std::string& file, bool missing) {
        const std::string tail = "/" + file;
        if (missing) plat::savetest::gone = [tail](const std::string& p) { return endsWith(p, tail); };
        else plat::savetest::readFault = [tail](const std::string& p) { return endsWith(p, tail) ? EIO : 0; };
    }
};

TEST_F(GoneAfterStart, ATextIsToldAndTheGameEndsWhetherMissingOrUnreadable) {
    const struct Case {
        const char* file;
        std::function<void()> read;
    } cases[] = {
        {"txt/eng/story-comic.txt", [] { story.loadStory(bdir + res::STORY_FILE + "3.dat"); }},
        {"txt/eng/credits.txt", [] { endOfGame.setup(); }},
        {"txt/eng/credits.txt", [] { credits.setup(); }},
        {"txt/eng/dogs.txt", [] { ubieranie._setupDogs(); }},
        {"txt/eng/dogNames.txt", [] { ubieranie._setupDogs(); }},
        {"txt/eng/story.txt", [] { story.setup(); }},
    };
    for (const Case& c : cases)
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(std::string(c.file) + (missing ? " missing" : " unreadable"));
            const std::string name = std::filesystem::path(c.file).filename().string();
            EXPECT_EXIT(
                {
                    ::dup2(2, 1);
                    fail(c.file, missing);
                    c.read();
                    std::_Exit(3);
                },
                testing::ExitedWithCode(255),
                "Notice at exit: The game cannot read one of its own files \\(" + name + "\\)");
        }
}

TEST_F(GoneAfterStart, AStoryPageWithoutItsPictureIsToldOnceAndTheStoryGoesOn) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "unreadable");
        EXPECT_EXIT(
            {
                fail("gfx/story/story-3/page-1.jpg", missing);
                const size_t before = plat::headless::messages().size();
                testing::internal::CaptureStdout();
                auto once = story.loadStory(bdir + res::STORY_FILE + "3.dat");
                auto again = story.loadStory(bdir + res::STORY_FILE + "3.dat");
                const std::string out = testing::internal::GetCapturedStdout();
                const auto& told = plat::headless::messages();
                const bool toldOnce = told.size() == before + 1 &&
                                      told.back() == ownPictureMissingText(bdir + "gfx/story/story-3/page-1.jpg");
                // Both reads say it on standard output; the other pages keep their pictures.
                const bool lines = out.find("Game picture " + bdir + "gfx/story/story-3/page-1.jpg cannot be read") !=
                                       out.rfind("Game picture " + bdir + "gfx/story/story-3/page-1.jpg cannot be read");
                const bool pages = once->storyParts.size() >= 2 && !once->storyParts[0]->img &&
                                   once->storyParts[1]->img && !again->storyParts[0]->img;
                std::fprintf(stderr, "told once %d, two lines %d, pages %d\n", toldOnce, lines, pages);
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), "told once 1, two lines 1, pages 1");
    }
}

}  // namespace
