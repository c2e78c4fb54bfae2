/*
 * Shows the queued pictures one by one, using dFade as the target that fade moves to: 0 uncovers
 * the picture, 1 covers it. The next picture is taken only once both are 1. Showing empties the
 * list, so setup must run before each mainLoop.
 */
#include "app/branding.h"

#include "app/folders.h"
#include "app/respaths.h"
#include "app/frame.h"
#include "core/ownfiles.h"
#include "core/timing.h"
#include "platform/text.h"

std::shared_ptr<TBranding> branding;

int TBranding::setup() {
    imgList.clear();
    for (int n = 1; n <= 10; ++n) {
        const std::string path = bdir + res::PARTNER_PREFIX + plat::text::fromInt(n) + ".jpg";
        // A gap in the numbering is skipped, but a missing shipped picture goes on to the load so
        // that it gets reported.
        if (plat::fileType(path) == 0 && plat::shippedName(path).empty()) continue;
        // A picture that does not load is left out rather than ending the
        // splash early; one the game shipped is told, once a run.
        plat::PictureMayFail goesOn;
        if (auto img = plat::loadImage(path)) imgList.push_back(img);
        else if (!plat::shippedName(path).empty()) ownPictureMissing(path);
    }
    return 0;
}

int TBranding::getNextImg() {
    if (!imgList.empty()) {
        aktImg = imgList.front();
        imgList.erase(imgList.begin());
        dFade = 0;
        // Counted from here, so the fade-in uses part of the 1500 ms: taken at 10000, fading out
        // after 11500.
        time = plat::millisecs() + 1500;
    } else {
        // dFade stays 1 here, which lets frame report the end.
        aktImg = nullptr;
    }
    return 0;
}

int TBranding::_updateTime() {
    if (plat::millisecs() > time) dFade = 1;
    if (fade == 1.0f && dFade == 1.0f) getNextImg();
    return 0;
}

int TBranding::update() {
    deltaUpdate();
    endOnCloseRequest();
    _updateTime();
    _updateFade();
    return 0;
}

int TBranding::draw() {
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setAlpha(1);
    if (aktImg) plat::drawImage(aktImg, 0, 0);
    _drawFade();
    return 0;
}

int TBranding::prepare() {
    fade = 1;
    dFade = 0;
    _prepareDelta();
    getNextImg();
    plat::flushMouse();
    return aktImg ? 0 : 1;
}

bool TBranding::frame() {
    plat::cls();
    update();
    draw();
    // No cursor and no pause screen here; the borders are cleared as every frame's.
    myFlip2();
    // Recovers the clock at which getNextImg took the picture, so both 1500s must match.
    if (plat::mouseHit(1) > 0 && plat::millisecs() > time - 1500) dFade = 1;
    return fade == 1.0f && dFade == 1.0f && !aktImg;
}

int TBranding::mainLoop() {
    if (prepare() == 1) return 0;
    while (!frame()) {
    }
    plat::flushMouse();
    return 0;
}
