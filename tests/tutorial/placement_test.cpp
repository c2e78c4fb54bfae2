// Arrows of the arrow actions, the automatic tip positions and the text
// layout inside the background.
#include "tutorial_fixture.h"

#include "core/textdraw.h"
#include "gui/button.h"

class PlacementTest : public TutorialTest {
public:
    void SetUp() override {
        TutorialTest::SetUp();
        mainGame.setup();   // the layout with the power-up buttons
        mainGame.m3Game = makePlainEngine();
    }
    TArrow& only(const TTutorialTip& t) { return *t.arrows.back(); }
};

TEST_F(PlacementTest, ArrowKindsFindTheirTargetsOrStandOffTheScreen) {
    board({"1D1", "2E2", "P13"});   // a plain bomb first, a stronger one below
    auto t = tip("T", {}, {}, {});
    const float cx = at(0, 1)->centreX(), cy = at(0, 1)->centreY();

    t->createArrow({"ARROW", "BONUS", "104"});
    EXPECT_EQ(only(*t).x, int(cx));
    EXPECT_EQ(only(*t).y, int(cy) - 40);
    EXPECT_EQ(only(*t).rot, 180);
    EXPECT_EQ(only(*t).myObject, at(0, 1)->chip);
    EXPECT_EQ(only(*t).a, 0);
    EXPECT_EQ(only(*t).dA, 1);

    // The stronger kind points past the plain bomb; any of the type takes the first.
    t->createArrow({"ARROW", "bonus-type", "bomb"});
    EXPECT_EQ(only(*t).myObject, at(1, 1)->chip);
    t->createArrow({"ARROW", "BONUS-KIND", "bomb"});
    EXPECT_EQ(only(*t).myObject, at(0, 1)->chip);
    t->createArrow({"ARROW", "PUZZLE"});
    EXPECT_EQ(only(*t).myObject, at(2, 0)->chip);

    // Nothing to point at: off the screen, and it stays there.
    t->createArrow({"ARROW", "BONUS", "101"});
    EXPECT_EQ(only(*t).x, -200);
    EXPECT_EQ(only(*t).y, -240);
    EXPECT_EQ(only(*t).myObject, nullptr);
    t->createArrow({"ARROW", "CHAIN"});
    EXPECT_EQ(only(*t).x, -200);
    t->pomChain = createSimpleDim(300, 400);
    t->createArrow({"ARROW", "CHAIN"});
    EXPECT_EQ(only(*t).x, 300);
    EXPECT_EQ(only(*t).y, 360);

    // Plain coordinates, and beside a power-up button.
    t->createArrow({"ARROW", "300", "200", "90"});
    EXPECT_EQ(only(*t).x, 300);
    EXPECT_EQ(only(*t).y, 200);
    EXPECT_EQ(only(*t).rot, 90);
    t->createArrow({"ARROW", "POWER-UP-SIDE", "2"});
    auto b = mainGame.getPowerUpDim(2);
    EXPECT_EQ(only(*t).x, b->x + 50);
    EXPECT_EQ(only(*t).y, b->y);
    EXPECT_EQ(only(*t).rot, 270);

    // "MATCH" makes two arrows, also as "DOUBLE-ARROW"; with no swap both go off the screen.
    board({"1121", "3434"});
    auto m = tip("M", {}, {}, {});
    m->createArrow({"DOUBLE-ARROW", "MATCH"});
    ASSERT_EQ(m->arrows.size(), 2u);
    EXPECT_EQ(m->arrows[0]->x, m->dim1->x - 40);
    EXPECT_EQ(m->arrows[1]->y, m->dim2->y - 40);
    EXPECT_EQ(m->arrows[0]->rot, 135);
    EXPECT_GT(m->dim1->x, 0);
    board({"123", "231"});
    m->createArrow({"ARROW", "MATCH"});
    ASSERT_EQ(m->arrows.size(), 4u);
    EXPECT_EQ(m->arrows[2]->x, -240);
    EXPECT_EQ(m->arrows[3]->y, -240);
}

TEST_F(PlacementTest, AnArrowRidesOnItsChipAndKeepsItsLastPlaceWhenTheCellIsGone) {
    board({"1D1", "232"});
    auto t = tip("T", {}, {}, {});
    t->createArrow({"ARROW", "BONUS", "4"});
    auto chip = at(0, 1)->chip;
    chip->adY = 30;   // falling, 30 px below its cell
    t->_updateArrows();
    EXPECT_EQ(only(*t).y, int(at(0, 1)->centreY()) + 30 - 40);
    const float x = only(*t).x, y = only(*t).y;
    // The chip leaves every cell: the arrow stays where it was.
    chip->tile.reset();
    at(0, 1)->chip = nullptr;
    t->_updateArrows();
    EXPECT_EQ(only(*t).x, x);
    EXPECT_EQ(only(*t).y, y);
}

