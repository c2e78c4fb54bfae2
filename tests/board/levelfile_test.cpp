/*
 * Checks the level's text format in both directions. A sample level built in memory is saved and
 * compared byte by byte, then read back with loadLevel and saved again; other tests feed
 * hand-written or edited files to the reader and look at the level, at its damage text and at the
 * line printed on stdout. The kinds named by id come from eng, which has to hold its catalogue
 * before a load. Each load also refills TPowerUp::res, which is shared between levels. The
 * LevelTokens tests try the splitting and number helpers on their own, without the fixture.
 */
#include "board_fixture.h"

#include <cstring>
#include <regex>

using LevelFileTest = BoardFixture;

namespace {

// A small level with something in every group: holes, breakable floors, a
// chain, two creators, a puzzle chip, a bonus chip and the auto-tiled frame.
TLevelRef sample(BoardFixture& f, TM3GameBase& eng) {
    auto lvl = createNewLevel(3, 4, &eng);
    lvl->matchType = "GROUP";
    lvl->czas = 120;
    lvl->maxCzas = 180;
    lvl->score = 350;
    lvl->collect = 2;
    lvl->tilesCount = 1;
    lvl->puzzles = 3;
    lvl->backGroundId = 4;
    for (int id : {1, 2, 3}) lvl->availableChips.push_back(eng.getChipData(id));
    lvl->availableBonus.push_back(eng.getBonusChipData(101));
    lvl->availableBonus.push_back(eng.getBonusChipData(104));
    // Kind 0 is a hole; kinds 2 and 3 are floors that count 1 and 2 towards the tiles still to
    // break.
    lvl->at(0, 0)->setTileData(eng.getTileData(0));
    lvl->at(1, 1)->setTileData(eng.getTileData(2));
    lvl->at(2, 3)->setTileData(eng.getTileData(3));
    // Only the cells are marked here and the creators list is not built; the saved file has to
    // list both all the same.
    lvl->at(0, 1)->creator = 1;
    lvl->at(0, 3)->creator = 1;
    lvl->at(1, 2)->chain = 2;
    lvl->at(1, 0)->setChip(createChip(eng.getChipData(2)));
    lvl->at(1, 2)->setChip(createChip(eng.getChipData(3)));
    // Kind 50 is the puzzle chip. saPuzzle is not set by hand, so the "1" in the saved file comes
    // from this chip.
    lvl->at(2, 0)->setChip(createChip(eng.getChipData(50)));
    lvl->at(2, 1)->setChip(createChip(eng.getBonusChipData(104)));
    // Built last, because the pieces depend on which cells are holes: the hole at (0, 0) gives
    // frame cell (1, 1) its "0 2 4 9".
    lvl->CreateLevelFrames();
    return lvl;
}

}  // namespace

