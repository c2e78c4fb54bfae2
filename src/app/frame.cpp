#include "app/frame.h"

#include "app/aspect.h"
#include "app/control.h"
#include "app/options.h"
#include "app/soundlink.h"
#include "core/timing.h"
#include "gui/mouse.h"
#include "platform/text.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

int cheatsMode = 0;
int screenTakesEscape = 0;
plat::FontRef pauseFont;
std::string pauseTxt;
void (*pausePassHook)() = nullptr;
void (*frameFlipHook)() = nullptr;

namespace {
plat::FontRef _actFont;
constexpr int kPauseWaitMs = 100;   // how late an end signal may be noticed
}

void endOnCloseRequest() {
    // The close box is looked for among the events not yet read too: a
    // step that shows no frame reads none.
    if (plat::endSignalled() != 0 || plat::appTerminate() || plat::closeRequestWaiting()) plat::exitProgram(0);
}

int _updateSystem(int specMode) {
    if (_updateSystemAsking(specMode, true)) plat::exitProgram(0);
    return 0;
}

bool _updateSystemAsking(int specMode, bool escapeQuits) {
    deltaUpdate();
    if (specMode != 0) mouse.updateSpec();
    else mouse.update();
    shellSoundUpdate();
    bool quit = escapeQuits && cheatsMode != 0 && screenTakesEscape == 0 && plat::keyHit(plat::key::Escape) > 0;
    if (plat::appTerminate()) quit = true;
    if (plat::keyDown(plat::key::LAlt) && plat::keyHit(plat::key::F4) > 0) quit = true;
    return quit;
}

void freshInput() {
    plat::flushMouse();
    plat::flushKeys();
    mouse.clear();
    plat::openedOrClosedByClick();
}

int myFlip(int noPause) {
    mouse.draw();
    if (noPause == 0) flipOrPause();
    else {
        plat::flip(-1);
        if (frameFlipHook) frameFlipHook();
    }
    AspectCls();
    return 0;
}

void flipOrPause() {
    // Lines about this frame wait through the pause screen and the frame
    // flipped on leaving it: they come with the next one the screen draws.
    std::vector<std::string> held;
    if (plat::appSuspended()) {
        held = plat::takeUnshown();
        pauseGame();
    }
    plat::flip(-1);
    for (const auto& line : held) plat::sayOnceShown(line);
    if (frameFlipHook) frameFlipHook();
}

int myFlip1() {
    mouse.draw();
    plat::flip(-1);
    AspectCls();
    return 0;
}

int myFlip2() {
    plat::flip(-1);
    AspectCls();
    return 0;
}

plat::ImageRef pauseSnapshot() {
    // The game area only, in real pixels: with letterbox bars in the grab the
    // picture would be squeezed into the 1024x768 screen and get a second set
    // of bars. Drawn back over the game area it matches the paused frame.
    const TAspectState& a = aspectState();
    const float w = a.width > 0 ? a.width : plat::virtualWidth();
    const float h = a.height > 0 ? a.height : plat::virtualHeight();
    const double kx = plat::graphicsWidth() / double(plat::virtualWidth());
    const double ky = plat::graphicsHeight() / double(plat::virtualHeight());
    const auto pm = plat::grabPixmap(int(std::lround(a.offsetX * kx)), int(std::lround(a.offsetY * ky)),
                                     int(std::lround(w * kx)), int(std::lround(h * ky)));
    if (!pm || pm->width <= 0 || pm->height <= 0) return nullptr;
    return plat::imageFromPixmap(pm, plat::IMG_FILTERED);
}

void drawPausePass(const plat::ImageRef& snap, int textWidth) {
    plat::cls();
    plat::setColor(255, 255, 255);
    plat::setScale(1, 1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(1);
    plat::setRotation(0);
    plat::setFont(pauseFont);
    if (snap) plat::drawImageRect(snap, 0, 0, 1024, 768);
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.5f);
    plat::drawRect(0, 0, 1024, 768);
    if (!pauseTxt.empty()) plat::drawText(pauseTxt, static_cast<float>(516 - textWidth / 2), 324);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    if (!pauseTxt.empty()) plat::drawText(pauseTxt, static_cast<float>(512 - textWidth / 2), 320);
}

int pauseGame() {
    shellSoundPause();
    // Its frames are none of the game's: a click made on the game just
    // before the focus went still acts on it after.
    plat::pauseFrames(true);
    // One snapshot per pause, the cursor included.
    const plat::ImageRef snap = pauseSnapshot();
    const int w = [] {
        plat::setFont(pauseFont);
        return plat::textWidth(pauseTxt);
    }();
    // Drawn into both buffers, the pause screen then only waits for the
    // window to come back (or to need drawing again): a game in the
    // background costs next to nothing. A close (a taskbar's Close, the
    // close box clicked behind another window) ends it here, as on any frame.
    int drawn = 0;
    do {
        if (drawn >= 2 && !plat::windowExposed()) {
            plat::waitSystem(kPauseWaitMs);
        } else {
            ++drawn;
            drawPausePass(snap, w);
            myFlip2();
            if (drawn == 1) std::cout << "Paused in the background" << std::endl;
        }
        if (pausePassHook) pausePassHook();
        deltaUpdate();
        endOnCloseRequest();
    } while (plat::appSuspended());
    plat::pauseFrames(false);
    std::cout << "Back from the background" << std::endl;
    shellSoundResume();
    return 0;
}

int _drawMouse() {
    mouse.draw();
    return 0;
}

int _drawGlobalDebugInfo() {
    if (options.debugMode == 0) return 0;
    plat::setColor(255, 255, 255);
    plat::setScale(1, 1);
    plat::setAlpha(1);
    plat::setRotation(0);
    plat::drawText("GAME TYPE : " + Control::GAME_TYPE, 10, 30);
    const int nr = Control::quest ? Control::quest->nrLevelu() : 0;
    plat::drawText("LEVEL = " + plat::text::fromInt(nr), 10, 40);
    return 0;
}

int mySetImageFont(const plat::FontRef& newFont) {
    _actFont = newFont;
    return 0;
}

int myDrawText(const std::string& shownText, int x, int y) {
    if (!_actFont) return 0;
    plat::setFont(_actFont);
    plat::drawText(shownText, static_cast<float>(x), static_cast<float>(y));
    return 0;
}

int myTextWidth(const std::string& shownText) {
    if (!_actFont) return 0;
    plat::setFont(_actFont);
    return plat::textWidth(shownText);
}

int myTextHeight(const std::string& shownText) {
    if (!_actFont) return 0;
    plat::setFont(_actFont);
    return plat::textHeight(shownText);
}
