// One match-3 level as the board holds it: the grid of cells, the board frame,
// the match type, the kinds it may produce, its background, clock, score and
// the counters the win screen and the play log read. Levels are read from and
// written to level files (.lvl).
//
// Levels are always made shared (createLevel, loadLevel, createNewLevel):
// the cells link back to their level without owning it.
#pragma once

#include "board/kinds.h"
#include "board/tile.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TM3GameBase;
class TLevel;
using TLevelRef = std::shared_ptr<TLevel>;

// The largest board a level file may describe, in rows and in columns.
constexpr int LEVEL_MAX_SIZE = 32;
// Frame pieces kept per frame cell (the auto-tiling makes at most 13).
constexpr int FRAME_MAX_PIECES = 32;

// One cell of the board frame: its pieces, drawn first to last at its centre.
class TM3Frame {
public:
    std::vector<TM3FrameDataRef> lista;
    float x = 0, y = 0;
    float a = 0;                     // invisible until setFrameAlpha
    float s = 1;
    TTileDataRef td;                 // the tile kind under the cell; id 0 on the ring

    void draw();
    // The ids of the pieces joined by single spaces.
    std::string getString() const;
};
using TM3FrameRef = std::shared_ptr<TM3Frame>;

// A level goal. Nothing makes goals; the writer stores whatever the list holds.
class TGoal {
public:
    int id = 0;
    std::string typ;                 // "COLLECT" or "MATCH"
    int res = 0;                     // 0 CAPS, 1 JUNK, 2 FOOD, 3 WOOD
    float alpha = 1.0f;
    int value = 0;
    float rot = 0;
    int checked = 0;
    int partTime = 0;

    std::string getGoalString() const;
    int check(TLevel& level);
};
using TGoalRef = std::shared_ptr<TGoal>;

class TLevel : public std::enable_shared_from_this<TLevel> {
public:
    std::vector<TChipDataRef> availableChips;
    std::vector<TChipDataRef> availableBonus;
    std::vector<TDimRef> chipCreators;     // x = row, y = column
    std::string matchType = "SWAP";
    TM3SettingsRef settings;
    TM3GameBase* m3Game = nullptr;         // the engine lives for the whole run
    TBackGroundRef backGround;
    plat::ImageRef backImg;
    int rows = 0;
    int cols = 0;
    std::vector<TTileRef> tile;            // rows x cols, row after row
    std::vector<TM3FrameRef> ramka;        // (rows + 2) x (cols + 2), or empty
    int tilesCount = 0;
    int highestMatch = 0;
    std::array<int, 4> zasob{};
    std::vector<TGoalRef> goals;
    int czas = 0;
    int maxCzas = 0;
    int score = 0;
    int puzzles = 0;
    float lx = 0, ly = 0;
    float sx = 0, sy = 0;
    int collect = 0;
    int saPuzzle = 0;
    int noPuzzleChip = 0;
    int log_iloscMatchy = 0;
    int log_zmatchowaneChipsy = 0;
    int log_iloscPuzzli = 0;
    std::string log_availableChips;
    int log_tilesToBrake = 0;
    // Set by loadLevel when the file was damaged (one line was printed);
    // damage says what was found first.
    bool damaged = false;
    std::string damage;
    // The first chip id in a cell that no kind of the game has: the editor
    // keeps such a chip for a newer build, the quest cannot play the cell.
    int unknownChip = 0;
    int log_lastTileBrakeTime = 0;

    // The background id the level was given; written back by save even when
    // no entry of the backgrounds file has it.
    int backGroundId = 0;
    // A background picture that failed is not tried again for this level.
    bool backFailed = false;

    virtual ~TLevel() = default;

    // Cell [r, c]; null outside the grid.
    TTile* at(int r, int c) const;
    const TTileRef& tileRef(int r, int c) const { return tile[size_t(r) * cols + c]; }
    TM3Frame* frameAt(int i, int j) const;
    bool inside(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }

    int isChip(int id) const;
    int thereIsNoPuzzleChip() const { return noPuzzleChip; }
    int allTilesAre(int any);
    void fillLevel(int id);
    int tileBelowIsEmpty(int r, int c) const;
    void createEmptyTilesTab();
    void countDims();
    void setPosition(float x, float y);

