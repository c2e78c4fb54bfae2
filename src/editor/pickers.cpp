// The four pickers, painting and peeling board cells, replace mode and the
// match-preview overlay.
#include "editor/editor.h"

#include "gui/mouse.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStep = 42;
constexpr float kChipStep = 42 * 0.75f;

bool listed(const std::vector<TChipDataRef>& list, const TChipDataRef& kind) {
    return std::find(list.begin(), list.end(), kind) != list.end();
}

void toggle(std::vector<TChipDataRef>& list, const TChipDataRef& kind) {
    auto at = std::find(list.begin(), list.end(), kind);
    if (at != list.end()) list.erase(at);
    else list.push_back(kind);
}

// Our kind pictures are cell-sized (56 px): a picker cell shows them shrunk
// to fit its step, so neighbouring cells never cover each other.
float fitScale(const plat::ImageRef& img, float room, float most) {
    if (!img || img->width <= 0) return most;
    return std::min(most, room / float(std::max(img->width, img->height)));
}

bool isPuzzle(const TChipDataRef& kind) { return kind && kind->puzzleChip != 0; }

// A square outline of the given outer side and thickness.
void ring(float x, float y, float side, float thick) {
    plat::drawRect(x, y, side, thick);
    plat::drawRect(x, y + side - thick, side, thick);
    plat::drawRect(x, y + thick, thick, side - 2 * thick);
    plat::drawRect(x + side - thick, y + thick, thick, side - 2 * thick);
}

// The current brush's frame round its whole cell: gold between dark brown
// rims, as the game's buttons and board frame are drawn. A green tint alone
// is lost on green and dark pictures.
void drawPickedMark(float x, float y, float side) {
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(1);
    plat::setScale(1, 1);
    plat::setColor(74, 44, 23);
    ring(x - side / 2, y - side / 2, side, 5);
    plat::setColor(255, 214, 120);
    ring(x - side / 2 + 1, y - side / 2 + 1, side - 2, 3);
    plat::setColor(255, 255, 255);
}

// One picker cell: the red "in the level" square, the item, the hover
// light, and the green "current brush" copy in its frame; step is the cell's side.
template <class DrawItem>
void drawPickerCell(float x, float y, bool inLevel, float squareScale, bool hovered, bool chosen, float step,
                    DrawItem item) {
    if (inLevel) {
        plat::setColor(255, 0, 0);
        plat::setBlend(plat::Blend::Alpha);
        plat::setAlpha(0.5f);
        plat::setScale(1, 1);
        const float side = 42 * squareScale;
        plat::drawRect(x - side / 2, y - side / 2, side, side);
        plat::setColor(255, 255, 255);
        plat::setAlpha(1);
    }
    item();
    if (hovered) {
        plat::setBlend(plat::Blend::Light);
        plat::setAlpha(0.3f);
        item();
        plat::setBlend(plat::Blend::Alpha);
        plat::setAlpha(1);
    }
    if (chosen) {
        plat::setColor(0, 255, 0);
        item();
        plat::setColor(255, 255, 255);
        drawPickedMark(x, y, step);
    }
}

void pickerState() {
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setRotation(0);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
}

template <class T>
bool holds(const TEditorItem& item, const std::shared_ptr<T>& p) {
    auto q = std::get_if<std::shared_ptr<T>>(&item);
    return q && *q == p;
}

const plat::ImageRef& pictureOf(const TEDTileRef& brush) { return brush->img; }
const plat::ImageRef& pictureOf(const TChipDataRef& kind) { return kind->gfx; }

bool listed(const std::vector<TChipDataRef>& list, const TEDTileRef&) { return false; }

bool hit42(float x, float y) { return mouse.inRect(int(x - 21), int(y - 21), 42, 42) != 0; }

}  // namespace

// ---------------------------------------------------------------- drawing

int TEditor::_drawTiles() {
    if (!m3Game) return 0;
    pickerState();
    for (size_t k = 0; k < m3Game->tilesList.size(); ++k) {
        const auto& kind = m3Game->tilesList[k];
        // Plain names, not a structured binding: the lambda below captures them.
        const TPickerCell cell = pickerCell(tileX, tileY, kStep, 3, int(k));
        const float x = cell.x, y = cell.y;
        const float s = fitScale(kind->gfx, 40, 1);
        drawPickerCell(x, y, false, 1, holds(over, kind), holds(picked, kind), kStep, [&] {
            plat::setScale(s, s);
            kind->draw(int(x), int(y), 0, 1);
            plat::setScale(1, 1);
        });
    }
    return 0;
}

namespace {
// A picker of pictures (brushes or chip kinds): each fitted into its cell,
// on a red square when the level lists it.
template <class Item>
void drawPicturePicker(const std::vector<Item>& items, TPickerCell first, float step, int perRow, float room,
                       float most, const std::vector<TChipDataRef>* inLevel, const TEditorItem& over,
                       const TEditorItem& picked) {
    pickerState();
    for (size_t k = 0; k < items.size(); ++k) {
        const auto& item = items[k];
        const plat::ImageRef& img = pictureOf(item);
        const TPickerCell cell = pickerCell(first.x, first.y, step, perRow, int(k));
        const float x = cell.x, y = cell.y;
        const float s = fitScale(img, room, most);
        const bool red = inLevel && listed(*inLevel, item);
        drawPickerCell(x, y, red, most, holds(over, item), holds(picked, item), step, [&] {
            plat::setScale(s, s);
            if (img) plat::drawImage(img, x, y, 0);
        });
    }
    plat::setScale(1, 1);
}
}  // namespace

