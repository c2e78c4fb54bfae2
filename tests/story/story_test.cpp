// Comic stories: the story file into pages and bubbles, the click flow, the
// bubble frame and text block, and the story screen's ends.
#include "story_fixture.h"

#include "app/frame.h"
#include "gui/button.h"
#include "story/endofgame.h"
#include "story/story.h"

namespace {

class Story : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        TComicText::font = plat::headless::makeFixedFont(10, 16);
        TComicText::font2 = plat::headless::makeFixedFont(10, 12);
    }
    void TearDown() override {
        TComicText::font = TComicText::font2 = nullptr;
        StoryTest::TearDown();
    }
    // One story file: pages of bubbles ("" = a page without bubbles).
    TStoryPackRef pack(const std::vector<int>& bubbles, const std::string& atEnd = "ubieranie") {
        std::string f = "story {\n atEnd = \"" + atEnd + "\"\n i = " + std::to_string(bubbles.size()) + "\n";
        for (size_t i = 0; i < bubbles.size(); ++i) {
            f += " story" + std::to_string(i + 1) + " {\n  gfx = \"page.png\"\n  texts = " +
                 std::to_string(bubbles[i]) + "\n";
            for (int j = 1; j <= bubbles[i]; ++j)
                f += "  txt" + std::to_string(j) + " {\n   text = " + std::to_string(j) +
                     "\n   typKomiksu = 1\n   dim = 100, 50, 200, 80\n   dziubek = 10.5, 20, 1, -1\n   font = " +
                     std::to_string(j - 1) + "\n  }\n";
            f += " }\n";
        }
        write("story.dat", f + "}\n");
        write("txt/eng/story-comic.txt", "Hello there\nWoof\n");
        picture("page.png", 101, 61);
        bdir = tmp.string() + "/";
        return story.loadStory((tmp / "story.dat").string());
    }
};

TEST_F(Story, AStoryFileBecomesPagesAndBubbles) {
    auto p = pack({2, 0});
    EXPECT_EQ(p->atEnd, "ubieranie");
    ASSERT_EQ(p->storyParts.size(), 2u);
    const auto& page = p->storyParts[0];
    ASSERT_EQ(page->comicTexts.size(), 2u);
    const auto& b = *page->comicTexts[1];
    EXPECT_EQ(b.n, 1);
    EXPECT_EQ(b.fontN, 1);
    EXPECT_FLOAT_EQ(b.dX, 10.5f);
    EXPECT_FLOAT_EQ(b.dsY, -1);
    // The text block is as wide as the box, centred in it by the height in
    // the large font, also for a bubble in the small one: one line of 16 + 1.
    EXPECT_EQ(b.tx, 100);
    EXPECT_EQ(b.tw, 200);
    EXPECT_EQ(b.ty, 50 + 40 - 17 / 2.0f);
    // A 101 x 61 page is centred on the screen.
    page->alpha = 1;
    plat::headless::clearDrawLog();
    page->draw();
    ASSERT_FALSE(plat::headless::drawLog().empty());
    EXPECT_EQ(plat::headless::drawLog()[0].x, 462);
    EXPECT_EQ(plat::headless::drawLog()[0].y, 354);
}

TEST_F(Story, ClicksShowEachBubbleThenEachPageThenEndTheStory) {
    story.storyPack = pack({2, 0, 1});
    story.toExit = 0;
    story.dFade = 0;
    auto& p = *story.storyPack;
    p.firstPart();
    auto first = p.newStory;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->comicTexts[0]->dAlpha, 1);   // the first bubble comes with the page
    p.nextPart();
    EXPECT_EQ(first->comicTexts[0]->dAlpha, 0);
    EXPECT_EQ(first->comicTexts[1]->dAlpha, 1);
    p.nextPart();   // the page without bubbles follows
    EXPECT_EQ(p.oldStory, first);
    EXPECT_EQ(first->comicTexts[1]->dAlpha, 0);
    p.nextPart();   // and is left at the first click
    EXPECT_EQ(p.newStory->comicTexts.size(), 1u);
    EXPECT_EQ(story.toExit, 0);
    p.nextPart();
    EXPECT_EQ(story.toExit, 1);
    EXPECT_EQ(story.dFade, 1);
}

