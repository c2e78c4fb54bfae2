// Text widgets and text references; the text entry's keys, caret and drawing.
#include "fixture.h"

using namespace guitest;
using plat::headless::DrawCall;

// Checks text widgets both as loaded from GUI blocks written to disk and as built in code. The
// loading tests read the widgets' fields, while the drawing tests call draw() and read the
// headless draw log, which keeps growing until it is cleared. The entry tests queue characters or
// set the clock first and then step a container frame by frame or call updateMe, so their results
// depend on the order of those calls.
class TextTest : public GuiTest {};

TEST_F(TextTest, TextReferencesReadTheLanguageFile)
{
    // The reference in the screen file names ../txt/menu.txt, while the files lie one folder
    // deeper: the language's name goes in before the file name. Swapping lang therefore swaps the
    // text without touching the screen file.
    writeFile(path("txt/eng/menu.txt"), "Play\nQuit game\n");
    writeFile(path("txt/pol/menu.txt"), "Graj\n");
    writeFile(path("screens/s.gui"),
              "TEXT a { TXT = \"[../txt/menu.txt|2]\" }\n"
              "TEXT b { TXT = [../txt/menu.txt|0] }\n"
              "TEXT c { TXT = [ }\n"
              "TEXT d { TXT = \"[not closed\" }\n"
              "BUTTON f { TYP = TEXT_BUTTON TXT = [../txt/menu.txt|1] }\n");
    auto gui = loadGui(path("screens/s.gui"));
    EXPECT_EQ(gui->getItemAs<TText>("a")->_txt, "Quit game");
    // Entries count from 1, so |2 gave the second line and 0 names none. A bad number gives this
    // placeholder text and loading goes on.
    EXPECT_EQ(gui->getItemAs<TText>("b")->_txt, "(BEYOND TEXT ARRAY LENGTH!)");
    // Without a closing bracket the value is no reference and stays as plain text.
    EXPECT_EQ(gui->getItemAs<TText>("c")->_txt, "[");
    EXPECT_EQ(gui->getItemAs<TText>("d")->_txt, "[not closed");
    EXPECT_EQ(gui->getItemAs<TButton>("f")->_txt, "Play");

    lang = "pol";
    // A direct call has no screen file whose folder it could start from, so the relative path
    // needs the current folder to be set.
    plat::changeDir(path("screens"));
    EXPECT_EQ(TText::odczytajTekst("[../txt/menu.txt|1]"), "Graj");
    EXPECT_EQ(TText::odczytajTekst("[]"), "(BEYOND TEXT ARRAY LENGTH!)");
}

TEST_F(TextTest, ReferenceToAMissingLanguageFileEndsTheProgram)
{
    writeFile(path("screens/s.gui"), "TEXT e { TXT = [../txt/gone.txt|1] }\n");
    // EXPECT_EXIT runs the load in a child process, so the exit ends that process and not the test
    // run. Both the exit status and the error text have to match.
    EXPECT_EXIT(loadGui(path("screens/s.gui")), testing::ExitedWithCode(255), "Error reading from stream");
}

