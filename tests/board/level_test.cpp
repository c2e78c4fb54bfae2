/*
 * Covers the level as it stands in memory: where cells lie, the win queries, the hammer's hop,
 * chip creators, the background picture and the frame built around the floor. Boards are drawn as
 * text rows, with "." for bare floor, "#" for a hole, a digit for a chip of that id and P for a
 * puzzle chip, and board() turns them into a level bound to eng. The background tests also lean on
 * state that outlives one level, namely backGroundsList, backgroundUnreadableTold and the list of
 * shown messages, so they reset the flag and count messages from a starting mark.
 */
#include "board_fixture.h"
#include "golden.h"

#include "core/ownfiles.h"

#include <cerrno>
#include <csignal>
#include <fstream>

using LevelTest = BoardFixture;

TEST_F(LevelTest, CellCentresFromThePosition) {
    auto lvl = board({"....", "....", "...."});
    // The board is centred on x = 534: four columns of 50 are 200 wide, and 534 - 100 = 434.
    // Column 3 then lies at 434 + 150 = 584, and row 2 at 331 + 100 = 431.
    EXPECT_EQ(lvl->sx, 434);
    EXPECT_EQ(lvl->sy, 331);
    EXPECT_EQ(lvl->at(0, 0)->dim->x, 434);
    EXPECT_EQ(lvl->at(0, 0)->dim->y, 331);
    EXPECT_EQ(lvl->at(2, 3)->dim->x, 584);
    EXPECT_EQ(lvl->at(2, 3)->dim->y, 431);
    // The size is changed before board() is called, since the positions are worked out while the
    // level is built. Seven columns of 45 start at 534 - 157.5 = 376.5.
    eng.settings->sizeX = 45;
    auto seven = board({"......."});
    EXPECT_FLOAT_EQ(seven->sx, 376.5f);
    // Cell centres are whole numbers while sx is not: 376.5 + 45 = 421.5 is cut to 421.
    EXPECT_EQ(seven->at(0, 1)->dim->x, 421);
}

TEST_F(LevelTest, WinQueriesSeeBreakableFloorsAndPuzzleChips) {
    auto lvl = board({"1P", ".."});
    EXPECT_EQ(lvl->thereIsNoPuzzleChip(), 0);   // before the first allTilesAre
    // One floor cell of another kind is enough to make allTilesAre(1) fail.
    lvl->at(1, 1)->setTileData(eng.getTileData(2));
    EXPECT_EQ(lvl->allTilesAre(1), 0);
    EXPECT_EQ(lvl->thereIsNoPuzzleChip(), 0);
    lvl->at(1, 1)->setTileData(eng.getTileData(1));
    EXPECT_EQ(lvl->allTilesAre(1), 1);
    EXPECT_EQ(lvl->thereIsNoPuzzleChip(), 0);
    // thereIsNoPuzzleChip only reports what the last allTilesAre saw, so the query has to run
    // again after the chip is gone. allTilesAre itself gives 1 with or without the puzzle chip.
    lvl->at(0, 1)->chip = nullptr;
    EXPECT_EQ(lvl->allTilesAre(1), 1);
    EXPECT_EQ(lvl->thereIsNoPuzzleChip(), 1);
    EXPECT_EQ(lvl->isChip(1), 1);
    EXPECT_EQ(lvl->isChip(2), 0);
    auto empty = createLevel();
    // With no cells there is nothing to object, so both answers are yes.
    EXPECT_EQ(empty->allTilesAre(1), 1);
    EXPECT_EQ(empty->noPuzzleChip, 1);
}

TEST_F(LevelTest, HammerHopMovesTheRunAbove) {
    // Each column is hit at one cell, and the chips directly above it should hop. The run ends at
    // the first hole, empty cell or chained chip: in the second case rows 4, 3 and 2 hop, and the
    // chip in row 0 beyond the hole stays.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int chained;   // row of a chained cell in column 0, or -1
        int hops;
    };
    const Case cases[] = {
        {"top row", {"1", "1"}, -1, 0},
        {"three then a hole", {"1", "#", "1", "1", "1", "."}, -1, 3},
        {"chained right above", {"1", "1", "."}, 1, 0},
        {"stops at an empty cell", {"1", ".", "1", "."}, -1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto lvl = board(k.rows);
        if (k.chained >= 0) lvl->at(k.chained, 0)->chain = 1;
        // The first case hits row 0, which has nothing above it; the others hit the bottom cell.
        // Making one side a std::string compares the text, not the two pointers.
        int hit = k.name == std::string("top row") ? 0 : lvl->rows - 1;
        lvl->moveChipsUp(*lvl->at(hit, 0));
        int hops = 0;
        for (auto& t : lvl->tile)
            if (t->chip && t->chip->state == "MOVE-UP-TO-FALL-DOWN") ++hops;
        EXPECT_EQ(hops, k.hops);
    }
}

