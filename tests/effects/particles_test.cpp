// Particle timing, easing, route and drawing; the caption, score, number and
// fragment kinds; the particle table.
#include "effects_fixture.h"

#include "app/folders.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

using plat::headless::DrawCall;

class Particles : public EffectsFixture {};

TEST_F(Particles, LifeRunsFromTheFirstUpdateAndEndsOnTheUpdateAfterItsLength) {
    TParticle::img = {picture(8, 8)};
    // The checks below show the order of the arguments: kind, start (100, 200), end (300, 400),
    // control point (200, 300), colour, alpha from 1 to 0, scale from 1 to 3, angle from 0 to 0,
    // blend 4, delay -50 and life 500. The negative delay means the particle is ready at the first
    // update.
    auto p = createParticle(0, 100, 200, 300, 400, 200, 300, nullptr, 1, 0, 1, 3, 0, 0, 4, -50, 500);
    advance(1000);   // the first update starts the life, however late it comes
    _updateParticles();
    EXPECT_EQ(p->lifePer, 0);
    EXPECT_EQ(p->x, 100);
    EXPECT_EQ(p->y, 200);
    EXPECT_EQ(p->a, 1);
    advance(250);
    _updateParticles();
    // 250 of 500 ms gives 0.5, so the alpha is half way from 1 to 0 and the scale is 1 + 0.5 * (3
    // - 1) = 2.
    EXPECT_FLOAT_EQ(p->lifePer, 0.5f);
    EXPECT_FLOAT_EQ(p->x, 200);   // control point in the middle: a straight, even flight
    EXPECT_FLOAT_EQ(p->a, 0.5f);
    EXPECT_FLOAT_EQ(p->s, 2);
    advance(250);
    _updateParticles();
    EXPECT_EQ(p->lifePer, 1);
    // At exactly 500 ms the particle is still in the list, standing at its end values. It leaves
    // on the next update, here 1 ms later.
    EXPECT_EQ(particlesList->size(), 1u);
    EXPECT_EQ(p->x, 300);
    EXPECT_EQ(p->a, 0);
    advance(1);
    _updateParticles();
    EXPECT_TRUE(particlesList->empty());
}

TEST_F(Particles, AWaitingParticleNeitherMovesNorDraws) {
    TParticle::img = {picture(8, 8)};
    auto p = createParticle(0, 10, 10, 50, 10, 30, 10, nullptr, 1, 0, 1, 1, 0, 0, 4, 1000, 500);
    // Five steps of 199 ms add up to 995, just short of the delay of 1000. Until then bornTime and
    // the position keep their zero values, so x reads 0 and not the start of 10.
    for (int i = 0; i < 5; ++i) {
        advance(199);
        _updateParticles();
        _drawParticles();
    }
    EXPECT_EQ(p->bornTime, 0);
    EXPECT_EQ(p->x, 0);
    EXPECT_TRUE(imageDraws().empty());
    // This brings the total to exactly 1000 ms, which is enough to start the life; the particle
    // jumps to its start and can be drawn.
    advance(5);
    _updateParticles();
    EXPECT_EQ(p->bornTime, now());
    EXPECT_EQ(p->x, 10);
    _drawParticles();
    EXPECT_EQ(imageDraws().size(), 1u);
}

TEST_F(Particles, TwoEndingInOneUpdateLeaveAndTheRestStillMove) {
    // The two short-lived particles are neighbours, and c follows them. If removing one during the
    // update made the walk skip its successor, b would stay in the list or c would miss its move.
    auto a = createParticle(0, 0, 0, 0, 0, 0, 0, nullptr, 1, 0, 1, 1, 0, 0, 4, 0, 10);
    auto b = createParticle(0, 0, 0, 0, 0, 0, 0, nullptr, 1, 0, 1, 1, 0, 0, 4, 0, 10);
    auto c = createParticle(0, 0, 0, 100, 0, 50, 0, nullptr, 1, 0, 1, 1, 0, 0, 4, 0, 100);
    _updateParticles();
    advance(50);
    _updateParticles();
    EXPECT_EQ(particlesList->size(), 1u);
    // c has lived 50 of its 100 ms, so it is half way from 0 to 100, moved by the same update that
    // dropped a and b.
    EXPECT_FLOAT_EQ(c->x, 50);
    clearParticles();
    _drawParticles();
    EXPECT_TRUE(imageDraws().empty());
}

