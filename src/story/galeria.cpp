/*
 * Shows the dogs as pinned cards, opens a finished one on a click and can play the reveal of a new
 * one, until the player picks play or menu. mainLoop() prepares the screen and repeats frame()
 * until wynik holds an answer and the closing fade has ended. The dogs and the finished list come
 * through two callbacks, asked anew at each use. During a reveal _updateNewDog() raises newDogA
 * and _drawDog() blends the picture in by it; at the end the dog joins the finished list and the
 * profile's note of an owed reveal is cleared and saved.
 */
#include "story/galeria.h"

#include "app/folders.h"
#include "app/frame.h"
#include "app/loading.h"
#include "effects/particles.h"
#include "gui/mouse.h"
#include "story/respaths.h"
#include "story/ubieranie.h"
#include "profiles/manager.h"

#include <algorithm>
#include <cmath>
#include <iostream>

TGaleria galeria;

namespace {

void plainState() {
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
}

}  // namespace

// Looked up at each call and not stored, so a change of profile is followed. With no profile the
// list is null and no dog counts as finished.
TGaleria::TGaleria() {
    dogs = []() -> const std::vector<TPiesRef>& { return ubieranie.dogsList; };
    finished = []() -> std::vector<TDogRef>* {
        return profileManager.profile ? &profileManager.profile->bylyPsy : nullptr;
    };
}

int TGaleria::setup() {
    back = plat::loadImage(bdir + res::GALLERY_BACK);
    szarfa = plat::loadImage(bdir + res::GALLERY_SASH);
    szpilka[0] = plat::loadImage(bdir + res::GALLERY_PINS[0]);
    szpilka[1] = plat::loadImage(bdir + res::GALLERY_PINS[1]);
    ramka = plat::loadImage(bdir + res::GALLERY_FRAME);
    // The handle is the image point that lands on the dog's position, and the tilt turns the image
    // around it.
    if (szpilka[0]) plat::setImageHandle(szpilka[0], 34, 28);
    if (szpilka[1]) plat::setImageHandle(szpilka[1], 0, 32);
    if (ramka) plat::setImageHandle(ramka, 68, 20);
    Gui = loadGui(bdir + res::GALLERY_GUI);
    if (auto menu = Gui ? Gui->getItem("menu") : nullptr) menu->setKey(plat::key::Escape);
    rotations.clear();
    // Tilts are drawn once here; drawing them per frame would make the pins shake.
    for (int k = 0; k < PINS; ++k) rotations.push_back(plat::rand(-20, 20));
    return 0;
}

// Wraps round when there are more dogs than tilts, and gives 0 before setup().
int TGaleria::pinRotation(size_t k) const { return rotations.empty() ? 0 : rotations[k % rotations.size()]; }

// Matches by shared pointer, not by id: a second record of the same dog wouldn't count.
bool TGaleria::isFinished(const TPiesRef& dog) {
    auto* list = finished ? finished() : nullptr;
    return list && std::find(list->begin(), list->end(), std::static_pointer_cast<TDogRecord>(dog)) != list->end();
}

// ---------------------------------------------------------------- preparing

int TGaleria::_prepareSelf(int s) {
    // A press meant for the screen before is no press on a dog or a button.
    freshInput();
    pressedDog = nullptr;
    special = s;
    // frame() takes fade and dFade both at 1 as the end. The screen opens with fade at 1, so a
    // dFade left from the last visit would close it at once.
    dFade = 0;
    fade = 1;
    alpha = 0;
    dAlpha = 1;
    newDogA = 0;
    saidReady = false;
    wynik.clear();
    // The Gui outlives a visit, so both cases set PLAY in full; otherwise the grey of a special
    // visit would stay.
    if (auto play = Gui ? Gui->getItem("PLAY") : nullptr) {
        if (special == 1) {
            play->setState(1, 0);
            play->setRGB(200, 200, 200);
        } else {
            play->setState(1, 1);
            play->setRGB(247, 222, 113);
        }
    }
    return 0;
}

