/*
 * Runs the level-lost screen over the game and returns the player's choice. setup must have loaded
 * the layout before mainLoop, which prepares the visit and repeats frame until the panel has faded
 * out. A frame updates and draws first, then reads the buttons. A choice only fills wynik and sets
 * the targets dAlpha and dFade to 0; the screen goes on drawing until alpha reaches 0 too.
 */
#include "screens/losescreen.h"

#include "app/folders.h"
#include "app/frame.h"
#include "core/fontcache.h"
#include "core/textdraw.h"
#include "core/txtfile.h"
#include "screens/fx.h"
#include "screens/resultgame.h"
#include "screens/resultpaths.h"

#include <iostream>

TLoseScreen loseScreen;

int TLoseScreen::setup() {
    txtInfo = readTxtData(loadTxtFile(bdir + res::LOSE_TXT), 1);
    Gui = loadGui(bdir + res::LOSE_GUI);
    // One missing button is enough to switch on both keys, so the screen can still be left either
    // way.
    for (const char* id : {"RESTART", "MAINMENU"}) {
        if (Gui->getItem(id)) continue;
        keysClose = true;
        std::cout << "The lost screen's layout has no \"" << id
                  << "\" button: Enter restarts the level, Escape goes to the main menu" << std::endl;
    }
    img = plat::loadImage(bdir + res::LOSE_PANEL);
    if (img) plat::midHandleImage(img);
    font = FMLoadImageFont(bdir + res::LOSE_FONT, 36);
    return 0;
}

int TLoseScreen::prepare() {
    toExit = 0;
    alpha = 0;
    // The target also marks the state: 1 while the screen is open, 0 once a choice is made, which
    // is what frame tests.
    dAlpha = 1;
    dFade = 0.5f;
    wynik.clear();
    saidOpen = false;
    return 0;
}

int TLoseScreen::_updateBack() {
    if (resultGame) resultGame->updateFromOtherScreen();
    return 0;
}

int TLoseScreen::update() {
    _updateSystem(0);
    _updateBack();
    _updateAlpha();
    _updateFade();
    // Effects started on the board before the loss play on.
    resultfx::updateEmitters();
    resultfx::updateParticles();
    _updateGui();
    return 0;
}

int TLoseScreen::_drawBack() {
    if (resultGame) resultGame->draw();
    // The game's draw may leave its own colour, scale and rotation set, so they are put back
    // before the fade and the panel.
    plat::setColor(255, 255, 255);
    plat::setScale(1, 1);
    plat::setRotation(0);
    _drawFade();
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    plat::setBlend(plat::Blend::Alpha);
    if (img) plat::drawImage(img, 512, 370);
    plat::setColor(247, 222, 113);
    drawSpecText(txtInfo, 360, 80, 305, "CENTER", -1, font, 1);
    return 0;
}

int TLoseScreen::draw() {
    _drawBack();
    _drawGui();
    resultfx::drawParticles();
    _drawMouse();
    return 0;
}

int TLoseScreen::goRESTART() {
    dAlpha = 0;
    dFade = 0;
    wynik = "RESTART";
    return 0;
}

int TLoseScreen::goMAIN_MENU() {
    wynik = "MAIN-MENU";
    dAlpha = 0;
    dFade = 0;
    return 0;
}

bool TLoseScreen::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    // The first choice stands: once the screen is leaving it takes nothing.
    const bool leaving = dAlpha == 0;
    if (!saidOpen && !leaving && live.now()) {
        // For the end-to-end tests: the panel is up and takes clicks.
        saidOpen = true;
        std::cout << "Lost screen open" << std::endl;
    }
    const bool enter = keyHit(plat::key::Enter);
    const bool escape = keyHit(plat::key::Escape);
    if (!leaving && Gui && Gui->clickedItem("RESTART")) goRESTART();
    else if (!leaving && Gui && Gui->clickedItem("MAINMENU")) goMAIN_MENU();
    else if (!leaving && keysClose && enter) goRESTART();
    else if (!leaving && keysClose && escape) goMAIN_MENU();
    // A double click's second press is not for the screen that follows.
    if (!leaving && dAlpha == 0) plat::openedOrClosedByClick();
    // Both are needed: alpha alone is also 0 when a visit starts, and dAlpha turns 0 at the
    // choice, while the panel is still showing.
    if (dAlpha == 0 && alpha == 0) toExit = 1;
    return toExit == 1;
}

std::string TLoseScreen::mainLoop() {
    prepare();
    while (!frame()) {
    }
    std::cout << "Lost screen left: " << wynik << std::endl;
    return wynik;
}
