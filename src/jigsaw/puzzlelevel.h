// One jigsaw board: every piece, the draw list of loose pieces and groups
// (last on top), snapping and joining on a drop, break-up, the border layout
// and the puzzle level file.
#pragma once

#include "jigsaw/puzzle.h"

#include <memory>
#include <string>
#include <vector>

class TPuzzleLevel : public TJigsawBoard {
public:
    float stx = 0, sty = 0;          // top-left of the 500 x 500 board square
    std::vector<TPuzzleRef> puzzles; // draw list
    // allPuzzles (the base's) holds every piece in file order, never a group.

    // Neighbours hold each other: the level lets go of them when it goes.
    ~TPuzzleLevel() override {
        for (size_t k = 0; k < allPuzzles.size(); ++k)
            if (TPuzzle* p = piece(k)) p->sasiedzi.clear();
    }

    TPuzzle* piece(size_t k) const { return static_cast<TPuzzle*>(allPuzzles[k].get()); }
    TPuzzleRef pieceRef(size_t k) const { return std::static_pointer_cast<TPuzzle>(allPuzzles[k]); }
    TPuzzleRef findPiece(int id) const { return std::static_pointer_cast<TPuzzle>(getPuzzleById(id)); }

    virtual int finishPuzzles();
    virtual int shufflePuzzlePositions();
    // Every collected loose piece off the board square goes to the tray:
    // the first place in the border walk's order (down the left, along the
    // bottom, up the right, then further in) on the screen and clear of
    // `panel` (x, y, w, h; none when w or h is 0) where it and every piece
    // about it show all but a small part of themselves (kRestOverlap), off
    // the mat where there is room; a new piece flies in to its place.
    virtual int shufflePuzzlePositions2(const TDim& panel = TDim());
    bool save(const std::string& path) override;
    virtual int singleToGroup(const TPuzzleRef& a, const TPuzzleRef& b, float x, float y) { return 0; }
    virtual int groupToGroup(const TPuzzleRef& a, const TPuzzleRef& b, float x, float y) { return 0; }
    virtual TPuzzleGroupRef polaczGrupy(const TPuzzleGroupRef& g1, const TPuzzleGroupRef& g2, int dx, int dy);
    virtual TPuzzleGroupRef putGroupToGroup(const TPuzzleGroupRef& g1, const TPuzzleGroupRef& g2);
    virtual TPuzzleGroupRef putGroup(const TPuzzleGroupRef& g);
    virtual TPuzzleGroupRef putSingleToGroup(const TPuzzleRef& p, const TPuzzleGroupRef& g);
    virtual TPuzzleGroupRef putSingleToSingle(const TPuzzleRef& a, const TPuzzleRef& b);
    virtual TPuzzleGroupRef putSingle(const TPuzzleRef& p);
    // Joins the dropped item to what fits it, and what that made to what
    // fits it in turn, until nothing more fits.
    virtual int putPuzzle(const TPuzzleRef& p);
    // The snap offset of a against b (x, y), or null when a does not fit b:
    // a fits a neighbour lying less than 15 px from where a belongs beside it.
    virtual TDimRef puzelPasujeDoPuzla(const TPuzzle& a, const TPuzzle& b);
    // Of two items a join brings together, the one that moves onto the
    // other: `item`, unless it lies at its place in the picture; then
    // `other`, unless that lies at its place too: then neither (null).
    TPuzzle* joinMover(TPuzzle& item, TPuzzle& other) const;
    virtual int dopasuj(TPuzzle& a, const TPuzzle& b, float dx, float dy);
    virtual int rozbijGrupe(const TPuzzleGroupRef& g);
    // Set while only pieces lying exactly where they belong to each other fit.
    bool exactFitOnly = false;

    // Both layouts walk the screen border with this cursor.
    struct BorderWalk {
        float x = 10, y = 10;
        int side = 0;   // 0 left, 1 bottom, 2 right
        float w = 0, h = 0;
        void next();
    };