TEST_F(LevelFileTest, WritesEveryFieldInItsPlace) {
    auto lvl = sample(*this, eng);
    ASSERT_TRUE(lvl->save(tmp + "a.lvl"));
    // The whole text is compared, so order, tabs, blank lines and quotes are all part of the
    // format. A bonus chip stands in the chips rows by its own id, 104, beside normal ones.
    // Creators are written as row, column and numbered from 1, while rows are numbered from 0. The
    // frame group has 5 rows of 6 entries for a board of 3 by 4, one cell more on each side.
    EXPECT_EQ(read(tmp + "a.lvl"),
              "level {\n"
              "\n"
              "\tdata {\n"
              "\t\tdims = 3, 4\n"
              "\t\tbackGround = 4\n"
              "\t\ttime = 120, 180\n"
              "\t\tscore = 350\n"
              "\t\tcollect = 2\n"
              "\t\ttilesCount = 1\n"
              "\t\tmatchType = \"GROUP\"\n"
              "\t\tsaPuzzle = \"1\"\n"
              "\t\tpuzzles = \"3\"\n"
              "\t\tavailableChips = \"1 2 3\"\n"
              "\t\tavailableBonus = \"101 104\"\n"
              "\t}\n"
              "\n"
              "\tzasoby {\n"
              "\t\tres0 = 0\n"
              "\t\tres1 = 0\n"
              "\t\tres2 = 0\n"
              "\t\tres3 = 0\n"
              "\t}\n"
              "\n"
              "\tgoals {\n"
              "\t\ti = 0\n"
              "\t}\n"
              "\n"
              "\ttiles {\n"
              "\t\trow0 = \"0 1 1 1\"\n"
              "\t\trow1 = \"1 2 1 1\"\n"
              "\t\trow2 = \"1 1 1 3\"\n"
              "\t}\n"
              "\n"
              "\tchips {\n"
              "\t\trow0 = \"0 0 0 0\"\n"
              "\t\trow1 = \"2 0 3 0\"\n"
              "\t\trow2 = \"50 104 0 0\"\n"
              "\t}\n"
              "\n"
              "\tchain {\n"
              "\t\trow0 = \"0 0 0 0\"\n"
              "\t\trow1 = \"0 0 2 0\"\n"
              "\t\trow2 = \"0 0 0 0\"\n"
              "\t}\n"
              "\n"
              "\tchipCreators {\n"
              "\t\ti = 2\n"
              "\t\tcc1 = 0, 1\n"
              "\t\tcc2 = 0, 3\n"
              "\t}\n"
              "\n"
              "\tframe {\n"
              "\t\trow0 = \"0\", \"0 5\", \"0 4\", \"0 4\", \"0 4\", \"0 6\"\n"
              "\t\trow1 = \"0 5\", \"0 2 4 9\", \"0\", \"0\", \"0\", \"0 1\"\n"
              "\t\trow2 = \"0 2\", \"0\", \"0\", \"0\", \"0\", \"0 1\"\n"
              "\t\trow3 = \"0 2\", \"0\", \"0\", \"0\", \"0\", \"0 1\"\n"
              "\t\trow4 = \"0 8\", \"0 3\", \"0 3\", \"0 3\", \"0 3\", \"0 7\"\n"
              "\t}\n"
              "\n"
              "}\n"
              "\n");
}

TEST_F(LevelFileTest, SaveLoadSaveIsByteIdentical) {
    auto lvl = sample(*this, eng);
    ASSERT_TRUE(lvl->save(tmp + "a.lvl"));
    auto back = loadLevel(tmp + "a.lvl", &eng);
    ASSERT_TRUE(back->save(tmp + "b.lvl"));
    // Nothing may be lost or reordered on the way through the reader. The fields are checked one
    // by one below, since a value dropped by both the writer and the reader would not show here.
    EXPECT_EQ(read(tmp + "a.lvl"), read(tmp + "b.lvl"));

    EXPECT_EQ(back->rows, 3);
    EXPECT_EQ(back->cols, 4);
    EXPECT_EQ(back->czas, 120);
    EXPECT_EQ(back->maxCzas, 180);
    EXPECT_EQ(back->score, 350);
    EXPECT_EQ(back->collect, 2);
    EXPECT_EQ(back->tilesCount, 1);
    EXPECT_EQ(back->matchType, "GROUP");
    EXPECT_EQ(back->saPuzzle, 1);
    EXPECT_EQ(back->puzzles, 3);
    // The file has no entry for highestMatch, so it starts again from 0.
    EXPECT_EQ(back->highestMatch, 0);
    EXPECT_TRUE(back->goals.empty());
    ASSERT_EQ(back->availableChips.size(), 3u);
    // Kinds are not copied per level: the list refers to the very record in the engine's
    // catalogue, and the same holds for the chips on the cells.
    EXPECT_EQ(back->availableChips[2], eng.getChipData(3));
    ASSERT_EQ(back->availableBonus.size(), 2u);
    EXPECT_EQ(back->availableBonus[1], eng.getBonusChipData(104));
    EXPECT_EQ(back->at(1, 2)->chain, 2);
    EXPECT_EQ(back->at(2, 1)->chip->cd, eng.getBonusChipData(104));
    // The links back, from chip to cell and from cell to level, are not in the file and have to be
    // set again by the reader.
    EXPECT_EQ(back->at(2, 1)->chip->tile.get(), back->at(2, 1));
    EXPECT_EQ(back->at(0, 3)->creator, 1);
    EXPECT_EQ(back->at(1, 1)->level.get(), back.get());
    EXPECT_EQ(back->frameAt(1, 1)->getString(), "0 2 4 9");
    // One floor of kind 2 counts 1 and one of kind 3 counts 2, which makes 3.
    EXPECT_EQ(back->log_tilesToBrake, 1 + 2);
    EXPECT_EQ(back->log_iloscPuzzli, 1);
    EXPECT_EQ(back->log_availableChips, "1 2 3");
    EXPECT_EQ(back->m3Game, &eng);
    EXPECT_EQ(back->settings, eng.settings);
}

