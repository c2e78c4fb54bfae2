// Drawing the board in its fixed order: background, tiles and flash, frame,
// chips, shuffle pairs, chains, the chain path, pick cursor, ghosts.
#include "app/frame.h"
#include "engine/boardview.h"
#include "engine/m3game.h"

#include <sstream>

using namespace eng;

// Resets the whole drawing state first, since whatever was drawn before may have left its own. The
// picture is loaded on first need. draw() does not call this; the background is drawn separately
// through drawBack.
int TM3Game::_drawBackGround()
{
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    if (!level) return 0;
    if (!level->backImg) level->loadBackGround();
    if (level->backImg) {
        // Drawing at the image's own handle cancels the handle's offset, so the picture's corner
        // lands at 0, 0.
        float hx = level->backImg->handleX, hy = level->backImg->handleY;
        plat::drawImage(level->backImg, hx, hy, 0);
    }
    return 0;
}

int TM3Game::drawBack() { return _drawBackGround(); }

// Each flash follows its own tile at once, and all share the strength blyskA. The cell is used
// without a null check, so cell() must return a tile for every position inside rows() and cols().
int TM3Game::_drawTiles()
{
    plat::setBlend(plat::Blend::Alpha);
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            t->draw(0);
            t->drawBlysk(blyskA);
        }
    return 0;
}

int TM3Game::_drawRamka()
{
    plat::setBlend(plat::Blend::Alpha);
    if (!level || level->ramka.empty()) return 0;
    // The frame grid is one cell wider than the board on each side: an 8 by 8 board has 10 by 10
    // frame places, with 0 and 9 outside the board. Places without a piece are skipped.
    for (int i = 0; i < rows() + 2; ++i)
        for (int j = 0; j < cols() + 2; ++j)
            if (auto f = level->frameAt(i, j)) f->draw();
    return 0;
}

int TM3Game::_drawChips()
{
    plat::setBlend(plat::Blend::Alpha);
    TChipListRef group;
    // The group under the pointer is worked out once per call, before the loop, and only in match
    // type 2. Fewer than 3 chips are no match, so a pair is drawn as ordinary chips.
    if (matchType == 2 && overTile) {
        group = getMatchedChips(overTile);
        if (group && group->size() < 3) group = nullptr;
    }
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            auto& ch = t->chip;
            if (!ch || isHole(t)) continue;
            // Drawn before the chip so that the effect lies beneath it.
            if (isPuzzle(ch)) ch->drawPuzzleChipEfekt();
            if (group && contains(*group, ch)) ch->drawLIghtnedGroup(t->centreX(), t->centreY());
            else t->drawChip();
        }
    return 0;
}

int TM3Game::_drawChipsGroup()
{
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) cell(r, c)->drawChip();
    return 0;
}

int TM3Game::_drawLightened(const std::vector<TChipRef>& chips)
{
    plat::setBlend(plat::Blend::Alpha);
    for (auto& ch : chips)
        if (auto t = tileOf(ch)) ch->drawLIghtned1(t->centreX(), t->centreY());
    return 0;
}

int TM3Game::_drawChips_EDITOR()
{
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) cell(r, c)->drawChip_EDITOR();
    return 0;
}

// Shows the pairs SHUFFLE put in listaPar. draw() calls it after the board's chips, so chips
// changing places pass above the others.
int TM3Game::_drawPaires()
{
    plat::setBlend(plat::Blend::Alpha);
    for (auto& p : listaPar) {
        if (!p) continue;
        if (p->c1) p->c1->drawNormalSpec();
        if (p->c2) p->c2->drawNormalSpec();
    }
    return 0;
}

int TM3Game::_drawLevelChains()
{
    plat::setBlend(plat::Blend::Alpha);
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) cell(r, c)->drawChain();
    return 0;
}

// Works in two passes over the selected chips: the first draws each chip's glow and the line from
// the chip before it, the second draws the points, so that no line covers a point.
int TM3Game::_drawChain()
{
    plat::setBlend(plat::Blend::Alpha);
    if (matchType != 1 || zaznaczone.empty()) return 0;
    auto first = tileOf(zaznaczone.front());
    int px = first ? int(first->centreX()) : 0, py = first ? int(first->centreY()) : 0;
    bool isFirst = true;
    for (auto& ch : zaznaczone) {
        auto t = tileOf(ch);
        plat::setAlpha(0.4f);
        plat::setBlend(plat::Blend::Light);
        ch->drawChain();
        plat::setColor(255, 255, 255);
        plat::setAlpha(1);
        plat::setBlend(plat::Blend::Alpha);
        if (!isFirst && t) {
            drawMyLine(float(px), float(py), t->centreX(), t->centreY(), 1);
            plat::setAlpha(1);
            plat::setBlend(plat::Blend::Alpha);
        }
        // A chip in mid-chain without a cell leaves px and py alone, so the next line starts from
        // the last chip that had one.
        if (t) {
            px = int(t->centreX());
            py = int(t->centreY());
        }
        isFirst = false;
    }
    for (auto& ch : zaznaczone)
        if (auto t = tileOf(ch)) drawMyPoint(t->centreX(), t->centreY());
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(1);
    return 0;
}

