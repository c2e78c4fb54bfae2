// Tutorial tips: the table data/tutorial.dat turned into tips, each with its
// start conditions, its action queue (one step a frame), its fade, its erase
// conditions and its OK button; the manager that starts at most one tip at a
// time on the screen that calls the hooks; the tip's placement and text
// layout. The bobbing arrows are the game screen's TArrow (game/arrow.h).
#pragma once

#include "app/ekran.h"
#include "core/dim.h"
#include "core/zcm.h"
#include "game/arrow.h"
#include "game/links.h"
#include "gui/gui.h"
#include "platform/platform.h"
#include "profiles/hooks.h"
#include "tutorial/seams.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

using TWords = std::vector<std::string>;

// Where an arrow's picture reaches as it bobs: 42x56 at most, turned by its
// rotation, swinging 25 px along rotation + 90 degrees.
TTipBox arrowReach(const TArrow& a);

// How far in from each edge a tip's background keeps its corner pictures:
// a card of another shape draws those corners as they are and stretches the
// rest between them.
struct TCardInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
TCardInsets cardInsets(const plat::Image& back);

class TTutorialTip : public TTipRecord {
public:
    // (id comes from TTipRecord, upper-cased.)
    TDimRef dim;                          // centre; AUTO_MARK while an automatic one is not placed
    std::array<std::string, 2> autoID;    // automatic target kind and its argument
    TDimRef dim1, dim2;                   // tiles of a "MATCH" arrow action
    std::vector<TWords> conditions;
    std::vector<TWords> actions;          // front first
    std::vector<TWords> eraseConds;
    std::vector<TArrowRef> arrows;
    std::string screen;
    std::string title;
    std::string txt;
    plat::ImageRef img;                   // loaded, never drawn
    float heightAdd = 0;
    float ady = 0;                        // title lift when the title wraps
    plat::FontRef font;
    plat::ImageRef back;
    TDimRef pomChain;                     // the chain tile an automatic "CHAIN" tip found
    float a = 0, dA = 0;                  // visibility and its target
    int time = 0;                         // clock value at which the running WAIT ends
    int erase = 0;                        // closing
    float tx = 0, ty = 0, tw = 0;
    float titleX = 0, titleY = 0;
    TWords actAction;                     // empty: no current action
    // The card's size when the tip took another shape to keep clear of the
    // board (its background drawn stretched round its corners); 0 while it
    // keeps its background's own size.
    int cardW = 0, cardH = 0;
    float cardDrop = 0;                   // how far the title and text move down in such a card

    // The OK button's layout, shared by every tip.
    static TGuiRef gui;

    static constexpr int AUTO_MARK = -2500;

    virtual ~TTutorialTip() = default;

    virtual void resetAction(TEkran* ekr);
    virtual void getNextAction(TEkran* ekr);
    virtual void createArrow(const TWords& words);
    virtual int checkEraseCond_Mouse(const TWords& words, TEkran* ekr);
    virtual int checkEraseCond(const TWords& words, TEkran* ekr);
    virtual void _updateErase(TEkran* ekr);
    virtual void _updateActions(TEkran* ekr);
    virtual void _updateAlpha();
    virtual void _updateArrows();
    virtual void update(TEkran* ekr);
    virtual void _drawBack();
    // The background, in the card's shape.
    void _drawCard();
    virtual void _drawTxt();
    virtual void _drawArrows();
    virtual void draw(TEkran* ekr);
    virtual void compileConditions(const std::vector<std::string>& lines);
    virtual void compileActions(const std::vector<std::string>& lines);
    virtual void compileEraseConditions(const std::vector<std::string>& lines);
    virtual int checkCond_matched(const TWords& words, TEkran* ekr);
    virtual int checkCondition(const TWords& words, TEkran* ekr);
    virtual int check(TEkran* ekr);
    virtual void reset();
    virtual void countDims();
    virtual TDimRef countAutoDims();
    virtual TDimRef countToPuzzlePos(const TDimRef& target);
    virtual TDimRef countProperPosition1(const TDimRef& target);
    virtual TDimRef countProperPosition(const TDimRef& target);

