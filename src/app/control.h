// The game flow: each pass of Control::mainLoop runs the screen or the quest
// step named by the flow state in Control::where and takes its result as the
// next state, until "END".
//
// The screens and the quest data belong to later subsystems. They plug in
// through Control::screens (one function per screen) and Control::quest (the
// active profile, the game screen's level and the level catalogue). A screen
// left unset runs Control::screens.placeholder with its flow state.
#pragma once

#include <functional>
#include <string>

struct TFlowScreens {
    std::function<std::string()> mainMenu;       // mainMenu.mainLoop()
    std::function<std::string()> mainGame;       // mainGame.mainLoop()
    std::function<std::string(int)> story;       // story.mainLoop(n)
    std::function<std::string()> ubieranie;      // ubieranie.mainLoop()
    std::function<std::string()> puzzleGame;     // puzzleGame.mainLoop()
    std::function<std::string(int)> galeria;     // galeria.mainLoop(special)
    std::function<void()> endOfGame;             // endOfGame.mainLoop()
    // Runs before each screen or quest step: a word for whoever is at the
    // screen (a save that failed) comes between two screens, never over one.
    std::function<void()> betweenScreens;
    // A frame that says "wait": shown before each change of screen on a
    // computer too slow for 10 frames a second, where the next screen's
    // preparing (its pictures, a level) would otherwise leave the black of
    // the last one's fade up with nothing said.
    std::function<void()> wait;
    // Stands in for any screen above that is not set: gets the flow state
    // ("STORY", "END-OF-GAME", ...) and returns the next one.
    std::function<std::string(const std::string&)> placeholder;
};

// What the quest steps use of the active profile (profileManager.profile),
// the game screen (mainGame) and the level catalogue (levelManager).
class TQuestHost {
public:
    virtual ~TQuestHost() = default;
    virtual int nrLevelu() = 0;                        // profile.nrLevelu
    virtual void setNrLevelu(int n) = 0;
    virtual std::string gameType() = 0;                // profile.gameType
    virtual void QUEST_startNew() = 0;                 // profile.QUEST_startNew()
    virtual void QUEST_loadActLevel() = 0;             // profile.QUEST_loadActLevel()
    virtual void saveProfile() = 0;                    // profile.save()
    virtual std::string getNextStage() = 0;            // profile.getNextStage()
    virtual void setLevelToQuestLevel() = 0;           // mainGame.setLevel(profile.questLevel)
    virtual void setStartData() = 0;                   // mainGame.setStartData()
    virtual int levelSaPuzzle() = 0;                   // mainGame.level.saPuzzle
    virtual bool questLevelExists(int nr) = 0;         // the quest level list has level nr
    // The quest is over: nothing is left to resume (profile.questLevel = none,
    // then saved).
    virtual void endQuest() {}
    virtual void setGameType(const std::string&) {}   // profile.gameType
    // Reads quest level nr's file before a step moves the player there (a
    // file that cannot be read ends the program before anything changed);
    // the next QUEST_loadActLevel for nr binds that board.
    virtual void readAhead(int) {}
};

struct Control {
    static std::string where;       // flow state of the next pass
    static std::string GAME_TYPE;   // always "QUEST"

    static TFlowScreens screens;
    // Null until the profiles exist: every quest step then goes back to
    // "MAIN-MENU" with a line on standard output.
    static TQuestHost* quest;

    // Applies the custom-cursor option; Control::start calls it.
    static std::function<void()> setupMouse;

    static int start();
    static int mainLoop();
    // One pass of mainLoop without the poll: runs the row for `state` and
    // returns the next state (tests drive the flow with it).
    static std::string step(const std::string& state);

    static std::string RESTART_Level();
    static std::string RESUME_Quest();
    static std::string NEW_Quest();
    // 0 when the level is bound and ready; 1 when the quest level list has no
    // level of the profile's number (nothing is loaded then).
    static int prepareQuestLevel();
    static std::string QUEST_PrepareNextLevel();
    static std::string QUEST_getNextLevel();
    static std::string QUEST_getNextStage();
    // The closing story has been seen to its end and its credits roll next:
    // recorded first, so a start after an end during them brings the
    // credits again, never the gallery and the story.
    static void closingStorySeen();

    // The flow state of the end credits, saved as the screen to resume on
    // while they roll after the closing story.
    static constexpr const char* END_OF_GAME = "END-OF-GAME";

    // Level number at which the end credits run.
    static constexpr int LAST_LEVEL = 192;
};
