// The game screen: one quest level played from its intro to a win or a loss.
// It binds the level to the engine, runs the level flow as a state machine
// ("BEGIN", "BEGIN1", "NORMAL", "WIN", "WIN-END", "NEXT-LEVEL", "MAIN-MENU",
// "RESTART"), counts the clock, offers hints and the six power-up tools, and
// draws the heads-up display. The level-won, level-lost and options screens
// run inside its frames (see game/links.h for the first two).
//
// A frame is clear, update, draw, flip, then input, so input acts on the
// frame the player has seen.
#pragma once

#include "app/ekran.h"
#include "engine/m3game.h"
#include "game/arrow.h"
#include "game/links.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TProfile;

class TMainGame : public TEkran {
public:
    // ---- pictures (set-up)
    plat::ImageRef podklad, wstega, wstega2, wstazka, timePanel, timePodklad, timeLine,
        panelZegara, panelBonusow, powerUpPodklad, bonusObw, imgIgla, imgMlotek, imgNozyce,
        imgRozczka, timeDiv;
    std::array<plat::ImageRef, 3> trybImg{}, trybImgSmall{};

    // ---- play state
    int tryb = 0;                 // armed tool: 0 none, 1 hammer, 2 vanish colour, 3 cross-fire, 4 change some
    int checked = 0;              // idle-test latch of the normal state
    int continueLevel = 0;
    std::array<int, 6> bonusUse{};
    int byloZnak = 0;
    TLevelRef level;
    std::shared_ptr<TM3Game> m3Game;
    int secondTime = 0;
    TMatchInfoRef hintInfo;
    int hintTime = 0;
    std::vector<TArrowRef> arrows;
    int puzzleCollected = 0;
    float oznP = 0, dOznP = 0;
    float hper = 0, dhper = 0;
    int blaskPuzzliTime = 0;
    float bonusOA = 0, dBonusOA = 0;
    std::vector<TChipRef> vanishList;
    int vanishPartTime = 0;
    float guiAlpha = 0;
    int endTime = 0;
    float znakPer = 0, dZnakPer = 0;
    int znakTime = 0;

    // ---- texts (set-up, txt/mainGame.txt)
    std::string txtScore;
    std::array<std::string, 3> txtMatch;
    std::string txtLevel, txtPuzzlesLeft, txtTilesLeft, txtNotAvailable, txtCharged, txtReadyToUse;
    std::array<std::string, 6> txtPowerUp, txtPowerUpOpis;
    // The label before the level number on the top ribbon: the dog stage's
    // "Level" text (line 6 of txt/ubieranie.txt).
    std::string txtStageLevel;

    // ---- fonts (set-up)
    plat::FontRef scoreFont1, scoreFont2, multiFont, timeFont, matchFont, toolTipFont,
        toolTipTitleFont;

    std::array<float, 17> toolTipA{}, dToolTipA{};
    std::vector<std::string> listaCzasow;
    int toExit = 0;
    int chainBroken = 0;
    int tileMatched = 0;
    int secondTime2 = 0;
    int levelTime = 0;
    // Prints a move for each idle board ("Move: x1 y1 x2 y2"), for the
    // end-to-end test that plays as a person; set by BRINDLEMOOR_PRINT_MOVES.
    bool printMoves = false;
    // Set by LOSE for this visit.
    int lostOnTime = 0;
    // A win declared on the bound board that the flow has not yet moved on
    // from (until the quest step binds the next level). Whether its credit
    // was given is the profile's record, not this.
    int owedWin = 0;
    // The profile's level number when the bound board was bound: the level
    // a win on it is for, whatever the number says by the time it is settled.
    int boundAs = 0;
    // This visit has told that the level's goal is met.
    int goalTold = 0;
    // Clock value at which the tip on show began to hold the clock (0: none
    // holds it), and the whole seconds of it told.
    int tipHeldSince = 0;
    int tipHeldTold = 0;
    // The last swap refused under a tip, told once.
    TTileRef refused1, refused2;

    TMainGame();

