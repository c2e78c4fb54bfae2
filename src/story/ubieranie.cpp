/*
 * Runs the dog stage as a screen of its own: prepare() picks the dog and the owner's due texts
 * from the player's profile, then mainLoop() repeats frame() until the screen is black again. The
 * string in state drives it: BEGIN and BEGIN-NEW-CHARACTER, or CONTINUE, lead to NORMAL, where the
 * owner talks, and HIDE clears the room after a finished jigsaw. A state sets target opacities
 * (the d... fields), _updateAlphas() moves the real ones, and the state goes on once they are
 * equal. wynik carries the name of the next step back to mainLoop()'s caller. setup() has to come
 * before prepare(), which looks the dog up in the loaded list.
 */
#include "story/ubieranie.h"

#include "app/folders.h"
#include "app/frame.h"
#include "app/loading.h"
#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/textdraw.h"
#include "effects/flyingtile.h"
#include "gui/mouse.h"
#include "gui/window.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "sound/globalsnd.h"
#include "story/galeria.h"
#include "story/respaths.h"
#include "tutorial/hooks.h"
#include "tutorial/tutorial.h"

#include <algorithm>
#include <cmath>
#include <iostream>

TUbieranie ubieranie;

namespace {

// Null while no player is active, so callers test it before use.
TProfile* profile() { return profileManager.profile.get(); }

// Opacity is not reset here; callers set it themselves.
void plainState() {
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
}

// Skips a missing picture and a zero opacity. It leaves its opacity set, so callers put it back to
// 1 afterwards.
void drawIf(const plat::ImageRef& img, float x, float y, float a) {
    if (!img || a <= 0) return;
    plat::setAlpha(a);
    plat::drawImage(img, x, y);
}

}  // namespace

TUbieranie::TUbieranie() { id = "UBIERANIE"; }

// The base class holds the dog by a more general type; the cast gives null when there is none, and
// callers must allow for that.
TPies* TUbieranie::pies() const { return dynamic_cast<TPies*>(dog.get()); }
TOwnerTxt* TUbieranie::aktTxt() const { return dynamic_cast<TOwnerTxt*>(aktOwnerTxt.get()); }

// ---------------------------------------------------------------- set-up

int TUbieranie::setup() {
    id = "UBIERANIE";
    _setupGui();
    _setupDogs();
    _setupTxt();
    return 0;
}

int TUbieranie::_setupGui() {
    scoreFont = FMLoadImageFont(bdir + res::BOOKMAN, 16);
    font = FMLoadImageFont(bdir + res::BOOKMAN, 20);
    Gui = loadGui(bdir + res::STAGE_GUI);
    // The layout's x is kept because _updateGUIMove() shifts the button every frame and needs its
    // resting place to reckon from.
    if (auto play = Gui->getItem("play"); play && play->dim) playX = play->dim->x;
    else std::cout << "The dog stage's layout has no \"play\" button" << std::endl;
    if (auto menu = Gui->getItem("mainMenu")) menu->setKey(plat::key::Escape);
    back = plat::loadImage(bdir + res::STAGE_BACK);
    imgPostac[0] = plat::loadImage(bdir + res::STAGE_BOY);
    imgPostac[1] = plat::loadImage(bdir + res::STAGE_GIRL);
    empty = plat::loadImage(bdir + res::STAGE_EMPTY);
    boki[0] = plat::loadImage(bdir + res::STAGE_PANEL_LEFT);
    boki[1] = plat::loadImage(bdir + res::STAGE_PANEL_RIGHT);
    // With the handle on its right edge, the x given in _drawGui() is where the panel ends, not
    // where it starts.
    if (boki[1]) plat::setImageHandle(boki[1], float(boki[1]->width), 0);
    return 0;
}

int TUbieranie::_setupDogs() {
    // Without it the quest would have no stages: its closing story would come at once.
    // Read short, it would take a player's dog for one that is not there.
    ownFileMustExist(bdir + res::DOGS_DAT);
    const auto names = loadTxtFile(bdir + res::DOG_NAMES_TXT), texts = loadTxtFile(bdir + res::DOGS_TXT);
    plat::ReadErrors errors;
    dogsList = loadDogList(bdir + res::DOGS_DAT, names, texts, bdir);
    // An empty list counts as unreadable even when no read failed; then the list's own path is
    // named, as there is no failed one.
    if (errors.any() || dogsList.empty()) ownFileUnreadable(errors.any() ? errors.firstPath() : bdir + res::DOGS_DAT);
    return 0;
}

