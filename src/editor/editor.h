// The level editor: a designers' screen that edits one level file at a time
// on the game's own board model, with an engine of its own. Four pickers down
// the right side choose a brush (tile kind, chip creator or chain, bonus
// kind, chip kind); a left click paints it on a board cell, a right click
// peels one layer off. Buttons and keys grow and shrink the grid, fill it at
// random, set its time, background and match type, and load and save level
// files. No flow of the game reaches it: its own program runs runLevelEditor.
#pragma once

#include "app/ekran.h"
#include "board/board.h"
#include "engine/m3game.h"
#include "gui/mouse.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// A special brush: 1 chip creator, 2 single chain, 3 double chain.
class TEDTile {
public:
    int id = 0;
    plat::ImageRef img;
};
using TEDTileRef = std::shared_ptr<TEDTile>;

// Where the board is seen: a board point p shows at p * scale + (x, y).
// The board is drawn and hit-tested through it alike.
struct TBoardView {
    float scale = 1, x = 0, y = 0;
    float screenX(float bx) const { return bx * scale + x; }
    float screenY(float by) const { return by * scale + y; }
    float boardX(float sx) const { return (sx - x) / scale; }
    float boardY(float sy) const { return (sy - y) / scale; }
};
// The room for the board: from the left panel's card (its right edge) to
// the pickers' column, below the file and time lines to the screen's foot.
inline constexpr float kBoardRoomLeft = 190, kBoardRoomRight = 812, kBoardRoomTop = 40, kBoardRoomBottom = 768;

// A picker item: a tile kind, a special brush or a chip kind (normal or bonus).
using TEditorItem = std::variant<std::monostate, TTileDataRef, TEDTileRef, TChipDataRef>;

// The modal boxes the editor asks: the desktop's own when present, the
// editor's path prompt otherwise. Tests put fakes here.
struct TEditorDialogs {
    // Yes/no box; true for yes.
    std::function<bool(const std::string& text)> confirm;
    // A file dialog; the chosen path, or "" when cancelled.
    std::function<std::string(const std::string& title, const std::string& filter, bool save,
                              const std::string& initial)>
        requestFile;
    // Set by requestFile when its save dialog already asked before replacing.
    bool replaceAsked = false;
    // Ends the program (tests record the call instead).
    std::function<void()> quit;
};

// A level file bigger than this is refused unread: real ones are a few KB.
inline constexpr int64_t kMaxLevelFileBytes = 4 * 1024 * 1024;

// The text panel's line about the last load, save or refused command.
struct TEditorNote {
    std::string head;   // what happened, and why
    std::string path;   // the file, shown from its end when long
    bool failed = false;
};
// One line of the text panel below the file and time lines, as drawn.
struct TPanelLine {
    std::string text;
    float y, h;
    int r, g, b;
};
// Where the panel's lines begin across.
inline constexpr float kNoteLeft = 620;
// A chip of a kind the editor does not know, read from the level's file: it
// stays in the file while its cell is floor without a chip.
struct TForeignChip {
    std::weak_ptr<TTile> tile;
    int kind;
};
TEditorDialogs& editorDialogs();

class TEditor : public TEkran {
public:
    std::vector<TEDTileRef> editedTile;
    std::vector<TChipRef> matchesList;
    std::shared_ptr<TM3Game> m3Game;
    TLevelRef level;
    plat::ImageRef crImg;
    float tileX = 900, tileY = 60;
    float chipsX = 905, chipsY = 410;
    float specTileX = 900, specTileY = 200;
    float bonusX = 900, bonusY = 250;
    TEditorItem over;
    TEditorItem picked;
    int replaceAction = 0;
    TChipDataRef toReplace;
    float levelX = 512, levelY = 420;
    TTileRef lOver;
    std::string fileName;
    plat::FontRef font1;
    int numerLevelu = 0;
    TEditorNote note;
    // The level as last loaded, saved or made new, as its file reads.
    std::string cleanText;
    // A quit request seen while a box was open, answered by the next frame.
    bool quitAsked = false;
    // Chips the last random fill placed, while no brush has changed them: a
    // fill asks before it replaces any other chip (painted by hand, or the
    // level's own from its file).
    std::vector<std::weak_ptr<TChip>> filledChips;
    // What the level's file holds that the editor does not know: chips on
    // cells, and ids in its chip and bonus kind lists. Saved back as read.
    std::vector<TForeignChip> foreignChips;
    std::vector<int> foreignKinds[2];
    // The file's jigsaw flag was set with no puzzle chip on its board: it
    // stays set. Otherwise the flag follows the board.
    bool jigsawWithoutPieces = false;
    // "painted row R column C" or "peeled ..." for each cell a press changed
    // this frame: printed once the frame showing it is on screen.
    std::vector<std::string> cellLines;
    // The button a left press armed; it acts when the press is let go over it.
    std::string armed;
    // The board's cells as the frame on screen shows them.
    struct TShownBoard {
        TBoardView view;
        std::vector<std::pair<std::weak_ptr<TTile>, TTile::HitRect>> cells;
    };
    TShownBoard shownBoard;
    // The board on each of the last frames (plat::frameCount()): a press
    // taken some frames after it was made paints what it was made on.
    std::deque<std::pair<uint64_t, TShownBoard>> shownBoards;
    // A press is being handled: it paints the cell shown where it was made.
    bool onShownBoard = false;

    TEditor();

