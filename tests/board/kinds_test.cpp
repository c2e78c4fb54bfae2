/*
 * Small data files are written into the temporary folder, loaded as chip, bonus, tile and frame
 * kinds, settings and backgrounds, and the loaded records are compared with what the text should
 * give. Some tests load into a fresh TM3GameBase to see one file alone; the others use the
 * fixture's eng with a level bound to it. Picture paths in the files are relative to bdir, which
 * is shared beyond one test, so it has to point at the temporary folder before any load and be put
 * back afterwards.
 */
#include "board_fixture.h"

#include "app/folders.h"

class KindsTest : public BoardFixture {
protected:
    std::string savedBdir;
    void SetUp() override {
        BoardFixture::SetUp();
        savedBdir = bdir;
        bdir = tmp;
        // At 80 by 40 the picture holds exactly two cells of 40 by 40, so a record with frames = 2
        // gives two cells and one without gives a single cell.
        auto pm = plat::createPixmap(80, 40, plat::packRGBA(200, 100, 50, 255));
        std::filesystem::create_directories(tmp + "gfx");
        plat::savePixmapPNG(*pm, tmp + "gfx/k.png");
    }
    void TearDown() override {
        // Put back while the base fixture is still set up, so the next test does not look for its
        // pictures in this test's folder.
        bdir = savedBdir;
        BoardFixture::TearDown();
    }
};

TEST_F(KindsTest, ChipKindsFileRecordsFromOne) {
    // With i = 3 the records chip1 to chip3 are read. chip0 lies outside that range, so the list
    // has three entries and id 99 is not found.
    write("data/chips.dat",
          "chips {\n i = 3\n chip0 {\n  id = 99\n }\n"
          " chip1 {\n  id = 4\n  frames = 2\n  framesDim = 40, 40\n  gfx = \"gfx/k.png\"\n  rgb = 250, 3, 128\n  res = -5\n }\n"
          " chip2 {\n  id = 42\n  puzzleChip = 1\n  gfx = \"gfx/k.png\"\n  res = 7\n  Typ = \"bomb\"\n  MOC = 2.9\n }\n"
          " chip3 {\n  id = 4\n  gfx = \"gfx/missing.png\"\n  score = 999\n }\n}\n");
    TM3GameBase e;
    e.loadChips(tmp + "data/chips.dat");
    ASSERT_EQ(e.chipsList.size(), 3u);
    EXPECT_EQ(e.chipsList[0]->id, 4);
    EXPECT_EQ(e.chipsList[0]->gfx->cells, 2);
    // The handle is the middle of one cell, 40 / 2, not of the whole 80 wide strip.
    EXPECT_EQ(e.chipsList[0]->gfx->handleX, 20);
    // Any negative count is not kept as written: -5 comes out as -1, while a record without res
    // gets 0.
    EXPECT_EQ(e.chipsList[0]->res, -1);
    EXPECT_EQ(e.chipsList[0]->rgb->b, 128);
    EXPECT_EQ(e.chipsList[0]->m3Game, &e);
    EXPECT_EQ(e.chipsList[1]->gfx->cells, 1);
    EXPECT_EQ(e.chipsList[1]->res, 7);
    // Fractions are cut, not rounded: 2.9 gives 2.
    EXPECT_EQ(e.chipsList[1]->moc, 2);
    EXPECT_EQ(e.chipsList[1]->typ, "bomb");
    EXPECT_FALSE(e.chipsList[1]->proper());
    EXPECT_EQ(e.chipsList[2]->res, 0);
    EXPECT_EQ(e.chipsList[2]->score, 50);
    EXPECT_FALSE(e.chipsList[2]->gfx);
    EXPECT_EQ(e.getChipData(4), e.chipsList[0]);   // the first of two with one id
    EXPECT_FALSE(e.getChipData(99));
    // Three records name a picture but one of them is missing, so one box is shown, and the kind
    // stays in the list without a picture.
    ASSERT_EQ(plat::headless::messages().size(), 1u);
    EXPECT_EQ(plat::headless::messages()[0], "NO CHIP FILE : " + tmp + "gfx/missing.png");

    TChipData hundred;
    hundred.id = 100;
    EXPECT_FALSE(hundred.proper());
}