int TM3Game::_drawOverImg()
{
    plat::setBlend(plat::Blend::Alpha);
    if (!pickedTile || !overImg) return 0;
    // overImgF is a fractional frame counter; the cast drops the fraction to give a whole frame.
    plat::drawImage(overImg, pickedTile->centreX(), pickedTile->centreY(), int(overImgF));
    return 0;
}

// Places one line picture at the midpoint, turned to the nearest of eight directions but not
// stretched, so its length does not follow the distance. From 100, 100 to 150, 150 it is drawn at
// 125, 125, turned by 135 degrees, with its shadow at 127, 127.
int TM3Game::drawMyLine(float x1, float y1, float x2, float y2, float alpha)
{
    float rot;
    // The comparisons are exact, so an upright or level line needs equal coordinates; even half a
    // pixel of difference selects a diagonal.
    if (x2 == x1) rot = y2 < y1 ? 0.f : 180.f;
    else if (x2 > x1) rot = y2 < y1 ? 45.f : y2 == y1 ? 90.f : 135.f;
    else rot = y2 > y1 ? 225.f : y2 == y1 ? 270.f : 315.f;
    float mx2 = (x1 + x2) / 2, my2 = (y1 + y2) / 2;
    plat::setRotation(rot);
    plat::setScale(1, 1);
    plat::setBlend(plat::Blend::Alpha);
    if (linia) {
        plat::setColor(0, 0, 0);
        plat::setAlpha(0.5f * alpha);
        plat::drawImage(linia, mx2 + 2, my2 + 2, 0);
        plat::setColor(255, 255, 255);
        plat::setAlpha(1.0f * alpha);
        plat::drawImage(linia, mx2, my2, 0);
    } else {
        plat::setColor(255, 255, 255);
        plat::setAlpha(1.0f * alpha);
    }
    // Rotation and scale go back to neutral here, but alpha and colour keep the last values, so
    // callers set those again.
    plat::setRotation(0);
    plat::setScale(1, 1);
    return 0;
}

// While D is held in cheats mode, puts a red 40 by 40 square on each cell whose chip has no link
// back to a cell. tileOf returns null for such chips, so other code would skip them.
int TM3Game::_drawDebug()
{
    if (!cheatsMode || !plat::keyDown('D')) return 0;
    plat::setColor(255, 0, 0);
    plat::setAlpha(0.5f);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            if (t->chip && !tileOf(t->chip)) plat::drawRect(t->centreX() - 20, t->centreY() - 20, 40, 40);
        }
    return 0;
}

int TM3Game::drawDebug()
{
    if (!cheatsMode || !_overTile || !plat::keyDown('T')) return 0;
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.6f);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setFont(engineHooks().hudFont());
    float x = _overTile->centreX(), y = _overTile->centreY();
    plat::drawRect(x, y - 100, 150, 120);
    // With the cell centre at y = 300 the panel spans 200 to 320; text starts at 205, and the
    // seventh line, 12 apart, falls at 277.
    int tx = int(x + 5), ty = int(y - 95);
    auto ch = _overTile->chip;
    if (!ch) {
        plat::drawText("OVER TILE - NO CHIP", float(tx), float(ty));
        return 0;
    }
    plat::setAlpha(1);
    plat::setColor(255, 255, 255);
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    auto num = [](float v) {
        std::ostringstream o;
        o << v;
        return o.str();
    };
    const std::string lines[7] = {"ALPHA : " + num(ch->a),
                                  "SCALE : " + num(ch->s),
                                  "STATE : " + ch->state,
                                  "BYL USUWANY : " + std::to_string(ch->bylUsuwany),
                                  "CHIP ID : " + (ch->cd ? std::to_string(ch->cd->id) : std::string("NULL")),
                                  "DESTROY TYPE : " + std::to_string(ch->destroyType),
                                  "LAST AV STATE : " + ch->lastAvState};
    for (int i = 0; i < 7; ++i) plat::drawText(lines[i], float(tx), float(ty + 12 * i));
    return 0;
}

// Later calls cover earlier ones, so changing the order changes what is seen: flying pairs pass
// over the chips, and ghosts over the pick cursor. The debug marks come last to stay visible.
int TM3Game::draw()
{
    if (!level) return 0;
    _drawTiles();
    _drawRamka();
    _drawChips();
    _drawOverChips();
    _drawPaires();
    _drawLevelChains();
    _drawChain();
    _drawOverImg();
    engineHooks().drawChipFantoms();
    _drawDebug();
    return 0;
}

// Unlike draw(), this puts the frame last, over chips and chains, and leaves out pairs, the chain
// path, the cursor and ghosts.
int TM3Game::drawEDITOR()
{
    if (!level) return 0;
    _drawTiles();
    _drawChips_EDITOR();
    _drawLevelChains();
    _drawRamka();
    return 0;
}