TEST_F(Story, ClicksDuringAPagesFadeInAreDroppedAndSkipEndsAtOnce) {
    story.Gui = createGui();   // no skip button on screen
    story.storyPack = pack({2});
    story.storyPack->firstPart();
    story.toExit = 0;
    story.fade = story.dFade = 0;   // the cover lifted: only the page fades in
    for (int n = 0; n < 19; ++n) {
        click(300, 300);
        tick([&] { return story.frame(); });
    }
    EXPECT_EQ(story.storyPack->newStory->textInd, 1);   // still the first bubble
    tick([&] { return story.frame(); });
    click(300, 300);
    tick([&] { return story.frame(); });
    EXPECT_EQ(story.storyPack->newStory->textInd, 2);
}

TEST_F(Story, TheScreenReturnsItsEndStateAndTheClosingStoryRunsTheCredits) {
    plat::headless::setAutoAdvance(16);
    story.setup();   // the real layout with its skip button
    TComicText::font = plat::headless::makeFixedFont(10, 16);
    const std::string res = bdir;
    pack({1}, "ubieranie");
    std::filesystem::create_directories(tmp / "data");
    std::filesystem::copy_file(tmp / "story.dat", tmp / "data/story-1.dat");
    std::filesystem::copy_file(tmp / "story.dat", tmp / "data/story-2.dat");
    bdir = tmp.string() + "/";
    // Presses where Skip sits: on the paper before it shows (the one bubble
    // ends the story), on Skip once it does (the story without pages).
    auto skip = story.Gui->getItem("skip");
    ASSERT_TRUE(skip);
    static float sx, sy;
    sx = (skip->dim->x1 + skip->dim->x2) / 2;
    sy = (skip->dim->y1 + skip->dim->y2) / 2;
    plat::headless::setMouse(sx, sy);
    frameFlipHook = [] {
        if (!story.Gui->_over.empty()) plat::headless::pressMouse(1);
    };
    EXPECT_EQ(story.mainLoop(1), "UBIERANIE");
    EXPECT_EQ(story.alpha, 0);   // the button never faded in
    EXPECT_EQ(story.storyPack->newStory->textInd, 1);
    // Story 2: the credits (stopped by Escape), then the menu.
    frameFlipHook = [] { plat::headless::pressKey(plat::key::Escape); };
    endOfGame.lista.clear();
    EXPECT_EQ(story.mainLoop(2), "MAIN-MENU");
    frameFlipHook = nullptr;
    // No story file: a story without pages would end nowhere. It is told
    // as a game file that cannot be read, and the game ends.
    EXPECT_EXIT(story.mainLoop(3), testing::ExitedWithCode(255),
                "The game cannot read one of its own files \\(story-3.dat\\)");
    bdir = res;
}

// Before it fades in, Skip's place is blank paper: a click there shows the
// next bubble and skips nothing. Once Skip shows, a click on it ends the
// story without turning it on.
TEST_F(Story, SkipTakesOnlyAClickMadeOnceItShows) {
    plat::headless::setAutoAdvance(16);
    story.setup();
    TComicText::font = plat::headless::makeFixedFont(10, 16);
    const std::string res = bdir;
    pack({3}, "ubieranie");
    std::filesystem::create_directories(tmp / "data");
    std::filesystem::copy_file(tmp / "story.dat", tmp / "data/story-1.dat");
    bdir = tmp.string() + "/";
    auto skip = story.Gui->getItem("skip");
    ASSERT_TRUE(skip);
    plat::headless::setMouse((skip->dim->x1 + skip->dim->x2) / 2, (skip->dim->y1 + skip->dim->y2) / 2);
    static int frames, bubbleAfterTheEarlyClick;
    static float alphaAtTheEarlyClick;
    static bool skipClicked;
    frames = bubbleAfterTheEarlyClick = 0;
    alphaAtTheEarlyClick = -1;
    skipClicked = false;
    frameFlipHook = [] {
        ++frames;
        if (frames == 40) {   // the page has faded in; Skip has not
            alphaAtTheEarlyClick = story.alpha;
            plat::headless::pressMouse(1);
        } else if (frames == 41) {
            plat::headless::releaseMouse(1);
        } else if (frames == 42) {
            bubbleAfterTheEarlyClick = story.storyPack->newStory->textInd;
        } else if (story.alpha == 1 && !skipClicked) {
            skipClicked = true;
            plat::headless::pressMouse(1);
        } else if (skipClicked) {
            plat::headless::releaseMouse(1);
        }
    };
    EXPECT_EQ(story.mainLoop(1), "UBIERANIE");
    frameFlipHook = nullptr;
    EXPECT_EQ(alphaAtTheEarlyClick, 0);
    EXPECT_EQ(bubbleAfterTheEarlyClick, 2);
    EXPECT_TRUE(skipClicked);
    EXPECT_EQ(story.storyPack->newStory->textInd, 2);   // Skip turned nothing
    bdir = res;
}

