#include "jigsaw/puzzlegame.h"

#include "app/folders.h"
#include "app/frame.h"
#include "app/loading.h"
#include "app/options.h"
#include "board/levelmanager.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "effects/common.h"
#include "effects/particles.h"
#include "gui/mouse.h"
#include "jigsaw/dogstage.h"
#include "jigsaw/respaths.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "screens/popup.h"
#include "sound/globalsnd.h"
#include "tutorial/hooks.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <sstream>

TPuzzleGame puzzleGame;
TPuzzleGame::Calls TPuzzleGame::calls;

TPuzzleScreenView puzzleScreenView() { return {puzzleGame.alpha, puzzleGame.click.get()}; }

namespace {

constexpr int kKeyG = 71;
// How far a tap's release may stray from its press, in pixels.
constexpr int kTapWobble = 4;
// A press let go sooner than this is a click: the item is carried.
constexpr int64_t kClickMs = 200;

// The left button's state kClickMs after the press made at pressMs, by the
// events' own times; none while that moment is still to come. This
// update's presses and releases come first: a slow frame takes them long
// after the hand made them.
std::optional<bool> downAfterAClick(const TMouse& m, int64_t pressMs, int64_t now) {
    const int64_t at = pressMs + kClickMs;
    bool down = true;
    for (const TInputEvent& e : m.events) {
        if (!e.press(1) && !e.release(1)) continue;
        if (e.ms > at) return down;
        down = e.press(1);
    }
    if (now > at) return plat::mouseDownAt(1, at);
    return std::nullopt;
}

TProfile* profile() { return profileManager.profile.get(); }

void drawState(float a) {
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setColor(255, 255, 255);
    plat::setAlpha(a);
}

// Every piece of a jigsaw of more than one collected: "back" asks to finish first.
bool finishFirst(const TPuzzleLevel& level) {
    if (level.allPuzzles.size() <= 1) return false;
    for (auto& piece : level.allPuzzles)
        if (piece->aktywny == 0) return false;
    return true;
}

// The pieces of an item and where each lies, as "id@x,y" words: what the
// jigsaw's lines report, so a player's tool (or a test) finds them.
std::string placesOf(TPuzzle& item) {
    std::string text;
    auto add = [&](const TPuzzle& p) {
        std::ostringstream w;
        w << p.id << '@' << p.dim.x << ',' << p.dim.y;
        text += (text.empty() ? "" : " ") + w.str();
    };
    if (auto* g = item.asGroup())
        for (auto& m : g->grupa) add(*m);
    else
        add(item);
    return text;
}

// Where each piece flying in lands, as "id@x,y" words.
std::string landingsOf(const TPuzzleLevel& level) {
    std::string text;
    for (size_t k = 0; k < level.allPuzzles.size(); ++k) {
        const TPuzzle& p = *level.piece(k);
        if (p.nowy == 0 || !p.landing) continue;
        std::ostringstream w;
        w << p.id << '@' << p.x2 << ',' << p.y2;
        text += (text.empty() ? "" : " ") + w.str();
    }
    return text;
}

// Where each piece the game brought out from under others now lies.
void tellUnburied(const std::vector<TPuzzleRef>& pieces) {
    for (auto& p : pieces) plat::sayOnceShown("Jigsaw: brought out " + placesOf(*p));
}

}  // namespace

