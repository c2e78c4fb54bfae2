// The effects plugged into their seams, and every picture and font they load
// present in the assembled resource folder.
#include "effects_fixture.h"

#include "app/folders.h"
#include "app/loading.h"
#include "core/txtfile.h"

class Wiring : public EffectsFixture {};

TEST_F(Wiring, TheBoardTheEngineAndTheLoadingStepsReachTheEffects) {
    // The hooks are static and outlast a test. They are emptied first so that the check below sees
    // what wireEffects sets, and emptied again at the end for the tests that follow.
    TLoadingScreen::hooks = TLoadingHooks();
    wireEffects();
    board({"12", "34"});
    auto chip = at(0, 0)->chip;
    chip->generateDestroyParticlesNormal(0);
    EXPECT_EQ(particlesList->size(), 63u);
    chip->giveScore();
    // New particles are appended, so the score just given is the last one in the list. The cast
    // proves its kind, because the list holds base references.
    EXPECT_TRUE(std::dynamic_pointer_cast<TScoreParticle>(particlesList->items().back()));
    at(1, 1)->chip->vanish();
    EXPECT_EQ(odpady->size(), 1u);
    // The engine asks for the number of pieces of debris through a hook, and the answer has to
    // agree with the list that vanish() has just added to.
    EXPECT_EQ(engineHooks().debrisCount(), 1);
    // The hook returns the engine's own ghost type; the cast shows that the object behind it is
    // the one from the effects.
    TGhostRef g = engineHooks().createChipFantom(at(0, 1)->chip);
    EXPECT_TRUE(std::dynamic_pointer_cast<TChipFantom>(g));
    EXPECT_EQ(chipFantoms->size(), 1u);
    engineHooks().createNumberAndTextParticle2(5, 9, 100, 100);
    EXPECT_TRUE(std::dynamic_pointer_cast<TNumberAndTextParticle>(particlesList->items().back()));
    boardEffects().createFlyingTile(at(0, 1));
    EXPECT_TRUE(at(0, 1)->flying());
    const TLoadingHooks& l = TLoadingScreen::hooks;
    EXPECT_TRUE(l.setupParticles && l.particleSetup && l.setupNapisy && l.setupFireWorks);
    TLoadingScreen::hooks = TLoadingHooks();
}

class EffectsContent : public EffectsFixture {
protected:
    // bdir and lang are globals read by the loaders, so their old values are kept here and put
    // back in TearDown.
    std::string savedBdir, savedLang;
    void SetUp() override {
        EffectsFixture::SetUp();
        savedBdir = bdir;
        savedLang = lang;
        // The slash is needed because relative names such as gfx/captions are appended directly.
        bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
        lang = "eng";
    }
    void TearDown() override {
        bdir = savedBdir;
        lang = savedLang;
        EffectsFixture::TearDown();
    }
};

TEST_F(EffectsContent, EveryPictureAndFontTheEffectsLoadIsThere) {
    // The loaders print a line for a missing picture, so empty output is the first sign that the
    // folder is complete.
    testing::internal::CaptureStdout();
    setupParticles();
    setupNapisy();
    setupFireWorks();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(plat::headless::messages().empty());
    ASSERT_EQ(TParticle::img.size(), 8u);
    for (size_t k = 0; k < 8; ++k) EXPECT_TRUE(TParticle::img[k]) << k;
    for (size_t k = 0; k < 10; ++k) {
        EXPECT_TRUE(TTextParticle::txtIMg[k]) << TTextParticle::captionFiles[k];
        EXPECT_TRUE(TScoreParticle::textImg[k]) << k;
        EXPECT_TRUE(TNumberParticle::textImg[k]) << k;
    }
    // Entry 10 leads a score row and is checked for the score glyphs alone; for the number glyphs
    // the loop above covers the ten digits.
    EXPECT_TRUE(TScoreParticle::textImg[10]);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(TPlateParticle::image[size_t(k)]);
        EXPECT_EQ(TPlateParticle::image[size_t(k)]->cells, 36);
        EXPECT_EQ(TPlateParticle::image[size_t(k)]->width, 7);
    }
    EXPECT_TRUE(TFireWork::img[0] && TFireWork::img[1]);
    // A chain length is drawn at scale 2: the caption after it must clear the last digit.
    float digit = float(TScoreParticle::textImg[9]->width), scale = 2 * TScoreParticle::mn;
    float digitRight = -digit * TScoreParticle::mn * TScoreParticle::mn * 2 + digit * scale / 2;
    float captionLeft = 100 - float(TTextParticle::txtIMg[9]->width) * scale / 2;
    EXPECT_GE(captionLeft, digitRight);
    EXPECT_TRUE(TFlyingNapis::font[0] && TFlyingNapis::font[1]);
    // Every picture ends up on one sheet, keeping its size and centre.
    auto sheet = TParticle::img[0]->sheet;
    EXPECT_LE(sheet->height, 1024) << sheet->width << "x" << sheet->height;   // within any GL 3.3 limit
    for (auto& img : fx::loadedPictures()) {
        EXPECT_EQ(img->sheet, sheet) << img->source;
        EXPECT_EQ(img->handleX, float(img->width) / 2) << img->source;
    }
    // The file is loaded afresh for its true width, which also ties caption 0 to excellent.png in
    // the chosen language.
    EXPECT_EQ(TTextParticle::txtIMg[0]->width, plat::loadImage(bdir + "gfx/captions/eng/excellent.png")->width);
}

TEST_F(EffectsContent, PackedPicturesKeepTheirPixels) {
    // Read straight from the file as the reference, apart from the glyph that gets packed.
    auto original = plat::loadPixmap(bdir + "gfx/particles/cyfry/7.png");
    ASSERT_TRUE(original);
    TScoreParticle::setup();
    fx::packPictures();
    auto& glyph = *TScoreParticle::textImg[7];
    auto pos = glyph.cellPos[0];
    // cellPos gives the corner of the glyph on the sheet, so each pixel is compared at that
    // offset. The first difference ends the test and spares a line for every pixel.
    for (int y = 0; y < original->height; ++y)
        for (int x = 0; x < original->width; ++x)
            ASSERT_EQ(glyph.sheet->at(pos.x + x, pos.y + y), original->at(x, y)) << x << "," << y;
}