    int setup() override;
    int draw() override;
    int update() override;
    int _drawBack();
    int _drawLevel();
    int _drawPanel();
    int _drawTiles();
    int _drawSpecTiles();
    int _drawBonuses();
    int _drawChips();
    int _drawMatchedChips();
    int _updateTilesPick();
    int _updateSpecTilesPick();
    int _updateChipsPick();
    int _updateBonusesPick();
    int _updateLevelEdit();
    // The four pickers and the board, for one press or the hover.
    void _updatePicksAndBoard();
    int _updateSpecGui();
    int replaceChips();
    static std::string getTimeString(int secs);
    // 1 when the cell under the pointer changed (or took the brush).
    int removeFromTile();
    int putInTile(const TEditorItem& item);
    int prepare();
    [[noreturn]] void mainLoop();
    int time_plus();
    int time_minus();
    int background_prev();
    int background_next();
    int SET_MATCH_SWAP();
    int SET_MATCH_CHAIN();
    int SET_MATCH_GROUP();
    int ADD_LEFT();
    int ADD_RIGHT();
    int ADD_UP();
    int ADD_DOWN();
    int REMOVE_LEFT();
    int REMOVE_RIGHT();
    int REMOVE_UP();
    int REMOVE_DOWN();
    int level_RANDOM();
    int level_NEW();
    int level_SAVE();
    int level_LOAD();
    // kLoadDeclined when the designer kept unsaved work; else 0.
    int _load_level(const std::string& path);
    static constexpr int kLoadDeclined = 1;
    int noCreators() const;
    int createMatchesList();
    int checkPickedTile(const TChipDataRef& kind);
    int checkPickedTile2(const TChipDataRef& kind);

    // One frame of the loop: clear, update, draw, flip.
    void frame();
    // One press, release or key, where it was made.
    void handleEvent(const TInputEvent& e);
    // What a key or a button (by its widget id) does.
    void keyCommand(int code);
    void buttonCommand(const std::string& id);
    // The visible, active button under the pointer; "" when none.
    std::string buttonUnderPointer() const;
    // The quest level `step` on from the current one.
    void browse(int step);
    TShownBoard boardAsShown() const;
    // The cell of the current level that the shown frame had at (x, y).
    TTileRef shownTileAt(int x, int y) const;
    // The quest level file the arrow keys browse to for a number.
    static std::string numberedLevelPath(int n);
    // The quest levels' folder that loads and saves start in.
    static std::string questFolder();

    // One line on standard output ("Editor: what path: why") and on the panel.
    void report(const std::string& what, const std::string& path = "", const std::string& why = "",
                bool failed = true);
    // The level differs from its file (or from the new level it began as).
    bool unsaved();
    void markSaved();
    // True when nothing unsaved is at stake, or the designer says Yes to
    // dropping it; doing reads like "Quit".
    bool mayDropWork(const std::string& doing);
    // Quits, asking first when there is unsaved work.
    void requestQuit();
    // Reads a level file a designer picked: null, with the reason, when it
    // is no level to edit. The file's document goes to doc when asked for.
    TLevelRef readLevelFile(const std::string& path, std::string& why, TZCMFileRef* doc = nullptr) const;
    // The level as its file would read, with its jigsaw flag settled and
    // what the editor does not know put back.
    std::string fileText();
    // The pointer is over a button, a heading or a picker panel: a press
    // there is not meant for the board cell beneath.
    bool underPanel() const;
    // Where the board shows: whole between the panels and clear of the
    // panel's note, shrunk when it is too big for the room there.
    TBoardView boardView() const;
    // The panel's note and replace-mode lines, top to bottom, as drawn.
    std::vector<TPanelLine> noteLines() const;
    // The board holds chips a random fill would replace that no fill placed.
    bool holdsOwnChips() const;
    // True when a random fill drops no chip but its own, or the designer
    // says Yes to it.
    bool mayFillAtRandom();

private:
    // Grows or shrinks the grid by one row or column: the new size, and where
    // the old cell (i, j) goes; a new cell where nothing old lands.
    void regrid(int rows, int cols, int dr, int dc);
    void removeLine(int rows, int cols, int dr, int dc);
    // The grid may grow to rows x cols; a line on the panel when not.
    bool fits(int rows, int cols);
    void refreshBoard();
    void bindLevel(const TLevelRef& lvl, float x, float y);
    void stepBackground(int step);
    void setMatchType(const char* type);
    // The cell of a chip of an unknown kind while it still stands there:
    // in the grid, floor, and without a chip painted over it.
    TTileRef standing(const TForeignChip& chip) const;
    // A brush made or changed the chip: no fill's own any more.
    void markHandChip(const TChipRef& chip);
    // Notes what the file holds that the editor does not know; a few words
    // for the panel about it, "" when nothing.
    std::string keepForeign(const TZCMFile& doc);
    // The board's view with its room given.
    TBoardView boardViewIn(float left, float top, float right, float bottom) const;
};

extern TEditor editor;

// Where a picker's k-th item sits: its centre.
struct TPickerCell {
    float x, y;
};
TPickerCell pickerCell(float firstX, float firstY, float step, int perRow, int k);
// Chip kinds a picker row: a fourth would lie over the game panel's time bar.
inline constexpr int kChipsPerRow = 3;

// The editor's entry: flag, set-up, the game screen's set-up, silence.
int initEditor();
// The whole editor program, after the graphics mode is open: never returns.
// It starts as the game does, ending on a shipped file that is missing,
// except the quest's level files (designersLevelFile).
[[noreturn]] void runLevelEditor();
// A shipped file's name (relative to the resource folder) that is one of the
// quest's levels, which a designer makes and removes.
bool designersLevelFile(const std::string& shippedName);

struct TResourceUse;
// Every file the editor loads, for the content test.
std::vector<TResourceUse> editorResources();
// The widget ids the editor looks up in its layout.
std::vector<std::string> editorWidgetIds();
inline constexpr const char* EDITOR_GUI = "gfx/gui/editor/editor.gui";