int TPuzzleGame::setup() {
    id = "PUZZLE";
    img = plat::loadImage(bdir + res::PUZZLE_BACK);
    szarfa = plat::loadImage(bdir + res::PUZZLE_SASH);
    Gui = loadGui(bdir + res::PUZZLE_GUI);
    if (auto menu = Gui ? Gui->getItem("menu") : nullptr) menu->setKey(plat::key::Escape);
    for (const char* widget : {"back", "menu"}) {
        auto b = Gui->getItem(widget);
        if (!b || !b->dim) {
            std::cout << "The jigsaw's layout has no \"" << widget << "\" button" << std::endl;
            continue;
        }
        // Caption buttons keep no layout place of their own: remember it.
        b->_loadDimX = b->dim->x;
    }
    // Missing or unreadable, it is told and the game ends, as every text.
    auto f = loadTxtFile(bdir + res::PUZZLE_TXT);
    // Line 2 asks to finish the jigsaw; a text file without it still says something.
    txtCantPlay = readTxtData(f, 2);
    if (txtCantPlay.empty()) txtCantPlay = readTxtData(f, 1);
    if (!calls.popUp) calls.popUp = [](const std::string& text, TEkran* beneath) { return popUp(text, beneath); };
    if (!calls.options) calls.options = [](TEkran* beneath) { return options.mainLoop(beneath); };
    return 0;
}

int TPuzzleGame::setLevel(const TPuzzleLevelRef& l) {
    level = l;
    return 0;
}

// ------------------------------------------------------------------ prepare

int TPuzzleGame::_prepareSelf() {
    if (dogStage) {
        dogStage->piesAlpha = 1;
        dogStage->aktOwnerTxt = nullptr;
    }
    dAlpha = 1;
    alpha = 0;
    dFade = 0;
    fade = 1;
    _exit = 0;
    state = "NORMAL";
    toldReady = false;
    // Nothing is held or hovered from a visit that ended mid-drag.
    click = nullptr;
    over = nullptr;
    clicked = holded = 0;
    if (auto* p = profile()) p->gameType = "PUZZLE";
    clearParticles();
    return 0;
}

int TPuzzleGame::_prepareMissingPuzzles() {
    auto* p = profile();
    if (!p) return 0;
    auto data = levelManager.getPuzzleData2(p->nrLevelu - 1);
    const int target = data ? data->puzzles : 0;
    const int active = p->countActivePuzzles();
    std::cout << "Ilosc na tym levelu = " << target << "  iloscAktywnych = " << active << std::endl;
    if (active < target) {
        std::cout << "ILE : " << (target - active) << std::endl;
        p->addPuzzles(target);
    }
    return 0;
}

int TPuzzleGame::_preparePuzzles() {
    auto* p = profile();
    auto l = p ? std::dynamic_pointer_cast<TPuzzleLevel>(p->puzzleLevel) : nullptr;
    // A profile without a jigsaw shows an empty one, which counts as solved.
    setLevel(l ? l : std::make_shared<TPuzzleLevel>());
    for (size_t k = 0; k < level->allPuzzles.size(); ++k) level->piece(k)->flying = nullptr;
    if (dogStage && p) dogStage->dog = dogStage->getDog(p->nrStageu);
    return 0;
}

int TPuzzleGame::_prepareProfilePuzzles() {
    wynik = "MAIN-GAME";
    const bool all = finishFirst(*level);
    level->shufflePuzzlePositions2(panelBox());
    if (auto back = Gui ? Gui->getItem("back") : nullptr) back->setState(1, 1);
    infoMustBe = all ? 1 : 0;
    std::stable_partition(level->puzzles.begin(), level->puzzles.end(), [](const TPuzzleRef& q) { return q->nowy == 0; });
    return 0;
}

