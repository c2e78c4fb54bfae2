// The quest steps on a profile: start, level loading, stages, jigsaw pieces
// and power-up unlocking.
#include "profiles/profile.h"

#include "app/control.h"
#include "app/folders.h"
#include "board/seams.h"
#include "platform/platform.h"

#include <algorithm>
#include <iostream>

void TProfile::QUEST_startNew() {
    nrLevelu = 1;
    nrStageu = 1;
    puzzles = 0;
    score = 0;
    ulozone = 0;
    creditedLevel = 0;
    revealDog = 0;
    bylyPsy.clear();
    if (profileHooks.storySetup) profileHooks.storySetup();
    pies = profileHooks.getDog ? profileHooks.getDog(1) : nullptr;
    if (profileHooks.prepareCharacterBegin) profileHooks.prepareCharacterBegin();
    stagesData.clear();
    lekcjeTutoriala.clear();
    if (profileHooks.tutorialRestart) profileHooks.tutorialRestart();
    QUEST_newPowerUps();
    QUEST_setProperStagePuzzle();
    QUEST_loadActLevel();
}

void TProfile::QUEST_setProperStagePuzzle() {
    storedJigsaw = StoredJigsaw{};   // the stage's jigsaw replaces whatever was stored
    if (profileHooks.loadPuzzleLevel) puzzleLevel = profileHooks.loadPuzzleLevel(bdir + stageJigsaw(pies), 1);
    activePuzzles.clear();
}

int TProfile::QUEST_loadActLevel() {
    const std::string file = questLevelFile(nrLevelu);
    if (file.empty()) {
        // Nothing to bind: the profile keeps what it had and stays loadable.
        std::cout << "No quest level " << nrLevelu << " to load" << std::endl;
        return 0;
    }
    questLevel = loadLevel(file, gameEngine());
    // Before the binding, which saves: the fresh level is stored with its
    // slots empty and no time played.
    if (profileHooks.resetPowerUps) profileHooks.resetPowerUps();
    if (profileHooks.setLevelTime) profileHooks.setLevelTime(0);
    if (profileHooks.setLevel) profileHooks.setLevel(questLevel);
    return 0;
}

std::string TProfile::getNextStage() {
    ulozone = 0;
    nrStageu += 1;
    const int dogs = profileHooks.dogCount ? profileHooks.dogCount() : 0;
    // The dog just finished joins the gallery, the last one too: its reveal
    // before the closing story may be cut short, and it must not be lost.
    if (pies) {
        if (std::find(bylyPsy.begin(), bylyPsy.end(), pies) == bylyPsy.end()) bylyPsy.push_back(pies);
        revealDog = pies->id;
        if (profileHooks.galeriaNewDog) profileHooks.galeriaNewDog(pies);
    }
    if (nrStageu > dogs) {
        questLevel = nullptr;
        gameType = "STORY";
        return "STORY";
    }
    // Set before the next level is bound (and saved): a start after a crash
    // comes back to the gallery of the new stage.
    gameType = "GALERIA";
    pies = profileHooks.getDog ? profileHooks.getDog(nrStageu) : nullptr;
    puzzles = 0;
    activePuzzles.clear();
    QUEST_setProperStagePuzzle();
    if (profileHooks.prepareCharacterBegin) profileHooks.prepareCharacterBegin();
    QUEST_loadActLevel();
    return "GALERIA";
}

int TProfile::newStage() const {
    if (!pies) return 0;
    const int d = nrLevelu - pies->startLevel;
    return d >= -1 && d <= 1 ? 1 : 0;
}

int TProfile::canResumeQuest() const {
    // A profile saved past the last level has finished its quest.
    if (questLevel) return nrLevelu < Control::LAST_LEVEL ? 1 : 0;
    return closingStoryOwed() || creditsOwed() ? 1 : 0;
}

bool TProfile::closingStoryOwed() const {
    // The last stage closed (no level left to bind) and the closing story not
    // yet seen to its end: the program ended during it.
    const int dogs = profileHooks.dogCount ? profileHooks.dogCount() : 0;
    return !questLevel && gameType == "STORY" && nrStageu > dogs;
}

bool TProfile::creditsOwed() const {
    // The closing story was seen, its credits not yet to their end: the
    // program ended during them. Only the credits come back, not the story.
    return gameType == Control::END_OF_GAME;
}

int TProfile::countActivePuzzles() const {
    int n = 0;
    for (const auto& p : activePuzzles)
        if (p->aktywny != 0) ++n;
    return n;
}

int TProfile::allPuzzles() const {
    if (!puzzleLevel) return 0;
    if (puzzleLevel->allPuzzles.size() == 1) return 0;
    for (const auto& p : puzzleLevel->allPuzzles)
        if (p->aktywny == 0) return 0;
    return 1;
}

void TProfile::addPuzzles(int target) {
    activePuzzles.clear();
    if (!puzzleLevel) return;
    std::vector<TJigsawPieceRef> hidden;
    for (const auto& p : puzzleLevel->allPuzzles) (p->aktywny != 0 ? activePuzzles : hidden).push_back(p);
    const int n = target - int(activePuzzles.size());
    for (int i = 0; i < n && !hidden.empty(); ++i) {
        const int at = plat::rand(1, int(hidden.size())) - 1;
        auto piece = hidden[size_t(at)];
        hidden.erase(hidden.begin() + at);
        piece->nowy = 1;
        activePuzzles.push_back(piece);
    }
    for (const auto& p : activePuzzles) p->aktywny = 1;
}

void TProfile::checkPowerUps() {
    for (int k = 0; k < 6; ++k) powerUp[size_t(k)]->odkryty = nrLevelu > POWER_UP_FROM[k] ? 1 : 0;
}

void TProfile::updatePowerUps() {
    for (int k = 0; k < 6; ++k) powerUp[size_t(k)]->update(k + 1);
}

void TProfile::resetPowerUpsEffects() {
    for (const auto& s : powerUp) {
        s->alpha = 0;
        s->state = 0;
    }
}

std::shared_ptr<TStageData> TProfile::getStageData(int n) {
    for (const auto& s : stagesData)
        if (s->nrStageu == n) return s;
    auto s = std::make_shared<TStageData>();
    s->nrStageu = n;
    stagesData.push_back(s);
    return s;
}

void TProfile::giveActStageData() {
    const int points = profileHooks.levelScore ? profileHooks.levelScore() : 0;
    auto stage = getStageData(nrStageu);
    stage->score += points;
    stage->getLevelData(nrLevelu)->score += points;
}