TEST_F(Particles, DrawSetsTheStateItNeedsAndMissingPicturesDrawNothing) {
    auto img = picture(8, 8);
    TParticle::img = {img, nullptr};
    // Alpha and scale have equal start and end values, which leaves the angle as the only thing
    // that changes: 30 + 0.5 * (90 - 30) = 60 after 50 of 100 ms.
    auto p = createParticle(0, 10, 20, 10, 20, 10, 20, createRGB(10, 20, 30), 0.5f, 0.5f, 2, 2, 30, 90, 3, 0, 100);
    auto white = createParticle(0, 0, 0, 0, 0, 0, 0, nullptr, 1, 1, 1, 1, 0, 0, 4, 0, 100);
    createParticle(1, 0, 0, 0, 0, 0, 0, nullptr, 1, 1, 1, 1, 0, 0, 4, 0, 100);   // empty slot
    createParticle(9, 0, 0, 0, 0, 0, 0, nullptr, 1, 1, 1, 1, 0, 0, 4, 0, 100);   // outside the table
    _updateParticles();
    advance(50);
    _updateParticles();
    _drawParticles();
    auto d = imageDraws();
    // Four particles live, but two of them have no picture: kind 1 has an empty slot and kind 9
    // lies past the end of a table of two. Both are passed over, and the draws keep the order of
    // creation.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].image, img.get());
    EXPECT_EQ(d[0].blend, plat::Blend::Alpha);
    EXPECT_EQ(d[0].r, 10);
    EXPECT_EQ(d[0].b, 30);
    EXPECT_FLOAT_EQ(d[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(d[0].scaleX, 2);
    EXPECT_FLOAT_EQ(d[0].rotation, 60);   // turning half way from 30 to 90
    // Blend 4 comes out as Light and blend 3 as Alpha. A particle without a colour must set full
    // white itself, or it would take on the tint of the one drawn before it.
    EXPECT_EQ(d[1].blend, plat::Blend::Light);
    EXPECT_EQ(d[1].g, 255);
}

TEST_F(Particles, GlyphEntriesOfScoresAndNumbers) {
    // tab lists indexes into the glyph pictures. With plus set, entry 10 leads the digits, so 50
    // becomes 10, 5, 0. A negative value is covered as well: -5 becomes 10, 0, 5.
    struct Case { int value; bool plus; std::vector<int> tab; };
    const Case cases[] = {
        {50, true, {10, 5, 0}}, {0, true, {10, 0}}, {-5, true, {10, 0, 5}},
        {12, false, {1, 2}}, {7, false, {7}},
    };
    for (const Case& c : cases) {
        // Both kinds are called through the score type, so the number kind has to override
        // przeliczWpis to leave out the leading entry 10.
        std::shared_ptr<TScoreParticle> p = c.plus ? std::make_shared<TScoreParticle>()
                                                   : std::make_shared<TNumberAndTextParticle>();
        p->przeliczWpis(c.value);
        EXPECT_EQ(p->tab, c.tab) << c.value;
    }
}

TEST_F(Particles, ScoreRowIsCentredWithOverlappingGlyphs) {
    for (int i = 0; i < 11; ++i) TScoreParticle::textImg[size_t(i)] = picture(40, 50);
    // A value of 50 makes three glyphs. Each moves the pen by 40 * 0.65 * 0.65 = 16.9 px, so the
    // row is 50.7 px wide and begins 25.35 px left of x. A glyph is drawn at scale 0.65, 26 px
    // wide, which is more than its step and makes neighbours overlap.
    auto p = createScoreParticle(50, 100, 200, nullptr, -1);
    _updateParticles();
    EXPECT_NEAR(p->countWidth(), 50.7f, 1e-4);
    _drawParticles();
    auto d = imageDraws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].image, TScoreParticle::textImg[10].get());
    EXPECT_NEAR(d[0].x, 100 - 25.35f, 1e-3);
    EXPECT_NEAR(d[1].x - d[0].x, 16.9f, 1e-3);
    EXPECT_NEAR(d[2].x - d[1].x, 16.9f, 1e-3);
    EXPECT_FLOAT_EQ(d[0].scaleX, 0.65f);
    EXPECT_EQ(d[0].y, 200);
    // The whole life passes in one step, so the row stands at its end: 40 px higher and fully
    // transparent. It is still in the list and still issues its draws, which the last check relies
    // on.
    advance(3000);
    _updateParticles();
    EXPECT_EQ(p->y, 160);
    EXPECT_EQ(p->a, 0);
    // A missing glyph is skipped and moves the pen on by nothing.
    TScoreParticle::textImg[5] = nullptr;
    // Drops the three draws made earlier, so that the count below covers the second drawing alone.
    plat::headless::clearDrawLog();
    _drawParticles();
    // The row is 10, 5, 0, and without the picture for 5 two glyphs remain.
    EXPECT_EQ(imageDraws().size(), 2u);
}

