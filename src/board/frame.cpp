// The board frame: a ring of decorative pieces along every edge between a
// board tile and a hole or the outside, auto-tiled from the grid.
#include "board/gamebase.h"
#include "board/level.h"

#include <algorithm>

// All pieces of a cell are painted at the same point, so the order of `lista` is the paint order:
// the piece added first lies at the bottom.
void TM3Frame::draw() {
    for (auto& piece : lista) {
        if (!piece || !piece->gfx) continue;
        plat::setAlpha(a);
        plat::setScale(s, s);
        plat::setColor(255, 255, 255);
        plat::setBlend(plat::Blend::Alpha);
        plat::drawImage(piece->gfx, x, y, 0);
    }
}

std::string TM3Frame::getString() const {
    std::string out;
    for (auto& piece : lista) {
        if (!piece) continue;
        if (!out.empty()) out += " ";
        out += std::to_string(piece->id);
    }
    return out;
}

// The grid is one cell larger than the board on each side and is pushed row by row, so board cell
// (r, c) belongs to frame cell (r + 1, c + 1); an 8 x 8 board gives 100 frame cells. The outer
// ring takes the hole kind. A board cell without a tile keeps a null `td`, which frameTileId reads
// as 0, the same as a hole.
std::vector<TM3FrameRef> TLevel::CreateFramesTab() const {
    std::vector<TM3FrameRef> grid;
    grid.reserve(size_t(rows + 2) * size_t(cols + 2));
    TTileDataRef ring = m3Game ? m3Game->getTileData(0) : nullptr;
    for (int i = 0; i < rows + 2; ++i)
        for (int j = 0; j < cols + 2; ++j) {
            auto f = std::make_shared<TM3Frame>();
            if (i == 0 || j == 0 || i == rows + 1 || j == cols + 1) f->td = ring;
            else if (TTile* t = at(i - 1, j - 1)) f->td = t->td;
            grid.push_back(f);
        }
    return grid;
}

// The whole grid must exist before the first piece list is built, because each list looks at the
// kinds of the neighbouring frame cells. Positions come last, since they are written into the same
// grid.
void TLevel::CreateLevelFrames() {
    ramka = CreateFramesTab();
    for (int i = 0; i < rows + 2; ++i)
        for (int j = 0; j < cols + 2; ++j) frameAt(i, j)->lista = CreateTileFramesList(i, j);
    createFrameDims();
}

static int frameTileId(const TLevel& lvl, int i, int j) {
    TM3Frame* f = lvl.frameAt(i, j);
    return f && f->td ? f->td->id : 0;
}

static void appendPiece(std::vector<TM3FrameDataRef>& list, const TM3FrameDataRef& piece) {
    if (piece) list.push_back(piece);
}

// The piece with id 0 goes into every cell, tiles included; a cell over a tile then stops there,
// so edges and corners are laid only on empty cells. The order matters: the last step reads which
// edges the earlier ones put in the list.
std::vector<TM3FrameDataRef> TLevel::CreateTileFramesList(int i, int j) const {
    std::vector<TM3FrameDataRef> list;
    if (!m3Game) return list;
    appendPiece(list, m3Game->getFrameData(0));
    if (isTileOcc(i, j)) return list;
    setDirectedFrame(list, i, j, -1, 0);
    setDirectedFrame(list, i, j, 1, 0);
    setDirectedFrame(list, i, j, 0, -1);
    setDirectedFrame(list, i, j, 0, 1);
    setDirectedFrame(list, i, j, 1, 1);
    setDirectedFrame(list, i, j, -1, 1);
    setDirectedFrame(list, i, j, -1, -1);
    setDirectedFrame(list, i, j, 1, -1);
    setDirectedFrameInnerCor(list, i, j, 1, 1);
    setDirectedFrameInnerCor(list, i, j, -1, 1);
    setDirectedFrameInnerCor(list, i, j, -1, -1);
    setDirectedFrameInnerCor(list, i, j, 1, -1);
    setDirectedFrameInnerCorDouble1(list, i, j);
    setDirectedFrameInnerCorDouble2(list, i, j);
    return list;
}

// `dx` counts columns and `dy` rows, so the neighbour looked at is (i + dy, j + dx). A straight
// direction needs only that neighbour to be a tile; a diagonal one goes through the stricter
// corner test.
void TLevel::setDirectedFrame(std::vector<TM3FrameDataRef>& list, int i, int j, int dx, int dy) const {
    if (!frameAt(i + dy, j + dx) || !(frameTileId(*this, i + dy, j + dx) > 0)) return;
    if (dx != 0 && dy != 0) {
        setDirectedFrameCor(list, i, j, dx, dy);
        return;
    }
    appendPiece(list, m3Game->getFrameDataByDir(dx, dy, ""));
}