TEST_F(LevelFileTest, ReaderLookupRules) {
    write("k.lvl",
          "level {\n data {\n  dims = 1, 3\n  matchType = \"chain\"\n  saPuzzle = \"0\"\n"
          "  availableChips = \"9 1 2 3 4 5 6 7\"\n  availableBonus = \"1 104 99\"\n  highestMatch = 7\n }\n"
          " tiles {\n  row0 = \"1 1 1\"\n }\n chips {\n  row0 = \"100 101 5\"\n }\n"
          " frame {\n  row0 = \"3 4\", \"\", \"0 77 1\"\n }\n}\n");
    auto lvl = loadLevel(tmp + "k.lvl", &eng);
    // Unknown kind 9 does not take a slot; six slots from the first six found.
    ASSERT_EQ(lvl->availableChips.size(), 7u);
    // The power-up slots take the listed kinds in order: ids 1 to 6 fill slots 0 to 5, and the
    // seventh kind stays available without a slot.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(TPowerUp::res[size_t(k)], eng.getChipData(k + 1)) << k;
    // 1 means 101; 99 means 199, which is unknown.
    ASSERT_EQ(lvl->availableBonus.size(), 2u);
    EXPECT_EQ(lvl->availableBonus[0]->id, 101);
    EXPECT_EQ(lvl->availableBonus[1]->id, 104);
    // 100 is looked up among the normal kinds (none), 101 among the bonus kinds.
    EXPECT_FALSE(lvl->at(0, 0)->chip);
    EXPECT_EQ(lvl->at(0, 1)->chip->cd->id, 101);
    // The writer leaves this entry out, but the reader takes it where a file has it.
    EXPECT_EQ(lvl->highestMatch, 7);
    EXPECT_EQ(lvl->matchType, "chain");
    EXPECT_EQ(lvl->frameAt(0, 0)->getString(), "3 4");
    EXPECT_EQ(lvl->frameAt(0, 1)->getString(), "");
    // The unknown piece 77 is dropped and its neighbours close up. An empty entry stays a frame
    // cell with no pieces.
    EXPECT_EQ(lvl->frameAt(0, 2)->getString(), "0 1");

    // Four kinds leave slots 4 and 5 empty.
    write("f.lvl", "level {\n data {\n  dims = 1, 1\n  availableChips = \"1 2 3 4\"\n }\n}\n");
    // The returned level is not needed, only what the load does to the shared slots. Slots 4 and 5
    // still hold kinds 5 and 6 from the file before, so they have to be emptied, not just left
    // unfilled.
    loadLevel(tmp + "f.lvl", &eng);
    EXPECT_EQ(TPowerUp::res[3], eng.getChipData(4));
    EXPECT_FALSE(TPowerUp::res[4]);
    EXPECT_FALSE(TPowerUp::res[5]);
}

TEST_F(LevelFileTest, PuzzleFlagStaysOnceSet) {
    auto lvl = board({"P1"});
    lvl->save(tmp + "p.lvl");
    // board() had a puzzle chip on it, so the first save writes the flag as "1".
    EXPECT_NE(read(tmp + "p.lvl").find("saPuzzle = \"1\""), std::string::npos);
    // With its only puzzle chip gone the level still saves "1": the flag records that there was
    // one, not that there is one now.
    lvl->at(0, 0)->chip = nullptr;
    lvl->save(tmp + "p.lvl");
    EXPECT_EQ(lvl->saPuzzle, 1);
    EXPECT_NE(read(tmp + "p.lvl").find("saPuzzle = \"1\""), std::string::npos);
}

