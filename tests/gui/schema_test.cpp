// The animated button's schema: grammar, table filling, the frame timer and
// the NORMAL / OVER / ACTIVE / UNACTIVE state machine.
#include "fixture.h"

using namespace guitest;

namespace {

// An animated button without a picture: the schema and state machine work
// the same, only nothing is drawn.
TButtonRef animated(const std::string& schema)
{
    auto b = std::make_shared<TButton>();
    b->_typ = BUTTON_ANIM;
    b->_class = ZGM_button;
    b->dim = createDim(0, 0, 10, 10);
    b->dim->update();
    b->interpretujSchemat(schema, 0);
    return b;
}

std::vector<int> framesOf(const TButton& b, int anim)
{
    const auto& d = *b._animData;
    return std::vector<int>(d.frameN[anim], d.frameN[anim] + d.maxFrames[anim]);
}

}  // namespace

class SchemaTest : public GuiTest {
protected:
    // One frame with the pointer over (or off) the button, pressed or not.
    void frameOn(TButton& b, bool over, bool press = false)
    {
        // A button still held is let go first, a frame of the mouse's own.
        if (press && plat::mouseDown(1)) {
            plat::headless::releaseMouse(1);
            mouse.update();
        }
        plat::headless::setMouse(over ? 5.0f : 500.0f, 5);
        if (press)
            plat::headless::pressMouse(1);
        else
            plat::headless::releaseMouse(1);
        mouse.update();
        b.update(0, 0);
        b.draw(0, 0);   // and shown: a press is taken on a button on screen
        plat::flip();
    }
    std::string playing(const TButton& b) { return b._animData->animName[b.aktAnim]; }
};

