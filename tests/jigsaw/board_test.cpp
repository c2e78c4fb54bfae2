// Pieces and groups on the board: the fit test, joins and break-up, the
// border walk, the fly-in set-up, hover and the fly-in itself.
#include "jigsaw_fixture.h"

#include "gui/mouse.h"
#include "jigsaw/respaths.h"

#include <algorithm>
#include <array>

class Board : public JigsawTest {
protected:
    void SetUp() override {
        JigsawTest::SetUp();
        level->stx = 200;
        level->sty = 150;   // the mat, where pieces join: (192, 142) .. (708, 658), give or take 8
    }
};

TEST_F(Board, ADroppedPieceJoinsANeighbourLyingLessThanFifteenFromWhereItBelongs) {
    // a belongs 100 px right of b: the way round counts as well as the distance.
    const struct Row {
        float bx, by, ax, ay;
        bool joins;
        const char* why;
    } rows[] = {
        {250, 260, 350, 270, true, "10 below where it belongs"},
        {250, 260, 364.9f, 260, true, "off by 14.9"},
        {250, 260, 365, 260, false, "off by 15"},
        {250, 260, 360.5f, 270.5f, true, "off by 14.85 aslant"},
        {250, 260, 360.7f, 270.7f, false, "off by 15.13 aslant"},
        {250, 260, 250, 360, false, "the right distance, the wrong way round"},
        {250, 260, 150, 260, false, "the right distance, on the other side"},
        {250, 260, 320.7f, 330.7f, false, "the right distance aslant"},
        {250, 260, 341, 213, false, "105 away, 47 above where it belongs"},
        {10, 300, 110, 303, true, "in the tray, where it belongs"},
        {10, 300, 10, 400, false, "in the tray, the right distance the wrong way round"},
        {708, 558, 811, 560, true, "far past the mat's right edge, where it belongs"},
        {200, 200, 306, 195, true, "beside one lying at its place"},
        {200, 200, 200, 300, false, "beside one lying at its place, the right distance the wrong way round"},
    };
    for (const Row& r : rows) {
        level = std::make_shared<TPuzzleLevel>();
        level->stx = 200, level->sty = 150;
        auto b = piece(1, 200, 200, r.bx, r.by);
        auto a = piece(2, 300, 200, r.ax, r.ay);
        neighbours(a, b);
        level->putPuzzle(a);
        EXPECT_EQ(level->puzzles.size(), r.joins ? 1u : 2u) << r.why;
        // The dropped piece moves where it belongs; the one lying still stays.
        EXPECT_FLOAT_EQ(a->dim.x, r.joins ? r.bx + 100 : r.ax) << r.why;
        EXPECT_FLOAT_EQ(a->dim.y, r.joins ? r.by : r.ay) << r.why;
        EXPECT_FLOAT_EQ(b->dim.x, r.bx) << r.why;
        EXPECT_FLOAT_EQ(b->dim.y, r.by) << r.why;
    }
    // Pieces that are not neighbours, or a neighbour not collected, never fit.
    for (bool listed : {false, true}) {
        level = std::make_shared<TPuzzleLevel>();
        auto b = piece(1, 0, 0, 200, 200);
        auto a = piece(2, 100, 0, 300, 200);
        if (listed) neighbours(a, b), b->aktywny = 0;
        EXPECT_FALSE(level->puzelPasujeDoPuzla(*a, *b)) << (listed ? "not collected" : "not neighbours");
        EXPECT_FALSE(level->puzelPasujeDoPuzla(*b, *a)) << (listed ? "not collected" : "not neighbours");
    }
}

