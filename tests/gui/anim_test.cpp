// The sprite animation widget: its schema, strip, timing and ANIM blocks; and
// the names of the button's animation table.
#include "fixture.h"

using namespace guitest;

namespace {
std::vector<int> cellsOf(const TZGMAnim& a) { return std::vector<int>(a.frame, a.frame + a.maxFrames); }
}  // namespace

class AnimTest : public GuiTest {};

TEST_F(AnimTest, SchemasDeclareNamedAnimationsAndTheStripSize)
{
    // ids covers all the animations in schema order; firstCells, interval and loop are compared
    // with the first one, while allFrames and playing belong to the whole widget.
    struct Case {
        const char* schema;
        std::vector<std::string> ids;
        std::vector<int> firstCells;
        int interval, loop, allFrames;
        const char* playing;   // "" = none
    };
    // allFrames counts distinct words, not cells or numbers: in the third row 0 1 and 1 2 1 share
    // three words, so 3. The words 01 and 1 both read as cell 1 yet count as 2. Two blanks in a
    // row make an empty word, which reads as cell 0 and is counted too, hence four cells and 4.
    const std::vector<Case> cases = {
        {"[NORMAL 100 LOOP] 0 1 2 3", {"NORMAL"}, {0, 1, 2, 3}, 100, 1, 4, "NORMAL"},
        {"[loop 80 idle] 2 0 1", {"IDLE"}, {2, 0, 1}, 80, 1, 3, ""},
        {"[NORMAL 100 LOOP] 0 1 [BLINK 50] 1 2 1", {"NORMAL", "BLINK"}, {0, 1}, 100, 1, 3, "NORMAL"},
        {"[NORMAL 10] 01 1", {"NORMAL"}, {1, 1}, 10, 0, 2, "NORMAL"},
        {"[NORMAL 10] 0 1  2", {"NORMAL"}, {0, 1, 0, 2}, 10, 0, 4, "NORMAL"},
        {"[NORMAL 5] ", {"NORMAL"}, {}, 5, 0, 0, "NORMAL"},
    };
    for (const auto& c : cases) {
        auto a = createAnimation("a", "", 0, 0, c.schema, 1, 1);
        std::vector<std::string> ids;
        for (const auto& x : a->animsList)
            ids.push_back(x->id);
        EXPECT_EQ(ids, c.ids) << c.schema;
        ASSERT_FALSE(a->animsList.empty()) << c.schema;
        EXPECT_EQ(cellsOf(*a->animsList[0]), c.firstCells) << c.schema;
        EXPECT_EQ(a->animsList[0]->interwal, c.interval) << c.schema;
        EXPECT_EQ(a->animsList[0]->loop, c.loop) << c.schema;
        EXPECT_EQ(a->allFrames, c.allFrames) << c.schema;
        EXPECT_EQ(a->aktAnim ? a->aktAnim->id : std::string(), c.playing) << c.schema;
    }
    // Comes from the second row, whose only animation is IDLE: without a NORMAL nothing starts by
    // itself, so aktAnim stays null there.
    EXPECT_TRUE(shown("Schemat :[loop 80 idle] 2 0 1 - nie uwzglednil animacji NORMAL!"));
}

TEST_F(AnimTest, DeclarationCuttingAndItsReports)
{
    EXPECT_EQ(TZGMAnimation::_pobierzDeklaracje(" [A 1] 0 [B 2] 1 "),
              (std::vector<std::string>{"[A 1] 0", "[B 2] 1"}));
    EXPECT_EQ(TZGMAnimation::_pobierzDeklaracje(""), (std::vector<std::string>{""}));
    EXPECT_EQ(TZGMAnimation::_pobierzDeklaracje("[A] 1 ["), (std::vector<std::string>{"[A] 1"}));
    EXPECT_TRUE(shown("Nieprawidlowa definicja schematu : "));
    // Text ahead of the first bracket is kept as a piece of its own, and the report quotes the
    // whole schema.
    EXPECT_EQ(TZGMAnimation::_pobierzDeklaracje("x [A] 1"), (std::vector<std::string>{"x", "[A] 1"}));
    EXPECT_TRUE(shown("Nieprawidlowa definicja schematu : x [A] 1"));

    // Two NORMALs: the last plays at creation, playAnim by name finds the first.
    auto a = createAnimation("a", "", 0, 0, "[NORMAL 10] 1 [NORMAL 20] 2", 1, 1);
    EXPECT_EQ(a->aktAnim, a->animsList[1]);
    a->playAnim("normal");
    EXPECT_EQ(a->aktAnim, a->animsList[0]);
    auto was = a->aktAnim;
    a->playAnim("nothing");
    EXPECT_EQ(a->aktAnim, was);
    EXPECT_TRUE(shown("Animacja ktora chcesz wyswietlic, nie istnieje!"));
    EXPECT_EQ(TZGMAnimation::_czyZawiera("1", {"01", "1"}), 1);
    EXPECT_EQ(TZGMAnimation::_czyZawiera("2", {"01", "1"}), 0);
}

