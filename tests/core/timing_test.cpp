#include <gtest/gtest.h>

#include <cmath>

#include "core/timing.h"
#include "util.h"

namespace {

class FrameTiming : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::useHeadless();
        deltaTime = TDeltaTime();
        deltaTime.SetFPS(60);
        delta = 0;
    }
};

}  // namespace

TEST_F(FrameTiming, DeltaTable) {
    const std::pair<int, float> cases[] = {
        {0, 0.0f},  {1, 0.06f},  {16, 0.96f}, {17, 1.02f}, {33, 1.98f},
        {50, 3.0f}, {100, 6.0f}, {101, 6.0f}, {222, 6.0f}, {1000, 6.0f},   // a tenth of a second at most
    };
    plat::headless::setClock(50000);
    deltaUpdate();
    for (const auto& [ms, expected] : cases) {
        SCOPED_TRACE(ms);
        plat::headless::advanceClock(ms);
        deltaUpdate();
        EXPECT_EQ(deltaTime.ElapsedTime, ms);
        EXPECT_FLOAT_EQ(delta, expected);
    }
    // The worked values that must come out exactly.
    plat::headless::advanceClock(17);
    deltaUpdate();
    EXPECT_EQ(delta, 1.02f);

    deltaTime.SetFPS(30);
    EXPECT_EQ(deltaTime.dDelta, 33.333332f);
    plat::headless::advanceClock(33);
    deltaUpdate();
    EXPECT_EQ(delta, 0.99f);
}

TEST_F(FrameTiming, FirstCallMeasuresFromClockZeroAndCountsATenthAtMost) {
    plat::headless::setClock(12345);
    deltaUpdate();
    EXPECT_EQ(deltaTime.ElapsedTime, 12345);
    EXPECT_FLOAT_EQ(delta, 6.0f);
    EXPECT_EQ(deltaTime.OldTime, 12345);
}

// The game clock runs with the real one while frames come 10 a second or
// more; a longer frame, or a stall, counts a tenth of a second on it, and
// within a frame it never passes the next frame's reading.
TEST_F(FrameTiming, TheGameClockCountsATenthOfASecondAFrameAtMost) {
    const std::pair<int, int> cases[] = {{17, 17}, {33, 33}, {99, 99}, {100, 100},
                                         {101, 100}, {222, 100}, {625, 100}, {2000, 100}};
    plat::headless::setClock(50000);
    deltaUpdate();
    for (const auto& [ms, counts] : cases) {
        SCOPED_TRACE(ms);
        const int64_t before = plat::millisecs();
        int64_t last = before;
        for (int part = 1; part <= 4; ++part) {   // read along the frame, as game code does
            plat::headless::advanceClock(ms / 4 + (part == 4 ? ms % 4 : 0));
            const int64_t now = plat::millisecs();
            EXPECT_GE(now, last);
            EXPECT_LE(now - before, counts);
            last = now;
        }
        deltaUpdate();
        EXPECT_EQ(plat::millisecs() - before, counts);
        EXPECT_FLOAT_EQ(delta, float(counts) / (1000.0f / 60.0f));
    }
    // The real clock runs on for what is timed by the hand, the ear and the net.
    EXPECT_EQ(plat::realMillisecs(), 50000 + 17 + 33 + 99 + 100 + 101 + 222 + 625 + 2000);
}

TEST_F(FrameTiming, SameMillisecondGivesZeroAndFramesAreCounted) {
    plat::headless::setClock(5000);
    deltaUpdate();                            // opens a counting window
    EXPECT_EQ(deltaTime.CheckTime, 6000);
    EXPECT_EQ(deltaTime.FPSCounter, 0);
    deltaUpdate();
    EXPECT_EQ(delta, 0.0f);
    EXPECT_EQ(deltaTime.FPSCounter, 1);
    for (int k = 0; k < 59; ++k) {
        plat::headless::advanceClock(16);
        deltaUpdate();
    }
    EXPECT_EQ(deltaTime.FPSCounter, 60);      // clock at 5944: same window
    plat::headless::setClock(6001);
    deltaUpdate();                            // the next window reports the count
    EXPECT_EQ(deltaTime.FPS(), 60);
    EXPECT_EQ(deltaTime.FPSCounter, 0);
    EXPECT_EQ(deltaTime.CheckTime, 7001);
}