TEST_F(TextTest, TextBlocksReadTheirKeys)
{
    writeFile(path("s.gui"),
              "TEXT plain { TXT = hello }\n"
              "TEXT wrap { TXT = x POSITION = \"100 200 300\" ALIGN = \" center \" SHADOW = \"1 2 3\" }\n"
              "TEXT gap { TXT = x POSITION = \"100  200\" ALIGN = middle RGB = \"-1 0 0\" }\n"
              "TEXT two { TXT = x POSITION = \"100 200\" ALIGN = justify RGB = \"9 8 7\" FONT = none }\n");
    auto gui = loadGui(path("s.gui"));
    auto plain = gui->getItemAs<TText>("plain");
    EXPECT_EQ(plain->_class, ZGM_text);
    EXPECT_EQ(plain->dim->x, 0);
    // With no width given the box is so wide that ordinary text stays on one line.
    EXPECT_EQ(plain->dim->w, 10000000.0f);
    EXPECT_EQ(plain->_align, 1);
    EXPECT_EQ(plain->_shadow, 0);
    EXPECT_FALSE(plain->_font);
    EXPECT_EQ(plain->rgb->g, 255);

    auto wrap = gui->getItemAs<TText>("wrap");
    EXPECT_EQ(wrap->dim->w, 300);
    // The codes seen in this test are 0 for right, 2 for center and 3 for justify, with 1 when the
    // word is absent or unknown. Spaces around the word do not matter.
    EXPECT_EQ(wrap->_align, 2);
    EXPECT_EQ(wrap->_shadow, 1);
    EXPECT_EQ(wrap->shRGB->b, 3);

    auto gap = gui->getItemAs<TText>("gap");
    EXPECT_EQ(gap->dim->x, 100);
    // The double space makes an empty second field, which counts as 0. The 200 thus moves on to
    // the third place and becomes the width.
    EXPECT_EQ(gap->dim->y, 0);
    EXPECT_EQ(gap->dim->w, 200);
    EXPECT_EQ(gap->_align, 1);
    // A red of -1 means no colour at all, so no colour object is made.
    EXPECT_FALSE(gap->rgb);

    auto two = gui->getItemAs<TText>("two");
    EXPECT_EQ(two->dim->w, 10000000.0f);
    EXPECT_EQ(two->_align, 3);
    EXPECT_EQ(two->rgb->r, 9);
    EXPECT_TRUE(shown("Nie znaleziono czcionki : none"));

    two->setAlign("middle");
    // An unknown word leaves the alignment as it was, here 3, and does not go back to 1.
    EXPECT_EQ(two->_align, 3);
    two->setAlign("right");
    EXPECT_EQ(two->_align, 0);
}

TEST_F(TextTest, DrawingWrapsAlignsShadowsAndMeasures)
{
    auto t = createText("t", "the quick brown fox jumps", 10, 20, 100, font, "LEFT", 1, 1);
    t->_shadow = 1;
    t->shRGB = createRGB(5, 5, 5);
    t->rgb = createRGB(200, 100, 50);
    t->draw(0, 0);
    auto texts = drawsOf(DrawCall::Text);
    // Characters are 10 px wide, so a 100 px box holds "the quick" (90 px) but not "brown" after
    // it. That makes three rows, each drawn once as shadow and once as text. All the shadow rows
    // come first, so index 3 is the first row in the text's own colour.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].r, 5) << "shadow first";
    EXPECT_EQ(texts[0].x, 11);
    EXPECT_EQ(texts[0].y, 21);
    EXPECT_EQ(texts[3].r, 200);
    EXPECT_EQ(texts[3].text, "the quick");
    EXPECT_EQ(texts[3].x, 10);
    EXPECT_EQ(texts[4].y, 40);
    // draw() leaves the measured height in the box: three rows of 20.
    EXPECT_EQ(t->dim->h, 60);
    EXPECT_EQ(t->countH(), 60);

    // CENTER sits one pixel lower.
    auto c = createText("c", "ab", 0, 0, 100, font, "CENTER", 1, 1);
    plat::headless::clearDrawLog();
    c->draw(0, 0);
    EXPECT_EQ(drawsOf(DrawCall::Text)[0].y, 1);

    // Opacity 0 draws nothing and keeps the height; no colour draws white.
    t->_alpha = 0;
    // This text would measure one row, 20 px, so a height still at 60 shows that the skipped draw
    // did not measure again.
    t->_txt = "short";
    plat::headless::clearDrawLog();
    t->draw(0, 0);
    EXPECT_TRUE(drawsOf(DrawCall::Text).empty());
    EXPECT_EQ(t->dim->h, 60);
    c->rgb = nullptr;
    plat::headless::clearDrawLog();
    c->draw(0, 0);
    EXPECT_EQ(drawsOf(DrawCall::Text)[0].g, 255);
}

TEST_F(TextTest, TextEntryBlocksAndDefaults)
{
    writeFile(path("s.gui"), "TEXTENTRY e { }\n"
                             "TEXTENTRY f { WIDTH = 5 POSITION = \"10 20 400\" RGB = \"-1 0 0\" ACTIVE = false }\n");
    auto gui = loadGui(path("s.gui"));
    auto e = gui->getItemAs<TTextEntry>("e");
    EXPECT_EQ(e->_class, ZGM_textEntry);
    EXPECT_EQ(e->dim->x, 0);
    EXPECT_EQ(e->dim->w, 300);
    EXPECT_EQ(e->_maxZnakow, 25);
    EXPECT_EQ(e->rgb->r, 255);
    EXPECT_EQ(e->_trigger, 1);
    auto f = gui->getItemAs<TTextEntry>("f");
    // WIDTH limits the number of characters; the box's width in pixels is the third number of
    // POSITION.
    EXPECT_EQ(f->_maxZnakow, 5);
    EXPECT_EQ(f->dim->w, 400);
    EXPECT_FALSE(f->rgb);
    EXPECT_EQ(f->_a, 0);
}