TEST_F(LevelFileTest, HostileFilesStayInsideTheGrid) {
    struct Case {
        const char* name;
        const char* body;
        // The size expected after mending. Dimensions are brought into the range 1 to
        // LEVEL_MAX_SIZE, so -5 becomes 1 and 100000 becomes the maximum.
        int rows, cols;
        // Whether the one damage line is expected. Overlong frame lists are cut without being
        // called damage, so that case has false.
        bool damaged;
    };
    const Case cases[] = {
        {"huge", "data {\n dims = 100000, 1e9\n }", LEVEL_MAX_SIZE, LEVEL_MAX_SIZE, true},
        {"negative", "data {\n dims = -5, -1\n }", 1, 1, true},
        {"zero", "data {\n dims = 0, 2\n }", 1, 2, true},
        {"short rows", "data {\n dims = 2, 3\n }\n tiles {\n row0 = \"1\"\n }\n chips {\n row1 = \"1 1\"\n }", 2, 3,
         true},
        {"creators outside", "data {\n dims = 2, 2\n }\n tiles {\n row0 = \"1 1\"\n row1 = \"1 1\"\n }\n"
                             " chips {\n row0 = \"0 0\"\n row1 = \"0 0\"\n }\n chain {\n row0 = \"0 0\"\n row1 = \"0 0\"\n }\n"
                             " chipCreators {\n i = 4\n cc1 = 5, 0\n cc2 = -1, 1\n cc3 = 1, 1\n cc4 = 0, 2\n }",
         2, 2, true},
        {"creator count beyond the grid", "data {\n dims = 1, 1\n }\n tiles {\n row0 = \"1\"\n }\n chips {\n row0 = \"0\"\n }"
                                          "\n chain {\n row0 = \"0\"\n }\n chipCreators {\n i = 2000000000\n }",
         1, 1, true},
        {"unknown ids and chains", "data {\n dims = 1, 3\n }\n tiles {\n row0 = \"7 -3 abc\"\n }\n"
                                   " chips {\n row0 = \"999 -4 3\"\n }\n chain {\n row0 = \"9 -1 1\"\n }",
         1, 3, true},
        {"huge frame lists", "data {\n dims = 1, 1\n }\n tiles {\n row0 = \"1\"\n }\n chips {\n row0 = \"0\"\n }\n"
                             " chain {\n row0 = \"0\"\n }\n frame {\n row0 = \"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\", \"99999999999\", \"\"\n }",
         1, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        write("h.lvl", std::string("level {\n") + k.body + "\n}\n");
        testing::internal::CaptureStdout();
        auto lvl = loadLevel(tmp + "h.lvl", &eng);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(lvl->rows, k.rows);
        EXPECT_EQ(lvl->cols, k.cols);
        // The grids have to match the mended size, not the size the file asked for. Code that
        // indexes by row and column relies on this.
        ASSERT_EQ(lvl->tile.size(), size_t(k.rows) * size_t(k.cols));
        // The frame grid is there with its border even when the file has no frame group.
        ASSERT_EQ(lvl->ramka.size(), size_t(k.rows + 2) * size_t(k.cols + 2));
        for (auto& t : lvl->tile) {
            ASSERT_TRUE(t);
            // Checked with ASSERT because a cell without a kind would break the code that uses it.
            ASSERT_TRUE(t->td);   // unknown ids become kind 0
            // A chain is 0, 1 or 2; the last but one case asks for 9 and -1.
            EXPECT_GE(t->chain, 0);
            EXPECT_LE(t->chain, 2);
        }
        // The forty zeros in one entry must not grow the list past its limit.
        for (auto& f : lvl->ramka) EXPECT_LE(f->lista.size(), size_t(FRAME_MAX_PIECES));
        // Three of the four creators in "creators outside" miss the 2 by 2 grid, at (5, 0), (-1,
        // 1) and (0, 2); what remains in the list has to lie inside.
        for (auto& d : lvl->chipCreators) EXPECT_TRUE(lvl->inside(int(d->x), int(d->y)));
        int lines = int(std::count(out.begin(), out.end(), '\n'));
        // One line for a file, however many faults it has: the three bad creators of one case
        // print a single line between them.
        EXPECT_EQ(lines, k.damaged ? 1 : 0) << out;
        // Whatever came in, the level saves and reads back as it now stands.
        ASSERT_TRUE(lvl->save(tmp + "h2.lvl"));
        // The first save already holds the mended level, so it is compared with a second save and
        // not with the file that came in.
        auto again = loadLevel(tmp + "h2.lvl", &eng);
        ASSERT_TRUE(again->save(tmp + "h3.lvl"));
        EXPECT_EQ(read(tmp + "h2.lvl"), read(tmp + "h3.lvl"));
    }
}

TEST_F(LevelFileTest, UnknownIdsAndCreatorsAreMended) {
    write("u.lvl", "level {\n data {\n  dims = 2, 2\n }\n tiles {\n  row0 = \"1 9\"\n  row1 = \"1 1\"\n }\n"
                   " chipCreators {\n  i = 3\n  cc1 = 0, 1\n  cc2 = 7, 7\n  cc3 = 1, 0\n }\n}\n");
    testing::internal::CaptureStdout();
    auto lvl = loadLevel(tmp + "u.lvl", &eng);
    testing::internal::GetCapturedStdout();
    // Floor id 9 is not in the catalogue and reads as kind 0.
    EXPECT_EQ(lvl->at(0, 1)->tileId(), 0);
    // The unknown floor became a hole, which keeps no creator.
    EXPECT_EQ(lvl->at(0, 1)->creator, 0);
    // One of three is left: (0, 1) fell on the new hole and (7, 7) lies outside the grid.
    ASSERT_EQ(lvl->chipCreators.size(), 1u);
    EXPECT_EQ(lvl->chipCreators[0]->x, 1);
    EXPECT_EQ(lvl->chipCreators[0]->y, 0);
    // The cell's mark and the list have to agree: the creator that stays is found in both.
    EXPECT_EQ(lvl->at(1, 0)->creator, 1);
}

// Older files may hold a chip, a creator or a chain on a hole, which the
// game showed outside the frame (a creator there dropped chips into the
// board). A hole holds nothing: each reads as none, with no damage noted, and
// the file is written back as it now stands. The floor cell keeps its own.
TEST_F(LevelFileTest, NothingOnAHoleReadsBack) {
    // Holes 0..3: a chip and a chain; a bonus chip; a creator; a creator and
    // a double chain. Cell 4 is floor with a chip, a chain and a creator.
    write("o.lvl", "level {\n data {\n  dims = 1, 5\n }\n tiles {\n  row0 = \"0 0 0 0 1\"\n }\n"
                   " chips {\n  row0 = \"2 104 0 0 3\"\n }\n chain {\n  row0 = \"1 0 0 2 1\"\n }\n"
                   " chipCreators {\n  i = 3\n  cc1 = 0, 2\n  cc2 = 0, 3\n  cc3 = 0, 4\n }\n}\n");
    testing::internal::CaptureStdout();
    auto lvl = loadLevel(tmp + "o.lvl", &eng);
    // Silence is part of the rule: clearing what lay on a hole is not reported as damage.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(lvl->damaged);
    for (int c = 0; c < 4; ++c) {
        const TTile* t = lvl->at(0, c);
        EXPECT_FALSE(t->chip) << c;
        EXPECT_EQ(t->chain, 0) << c;
        EXPECT_EQ(t->creator, 0) << c;
    }
    // The last cell shows that the clearing goes by the floor under each cell and not by the row.
    const TTile* floor = lvl->at(0, 4);
    ASSERT_TRUE(floor->chip);
    EXPECT_EQ(floor->chip->cd->id, 3);
    EXPECT_EQ(floor->chain, 1);
    EXPECT_EQ(floor->creator, 1);
    ASSERT_EQ(lvl->chipCreators.size(), 1u);
    // The list is cut along with the cells; y is the column, so this is the creator at (0, 4).
    EXPECT_EQ(lvl->chipCreators[0]->y, 4);
    ASSERT_TRUE(lvl->save(tmp + "o2.lvl"));
    const std::string again = read(tmp + "o2.lvl");
    EXPECT_NE(again.find("chips {\n\t\trow0 = \"0 0 0 0 3\""), std::string::npos) << again;
    EXPECT_NE(again.find("chain {\n\t\trow0 = \"0 0 0 0 1\""), std::string::npos) << again;
    // Creators are numbered afresh on saving: the third entry of the file is now cc1 and i is 1.
    EXPECT_NE(again.find("chipCreators {\n\t\ti = 1\n\t\tcc1 = 0, 4\n"), std::string::npos) << again;
}

TEST_F(LevelFileTest, MissingFileGivesAnEmptyLevel) {
    testing::internal::CaptureStdout();
    auto lvl = loadLevel(tmp + "nope.lvl", &eng);
    std::string out = testing::internal::GetCapturedStdout();
    // One line tells that the file could not be read, and the caller still gets a level it can
    // use, with no cells.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_EQ(lvl->rows, 0);
    EXPECT_EQ(lvl->cols, 0);
    EXPECT_EQ(lvl->matchType, "");
    EXPECT_TRUE(lvl->tile.empty());
    EXPECT_TRUE(lvl->ramka.empty());
    // The slots are emptied even when there is nothing to read, so no kinds linger from the level
    // loaded before.
    for (auto& r : TPowerUp::res) EXPECT_FALSE(r);
    // A folder where the file should be is no file either.
    std::filesystem::create_directories(tmp + "dir.lvl");
    testing::internal::CaptureStdout();
    // On some systems a folder can be opened like a file and fails only on reading, so it is tried
    // separately.
    EXPECT_EQ(loadLevel(tmp + "dir.lvl", &eng)->rows, 0);
    testing::internal::GetCapturedStdout();
}

TEST_F(LevelFileTest, NewLevelAndBackgroundWrittenBack) {
    auto lvl = createNewLevel(10, 10, &eng);
    EXPECT_EQ(lvl->rows, 10);
    EXPECT_EQ(lvl->tile.size(), 100u);
    // A new level is all plain floor of kind 1, with no holes to cut out beforehand.
    for (auto& t : lvl->tile) EXPECT_EQ(t->tileId(), 1);
    EXPECT_EQ(lvl->czas, 360);
    EXPECT_EQ(lvl->maxCzas, 360);
    EXPECT_EQ(lvl->matchType, "SWAP");
    EXPECT_TRUE(lvl->chipCreators.empty());
    // The frame is not built with the level; that takes a call of CreateLevelFrames, as in
    // sample() above.
    EXPECT_TRUE(lvl->ramka.empty());
    // The sum is -250: ten columns of 50 are 500 wide, and half of that lies left of 0.
    EXPECT_EQ(lvl->at(0, 0)->dim->x, 534 - 250 + 0 * 50 - 534);   // never positioned: around (0, 0)
    // No backgrounds file: the id 1 is written back anyway.
    lvl->save(tmp + "n.lvl");
    EXPECT_NE(read(tmp + "n.lvl").find("backGround = 1\n"), std::string::npos);
    EXPECT_NE(read(tmp + "n.lvl").find("chipCreators {\n\t\ti = 0\n\t}"), std::string::npos);
    // A level read with an unknown background keeps its id too.
    write("bg.lvl", "level {\n data {\n  dims = 1, 1\n  backGround = 9\n }\n}\n");
    testing::internal::CaptureStdout();
    auto bg = loadLevel(tmp + "bg.lvl", &eng);
    testing::internal::GetCapturedStdout();
    // The background is not found, so the pointer is null, but the id is held apart from it.
    // Saving writes the id, so a level does not lose its background by being saved where the list
    // is lacking.
    EXPECT_FALSE(bg->backGround);
    bg->save(tmp + "bg2.lvl");
    EXPECT_NE(read(tmp + "bg2.lvl").find("backGround = 9\n"), std::string::npos);
}

TEST(LevelTokens, SplitAndConvert) {
    EXPECT_EQ(splitSpaces(""), std::vector<std::string>{});
    // Every single blank parts two tokens, so two in a row give an empty one between them; a blank
    // at the end adds none.
    EXPECT_EQ(splitSpaces("1  2 "), (std::vector<std::string>{"1", "", "2"}));
    // The second argument is the most tokens to return; the rest of the text is left out.
    EXPECT_EQ(splitSpaces("1 2 3 4", 2), (std::vector<std::string>{"1", "2"}));
    // Leading blanks are skipped and reading stops at the first character that is no digit, so the
    // x is passed over without complaint.
    EXPECT_EQ(tokenInt(" -12x"), -12);
    EXPECT_EQ(tokenInt("abc"), 0);
    // Too large a number stops at the limit of int instead of wrapping round.
    EXPECT_EQ(tokenInt("99999999999"), INT_MAX);
    EXPECT_EQ(tokenInt("-99999999999"), INT_MIN);
}

TEST(LevelTokens, BlanksAndWholeNumbers) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitBlanks(""), V{});
    EXPECT_EQ(splitBlanks(" \t "), V{});
    EXPECT_EQ(splitBlanks("1 2"), (V{"1", "2"}));
    // Unlike splitSpaces, a run of blanks and tabs counts as one break, and blanks at either end
    // give no empty token.
    EXPECT_EQ(splitBlanks("  1  2\t\t3 \t"), (V{"1", "2", "3"}));
    EXPECT_EQ(splitBlanks("1 2 3 4", 2), (V{"1", "2"}));
    // The whole text has to be a number, with blanks allowed around it. A fraction of zeros and an
    // exponent are taken, so "1.00000000e+09" is 1000000000, and a value out of range stops at the
    // limit of int. Text left over, a real fraction as in 3.5, a missing leading digit as in .5,
    // hex, inf and nan are refused.
    const struct {
        const char* text;
        bool number;
        int value;
    } cases[] = {
        {"0", true, 0},           {"12", true, 12},         {"-3", true, -3},
        {"+4", true, 4},          {" 7\t", true, 7},        {"360.000000", true, 360},
        {"3.00000000", true, 3},  {"3.", true, 3},          {"1.00000000e+09", true, 1000000000},
        {"99999999999", true, INT_MAX},                     {"-1e300", true, INT_MIN},
        {"1e999", true, INT_MAX}, {"g", false, 0},          {"2q", false, 0},
        {"q2", false, 0},         {"3.5", false, 0},        {"1.50000000", false, 0},
        {"", false, 0},           {" ", false, 0},          {"-", false, 0},
        {".5", false, 0},         {"1e", false, 0},         {"1e-999", false, 0},
        {"inf", false, 0},        {"nan", false, 0},        {"0x10", false, 0},
        {"1 2", false, 0},        {"\"1\"", false, 0},      {"1,5", false, 0},
        {"\xd9\xa3", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No text in the table stands for -77, so finding it afterwards proves that a refused text
        // leaves the caller's value alone. The reader can therefore put a default in first.
        int v = -77;
        EXPECT_EQ(levelNumber(c.text, v), c.number);
        EXPECT_EQ(v, c.number ? c.value : -77);
    }
}