TEST_F(FrameTiming, MetersRegisterThemselves) {
    const size_t before = TDeltaTime::DeltaTList().size();
    auto m = TDeltaTime::Create(30);
    EXPECT_EQ(m->dFps, 30.0f);
    EXPECT_EQ(m->dDelta, 33.333332f);
    EXPECT_EQ(m->OldTime, 0);
    EXPECT_EQ(TDeltaTime::DeltaTList().size(), before + 1);
    m->Destroy();
    EXPECT_EQ(TDeltaTime::DeltaTList().size(), before);
    m.reset();
    EXPECT_EQ(TDeltaTime::DeltaTList().size(), before);
}

namespace {

class Counter : public ::testing::Test {
protected:
    void SetUp() override { delta = 1; }
    void TearDown() override { delta = 0; }
};

}  // namespace

TEST_F(Counter, RisesAndLandsExactlyOnTarget) {
    auto c = createZMCounter(0, 1, 0);
    EXPECT_EQ(c->vSpeed, 0.05f);
    EXPECT_EQ(c->perSin, 0.0f);   // outputs wait for the first update
    EXPECT_EQ(c->perCos, 0.0f);
    for (int k = 1; k <= 19; ++k) {
        c->update();
        EXPECT_LT(c->v, 1.0f) << k;
    }
    c->update();
    EXPECT_EQ(c->v, 1.0f);
    for (int k = 0; k < 5; ++k) c->update();
    EXPECT_EQ(c->v, 1.0f);
    EXPECT_EQ(c->dv, 1.0f);
    EXPECT_EQ(c->perSin, 1.0f);
    EXPECT_NE(c->perCos, 0.0f);   // cos 90 degrees in floating point
    EXPECT_NEAR(c->perCos, 6.123234e-17f, 1e-22f);
}

TEST_F(Counter, FallsToATargetBelowAndScalesWithDelta) {
    auto c = createZMCounter(1, 0.3f, 0);
    delta = 2.5f;
    c->update();
    EXPECT_EQ(c->v, 0.875f);
    for (int k = 0; k < 10; ++k) c->update();
    EXPECT_EQ(c->v, 0.3f);
    c->setSpeed(-0.1f);
    EXPECT_EQ(c->vSpeed, 0.1f);
    c->setStartValue(0.5f);
    c->setValue(0.6f);
    EXPECT_EQ(c->v, 0.5f);
    EXPECT_EQ(c->dv, 0.6f);
}

TEST_F(Counter, BounceModeRunsBetweenZeroAndOne) {
    auto c = createZMCounter(0, 0, 1);
    std::vector<int> flips;
    float lastTarget = c->dv;
    for (int k = 1; k <= 81; ++k) {
        c->update();
        if (c->dv != lastTarget) flips.push_back(k);
        lastTarget = c->dv;
        EXPECT_GE(c->v, 0.0f);
        EXPECT_LE(c->v, 1.0f);
    }
    // The first update finds v = dv = 0; then 20 reference frames each way.
    EXPECT_EQ(flips, (std::vector<int>{1, 21, 41, 61, 81}));

    // An initial target of 5: once there, the target becomes 0, not the start.
    auto five = createZMCounter(4.9f, 5, 1);
    five->update();
    five->update();
    EXPECT_EQ(five->v, 5.0f);
    EXPECT_EQ(five->dv, 0.0f);
    for (int k = 0; k < 200; ++k) five->update();
    for (int k = 0; k < 50; ++k) {
        five->update();
        EXPECT_LE(five->v, 1.0f);
        EXPECT_TRUE(five->dv == 0.0f || five->dv == 1.0f);
    }
}

// At any frame length a counter stops exactly on its target, and a bouncing
// one turns at each end, whether its step lands on the end or passes it.
TEST_F(Counter, EndsAndTurnsExactlyAtEveryFrameLength) {
    for (float d : {1.0f, 1.98f, 3.0f, 5.0f, 6.0f, 120.0f}) {
        SCOPED_TRACE(d);
        delta = d;
        auto rise = createZMCounter(0, 1, 0);
        auto fall = createZMCounter(1, 0.3f, 0);
        for (int k = 0; k < 25; ++k) rise->update(), fall->update();
        EXPECT_EQ(rise->v, 1.0f);
        EXPECT_EQ(rise->perSin, 1.0f);
        EXPECT_EQ(fall->v, 0.3f);
        auto bounce = createZMCounter(0, 1, 1);
        int turns = 0;
        for (int k = 0; k < 100; ++k) {
            const float end = bounce->dv;
            bounce->update();
            if (bounce->dv != end) {
                ++turns;
                EXPECT_EQ(bounce->v, end);
            }
            ASSERT_GE(bounce->v, 0.0f);
            ASSERT_LE(bounce->v, 1.0f);
        }
        EXPECT_GE(turns, 4);
    }
}
