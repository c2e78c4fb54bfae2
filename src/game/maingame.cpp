#include "game/maingame.h"

#include "app/folders.h"
#include "app/frame.h"
#include "app/startup.h"
#include "core/fontcache.h"
#include "core/timing.h"
#include "core/ownfiles.h"
#include "core/txtfile.h"
#include "game/respaths.h"
#include "game/util.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "profiles/manager.h"
#include "sound/globalsnd.h"

#include <cstdlib>
#include <iostream>

using game::nowMs;

TMainGame mainGame;

TMainGame::TMainGame() { printMoves = std::getenv("BRINDLEMOOR_PRINT_MOVES") != nullptr; }

TProfile* TMainGame::profile() { return profileManager.profile.get(); }

TPowerUp* TMainGame::slot(int k) {
    auto* p = profile();
    if (!p || k < 1 || k > 6) return nullptr;
    return p->powerUp[size_t(k - 1)].get();
}

TTileRef TMainGame::cellAt(int r, int c) const {
    if (!level || !level->inside(r, c)) return nullptr;
    return level->tileRef(r, c);
}

// ---------------------------------------------------------------- set-up

namespace {

// A picture of the set-up: one of the game's own that cannot be read ends
// the game, told by name; any other draws nothing (reported once).
plat::ImageRef picture(const std::string& rel, int hx, int hy, bool centre = false, bool rightTop = false) {
    const std::string path = bdir + rel;
    auto img = plat::loadImage(path);
    if (!img) {
        ownFileNeeded(path);
        std::cout << "Game screen: no picture " << rel << std::endl;
        return nullptr;
    }
    if (centre) plat::midHandleImage(img);
    else if (rightTop) plat::setImageHandle(img, float(img->width), 0);
    else plat::setImageHandle(img, float(hx), float(hy));
    return img;
}

}  // namespace

int TMainGame::setup() {
    _setupGUI();
    _setupGame();
    _setupTexts();
    _packPictures();
    return 0;
}

void TMainGame::_packPictures() {
    auto& pack = gameEffects().packLater;
    if (!pack) return;
    // Small pictures only: the sheet stays within the texture sizes every
    // card takes, and the large panels are drawn once a frame anyway.
    auto add = [&](const plat::ImageRef& img) {
        if (img && img->width <= 128 && img->height <= 128) pack(img);
    };
    for (auto* img : {&podklad, &wstega, &wstega2, &wstazka, &timePanel, &timePodklad, &timeLine, &panelZegara,
                      &panelBonusow, &powerUpPodklad, &bonusObw, &imgIgla, &imgMlotek, &imgNozyce, &imgRozczka,
                      &timeDiv})
        add(*img);
    for (auto& img : trybImg) add(img);
    for (auto& img : trybImgSmall) add(img);
    for (auto& img : TChip::poswiata) add(img);
    for (auto& img : TTile::chainImg) add(img);
    for (auto& img : TArrow::img) add(img);
    if (m3Game) {
        add(m3Game->linia);
        add(m3Game->imagePoint);
        add(m3Game->overImg);
        for (auto& k : m3Game->chipsList) if (k) add(k->gfx);
        for (auto& k : m3Game->bonusList) if (k) add(k->gfx);
        for (auto& k : m3Game->tilesList) if (k) add(k->gfx);
        for (auto& k : m3Game->frameList) if (k) add(k->gfx);
    }
    if (Gui)
        for (auto& w : Gui->_listaObiektow)
            if (auto b = std::dynamic_pointer_cast<TButton>(w)) add(b->_image);
}

