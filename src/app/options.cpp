#include "app/options.h"

#include "app/aspect.h"
#include "app/control.h"
#include "app/folders.h"
#include "app/respaths.h"
#include "app/frame.h"
#include "app/soundlink.h"
#include "core/timing.h"
#include "core/zcm.h"
#include "gui/mouse.h"
#include "gui/services.h"
#include "platform/text.h"

#include <cmath>
#include <iostream>

TOptions options;
std::function<void()> TOptions::saveFailedHook;
std::function<void(TEkran*)> TOptions::tellNowHook;
std::function<void()> TOptions::lostHook;
TOptions::Links TOptions::links;
bool TOptions::cursorAvailable = true;

const char* const OPTIONS_WIDGET_IDS[] = {"ok", "on", "off", "onW", "offW", "onC", "offC",
                                          "plus1", "minus1", "plus2", "minus2", "credits",
                                          "gallery", "restart", "mainMenu"};
const int OPTIONS_WIDGET_ID_COUNT = sizeof(OPTIONS_WIDGET_IDS) / sizeof(OPTIONS_WIDGET_IDS[0]);

namespace {

// Float to int toward zero; NaN and out-of-range values give 0.
int truncToInt(float v) {
    if (!(std::fabs(v) < 2.0e9f)) return 0;
    return static_cast<int>(v);
}

void showWidget(const TGuiRef& gui, const char* id, int visible) {
    if (!gui) return;
    if (auto w = gui->getItem(id)) w->setState(visible, visible);
}

// "on" shown for 1 and "off" for 0; any other value leaves both as they are.
void showPair(const TGuiRef& gui, int value, const char* on, const char* off) {
    if (value == 1) {
        showWidget(gui, on, 1);
        showWidget(gui, off, 0);
    } else if (value == 0) {
        showWidget(gui, off, 1);
        showWidget(gui, on, 0);
    }
}

// The buttons of each switch: shown when it is on, and when it is off.
constexpr const char* kSwitches[3][2] = {{"on", "off"}, {"onW", "offW"}, {"onC", "offC"}};

}  // namespace

std::string TOptions::optionsPath() const { return myDocsFolder + "/Data/settings.dat"; }

int TOptions::setup() {
    Gui = loadGui(bdir + res::OPTIONS_GUI);
    kosc = plat::loadImage(bdir + res::OPTIONS_KNOB);
    if (kosc) plat::midHandleImage(kosc);
    pasek = plat::loadImage(bdir + res::OPTIONS_BAR);
    if (pasek) plat::setImageHandle(pasek, 0, 0);
    return 0;
}

int TOptions::setupMouse() {
    if (customCursor != 0 && cursorAvailable) {
        mouse._v = 1;
        plat::hideMouse();
    } else {
        mouse._v = 0;
        plat::showMouse();
    }
    return 0;
}

int TOptions::saveOptions() {
    auto doc = createZCMFile();
    doc->setFloat("settings::fullScreen", static_cast<float>(fullScreen), 0);
    doc->setFloat("settings::wideScreen", static_cast<float>(wideScreen), 0);
    doc->setFloat("settings::customCursor", static_cast<float>(customCursor), 0);
    doc->setFloat("settings::musicVolume", musicVol, 0);
    doc->setFloat("settings::soundVolume", soundVol, 0);
    std::string text;
    for (const auto& g : doc->_grupa->_listaGrup) text += g->save("");
    // A file that could not be read at the start is not written over: the next start reads it again.
    if (!unreadable.empty()) {
        tellUnreadable(nullptr);
        return 1;
    }
    // The copy only once the file itself is written: it stays the last good one.
    const bool saved = plat::saveText(optionsPath(), text);
    if (saved) plat::saveText(optionsPath() + ".bak", text);
    // The changes would be lost at the next start: told once, until a save works.
    if (!saved && !saveFailing) {
        std::cout << "The options were not saved" << std::endl;
        if (saveFailedHook) saveFailedHook();
    }
    saveFailing = !saved;
    return saved ? 0 : 1;
}

