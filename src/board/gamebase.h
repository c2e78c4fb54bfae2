// What the board knows of the match-3 engine: its catalogues and their
// loaders, the board settings, the bound level, the pick, the swaps and
// shuffle pairs in flight, the board flash, and the engine operations that
// chips and cells call. The engine (engine/) derives from this and overrides
// the operations; here they do nothing harmful, so the board runs on its own
// in tests and tools.
#pragma once

#include "board/chip.h"
#include "board/kinds.h"
#include "board/level.h"
#include "board/tile.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TM3GameBase {
public:
    // ---- catalogues (file order)
    std::vector<TChipDataRef> chipsList;
    std::vector<TChipDataRef> bonusList;
    std::vector<std::string> bonusyByType;     // distinct upper-cased bonus types
    std::vector<TTileDataRef> tilesList;
    std::vector<TM3FrameDataRef> frameList;
    TM3SettingsRef settings;

    // ---- bound level and play state the board reads
    TLevelRef level;
    int matchType = 0;                         // 0 SWAP, 1 CHAIN, 2 GROUP
    TTileRef pickedTile;
    std::vector<TParaRef> swapsList;
    std::vector<TM3ParaRef> listaPar;
    float blyskA = 0;

    TM3GameBase() = default;
    virtual ~TM3GameBase() = default;
    TM3GameBase(const TM3GameBase&) = delete;
    TM3GameBase& operator=(const TM3GameBase&) = delete;

    // ---- catalogue loaders; each replaces its catalogue
    virtual int loadChips(const std::string& path);
    virtual int loadBonusChips(const std::string& path);
    virtual int loadTiles(const std::string& path);
    // bdir + "data/tiles1.dat" (set != 0) or "data/tiles.dat", then rebuildTiles.
    virtual int loadTileSet(int set);
    virtual int rebuildTiles();
    virtual int loadFrame(const std::string& path);
    virtual int loadSettings(const std::string& path);
    // Every board data file under the resource folder, as the game screen does.
    void loadBoardData(const std::string& folder);

    // ---- whether the kinds are the game's own
    // Per catalogue (chips, bonus chips, tiles, frames): the file its last
    // load could not read whole (missing, or its braces unpaired), "" when it
    // was read or the catalogue was filled by hand. A board read without its
    // kinds would lose its chips and frames and read as damaged.
    std::array<std::string, 4> kindsUnreadFrom;
    // The first such file, "" when every catalogue holds its file's kinds.
    std::string kindsUnread() const;
    // A catalogue file not read whole is one of the game's own files failing:
    // told in the box, and the program ends (ownFileUnreadable).
    void requireKinds() const;

    // ---- lookups: first in file order, or null
    TChipDataRef getChipData(int id) const;
    TChipDataRef getBonusChipData(int id) const;
    TTileDataRef getTileData(int id) const;
    TM3FrameDataRef getFrameData(int id) const;
    TM3FrameDataRef getFrameDataByDir(int dx, int dy, const std::string& typ) const;

    // A new chip of a kind drawn from the level's available kinds; null when
    // there is no level or the list is empty.
    virtual TChipRef getRandomChip();

    // ---- binding
    // Binds the level, takes the match type from its name, resets the
    // counters the board keeps for the play log.
    virtual int setLevel(const TLevelRef& lvl);
    virtual int setLevelPosition(float x, float y);

    // ---- finders bound to the level
    TChipListRef getMatchedChips(const TTileRef& tile);
    TChipListRef getMatchedChipsSwap(const TTileRef& tile);
    TChipListRef getMatchedChipsChain(const TTileRef& tile);
    TChipListRef getMatchedChipsChainSmall(const TTileRef& tile);

    // ---- engine operations the chips and cells call (harmless here)
    virtual int _isMatch(const TTileRef& tile) { return 0; }
    virtual int _isLandedMatch(const TTileRef& tile) { return 0; }
    // Swaps in flight. A cell drops its `swap` link itself once its chip's
    // move has settled outside any pair (or the chip is gone), so a later
    // chip moving onto the cell is never taken for half of an old swap.
    virtual int _isSwap(const TChip* chip);
    virtual int _removePair(const TChip* chip);
    virtual int fallChip(int row, int col) { return 0; }
    virtual int sideFallChip(int row, int col, int side) { return 0; }
    virtual int CROSS(int r, int c, int delay, int kind) { return 0; }
    virtual int CROSS_HORIZONTAL(int r, int c, int n) { return 0; }
    virtual int CROSS_VERTICAL(int r, int c, int n) { return 0; }
    virtual int BOMB(int r, int c, int n) { return 0; }
    virtual int SHUFFLE(int n) { return 0; }
    virtual int createBonusOnChip(const TChipRef& chip, const TChipDataRef& kind);
    virtual int clickTile(const TTileRef& tile) { return 0; }
};