TEST_F(KindsTest, BonusTypesAreCollectedUpperCased) {
    write("data/bonusy.dat",
          "chips {\n i = 4\n chip1 {\n  id = 104\n  Typ = \"Bomb\"\n }\n chip2 {\n  id = 105\n  Typ = \"BOMB\"\n }\n"
          " chip3 {\n  id = 101\n  Typ = \"crossfire\"\n }\n chip4 {\n  id = 110\n }\n}\n");
    TM3GameBase e;
    e.loadBonusChips(tmp + "data/bonusy.dat");
    // "Bomb" and "BOMB" fold into one entry, in order of first appearance, and a record without
    // Typ adds an empty type. The kind itself keeps its spelling, as the next check shows.
    EXPECT_EQ(e.bonusyByType, (std::vector<std::string>{"BOMB", "CROSSFIRE", ""}));
    EXPECT_EQ(e.getBonusChipData(101)->typ, "crossfire");
}

TEST_F(KindsTest, TileAndFrameFilesCountTheLastRecord) {
    write("data/tiles.dat", "tiles {\n i = 3\n tile0 {\n  id = 0\n  gfx = \"gfx/k.png\"\n }\n"
                            " tile1 {\n  id = 1\n  gfx = \"gfx/k.png\"\n }\n tile2 {\n  id = 2\n  match = 1\n  gfx = \"gfx/k.png\"\n }\n"
                            " tile3 {\n  id = 3\n  match = 2\n  frames = 2\n  framesDim = 40, 40\n  gfx = \"gfx/k.png\"\n }\n}\n");
    write("data/frames.dat", "frames {\n i = 2\n frame0 {\n  id = 0\n  gfx = \"gfx/k.png\"\n }\n"
                             " frame1 {\n  id = 5\n  dir = 1, -1\n  typ = \"IN\"\n  gfx = \"gfx/k.png\"\n }\n"
                             " frame2 {\n  id = 6\n  dir = 1, -1\n  typ = \"in\"\n  gfx = \"gfx/k.png\"\n }\n}\n");
    TM3GameBase e;
    e.loadTiles(tmp + "data/tiles.dat");
    e.loadFrame(tmp + "data/frames.dat");
    // Here i is the last index and counting starts at 0, so i = 3 gives four tiles and i = 2 gives
    // three frames.
    ASSERT_EQ(e.tilesList.size(), 4u);
    EXPECT_EQ(e.getTileData(3)->match, 2);
    EXPECT_EQ(e.getTileData(3)->m3Game, &e);
    ASSERT_EQ(e.frameList.size(), 3u);
    // The type is compared with its case: two pieces share the direction (1, -1) and differ only
    // in "IN" and "in".
    EXPECT_EQ(e.getFrameDataByDir(1, -1, "IN")->id, 5);
    EXPECT_EQ(e.getFrameDataByDir(1, -1, "in")->id, 6);
    EXPECT_FALSE(e.getFrameDataByDir(1, 1, "IN"));

    // The second frame of a strip; a hole only when forced.
    plat::headless::clearDrawLog();
    e.getTileData(3)->draw(10, 20, 1, 0);
    e.getTileData(0)->draw(10, 20, 0, 0);
    e.getTileData(0)->draw(10, 20, 0, 1);
    // Three calls leave two entries, because kind 0 draws nothing unless the last argument is 1.
    ASSERT_EQ(plat::headless::drawLog().size(), 2u);
    EXPECT_EQ(plat::headless::drawLog()[0].cell, 1);

    // A missing file still gives record 0.
    TM3GameBase none;
    testing::internal::CaptureStdout();
    none.loadTiles(tmp + "data/nothing.dat");
    none.loadChips(tmp + "data/nothing.dat");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(none.tilesList.size(), 1u);
    EXPECT_TRUE(none.chipsList.empty());
}

