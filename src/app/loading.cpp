#include "app/loading.h"

#include "app/folders.h"
#include "app/respaths.h"
#include "app/frame.h"
#include "app/options.h"
#include "core/fontcache.h"
#include "core/txtfile.h"
#include "core/zcm.h"
#include "sound/globalsnd.h"

#include <cmath>
#include <iostream>

std::shared_ptr<TLoadingScreen> loading;
TThemeRef windowTheme;
TThemeRef windowTheme2;
plat::ImageRef point;
TLoadingHooks TLoadingScreen::hooks;

namespace {

// A theme file that is not there would only raise a message box per missing
// picture before the first frame; one line says it instead.
TThemeRef loadWindowTheme(const std::string& name, const std::string& path) {
    if (plat::fileType(path) != 1) {
        std::cout << "Window theme missing: " << path << std::endl;
        return nullptr;
    }
    return loadGuiTheme(name, path, nullptr);
}

}  // namespace

TLoadingScreen::TLoadingScreen() {
    back = loadImage2(bdir + res::LOADING_BACK);
    dog = loadImage2(bdir + res::LOADING_DOG);
    txt = readTxtData(loadTxtFile(bdir + res::LOADING_TXT), 1);
    auto catalogue = loadZCMFile(bdir + res::SOUND_CATALOGUE);
    const int sounds = static_cast<int>(catalogue->getFloat("globalSnd::sounds", 0));
    const int musics = static_cast<int>(catalogue->getFloat("globalSnd::musics", 0));
    logo = plat::loadImage(bdir + res::LOADING_LOGO_DIR + lang + res::LOADING_LOGO);
    font = FMLoadImageFont(bdir + res::MAIN_FONT, 20);
    p = 0;
    maxProgress = sounds + 34 + musics;
}

int TLoadingScreen::_drawBack() {
    plat::cls();
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(255, 255, 255);
    plat::setRotation(0);
    plat::setScale(1, 1);
    plat::setAlpha(1);
    if (back) plat::drawImage(back, 0, 0);
    if (logo) plat::drawImage(logo, 50, 20);
    plat::setFont(font);
    const int w = txt.empty() ? 0 : plat::textWidth(txt);
    const int h = w / 2;
    if (!txt.empty()) {
        plat::setColor(0, 0, 0);
        plat::setAlpha(0.5f);
        plat::drawText(txt, static_cast<float>(514 - h), 712);
        plat::setColor(247, 222, 113);
        plat::setAlpha(1);
        plat::drawText(txt, static_cast<float>(512 - h), 710);
    }
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    return 0;
}

float TLoadingScreen::fill() const {
    const float f = maxProgress > 0 ? static_cast<float>(p) / static_cast<float>(maxProgress) : 1.0f;
    // More ticks than the catalogue promised must not draw above the picture.
    if (!(f > 0)) return 0;
    return f > 1 ? 1 : f;
}

int TLoadingScreen::_drawProgress() {
    if (!dog) return 0;
    const float f = fill();
    const int W = plat::imageWidth(dog), H = plat::imageHeight(dog);
    const int hx = W / 2, hy = H / 2;
    const float band = static_cast<float>(H) * f;
    if (band <= 0) return 0;
    const float top = static_cast<float>(H) - band;   // first picture row shown
    plat::drawSubImageRect(dog, static_cast<float>(515 - hx), static_cast<float>(404 - hy) + top,
                           static_cast<float>(W), band, 0, top, static_cast<float>(W), band);
    return 0;
}

int TLoadingScreen::visibleRows() const {
    return dog ? static_cast<int>(std::lround(static_cast<float>(plat::imageHeight(dog)) * fill())) : 0;
}

int TLoadingScreen::draw() {
    const int64_t start = plat::realMillisecs();
    shownRows_ = visibleRows();
    _drawBack();
    _drawProgress();
    if (_shootNext && !shotPath.empty()) {
        _shootNext = false;
        if (auto pm = plat::grabPixmap()) plat::savePixmapPNG(*pm, shotPath);
    }
    // For whoever watches the output: the loading is on screen.
    if (!toldShown_) plat::sayOnceShown("Loading screen shown");
    toldShown_ = true;
    myFlip2();
    shownAt_ = plat::realMillisecs();
    frameCost_ = shownAt_ - start;
    // A close or a logout seen by this frame ends the game now, inside a
    // step too (the sounds tick one by one); the players' list is not
    // counted as loaded yet, so not saved.
    endOnCloseRequest();
    return 0;
}

