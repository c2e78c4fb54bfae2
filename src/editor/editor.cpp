#include "editor/editor.h"

#include "app/aspect.h"
#include "app/folders.h"
#include "app/frame.h"
#include "app/respaths.h"
#include "app/startup.h"
#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/textdraw.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "game/maingame.h"
#include "gui/mouse.h"
#include "gui/services.h"
#include "platform/text.h"
#include "sound/globalsnd.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

TEditor editor;

namespace {

// Paths under the resource folder, as the game reads them.
constexpr const char* SETTINGS = "data/settings.dat";
constexpr const char* TILES = "data/tiles.dat";
constexpr const char* CHIPS = "data/chips.dat";
constexpr const char* BONUSES = "data/bonusy.dat";
constexpr const char* FRAMES = "data/frames.dat";
constexpr const char* SELECT = "gfx/select.png";
constexpr const char* CHAIN_1 = "gfx/tiles/chain.png";
constexpr const char* CHAIN_2 = "gfx/tiles/chain2.png";
constexpr const char* LINE = "gfx/gui/mainGame/linia.png";
constexpr const char* POINT = "gfx/gui/mainGame/punkt.png";
constexpr const char* FONT = "gfx/fonts/bluehigh.ttf";
constexpr const char* CREATOR = "gfx/gui/editor/chip-creator.png";
constexpr const char* BACKGROUNDS = "data/backgrounds.dat";

plat::ImageRef centred(const std::string& path) {
    auto img = loadImage2(bdir + path);
    if (img) plat::midHandleImage(img);
    return img;
}

}  // namespace

TPickerCell pickerCell(float firstX, float firstY, float step, int perRow, int k) {
    return {firstX + float(k % perRow) * step, firstY + float(k / perRow) * step};
}

TEditor::TEditor() {
    id = "EDITOR";
    live.liveFrom(0);   // it draws every frame; only its questions and boxes cover it
}

// ---------------------------------------------------------------- set-up

int TEditor::setup() {
    // Each background once: the game's loading may have read the file already.
    backGroundsList.clear();
    LoadBackGroundsFrom(bdir + BACKGROUNDS);
    m3Game = std::make_shared<TM3Game>();
    m3Game->loadSettings(bdir + SETTINGS);
    m3Game->loadTiles(bdir + TILES);
    m3Game->loadChips(bdir + CHIPS);
    m3Game->loadBonusChips(bdir + BONUSES);
    m3Game->loadFrame(bdir + FRAMES);
    m3Game->loadOverImg(bdir + SELECT, 5, 5);
    TTile::chainImg[0] = centred(CHAIN_1);
    TTile::chainImg[1] = centred(CHAIN_2);
    m3Game->linia = loadImage2(bdir + LINE);
    m3Game->imagePoint = centred(POINT);
    if (m3Game->linia) plat::setImageHandle(m3Game->linia, float(plat::imageWidth(m3Game->linia) / 2), 1);
    font1 = FMLoadImageFont(bdir + FONT, 14);
    Gui = loadGui(bdir + EDITOR_GUI);
    editedTile.clear();
    const char* brushes[3] = {CREATOR, CHAIN_1, CHAIN_2};
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_shared<TEDTile>();
        t->id = i + 1;
        t->img = centred(brushes[i]);
        editedTile.push_back(t);
    }
    crImg = editedTile[0]->img;
    return 0;
}

int initEditor() {
    edytorOn = 1;
    editor.setup();
    mainGame.setup();
    globalSnd.sounds.clear();
    return 0;
}

int TEditor::prepare() { return level_NEW(); }

// ---------------------------------------------------------------- the loop

void TEditor::mainLoop() {
    prepare();
    // Ready once the first frame is shown and the window's first events are
    // taken: SDL drops a click that comes with the focus the window got when
    // it was shown.
    frame();
    std::cout << "Editor ready" << std::endl;
    for (;;) frame();
}

void TEditor::frame() {
    plat::cls();
    update();
    draw();
    plat::flip(-1);
    // The cells' changes are on screen now.
    for (const std::string& line : cellLines) std::cout << "Editor: " << line << '\n';
    if (!cellLines.empty()) std::cout << std::flush;
    cellLines.clear();
}

std::string TEditor::numberedLevelPath(int n) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "level%03d.lvl", n);
    return questFolder() + buf;
}