TEST_F(KindsTest, SettingsAndBackgrounds) {
    write("s.dat", "settings {\n size = 60, 58\n xSpeed = 30\n ySpeed = 20\n swap_bonusMatch = 3.9\n"
                   " group_bonusMatch = 4\n}\n");
    testing::internal::CaptureStdout();
    auto s = loadM3GameSettings(tmp + "s.dat");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(s->sizeX, 60);
    EXPECT_EQ(s->sizeY, 58);
    // Read as a whole number, 3.9 becomes 3; the chain value is absent from the file and becomes
    // 0.
    EXPECT_EQ(s->swap_bonusMatch, 3);
    EXPECT_EQ(s->chain_bonusMatch, 0);
    write("bad.dat", "settings {\n size = 60, 0\n xSpeed = -1\n ySpeed = 20\n}\n");
    testing::internal::CaptureStdout();
    loadM3GameSettings(tmp + "bad.dat");
    std::string out = testing::internal::GetCapturedStdout();
    // One line for each bad value: the 0 in size and the -1 in xSpeed. ySpeed is in range and adds
    // none.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;

    write("data/backgrounds.dat", "backGrounds {\n i = 2\n back1 {\n  url = \"gfx/b1.jpg\"\n  id = 7\n }\n"
                                  " back2 {\n  url = \"gfx/b2.jpg\"\n  id = 2\n }\n}\n");
    LoadBackGrounds();
    LoadBackGrounds();   // appends again
    ASSERT_EQ(backGroundsList.size(), 4u);
    EXPECT_EQ(getBackGround(2)->url, tmp + "gfx/b2.jpg");
    // Both loads hold an id 2, at places 1 and 3, and the lookup gives the earlier one.
    EXPECT_EQ(getBackGround(2), backGroundsList[1]);
}

TEST_F(KindsTest, TileSetSwitchKeepsIds) {
    write("data/tiles.dat", "tiles {\n i = 1\n tile0 {\n  id = 0\n  gfx = \"gfx/k.png\"\n }\n tile1 {\n  id = 1\n  gfx = \"gfx/k.png\"\n }\n}\n");
    write("data/tiles1.dat", "tiles {\n i = 0\n tile0 {\n  id = 1\n  gfx = \"gfx/k.png\"\n }\n}\n");
    auto lvl = board({"#."});
    // Set 1 reads tiles1.dat, which has a kind 1 but no kind 0. Cells are bound again by id, so
    // they point at the new records and not at those of the list being replaced.
    eng.loadTileSet(1);
    EXPECT_EQ(lvl->at(0, 1)->td, eng.getTileData(1));
    EXPECT_EQ(lvl->at(0, 0)->tileId(), 0);   // no kind 0 in the new set: kept
    eng.loadTileSet(0);
    // Two again, not three: a switch replaces the list instead of adding to it.
    EXPECT_EQ(eng.tilesList.size(), 2u);
}

TEST_F(KindsTest, BindingResetsCountersAndReadsTheMatchType) {
    auto lvl = board({"1"}, "chain");
    EXPECT_EQ(eng.matchType, 1);
    lvl->highestMatch = 5;
    lvl->log_iloscMatchy = 3;
    eng.getBonusChipData(101)->ileRazy = 4;
    lvl->matchType = "TETRIS";
    eng.setLevel(lvl);
    // A name that is not known leaves the 1 that "chain" gave.
    EXPECT_EQ(eng.matchType, 1);
    EXPECT_EQ(lvl->highestMatch, 0);
    EXPECT_EQ(lvl->log_iloscMatchy, 0);
    EXPECT_EQ(eng.getBonusChipData(101)->ileRazy, 0);
    // With one kind on offer the random choice has a single outcome, so the check needs no fixed
    // seed; with none on offer the result is null.
    lvl->availableChips = {eng.getChipData(2)};
    auto ch = eng.getRandomChip();
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->cd->id, 2);
    lvl->availableChips.clear();
    EXPECT_FALSE(eng.getRandomChip());
}