TEST_F(Particles, NumberAndCaptionRunsRightOfItsCentre) {
    for (int i = 0; i < 10; ++i) TScoreParticle::textImg[size_t(i)] = picture(40, 50);
    TTextParticle::txtIMg[9] = picture(200, 60);
    // The digits 1 and 2 are followed by caption 9. The row starts left of x by half its width at
    // scale 1, while the pen steps at scale 2, so the whole runs out to the right of 300.
    auto p = createNumberAndTextParticle2(12, 9, 300, 300);
    _updateParticles();
    EXPECT_EQ(p->s, 2);
    _drawParticles();
    auto d = imageDraws();
    ASSERT_EQ(d.size(), 3u);
    // Two digits of 16.9 px each make half a row of 16.9, and the step is 33.8. The digits
    // therefore stand at 283.1 and 316.9, and the caption at 350.7 + 100 = 450.7.
    float half = 2 * 40 * 0.65f * 0.65f / 2;   // half the unscaled row
    float step = 40 * 0.65f * 0.65f * 2;
    EXPECT_NEAR(d[0].x, 300 - half, 1e-3);
    EXPECT_NEAR(d[1].x, 300 - half + step, 1e-3);
    EXPECT_EQ(d[2].image, TTextParticle::txtIMg[9].get());
    EXPECT_NEAR(d[2].x, 300 - half + 2 * step + 100, 1e-3);
}

TEST_F(Particles, CaptionWobblesFromTallToPlain) {
    TTextParticle::txtIMg[5] = picture(100, 40);
    auto p = createTextParticle(5, 512, 384);
    ASSERT_TRUE(p);
    // A caption waits 250 ms before it starts, so the next update falls exactly on its start,
    // where the height is stretched to 1.2 and the width is plain.
    EXPECT_EQ(p->startTime, now() + 250);
    advance(250);
    _updateParticles();
    _drawParticles();
    advance(2000);
    _updateParticles();
    _drawParticles();
    auto d = imageDraws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_FLOAT_EQ(d[0].scaleX, 1);
    EXPECT_FLOAT_EQ(d[0].scaleY, 1.2f);
    EXPECT_FLOAT_EQ(d[1].scaleX, 1);
    EXPECT_FLOAT_EQ(d[1].scaleY, 1);
    // By 2000 ms after its start the caption has risen 80 px, and both scales are back at 1.
    EXPECT_EQ(d[1].y, 384 - 80);
}

TEST_F(Particles, PraiseIsNotShownNearAnotherCaption) {
    // n is the caption asked for at (300, 300), ox and oy are where a score already stands, and
    // made tells whether a caption comes back or a null reference.
    struct Case { int n; float ox, oy; bool made; };
    const Case cases[] = {
        {0, 350, 360, false},   // 78.1 px away
        {3, 390, 300, true},    // exactly 90 px
        {0, 300, 300, false},
        {5, 300, 300, true},    // level won is never held back
        {8, 300, 300, true},
    };
    for (const Case& c : cases) {
        // Fresh lists for each case, since a caption left over from the case before would itself
        // count as a near neighbour.
        createEffectLists();
        auto other = createScoreParticle(10, c.ox, c.oy, nullptr, -1);
        _updateParticles();   // the score stands at its start now
        EXPECT_EQ(createTextParticle(c.n, 300, 300) != nullptr, c.made) << c.n << " " << c.ox << "," << c.oy;
        // A refused caption must not enter the list either, so just the score remains.
        EXPECT_EQ(particlesList->size(), c.made ? 2u : 1u);
    }
    // A caption asked for just before still waits at (0, 0).
    createEffectLists();
    ASSERT_TRUE(createTextParticle(1, 300, 300));
    // 100 ms is less than the 250 ms wait, so caption 1 has not taken its place yet. Measured from
    // (0, 0) it is about 424 px away, far beyond the limit of 90, and caption 2 is made.
    advance(100);
    _updateParticles();
    EXPECT_TRUE(createTextParticle(2, 300, 300));
}