void TMainGame::_setupGUI() {
    id = "MAIN-GAME";
    podklad = picture(res::GAME_PODKLAD, 0, 0, false, true);
    wstega = picture(res::GAME_WSTEGA, 0, 0);
    wstega2 = picture(res::GAME_WSTEGA2, 0, 0, false, true);
    Gui = loadGui(bdir + res::GAME_GUI);
    if (auto menu = Gui ? Gui->getItem("MENU") : nullptr) menu->setKey(plat::key::Escape);
    panelBonusow = picture(res::GAME_BAR_STRIP, 0, 0);
    const std::string font = bdir + res::GAME_FONT;
    scoreFont1 = FMLoadImageFont(font, 18);
    multiFont = FMLoadImageFont(font, 12);
    scoreFont2 = FMLoadImageFont(font, 26);
    timeFont = FMLoadImageFont(font, 20);
    toolTipFont = FMLoadImageFont(font, 12);
    matchFont = FMLoadImageFont(font, 20);
    toolTipTitleFont = FMLoadImageFont(font, 14);
    bonusObw = picture(res::GAME_RING, 0, 0, true);
    wstazka = picture(res::GAME_BOW, 0, 0, true);
    timeDiv = picture(res::GAME_TIME_DIV, 0, 0, true);
    timePanel = picture(res::GAME_TIME_PANEL, 0, 0);
    timePodklad = picture(res::GAME_TIME_BACK, 0, 0);
    timeLine = picture(res::GAME_TIME_LINE, 0, 1);
    panelZegara = picture(res::GAME_CLOCK_PANEL, 0, 0, true);
    TChip::poswiata[0] = picture(res::GLOW_1, 0, 0, true);
    TChip::poswiata[1] = picture(res::GLOW_2, 0, 0, true);
    for (int i = 0; i < 3; ++i) {
        trybImg[size_t(i)] = picture(res::GAME_TRYB[i], 0, 0, true);
        trybImgSmall[size_t(i)] = picture(res::GAME_TRYB_SMALL[i], 0, 0, true);
    }
    imgMlotek = picture(res::CURSOR_HAMMER, 6, 3);
    imgNozyce = picture(res::CURSOR_SCISSORS, 7, 6);
    imgRozczka = picture(res::CURSOR_WAND, 19, 13);
    imgIgla = picture(res::CURSOR_NEEDLE, 15, 3);
    powerUpPodklad = picture(res::GAME_SLOT_BACK, 0, 0, true);
    // The hint arrows share the tutorial's pictures; load them if it has not.
    TArrow::loadImages();
}

void TMainGame::_setupGame() {
    m3Game = std::make_shared<TM3Game>();
    m3Game->loadSettings(bdir + "data/settings.dat");
    m3Game->loadTiles(bdir + "data/tiles.dat");
    m3Game->loadChips(bdir + "data/chips.dat");
    m3Game->loadBonusChips(bdir + "data/bonusy.dat");
    m3Game->loadFrame(bdir + "data/frames.dat");
    // Told while loading, before any player's board is read with them.
    m3Game->requireKinds();
    m3Game->loadOverImg(bdir + "gfx/select.png", 5, 5);
    TTile::chainImg[0] = picture(res::CHAIN_1, 0, 0, true);
    TTile::chainImg[1] = picture(res::CHAIN_2, 0, 0, true);
    m3Game->linia = picture(res::CHAIN_LINE, 0, 0, true);
    m3Game->imagePoint = picture(res::CHAIN_POINT, 0, 0, true);
}

namespace {

// A language text file; missing or unreadable, it is told and the game ends.
TTxtFileRef texts(const std::string& rel) { return loadTxtFile(bdir + rel); }

}  // namespace

void TMainGame::_setupTexts() {
    auto f = texts(res::GAME_TXT);
    txtScore = readTxtData(f, 1);
    for (int i = 0; i < 3; ++i) txtMatch[size_t(i)] = readTxtData(f, 5 + i);
    txtLevel = readTxtData(f, 8);
    txtTilesLeft = readTxtData(f, 9);
    txtPuzzlesLeft = readTxtData(f, 10);
    for (int k = 0; k < 6; ++k) {
        txtPowerUp[size_t(k)] = readTxtData(f, 11 + 2 * k);
        txtPowerUpOpis[size_t(k)] = readTxtData(f, 12 + 2 * k);
    }
    txtNotAvailable = readTxtData(f, 23);
    txtCharged = readTxtData(f, 24);
    txtReadyToUse = readTxtData(f, 25);
    // The dog stage's own label for the ribbon's level number.
    txtStageLevel = readTxtData(texts(res::STAGE_TXT), 6);
}

// ---------------------------------------------------------------- binding

void TMainGame::addScore(int points) {
    if (level) level->score += points;
}

void TMainGame::setLevel(const TLevelRef& lvl) {
    level = lvl;
    owedWin = 0;   // a new binding: whatever was won before has been moved on from
    boundAs = profile() ? profile()->nrLevelu : 0;
    // The board's first frame draws its background: decoded while the screen sets up.
    if (level && !level->backImg) level->loadBackGround();
    if (level) plat::decodeSoon(level->backImg);
    if (!m3Game) m3Game = std::make_shared<TM3Game>();
    if (level) level->m3Game = m3Game.get();
    m3Game->setLevel(level);
    m3Game->pickedTile = nullptr;
    m3Game->setLevelPosition(534, 406);
    if (level) m3Game->_updateTiles();
    auto& fx = gameEffects();
    if (fx.newFlyingTiles) fx.newFlyingTiles();
    if (fx.newOdpady) fx.newOdpady();
    // The slots' chip kinds follow the bound level, whichever profile plays it.
    for (size_t k = 0; k < 6; ++k)
        TPowerUp::res[k] = level && k < level->availableChips.size() ? level->availableChips[k] : nullptr;
    // A stored board already won is moved on from before it is played, and
    // the quest step saves it with the next level once that is read: saved
    // here, a next level that cannot be read would end the game with the
    // player's files written again.
    const bool wonStored = profile() && level && level == profile()->questLevel && goalMet();
    if (!edytorOn && profile() && !wonStored) profile()->save();
    bonusUse.fill(0);
}

