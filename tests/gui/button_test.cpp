// Buttons: the factories' cells and hit boxes, each kind's frame-by-frame
// reaction, text layers, the letter wave, the charge meter and BUTTON blocks.
#include "fixture.h"

using namespace guitest;
using plat::headless::DrawCall;

class ButtonTest : public GuiTest {
protected:
    // One frame of a lone button: mouse, its update, its draw, shown.
    std::vector<DrawCall> step(TButton& b)
    {
        // The order matters. The mouse is read first so that the update sees this frame's pointer
        // and press, the log is cleared after the update so that it holds the draw alone, and the
        // flip comes last because a button takes a press only once an earlier frame of it has been
        // shown.
        mouse.update();
        b.update(0, 0);
        plat::headless::clearDrawLog();
        b.draw(0, 0);
        std::vector<DrawCall> log = plat::headless::drawLog();
        plat::flip();
        return log;
    }
    // Keeps the image draws in the order they were made, so index 0 is the bottom layer.
    static std::vector<DrawCall> images(const std::vector<DrawCall>& log)
    {
        std::vector<DrawCall> out;
        for (const auto& c : log)
            if (c.kind == DrawCall::Image)
                out.push_back(c);
        return out;
    }
};

TEST_F(ButtonTest, FactoriesCutCellsAndSetHitBoxes)
{
    // The pictures must be on disk before the table below, as its initialiser already calls the
    // factories that load them.
    writePng(path("strip.png"), 300, 100);
    writePng(path("one.png"), 41, 21);
    struct Case {
        const char* name;
        TButtonRef b;
        int cellW, cellH, cells;
        float x1, x2, y1, y2;
        bool keepsLoadDim;
    };
    // The cell size follows from the 300 x 100 strip: 300 / 4 = 75 for four states, 100 / 2 = 50
    // for two stacked cells, and 300 / 5 = 60 for the schema, whose highest cell is 5. The boxes
    // are centred on (500, 300). A cut strip loses the half pixel, 75 / 2 giving 37 and so 463 to
    // 537, whereas the single 41 x 21 image keeps it: 500 - 20.5 = 479.5.
    const Case cases[] = {
        {"four states across", fStepButton("f", path("strip.png"), 500, 300, 0, 1, 1), 75, 100, 4, 463,
         537, 250, 350, true},
        {"four states, blended", fStepBlendButton("fb", path("strip.png"), 500, 300, 0, 1, 1), 75, 100, 4,
         463, 537, 250, 350, true},
        {"two cells stacked", blendButton("b", path("strip.png"), 500, 300, 1, 1, 1), 300, 50, 2, 350,
         650, 275, 325, true},
        {"animated, 5 cells from its schema",
         animButton("a", path("strip.png"), 500, 300, "NORMAL 1 2 3 OVER 5 4", 0, 1, 1), 60, 100, 5, 470,
         530, 250, 350, true},
        {"one image, centred", button("s", path("one.png"), 500, 300, 1, 1), 41, 21, 1, 479.5f, 520.5f,
         289.5f, 310.5f, true},
        {"image with label", specTextButton2("l", path("one.png"), "Go", font, 500, 300, nullptr, nullptr,
                                             1, 1, 2.7f, -1.2f),
         41, 21, 1, 479.5f, 520.5f, 289.5f, 310.5f, false},
    };
    for (const auto& c : cases) {
        // Ends the test if a factory gave no button or no image, since the checks after it
        // dereference both.
        ASSERT_TRUE(c.b && c.b->_image) << c.name;
        EXPECT_EQ(c.b->_image->width, c.cellW) << c.name;
        EXPECT_EQ(c.b->_image->height, c.cellH) << c.name;
        EXPECT_EQ(c.b->_image->cells, c.cells) << c.name;
        EXPECT_EQ(c.b->dim->w, c.cellW) << c.name;
        EXPECT_EQ(c.b->dim->h, c.cellH) << c.name;
        EXPECT_FLOAT_EQ(c.b->dim->x1, c.x1) << c.name;
        EXPECT_FLOAT_EQ(c.b->dim->x2, c.x2) << c.name;
        EXPECT_FLOAT_EQ(c.b->dim->y1, c.y1) << c.name;
        EXPECT_FLOAT_EQ(c.b->dim->y2, c.y2) << c.name;
        EXPECT_EQ(c.b->_loadDimX, c.keepsLoadDim ? 500 : 0) << c.name;
        EXPECT_EQ(c.b->_class, ZGM_button);
    }
    // Index 5 is the labelled row, so it has to stay in that place in the table. Its label offsets
    // lose their fractions towards zero: 2.7 becomes 2 and -1.2 becomes -1.
    auto label = cases[5].b;
    EXPECT_EQ(label->dimAdX, 2);
    EXPECT_EQ(label->dimAdY, -1);
}