int TPuzzleGame::prepare() {
    freshInput();
    if (auto* p = profile()) p->loadJigsaw();
    clearTutorialTip();
    tipButtons = TTipButtons();
    _prepareSelf();
    _prepareMissingPuzzles();
    _preparePuzzles();
    _prepareProfilePuzzles();
    for (size_t k = 0; k < level->allPuzzles.size(); ++k) level->piece(k)->aktywny = 0;
    if (auto* p = profile())
        for (auto& piece : p->activePuzzles) piece->aktywny = 1;
    std::vector<TPuzzleGroupRef> broken;
    for (auto& item : level->puzzles)
        if (auto* g = item->asGroup())
            for (auto& m : g->grupa)
                if (m->aktywny == 0) {
                    broken.push_back(std::static_pointer_cast<TPuzzleGroup>(item));
                    break;
                }
    for (auto& g : broken) level->rozbijGrupe(g);
    // The flags now follow the profile's list, which a stored jigsaw may lag:
    // every piece the child has means finishing first, however the file had it.
    infoMustBe = finishFirst(*level) ? 1 : 0;
    // A group left off the screen (dragged out by an older build) comes back;
    // nothing rests under the sash, new pieces landing there included; what
    // fits where it comes to rest joins, and pieces a file keeps lying
    // exactly together are one, however it kept them.
    level->layInTheOpen(panelBox());
    if (level->joinWhatLiesInPlace()) level->settle(level->puzzles, panelBox(), false, true);
    // A piece or group a stored jigsaw keeps under others comes out on top.
    tellUnburied(level->unbury(panelBox()));
    const std::string landings = landingsOf(*level);
    if (!landings.empty()) plat::sayOnceShown("Jigsaw: flying in to " + landings);
    // The pieces earned and this screen, on disk before the first click: a
    // crash here comes back to the jigsaw with every piece.
    if (auto* p = profile()) p->save();
    _prepareDelta();
    return 0;
}

// ------------------------------------------------------------------- update

TDim TPuzzleGame::panelBox() const {
    TDim box;
    if (!szarfa) return box;
    box.w = float(plat::imageWidth(szarfa));
    box.h = float(plat::imageHeight(szarfa));
    box.x = float(kJigsawScreenW) - box.w;
    return box;
}

int TPuzzleGame::clickPuzzle(const TPuzzleRef& p) {
    if (click) {
        level->putPuzzle(p);
        // Whatever it joined comes to rest in the open: on the screen and
        // never under the sash, where a finished corner would hide. The drop
        // alone joins: moved out, it lies apart from what it did not fit.
        if (TPuzzleRef item = level->itemHolding(p->lead())) level->bringOut(item, panelBox());
        // A piece or group it was put down or joined over comes out on top.
        const auto unburied = level->unbury(panelBox());
        // On disk before the next drop, and before the line that tells of
        // it: an end from here on comes back with the piece where it lies.
        // A drop that finishes the picture records the win with it.
        if (auto* prof = profile()) {
            if (solved()) prof->ulozone = 1;
            prof->save();
        }
        if (TPuzzleRef item = level->itemHolding(p->lead())) plat::sayOnceShown("Jigsaw: dropped " + placesOf(*item));
        tellUnburied(unburied);
        globalSnd.playPuzzleClick();
        click = nullptr;
        return 0;
    }
    level->removeFromDrawList(p.get());
    level->puzzles.push_back(p);
    click = p;
    globalSnd.playPuzzleClick();
    pomX = p->lead()->dim.x - float(mouse.x);
    pomy = p->lead()->dim.y - float(mouse.y);
    lagX = lagY = 0;
    plat::sayOnceShown("Jigsaw: picked up " + placesOf(*p));
    return 0;
}

TPuzzleRef TPuzzleGame::itemAt(int x, int y) const {
    plat::Placement probe;
    probe.x = float(x);
    probe.y = float(y);
    auto under = [&](const TPuzzle& p) {
        if (p.flying || p.nowy != 0 || p.aktywny == 0 || !p.img || !point) return false;
        plat::Placement at;
        at.x = float(int(p.dim.x));
        at.y = float(int(p.dim.y));
        return plat::imagesCollide(p.img, at, point, probe);
    };
    for (auto it = level->puzzles.rbegin(); it != level->puzzles.rend(); ++it) {
        if (auto* g = (*it)->asGroup()) {
            for (auto& m : g->grupa)
                if (under(*m)) return *it;
        } else if (under(**it)) {
            return *it;
        }
    }
    return nullptr;
}