TEST_F(Particles, FloorFragmentsCoverTheTileAndFallApart) {
    TPlateParticle::image[1] = picture(7, 7, 36);
    // The kind passed in is one higher than the picture index: 2 selects image 1, which the check
    // on n confirms.
    createPlateParticles(2, 200, 300, 56, 56);
    auto all = particlesList->items();
    ASSERT_EQ(all.size(), 36u);
    for (size_t i = 0; i < all.size(); ++i) {
        auto* f = dynamic_cast<TPlateParticle*>(all[i].get());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->frame, int(i));
        EXPECT_EQ(f->n, 1);
        // The 36 fragments form 6 by 6 cells of 7 px. The first stands 21 px left of and above
        // (200, 300), at (179, 279), and the last is 5 * 7 = 35 px further on, at (214, 314).
        EXPECT_GE(f->x1, 179);
        EXPECT_LE(f->x1, 214);
        EXPECT_GE(f->y1, 279);
        EXPECT_LE(f->y1, 314);
        // The end lies below the start, as y grows downwards.
        EXPECT_GT(f->y2, f->y1);
    }
    auto* seventh = dynamic_cast<TPlateParticle*>(all[7].get());
    // Index 7 is one cell along and one cell down: 179 + 7 = 186 and 279 + 7 = 286. Its picture
    // cell has to match, or the tile would look scrambled before it falls.
    EXPECT_EQ(seventh->x1, 186);
    EXPECT_EQ(seventh->y1, 286);
    _updateParticles();
    _drawParticles();
    auto d = imageDraws();
    ASSERT_EQ(d.size(), 36u);
    EXPECT_EQ(d[7].cell, 7);
}

TEST_F(Particles, BurstMakersDifferOnlyWhereTheyShould) {
    // radius is the distance from the start (50, 60) to the end point. The direction is left open,
    // so the test checks the distance and not the coordinates.
    struct Case {
        const char* name;
        std::function<TParticleRef()> make;
        int life; int blend; float startS; float radius; int image;   // image -1: either spark
    };
    auto c = createRGB(1, 2, 3);
    const Case cases[] = {
        {"destroy", [&] { return createChipDestroyParticle(50, 60, c, 0); }, 500, 4, 0.5f, 24, -1},
        {"no light", [&] { return createChipDestroyParticleNOLIGHT(50, 60, c, 0); }, 500, 3, 0.5f, 24, -1},
        {"1", [&] { return createChipDestroyParticle1(50, 60, c, 0); }, 300, 4, 0.5f, 24, -1},
        {"2", [&] { return createChipDestroyParticle2(50, 60, c, 0); }, 600, 4, 0.5f, 24, -1},
        {"3", [&] { return createChipDestroyParticle3(50, 60, c, 0); }, 200, 4, 1, 24, 1},
        {"4", [&] { return createChipDestroyParticle4(50, 60, c, 0); }, 300, 4, 1, 24, 1},
        {"5", [&] { return createChipDestroyParticle5(50, 60, c, 0); }, 500, 4, 0.5f, 25, -1},
        {"power-up", [&] { return createPowerUpActivateParticle(50, 60, c, 0); }, 500, 4, 0.5f, 36, -1},
    };
    for (const Case& k : cases) {
        auto p = k.make();
        EXPECT_EQ(p->lifeTime, k.life) << k.name;
        EXPECT_EQ(p->blend, k.blend) << k.name;
        EXPECT_EQ(p->startS, k.startS) << k.name;
        // No update has run yet, so the makers of bursts put the particle at its start themselves.
        // One made by createParticle alone reads 0 until its life begins.
        EXPECT_EQ(p->x, 50) << k.name;
        EXPECT_NEAR(std::hypot(p->x2 - 50, p->y2 - 60), k.radius, 1e-3) << k.name;
        EXPECT_FLOAT_EQ(p->mx, (p->x1 + p->x2) / 2) << k.name;
        if (k.image >= 0) EXPECT_EQ(p->n, k.image) << k.name;
        else EXPECT_TRUE(p->n == 0 || p->n == 1) << k.name;
    }
    // The control point is the middle in whole pixels, cut towards zero: 5 / 2 gives 2 and -5 / 2
    // gives -2.
    auto fire = createChipFireParticle(0, 0, 5, -5, 0);
    EXPECT_EQ(fire->mx, 2);
    EXPECT_EQ(fire->my, -2);
    EXPECT_EQ(fire->n, 2);
    // One blast adds two particles and returns the second. The first, with blend 3, is therefore
    // the last but one in the list. A missing colour is filled in as white.
    auto blast = createBigBlastParticle(10, 20, 0, nullptr);
    auto items = particlesList->items();
    auto first = items[items.size() - 2];
    EXPECT_EQ(first->blend, 3);
    EXPECT_EQ(blast->blend, 4);
    EXPECT_EQ(blast->rgb->g, 255);
    EXPECT_EQ(blast->startA, 0.7f);
    EXPECT_EQ(createNumberParticle(), nullptr);
}