    // ---- set-up, frame, binding (TEkran)
    int setup() override;
    int _drawGui() override { return _drawGUI(); }
    int draw() override;
    // The black cover; a clear one costs a full-screen fill for nothing.
    int _drawFade() override {
        noteShown();
        return fade > 0 ? TEkran::_drawFade() : 0;
    }
    // The frames its board was drawn in play on: the board takes only the
    // presses made then (not in a level's opening, nor once it is won).
    TShownRun boardLive;
    int _updateGui() override { return _updateGUI(); }
    int update() override;
    void _setupGUI();
    void _setupGame();
    void _setupTexts();
    // Hands the screen's, the board's and the bar's pictures to the sheet packer.
    void _packPictures();
    void addScore(int points);
    int isChainBroken() const { return chainBroken; }
    void _updateFromOtherScreen() {}
    void _updateHper();
    void _prepareSelf();
    void _prepareNapisy();
    void _prepareLog();
    void _prepareMusic();
    void prepare();
    std::string mainLoop();
    // One frame of mainLoop (clear, update, draw, flip, input); true when the
    // visit is over.
    bool frame();
    void finish();
    void _controlGUI();
    void _controlGame();
    void _controlKEYBOARD();
    void setStartData();
    void setLevel(const TLevelRef& lvl);
    void setState(const std::string& s) { state = s; }

    // ---- level flow and clock
    void _updateState();
    void _STATE_Begin();
    void _STATE_BEGIN1();
    void _STATE_Normal();
    void _tellHeldLevel();
    void _STATE_Win();
    void _STATE_win_end();
    void _STATE_next_level();
    void _STATE_Lose() {}
    void _STATE_Main_menu();
    void _STATE_Restart();
    void _updateTime();
    // The intro still shows: the tiles fly in, or the match-type and level
    // captions are still crossing the screen.
    bool introShowing() const;
    // A timed level's countdown stands still: in the intro, while a tip is
    // on show, and once the goal is met. (The seconds played, levelTime,
    // still count.)
    bool clockHeld() const;
    // A new tip may come: the intro and its big match-type sign are gone, no
    // caption is fading, and the level's goals are not met yet.
    bool roomForTip() const;
    // What the tip on show leaves the board (nothing held without one).
    TTipHold tipHold() const;
    // The board rests: no chip moves, falls, breaks or is about to come in,
    // no debris, ghost or tool fire is under way, and the idle test has
    // looked at it (a win or a refill for want of moves comes first).
    bool boardRests() const;
    void _printMove();
    void WIN();
    void LOSE();
    void goMENU();
    void sendAllToOdpady();
    void CHEATWIN();
    // The program is ending: a won level still owed is credited (when its
    // won screen has not done it) and the player moved on to the next level
    // or the jigsaw, as OK on the won screen and the quest step would; a
    // level lost on time goes back to its catalogue board, as both of the
    // lost screen's buttons would. Nothing is bound and no screen is shown.
    // A board that cannot be read now is not read: the won or lost board
    // stays, for the next start to go on from.
    void settleOnExit();
    // The bound board's goal is met: nothing breakable and no piece left.
    // Its win is owed from then on, whether or not it was declared yet.
    bool goalMet() const;
    // Gives the owed win's credit (the won screen's) unless the profile
    // records it given for this level; true when it credited now.
    bool creditOwedWin();
    void CHEATRestart() {}

    // ---- intro and outro
    void initFlyingTiles();
    void initBegin();
    void initBegin_Show(int pattern);   // 0..6
    void initEnd();
    void initEnd_FlyDown();
    void initEnd_FlyAway();

    // ---- power-up tools
    void useBonus(int k);
    // The mode slot k's tool arms (tryb), 0 for a tool that acts at once.
    static int toolMode(int k);
    void useBonus_hammer();
    void useBonus_bomba();
    void useBonus_shuffle();
    void useBonus_losoweUsun();
    void useBonus_VanishColor();
    void useBonus_zamienNiektore();
    void useHammerOnTile(const TTileRef& tile);
    void useHammerOnTile2(const TTileRef& tile);
    void useZamienOnTile(const TTileRef& tile);
    void useVanishOnTile(const TTileRef& tile);
    void useCrossFireOnTile(const TTileRef& tile);
    std::vector<TTileRef> createTilesListByRound(int r, int c) const;
    int goodDim(int r, int c) const;
    std::vector<TTileRef> createTilesListForCrossFireX(int r, int c) const;
    void _updateTileOverClear();
    void _updateTileOver(const TTileRef& tile);
    void _updateTileOverCrossfire(const TTileRef& tile);
    void _updateTileVanish(const TTileRef& tile);
    void _updateTryb();
    void _updateOzn();