TEST_F(ButtonTest, MissingPictureDrawsNothingAndSaysSoOnce)
{
    auto b = fStepButton("f", path("gone.png"), 100, 100, 0, 1, 1);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->_image);
    // With the pointer on the button, the update and draw go through the hover case without an
    // image too.
    pointAt(100, 100);
    auto log = step(*b);
    EXPECT_TRUE(images(log).empty());
    // Nothing is compared here: the call, with half a charge, just has to return although there is
    // no image to cut.
    b->drawAsPowerUp(0, nullptr, 1, 0.5f);
    auto s = button("s", path("gone.png"), 10, 10, 1, 1);
    // Without a picture there is no size to spread around the centre, so the left edge is the
    // position itself.
    s->CountDims();
    EXPECT_EQ(s->dim->x1, 10);
}

TEST_F(ButtonTest, SimpleButtonGrowsUnderThePointerAndSnapsBackOnAPress)
{
    writePng(path("one.png"), 40, 40);
    auto b = button("s", path("one.png"), 100, 100, 1, 1);
    pointAt(500, 500);
    EXPECT_FLOAT_EQ(images(step(*b))[0].scaleX, 1.0f);
    // All the checks share one button and run in order. Under the pointer the scale gains 0.05 a
    // frame: 1.0, 1.05, 1.1.
    plat::headless::setMouse(100, 100);
    EXPECT_FLOAT_EQ(images(step(*b))[0].scaleX, 1.05f);
    EXPECT_FLOAT_EQ(images(step(*b))[0].scaleX, 1.1f);
    plat::headless::pressMouse(1);
    EXPECT_FLOAT_EQ(images(step(*b))[0].scaleX, 1.05f) << "reset to 1.0 and lifted the same frame";
    EXPECT_FLOAT_EQ(images(step(*b))[0].scaleX, 1.1f) << "holding does not reset again";
    // Off the button it loses the same 0.05 a frame, even with the mouse still down, and is back
    // at 1.0 after two frames.
    plat::headless::setMouse(500, 500);
    EXPECT_FLOAT_EQ(images(step(*b))[0].scaleX, 1.05f);
    EXPECT_FLOAT_EQ(images(step(*b))[0].scaleX, 1.0f);
}

TEST_F(ButtonTest, TextButtonHeldStaysAtOnePointZeroFive)
{
    // The test font counts 10 px a letter and 20 px in height, so OK makes a box of 20 x 20 around
    // (200, 100): 190 to 210 across and 90 to 110 down.
    auto b = textButton("t", "OK", font, 200, 100, nullptr, nullptr, 1, 1, 0, 0);
    EXPECT_EQ(b->dim->w, 20);
    EXPECT_EQ(b->dim->h, 20);
    EXPECT_EQ(b->dim->x1, 190);
    EXPECT_EQ(b->dim->y2, 110);
    plat::headless::setMouse(200, 100);
    plat::headless::pressMouse(1);
    // Unlike the image button above, which reaches 1.1 on its second held frame, a text button
    // must not go on growing while the mouse is down. It does so on the first frame after the
    // release, 1.05 + 0.05.
    for (int i = 0; i < 5; i++) {
        step(*b);
        EXPECT_FLOAT_EQ(b->_buttonScale, 1.05f) << "frame " << i;
    }
    plat::headless::releaseMouse(1);
    step(*b);
    EXPECT_FLOAT_EQ(b->_buttonScale, 1.1f);
}