int TUbieranie::_setupTxt() {
    auto f = loadTxtFile(bdir + res::STAGE_TXT);
    txtLevel = readTxtData(f, 6);
    txtClick = readTxtData(f, 7);
    return 0;
}

// The first dog with the id wins; an unknown id gives null. The profile's hook asks here too.
TDogRef TUbieranie::getDog(int n) {
    for (const auto& d : dogsList)
        if (d->id == n) return d;
    return nullptr;
}

// ------------------------------------------------------------ owner texts

int TUbieranie::getNextOwnerTxt() {
    // Waiting texts go out in list order. Each is also noted in _listaPomocnicza, which
    // printData() prints.
    if (!tekstyOczekujace.empty()) {
        aktOwnerTxt = tekstyOczekujace.front();
        tekstyOczekujace.erase(tekstyOczekujace.begin());
        _listaPomocnicza.push_back(std::static_pointer_cast<TOwnerTxt>(aktOwnerTxt));
        // The window starts unseen with a target of 1, so each text fades in anew, even straight
        // after another.
        txtCount->setStartValue(0);
        txtCount->setValue(1);
        plat::sayOnceShown("Dog stage: owner's text " + std::to_string(_listaPomocnicza.size()));
        return 0;
    }
    // Cleared before the tutorial is asked, since quiet() is false while a text is set.
    aktOwnerTxt = nullptr;
    // The talk is over: a tip for the stage comes now, into the quiet, and
    // the stage waits until it is closed.
    if (tutorialHolds(this)) return 0;
    TProfile* p = profile();
    // With the jigsaw done the room is emptied first and HIDE chooses the result; otherwise the
    // levels come next and the screen just fades out.
    if (p && p->ulozone != 0 && state == "NORMAL") {
        state = "HIDE";
    } else {
        wynik = "MAIN-GAME";
        dFade = 1;
    }
    aktOwnerTxt = nullptr;
    return 0;
}

// ---------------------------------------------------------------- preparing

int TUbieranie::_prepareSelf() {
    freshInput();
    pressForStage = true;
    pustoAlpha = dPustoAlpha = cienAlpha = dCienAlpha = postacAlpha = dPostacAlpha = 0;
    state = "NORMAL";
    // The screen opens from black: fade runs from 1 down to its target 0. _prepareCards()
    // overrides this after a finished jigsaw.
    fade = 1;
    dFade = 0;
    alpha = 0;
    dAlpha = 1;
    aSpeed = 0.01f;
    aktOwnerTxt = nullptr;
    txtCount = createZMCounter(0, 0, 0);
    txtCount->setSpeed(0.05f);
    _listaPomocnicza.clear();
    wynik.clear();
    return 0;
}

int TUbieranie::_prepareDog() {
    TProfile* p = profile();
    dog = p ? getDog(p->nrStageu) : nullptr;
    tekstyOczekujace.clear();
    if (TPies* d = pies()) {
        const int L = p->nrLevelu;
        // Only the texts meant for the player's present level are queued, in the dog's own order.
        // With none queued, the first getNextOwnerTxt() goes straight to what follows the talk.
        for (const auto& t : d->listaTekstow)
            if (t->shownAt(L)) tekstyOczekujace.push_back(t);
    } else {
        std::cout << "No dog for stage " << (p ? p->nrStageu : 0) << std::endl;
    }
    if (p && p->gameType != "UBIERANIE") {
        // A start after a crash comes back here, not to the screen before.
        p->gameType = "UBIERANIE";
        // Saved only when the game type changes, so coming back to the stage does not write the
        // profile again.
        p->save();
    }
    return 0;
}

// Sets the scene for the opening: only the empty room has a target of 1. The profile's hook calls
// this on its own as well, so it leaves the dog, the texts and the fade alone.
int TUbieranie::_prepareCharacterBegin() {
    state = "BEGIN";
    pustoAlpha = 0;
    dPustoAlpha = 1;
    cienAlpha = dCienAlpha = postacAlpha = dPostacAlpha = piesAlpha = dPiesAlpha = 0;
    ca[0] = ca[1] = dCA[0] = dCA[1] = 0;
    return 0;
}