int TPuzzleGame::_updatePuzzles() {
    if (fade > 0) return 0;
    TLiveInput madeOnJigsaw(live);
    bool someHidden = level->allPuzzles.size() == 1;
    for (auto& piece : level->allPuzzles)
        if (piece->aktywny == 0) someHidden = true;
    if (someHidden)
        if (auto back = Gui ? Gui->getItem("back") : nullptr) back->setState(1, 1);
    over = nullptr;
    bool landed = false;
    for (auto& item : std::vector<TPuzzleRef>(level->puzzles)) {
        const int flew = item->nowy;
        if (item->update()) over = item;
        landed = landed || (flew != 0 && item->nowy == 0);
    }
    const int64_t now = plat::realMillisecs();   // a hold or a click: the hand's time
    if (click) {
        // The pointer may leave the window or run into the letterbox: the item
        // stays wholly on the screen, and catches up once the pointer comes back.
        click->setPosition(float(-mouse.vx) + lagX, float(-mouse.vy) + lagY);
        const TDim back = screenShift(*click);
        click->setPosition(back.x, back.y);
        lagX = -back.x;
        lagY = -back.y;
        over = nullptr;
        bool drop = false;
        // Judged where it was let go: a tap made in place and a move after
        // it, taken by a later frame, still carry the item.
        bool letGoAway = false;
        for (const TInputEvent& e : mouse.events)
            if (e.release(1)) {
                const int mx = e.x - pressX, my = e.y - pressY;
                letGoAway = mx * mx + my * my > kTapWobble * kTapWobble;
            }
        if (!clicked && !holded && letGoAway) {
            // Let go soon, away from the press (a tap wobbles less): a quick
            // drag, dropped where it was let go.
            holded = 1;
            plat::sayOnceShown("Jigsaw: held until the release");
            drop = true;
        } else if (!clicked && !holded) {
            // Held or let go a click's time after the press, by the hand's
            // own times: whatever the button did before that drops nothing.
            if (const auto down = downAfterAClick(mouse, holdTime, now)) {
                clicked = *down ? 0 : 1;
                holded = 1 - clicked;
                plat::sayOnceShown(holded ? "Jigsaw: held until the release" : "Jigsaw: held until the next press");
                // Let go since, on a slow frame: put down where it was let go.
                drop = holded && !mouse.leftHolded;
            }
        } else if (clicked) {
            drop = mouse.leftPressed != 0;
        } else {
            drop = mouse.leftHolded == 0;
        }
        if (drop) {
            clickPuzzle(click);
            holded = 0;
            click = nullptr;
            clicked = 0;
            // The press that put it down is spent: held on, it takes up
            // nothing. A press made after it acts.
            plat::flushMouseHeld();
        }
    } else {
        // The pointer of a frame that took a press is where it was made.
        TPuzzleRef pressed = over;
        if (mouse.leftPressed) pressed = itemAt(mouse.x, mouse.y);
        if (over || pressed) holded = clicked = 0;
        // A tip's card holds the pieces as it holds the buttons: none goes
        // where the card would hide it, and a press made while it showed
        // takes none up after it has gone. The card shows its OK instead.
        if (pressed && mouse.leftPressed && !tipButtons.pressMayAct()) {
            std::cout << "Jigsaw: piece held under the tip" << std::endl;
            tutorialMoveHeld(this);
        }
        if (pressed && (mouse.leftHolded || mouse.leftPressed) && tipButtons.pressMayAct()) {
            clickPuzzle(pressed);
            // Timed from the press that took it; held onto it, from now.
            holdTime = now;
            for (const TInputEvent& e : mouse.events)
                if (e.press(1)) holdTime = e.ms;
            pressX = mouse.x;
            pressY = mouse.y;
        }
    }
    // A piece put down where one was still to land comes out from under it,
    // after this frame's press has acted on what was shown (while something
    // is held its drop looks again).
    if (landed && !click) {
        const auto unburied = level->unbury(panelBox());
        if (!unburied.empty())
            if (auto* prof = profile()) prof->save();
        tellUnburied(unburied);
    }
    _updateGameEnd();
    return 0;
}

