// Commands on the level as a whole: new, random fill, the grid on its four
// sides, time, background and match type.
#include "editor/editor.h"

#include "game/maingame.h"

#include <iostream>

void TEditor::refreshBoard() {
    level->countDims();
    level->CreateLevelFrames();
    level->setFrameAlpha(1);
    level->setPosition(levelX, levelY);
}

// The new grid is rows x cols; the old cell (i, j) goes to (i + dr, j + dc)
// when that is inside it, and every place no old cell reaches gets a new
// plain, empty cell.
void TEditor::regrid(int rows, int cols, int dr, int dc) {
    std::vector<TTileRef> grid(size_t(rows) * size_t(cols));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            TTileRef t = level->inside(i - dr, j - dc) ? level->tileRef(i - dr, j - dc) : nullptr;
            if (!t) {
                t = createTile(m3Game->getTileData(1));
                t->level = level;
            }
            t->r = i;
            t->c = j;
            grid[size_t(i) * cols + j] = t;
        }
    level->rows = rows;
    level->cols = cols;
    level->tile = std::move(grid);
    refreshBoard();
    // The terminal's record of every change of size (end-to-end runs wait on it).
    std::cout << "Editor: board " << cols << " x " << rows << std::endl;
    // A refused step named on the panel no longer holds.
    if (note.failed && note.path.empty()) note = {};
}

// A side removed: the level file needs one row and one column at least.
void TEditor::removeLine(int rows, int cols, int dr, int dc) {
    if (!level) return;
    if (rows < 1 || cols < 1) {
        report("the board keeps one row and one column at least");
        return;
    }
    regrid(rows, cols, dr, dc);
    createMatchesList();
}

bool TEditor::fits(int rows, int cols) {
    if (!level) return false;
    if (rows <= LEVEL_MAX_SIZE && cols <= LEVEL_MAX_SIZE) return true;
    report("a level file holds at most " + std::to_string(LEVEL_MAX_SIZE) + " rows and " +
           std::to_string(LEVEL_MAX_SIZE) + " columns");
    return false;
}

int TEditor::ADD_LEFT() {
    if (fits(level ? level->rows : 0, level ? level->cols + 1 : 0)) regrid(level->rows, level->cols + 1, 0, 1);
    return 0;
}
int TEditor::ADD_RIGHT() {
    if (fits(level ? level->rows : 0, level ? level->cols + 1 : 0)) regrid(level->rows, level->cols + 1, 0, 0);
    return 0;
}
int TEditor::ADD_UP() {
    if (fits(level ? level->rows + 1 : 0, level ? level->cols : 0)) regrid(level->rows + 1, level->cols, 1, 0);
    return 0;
}
int TEditor::ADD_DOWN() {
    if (fits(level ? level->rows + 1 : 0, level ? level->cols : 0)) regrid(level->rows + 1, level->cols, 0, 0);
    return 0;
}
int TEditor::REMOVE_LEFT() {
    if (level) removeLine(level->rows, level->cols - 1, 0, -1);
    return 0;
}
int TEditor::REMOVE_RIGHT() {
    if (level) removeLine(level->rows, level->cols - 1, 0, 0);
    return 0;
}
int TEditor::REMOVE_UP() {
    if (level) removeLine(level->rows - 1, level->cols, -1, 0);
    return 0;
}
int TEditor::REMOVE_DOWN() {
    if (level) removeLine(level->rows - 1, level->cols, 0, 0);
    return 0;
}

int TEditor::level_RANDOM() {
    if (!level) return 0;
    if (level->availableChips.empty()) {
        report("no random chips", "", "the level has no chip kinds: pick some first");
        return 0;
    }
    filledChips.clear();
    for (int r = 0; r < level->rows; ++r)
        for (int c = 0; c < level->cols; ++c) {
            const TTileRef& t = level->tileRef(r, c);
            if (t->tileId() == 0 || (t->chip && t->chip->cd && t->chip->cd->puzzleChip != 0)) continue;
            t->setChip(m3Game->getRandomChip());
            filledChips.push_back(t->chip);
        }
    createMatchesList();
    std::cout << "Editor: random chips" << std::endl;
    return 0;
}

// Binds a level to the editor's engine and into the game screen. The game
// screen's binding fills empty creator cells with chips; those are taken off
// again, so that a level saved is the level loaded plus the designer's edits.
void TEditor::bindLevel(const TLevelRef& lvl, float x, float y) {
    level = lvl;
    filledChips.clear();
    foreignChips.clear();
    for (auto& kinds : foreignKinds) kinds.clear();
    jigsawWithoutPieces = false;
    m3Game->setLevel(level);
    std::vector<TTileRef> emptyCreators;
    for (const auto& t : level->tile)
        if (t && t->creator != 0 && !t->chip) emptyCreators.push_back(t);
    mainGame.setLevel(level);
    level->m3Game = m3Game.get();
    for (const auto& t : emptyCreators) t->setChip(nullptr);
    level->CreateLevelFrames();
    level->setFrameAlpha(1);
    level->setPosition(x, y);
    createMatchesList();
    // The designer works on it from now: its background is as good as played.
    level->tellUnreadableBackground();
}

int TEditor::level_NEW() {
    bindLevel(createNewLevel(10, 10, m3Game.get()), levelX, levelY);
    markSaved();
    // A new level has no file yet: nothing on the panel names the last one.
    fileName.clear();
    note = {};
    return 0;
}

int TEditor::time_plus() {
    if (!level) return 0;
    level->czas += 10;
    level->maxCzas = level->czas;
    return 0;
}

int TEditor::time_minus() {
    if (!level) return 0;
    level->czas -= 10;
    if (level->czas < 10) level->czas = 10;
    level->maxCzas = level->czas;
    return 0;
}

// Steps from the current background's id, wrapping at either end; with no
// background found at all the level keeps the one it has.
void TEditor::stepBackground(int step) {
    if (!level) return;
    const int current = level->backGround ? level->backGround->id : level->backGroundId;
    TBackGroundRef next = getBackGround(current + step);
    if (!next) next = getBackGround(step > 0 ? 1 : int(backGroundsList.size()));
    if (!next) return;
    level->setBackGround(next->id);
    level->tellUnreadableBackground();
}

int TEditor::background_next() {
    stepBackground(1);
    return 0;
}

int TEditor::background_prev() {
    stepBackground(-1);
    return 0;
}

void TEditor::setMatchType(const char* type) {
    if (!level) return;
    level->matchType = type;
    createMatchesList();
}

int TEditor::SET_MATCH_SWAP() {
    setMatchType("SWAP");
    return 0;
}
int TEditor::SET_MATCH_CHAIN() {
    setMatchType("CHAIN");
    return 0;
}
int TEditor::SET_MATCH_GROUP() {
    setMatchType("GROUP");
    return 0;
}