TEST_F(PlacementTest, AutomaticPositionsAndTheirMissingTargets) {
    auto t = tip("T", {}, {}, {"MOUSE"});   // background 400x200: hw 230, hh 130
    auto at = [](int x, int y) { return createSimpleDim(x, y); };
    struct Case {
        const char* rule;
        int tx, ty, x, y;
    };
    const std::vector<Case> cases = {
        {"side", 511, 300, 760, 300},
        {"side", 512, 300, 300, 300},
        {"puzzle", 512, 700, 512 + 230 + 20, 150},
        {"puzzle", 513, 700, 513 - 230 - 20, 150},
        {"corner", 600, 500, 370, 370},
        {"corner", 100, 60, 330, 190},   // near the top-left corner: right of and below
    };
    for (auto& c : cases) {
        TDimRef d = std::string(c.rule) == "side"     ? t->countProperPosition1(at(c.tx, c.ty))
                    : std::string(c.rule) == "puzzle" ? t->countToPuzzlePos(at(c.tx, c.ty))
                                                      : t->countProperPosition(at(c.tx, c.ty));
        EXPECT_EQ(d->x, c.x) << c.rule << " " << c.tx << "," << c.ty;
        EXPECT_EQ(d->y, c.y) << c.rule << " " << c.tx << "," << c.ty;
    }

    // Placed on the first visible frame, then kept; the chain tile is remembered.
    board({"123", "231"});
    this->at(1, 2)->chain = 1;
    auto chain = tip("C", {}, {"SHOW-ME", "ARROW CHAIN"}, {"MOUSE"});
    chain->dim = createSimpleDim(TTutorialTip::AUTO_MARK, TTutorialTip::AUTO_MARK);
    chain->autoID = {"CHAIN", "1"};
    tutorial.actTip = chain;
    for (int i = 0; i < 3; ++i) hook(&mainGame);
    ASSERT_FALSE(chain->autoPending());   // placed on its first visible frame
    ASSERT_TRUE(chain->pomChain);
    EXPECT_EQ(chain->pomChain->x, int(this->at(1, 2)->centreX()));
    hook(&mainGame);   // the arrow action, which points at the tile found
    ASSERT_EQ(chain->arrows.size(), 1u);
    EXPECT_EQ(chain->arrows[0]->x, chain->pomChain->x);
    const float placedX = chain->dim->x;
    EXPECT_EQ(chain->tx, placedX - 310 / 2);   // the layout follows the new centre
    this->at(1, 2)->chain = 0;
    hook(&mainGame);
    EXPECT_EQ(chain->dim->x, placedX);

    // No target: off the screen, and it closes by itself.
    auto lost = tip("L", {}, {"SHOW-ME"}, {"MOUSE"});
    lost->dim = createSimpleDim(TTutorialTip::AUTO_MARK, TTutorialTip::AUTO_MARK);
    lost->autoID = {"BONUS", "101"};
    tutorial.actTip = lost;
    for (int i = 0; i < 3; ++i) hook(&mainGame);
    EXPECT_EQ(lost->dim->x, -2000);
    EXPECT_TRUE(lost->eraseConds.empty());
    hook(&mainGame);
    EXPECT_EQ(lost->erase, 1);
}

TEST_F(PlacementTest, TheTitleAndTextAreCentredAboveTheMiddleAndAWrappedTitleLifts) {
    // Fixed font: 10 px a character, lines 20 px high (+1 gap); column 310 px.
    auto t = tip("T", {}, {}, {});
    t->txt = "short text";
    t->title = "Short";
    t->countDims();
    EXPECT_EQ(t->tw, 310);
    EXPECT_EQ(t->tx, 400 - 155);
    EXPECT_EQ(t->titleY, 300 - (21 + 40) / 2.0f - 20);
    EXPECT_EQ(t->ty, t->titleY + 40);
    EXPECT_EQ(t->ady, 0);
    t->title = "A title far too long to fit in one line of the column";
    t->countDims();
    EXPECT_EQ(t->ady, 20);
}