int TLoadingScreen::drawWait() {
    plat::sayOnceShown("Wait frame shown");
    _drawBack();
    _drawProgress();
    myFlip2();
    endOnCloseRequest();
    return 0;
}

bool TLoadingScreen::frameWanted() const {
    if (shownRows_ < 0) return true;
    if (visibleRows() == shownRows_ || !plat::frameDue()) return false;
    // A slow display must not hold up the loading: between two frames the
    // loading works at least as long as the last frame took to draw and
    // show, so the wait is at most twice the work at any frame rate.
    return plat::realMillisecs() - shownAt_ >= frameCost_;
}

int TLoadingScreen::progress() {
    ++p;
    // A close or a logout ends the loading at the next tick, shown or not:
    // a step may tick for many frames' time between two frames shown.
    endOnCloseRequest();
    // The first tick always shows, and PART5 ends on a full frame.
    if (frameWanted()) draw();
    return 0;
}

void TLoadingScreen::call(const std::function<void()>& hook, bool tick) {
    if (hook) hook();
    if (tick) progress();
    // A step that shows no frame still ends on a close or a logout.
    endOnCloseRequest();
}

int TLoadingScreen::PART1() {
    windowTheme = loadWindowTheme("temat1", bdir + res::WINDOW_THEME_1);
    endOnCloseRequest();
    windowTheme2 = loadWindowTheme("temat2", bdir + res::WINDOW_THEME_2);
    progress();
    call([] { globalSnd.setup(); }, true);
    call(hooks.mainGameSetup, true);
    call(hooks.storySetup, true);
    call([] { options.setupMouse(); }, true);
    call([] { globalSnd._setupExactMusicByNR(1); }, true);
    call([] { globalSnd._setupExactMusicByNR(6); }, true);
    call(hooks.tekstySetup, true);
    return 0;
}

int TLoadingScreen::PART2() {
    call(hooks.mainMenuSetup, true);
    call(hooks.loseScreenSetup, true);
    call([] { globalSnd._setupExactMusicByNR(7); }, false);
    call(hooks.winScreenSetup, true);
    call(hooks.popUpSetup, true);
    call([] { globalSnd._setupExactMusicByNR(2); }, true);
    call(hooks.freePlaySetup, true);
    call(hooks.freePlayContinueSetup, true);
    call(hooks.questContinueSetup, true);
    call(hooks.enterTextSetup, true);
    call(hooks.loadBackGrounds, true);
    call(hooks.setupParticles, true);
    call([] { globalSnd._setupExactMusicByNR(8); }, false);
    return 0;
}

int TLoadingScreen::PART3() {
    call(hooks.showDogSetup, true);
    call(hooks.levelManagerSetup, true);
    call(hooks.profileManagerSetup, true);
    call([] { globalSnd._setupExactMusicByNR(3); }, true);
    call(hooks.modeSelectionSetup, true);
    call(hooks.setupPowerUps, true);
    return 0;
}

int TLoadingScreen::PART4() {
    call(hooks.endOfGameSetup, true);
    call([] { options.setup(); }, true);
    call([this] { setup(); }, true);
    call([] { globalSnd._setupExactMusicByNR(4); }, true);
    call(hooks.ubieranieSetup, true);
    call([] { point = plat::loadImage(bdir + res::POINT); }, true);
    return 0;
}

int TLoadingScreen::PART5() {
    call(hooks.particleSetup, true);
    call(hooks.creditsSetup, true);
    call(hooks.tutorialSetup, true);
    call([this] {
        if (!hooks.loadProfiles) return;
        hooks.loadProfiles();
        profilesLoadedHere = true;
    }, true);
    call([] { globalSnd._setupExactMusicByNR(5); }, true);
    call(hooks.puzzleGameSetup, true);
    call(hooks.setupNapisy, true);
    call(hooks.setupFireWorks, true);
    call(hooks.galeriaSetup, true);
    // The last frame, with the dog as full as it gets.
    _shootNext = true;
    if (visibleRows() != shownRows_ || !shotPath.empty()) draw();
    return 0;
}