TEST_F(TextTest, TypingBackspaceReturnAndTheLimit)
{
    auto e = createTextEntry("e", font, 0, 0, 300, 3, createRGB(255, 255, 255), 1, 1);
    TGui gui;
    gui.addItem(e);
    // The whole queue is filled before the first frame, yet each frame takes one character from
    // it.
    for (int c : std::vector<int>{'a', 8, 8, 'b', 0xE9, 'c', 'd'})
        plat::headless::typeChar(c);
    std::vector<std::string> seen;
    for (int i = 0; i < 7; i++) {
        frame(gui);
        seen.push_back(e->getTxt());
    }
    // The second backspace finds an empty text and does nothing. 0xE9 is stored as two UTF-8 bytes
    // but counts as one character, so "c" still fits the limit of 3 and "d" is dropped.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "", "", "b", "b\xC3\xA9", "b\xC3\xA9" "c", "b\xC3\xA9" "c"}));
    plat::headless::typeChar(13);
    frame(gui);
    // Return is reported as a click on the entry and adds nothing to the text.
    EXPECT_EQ(gui.clickedItem("e"), 1);
    EXPECT_EQ(e->getTxt(), "b\xC3\xA9" "c");
    frame(gui);
    EXPECT_EQ(gui.clickedItem("e"), 0) << "one frame only";

    // Two entries share the queue, one character each per frame, in list order.
    auto second = createTextEntry("s", font, 0, 0, 300, 10, nullptr, 0, 0);
    gui.addItem(second);
    // The entry is full at 3 characters and would drop the "x", so it is emptied first.
    e->setTxt("");
    plat::headless::typeChar('x');
    plat::headless::typeChar('y');
    frame(gui);
    EXPECT_EQ(e->getTxt(), "x");
    EXPECT_EQ(second->getTxt(), "y") << "hidden and inactive still types";
}

TEST_F(TextTest, CaretBlinksAndFollowsTheCutText)
{
    // The clock is set before the entry is made because the first blink is due 300 ms after
    // creation.
    plat::headless::setClock(1000);
    auto e = createTextEntry("e", font, 10, 20, 50, 20, createRGB(1, 2, 3), 1, 1);
    EXPECT_EQ(e->_czas, 1300);
    EXPECT_EQ(e->_curWidth, 10);
    EXPECT_EQ(e->_curHeight, 20);
    plat::headless::setClock(1300);
    e->updateMe(0, 0);
    EXPECT_EQ(e->_trigger, 1) << "not strictly past yet";
    plat::headless::setClock(1301);
    e->updateMe(0, 0);
    EXPECT_EQ(e->_trigger, 0);
    // The next blink counts from the time of this update, 1301 + 300, not from the missed deadline
    // of 1300.
    EXPECT_EQ(e->_czas, 1601);

    // The update above has just switched the caret off, and draw() shows it only while this is 1.
    e->_trigger = 1;
    e->setTxt("abcde");   // exactly as wide as the box: cut
    e->draw(0, 0);
    auto texts = drawsOf(DrawCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The end of the text stays visible, and two dots replace the two characters cut from the
    // front. The drawn text is again 50 px wide, so the caret lands at 10 + 50 + 2 = 62.
    EXPECT_EQ(texts[0].text, "..cde");
    auto rects = drawsOf(DrawCall::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 10 + 50 + 2);
    EXPECT_EQ(rects[0].r, 1);

    e->setTxt("ab");
    e->_a = 0;
    plat::headless::clearDrawLog();
    e->draw(0, 0);
    EXPECT_TRUE(drawsOf(DrawCall::Rect).empty()) << "an inactive entry shows no caret";
    e->rgb = nullptr;
    plat::headless::clearDrawLog();
    e->draw(0, 0);
    EXPECT_EQ(drawsOf(DrawCall::Text)[0].r, 255) << "no colour draws white";
}
