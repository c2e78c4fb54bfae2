// Quest progress on a profile: power-up unlocking, stages, jigsaw pieces.
#include "profiles_fixture.h"

namespace {

using Quest = ProfilesTest;

TEST_F(Quest, PowerUpsUnlockByLevel) {
    const struct { int level; int unlocked; } rows[] = {
        {0, 0}, {1, 1}, {6, 1}, {7, 2}, {14, 2}, {15, 3}, {24, 4}, {35, 5}, {45, 5}, {46, 6}, {191, 6}};
    for (const auto& r : rows) {
        TProfile p;
        p.nrLevelu = r.level;
        p.checkPowerUps();
        for (int k = 0; k < 6; ++k) EXPECT_EQ(p.powerUp[size_t(k)]->odkryty, k < r.unlocked ? 1 : 0) << r.level;
    }
}

TEST_F(Quest, NewStageIsTheDogsStartLevelGiveOrTakeOne) {
    TProfile p;
    auto dog = std::make_shared<TDogRecord>();
    dog->startLevel = 20;
    p.pies = dog;
    for (const auto& [level, expected] : std::vector<std::pair<int, int>>{{18, 0}, {19, 1}, {20, 1}, {21, 1}, {22, 0}}) {
        p.nrLevelu = level;
        EXPECT_EQ(p.newStage(), expected) << level;
    }
    p.pies = nullptr;
    EXPECT_EQ(p.newStage(), 0);
}

TEST_F(Quest, AllPuzzlesWantsEveryPieceAndMoreThanOne) {
    const struct { int pieces, uncovered, expected; } rows[] = {{0, 0, 1}, {1, 1, 0}, {2, 2, 1}, {2, 1, 0}};
    for (const auto& r : rows) {
        TProfile p;
        p.puzzleLevel = std::make_shared<FakeJigsaw>(r.pieces);
        for (int i = 0; i < r.uncovered; ++i) p.puzzleLevel->allPuzzles[size_t(i)]->aktywny = 1;
        EXPECT_EQ(p.allPuzzles(), r.expected) << r.pieces << " pieces, " << r.uncovered << " uncovered";
    }
}

TEST_F(Quest, AddPuzzlesUncoversUpToTheTarget) {
    const struct { int pieces, before, target, after, fresh; } rows[] = {
        {20, 2, 12, 12, 10}, {42, 0, 42, 42, 42}, {20, 5, 3, 5, 0}, {5, 1, 50, 5, 4}};
    for (const auto& r : rows) {
        TProfile p;
        p.puzzleLevel = std::make_shared<FakeJigsaw>(r.pieces);
        // Uncovered pieces in the middle of the jigsaw, listed out of order.
        for (int i = 0; i < r.before; ++i) p.puzzleLevel->allPuzzles[size_t(r.pieces - 1 - 2 * i)]->aktywny = 1;
        p.addPuzzles(r.target);
        ASSERT_EQ(int(p.activePuzzles.size()), r.after) << r.target;
        int fresh = 0;
        for (size_t i = 0; i < p.activePuzzles.size(); ++i) {
            EXPECT_EQ(p.activePuzzles[i]->aktywny, 1);
            // The earlier pieces come first, in jigsaw order; new ones follow.
            if (int(i) < r.before) {
                EXPECT_EQ(p.activePuzzles[i]->nowy, 0);
                if (i > 0) EXPECT_LT(p.activePuzzles[i - 1]->id, p.activePuzzles[i]->id);
            } else {
                EXPECT_EQ(p.activePuzzles[i]->nowy, 1);
            }
            fresh += p.activePuzzles[i]->nowy;
        }
        EXPECT_EQ(fresh, r.fresh) << r.target;
        EXPECT_EQ(p.countActivePuzzles(), r.after);
    }
}

TEST_F(Quest, NextStageMovesToTheNextDogAndPastTheLastEndsTheQuest) {
    TProfile p;
    p.QUEST_startNew();
    EXPECT_EQ(p.pies, dogs[0]);
    p.questLevel = createNewLevel(3, 3, nullptr);
    p.puzzles = 9;
    EXPECT_EQ(p.getNextStage(), "GALERIA");
    EXPECT_EQ(p.nrStageu, 2);
    EXPECT_EQ(p.pies, dogs[1]);
    EXPECT_EQ(p.puzzles, 0);
    EXPECT_EQ(p.bylyPsy, std::vector<TDogRef>{dogs[0]});
    EXPECT_EQ(jigsawsLoaded.back(), bdir + dogs[1]->puzzleLevel + " 1");
    // A finished dog is kept once.
    p.bylyPsy.push_back(dogs[1]);
    p.getNextStage();
    EXPECT_EQ(p.bylyPsy.size(), 2u);
    // Past the last dog: the story ends the quest; the last dog is kept too.
    auto finished = p.bylyPsy;
    const auto lastDog = p.pies;
    EXPECT_EQ(p.getNextStage(), "STORY");
    if (std::find(finished.begin(), finished.end(), lastDog) == finished.end()) finished.push_back(lastDog);
    EXPECT_EQ(p.bylyPsy, finished);
    EXPECT_EQ(p.pies, lastDog);
    EXPECT_FALSE(p.questLevel);
    // Until the closing story has run to its end, a start after a crash
    // goes on with it, then with its credits until they have rolled; then
    // nothing is left to resume.
    EXPECT_EQ(p.gameType, "STORY");
    EXPECT_EQ(p.canResumeQuest(), 1);
    p.gameType = "END-OF-GAME";
    EXPECT_EQ(p.canResumeQuest(), 1);
    p.gameType = "";
    EXPECT_EQ(p.canResumeQuest(), 0);
}

// Binding the new stage's level saves the profile: by then the stage, the
// screen a start after a crash comes back to (the gallery), the emptied
// slots and the time played are all the new ones.
TEST_F(Quest, TheNextStagesLevelIsBoundOnceTheWholeStepIsDecided) {
    catalogueLevel(5, 4, 5);
    TProfile p;
    p.QUEST_startNew();
    p.nrLevelu = 5;
    p.gameType = "UBIERANIE";
    p.powerUp[0]->data = 7;
    int time = 99;
    std::string seen;
    profileHooks.resetPowerUps = [&] { p.powerUp[0]->data = 0; };
    profileHooks.setLevelTime = [&](int t) { time = t; };
    profileHooks.setLevel = [&](const TLevelRef&) {
        seen = p.gameType + " stage " + std::to_string(p.nrStageu) + " slot " + std::to_string(p.powerUp[0]->data) +
               " time " + std::to_string(time);
    };
    EXPECT_EQ(p.getNextStage(), "GALERIA");
    EXPECT_EQ(seen, "GALERIA stage 2 slot 0 time 0");
    EXPECT_EQ(p.getNextStage(), "GALERIA");
    // Past the last dog nothing is bound; the closing story is what comes.
    std::string next;
    for (int n = 0; n < 100 && next != "STORY"; ++n) next = p.getNextStage();
    EXPECT_EQ(next, "STORY");
    EXPECT_EQ(p.gameType, "STORY");
}

TEST_F(Quest, StartNewBeginsAtStageOneAndBindsTheFirstLevel) {
    catalogueLevel(1, 4, 5);
    TLevelRef bound;
    int time = 99;
    profileHooks.setLevel = [&](const TLevelRef& l) { bound = l; };
    profileHooks.setLevelTime = [&](int t) { time = t; };
    TProfile p;
    p.nrLevelu = 30;
    p.nrStageu = 3;
    p.ulozone = 1;
    p.score = 500;
    p.bylyPsy = {dogs[0], dogs[1]};
    p.powerUp[0]->data = 7;
    p.QUEST_startNew();
    EXPECT_EQ(p.nrLevelu, 1);
    EXPECT_EQ(p.nrStageu, 1);
    EXPECT_EQ(p.ulozone, 0);
    EXPECT_EQ(p.score, 0);
    EXPECT_TRUE(p.bylyPsy.empty());
    EXPECT_EQ(p.powerUp[0]->data, 0);
    ASSERT_TRUE(p.questLevel);
    EXPECT_EQ(p.questLevel, bound);
    EXPECT_EQ(p.questLevel->rows, 4);
    EXPECT_EQ(time, 0);
}

TEST_F(Quest, StageScoresAddUpPerStageAndLevel) {
    int score = 120;
    profileHooks.levelScore = [&] { return score; };
    TProfile p;
    p.nrStageu = 2;
    p.nrLevelu = 8;
    p.giveActStageData();
    score = 30;
    p.giveActStageData();
    p.nrLevelu = 9;
    p.giveActStageData();
    ASSERT_EQ(p.stagesData.size(), 1u);
    EXPECT_EQ(p.getStageData(2)->score, 180);
    EXPECT_EQ(p.getStageData(2)->getLevelData(8)->score, 150);
    EXPECT_EQ(p.getStageData(2)->getLevelData(9)->score, 30);
}

}  // namespace