void TMainGame::setStartData() {
    setState("BEGIN");
    toExit = 0;
}

// ---------------------------------------------------------------- a visit

void TMainGame::_prepareSelf() {
    listaCzasow.clear();
    wynik.clear();
    if (auto* p = profile(); p && p->gameType != "MAIN-GAME") {
        // Back from the jigsaw or the dog stage: a start after a crash
        // resumes on this level, not on the screen before.
        p->gameType = "MAIN-GAME";
        if (!edytorOn) p->save();
    }
    dFade = 0;
    aSpeed = 0.015f;
    byloZnak = 0;
    alpha = 0;
    dAlpha = 1;
    znakPer = 0;
    dZnakPer = 0;
    fade = 1;
    guiAlpha = 0;
    toExit = 0;
    m3Game->rAlpha = 0;
    m3Game->dRAlpha = 0;
    hper = 0;
    dhper = 1;
    tryb = 0;
    puzzleCollected = 0;
    if (level) {
        level->setGlobalAlpha(0);
        level->setFrameAlpha(0);
    }
    chainBroken = 0;
    m3Game->overTile = nullptr;
    m3Game->pickedTile = nullptr;
    m3Game->overTilePom = nullptr;
    secondTime2 = nowMs() + 1000;
    secondTime = 0;
    setState("BEGIN");
    blaskPuzzliTime = nowMs() + 12000;
    bonusOA = 0;
    dBonusOA = 0;
    if (profile()) profile()->resetPowerUpsEffects();
    auto& fx = gameEffects();
    if (fx.newFlyingResources) fx.newFlyingResources();
    if (fx.newParticles) fx.newParticles();
    m3Game->zaznaczone.clear();
    if (fx.newChipFantoms) fx.newChipFantoms();
    // A latch left set by the last board would hold off the first idle test
    // (refill and win) of this one until the board moved.
    checked = 0;
    lostOnTime = 0;
    goalTold = 0;
    tipHeldSince = tipHeldTold = 0;
}

void TMainGame::_prepareNapisy() {
    auto& fx = gameEffects();
    if (fx.newFlyingNapisy) fx.newFlyingNapisy();
    const int mt = m3Game->matchType;
    if (fx.createFlyingNapis) {
        const TRGB white = *createRGB(255, 255, 255);
        fx.createFlyingNapis(txtMatch[size_t(mt >= 0 && mt < 3 ? mt : 0)], 1, -300, 280, 312, white, 1, 1000);
        const int nr = profile() ? profile()->nrLevelu : 0;
        fx.createFlyingNapis(txtLevel + std::to_string(nr), 0, 1300, 460, 612, white, -1, 1000);
    }
    dZnakPer = 0;
    znakTime = nowMs() + 1000;
}

void TMainGame::_prepareLog() { continueLevel = levelTime == 0 ? 1 : 0; }

void TMainGame::_prepareMusic() { globalSnd.playLevelMusic(); }

void TMainGame::prepare() {
    std::cout << "Game screen: level " << (profile() ? profile()->nrLevelu : 0) << std::endl;
    // Played now, not only bound: a background that could not be read is told here.
    if (level) level->tellUnreadableBackground();
    _preparePowerUps();
    // What was made before its board is drawn in play was made on what was
    // on screen then: the board's record refuses it, nothing is flushed.
    // Only the double click that opened it loses its second press.
    boardLive.clear();
    plat::openedOrClosedByClick();
    _prepareSelf();
    _prepareNapisy();
    _prepareLog();
    _prepareMusic();
    // The time spent binding and loading must not count as the first frame.
    _prepareDelta();
}

bool TMainGame::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    _controlGUI();
    _controlGame();
    _controlKEYBOARD();
    if (fade == 1 && dFade == 1) toExit = 1;
    return toExit != 0;
}

