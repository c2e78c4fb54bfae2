/*
 * Checks text drawing by running it on the headless backend and comparing the calls left in the
 * draw log with positions worked out by hand. The fixture selects and resets that backend and
 * makes a fixed-width font current, so a text's width is its character count times 10. Tests that
 * loop over cases clear the log before each one, so that a comparison sees one call's output. The
 * last test needs no backend: it covers plain rectangle and colour objects.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "core/textdraw.h"
#include "util.h"

using plat::headless::DrawCall;

namespace {

// The defaulted equality compares the float positions exactly, so the expected values must be what
// the drawing code yields to the last bit; whole pixels are.
struct Drawn {
    std::string text;
    float x, y;
    bool operator==(const Drawn&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    return os << "'" << d.text << "' @ " << d.x << "," << d.y;
}

// Keeps the order of the log, so expected lists must follow drawing order as well.
std::vector<Drawn> textsDrawn() {
    std::vector<Drawn> out;
    for (const auto& c : plat::headless::drawLog())
        if (c.kind == DrawCall::Text) out.push_back({c.text, c.x, c.y});
    return out;
}

// Every character 10 pixels wide, "A" 20 high.
class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::useHeadless();
        font = plat::headless::makeFixedFont(10, 20);
        // Tests that pass a null font measure and draw with this one. It is set after
        // useHeadless(), which resets the backend.
        plat::setFont(font);
    }
    plat::FontRef font;
};

}  // namespace

TEST_F(TextDrawing, WorkedExampleInEveryAlignment) {
    const std::string text = "the quick brown fox jumps";
    struct Case {
        const char* align;
        std::vector<Drawn> drawn;
    };
    // "the quick" takes 90 of the 100 pixels and another word would not fit, so 10 are left: RIGHT
    // starts the line at 110, centre at 105. Justified text puts the slack between the words:
    // "the" and "quick" take 80, leaving a gap of 20, so "quick" starts at 100 + 30 + 20 = 150.
    // Alignment names ignore case and outer blanks; an empty or unknown one draws as LEFT.
    const Case cases[] = {
        {"LEFT", {{"the quick", 100, 50}, {"brown fox", 100, 72}, {"jumps", 100, 94}}},
        {"RIGHT", {{"the quick", 110, 50}, {"brown fox", 110, 72}, {"jumps", 150, 94}}},
        {" center ", {{"the quick", 105, 50}, {"brown fox", 105, 72}, {"jumps", 125, 94}}},
        {"justify",
         {{"the", 100, 50}, {"quick", 150, 50}, {"brown", 100, 72}, {"fox", 170, 72}, {"jumps", 100, 94}}},
        {"", {{"the quick", 100, 50}, {"brown fox", 100, 72}, {"jumps", 100, 94}}},
        {"MIDDLE", {{"the quick", 100, 50}, {"brown fox", 100, 72}, {"jumps", 100, 94}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        plat::headless::clearDrawLog();
        // Three lines of 20 + 2 pixels: the spacing is counted after the last line too.
        EXPECT_EQ(drawSpecText(text, 100, 50, 100, c.align, -1, nullptr, 2), 66);
        EXPECT_EQ(textsDrawn(), c.drawn);
    }
}

TEST_F(TextDrawing, GivenFontBecomesAndStaysCurrent) {
    auto big = plat::headless::makeFixedFont(10, 30);
    EXPECT_EQ(drawSpecText("a", 0, 0, 100, "LEFT", -1, big, 0), 30);
    EXPECT_EQ(plat::getFont(), big);
    // Calling back() on an empty log would be undefined, hence the fatal check first.
    ASSERT_FALSE(plat::headless::drawLog().empty());
    EXPECT_EQ(plat::headless::drawLog().back().font, big.get());
}

TEST_F(TextDrawing, WrappingEdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        float w;
        const char* align;
        int x;
        std::vector<Drawn> drawn;
    };
    // For the two gaps: "a  b" splits into "a", "" and "b", whose 20 pixels of text leave 40 of
    // the 60, so 20 go to each gap and the empty word is drawn at 10 + 20 = 30. Centring truncates
    // the finished position, not the offset: -300 + 5.5 = -294.5 becomes -294.
    const Case cases[] = {
        {"empty text is one empty line", "", 100, "LEFT", 0, {{"", 0, 0}}},
        {"space plus word exactly fills", "abcd", 50, "LEFT", 0, {{"abcd", 0, 0}}},
        {"too wide even alone", "abcdefgh", 50, "LEFT", 0, {{"abcdefgh", 0, 0}}},
        {"long word between short ones", "a bcdefgh c", 50, "LEFT", 0,
         {{"a", 0, 0}, {"bcdefgh", 0, 20}, {"c", 0, 40}}},
        {"double space kept", "a  b", 100, "LEFT", 0, {{"a  b", 0, 0}}},
        {"justified full line with two gaps", "a  b cdefgh", 60, "JUSTIFY", 0,
         {{"a", 0, 0}, {"", 30, 0}, {"b", 50, 0}, {"cdefgh", 0, 20}}},
        {"trailing space moves a right last line", "ab ", 100, "RIGHT", 0, {{"ab ", 70, 0}}},
        {"trailing space moves a centred last line", "ab ", 100, "CENTER", 0, {{"ab ", 35, 0}}},
        {"centre truncates", "abcdefghi", 101, "CENTER", 0, {{"abcdefghi", 5, 0}}},
        {"centre truncates toward zero", "abcdefghi", 101, "CENTER", -300, {{"abcdefghi", -294, 0}}},
        {"full lines are trimmed", "ab  cd", 40, "RIGHT", 0, {{"ab", 20, 0}, {"cd", 20, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::headless::clearDrawLog();
        const int height = drawSpecText(c.text, c.x, 0, c.w, c.align, -1, nullptr, 0);
        // Exact because the spacing is 0 and the font is 20 high.
        const int lines = height / 20;
        EXPECT_EQ(textsDrawn(), c.drawn);
        // Measuring alone breaks the same lines and draws nothing.
        plat::headless::clearDrawLog();
        EXPECT_EQ(specTextHeight(c.text, c.w, nullptr, 0), height);
        EXPECT_TRUE(plat::headless::drawLog().empty());
        int rows = 0;
        // Rows come from the lowest line's y, since a justified row logs several texts: y = 40
        // means 40 / 20 + 1 = 3 rows.
        for (const auto& d : c.drawn) rows = std::max(rows, int(d.y) / 20 + 1);
        EXPECT_EQ(lines, rows);
    }
}

TEST_F(TextDrawing, JustifiedFullLinesEndAtTheRightEdge) {
    drawSpecText("aa b ccc dd eeee f gg hhh", 7, 0, 73, "JUSTIFY", -1, nullptr, 0);
    // Words of one row share their y, and the map sorts by it, so the last key is the bottom line.
    std::map<float, std::vector<Drawn>> rows;
    for (const auto& d : textsDrawn()) rows[d.y].push_back(d);
    ASSERT_GE(rows.size(), 3u);
    const float lastY = rows.rbegin()->first;
    for (const auto& [y, words] : rows) {
        SCOPED_TRACE(y);
        EXPECT_EQ(words.front().x, 7);
        if (y == lastY) {
            EXPECT_EQ(words.size(), 1u);   // the last line is drawn whole, left-aligned
        } else if (words.size() > 1) {
            // The right edge is 7 + 73 = 80. A row holding one word has no gap to stretch and is
            // passed over.
            EXPECT_NEAR(words.back().x + 10.0f * words.back().text.size(), 80.0f, 1e-3);
        }
    }
}

TEST_F(TextDrawing, CutTextKeepsTheLongestFittingTail) {
    struct Case {
        const char* text;
        int maxW;
        const char* shown;
    };
    // The two dots take 20 pixels, so 40 leaves room for two characters. At 80 the whole text fits
    // beside the dots and still gets them. At 29 not even one character fits, and the dots go as
    // well.
    const Case cases[] = {
        {"abcdef", 40, "..ef"},
        {"abcdef", 80, "..abcdef"},
        {"abcdef", 29, ""},
        {"", 100, ""},
        {"\u00e9\u00e8\u00ea\u00eb", 40, "..\u00ea\u00eb"},   // characters, not bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        plat::headless::clearDrawLog();
        EXPECT_EQ(drawCutText(c.text, 3, 4, c.maxW), c.shown);
        // An empty result is still logged as one draw call.
        EXPECT_EQ(textsDrawn(), (std::vector<Drawn>{{c.shown, 3, 4}}));
    }
}

TEST_F(TextDrawing, OutlinedTextCornersThenFill) {
    struct Case {
        const char* align;
        int X;
    };
    // "abcd" is 40 wide, so RIGHT ends at x (100 - 40) and centre straddles it (100 - 20). Blanks
    // are not trimmed here, unlike in drawSpecText: " RIGHT" draws from x.
    const Case cases[] = {{"", 100}, {"RIGHT", 60}, {"center", 80}, {" RIGHT", 100}, {"Left", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        plat::headless::clearDrawLog();
        drawOutLinedText("abcd", 100, 50, createRGB(1, 2, 3), createRGB(4, 5, 6), c.align);
        const auto& log = plat::headless::drawLog();
        ASSERT_EQ(log.size(), 5u);
        // The fill comes last, at no offset, so that it covers the middle of the four outline
        // copies.
        const int dx[] = {-1, 1, -1, 1, 0}, dy[] = {-1, -1, 1, 1, 0};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(log[k].x, c.X + dx[k]);
            EXPECT_EQ(log[k].y, 50 + dy[k]);
            EXPECT_EQ(log[k].r, k < 4 ? 1 : 4);
        }
    }
    plat::headless::clearDrawLog();
    // Null colours mean a black outline and a white fill, and white is the current colour
    // afterwards.
    drawOutLinedText("ab", 0, 0, nullptr, nullptr, "");
    const auto& log = plat::headless::drawLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ((std::array{log[0].r, log[0].g, log[0].b}), (std::array{0, 0, 0}));
    EXPECT_EQ((std::array{log[4].r, log[4].g, log[4].b}), (std::array{255, 255, 255}));
    int r, g, b;
    plat::getColor(r, g, b);
    EXPECT_EQ((std::array{r, g, b}), (std::array{255, 255, 255}));
}

TEST(Dims, ValuesAndCorners) {
    auto d = createDim(10, 20, 30, 40);
    EXPECT_EQ((std::array{d->x, d->y, d->w, d->h}), (std::array{10.f, 20.f, 30.f, 40.f}));
    // The corners stay zero until update() derives them from position and size.
    EXPECT_EQ((std::array{d->x1, d->y1, d->x2, d->y2}), (std::array{0.f, 0.f, 0.f, 0.f}));
    d->update();
    EXPECT_EQ((std::array{d->x1, d->y1, d->x2, d->y2}), (std::array{10.f, 20.f, 40.f, 60.f}));
    auto n = createDim(10, 10, -5, -8);
    n->update();
    // A negative size is not normalised: x2 = 10 - 5 = 5 lies left of x1.
    EXPECT_EQ((std::array{n->x1, n->y1, n->x2, n->y2}), (std::array{10.f, 10.f, 5.f, 2.f}));
    auto p = createSimpleDim(-3, 7);
    EXPECT_EQ((std::array{p->x, p->y, p->w, p->h}), (std::array{-3.f, 7.f, 0.f, 0.f}));
    EXPECT_FALSE(p->ch);
    auto c = createRGB(300, -1, 7);   // stored unchanged
    EXPECT_EQ((std::array{c->r, c->g, c->b}), (std::array{300, -1, 7}));
    TRGB white;
    EXPECT_EQ((std::array{white.r, white.g, white.b}), (std::array{255, 255, 255}));
}