TEST_F(AnimTest, TimingAdvancesOnceAfterTheDeadlineHasPassed)
{
    // The clock is set before the widget is made because creation takes the first deadline from
    // it: 1000 + 100 = 1100.
    plat::headless::setClock(1000);
    auto a = createAnimation("a", "", 0, 0, "[NORMAL 100 LOOP] 0 1 2", 1, 1);
    EXPECT_EQ(a->_animTime, 1100);
    struct Step {
        int64_t clock;
        int frame, done;
    };
    // The steps run in order on one widget, each building on the last. 1601 and 1702 each lie 101
    // ms after the advance before them, just past the 100 ms interval. done is set by the wrap
    // from frame 2 to 0 and cleared by the next advance.
    const Step steps[] = {
        {1100, 0, 0},   // exactly due: not yet
        {1101, 1, 0},   // passed
        {1150, 1, 0},
        {1500, 2, 0},   // late: still one step
        {1601, 0, 1},   // wrapped: first cell again, done
        {1702, 1, 0},
    };
    for (const auto& s : steps) {
        plat::headless::setClock(s.clock);
        a->updateMe(0, 0);
        EXPECT_EQ(a->_frame, s.frame) << s.clock;
        EXPECT_EQ(a->_wykonano, s.done) << s.clock;
    }

    // Not looping: stays on the last cell, done from then on.
    plat::headless::setClock(0);
    // _frame is an index into the listed cells, not a cell number: after two advances it is 2,
    // which stands for cell 6, and the three updates left over do not move it.
    auto once = createAnimation("o", "", 0, 0, "[NORMAL 0] 4 5 6", 1, 1);
    for (int i = 1; i <= 5; i++) {
        plat::headless::advanceClock(1);
        once->updateMe(0, 0);
    }
    EXPECT_EQ(once->_frame, 2);
    EXPECT_EQ(once->_wykonano, 1);

    // Interval 0: still one step per update, and not twice in one millisecond.
    plat::headless::setClock(50);
    // Made at 50 with no interval, so due at 50; 51 is past that and the first update advances.
    // The deadline is then 51, which the second update, still at 51, has not passed.
    auto fast = createAnimation("f", "", 0, 0, "[NORMAL 0 LOOP] 0 1 2 3", 1, 1);
    plat::headless::setClock(51);
    fast->updateMe(0, 0);
    fast->updateMe(0, 0);
    EXPECT_EQ(fast->_frame, 1);

    // No frames: step stays 0, done at the first advance.
    plat::headless::setClock(0);
    auto empty = createAnimation("e", "", 0, 0, "[NORMAL 10]", 1, 1);
    plat::headless::setClock(11);
    empty->updateMe(0, 0);
    EXPECT_EQ(empty->_frame, 0);
    EXPECT_EQ(empty->_wykonano, 1);
}

