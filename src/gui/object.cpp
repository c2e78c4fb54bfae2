/*
 * Gives widgets their common behaviour: a movable hit box, clicks by mouse or key, and gradual
 * change of alpha and scale. An update settles the pointer and press state first, then the key,
 * then runs the widget's own updateMe through updateClass, and steps the fades last, so updateMe
 * already sees this update's _over and _clicked. Widgets with _keepsShown, or updated while
 * _screenLive is set, judge input by the frame it was made on, and take keys from the event list
 * instead of the platform's key count.
 */
#include "gui/object.h"

#include "core/timing.h"
#include "gui/anim.h"
#include "gui/button.h"
#include "gui/menu.h"
#include "gui/mouse.h"
#include "gui/slider.h"
#include "gui/textentry.h"
#include "gui/textlist.h"
#include "gui/textwidget.h"
#include "gui/window.h"
#include "platform/platform.h"

// A const at namespace scope is private to its source file unless first declared extern, so these
// need the declarations in the included header.
const int ZGM_button = 0;
const int ZGM_textlist = 1;
const int ZGM_window = 2;
const int ZGM_text = 3;
const int ZGM_img = 4;
const int ZGM_counter = 5;
const int ZGM_cont = 6;
const int ZGM_anim = 7;
const int ZGM_suwak = 8;
const int ZGM_textEntry = 9;
const int ZGM_bar = 10;
const int ZGM_control = 11;

TGuiObject::TGuiObject() : rgb(std::make_shared<TRGB>())
{
    // Makes a new widget visible and active, over the 0 defaults of the fields. Called from a
    // constructor, it runs this class's clear even if a subclass overrides it.
    clear();
}

void TGuiObject::move(float dx, float dy)
{
    if (!dim)
        return;
    dim->x += dx;
    dim->x1 += dx;
    dim->x2 += dx;
    dim->y += dy;
    dim->y1 += dy;
    dim->y2 += dy;
}

void TGuiObject::setPosition(int x, int y)
{
    if (!dim)
        return;
    // The shift is cut to whole pixels, so a fractional part of the position survives: from 10.5,
    // asking for 20 gives a shift of 9 and ends at 19.5.
    int dx = static_cast<int>(static_cast<float>(x) - dim->x);
    int dy = static_cast<int>(static_cast<float>(y) - dim->y);
    move(static_cast<float>(dx), static_cast<float>(dy));
}

void TGuiObject::clear()
{
    _v = 1;
    _a = 1;
    _over = 0;
    _clicked = 0;
}

bool TGuiObject::holds(float x, float y, float ox, float oy) const
{
    // Edges count as inside, and the margins widen the box on both sides: x1 = 10, x2 = 50, ox = 5
    // and _overAdX = 2 accept x from 13 to 57. Without a dim nothing is inside.
    return dim && x >= dim->x1 + ox - _overAdX && x <= dim->x2 + ox + _overAdX && y >= dim->y1 + oy - _overAdY &&
           y <= dim->y2 + oy + _overAdY;
}

bool TGuiObject::pointerInside(float ox, float oy) const
{
    const TMouse& m = *_mysz();
    return holds(static_cast<float>(m.x), static_cast<float>(m.y), ox, oy);
}

const TShownRun* TGuiObject::_screenLive = nullptr;

bool TGuiObject::takesMadeOn(uint64_t n) const
{
    return (!_keepsShown || shownOn(n)) && (!_screenLive || _screenLive->on(n));
}

void TGuiObject::update(float ox, float oy)
{
    const bool gated = _keepsShown || _screenLive;
    if (_v != 0 && _a != 0) {
        const TMouse& m = *_mysz();
        _over = pointerInside(ox, oy) ? 1 : 0;
        if (_over != 0)
            _holded = m.leftHolded != 0 ? 1 : 0;   // dragged off, it keeps its value
        // A click is a press made on the widget released over it, each
        // where it was made: not where the pointer has got to by the frame,
        // and only what was made while it was on screen and its screen live.
        std::function<bool(uint64_t)> shown;
        if (gated)
            shown = [this](uint64_t n) { return takesMadeOn(n); };
        _clicked = _press.update(m, [&](int x, int y) {
            return holds(static_cast<float>(x), static_cast<float>(y), ox, oy);
        }, shown) ? 1 : 0;
        // The pointer may have left by now, since a click is judged by where its press and release
        // were made.
        if (_clicked)
            _over = 1;
        _clickedBy = _clicked ? _press.clickedBy() : std::nullopt;
    } else {
        _over = 0;
        _clicked = 0;
        _press.reset();
        _clickedBy.reset();
    }
    _keyHit = false;
    // Only _a is asked for here, not _v, and this runs after the press handling because that
    // assigns _clicked and would wipe a key's click.
    if (_a != 0 && _key != 0) {
        _keyHit = plat::keyHit(_key) > 0 && !gated;
        for (const TInputEvent& e : _mysz()->events)
            if (!_keyHit && gated && e.key(_key) && takesMadeOn(e.shown)) {
                _keyHit = true;
                // A mouse click in the same update keeps its own event as the cause.
                if (!_clicked)
                    _clickedBy = e;
            }
    }
    if (_keyHit) {
        _clicked = 1;
        _over = 1;
    }
    if (_keepsShown) {
        // Widgets that read the mouse's counts see only what was made for them.
        TLiveInput only(_shown, _screenLive, *_mysz());
        updateClass(static_cast<int>(ox), static_cast<int>(oy));
    } else {
        updateClass(static_cast<int>(ox), static_cast<int>(oy));
    }
    updateParams();
}

