// Shared set-up of the game screen tests: the shell's headless fixture, an
// engine on hand-made catalogues, an active profile, boards drawn as text,
// and recording fakes behind the game screen's upward seams.
#pragma once

#include "app/app_fixture.h"
#include "board/board.h"
#include "core/timing.h"
#include "engine/headless_player.h"
#include "engine/hooks.h"
#include "game/maingame.h"
#include "gui/button.h"
#include "gui/gui.h"
#include "platform/headless.h"
#include "profiles/manager.h"

#include <algorithm>
#include <string>
#include <vector>

class GameTest : public ShellTest {
protected:
    static constexpr int kPuzzle = 7;
    std::vector<int> logs;                 // play-log codes
    std::vector<std::string> calls;        // seams called, in order
    std::vector<TTileFlight> flights;
    int flying = 0;                        // flights the fake list still holds
    std::string loseAnswer = "MAIN-MENU";
    std::string menuAnswer;
    std::vector<int> captions;             // text particles made

    void SetUp() override {
        ShellTest::SetUp();
        openScreen();
        TProfileManager::getPaths();
        profileHooks = TProfileHooks{};
        resetBoardGame();
        resetBoardEffects();
        resetEngineHooks();
        resetMainGameLinks();
        resetGameEffects();
        mainGame = TMainGame();
        wireMainGame();
        plat::headless::setClock(100000);
        plat::seedRnd(7);
        mainGame.m3Game = makePlainEngine();
        auto p = std::make_shared<TProfile>();
        p->name = "Tester";
        p->gameMode = "RELAXED";
        profileManager.profile = p;
        TPowerUp::maxData = {10, 10, 10, 10, 10, 10};

        auto& l = mainGameLinks();
        l.createLog = [this](int code, const TLevelRef&) { logs.push_back(code); };
        l.winScreen = [this] {
            calls.push_back("win");
            return std::string();
        };
        l.loseScreen = [this] {
            calls.push_back("lose");
            return loseAnswer;
        };
        l.options = [this](TEkran*) {
            calls.push_back("options");
            return menuAnswer;
        };
        auto& fx = gameEffects();
        fx.flyTile = [this](const TTileRef&, const TTileFlight& f) {
            flights.push_back(f);
            ++flying;
        };
        fx.newFlyingTiles = [this] { flying = 0; };
        fx.flyingTileCount = [this] { return flying; };
        fx.updateFlyingTiles = [this] {
            if (flying > 0) --flying;
        };
        // The refill's debris, at once: a new chip in every emptied cell.
        fx.refillOdpad = [this](const TTileRef& t, int) {
            calls.push_back("odpad");
            t->chip = nullptr;
            t->randomMyChip();
        };
        engineHooks().createTextParticle = [this](int n, float, float) { captions.push_back(n); };
    }

    void TearDown() override {
        profileManager.profile = nullptr;
        resetMainGameLinks();
        resetGameEffects();
        resetBoardGame();
        resetBoardEffects();
        resetEngineHooks();
        profileHooks = TProfileHooks{};
        mainGame = TMainGame();
        ShellTest::TearDown();
    }

    TProfile& prof() { return *profileManager.profile; }
    TM3Game& eng() { return *mainGame.m3Game; }