// A newDog set before the call wins over the one the profile still owes.
int TGaleria::prepare(int s) {
    _prepareSelf(s);
    // A reveal the player's profile still owes: the program ended before
    // it was done (or the gallery was left before).
    if (auto* p = profileManager.profile.get(); p && p->revealDog != 0 && !newDog)
        for (const auto& d : dogs())
            if (d->id == p->revealDog) newDog = d;
    return 0;
}

// ---------------------------------------------------------------- update

TPiesRef TGaleria::dogAt(int x, int y) {
    // A button over a card is the button's: a press there never opens a dog.
    if (Gui)
        for (const auto& w : Gui->_listaObiektow)
            if (w && w->_v != 0 && w->_a != 0 && w->holds(float(x), float(y), 0, 0)) return nullptr;
    plat::Placement at;
    at.x = float(x);
    at.y = float(y);
    TPiesRef hit;
    // Colliding with the turned picture makes a tilted card react where it is drawn. The loop goes
    // on after a hit: later dogs are drawn over earlier ones, so the last hit is the top one.
    for (const auto& d : dogs()) {
        if (isFinished(d) && d->odkryty && point && d->imgXY) {
            plat::Placement pic;
            pic.x = std::trunc(d->imgXY->x);
            pic.y = std::trunc(d->imgXY->y);
            pic.rotation = float(d->rot);
            if (plat::imagesCollide(d->odkryty, pic, point, at)) hit = d;
        }
    }
    return hit;
}

int TGaleria::_updateDogs() {
    // A button under the mouse takes the hover, so the card behind it doesn't react.
    overDog = Gui && !Gui->_over.empty() ? nullptr : dogAt(mouse.x, mouse.y);
    for (const auto& d : dogs()) d->update(d == overDog);
    // A card opens as a button does: on the release over it of the press
    // made on it, each where it was made, while the gallery was up.
    for (const TInputEvent& e : mouse.events) {
        if (e.press(1)) {
            pressedDog = live.made(e) ? dogAt(e.x, e.y) : nullptr;
        } else if (e.release(1)) {
            const TPiesRef d = pressedDog;
            // Cleared before the checks, so one press opens one card at most.
            pressedDog = nullptr;
            if (d && d == dogAt(e.x, e.y) && showDog && wynik.empty()) {
                showDog(d);
                break;
            }
        }
    }
    return 0;
}

int TGaleria::_updateNewDog() {
    // Waits until the opening fade is over, so the reveal isn't spent in the dark.
    if (!newDog || fade != 0) return 0;
    if (plat::millisecs() > newDogTime) {
        newDogTime = plat::millisecs() + 25;
        const int x = int(newDog->imgXY ? newDog->imgXY->x : 0), y = int(newDog->imgXY ? newDog->imgXY->y : 0);
        for (int k = 0; k < 5; ++k)
            createShowDogParticle(plat::rand(x - 68, x + 68), plat::rand(y - 25, y + 120), plat::rand(0, 25));
    }
    // At 0.005 per reference frame the reveal takes about 200 of them.
    newDogA += 0.005f * delta;
    if (newDogA > 1) {
        if (auto* list = finished ? finished() : nullptr; list && !isFinished(newDog)) list->push_back(newDog);
        // Done: on disk, so a later start does not show it again.
        if (auto* p = profileManager.profile.get(); p && p->revealDog == newDog->id) {
            p->revealDog = 0;
            p->save();
        }
        newDogA = 1;
        newDog = nullptr;
    }
    return 0;
}

// The order matters: _updateDogs() reads the button under the mouse from Gui, and _updateNewDog()
// tests fade.
int TGaleria::update() {
    _updateSystem(0);
    _updateGui();
    _updateFade();
    _updateDogs();
    _updateNewDog();
    _updateParticles();
    _updateAlpha();
    return 0;
}

