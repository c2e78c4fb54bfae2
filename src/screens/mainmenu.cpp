/*
 * Runs the main menu from its opening to a result for the caller. mainLoop prepares the visit and
 * repeats frame, which updates, draws and then reads the controls. Most animated values come in
 * pairs, a current one and a target named with d, and closing is a chain of them: goOut sets
 * dAlpha to 0, alpha at 0 sends the panel down through dp, p at 0 raises dFade, and a full fade
 * ends the loop. Dialogs and effects are reached through the static calls table, whose entries may
 * be empty and are tested before use. The clouds live in one static list.
 */
#include "screens/mainmenu.h"

#include "app/folders.h"
#include "app/frame.h"
#include "app/options.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "screens/modeselection.h"
#include "screens/popup.h"
#include "screens/respaths.h"
#include "sound/globalsnd.h"

#include <cmath>
#include <iostream>
#include <utility>

TMainMenu mainMenu;
std::vector<std::shared_ptr<TChmura>> TChmura::chmury;
std::array<plat::ImageRef, 2> TChmura::img;
// The table's lambdas name the other screens' globals but touch them only when called, so the
// order in which globals are constructed does not matter here.
TMainMenu::Calls TMainMenu::calls = TMainMenu::realCalls();

const char* const MAIN_MENU_WIDGET_IDS[] = {"play", "options", "exit", "manager"};
const int MAIN_MENU_WIDGET_ID_COUNT = 4;

TMainMenu::Calls TMainMenu::realCalls() {
    Calls c;
    c.questContinue = [](TEkran* e) { return questContinue.mainLoop(e); };
    c.modeSelection = [](std::function<void(const std::string&)> answered) {
        return modeSelection.mainloop(std::move(answered));
    };
    // Enter may say Yes to quitting (the players are saved) but to nothing that drops work.
    c.yesOrNo = [](const std::string& t, TEkran* e) {
        return yesOrNo(t, e, e == &mainMenu && t == mainMenu.txtAreYouSure);
    };
    c.options = [](TEkran* e) { return options.mainLoop(e); };
    c.profileManager = [] { return profileManager.mainLoop(); };
    c.createNewProfile = [] { profileManager.createNewProfile(); };
    return c;
}

namespace {

float sinDeg(float degrees) { return static_cast<float>(std::sin(degrees * 3.14159265358979323846 / 180.0)); }

void drawAt(const plat::ImageRef& img, float x, float y, float a) {
    if (!img) return;
    plat::setAlpha(a);
    plat::drawImage(img, x, y);
}

plat::ImageRef centred(const plat::ImageRef& img) {
    if (img) plat::midHandleImage(img);
    return img;
}

}  // namespace

// ------------------------------------------------------------------ clouds

void TChmura::draw() const {
    // The mask keeps the index within the two pictures whatever n holds.
    const plat::ImageRef& pic = img[size_t(n & 1)];
    if (pic) plat::drawImage(pic, x, y);
}

// Pictures are centred on x, so a cloud is wholly past the left edge before it goes: at width 200
// it is removed below x = -200, when its right side is at -100. Without a picture the limit is 0.
void TChmura::update() {
    x += ax * delta;
    const plat::ImageRef& pic = img[size_t(n & 1)];
    const float w = pic ? static_cast<float>(pic->width) : 0.0f;
    if (x < -w) destroy();
}

// Erasing drops the list's ownership and may free this very object, so nothing may touch a member
// afterwards. updateAll's copy of the list keeps the cloud alive until its update has returned.
void TChmura::destroy() {
    for (auto it = chmury.begin(); it != chmury.end(); ++it)
        if (it->get() == this) {
            chmury.erase(it);
            return;
        }
}

void TChmura::createNew(float x) {
    auto c = std::make_shared<TChmura>();
    c->x = x;
    c->n = plat::rand(0, 1);
    c->y = static_cast<float>(plat::rand(-40, 200));
    c->ax = plat::rndf(-0.5f, -0.05f);
    chmury.push_back(c);
}

void TChmura::drawAll() {
    for (const auto& c : chmury) c->draw();
}

void TChmura::updateAll() {
    // A cloud that leaves takes itself out of the list: walk a copy.
    const auto all = chmury;
    for (const auto& c : all) c->update();
}

// ------------------------------------------------------------------- set-up

