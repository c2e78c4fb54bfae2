/*
 * Checks how the engine fills its catalogues from data files and how it answers questions about a
 * board. The loader test writes small files into the fixture's folder and reads them into an
 * engine of its own. The others mostly lay out a board from rows of text, where a digit is a plain
 * chip, P a puzzle chip, A and B bonus chips, a dot an empty cell and # a hole. They then call one
 * lookup on the shared engine g and compare the cells with at(row, column). No frames are run, so
 * a result comes from the call itself and not from falling chips.
 */
#include "engine_fixture.h"

#include <set>

namespace {
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

TEST_F(EngineFixture, LoadersReadChipsFromOneAndTilesAndFramesFromZero)
{
    // The count says 3 but records 0 to 4 are written, so a loader that begins too early or runs
    // too far would show in the ids. Record k has the id 10 + k, which tells which records were
    // read.
    std::string chips = "chips {\n\ti = 3\n";
    for (int k = 0; k <= 4; ++k)
        chips += "\tchip" + std::to_string(k) + " {\n\t\tid = " + std::to_string(10 + k) + "\n\t}\n";
    writeFile(dir + "data/chips.dat", chips + "}\n");
    std::string tiles = "tiles {\n\ti = 3\n";
    for (int k = 0; k <= 4; ++k)
        tiles += "\ttile" + std::to_string(k) + " {\n\t\tid = " + std::to_string(k) + "\n\t}\n";
    writeFile(dir + "data/tiles.dat", tiles + "}\n");
    std::string frames = "frames {\n\ti = 2\n";
    for (int k = 0; k <= 3; ++k)
        frames += "\tframe" + std::to_string(k) + " {\n\t\tid = " + std::to_string(20 + k) + "\n\t}\n";
    writeFile(dir + "data/frames.dat", frames + "}\n");

    TM3Game e;
    e.loadChips(dir + "data/chips.dat");
    e.loadTiles(dir + "data/tiles.dat");
    e.loadFrame(dir + "data/frames.dat");
    std::vector<int> ids;
    for (auto& k : e.chipsList) ids.push_back(k->id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13}));   // records 1..3; record 0 never read
    ids.clear();
    for (auto& k : e.tilesList) ids.push_back(k->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));   // records 0..3
    ids.clear();
    for (auto& k : e.frameList) ids.push_back(k->id);
    EXPECT_EQ(ids, (std::vector<int>{20, 21, 22}));
    for (auto& k : e.chipsList) EXPECT_EQ(k->m3Game, &e);

    // Missing files: chip catalogues empty, tile and frame catalogues record 0.
    e.loadChips(dir + "data/none.dat");
    e.loadBonusChips(dir + "data/none.dat");
    e.loadTiles(dir + "data/none.dat");
    e.loadFrame(dir + "data/none.dat");
    EXPECT_TRUE(e.chipsList.empty());
    EXPECT_TRUE(e.bonusList.empty());
    EXPECT_EQ(e.tilesList.size(), 1u);
    EXPECT_EQ(e.frameList.size(), 1u);
}

TEST_F(EngineFixture, SetLevelTakesTheMatchTypeUpperCasedAndResetsTheCounters)
{
    struct Case {
        const char* text;
        // before is put into matchType ahead of the call. For an unknown or empty text it has to
        // come out unchanged, as with puzzle, which leaves 1 at 1.
        int before, after;
    } cases[] = {{"SWAP", 2, 0}, {"chain", 0, 1}, {"Group", 0, 2}, {"puzzle", 1, 1}, {"", 2, 2}};
    for (auto& k : cases) {
        g->matchType = k.before;
        auto lvl = board({"12", "21"}, k.text);
        EXPECT_EQ(g->matchType, k.after) << k.text;
    }

    auto lvl = board({"12", "21"});
    lvl->highestMatch = 9;
    // The counters are made nonzero first, so one that setLevel missed would show up in the sums
    // below.
    lvl->log_iloscMatchy = lvl->log_zmatchowaneChipsy = lvl->log_lastTileBrakeTime = 5;
    g->swapsCount = g->log_matches4 = g->log_matches5 = g->log_matches6 = g->log_matchesMore = 3;
    g->bylOstatniTiles = 1;
    g->bonusList[0]->ileRazy = 4;
    g->pickedTile = at(0, 0);
    g->matcheSamoistne = 5;
    g->setLevel(lvl);
    EXPECT_EQ(lvl->highestMatch + lvl->log_iloscMatchy + lvl->log_zmatchowaneChipsy + lvl->log_lastTileBrakeTime, 0);
    EXPECT_EQ(g->swapsCount + g->log_matches4 + g->log_matches5 + g->log_matches6 + g->log_matchesMore, 0);
    EXPECT_EQ(g->bylOstatniTiles, 0);
    EXPECT_EQ(g->bonusList[0]->ileRazy, 0);
    EXPECT_EQ(g->pickedTile, at(0, 0));   // the game screen clears the pick itself
    EXPECT_EQ(g->matcheSamoistne, 5);     // the award count runs on across levels
}

