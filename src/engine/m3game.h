// The match-3 engine: plays the level bound to it. The board (chips, cells,
// the level grid) belongs to the level; the engine keeps no grid of its own,
// scans the level every frame and answers the chip events the cells hand it.
#pragma once

#include "board/board.h"
#include "core/dim.h"
#include "engine/hooks.h"
#include "platform/platform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TInputEvent;

// A best-move result, shown by the game screen as a hint.
class TMatchInfo {
public:
    TTileRef tile1;
    TTileRef tile2;
    int maxMatch = 0;
    std::vector<TChipRef> zaznaczone;
    float a = 0;
    float da = 1;

    virtual ~TMatchInfo() = default;
    // Fades the hint in, and out over the last 500 ms before `time`.
    virtual int update(int time);
};
using TMatchInfoRef = std::shared_ptr<TMatchInfo>;

class TM3Game : public TM3GameBase {
public:
    plat::ImageRef linia;
    plat::ImageRef imagePoint;
    int swapsCount = 0;
    TTileRef overTile;
    TTileRef overTilePom;
    int matcheSamoistne = 0;
    TTileRef _overTile;
    plat::ImageRef overImg;
    float overImgF = 0;
    float maxOverImgF = 0;
    float overImgAnimSpeed = 0;
    float rAlpha = 0;
    float dRAlpha = 0;
    TTileRef _lastOver;
    int mx = 0, my = 0;
    std::vector<TChipRef> zaznaczone;
    TChipRef _lastAdded, _lastChip;
    int puzzles = 0;
    int tilesToCollect = 0;
    int blyskTime = 0;
    float dBlyskA = 0;
    int blyski = 0;
    int _isAnyBonus = 0;
    int poblyskTime = 0;
    TDimRef swapDim;
    TTileRef swapTile;
    int isBomb = 0, isCrossFire = 0, isBomb2 = 0, isCrossFire2 = 0;
    int log_matches4 = 0, log_matches5 = 0, log_matches6 = 0, log_matchesMore = 0;
    int bylOstatniTiles = 0;
    // The left press held now has done its work (a drag's swap, a bonus
    // chip set off, a tool's strike): no drag, chain or click comes of it
    // until it is let go.
    void pressSpent() { _spent = true; }
    // Asked before a move of the player's own: a swap of two cells, or a
    // bonus chip set off by a click (the same cell twice). Unset: any move.
    std::function<bool(const TTileRef& a, const TTileRef& b)> playerMay;
    bool mayMove(const TTileRef& a, const TTileRef& b) const { return !playerMay || playerMay(a, b); }

    TM3Game();
    ~TM3Game() override;

    // ---- catalogues and binding
    virtual int _____SETTINGS____() { return 0; }
    virtual int loadBackGrounds(const std::string& path) { return 0; }
    virtual int loadOverImg(const std::string& path, int rows, int cols);
    int setLevel(const TLevelRef& level) override;
    virtual int isBonusType(const std::string& typ);
    virtual int isBonusType2(const std::string& typ);

    // ---- board queries
    virtual std::vector<TChipRef> getAllChipsLikeThisById(int id);
    virtual std::vector<TChipRef> getAllChips();
    virtual TDimRef getBonusTypeDim(const std::string& typ);
    virtual std::string getRandomBonusType();
    virtual std::vector<TChipRef> getRandomChips(int n);
    virtual std::vector<TChipRef> getRandomChipsWithout(int n, const TChipDataRef& kind);
    virtual TChipDataRef getRandomBonus();
    virtual TChipDataRef getRandomBonus1();
    virtual TDimRef getTilesVector(const TTileRef& a, const TTileRef& b);
    virtual int getKierunek(const TDimRef& step);
    virtual TTileRef getTileByMousePosition();
    // The neighbour of swapTile a drag from swapDim to (x, y) points at.
    TTileRef dragTarget(int x, int y);
    virtual TTileRef getChipByPositionVector(const TTileRef& tile, int dc, int dr);
    virtual TChipRef getLastAddedChip();
    virtual TChipRef getLastBeforeAddedChip();
    virtual TDimRef getChainDim(int level);
    virtual TDimRef getPuzzleDim();
    virtual std::vector<TChipRef> getRandomChipsByDim(int a, int b);
    virtual int _____INNE____() { return 0; }
    virtual int rawRand(int a, int b, int c, int d);
    virtual int startPoblysk();
    virtual TDimRef getBonusDim(int id);
    virtual std::shared_ptr<TM3Para> getMatchPair();
    virtual TChipRef getChipByPos(int row, int col);
    virtual std::vector<TChipRef> getChipsSQR(int row, int col, int radius);
    virtual std::vector<TChipRef> getAllChipsLikeThis(const TChipDataRef& kind);