bool TPuzzleGame::quiet() const {
    if (state != "NORMAL" || fade != 0 || alpha != 1 || click || mouse.leftHolded || mouse.leftPressed) return false;
    for (auto& item : level->puzzles)
        if (item->nowy != 0 || item->flying) return false;
    return true;
}

bool TPuzzleGame::solved() const {
    // An empty jigsaw is solved as it stands: the player is never kept here.
    // A picture whose every piece lies where it belongs is finished even
    // while some of it lies apart; a piece held over its place is not down.
    return level->puzzles.size() == 1 || level->allPuzzles.empty() || (!click && level->wholePicture());
}

int TPuzzleGame::_updateGameEnd() {
    if (!solved()) return 0;
    // A finished picture is one piece, however its pieces came to lie.
    level->joinWhatLiesInPlace();
    WIN();
    return 0;
}

int TPuzzleGame::WIN() {
    state = "WIN";
    wynik = "UBIERANIE";
    // Recorded before it is told (the winning drop has saved it already).
    if (auto* p = profile(); p && p->ulozone == 0) {
        p->ulozone = 1;
        p->save();
    }
    std::cout << "WIN" << std::endl;
    return 0;
}

int TPuzzleGame::_updateWin() {
    if (dogStage) {
        dogStage->fade = dogStage->dFade = 0;
        dogStage->alpha = dogStage->dAlpha = 1;
        dogStage->piesAlpha = 1;
        dogStage->cienAlpha = dogStage->dCienAlpha = 0;
        dogStage->postacAlpha = dogStage->dPostacAlpha = 1;
    }
    dAlpha = 0;
    if (alpha == 0) {
        state = "WIN-2";
        createFlyingPuzzles();
    }
    return 0;
}

int TPuzzleGame::createFlyingPuzzles() {
    for (size_t k = 0; k < level->allPuzzles.size(); ++k) {
        TPuzzle* p = level->piece(k);
        p->flying = createFlyingPuzzle(p->img, p->dim.x, p->dim.y, 240, 415, 1, 500 + 100 * int(k));
    }
    return 0;
}

int TPuzzleGame::addDogAlpha() {
    const size_t n = level ? level->allPuzzles.size() : 0;
    if (n == 0 || !dogStage) return 0;
    const float step = 1.0f / float(n);
    dogStage->ca[1] = std::min(1.0f, dogStage->ca[1] + step);
    dogStage->dCA[1] = std::min(1.0f, dogStage->dCA[1] + step);
    dogStage->ca[0] = std::max(0.0f, dogStage->ca[0] - step);
    dogStage->dCA[0] = std::max(0.0f, dogStage->dCA[0] - step);
    return 0;
}

int TPuzzleGame::_updateWin_2() {
    _updateFlyingPuzzles();
    if (flyingPuzzlesList->size() == 0) _exit = 1;
    return 0;
}

int TPuzzleGame::_updateState() {
    if (state == "NORMAL") _updatePuzzles();
    else if (state == "WIN") _updateWin();
    else if (state == "WIN-2") _updateWin_2();
    return 0;
}

int TPuzzleGame::_updateGuiMove() {
    if (!Gui) return 0;
    const float s = fx::sinDeg(90 * alpha);
    const float w = float(plat::imageWidth(szarfa));
    for (const char* widget : {"back", "menu"}) {
        auto b = Gui->getItem(widget);
        if (!b || !b->dim) continue;
        b->move(b->_loadDimX + w * (1 - s) - b->dim->x, 0);
    }
    return 0;
}

int TPuzzleGame::update() {
    _updateSystem(0);
    _updateAlpha();
    _updateTutorial(this);
    _updateState();
    _updateGuiMove();
    _updateParticles();
    _updateFade();
    _updateGui();
    // Faded in, with the sash and its buttons in place: it takes the pointer
    // (told once that frame is on the display).
    if (!toldReady && state == "NORMAL" && takesInput()) {
        toldReady = true;
        plat::sayOnceShown("Jigsaw: ready");
    }
    std::cout << "PUZZLE GAME - " << plat::millisecs() << "   PUZZLES: " << level->puzzles.size() << "\n";
    return 0;
}

