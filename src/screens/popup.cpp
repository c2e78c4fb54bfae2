#include "screens/popup.h"

#include "app/folders.h"
#include "app/frame.h"
#include "core/txtfile.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "gui/textwidget.h"
#include "profiles/respaths.h"
#include "screens/respaths.h"

#include <iostream>

TPopUp myPopUp;

int yesOrNo(const std::string& text, TEkran* beneath, bool enterSaysYes) {
    myPopUp.img = myPopUp.img1;
    myPopUp.enterSaysYes = enterSaysYes;
    return myPopUp.mainLoop(text, beneath, 1);
}

int popUp(const std::string& text, TEkran* beneath) {
    myPopUp.img = myPopUp.img2;
    myPopUp.enterSaysYes = true;
    return myPopUp.mainLoop(text, beneath, 0);
}

int TPopUp::setup() {
    Gui = loadGui(bdir + res::POPUP_GUI);
    img1 = plat::loadImage(bdir + res::POPUP_PANEL);
    if (img1) plat::midHandleImage(img1);
    img2 = plat::loadImage(bdir + res::POPUP_PANEL_INFO);
    if (img2) plat::midHandleImage(img2);
    if (auto yes = Gui ? Gui->getItemAs<TButton>("yes") : nullptr) yesCaption = yes->_txt;
    okCaption = readTxtData(loadTxtFile(bdir + res::POPUP_TXT), 7);
    if (okCaption.empty()) okCaption = yesCaption;
    return 0;
}

int TPopUp::oblicz() {
    auto t = Gui ? Gui->getItemAs<TText>("t1") : nullptr;
    if (!t) return 0;
    // An empty message takes no room (the paragraph reader counts one line).
    const int h = t->_txt.empty() ? 0 : t->countH();
    t->dim->y = static_cast<float>(384 - 30 - h / 2);
    return 0;
}

int TPopUp::prepare(const std::string& text, TEkran* beneath, int showNo) {
    txt = text;
    ekran = beneath;
    dFade = 0.5f;
    alpha = 0;
    dAlpha = 1;
    if (Gui) {
        if (auto no = Gui->getItem("no")) no->setState(showNo, showNo);
        if (auto yes = Gui->getItemAs<TButton>("yes")) yes->_txt = showNo ? yesCaption : okCaption;
        if (auto t = Gui->getItemAs<TText>("t1")) t->_txt = text;
    }
    oblicz();
    // What was made before it showed is not its: its record of the frames
    // it showed live decides. A double click's second press on what opened it is nothing.
    plat::openedOrClosedByClick();
    wynik = 0;
    answered = false;
    showsNo = showNo != 0;
    // Said with the first frame its buttons show on (keys and clicks are
    // taken from then on).
    saidOpen = "Question open: " + text;
    return 0;
}

int TPopUp::update() {
    _updateSystem(0);
    // Answered, it takes nothing more: what is made now is the screen beneath's.
    if (answered) mouse.handOn();
    _updateGui();
    _updateFade();
    _updateAlpha();
    return 0;
}

int TPopUp::draw() {
    drawBeneath(ekran, answered);
    _drawFade();
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    if (img) plat::drawImage(img, 512, 384);
    _drawGui();
    return 0;
}

bool TPopUp::frame() {
    plat::cls();
    update();
    draw();
    const auto yes = Gui ? Gui->getItem("yes") : nullptr;
    if (!saidOpen.empty() && (!yes || yes->shownOn(plat::frameCount() + 1)) && live.on(plat::frameCount() + 1)) {
        plat::sayOnceShown(saidOpen);
        saidOpen.clear();
    }
    myFlip(0);
    // Read every frame, so that nothing pressed here is left for the screen beneath.
    const bool enter = keyHit(plat::key::Enter);
    const bool escape = keyHit(plat::key::Escape);
    // A message closes on Space too, as the desktop's boxes do; a question never.
    const bool space = keyHit(plat::key::Space);
    if (!answered) {
        // The first answer stands; a second click while the box fades is
        // most often a hand that clicked twice. No and Yes in one frame: No.
        const bool no = (Gui && Gui->clickedItem("NO")) || escape;
        const bool yes = !no && ((Gui && Gui->clickedItem("yes")) || (enter && (enterSaysYes || !showsNo)) ||
                                 (space && !showsNo));
        if (yes || no) {
            answered = true;
            dFade = 0;
            dAlpha = 0;
            wynik = yes ? 1 : 0;
            // What follows is the screen beneath's, but a double click's second press.
            answeredBack(yes ? answerBy("yes", enter ? plat::key::Enter : plat::key::Space)
                             : answerBy("no", plat::key::Escape));
            // For the end-to-end tests: from this frame on, what is made is the screen beneath's.
            plat::sayOnceShown("Question closing");
        }
    }
    return alpha == 0 && dAlpha == 0;
}

int TPopUp::mainLoop(const std::string& text, TEkran* beneath, int showNo) {
    prepare(text, beneath, showNo);
    while (!frame()) {
    }
    if (!saidOpen.empty()) std::cout << saidOpen << std::endl;   // answered by a key before its buttons showed
    saidOpen.clear();
    std::cout << "Question answered: " << (wynik == 1 ? "yes" : "no") << std::endl;
    return wynik;
}