int TEditor::_drawSpecTiles() {
    drawPicturePicker(editedTile, {specTileX, specTileY}, kStep, 3, 40, 1, nullptr, over, picked);
    return 0;
}

int TEditor::_drawBonuses() {
    if (!m3Game) return 0;
    drawPicturePicker(m3Game->bonusList, {bonusX, bonusY}, kStep, 3, 40, 1, level ? &level->availableBonus : nullptr,
                      over, picked);
    return 0;
}

int TEditor::_drawChips() {
    if (!m3Game) return 0;
    drawPicturePicker(m3Game->chipsList, {chipsX, chipsY}, kChipStep, kChipsPerRow, 30, 0.75f,
                      level ? &level->availableChips : nullptr, over, picked);
    plat::setScale(1, 1);
    plat::setColor(255, 255, 255);
    plat::setFont(font1);
    plat::drawText("used: " + std::to_string(level ? level->availableChips.size() : 0), 940, 720);
    return 0;
}

int TEditor::_drawMatchedChips() {
    if (!level || level->matchType == "CHAIN") return 0;
    plat::setColor(255, 0, 0);
    plat::setAlpha(0.4f);
    plat::setScale(1, 1);
    plat::setRotation(0);
    for (const auto& ch : matchesList) {
        auto t = ch ? ch->tile.lock() : nullptr;
        if (t && t->dim) plat::drawRect(t->dim->x - 21, t->dim->y - 21, 42, 42);
    }
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    return 0;
}

// ---------------------------------------------------------------- hover and pick

int TEditor::_updateTilesPick() {
    over = std::monostate{};
    if (!m3Game) return 0;
    for (size_t k = 0; k < m3Game->tilesList.size(); ++k) {
        const auto [x, y] = pickerCell(tileX, tileY, kStep, 3, int(k));
        if (hit42(x, y)) over = m3Game->tilesList[k];
    }
    if (!std::holds_alternative<std::monostate>(over) && mouse.leftPressed) picked = over;
    return 0;
}

int TEditor::_updateSpecTilesPick() {
    for (size_t k = 0; k < editedTile.size(); ++k) {
        const auto [x, y] = pickerCell(specTileX, specTileY, kStep, 3, int(k));
        if (hit42(x, y)) over = editedTile[k];
    }
    if (std::holds_alternative<TEDTileRef>(over) && mouse.leftPressed) picked = over;
    return 0;
}

int TEditor::_updateChipsPick() {
    if (!m3Game) return 0;
    for (size_t k = 0; k < m3Game->chipsList.size(); ++k) {
        const auto [x, y] = pickerCell(chipsX, chipsY, kChipStep, kChipsPerRow, int(k));
        if (mouse.inRect(int(x - 15.75f), int(y - 15.75f), 31, 31)) over = m3Game->chipsList[k];
    }
    auto kind = std::get_if<TChipDataRef>(&over);
    if (!kind || !listed(m3Game->chipsList, *kind) || !mouse.leftPressed) return 0;
    picked = over;
    mouse.leftPressed = 0;
    // A replace's two picks name the kinds; they leave the level's list as
    // it was (replaceChips lists the new kind).
    if (replaceAction == 1) {
        if (toReplace) replaceChips();
        else toReplace = *kind;
    } else {
        checkPickedTile(*kind);
    }
    return 0;
}

int TEditor::_updateBonusesPick() {
    if (!m3Game) return 0;
    for (size_t k = 0; k < m3Game->bonusList.size(); ++k) {
        const auto [x, y] = pickerCell(bonusX, bonusY, kStep, 3, int(k));
        if (hit42(x, y)) over = m3Game->bonusList[k];
    }
    auto kind = std::get_if<TChipDataRef>(&over);
    if (!kind || !listed(m3Game->bonusList, *kind) || !mouse.leftPressed) return 0;
    picked = over;
    checkPickedTile(*kind);
    return 0;
}

// ---------------------------------------------------------------- the board

int TEditor::_updateLevelEdit() {
    if (!m3Game || !level) return 0;
    // The cells are found in board units: the pointer goes through the
    // board's view backwards for the hover test.
    const TBoardView view = boardView();
    const int mx = mouse.x, my = mouse.y;
    mouse.x = int(std::floor(view.boardX(float(mx) + 0.5f)));
    mouse.y = int(std::floor(view.boardY(float(my) + 0.5f)));
    m3Game->_updateTileOver_EDITOR(0);
    mouse.x = mx;
    mouse.y = my;
    // A cell under a panel is neither hovered nor painted.
    if (underPanel()) m3Game->overTile = nullptr;
    lOver = m3Game->overTile;
    if (onShownBoard) lOver = underPanel() ? nullptr : shownTileAt(mouse.x, mouse.y);
    auto cell = [this] { return "row " + std::to_string(lOver->r) + " column " + std::to_string(lOver->c); };
    if (lOver && mouse.rightPressed && removeFromTile()) cellLines.push_back("peeled " + cell());
    // Replace mode takes its two kinds from the chip picker: the board
    // keeps its cells meanwhile, whatever brush was picked before.
    if (lOver && mouse.leftPressed && replaceAction == 0 && !std::holds_alternative<std::monostate>(picked) &&
        putInTile(picked))
        cellLines.push_back("painted " + cell());
    return 0;
}