    // An automatic tip's centre for its board targets (one, or the two tiles
    // of a swap): the free room beside, below or above the board nearest the
    // rule of its kind (besideBoard; below the board for a puzzle piece)
    // where the screen has any; else the rule of its kind, then moved, as
    // little as it takes, to lie whole on the screen clear of the targets and
    // their arrows, of every other chip or chain of the kind and of each
    // puzzle piece's way down (in a card of another shape where the screen
    // has no room for its own), and clear of the heads-up display where
    // there is room.
    TDimRef placeFor(const std::vector<TDimRef>& targets);
    // The nearest centre to `preferred`, in the tip's own card or another
    // shape, whose box lies whole on the screen clear of the board with its
    // frame, of `pointers` and of `hud`; none when the screen has no such room.
    TDimRef besideBoard(const TDimRef& preferred, const std::vector<TTipBox>& pointers,
                        const std::vector<TTipBox>& hud);
    // Just below the middle of the board's frame.
    TDimRef belowBoard() const;
    // The nearest centre to `preferred` whose box lies whole on the screen,
    // meets none of `keep` and as few of `rather` as can be.
    TDimRef clearOf(const TDimRef& preferred, const std::vector<TTipBox>& keep,
                    const std::vector<TTipBox>& rather) const;
    // Another shape of card, as near the background's own as can be, whose
    // place clear of `keep` (found as clearOf does) lies whole on the
    // screen: its text wrapped to the card's width, the card as tall as
    // that text and the OK button need. Sets cardW and cardH and returns the
    // centre; none (and the background's own size) when no shape has room.
    TDimRef reshapedClearOf(const TDimRef& preferred, const std::vector<TTipBox>& keep,
                            const std::vector<TTipBox>& rather);
    // The card as drawn: its own shape, or the background's size.
    int cardWidth() const;
    int cardHeight() const;
    // The card's box around its centre, or around another one.
    TTipBox box() const;
    TTipBox boxAt(const TDim& centre) const;
    // A board target's cell with the arrow a tip puts on it: above the cell,
    // or up and to the left for the two arrows of a swap.
    static TTipBox targetBox(const TDim& centre, bool swapArrow);

    bool autoPending() const { return dim && int(dim->x) == AUTO_MARK && int(dim->y) == AUTO_MARK; }

    // A tip at a fixed place on the game screen points at no chip, so the
    // child plays on while it shows: its table place, or the nearest one
    // whole on the screen clear of the board's playing cells, of its arrows
    // and of what they aim at, over the display where it must (the clock
    // stands while a tip shows); where no such place holds the whole card,
    // a card of another shape. Done on its first visible frame.
    void placeOnBoard();
    // A tip over another screen: its table place, or the nearest one whole
    // on the screen clear of what that screen keeps clear of (its dog), in
    // a card of another shape where its own has no room. Done on its first
    // visible frame.
    void placeOnScreen(TEkran* ekr);

    // Shown, then closed by its erase conditions (the OK button or a
    // match), not for want of something to point at: the player has seen it.
    bool seen() const { return erase == 1 && _told && !_noTarget; }

    // What it leaves the board while on show: nothing, but the move it
    // teaches until it closes: the match that closes it (a tip that closes
    // on a match), the swap its arrows or its hint point at, once they do;
    // a tool card's tool.
    TTipHold hold() const;
    // The tool (slot 1..6) a card shown for a charged tool teaches; 0 for another card.
    int taughtTool() const;
    // It shows the game's hint (START-HINT).
    bool showsHint() const;
    // A match was made on its board since it started.
    bool matchedSinceStart(TEkran* ekr) const;
    // Its tool was used, or its hint's swap made, since it started: it closes.
    bool taughtMoveMade(TEkran* ekr) const;

