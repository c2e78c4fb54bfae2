/*
 * Eases a screen's opacity and black cover toward their targets on update, and works out while
 * drawing whether the screen may take input. The update methods move alpha and fade by the
 * measured delta; drawing the cover then records the frame in live, which widgets and key checks
 * consult. The covered count is shared by all screens, so one drawn beneath an unanswered overlay
 * is recorded as not live.
 */
#include "app/ekran.h"

#include "app/aspect.h"
#include "core/timing.h"
#include "gui/mouse.h"
#include "platform/text.h"

std::function<void(const std::string&)> nextScreenComing;

// A step past the target is cut to it: from 0.98 toward 1 with s 0.05 and d 1, 1.03 becomes 1. The
// second test is then false, so one call never moves both ways.
float easeToward(float v, float t, float s, float d) {
    if (v < t) {
        v = v + s * d;
        if (v > t) v = t;
    }
    if (v > t) {
        v = v - s * d;
        if (v < t) v = t;
    }
    return v;
}

int TEkran::setup() { return 0; }

int TEkran::_drawGui() {
    if (Gui) Gui->draw();
    return 0;
}

int TEkran::_drawFade() {
    noteShown();
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setAlpha(fade);
    plat::setColor(0, 0, 0);
    plat::drawRect(0, 0, AspectResolutionWidth(), AspectResolutionHeight());
    return 0;
}

int TEkran::_drawMouse() {
    mouse.draw();
    return 0;
}

int TEkran::draw() { return 0; }

int TEkran::_updateFade() {
    // toldComing keeps later frames of the same fade from repeating the call. It is cleared once
    // the fade target is 0 again, so a later visit can announce the same result.
    if (dFade == 1 && fade < 1 && !wynik.empty() && wynik != toldComing) {
        toldComing = wynik;
        if (nextScreenComing) nextScreenComing(wynik);
    }
    if (dFade == 0) toldComing.clear();
    fade = easeToward(fade, dFade, fSpeed, delta);
    return 0;
}

int TEkran::_updateAlpha() {
    alpha = easeToward(alpha, dAlpha, aSpeed, delta);
    return 0;
}

int TEkran::_updateGui() {
    if (!Gui) return 0;
    Gui->_live = &live;
    for (const auto& w : Gui->_listaObiektow) {
        if (!w) continue;
        w->_alpha = alpha;
        w->_dAlpha = alpha;
    }
    Gui->update();
    return 0;
}

int TEkran::update() { return 0; }

std::shared_ptr<plat::Pixmap> TEkran::_getMyScreen() {
    plat::cls();
    draw();
    auto img = plat::grabImage(0, 0, static_cast<float>(static_cast<int>(plat::virtualWidth() - 1)),
                               static_cast<float>(static_cast<int>(plat::virtualHeight() - 1)));
    return img ? img->sheet : nullptr;
}

int TEkran::_prepareDelta() {
    for (int i = 0; i < 100; ++i) deltaUpdate();
    return 0;
}

int TEkran::STANDARD_DATA() {
    alpha = dAlpha = 1.0f;
    fade = dFade = 0.0f;
    return 0;
}

int TEkran::lockGui() {
    if (Gui) Gui->_locked = 1;
    return 0;
}

int TEkran::unlockGui() {
    if (Gui) Gui->_locked = 0;
    return 0;
}

int TEkran::_covered = 0;

bool TEkran::takesInput() const {
    // Fully shown: its own opacity up and staying, and its cover (black for a
    // screen, a half dim for an overlay) settled short of black.
    return alpha == 1 && dAlpha == 1 && fade == dFade && dFade < 1;
}

void TEkran::noteShown() {
    const bool now = _covered == 0 && takesInput();
    live.note(now);
    if (Gui) Gui->_live = &live;
    // A notice told as it began (its music, its background) comes over it now.
    if (now) plat::screenShownWhole();
    // The line waits through fades and covering overlays; clearing it after the handover keeps
    // later frames from repeating it.
    if (now && !_sayOnceLive.empty()) {
        plat::sayOnceShown(_sayOnceLive);
        _sayOnceLive.clear();
    }
}

void TEkran::drawBeneath(TEkran* beneath, bool answered) {
    if (!beneath) return;
    const int cover = answered ? 0 : 1;
    // A count, not a flag, lets overlays nest: 0, 1, 2, then back. An answered overlay adds 0, yet
    // an outer cover still counts.
    _covered += cover;
    beneath->draw();
    _covered -= cover;
}

void TEkran::answeredBack(const std::optional<TInputEvent>& by) {
    const uint64_t next = plat::laterInputOnNextFrame();
    // A press after the answer was the next one: no later press can be its
    // double click's second.
    if (!mouse.handOnAfter(by, next)) plat::openedOrClosedByClick();
}

std::optional<TInputEvent> TEkran::answerBy(const char* id, int key) const {
    // The widget's click wins over the key; key 0 means none is asked for.
    if (Gui && id && plat::text::equalsNoCase(Gui->_clicked, id)) return Gui->clickedBy();
    return key ? live.keyMade(key) : std::nullopt;
}