int TMainMenu::setup() {
    auto txt = loadTxtFile(bdir + res::MAIN_MENU_TXT);
    for (int i = 0; i < 3; ++i) txtHello[size_t(i)] = readTxtData(txt, i + 1);
    txtAreYouSure = readTxtData(txt, 4);
    txtStartAgain = readTxtData(txt, 8);
    back = loadImage2(bdir + res::MAIN_MENU_BACK);
    Gui = loadGui(bdir + res::MAIN_MENU_GUI);
    base = loadImage2(bdir + res::MAIN_MENU_DIR + lang + res::MAIN_MENU_BASE);
    TChmura::img[0] = centred(loadImage2(bdir + res::CLOUD_1));
    TChmura::img[1] = centred(loadImage2(bdir + res::CLOUD_2));
    ekranImg = loadImage2(bdir + res::AD_FRAME);
    optionsTaxi = loadImage2(bdir + res::HOT_OPTIONS);
    exitCanal = loadImage2(bdir + res::HOT_EXIT);
    playDoor = loadImage2(bdir + res::HOT_PLAY);
    mainEkranImg = centred(loadImage2(bdir + res::AD_MAIN));
    // Emptied first, so running setup again does not double the posters.
    listaEkranow.clear();
    for (const char* ad : res::AD_OTHERS) listaEkranow.push_back(centred(loadImage2(bdir + ad)));
    podPrzyciski = centred(loadImage2(bdir + res::MENU_PANEL));
    return 0;
}

std::string TMainMenu::helloCaption(const plat::FontRef& font, const std::string& name) const {
    const std::string whole = txtHello[0] + name + txtHello[1];
    plat::setScale(1, 1);
    plat::setFont(font);
    if (!font || plat::textWidth(whole) <= HELLO_MAX_WIDTH) return whole;
    // Wide letters: the name is cut short, so the greeting stays on its ribbon.
    std::string shown = name;
    // "Maria" is tried as "Maria...", "Mari...", "Mar..." and so on until the whole caption fits.
    // The loop stops at one character even if that is still too wide, so the name never vanishes.
    while (plat::text::len(shown) > 1 &&
           plat::textWidth(txtHello[0] + shown + "..." + txtHello[1]) > HELLO_MAX_WIDTH)
        shown = plat::text::left(shown, plat::text::len(shown) - 1);
    return txtHello[0] + shown + "..." + txtHello[1];
}

int TMainMenu::_prepareProfileManagerButton() {
    auto b = Gui ? Gui->getItemAs<TButton>("manager") : nullptr;
    if (!b) return 0;
    if (profileManager.profile)
        b->_txt = helloCaption(b->_font, profileManager.profile->name);
    else
        b->_txt = txtHello[2];
    b->CountDims();
    if (b->_txt != shownCaption) std::cout << "Player button: " << b->_txt << std::endl;
    shownCaption = b->_txt;
    return 0;
}

// ------------------------------------------------------------------ prepare

int TMainMenu::_prepareSelf() {
    freshInput();
    _exit = 0;
    dFade = 0;
    time = static_cast<int>(plat::millisecs()) + 3000;
    // At full alpha the main poster is drawn over whatever oldEkranImg still holds from an earlier
    // visit.
    newA = 1;
    alpha = 0;
    dAlpha = 1;
    dNewA = 1;
    // The menu starts fully covered and the cover lifts, since dFade is 0; the controls wait until
    // it has gone.
    fade = 1;
    p = 0;
    dp = 1;
    newEkranImg = mainEkranImg;
    _updateGui();
    globalSnd.playMyMusic("title-screen");
    return 0;
}

int TMainMenu::_prepareChmury() {
    for (int i = 0; i < 5; ++i) TChmura::createNew(static_cast<float>(plat::rand(0, 1024)));
    return 0;
}

int TMainMenu::_prepareOverAlpha() {
    aOptions = dAOptions = aExit = dAExit = aPlay = dAPlay = 0;
    return 0;
}

int TMainMenu::prepare() {
    saidReady = false;
    wynik.clear();
    _prepareProfileManagerButton();
    _prepareSelf();
    _prepareChmury();
    _prepareOverAlpha();
    _prepareDelta();
    globalSnd.playMyMusic("main-menu");
    return 0;
}

// ------------------------------------------------------------------ update

int TMainMenu::_updatePer() {
    // The smaller step opens the panel and the larger one closes it, so it leaves faster than it
    // comes. p has to land exactly on 0 and 1, because other methods compare it with ==.
    if (p < dp) p = easeToward(p, dp, 0.02f, delta);
    else if (p > dp) p = easeToward(p, dp, 0.05f, delta);
    return 0;
}

int TMainMenu::_updateEffect() {
    // alpha moves only while the panel is fully up: on opening it waits for the panel, and on
    // closing the panel waits for it.
    if (p == 1) {
        _updateAlpha();
        if (alpha == 0 && dAlpha == 0) dp = 0;
    }
    // Worked out afresh each frame, so a dFade set elsewhere does not last. p = 0 with dp = 1 is
    // the opening and keeps the cover lifting; p = 0 with dp = 0 is the end of closing and brings
    // it down.
    dFade = p == 0 && dp == 0 ? 1.0f : 0.0f;
    return 0;
}

