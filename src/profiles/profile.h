// One player's progress: the profile, its folder in the per-user folder, the
// profile file written and read entry by entry, and the quest steps on it.
#pragma once

#include "profiles/hooks.h"
#include "board/powerup.h"
#include "board/questjudge.h"

class TZCMFile;

#include <array>
#include <memory>
#include <string>
#include <vector>

class TProfLevelData {
public:
    int nrLevelu = 0;
    int score = 0;
    int time = 0;
    int punktyZebrane = 0;
};

class TStageData {
public:
    std::vector<std::shared_ptr<TProfLevelData>> levels;
    int nrStageu = 0;
    int score = 0;
    std::shared_ptr<TProfLevelData> getLevelData(int n);
};

class TProfile {
public:
    std::string name;
    std::string url;
    TLevelRef questLevel;
    TLevelRef freePlayLevel;
    TJigsawBoardRef puzzleLevel;
    TDogRef pies;
    int nrLevelu = 1;
    int nrStageu = 1;
    int puzzles = 0;
    int score = 0;
    int ulozone = 0;
    // The level whose win has been credited (its points and pieces added),
    // 0 for none: a stored board whose goal is met is credited once, at
    // exit or at the next start, unless this names its level.
    int creditedLevel = 0;
    // The dog finished last, while the gallery still owes its reveal (0
    // for none): a start after an end on the gallery reveals it there.
    int revealDog = 0;
    std::vector<std::shared_ptr<TStageData>> stagesData;
    std::vector<TJigsawPieceRef> activePuzzles;
    std::vector<TDogRef> bylyPsy;
    std::string gameType;
    std::string gameMode = "TIMED";
    std::array<TPowerUpRef, 6> powerUp;
    std::vector<TTipRef> lekcjeTutoriala;
    int tutorialOn = 1;

    // The jigsaw as the profile file left it, read when the player first
    // needs it (loadJigsaw): a long list of players starts quickly.
    struct StoredJigsaw {
        bool pending = false;
        std::string dir;            // the folder the profile file was read from
        bool flagged = false;       // the profile file says puzzleLevel.dat was written
        bool profileLost = false;   // the profile file was missing or damaged
        bool marked = false;        // the profile file records the mark of the jigsaw it belongs with
        std::string mark;
        std::vector<int> pieces;    // ids of the collected pieces
    } storedJigsaw;

    // What the profile folder holds of the quest level and the jigsaw: a
    // state of these very objects (as last saved or read), or of others
    // (the level before, the last stage's jigsaw) once they were replaced.
    // A save that cannot write one of them then knows whether the file left
    // in the folder still belongs with the profile.
    struct OnDisk {
        std::string folder;
        std::weak_ptr<TLevel> level;
        std::weak_ptr<TJigsawBoard> jigsaw;
        // The marks of those objects' bytes (see plat::contentMark): a
        // profile file that keeps them names them by these.
        std::string levelMark, jigsawMark;
    } onDisk;
    // Files of the player's folder that are there but could not be read this
    // run (no permission, a read error), or lost with a copy that could not
    // be, with why; "" for each that could.
    // Nothing is written over one of them this run, so the next start reads
    // it again: with the profile file held the player plays on unsaved, with
    // the level or the jigsaw held that file alone is not saved (the profile
    // file goes on naming it while the stand-in read instead is in play).
    struct Held {
        std::string folder;   // the player folder they are in
        std::string profile, level, jigsaw;
        // What is held in another folder says nothing of dir.
        void in(const std::string& dir) {
            if (folder != dir) *this = Held();
            folder = dir;
        }
    } held;
    // Holds each file of the folder dir that cannot be read now.
    void holdUnreadable(const std::string& dir);
    // The held jigsaw, and the held level, were told on screen.
    bool jigsawHeldTold = false;
    bool levelHeldTold = false;
    // A file of the folder was found damaged at this run's read, its copy
    // damaged too or missing: what it held could not be brought back.
    bool lost = false;
    bool lostTold = false;
    // What was lost is the profile file: nothing of the progress was read,
    // and the player starts again from the beginning.
    bool lostWhole = false;
    // Tells a held profile file on screen (through profileHooks.saveFailed,
    // once, as a failed save is), and a loss once: the player is chosen or active.
    void tellHeld();

    // What the last save could not write, told once ("" when it was whole).
    std::string saveTrouble;
    // The last save put the profile file in place (the level or jigsaw may still have failed).
    bool profileFileSaved = false;
    // This player's failed save was told (profileHooks.saveFailed) and no
    // save of this player has worked since; shared with the notice.
    std::shared_ptr<bool> failureTold = std::make_shared<bool>(false);
    // The number of the list's save that last saved this player as the
    // active one: a list rebuilt from the folders makes the highest active.
    int saveOrder = 0;
    static int lastSaveOrder;

    TProfile();
    // Reads the stored jigsaw if it has not been read yet.
    void loadJigsaw();

