// The board's content in the assembled resource folder: every kind file
// loads without a complaint, every picture it names is there, and every test
// level reads and writes back exactly as the game's own writer writes it.
#include "board_fixture.h"

#include "app/folders.h"

namespace fs = std::filesystem;

// Loads the game's real board content afresh for each test. Anything a loader prints to stdout
// while SetUp runs ends up in loadOutput, so a complaint about a kind file or picture becomes a
// string that a test can compare with "".
class BoardContent : public BoardFixture {
protected:
    std::string savedBdir;
    TM3GameBase game;
    void SetUp() override {
        BoardFixture::SetUp();
        // bdir is a global, so the value found on entry is kept here and put back in TearDown.
        // Otherwise later tests in the same process would go on reading from the runtime folder.
        savedBdir = bdir;
        // The slash matters: paths are made by plain joining, as in bdir + "data/free_levels.dat".
        bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
        // gtest allows one stdout capture at a time, so this one has to end within SetUp; the
        // level test starts captures of its own.
        testing::internal::CaptureStdout();
        game.loadBoardData(bdir);
        LoadBackGrounds();
        setupPowerUps();
        loadOutput = testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        bdir = savedBdir;
        BoardFixture::TearDown();
    }
    std::string loadOutput;

    static std::vector<std::string> testLevels() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/levels/test"))
            if (e.path().extension() == ".lvl") out.push_back(e.path().string());
        // Directory order is unspecified. Sorting makes the levels, and so any failures, come in
        // the same order on each run.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(BoardContent, KindFilesLoadWithEveryPicture) {
    EXPECT_EQ(loadOutput, "");
    // The streamed part is evaluated only when the check fails, which means the list is not empty
    // and index 0 exists.
    EXPECT_TRUE(plat::headless::messages().empty()) << plat::headless::messages()[0];

    int normal = 0, puzzle = 0;
    for (auto& k : game.chipsList) {
        EXPECT_TRUE(k->gfx) << k->url;
        EXPECT_TRUE(k->rgb);
        if (k->proper()) ++normal;
        if (k->puzzleChip) ++puzzle;
    }
    EXPECT_GE(normal, 7);
    EXPECT_GE(puzzle, 1);
    // Ids 101 to 103 must be crossfires and 104 to 106 bombs. The ASSERT stops the test on a
    // missing kind before k is dereferenced.
    for (int id = 101; id <= 106; ++id) {
        auto k = game.getBonusChipData(id);
        ASSERT_TRUE(k) << id;
        EXPECT_TRUE(k->gfx) << k->url;
        EXPECT_EQ(k->typ, id <= 103 ? "CROSSFIRE" : "BOMB");
        EXPECT_GT(k->moc, 0);
    }
    for (const char* file : {"data/tiles.dat", "data/tiles1.dat"}) {
        SCOPED_TRACE(file);
        // A fresh engine for each file, so a tile id missing from tiles1.dat cannot be answered by
        // one loaded from tiles.dat.
        TM3GameBase set;
        set.loadTiles(bdir + file);
        for (int id = 0; id <= 3; ++id) {
            ASSERT_TRUE(set.getTileData(id)) << id;
            EXPECT_TRUE(set.getTileData(id)->gfx);
        }
        EXPECT_EQ(set.getTileData(2)->match, 1);
        EXPECT_EQ(set.getTileData(3)->match, 2);
    }
    ASSERT_TRUE(game.getFrameData(0));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            // The centre is no direction. The other eight need a plain piece, and the four
            // diagonals also need an "IN" piece.
            if (dx == 0 && dy == 0) continue;
            EXPECT_TRUE(game.getFrameDataByDir(dx, dy, "")) << dx << "," << dy;
            if (dx != 0 && dy != 0) {
                EXPECT_TRUE(game.getFrameDataByDir(dx, dy, "IN")) << dx << "," << dy;
            }
        }
    for (auto& f : game.frameList) EXPECT_TRUE(f->gfx) << f->url;

    auto& s = *game.settings;
    EXPECT_GT(s.sizeX, 0);
    EXPECT_GT(s.sizeY, 0);
    EXPECT_GT(s.xSpeed, 0);
    EXPECT_GT(s.ySpeed, 0);
    EXPECT_GE(s.swap_bonusMatch, 3);
    EXPECT_GE(s.chain_bonusMatch, 3);
    EXPECT_GE(s.group_bonusMatch, 3);

    EXPECT_GE(backGroundsList.size(), 6u);
    ASSERT_TRUE(getBackGround(1));
    for (auto& b : backGroundsList) {
        EXPECT_TRUE(fs::is_regular_file(b->url)) << b->url;
        auto img = plat::loadPixmap(b->url);
        ASSERT_TRUE(img) << b->url;
        EXPECT_EQ(img->width, 1024);
        EXPECT_EQ(img->height, 768);
    }
    for (int k = 0; k < 6; ++k) EXPECT_GT(TPowerUp::maxData[size_t(k)], 0) << k;
    for (const char* pic : {"gfx/tiles/chain.png", "gfx/tiles/chain2.png", "gfx/poswiata-1.png", "gfx/poswiata-2.png",
                            "gfx/select.png"})
        EXPECT_TRUE(plat::loadPixmap(bdir + pic)) << pic;
    // The pick cursor is cut into 5 x 5 frames.
    auto select = plat::loadPixmap(bdir + "gfx/select.png");
    EXPECT_EQ(select->width % 5, 0);
    EXPECT_EQ(select->height % 5, 0);
    // Empty but valid lists.
    EXPECT_TRUE(fs::is_regular_file(bdir + "data/free_levels.dat"));
    EXPECT_TRUE(fs::is_regular_file(bdir + "data/puzzleList.dat"));
}

TEST_F(BoardContent, TestLevelsReadAndWriteBackUnchanged) {
    auto levels = testLevels();
    ASSERT_FALSE(levels.empty());
    std::set<std::string> types;
    bool holes = false, breakable = false, chains = false, creators = false, puzzles = false;
    for (auto& path : levels) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStdout();
        auto lvl = loadLevel(path, &game);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_GT(lvl->rows, 0);
        EXPECT_TRUE(lvl->backGround);
        EXPECT_FALSE(lvl->availableChips.empty());
        // Reading the copy makes sense only after a successful save, so a failed one ends the test
        // here.
        ASSERT_TRUE(lvl->save(tmp + "again.lvl"));
        EXPECT_EQ(read(tmp + "again.lvl"), read(path));
        types.insert(lvl->matchType);
        for (auto& t : lvl->tile) {
            // The flags gather over all levels: the set as a whole must show each feature, not
            // each level by itself.
            holes |= t->tileId() == 0;
            breakable |= t->tileId() >= 2;
            chains |= t->chain > 0;
            creators |= t->creator != 0;
            puzzles |= t->chip && t->chip->cd->puzzleChip != 0;
        }
    }
    // Comparing whole sets fails both when a match type has no level and when a level carries an
    // unexpected one.
    EXPECT_EQ(types, (std::set<std::string>{"SWAP", "CHAIN", "GROUP"}));
    EXPECT_TRUE(holes);
    EXPECT_TRUE(breakable);
    EXPECT_TRUE(chains);
    EXPECT_TRUE(creators);
    EXPECT_TRUE(puzzles);
}
