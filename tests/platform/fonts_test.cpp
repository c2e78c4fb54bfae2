/*
 * Checks font loading, measuring, glyph layout and text drawing against the headless backend. The
 * fixture resets that backend before each test, so the draw log starts empty. setFont chooses the
 * font that textWidth, textHeight and drawText then use, while detail::layoutText takes its font
 * as an argument. The fixed font allows exact numbers; the DejaVu tests mostly compare
 * measurements with each other.
 */
#include "fixture.h"
#include "platform/backend.h"

using namespace plat;

namespace {
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

using Fonts = PlatformTest;

TEST_F(Fonts, FixedFontMeasuresAndDraws) {
    auto f = headless::makeFixedFont(7, 12);
    setFont(f);
    EXPECT_EQ(getFont(), f);
    // Widths count characters, not bytes: the fifth text is five bytes but three characters, so 3
    // * 7 = 21. A carriage return adds nothing, so "a\rb" is 2 * 7 = 14.
    const struct { const char* text; int width; } cases[] = {
        {"", 0}, {"abc", 21}, {"a\rb", 14}, {"\r\r", 0}, {"\xC3\xA9t\xC3\xA9", 21}, {"a b", 21},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textWidth(c.text), c.width) << c.text;
        EXPECT_EQ(textHeight(c.text), 12) << c.text;
    }
    // The space draws nothing but still advances, which puts b at 14; the carriage return neither
    // advances nor starts a line, so c follows at 21 with dy 0.
    const auto quads = detail::layoutText(f, "a b\rc");
    ASSERT_EQ(quads.size(), 3u);   // the space and the carriage return draw nothing
    EXPECT_EQ(quads[1].dx, 14);
    EXPECT_EQ(quads[2].dx, 21);
    EXPECT_EQ(quads[2].dy, 0);
    EXPECT_EQ(quads[2].sw, 7);
    EXPECT_EQ(quads[2].sh, 12);
    EXPECT_EQ(pixelA(quads[0].atlas->at(quads[0].sx + 3, quads[0].sy + 5)), 255u);

    setColor(1, 2, 3);
    drawText("hi\r", 5, 6);
    const auto& log = headless::drawLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, headless::DrawCall::Text);
    EXPECT_EQ(log[0].text, "hi\r");
    EXPECT_EQ(log[0].font, f.get());
    EXPECT_EQ(log[0].w, 14);
    EXPECT_EQ(log[0].h, 12);
    EXPECT_EQ(log[0].b, 3);
}

TEST_F(Fonts, TrueTypeMeasuring) {
    auto f = loadFont(kDejaVu, 20);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size, 20);
    setFont(f);
    const int h = textHeight("");
    EXPECT_GE(h, 22);
    EXPECT_LE(h, 26);
    EXPECT_EQ(textHeight("Wg|\xC3\x89"), h);   // the line height, whatever the text
    const int i = textWidth("i");
    EXPECT_GT(i, 0);
    // Holds only while each repeated glyph adds the same whole advance.
    EXPECT_EQ(textWidth("iiii"), 4 * i);
    EXPECT_EQ(textWidth("A\rB"), textWidth("AB"));
    EXPECT_GT(textWidth("W"), i);
    EXPECT_EQ(textWidth(""), 0);

    // Glyphs sit inside the line and on their atlas.
    const auto quads = detail::layoutText(f, "Ag");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_GT(quads[1].dx, quads[0].dx);
    for (const auto& q : quads) {
        EXPECT_GE(q.dy, 0);
        EXPECT_LE(q.dy + q.sh, h + 1);
        EXPECT_LE(q.sx + q.sw, q.atlas->width);
        EXPECT_LE(q.sy + q.sh, q.atlas->height);
    }

    // Found without regard to case; failures give no font.
    EXPECT_TRUE(loadFont("/usr/share/fonts/truetype/dejavu/dejavusans.TTF", 12));
    EXPECT_FALSE(loadFont(kDejaVu, 0));
    EXPECT_FALSE(loadFont("/no/such/font.ttf", 12));
    // The file has to exist, so that this failure comes from its content and not from a missing
    // path as above.
    ASSERT_TRUE(saveText(path("fake.ttf"), "not a font"));
    EXPECT_FALSE(loadFont(path("fake.ttf"), 12));
}

TEST_F(Fonts, UnsmoothedGlyphsAreFullyOnOrOff) {
    auto f = loadFont(kDejaVu, 16, false);
    ASSERT_TRUE(f);
    bool sawInk = false;
    for (const auto& q : detail::layoutText(f, "Sm@")) {
        for (int y = q.sy; y < q.sy + q.sh; ++y)
            for (int x = q.sx; x < q.sx + q.sw; ++x) {
                const unsigned a = pixelA(q.atlas->at(x, y));
                EXPECT_TRUE(a == 0 || a == 255) << a;
                sawInk |= a == 255;
            }
    }
    // Without this, a layout with no quads or only clear pixels would pass the loop.
    EXPECT_TRUE(sawInk);
}

TEST_F(Fonts, DefaultFontIsBuiltInDejaVu14) {
    setFont(nullptr);
    ASSERT_TRUE(getFont());
    EXPECT_EQ(getFont()->size, 14);
    auto same = loadFont(kDejaVu, 14);
    ASSERT_TRUE(same);
    // Measured while the default font is still selected; the values must be taken before
    // setFont(same) replaces it.
    const int w = textWidth("Puppies 123"), h = textHeight("x");
    EXPECT_GT(w, 0);
    setFont(same);
    EXPECT_EQ(textWidth("Puppies 123"), w);
    EXPECT_EQ(textHeight("x"), h);
    // Selecting the default font object again reads as "no font selected".
    setFont(nullptr);
    setFont(getFont());
    drawText("x", 0, 0);
    EXPECT_EQ(headless::drawLog().back().font, nullptr);
}