void TEditor::browse(int step) {
    // The number moves unless the designer kept unsaved work: the next press
    // then tries the same level again, none is skipped. Browsing stops at the
    // first level and at the last one there is.
    const int to = numerLevelu + step;
    if (to < 1) {
        report("the first quest level is", numberedLevelPath(1), "", false);
        return;
    }
    if (step > 0 && plat::fileType(numberedLevelPath(to)) == 0) {
        if (numerLevelu < 1) report("no quest levels in", questFolder(), "", false);
        else report("the last quest level is", numberedLevelPath(numerLevelu), "", false);
        return;
    }
    if (_load_level(numberedLevelPath(to)) != kLoadDeclined) numerLevelu = to;
}

void TEditor::keyCommand(int code) {
    using namespace plat::key;
    if (code == Right) browse(1);
    else if (code == Left) browse(-1);
    else if (code == 'X') replaceAction = 1 - replaceAction;
    // The close box, Alt+F4 and Escape: each asks first when work is unsaved.
    else if (code == Escape) requestQuit();
    else if (code == 'N') buttonCommand("NEW");
    else if (code == Space) createMatchesList();
    else if (code == 'R') buttonCommand("RANDOM");
}

void TEditor::buttonCommand(const std::string& id) {
    static const std::pair<const char*, int (TEditor::*)()> table[] = {
        {"LOAD", &TEditor::level_LOAD},
        {"SAVE", &TEditor::level_SAVE},
        {"ADDLEFT", &TEditor::ADD_LEFT},
        {"ADDRIGHT", &TEditor::ADD_RIGHT},
        {"ADDUP", &TEditor::ADD_UP},
        {"ADDDOWN", &TEditor::ADD_DOWN},
        {"REMOVELEFT", &TEditor::REMOVE_LEFT},
        {"REMOVERIGHT", &TEditor::REMOVE_RIGHT},
        {"REMOVEUP", &TEditor::REMOVE_UP},
        {"REMOVEDOWN", &TEditor::REMOVE_DOWN},
        {"SWAP", &TEditor::SET_MATCH_SWAP},
        {"CHAIN", &TEditor::SET_MATCH_CHAIN},
        {"GROUP", &TEditor::SET_MATCH_GROUP},
        {"prevback", &TEditor::background_prev},
        {"nextback", &TEditor::background_next},
        {"plus", &TEditor::time_plus},
        {"minus", &TEditor::time_minus},
    };
    if (plat::text::equalsNoCase(id, "EXIT")) {
        requestQuit();
    } else if (plat::text::equalsNoCase(id, "NEW")) {
        if (mayDropWork("Start a new level")) level_NEW();
    } else if (plat::text::equalsNoCase(id, "RANDOM")) {
        if (mayFillAtRandom()) level_RANDOM();
    } else {
        for (const auto& [name, command] : table)
            if (plat::text::equalsNoCase(id, name)) (this->*command)();
    }
}

std::string TEditor::buttonUnderPointer() const {
    std::string id;
    if (!Gui || Gui->_locked != 0) return id;
    // The last drawn, on top, as the toolkit picks it.
    for (const auto& w : Gui->_listaObiektow)
        if (w && w->_v != 0 && w->_a != 0 && w->_class == ZGM_button && w->pointerInside(0, 0)) id = w->_id;
    return id;
}

// ---------------------------------------------------------------- update

int TEditor::update() {
    // Escape is the editor's own key, cheat mode or not.
    if (_updateSystemAsking(0, false)) quitAsked = true;
    // Each press, release and key in the order made, where it was made: a
    // press picks or paints there, and a button acts when the press that
    // armed it is let go over it. A copy: a question reads its own.
    const std::vector<TInputEvent> events = mouse.events;
    const int x = mouse.x, y = mouse.y;
    // The board as the frame on screen shows it: a press made there paints
    // the cell it was made on, even after a command earlier in the run moved
    // the cells.
    shownBoard = boardAsShown();
    const uint64_t now = plat::frameCount();
    if (shownBoards.empty() || shownBoards.back().first != now) shownBoards.push_back({now, shownBoard});
    else shownBoards.back().second = shownBoard;
    while (shownBoards.size() > 16) shownBoards.pop_front();
    const TShownBoard current = shownBoard;
    for (const TInputEvent& e : events) {
        // Made while a question or a box that has gone since was up: it was
        // never meant for the editor beneath.
        if (!live.made(e)) continue;
        shownBoard = shownBoards.front().second;
        for (const auto& [frame, board] : shownBoards)
            if (frame <= e.shown) shownBoard = board;
        const uint64_t before = plat::frameCount();
        handleEvent(e);
        // A question or box came up: what was made before it was meant for
        // the editor as it was then, not as the answer left it.
        if (plat::frameCount() != before) live.liveFrom(plat::frameCount() + 1);
    }
    shownBoard = current;
    // Then the hover, at the pointer.
    mouse.x = x;
    mouse.y = y;
    mouse.leftPressed = mouse.rightPressed = 0;
    _updatePicksAndBoard();
    _updateSpecGui();
    _updateGui();
    if (quitAsked) {
        quitAsked = false;
        const uint64_t before = plat::frameCount();
        requestQuit();
        if (plat::frameCount() != before) live.liveFrom(plat::frameCount() + 1);
    }
    return 0;
}

