/*
 * Passes the flow's quest steps on to the active profile, which does the work and holds the
 * quest's state. The profile is looked up again at each such step, so a change of player takes
 * effect with the next one. The startData and saPuzzle hooks are optional: unset, the first does
 * nothing and the second answers 0.
 */
#include "profiles/manager.h"

#include <iostream>

TProfileQuestHost profileQuestHost;
std::function<void()> TProfileQuestHost::startData;
std::function<int()> TProfileQuestHost::saPuzzle;

namespace {

// The flow enters the quest only with an active profile (the main menu makes
// one first); a stray call gets a blank profile rather than a crash.
TProfile& active() {
    if (!profileManager.profile) {
        std::cout << "Quest step without an active player" << std::endl;
        // One blank serves the whole run, so what a stray call sets on it is still there for the
        // next.
        static TProfile blank;
        return blank;
    }
    return *profileManager.profile;
}

}  // namespace

int TProfileQuestHost::nrLevelu() { return active().nrLevelu; }
void TProfileQuestHost::setNrLevelu(int n) { active().nrLevelu = n; }
std::string TProfileQuestHost::gameType() { return active().gameType; }
void TProfileQuestHost::setGameType(const std::string& type) { active().gameType = type; }
void TProfileQuestHost::QUEST_startNew() { active().QUEST_startNew(); }
void TProfileQuestHost::QUEST_loadActLevel() { active().QUEST_loadActLevel(); }
void TProfileQuestHost::readAhead(int nr) { active().readAhead(nr); }
void TProfileQuestHost::saveProfile() { active().save(); }
std::string TProfileQuestHost::getNextStage() { return active().getNextStage(); }

void TProfileQuestHost::setLevelToQuestLevel() {
    if (profileHooks.setLevel) profileHooks.setLevel(active().questLevel);
}

void TProfileQuestHost::setStartData() {
    if (startData) startData();
}

int TProfileQuestHost::levelSaPuzzle() { return saPuzzle ? saPuzzle() : 0; }

void TProfileQuestHost::endQuest() {
    // Cleared before the save, so the profile is saved with no quest level bound.
    active().questLevel = nullptr;
    active().save();
}

bool TProfileQuestHost::questLevelExists(int nr) {
    return !questLevelFile(nr).empty();
}