TEST_F(LevelTest, SmallQueries) {
    auto lvl = board({"..", ".#"});
    // "Empty" means no floor, not no chip: the bottom row and a cell over a hole give 1, while
    // bare floor below gives 0.
    EXPECT_EQ(lvl->tileBelowIsEmpty(1, 0), 1);
    EXPECT_EQ(lvl->tileBelowIsEmpty(0, 1), 1);
    EXPECT_EQ(lvl->tileBelowIsEmpty(0, 0), 0);
    lvl->at(0, 1)->creator = 1;
    lvl->at(1, 0)->creator = 1;
    lvl->CreateCreatorsList();
    ASSERT_EQ(lvl->chipCreators.size(), 2u);
    // In a creator's entry x is the row and y the column. The list runs row by row, so (0, 1)
    // comes before (1, 0).
    EXPECT_EQ(lvl->chipCreators[0]->x, 0);
    EXPECT_EQ(lvl->chipCreators[0]->y, 1);
    EXPECT_EQ(lvl->chipCreators[1]->x, 1);
    lvl->saPuzzle = 1;
    // The board has no puzzle chip, yet the flag keeps its 1: this check can set it but does not
    // clear it.
    lvl->checkIfPuzzles();
    EXPECT_EQ(lvl->saPuzzle, 1);
    lvl->setFrameAlpha(1);   // no frame grid: nothing
    EXPECT_TRUE(lvl->ramka.empty());
    lvl->setGlobalAlpha(0.5f);
    EXPECT_EQ(lvl->at(1, 1)->ta, 0.5f);
}

// A background picture that cannot be read (missing, or damaged on the
// disk) is told to the family once a run as its level is played (not as it
// is read), in plain words naming the picture but not where the game lies;
// the level plays without it, and the next level that uses it, or another
// picture that cannot be read, shows no box. Played as the program ends by
// a signal, it shows no box nobody would close.
TEST_F(LevelTest, ABackgroundThatCannotBeReadIsToldOnceARunAndTheLevelPlaysWithoutIt) {
    auto background = [&](int id, const std::string& url) {
        auto b = std::make_shared<TBackGround>();
        b->id = id;
        b->url = url;
        backGroundsList.push_back(b);
    };
    background(3, tmp + "park.jpg");
    background(4, tmp + "beach.jpg");
    EXPECT_FALSE(getBackGround(5));
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        // The flag lasts for the whole run, so each round has to clear it to be told again.
        backgroundUnreadableTold = false;
        // In the second round the files exist and begin like a JPEG but hold plain text, so
        // opening works and decoding fails.
        if (damaged)
            for (const char* name : {"park.jpg", "beach.jpg"}) std::ofstream(tmp + name) << "\xff\xd8 not a picture";
        // Messages pile up over both rounds, so the counts are taken relative to this mark.
        const size_t before = plat::headless::messages().size();
        auto lvl = board({".."});
        lvl->setBackGround(3);
        for (int frame = 0; frame < 5; ++frame) lvl->loadBackGround();
        EXPECT_FALSE(lvl->backImg);
        EXPECT_EQ(plat::headless::messages().size(), before);
        // Two visits, one box: the first call sets the flag and the second finds it set.
        for (int visit = 0; visit < 2; ++visit) lvl->tellUnreadableBackground();
        ASSERT_EQ(plat::headless::messages().size(), before + 1);
        const std::string told = plat::headless::messages().back();
        EXPECT_EQ(told, ownPictureUnreadableText(tmp + "park.jpg"));
        EXPECT_NE(told.find("(park.jpg)"), std::string::npos);
        EXPECT_EQ(told.find(tmp), std::string::npos);
        // The next level with it, read from its file, and a level with another.
        ASSERT_TRUE(lvl->save(tmp + "park.lvl"));
        // A picture that cannot be read is no damage to the level file: the level comes back whole
        // and keeps its background id.
        auto next = loadLevel(tmp + "park.lvl", &eng);
        EXPECT_FALSE(next->damaged);
        EXPECT_EQ(next->rows, 1);
        EXPECT_EQ(next->cols, 2);
        EXPECT_EQ(next->backGroundId, 3);
        next->loadBackGround();
        next->tellUnreadableBackground();
        EXPECT_FALSE(next->backImg);
        auto other = board({"."});
        other->setBackGround(4);
        other->tellUnreadableBackground();
        // No background has id 5, so this level has none at all and there is nothing to tell.
        other->setBackGround(5);
        other->tellUnreadableBackground();
        EXPECT_FALSE(other->backGround);
        EXPECT_EQ(plat::headless::messages().size(), before + 1);
    }
    // The block runs in a child process, so its signal and its flag do not reach this one. The
    // trap has to be set before the signal is raised, or SIGTERM would end the child at once. It
    // exits with 0 only if no box was shown and the flag was still set, and the pattern is matched
    // against its stderr, where the text has to appear instead.
    EXPECT_EXIT(
        {
            plat::trapEndSignals();
            std::raise(SIGTERM);
            backgroundUnreadableTold = false;
            const size_t before = plat::headless::messages().size();
            auto played = board({"."});
            played->setBackGround(3);
            played->tellUnreadableBackground();
            std::_Exit(plat::headless::messages().size() == before && backgroundUnreadableTold ? 0 : 3);
        },
        testing::ExitedWithCode(0), "cannot read one of its own pictures \\(park.jpg\\)");
}

