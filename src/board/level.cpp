/*
 * Keeps the in-memory side of a level: grid lookups, board scans, pixel placement, background
 * loading and goal checks. rows and cols are set first, then createEmptyTilesTab builds the
 * matching grid, and only then do at() and the code built on it find cells. Cell positions follow
 * from settings and the centre given to setPosition. A failed background load is only recorded in
 * backFailed, and tellUnreadableBackground reports it later.
 */
#include "board/level.h"

#include "board/gamebase.h"
#include "core/ownfiles.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

TLevelRef createLevel() { return std::make_shared<TLevel>(); }

TTile* TLevel::at(int r, int c) const {
    // The size test covers rows and cols already set while the grid is not yet built; the index
    // below would then run past the vector.
    if (!inside(r, c) || tile.size() != size_t(rows) * size_t(cols)) return nullptr;
    return tile[size_t(r) * cols + c].get();
}

TM3Frame* TLevel::frameAt(int i, int j) const {
    // Indices run one past the board on both sides: with 8 columns a frame row has 10 entries, so
    // (1, 1) is entry 11.
    if (i < 0 || j < 0 || i > rows + 1 || j > cols + 1) return nullptr;
    if (ramka.size() != size_t(rows + 2) * size_t(cols + 2)) return nullptr;
    return ramka[size_t(i) * (cols + 2) + j].get();
}

int TLevel::isChip(int id) const {
    for (auto& t : tile)
        if (t && t->chip && t->chip->cd && t->chip->cd->id == id) return 1;
    return 0;
}

// Ids 0 and 1 both count as clear. The loop has no early exit because it also recomputes
// noPuzzleChip, which thereIsNoPuzzleChip returns as of the last call.
int TLevel::allTilesAre(int) {
    noPuzzleChip = 1;
    int clear = 1;
    for (auto& t : tile) {
        if (!t) continue;
        if (t->tileId() > 1) clear = 0;
        if (t->chip && t->chip->cd && t->chip->cd->puzzleChip != 0) noPuzzleChip = 0;
    }
    return clear;
}

void TLevel::fillLevel(int id) {
    TTileDataRef kind = m3Game ? m3Game->getTileData(id) : nullptr;
    for (auto& t : tile)
        if (t) t->setTileData(kind);
}

int TLevel::tileBelowIsEmpty(int r, int c) const {
    // The bottom row counts as having nothing below it.
    if (r + 1 > rows - 1) return 1;
    TTile* below = at(r + 1, c);
    if (!below || below->tileId() == 0) return 1;
    return 0;
}

void TLevel::createEmptyTilesTab() {
    std::vector<TTileRef> grid;
    grid.reserve(size_t(std::max(rows, 0)) * size_t(std::max(cols, 0)));
    // lock() gives null for a level no shared_ptr owns, where shared_from_this would throw; its
    // cells then get no back link.
    auto self = weak_from_this().lock();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto t = std::make_shared<TTile>();
            if (self) t->level = self;
            t->r = r;
            t->c = c;
            grid.push_back(t);
        }
    tile = std::move(grid);
}

void TLevel::countDims() {
    float W = settings ? settings->sizeX : 0, H = settings ? settings->sizeY : 0;
    // lx, ly is the board's centre. With lx 400, W 50 and 8 columns, sx is 200 and column 3 starts
    // at 350.
    sx = lx - W * float(cols) / 2;
    sy = ly - H * float(rows) / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (TTile* t = at(r, c)) t->dim = createSimpleDim(int(sx + W * float(c)), int(sy + H * float(r)));
}

void TLevel::setPosition(float x, float y) {
    lx = x;
    ly = y;
    countDims();
    if (!ramka.empty()) createFrameDims();
}

void TLevel::CreateCreatorsList() {
    std::vector<TDimRef> list;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (TTile* t = at(r, c); t && t->creator != 0) list.push_back(createSimpleDim(r, c));
    chipCreators = std::move(list);
}

// Only raises saPuzzle; a 1 read from the file stays even if no puzzle chip is found.
void TLevel::checkIfPuzzles() {
    for (auto& t : tile)
        if (t && t->chip && t->chip->cd && t->chip->cd->puzzleChip != 0) {
            saPuzzle = 1;
            return;
        }
}

bool backgroundUnreadableTold = false;

void TLevel::setBackGround(int id) {
    backGroundId = id;
    backGround = getBackGround(id);
    // Without this reset, a failure of the previous picture would stop the new one from being
    // tried.
    backFailed = false;
    loadBackGround();
}

void TLevel::loadBackGround() {
    if (!backGround) {
        backImg = nullptr;
        return;
    }
    // A picture that cannot be read is tried once a level; the board goes on without it.
    if (backFailed) return;
    plat::PictureMayFail goesOn;
    backImg = plat::loadImage(backGround->url, plat::IMG_DEFAULT);
    if (!backImg) {
        backFailed = true;
        std::cout << "no background image: " << plat::realPath(backGround->url)
                  << " FILETYPE : " << plat::fileType(backGround->url) << std::endl;
    }
}

void TLevel::tellUnreadableBackground() {
    if (!backFailed || !backGround) return;
    // Once a run: every level after it would only tell the same damaged install again.
    if (backgroundUnreadableTold) return;
    backgroundUnreadableTold = true;
    const std::string text = ownPictureUnreadableText(backGround->url);
    // Played as the program ends by a signal, nobody is there to close a box.
    if (plat::endSignalled() != 0) std::cerr << text << std::endl;
    else plat::notify(text);
}

void TLevel::setGlobalAlpha(float a) {
    for (auto& t : tile)
        if (t) t->setMyAlpha(a);
}

void TLevel::setFrameAlpha(float a) {
    for (auto& f : ramka)
        if (f) f->a = a;
}

void TLevel::moveChipsUp(const TTile& hit) {
    // Climbs from the cell above the hit and stops at the first hole, chain or missing chip. Hit
    // in row 4 with row 1 chained: rows 3 and 2 move.
    for (int r = hit.r - 1; r >= 0; --r) {
        TTile* t = at(r, hit.c);
        if (!t || t->tileId() == 0 || t->chain != 0 || !t->chip) break;
        auto ch = t->chip;
        ch->moveUpToFall();
    }
}

// --------------------------------------------------------------- goals
std::string TGoal::getGoalString() const {
    static const char* names[] = {"CAPS", "JUNK", "FOOD", "WOOD"};
    // Res 2 with value 30 gives "COLLECT FOOD 30"; a res outside 0..3 leaves two spaces in a row.
    std::string name = res >= 0 && res <= 3 ? names[res] : "";
    return typ + " " + name + " " + std::to_string(value);
}

// Once met, a goal stays met: checked is never set back to 0 here.
int TGoal::check(TLevel& level) {
    if (typ == "COLLECT") {
        if (res >= 0 && res <= 3 && level.zasob[size_t(res)] >= value) checked = 1;
    } else if (typ == "MATCH") {
        if (level.allTilesAre(1)) checked = 1;
    }
    return checked;
}
