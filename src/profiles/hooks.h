// What a profile uses of the subsystems above it: the game screen, the
// jigsaw, the dog list, the tutorial and the front-end dialogs. (The board's
// own seams give the game screen's engine and level time.) Each is a hook wired
// at start-up; an unset hook means "that part of the game is not there", and
// the profile carries on without it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/level.h"

class TEkran;

// One jigsaw piece as the profile sees it; the jigsaw's piece type derives
// from it.
class TJigsawPiece {
public:
    virtual ~TJigsawPiece() = default;
    int id = 0;
    int aktywny = 0;   // uncovered
    int nowy = 0;      // uncovered since the jigsaw screen last showed it
};
using TJigsawPieceRef = std::shared_ptr<TJigsawPiece>;

// A stage's jigsaw as the profile sees it; the jigsaw's puzzle level derives
// from it.
class TJigsawBoard {
public:
    virtual ~TJigsawBoard() = default;
    std::vector<TJigsawPieceRef> allPuzzles;
    // Writes the jigsaw file; false on failure.
    virtual bool save(const std::string& path) { return false; }
    TJigsawPieceRef getPuzzleById(int id) const;
};
using TJigsawBoardRef = std::shared_ptr<TJigsawBoard>;

// One dog of the dog list; the story's dog record derives from it.
class TDogRecord {
public:
    virtual ~TDogRecord() = default;
    int id = 0;
    int startLevel = 0;
    std::string puzzleLevel;   // the stage's jigsaw file, relative to the resource folder
};
using TDogRef = std::shared_ptr<TDogRecord>;

// One tutorial tip; the tutorial's tip type derives from it.
class TTipRecord {
public:
    virtual ~TTipRecord() = default;
    std::string id;
};
using TTipRef = std::shared_ptr<TTipRecord>;

struct TProfileHooks {
    // Game screen (mainGame).
    std::function<void(int)> setLevelTime;               // mainGame.levelTime = n
    std::function<void(const TLevelRef&)> setLevel;       // mainGame.setLevel(level)
    std::function<void()> resetPowerUps;                  // mainGame.resetPowerUps()
    std::function<int()> levelScore;                      // mainGame.level.score

    // Jigsaw: reads a puzzle level file, pieces spread when shuffle is 1.
    std::function<TJigsawBoardRef(const std::string& path, int shuffle)> loadPuzzleLevel;

    // Dog list and the screens around it.
    std::function<TDogRef(int id)> getDog;                 // ubieranie.getDog
    std::function<int()> dogCount;                         // ubieranie.dogsList length
    std::function<void(const TDogRef&)> galeriaNewDog;     // galeria.newDog
    std::function<void()> prepareCharacterBegin;           // ubieranie._prepareCharacterBegin
    std::function<void()> storySetup;                      // story.setup

    // Tutorial: the tip of an id a profile file records as seen by its
    // player (null for none); restart reads the tips anew (a file of them
    // that cannot be read ends the program) and drops the tip on show.
    std::function<TTipRef(const std::string& id)> takeTip;
    std::function<void()> tutorialRestart;

    // Front-end dialogs and the main menu behind the manager.
    std::function<std::string(TEkran* beneath, const std::string& initial, const std::string& prompt,
                              int noCancel)>
        enterText;
    std::function<int(const std::string& text, TEkran* beneath)> yesOrNo;
    std::function<int(const std::string& text, TEkran* beneath)> popUp;
    // A save of a player's progress failed (Disk), or was not made because
    // the player's folder or a file of it is a link (NotOwnFolder), or its
    // profile file could not be read this run (Unreadable): told on screen,
    // in words a parent can act on. Called once a player, then not again
    // until a save of that player works; stillFailing says whether none has yet.
    // Damaged: a file of the player's was found damaged with no sound copy
    // to bring it back (its board or jigsaw is lost), told once. Restarted:
    // the profile file itself is lost that way, or gone with its copy while
    // the folder still holds a stored board or jigsaw; nothing of the
    // progress is left, and the player starts again from the beginning, told once.
    enum class SaveTrouble { Disk, NotOwnFolder, Unreadable, Damaged, Restarted };
    std::function<void(const std::string& name, SaveTrouble why, std::function<bool()> stillFailing)> saveFailed;
    // A save of the player list failed: told the same way, once until a list save works.
    std::function<void()> listSaveFailed;
    // Every failed save's words still waiting for a change of screen, told
    // now over the screen given: a player just chosen hears first.
    std::function<void(TEkran* beneath)> tellNow;
    std::function<TEkran*()> mainMenu;
    std::function<void()> menuUpdateFromOtherScreen;      // mainMenu._updateFromOtherScreen
    std::function<void()> menuPrepareButton;              // mainMenu._prepareProfileManagerButton
};

extern TProfileHooks profileHooks;
