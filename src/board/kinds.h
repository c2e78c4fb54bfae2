// The kinds the board is made of, read from the board data files: chip kinds
// ("data/chips.dat", "data/bonusy.dat"), tile kinds ("data/tiles.dat",
// "data/tiles1.dat"), frame pieces ("data/frames.dat"), the board settings
// ("data/settings.dat") and the backgrounds ("data/backgrounds.dat").
// The engine's catalogues own the kinds; chips, cells and levels share them.
#pragma once

#include "core/dim.h"
#include "core/zcm.h"
#include "platform/platform.h"

#include <memory>
#include <string>
#include <vector>

class TM3GameBase;

// Image flags of every chip, tile and frame piece image: filtered, mipmapped.
constexpr int BOARD_IMAGE_FLAGS = plat::IMG_FILTERED | plat::IMG_MIPMAPPED;

// ------------------------------------------------------------- chip kinds
// Ids below 100 are normal kinds, above 100 bonus kinds (101-103 cross fire,
// 104-106 bomb); 100 is neither.
class TChipData {
public:
    int puzzleChip = 0;
    int id = 0;
    int frames = 0;
    int frameW = 0;
    int frameH = 0;
    std::string url;
    plat::ImageRef gfx;              // handle at the centre; null when it failed to load
    int score = 50;                  // no key sets it
    int res = -1;
    float _ax = 0, _ay = 0;
    TRGBRef rgb;
    int bonusId = 0;
    int moc = 0;                     // strength of the bonus effect
    std::string typ;                 // "CROSSFIRE", "HORIZONTAL", "VERTICAL", "BOMB", "SHUFFLE"
    int ilosc = 0;
    int ileRazy = 0;                 // bonus firings since the engine last bound a level
    TM3GameBase* m3Game = nullptr;   // the engine whose list holds the kind (lives for the run)

    // A normal matchable kind: id below 100 and not a puzzle chip.
    bool proper() const;
    // The kind's colour with each channel moved by -15..15, clamped to 0..255.
    TRGBRef getRGB() const;
};
using TChipDataRef = std::shared_ptr<TChipData>;

// Record n ("chips::chip" + n) of a chip kinds file, with its image loaded.
// Its picture is the game's own: missing or unreadable, it is told and the
// program ends (see loadKindImage).
TChipDataRef loadChip(const TZCMFile& file, int n, int bonusKeys);

// ------------------------------------------------------------- tile kinds
// Id 0 is a hole, 1 plain floor, 2 breakable, 3 double breakable.
class TTileData {
public:
    int id = 0;
    plat::ImageRef gfx;
    int frameW = 0;
    int frameH = 0;
    int frames = 0;
    int match = 0;                   // breaks the floor takes
    std::string url;
    TM3GameBase* m3Game = nullptr;

    // Frame `frame` centred at (x, y) in the caller's drawing state; a hole
    // draws only when forced, a kind without image never.
    void draw(int x, int y, int frame, int force) const;
};
using TTileDataRef = std::shared_ptr<TTileData>;

// Record n ("tiles::tile" + n), its picture read as a chip kind's.
TTileDataRef loadTile(const TZCMFile& file, int n);

// ------------------------------------------------------------ frame pieces
class TM3FrameData {
public:
    int id = 0;
    plat::ImageRef gfx;
    int frames = 0;
    int frameW = 0;
    int frameH = 0;
    std::string url;
    int dx = 0;                      // column direction towards the bordered tile
    int dy = 0;                      // row direction
    std::string typ;                 // "" edges and outer corners, "IN" inner corners
    TM3GameBase* m3Game = nullptr;
};
using TM3FrameDataRef = std::shared_ptr<TM3FrameData>;

// Record k ("frames::frame" + k), its picture read as a chip kind's.
TM3FrameDataRef loadM3Frame(const TZCMFile& doc, int k);

// Loads one kind image: a strip when frames > 1, else one picture; centred.
// A picture of the game's own that cannot be read or decoded is told by name
// and the program ends (ownFileNeeded); any other shows `failText` + url and
// gives null. A record naming no picture, or frames without a frame size,
// gives null with at most a line on standard output.
plat::ImageRef loadKindImage(const std::string& url, int frames, int frameW, int frameH,
                             const std::string& failText);

// ---------------------------------------------------------- board settings
class TM3Settings {
public:
    float sizeX = 0;                 // cell width
    float sizeY = 0;                 // cell height
    float xSpeed = 0;
    float ySpeed = 0;
    int swap_bonusMatch = 3;
    int chain_bonusMatch = 6;
    int group_bonusMatch = 4;
};
using TM3SettingsRef = std::shared_ptr<TM3Settings>;

// Every field from the file (a missing one reads 0). A size or speed of 0 or
// less prints a warning: the board would never come to rest with it.
TM3SettingsRef loadM3GameSettings(const std::string& path);

// ------------------------------------------------------------- backgrounds
class TBackGround {
public:
    int id = 0;
    std::string url;                 // bdir + the file's path
};
using TBackGroundRef = std::shared_ptr<TBackGround>;

// Every background in file order; each LoadBackGrounds appends.
extern std::vector<TBackGroundRef> backGroundsList;
// Appends the entries of bdir + "data/backgrounds.dat".
void LoadBackGrounds();
// The same from any file (the loader above passes the game's).
void LoadBackGroundsFrom(const std::string& path);
// First entry with the id, or null.
TBackGroundRef getBackGround(int id);

// Whole number of a ZCM value, cut toward zero (and kept in int range).
int zcmInt(const TZCMFile& file, const std::string& path, int index = 0);