// A key pressed as the closing story fades out is not for the end credits
// that follow: they fade in whole and roll until a key pressed while they
// show.
TEST_F(Story, AKeyFromTheClosingStoryDoesNotCutItsCreditsShort) {
    plat::headless::setAutoAdvance(16);
    story.setup();
    const std::string res = bdir;
    pack({1}, "ubieranie");
    std::filesystem::create_directories(tmp / "data");
    std::filesystem::copy_file(tmp / "story.dat", tmp / "data/story-2.dat");
    bdir = tmp.string() + "/";
    static bool skipped, queued, stopped;
    skipped = queued = stopped = false;
    frameFlipHook = [] {
        if (!skipped) {
            // Black still, or Skip not yet up: a key then skips nothing.
            const auto skip = story.Gui->getItem("skip");
            if (!story.live.now() || !skip->shownOn(plat::frameCount())) return;
            skipped = true;
            plat::headless::pressKey(plat::key::Escape);   // the skip button
        } else if (!queued && story.fade == 1 && story.dFade == 1) {
            queued = true;
            plat::headless::pressKey(plat::key::Space);
        } else if (queued && !stopped && endOfGame.alpha == 1) {
            stopped = true;
            plat::headless::pressKey(plat::key::Space);
        }
    };
    endOfGame.lista.clear();
    const int runs = endOfGame.runs;
    EXPECT_EQ(story.mainLoop(2), "MAIN-MENU");
    frameFlipHook = nullptr;
    bdir = res;
    EXPECT_TRUE(queued);
    EXPECT_TRUE(stopped);   // the second key came once they were whole
    EXPECT_EQ(endOfGame.runs, runs + 1);
    EXPECT_GT(endOfGame.shownFrames, 20);   // more than the fade-in: out again after the key
    EXPECT_EQ(endOfGame.alpha, 0);
}

// The skip button of the real layout lies whole on the 1024x768 screen, also
// at its hover size, on the paper under the comic panels (which end at
// y 724), and no dark box is drawn behind it: it looks like the other buttons.
TEST_F(Story, TheSkipButtonIsWholeOnTheScreenWithNothingBehindIt) {
    story.setup();
    auto skip = story.Gui->getItemAs<TButton>("skip");
    ASSERT_TRUE(skip);
    ASSERT_TRUE(skip->_image);
    const float cx = skip->dim->x, cy = skip->dim->y;
    const float w = float(plat::imageWidth(skip->_image)), h = float(plat::imageHeight(skip->_image));
    for (float scale : {1.0f, 1.1f}) {
        EXPECT_GE(cx - w * scale / 2, 0) << scale;
        EXPECT_LE(cx + w * scale / 2, 1024) << scale;
        EXPECT_GE(cy - h * scale / 2, 0) << scale;
        EXPECT_LE(cy + h * scale / 2, 768) << scale;
    }
    EXPECT_GE(cy - h / 2, 724);
    // Shown (past its 5 s), hovered: its picture is drawn where it stands, and
    // no rectangle reaches under it.
    TComicText::font = plat::headless::makeFixedFont(10, 16);
    story.storyPack = pack({1});
    story.storyPack->firstPart();
    story.alpha = story.dAlpha = 1;
    story.fade = story.dFade = 0;
    plat::headless::setMouse(cx, cy);
    for (int i = 0; i < 30; ++i) story.update();
    EXPECT_FALSE(story.Gui->_over.empty());
    plat::headless::clearDrawLog();
    story.draw();
    bool drawn = false;
    for (const auto& d : plat::headless::drawLog()) {
        if (d.kind == plat::headless::DrawCall::Image && d.image == skip->_image.get()) {
            drawn = true;
            EXPECT_EQ(d.x, cx);
            EXPECT_EQ(d.y, cy);
        }
        // The one box drawn is the click hint's backing, centred at the bottom.
        if (d.kind == plat::headless::DrawCall::Rect && d.alpha > 0) {
            EXPECT_EQ(d.y, 737) << "a box at " << d.x << "," << d.y << " " << d.w << "x" << d.h;
            EXPECT_NEAR(d.x + d.w / 2, 512, 1);
        }
    }
    EXPECT_TRUE(drawn);
}

}  // namespace
