#include "screens/showdog.h"

#include "app/folders.h"
#include "app/frame.h"
#include "core/fontcache.h"
#include "gui/mouse.h"
#include "screens/respaths.h"
#include "screens/resultpaths.h"

#include <iostream>

TShowDog showDog;
TEkran* TShowDog::gallery = nullptr;

int TShowDog::setup() {
    font = FMLoadImageFont(bdir + res::MAIN_FONT, 30);
    img = plat::loadImage(bdir + res::SHOW_DOG_PANEL);
    if (img) plat::midHandleImage(img);
    Gui = loadGui(bdir + res::SHOW_DOG_GUI);
    if (!Gui->getItem("ok"))
        std::cout << "The dog detail layout has no \"ok\" button: Escape closes the screen" << std::endl;
    return 0;
}

int TShowDog::prepare(const TDogLookRef& d) {
    dFade = 0.5f;
    dAlpha = 1;
    dog = d;
    return 0;
}

int TShowDog::update() {
    _updateSystem(0);
    // Closed, it takes nothing more.
    if (dAlpha == 0) mouse.handOn();
    _updateFade();
    _updateAlpha();
    _updateGui();
    return 0;
}

int TShowDog::_drawBack() {
    // Covered until the card has its answer: then what is made is the gallery's.
    drawBeneath(gallery, dAlpha == 0);
    return 0;
}

int TShowDog::_drawPanel() {
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    if (img) plat::drawImage(img, 512, 384);
    if (dog) {
        plat::setFont(font);
        const int w = plat::textWidth(dog->name) / 2;
        plat::setAlpha(alpha * 0.4f);
        plat::setColor(0, 0, 0);
        plat::drawText(dog->name, static_cast<float>(512 - w + 2), 92);
        plat::setAlpha(alpha);
        plat::setColor(247, 222, 113);
        plat::drawText(dog->name, static_cast<float>(512 - w), 90);
    }
    plat::setColor(255, 255, 255);
    return 0;
}

int TShowDog::_drawDog() {
    if (!dog) return 0;
    // A dog without its costume shows as it is.
    const plat::ImageRef& pic = dog->img[1] ? dog->img[1] : dog->img[0];
    if (!pic) return 0;
    // Other screens draw the same picture from its own handle.
    const float hx = pic->handleX, hy = pic->handleY;
    plat::midHandleImage(pic);
    plat::drawImage(pic, 512, 324);
    plat::setImageHandle(pic, hx, hy);
    return 0;
}

int TShowDog::draw() {
    _drawBack();
    _drawFade();
    _drawPanel();
    _drawDog();
    _drawGui();
    _drawMouse();
    return 0;
}

bool TShowDog::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    const char* by = Gui && Gui->clickedItem("ok") ? "OK"
                     : keyHit(plat::key::Escape)   ? "Escape"
                                                   : nullptr;
    if (by && dAlpha != 0) {
        // For the end-to-end tests: what closed it.
        std::cout << "Dog card closed by " << by << std::endl;
        dAlpha = 0;
        dFade = 0;
        // What follows is the gallery's, but a double click's second press.
        answeredBack(answerBy("ok", plat::key::Escape));
    }
    return alpha == 0 && dAlpha == 0;
}

int TShowDog::mainLoop(const TDogLookRef& d) {
    prepare(d);
    // The card lies over the gallery's dogs: a double click's second press is not its OK.
    plat::openedOrClosedByClick();
    sayOnceLive("Dog card open: " + (d ? d->name : std::string()));
    while (!frame()) {
    }
    dog.reset();
    return 0;
}