TEST_F(ButtonTest, TextButtonDrawsShadowOutlineAndBody)
{
    auto b = textButton("t", "OK", font, 200, 100, createRGB(10, 20, 30), createRGB(1, 2, 3), 1, 1, 0, 0);
    b->_alpha = 0.5f;
    plat::headless::clearDrawLog();
    b->draw(0, 0);
    auto texts = drawsOf(DrawCall::Text);
    // One shadow, four outline copies and the body, drawn in that order; the indexes below depend
    // on it.
    ASSERT_EQ(texts.size(), 6u);
    // Shadow: black, 0.4 of the opacity, one pixel down-right of (190, 90).
    EXPECT_EQ(texts[0].r, 0);
    EXPECT_FLOAT_EQ(texts[0].alpha, 0.2f);
    EXPECT_EQ(texts[0].x, 191);
    EXPECT_EQ(texts[0].y, 91);
    // Outline at the four diagonals, then the body.
    const float ox[] = {189, 191, 189, 191}, oy[] = {89, 89, 91, 91};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(texts[1 + i].x, ox[i]);
        EXPECT_EQ(texts[1 + i].y, oy[i]);
        EXPECT_EQ(texts[1 + i].r, 1);
        EXPECT_FLOAT_EQ(texts[1 + i].alpha, 0.5f);
    }
    EXPECT_EQ(texts[5].r, 10);
    EXPECT_EQ(texts[5].x, 190);

    // Grown and shrunk: 200 - 100 x 1.1 x 0.8 is 112 exactly, but 1.1 x 0.8
    // first rounds down to 111.99 and truncates a pixel off.
    auto wide = textButton("w", std::string(20, 'W'), font, 200, 100, nullptr, nullptr, 1, 1, 0, 0);
    // Twenty letters are 200 px wide, so half is 100. Down the screen it is 100 - 10 x 1.1 x 0.8 =
    // 91.2, cut to 91. With no outline colour two texts are left, and index 1 is the body.
    wide->_buttonScale = 1.1f;
    wide->_scale = 0.8f;
    plat::headless::clearDrawLog();
    wide->draw(0, 0);
    texts = drawsOf(DrawCall::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].x, 112);
    EXPECT_EQ(texts[1].y, 91);
}

TEST_F(ButtonTest, BlendButtonShowsItsSecondCellFullyFromTheThirteenthFrame)
{
    writePng(path("two.png"), 80, 40);
    auto b = blendButton("b", path("two.png"), 100, 100, 0, 1, 1);
    plat::headless::setMouse(100, 100);
    // Both cells are drawn in each frame, the second over the first with rising opacity. The
    // checks pin the length of the fade and not its step: below 1 for twelve frames, exactly 1 on
    // the thirteenth.
    for (int frame = 1; frame <= 13; frame++) {
        auto imgs = images(step(*b));
        ASSERT_EQ(imgs.size(), 2u);
        EXPECT_EQ(imgs[0].cell, 0);
        EXPECT_EQ(imgs[1].cell, 1);
        if (frame < 13)
            EXPECT_LT(imgs[1].alpha, 1.0f) << "frame " << frame;
        else
            EXPECT_EQ(imgs[1].alpha, 1.0f);
    }
}