// --------------------------------------------------------------------- draw

int TPuzzleGame::_drawBack() {
    if (state.compare(0, 3, "WIN") == 0 && dogStage) drawBeneath(dogStage);
    return 0;
}

int TPuzzleGame::_drawTlo() {
    // Fully faded out it shows nothing.
    if (!img || alpha == 0) return 0;
    drawState(alpha);
    plat::drawImage(img, 0, 0);
    return 0;
}

int TPuzzleGame::_drawPuzzles() {
    for (auto& item : level->puzzles) item->drawShadow();
    for (auto& item : level->puzzles) item->draw();
    return 0;
}

int TPuzzleGame::_drawPanel() {
    if (!szarfa) return 0;
    drawState(1);
    plat::drawImage(szarfa, 1024 - float(plat::imageWidth(szarfa)) * fx::sinDeg(90 * alpha), 0);
    return 0;
}

int TPuzzleGame::draw() {
    _drawBack();
    _drawTlo();
    _drawPuzzles();
    _drawPanel();
    drawState(alpha);
    _drawGui();
    _drawParticles();
    _drawFlyingPuzzles();
    _drawTutorial(this);
    tipButtons.drawn(this);
    _drawFade();
    return 0;
}

// ------------------------------------------------------------------ buttons

int TPuzzleGame::goPlay() {
    if (infoMustBe == 1) {
        std::cout << "Jigsaw: finish the picture first" << std::endl;
        if (calls.popUp) calls.popUp(txtCantPlay, this);
        std::cout << "Jigsaw: back to the picture" << std::endl;
        return 0;
    }
    dAlpha = 0;
    dFade = 1;
    return 0;
}

int TPuzzleGame::goMenu() {
    const std::string r = calls.options ? calls.options(this) : "";
    if (plat::text::upper(r) == "MAIN-MENU") {
        dFade = 1;
        wynik = "MAIN-MENU";
    }
    return 0;
}

bool TPuzzleGame::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    // A tip's card holds the buttons until it is closed.
    const bool buttons = tipButtons.mayAct();
    if (buttons && Gui && Gui->clickedItem("back")) goPlay();
    if (buttons && Gui && Gui->clickedItem("menu")) goMenu();
    if (cheatsMode && plat::keyHit(kKeyG) > 0) {
        wynik = "UBIERANIE";
        if (auto* p = profile()) p->ulozone = 1;
        dFade = 1;
        fade = 1;
    }
    // A stored jigsaw that cannot be read now: told once, as it opens, that what is placed is not kept.
    if (toldReady && calls.popUp) {
        auto* p = profile();
        if (p && !p->held.jigsaw.empty() && !p->jigsawHeldTold) {
            p->jigsawHeldTold = true;
            plat::sayOnceShown("Notice shown: " + Teksty::jigsawUnreadable());
            calls.popUp(Teksty::jigsawUnreadable(), this);
        }
    }
    if (fade == 1 && dFade == 1) _exit = 1;
    return _exit != 0;
}

std::string TPuzzleGame::leave() {
    clearParticles();
    globalSnd.dWinMusicVol = 0;
    level->finishPuzzles();
    endTutorialTip(this);
    auto* p = profile();
    if (!p) return wynik;
    p->ulozone = 1;
    p->save();
    // The middle story waits for the quest to go on, not for the main menu.
    if (wynik == "MAIN-MENU") return wynik;
    return p->nrLevelu == 13 ? "STORY" : wynik;
}

std::string TPuzzleGame::mainLoop() {
    {
        TTakesEscape esc;   // Escape is the menu button's
        prepare();
        while (!frame()) {
        }
    }
    return leave();
}