    // A move it held: for a moment it shows where its move is, the cells
    // it teaches lit up, or its OK button pulsing when it holds every move.
    void moveHeld();
    // The cells lit up now (none while it shows nothing, or its OK).
    std::vector<TTileRef> shownCells() const;
    // Its OK button pulses now.
    bool okShown() const;
    // The game's button of the tool it teaches, beating now; none else.
    TGuiObjectRef toolShown() const;
    static constexpr int SHOW_MS = 1600;

private:
    int _showFrom = 0, _showUntil = 0;   // clock values of the showing
    std::vector<TTileRef> _showCells;    // the cells it lights; none: its OK
    bool showing() const;
    std::vector<TTileRef> taughtCells() const;
    void _drawShownCells();
    bool _told = false;   // its first drawing reported
    bool _placed = false; // placed for the board it shows on
    bool _noTarget = false;   // closing because its automatic target is not on the board
    const TLevel* _levelAtStart = nullptr;   // the game screen's level and its match count when it started
    int _matchesAtStart = 0;
    int _toolUsesAtStart = 0;   // its tool's uses this visit when it started
    TDimRef _home;        // the table's place of a fixed tip
    // The table's script, so that each start (another player, or the same
    // one after an unfinished showing) runs it whole again.
    std::vector<TWords> _tableActions, _tableErase;
};
using TTutorialTipRef = std::shared_ptr<TTutorialTip>;

class TTutorial : public TEkran {
public:
    std::array<plat::ImageRef, 4> back{};
    std::array<plat::FontRef, 3> font{};
    TEkran* ekr = nullptr;                // the screen that last called a hook
    TTutorialTipRef actTip;

    // Every tip of the table, in table order. The ones waiting are those the
    // active player has not seen (the profile's record), whoever else has.
    static std::vector<TTutorialTipRef> tipsList;

    // How long the board stays calm after a tip is over before the next one
    // of that screen may start: one new idea at a time.
    static constexpr int CALM_MS = 8000;

    TTutorial() { id = "TUTORIAL"; }

    int setup() override;
    int draw() override;
    int update() override;

    virtual void _setupTipStandards(TTutorialTip& tip, const TZCMFile& f, int k);
    virtual void _setupTipImg(TTutorialTip& tip, const TZCMFile& f, int k);
    virtual void _setupTipFont(TTutorialTip& tip, const TZCMFile& f, int k);
    virtual void _setupTipBack(TTutorialTip& tip, const TZCMFile& f, int k);
    virtual void _setupTipPosition(TTutorialTip& tip, const TZCMFile& f, int k);
    virtual void _setupTipConditions(TTutorialTip& tip, const TZCMFile& f, int k);
    virtual void _setupTipActions(TTutorialTip& tip, const TZCMFile& f, int k);
    virtual void _setupTipEraseConditions(TTutorialTip& tip, const TZCMFile& f, int k);

    // 1 when no tip of that id waits for the active player: seen, or none such.
    int bylTutorial(const std::string& tipId) const;
    // A waiting tip, or an id of one; nothing happens when none results. It
    // is recorded in the player's profile only once the player closes it.
    void startTutorial(const TTutorialTipRef& tip);
    void startTutorial(const std::string& tipId);
    // The tip of that id waiting for the active player, or none.
    TTutorialTipRef getTipById(const std::string& tipId) const;
    // The table's tip of that id, whoever has seen it, or none.
    TTutorialTipRef tableTip(const std::string& tipId) const;
    // The active player has seen a tip of this id.
    bool seenByPlayer(const std::string& tipId) const;
    // The tip on show was closed by the player: recorded in the profile.
    void tipSeen(const TTutorialTipRef& tip);
    // No tip on show and no calm spell: a new quest starts afresh.
    void forgetRun();
    // A tip about a rocket or bomb of any strength has shown this chip: the
    // stronger kind's own tip waits for one that came later.
    bool shownBefore(const TChip* chip) const;

