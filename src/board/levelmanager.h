// The level catalogue: which level file is which quest level, and how many
// jigsaw pieces each level number has.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TLevelData {
public:
    int id = 0;
    std::string url;                 // bdir included
};
using TLevelDataRef = std::shared_ptr<TLevelData>;

class TPuzzleData {
public:
    int levelNr = 0;
    int puzzles = 0;
};
using TPuzzleDataRef = std::shared_ptr<TPuzzleData>;

class TLevelManager {
public:
    std::vector<TLevelDataRef> questLevels;
    std::vector<TLevelDataRef> freePlayLevels;
    std::vector<TPuzzleDataRef> puzzleList;
    std::vector<TPuzzleDataRef> puzzleList2;

    virtual ~TLevelManager() = default;

    // Reads the four catalogue files under the resource folder (bdir when empty).
    void setup();
    void setupFrom(const std::string& folder);
    void _setupQuestLevels(const std::string& folder);
    void _setupFreePlayLevels(const std::string& folder);
    void _setupPuzzleList(const std::string& folder);
    void _setupPuzzleList2(const std::string& folder);

    TLevelDataRef getQuestLevelData(int id) const;
    TPuzzleDataRef getPuzzleData2(int levelNr) const;
    TPuzzleDataRef getPuzzleData(int levelNr) const;
};

extern TLevelManager levelManager;