std::string TMainGame::mainLoop() {
    if (!level || !m3Game) {
        // Every path into the screen binds a level first; without one there
        // is nothing to play.
        std::cout << "Game screen without a level, back to the main menu" << std::endl;
        return "MAIN-MENU";
    }
    if (goalMet()) {
        // A board stored won (the program ended before the flow moved on):
        // credited now unless the profile records it credited, and never
        // played again. The quest step saves the credit with the next level.
        const bool credited = creditOwedWin();
        std::cout << "Level " << (profile() ? profile()->nrLevelu : 0)
                  << (credited ? " was won before the program ended: credited now, moving on"
                               : " was already won, moving on")
                  << std::endl;
        if (level->saPuzzle != 0 && profile() && profile()->nrLevelu == 190) profile()->addPuzzles(42);
        return profile() && profile()->allPuzzles() ? "PUZZLE" : "GET-NEXT-QUEST-LEVEL";
    }
    TTakesEscape esc;   // Escape is the Menu button's
    prepare();
    while (!frame()) {
    }
    finish();
    return wynik;
}

void TMainGame::finish() {
    // A card over this board ends with the visit: a restart or the next
    // level brings another board under it.
    if (auto& links = mainGameLinks(); links.endTip) links.endTip(this);
    // A level lost on time is stored with 0 s left, and resuming it would
    // lose it again at once: the quest keeps the catalogue's level instead,
    // also on the way to a restart (the program may end before it).
    if (lostOnTime && profile()) profile()->QUEST_loadActLevel();
    lostOnTime = 0;
    // Straight to the jigsaw: the quest step has nothing to do, and a start
    // after an end right now resumes there.
    if (owedWin && wynik == "PUZZLE" && profile()) {
        profile()->gameType = "PUZZLE";
        owedWin = 0;
    }
    profileManager.save();
    m3Game->blyskA = 0;
    m3Game->dBlyskA = 0;
    if (!level) return;
    for (int r = 0; r < level->rows; ++r)
        for (int c = 0; c < level->cols; ++c) {
            auto t = cellAt(r, c);
            if (!t) continue;
            t->blyskA = 0;
            t->dBlyskA = 0;
            if (t->chip) {
                t->chip->aBlask = 0;
                t->chip->dABlask = 0;
            }
        }
}

// ---------------------------------------------------------------- frame

int TMainGame::update() {
    _updateSystem(0);
    _notePresses();
    auto& links = mainGameLinks();
    if ((state == "NORMAL" || state == "WIN") && links.updateTutorial) links.updateTutorial(this);
    _updateState();
    _updateAlpha();
    _updateFade();
    _updateOzn();
    _updateZnak();
    auto& fx = gameEffects();
    if (fx.updateOdpady) fx.updateOdpady();
    if (fx.updateEmitters) fx.updateEmitters();
    if (fx.updateParticles) fx.updateParticles();
    _updateBonusObw();
    if (fx.updateFlyingResources) fx.updateFlyingResources();
    _updateTryb();
    _updatePuzzleBlask();
    _updateGUI();
    if (hintInfo && state == "NORMAL") hintInfo->update(hintTime);
    _updateHper();
    _updateArrows();
    if (fx.updateFlyingNapisy) fx.updateFlyingNapisy();
    _updateToolTips();
    return 0;
}

void TMainGame::_updateHper() {
    if (dAlpha == 0 || alpha == 1) hper = easeToward(hper, dhper, 0.02f, delta);
    if (hper == 1) guiAlpha = std::min(1.0f, guiAlpha + 0.05f * delta);
    else guiAlpha = 0;
}

int TMainGame::draw() {
    _drawBack();
    _drawGame();
    boardLive.note(level && onTop() && state == "NORMAL" && !introShowing() && !goalMet() && takesInput());
    _drawGUI();
    _drawBonusObwodka();
    auto& fx = gameEffects();
    if (fx.drawFlyingTiles) fx.drawFlyingTiles();
    if (fx.drawOdpady) fx.drawOdpady();
    if (fx.drawParticles) fx.drawParticles();
    _drawArrows();
    _drawToolTips();
    if (fx.drawFlyingResources) fx.drawFlyingResources();
    if (fx.drawFlyingNapisy) fx.drawFlyingNapisy();
    _drawTrybImg();
    _drawBonusImg();
    auto& links = mainGameLinks();
    if ((state == "NORMAL" || state == "WIN") && links.drawTutorial) links.drawTutorial(this);
    _drawFade();
    return 0;
}

// ---------------------------------------------------------------- input

