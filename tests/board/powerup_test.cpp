/*
 * Exercises the power-up slots and the level catalogue through the board fixture. A slot gathers
 * data up to its threshold, turns active and enters state 1, then update() carries it through
 * state 2 and back to 0, while use() empties it. Thresholds live in the static TPowerUp::maxData,
 * shared by all slots, so tests that depend on them set them first. Hooks on boardGame() and
 * boardEffects() stand in for the GUI and the particles, and the last two tests load small data
 * files written on the spot.
 */
#include "board_fixture.h"

#include "app/folders.h"
#include "gui/object.h"

using PowerUpTest = BoardFixture;

TEST_F(PowerUpTest, PercentAndCharging) {
    // Slot n reads entry n - 1, so slot 1 charges at 20 (5 of 20 gives 0.25) and slot 6 has
    // threshold 0, which must yield 0 rather than a division by zero.
    TPowerUp::maxData = {20, 20, 20, 20, 20, 0};
    TPowerUp slot;
    slot.n = 1;
    EXPECT_FLOAT_EQ(slot.getPercent(), 0.3f);   // locked
    slot.aktywny = 1;
    EXPECT_FLOAT_EQ(slot.getPercent(), 1.0f);   // charged, even locked
    slot.aktywny = 0;
    slot.odkryty = 1;
    slot.data = 5;
    EXPECT_FLOAT_EQ(slot.getPercent(), 0.25f);
    TPowerUp zero;
    zero.n = 6;
    zero.odkryty = 1;
    EXPECT_FLOAT_EQ(zero.getPercent(), 0.0f);   // threshold 0

    slot.data = 18;
    // 18 + 5 would be 23, but the sum is capped at the threshold of 20; reaching it activates the
    // slot and plays the cue once.
    slot.addData(5);
    EXPECT_EQ(slot.data, 20);
    EXPECT_EQ(slot.aktywny, 1);
    EXPECT_EQ(slot.state, 1);
    EXPECT_EQ(mix->cues, 1);   // one of the three power-up sounds
    slot.addData(1);
    EXPECT_EQ(slot.data, 20);
    EXPECT_EQ(mix->cues, 1);
}

TEST_F(PowerUpTest, UseEmptiesTheSlotAndGreysItsButton) {
    auto item = std::make_shared<TGuiObject>();
    std::string asked;
    boardGame().guiItem = [&](const std::string& id) {
        asked = id;
        return item;
    };
    TPowerUp slot;
    slot.n = 3;
    slot.aktywny = 1;
    slot.data = 9;
    slot.use(3);
    EXPECT_EQ(slot.aktywny, 0);
    EXPECT_EQ(slot.data, 0);
    EXPECT_EQ(slot.unitTime, 100000 + 100);
    EXPECT_EQ(asked, "bonus_3");
    EXPECT_EQ(item->_v, 1);
    EXPECT_EQ(item->_a, 0);
}

