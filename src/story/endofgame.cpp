#include "story/endofgame.h"

#include "app/folders.h"
#include "app/frame.h"
#include "core/fontcache.h"
#include "core/timing.h"
#include "gui/mouse.h"
#include "story/pies.h"
#include "story/respaths.h"

TEndOfGame endOfGame;

int TEndOfGame::setup() {
    img = plat::loadImage(bdir + res::END_BACK);
    font1 = FMLoadImageFont(bdir + res::END_FONT, 26);
    font2 = FMLoadImageFont(bdir + res::END_FONT, 42);
    font3 = FMLoadImageFont(bdir + res::END_FONT, 60);
    lista = makeCreditLines(loadTxtOrEmpty(bdir + res::END_TXT), font1, font2, font3);
    return 0;
}

int TEndOfGame::prepare() {
    alpha = 0;
    dAlpha = 1;
    y = 768;
    return 0;
}

int TEndOfGame::_updateMove() {
    y -= 1 * delta;
    return 0;
}

int TEndOfGame::update() {
    _updateSystem(0);
    _updateFade();
    _updateAlpha();
    _updateMove();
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

int TEndOfGame::_drawCredits() {
    float a = y;
    for (const auto& line : lista) {
        line->draw(int(a), alpha);
        plat::setFont(line->font);
        a += float(plat::textHeight(line->txt) + 2);
    }
    // The last line has left the top: the roll starts again below the screen.
    if (a < 0) y = 800;
    return 0;
}

int TEndOfGame::draw() {
    _drawBack();
    _drawCredits();
    _drawFade();
    return 0;
}

bool TEndOfGame::frame() {
    plat::cls();
    update();
    draw();
    plat::flip(1);
    if (mouse.leftPressed || plat::keyHit(plat::key::Enter) > 0 || plat::keyHit(plat::key::Space) > 0 ||
        plat::keyHit(plat::key::Escape) > 0)
        dAlpha = 0;
    return alpha == 0 && dAlpha == 0;
}

int TEndOfGame::mainLoop() {
    ++runs;
    prepare();
    while (!frame()) {
    }
    return 0;
}