// Answers whether the mouse is over the area or its button, and also writes a click or hover into
// Gui. The press tracker is fed before any return that depends on the mouse, so it misses no
// frame. Edges count: PLAY covers x 440 to 610 and y 445 to 595.
bool TMainMenu::hotSpot(const char* name, int x, int y, int w, int h, const char* widget) {
    if (!Gui) return false;
    // The picture round a button clicks as the button does: released over
    // it, the press that armed it made on it while the menu showed live.
    const bool clicked = hotPress[name].update(mouse, [&](int px, int py) {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }, [&](uint64_t n) { return live.on(n); });
    if (clicked) Gui->_clicked = name;
    if (plat::text::upper(Gui->_over) == name) return true;
    if (!mouse.inRect(x, y, w, h)) return false;
    if (auto item = Gui->getItem(widget)) item->_over = 1;
    Gui->_over = name;
    return true;
}

bool TMainMenu::playOver() { return hotSpot("PLAY", 440, 445, 170, 150, "play"); }
bool TMainMenu::optionsOver() { return hotSpot("OPTIONS", 770, 545, 254, 223, "options"); }
bool TMainMenu::exitOver() { return hotSpot("EXIT", 0, 575, 250, 194, "exit"); }

// The three tests have side effects, so each is called once a frame. They follow _updateGui and
// come before _controlGUI, which then finds the clicks they recorded.
int TMainMenu::_updateAlphas() {
    dAPlay = playOver() ? 1.0f : 0.0f;
    dAOptions = optionsOver() ? 1.0f : 0.0f;
    dAExit = exitOver() ? 1.0f : 0.0f;
    aPlay = easeToward(aPlay, dAPlay, 0.02f, delta);
    aOptions = easeToward(aOptions, dAOptions, 0.02f, delta);
    aExit = easeToward(aExit, dAExit, 0.02f, delta);
    return 0;
}

int TMainMenu::_updateReklamy() {
    if (newA < dNewA) newA = easeToward(newA, dNewA, 0.02f, delta);
    const int now = static_cast<int>(plat::millisecs());
    if (now > time) {
        oldEkranImg = newEkranImg;
        plat::ImageRef next;
        // The main poster comes back between the others, which take turns by moving from front to
        // back: main, a, main, b, main, c, then a again. With no others it follows itself.
        if (newEkranImg == mainEkranImg && !listaEkranow.empty()) {
            next = listaEkranow.front();
            listaEkranow.erase(listaEkranow.begin());
            listaEkranow.push_back(next);
        } else {
            next = mainEkranImg;
        }
        newEkranImg = next;
        newA = 0;
        dNewA = 1;
        // Counted from now, not from the missed moment, so a long stay in a dialog brings one
        // change rather than a burst.
        time = now + 3000;
    }
    return 0;
}

int TMainMenu::_updateChmury() {
    TChmura::updateAll();
    // Adds at most one cloud a frame, at x 1200 to 1300, right of the 0 to 1024 where the opening
    // clouds are placed.
    if (TChmura::chmury.size() < 7) TChmura::createNew(static_cast<float>(1100 + plat::rand(100, 200)));
    return 0;
}

int TMainMenu::_updateFromOtherScreen() {
    if (calls.updateEffects) calls.updateEffects();
    return 0;
}

int TMainMenu::update() {
    _updateSystem(0);
    _updatePer();
    _updateEffect();
    _updateGui();
    _updateReklamy();
    if (calls.updateEffects) calls.updateEffects();
    _updateChmury();
    _updateAlphas();
    _updateFade();
    return 0;
}

// -------------------------------------------------------------------- draw

int TMainMenu::_drawBack() {
    drawAt(back, 0, 0, 1);
    return 0;
}

int TMainMenu::_drawChmury() {
    plat::setAlpha(1);
    TChmura::drawAll();
    return 0;
}

int TMainMenu::_drawReklamy() {
    drawAt(oldEkranImg, 523, 241, 1);
    drawAt(newEkranImg, 523, 241, newA);
    return 0;
}

int TMainMenu::_drawEkran() {
    drawAt(ekranImg, 354, 110, 1);
    return 0;
}

int TMainMenu::_drawTaxiCanalAndDoor() {
    drawAt(optionsTaxi, 793, 519, aOptions);
    drawAt(exitCanal, 0, 563, aExit);
    drawAt(playDoor, 392, 444, aPlay);
    return 0;
}

int TMainMenu::_drawPodklad() {
    // The sine slows the panel as it arrives: p = 0 gives y 860 and invisible, p = 0.5 about y 726
    // at alpha 0.71, p = 1 y 670 and opaque.
    const float s = sinDeg(90 * p);
    drawAt(podPrzyciski, 512, 860 - 190 * s, s);
    return 0;
}