// The picture is read as the level is bound, and told once it is played:
// reading a level's file (a player's stored board) never fails on the
// game's picture.
TEST_F(LevelTest, ABackgroundIsReadWhenItsLevelIsBoundNotWithItsFile) {
    auto park = std::make_shared<TBackGround>();
    park->id = 3;
    park->url = tmp + "park.png";
    backGroundsList.push_back(park);
    // A real picture, so the first binding succeeds and the later failure can come only from the
    // fault set below.
    ASSERT_TRUE(plat::savePixmapPNG(*plat::createPixmap(4, 4), park->url));
    auto lvl = board({".."});
    lvl->setBackGround(3);
    ASSERT_TRUE(lvl->backImg);
    ASSERT_TRUE(lvl->save(tmp + "park.lvl"));
    // From here a read of park.png fails with EIO although the file on the disk is whole.
    plat::savetest::readFault = [](const std::string& p) { return plat::stripDir(p) == "park.png" ? EIO : 0; };
    backgroundUnreadableTold = false;
    const size_t before = plat::headless::messages().size();
    TLevelRef next;
    {
        plat::ReadErrors errors;
        next = loadLevel(tmp + "park.lvl", &eng);
        EXPECT_FALSE(errors.any()) << errors.firstPath();
    }
    // The background's record is found by its id while the file is read; the picture itself waits
    // for setLevel.
    EXPECT_EQ(next->backGround, park);
    EXPECT_EQ(plat::headless::messages().size(), before);
    testing::internal::CaptureStdout();
    eng.setLevel(next);
    testing::internal::GetCapturedStdout();
    // The hook is shared by the whole program, so it is taken out as soon as the binding is done.
    plat::savetest::readFault = nullptr;
    EXPECT_FALSE(next->backImg);
    EXPECT_EQ(plat::headless::messages().size(), before);
    next->tellUnreadableBackground();
    ASSERT_EQ(plat::headless::messages().size(), before + 1);
    EXPECT_EQ(plat::headless::messages().back(), ownPictureUnreadableText(park->url));
    eng.setLevel(nullptr);
}

namespace {

// The frame grid is one cell larger than the board on each side, so frame cell (i, j) covers board
// cell (i - 1, j - 1). The pieces come as ids in list order, parted by blanks.
std::string pieces(const TLevel& lvl, int i, int j) { return lvl.frameAt(i, j)->getString(); }

}  // namespace

