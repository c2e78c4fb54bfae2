// The profile list (Profiles/profiles.dat in the per-user folder) with the
// active profile, the first-profile prompt, and the profile manager screen
// on which players create, rename, delete and choose profiles.
#pragma once

#include "app/control.h"
#include "app/ekran.h"
#include "profiles/profile.h"

#include <string>
#include <vector>

// The prompt texts of the profile dialogs, lines of txt/popup.txt.
struct Teksty {
    static std::string txtEnterNewProfileName;   // line 1
    static std::string txtRenameProfile;         // line 2
    static std::string txtUsuniecieProfilu;      // line 3, "{name}" where the player's name goes
    static std::string txtNameTaken;             // line 4: a name that cannot be used
    static std::string txtRenameFailed;          // line 13: a rename that could not be saved, "{name}" the kept name
    static std::string txtSaveFailed;            // line 14: progress that could not be saved
    static std::string txtListSaveFailed;        // line 15: the player list that could not be saved
    static std::string txtOptionsSaveFailed;     // line 16: options that could not be saved
    static std::string txtNotOwnFolder;          // line 17: progress not saved, the player's folder being a link
    static std::string txtUnreadable;            // line 18: a player's progress that cannot be read now
    static std::string txtJigsawUnreadable;      // line 19: a jigsaw's placed pieces that cannot be read now
    static std::string txtListUnreadable;        // line 20: the player list that cannot be read now
    static std::string txtLevelUnreadable;       // line 21: a level being played that cannot be read now
    static std::string txtOptionsUnreadable;     // line 22: the options that cannot be read now
    static std::string txtDamagedLost;           // line 23: a player's progress damaged past bringing back
    static std::string txtOptionsLost;           // line 24: the options damaged past bringing back
    static std::string txtRestarted;             // line 25: a player's progress lost whole: back to the beginning
    static void setup();
    // The delete question about this player.
    static std::string deleteQuestion(const std::string& name);
    static std::string renameFailed(const std::string& name);
    static std::string saveFailed(const std::string& name);
    static std::string notOwnFolder(const std::string& name);
    static std::string unreadable(const std::string& name);
    static std::string damagedLost(const std::string& name);
    static std::string restarted(const std::string& name);
    static std::string optionsLost();
    static std::string jigsawUnreadable();
    static std::string levelUnreadable();
    static std::string listSaveFailed();
    // The list's failure: not saved, or not read and so not written over.
    static std::string listTrouble(bool unreadable);
    static std::string optionsSaveFailed();
    // The options' failure: not saved, or not read and so not written over.
    static std::string optionsTrouble(bool unreadable);
};

class TProfileManager : public TEkran {
public:
    TProfileRef profile;                 // the active profile
    std::vector<TProfileRef> profiles;   // the committed list, in file order
    plat::ImageRef img;
    TProfileRef _profile;
    std::vector<TProfileRef> _profilesList;
    int toExit = 0;
    bool saidOpen = false;   // "Profile manager open" said on this visit
    int startN = 0;
    plat::FontRef ProfileFont;
    TProfileRef clicked;
    TProfileRef over;
    bool listLoaded = false;
    bool listSaveFailing = false;   // the last save of the list failed; told once
    // Why no list is written this run ("" when one is): the list file could
    // not be read at the start, or, rebuilt from the folders, a player's
    // could not. The next start reads them again.
    std::string listHeld;
    // Player folders the list no longer names, removed once a list without
    // them is on disk (and recorded in it until then).
    std::vector<std::string> gone;
    // The players the screen has seen since it opened: the list then and the ones made on it.
    std::vector<TProfileRef> seen;

    static std::string path;       // myDocsFolder + "/Profiles/"
    static std::string mainFile;   // path + "profiles.dat"

    static constexpr int ROWS = 11;

    // The list file paths from the shell's folders.
    static void getPaths();

    int setup() override;
    int draw() override;
    int update() override;

    // Asks for the first profile's name over the main menu.
    void createNewProfile();
    // The list file, then the active profile. Nothing before loadProfiles.
    void save();
    // The list file alone, then the removal of the folders it stopped
    // naming. False when it could not be written: told once (through
    // profileHooks.listSaveFailed when tell is set) until a save works.
    bool writeList(bool tell);
    // The player folders of this name go once a list without them is written.
    void forget(const std::string& name);
    // Forgets the folders of players seen on the screen that the committed list lacks.
    void forgetUnlisted();
    void removeGone();
    // A player of the committed list (or the active one), or with
    // committedOnly unset one of the screen's working list, has this folder.
    bool namesFolder(const std::string& id, bool committedOnly) const;
    void loadProfiles();
    // After a damaged list and a damaged copy: every folder holding a
    // readable profile (or its backup) of its own player, listed by the name
    // inside it, sorted; the player saved last active. Returns how many were found.
    int findProfileFolders();
    // The listed player the list saved last as the active one.
    TProfileRef savedLast() const;
    // The screen.
    void _drawBack();
    void _drawProfiles();
    void _drawRow(const TProfile& p, int r, int red, int green, int blue);
    // The bar behind row r: the chosen row's, or the faint one under the mouse.
    void _drawRowMark(int r, bool chosen);
    void _updateProfiles();
    void _prepareProfiles();
    void _prepareSelf();
    void prepare();
    // One frame; true when the screen has faded out.
    bool frame();
    std::string mainLoop();
    // After the last frame: the save, and the folders of players not kept go.
    void closed();
    void _controlGUI();
    void _controlKEYBOARD();
    void DOWN();
    void UP();
    void goNEW();
    void goRENAME();
    void goDELETE();
    void goOK();
    void goCANCEL();
    TProfileRef getAktProfile() const;
    TProfileRef findAktProfile() const;

    // Keeps aside a profile file or copy in the folder of this id that does
    // not read as a profile, before a new player is saved there.
    static void keepAsideUnreadable(const std::string& id);
    // True when a profile of either list other than `except` has this id.
    bool idTaken(const std::string& id, const TProfile* except = nullptr) const;
    // Asks for a name until it can be a profile's or the player cancels
    // ("//"). `initial` starts the first prompt.
    std::string askName(TEkran* beneath, const std::string& initial, const std::string& prompt, int noCancel,
                        const TProfile* renaming);
};

extern TProfileManager profileManager;

// The widget ids the manager's layout must define.
extern const char* const PROFILE_MANAGER_WIDGET_IDS[];
extern const int PROFILE_MANAGER_WIDGET_ID_COUNT;

// Control::quest for the active profile: the flow's quest steps.
class TProfileQuestHost : public TQuestHost {
public:
    int nrLevelu() override;
    void setNrLevelu(int n) override;
    std::string gameType() override;
    void QUEST_startNew() override;
    void QUEST_loadActLevel() override;
    void readAhead(int nr) override;
    void saveProfile() override;
    std::string getNextStage() override;
    void setLevelToQuestLevel() override;
    void setStartData() override;
    int levelSaPuzzle() override;
    bool questLevelExists(int nr) override;
    void endQuest() override;
    void setGameType(const std::string& type) override;

    // Hooks of the game screen the flow needs beyond the profile's own.
    static std::function<void()> startData;        // mainGame.setStartData()
    static std::function<int()> saPuzzle;          // mainGame.level.saPuzzle
};
extern TProfileQuestHost profileQuestHost;
