/*
 * Shows the closing credits by reusing the TCredits loop and line drawing, with the picture, text
 * and fonts loaded here and its own background under the lines.
 */
#include "story/endofgame.h"

#include "app/folders.h"
#include "core/fontcache.h"
#include "story/pies.h"
#include "story/respaths.h"

#include <iostream>

TEndOfGame endOfGame;

int TEndOfGame::setup() {
    img = plat::loadImage(bdir + res::END_BACK);
    font1 = FMLoadImageFont(bdir + res::END_FONT, 26);
    font2 = FMLoadImageFont(bdir + res::END_FONT, 42);
    font3 = FMLoadImageFont(bdir + res::END_FONT, 60);
    // The fonts have to be loaded by now, since the lines are built with all three.
    lista = makeCreditLines(loadTxtFile(bdir + res::END_TXT), font1, font2, font3);
    return 0;
}

int TEndOfGame::_drawBack() {
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    if (img) plat::drawImage(img, 0, 0);
    return 0;
}

int TEndOfGame::draw() {
    // Picture first, or it would cover the lines.
    _drawBack();
    _drawCredits();
    return 0;
}

int TEndOfGame::mainLoop() {
    ++runs;
    TCredits::mainLoop();
    std::cout << "End credits: " << shownFrames << " frames" << std::endl;
    return 0;
}
