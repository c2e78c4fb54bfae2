/*
 * Flies board cells in and out along curves, and also runs the rising captions. For a tile,
 * createFlyingTile() links the cell to its flight, one of the setFly methods sets the route,
 * update() advances per, and endFly() breaks the link and leaves flyingTiles. The value of reverse
 * decides whether draw() fades the cell in or out. Captions have their own list and share no state
 * with the tiles.
 */
#include "effects/flyingtile.h"

#include "core/timing.h"
#include "effects/common.h"

#include <algorithm>
#include <cmath>

TEffectListRef<TFlyingTile> flyingTiles = std::make_shared<TEffectList<TFlyingTile>>();
TEffectListRef<TCaption> captionsList = std::make_shared<TEffectList<TCaption>>();

TFlyingTileRef createFlyingTile(const TTileRef& tile) {
    auto f = std::make_shared<TFlyingTile>();
    f->tile = tile;
    // The cell's link does not own the flight; flyingTiles holds the reference that keeps it
    // alive.
    if (tile) tile->_flyingTile = f;
    f->rot = float(plat::rand(0, 360));
    flyingTiles->append(f);
    return f;
}

void _updateFlyingTiles() { walkEach(flyingTiles, &TFlyingTile::update); }
void _drawFlyingTiles() { walkEach(flyingTiles, &TFlyingTile::draw); }

namespace {
// Without a tile both helpers give 0, so routes can still be set.
float tileX(const TFlyingTile& f) { return f.tile ? f.tile->centreX() : 0; }
float tileY(const TFlyingTile& f) { return f.tile ? f.tile->centreY() : 0; }
}  // namespace

// dx and dy are offsets from the cell's own centre, while setFlyInSimple1() takes an absolute
// start.
void TFlyingTile::setFlyInSimple(float dx, float dy) {
    setFlyInSimple1(tileX(*this) + dx, tileY(*this) + dy);
}

void TFlyingTile::setFlyInSimple1(float sx, float sy) {
    x1 = sx;
    y1 = sy;
    x2 = tileX(*this);
    y2 = tileY(*this);
    mx = x1 + std::fabs(x2 - x1) / 2;
    my = y1 + std::fabs(y2 - y1) / 2;
    per = 0;
    reverse = 0;
}

// The control point (start x, cell y) makes the tile leave vertically and arrive horizontally, the
// reverse of setFlyingRoute().
void TFlyingTile::setFlyInSimple2(float sx, float sy) {
    x1 = sx;
    y1 = sy;
    x2 = tileX(*this);
    y2 = tileY(*this);
    mx = x1;
    my = y2;
    per = 0;
    reverse = 0;
}

// Sets the path alone. per and reverse keep their values, so setFlyingIn() and setFlyingOut()
// reset them afterwards; a direct caller must do the same to restart a finished flight.
void TFlyingTile::setFlyingRoute(float xa, float ya, float xb, float yb) {
    x1 = xa;
    y1 = ya;
    x2 = xb;
    y2 = yb;
    mx = x2;
    my = y1;
}

void TFlyingTile::setFlyingIn(float sx, float sy) {
    setFlyingRoute(sx, sy, tileX(*this), tileY(*this));
    per = 0;
    reverse = 0;
}

void TFlyingTile::setFlyingOut(float ex, float ey) {
    setFlyingRoute(tileX(*this), tileY(*this), ex, ey);
    per = 0;
    reverse = 1;
}

// The sine eases the flight out: at per 0.5 the curve parameter is already about 0.71, and it
// slows towards 1 at the end.
void TFlyingTile::countPosition() {
    float s = fx::sinDeg(90 * per);
    x = fx::bez(x1, mx, x2, s);
    y = fx::bez(y1, my, y2, s);
}

void TFlyingTile::update() {
    if (fx::now() < startTime) return;
    byloBegin = 1;
    per = std::min(1.0f, per + speed * delta);
    countPosition();
    // Arrived, the cell is the board's again on this frame: at its place, or
    // faded out on a flight away.
    if (per == 1) endFly();
}

// The link is cleared only if it still points here. When a newer flight has taken over the same
// cell, its link must survive the end of this one.
void TFlyingTile::endFly() {
    if (tile && tile->_flyingTile.lock().get() == this) tile->_flyingTile.reset();
    flyingTiles->remove(this);
}

// The chip is drawn after its tile so that it lies on top, with a shadow whose alpha follows the
// fade. A missing tile picture does not stop the chip from being drawn.
void TFlyingTile::drawCarried(float alpha, float tileRot, float chipRot) {
    plat::setScale(1, 1);
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(alpha);
    plat::setRotation(tileRot);
    if (tile && tile->td && tile->td->gfx) plat::drawImage(tile->td->gfx, x, y, 0);
    plat::setRotation(chipRot);
    TChipRef chip = tile ? tile->chip : nullptr;
    if (!chip || !chip->cd || !chip->cd->gfx) return;
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.4f * alpha);
    plat::drawImage(chip->cd->gfx, x + 2, y + 2, 0);
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    plat::drawImage(chip->cd->gfx, x, y, 0);
}

// Shows a waiting tile solid and upright at x and y as they stand. The route setters leave these
// two alone; countPosition() fills them in.
void TFlyingTile::drawWhen() {
    if (drawWhenBeforeTime == 0) return;
    drawCarried(1, 0, 0);
}

void TFlyingTile::draw() {
    if (fx::now() < startTime) {
        drawWhen();
        return;
    }
    float s = fx::sinDeg(90 * per);
    // q is how far the cell is present: it rises from 0 to 1 with reverse 0 and falls from 1 to 0
    // with reverse 1.
    float q = std::fabs(reverse - s);
    // Tile and chip share an angle at q 0 and turn in opposite directions until both are upright
    // at q 1. With rot 90, the tile goes from 90 up to 360 and the chip from 450 down to 0; at q
    // 0.25 they stand at 157.5 and 337.5.
    float tileRot = rotate ? (1 - q) * rot + q * 360 : 0;
    float chipRot = rotate ? (1 - q) * (rot + 360) : 0;
    drawCarried(q, tileRot, chipRot);
}

// ------------------------------------------------------------------- captions

std::shared_ptr<TCaption> createLimesPassCaption(const std::string& text, const plat::FontRef& font,
                                                 const TRGBRef& rgb, float x, float y) {
    auto c = std::make_shared<TCaption>();
    c->txt = text;
    c->font = font;
    c->rgb = rgb;
    c->x = x;
    c->y = y;
    captionsList->append(c);
    return c;
}

// Alpha runs out after about 100 units of delta, in which the text rises about 50 pixels. The
// scale closes 2% of its remaining gap to 1.5 per unit, so growth is fastest at first.
void TCaption::update() {
    y -= 0.5f * delta;
    s += (1.5f - s) * 0.02f * delta;
    a -= 0.01f * delta;
    if (a <= 0) captionsList->remove(this);
}

void TCaption::draw() {
    plat::setFont(font);
    plat::setScale(s, s);
    plat::setRotation(0);
    plat::setBlend(plat::Blend::Alpha);
    // The measured size is multiplied by s to keep the growing text centred on (x, y).
    float w = float(plat::textWidth(txt)) * s, h = float(plat::textHeight(txt)) * s;
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.5f * a);
    plat::drawText(txt, x - w / 2 + 2, y - h / 2 + 2);
    fx::setColorOf(rgb);
    plat::setAlpha(a);
    plat::drawText(txt, x - w / 2, y - h / 2);
}

void _updateCaptions() { walkEach(captionsList, &TCaption::update); }
void _drawCaptions() { walkEach(captionsList, &TCaption::draw); }
