// Fireworks, flying big captions and the rising captions nothing makes.
#include "effects_fixture.h"

#include <cmath>

// Checks sparks and captions frame by frame. A spark moves by its speed, gains downward speed and
// turns on each update; once the clock passes its time it also fades, and it leaves the list when
// its alpha drops below zero. A caption waits for its delay, then enters, drifts and flies out
// before it leaves its list. Fonts and spark pictures are static and emptied by the fixture, so a
// test that looks at drawing must set them first.
class Fireworks : public EffectsFixture {};

TEST_F(Fireworks, ABlastIsARingOf120SparksAroundItsCentre) {
    createFireWorksBlast(100, 30);
    auto sparks = TFireWork::fireworksList->items();
    ASSERT_EQ(sparks.size(), 120u);
    for (size_t i = 0; i < sparks.size(); ++i) {
        auto& f = *sparks[i];
        // Sparks are expected in the order they were made, 3 degrees apart: the first at 1, the
        // last at 1 + 3 * 119 = 358.
        float angle = 1 + 3 * float(i);
        float speed = std::hypot(f.ax, f.ay);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LT(speed, 3.0f + 1e-4f);
        EXPECT_NEAR(f.ax / speed, std::cos(angle * 3.14159265358979 / 180), 1e-4);
        EXPECT_NEAR(f.ay / speed, std::sin(angle * 3.14159265358979 / 180), 1e-4);
        EXPECT_LE(std::fabs(f.x - 100), 5);
        EXPECT_LE(std::fabs(f.y - 30), 5);
        // time is the moment the fade may begin, one to two seconds after the blast.
        EXPECT_GE(f.time, now() + 1000);
        EXPECT_LE(f.time, now() + 2000);
        EXPECT_GE(f.ady, 0.03f);
        EXPECT_LT(f.ady, 0.05f);
    }
}

TEST_F(Fireworks, SparksFlyThenFadeAndLeaveOnlyBelowZero) {
    TFireWork::img[0] = picture(8, 8);
    auto f = createFireWork(50, 60, 2, -1, createRGB(9, 8, 7));
    f->time = now();
    // A quarter is exact in binary, so ay can be compared without a tolerance: -1 + 0.25 = -0.75.
    // The y of 59 shows that the move uses the speed from before this gain.
    f->ady = 0.25f;
    _updateFireWorks();
    EXPECT_EQ(f->x, 52);
    EXPECT_EQ(f->y, 59);
    EXPECT_EQ(f->ay, -0.75f);
    EXPECT_EQ(f->rot, 3);
    EXPECT_EQ(f->a, 1);   // the clock equals its time: not fading yet
    advance(1);
    // This is exactly one frame's fade, so the next update lands on 0 and not below it.
    f->a = 0.002f;
    _updateFireWorks();
    EXPECT_EQ(f->a, 0);
    EXPECT_EQ(TFireWork::fireworksList->size(), 1u);   // exactly 0 stays a frame
    _drawFireWorks();
    auto d = imageDraws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].blend, plat::Blend::Light);
    EXPECT_EQ(d[0].r, 9);
    EXPECT_EQ(d[0].rotation, 6);
    _updateFireWorks();
    EXPECT_TRUE(TFireWork::fireworksList->empty());
}

TEST_F(Fireworks, AFullFadeTakes500Frames) {
    auto f = createFireWork(0, 0, 0, 0, nullptr);
    f->time = now() - 1;
    int frames = 0;
    while (!TFireWork::fireworksList->empty() && frames < 1000) {
        _updateFireWorks();
        ++frames;
    }
    // Alpha falls by 0.002 a frame, so 500 frames bring it from 1 to about 0 and one more takes it
    // below; float rounding can shift that by a frame.
    EXPECT_NEAR(frames, 501, 1);
}

class Captions : public EffectsFixture {};

TEST_F(Captions, PhasesEnterDriftAndFlyOutIn140Frames) {
    TFlyingNapis::font = {plat::headless::makeFixedFont(10, 20), plat::headless::makeFixedFont(20, 40)};
    auto c = createFlyingNapis("Swap", 1, -300, 280, 312, createRGB(255, 255, 255), 1, 1000);
    auto lvl = createFlyingNapis("Level 7", 2, 1300, 460, 612, nullptr, -1, 1000);
    auto still = createFlyingNapis("X", 0, 400, 100, 900, nullptr, 0, 0);
    // The font number is not an index: 1 takes the second font, 2 takes the first.
    EXPECT_EQ(c->myFont, TFlyingNapis::font[1]);
    EXPECT_EQ(lvl->myFont, TFlyingNapis::font[0]);
    _updateFlyingNapisy();
    EXPECT_EQ(c->x, -300);   // waits for its delay
    EXPECT_EQ(still->state, "BEGIN");
    advance(1000);
    // Frames of each phase, and where the two captions stand at its end. The
    // steps add up in floats, so a phase may take one frame more.
    struct Step { const char* state; int frames; float cx; float lx; };
    // Side 1 drifts right and side -1 mirrors it, 2 pixels a frame: 312 + 200 = 512 and 612 - 200
    // = 412. The way out adds 600 more, to 1112 and -188.
    const Step steps[] = {{"BEGIN", 20, 312, 612}, {"SLOW-MODE", 100, 512, 412}};
    for (const Step& s : steps) {
        int frames = 0;
        while (c->state == s.state && frames < 500) _updateFlyingNapisy(), ++frames;
        EXPECT_NEAR(frames, s.frames, 1) << s.state;
        EXPECT_NEAR(c->x, s.cx, 1e-3);
        EXPECT_NEAR(lvl->x, s.lx, 1e-3);
        EXPECT_EQ(still->state, c->state);
    }
    EXPECT_EQ(still->x, 400);   // side 0 stays put but lives as long
    int frames = 0;
    while (!flyingNapisy->empty() && frames < 500) _updateFlyingNapisy(), ++frames;
    EXPECT_NEAR(frames, 20, 1);
    EXPECT_NEAR(c->x, 1112, 1e-2);
    EXPECT_NEAR(lvl->x, -188, 1e-2);
}

TEST_F(Captions, TextAndShadowShareOneRoundedHalfWidth) {
    TFlyingNapis::font = {plat::headless::makeFixedFont(11, 21), nullptr};
    auto c = createFlyingNapis("abc", 0, 500, 300, 600, createRGB(1, 2, 3), 1, 0);
    c->draw();   // alpha 0 at the start of BEGIN, drawn all the same
    // Ten updates stop halfway through BEGIN, where alpha is above 0; at 0 the check of the
    // shadow's half alpha would hold whatever the factor.
    for (int i = 0; i < 10; ++i) _updateFlyingNapisy();
    plat::headless::clearDrawLog();
    c->draw();
    auto d = textDraws();
    // The shadow is logged first, so the text lies over it.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].x, c->x - 16);   // 33 / 2 rounded toward zero
    EXPECT_EQ(d[1].y, 300 - 10);
    EXPECT_EQ(d[0].x - d[1].x, 5);
    EXPECT_EQ(d[0].y - d[1].y, 5);
    EXPECT_EQ(d[0].r, 0);
    EXPECT_NEAR(d[0].alpha, 0.5f * d[1].alpha, 1e-6);
    EXPECT_EQ(d[1].b, 3);
    // Without its font a caption draws nothing.
    auto none = createFlyingNapis("abc", 1, 500, 300, 600, nullptr, 1, 0);
    plat::headless::clearDrawLog();
    none->draw();
    EXPECT_TRUE(textDraws().empty());
}