    // Why a loaded tip was left out of the pool ("" when it was kept): a
    // tip that could never close would hold a won level forever.
    std::string refusal(const TTutorialTip& tip) const;

    // The waiting tip that starts on the calling screen (ekr) now, if any.
    TTutorialTipRef nextTip() const;
    // The tip on show ends with its screen's visit or board, unfinished:
    // not recorded, it comes again when its conditions hold, and brings no
    // calm spell (one already closing keeps its own).
    void endTip(const std::string& why);

    // Takes out of this update's input the mouse presses made on a tip's
    // card while it was on screen (its last frame included): they were the
    // tip's, never for what lies beneath. A button so pressed reads as up
    // until let go.
    void dropPressesOnCards();
    // The first frame the card on show has been on screen since (0: not yet drawn).
    uint64_t cardShownFrom() const { return _cardRun.from(); }

private:
    // Where the card stood over runs of frames it was drawn on, by the frame
    // count its input carries (plat::InputEvent::shown). Kept a while after
    // it went: input made on it can be taken many frames later, a change a
    // frame, after a slow moment.
    struct TCardShown {
        uint64_t from, to;
        TTipBox box;
    };
    std::vector<TCardShown> _cards;
    TShownRun _cardRun;           // the frames the card on show was drawn on
    bool _heldFromCard[2] = {false, false};   // left, right: held on since a press on a card
    TTutorialTipRef _running;     // the tip last started, until it is over
    std::string _calmScreen;      // the screen it belonged to
    long long _calmUntil = 0;     // no new tip there before this clock value
    std::vector<std::weak_ptr<TChip>> _shownChips;   // on the board when a plain rocket or bomb tip started

    // The table's text file, read once a setup.
    std::shared_ptr<class TTxtFile> _txt;
    void _reportUnknownWords(const TTutorialTip& tip) const;
};

extern TTutorial tutorial;

// The table, relative to the resource folder.
inline constexpr const char* TUTORIAL_TABLE = "data/tutorial.dat";
inline constexpr const char* TUTORIAL_GUI = "gfx/gui/tutorial/tutorial.gui";
inline constexpr const char* TUTORIAL_FONT = "gfx/fonts/Bookman.ttf";
inline constexpr const char* TUTORIAL_BACKS[4] = {
    "gfx/gui/tutorial/back.png", "gfx/gui/tutorial/back-normal.png",
    "gfx/gui/tutorial/back-chain.png", "gfx/gui/tutorial/back-group.png"};
inline constexpr int TUTORIAL_FONT_SIZES[3] = {16, 20, 24};

struct TResourceUse;
// Every file the tutorial loads (the text file named by the table and the
// tips' pictures included), and the widget ids it needs of its layout; for
// the content test. The table is read from the resource folder given.
std::vector<TResourceUse> tutorialResources(const std::string& resFolder);
std::vector<std::string> tutorialWidgetIds();

// The first chip of the game screen's board with a bonus of that type (any
// letter case), as a position with its chip; `stronger`: not the plain
// rocket or bomb, nor one a tip has shown before (TTutorial::shownBefore).
// None without a board or such a chip.
TDimRef tutorialBonusDim(const std::string& typ, bool stronger);

// Words of one table line: split at single spaces, a trailing empty word
// dropped, an empty line no words.
TWords tutorialWords(const std::string& line);
// The leading whole number of a word (spaces and a sign allowed), else 0.
int tutorialNumber(const std::string& word);

// Plugs the tutorial into the game screen, the profiles and the loading
// steps (the screens above it plug in their own hooks).
void wireTutorial();
// The tutorial runs for the active player: no noTutorial.txt, and the
// player's own option on.
bool tutorialRunsForPlayer();
// The tip on show, when the tutorial runs for the active player; none else.
TTutorialTipRef tipOnShow();