    // ---- bonus chips and board-wide effects
    virtual int destroyChipsLikeThisOne(const TTileRef& tile, int level);
    virtual int changeChipsOnThisOne(const TTileRef& tile, int radius);
    virtual int destroyRandomChips(int level);
    virtual int createBonus() { return 0; }
    virtual int createBonus1();
    int CROSS(int row, int col, int delay, int kind) override;
    int CROSS_VERTICAL(int row, int col, int n) override;
    int CROSS_HORIZONTAL(int row, int col, int n) override;
    int SHUFFLE(int n) override;
    int BOMB(int row, int col, int radius) override;
    virtual std::vector<TChipRef> createChipsList();
    virtual std::vector<TChipRef> createChipsList2();
    virtual std::vector<std::shared_ptr<TM3Para>> createChipsRandomPaires(std::vector<TChipRef>& pool, int n);
    // The bonus a big match of n chips earns, given to the target chip by the
    // first chip ghost that arrives; nothing when the target already changes.
    virtual int giveMatchBonus(const TChipRef& target, int n);

    // ---- match resolution
    virtual int _____CHECKING____() { return 0; }
    int _isLandedMatch(const TTileRef& tile) override;
    virtual int _moveFantomsToOne(const std::vector<TGhostRef>& ghosts, const TTileRef& tile);
    virtual int isAnyBonus();
    virtual int isBonus(int id);
    int _isMatch(const TTileRef& tile) override;
    virtual int isChain(int n);

    // ---- input helpers
    virtual int _canSwap(const TTileRef& t1, const TTileRef& t2);
    virtual int _canAddToChain(const TTileRef& t1, const TTileRef& t2);
    virtual std::vector<TChipRef> _canAddToChain2(const TTileRef& from, const TTileRef& to);

    // ---- gravity
    virtual TChipRef _chipInTile(const TTileRef& tile);
    virtual int _chipMayFallDown(int r, int c, int k);
    virtual int _chipColumnFree(int c) { return 1; }
    virtual int _chipIsFreeUp(int r, int c);
    virtual int _chipIsFree(int r, int c);
    virtual int _chipAboveIsOk(int r, int c);
    virtual int _chipIsFreeUpSide(int r, int c);
    virtual int _chipIsFreeOnSide(int r, int c);
    virtual int _tileIsFreeUbove(int r, int c);
    virtual int _tileIsEmpty(int r, int c);
    virtual int _chipIsAbleToSideFall(int r, int c);
    virtual int _chipIsChained(int r, int c);
    virtual int _chipMaySideFallDown(int r, int c);
    virtual int _chipMayFallDownMore(int r, int c);
    virtual int _chipsMayFallChecking();
    virtual int _chipsMayBeSwaped(const TTileRef& t1, const TTileRef& t2);

    // ---- move search
    virtual int _nothingIsHappening();
    virtual int _MatchLeft_SWAP_short();
    virtual int _MatchLeft_CLICK_short();
    virtual int _MatchLeft_CHAIN_short();
    virtual int _MatchLeft_short();
    virtual TMatchInfoRef _noMatchLeft_SWAP();
    virtual TMatchInfoRef _noMatchLeft_CLICK();
    virtual TMatchInfoRef _noMatchLeft_CHAIN();
    virtual TMatchInfoRef _noMatchLeft();
    virtual int _swapForMoment(const TTileRef& a, const TTileRef& b);