    // ---- power-up bar
    void _preparePowerUps();
    void resetPowerUps();
    TDimRef getPowerUpDim(int n) const;
    int _updateGUI();
    void _updateBonusObw();
    int _drawGUI();
    void _drawBonusObwodka();
    void _drawDirBonusObwodka(const TDim& box);
    void _drawBonusImg();
    void _drawBonusIMGDir(const plat::ImageRef& image);

    // ---- hints
    int isMatch();
    void showHint();
    // The hint shown at once (a tip's); returns it, none when the board has no move.
    TMatchInfoRef showHint2();
    void hideHint();
    void createHintArrows(int x1, int y1, int x2, int y2);
    void createArrow(int n, int x, int y, int rot);
    void _drawHintInfo();
    void _drawArrows();
    void _updateArrows();
    void _updatePuzzleBlask();

    // ---- heads-up display
    static std::string getCutString(int n, int width);
    std::string getScoreString() const;
    static std::string getTimeString(int secs);
    std::string getTimeLeft() const;
    std::string getGameTime() const;
    static std::string cutFloat(float f);
    void _drawBack();
    void _drawGame();
    void _drawPanele();
    void _drawWstega();
    void _drawPanele_GHOST();
    void _drawTime();
    void _drawMatchType();
    void _drawTrybImg();
    void _drawToolTips();
    void _drawPowerUpsToolTips();
    void _updateToolTips();
    void _updateZnak();
    // The heads-up display's panels, counters and buttons as they stand once
    // slid in (x, y, w, h): what a tip placed on the board keeps clear of.
    std::vector<TDim> hudBoxes() const;

    // The active profile, or null.
    static TProfile* profile();
    // Slot k (1..6) of the active profile, or null.
    static TPowerUp* slot(int k);
    // Cell [r, c] of the bound level, or null.
    TTileRef cellAt(int r, int c) const;

private:
    void spendSlot(int k);
    void toolApplied(int k);
    bool refusePuzzleChip(const TTileRef& tile);
    bool refuseChainedChip();
    // The press that struck with a tool (_strikeButton) is used up: the
    // board takes nothing of it, nor of its hold.
    void spendStrike();
    // The hammer by a right click on the cell under the pointer; true when it struck.
    bool rightHammer();
    int _strikeButton = 1;
    // The frame the left and right presses acted on now were made on: this
    // update's, else the one the button is held from, or let go from in it
    // (UINT64_MAX: none, or one set by hand). Noted as each update takes them.
    uint64_t _pressShown[2] = {UINT64_MAX, UINT64_MAX};
    void _notePresses();
    // A press of that button (1 left, 2 right) made before the card on show
    // was first drawn: it acts as if there were no card.
    bool _beforeCard(const TTipHold& hold, int button) const {
        return hold.held && _pressShown[button - 1] < hold.shownFrom;
    }
    // A press the tip on show refused: the card shows where its move is.
    void moveHeld();
};

extern TMainGame mainGame;

// Plugs the game screen into the shell, the board, the engine and the
// profiles: loading step, the flow's "MAIN-GAME", the quest steps' level
// binding, the options overlay's screen, and the hooks that read the screen.
void wireMainGame();
// The effect seam on the effect lists (part of wireMainGame).
void wireGameEffects();
// What the loading steps do for the game screen, for tests and benchmarks
// that run it without them: the effects wired, backgrounds, particles,
// captions, slot thresholds, level catalogue, the screen's set-up and the
// shared picture sheet. Reads under bdir; profiles go under myDocsFolder.
void setupGameScreenAlone();

struct TResourceUse;
// Every resource the game screen loads, for the content test.
std::vector<TResourceUse> gameResources();
// The widget ids the screen looks up in its layout.
std::vector<std::string> gameWidgetIds();