TEST_F(SchemaTest, GrammarFillsTheTable)
{
    auto b = animated("NORMAL(120) 1 2 3 2 OVER 4 5 ACTIVE(60) 6 7 8");
    const auto& d = *b->_animData;
    EXPECT_EQ(d.anims, 3);
    EXPECT_EQ(d.animName[0], "NORMAL");
    EXPECT_EQ(framesOf(*b, 0), (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(d.frameDelta[0], 120);
    EXPECT_EQ(framesOf(*b, 1), (std::vector<int>{4, 5}));
    EXPECT_EQ(d.frameDelta[1], 500);
    EXPECT_EQ(d.frameDelta[2], 60);
    EXPECT_EQ(b->frames, 8);
    EXPECT_EQ(b->_overFlag, 1);
    EXPECT_EQ(b->_activeFlag, 1);
    EXPECT_EQ(b->_unactiveFlag, 0);
    EXPECT_EQ(b->_animActive, 2);
    EXPECT_EQ(playing(*b), "NORMAL");
    EXPECT_TRUE(messages().empty());

    struct Case {
        const char* schema;
        std::vector<std::string> names;
        std::vector<int> firstFrames;
        int firstTime;
    };
    const std::vector<Case> cases = {
        {"normal(80) 1 NORMAL 2", {"NORMAL"}, {1, 2}, 500},    // same animation, time replaced
        {"NORMAL -1 2a 3", {"NORMAL", "-1", "2A"}, {}, 500},  // not frame numbers: names
        {"[NORMAL (90)] 1  2", {"NORMAL"}, {1, 2}, 90},        // brackets group, blanks dropped
        {"NORMAL(1)(2) 4", {"NORMAL(1)(2)"}, {4}, 500},        // two parts stay in the name
        {"[NORMAL( 70 )] 5", {"NORMAL"}, {5}, 70},
    };
    for (const auto& c : cases) {
        auto x = animated(c.schema);
        std::vector<std::string> names;
        for (int i = 0; i < x->_animData->anims; i++)
            names.push_back(x->_animData->animName[i]);
        EXPECT_EQ(names, c.names) << c.schema;
        EXPECT_EQ(framesOf(*x, 0), c.firstFrames) << c.schema;
        EXPECT_EQ(x->_animData->frameDelta[0], c.firstTime) << c.schema;
    }
}

TEST_F(SchemaTest, SchemaProblemsAreReported)
{
    animated("OVER 1 2");
    EXPECT_TRUE(shown("Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:OVER 1 2"));
    EXPECT_TRUE(shown("Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :NORMAL"));

    plat::headless::reset();
    auto many = animated("A 1 B 2 C 3 D 4 E 5 F 6 G 7 H 8 I 9 NORMAL 10 EXTRA 11");
    EXPECT_TRUE(shown("Nie mozna dodac wiecej niz 10 animacji!"));
    EXPECT_EQ(framesOf(*many, 0), (std::vector<int>{1, 11})) << "the extra name's frames go to slot 0";

    plat::headless::reset();
    auto empty = animButton("e", "", 0, 0, "", 0, 1, 1);
    EXPECT_TRUE(shown("Nieprawidlowy schemat :"));
    EXPECT_FALSE(empty->_image);

    // Frame numbers before any name belong to nothing; the table holds 100 steps.
    std::string longSchema = "7 NORMAL";
    for (int i = 0; i < 120; i++)
        longSchema += " 1";
    auto big = animated(longSchema);
    EXPECT_EQ(big->_animData->maxFrames[0], 100);
}

TEST_F(SchemaTest, FrameTimerLoopsAndCountsFromTheStep)
{
    plat::headless::setClock(1000);
    auto b = animated("NORMAL(100) 1 2 3");
    EXPECT_EQ(b->_animData->animTime, 1100);
    b->animUpdate();
    EXPECT_EQ(b->aktFrame, 0);
    plat::headless::setClock(1100);
    b->animUpdate();
    EXPECT_EQ(b->aktFrame, 1) << "at the due time";
    plat::headless::setClock(1350);
    b->animUpdate();
    EXPECT_EQ(b->aktFrame, 2) << "one frame per update however late";
    EXPECT_EQ(b->_animData->animTime, 1450);
    EXPECT_EQ(b->_wykonano, 0);
    plat::headless::setClock(1450);
    b->animUpdate();
    EXPECT_EQ(b->aktFrame, 0);
    EXPECT_EQ(b->_wykonano, 1);

    // A frame time of 0 moves one frame per update.
    auto fast = animated("NORMAL(0) 1 2 3");
    fast->animUpdate();
    fast->animUpdate();
    EXPECT_EQ(fast->aktFrame, 2);
    fast->setDeltaTime(250, 0);
    EXPECT_EQ(fast->_animData->frameDelta[0], 250);
}

TEST_F(SchemaTest, StateMachineWithAllFourAnimations)
{
    plat::headless::setClock(0);
    auto b = animated("OVER(100) 4 5 UNACTIVE(100) 7 8 NORMAL(100) 1 2 ACTIVE(100) 6 3");
    EXPECT_EQ(playing(*b), "NORMAL");
    frameOn(*b, true);
    EXPECT_EQ(playing(*b), "OVER") << "entering switches at once";
    frameOn(*b, false);
    EXPECT_EQ(playing(*b), "NORMAL");
    EXPECT_EQ(b->aktFrame, 0) << "from its first frame";

    // A press in NORMAL ends in OVER; the next press, while OVER plays, starts ACTIVE.
    frameOn(*b, true, true);
    EXPECT_EQ(playing(*b), "OVER");
    frameOn(*b, true, true);
    EXPECT_EQ(playing(*b), "ACTIVE");
    // ACTIVE plays one cycle, then OVER while the pointer stays.
    for (int i = 0; i < 2; i++) {
        plat::headless::advanceClock(100);
        frameOn(*b, true);
        EXPECT_EQ(playing(*b), "ACTIVE") << i;
    }
    plat::headless::advanceClock(100);
    frameOn(*b, true);   // the cycle ends in this update; the next one switches
    frameOn(*b, true);
    EXPECT_EQ(playing(*b), "OVER");

    // Inactive: UNACTIVE, restarted after each cycle.
    b->setState(1, 0);
    frameOn(*b, false);
    EXPECT_EQ(playing(*b), "UNACTIVE") << "NORMAL then UNACTIVE in the same pass";
    for (int i = 0; i < 6; i++) {
        plat::headless::advanceClock(100);
        frameOn(*b, false);
        EXPECT_EQ(playing(*b), "UNACTIVE");
    }
    // Reactivated: the cycle finishes, then NORMAL.
    b->setState(1, 1);
    b->_wykonano = 0;
    frameOn(*b, false);
    EXPECT_EQ(playing(*b), "UNACTIVE");
    while (b->_wykonano == 0) {
        plat::headless::advanceClock(100);
        frameOn(*b, false);
    }
    frameOn(*b, false);
    EXPECT_EQ(playing(*b), "NORMAL");
}

TEST_F(SchemaTest, NormalWithoutActiveIsHandledByTheActiveRule)
{
    plat::headless::setClock(0);
    auto b = animated("NORMAL(100) 1 2 3 OVER(100) 4 5 6");
    EXPECT_EQ(b->_animActive, b->_animNormal);
    frameOn(*b, true);
    EXPECT_EQ(playing(*b), "NORMAL") << "hover waits for the cycle's end";
    for (int i = 0; i < 3; i++) {
        plat::headless::advanceClock(100);
        frameOn(*b, true);
    }
    frameOn(*b, true);
    EXPECT_EQ(playing(*b), "OVER");
    frameOn(*b, false);
    EXPECT_EQ(playing(*b), "NORMAL") << "leaving OVER is immediate";
}

TEST_F(SchemaTest, DrawShowsCellBeforeTheFrameNumber)
{
    writePng(path("strip.png"), 120, 20);
    plat::headless::setClock(0);
    auto b = animButton("a", path("strip.png"), 50, 50, "NORMAL(10) 3 1 0", 0, 1, 1);
    ASSERT_TRUE(b->_image);
    EXPECT_EQ(b->_image->cells, 3);
    std::vector<int> cells;
    for (int i = 0; i < 3; i++) {
        plat::headless::clearDrawLog();
        b->draw(0, 0);
        auto imgs = drawsOf(plat::headless::DrawCall::Image);
        cells.push_back(imgs.empty() ? -1 : imgs[0].cell);
        plat::headless::advanceClock(10);
        b->animUpdate();
    }
    EXPECT_EQ(cells, (std::vector<int>{2, 0, -1})) << "frame number 0 shows nothing";
}
