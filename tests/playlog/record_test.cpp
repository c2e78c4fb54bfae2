// Play-log records: what createLog copies from the game screen, its level,
// the engine and the profile, and how the fields are written for the upload.
#include "game/game_fixture.h"
#include "playlog/playlog.h"
#include "playlog/sender.h"
#include "playlog/wiring.h"
#include "app/startup.h"

namespace {

class PlayLogRecords : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        playLogList.clear();
        playLogOn = 1;
        mainGameLinks().createLog = [](int code, const TLevelRef& level) { createLog(code, level); };
    }
    void TearDown() override {
        playLogList.clear();
        playLogOn = 0;
        GameTest::TearDown();
    }
};

TEST(PlayLogFormat, TimesChipCountsAndAverages) {
    const std::pair<int, const char*> times[] = {{0, "0:00"}, {9, "0:09"}, {75, "1:15"}, {600, "10:00"}, {3725, "62:05"}};
    for (auto [s, text] : times) EXPECT_EQ(TPlaylogSender::returnTime(s), text) << s;

    const std::pair<const char*, int> chips[] = {{"1 2 3 4", 4}, {"1 2 3 ", 3}, {"1  2", 3}, {" 1 2", 3}, {"", 0}, {"5", 1}};
    for (auto [text, n] : chips) EXPECT_EQ(countChips(text), n) << '"' << text << '"';

    const std::pair<float, const char*> chains[] = {
        {-1.0f, "-1.00000000"}, {2.5f, "2.50000000"}, {float(10.0 / 3.0), "3.33333325"}, {3.0f, "3.00000000"}, {0.1f, "0.100000001"}};
    for (auto [v, text] : chains) EXPECT_EQ(formatChain(v), text) << text;
}

// Every field of a record, from hand-set counters: the average as a 32-bit
// float, bonus kinds past the tenth dropped, odd list entries skipped.
TEST_F(PlayLogRecords, ARecordCopiesEveryCounter) {
    auto lvl = board({"x121", "3434", "5656"});
    lvl->matchType = "CHAIN";
    lvl->log_iloscPuzzli = 2;
    lvl->log_availableChips = "1 2 3";
    lvl->log_tilesToBrake = 9;
    lvl->log_lastTileBrakeTime = 41;
    lvl->log_iloscMatchy = 3;
    lvl->log_zmatchowaneChipsy = 10;
    lvl->score = 1234;
    lvl->highestMatch = 5;
    auto& e = eng();
    e.log_matches4 = 2, e.log_matches5 = 1, e.log_matches6 = 4, e.log_matchesMore = 7;
    e.bonusList.clear();
    for (int k = 1; k <= 12; ++k) {
        if (k == 3) e.bonusList.push_back(nullptr);   // no kind: takes no place
        auto kind = std::make_shared<TChipData>();
        kind->ileRazy = k * 10;
        e.bonusList.push_back(kind);
    }
    mainGame.continueLevel = 1;
    mainGame.listaCzasow = {"12", "30"};
    mainGame.levelTime = 75;
    mainGame.bonusUse = {1, 0, 2, 0, 0, 3};
    prof().nrLevelu = 14;
    prof().nrStageu = 2;

    createLog(1, lvl);
    ASSERT_EQ(playLogList.size(), 1u);
    const TPlayLog& r = *playLogList[0];
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(r.playerName, "Tester");
    EXPECT_EQ(r.zaliczony, 1);
    EXPECT_EQ(r.nrLevelu, 14);
    EXPECT_EQ(r.nrStageu, 2);
    EXPECT_EQ(r.matchType, "CHAIN");
    EXPECT_EQ(r.puzzlesAtLevel, 2);
    EXPECT_EQ(r.availableChips, "1 2 3");
    EXPECT_EQ(r.tilesToBrake, 9);
    EXPECT_EQ(r.lastTileBrakeTime, 41);
    EXPECT_EQ(r.byloContinue, 1);
    EXPECT_EQ(r.iloscMatchy, 3);
    EXPECT_EQ(r.biggestmatch, 5);
    EXPECT_EQ((std::array<int, 4>{r.match4, r.match5, r.match6, r.matchMore}), (std::array<int, 4>{2, 1, 4, 7}));
    EXPECT_EQ(r.powerUps, (std::array<int, 10>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(r.score, 1234);
    EXPECT_EQ(r.puzzleChipsPickUptimes, (std::vector<std::string>{"12", "30"}));
    EXPECT_EQ(r.levelTime, 75);
    EXPECT_EQ(r.howManyBonus, (std::array<int, 6>{1, 0, 2, 0, 0, 3}));
    EXPECT_EQ(r.sredniChain, 3.33333325f);

    // The record keeps what it copied: a renamed player, a new level.
    prof().name = "Renamed";
    mainGame.listaCzasow.clear();
    lvl->log_iloscMatchy = 0;
    e.bonusList.resize(6);
    createLog(0, lvl);
    EXPECT_EQ(playLogList[0]->playerName, "Tester");
    EXPECT_EQ(playLogList[0]->puzzleChipsPickUptimes.size(), 2u);
    const TPlayLog& second = *playLogList[1];
    EXPECT_EQ(second.id, 2);
    EXPECT_EQ(second.playerName, "Renamed");
    EXPECT_EQ(second.sredniChain, -1.0f);
    EXPECT_TRUE(second.puzzleChipsPickUptimes.empty());
    EXPECT_EQ(second.powerUps, (std::array<int, 10>{10, 20, 30, 40, 50, 0, 0, 0, 0, 0}));   // the null is one of the six
}

// Through the game screen: two restarts from the in-game menu, then a win,
// leave three records in order; a quit for the main menu leaves a -1.
TEST_F(PlayLogRecords, RestartRestartWinThenQuitFromTheGameScreen) {
    const std::vector<std::string> open = {"x121", "3434", "5656"}, won = {"1121", "3434", "5656"};
    menuAnswer = "RESTART";
    for (int i = 0; i < 2; ++i) {
        board(open);
        play();
        mainGame.goMENU();
    }
    board(won);
    play();
    frame();
    ASSERT_EQ(mainGame.state, "WIN");
    menuAnswer = "MAIN-MENU";
    board(open);
    play();
    mainGame.goMENU();

    std::vector<std::pair<int, int>> got;
    for (const auto& r : playLogList) got.push_back({r->id, r->zaliczony});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, -2}, {2, -2}, {3, 1}, {4, -1}}));
}

TEST_F(PlayLogRecords, OffMakesNoRecord) {
    playLogOn = 0;
    auto lvl = board({"1121", "3434", "5656"});
    createLog(1, lvl);
    EXPECT_TRUE(playLogList.empty());
}

}  // namespace