TEST_F(Particles, TheTableReadsItsLastIndexAndNamesMissingPicturesOnce) {
    namespace fs = std::filesystem;
    std::string saved = bdir;
    fs::path dir = fs::temp_directory_path() / ("fx-table-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "gfx");
    plat::savePixmapPNG(*plat::createPixmap(4, 4, 0xffffffffu), (dir / "gfx/a.png").string());
    bdir = dir.string() + "/";
    // i is the last index and not a count, so 0 gives a table of one entry and 2 gives a table of
    // three.
    std::ofstream(dir / "data/particles.dat") << "particles {\n\ti = 0\n\tp0 = \"gfx/a.png\"\n}\n";
    TParticle::setup();
    EXPECT_EQ(TParticle::img.size(), 1u);
    EXPECT_TRUE(TParticle::img[0]);
    std::ofstream(dir / "data/particles.dat") << "particles {\n\ti = 2\n\tp0 = \"gfx/a.png\"\n\tp2 = \"gfx/none.png\"\n}\n";
    // Capture starts after the first setup, so the expected text comes from the second table
    // alone. There p1 is left out and stays silent, while p2 names a file that does not exist.
    testing::internal::CaptureStdout();
    TParticle::setup();
    // A kind the table leaves out is no picture missing; a file not the game's own is named, in no box.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Particle picture gfx/none.png cannot be read\n");
    // An assertion that stops the test, because the lines after it index the table up to 2.
    ASSERT_EQ(TParticle::img.size(), 3u);
    EXPECT_TRUE(TParticle::img[0]);
    EXPECT_FALSE(TParticle::img[1]);
    EXPECT_FALSE(TParticle::img[2]);
    testing::internal::CaptureStdout();
    TParticle::setup();   // read again, as the loading screen does: named once, no box
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(plat::headless::messages().empty());
    bdir = saved;
    fs::remove_all(dir);
}

TEST_F(Particles, MissingKindPicturesDrawNothingAndAreReportedOnce) {
    std::string saved = bdir;
    bdir = "/nonexistent-folder/";
    testing::internal::CaptureStdout();
    TTextParticle::setup();
    // The second setup finds the same files missing, and the count of lines below proves that it
    // prints nothing new.
    TTextParticle::setup();
    setupFireWorks();
    std::string printed = testing::internal::GetCapturedStdout();
    bdir = saved;
    EXPECT_NE(printed.find("Effect picture missing: /nonexistent-folder/gfx/captions/"), std::string::npos);
    size_t lines = size_t(std::count(printed.begin(), printed.end(), '\n'));
    EXPECT_EQ(lines, 12u);   // ten captions and two sparks, once each
    createTextParticle(5, 100, 100);
    createFireWork(0, 0, 0, 0, nullptr);
    // Long enough to pass the caption's wait of 250 ms, so the caption is live and the empty log
    // is due to its missing picture.
    advance(300);
    _updateParticles();
    _drawParticles();
    _drawFireWorks();
    EXPECT_TRUE(imageDraws().empty());
}
