// The power-up bar: six buttons over the profile's slots, their charge
// gauges, glows and icons, the ring around the armed tool and its cursor.
#include "core/timing.h"
#include "game/maingame.h"
#include "game/util.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "profiles/profile.h"

namespace {

// A bar button: a widget whose name starts with "BONUS".
bool isBarButton(const TGuiObjectRef& w) {
    // Upper case first, so "bonus_1" passes too; rfind from position 0 can match only at the very
    // start.
    return w && plat::text::upper(w->_id).rfind("BONUS", 0) == 0;
}

// Slot number from the last character of the button's name (0 when none).
int slotOfName(const std::string& id) {
    if (id.empty()) return 0;
    const char ch = id.back();
    // "bonus_4" gives 4, while "bonus_7" and "bonus" give 0.
    return ch >= '1' && ch <= '6' ? ch - '0' : 0;
}

float percentOf(int k) {
    auto* s = TMainGame::slot(k);
    // A slot that does not exist counts as 0.3 charged, so its button still shows faintly.
    return s ? s->getPercent() : 0.3f;
}

// The range test must come first: it keeps k - 1 within 0 to 5 before the table is read.
bool hasKind(int k) { return k >= 1 && k <= 6 && TPowerUp::res[size_t(k - 1)] != nullptr; }

}  // namespace

void TMainGame::_preparePowerUps() {
    auto* p = profile();
    if (!p) return;
    p->checkPowerUps();
    for (int k = 1; k <= 6; ++k) {
        auto* s = slot(k);
        auto w = Gui ? Gui->getItem("bonus_" + std::to_string(k)) : nullptr;
        if (!s) continue;
        if (s->odkryty) {
            if (w) w->setState(1, s->aktywny ? 1 : 0);
        } else {
            // A slot that is not odkryty cannot stay aktywny; its flag is cleared even when the
            // button is missing.
            s->aktywny = 0;
            if (w) w->setState(1, 0);
        }
    }
}

// Clears what is in use but leaves odkryty alone, so the slots stay open. settleOnExit() calls it
// when a new board is bound.
void TMainGame::resetPowerUps() {
    for (int k = 1; k <= 6; ++k)
        if (auto* s = slot(k)) {
            s->aktywny = 0;
            s->data = 0;
        }
}

TDimRef TMainGame::getPowerUpDim(int n) const {
    auto w = Gui ? Gui->getItem("bonus_" + std::to_string(n)) : nullptr;
    // Without a button the result is built from 0, 0, so callers need no null test of their own
    // for it.
    if (!w || !w->dim) return createSimpleDim(0, 0);
    return createSimpleDim(int(w->dim->x), int(w->dim->y));
}

int TMainGame::_updateGUI() {
    if (!Gui) return 0;
    for (auto& w : Gui->_listaObiektow) {
        if (!w) continue;
        if (isBarButton(w)) {
            const float p = percentOf(slotOfName(w->_id));
            w->_a = p >= 1 ? 1 : 0;
            // Both values are set alike, so nothing is left to ease between them. A charge of 0.5
            // with guiAlpha 1 and alpha 0.8 gives 0.4.
            w->_alpha = w->_dAlpha = p * guiAlpha * alpha;
        } else {
            w->_alpha = w->_dAlpha = guiAlpha * alpha;
        }
    }
    Gui->update();
    return 0;
}

void TMainGame::_updateBonusObw() {
    bonusOA = easeToward(bonusOA, dBonusOA, 0.05f, delta);
    // Swaps the target between 0 and 1 each time it is reached, which keeps the ring pulsing for
    // as long as this is called.
    if (bonusOA == dBonusOA) dBonusOA = dBonusOA == 0 ? 1.0f : 0.0f;
}