int TUbieranie::_prepareCharacters() {
    TProfile* p = profile();
    // A new stage plays the full opening; a stage already begun shows the dog and its owner at
    // once and waits in CONTINUE.
    if (p && p->newStage()) {
        _prepareCharacterBegin();
    } else {
        pustoAlpha = dPustoAlpha = 0;
        postacAlpha = dPostacAlpha = cienAlpha = dCienAlpha = piesAlpha = dPiesAlpha = 1;
        state = "CONTINUE";
        galeria.newDog = std::dynamic_pointer_cast<TPies>(dog);
    }
    txtCount->setValue(1);
    return 0;
}

int TUbieranie::_prepareCards() {
    ca[0] = dCA[0] = 0;
    TProfile* p = profile();
    // The costume shows as the profile records it, from the first frame: a
    // start after the jigsaw's win has no flight onto the dog to dress it,
    // and another player's dressed dog must not carry over.
    ca[1] = dCA[1] = p && p->ulozone != 0 ? 1.0f : 0.0f;
    // Replaces what _prepareSelf() and _prepareCharacters() have set: no fade from black, buttons
    // fully in, and the empty room in place of the owner's. CONTINUE then finds its conditions met
    // at the first update.
    if (p && p->ulozone != 0) {
        fade = dFade = 0;
        alpha = dAlpha = 1;
        cienAlpha = dCienAlpha = 0;
        pustoAlpha = dPustoAlpha = 1;
    }
    globalSnd.playMyMusic("main-menu");
    return 0;
}

// The order matters: _prepareCharacters() hands the dog found by _prepareDog() to the gallery, and
// _prepareCards() overrides opacities set by the steps before it.
int TUbieranie::prepare() {
    _prepareSelf();
    _prepareDog();
    _prepareCharacters();
    _prepareCards();
    std::cout << "Dog stage: dog " << (dog ? dog->id : 0) << ", " << tekstyOczekujace.size() << " texts, "
              << state << std::endl;
    return 0;
}

// ---------------------------------------------------------------- states

int TUbieranie::_update_STATE_Begin() {
    // Each step sets a target and returns until it is reached, so the screen clears first, then
    // the empty room comes, then the owner's room over it. The next state begins after half a
    // second's pause.
    if (fade != 0) return 0;
    dPustoAlpha = 1;
    if (pustoAlpha != 1) return 0;
    dCienAlpha = 1;
    if (cienAlpha != 1) return 0;
    state = "BEGIN-NEW-CHARACTER";
    waitTime = plat::millisecs() + 500;
    return 0;
}

int TUbieranie::_update_STATE_Begin_New_Character() {
    if (waitTime >= plat::millisecs()) return 0;
    // The dog and the owner fade in while the owner's room picture fades out over the empty one.
    // Only the owner is waited for; the dog moves at the same rate.
    dPostacAlpha = 1;
    dPiesAlpha = 1;
    dCienAlpha = 0;
    if (postacAlpha != 1) return 0;
    state = "NORMAL";
    getNextOwnerTxt();
    return 0;
}

int TUbieranie::_update_STATE_Normal() {
    // A window goes in two steps: a click sets the target to 0, and once the opacity has come down
    // to 0 as well, the next text is fetched. While a tip holds the stage both stay at 0, so this
    // asks again every frame.
    if (txtCount->dv == 0 && txtCount->v == 0) getNextOwnerTxt();
    // A press on a button is the button's, not a "go on" for the owner.
    else if (inputForStage(false) && !overWidget()) txtCount->setValue(0);
    return 0;
}

// The opening backwards: the dog and owner go while the owner's room comes up, then that room
// goes, then the empty one, and last the screen turns black.
int TUbieranie::_update_STATE_Hide() {
    dPiesAlpha = 0;
    dPostacAlpha = 0;
    dCienAlpha = 1;
    if (postacAlpha != 0) return 0;
    // Overwrites the 1 set above within the same call, before _updateAlphas() reads it, so the
    // room picture only goes down from here.
    dCienAlpha = 0;
    if (cienAlpha != 0) return 0;
    dPustoAlpha = 0;
    if (pustoAlpha != 0) return 0;
    dFade = 1;
    wynik = "GET-NEXT-STAGE";
    return 0;
}

int TUbieranie::_update_STATE_Continue() {
    // Waits until the black has gone and the buttons are fully in before the owner speaks.
    if (fade != 0 || alpha != 1) return 0;
    state = "NORMAL";
    getNextOwnerTxt();
    return 0;
}

