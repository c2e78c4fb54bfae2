#include "app/control.h"

#include "core/timing.h"
#include "platform/platform.h"
#include "platform/text.h"

#include <cstdint>
#include <iostream>

std::string Control::where;
std::string Control::GAME_TYPE = "QUEST";
TFlowScreens Control::screens;
TQuestHost* Control::quest = nullptr;
std::function<void()> Control::setupMouse;

namespace {

std::string runPlaceholder(const std::string& state) {
    if (Control::screens.placeholder) return Control::screens.placeholder(state);
    std::cout << "No screen for " << state << std::endl;
    return state == "MAIN-MENU" ? "END" : "MAIN-MENU";
}

std::string run(const std::function<std::string()>& screen, const std::string& state) {
    return screen ? screen() : runPlaceholder(state);
}

std::string runStory(int n) {
    return Control::screens.story ? Control::screens.story(n)
                                  : runPlaceholder("STORY-" + plat::text::fromInt(n));
}

std::string runGaleria(int special) {
    return Control::screens.galeria ? Control::screens.galeria(special) : runPlaceholder("GALERIA");
}

void runEndOfGame() {
    if (Control::screens.endOfGame) Control::screens.endOfGame();
    else runPlaceholder("END-OF-GAME");
}

// The quest is over: nothing left to resume.
void endTheQuest() {
    if (!Control::quest) return;
    Control::quest->setGameType("");
    Control::quest->endQuest();
}

bool haveQuest(const char* step) {
    if (Control::quest) return true;
    std::cout << step << ": no player profile yet, back to the main menu" << std::endl;
    return false;
}

}  // namespace

int Control::start() {
    where = "MAIN-MENU";
    if (setupMouse) setupMouse();
    return 0;
}

std::string Control::step(const std::string& state) {
    const std::string w = plat::text::upper(state);
    if (w == "MAIN-MENU") return run(screens.mainMenu, w);
    if (w == "MAIN-GAME") return run(screens.mainGame, w);
    if (w == "STORY") {
        const int nr = quest ? quest->nrLevelu() : 1;
        if (nr < 10) return runStory(1);
        if (nr == 13) return runStory(3);
        runGaleria(0);   // whatever is picked there, story 2 follows
        const std::string next = runStory(2);
        endTheQuest();   // its end credits have rolled
        return next;
    }
    if (w == END_OF_GAME) {
        // The credits cut short after the closing story: only they are owed.
        runEndOfGame();
        endTheQuest();
        return "MAIN-MENU";
    }
    if (w == "UBIERANIE") return run(screens.ubieranie, w);
    if (w == "PUZZLE") return run(screens.puzzleGame, w);
    if (w == "GALERIA") return runGaleria(0);
    if (w == "NEW-QUEST") return NEW_Quest();
    if (w == "RESUME-QUEST") return RESUME_Quest();
    if (w == "GET-NEXT-QUEST-LEVEL") return QUEST_getNextLevel();
    if (w == "GET-NEXT-STAGE") return QUEST_getNextStage();
    if (w == "RESTART-LEVEL") return RESTART_Level();
    if (w == "END") return "END";
    // Only a data file (a story's end state, a profile's saved screen) can
    // name a state outside the table; never spin on it.
    std::cout << "Unknown flow state \"" << state << "\", back to the main menu" << std::endl;
    return "MAIN-MENU";
}

int Control::mainLoop() {
    uint64_t waitShownAt = UINT64_MAX;   // the frame count after the last wait frame
    for (;;) {
        if (plat::text::upper(where) == "END") return 0;
        if (screens.betweenScreens) screens.betweenScreens();
        // Once per change: quest steps in a row show no frame of their own.
        if (screens.wait && deltaTime.ElapsedTime > plat::kLongestFrameMs && plat::frameCount() != waitShownAt) {
            screens.wait();
            waitShownAt = plat::frameCount();
        }
        plat::screenBegins();
        where = step(where);
        if (plat::text::upper(where) == "END") return 0;
        plat::pollSystem();
    }
}