TEST_F(PowerUpTest, FlashRunsThroughItsStates) {
    TPowerUp::maxData = {1, 1, 1, 1, 1, 1};
    TPowerUp::res[1] = eng.getChipData(2);
    auto item = std::make_shared<TGuiObject>();
    item->dim = createDim(100, 200, 10, 10);
    boardGame().guiItem = [&](const std::string&) { return item; };
    int particles = 0;
    boardEffects().createPowerUpActivateParticle = [&](int x, int y, const TRGB&, int delay) {
        EXPECT_EQ(x, 100);
        EXPECT_EQ(y, 200);
        EXPECT_GE(delay, 0);
        EXPECT_LE(delay, 15);
        ++particles;
    };
    TPowerUp slot;
    slot.n = 2;
    slot.odkryty = 1;
    // Starting just below a full turn forces the wrap: 21 frames of 4 degrees give 442, stored as
    // 82.
    slot.rot = 358;
    slot.addData(1);
    int frames = 0;
    // The frame cap turns a stuck state into a failed check instead of an endless loop.
    while (slot.state == 1 && frames < 100) {
        plat::headless::advanceClock(16);
        slot.update(2);
        ++frames;
    }
    // The target is set after the fade step of the first frame, then the
    // glow takes 20 frames to reach 1.
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(slot.alpha, 1);
    EXPECT_FLOAT_EQ(slot.rot, 358 + 4 * 21 - 360);
    int bursts = 0;
    while (slot.state == 2 && frames < 400) {
        int before = particles;
        plat::headless::advanceClock(16);
        slot.update(2);
        if (particles > before) {
            ++bursts;
            EXPECT_EQ(particles - before, 10);
        }
        ++frames;
    }
    // Four 16 ms frames make 64 ms, and 1500 / 64 is 23 in integer division, so 22 to 26 bursts
    // pass.
    EXPECT_NEAR(bursts, 1500 / 64 + 1, 2);   // one every fourth frame
    while (slot.state != 0 && frames < 600) {
        plat::headless::advanceClock(16);
        slot.update(2);
        ++frames;
    }
    EXPECT_EQ(slot.alpha, 0);
    // The angle is checked only after one more update in state 0.
    slot.update(2);
    EXPECT_EQ(slot.rot, 0);

    // With odkryty left at 0, update() must not advance the glow.
    TPowerUp locked;
    locked.n = 1;
    locked.state = 1;
    locked.update(1);
    EXPECT_EQ(locked.alpha, 0);
    EXPECT_EQ(locked.state, 1);
}

TEST_F(PowerUpTest, ThresholdsFile) {
    // Fractions are cut, so 12.7 becomes 12, and keys left out read as 0.
    write("p.dat", "powerUpsTimes {\n data1 = 10\n data2 = 12.7\n data6 = 40\n}\n");
    setupPowerUpsFrom(tmp + "p.dat");
    EXPECT_EQ(TPowerUp::maxData, (std::array<int, 6>{10, 12, 0, 0, 0, 40}));
}

TEST_F(PowerUpTest, LevelCatalogue) {
    // Two entries share id 5: both are kept, and the lookup returns the first.
    write("data/quest_levels.dat", "levels {\n i = 3\n lvl1 {\n  url = \"levels/a.lvl\"\n  id = 5\n }\n"
                                   " lvl2 {\n  url = \"levels/b.lvl\"\n  id = 5\n }\n lvl3 {\n  id = 7\n }\n}\n");
    write("data/free_levels.dat", "levels {\n i = 1\n lvl1 {\n  url = \"levels/a.lvl\"\n  id = 1\n }\n}\n");
    // Each line is one puzzle, counted from 1; the blank third line still takes a place and reads
    // as 0.
    write("data/puzzleList.dat", "4\r\n6\n\nx\n");
    write("data/puzzlelist2.dat", "puzzles {\n i = 3\n level1 = 2\n level3 = 6\n}\n");
    TLevelManager m;
    m.setupFrom(tmp);
    m.setupFrom(tmp);   // no duplicates
    ASSERT_EQ(m.questLevels.size(), 3u);
    EXPECT_EQ(m.getQuestLevelData(5)->url, tmp + "levels/a.lvl");
    EXPECT_EQ(m.questLevels[2]->url, tmp);
    EXPECT_FALSE(m.getQuestLevelData(6));
    EXPECT_EQ(m.freePlayLevels[0]->url, tmp);   // the free list spells its key "ulr"
    ASSERT_EQ(m.puzzleList.size(), 4u);
    EXPECT_EQ(m.getPuzzleData(1)->puzzles, 4);
    EXPECT_EQ(m.getPuzzleData(3)->puzzles, 0);
    EXPECT_EQ(m.getPuzzleData2(3)->puzzles, 6);
    EXPECT_EQ(m.getPuzzleData2(2)->puzzles, 0);
    EXPECT_FALSE(m.getPuzzleData2(4));
    TLevelManager missing;
    testing::internal::CaptureStdout();
    missing.setupFrom(tmp + "none/");
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(missing.questLevels.empty());
    EXPECT_TRUE(missing.puzzleList.empty());
}
