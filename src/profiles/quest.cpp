// The quest steps on a profile: start, level loading, stages, jigsaw pieces
// and power-up unlocking.
#include "profiles/profile.h"

#include "app/control.h"
#include "app/folders.h"
#include "board/seams.h"
#include "core/ownfiles.h"
#include "platform/platform.h"

#include <algorithm>
#include <iostream>

void TProfile::QUEST_startNew() {
    // Everything the new quest opens with is read before the player changes:
    // a file that cannot be read ends the program with the last quest as it was.
    if (profileHooks.storySetup) profileHooks.storySetup();
    const TDogRef dog = profileHooks.getDog ? profileHooks.getDog(1) : nullptr;
    const TJigsawBoardRef jigsaw = readStageJigsaw(dog);
    const TLevelRef level = readQuestLevel(1);
    // The tips are read afresh here too, none of them on show any more.
    if (profileHooks.tutorialRestart) profileHooks.tutorialRestart();
    nrLevelu = 1;
    nrStageu = 1;
    puzzles = 0;
    score = 0;
    ulozone = 0;
    creditedLevel = 0;
    revealDog = 0;
    bylyPsy.clear();
    pies = dog;
    if (profileHooks.prepareCharacterBegin) profileHooks.prepareCharacterBegin();
    stagesData.clear();
    lekcjeTutoriala.clear();
    QUEST_newPowerUps();
    setStagePuzzle(jigsaw);
    bindQuestLevel(level);
}

TJigsawBoardRef TProfile::readStageJigsaw(const TDogRef& dog) const {
    if (!profileHooks.loadPuzzleLevel) return nullptr;
    const std::string file = bdir + stageJigsaw(dog);
    // Missing, it would read as a jigsaw without pieces.
    ownFileMustExist(file);
    return profileHooks.loadPuzzleLevel(file, 1);
}

void TProfile::setStagePuzzle(const TJigsawBoardRef& jigsaw) {
    storedJigsaw = StoredJigsaw{};   // the stage's jigsaw replaces whatever was stored
    if (profileHooks.loadPuzzleLevel) puzzleLevel = jigsaw;
    activePuzzles.clear();
}

void TProfile::QUEST_setProperStagePuzzle() { setStagePuzzle(readStageJigsaw(pies)); }

TLevelRef TProfile::readQuestLevel(int nr) const {
    const std::string file = questLevelFile(nr);
    if (file.empty()) return nullptr;
    return readQuestLevelFile(file);
}

void TProfile::readAhead(int nr) {
    if (ahead.nr != nr || !ahead.level) ahead = {nr, readQuestLevel(nr)};
}

int TProfile::QUEST_loadActLevel() {
    TLevelRef level = ahead.nr == nrLevelu ? ahead.level : nullptr;
    ahead = {};
    if (!level) level = readQuestLevel(nrLevelu);
    bindQuestLevel(level);
    return 0;
}

void TProfile::bindQuestLevel(const TLevelRef& level) {
    if (!level) {
        // Nothing to bind: the profile keeps what it had and stays loadable.
        std::cout << "No quest level " << nrLevelu << " to load" << std::endl;
        return;
    }
    questLevel = level;
    // Before the binding, which saves: the fresh level is stored with its
    // slots empty and no time played.
    if (profileHooks.resetPowerUps) profileHooks.resetPowerUps();
    if (profileHooks.setLevelTime) profileHooks.setLevelTime(0);
    if (profileHooks.setLevel) profileHooks.setLevel(questLevel);
}

std::string TProfile::getNextStage() {
    const int stage = nrStageu + 1;
    const int dogs = profileHooks.dogCount ? profileHooks.dogCount() : 0;
    // What the next stage opens with is read before the player changes: a
    // file that cannot be read ends the program on the stage just finished,
    // never half in the next one.
    TDogRef dog;
    TJigsawBoardRef jigsaw;
    TLevelRef level;
    if (stage <= dogs) {
        dog = profileHooks.getDog ? profileHooks.getDog(stage) : nullptr;
        jigsaw = readStageJigsaw(dog);
        level = readQuestLevel(nrLevelu);
    }
    ulozone = 0;
    nrStageu = stage;
    // The dog just finished joins the gallery, the last one too: its reveal
    // before the closing story may be cut short, and it must not be lost.
    if (pies) {
        if (std::find(bylyPsy.begin(), bylyPsy.end(), pies) == bylyPsy.end()) bylyPsy.push_back(pies);
        revealDog = pies->id;
        if (profileHooks.galeriaNewDog) profileHooks.galeriaNewDog(pies);
    }
    if (stage > dogs) {
        questLevel = nullptr;
        gameType = "STORY";
        return "STORY";
    }
    // Set before the next level is bound (and saved): a start after a crash
    // comes back to the gallery of the new stage.
    gameType = "GALERIA";
    pies = dog;
    puzzles = 0;
    setStagePuzzle(jigsaw);
    if (profileHooks.prepareCharacterBegin) profileHooks.prepareCharacterBegin();
    bindQuestLevel(level);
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