TEST_F(ButtonTest, FourStateButtonShowsTheCellOfItsState)
{
    writePng(path("four.png"), 160, 40);
    auto b = fStepButton("f", path("four.png"), 100, 100, 0, 1, 1);
    struct Case {
        const char* what;
        float px;
        bool press, hold;
        int active, cell;
    };
    // The cells run normal, hover, pressed, inactive. The last row has the pointer on the button
    // and still expects cell 3, so being inactive goes before hovering.
    const Case cases[] = {
        {"normal", 500, false, false, 1, 0}, {"hover", 100, false, false, 1, 1},
        {"press", 100, true, false, 1, 2},   {"held", 100, false, true, 1, 2},
        {"inactive", 100, false, false, 0, 3},
    };
    for (const auto& c : cases) {
        // One button and one mouse serve all the rows. The release undoes the press of the row
        // before; without it the next pressMouse would not count as a new press.
        plat::headless::releaseMouse(1);
        if (c.press || c.hold)
            plat::headless::pressMouse(1);
        // This extra update uses up the press, so that the one inside step finds the button held
        // down and not just pressed.
        if (c.hold)
            mouse.update();   // the press frame goes by
        b->setState(1, c.active);
        plat::headless::setMouse(c.px, 100);
        auto imgs = images(step(*b));
        ASSERT_EQ(imgs.size(), 1u) << c.what;
        EXPECT_EQ(imgs[0].cell, c.cell) << c.what;
    }
}

TEST_F(ButtonTest, FourStateBlendCrossFadesOverTwentyFrames)
{
    writePng(path("four.png"), 160, 40);
    auto b = fStepBlendButton("f", path("four.png"), 100, 100, 0, 1, 1);
    pointAt(500, 500);
    auto first = images(step(*b));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].cell, 0);
    EXPECT_EQ(first[1].alpha, 1.0f) << "an active button shows cell 0 at once";

    // The last argument makes this one inactive. It starts from cell 0 as well, but has to fade to
    // cell 3, gaining 0.05 a frame and so reaching full opacity on the twentieth.
    auto idle = fStepBlendButton("g", path("four.png"), 100, 100, 0, 1, 0);
    for (int frame = 1; frame <= 20; frame++) {
        auto imgs = images(step(*idle));
        ASSERT_EQ(imgs.size(), 2u);
        EXPECT_EQ(imgs[0].cell, 0) << "the cell left";
        EXPECT_EQ(imgs[0].alpha, 1.0f) << "is drawn at full opacity";
        EXPECT_EQ(imgs[1].cell, 3);
        if (frame < 20)
            EXPECT_LT(imgs[1].alpha, 1.0f) << frame;
        else
            EXPECT_FLOAT_EQ(imgs[1].alpha, 1.0f);
    }

    // A change in mid-fade leaves the cell being faded in.
    auto c = fStepBlendButton("h", path("four.png"), 100, 100, 0, 1, 1);
    plat::headless::setMouse(100, 100);
    step(*c);
    step(*c);   // fading 0 -> 1
    plat::headless::setMouse(500, 500);
    step(*c);   // now 1 -> 0
    // The cell numbers are kept as floats. The new fade starts from cell 1, although that was
    // barely visible after two frames, and its opacity begins again at one step, 0.05, instead of
    // carrying on.
    EXPECT_EQ(c->_old4StepB, 1.0f);
    EXPECT_EQ(c->_new4StepB, 0.0f);
    EXPECT_FLOAT_EQ(c->_newAlpha, 0.05f);
}

