// Shared set-up of the editor tests: the shell's headless fixture, an editor
// on the hand-made engine catalogues (kinds 1..6, puzzle 7, bonuses 101..106,
// tile kinds 0..3, 60 px cells), the game's backgrounds file, fake dialogs
// that record what they were asked, and boards drawn as text.
#pragma once

#include "app/app_fixture.h"
#include "board/board.h"
#include "editor/editor.h"
#include "engine/headless_player.h"
#include "engine/hooks.h"
#include "game/links.h"
#include "game/maingame.h"
#include "gui/gui.h"
#include "platform/headless.h"
#include "profiles/manager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern int edytorOn;

// A file's whole content, "" when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The texts the panel draws this frame.
inline std::string panelText(TEditor& ed) {
    plat::headless::clearDrawLog();
    ed._drawPanel();
    std::string out;
    for (const auto& call : plat::headless::drawLog())
        if (call.kind == plat::headless::DrawCall::Text) out += call.text + "\n";
    return out;
}

// The panel's note as the designer reads it: its lines in the note's colour,
// top to bottom, joined by spaces.
inline std::string panelNote(TEditor& ed) {
    plat::headless::clearDrawLog();
    ed._drawPanel();
    std::string out;
    for (const auto& call : plat::headless::drawLog())
        if (call.kind == plat::headless::DrawCall::Text && call.y > 30 && !(call.r == 74 && call.g == 44))
            out += (out.empty() ? "" : " ") + call.text;
    return out;
}

class EditorTest : public ShellTest {
protected:
    TEditor ed;
    std::vector<std::string> asked;          // confirm texts and dialog titles, in order
    bool confirmAnswer = true;
    std::string dialogAnswer;                // "" = cancelled
    int quits = 0;                           // times the editor ended the program

    void SetUp() override {
        ShellTest::SetUp();
        openScreen();
        resetBoardGame();
        resetBoardEffects();
        resetEngineHooks();
        resetMainGameLinks();
        resetGameEffects();
        mainGame = TMainGame();
        wireMainGame();
        profileManager.profile = nullptr;
        plat::seedRnd(7);
        backGroundsList.clear();
        LoadBackGroundsFrom(bdir + "data/backgrounds.dat");
        edytorOn = 1;
        ed.m3Game = makePlainEngine();
        ed.Gui = createGui();
        for (int id = 1; id <= 3; ++id) {
            auto brush = std::make_shared<TEDTile>();
            brush->id = id;
            ed.editedTile.push_back(brush);
        }
        ed.font1 = plat::headless::makeFixedFont(7, 14);
        auto& d = editorDialogs();
        saved = d;
        d.confirm = [this](const std::string& text) {
            asked.push_back("confirm: " + text);
            return confirmAnswer;
        };
        d.requestFile = [this](const std::string& title, const std::string& filter, bool save,
                               const std::string& initial) {
            asked.push_back(std::string(save ? "save: " : "open: ") + title + " [" + filter + "]");
            return dialogAnswer;
        };
        d.quit = [this] { ++quits; };
        ed.level_NEW();
    }
    void TearDown() override {
        editorDialogs() = saved;
        resetMainGameLinks();
        resetGameEffects();
        resetBoardGame();
        resetBoardEffects();
        resetEngineHooks();
        mainGame = TMainGame();
        backGroundsList.clear();
        edytorOn = 0;
        ShellTest::TearDown();
    }

    TM3Game& eng() { return *ed.m3Game; }
    // The game's own catalogues, for levels of the resource folder.
    void setupRealEngine() {
        ed.m3Game = std::make_shared<TM3Game>();
        ed.m3Game->loadBoardData(bdir);
        ed.level_NEW();
    }
    TTile& at(int r, int c) { return *ed.level->tileRef(r, c); }

    // One character a cell: '#' hole, '.' empty floor, '1'..'6' chip kinds,
    // 'P' a puzzle chip, 'B' bonus kind 101. Replaces the edited level's grid.
    void board(const std::vector<std::string>& rows) {
        auto& l = *ed.level;
        l.rows = int(rows.size());
        l.cols = int(rows[0].size());
        l.createEmptyTilesTab();
        l.fillLevel(1);
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.cols; ++c) {
                auto t = l.tileRef(r, c);
                const char ch = rows[size_t(r)][size_t(c)];
                if (ch == '#') t->td = eng().getTileData(0);
                TChipDataRef kind;
                if (ch >= '1' && ch <= '6') kind = eng().getChipData(ch - '0');
                else if (ch == 'P') kind = eng().getChipData(7);
                else if (ch == 'B') kind = eng().getBonusChipData(101);
                if (kind) t->setChip(createChip(kind));
            }
        l.CreateLevelFrames();
        l.setPosition(ed.levelX, ed.levelY);
    }

    // The board as text, in the same characters.
    std::string text() const {
        std::string out;
        const auto& l = *ed.level;
        for (int r = 0; r < l.rows; ++r) {
            for (int c = 0; c < l.cols; ++c) {
                const TTile& t = *l.tileRef(r, c);
                if (t.tileId() == 0) out += '#';
                else if (!t.chip) out += '.';
                else if (t.chip->cd->puzzleChip) out += 'P';
                else if (t.chip->cd->id > 100) out += 'B';
                else out += char('0' + t.chip->cd->id);
            }
            out += '\n';
        }
        return out;
    }

    // A click of a mouse button at a point of the virtual screen, made on a
    // frame of the editor's own (after a question, presses on the question's
    // last frame never reach the editor), seen by one editor update.
    void click(float x, float y, int button = 1) {
        plat::flip();
        plat::headless::setMouse(x, y);
        plat::headless::pressMouse(button);
        ed.update();
        plat::headless::releaseMouse(button);
        ed.update();
    }
    // A click where the cell shows: through the board's view, which shrinks
    // a board too big for the room between the panels.
    void clickCell(int r, int c, int button = 1) {
        const TBoardView v = ed.boardView();
        click(v.screenX(at(r, c).dim->x), v.screenY(at(r, c).dim->y), button);
    }
    // The k-th chip kind's picker cell.
    void clickChipKind(int k) {
        const auto p = pickerCell(ed.chipsX, ed.chipsY, 31.5f, kChipsPerRow, k);
        click(p.x, p.y);
    }

private:
    TEditorDialogs saved;
};