// A tip at a fixed place that would hide chips moves, on its first visible
// frame, as little as it takes to leave every playing cell and its own arrow
// clear; shown again over another board it starts from its table place.
TEST_F(PlacementTest, AFixedTipMovesOffTheChipsItWouldHide) {
    TTutorialTipRef t;
    auto clearOfCells = [&] {
        const TTipBox b = t->box();
        for (int r = 0; r < mainGame.level->rows; ++r)
            for (int c = 0; c < mainGame.level->cols; ++c) {
                auto cell = at(r, c);
                if (cell->tileId() == 0) continue;
                const TTipBox k{cell->centreX() - 28, cell->centreY() - 28, cell->centreX() + 28, cell->centreY() + 28};
                if (b.meets(k)) return false;
            }
        return b.onScreen();
    };
    struct Case {
        std::vector<std::string> rows;
        bool moves;
    };
    const std::vector<Case> cases = {
        {{"1234", "2341", "3412", "4123", "1234", "2341", "3412"}, true},   // seven rows under its place
        {{"####", "####", "####", "####", "1234", "2341", "3412"}, false},   // holes under it
    };
    for (auto& c : cases) {
        board(c.rows);
        const TTipBox home{200, 200, 600, 400};
        t = tip("F", {}, {"SHOW-ME", "ARROW 900 300 90"}, {"MOUSE"});   // 400x200 at (400, 300)
        tutorial.actTip = t;
        for (int i = 0; i < 3; ++i) hook(&mainGame);
        ASSERT_GT(t->a, 0);
        EXPECT_TRUE(clearOfCells()) << c.rows.size() << " rows: " << t->dim->x << "," << t->dim->y;
        const TTipBox b = t->box();
        EXPECT_EQ(b.x1 != home.x1 || b.y1 != home.y1, c.moves) << c.rows.size() << " rows";
        EXPECT_EQ(t->tx, t->dim->x - 310 / 2);   // the layout follows the new centre
        for (int i = 0; i < 3; ++i) hook(&mainGame);
        ASSERT_EQ(t->arrows.size(), 1u);
        EXPECT_FALSE(b.meets({847, 279, 928, 321})) << "covers its arrow at " << b.x1 << "," << b.y1;
    }
}

// A board that leaves no room for the tip's own card anywhere: the tip takes
// another shape that fits beside the board (a narrow card at a side, a flat
// one above or below), its title, text and OK button inside that card.
TEST_F(PlacementTest, WithNoRoomForItsOwnCardATipTakesAShapeThatFitsBesideTheBoard) {
    // The game's OK button stands on its middle.
    auto ok = TTutorialTip::gui->getItem("ok");
    plat::midHandleImage(std::dynamic_pointer_cast<TButton>(ok)->_image);
    struct Case {
        const char* what;
        int rows, cols;
    };
    for (const Case& c : {Case{"square, 10 by 10", 10, 10}, Case{"wide, 7 by 15", 7, 15}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows;
        for (int r = 0; r < c.rows; ++r) {
            std::string row;
            for (int k = 0; k < c.cols; ++k) row += char('1' + (r + k) % 4);
            rows.push_back(row);
        }
        board(rows);
        auto t = tip("F", {}, {"SHOW-ME", "ARROW 900 300 90"}, {"MOUSE"});   // 400x200 at (400, 300)
        tutorial.actTip = t;
        for (int i = 0; i < 6; ++i) hook(&mainGame);
        ASSERT_GT(t->a, 0);
        const TTipBox b = t->box();
        EXPECT_TRUE(b.onScreen()) << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
        EXPECT_TRUE(t->cardW != 400 || t->cardH != 200);
        for (int r = 0; r < c.rows; ++r)
            for (int k = 0; k < c.cols; ++k) {
                auto cell = at(r, k);
                EXPECT_FALSE(b.meets({cell->centreX() - 28, cell->centreY() - 28, cell->centreX() + 28, cell->centreY() + 28}))
                    << "covers the cell " << r << "," << k;
            }
        ASSERT_EQ(t->arrows.size(), 1u);
        EXPECT_FALSE(b.meets(arrowReach(*t->arrows[0])));
        // Inside the card: the title from its top, the text above the button.
        const float textFoot = t->ty + t->heightAdd + float(specTextHeight(t->txt, t->tw, t->font, 1));
        EXPECT_GE(t->titleY - t->ady + t->heightAdd, b.y1);
        EXPECT_LE(textFoot, ok->dim->y1);
        EXPECT_GE(t->tx, b.x1);
        EXPECT_LE(t->tx + t->tw, b.x2);
        EXPECT_GE(ok->dim->x1, b.x1);
        EXPECT_LE(ok->dim->x2, b.x2);
        EXPECT_LE(ok->dim->y2, b.y2);
    }
}