// A number that is not a whole one, anywhere a level holds one, is damage
// told by name, like a short row; a value the file leaves out keeps its
// default.
TEST_F(LevelFileTest, ANumberThatIsNotWholeIsDamageNamedWhere) {
    // The writer's own text is the base, and each case changes one spot in it, so the damage found
    // can come only from that spot.
    ASSERT_TRUE(sample(*this, eng)->save(tmp + "s.lvl"));
    const std::string written = read(tmp + "s.lvl");
    const struct {
        const char* from;
        const char* to;
        // The expected text, empty where no damage is due. Cells are counted from 1 and rows from
        // 0: the g in "1 g 1 1" is cell 2 of row1.
        const char* damage;
    } cases[] = {
        {"row1 = \"1 2 1 1\"", "row1 = \"1 g 1 1\"", "cell 2 of tiles row1 is not a number: g"},
        {"row1 = \"2 0 3 0\"", "row1 = \"2 0 f 0\"", "cell 3 of chips row1 is not a number: f"},
        {"row1 = \"0 0 2 0\"", "row1 = \"0 0 2q 0\"", "cell 3 of chain row1 is not a number: 2q"},
        {"row1 = \"0 0 2 0\"", "row1 = \"x 0 2 0\"", "cell 1 of chain row1 is not a number: x"},
        {"dims = 3, 4", "dims = 3x, 4", "dims is not a whole number: 3x"},
        {"dims = 3, 4", "dims = 3, 4.5", "dims (columns) is not a whole number: 4.5"},
        {"time = 120, 180", "time = 12O, 180", "time is not a whole number: 12O"},
        {"time = 120, 180", "time = 120, \"\"", "time (most) is not a whole number: \"\""},
        {"score = 350", "score = 350.5", "score is not a whole number: 350.5"},
        {"collect = 2", "collect = 2-", "collect is not a whole number: 2-"},
        {"tilesCount = 1", "tilesCount = 1e", "tilesCount is not a whole number: 1e"},
        {"backGround = 4", "backGround = \"four\"", "backGround is not a whole number: four"},
        {"saPuzzle = \"1\"", "saPuzzle = \"l\"", "saPuzzle is not a whole number: l"},
        {"puzzles = \"3\"", "puzzles = \"3 \"", ""},   // blanks around a number are no damage
        {"puzzles = \"3\"", "puzzles = \"3a\"", "puzzles is not a whole number: 3a"},
        {"availableChips = \"1 2 3\"", "availableChips = \"1 2 e\"",
         "availableChips \"1 2 e\" is not a number: e"},
        {"availableBonus = \"101 104\"", "availableBonus = \"1O1 104\"",
         "availableBonus \"1O1 104\" is not a number: 1O1"},
        {"i = 2\n", "i = two\n", "chipCreators i is not a whole number: two"},
        {"cc2 = 0, 3", "cc2 = 0, 3.25", "chipCreators cc2 (column) is not a whole number: 3.25"},
        {"\"0 2 4 9\"", "\"0 2 4 g9\"", "cell 2 of frame row1 is not a number: g9"},
        {"highestMatch", "highestMatch", ""},   // absent: its default, as ever
        // Two quotes lost pair with each other: the braces still balance.
        {"row2 = \"50 104 0 0\"\n\t}\n\n\tchain {\n\t\trow0 = \"0 0 0 0\"",
         "row2 = \"50 104 0 0\n\t}\n\n\tchain {\n\t\trow0 = \"0 0 0 0",
         "chips::row2 has a quote without its pair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = written;
        // The first match is the one replaced, so each from text has to be long enough to meet its
        // own group first: "1 2 1 1" leads to the tiles, "0 0 2 0" to the chain.
        const size_t at = text.find(c.from);
        // This name is not in the written file, so the case loads the text unchanged and must find
        // no damage.
        if (std::string(c.from) != "highestMatch") {
            // Stops the test if the writer's format has changed, as an edit that finds nothing to
            // replace would test nothing.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::strlen(c.from), c.to);
        }
        write("d.lvl", text);
        testing::internal::CaptureStdout();
        auto lvl = loadLevel(tmp + "d.lvl", &eng);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(lvl->damage, c.damage);
        EXPECT_EQ(lvl->damaged, *c.damage != 0);
        // The printed line adds the file's path to the damage text; a whole file prints nothing.
        EXPECT_EQ(out, *c.damage ? "Level file " + tmp + "d.lvl is damaged: " + c.damage + "\n" : "");
    }
    // A long value is cut in the line that tells it.
    write("l.lvl", "level {\n data {\n  dims = 1, 1\n  score = " + std::string(5000, '7') + "x\n }\n}\n");
    testing::internal::CaptureStdout();
    // The value has 5000 sevens and an x; its beginning and three dots are kept, so a damaged file
    // cannot flood the output.
    EXPECT_EQ(loadLevel(tmp + "l.lvl", &eng)->damage, "score is not a whole number: 777777777777777777777777...");
    testing::internal::GetCapturedStdout();
}

// Blanks a designer types around "=", "," and between a row's numbers read
// as the writer's single ones: the level reads whole and writes back as the
// writer wrote it.
TEST_F(LevelFileTest, OtherBlanksReadAsTheWritersOnes) {
    ASSERT_TRUE(sample(*this, eng)->save(tmp + "s.lvl"));
    const std::string written = read(tmp + "s.lvl");
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = written;
        // The search goes on behind the inserted text. Some replacements contain what they
        // replace, such as " = " turned into " =  ", and would otherwise be found again without
        // end. Matches do not overlap either: in "1 1 1" the first pair is changed and the second
        // blank stays.
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
        return s;
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no blank after \"=\"", replaced(" = ", " =")},
        {"no blank around \"=\"", replaced(" = ", "=")},
        {"two blanks after \"=\"", replaced(" = ", " =  ")},
        {"a tab after \"=\"", replaced(" = ", " =\t")},
        {"blanks around \",\"", replaced(", ", " ,\t ")},
        {"no blank after \",\"", replaced(", ", ",")},
        {"two blanks between numbers", replaced("1 1", "1  1")},
        {"a tab between numbers", replaced(" 0", "\t0")},
        {"blanks inside the quotes", replaced("row1 = \"", "row1 = \" ")},
        {"windows line ends", replaced("\n", "\r\n")},
        {"a byte order mark", "\xEF\xBB\xBF" + written},
        {"a byte order mark, windows line ends and blanks",
         "\xEF\xBB\xBF" + std::regex_replace(replaced("\n", "\r\n"), std::regex(" = "), "=\t")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes sure the replacement changed something, since an untouched text would pass without
        // testing the reader.
        ASSERT_NE(c.text, written);
        write("b.lvl", c.text);
        testing::internal::CaptureStdout();
        auto lvl = loadLevel(tmp + "b.lvl", &eng);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        // The damage text is printed on failure, which names the place the reader stumbled over.
        EXPECT_FALSE(lvl->damaged) << lvl->damage;
        EXPECT_EQ(lvl->matchType, "GROUP");
        ASSERT_TRUE(lvl->save(tmp + "b2.lvl"));
        // Compared with the writer's text and not with the one read: the other blanks, line ends
        // and byte order mark are gone after one load and save.
        EXPECT_EQ(read(tmp + "b2.lvl"), written);
    }
}