void TMainGame::_notePresses() {
    const bool held[2] = {mouse.leftHolded != 0, mouse.rightHolded != 0};
    for (int b = 0; b < 2; ++b) {
        bool pressed = false, released = false;
        for (const TInputEvent& e : mouse.events) {
            if (e.press(b + 1)) {
                _pressShown[b] = e.shown;
                pressed = true;
            }
            released = released || e.release(b + 1);
        }
        // A press set by hand is made now; with the button up and let go
        // earlier, no press is acting.
        if (!pressed && ((b == 0 ? mouse.leftPressed : mouse.rightPressed) != 0 || (!held[b] && !released)))
            _pressShown[b] = UINT64_MAX;
    }
}

void TMainGame::_controlGUI() {
    if (state != "NORMAL" || !Gui) return;
    if (Gui->clickedItem("MENU")) goMENU();
    const TTipHold hold = tipHold();
    for (int k = 1; k <= 6; ++k) {
        if (!Gui->clickedItem("bonus_" + std::to_string(k))) continue;
        // Under a card only the tool its card teaches; a click whose press
        // was made before the card was drawn, as without it.
        if (!hold.held || k == hold.tool || _beforeCard(hold, 1)) {
            useBonus(k);
            continue;
        }
        std::cout << "Tool " << k << " held: tip " << hold.tip << (hold.tool ? " teaches another" : " on show")
                  << std::endl;
        moveHeld();
    }
}

void TMainGame::moveHeld() {
    if (auto& links = mainGameLinks(); links.tipMoveHeld) links.tipMoveHeld();
}

void TMainGame::_controlGame() {
    TLiveInput boardOnly(boardLive);
    const TTipHold hold = tipHold();
    // A press made before the card was drawn was made on the board alone:
    // its click, or its drag to the release, acts as without the card.
    if (!hold.held || _beforeCard(hold, 1)) {
        m3Game->controlGame(0);
        return;
    }
    auto& g = *m3Game;
    bool refused = false;
    if (!hold.taught) {
        // The card holds the board: a press there moves nothing, and no
        // drag or chain goes on from it once the card has gone. A chip
        // picked before the card showed stays picked: the second click of
        // its swap, made then too, may still be on its way.
        bool onBoard = mouse.leftPressed && g.overTile;
        for (const TInputEvent& e : mouse.events)
            onBoard = onBoard || (mouse.leftPressed && e.press(1) && g.tileAt(e.x, e.y));
        if (onBoard) std::cout << "Board move held: tip " << hold.tip << " on show" << std::endl;
        refused = onBoard;
        g.swapDim = nullptr;
        g.swapTile = nullptr;
        g.zaznaczone.clear();
    } else {
        // Only the move the card teaches: its swap, or a match of the board's kind.
        auto at = [](const TTileRef& t, const TDimRef& d) {
            return t && d && int(t->centreX()) == int(d->x) && int(t->centreY()) == int(d->y);
        };
        g.playerMay = [&](const TTileRef& a, const TTileRef& b) {
            if (a != b && (!hold.swap1 || (at(a, hold.swap1) && at(b, hold.swap2)) ||
                           (at(a, hold.swap2) && at(b, hold.swap1))))
                return true;
            if (a != refused1 || b != refused2)
                std::cout << "Board move held: tip " << hold.tip << " teaches another" << std::endl;
            refused1 = a;
            refused2 = b;
            refused = true;
            return false;
        };
        g.controlGame(0);
        g.playerMay = nullptr;
    }
    if (!refused) return;
    // Nothing stays picked from a held move, so the next try starts afresh;
    // the card shows where its move is instead.
    g.pickedTile = nullptr;
    g.swapDim = nullptr;
    g.swapTile = nullptr;
    g._lastOver = nullptr;
    moveHeld();
}

void TMainGame::_controlKEYBOARD() {
    if (!cheatsMode) return;
    if (plat::keyHit(87)) CHEATWIN();
    if (plat::keyHit(80)) LOSE();
    if (plat::keyHit(82) && level) level->CreateLevelFrames();
    if (plat::keyHit(83)) sendAllToOdpady();
    if (plat::keyHit(49)) m3Game->loadTileSet(0);
    if (plat::keyHit(50)) m3Game->loadTileSet(1);
    if (plat::keyHit(72)) showHint();
    // F2 charges every slot, F3 empties them.
    auto setAll = [](bool full) {
        for (int k = 1; k <= 6; ++k)
            if (auto* s = slot(k)) {
                s->data = full ? TPowerUp::maxData[size_t(k - 1)] : 0;
                s->aktywny = full ? 1 : 0;
            }
    };
    if (plat::keyHit(113)) setAll(true);
    if (plat::keyHit(114)) setAll(false);
}