    // ---- drawing
    virtual int _____EDITOR_____() { return 0; }
    virtual int drawEDITOR();
    virtual int _____DRAWING____() { return 0; }
    virtual int _drawBackGround();
    virtual int _drawTiles();
    virtual int _drawChipsGroup();
    virtual int _drawChips();
    virtual int _drawLightened(const std::vector<TChipRef>& chips);
    virtual int _drawChips_EDITOR();
    virtual int _drawLevelChains();
    virtual int _drawOverImg();
    virtual int _drawOverChips() { return 0; }
    virtual int _drawChain();
    virtual int _drawPaires();
    virtual int _drawRamka();
    virtual int _drawDebug();
    virtual int draw();
    virtual int drawBack();
    virtual int drawDebug();
    virtual int drawMyPoint(float x, float y) { return 0; }
    virtual int drawMyLine(float x1, float y1, float x2, float y2, float alpha);

    // ---- per-frame update
    virtual int _____UPDATING____() { return 0; }
    virtual TTileRef _updateTiles();
    virtual int _updateTileOver_EDITOR(int unused);
    virtual TTileRef _updateTileOver_BEZWZGLEDNIE();
    virtual int _updateTileOver();
    virtual int _updateTileChip();
    virtual int _updateTileSwaps();
    virtual int _updateChipFall();
    virtual int _updateChipSIDEFall();
    virtual int _updateOverAnim();
    virtual int _updatePary();
    virtual int _updateChipsGroup();
    virtual int _updateFrameAlpha();
    virtual int _updateBlysk();
    virtual int _updatePoblysk();
    virtual TTileRef update();

    // ---- moves
    virtual int _____STEROWANIE____() { return 0; }
    virtual int cleanUpFlashes();
    int fallChip(int r, int c) override;
    int sideFallChip(int r, int c, int d) override;
    virtual int reverse(const TTileRef& t1, const TTileRef& t2);
    virtual int swapChips(const TTileRef& t1, const TTileRef& t2);
    int clickTile(const TTileRef& tile) override;
    virtual int matchTilesList(const std::vector<TChipRef>& chips);

    // ---- input
    virtual int _control_CHAIN();
    virtual int _control_SWAP();
    virtual int _control_CLICK();
    virtual int controlGame(int off);
    // The cell a place on screen lies in that the pointer may be over
    // (as overTile is for the pointer); null when none.
    TTileRef tileAt(int x, int y);

    // The cell at (r, c) of the bound level; null off the grid or unbound.
    const TTileRef& cell(int r, int c) const;
    int rows() const;
    int cols() const;

private:
    int _resolveGroupOrChain(const std::vector<TChipRef>& chips, const TChipRef& target, bool ghosts,
                             bool chainStyle);
    // The chip that becomes a match's bonus chip stays, but its tile is
    // matched like the others: a golden tile under it breaks.
    void _matchUnderBonusTarget(const TTileRef& tile);
    int _swapValue(const TTileRef& a, const TTileRef& b);
    // This update's left presses and releases the board takes, oldest first,
    // each at its place: none of the presses once they were taken by what
    // lay over the board (mouse.leftPressed cleared); a press counted but not
    // queued is taken at the pointer.
    std::vector<TInputEvent> _boardInput() const;
    // The tile of a press of _boardInput: the pointer's for one not queued.
    TTileRef _pressTile(const TInputEvent& e);
    // A drag from swapDim on to (x, y) swaps swapTile with its neighbour that way.
    int _dragSwap(int x, int y);
    void _chainThrough(const TTileRef& tile);
    bool _spent = false;   // see pressSpent
};
using TM3GameRef = std::shared_ptr<TM3Game>;

// Position result: a point at the tile centre, whole pixels.
TDimRef tileCentreDim(const TTile& tile);

// A chain path runs to the farthest like chip found and can leave out one
// more: puts back a like, idle neighbour of the path's first chip that the
// path does not hold yet.
void completeChain(TM3Game& g, std::vector<TChipRef>& path);