int TMainMenu::draw() {
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(255, 255, 255);
    plat::setScale(1, 1);
    plat::setRotation(0);
    _drawBack();
    _drawChmury();
    drawAt(base, 0, 0, 1);
    _drawReklamy();
    _drawEkran();
    _drawTaxiCanalAndDoor();
    _drawPodklad();
    plat::setAlpha(1);
    _drawGui();
    if (calls.drawParticles) calls.drawParticles();
    // Drawn last, so the closing cover also hides the widgets and particles.
    _drawFade();
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    return 0;
}

// ---------------------------------------------------------------- controls

int TMainMenu::goOut() {
    dAlpha = 0;
    return 0;
}

// wynik is cleared first and filled only when a quest is really to start, so a refusal or a way
// back leaves the menu open with no result. A resumable quest asks to resume or start anew;
// otherwise a new quest follows, after a question if the profile has entries in bylyPsy.
int TMainMenu::goPlay() {
    wynik.clear();
    TProfile* profile = profileManager.profile.get();
    std::string next;
    if (profile && profile->canResumeQuest()) {
        const std::string r = plat::text::upper(calls.questContinue ? calls.questContinue(this) : "");
        if (r == "RESUME") next = "RESUME-QUEST";
        else if (r == "NEW") next = "NEW-QUEST";
    } else if (!profile || profile->bylyPsy.empty() || !calls.yesOrNo ||
               calls.yesOrNo(txtStartAgain, this) == 1) {
        // A new quest sends the gallery's dogs home: never without a yes.
        next = "NEW-QUEST";
    }
    if (next == "NEW-QUEST" && calls.modeSelection) {
        // Kept once the quest starts: until then the quest on disk is the old one, in its mode.
        const std::string mode = calls.modeSelection(nullptr);
        if (mode.empty()) return 0;   // back from the modes: nothing changes
        if (profileManager.profile) profileManager.profile->gameMode = mode;
    }
    if (!next.empty()) {
        wynik = next;
        goOut();
    }
    return 0;
}

int TMainMenu::goModes() {
    if (!calls.modeSelection) return 0;
    // Kept as a new quest keeps it, and on disk with the answer, not once the
    // box has flown out: the quest in progress, its stored level too, goes on
    // in this mode, even after an end on the way out.
    auto keep = [](const std::string& mode) {
        TProfile* profile = profileManager.profile.get();
        if (mode.empty() || !profile || profile->gameMode == mode) return;   // back, or no change
        profile->gameMode = mode;
        profile->save();
    };
    // keep runs twice on purpose: as the callback at the moment of the answer, then with the
    // returned mode. The second run finds gameMode already equal and does not save again.
    keep(calls.modeSelection(keep));
    return 0;
}

int TMainMenu::goSettings() {
    if (calls.options) calls.options(this);
    return 0;
}

int TMainMenu::goExit() {
    if (calls.yesOrNo && calls.yesOrNo(txtAreYouSure, this) == 1) {
        goOut();
        // Saved at the yes, before the closing animation runs.
        profileManager.save();
        wynik = "END";
    }
    return 0;
}

int TMainMenu::goProfileManager() {
    if (calls.profileManager) calls.profileManager();
    return 0;
}

int TMainMenu::_controlGUI() {
    // Once closing, the menu has its result; nothing else may start.
    if (fade != 0 || p != 1 || dAlpha == 0 || !Gui) return 0;
    if (Gui->clickedItem("PLAY")) goPlay();
    if (dAlpha != 0 && Gui->clickedItem("OPTIONS")) goSettings();
    if (dAlpha != 0 && Gui->clickedItem("EXIT")) goExit();
    if (dAlpha != 0 && Gui->clickedItem("manager")) goProfileManager();
    return 0;
}

int TMainMenu::_controlKEYBOARD() {
    // Unlike the buttons, the keys do not wait for p to reach 1. If Escape closes the menu while
    // the panel is still rising, it finishes rising and then goes down.
    if (fade != 0 || dAlpha == 0) return 0;
    if (keyHit(plat::key::Escape)) goExit();
    if (dAlpha != 0 && keyHit(plat::key::Space)) goModes();
    return 0;
}

bool TMainMenu::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    // Without a player the controls are skipped, and the creation call is repeated each frame
    // until a profile exists.
    if (!profileManager.profile) {
        if (calls.createNewProfile) calls.createNewProfile();
    } else if (fade == 0) {
        if (!saidReady && p == 1 && live.now()) {
            // For the end-to-end tests: the panel is up and takes clicks.
            saidReady = true;
            std::cout << "Main menu ready" << std::endl;
        }
        _controlGUI();
        _controlKEYBOARD();
    }
    // fade is also 1 at the start of a visit; the dFade test tells the finished closing from that.
    return fade == 1 && dFade == 1;
}

std::string TMainMenu::mainLoop() {
    prepare();
    while (!frame()) {
    }
    return wynik;
}