void TEditor::handleEvent(const TInputEvent& e) {
    mouse.x = e.x;
    mouse.y = e.y;
    mouse.leftPressed = mouse.rightPressed = 0;
    if (e.kind == plat::InputEvent::Key) {
        keyCommand(e.code);
    } else if (e.press(1) || e.press(2)) {
        if (e.code == 1) armed = buttonUnderPointer();
        mouse.leftPressed = e.code == 1 ? 1 : 0;
        mouse.rightPressed = e.code == 2 ? 1 : 0;
        onShownBoard = true;
        _updatePicksAndBoard();
        onShownBoard = false;
        mouse.leftPressed = mouse.rightPressed = 0;
    } else if (e.release(1)) {
        const std::string was = std::exchange(armed, std::string());
        if (!was.empty() && buttonUnderPointer() == was) buttonCommand(was);
    }
}

TEditor::TShownBoard TEditor::boardAsShown() const {
    TShownBoard shown;
    shown.view = boardView();
    if (level)
        for (const auto& t : level->tile)
            if (t) shown.cells.push_back({t, t->hitRect()});
    return shown;
}

TTileRef TEditor::shownTileAt(int x, int y) const {
    // The pointer in board units as the hover finds it, on the cells as shown.
    const int bx = int(std::floor(shownBoard.view.boardX(float(x) + 0.5f)));
    const int by = int(std::floor(shownBoard.view.boardY(float(y) + 0.5f)));
    TTileRef hit;
    for (const auto& [cell, rect] : shownBoard.cells)
        if (rect.holds(bx, by))
            if (auto t = cell.lock()) hit = t;
    // A cell removed since is not there to paint.
    if (!hit || !level || !level->inside(hit->r, hit->c) || level->tileRef(hit->r, hit->c) != hit) return nullptr;
    return hit;
}

void TEditor::_updatePicksAndBoard() {
    _updateTilesPick();
    _updateSpecTilesPick();
    _updateChipsPick();
    _updateBonusesPick();
    _updateLevelEdit();
}

int TEditor::_updateSpecGui() {
    if (!level || !Gui) return 0;
    const char* words[3] = {"SWAP", "CHAIN", "GROUP"};
    int chosen = -1;
    for (int i = 0; i < 3; ++i)
        if (level->matchType == words[i]) chosen = i;
    if (chosen < 0) return 0;
    for (int i = 0; i < 3; ++i)
        if (auto w = Gui->getItem(words[i])) w->rgb = i == chosen ? createRGB(0, 255, 0) : createRGB(255, 255, 255);
    return 0;
}

// ---------------------------------------------------------------- drawing

namespace {
// While alive, everything is drawn through the board's view: the screen's
// virtual size and origin are scaled so that board units land where the
// view puts them. Nothing changes when the view is the plain one.
class TBoardDrawing {
public:
    explicit TBoardDrawing(const TBoardView& v) : on_(v.scale != 1 || v.x != 0 || v.y != 0) {
        if (!on_) return;
        w_ = plat::virtualWidth();
        h_ = plat::virtualHeight();
        plat::getOrigin(ox_, oy_);
        plat::getViewport(vx_, vy_, vw_, vh_);
        plat::setVirtualResolution(w_ / v.scale, h_ / v.scale);
        plat::setOrigin((v.x + ox_) / v.scale, (v.y + oy_) / v.scale);
    }
    ~TBoardDrawing() {
        if (!on_) return;
        plat::setVirtualResolution(w_, h_);
        plat::setViewport(vx_, vy_, vw_, vh_);
        plat::setOrigin(ox_, oy_);
    }
    TBoardDrawing(const TBoardDrawing&) = delete;
    TBoardDrawing& operator=(const TBoardDrawing&) = delete;

private:
    bool on_;
    float w_ = 0, h_ = 0, ox_ = 0, oy_ = 0;
    int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0;
};
}  // namespace

int TEditor::draw() {
    _drawBack();
    {
        TBoardDrawing board(boardView());
        _drawLevel();
    }
    _drawPanel();
    _drawTiles();
    _drawBonuses();
    _drawSpecTiles();
    _drawChips();
    {
        TBoardDrawing board(boardView());
        _drawMatchedChips();
    }
    _drawGui();
    return 0;
}