    void _saveLevelStandards(TZCMFile& doc) const;
    void _saveLevelResources(TZCMFile& doc) const;
    void _saveLevelAvailables(TZCMFile& doc) const;
    void _saveLevelTiles(TZCMFile& doc) const;
    void _saveLevelChains(TZCMFile& doc) const;
    void _saveLevelChips(TZCMFile& doc) const;
    void _saveLevelChipCreators(TZCMFile& doc) const;
    void _saveLevelGoals(TZCMFile& doc) const;
    void _saveLevelFrame(TZCMFile& doc) const;
    void CreateCreatorsList();

    // ---- board frame
    std::vector<TM3FrameRef> CreateFramesTab() const;
    void CreateLevelFrames();
    std::vector<TM3FrameDataRef> CreateTileFramesList(int i, int j) const;
    void setDirectedFrameInnerCorDouble2(std::vector<TM3FrameDataRef>& list, int i, int j) const;
    void setDirectedFrameInnerCorDouble1(std::vector<TM3FrameDataRef>& list, int i, int j) const;
    int isTileFree(int r, int c) const;
    int isTileOcc(int i, int j) const;
    void setDirectedFrameCor(std::vector<TM3FrameDataRef>& list, int i, int j, int dx, int dy) const;
    void setDirectedFrameInnerCor(std::vector<TM3FrameDataRef>& list, int i, int j, int dx, int dy) const;
    void setDirectedFrame(std::vector<TM3FrameDataRef>& list, int i, int j, int dx, int dy) const;
    void createFrameDims();

    // Writes the level file; false when the file could not be written.
    bool save(const std::string& path);
    void checkIfPuzzles();
    void setBackGround(int id);
    void setGlobalAlpha(float a);
    void setFrameAlpha(float a);
    // Reads the background picture, tried once a level; one that cannot be
    // read is only noted here (backFailed) and told as the level is played.
    void loadBackGround();
    // The level is played now: a background that could not be read is told
    // to the family, once a run. A level bound only to show another screen
    // (a resume to a dog's stage) tells nothing.
    void tellUnreadableBackground();
    void moveChipsUp(const TTile& hit);

    // The level as a ZCM document, exactly as save writes it.
    TZCMFileRef toDocument();
};

// A new, empty level (no grid, no engine).
TLevelRef createLevel();

// Set once the family has been told that a background picture cannot be
// read: told once a run, whichever level and picture come after
// (TLevel::tellUnreadableBackground).
extern bool backgroundUnreadableTold;

// Reads a level file into a new level on the engine's catalogues. The file is
// untrusted: sizes are kept to 1..LEVEL_MAX_SIZE, missing tokens read 0, unknown
// tile ids become kind 0, creators outside the grid are skipped; a damaged file
// prints one line on standard output. A missing file gives a 0 x 0 level.
// The background picture is read when the level is bound (setLevel). With an
// engine whose kinds were not all read, nothing is read: the kind file is
// told as the game's own and the program ends (TM3GameBase::requireKinds).
TLevelRef loadLevel(const std::string& path, TM3GameBase* engine);
class TZCMFile;
// The same from a document already read from path (a file a user picked).
TLevelRef levelFromDocument(const TZCMFile& doc, const std::string& path, TM3GameBase* engine);
// The editor's entry point: level.save(path).
void saveLeveL(TLevel& level, const std::string& path);
// A new rows x cols level of plain floor on the engine: time 360, background 1.
TLevelRef createNewLevel(int rows, int cols, TM3GameBase* engine);

// Splits at single spaces: empty tokens between neighbouring spaces stay, one
// empty token at the end goes, the empty text gives none. At most `limit`
// tokens are returned.
std::vector<std::string> splitSpaces(const std::string& text, size_t limit = size_t(-1));
// Leading blanks, an optional sign and the leading digits; 0 when none.
int tokenInt(const std::string& token);
// The numbers of a level's row or list: split at runs of blanks (spaces,
// tabs), blanks at either end ignored, so hand-aligned columns read as the
// writer's single spaces. At most `limit` tokens are returned.
std::vector<std::string> splitBlanks(const std::string& text, size_t limit = size_t(-1));
// A level's number: the whole text, blanks around it aside, is a decimal
// whole number, plain ("12", "-3") or as the writer writes a float
// ("360.000000", "1.00000000e+10"). Held in the int range like zcmToInt.
// False for anything else ("g", "2q", "3.5", ""), `out` then untouched.
bool levelNumber(const std::string& text, int& out);