TEST_F(AnimTest, DrawsTheListedCellAtItsCornerAndNothingOutsideTheStrip)
{
    writePng(path("strip.png"), 62, 30);
    // The fractions of the position are dropped, 40.9 to 40 and 50.2 to 50. The strip is cut by
    // the number of distinct words, so listing 7 raises the count to four without there being a
    // cell 7.
    auto a = createAnimation("a", path("strip.png"), 40.9f, 50.2f, "[NORMAL 10 LOOP] 2 0 7 1", 1, 1);
    ASSERT_TRUE(a->gfx);
    EXPECT_EQ(a->gfx->width, 15) << "four distinct words: 62 / 4";
    EXPECT_EQ(a->dim->x, 40);
    EXPECT_EQ(a->dim->y, 50);
    a->_alpha = 0.5f;
    a->_scale = 2;
    std::vector<int> cells;
    plat::headless::setClock(0);
    for (int i = 0; i < 4; i++) {
        plat::headless::clearDrawLog();
        a->draw(0, 0);
        auto imgs = drawsOf(plat::headless::DrawCall::Image);
        // -1 records a pass that drew no image, so the skipped cell keeps its place in the
        // sequence.
        cells.push_back(imgs.empty() ? -1 : imgs[0].cell);
        if (!imgs.empty()) {
            EXPECT_EQ(imgs[0].x, 40);
            EXPECT_EQ(imgs[0].scaleX, 2.0f);
            EXPECT_EQ(imgs[0].alpha, 0.5f);
        }
        plat::headless::advanceClock(11);
        a->updateMe(0, 0);
    }
    EXPECT_EQ(cells, (std::vector<int>{2, 0, -1, 1})) << "cell 7 does not exist";

    // A picture that cannot be loaded still gives a widget; gfx is null and draw has to cope with
    // that.
    auto missing = createAnimation("m", path("none.png"), 0, 0, "[NORMAL 1] 0", 1, 1);
    EXPECT_FALSE(missing->gfx);
    plat::headless::clearDrawLog();
    missing->draw(0, 0);
    EXPECT_TRUE(drawsOf(plat::headless::DrawCall::Image).empty());
}

TEST_F(AnimTest, AnimBlocksReadPositionSchemaAndFlags)
{
    writePng(path("pics/paw.png"), 40, 10);
    writeFile(path("a.gui"),
              "ANIM paw { GFX = pics/paw.png SCHEMAT = \"[NORMAL 100 LOOP] 0 1\" POSITION = \"12 34\" }\n"
              "ANIM hidden { SCHEMAT = \"[NORMAL 1] 0\" VISIBLE = no POSITION = \"5  9\" }\n"
              "ANIM origin { SCHEMAT = \"[NORMAL 1] 0\" }\n");
    auto gui = loadGui(path("a.gui"));
    auto paw = gui->getItemAs<TZGMAnimation>("paw");
    ASSERT_TRUE(paw);
    EXPECT_EQ(paw->_class, ZGM_anim);
    EXPECT_EQ(paw->dim->x, 12);
    EXPECT_EQ(paw->dim->y, 34);
    ASSERT_TRUE(paw->gfx);
    EXPECT_EQ(paw->gfx->cells, 2);
    auto hidden = gui->getItemAs<TZGMAnimation>("hidden");
    EXPECT_EQ(hidden->_v, 0);
    EXPECT_EQ(hidden->dim->y, 0) << "two blanks: the second word is empty";
    EXPECT_EQ(gui->getItem("origin")->dim->x, 0);

    // A hidden animation still advances with the container's update.
    plat::headless::advanceClock(5);
    gui->update();
    EXPECT_EQ(hidden->_wykonano, 1);
}

TEST_F(AnimTest, AnimationTableNames)
{
    TAnimData d;
    // dodajNazwe returns the index of the name and adds it just when it is new, whatever its case:
    // the second call gives 0 again and anims stays 1.
    EXPECT_EQ(d.dodajNazwe("normal"), 0);
    EXPECT_EQ(d.dodajNazwe("NORMAL"), 0);
    EXPECT_EQ(d.anims, 1);
    EXPECT_EQ(d.dodajNazwe("over"), 1);
    EXPECT_EQ(d.getAnimByName("Over"), 1);
    // An unknown name gives 0, the same value as the first entry; the report is what tells the two
    // apart.
    EXPECT_EQ(d.getAnimByName("gone"), 0);
    EXPECT_TRUE(shown("Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :gone"));
    // liczbaKlatek gives the highest cell number in use, not the number of frames listed: 3 1 and
    // 2 7 are four frames, but the answer is 7. It is stored in animFrames as well.
    d.frameN[0][0] = 3;
    d.frameN[0][1] = 1;
    d.maxFrames[0] = 2;
    d.frameN[1][0] = 2;
    d.frameN[1][1] = 7;
    d.maxFrames[1] = 2;
    EXPECT_EQ(d.liczbaKlatek(), 7);
    EXPECT_EQ(d.animFrames, 7);
}