// Every kind of join, the dropped item and the one lying still each a loose
// piece or a group: what lies at its place in the picture never moves, the
// other item comes to it; when neither does, the one that moved before
// moves, and when both do, neither.
TEST_F(Board, AJoinMovesTheItemThatDoesNotLieAtItsPlace) {
    enum Placed { dropped, still, neither, both };
    for (bool droppedGroup : {false, true})
        for (bool stillGroup : {false, true})
            for (Placed placed : {dropped, still, neither, both}) {
                SCOPED_TRACE(std::string(droppedGroup ? "group" : "piece") + " dropped beside a " +
                             (stillGroup ? "group" : "piece") + ", at its place: " +
                             (placed == dropped ? "the dropped one" : placed == still ? "the one lying still"
                                                                    : placed == neither ? "neither" : "both"));
                level = std::make_shared<TPuzzleLevel>();
                level->stx = 200, level->sty = 150;
                // b's place is (200, 200), a's 100 px right of it; each item
                // lies off its place by its own (x, y), a 4 right of and 3
                // above where it belongs beside b.
                const float offs[4][4] = {{0, 0, -4, 3}, {4, -3, 0, 0}, {34, 27, 30, 30}, {0.5f, 0, 0, 0.5f}};
                const float* off = offs[placed];
                auto b = piece(1, 200, 200, 200 + off[2], 200 + off[3]);
                auto a = piece(2, 300, 200, 300 + off[0], 200 + off[1]);
                neighbours(a, b);
                TPuzzleRef droppedItem = a, stillItem = b;
                // A group holds the piece and one 100 px below it, lying off its place as it does.
                auto grouped = [&](const TPuzzleRef& p, int id, const float* o) {
                    auto g = std::make_shared<TPuzzleGroup>();
                    g->grupa = {p, piece(id, p->dDim.x, 300, p->dDim.x + o[0], 300 + o[1])};
                    return g;
                };
                if (stillGroup) stillItem = grouped(b, 3, off + 2);
                if (droppedGroup) droppedItem = grouped(a, 4, off);
                level->puzzles = {stillItem, droppedItem};
                // Where the item's pieces lie (as it was before the drop joined it).
                const std::vector<TPuzzleRef> droppedParts{droppedGroup ? droppedItem->asGroup()->grupa : std::vector{a}};
                const std::vector<TPuzzleRef> stillParts{stillGroup ? stillItem->asGroup()->grupa : std::vector{b}};
                auto at = [](const std::vector<TPuzzleRef>& parts) {
                    std::vector<std::pair<float, float>> where;
                    for (auto& m : parts) where.push_back({m->dim.x, m->dim.y});
                    return where;
                };
                auto moved = [](std::vector<std::pair<float, float>> from, float dx, float dy) {
                    for (auto& w : from) w.first += dx, w.second += dy;
                    return from;
                };
                const auto droppedFrom = at(droppedParts), stillFrom = at(stillParts);
                level->putPuzzle(droppedItem);
                ASSERT_EQ(level->puzzles.size(), 1u);
                // a 4 right of and 3 above where it belongs beside b, or half a pixel each way.
                const float ex = placed == both ? 0.5f : 4, ey = placed == both ? -0.5f : -3;
                // With neither at its place, as ever: the dropped item moves, but a
                // dropped group pulls a loose piece to it.
                const bool pulls = droppedGroup && !stillGroup;
                const bool dropMoves = placed == still || (placed == neither && !pulls);
                const bool stillMoves = placed == dropped || (placed == neither && pulls);
                EXPECT_EQ(at(droppedParts), dropMoves ? moved(droppedFrom, -ex, -ey) : droppedFrom);
                EXPECT_EQ(at(stillParts), stillMoves ? moved(stillFrom, ex, ey) : stillFrom);
            }
}

