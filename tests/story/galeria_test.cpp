// The gallery: pins by the board's halves, the new dog's reveal, the
// pixel-exact hover of turned pictures, and more dogs than pins.
#include "story_fixture.h"

#include "app/frame.h"
#include "app/loading.h"
#include "story/galeria.h"

namespace {

class Gallery : public StoryTest {
protected:
    std::vector<TPiesRef> dogs;
    std::vector<TDogRef> done;
    std::vector<TPiesRef> opened;

    void SetUp() override {
        StoryTest::SetUp();
        static bool set = false;
        if (!set) galeria.setup();
        set = true;
        point = plat::imageFromPixmap(plat::createPixmap(1, 1, plat::packRGBA(0, 0, 0, 255)));
        galeria.dogs = [this]() -> const std::vector<TPiesRef>& { return dogs; };
        galeria.finished = [this] { return &done; };
        galeria.showDog = [this](const TPiesRef& d) { opened.push_back(d); };
        galeria.newDog = nullptr;
    }
    void TearDown() override {
        galeria = TGaleria();
        galeria.setup();
        point = nullptr;
        StoryTest::TearDown();
    }
    // A dog whose small picture is a solid 128 x 40 card.
    TPiesRef dog(int x, int y, int rot = 0) {
        auto d = std::make_shared<TPies>();
        d->id = int(dogs.size()) + 1;
        d->imgXY = createSimpleDim(x, y);
        d->rot = rot;
        d->odkryty = plat::imageFromPixmap(plat::createPixmap(128, 40, plat::packRGBA(90, 60, 30, 255)));
        plat::setImageHandle(d->odkryty, 64, 18);
        dogs.push_back(d);
        return d;
    }
    void frame() { tick([] { return galeria.frame(); }); }
};

TEST_F(Gallery, EveryDogHasAPinByItsHalfOfTheBoardAndMoreDogsThanPinsDrawToo) {
    for (int k = 0; k < 23; ++k) dog(k % 2 ? 512 : 511, 100 + 20 * k);
    dogs[4]->odkryty = nullptr;   // a dog without a picture
    done.push_back(dogs[4]);
    galeria.prepare(0);
    plat::headless::clearDrawLog();
    galeria.draw();
    std::vector<const plat::Image*> pins;
    for (const auto& c : plat::headless::drawLog())
        if (c.image == galeria.szpilka[0].get() || c.image == galeria.szpilka[1].get()) pins.push_back(c.image);
    ASSERT_EQ(pins.size(), 23u);
    EXPECT_EQ(pins[0], galeria.szpilka[0].get());   // x 511
    EXPECT_EQ(pins[1], galeria.szpilka[1].get());   // x 512
    EXPECT_EQ(galeria.pinRotation(21), galeria.pinRotation(0));
}

TEST_F(Gallery, TurnedPicturesAreHoveredToThePixelAndOpenOnAClick) {
    auto a = dog(300, 300, 45);
    auto b = dog(700, 300);
    auto locked = dog(500, 600);
    done = {a, b};
    galeria.prepare(0);
    auto hoverAt = [&](float x, float y) {
        plat::headless::setMouse(x, y);
        frame();
        return galeria.overDog;
    };
    // Inside the card's box but outside the turned card: nothing.
    EXPECT_FALSE(hoverAt(360, 300));
    // Along the turned card: one of the two diagonals lies on it.
    const bool down = hoverAt(342, 342) == a, up = hoverAt(342, 258) == a;
    EXPECT_NE(down, up);
    EXPECT_EQ(hoverAt(700, 300), b);
    EXPECT_FALSE(hoverAt(500, 600));   // locked cards are never hovered
    // The highlight takes 20 frames to show.
    hoverAt(700, 300);
    for (int n = 0; n < 19; ++n) frame();
    EXPECT_EQ(b->a, 1);
    click(700, 300);
    frame();
    frame();   // the press, then its release
    EXPECT_EQ(opened, std::vector<TPiesRef>{b});
    (void)locked;
}

TEST_F(Gallery, TheNewDogIsRevealedOnceTheCoverHasClearedAndLeavingDropsTheReveal) {
    auto d = dog(300, 300);
    galeria.newDog = d;   // not yet among the finished: locked until revealed
    galeria.prepare(0);
    for (int n = 0; n < 19; ++n) frame();
    EXPECT_EQ(galeria.newDogA, 0);   // the cover is still clearing
    for (int n = 0; n < 151; ++n) frame();
    EXPECT_TRUE(done.empty());
    EXPECT_GT(galeria.newDogA, 0.7f);
    for (int n = 0; n < 60 && galeria.newDog; ++n) frame();
    EXPECT_FALSE(galeria.newDog);
    EXPECT_EQ(done, std::vector<TDogRef>{d});

    // Leaving at once: the cover closes again before the reveal starts, and
    // the dog stays locked.
    done.clear();
    galeria.newDog = d;
    plat::headless::setAutoAdvance(4);   // the cover still closing when the click's release comes
    static int frames, pressedAt;
    static TGuiObject* menuButton;
    frames = pressedAt = 0;
    auto menu = galeria.Gui->getItem("menu");
    ASSERT_TRUE(menu);
    menuButton = menu.get();
    plat::headless::setMouse((menu->dim->x1 + menu->dim->x2) / 2, (menu->dim->y1 + menu->dim->y2) / 2);
    frameFlipHook = [] {
        // A click on the first frame the button shows on and the gallery
        // takes presses: the press, then its release.
        ++frames;
        if (pressedAt == 0 && menuButton->shownOn(plat::frameCount()) && galeria.live.now()) {
            pressedAt = frames;
            plat::headless::pressMouse(1);
        } else if (pressedAt != 0 && frames == pressedAt + 1) {
            plat::headless::releaseMouse(1);
        }
    };
    EXPECT_EQ(galeria.mainLoop(0), "MAIN-MENU");
    frameFlipHook = nullptr;
    EXPECT_FALSE(galeria.newDog);
    EXPECT_TRUE(done.empty());
}

TEST_F(Gallery, FromTheOptionsPlayIsGreyAndDead) {
    galeria.prepare(1);
    auto play = galeria.Gui->getItem("PLAY");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->_a, 0);
    EXPECT_EQ(play->rgb->r, 200);
    for (int n = 0; n < 25; ++n) frame();
    plat::headless::setMouse((play->dim->x1 + play->dim->x2) / 2, (play->dim->y1 + play->dim->y2) / 2);
    frame();
    click((play->dim->x1 + play->dim->x2) / 2, (play->dim->y1 + play->dim->y2) / 2);
    frame();
    frame();
    EXPECT_EQ(galeria.wynik, "");
    EXPECT_EQ(galeria.dFade, 0);
}