void TOptions::tellUnreadable(TEkran* over) {
    // Told once: the changes made this run are gone at the next start.
    if (unreadable.empty() || heldSaid) return;
    std::cout << "The options are not saved: " << optionsPath() << " or its backup cannot be read (" << unreadable
              << "); nothing is written over either this run" << std::endl;
    heldSaid = true;
    saveFailing = true;
    if (saveFailedHook) saveFailedHook();
    if (over && tellNowHook) tellNowHook(over);
}

namespace {

// The settings in one copy of the file; null when it is not there, cannot
// be read or holds no settings group. why: why it could not be read at all.
TZCMFileRef readSettings(const std::string& path, std::string& why) {
    why.clear();
    // Something other than a file in its place is there all the same: left as it is.
    if (plat::fileType(path) != 1) {
        if (plat::occupied(path)) why = plat::whyUnreadable(path);
        return nullptr;
    }
    why = plat::whyUnreadable(path);
    if (!why.empty()) return nullptr;
    ZcmUnreadableIsDamaged soft;
    // A read that fails after the check is no damage either.
    plat::ReadErrors errors;
    auto doc = loadZCMFile(path);
    why = errors.why(path);
    if (!why.empty()) return nullptr;
    if (doc->_damaged || !doc->_grupa->getGroup("settings")) return nullptr;
    return doc;
}

// Kept aside, so the save at exit does not write over what was there.
std::string keptAside(const std::string& path) {
    if (plat::fileType(path) != 1) return "";
    plat::QuietKeepAside quiet;
    return plat::keepAside(path) ? "; kept as " + plat::keptAsideAs(path) : "; it could not be kept aside";
}

}  // namespace

int TOptions::loadOptions() {
    const std::string path = optionsPath(), bak = path + ".bak";
    unreadable.clear();
    if (!plat::occupied(path) && !plat::occupied(bak)) saveOptions();
    // A copy that cannot be read now (no permission, a read error) stays as
    // it is, and neither is saved over this run: it may hold the last good
    // settings. One read and found damaged is kept aside. The file's copy
    // stands in for it, and without a good copy the defaults stand.
    std::string why;
    TZCMFileRef doc = readSettings(path, why);
    if (!doc) {
        const bool missing = plat::fileType(path) == 0 && why.empty();
        const bool damaged = !missing && why.empty();
        unreadable = why;
        const std::string what = missing ? "Options file " + path + " is missing"
                                         : "Options file " + path + " could not be read" +
                                               (why.empty() ? "" : " (" + why + ")");
        const std::string kept = missing ? "" : damaged ? keptAside(path) : ", left as it is";
        std::string bakWhy;
        doc = readSettings(bak, bakWhy);
        if (doc) {
            std::cout << what << kept << "; read from its backup " << bak << std::endl;
        } else {
            std::string copy;
            const bool bakDamaged = bakWhy.empty() && plat::fileType(bak) != 0;
            if (!bakWhy.empty()) {
                copy = "; its backup cannot be read either (" + bakWhy + "), left as it is";
                if (unreadable.empty()) unreadable = bakWhy;
            } else if (bakDamaged) {
                copy = "; its backup was damaged too" + keptAside(bak);
            }
            // Settings that were there and could not be brought back are told once.
            const bool lost = unreadable.empty() && (damaged || bakDamaged);
            std::cout << what << kept << copy << "; using the defaults" << std::endl;
            if (lost && lostHook) lostHook();
        }
    }
    if (!doc) {
        // Nothing usable on disk: keep what we have (the defaults at start-up).
    } else {
        fullScreen = truncToInt(doc->getFloat("settings::fullScreen", 0));
        wideScreen = truncToInt(doc->getFloat("settings::wideScreen", 0));
        customCursor = truncToInt(doc->getFloat("settings::customCursor", 0));
        soundVol = doc->getFloat("settings::soundVolume", 0);
        musicVol = doc->getFloat("settings::musicVolume", 0);
        if (!(musicVol >= 0.05f)) musicVol = 0;
        if (!(soundVol >= 0.05f)) soundVol = 0;
    }
    shellSetMusicVol(musicVol);
    shellSetSoundVol(soundVol);
    return 0;
}