int TEditor::putInTile(const TEditorItem& item) {
    if (!lOver || !level) return 0;
    if (auto kind = std::get_if<TTileDataRef>(&item)) {
        lOver->setTileData(*kind);
        // A hole holds nothing: the game would show its chip, creator and
        // chain outside the frame.
        if (lOver->isHole()) lOver->clearLayers();
        level->CreateLevelFrames();
        level->setFrameAlpha(1);
        createMatchesList();
    } else if (lOver->isHole()) {
        // Chips, creators and chains go on floor only: a brush on a hole
        // leaves it a hole, as the floor brushes are there to fill it.
        return 0;
    } else if (auto chipKind = std::get_if<TChipDataRef>(&item)) {
        auto ch = createChip(*chipKind);
        lOver->setChip(ch);
        markHandChip(ch);
        checkPickedTile2(*chipKind);
        createMatchesList();
    } else if (auto brush = std::get_if<TEDTileRef>(&item)) {
        switch ((*brush)->id) {
        case 1: lOver->creator = lOver->creator != 0 ? 0 : 1; break;
        case 2: lOver->chain = 1; break;
        case 3: lOver->chain = 2; break;
        default: return 0;
        }
    } else {
        return 0;
    }
    return 1;
}

int TEditor::removeFromTile() {
    if (!lOver || !level) return 0;
    TTile& t = *lOver;
    if (t.chain == 2) t.chain = 1;
    else if (t.chain == 1) t.chain = 0;
    else if (t.creator != 0) t.creator = 0;
    else if (t.chip) t.setChip(nullptr);
    else if (t.tileId() != 0) t.setTileData(m3Game->getTileData(0));
    else return 0;
    level->CreateLevelFrames();
    level->setFrameAlpha(1);
    createMatchesList();
    return 1;
}

int TEditor::replaceChips() {
    auto kind = std::get_if<TChipDataRef>(&picked);
    if (level && kind && !isPuzzle(*kind)) {
        bool replaced = false;
        for (int r = 0; r < level->rows; ++r)
            for (int c = 0; c < level->cols; ++c) {
                const TTileRef& t = level->tileRef(r, c);
                if (t->tileId() == 0 || !t->chip || t->chip->cd != toReplace) continue;
                t->chip->cd = *kind;
                t->chip->tile = t;
                markHandChip(t->chip);
                replaced = true;
            }
        // The board's new kind is the level's too, so creators drop it; the
        // old one stays listed, as when its last chip is peeled off.
        if (replaced) checkPickedTile2(*kind);
    }
    createMatchesList();
    replaceAction = 0;
    toReplace = nullptr;
    return 0;
}

void TEditor::markHandChip(const TChipRef& chip) {
    // A replace changes the kind of the fill's own chip in place.
    std::erase_if(filledChips, [&](const std::weak_ptr<TChip>& w) { return w.expired() || w.lock() == chip; });
}

bool TEditor::holdsOwnChips() const {
    // A fill without chip kinds changes nothing, and puzzle chips stay.
    if (!level || level->availableChips.empty()) return false;
    std::vector<TChipRef> filled;
    for (const auto& w : filledChips)
        if (auto chip = w.lock()) filled.push_back(chip);
    std::sort(filled.begin(), filled.end());
    for (const auto& t : level->tile)
        if (t && t->tileId() != 0 && t->chip && !isPuzzle(t->chip->cd) &&
            !std::binary_search(filled.begin(), filled.end(), t->chip))
            return true;
    // A chip of a kind unknown here is the file's too.
    return std::any_of(foreignChips.begin(), foreignChips.end(), [&](const auto& f) { return standing(f) != nullptr; });
}

TTileRef TEditor::standing(const TForeignChip& chip) const {
    const TTileRef t = chip.tile.lock();
    if (!t || !level || level->at(t->r, t->c) != t.get() || t->tileId() == 0 || t->chip) return nullptr;
    return t;
}

int TEditor::checkPickedTile(const TChipDataRef& kind) {
    if (!level || !kind || isPuzzle(kind)) return 0;
    toggle(kind->id < 100 ? level->availableChips : level->availableBonus, kind);
    return 0;
}

int TEditor::checkPickedTile2(const TChipDataRef& kind) {
    if (!level || !kind || isPuzzle(kind)) return 0;
    auto& list = kind->id < 100 ? level->availableChips : level->availableBonus;
    if (!listed(list, kind)) list.push_back(kind);
    return 0;
}