TEST_F(ButtonTest, LetterWaveSwellsOneLetterAndSkipsSpaces)
{
    auto b = specTextButton1("w", "ab cd", font, 300, 200, nullptr, nullptr, 1, 1);
    EXPECT_EQ(b->_loadDimX, 0);
    // Box: five letters of 10 px, each + 3; above the centre line.
    EXPECT_EQ(b->dim->w, 65);
    EXPECT_EQ(b->dim->h, 20);
    EXPECT_FLOAT_EQ(b->dim->x1, 267.5f);
    EXPECT_EQ(b->dim->y1, 180);
    EXPECT_EQ(b->dim->y2, 200);

    // chrN is the place of the wave: its whole part is the letter, its fraction how far that
    // letter's swelling has come. An update moves it by 0.08 times delta.
    struct Case {
        float chrN, delta, expectChrN;
        int letter;
        float scale;
    };
    // Below half the scale is 1 + 2 x fraction: 0.08 gives 1.16 and 0.25 gives 1.5. Half itself
    // already belongs to the other branch and gives 2.5, not 2. In the fifth row 1.95 + 0.08 =
    // 2.03 lands on the space, so it becomes 3.03 and letter 3 gets 1.06. In the last, 5.08 is
    // past the five characters and the wave returns to 0.
    const Case cases[] = {
        {0.0f, 1.0f, 0.08f, 0, 1.16f},   // growing
        {1.5f, 0.0f, 1.5f, 1, 2.5f},     // exactly half
        {1.25f, 0.0f, 1.25f, 1, 1.5f},
        {1.75f, 0.0f, 1.75f, 1, 1.0f},   // shrinking
        {1.95f, 1.0f, 3.03f, 3, 1.06f},  // the space at 2 is jumped
        {5.0f, 1.0f, 0.0f, 0, 1.0f},     // past the end: starts again
    };
    // Inside the box, which ends at the centre line: y must lie between 180 and 200.
    plat::headless::setMouse(300, 195);
    mouse.update();
    for (const auto& c : cases) {
        b->_chrN = c.chrN;
        // A delta of 0 holds the wave still, so those rows see exactly the place set above. The
        // variable outlives the loop and is put back to 1 afterwards.
        delta = c.delta;
        b->update(0, 0);
        EXPECT_NEAR(b->_chrN, c.expectChrN, 1e-5) << c.chrN;
        // The same button goes through all the rows, so this also proves that the letter swollen
        // by the row before is back at 1.
        for (int i = 0; i < 5; i++)
            EXPECT_NEAR(b->_textScale[i], i == c.letter ? c.scale : 1.0f, 1e-5) << c.chrN << " letter " << i;
    }
    delta = 1;
    pointAt(0, 0);
    b->update(0, 0);
    EXPECT_EQ(b->_chrN, 0.0f) << "leaving resets the wave";
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(b->_textScale[i], 1.0f);
}

TEST_F(ButtonTest, LetterWaveDrawsEachLetterAtItsOwnScale)
{
    auto b = specTextButton1("w", "ab", font, 300, 200, nullptr, nullptr, 1, 1);
    b->_textScale[1] = 2.0f;
    plat::headless::clearDrawLog();
    b->draw(0, 0);
    auto texts = drawsOf(DrawCall::Text);
    ASSERT_EQ(texts.size(), 2u) << "no outline given, no shadow";
    // Start (290, 190); each letter centred on its own point, 3 px apart.
    EXPECT_EQ(texts[0].text, "a");
    EXPECT_EQ(texts[0].x, 285);
    EXPECT_EQ(texts[0].y, 180);
    EXPECT_EQ(texts[0].scaleX, 1.0f);
    // The second letter's point is 290 + 10 + 3 = 303. At scale 2 half its size is 10 x 20, which
    // puts its corner at (293, 170); the first, at scale 1, starts at 290 - 5 = 285.
    EXPECT_EQ(texts[1].text, "b");
    EXPECT_EQ(texts[1].x, 293);
    EXPECT_EQ(texts[1].y, 170);
    EXPECT_EQ(texts[1].scaleX, 2.0f);
    EXPECT_EQ(texts[1].r, 255) << "white without a colour";
}