int TUbieranie::_updateState() {
    // Letter case does not matter in a state's name. An unknown name does nothing, and the screen
    // stays as it is.
    const std::string s = plat::text::upper(state);
    if (s == "BEGIN") return _update_STATE_Begin();
    if (s == "BEGIN-NEW-CHARACTER") return _update_STATE_Begin_New_Character();
    if (s == "NORMAL") return _update_STATE_Normal();
    if (s == "HIDE") return _update_STATE_Hide();
    if (s == "CONTINUE") return _update_STATE_Continue();
    return 0;
}

// ---------------------------------------------------------------- update

int TUbieranie::_updatePer() {
    if (txtCount) txtCount->update();
    return 0;
}

// update() steps the speech counter twice a frame, in _updatePer() and again here, so the pace of
// the window's fade comes from both.
int TUbieranie::_updateCounter() { return _updatePer(); }

// The states compare these with exactly 0 or 1, so the easing has to land on its target, not just
// come near it.
int TUbieranie::_updateAlphas() {
    pustoAlpha = easeToward(pustoAlpha, dPustoAlpha, 0.02f, delta);
    cienAlpha = easeToward(cienAlpha, dCienAlpha, 0.02f, delta);
    postacAlpha = easeToward(postacAlpha, dPostacAlpha, 0.02f, delta);
    piesAlpha = easeToward(piesAlpha, dPiesAlpha, 0.02f, delta);
    return 0;
}

int TUbieranie::_updateRot() {
    // The picture weights stand still until the black has gone completely.
    if (fade == 0)
        for (int k = 0; k < 3; ++k) ca[k] = easeToward(ca[k], dCA[k], 0.01f, delta);
    return 0;
}

int TUbieranie::_updateGUIMove() {
    auto play = Gui ? Gui->getItem("play") : nullptr;
    if (!play || !play->dim) return 0;
    const float W = boki[1] ? float(boki[1]->width) : 0.0f;
    // Slides the button in with the side panel along a quarter sine, quick at first and gentle at
    // the end. With W = 200, alpha 0 puts it at playX + 200, alpha 0.5 at about playX + 59 and
    // alpha 1 at playX.
    const float s = float(std::sin(90.0 * double(alpha) * 3.14159265358979323846 / 180.0));
    const float x = (playX + W) - W * s;
    // move() takes a shift, so the button's present x is subtracted from the wanted one.
    play->move(x - play->dim->x, 0);
    return 0;
}

// The state runs first, on the opacities of the last frame, and the easing after it uses the
// targets it has just set. The play button is moved before the GUI is updated.
int TUbieranie::update() {
    _updateSystem(0);
    _updateState();
    _updateAlpha();
    _updateFade();
    _updatePer();
    _updateAlphas();
    _updateCaptions();
    _updateRot();
    _updateTutorial(this);
    _updateGUIMove();
    _updateGui();
    _updateCounter();
    return 0;
}

// ---------------------------------------------------------------- drawing

int TUbieranie::_drawBack() {
    plainState();
    plat::setAlpha(1);
    if (back) plat::drawImage(back, 0, 0);
    return 0;
}

namespace {

// Where a dog's pictures stand on the stage (by their handle).
void dogPlace(const TPies& d, float& x, float& y) {
    // These two dogs stand 54 to the left of the others and 35 lower. Drawing and cardKeepsClear()
    // both ask here, so the tip's card and the picture agree.
    const bool aside = d.id == 2 || d.id == 8;
    x = aside ? 180.0f : 234.0f;
    y = aside ? 580.0f : 545.0f;
}

}  // namespace

std::vector<TTipBox> TUbieranie::cardKeepsClear() const {
    TPies* d = pies();
    if (!d) return {};
    float x = 0, y = 0;
    dogPlace(*d, x, y);
    // The dog as it shows: its pictures' pixels that are not see-through.
    TTipBox box{1e9f, 1e9f, -1e9f, -1e9f};
    // Every picture with pixels counts, whatever weight _drawDog() gives it at the moment, so the
    // box does not change with the costume. Each call goes through the pixels again.
    for (const auto& img : d->img) {
        if (!img || !img->sheet || img->cellPos.empty()) continue;
        const auto& pm = *img->sheet;
        const int cx = img->cellPos[0].x, cy = img->cellPos[0].y;
        for (int py = 0; py < img->height; ++py)
            for (int px = 0; px < img->width; ++px) {
                // The sheet's bounds are tested before the pixel is read. Faint pixels, below 32,
                // do not widen the box.
                if (cx + px >= pm.width || cy + py >= pm.height || pm.alphaAt(cx + px, cy + py) < 32) continue;
                // The handle is the picture's point that lies on x, y: with x = 234 and a handle
                // of 100, pixel column 10 shows at 144.
                const float sx = x - img->handleX + float(px), sy = y - img->handleY + float(py);
                box = {std::min(box.x1, sx), std::min(box.y1, sy), std::max(box.x2, sx + 1), std::max(box.y2, sy + 1)};
            }
    }
    // The box starts inside out, so it is still so when no pixel was found, and the card then has
    // nothing to avoid.
    if (box.x2 < box.x1) return {};
    return {box};
}

