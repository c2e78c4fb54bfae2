// The play log: one statistics record for every quest level that ends (won,
// lost, restarted or left for the main menu), kept in memory for the run and
// posted at exit when the play log's marker files are there.
#pragma once

#include "board/level.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TPlayLog {
public:
    int id = 0;                    // 1, 2, 3 ... in the order of the run
    std::string playerName;        // the profile that played the level, as it was named then
    int nrLevelu = 0;
    int nrStageu = 0;
    std::string matchType;
    int puzzlesAtLevel = 0;
    std::string availableChips;
    int tilesToBrake = 0;
    int lastTileBrakeTime = 0;
    int byloContinue = 0;
    int iloscMatchy = 0;
    int biggestmatch = 0;
    int match4 = 0, match5 = 0, match6 = 0, matchMore = 0;
    std::array<int, 10> powerUps{};              // firings of the first ten bonus kinds
    int score = 0;
    std::vector<std::string> puzzleChipsPickUptimes;
    int levelTime = 0;
    std::array<int, 6> howManyBonus{};           // uses of the six power-up tools
    int zaliczony = 0;                           // 1 won, 0 lost, -1 main menu, -2 restarted
    float sredniChain = 0.0f;                    // chips per match; -1 without a match
};
using TPlayLogRef = std::shared_ptr<TPlayLog>;

// The records of the run, oldest first; only ever appended to.
extern std::vector<TPlayLogRef> playLogList;

// Appends one record of the game screen's bound level, its engine and the
// active profile; nothing while the play log is off (playLogOn 0).
void createLog(int zaliczony, const TLevelRef& level);