TEST_F(ButtonTest, ChargeMeterShowsTheBottomPartOverAGlow)
{
    writePng(path("four.png"), 160, 40);
    auto b = fStepButton("p", path("four.png"), 100, 100, 0, 1, 1);
    // The last argument is the charge, from 0 to 1, and the one before it the opacity. An empty
    // meter draws nothing at all.
    b->drawAsPowerUp(0, nullptr, 0.8f, 0);
    EXPECT_TRUE(plat::headless::drawLog().empty());

    b->drawAsPowerUp(0, nullptr, 0.8f, 0.25f);
    auto imgs = drawsOf(DrawCall::Image);
    ASSERT_EQ(imgs.size(), 5u);
    // A quarter of the 40 px cell is its bottom 10 rows, from row 30, and the cell's top is at 80,
    // so the filled part starts at y 110. The four glow copies take cell 3, start one pixel higher
    // at 109 and are 11 rows high, which lets them show above it.
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(imgs[i].cell, 3);
        EXPECT_EQ(imgs[i].blend, plat::Blend::Light);
        EXPECT_EQ(imgs[i].b, 0) << "yellow";
        EXPECT_EQ(imgs[i].x, 80);
        EXPECT_EQ(imgs[i].y, 109);
        EXPECT_EQ(imgs[i].sy, 30);
        EXPECT_EQ(imgs[i].sw, 39);
        EXPECT_EQ(imgs[i].sh, 11);
    }
    EXPECT_EQ(imgs[4].cell, 0);
    EXPECT_EQ(imgs[4].blend, plat::Blend::Alpha);
    EXPECT_EQ(imgs[4].x, 80);
    EXPECT_EQ(imgs[4].y, 110);
    EXPECT_EQ(imgs[4].h, 10);
    EXPECT_EQ(imgs[4].sh, 10);
    EXPECT_FLOAT_EQ(imgs[4].alpha, 0.8f);
    // Drawing part of a cell moves the image's handle for a while. Were it not restored, the
    // button's next ordinary draw would be off its centre.
    EXPECT_EQ(b->_image->handleX, 20) << "the handle is back";

    // Fewer than four cells: the glow is skipped.
    writePng(path("two.png"), 80, 40);
    auto two = blendButton("t", path("two.png"), 100, 100, 0, 1, 1);
    plat::headless::clearDrawLog();
    two->drawAsPowerUp(0, nullptr, 1, 1);
    imgs = drawsOf(DrawCall::Image);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_EQ(imgs[0].cell, 0);
    EXPECT_EQ(imgs[0].h, 40);
}

TEST_F(ButtonTest, ButtonBlocksReadTheirKeys)
{
    writePng(path("one.png"), 40, 40);
    writeFile(path("b.gui"),
              "BUTTON plain { GFX = one.png POSITION = \"10 20\" }\n"
              "BUTTON txt { TYP = TEXT_BUTTON TXT = Play RGB = \"-1 5 5\" OVERAD = \"4 6\" }\n"
              "BUTTON noline { TYP = TEXT_BUTTON TXT = x OUTLINE = \"NONE 1 1\" }\n"
              "BUTTON label { TYP = TEXT_SPEC_BUTTON2 GFX = one.png TXT = Go RGB = \"-1 0 0\" ADDDIM = \"3 4\" }\n"
              "BUTTON lower { TYP = simple_button GFX = one.png }\n"
              "BUTTON blend { TYP = BLEND_BUTTON GFX = one.png DIR = V }\n"
              "BUTTON font { TYP = TEXT_BUTTON TXT = y FONT = nofont VISIBLE = true ACTIVE = yes }\n");
    auto gui = loadGui(path("b.gui"));
    // Seven blocks were read. The one of unknown kind is reported and passed over, and those after
    // it still load.
    EXPECT_EQ(gui->_listaObiektow.size(), 6u) << "the unknown kind made nothing";
    EXPECT_TRUE(shown("Unknown button type : 'simple_button' !"));
    EXPECT_TRUE(shown("Nie znaleziono czcionki : nofont"));

    auto plain = gui->getItemAs<TButton>("plain");
    EXPECT_EQ(plain->_typ, BUTTON_SIMPLE);
    EXPECT_EQ(plain->dim->x, 10);
    EXPECT_EQ(plain->dim->y, 20);

    auto txt = gui->getItemAs<TButton>("txt");
    // A red of -1 means no colour. For a text button that still gives an rgb object, holding
    // white; for the labelled image below rgb stays null.
    ASSERT_TRUE(txt->rgb);
    EXPECT_EQ(txt->rgb->r, 255) << "no colour draws white";
    ASSERT_TRUE(txt->outLine);
    EXPECT_EQ(txt->outLine->g, 255) << "white outline by default";
    EXPECT_EQ(txt->_overAdX, 4);
    EXPECT_EQ(txt->_overAdY, 6);
    EXPECT_FALSE(gui->getItemAs<TButton>("noline")->outLine);

    auto label = gui->getItemAs<TButton>("label");
    EXPECT_FALSE(label->rgb);
    EXPECT_EQ(label->dimAdX, 3);
    plat::headless::clearDrawLog();
    label->draw(0, 0);
    EXPECT_EQ(drawsOf(DrawCall::Image).size(), 1u);
    // With no text colour there is no body, and no shadow either: just the four diagonal copies.
    EXPECT_EQ(drawsOf(DrawCall::Text).size(), 4u) << "only the label's outline";

    auto blend = gui->getItemAs<TButton>("blend");
    EXPECT_EQ(blend->_image->height, 20) << "any DIR but H stacks the cells";

    // The missing font is reported but does not stop the widget from being made. VISIBLE = true
    // sets _v, whereas ACTIVE = yes leaves _a at 0.
    auto f = gui->getItemAs<TButton>("font");
    EXPECT_FALSE(f->_font);
    EXPECT_EQ(f->_v, 1);
    EXPECT_EQ(f->_a, 0);
}