TEST_F(EngineFixture, DirectionNumbersOfGridSteps)
{
    // y grows downwards, so (0, -1) is up. The numbers run clockwise from 0 at up-left to 7 at
    // left. Just the signs count, which is why (-3, 2) is down-left, 6. No step at all gives 0
    // too, the same as up-left, so a caller has to tell the two apart itself.
    struct Case {
        int x, y, dir;
    } cases[] = {{-1, -1, 0}, {0, -1, 1}, {1, -1, 2}, {1, 0, 3}, {1, 1, 4},
                 {0, 1, 5},   {-1, 1, 6}, {-1, 0, 7}, {0, 0, 0}, {-3, 2, 6}};
    for (auto& k : cases) {
        auto d = createSimpleDim(k.x, k.y);
        EXPECT_EQ(g->getKierunek(d), k.dir) << k.x << "," << k.y;
    }
    board({"123", "456"});
    // The step from b to a: a one column right of b moves right.
    auto v = g->getTilesVector(at(0, 1), at(0, 0));
    EXPECT_EQ(v->x, 1);
    EXPECT_EQ(v->y, 0);
    EXPECT_EQ(g->getKierunek(v), 3);
}

TEST_F(EngineFixture, DragTargetLeavesItsDeadZoneAtNinePixelsAndTiesGoVertical)
{
    board({"123", "4.6", "5#1"});
    // Sets the two things a drag starts from: the cell held, and the point in whole pixels from
    // which the mouse movement is measured.
    auto dragFrom = [&](int r, int c) {
        g->swapTile = at(r, c);
        g->swapDim = createSimpleDim(int(at(r, c)->centreX()), int(at(r, c)->centreY()));
    };
    auto dragTo = [&](float dx, float dy) {
        // The new position reaches the game through mouse.update(), so that call must come between
        // moving the mouse and asking for the target.
        plat::headless::setMouse(g->swapDim->x + dx, g->swapDim->y + dy);
        mouse.update();
        return g->getTileByMousePosition();
    };
    dragFrom(1, 0);
    // Neither axis reaches 9 px, so there is no target, although the distance along the diagonal
    // is about 11.
    EXPECT_EQ(dragTo(8, 8), nullptr);
    EXPECT_EQ(dragTo(-8, 0), nullptr);
    EXPECT_EQ(dragTo(0, -9), at(0, 0));
    EXPECT_EQ(dragTo(9, 9), at(2, 0));       // a tie goes vertical
    EXPECT_EQ(dragTo(-20, 3), nullptr);      // off the board
    dragFrom(0, 1);
    EXPECT_EQ(dragTo(9, 9), nullptr);        // the cell below is empty
    // 12 across beats 4 down, so the target is the neighbour on the right.
    EXPECT_EQ(dragTo(12, 4), at(0, 2));
    EXPECT_EQ(dragTo(-12, 4), at(0, 0));
    dragFrom(2, 0);
    EXPECT_EQ(dragTo(9, 0), nullptr);        // a hole
}

