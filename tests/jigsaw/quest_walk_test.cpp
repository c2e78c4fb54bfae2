// A quest level that earns pieces, won by the headless player on the game's
// own catalogues: the quest's next step is the jigsaw, which uncovers the
// pieces earned so far; no stand-in page shows on the way.
#include "jigsaw_fixture.h"

#include "app/control.h"
#include "app/frame.h"
#include "board/levelmanager.h"
#include "effects/particles.h"
#include "engine/headless_player.h"
#include "profiles/manager.h"

TEST_F(JigsawTest, WinningALevelWithPiecesLeadsToTheJigsaw) {
    openScreen();
    TProfileManager::getPaths();
    levelManager.setup();
    puzzleGame = TPuzzleGame();
    puzzleGame.setup();
    particlesList = std::make_shared<TParticleList>();
    profileHooks = TProfileHooks{};
    wireJigsaw();
    std::vector<std::string> standIns;
    auto savedScreens = Control::screens;
    Control::screens.placeholder = [&](const std::string& state) {
        standIns.push_back(state);
        return std::string("MAIN-MENU");
    };

    THeadlessPlayer player(bdir);
    auto p = std::make_shared<TProfile>();
    p->name = "Walker";
    p->nrLevelu = 2;
    p->QUEST_setProperStagePuzzle();   // no dog list yet: dog 1's jigsaw
    profileManager.profile = p;
    Control::quest = &profileQuestHost;
    TProfileQuestHost::saPuzzle = [&] { return player.level() ? player.level()->saPuzzle : 0; };
    ASSERT_TRUE(p->puzzleLevel);
    ASSERT_EQ(p->puzzleLevel->allPuzzles.size(), 9u);

    plat::seedRnd(3);
    ASSERT_TRUE(player.bindLevelFile(questLevelFile(2)));
    ASSERT_EQ(player.level()->saPuzzle, 1);
    auto& g = player.engine();
    int moves = 0;
    for (; moves < 400; ++moves) {
        player.runUntilRest();
        if (g.level->allTilesAre(1) && g.level->thereIsNoPuzzleChip()) break;
        player.playMove();
    }
    ASSERT_LT(moves, 400) << "level 2 not won";

    EXPECT_EQ(Control::step("GET-NEXT-QUEST-LEVEL"), "PUZZLE");
    EXPECT_EQ(p->nrLevelu, 3);
    // The jigsaw runs for real; the cheat key, pressed on its first frame
    // (one pressed before it starts is not for it), ends it.
    plat::headless::setAutoAdvance(1);
    cheatsMode = 1;
    frameFlipHook = [] { plat::headless::pressKey(71); };
    testing::internal::CaptureStdout();
    const std::string next = Control::step("PUZZLE");
    const std::string out = testing::internal::GetCapturedStdout();
    frameFlipHook = nullptr;
    cheatsMode = 0;
    plat::headless::setAutoAdvance(0);
    EXPECT_EQ(next, "UBIERANIE");
    EXPECT_NE(out.find("Ilosc na tym levelu = 2  iloscAktywnych = 0"), std::string::npos) << out.substr(0, 400);
    EXPECT_EQ(p->activePuzzles.size(), 2u);
    EXPECT_EQ(p->gameType, "PUZZLE");
    EXPECT_EQ(p->ulozone, 1);
    EXPECT_TRUE(standIns.empty()) << standIns.front();

    Control::quest = nullptr;
    Control::screens = savedScreens;
    TProfileQuestHost::saPuzzle = nullptr;
    profileManager.profile = nullptr;
    profileHooks = TProfileHooks{};
}
