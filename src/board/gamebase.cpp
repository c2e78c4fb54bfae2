/*
 * Fills the engine's catalogues from the data files, finds kinds in them, binds a level and runs
 * the match finders on it. Each catalogue loader notes in `kindsUnreadFrom` whether its file was
 * read whole, and requireKinds acts on that note later, so loading itself carries on after a bad
 * file. A level has to be bound before random chips can be drawn, and the finder calls hand that
 * level to the finders' static state before each search.
 */
#include "board/gamebase.h"

#include "app/folders.h"
#include "board/finders.h"
#include "core/ownfiles.h"

#include <algorithm>
#include <cctype>

namespace {

// Only a to z are changed, so the result does not depend on the locale.
std::string upper(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    return s;
}

// The values index `kindsUnreadFrom`, so their order must stay that of the array, and there can be
// no more of them than its four slots.
enum KindFile { CHIPS, BONUS, TILES, FRAMES };

// "" when the catalogue file was read whole, else its path.
std::string unreadFrom(const TZCMFile& doc, const std::string& path) {
    return plat::fileType(path) == 1 && !doc._damaged ? "" : path;
}

// Null entries are skipped, and of two kinds with the same id the earlier one in the list wins.
template <class List>
auto firstById(const List& list, int id) -> typename List::value_type {
    for (auto& k : list)
        if (k && k->id == id) return k;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- loaders
// Records 1..chips::i of a chip kinds file, each linked to the engine.
static std::vector<TChipDataRef> readChipKinds(const std::string& path, TM3GameBase* engine, int table) {
    auto doc = loadZCMFile(path);
    engine->kindsUnreadFrom[size_t(table)] = unreadFrom(*doc, path);
    std::vector<TChipDataRef> list;
    const int n = zcmRecordCount(*doc, "chips::i", [](int k) { return "chips::chip" + std::to_string(k); });
    for (int k = 1; k <= n; ++k) {
        auto kind = loadChip(*doc, k, 1);
        // A plain back pointer: the kind does not keep its engine alive.
        kind->m3Game = engine;
        list.push_back(kind);
    }
    return list;
}

int TM3GameBase::loadChips(const std::string& path) {
    chipsList = readChipKinds(path, this, CHIPS);
    return 0;
}

// Types are compared in upper case, so "Bomb" and "BOMB" make one entry, and they stay in the
// order first met. The list is cleared first, or a second load would keep types the new file
// lacks.
int TM3GameBase::loadBonusChips(const std::string& path) {
    bonusList = readChipKinds(path, this, BONUS);
    bonusyByType.clear();
    for (auto& kind : bonusList) {
        std::string t = upper(kind->typ);
        if (std::find(bonusyByType.begin(), bonusyByType.end(), t) == bonusyByType.end()) bonusyByType.push_back(t);
    }
    return 0;
}

// Records run from 0 to n inclusive, unlike chip kinds, which start at 1: a count of 3 gives the
// four records tile0 to tile3.
int TM3GameBase::loadTiles(const std::string& path) {
    auto doc = loadZCMFile(path);
    kindsUnreadFrom[TILES] = unreadFrom(*doc, path);
    tilesList.clear();
    const int n = zcmRecordCount(*doc, "tiles::i", [](int k) { return "tiles::tile" + std::to_string(k); });
    for (int k = 0; k <= n; ++k) {
        auto kind = loadTile(*doc, k);
        kind->m3Game = this;
        tilesList.push_back(kind);
    }
    return 0;
}

// Loading creates new kind objects, while the cells still share the old ones; rebuildTiles is what
// moves the bound level over to the new set.
int TM3GameBase::loadTileSet(int set) {
    loadTiles(bdir + (set != 0 ? "data/tiles1.dat" : "data/tiles.dat"));
    return rebuildTiles();
}

int TM3GameBase::rebuildTiles() {
    if (!level) return 0;
    for (auto& t : level->tile) {
        if (!t) continue;
        // A kind the new set lacks keeps the cell's old kind.
        if (auto kind = getTileData(t->tileId())) t->td = kind;
    }
    return 0;
}

// Counts from record 0 as loadTiles does.
int TM3GameBase::loadFrame(const std::string& path) {
    auto doc = loadZCMFile(path);
    kindsUnreadFrom[FRAMES] = unreadFrom(*doc, path);
    frameList.clear();
    const int n = zcmRecordCount(*doc, "frames::i", [](int k) { return "frames::frame" + std::to_string(k); });
    for (int k = 0; k <= n; ++k) {
        auto piece = loadM3Frame(*doc, k);
        piece->m3Game = this;
        frameList.push_back(piece);
    }
    return 0;
}

int TM3GameBase::loadSettings(const std::string& path) {
    settings = loadM3GameSettings(path);
    return 0;
}

// The file names are joined straight onto `folder`, so it must end with a separator. It steers
// only the data files: the kind loaders build picture paths from `bdir`.
void TM3GameBase::loadBoardData(const std::string& folder) {
    loadSettings(folder + "data/settings.dat");
    loadTiles(folder + "data/tiles.dat");
    loadChips(folder + "data/chips.dat");
    loadBonusChips(folder + "data/bonusy.dat");
    loadFrame(folder + "data/frames.dat");
}

// With several files unread, the one reported follows the array order: chips, bonus chips, tiles,
// frames.
std::string TM3GameBase::kindsUnread() const {
    for (const auto& path : kindsUnreadFrom)
        if (!path.empty()) return path;
    return "";
}

void TM3GameBase::requireKinds() const {
    const std::string path = kindsUnread();
    if (!path.empty()) ownFileUnreadable(path);
}

// ---------------------------------------------------------------- lookups
TChipDataRef TM3GameBase::getChipData(int id) const { return firstById(chipsList, id); }
TChipDataRef TM3GameBase::getBonusChipData(int id) const { return firstById(bonusList, id); }
TTileDataRef TM3GameBase::getTileData(int id) const { return firstById(tilesList, id); }
TM3FrameDataRef TM3GameBase::getFrameData(int id) const { return firstById(frameList, id); }

// All three values must match exactly, including the case of `typ`; (1, 0, "") asks for the edge
// piece facing a tile on its right.
TM3FrameDataRef TM3GameBase::getFrameDataByDir(int dx, int dy, const std::string& typ) const {
    for (auto& p : frameList)
        if (p && p->dx == dx && p->dy == dy && p->typ == typ) return p;
    return nullptr;
}

TChipRef TM3GameBase::getRandomChip() {
    if (!level || level->availableChips.empty()) return nullptr;
    // The draw is from 1 to the size and is shifted to a zero-based index: with five kinds, 5
    // picks entry 4. A kind listed twice comes up twice as often.
    int k = plat::rand(1, int(level->availableChips.size()));
    return createChip(level->availableChips[size_t(k - 1)]);
}

// ---------------------------------------------------------------- binding
int TM3GameBase::setLevel(const TLevelRef& lvl) {
    level = lvl;
    // Binding null only releases the level; the match type and the bonus counts stay as they were.
    if (!lvl) return 0;
    // A level bound again keeps the background it already has.
    if (!lvl->backImg) lvl->loadBackGround();
    std::string t = upper(lvl->matchType);
    // The name is compared without regard to case. An unknown name leaves the match type of the
    // previous level in force.
    if (t == "SWAP") matchType = 0;
    else if (t == "CHAIN") matchType = 1;
    else if (t == "GROUP") matchType = 2;
    lvl->highestMatch = 0;
    lvl->log_iloscMatchy = 0;
    lvl->log_zmatchowaneChipsy = 0;
    lvl->log_lastTileBrakeTime = 0;
    // The kinds outlive a level, so their firing counts have to be zeroed here or they would run
    // on from the last one.
    for (auto& kind : bonusList) kind->ileRazy = 0;
    return 0;
}

int TM3GameBase::setLevelPosition(float x, float y) {
    if (level) level->setPosition(x, y);
    return 0;
}

// ---------------------------------------------------------------- finders
TChipListRef TM3GameBase::getMatchedChips(const TTileRef& tile) {
    // `Level` is static and shared by all engines, so it is set before each search rather than
    // once at binding.
    matchFinder::Level = level;
    return matchFinder::findMatch(tile);
}
TChipListRef TM3GameBase::getMatchedChipsSwap(const TTileRef& tile) {
    matchFinderS::Level = level;
    return matchFinderS::findMatch(tile);
}
TChipListRef TM3GameBase::getMatchedChipsChain(const TTileRef& tile) {
    matchFinderC::Level = level;
    return matchFinderC::findMatch(tile);
}
TChipListRef TM3GameBase::getMatchedChipsChainSmall(const TTileRef& tile) {
    // The small search shares its static state with the full chain search, so it sets the level
    // for itself as well.
    matchFinderC::Level = level;
    return matchFinderC::findMatchSmall(tile);
}

// ------------------------------------------------------------- swaps etc.
int TM3GameBase::_isSwap(const TChip* chip) {
    for (auto& p : swapsList)
        if (p && (p->c1.get() == chip || p->c2.get() == chip)) return 1;
    return 0;
}

// Takes out the first pair holding the chip and returns at once, because the erase invalidates the
// iterator. The result is 0 whether or not a pair was found.
int TM3GameBase::_removePair(const TChip* chip) {
    for (auto it = swapsList.begin(); it != swapsList.end(); ++it)
        if (*it && ((*it)->c1.get() == chip || (*it)->c2.get() == chip)) {
            swapsList.erase(it);
            return 0;
        }
    return 0;
}

// The chip object itself is changed, so whatever refers to it keeps referring to the same chip. A
// null chip is ignored.
int TM3GameBase::createBonusOnChip(const TChipRef& chip, const TChipDataRef& kind) {
    if (chip) chip->changeTo(kind);
    return 0;
}