int TUbieranie::_drawDog() {
    TPies* d = pies();
    if (!d) return 0;
    float x = 0, y = 0;
    dogPlace(*d, x, y);
    plainState();
    // The weights blend the two pictures: ca = 0, 0 shows the first alone, and ca = 0, 1 shows
    // both, the costume over the dog.
    drawIf(d->img[0], x, y, piesAlpha * std::fabs(1 - ca[0]));
    drawIf(d->img[1], x, y, piesAlpha * std::fabs(ca[1] - ca[0]));
    plat::setAlpha(1);
    return 0;
}

int TUbieranie::_drawPostac() {
    plainState();
    // The owner's room lies over the empty one, so raising and lowering cienAlpha crosses between
    // them while the empty room stays.
    drawIf(empty, 433, 0, pustoAlpha);
    TPies* d = pies();
    // Only the two rooms there are.
    if (d && (d->owner == 0 || d->owner == 1)) drawIf(imgPostac[size_t(d->owner)], 433, 0, cienAlpha);
    if (d) drawIf(d->ownerImg, 1024, 400, postacAlpha);
    plat::setAlpha(1);
    if (txtCount && txtCount->v != 0) _drawPostacTxt();
    return 0;
}

int TUbieranie::_drawPostacTxt() {
    TOwnerTxt* t = aktTxt();
    if (!t || !t->dim) return 0;
    const float v = txtCount->v;
    const int x = int(t->dim->x), y = int(t->dim->y), w = int(t->dim->w), h = int(t->dim->h);
    // The shadow is the same window in black, 5 pixels down and right, at 0.4 of the speech's
    // opacity. Both windows are made anew each frame, so opacity and target are set alike and
    // nothing eases.
    auto shadow = createZGMWindow("", x + 5, y + 5, w, h, windowTheme, 0, 0, 1, 1);
    shadow->setRGB(0, 0, 0);
    shadow->_alpha = shadow->_dAlpha = 0.4f * v;
    shadow->draw(0, 0);
    // A text whose colour has no red gets the second theme; one with no colour at all gets the
    // first.
    auto win = createZGMWindow("", x, y, w, h, t->rgb && t->rgb->r == 0 ? windowTheme2 : windowTheme, 0, 0, 1, 1);
    win->setRGB(255, 255, 255);
    win->_alpha = win->_dAlpha = v;
    win->draw(0, 0);
    plat::setAlpha(v);
    plat::setColor(0, 0, 0);
    // The text keeps 20 pixels from each side, hence a width of w - 40.
    drawSpecText(t->txt, x + 20, y + 20, float(w - 40), "CENTER", -1, font, 1);
    plainState();
    plat::setAlpha(1);

    if (cheatsMode) {
        // Moves or resizes the window by hand. The change goes into the text itself, which the
        // dog's list shares, so it lasts beyond this visit.
        if (mouse.rightHolded) {
            t->dim->x -= float(mouse.vx);
            t->dim->y -= float(mouse.vy);
        }
        if (plat::keyDown(plat::key::Left)) t->dim->w -= 1;
        if (plat::keyDown(plat::key::Right)) t->dim->w += 1;
        if (plat::keyDown(plat::key::Up)) t->dim->h -= 1;
        if (plat::keyDown(plat::key::Down)) t->dim->h += 1;
    }
    return 0;
}

int TUbieranie::_drawGui() {
    const float s = float(std::sin(90.0 * double(alpha) * 3.14159265358979323846 / 180.0));
    plat::setAlpha(alpha);
    plat::setColor(255, 255, 255);
    if (boki[1]) {
        const float w = float(boki[1]->width);
        // The panel's right edge runs from 1024 + w, wholly outside, to 1024 as alpha goes from 0
        // to 1, on the same curve as the play button.
        plat::drawImage(boki[1], (1024 + w) - w * s, 700);
    }
    if (Gui) {
        Gui->setGuiAlpha(alpha);
        Gui->draw();
    }
    return 0;
}