int TEditor::_drawBack() {
    plat::resetDrawState();
    if (m3Game) m3Game->_drawBackGround();
    plat::setAlpha(0.4f);
    mainGame._drawPanele_GHOST();
    plat::resetDrawState();
    return 0;
}

int TEditor::_drawLevel() {
    if (!level || !m3Game) return 0;
    m3Game->drawEDITOR();
    plat::resetDrawState();
    for (int r = 0; r < level->rows; ++r)
        for (int c = 0; c < level->cols; ++c) {
            const TTile* t = level->at(r, c);
            if (t && t->creator != 0 && crImg && t->dim) plat::drawImage(crImg, t->dim->x, t->dim->y, 0);
        }
    return 0;
}

std::string TEditor::getTimeString(int secs) {
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(secs / 60) + ":" + two(secs % 60);
}

namespace {
// White letters with a dark rim: readable on sky, clouds and grass alike.
void rimmedText(const std::string& text, float x, float y, int r = 255, int g = 255, int b = 255) {
    plat::setColor(74, 44, 23);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        plat::drawText(text, x + float(dx), y + float(dy));
    plat::setColor(r, g, b);
    plat::drawText(text, x, y);
    plat::setColor(255, 255, 255);
}

// The text panel's lines end before the tile picker and the game panel's clock.
constexpr float kPanelTextWidth = 250;
// Lines below the first two end before the pickers' headings too.
constexpr float kNoteWidth = 190;

// head + tail, the tail cut from its front until the line fits: the end of a
// path names the file.
std::string fitted(const std::string& head, const std::string& tail, float width) {
    if (plat::textWidth(head + tail) <= width) return head + tail;
    std::string cut = tail;
    while (!cut.empty() && plat::textWidth(head + "..." + cut) > width) cut = plat::text::substr(cut, 1);
    return head + "..." + cut;
}

// Words in lines no wider than w, as a wrapped paragraph lays them out: a
// word too long for a line has one of its own.
std::vector<std::string> wrapWords(const std::string& text, float w) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (line.empty() || float(plat::textWidth(line + " " + word)) <= w) {
            line = line.empty() ? word : line + " " + word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The font of the text panel while alive, the one before after.
class TPanelFont {
public:
    explicit TPanelFont(const plat::FontRef& f) : before_(plat::getFont()) { plat::setFont(f); }
    ~TPanelFont() { plat::setFont(before_); }
    TPanelFont(const TPanelFont&) = delete;
    TPanelFont& operator=(const TPanelFont&) = delete;

private:
    plat::FontRef before_;
};
}  // namespace

std::vector<TPanelLine> TEditor::noteLines() const {
    TPanelFont font(font1);
    std::vector<TPanelLine> out;
    float y = kBoardRoomTop;
    const float lineH = float(plat::textHeight("A"));
    auto add = [&](const std::string& text, int r, int g, int b) {
        out.push_back({text, y, lineH, r, g, b});
        y += lineH;
    };
    // What happened and why, whole, wrapped to the panel; then the file, cut
    // from its front.
    const int r = note.failed ? 255 : 190, g = note.failed ? 120 : 255, b = note.failed ? 100 : 170;
    if (!note.head.empty())
        for (const auto& line : wrapWords(note.head + (note.path.empty() ? "" : ":"), kNoteWidth)) add(line, r, g, b);
    if (!note.path.empty()) add(fitted("", note.path, kNoteWidth), r, g, b);
    // Replace mode shows what the next chip pick does.
    if (replaceAction == 1)
        for (const auto& line : wrapWords(toReplace ? "REPLACE: pick the new chip kind"
                                                    : "REPLACE: pick the chip kind to replace",
                                          kNoteWidth))
            add(line, 255, 230, 90);
    return out;
}

int TEditor::_drawPanel() {
    plat::resetDrawState();
    plat::setFont(font1);
    rimmedText(fitted("URL: ", fileName, kPanelTextWidth), kNoteLeft, 10);
    rimmedText("TIME: " + getTimeString(level ? level->czas : 0), kNoteLeft, 25);
    for (const TPanelLine& line : noteLines()) rimmedText(line.text, kNoteLeft, line.y, line.r, line.g, line.b);
    return 0;
}

bool TEditor::underPanel() const {
    // The left card and the pickers' column, edges, gaps and text alike.
    if (float(mouse.x) < kBoardRoomLeft || float(mouse.x) >= kBoardRoomRight) return true;
    if (!Gui) return false;
    for (const auto& w : Gui->_listaObiektow)
        if (w && w->_v != 0 && w->pointerInside(0, 0)) return true;
    return false;
}

namespace {
// The board's outline in board units: the cells drawn round their centres,
// and the frame about a quarter of a cell round them. False when there is
// no board to show.
bool boardOutline(const TLevel* level, float& left, float& top, float& right, float& bottom) {
    if (!level || !level->settings || level->rows < 1 || level->cols < 1) return false;
    const TTile* first = level->at(0, 0);
    const TTile* last = level->at(level->rows - 1, level->cols - 1);
    if (!first || !last || !first->dim || !last->dim) return false;
    const float W = level->settings->sizeX, H = level->settings->sizeY;
    left = first->dim->x - W * 0.75f;
    right = last->dim->x + W * 0.75f;
    top = first->dim->y - H * 0.75f;
    bottom = last->dim->y + H * 0.75f;
    return right > left && bottom > top;
}
}  // namespace

TBoardView TEditor::boardViewIn(float roomLeft, float roomTop, float roomRight, float roomBottom) const {
    TBoardView v;
    float left, top, right, bottom;
    if (!boardOutline(level.get(), left, top, right, bottom)) return v;
    v.scale = std::min({1.0f, (roomRight - roomLeft) / (right - left), (roomBottom - roomTop) / (bottom - top)});
    // Shrunk about its middle, then moved into the room as little as it takes.
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float halfW = (right - left) * v.scale / 2, halfH = (bottom - top) * v.scale / 2;
    const float x = std::max(roomLeft + halfW, std::min(roomRight - halfW, cx));
    const float y = std::max(roomTop + halfH, std::min(roomBottom - halfH, cy));
    v.x = x - cx * v.scale;
    v.y = y - cy * v.scale;
    return v;
}

TBoardView TEditor::boardView() const {
    const TBoardView whole = boardViewIn(kBoardRoomLeft, kBoardRoomTop, kBoardRoomRight, kBoardRoomBottom);
    const std::vector<TPanelLine> lines = noteLines();
    float left, top, right, bottom;
    if (lines.empty() || !boardOutline(level.get(), left, top, right, bottom)) return whole;
    // The note's corner of the room, its rim included. A board clear of it
    // stays where it is; else it goes below the note or left of it,
    // whichever shows it bigger.
    const float gap = 2;
    const float noteLeft = kNoteLeft - gap, noteBottom = lines.back().y + lines.back().h + gap;
    if (whole.screenX(right) <= noteLeft || whole.screenY(top) >= noteBottom) return whole;
    const TBoardView below = boardViewIn(kBoardRoomLeft, noteBottom, kBoardRoomRight, kBoardRoomBottom);
    const TBoardView beside = boardViewIn(kBoardRoomLeft, kBoardRoomTop, noteLeft, kBoardRoomBottom);
    return beside.scale > below.scale ? beside : below;
}

// ---------------------------------------------------------------- the program

std::vector<std::string> editorWidgetIds() {
    return {"EXIT", "LOAD", "SAVE", "NEW", "ADDLEFT", "ADDRIGHT", "ADDUP", "ADDDOWN", "REMOVELEFT",
            "REMOVERIGHT", "REMOVEUP", "REMOVEDOWN", "SWAP", "CHAIN", "GROUP", "RANDOM", "prevback",
            "nextback", "plus", "minus"};
}

std::vector<TResourceUse> editorResources() {
    std::vector<TResourceUse> out;
    for (const char* p : {SETTINGS, TILES, CHIPS, BONUSES, FRAMES, SELECT, CHAIN_1, CHAIN_2, POINT, FONT, CREATOR,
                          BACKGROUNDS, EDITOR_GUI})
        out.push_back({TResourceUse::File, p});
    // The line's folder is written in another case; resource paths are found
    // whatever their case.
    out.push_back({TResourceUse::File, "gfx/gui/mainGame/linia.png"});
    return out;
}

void runLevelEditor() {
    wireShellServices();
    bdir = GetBundleResourceURL("", "");
    checkOwnFiles(bdir, designersLevelFile);
    deltaTime.SetFPS(60);
    plat::setAppTitle("Brindlemoor level editor");
    loadLangSetting(bdir + res::LANG_FILE);
    if (plat::fileType("cheats.txt") != 0) cheatsMode = 1;
    // A designer's window, never the full screen, with the desktop's pointer.
    plat::desktopSize(_START_DESCTOP_WIDTH, _START_DESCTOP_HEIGHT);
    openScreenASPECT(1024, 768, 0, 0);
    plat::showMouse();
    wireMainGame();
    initEditor();
    editor.mainLoop();
}