int TMainGame::_drawGUI() {
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(1);
    plat::setColor(255, 255, 255);
    if (Gui) Gui->setGuiAlpha(alpha * guiAlpha);
    _drawPanele();
    _drawTime();
    _drawMatchType();
    if (!Gui) return 0;

    // Glows of the slots whose flash runs: two crossed layers one way, a
    // smaller pair the other.
    int k = 0;
    for (auto& w : Gui->_listaObiektow) {
        if (!isBarButton(w)) continue;
        // The slot is the button's place among the bar buttons, not the digit in its name, so the
        // list must hold them in slot order. Counting before the skips below keeps later buttons
        // on their own slots.
        ++k;
        auto* s = slot(k);
        if (!s || s->alpha <= 0 || !w->dim) continue;
        const float x = w->dim->x, y = w->dim->y;
        plat::setBlend(plat::Blend::Light);
        plat::setAlpha(s->alpha);
        plat::setScale(1, 1);
        if (TChip::poswiata[0]) {
            plat::setRotation(s->rot);
            plat::drawImage(TChip::poswiata[0], x, y);
        }
        if (TChip::poswiata[1]) {
            plat::setRotation(s->rot + 90);
            plat::drawImage(TChip::poswiata[1], x, y);
        }
        plat::setScale(0.7f, 0.7f);
        if (TChip::poswiata[0]) {
            plat::setRotation(-s->rot);
            plat::drawImage(TChip::poswiata[0], x, y);
        }
        if (TChip::poswiata[1]) {
            // Keeps the second layer 90 degrees from the first while both turn backwards: a rot of
            // 30 gives -30 and 60.
            plat::setRotation(90 - s->rot);
            plat::drawImage(TChip::poswiata[1], x, y);
        }
    }
    // The glows leave light blending, a turn and a 0.7 scale behind; the widgets drawn next must
    // not inherit them.
    plat::setBlend(plat::Blend::Alpha);
    plat::setRotation(0);
    plat::setScale(1, 1);

    // Counts bar buttons from 0 and picks the icon by place, while the charge and gauge below go
    // by the digit in the name.
    int m = 0;
    for (auto& w : Gui->_listaObiektow) {
        if (!w) continue;
        if (!isBarButton(w)) {
            plat::setRotation(0);
            plat::setScale(1, 1);
            w->draw(0, 0);
            continue;
        }
        const int ks = slotOfName(w->_id);
        const float p = percentOf(ks);
        auto* s = slot(ks);
        const bool open = s && s->odkryty;
        const float f = p == 1 ? 1.0f : 0.3f;
        // The gauge is drawn before the button, so it lies underneath. hasKind() guards the table
        // entry read for its colour.
        if (p < 1 && open && hasKind(ks))
            if (auto b = std::dynamic_pointer_cast<TButton>(w)) {
                b->drawAsPowerUp(p, TPowerUp::res[size_t(ks - 1)]->rgb, guiAlpha, p);
                plat::setRotation(0);
                plat::setScale(1, 1);
            }
        // Replaces the opacity _updateGUI() set: at a charge of 0.6, with guiAlpha and alpha at 1,
        // the button is drawn at 0.3 instead of 0.6.
        w->_alpha = w->_dAlpha = guiAlpha * alpha * f;
        w->draw(0, 0);
        const float x = w->dim ? w->dim->x : 0, y = w->dim ? w->dim->y : 0;
        auto* sm = slot(m + 1);
        plat::setColor(255, 255, 255);
        plat::setBlend(plat::Blend::Alpha);
        plat::setScale(1, 1);
        plat::setAlpha(guiAlpha);
        if (sm && sm->odkryty && hasKind(m + 1)) {
            if (powerUpPodklad) plat::drawImage(powerUpPodklad, x + 25, y + 25);
            plat::setScale(0.7f, 0.7f);
            if (auto& g = TPowerUp::res[size_t(m)]->gfx) plat::drawImage(g, x + 25, y + 25, 0);
            plat::setScale(1, 1);
        } else if (wstazka) {
            plat::drawImage(wstazka, x, y);
        }
        ++m;
    }
    return 0;
}

void TMainGame::_drawBonusObwodka() {
    const char* id = nullptr;
    // The tryb numbers are not slot numbers: 2 rings bonus_6 and 4 rings bonus_5. Another value
    // draws no ring. _drawBonusImg() switches on the same numbers, so a new tool needs a case in
    // both.
    switch (tryb) {
    case 1: id = "bonus_1"; break;
    case 3: id = "bonus_2"; break;
    case 4: id = "bonus_5"; break;
    case 2: id = "bonus_6"; break;
    default: return;
    }
    auto w = Gui ? Gui->getItem(id) : nullptr;
    if (w && w->dim) _drawDirBonusObwodka(*w->dim);
}

void TMainGame::_drawDirBonusObwodka(const TDim& box) {
    if (!bonusObw) return;
    const float s = game::sinDeg(90 * bonusOA);
    plat::setBlend(plat::Blend::Light);
    plat::setAlpha(s);
    plat::setColor(255, 255, 255);
    plat::setRotation(0);
    // The ring grows from 0.95 to 1.05 as it brightens; halfway, at bonusOA 0.5, s is about 0.71
    // and the scale about 1.02.
    plat::setScale(0.95f + 0.1f * s, 0.95f + 0.1f * s);
    plat::drawImage(bonusObw, box.x, box.y);
    plat::setScale(1, 1);
    plat::setBlend(plat::Blend::Alpha);
}

void TMainGame::_drawBonusImg() {
    switch (tryb) {
    case 1: _drawBonusIMGDir(imgMlotek); break;
    case 3: _drawBonusIMGDir(imgNozyce); break;
    case 4: _drawBonusIMGDir(imgRozczka); break;
    case 2: _drawBonusIMGDir(imgIgla); break;
    default: _drawMouse(); break;
    }
}

void TMainGame::_drawBonusIMGDir(const plat::ImageRef& image) {
    // The ordinary pointer is drawn only from the default case above, so with a tool armed and no
    // picture neither appears.
    if (!image) return;
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::drawImage(image, float(mouse.x), float(mouse.y));
}