int TUbieranie::_drawContinue() {
    // Only the owner's talk goes on by a click: a tip has its OK.
    if (tutorial.actTip && tutorial.actTip->screen == id) return 0;
    plainState();
    plat::setFont(scoreFont);
    const int tw = plat::textWidth(txtClick), th = plat::textHeight(txtClick);
    // Centred on x = 512: a hint 200 wide starts at 412, and its dark box, 10 wider on each side,
    // at 402.
    const int x = 512 - tw / 2, y = 745;
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.5f);
    plat::drawRect(float(x - 10), float(y - 5), float(tw + 20), float(th + 10));
    plat::setAlpha(0.4f);
    plat::drawText(txtClick, float(x + 1), float(y + 1));
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::drawText(txtClick, float(x), float(y));
    return 0;
}

// The order is the stacking: the tip lies over the stage and its buttons, and the fade covers
// everything.
int TUbieranie::draw() {
    _drawBack();
    _drawDog();
    _drawPostac();
    _drawGui();
    _drawContinue();
    _drawCaptions();
    _drawTutorial(this);
    _drawFade();
    return 0;
}

// ---------------------------------------------------------------- input

bool TUbieranie::quiet() const {
    // An empty wynik is asked for as well, so no tip starts once the stage is on its way out.
    return state == "NORMAL" && fade == 0 && wynik.empty() && !aktOwnerTxt && tekstyOczekujace.empty();
}

bool TUbieranie::overWidget() const { return Gui && !Gui->_over.empty(); }

bool TUbieranie::takesInput() const {
    return TEkran::takesInput() && !(tutorial.actTip && tutorial.actTip->screen == id);
}

bool TUbieranie::inputForStage(bool keys) const {
    for (const TInputEvent& e : mouse.events)
        if ((e.press(1) || (keys && e.kind == plat::InputEvent::Key)) && live.made(e)) return true;
    return false;
}

int TUbieranie::_control_GUI() {
    // Comes before the fade test below, so a press made during a fade is still recorded for its
    // later release. With several presses the last one decides.
    for (const TInputEvent& e : mouse.events)
        if (e.press(1)) {
            pressForStage = live.made(e);
            if (!pressForStage) tutorialMoveHeld(this);   // its OK is the way on
        }
    if (fade != 0 || !Gui) return 0;
    if (!overWidget()) {
        // A click on the room only lowers the window; the next text follows from NORMAL once it
        // has faded.
        if (inputForStage(false) && txtCount) txtCount->setValue(0);
        return 0;
    }
    // A button pressed while a tip showed over it was not pressed for the
    // stage, nor a key hit then.
    bool keyed = false;
    for (const TInputEvent& e : mouse.events) keyed = keyed || e.kind == plat::InputEvent::Key;
    // With a key among the events, this frame's own input is judged. Without one the remembered
    // press is, since a click counts on release, often some frames after the press.
    if (keyed ? !inputForStage(true) : !pressForStage) return 0;
    if (Gui->clickedItem("play")) {
        TProfile* p = profile();
        // The same choice as at the end of the talk, but without waiting for the texts still
        // queued.
        if (p && p->ulozone != 0) state = "HIDE";
        else {
            wynik = "MAIN-GAME";
            dFade = 1;
        }
    }
    if (Gui->clickedItem("mainMenu")) {
        wynik = "MAIN-MENU";
        dFade = 1;
    }
    return 0;
}

int TUbieranie::printData() {
    int n = 1;
    for (const auto& t : _listaPomocnicza) t->printMe(n++);
    return 0;
}

int TUbieranie::_control_KEYBOARD() {
    if (cheatsMode && plat::keyHit(plat::key::Space) > 0) printData();
    return 0;
}

bool TUbieranie::frame() {
    plat::cls();
    update();
    draw();
    // Input is handled after the flip, so what a click changes is seen in the next frame.
    myFlip(0);
    _control_GUI();
    _control_KEYBOARD();
    // Both must be 1: at the start fade is 1 too, but its target is 0, and the loop must not end
    // there.
    return fade == 1 && dFade == 1;
}

std::string TUbieranie::mainLoop() {
    {
        TTakesEscape esc;   // Escape is the main-menu button's
        prepare();
        while (!frame()) {
        }
    }
    TProfile* p = profile();
    std::cout << "profileManager.profile.nrLevelu = " << (p ? p->nrLevelu : 0) << std::endl;
    // The last stage closes like every other; the closing story after it
    // rolls the end credits.
    return wynik;
}
