// The dog detail screen: the first and later openings, what closes it, the
// name twice, and the dog picture's handle left as it was.
#include "results_fixture.h"

#include "screens/showdog.h"

namespace {

// The screen is put together by hand instead of through setup(): a font, a layout holding only
// "ok", and a dog with a 200x100 picture in slot 1. Its handle of 7, 9 is neither the corner nor
// the middle (100, 50), so a handle left changed would show.
class ShowDogTest : public ResultTest {
protected:
    TShowDog show;
    TDogLookRef dog = std::make_shared<TDogLook>();
    void SetUp() override {
        ResultTest::SetUp();
        show.font = font;
        show.Gui = layout({"ok"});
        dog->name = "Biscuit";
        dog->img[1] = plat::imageFromPixmap(plat::createPixmap(200, 100, plat::packRGBA(255, 200, 100, 255)));
        plat::setImageHandle(dog->img[1], 7, 9);
    }
    // Prepares the screen anew on each call, so one test can open it several times; false means it
    // was still open after `limit` frames.
    bool close(const std::function<void(int)>& act, int limit = 100) {
        show.prepare(dog);
        return runFrames([&] { return show.frame(); }, act, limit);
    }
};

TEST_F(ShowDogTest, FirstOpeningAtOnceLaterOnesFadeIn) {
    show.prepare(dog);
    tick([&] { return show.frame(); });
    EXPECT_EQ(show.alpha, 1);   // the screen base starts at full opacity
    // With the frame above this makes ten, so 0.5 means 0.05 a frame.
    for (int n = 1; n < 10; ++n) tick([&] { return show.frame(); });
    EXPECT_FLOAT_EQ(show.fade, 0.5f);
    plat::headless::pressKey(plat::key::Escape);
    EXPECT_TRUE(runFrames([&] { return show.frame(); }, nullptr, 40));
    EXPECT_EQ(show.fade, 0);

    show.prepare(dog);
    int frames = 0;
    // The cap of 50 ends the loop should alpha never reach 1.
    while (show.alpha < 1 && frames < 50) {
        tick([&] { return show.frame(); });
        ++frames;
    }
    EXPECT_EQ(frames, 20);
}

TEST_F(ShowDogTest, OkAndEscapeCloseOtherKeysAndClicksDoNot) {
    // Frame 25 comes after the 20 frames of fading in.
    EXPECT_TRUE(close([&](int n) { if (n == 25) clickOn(show.Gui, "ok"); }));
    EXPECT_TRUE(close([](int n) { if (n == 25) plat::headless::pressKey(plat::key::Escape); }));
    // The last input is at frame 35, which leaves 45 frames for a wrong closing to finish.
    EXPECT_FALSE(close([&](int n) {
        if (n == 25) plat::headless::pressKey(plat::key::Enter);
        if (n == 30) plat::headless::pressKey(plat::key::Space);
        if (n == 35) click(20, 20);
    }, 80));
}

TEST_F(ShowDogTest, NameTwiceAndPictureCentredWithItsHandleKept) {
    show.prepare(dog);
    for (int n = 0; n < 25; ++n) tick([&] { return show.frame(); });
    int shadows = 0, names = 0, pictures = 0;
    for (const auto& c : lastFrame()) {
        if (c.kind == plat::headless::DrawCall::Text && c.text == "Biscuit") {
            // 70 px wide: centred on 512 from x 477.
            if (c.x == 479 && c.y == 92 && c.r == 0 && c.alpha == 0.4f) ++shadows;
            if (c.x == 477 && c.y == 90 && c.r == 247 && c.alpha == 1) ++names;
        }
        if (c.kind == plat::headless::DrawCall::Image && c.image == dog->img[1].get() && c.x == 512 && c.y == 324)
            ++pictures;
    }
    EXPECT_EQ(shadows, 1);
    EXPECT_EQ(names, 1);
    EXPECT_EQ(pictures, 1);
    // The picture belongs to the dog, so a handle left moved would shift it wherever else it is
    // drawn.
    EXPECT_EQ(dog->img[1]->handleX, 7);
    EXPECT_EQ(dog->img[1]->handleY, 9);
}

}  // namespace