// The first answer stands: a second one made while the gallery fades out
// is not taken, nor is its key.
TEST_F(Gallery, TheFirstAnswerStandsWhileItFadesOut) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;   // a button, or "Escape"
        const char* result;
    };
    const Case cases[] = {
        {"Play, then Menu", "play", "menu", "UBIERANIE"},
        {"Play, then Escape", "play", "Escape", "UBIERANIE"},
        {"Menu, then Play", "menu", "play", "MAIN-MENU"},
    };
    plat::headless::setAutoAdvance(4);
    static const Case* now;
    static int frames, firstAt, secondAt;
    static float fadeAtTheSecond;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::headless::advanceClock(1000);   // a later visit: no double click of the last one's
        now = &c;
        frames = firstAt = secondAt = 0;
        fadeAtTheSecond = -1;
        frameFlipHook = [] {
            auto at = [](const char* id) {
                const auto w = galeria.Gui->getItem(id);
                plat::headless::setMouse((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
            };
            ++frames;
            // The first answer on the first frame the gallery takes presses.
            if (firstAt == 0 && galeria.live.now()) {
                firstAt = frames;
                at(now->first);
                plat::headless::pressMouse(1);
            } else if (frames == firstAt + 1) {
                plat::headless::releaseMouse(1);
            } else if (secondAt == 0 && !galeria.wynik.empty()) {
                // The frame after the first answer, as the cover closes.
                secondAt = frames;
                fadeAtTheSecond = galeria.fade;
                if (std::string(now->second) == "Escape") {
                    plat::headless::pressKey(plat::key::Escape);
                } else {
                    at(now->second);
                    plat::headless::pressMouse(1);
                }
            } else if (secondAt != 0 && frames == secondAt + 1) {
                plat::headless::releaseMouse(1);
                plat::headless::releaseKey(plat::key::Escape);
            }
        };
        EXPECT_EQ(galeria.mainLoop(0), c.result);
        frameFlipHook = nullptr;
        EXPECT_GT(fadeAtTheSecond, 0);
        EXPECT_LT(fadeAtTheSecond, 1);
        EXPECT_GT(frames, secondAt + 1);   // the second answer's release was taken
    }
}

}  // namespace