TEST_F(EngineFixture, SquareAndGlintAndRandomPicks)
{
    board({"1234", "2341", "3412"});
    // An extent of 1 covers the start cell and one more in both directions, given row by row.
    auto sq = g->getChipsSQR(0, 0, 1);
    ASSERT_EQ(sq.size(), 4u);
    EXPECT_EQ(sq[0], at(0, 0)->chip);
    EXPECT_EQ(sq[1], at(0, 1)->chip);
    EXPECT_EQ(sq[2], at(1, 0)->chip);
    EXPECT_EQ(sq[3], at(1, 1)->chip);

    g->startPoblysk();
    // The glint sweeps over the board: the far corner is timed 220 later than the first cell.
    EXPECT_EQ(at(2, 3)->blyskTime - at(0, 0)->blyskTime, 240 - 20);
    EXPECT_EQ(at(2, 3)->startBlysk, 1);

    // Three candidates; chained, puzzle and bonus chips never qualify.
    board({"1PA", "23B"});
    // Chaining the 3 leaves the chips 1 and 2. Fifteen picks out of two chips still give fifteen
    // entries, so picks may repeat. A board with no candidate gives an empty list.
    at(1, 1)->chain = 1;
    auto picks = g->getRandomChips(15);
    ASSERT_EQ(picks.size(), 15u);
    std::set<TChip*> pool{at(0, 0)->chip.get(), at(1, 0)->chip.get()};
    for (auto& p : picks) EXPECT_TRUE(pool.count(p.get()));
    board({"PA", "BP"});
    EXPECT_TRUE(g->getRandomChips(15).empty());

    engineHooks().questLevel = [] { return 1; };
    // The draw is repeated because a single 104 could be luck; at quest level 1 it has to be the
    // one possible result.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g->getRandomBonus1()->id, 104);
}

TEST_F(EngineFixture, TutorialPositionsAndPathAccessors)
{
    board({"1B2", "P.3"});
    // The short number 2 and the full id 102 find the same chip, here the B. A bonus that is not
    // on the board gives null.
    auto a = g->getBonusDim(2), b = g->getBonusDim(102);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->ch, b->ch);
    EXPECT_EQ(a->ch, at(0, 1)->chip);
    // The position is cut to whole pixels before it is stored as a float.
    EXPECT_EQ(a->x, float(int(at(0, 1)->centreX())));
    EXPECT_EQ(g->getPuzzleDim()->ch, at(1, 0)->chip);
    EXPECT_EQ(g->getBonusDim(5), nullptr);
    // The cell has a chain but no chip, so the answer carries a position with an empty ch.
    at(1, 1)->chain = 2;
    auto chain = g->getChainDim(2);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->ch, nullptr);

    EXPECT_EQ(g->getLastBeforeAddedChip(), nullptr);
    // zaznaczone is the picked path, oldest first. With two chips the one before the last is the
    // first; with a single chip that chip itself is returned, and an empty path gives null.
    g->zaznaczone = {at(0, 0)->chip};
    EXPECT_EQ(g->getLastBeforeAddedChip(), at(0, 0)->chip);
    g->zaznaczone.push_back(at(0, 2)->chip);
    EXPECT_EQ(g->getLastBeforeAddedChip(), at(0, 0)->chip);
    EXPECT_EQ(g->getLastAddedChip(), at(0, 2)->chip);
}

TEST_F(EngineFixture, PickCursorIsCutIntoRowsTimesColumnsFrames)
{
    ASSERT_TRUE(plat::savePixmapPNG(*plat::createPixmap(250, 250, plat::packRGBA(255, 200, 0, 255)),
                                    dir + "select.png"));
    // Set before loading to show that loading a cursor leaves the running frame alone. Later 3.9
    // is cut to frame 3 for drawing.
    g->overImgF = 3.9f;
    g->loadOverImg(dir + "select.png", 5, 5);
    ASSERT_TRUE(g->overImg);
    // 250 px cut by 5 rows and 5 columns gives 25 frames of 50 px, numbered 0 to 24.
    EXPECT_EQ(g->overImg->cells, 25);
    EXPECT_EQ(g->overImg->width, 50);
    EXPECT_EQ(g->overImg->height, 50);
    EXPECT_EQ(g->maxOverImgF, 24);
    EXPECT_EQ(g->overImgAnimSpeed, 0.3f);
    EXPECT_EQ(g->overImgF, 3.9f);

    // The cursor is drawn on the picked cell in frame 3.
    board({"12", "34"});
    g->pickedTile = at(1, 0);
    plat::headless::clearDrawLog();
    g->_drawOverImg();
    int drawn = 0;
    // The log may hold draws of other pictures, so the cursor's are singled out by their image,
    // and exactly one is expected.
    for (auto& d : plat::headless::drawLog())
        if (d.image == g->overImg.get()) {
            ++drawn;
            EXPECT_EQ(d.cell, 3);
            EXPECT_EQ(d.x, at(1, 0)->centreX());
        }
    EXPECT_EQ(drawn, 1);

    TM3Game other;
    other.loadOverImg(dir + "none.png", 5, 5);
    EXPECT_EQ(other.overImg, nullptr);
}