TEST_F(Board, OnlyTheNeighbourListOfThePieceOrGroupLyingStillIsRead) {
    // a lists b, b does not list a.
    auto b = piece(1, 0, 0, 200, 200);
    auto a = piece(2, 100, 0, 300, 200);
    a->sasiedzi.push_back(b);
    level->putPuzzle(b);
    EXPECT_EQ(level->puzzles.size(), 2u) << "b dropped beside a";
    level->putPuzzle(a);
    EXPECT_EQ(level->puzzles.size(), 1u) << "a dropped beside b";

    // Groups {a, c} and {b, d}: the dropped group joins only when a member
    // of the other lists one of its own.
    for (bool dropB : {false, true}) {
        level = std::make_shared<TPuzzleLevel>();
        level->stx = 200, level->sty = 150;
        auto pb = piece(1, 0, 0, 200, 300), pd = piece(3, 0, 100, 200, 400);
        auto pa = piece(2, 100, 0, 305, 296), pc = piece(4, 100, 100, 305, 396);
        pa->sasiedzi.push_back(pb);
        auto ga = std::make_shared<TPuzzleGroup>(), gb = std::make_shared<TPuzzleGroup>();
        ga->grupa = {pa, pc};
        gb->grupa = {pb, pd};
        level->puzzles = {gb, ga};
        level->putPuzzle(dropB ? TPuzzleRef(gb) : TPuzzleRef(ga));
        if (dropB) {
            ASSERT_EQ(level->puzzles.size(), 1u);
            EXPECT_EQ(level->puzzles[0], ga);            // the group lying still survives
            EXPECT_FLOAT_EQ(pb->dim.x, 205);             // b's group moved onto a: a - (100, 0)
            EXPECT_FLOAT_EQ(pd->dim.y, 396);
        } else {
            EXPECT_EQ(level->puzzles.size(), 2u);
        }
    }
}

TEST_F(Board, OneDropJoinsEverythingThatFitsAndTheFirstJoinGoesToTheFirstInDrawOrder) {
    auto left = piece(1, 0, 100, 200, 300);
    auto right = piece(2, 200, 100, 400, 300);
    auto below = piece(3, 100, 200, 300, 400);
    auto above = piece(4, 100, 0, 300, 200);
    auto p = piece(5, 100, 100, 303, 302);
    for (auto& q : {left, right, below, above}) neighbours(p, q);
    level->putPuzzle(p);
    // p joins left, then the new group takes in right, below and above, in
    // draw order: four gaps closed by one drop.
    EXPECT_EQ(drawIds(), (std::vector<int>{-5}));
    auto* g = level->puzzles[0]->asGroup();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->grupa, (std::vector<TPuzzleRef>{p, left, right, below, above}));
    EXPECT_FLOAT_EQ(p->dim.x, 300);
    EXPECT_FLOAT_EQ(p->dim.y, 300);
}

