/*
 * Runs two modal screens drawn over the screen that opens them. Each mainLoop prepares once, then
 * repeats frames (update, draw, flip, controls) until frame() returns true, and hands back wynik.
 * The free-play screen leaves by fading: goMenu() starts the fade-out and the loop ends when it is
 * done. The continue dialog leaves at once on _exit, which choose() sets along with the answer.
 */
#include "screens/freeplay.h"

#include "app/frame.h"
#include "gui/mouse.h"

TFreePlay freePlay;
TFreePlayContinue freePlayContinue;

namespace {

// Leftover presses are dropped from the platform and from mouse alike, so the click that opened a
// screen is not taken for a choice on it.
void flushInput() {
    plat::flushMouse();
    plat::flushKeys();
    mouse.clear();
}

void drawUnder(TEkran* e, float alpha) {
    TEkran::drawBeneath(e);
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
}

}  // namespace

// ---------------------------------------------------------------- free play

int TFreePlay::setup() { return 0; }

int TFreePlay::prepare(TEkran* beneath) {
    ekran = beneath;
    wynik.clear();
    alpha = 0;
    dAlpha = 1;
    flushInput();
    return 0;
}

int TFreePlay::update() {
    _updateSystem(0);
    _updateAlpha();
    _updateGui();
    return 0;
}

int TFreePlay::draw() {
    noteShown();
    drawUnder(ekran, alpha);
    if (img) plat::drawImage(img, 100, 50);
    _drawGui();
    return 0;
}

int TFreePlay::goMenu() {
    dAlpha = 0;
    wynik.clear();
    return 0;
}

int TFreePlay::_controlGUI() {
    if (Gui && Gui->clickedItem("MENU")) goMenu();
    return 0;
}

bool TFreePlay::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    _controlGUI();
    // Without a layout there is no button to leave by: it does not wait.
    if (!Gui) goMenu();
    // alpha is 0 on entry too; dAlpha, set to 1 by prepare() and to 0 by goMenu(), tells the end
    // of the fade-out from the start.
    return alpha == 0 && dAlpha == 0;
}

std::string TFreePlay::mainLoop(TEkran* beneath) {
    prepare(beneath);
    while (!frame()) {
    }
    return wynik;
}

// ------------------------------------------------------ free-play continue

int TFreePlayContinue::setup() { return 0; }

int TFreePlayContinue::prepare(TEkran* beneath) {
    ekran = beneath;
    wynik.clear();
    // Opaque from the first frame: update() here makes no _updateAlpha() call to raise it.
    alpha = 1;
    dAlpha = 1;
    _exit = 0;
    flushInput();
    return 0;
}

int TFreePlayContinue::update() {
    _updateSystem(0);
    _updateGui();
    return 0;
}

int TFreePlayContinue::draw() {
    noteShown();
    drawUnder(ekran, alpha);
    _drawGui();
    return 0;
}

int TFreePlayContinue::choose(const std::string& result) {
    wynik = result;
    _exit = 1;
    return 0;
}

int TFreePlayContinue::_controlGUI() {
    if (!Gui) return 0;
    if (Gui->clickedItem("resume")) choose("RESUME");
    if (Gui->clickedItem("new")) choose("NEW");
    if (Gui->clickedItem("exit")) choose("");
    return 0;
}

int TFreePlayContinue::_controlKEYBOARD() {
    if (keyHit(plat::key::Escape)) choose("");
    return 0;
}

bool TFreePlayContinue::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    _controlGUI();
    // Read after the buttons, so Escape in the same frame as a click on "new" replaces "NEW" with
    // "".
    _controlKEYBOARD();
    return _exit != 0;
}

std::string TFreePlayContinue::mainLoop(TEkran* beneath) {
    prepare(beneath);
    while (!frame()) {
    }
    return wynik;
}