// ---------------------------------------------------------------- drawing

int TGaleria::_drawBack() {
    plainState();
    plat::setAlpha(1);
    if (back) plat::drawImage(back, 0, 0);
    return 0;
}

int TGaleria::_drawDog(const TPiesRef& d, bool unlocked) {
    if (!d->imgXY) return 0;
    const float x = d->imgXY->x, y = d->imgXY->y;
    plat::setRotation(float(d->rot));
    auto put = [&](const plat::ImageRef& img, float a) {
        if (!img || a <= 0) return;
        plat::setAlpha(a);
        plat::drawImage(img, x, y);
    };
    // A dog being revealed takes the other branch even when it is already on the finished list, so
    // its picture still fades in over the card.
    if (unlocked && d != newDog) {
        put(d->odkryty, 1);
        put(ramka, d->a);
    } else {
        put(d->kartka, 1);
        if (d == newDog) {
            put(d->odkryty, newDogA);
            put(ramka, d->a);
        }
    }
    plat::setRotation(0);
    return 0;
}

int TGaleria::_drawDogs() {
    plainState();
    plat::setAlpha(1);
    const auto& list = dogs();
    for (const auto& d : list) _drawDog(d, isFinished(d));
    plat::setAlpha(1);
    // Pins get a pass of their own, so no card covers a neighbour's pin.
    for (size_t k = 0; k < list.size(); ++k) {
        const auto& d = list[k];
        if (!d->imgXY) continue;
        const auto& pin = szpilka[d->imgXY->x >= 512 ? 1 : 0];
        if (!pin) continue;
        plat::setRotation(float(pinRotation(k)));
        plat::drawImage(pin, d->imgXY->x, d->imgXY->y);
    }
    plat::setRotation(0);
    return 0;
}

int TGaleria::_drawPanel() {
    plainState();
    if (!szarfa) return 0;
    // A quarter sine makes the sash slide in fast and settle gently: alpha 0.5 gives s = 0.707, so
    // a sash 200 wide has its left edge at 1024 - 141 = 883.
    const float s = float(std::sin(90.0 * double(alpha) * 3.14159265358979323846 / 180.0));
    plat::setAlpha(s);
    plat::drawImage(szarfa, 1024 - float(szarfa->width) * s, 0);
    plat::setAlpha(1);
    return 0;
}

int TGaleria::draw() {
    _drawBack();
    _drawDogs();
    _drawPanel();
    _drawGui();
    _drawParticles();
    _drawFade();
    return 0;
}

bool TGaleria::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    if (live.now() && !saidReady && wynik.empty()) {
        // For the end-to-end tests: the buttons show whole from this frame on.
        saidReady = true;
        plat::sayOnceShown("Gallery ready");
    }
    // The first answer stands: once leaving, the gallery takes nothing.
    const bool asked = wynik.empty();
    if (wynik.empty() && Gui && Gui->clickedItem("play")) {
        dFade = 1;
        wynik = "UBIERANIE";
    } else if (wynik.empty() && Gui && Gui->clickedItem("menu")) {
        dFade = 1;
        wynik = "MAIN-MENU";
    }
    if (asked && !wynik.empty()) {
        std::cout << "Gallery answer: " << wynik << std::endl;
        // A double click's second press is not for the screen that follows.
        plat::openedOrClosedByClick();
    }
    // Both are needed: fade alone is also 1 when the screen opens.
    return fade == 1 && dFade == 1;
}

std::string TGaleria::mainLoop(int s) {
    TTakesEscape esc;   // Escape is the menu button's
    prepare(s);
    std::cout << "Gallery: " << dogs().size() << " dogs" << (newDog ? ", one revealed" : "") << std::endl;
    while (!frame()) {
    }
    // A reveal cut short is dropped here. If the profile owes it, revealDog is still set and
    // prepare() starts it again next time.
    newDog = nullptr;
    return wynik;
}