TEST_F(Board, GroupOntoGroupKeepsTheSurvivorsDrawPlaceAndBreakUpPutsMembersOnTop) {
    auto a = piece(1, 0, 0, 200, 200), b = piece(2, 100, 0, 300, 200);
    auto c = piece(3, 200, 0, 405, 205), d = piece(4, 300, 0, 505, 205);
    auto loose = piece(5, 900, 900, 600, 600);
    neighbours(b, c);
    auto g1 = std::make_shared<TPuzzleGroup>(), g2 = std::make_shared<TPuzzleGroup>();
    g1->grupa = {a, b};
    g2->grupa = {c, d};
    level->puzzles = {g1, loose, g2};
    level->putPuzzle(g2);
    EXPECT_EQ(drawIds(), (std::vector<int>{-4, 5}));   // the joined pieces lie under the loose one
    EXPECT_FLOAT_EQ(c->dim.x, 400);
    EXPECT_FLOAT_EQ(d->dim.y, 200);
    level->rozbijGrupe(std::static_pointer_cast<TPuzzleGroup>(level->puzzles[0]));
    EXPECT_EQ(drawIds(), (std::vector<int>{5, 1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(d->dim.x, 500);
}

TEST_F(Board, TheBorderWalkGoesDownTheLeftAlongTheBottomUpTheRightAndStartsOver) {
    for (int k = 0; k < 26; ++k) piece(k + 1, 0, 0, 0, 0);
    level->shufflePuzzlePositions();
    const struct { int k; float x, y; } at[] = {{0, 10, 85},  {5, 10, 460},   {6, 190, 660},  {7, 265, 660},
                                                {15, 865, 660}, {16, 900, 660}, {17, 900, 585}, {23, 900, 135},
                                                {24, 10, 10},   {25, 10, 85}};
    for (auto& p : at) {
        EXPECT_FLOAT_EQ(level->piece(size_t(p.k))->dim.x, p.x) << p.k;
        EXPECT_FLOAT_EQ(level->piece(size_t(p.k))->dim.y, p.y) << p.k;
    }
}

TEST_F(Board, NewPiecesFlyInFromTheOppositeCornerAndPiecesOnTheBoardKeepTheirPlace) {
    level->stx = 262, level->sty = 30;
    const struct { float x, y, sx, sy; } rows[] = {
        {300, 100, 1200, 800}, {700, 100, -200, 800}, {300, 500, 1200, -200}, {700, 500, -200, -200},
        {512, 384, 1200, 800},   // on the middle lines: counted left and above
    };
    for (auto& r : rows) piece(1, 0, 0, r.x, r.y, 10)->nowy = 1;
    auto off = piece(2, 0, 0, 5, 700, 10);   // collected, old, off the board: goes to the border
    level->shufflePuzzlePositions2();
    for (size_t k = 0; k < 5; ++k) {
        TPuzzle* p = level->piece(k);
        EXPECT_EQ(p->x2, rows[k].x);
        EXPECT_EQ(p->y2, rows[k].y);
        EXPECT_EQ(p->dim.x, rows[k].sx) << k;
        EXPECT_EQ(p->dim.y, rows[k].sy) << k;
        EXPECT_EQ(p->mx, rows[k].sx);
        EXPECT_EQ(p->my, rows[k].y);
        EXPECT_GE(p->pSpeed, 0.01f);
        EXPECT_LE(p->pSpeed, 0.013f);
    }
    EXPECT_FLOAT_EQ(off->dim.x, 10);
    EXPECT_FLOAT_EQ(off->dim.y, 10);   // the tray's first place, top left
}

TEST_F(Board, HoverIsPixelExactAndTheBoxTestCountsItsEdges) {
    auto p = piece(1, 0, 0, 100.6f, 100, 40);
    p->img = picture(40, 10);
    const struct { int x, y, over; } probes[] = {{103, 103, 0}, {120, 120, 1}, {139, 139, 1}, {140, 120, 0}, {99, 120, 0}};
    for (auto& m : probes) {
        mouse.x = m.x, mouse.y = m.y;
        EXPECT_EQ(p->update(), m.over) << m.x << "," << m.y;
    }
    p->aktywny = 0;
    mouse.x = mouse.y = 120;
    EXPECT_EQ(p->update(), 0);
    p->setPosition(3, -2);
    p->setPosition(3, -2);
    EXPECT_FLOAT_EQ(p->dim.x, 106.6f);
    EXPECT_FLOAT_EQ(p->dim.y, 96);
    p->dim.x = 550, p->dim.y = 0;
    EXPECT_EQ(p->inRect(0, 0, 550, 550), 1);
    p->dim.x = 550.5f;
    EXPECT_EQ(p->inRect(0, 0, 550, 550), 0);
}

TEST_F(Board, AGroupLightsUpAllItsMembersAndItsOwnShadowStaysOff) {
    auto a = piece(1, 0, 0, 100, 100, 40), b = piece(2, 40, 0, 140, 100, 40);
    auto g = std::make_shared<TPuzzleGroup>();
    g->grupa = {a, b};
    level->puzzles = {g};
    puzzleGame.click = g;
    mouse.x = 110, mouse.y = 110;   // over a only
    EXPECT_EQ(g->update(), 1);
    for (int f = 0; f < 25; ++f) g->update();
    EXPECT_EQ(b->overA, 1);
    EXPECT_EQ(b->clickA, 1);
    EXPECT_EQ(g->clickA, 0);
    plat::headless::clearDrawLog();
    g->TPuzzle::drawShadow();
    EXPECT_TRUE(plat::headless::drawLog().empty());
    g->draw();
    const auto& log = plat::headless::drawLog();
    ASSERT_EQ(log.size(), 4u);   // both shadows under both pieces
    EXPECT_EQ(log[0].r, 0);
    EXPECT_FLOAT_EQ(log[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(log[0].x, 103.5f);
    EXPECT_EQ(log[2].r, 255);
    EXPECT_EQ(log[2].alpha, 1);
    puzzleGame.click = nullptr;
}

TEST_F(Board, ANewPieceFliesInUnpickableLandsExactlyAndFinishJumpsToTheEnd) {
    auto p = piece(1, 0, 0, 0, 0, 40);
    p->nowy = 1;
    p->x1 = 1200, p->y1 = 800, p->x2 = 37.3f, p->y2 = 91.1f, p->mx = 1200, p->my = 91.1f;
    p->pSpeed = 0.013f;
    mouse.x = 50, mouse.y = 100;
    int frames = 0;
    while (p->nowy && frames < 200) {
        EXPECT_EQ(p->update(), 0);
        ++frames;
    }
    EXPECT_EQ(frames, 77);   // 1 / 0.013 frames, the last one capped
    EXPECT_EQ(p->dim.x, 37.3f);
    EXPECT_EQ(p->dim.y, 91.1f);
    auto q = piece(2, 0, 0, 0, 0, 40);
    q->nowy = 1, q->x2 = 5, q->y2 = 6, q->pSpeed = 0.01f;
    for (int f = 0; f < 50; ++f) q->update();
    q->finish();
    EXPECT_EQ(q->nowy, 0);
    EXPECT_EQ(q->dim.x, 5);
    q->dim.x = 9;
    q->finish();
    EXPECT_EQ(q->dim.x, 9);   // not flying in: nothing
    q->flying = std::make_shared<TFlyingPuzzle>();
    plat::headless::clearDrawLog();
    q->drawShadow();
    q->draw();
    EXPECT_TRUE(plat::headless::drawLog().empty());
    EXPECT_EQ(q->update(), 0);
}

namespace {

// Where the item's pictures reach: left, top, right, bottom.
std::array<float, 4> reachOf(TPuzzle& item) {
    std::array<float, 4> r{1e9f, 1e9f, -1e9f, -1e9f};
    auto add = [&r](const TPuzzle& p) {
        r[0] = std::min(r[0], p.dim.x), r[1] = std::min(r[1], p.dim.y);
        r[2] = std::max(r[2], p.dim.x + float(p.img->width)), r[3] = std::max(r[3], p.dim.y + float(p.img->height));
    };
    if (auto* g = item.asGroup())
        for (auto& m : g->grupa) add(*m);
    else
        add(item);
    return r;
}

}  // namespace

// The whole picture, put together piece by piece as a child does (each piece
// brought from the tray and dropped a little off its spot beside a piece
// already down, wherever the screen lets a held piece go), wins wherever the
// child aims it: on the mat, a little past any edge or corner of it at a
// fraction of a pixel, or far past, the corner under the sash. Whatever comes
// to rest lies wholly on the screen and clear of the sash.
TEST_F(Board, APictureAssembledPastAnyEdgeOrCornerOfTheMatWins) {
    const struct { const char* name; int sx, sy; } sides[] = {
        {"left", -1, 0},     {"right", 1, 0},      {"top", 0, -1},         {"bottom", 0, 1},
        {"top left", -1, -1}, {"top right", 1, -1}, {"bottom left", -1, 1}, {"bottom right", 1, 1},
    };
    puzzleGame.szarfa = plat::loadImage(bdir + res::PUZZLE_SASH);
    ASSERT_TRUE(puzzleGame.szarfa);
    const TDim sash = puzzleGame.panelBox();
    ASSERT_EQ(sash.x, 1024 - 236);

    for (int dog : {1, 20}) {
        for (auto& side : sides) {
            for (float past : {0.0f, 0.5f, 3.5f, 40.0f, 200.0f}) {
                SCOPED_TRACE(std::to_string(dog) + ": " + side.name + ", " + std::to_string(past) + " px past");
                level = loadPuzzleLevel(bdir + dogJigsawFile(dog), 0);
                ASSERT_GT(level->allPuzzles.size(), 1u);
                puzzleGame.level = level;
                puzzleGame.click = nullptr;
                // Everything collected and waiting in the tray.
                for (size_t k = 0; k < level->allPuzzles.size(); ++k) level->piece(k)->aktywny = 1;
                level->shufflePuzzlePositions();
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (size_t k = 0; k < level->allPuzzles.size(); ++k) {
                    TPuzzle& p = *level->piece(k);
                    x0 = std::min(x0, p.dDim.x), y0 = std::min(y0, p.dDim.y);
                    x1 = std::max(x1, p.dDim.x + float(p.img->width)), y1 = std::max(y1, p.dDim.y + float(p.img->height));
                }
                const float mat = 516, mx = float(level->matX()), my = float(level->matY());
                auto shift = [&](int s, float lo, float hi, float m) {
                    if (s < 0) return m - past - lo;
                    if (s > 0) return m + mat + past - hi;
                    return m + (mat - (hi - lo)) / 2 - lo;
                };
                const float dx = shift(side.sx, x0, x1, mx), dy = shift(side.sy, y0, y1, my);
                // Picked up, moved (the screen keeps a held piece on it) and dropped.
                auto carry = [&](const TPuzzleRef& item, float mvx, float mvy) {
                    puzzleGame.clickPuzzle(item);
                    item->setPosition(mvx, mvy);
                    const TDim back = screenShift(*item);
                    item->setPosition(back.x, back.y);
                    puzzleGame.clickPuzzle(item);
                };
                // Piece by piece in file order: the first to its spot, each
                // other one beside a neighbour already down, where that lies
                // now, 3 px off toward the middle of the mat.
                std::vector<TPuzzle*> down;
                for (size_t k = 0; k < level->allPuzzles.size(); ++k) {
                    TPuzzleRef p = level->pieceRef(k);
                    if (level->itemHolding(p.get()) != p) {   // pulled into the picture already
                        down.push_back(p.get());
                        continue;
                    }
                    float ax = p->dDim.x + dx, ay = p->dDim.y + dy;
                    if (k > 0) {
                        TPuzzle* n = nullptr;
                        for (auto& q : p->sasiedzi)
                            if (!n && std::find(down.begin(), down.end(), q.get()) != down.end()) n = q.get();
                        ASSERT_TRUE(n) << "piece " << p->id;
                        ax = n->dim.x + p->dDim.x - n->dDim.x + (side.sx > 0 ? -3.0f : 3.0f);
                        ay = n->dim.y + p->dDim.y - n->dDim.y + (side.sy > 0 ? -3.0f : 3.0f);
                    }
                    carry(p, ax - p->dim.x, ay - p->dim.y);
                    down.push_back(p.get());
                }
                // Whatever is still apart is picked up and dropped where it lies.
                for (auto& item : std::vector<TPuzzleRef>(level->puzzles))
                    if (std::find(level->puzzles.begin(), level->puzzles.end(), item) != level->puzzles.end())
                        carry(item, 0, 0);
                puzzleGame.state = "NORMAL";
                puzzleGame._updateGameEnd();
                EXPECT_EQ(puzzleGame.state, "WIN") << level->puzzles.size() << " items";
                for (auto& item : level->puzzles) {
                    const auto r = reachOf(*item);
                    EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[2] <= 1024 && r[3] <= 768) << "off the screen";
                    EXPECT_TRUE(r[2] <= sash.x || r[1] >= sash.y + sash.h) << "under the sash";
                }
                // Within the mat's reach it lies where it was put together, at
                // the same fraction of a pixel.
                if (past <= TJigsawMat::slack) {
                    const TPuzzle& first = *level->piece(0);
                    EXPECT_FLOAT_EQ(first.dim.x, first.dDim.x + dx);
                    EXPECT_FLOAT_EQ(first.dim.y, first.dDim.y + dy);
                }
            }
        }
    }
    puzzleGame.level = nullptr;
    puzzleGame.szarfa = nullptr;
}

// Stage 20's picture, twelve pieces joined at their places, the pair 8 + 14
// lying loose over its top rows and 15 dropped from the tray exactly into its
// hole: 15 joins the picture, which stays where it lies, wholly on the
// screen; the pair joins it only lying less than 15 px from its place, and
// then comes to it.
TEST_F(Board, APieceDroppedIntoItsHoleJoinsThePictureAndThePictureStaysPut) {
    const struct {
        const char* name;
        float offX, offY;   // where the pair lies, off its place
        bool joins;
    } cases[] = {
        {"the pair off its place by 15's distance from it, the wrong way round", 36, -69, false},
        {"the pair 5 right of and 4 above its place", 5, -4, true},
        {"the pair at its place", 0, 0, true},
    };
    puzzleGame.szarfa = plat::loadImage(bdir + res::PUZZLE_SASH);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level = loadPuzzleLevel(bdir + dogJigsawFile(20), 0);
        ASSERT_EQ(level->allPuzzles.size(), 30u);
        puzzleGame.level = level;
        puzzleGame.click = nullptr;
        auto picture = std::make_shared<TPuzzleGroup>(), pair = std::make_shared<TPuzzleGroup>();
        TPuzzleRef fifteen;
        level->puzzles.clear();
        for (size_t k = 0; k < level->allPuzzles.size(); ++k) {
            TPuzzleRef p = level->pieceRef(k);
            p->aktywny = p->id <= 15 ? 1 : 0;
            p->dim = p->dDim;
            if (p->id == 8 || p->id == 14) {
                p->dim.x += c.offX, p->dim.y += c.offY;
                pair->grupa.push_back(p);
            } else if (p->id == 15) {
                p->dim.x = 10, p->dim.y = 600;   // in the tray
                fifteen = p;
            } else if (p->id < 15) {
                picture->grupa.push_back(p);
            } else {
                level->puzzles.push_back(p);   // not collected yet
            }
        }
        level->puzzles.insert(level->puzzles.end(), {picture, pair, fifteen});
        // Picked up, carried to its hole and dropped.
        puzzleGame.clickPuzzle(fifteen);
        fifteen->setPosition(fifteen->dDim.x - fifteen->dim.x, fifteen->dDim.y - fifteen->dim.y);
        puzzleGame.clickPuzzle(fifteen);

        const TPuzzleRef joined = level->itemHolding(level->findPiece(1).get());
        EXPECT_EQ(level->itemHolding(fifteen.get()), joined) << "15 did not join the picture";
        for (int id = 1; id <= 15; ++id) {
            const TPuzzle& p = *level->findPiece(id);
            if (id == 8 || id == 14) continue;
            EXPECT_EQ(p.dim.x, p.dDim.x) << "piece " << id;
            EXPECT_EQ(p.dim.y, p.dDim.y) << "piece " << id;
        }
        const TPuzzle& eight = *level->findPiece(8);
        EXPECT_EQ(level->itemHolding(&eight) == joined, c.joins);
        EXPECT_EQ(eight.dim.x, eight.dDim.x + (c.joins ? 0 : c.offX));
        EXPECT_EQ(eight.dim.y, eight.dDim.y + (c.joins ? 0 : c.offY));
        for (auto& item : level->puzzles) {
            if (item->aktywny == 0) continue;
            const auto r = reachOf(*item);
            EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[2] <= 1024 && r[3] <= 768) << "off the screen";
        }
    }
    puzzleGame.level = nullptr;
    puzzleGame.szarfa = nullptr;
}
