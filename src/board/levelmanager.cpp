/*
 * Fills four in-memory lists from data files under a resource folder and looks their entries up by
 * number. Two lists go through one shared record reader, one is read from plain text lines and one
 * from a second record file. Each loader clears its own list before refilling it, so running setup
 * again replaces the entries rather than doubling them. Lookups hand out shared pointers, so an
 * entry fetched earlier outlives a reload.
 */
#include "board/levelmanager.h"

#include "app/folders.h"
#include "board/kinds.h"
#include "board/level.h"
#include "core/ownfiles.h"
#include "core/txtfile.h"


TLevelManager levelManager;

void TLevelManager::setup() { setupFrom(bdir); }

void TLevelManager::setupFrom(const std::string& folder) {
    _setupQuestLevels(folder);
    _setupFreePlayLevels(folder);
    _setupPuzzleList(folder);
    _setupPuzzleList2(folder);
}

static void readLevelList(const std::string& folder, const std::string& file, const std::string& urlKey,
                          std::vector<TLevelDataRef>& list) {
    auto doc = loadZCMFile(folder + file);
    list.clear();
    const int n = zcmRecordCount(*doc, "levels::i", [](int k) { return "levels::lvl" + std::to_string(k); });
    // Records are numbered from 1, so the bound is inclusive: a count of 2 reads levels::lvl1 and
    // levels::lvl2.
    for (int k = 1; k <= n; ++k) {
        std::string p = "levels::lvl" + std::to_string(k);
        auto e = std::make_shared<TLevelData>();
        e->url = folder + doc->getString(p + "::" + urlKey, 0);
        e->id = zcmInt(*doc, p + "::id");
        list.push_back(e);
    }
}

void TLevelManager::_setupQuestLevels(const std::string& folder) {
    readLevelList(folder, "data/quest_levels.dat", "url", questLevels);
}

void TLevelManager::_setupFreePlayLevels(const std::string& folder) {
    // The path key is "ulr" here and "url" in the quest list, which is why the reader takes it as
    // a parameter.
    readLevelList(folder, "data/free_levels.dat", "ulr", freePlayLevels);
}

void TLevelManager::_setupPuzzleList(const std::string& folder) {
    std::string path = folder + "data/puzzleList.dat";
    puzzleList.clear();
    // Anything but type 1 leaves the list empty and skips the report made below for a failed read.
    if (plat::fileType(path) != 1) return;
    bool ok = false;
    std::string text = plat::loadText(path, &ok);
    // The game's own list read short would give levels without their pieces.
    if (!ok) ownFileNeeded(path);
    if (!ok) return;
    int k = 0;
    for (auto& line : splitTxtLines(text)) {
        auto e = std::make_shared<TPuzzleData>();
        // The number comes from the line's position: the third line returned by the splitter is
        // level 3, so inserting a line shifts every later level.
        e->levelNr = ++k;
        e->puzzles = tokenInt(line);
        puzzleList.push_back(e);
    }
}

void TLevelManager::_setupPuzzleList2(const std::string& folder) {
    auto doc = loadZCMFile(folder + "data/puzzlelist2.dat");
    puzzleList2.clear();
    const int n = zcmRecordCount(*doc, "puzzles::i", [](int k) { return "puzzles::level" + std::to_string(k); });
    for (int k = 1; k <= n; ++k) {
        auto e = std::make_shared<TPuzzleData>();
        e->levelNr = k;
        e->puzzles = zcmInt(*doc, "puzzles::level" + std::to_string(k));
        puzzleList2.push_back(e);
    }
}

TLevelDataRef TLevelManager::getQuestLevelData(int id) const {
    // The first entry wins if an id is repeated; callers must be ready for null when none matches.
    for (auto& e : questLevels)
        if (e->id == id) return e;
    return nullptr;
}

TPuzzleDataRef TLevelManager::getPuzzleData2(int levelNr) const {
    for (auto& e : puzzleList2)
        if (e->levelNr == levelNr) return e;
    return nullptr;
}

TPuzzleDataRef TLevelManager::getPuzzleData(int levelNr) const {
    for (auto& e : puzzleList)
        if (e->levelNr == levelNr) return e;
    return nullptr;
}