    // One character a cell: '#' hole, '.' empty floor, '1'..'6' chip kinds,
    // 'P' a puzzle chip, 'A'..'F' bonus kinds 101..106, 'x' a breakable floor
    // (kind 2) under chip 1. Bound through the game screen.
    TLevelRef board(const std::vector<std::string>& rows, const std::string& type = "SWAP") {
        auto& e = eng();
        const int R = int(rows.size()), C = int(rows[0].size());
        auto lvl = createNewLevel(R, C, &e);
        lvl->matchType = type;
        for (int k = 1; k <= 6; ++k) lvl->availableChips.push_back(e.getChipData(k));
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                auto t = lvl->tileRef(r, c);
                const char ch = rows[size_t(r)][size_t(c)];
                if (ch == '#') t->td = e.getTileData(0);
                if (ch == 'x') t->td = e.getTileData(2);
                TChipDataRef kind;
                if (ch >= '1' && ch <= '6') kind = e.getChipData(ch - '0');
                else if (ch == 'x') kind = e.getChipData(1);
                else if (ch == 'P') kind = e.getChipData(kPuzzle);
                else if (ch >= 'A' && ch <= 'F') kind = e.getBonusChipData(101 + (ch - 'A'));
                if (kind) t->setChip(createChip(kind));
            }
        mainGame.setLevel(lvl);
        return lvl;
    }

    TTileRef at(int r, int c) { return mainGame.cellAt(r, c); }

    // A bar of six buttons over the fixed tooltip areas, and a menu button.
    void barGui() {
        auto gui = createGui();
        const int tops[6] = {64, 156, 236, 316, 396, 484};
        for (int k = 1; k <= 6; ++k) gui->addItem(button("bonus_" + std::to_string(k), 20, tops[k - 1]));
        gui->addItem(button("menu", 900, 700));
        mainGame.Gui = gui;
    }
    static TGuiObjectRef button(const std::string& id, int x, int y) {
        auto b = std::make_shared<TButton>();
        b->_id = id;
        b->dim = createDim(x, y, 72, 67);
        b->dim->update();
        b->_v = 1;
        b->_a = 1;
        b->_image = plat::createImage(72, 67);
        return b;
    }

    // One frame of the game screen, 17 ms after the last.
    bool frame() {
        plat::headless::advanceClock(17);
        const bool done = mainGame.frame();
        plat::headless::releaseMouse(1);
        plat::headless::releaseMouse(2);
        return done;
    }
    // Time the game's clock plays through with no screen drawn: the meter's
    // frames of a tenth of a second (one jump would count a tenth, as a stall).
    void passTime(int ms) {
        for (int t = 0; t < ms; t += 100) {
            plat::headless::advanceClock(std::min(100, ms - t));
            deltaUpdate();
        }
    }
    // Frames until the state is `s` (false after `limit`).
    bool until(const std::string& s, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (mainGame.state == s) return true;
            frame();
        }
        return mainGame.state == s;
    }
    // A visit prepared and played to the state "NORMAL".
    void play() {
        mainGame.prepare();
        ASSERT_TRUE(until("NORMAL"));
    }
    // Frames until the board is drawn taking presses (its opening over).
    bool untilLive() {
        for (int i = 0; i < 3000 && !mainGame.boardLive.now(); ++i) frame();
        return mainGame.boardLive.now();
    }
    // Frames until the board rests.
    void rest(int limit = 2000) {
        for (int i = 0; i < limit && !eng()._nothingIsHappening(); ++i) frame();
    }
    void charge(int k) {
        auto& s = *prof().powerUp[size_t(k - 1)];
        s.odkryty = 1;
        s.aktywny = 1;
        s.data = TPowerUp::maxData[size_t(k - 1)];
    }
    void mouseOn(const TTileRef& t) { plat::headless::setMouse(t->centreX(), t->centreY()); }
    // One frame with the left button as the hand left it (frame() lets go after each).
    void heldFrame() {
        plat::headless::advanceClock(17);
        mainGame.frame();
    }
    void clickOn(const TTileRef& t) {
        mouseOn(t);
        plat::headless::pressMouse(1);
        frame();   // lets go after it
        frame();
    }
    // Pressed on the first cell, held over the rest in turn, let go.
    void drag(const std::vector<TTileRef>& cells) {
        mouseOn(cells.front());
        plat::headless::pressMouse(1);
        heldFrame();
        for (size_t k = 1; k < cells.size(); ++k) {
            mouseOn(cells[k]);
            heldFrame();
        }
        plat::headless::releaseMouse(1);
        frame();
    }
    // The chips' kinds row by row ('.' for none).
    std::string boardText() {
        std::string text;
        for (int r = 0; r < eng().rows(); ++r, text += '/')
            for (int c = 0; c < eng().cols(); ++c) {
                auto ch = at(r, c)->chip;
                text += ch && ch->cd ? std::to_string(ch->cd->id) : ".";
            }
        return text;
    }
};