    std::string getMyID() const;
    // The profile folder: myDocsFolder + "/Profiles/" + id.
    std::string folder() const;
    // Writes the quest level, the jigsaw and the profile file as one, then
    // their copies: without the profile file nothing is put in place, and a
    // level or jigsaw that cannot be written leaves the folder as the
    // profile file then says. False (with one line, once for the same
    // trouble) when something could not be written.
    bool save();
    void QUEST_newPowerUps();

    // Quest progress.
    void QUEST_startNew();
    // The stage's jigsaw for the profile's dog, read afresh.
    void QUEST_setProperStagePuzzle();
    // Binds the profile's level (read ahead for it, or read now).
    int QUEST_loadActLevel();
    // Quest level nr's board, read from the game's own files; null when the
    // quest level list has no such level. A file that is missing, cannot
    // be read or cannot be played is told, and the program ends.
    TLevelRef readQuestLevel(int nr) const;
    // The shipped jigsaw of a dog's stage, shuffled, the same way.
    TJigsawBoardRef readStageJigsaw(const TDogRef& dog) const;
    // Reads level nr's board now, for a step about to move the player there:
    // a file that fails ends the program before anything has changed.
    // QUEST_loadActLevel binds it.
    void readAhead(int nr);
    std::string getNextStage();
    int newStage() const;
    int canResumeQuest() const;
    bool closingStoryOwed() const;
    bool creditsOwed() const;
    int countActivePuzzles() const;
    int allPuzzles() const;
    void addPuzzles(int target);
    void checkPowerUps();
    void updatePowerUps();
    void resetPowerUpsEffects();
    std::shared_ptr<TStageData> getStageData(int n);
    void giveActStageData();
    // The win of the level being played has been credited.
    bool winCredited() const { return creditedLevel == nrLevelu; }

    // Levels from which the slots 1..6 are unlocked: nrLevelu above these.
    static constexpr int POWER_UP_FROM[6] = {0, 6, 14, 23, 34, 45};
    // Longest list a profile file may ask for (dogs, tips, pieces): a
    // hand-edited count cannot stall the start or grow memory without bound.
    static constexpr int MAX_LIST = 1000;
    // Longest name, in characters: what the name prompt lets a player type.
    static constexpr int MAX_NAME_CHARS = 15;
    // The mark a profile file records for a level or jigsaw it has no bytes
    // of: no file carries it, so that one starts afresh.
    static const char* const kNoMark;

private:
    void setStagePuzzle(const TJigsawBoardRef& jigsaw);
    void bindQuestLevel(const TLevelRef& level);
    struct Ahead {
        int nr = 0;
        TLevelRef level;
    } ahead;
};
using TProfileRef = std::shared_ptr<TProfile>;

// A name read from a file, held to the longest a player can type (counted
// in characters), so it fits wherever the game shows a name.
std::string heldName(const std::string& name);

// "65-66-49-" for "Ab1": the upper-cased name, each 16-bit code unit in
// decimal followed by "-".
std::string getProfileIdByName(const std::string& name);
std::string getProfileIdByName(const TProfile& p);
// The id an older build gave the name (letter case mapped by Latin-1 alone).
std::string legacyProfileId(const std::string& name);
// Named as the game names a player's folder: "65-66-49-", each number a
// 16-bit code unit followed by "-". Nothing else is ever removed as one.
bool isPlayerFolderName(const std::string& name);

// The default jigsaw of a profile that has none stored, under the resource folder.
extern const char* const DEFAULT_JIGSAW;
// The jigsaw file of a stage's dog, the default jigsaw without a dog record.
std::string stageJigsaw(const TDogRef& dog);

TProfileRef loadProfile(const std::string& path);
// The same with the jigsaw left to loadJigsaw (players that are not active).
// ownFolder: path is in a player folder named by its id, and a copy there
// that names another player is passed by.
TProfileRef loadProfileDeferred(const std::string& path, bool ownFolder = false);
// Why a player's files may not be written in the player folder dir: the
// folder, or a file the game keeps there, is a link (to another player's
// folder or file, or anywhere else); "" when the folder is the player's own.
std::string notOwnFolder(const std::string& dir);
// The files the game keeps in a player's folder.
extern const std::vector<std::string> PLAYER_FILES;

// A profile file storing this name belongs in the folder of this name (its
// id, or the id an older build gave it).
bool profileOwnsFolder(const std::string& storedName, const std::string& folderName);
// The profile file read whole, with the entries every saved profile has.
bool readableProfile(const TZCMFile& f);

// The level file of quest level nr from the level catalogue, "" when the
// quest level list has no such level.
std::string questLevelFile(int nr);
// Reads a quest level file for play. Missing, unreadable or damaged, it is
// told by name as a game file that cannot be read; one the quest will not
// play (judgeQuestLevel) as a level that cannot be played. Either way the
// program ends, with nothing of the family's written.
TLevelRef readQuestLevelFile(const std::string& file);
