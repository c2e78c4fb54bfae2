// The text list's window of rows and the small drawing helpers.
#include "fixture.h"

using namespace guitest;
using plat::headless::DrawCall;

// Checks how many rows a text list keeps visible and what it draws for them, then two small
// helpers that outline a box and set the drawing colour. The results are read from the draw log
// and the platform's current colour.
class TextListTest : public GuiTest {};

TEST_F(TextListTest, WindowHoldsOneRowMoreThanFits)
{
    struct Case {
        int h, endInt;
    };
    // Rows are 20 px high (the fixed font).
    const Case cases[] = {{10, 0}, {20, 1}, {60, 3}, {69, 3}, {3000, 0}};
    // For 20, 60 and 69 px, endInt is the height divided by the row height with the remainder
    // dropped: 69 / 20 gives 3.
    for (const auto& c : cases)
        EXPECT_EQ(createTextList("l", 0, 0, 100, c.h, 1, 2, 3, font, 1, 1)->endInt, c.endInt) << c.h;

    auto l = createTextList("l", 10, 20, 100, 40, 1, 2, 3, font, 1, 1);
    EXPECT_EQ(l->_class, ZGM_textlist);
    EXPECT_EQ(l->sec_rgb->r, 255);
    EXPECT_EQ(l->rgb->g, 2);
    for (const char* t : {"a", "b", "c", "d"})
        l->addText(t, std::string("row ") + t);
    // 40 px gives an endInt of 2, and rows 0 to 2 are visible, so the fourth text stays out.
    ASSERT_EQ(l->_listaWidocznych.size(), 3u);
    l->overedOption = l->listaWpisow[1];
    l->setRGB(9, 9, 9);
    EXPECT_EQ(l->rgb->r, 1) << "setRGB colours the bars only";
    l->draw(0, 0);
    auto texts = drawsOf(DrawCall::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].y, 60);
    EXPECT_EQ(texts[0].r, 1);
    auto rects = drawsOf(DrawCall::Rect);
    ASSERT_EQ(rects.size(), 1u);
    // The bar lies behind row 1: 20 + 1 * 20.
    EXPECT_EQ(rects[0].y, 40);
    EXPECT_EQ(rects[0].r, 9);
    EXPECT_FLOAT_EQ(rects[0].alpha, 0.3f);

    // A list in a container reports nothing.
    TGui gui;
    gui.addItem(l);
    pointAt(20, 30);
    plat::headless::pressMouse(1);
    frame(gui);
    EXPECT_EQ(gui._clicked, "");
}

TEST_F(TextListTest, DrawDimsOutlinesAndSetColorRGB)
{
    drawDims(*createDim(1, 2, 3, 4));
    auto lines = drawsOf(DrawCall::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].x, 4);
    EXPECT_EQ(lines[2].y, 6);
    EXPECT_EQ(lines[2].w, 1);
    SetColorRGB(*createRGB(7, 8, 9));
    int r, g, b;
    plat::getColor(r, g, b);
    EXPECT_EQ(b, 9);
    initInterpreter();
}