// A button takes only a press made on it while it was on screen (visible, at
// an opacity above 0), and clicks on a release made over it while it still
// was. Each frame of a case draws the button at its opacity; its presses (p)
// and releases (r) are made before that frame, once the one before showed.
TEST_F(ButtonTest, AButtonTakesOnlyAPressMadeWhileItWasOnScreen)
{
    writePng(path("one.png"), 40, 40);
    struct Frame {
        float alpha;
        const char* made;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        int clicks;
    };
    // The empty frames at the end leave time for a late or repeated click to be counted. In the
    // third case press and release both fall between two frames: the first pair comes before
    // anything was shown and is lost, the second makes one click.
    const Case cases[] = {
        {"shown: pressed, then released", {{1, ""}, {1, "p"}, {1, "r"}, {1, ""}}, 1},
        {"pressed before its first frame showed", {{1, "p"}, {1, ""}, {1, "r"}, {1, ""}}, 0},
        {"a click before its first frame showed, one after",
         {{1, "pr"}, {1, ""}, {1, ""}, {1, "pr"}, {1, ""}, {1, ""}}, 1},
        {"pressed while drawn unseen, released once shown", {{0, ""}, {0, "p"}, {1, ""}, {1, "r"}, {1, ""}}, 0},
        {"a click during its fade-in", {{0, ""}, {0.1f, ""}, {0.2f, "p"}, {0.3f, "r"}, {0.4f, ""}}, 1},
        {"pressed while shown, released once faded out", {{1, ""}, {1, "p"}, {0, ""}, {0, ""}, {0, "r"}, {0, ""}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = button("s", path("one.png"), 100, 100, 1, 1);
        plat::headless::setMouse(100, 100);
        int clicks = 0;
        for (const Frame& f : c.frames) {
            for (const char* m = f.made; *m; ++m) {
                if (*m == 'p')
                    plat::headless::pressMouse(1);
                else
                    plat::headless::releaseMouse(1);
            }
            // Both are set, so the update has nothing to ease towards and the frame is drawn at
            // exactly the opacity of the case.
            b->_alpha = b->_dAlpha = f.alpha;
            step(*b);
            clicks += b->_clicked;
        }
        EXPECT_EQ(clicks, c.clicks);
        // The button is new in each case but the mouse is shared, so it must be up, with its
        // changes already read, before the next one starts.
        plat::headless::releaseMouse(1);
        mouse.update();
    }
}