    void removeFromDrawList(const TPuzzle* item);
    // The draw-list item that is the piece or the group holding it; null when none.
    TPuzzleRef itemHolding(const TPuzzle* piece) const;
    int matX() const;
    int matY() const;
    // Moves every loose piece and group that lies off the screen or under
    // `panel` (x, y, w, h) into the open, each moved item joining what it
    // lies exactly beside there (settle); a piece still flying in lands in
    // the open.
    void layInTheOpen(const TDim& panel);
    // The move that brings the item wholly onto the screen and clear of
    // `panel` to a free place: one where it hides no other piece
    // (kRestOverlap) and lies near no neighbour's fit unless exactly at it
    // (`apart`: near none at all). The shortest way out (restShift) when
    // that is free, else the nearest free place to it; the shortest way out
    // after all when the screen holds none.
    // (0, 0) when the item lies in the open already, unless `evenInTheOpen`:
    // then the move (if any) that stops it hiding another piece.
    TDim restingShift(TPuzzle& item, const TDim& panel, bool evenInTheOpen = false, bool apart = false) const;
    // A dropped item lying off the screen or under `panel` comes out the
    // short way to a free place apart from every neighbour: only the drop
    // itself joins.
    void bringOut(const TPuzzleRef& item, const TDim& panel);
    // The share of an item's picture (a loose piece, a group, or a group's
    // member) that shows: of its opaque pixels, those no piece drawn over it
    // covers (pieces flying in aside).
    float shownShare(const TPuzzle& item) const;
    // Every piece of the item lies at its place in the solved picture.
    bool inThePicture(const TPuzzle& item) const;
    // Every collected loose piece or group that shows less than kShownLeast
    // of itself (put down over, joined over, or kept so by a file) comes up
    // on top of everything; unless it lies in its place in the picture, it
    // moves where it must to the nearest place where it hides no other
    // piece (kRestOverlap) and, lying exactly where it belongs, joins.
    // The items so brought out, in turn.
    std::vector<TPuzzleRef> unbury(const TDim& panel);
    // Every item holding one of `items` comes to rest in the open; each one
    // the game so moved (or `moved` says was moved) joins what it lies
    // exactly beside, and what joined rests and joins again, until nothing
    // more moves or joins. Whole-pixel moves when
    // `wholePixels`. True when anything joined.
    bool settle(const std::vector<TPuzzleRef>& items, const TDim& panel, bool moved = false, bool wholePixels = false);
    // Joins every pair of items that lie exactly as they belong together
    // (within a pixel), wherever they lie. True when anything joined.
    bool joinWhatLiesInPlace();
    // Every piece collected and resting, each lying within a pixel of where
    // it belongs beside each of its neighbours: the picture is finished,
    // wherever it lies, joined or not.
    bool wholePicture() const;
};
using TPuzzleLevelRef = std::shared_ptr<TPuzzleLevel>;

// The felt mat the jigsaw screen's background shows around the board square
// (the jigsaw art script draws it `margin` px beyond the square on every
// side), where the picture comes together. A jigsaw's solved picture may
// reach up to `slack` px past any edge of it. Pieces join wherever they lie,
// on the mat or off it.
struct TJigsawMat {
    static constexpr int margin = 8, size = 516;
    static constexpr float slack = 8;
};
// The most of a piece's picture box another piece the game puts to rest
// may lie over: a small part, so every piece shows most of itself.
constexpr float kRestOverlap = 0.2f;

// The least share of a loose piece that must show (unbury): enough to see
// it is there and to take it.
constexpr float kShownLeast = 1.0f / 3;

// The screen a jigsaw is played on, in virtual pixels.
constexpr int kJigsawScreenW = 1024, kJigsawScreenH = 768;

// The move (x, y) that brings the item's pictures wholly onto the screen;
// (0, 0) when they are on it. An item larger than the screen keeps its top left.
TDim screenShift(TPuzzle& item);
// The move that brings the item wholly onto the screen and clear of `panel`
// (x, y, w, h; none when w or h is 0), by the shortest way out from under it
// that stays on the screen.
TDim restShift(TPuzzle& item, const TDim& panel);

// Reads a puzzle level file; always a level (empty when nothing could be read).
// With shuffle the draw order is random and every piece goes to the border.
TPuzzleLevelRef loadPuzzleLevel(const std::string& path, int shuffle);

// Why a stored puzzle file cannot be trusted, "" when it can: no puzzle group,
// counts out of range, a piece picture refused or missing, or a jigsaw that
// could never be finished (no pieces, a piece on no draw-list entry, a piece
// lying beyond any screen, pieces no neighbour chain joins, or a solved
// picture wider than the mat).
struct TPuzzleFileCheck {
    std::string damage;
};
// loadPuzzleLevel with the damage report (the first fault found); pieces whose
// pictures are refused keep no picture. Without a report the fault is printed.
TPuzzleLevelRef readPuzzleLevel(const std::string& path, int shuffle, TPuzzleFileCheck* check);

// Largest piece and draw-list counts a puzzle file may claim.
constexpr int kMaxPuzzlePieces = 400;
// Largest piece picture, either way: the board square the picture fills.
constexpr int kMaxPiecePicture = 500;
// Farthest a stored piece may lie from the screen's corner, either way;
// nearer ones off the screen are laid back on it.
constexpr float kMaxPieceOffset = 32768;

// A new list with the same elements in random order; `list` is left empty.
template <class T>
std::vector<T> shuffleList(std::vector<T>& list) {
    std::vector<T> out;
    while (!list.empty()) {
        const int r = plat::rand(1, int(list.size()));
        out.push_back(list[size_t(r - 1)]);
        list.erase(list.begin() + (r - 1));
    }
    return out;
}

// The picture path of a puzzle file under the resource folder; "" for an
// absolute path, a ".." step, or anything there but a plain file (a device).
std::string puzzlePicturePath(const std::string& imgUrl);
// The picture (as puzzlePicturePath gives it) is a piece of one of the stage
// dogs' shipped jigsaws.
bool shippedJigsawPicture(const std::string& picture);
