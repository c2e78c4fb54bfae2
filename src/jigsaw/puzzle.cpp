/*
 * Draws, moves and hit-tests jigsaw pieces, alone or joined in a group. While nowy is set, update
 * runs the fly-in and draw shows the piece spinning; afterwards update eases the hover and click
 * weights towards their targets. A piece whose copy is flying to the dog is neither drawn nor
 * updated. Groups pass these calls on to their members, and both kinds learn from puzzleScreenView
 * which item is held.
 */
#include "jigsaw/puzzle.h"

#include "app/ekran.h"
#include "app/loading.h"
#include "core/timing.h"
#include "effects/common.h"
#include "effects/particles.h"
#include "gui/mouse.h"

#include <algorithm>

namespace {

void plainDrawState(float a) {
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setAlpha(a);
    plat::setColor(255, 255, 255);
}

}  // namespace

int TPuzzle::drawNowyShadow() { return 0; }

int TPuzzle::drawShadow() {
    if (flying) return 0;
    if (nowy) drawNowyShadow();
    if (clickA == 0 || !img) return 0;
    // Darkness and offset grow together as the piece is picked up: fully held at full screen
    // alpha, a is 0.5 and the shadow lies 3.5 pixels off.
    const float a = puzzleScreenView().alpha * fx::sinDeg(90 * clickA) * 0.5f;
    plainDrawState(a);
    plat::setColor(0, 0, 0);
    plat::drawImage(img, dim.x + 7 * a, dim.y + 7 * a);
    plat::setColor(255, 255, 255);
    return 0;
}

int TPuzzle::drawNowy() {
    if (flying || !img) return 0;
    // The handle belongs to the picture, which several pieces may share, so it is put back after
    // the turn about the centre.
    const float hx = img->handleX, hy = img->handleY;
    plat::midHandleImage(img);
    plainDrawState(puzzleScreenView().alpha);
    plat::setRotation(720 * per);
    plat::drawImage(img, dim.x + dx, dim.y + dy);
    plat::setRotation(0);
    plat::setImageHandle(img, hx, hy);
    return 0;
}

int TPuzzle::draw() {
    if (flying) return 0;
    if (nowy) return drawNowy();
    if (aktywny == 0 || !img) return 0;
    plainDrawState(1);
    plat::drawImage(img, dim.x, dim.y);
    return 0;
}

int TPuzzle::countPosition(float t) {
    // The curve's end in floats can miss the end point by a rounding step.
    dim.x = t == 1 ? x2 : fx::bez(x1, mx, x2, t);
    dim.y = t == 1 ? y2 : fx::bez(y1, my, y2, t);
    return 0;
}

int TPuzzle::finish() {
    // Without this test a resting piece would jump to x2, y2.
    if (nowy) {
        countPosition(1);
        nowy = 0;
    }
    landing = false;
    return 0;
}

int TPuzzle::updateNowy() {
    if (flying) return 0;
    const int w = plat::imageWidth(img), h = plat::imageHeight(img);
    dx = float(w / 2);
    dy = float(h / 2);
    // The cap makes per exactly 1 at the end, which the tests below rely on. The sine gives a fast
    // start and a soft landing: at per 0.5 the piece is already at 0.71 of the curve parameter.
    per = std::min(1.0f, per + pSpeed * delta);
    countPosition(per == 1 ? 1.0f : fx::sinDeg(90 * per));
    if (per == 1) nowy = 0, landing = false;
    const int now = int(plat::millisecs());
    // Limits the sparks by time, not by frame: after a burst at 1000 ms the next comes at 1011 at
    // the earliest.
    if (now > partTime) {
        partTime = now + 10;
        for (int k = 0; k < 12; ++k) {
            const int x = int(dim.x) + plat::rand(0, w);
            const int y = int(dim.y) + plat::rand(0, h);
            const int r = plat::rand(0, 255), g = plat::rand(0, 255), b = plat::rand(0, 255);
            createChipDestroyParticle(x, y, createRGB(r, g, b), 0);
        }
    }
    return 0;
}

int TPuzzle::update() {
    if (flying || aktywny == 0) return 0;
    if (nowy) {
        updateNowy();
        return 0;
    }
    // Eases towards the targets of the previous call and sets new ones afterwards;
    // TPuzzleGroup::update depends on this order.
    overA = easeToward(overA, dOverA, 0.05f, delta);
    clickA = easeToward(clickA, dClickA, 0.05f, delta);
    dClickA = puzzleScreenView().click == this ? 1.0f : 0.0f;
    const int o = updateOver();
    dOverA = o ? 1.0f : 0.0f;
    return o;
}

int TPuzzle::updateOver() {
    if (flying || !img || !point) return 0;
    plat::Placement piece;
    piece.x = float(int(dim.x));
    piece.y = float(int(dim.y));
    plat::Placement probe;
    probe.x = float(mouse.x);
    probe.y = float(mouse.y);
    return plat::imagesCollide(img, piece, point, probe) ? 1 : 0;
}

int TPuzzle::setPosition(float ddx, float ddy) {
    dim.x += ddx;
    dim.y += ddy;
    return 0;
}

// Tests only the top left corner, edges included.
int TPuzzle::inRect(int x, int y, int w, int h) {
    return float(x) <= dim.x && dim.x <= float(x + w) && float(y) <= dim.y && dim.y <= float(y + h) ? 1 : 0;
}

// ------------------------------------------------------------------ group

int TPuzzleGroup::draw() {
    // All shadows go first, so none falls on a joined neighbour.
    for (auto& p : grupa) p->drawShadow();
    for (auto& p : grupa) p->draw();
    return 0;
}

int TPuzzleGroup::update() {
    dClickA = puzzleScreenView().click == this ? 1.0f : 0.0f;
    const int o = updateOver();
    for (auto& p : grupa) {
        // Set before the member's update, which eases towards these values and then overwrites
        // them with its own. The held item is the group, so a member alone would find itself not
        // held.
        p->dClickA = dClickA;
        p->dOverA = o ? 1.0f : 0.0f;
        p->update();
    }
    return o;
}

int TPuzzleGroup::updateOver() {
    for (auto& p : grupa)
        if (p->updateOver()) return 1;
    return 0;
}

int TPuzzleGroup::setPosition(float ddx, float ddy) {
    for (auto& p : grupa) p->setPosition(ddx, ddy);
    return 0;
}

int TPuzzleGroup::inRect(int x, int y, int w, int h) {
    // The first member answers for the whole group, wherever the others lie.
    return grupa.empty() ? 0 : grupa.front()->inRect(x, y, w, h);
}

// An empty group returns itself, so the result is not null.
TPuzzle* TPuzzleGroup::lead() { return grupa.empty() ? static_cast<TPuzzle*>(this) : grupa.front().get(); }

bool TPuzzleGroup::has(const TPuzzle* p) const {
    for (auto& m : grupa)
        if (m.get() == p) return true;
    return false;
}