// Piece ids of the test catalogue: 0 the base, 1-4 edges (-1,0) (1,0) (0,-1)
// (0,1), 5-8 outer corners (1,1) (-1,1) (-1,-1) (1,-1), 9-12 the same "IN".
TEST_F(LevelTest, FrameAutoTiling) {
    auto two = board({"..", ".."});
    two->CreateLevelFrames();
    // A direction is (column, row) and points from the frame cell to the floor. Here the floor is
    // right and below, (1, 1), which is piece 5; at (0, 1) it is straight below, (0, 1), piece 4.
    EXPECT_EQ(pieces(*two, 0, 0), "0 5");
    EXPECT_EQ(pieces(*two, 0, 3), "0 6");
    EXPECT_EQ(pieces(*two, 3, 0), "0 8");
    EXPECT_EQ(pieces(*two, 3, 3), "0 7");
    EXPECT_EQ(pieces(*two, 0, 1), "0 4");
    EXPECT_EQ(pieces(*two, 0, 2), "0 4");
    EXPECT_EQ(pieces(*two, 1, 0), "0 2");
    EXPECT_EQ(pieces(*two, 2, 0), "0 2");
    EXPECT_EQ(pieces(*two, 1, 1), "0");

    auto hole = board({"...", ".#.", "..."});
    hole->CreateLevelFrames();
    // A hole inside the board has floor on all four sides, so it takes every edge and the four
    // "IN" corners, and no outer corner.
    EXPECT_EQ(pieces(*hole, 2, 2), "0 1 2 3 4 9 10 11 12");

    auto diag = board({"#...", ".#..", "....", "...."});
    diag->CreateLevelFrames();
    // The corner towards the other hole, (-1, -1), is piece 11 and comes last here, after 12. The
    // strings are compared whole, so the order matters as much as the set.
    EXPECT_EQ(pieces(*diag, 2, 2), "0 1 2 3 4 9 10 12 11");
    // An inner corner needs the two edges beside it, not the cell across: right and below are
    // floor, the cell at (1, 1) is a hole, and piece 9 is still there.
    EXPECT_EQ(pieces(*diag, 1, 1), "0 2 4 9");

    auto corner = board({"....", "....", "..#.", "...#"});
    corner->CreateLevelFrames();
    EXPECT_EQ(pieces(*corner, 4, 4), "0 1 3 11");
}

TEST_F(LevelTest, FrameCellsSitOnTheCellCentres) {
    auto lvl = board({"..", ".."});
    lvl->CreateLevelFrames();
    EXPECT_EQ(lvl->frameAt(1, 1)->x, lvl->at(0, 0)->dim->x);
    EXPECT_EQ(lvl->frameAt(1, 1)->y, lvl->at(0, 0)->dim->y);
    // The frame's first column lies one cell width, 50, left of the board's.
    EXPECT_EQ(lvl->frameAt(0, 0)->x, lvl->at(0, 0)->dim->x - 50);
    EXPECT_EQ(lvl->frameAt(0, 0)->a, 0);   // invisible until faded in
}

TEST_F(LevelTest, FrameDrawingGoldens) {
    const std::pair<const char*, std::vector<std::string>> boards[] = {
        {"frame_2x2", {"..", ".."}},
        {"frame_3x3_hole", {"...", ".#.", "..."}},
        {"frame_4x4_diagonal_holes", {"#...", ".#..", "....", "...."}},
        {"frame_4x4_corner_holes", {"....", "....", "..#.", "...#"}},
    };
    DrawNames names;
    // Names come from the piece ids, so a golden shows which piece was drawn where.
    for (auto& f : eng.frameList) names.name(f->gfx, "F" + std::to_string(f->id));
    for (auto& [name, rows] : boards) {
        SCOPED_TRACE(name);
        auto lvl = board(rows);
        lvl->CreateLevelFrames();
        // New frame cells have alpha 0 and have to be raised before drawing. A value other than 1
        // also shows in the golden that the alpha reaches the drawing.
        lvl->setFrameAlpha(0.75f);
        // Cleared right before drawing, so that the golden holds the frame's calls and nothing
        // recorded earlier.
        plat::headless::clearDrawLog();
        for (auto& f : lvl->ramka) f->draw();
        expectGolden(name, names.log());
    }
}