int TOptions::openScreen() {
    // The program ends next; what it saves must open a mode on the next run.
    aspectFailureHook() = [this] {
        if (!_haveGoodMode) {
            // No mode opened yet this run: a window is the best bet next time.
            fullScreen = 0;
            return;
        }
        fullScreen = _goodFullScreen;
        if (_goodFullScreen != 0) wideScreen = _goodWideScreen;
    };
    openScreenASPECT(1024, 768, fullScreen, wideScreen);
    _haveGoodMode = true;
    _goodFullScreen = fullScreen;
    _goodWideScreen = wideScreen;
    return 0;
}

int TOptions::switchScreen() {
    fullScreen = fullScreen != 0 ? 0 : 1;
    openScreen();
    _saySwitched = true;
    return 0;
}

int TOptions::checkSoundStuff() {
    if (musicVol < 0) musicVol = 0;
    if (soundVol < 0) soundVol = 0;
    if (musicVol > 1) musicVol = 1;
    if (soundVol > 1) soundVol = 1;
    shellSetMusicVol(musicVol);
    shellSetSoundVol(soundVol);
    return 0;
}

// ------------------------------------------------------------------ screen

int TOptions::prepare(TEkran* beneath) {
    ekran = beneath;
    holdedMusic = holdedSound = 0;
    escapeAsked = false;
    for (int k = 0; k < 3; ++k) {
        switchPress[k].reset();
        switchClicked[k] = false;
    }
    dAlpha = 1;
    alpha = 0;
    dFade = 0.5f;
    fade = 0;
    wynik.clear();
    _saidReady = false;
    int restart = 0, mainMenu = 0, credits = 1, gallery = 1;
    if (beneath && beneath == links.mainGame) {
        restart = mainMenu = 1;
        credits = gallery = 0;
    } else if (beneath && beneath == links.puzzleGame) {
        mainMenu = credits = 1;
        restart = gallery = 0;
    }
    showWidget(Gui, "restart", restart);
    showWidget(Gui, "mainMenu", mainMenu);
    showWidget(Gui, "credits", credits);
    showWidget(Gui, "gallery", gallery);
    return 0;
}

bool TOptions::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    if (_saySwitched) {
        // For the end-to-end tests: a whole frame is up in the new mode.
        _saySwitched = false;
        std::cout << "Display mode: " << (fullScreen != 0 ? "full screen" : "window") << std::endl;
    }
    if (live.now() && !_saidReady) {
        _saidReady = true;
        // Before a change is made here that could not be kept, not at the
        // next change of screen: over the options as they first show.
        tellUnreadable(this);
        // For the end-to-end tests: the buttons are live from now on.
        std::cout << "Options ready" << std::endl;
    }
    if (alpha == 1.0f) _handleButtons();
    return dAlpha == 0.0f && alpha == 0.0f;
}

std::string TOptions::mainLoop(TEkran* beneath) {
    prepare(beneath);
    while (!frame()) {
    }
    saveOptions();   // on every close, changed or not
    return wynik;
}