void TGuiObject::noteDrawn(bool shows)
{
    _shown.note(shows);
}

// updateMe is not part of the base interface, so a widget type needs a branch here to get its own
// update. Both the code and the cast must match: _class defaults to 0, the button code, and the
// cast keeps other widgets out of that branch.
void TGuiObject::updateClass(int ox, int oy)
{
    const float fx = static_cast<float>(ox);
    const float fy = static_cast<float>(oy);
    if (_class == ZGM_button) {
        if (auto* b = dynamic_cast<TButton*>(this)) {
            b->updateMe(ox, oy);
            return;
        }
    }
    if (_class == ZGM_window) {
        if (auto* w = dynamic_cast<TWindow*>(this)) {
            w->updateMe(fx, fy);
            return;
        }
    }
    if (_class == ZGM_suwak) {
        if (auto* s = dynamic_cast<TSuwak*>(this)) {
            s->updateMe(fx, fy);
            return;
        }
    }
    if (_class == ZGM_textEntry) {
        if (auto* t = dynamic_cast<TTextEntry*>(this)) {
            t->updateMe(fx, fy);
            return;
        }
    }
    if (_class == ZGM_text) {
        if (auto* t = dynamic_cast<TText*>(this)) {
            t->updateMe(fx, fy);
            return;
        }
    }
    if (_class == ZGM_control) {
        if (auto* c = dynamic_cast<TControl*>(this)) {
            c->updateMe(fx, fy);
            return;
        }
    }
    if (_class == ZGM_anim) {
        if (auto* a = dynamic_cast<TZGMAnimation*>(this)) {
            a->updateMe(fx, fy);
            return;
        }
    }
    if (_class == ZGM_bar) {
        if (auto* b = dynamic_cast<TBelka*>(this)) {
            b->updateMe(fx, fy);
            return;
        }
    }
    if (_class == ZGM_textlist) {
        if (auto* l = dynamic_cast<TTextList*>(this)) {
            l->updateMe(fx, fy);
            return;
        }
    }
}

void TGuiObject::updateParams()
{
    // Moves each value towards its target and clamps it there, so it cannot swing past. With wzr =
    // 0.03 and delta = 1, an alpha of 0.02 heading for 0 would reach -0.01 and is set to 0.
    const float step = wzr * delta;
    if (_scale > _dScale) {
        _scale -= step;
        if (_scale < _dScale)
            _scale = _dScale;
    }
    if (_scale < _dScale) {
        _scale += step;
        if (_scale > _dScale)
            _scale = _dScale;
    }
    if (_alpha > _dAlpha) {
        _alpha -= step;
        if (_alpha < _dAlpha)
            _alpha = _dAlpha;
    }
    if (_alpha < _dAlpha) {
        _alpha += step;
        if (_alpha > _dAlpha)
            _alpha = _dAlpha;
    }
}

// Only the target changes; the fade itself happens in updateParams, so the widget must go on being
// updated.
void TGuiObject::wygasAlpha() { _dAlpha = 0; }
void TGuiObject::wygasScale() { _dScale = 0; }

void TGuiObject::_drawFrame()
{
    plat::setColor(255, 0, 0);
    plat::setAlpha(1);
    plat::setScale(1, 1);
    if (dim) {
        plat::drawLine(dim->x1, dim->y1, dim->x2, dim->y1);
        plat::drawLine(dim->x2, dim->y1, dim->x2, dim->y2);
        plat::drawLine(dim->x2, dim->y2, dim->x1, dim->y2);
        plat::drawLine(dim->x1, dim->y2, dim->x1, dim->y1);
    }
    plat::setColor(255, 255, 255);
}

void TGuiObject::draw(float, float) {}
void TGuiObject::setKey(int key) { _key = key; }

void TGuiObject::setRGB(int r, int g, int b)
{
    // The colour object is written in place, so whoever shares this pointer sees the new colour
    // too.
    if (!rgb)
        rgb = std::make_shared<TRGB>();
    rgb->r = r;
    rgb->g = g;
    rgb->b = b;
}

void TGuiObject::setState(int visible, int active)
{
    _v = visible;
    _a = active;
}

void TGuiObject::countDims() {}
void TGuiObject::countDims2() {}
