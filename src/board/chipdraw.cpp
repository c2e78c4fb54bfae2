// How a chip draws itself in each of its situations on the board.
#include "board/chip.h"
#include "board/tile.h"

#include <cmath>

namespace {

// Takes degrees because callers pass 90 times a phase: phase 0 gives 0, 0.5 about 0.71, and 1 the
// peak of 1.
float sinDeg(float degrees) { return float(std::sin(double(degrees) * 3.14159265358979323846 / 180.0)); }

// Draws nothing without a kind or picture. A frame outside the picture falls back to 0, which
// matters in a cross-fade, where the new kind is drawn with the old kind's frame number.
void image(const TChipDataRef& kind, float x, float y, int frame) {
    if (!kind || !kind->gfx) return;
    if (frame < 0 || frame >= kind->gfx->cells) frame = 0;
    plat::drawImage(kind->gfx, x, y, frame);
}

// Black copy two pixels right and down at 40 percent, then the image.
void shadowed(const TChipDataRef& kind, float x, float y, int frame, float A) {
    plat::setAlpha(A * 0.4f);
    plat::setColor(0, 0, 0);
    image(kind, x + 2, y + 2, frame);
    // White must come back before the real image, or it would be drawn black too. White and alpha
    // A stay set on return.
    plat::setColor(255, 255, 255);
    plat::setAlpha(A);
    image(kind, x, y, frame);
}

// The cell link owns nothing, so it is locked first; a chip without a cell gets 0, 0.
void cellCentre(const TChip& chip, float& x, float& y) {
    auto t = chip.tile.lock();
    x = t ? t->centreX() : 0;
    y = t ? t->centreY() : 0;
}

void normalBody(TChip& ch, float x, float y) {
    float px = x + ch.adx, py = y + ch.adY;
    shadowed(ch.cd, px, py, ch.frame, ch.a);
    // While destrA is not zero, a second copy in light blend brightens the chip. Alpha blend is
    // put back for later drawing.
    if (ch.destrA != 0) {
        plat::setBlend(plat::Blend::Light);
        plat::setColor(255, 255, 255);
        plat::setAlpha(ch.a * ch.destrA);
        image(ch.cd, px, py, ch.frame);
        plat::setBlend(plat::Blend::Alpha);
    }
}

// Cross-fade comes first, then the normal body, and a chip with a non-zero tileP draws nothing
// here. The editor enlarges a flagged chip by 0.1 and skips the picked highlight.
void drawBody(TChip& ch, float x, float y, int flag, bool editor) {
    float sxx = ch.s * ch.sx, syy = ch.s * ch.sy;
    if (editor && flag != 0) {
        sxx += 0.1f;
        syy += 0.1f;
    }
    plat::setRotation(ch.overRot);
    plat::setScale(sxx, syy);
    plat::setAlpha(ch.a);
    plat::setBlend(plat::Blend::Alpha);
    if (ch.docelowyChip) {
        float c = ch.changeP;
        // The two weights add up to the chip's alpha: with a = 1 and changeP = 0.25 the old kind
        // gets 0.75 and the new one 0.25.
        shadowed(ch.cd, x + ch.adx, y + ch.adY, ch.frame, ch.a * (1 - c));
        shadowed(ch.docelowyChip, x + ch.adx, y + ch.adY, ch.frame, ch.a * c);
    } else if (ch.tileP == 0) {
        normalBody(ch, x, y);
        if (!editor && ch.isPicked()) ch.drawLIghtned(x, y, flag);
    }
    // Recorded in every case, even when nothing was drawn.
    ch.screenX = x + ch.adx;
    ch.screenY = y + ch.adY;
}

}  // namespace

// A chip held through _odpad is skipped, and its screenX and screenY stay as they were.
void TChip::draw(float x, float y, int flag) {
    if (odpadHeld()) return;
    drawBody(*this, x, y, flag, false);
}

void TChip::draw_EDITOR(float x, float y, int flag) { drawBody(*this, x, y, flag, true); }

void TChip::drawNormal(float x, float y, int flag) {
    if (odpadHeld()) return;
    normalBody(*this, x, y);
}

void TChip::drawLIghtned(float x, float y, int flag) {
    if (odpadHeld()) return;
    plat::setColor(255, 255, 255);
    // Pulses with overP: 0 gives nothing, 1 the peak of 0.3 times the chip's alpha. The absolute
    // value keeps alpha from going negative.
    plat::setAlpha(a * std::fabs(sinDeg(90 * overP)) * 0.3f);
    plat::setBlend(plat::Blend::Light);
    image(cd, x + adx, y + adY, frame);
    plat::setBlend(plat::Blend::Alpha);
}

void TChip::drawLIghtned1(float x, float y) {
    if (odpadHeld()) return;
    plat::setColor(255, 255, 255);
    plat::setAlpha(a * 0.3f);
    plat::setBlend(plat::Blend::Light);
    image(cd, x + adx, y + adY, frame);
    plat::setBlend(plat::Blend::Alpha);
}

void TChip::drawHintChain(float x, float y) {
    if (odpadHeld()) return;
    plat::setColor(255, 255, 255);
    plat::setAlpha(0.3f);
    plat::setBlend(plat::Blend::Light);
    image(cd, x + adx, y + adY, frame);
}

void TChip::drawLIghtnedGroup(float x, float y) {
    if (odpadHeld()) return;
    // Rocks the chip between -10 and 10 degrees as shakeP moves between -1 and 1.
    plat::setRotation(10 * sinDeg(90 * shakeP));
    plat::setScale(s * sx, s * sy);
    plat::setAlpha(a);
    plat::setBlend(plat::Blend::Alpha);
    shadowed(cd, x + adx, y + adY, frame, a);
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setRotation(0);
}

void TChip::drawLIghtnedGroup1(float x, float y, float weight) {
    if (odpadHeld()) return;
    plat::setRotation(6 * sinDeg(90 * shakeP));
    plat::setScale(s * sx, s * sy);
    plat::setAlpha(a);
    plat::setBlend(plat::Blend::Alpha);
    shadowed(cd, x + adx, y + adY, frame, a);
    plat::setBlend(plat::Blend::Light);
    // weight scales the glow: a = 0.8 and weight = 0.5 give alpha 0.2.
    plat::setAlpha(a * 0.5f * weight);
    image(cd, x + adx, y + adY, frame);
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setRotation(0);
}

// Finds its own position from the cell and turns by rot, where drawBody uses overRot.
void TChip::drawNormalSpec() {
    if (odpadHeld()) return;
    plat::setRotation(rot);
    plat::setScale(s * sx, s * sy);
    plat::setAlpha(a);
    plat::setBlend(plat::Blend::Alpha);
    float x, y;
    cellCentre(*this, x, y);
    normalBody(*this, x, y);
}

void TChip::drawChain() {
    float x, y;
    cellCentre(*this, x, y);
    image(cd, x + adx, y + adY, frame);
}

// Two glow images turn in opposite directions over the chip; one that is not loaded is skipped.
// Blend, alpha, scale and rotation are reset at the end.
void TChip::drawPuzzleChipEfekt() {
    float x, y;
    cellCentre(*this, x, y);
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Light);
    plat::setScale(1, 1);
    plat::setAlpha(aBlask);
    plat::setRotation(blaskRot);
    if (poswiata[0]) plat::drawImage(poswiata[0], x + adx, y + adY, 0);
    plat::setRotation(-blaskRot);
    if (poswiata[1]) plat::drawImage(poswiata[1], x + adx, y + adY, 0);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(1);
    plat::setScale(1, 1);
    plat::setRotation(0);
}