int TOptions::_handleButtons() {
    if (escapeAsked || (Gui && Gui->clickedItem("ok"))) {
        dAlpha = 0;
        dFade = 0;
        // What follows is the screen beneath's, but a double click's second press.
        answeredBack(answerBy("ok", plat::key::Escape));
        // For the end-to-end tests: from this frame on, what is made is the screen beneath's.
        plat::sayOnceShown("Options closing");
    }
    escapeAsked = false;
    // The first button that acts decides: closing, nothing else starts.
    if (!Gui || dAlpha == 0) return 0;
    // A switch's click, by its pair or by the button now showing, turns it once.
    auto turned = [&](int k) {
        const bool byButton = Gui->clickedItem(kSwitches[k][0]) || Gui->clickedItem(kSwitches[k][1]);
        if (switchClicked[k] && !byButton) guiClickSound();
        return switchClicked[k] || byButton;
    };
    if (turned(0)) switchScreen();
    if (turned(1)) {
        wideScreen = wideScreen == 0 ? 1 : 0;
        if (fullScreen != 0) openScreen();
    }
    if (turned(2)) {
        customCursor = customCursor == 0 ? 1 : 0;
        setupMouse();
    }
    if (Gui->clickedItem("plus1")) { musicVol += 0.05f; checkSoundStuff(); }
    if (Gui->clickedItem("plus2")) { soundVol += 0.05f; checkSoundStuff(); }
    if (Gui->clickedItem("minus1")) { musicVol -= 0.05f; checkSoundStuff(); }
    if (Gui->clickedItem("minus2")) { soundVol -= 0.05f; checkSoundStuff(); }
    if (Gui->clickedItem("credits")) goCREDITS();
    if (Gui->clickedItem("restart")) goRESTART();
    if (Gui->clickedItem("MAINMENU")) goMAINMENU();
    if (Gui->clickedItem("gallery")) goGallery();
    return 0;
}

int TOptions::update() {
    _updateSystem(0);
    // Closed back to the screen beneath, it takes nothing more: what is
    // made now is that screen's (a second Escape opens it again).
    if (goesBack()) mouse.handOn();
    _updateGUIOperations();
    _updateAlpha();
    _updateFade();
    _updateGui();
    _updateSwitches();
    _updateZarowka();
    // Only an Escape made while the overlay was up closes it: a second one
    // made on the screen beneath (Escape twice) opens and leaves it open.
    if (keyHit(plat::key::Escape)) escapeAsked = true;
    return 0;
}

int TOptions::_updateSwitches() {
    for (int k = 0; k < 3; ++k) {
        const TGuiObjectRef on = Gui ? Gui->getItem(kSwitches[k][0]) : nullptr;
        const TGuiObjectRef off = Gui ? Gui->getItem(kSwitches[k][1]) : nullptr;
        auto inside = [&](int x, int y) {
            return (on && on->holds(float(x), float(y), 0, 0)) || (off && off->holds(float(x), float(y), 0, 0));
        };
        auto shown = [&](uint64_t n) { return live.on(n) && ((on && on->shownOn(n)) || (off && off->shownOn(n))); };
        const bool clicked = switchPress[k].update(mouse, inside, shown);
        // Clicks while the overlay fades are dropped, as its buttons' are.
        switchClicked[k] = clicked && alpha == 1.0f && dAlpha != 0;
    }
    return 0;
}

namespace {
// The two volume bars, as the pointer finds them (edges included).
constexpr int kBarX = 380, kBarW = 291, kBarH = 30, kMusicY = 211, kSoundY = 290;

int barAt(int x, int y) {
    if (x < kBarX || x > kBarX + kBarW) return 0;
    if (y >= kMusicY && y <= kMusicY + kBarH) return 1;
    if (y >= kSoundY && y <= kSoundY + kBarH) return 2;
    return 0;
}
}  // namespace

void TOptions::_setBar(int bar, int x, bool press) {
    // Dragged past an end, the knob stays at that end: 670 on the right,
    // where only a press on the bar's last pixel, 671, gives 1.
    const int right = press ? kBarX + kBarW : kBarX + kBarW - 1;
    const int v = x < kBarX ? kBarX : x > right ? right : x;
    const float vol = static_cast<float>(v - kBarX) / static_cast<float>(kBarW);
    if (bar == 1) {
        musicVol = vol;
        shellSetMusicVol(musicVol);
    } else if (bar == 2) {
        soundVol = vol;
        shellSetSoundVol(soundVol);
    }
}

