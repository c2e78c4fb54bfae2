/*
 * Checks that FMLoadImageFont loads once for a path and size and then answers from the global
 * TMyFont::listaFontow, failures included. That list outlives a test, so the fixture empties it
 * before and after. The fixture also copies one installed font into a scratch folder under two
 * names, and the tests step into that folder first because the paths they ask for are relative.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/fontcache.h"
#include "util.h"

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontCache : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::useHeadless();
        TMyFont::listaFontow.clear();
        // A skip in SetUp keeps the test body from running, so a machine without this font reports
        // a skip and not a failure.
        if (!std::filesystem::exists(kFontFile)) GTEST_SKIP() << "no DejaVu font installed";
        std::filesystem::create_directories(dir.file("gfx/fonts"));
        std::filesystem::copy_file(kFontFile, dir.file("gfx/fonts/A.ttf"));
        // B has the same bytes as A, so the entry it gets of its own can only come from its path.
        std::filesystem::copy_file(kFontFile, dir.file("gfx/fonts/B.ttf"));
    }
    void TearDown() override { TMyFont::listaFontow.clear(); }
    coretest::ScratchDir dir;
};

}  // namespace

TEST_F(FontCache, OneLoadPerPathIgnoringCaseAndSize) {
    plat::DirGuard in(dir.path());
    auto a20 = FMLoadImageFont("gfx/fonts/A.ttf", 20);
    ASSERT_TRUE(a20);
    EXPECT_EQ(a20->size, 20);
    EXPECT_EQ(FMLoadImageFont("GFX/FONTS/a.TTF", 20), a20);
    ASSERT_EQ(TMyFont::listaFontow.size(), 1u);
    EXPECT_EQ(TMyFont::listaFontow[0]->url, "gfx/fonts/A.ttf");   // as first written

    auto a12 = FMLoadImageFont("gfx/fonts/A.ttf", 12);
    ASSERT_TRUE(a12);
    EXPECT_NE(a12, a20);
    EXPECT_EQ(TMyFont::listaFontow.size(), 2u);

    // Another spelling of the same file is another key.
    auto dotted = FMLoadImageFont("./gfx/fonts/A.ttf", 20);
    EXPECT_NE(dotted, a20);
    EXPECT_EQ(TMyFont::listaFontow.size(), 3u);

    // Interleaved requests keep returning the same objects.
    auto b20 = FMLoadImageFont("gfx/fonts/B.ttf", 20);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(FMLoadImageFont("gfx/fonts/b.ttf", 20), b20);
        EXPECT_EQ(FMLoadImageFont("gfx/fonts/A.ttf", 12), a12);
        EXPECT_EQ(FMLoadImageFont("gfx/fonts/A.TTF", 20), a20);
    }
    // Four keys: A at 20, A at 12, the dotted A at 20 and B at 20. The nine requests in the loop
    // added none.
    EXPECT_EQ(TMyFont::listaFontow.size(), 4u);
}

TEST_F(FontCache, MissingFileIsTriedOnceAndStaysNone) {
    plat::DirGuard in(dir.path());
    EXPECT_FALSE(FMLoadImageFont("gfx/fonts/missing.ttf", 20));
    ASSERT_EQ(TMyFont::listaFontow.size(), 1u);
    EXPECT_FALSE(TMyFont::listaFontow[0]->font);
    // Even when the file appears later, the cached failure answers.
    std::filesystem::copy_file(kFontFile, dir.file("gfx/fonts/missing.ttf"));
    EXPECT_FALSE(FMLoadImageFont("gfx/fonts/missing.ttf", 20));
    EXPECT_EQ(TMyFont::listaFontow.size(), 1u);
    // Size 21 is a new key, so the disk is tried again and the file is found.
    EXPECT_TRUE(FMLoadImageFont("gfx/fonts/missing.ttf", 21));
}
