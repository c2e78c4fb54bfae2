#include "screens/modeselection.h"

#include "app/folders.h"
#include "app/frame.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "screens/popup.h"
#include "screens/respaths.h"

#include <cmath>
#include <iostream>
#include <utility>

TQuestContinue questContinue;
TModeSelection modeSelection;
TEkran* TModeSelection::menu = nullptr;
std::function<int(const std::string&, TEkran*)> TQuestContinue::ask = [](const std::string& t, TEkran* e) {
    return yesOrNo(t, e);
};

namespace {

float sinDeg(float degrees) { return static_cast<float>(std::sin(degrees * 3.14159265358979323846 / 180.0)); }

}  // namespace

// ------------------------------------------------------- quest continuation

int TQuestContinue::setup() {
    Gui = loadGui(bdir + res::RESUME_GUI);
    const auto txt = loadTxtFile(bdir + res::RESUME_TXT);
    txtAreYouSure = readTxtData(txt, 4);
    txtDogsGoHome = readTxtData(txt, 7);
    return 0;
}

int TQuestContinue::prepare(TEkran* beneath) {
    ekran = beneath;
    wynik.clear();
    alpha = 0;
    dAlpha = 1;
    dFade = 0.5f;
    freshInput();
    saidOpen = false;
    return 0;
}

int TQuestContinue::update() {
    _updateSystem(0);
    // On the way back it takes nothing more.
    if (goesBack()) mouse.handOn();
    _updateFade();
    _updateAlpha();
    _updateGui();
    return 0;
}

int TQuestContinue::_drawBack() {
    // Covered until the way back is taken: then what is made is the menu's.
    drawBeneath(ekran, goesBack());
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(alpha);
    plat::setScale(1, 1);
    return 0;
}

int TQuestContinue::draw() {
    _drawBack();
    _drawFade();
    plat::setColor(255, 255, 255);
    _drawGui();
    return 0;
}

int TQuestContinue::goResume() {
    dAlpha = 0;
    dFade = 0;
    wynik = "RESUME";
    return 0;
}

int TQuestContinue::goExit() {
    dAlpha = 0;
    dFade = 0;
    wynik.clear();
    return 0;
}

std::string TQuestContinue::newQuestQuestion() const {
    const TProfile* p = profileManager.profile.get();
    if (p && !p->bylyPsy.empty() && !txtDogsGoHome.empty()) return txtDogsGoHome;
    return txtAreYouSure;
}

int TQuestContinue::goStartNew() {
    if (ask && ask(newQuestQuestion(), this) == 1) {
        dAlpha = 0;
        dFade = 0;
        wynik = "NEW";
    }
    return 0;
}

int TQuestContinue::_controlGUI() {
    // The first choice stands: once leaving, the dialog takes nothing.
    if (!Gui || dAlpha == 0) return 0;
    if (Gui->clickedItem("resume")) goResume();
    else if (Gui->clickedItem("new")) goStartNew();
    else if (Gui->clickedItem("exit")) goExit();
    return 0;
}

int TQuestContinue::_controlKEYBOARD() {
    const bool escape = keyHit(plat::key::Escape);
    if (escape && dAlpha != 0) goExit();
    return 0;
}

bool TQuestContinue::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    if (!saidOpen && live.now()) {
        // For the end-to-end tests: clicks from now on are taken.
        saidOpen = true;
        std::cout << "Continue question open" << std::endl;
    }
    const bool open = dAlpha != 0;
    _controlGUI();
    _controlKEYBOARD();
    // A double click's second press is not for the menu; on the way back,
    // what follows is.
    if (open && dAlpha == 0) {
        if (goesBack()) answeredBack(answerBy("exit", plat::key::Escape));
        else plat::openedOrClosedByClick();
    }
    return alpha == 0 && dAlpha == 0;
}

std::string TQuestContinue::mainLoop(TEkran* beneath) {
    prepare(beneath);
    while (!frame()) {
    }
    return wynik;
}

// ------------------------------------------------------------ mode selection

int TModeSelection::setup() {
    Gui = loadGui(bdir + res::MODE_GUI);
    img = plat::loadImage(bdir + res::MODE_PANEL);
    if (img) plat::midHandleImage(img);
    return 0;
}

int TModeSelection::prepare() {
    wynik.clear();
    alpha = 0;
    dAlpha = 0;
    fade = 0;
    dFade = 0.5f;
    state = "SHOW";
    saidReady = false;
    freshInput();
    return 0;
}

int TModeSelection::_updateState() {
    if (state == "SHOW") {
        dFade2 = 1;
        if (fade2 == 1) dAlpha = 1;
    } else if (state == "HIDE") {
        dAlpha = 0;
        if (alpha == 0) dFade2 = 0;
    }
    return 0;
}

int TModeSelection::_updateFade2() {
    fade2 = easeToward(fade2, dFade2, 0.05f, delta);
    return 0;
}

int TModeSelection::update() {
    _updateSystem(0);
    // On the way back it takes nothing more.
    if (goesBack()) mouse.handOn();
    _updateState();
    _updateFade();
    _updateFade2();
    _updateAlpha();
    _updateGui();
    return 0;
}

int TModeSelection::_drawBack() {
    // The menu is covered until the way back is taken: then what is made is its own.
    drawBeneath(menu, goesBack());
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setAlpha(1);
    plat::setColor(255, 255, 255);
    return 0;
}

int TModeSelection::_drawPanel() {
    const float s = sinDeg(90 * fade2);
    plat::setColor(255, 255, 255);
    plat::setRotation(360 * s);
    plat::setAlpha(s);
    plat::setScale(s, s);
    if (img) plat::drawImage(img, 512, 384);
    plat::setRotation(0);
    plat::setScale(1, 1);
    return 0;
}

int TModeSelection::draw() {
    _drawBack();
    _drawFade();
    _drawPanel();
    _drawGui();
    return 0;
}

bool TModeSelection::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    const bool open = state != "HIDE";
    if (live.now() && !saidReady) {
        // For the end-to-end tests: the modes take clicks from now on.
        saidReady = true;
        std::cout << "Mode selection ready" << std::endl;
    }
    if (dAlpha == 1 && Gui) {
        if (Gui->clickedItem("timed")) {
            wynik = "TIMED";
            state = "HIDE";
            dFade = 0;
        } else if (Gui->clickedItem("relaxed")) {
            wynik = "RELAXED";
            state = "HIDE";
            dFade = 0;
        }
        // The answer counts now: an end while the box flies out keeps it.
        if (!wynik.empty() && answered) std::exchange(answered, nullptr)(wynik);
    }
    // The way back, by its button or Escape: no mode, and the main menu
    // stays as it was.
    const bool escape = keyHit(plat::key::Escape);
    const bool backClicked = state == "SHOW" && dAlpha == 1 && Gui && Gui->clickedItem("back");
    if (state == "SHOW" && (backClicked || escape)) {
        wynik.clear();
        state = "HIDE";
        dFade = 0;
    }
    // A double click's second press is not for the menu; on the way back,
    // what follows is.
    if (open && state == "HIDE") {
        if (goesBack()) answeredBack(answerBy("back", plat::key::Escape));
        else plat::openedOrClosedByClick();
    }
    return dFade2 == 0 && fade2 == 0;
}

std::string TModeSelection::mainloop(std::function<void(const std::string& mode)> onAnswer) {
    TTakesEscape esc;
    prepare();
    answered = std::move(onAnswer);
    while (!frame()) {
    }
    answered = nullptr;
    return wynik;
}