int TOptions::_updateGUIOperations() {
    showPair(Gui, fullScreen, "on", "off");
    showPair(Gui, wideScreen, "onW", "offW");
    showPair(Gui, customCursor, "onC", "offC");

    // A bar is taken by the press made on it and follows the pointer, over
    // the other bar too, until that press is let go; a press made elsewhere
    // moves no bar. Each press and release where it was made: a quick tap
    // sets the bar where it tapped.
    int bar = holdedMusic ? 1 : holdedSound ? 2 : 0;
    bool pressedHere = false;   // the press is this update's, where the pointer still is
    for (const TInputEvent& e : mouse.events) {
        if (e.press(1)) {
            bar = live.made(e) ? barAt(e.x, e.y) : 0;
            _setBar(bar, e.x, true);
            pressedHere = e.x == mouse.x;
        } else if (e.release(1)) {
            _setBar(bar, e.x);
            bar = 0;
        }
    }
    if (!mouse.leftHolded) bar = 0;
    if (!pressedHere) _setBar(bar, mouse.x);
    holdedMusic = bar == 1 ? 1 : 0;
    holdedSound = bar == 2 ? 1 : 0;
    return 0;
}

int TOptions::_updateZarowka() {
    const bool clicked = helpPress.update(mouse, [](int px, int py) {
        return px >= 620 && px <= 660 && py >= 360 && py <= 415;
    }, [&](uint64_t n) { return live.on(n); });
    if (Gui && mouse.inRect(620, 360, 40, 55)) {
        Gui->_over = "HELP";
        if (clicked) Gui->_clicked = "HELP";
    }
    dZarAlpha = Gui && plat::text::upper(Gui->_over) == "HELP" ? 1.0f : 0.0f;
    zarAlpha = easeToward(zarAlpha, dZarAlpha, 0.05f, delta);
    return 0;
}

int TOptions::_drawBack() {
    drawBeneath(ekran, goesBack());
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    return 0;
}

int TOptions::_drawPasek(float x, float y, float per) {
    if (!pasek) return 0;
    // A hand-edited volume above 1 still draws the bar no wider than itself.
    const float p = per < 0 ? 0 : per > 1 ? 1 : per;
    const float w = static_cast<float>(plat::imageWidth(pasek)) * p;
    const float h = static_cast<float>(plat::imageHeight(pasek));
    if (w <= 0) return 0;
    plat::drawSubImageRect(pasek, x, y, w, h, 0, 0, w, h);
    return 0;
}

int TOptions::_drawBars() {
    plat::setScale(1, 1);
    plat::setAlpha(alpha);
    plat::setColor(255, 255, 255);
    plat::setRotation(0);
    _drawPasek(378, 218, musicVol);
    _drawPasek(378, 298, soundVol);
    if (kosc) {
        plat::drawImage(kosc, 380 + 291 * musicVol, 224);
        plat::drawImage(kosc, 380 + 291 * soundVol, 305);
    }
    return 0;
}

int TOptions::_drawHelp() { return 0; }

int TOptions::draw() {
    _drawBack();
    _drawFade();
    plat::setAlpha(1);
    plat::setColor(255, 255, 255);
    _drawGui();
    _drawHelp();
    _drawBars();
    _drawMouse();
    return 0;
}

int TOptions::goCREDITS() {
    if (links.credits) links.credits();
    else if (Control::screens.placeholder) Control::screens.placeholder("CREDITS");
    return 0;
}

int TOptions::goGallery() {
    if (Control::screens.galeria) Control::screens.galeria(1);
    else if (Control::screens.placeholder) Control::screens.placeholder("GALERIA");
    return 0;
}

int TOptions::goRESTART() {
    wynik = "RESTART";
    dAlpha = 0;
    dFade = 0;
    return 0;
}

int TOptions::goMAINMENU() {
    wynik = "MAIN-MENU";
    dAlpha = 0;
    dFade = 0;
    return 0;
}
