// The credits: how file lines become roll lines, the roll's pace and repeat,
// and what closes it.
#include "results_fixture.h"

#include "app/frame.h"
#include "app/options.h"
#include "screens/credits.h"

namespace {

class CreditsTest : public ResultTest {
protected:
    TCredits roll;
    plat::FontRef f42 = plat::headless::makeFixedFont(10, 42);
    plat::FontRef f60 = plat::headless::makeFixedFont(10, 60);
    void SetUp() override {
        ResultTest::SetUp();
        TCredits::beneath = nullptr;
        roll.font1 = plat::headless::makeFixedFont(10, 26);
        roll.font2 = f42;
        roll.font3 = f60;
    }
    void TearDown() override {
        TCredits::beneath = &options;
        ResultTest::TearDown();
    }
    std::vector<TCreditDataRef> lines(const std::vector<std::string>& file) {
        auto t = std::make_shared<TTxtFile>();
        t->txt = file;
        return makeCreditLines(t, roll.font1, roll.font2, roll.font3);
    }
};

TEST_F(CreditsTest, FileLinesBecomeRollLines) {
    const struct { std::string line; std::string txt; int size; } rows[] = {
        {"#Crew#", "Crew", 42},   {"$Title$", "Title", 60}, {"#Crew", "Cre", 42},
        {"#$X$#", "X", 60},       {"$#A#$", "#A#", 60},     {"#", "", 42},
        {"   ", "   ", 26},       {"Plain", "Plain", 26},   {"\r", "\r", 26},
        {"#Crew#\r", "Crew#", 42}, {"#\xC3\xA9t\xC3\xA9#", "\xC3\xA9t\xC3\xA9", 42},
    };
    for (const auto& r : rows) {
        auto l = lines({r.line});
        ASSERT_EQ(l.size(), 1u) << r.line;
        EXPECT_EQ(l[0]->txt, r.txt) << r.line;
        EXPECT_EQ(l[0]->font->size, r.size) << r.line;
    }
    EXPECT_TRUE(lines({""}).empty());   // empty lines add nothing
    EXPECT_EQ(lines({"a", "", "b"}).size(), 2u);
}

TEST_F(CreditsTest, RollsAPixelAFrameCentredOn640AndStartsAgainFrom800) {
    roll.lista = lines({"$Brindlemoor$", "", "Made with love", "#Puppies#"});
    const int H = (60 + 2) + (26 + 2) + (42 + 2);
    roll.prepare();
    for (int n = 0; n < 20; ++n) tick([&] { return roll.frame(); });
    EXPECT_EQ(roll.alpha, 1);   // faded in over 20 frames
    EXPECT_FLOAT_EQ(roll.y, 768 - 20);
    // "Made with love" is 140 px wide: from x 570, under the title.
    bool seen = false;
    for (const auto& c : lastFrame())
        if (c.kind == plat::headless::DrawCall::Text && c.text == "Made with love")
            seen = c.x == 570 && c.y == 768 - 20 + 62 && c.r == 247 && c.g == 222 && c.b == 113;
    EXPECT_TRUE(seen);
    // The block leaves the top edge after about 768 + H frames.
    int frames = 20;
    while (roll.y < 790 && frames < 3000) {
        tick([&] { return roll.frame(); });
        ++frames;
    }
    EXPECT_NEAR(frames, 768 + H, 2);
    EXPECT_FLOAT_EQ(roll.y, 800);
}

TEST_F(CreditsTest, AnyPressOrKeyClosesButHoldingDoesNot) {
    roll.lista = lines({"Hello"});
    for (int key : {0, plat::key::Enter, plat::key::Space, plat::key::Escape}) {
        roll.prepare();
        int frames = 0;
        const bool closed = runFrames([&] { return roll.frame(); }, [&](int n) {
            frames = n;
            // Once faded in (20 frames): nothing is taken before it shows.
            if (n == 25) key ? plat::headless::pressKey(key) : plat::headless::pressMouse(1);
        }, 100);
        EXPECT_TRUE(closed) << key;
        EXPECT_LE(frames, 25 + 20) << key;
    }
    // A press made before the roll shows stops nothing, nor is the button
    // it leaves down a press.
    roll.prepare();
    plat::headless::pressMouse(1);
    tick([&] { return roll.frame(); });
    EXPECT_EQ(roll.dAlpha, 1);
    roll.prepare();
    plat::headless::setMouse(10, 10);
    bool closed = false;
    for (int n = 0; n < 60 && !closed; ++n) {
        plat::headless::advanceClock(16);
        closed = roll.frame();   // held: never released, never pressed again
    }
    EXPECT_FALSE(closed);
    plat::headless::releaseMouse(1);
}

// Behind another window the roll stands on the pause screen, as every
// screen does, and goes on from where it stood when the window is back.
TEST_F(CreditsTest, TheRollStandsWhileTheWindowIsInTheBackground) {
    static int passes;
    passes = 0;
    pausePassHook = [] {
        plat::headless::advanceClock(1000);   // a long while in the background
        if (++passes == 5) plat::headless::setSuspended(false);
    };
    roll.lista = lines({"Hello"});
    roll.prepare();
    for (int n = 0; n < 20; ++n) tick([&] { return roll.frame(); });
    const float before = roll.y;
    plat::headless::setSuspended(true);
    tick([&] { return roll.frame(); });
    EXPECT_EQ(passes, 5);
    tick([&] { return roll.frame(); });
    pausePassHook = nullptr;
    // A pixel a frame for the two frames, nothing for the pause.
    EXPECT_NEAR(roll.y, before - 2, 0.5f);
    EXPECT_FALSE(plat::appSuspended());
}

TEST_F(CreditsTest, AnEmptyFileShowsTheBackgroundAndStillCloses) {
    roll.lista = lines({});
    roll.prepare();
    EXPECT_TRUE(runFrames([&] { return roll.frame(); }, [](int n) {
        if (n == 25) plat::headless::pressKey(plat::key::Escape);
    }, 100));
}

}  // namespace
