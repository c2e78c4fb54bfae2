// The readers of the game's own pictures after a start whose check passed,
// each with one of its pictures not as shipped (bytes that differ from the
// list's) or lost from the disk since: one the screen cannot be shown
// without is told by name as a file that cannot be read, and the game ends;
// a story page or a decoration (the particles, the hint arrow) is told once
// a run and the game goes on. Read as shipped, through the same door, each
// reads through untold.
#include "story_fixture.h"

#include "app/options.h"
#include "core/ownfiles.h"
#include "effects/fireworks.h"
#include "effects/particles.h"
#include "game/arrow.h"
#include "jigsaw/puzzlegame.h"
#include "jigsaw/respaths.h"
#include "screens/credits.h"
#include "screens/losescreen.h"
#include "screens/modeselection.h"
#include "screens/popup.h"
#include "screens/respaths.h"
#include "screens/resultpaths.h"
#include "screens/showdog.h"
#include "screens/winscreen.h"
#include "story/endofgame.h"
#include "story/galeria.h"
#include "story/respaths.h"
#include "story/story.h"

#include "shipped_files.h"

#include <functional>

#include <unistd.h>

namespace {

using shipped_test::quoted;

class OwnPictures : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    }

    // In the child: the list bound as a start binds it after its check,
    // with `changed` listed with other bytes than its own and `gone` lost
    // from the disk; then `read` runs.
    static void run(const std::string& changed, const std::string& gone, const std::function<void()>& read) {
        ::dup2(2, 1);
        bindOwnFolder(&bdir);
        shipped_test::bindWithOneChanged(bdir, changed);
        if (!gone.empty())
            plat::savetest::gone = [gone](const std::string& p) {
                return p.size() > gone.size() && p.compare(p.size() - gone.size() - 1, std::string::npos, "/" + gone) == 0;
            };
        plat::onExit([] {
            for (const auto& m : plat::headless::messages()) std::fprintf(stderr, "\nbox: %s\n", m.c_str());
        });
        read();
        std::fprintf(stderr, "read through, boxes=%zu\n", plat::headless::messages().size());
        std::_Exit(3);
    }
};

TEST_F(OwnPictures, EachReaderTellsItsPictureNotAsShippedOrLostByName) {
    const struct {
        std::string file;
        std::function<void()> read;
    } cases[] = {
        {res::GALLERY_BACK, [] { galeria.setup(); }},
        {res::STAGE_BACK, [] { ubieranie.setup(); }},
        {"gfx/dogs/dog-01.png", [] { ubieranie._setupDogs(); }},   // a dog's picture
        {res::WIN_PANEL, [] { winScreen.setup(); }},
        {res::LOSE_PANEL, [] { loseScreen.setup(); }},
        {res::POPUP_PANEL, [] { myPopUp.setup(); }},
        {res::SHOW_DOG_PANEL, [] { showDog.setup(); }},
        {res::MODE_PANEL, [] { modeSelection.setup(); }},
        {res::CREDITS_BACK, [] { credits.setup(); }},
        {res::END_BACK, [] { endOfGame.setup(); }},
        {res::OPTIONS_KNOB, [] { options.setup(); }},
        {res::PUZZLE_BACK, [] { puzzleGame.setup(); }},
        {res::COMIC_FRAME[0], [] { story.setup(); }},
        {res::COMIC_TAILS[1], [] { story.setup(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EXIT(run("", "", c.read), testing::ExitedWithCode(3), "read through, boxes=0\n");
        const std::string name = quoted(plat::stripDir(c.file));
        const std::string box = "\nbox: The game cannot read one of its own files \\(" + name +
                                "\\), so it has to close\\.[^/\n]*\n$";
        EXPECT_EXIT(run(c.file, "", c.read), testing::ExitedWithCode(255),
                    "Game file [^\n]*" + name + " cannot be read \\(not as shipped\\)\n.*" + box);
        EXPECT_EXIT(run("", c.file, c.read), testing::ExitedWithCode(255), "Game file [^\n]*" + name + ".*" + box);
    }
}

TEST_F(OwnPictures, AStoryPageNotAsShippedIsToldOnceAndTheStoryGoesOn) {
    const std::string page = "gfx/story/story-3/page-1.jpg";
    EXPECT_EXIT(run(page, "",
                    [] {
                        story.loadStory(bdir + res::STORY_FILE + "3.dat");
                        story.loadStory(bdir + res::STORY_FILE + "3.dat");
                    }),
                testing::ExitedWithCode(3),
                "Game picture [^\n]*page-1\\.jpg cannot be read \\(not as shipped\\)\nThe game cannot read one of its own "
                "pictures \\(page-1\\.jpg\\), so it goes on without it\\.[^/\n]*\n.*read through, boxes=1\n$");
}

// The decorations: the particles' pictures (read at every loading, so twice
// here), the captions', the digits', the board fragments' and the hint
// arrows'. Each one not as shipped or lost is told once a run, and the game
// goes on drawing the rest.
TEST_F(OwnPictures, ADecorationNotAsShippedOrLostIsToldOnceAndTheGameGoesOn) {
    const auto effects = [] {
        for (int loading = 0; loading < 2; ++loading) {
            setupParticles();
            setupFireWorks();
        }
        for (int k = 0; k < int(TParticle::img.size()); ++k)
            createParticle(k, 100, 100, 200, 200, 150, 150, nullptr, 1, 0, 1, 1, 0, 0, 0, 0, 500);
        createTextParticle(4, 300, 300);
        createScoreParticle(35, 400, 400);
        createNumberAndTextParticle(35, 5, 400, 200);
        createPlateParticles(0, 500, 500);
        createPlateParticles(1, 500, 500);
        _drawParticles(nullptr);
        createFireWorksBlast(600, 300);
        _drawFireWorks();
    };
    const auto arrows = [] {
        for (int screen = 0; screen < 2; ++screen) {
            TArrow::img = {};
            TArrow::loadImages();
        }
        for (int n = 0; n < 2; ++n) {
            TArrow arrow;
            arrow.n = n;
            arrow.draw();
        }
    };
    const struct {
        std::string file;
        std::function<void()> read;
    } cases[] = {
        {"gfx/particles/2.png", effects},        {"gfx/particles/1.png", effects},
        {"gfx/particles/3.png", effects},        {"gfx/particles/cyfry/3.png", effects},
        {"gfx/particles/cyfry1/3.png", effects}, {"gfx/captions/eng/go.png", effects},
        {"gfx/tiles/tile2.png", effects},        {"gfx/gui/tutorial/arrow.png", arrows},
        {"gfx/gui/tutorial/arrow2.png", arrows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EXIT(run("", "", c.read), testing::ExitedWithCode(3), "read through, boxes=0\n$");
        const std::string name = quoted(plat::stripDir(c.file));
        const std::string told = "\nThe game cannot read one of its own pictures \\(" + name +
                                 "\\), so it goes on without it\\.[^/\n]*\n.*read through, boxes=1\n$";
        EXPECT_EXIT(run(c.file, "", c.read), testing::ExitedWithCode(3),
                    "Game picture [^\n]*/" + name + " cannot be read \\(not as shipped\\)" + told);
        EXPECT_EXIT(run("", c.file, c.read), testing::ExitedWithCode(3),
                    "Game picture [^\n]*/" + name + " cannot be read[^\n]*" + told);
    }
}

}  // namespace