// An outer corner needs a tile on the diagonal and nothing on the two straight sides. With a tile
// at board cell (0, 0), frame cell (0, 0) sees it at dx = 1, dy = 1 while (1, 0) and (0, 1) are
// ring cells, so it gets the (1, 1) piece.
void TLevel::setDirectedFrameCor(std::vector<TM3FrameDataRef>& list, int i, int j, int dx, int dy) const {
    if (frameTileId(*this, i + dy, j + dx) > 0 && !isTileOcc(i + dy, j) && !isTileOcc(i, j + dx))
        appendPiece(list, m3Game->getFrameDataByDir(dx, dy, ""));
}

// An inner corner is the opposite case: the diagonal and both straight neighbours are tiles, so
// the empty cell sits in a notch.
void TLevel::setDirectedFrameInnerCor(std::vector<TM3FrameDataRef>& list, int i, int j, int dx, int dy) const {
    if (!frameAt(i + dy, j + dx)) return;
    if (frameTileId(*this, i + dy, j + dx) > 0 && isTileOcc(i + dy, j) && isTileOcc(i, j + dx))
        appendPiece(list, m3Game->getFrameDataByDir(dx, dy, "IN"));
}

// Takes frame coordinates, 0 to rows + 1 and 0 to cols + 1, and answers 0 beyond them.
int TLevel::isTileOcc(int i, int j) const {
    if (i < 0 || i > rows + 1 || j < 0 || j > cols + 1) return 0;
    return frameTileId(*this, i, j) != 0 ? 1 : 0;
}

// Takes board coordinates, unlike isTileOcc. Only an existing tile of kind 0 counts as free; a
// null cell does not.
int TLevel::isTileFree(int r, int c) const {
    TTile* t = at(r, c);
    return t && t->tileId() == 0 ? 1 : 0;
}

// Covers the notch whose diagonal neighbour is itself a hole, which setDirectedFrameInnerCor turns
// down. The frame cell is converted to board coordinates first: frame (3, 4) tests board (2, 3),
// and if (3, 4) on the board is free while (3, 3) and (2, 4) are not, the (1, 1) inner piece is
// added.
void TLevel::setDirectedFrameInnerCorDouble1(std::vector<TM3FrameDataRef>& list, int i, int j) const {
    if (!(i >= 1 && i <= rows - 2 && j >= 1 && j <= cols - 2)) return;
    int a = i - 1, b = j - 1;
    TTile* under = at(a, b);
    if (!under || under->tileId() != 0) return;
    auto F = [this](int r, int c) { return isTileFree(r, c) != 0; };
    if (F(a - 1, b - 1) && !F(a - 1, b) && !F(a, b - 1)) appendPiece(list, m3Game->getFrameDataByDir(-1, -1, "IN"));
    if (F(a + 1, b + 1) && !F(a + 1, b) && !F(a, b + 1)) appendPiece(list, m3Game->getFrameDataByDir(1, 1, "IN"));
    if (F(a - 1, b + 1) && !F(a - 1, b) && !F(a, b + 1)) appendPiece(list, m3Game->getFrameDataByDir(1, -1, "IN"));
    if (F(a + 1, b - 1) && !F(a + 1, b) && !F(a, b - 1)) appendPiece(list, m3Game->getFrameDataByDir(-1, 1, "IN"));
}

// Wherever two edges meeting at a corner are already in the list, the matching inner piece is
// added unless an earlier step did so. The comparison is by pointer, which works because the
// lookup returns the catalogue's own shared piece each time.
void TLevel::setDirectedFrameInnerCorDouble2(std::vector<TM3FrameDataRef>& list, int i, int j) const {
    auto L = m3Game->getFrameDataByDir(-1, 0, ""), R = m3Game->getFrameDataByDir(1, 0, "");
    auto U = m3Game->getFrameDataByDir(0, -1, ""), D = m3Game->getFrameDataByDir(0, 1, "");
    auto holds = [&list](const TM3FrameDataRef& p) {
        return p && std::find(list.begin(), list.end(), p) != list.end();
    };
    auto addIn = [&](int dx, int dy) {
        auto piece = m3Game->getFrameDataByDir(dx, dy, "IN");
        if (piece && !holds(piece)) list.push_back(piece);
    };
    if (holds(L) && holds(U)) addIn(-1, -1);
    if (holds(L) && holds(D)) addIn(-1, 1);
    if (holds(R) && holds(U)) addIn(1, -1);
    if (holds(R) && holds(D)) addIn(1, 1);
}

// Centres the framed grid on (lx, ly). With W = 64, cols = 8 and lx = 400, sx is 400 - 64 * 10 / 2
// = 80 and column 1 lands at 144. Positions are cut to whole pixels. Without settings both sizes
// are 0 and all cells fall on one point.
void TLevel::createFrameDims() {
    float W = settings ? settings->sizeX : 0, H = settings ? settings->sizeY : 0;
    sx = lx - W * float(cols + 2) / 2;
    sy = ly - H * float(rows + 2) / 2;
    for (int i = 0; i < rows + 2; ++i)
        for (int j = 0; j < cols + 2; ++j)
            if (TM3Frame* f = frameAt(i, j)) {
                auto d = createSimpleDim(int(sx + W * float(j)), int(sy + H * float(i)));
                f->x = d->x;
                f->y = d->y;
            }
}