std::string Control::NEW_Quest() {
    GAME_TYPE = "QUEST";
    if (!haveQuest("NEW-QUEST")) return "MAIN-MENU";
    // Set before the new quest is first saved: a start after an end during
    // the opening story comes back to it, not to the screen the last quest
    // was left on.
    quest->setGameType("STORY");
    quest->QUEST_startNew();
    return "STORY";
}

std::string Control::RESUME_Quest() {
    if (!haveQuest("RESUME-QUEST")) return "MAIN-MENU";
    quest->setLevelToQuestLevel();
    const std::string gameType = quest->gameType();
    return gameType.empty() ? "MAIN-GAME" : gameType;
}

int Control::prepareQuestLevel() {
    const int nr = quest->nrLevelu();
    if (!quest->questLevelExists(nr)) {
        std::cout << "No quest level " << nr << " in the level list, back to the main menu"
                  << std::endl;
        return 1;
    }
    quest->QUEST_loadActLevel();
    quest->setLevelToQuestLevel();
    quest->setStartData();
    return 0;
}

std::string Control::QUEST_PrepareNextLevel() {
    if (!haveQuest("GET-NEXT-QUEST-LEVEL")) return "MAIN-MENU";
    const int next = quest->nrLevelu() + 1;
    if (next != LAST_LEVEL && quest->questLevelExists(next)) quest->readAhead(next);
    quest->setNrLevelu(next);
    if (quest->nrLevelu() == LAST_LEVEL) {
        // Past the last level only a new quest remains: a Continue would
        // replay a won board and count past the level list.
        quest->endQuest();
        runEndOfGame();
        return "MAIN-MENU";
    }
    if (prepareQuestLevel() != 0) return "MAIN-MENU";
    quest->saveProfile();
    return "MAIN-GAME";
}

std::string Control::QUEST_getNextLevel() {
    if (!haveQuest("GET-NEXT-QUEST-LEVEL")) return "MAIN-MENU";
    const bool puzzle = quest->levelSaPuzzle() != 0;   // the level just won, before it is replaced
    const int next = quest->nrLevelu() + 1;
    // A level number past the quest level list stops the quest at the menu;
    // the end credits at the last level keep their jigsaw.
    if (next != LAST_LEVEL && !quest->questLevelExists(next)) {
        std::cout << "No quest level " << next << " in the level list, back to the main menu" << std::endl;
        return "MAIN-MENU";
    }
    // Read before the player changes: a level file that cannot be read ends
    // the program there, writing nothing of the family's: the disk keeps the
    // won level as it was saved when won, credited once.
    if (next != LAST_LEVEL) quest->readAhead(next);
    // What comes next is decided before anything is saved, so the level
    // bound next and the screen to resume on go to disk together: a program
    // ended at any moment from here resumes on the jigsaw, not past it.
    quest->setGameType(puzzle ? "PUZZLE" : "MAIN-GAME");
    const std::string after = QUEST_PrepareNextLevel();
    return puzzle ? "PUZZLE" : after;
}

std::string Control::QUEST_getNextStage() {
    if (!haveQuest("GET-NEXT-STAGE")) return "MAIN-MENU";
    const std::string next = quest->getNextStage();
    // The new stage and the screen it opens with, on disk together.
    quest->saveProfile();
    return next;
}

void Control::closingStorySeen() {
    if (!quest) return;
    quest->setGameType(END_OF_GAME);
    quest->saveProfile();
    std::cout << "Closing story seen: the end credits come next" << std::endl;
}

std::string Control::RESTART_Level() {
    if (!haveQuest("RESTART-LEVEL")) return "MAIN-MENU";
    if (plat::text::upper(GAME_TYPE) != "QUEST") return "MAIN-MENU";
    return prepareQuestLevel() == 0 ? "MAIN-GAME" : "MAIN-MENU";
}
