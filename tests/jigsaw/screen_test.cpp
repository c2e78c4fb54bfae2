// The jigsaw screen on the fake clock: uncovering the earned pieces, click
// and drag, every way of leaving, and the win with the flight onto the dog.
#include "jigsaw_fixture.h"

#include "app/frame.h"
#include "board/levelmanager.h"
#include "effects/particles.h"
#include "jigsaw/dogstage.h"
#include "profiles/manager.h"

#include <filesystem>

namespace {

// The dog stage as the jigsaw sees it, counting its draws.
class FakeDogStage : public TDogStageBase {
public:
    int draws = 0;
    int draw() override {
        ++draws;
        return 0;
    }
    TDogRef getDog(int id) override {
        auto d = std::make_shared<TDogRecord>();
        d->id = id;
        return d;
    }
};

}  // namespace

class Screen : public JigsawTest {
protected:
    std::vector<std::string> calls;
    std::string optionsAnswer;
    FakeDogStage stage;

    void SetUp() override {
        JigsawTest::SetUp();
        openScreen();
        TProfileManager::getPaths();
        levelManager.setup();   // the quest's puzzle counts
        puzzleGame = TPuzzleGame();
        puzzleGame.setup();
        TPuzzleGame::calls.popUp = [this](const std::string& text, TEkran*) {
            calls.push_back("popUp: " + text);
            return 1;
        };
        TPuzzleGame::calls.options = [this](TEkran*) {
            calls.push_back("options");
            return optionsAnswer;
        };
        particlesList = std::make_shared<TParticleList>();
        flyingPuzzlesList = std::make_shared<TEffectList<TFlyingPuzzle>>();
        auto p = std::make_shared<TProfile>();
        p->name = "Jig";
        p->nrLevelu = 3;   // level 2 just won: 2 pieces by now
        p->puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
        profileManager.profile = p;
        dogStage = nullptr;
    }
    void TearDown() override {
        dogStage = nullptr;
        profileManager.profile = nullptr;
        TPuzzleGame::calls = {};
        JigsawTest::TearDown();
    }
    TProfile& prof() { return *profileManager.profile; }
    bool frame() {
        plat::headless::advanceClock(17);
        return puzzleGame.frame();
    }
    // Frames until the cover has cleared (no input counts before).
    void fadeIn() {
        for (int f = 0; f < 30 && puzzleGame.fade > 0; ++f) frame();
        ASSERT_EQ(puzzleGame.fade, 0);
        for (auto& piece : puzzleGame.level->allPuzzles) static_cast<TPuzzle&>(*piece).finish();
    }
    TPuzzleLevel& lvl() { return *puzzleGame.level; }
    void mouseOn(const TPuzzle& p) {
        plat::headless::setMouse(p.dim.x + float(p.img->width) / 2, p.dim.y + float(p.img->height) / 2);
    }
    // Everything collected and joined but `loose`, which lies one drag away
    // from its place (its solved offset from the group plus (40, 30)).
    TPuzzleRef nearlyDone() {
        prof().addPuzzles(9);
        auto& l = *std::static_pointer_cast<TPuzzleLevel>(prof().puzzleLevel);
        auto g = std::make_shared<TPuzzleGroup>();
        TPuzzleRef loose;
        for (size_t k = 0; k < l.allPuzzles.size(); ++k) {
            auto p = l.pieceRef(k);
            p->nowy = 0;
            p->dim.x = p->dDim.x, p->dim.y = p->dDim.y;
            if (p->id == 5) loose = p;
            else g->grupa.push_back(p);
        }
        loose->dim.x += 40, loose->dim.y += 30;
        l.puzzles = {g, loose};
        return loose;
    }
};

TEST_F(Screen, PreparingUncoversTheMissingPiecesAndFliesThemInOnTop) {
    testing::internal::CaptureStdout();
    puzzleGame.prepare();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Ilosc na tym levelu = 2  iloscAktywnych = 0"), std::string::npos) << out;
    EXPECT_NE(out.find("ILE : 2"), std::string::npos);
    EXPECT_EQ(prof().activePuzzles.size(), 2u);
    EXPECT_EQ(prof().gameType, "PUZZLE");
    EXPECT_EQ(puzzleGame.infoMustBe, 0);
    ASSERT_EQ(lvl().puzzles.size(), 9u);
    EXPECT_EQ(lvl().puzzles[7]->nowy, 1);
    EXPECT_EQ(lvl().puzzles[8]->nowy, 1);
    EXPECT_EQ(lvl().puzzles[8]->dim.x, lvl().puzzles[8]->x1);   // at the start of its path
    // Enough collected already: nothing more is added.
    prof().nrLevelu = 2;
    testing::internal::CaptureStdout();
    puzzleGame.prepare();
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("ILE"), std::string::npos);
    EXPECT_EQ(prof().activePuzzles.size(), 2u);
}

TEST_F(Screen, AQuickClickCarriesAPieceUntilTheNextPressAndALongPressDragsIt) {
    prof().addPuzzles(2);
    puzzleGame.prepare();
    fadeIn();
    auto p = lvl().puzzles.back();
    mouseOn(*p);
    frame();
    // Press and release within 200 ms: click mode, the piece follows.
    plat::headless::pressMouse(1);
    frame();
    ASSERT_EQ(puzzleGame.click, p);
    EXPECT_EQ(lvl().puzzles.back(), p);
    plat::headless::releaseMouse(1);
    for (int f = 0; f < 15; ++f) frame();
    EXPECT_EQ(puzzleGame.clicked, 1);
    const float x = p->dim.x;
    plat::headless::setMouse(float(mouse.x) + 30, float(mouse.y));
    frame();
    EXPECT_FLOAT_EQ(p->dim.x, x + 30);   // it keeps its offset from the cursor
    // The next press drops it, and that press picks nothing up again.
    plat::headless::pressMouse(1);
    frame();
    EXPECT_FALSE(puzzleGame.click);
    frame();
    frame();
    EXPECT_FALSE(puzzleGame.click);
    plat::headless::releaseMouse(1);
    frame();

    // Held past 200 ms: drag mode, the release drops it.
    plat::headless::pressMouse(1);
    frame();
    ASSERT_EQ(puzzleGame.click, p);
    for (int f = 0; f < 14; ++f) frame();
    EXPECT_EQ(puzzleGame.holded, 1);
    plat::headless::releaseMouse(1);
    frame();
    EXPECT_FALSE(puzzleGame.click);

    // Released and pressed again within 200 ms: the mode is taken from the
    // first frame after 200 ms, and nothing drops before.
    frame();
    plat::headless::pressMouse(1);
    frame();
    ASSERT_EQ(puzzleGame.click, p);
    plat::headless::releaseMouse(1);
    frame();
    plat::headless::pressMouse(1);
    for (int f = 0; f < 4; ++f) frame();
    EXPECT_EQ(puzzleGame.click, p);
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(puzzleGame.holded, 1);
    EXPECT_EQ(puzzleGame.click, p);
}

TEST_F(Screen, EveryWayOfLeavingSetsUlozoneFinishesFlightsAndSaves) {
    const struct Way {
        const char* name;
        int level;
        std::string answer;
    } ways[] = {{"back", 3, ""},        {"menu to the main menu", 3, "main-menu"},
                {"cheat key", 3, ""},   {"win", 3, ""},
                {"menu at level 13", 13, "MAIN-MENU"},
                {"escape, as the menu button", 3, "main-menu"}};
    const std::string expected[] = {"MAIN-GAME", "MAIN-MENU", "UBIERANIE", "UBIERANIE", "STORY", "MAIN-MENU"};
    int k = 0;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
        prof().activePuzzles.clear();
        prof().ulozone = 0;
        prof().nrLevelu = w.level;
        optionsAnswer = w.answer;
        std::filesystem::remove_all(prof().folder());
        TPuzzleRef last;
        if (std::string(w.name) == "win") {
            last = nearlyDone();
            last->dim = last->dDim;
        }
        puzzleGame.prepare();
        for (int f = 0; f < 3; ++f) frame();   // new pieces are still flying in
        if (std::string(w.name).rfind("back", 0) == 0) puzzleGame.goPlay();
        if (std::string(w.name).rfind("menu", 0) == 0) puzzleGame.goMenu();
        if (std::string(w.name).rfind("escape", 0) == 0) plat::headless::pressKey(plat::key::Escape);
        if (std::string(w.name) == "cheat key") {
            cheatsMode = 1;
            plat::headless::pressKey(71);
        }
        if (last) {
            fadeIn();
            lvl().putPuzzle(last);
        }
        bool done = false;
        for (int f = 0; f < 2000 && !done; ++f) done = frame();
        cheatsMode = 0;
        ASSERT_TRUE(done);
        EXPECT_EQ(puzzleGame.leave(), expected[k++]);
        EXPECT_EQ(prof().ulozone, 1);
        for (auto& piece : prof().puzzleLevel->allPuzzles) EXPECT_EQ(piece->nowy, 0);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(prof().folder()) / "puzzleLevel.dat"));
    }
    // The options overlay's other answers keep the jigsaw going.
    optionsAnswer = "";
    puzzleGame.prepare();
    fadeIn();
    puzzleGame.goMenu();
    EXPECT_EQ(puzzleGame.dFade, 0);
    EXPECT_EQ(puzzleGame.wynik, "MAIN-GAME");
}

TEST_F(Screen, WithEveryPieceCollectedBackAsksToFinishFirst) {
    prof().addPuzzles(9);
    puzzleGame.prepare();
    fadeIn();
    EXPECT_EQ(puzzleGame.infoMustBe, 1);
    puzzleGame.goPlay();
    EXPECT_EQ(calls, std::vector<std::string>{"popUp: Win a few more levels to uncover more pieces of this puzzle!"});
    EXPECT_EQ(puzzleGame.dFade, 0);
}

TEST_F(Screen, TheLastDragWinsAndEveryPieceFliesOntoTheDogInTurn) {
    dogStage = &stage;
    stage.ca[0] = stage.dCA[0] = 0.5f;
    auto loose = nearlyDone();
    puzzleGame.prepare();
    fadeIn();
    // Drag the last piece onto its place with the mouse.
    mouseOn(*loose);
    frame();
    plat::headless::pressMouse(1);
    frame();
    ASSERT_EQ(puzzleGame.click, loose);
    for (int f = 0; f < 14; ++f) frame();
    plat::headless::setMouse(float(mouse.x) - 38, float(mouse.y) - 31);
    frame();
    testing::internal::CaptureStdout();
    plat::headless::releaseMouse(1);
    frame();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("WIN\n"), std::string::npos);
    EXPECT_EQ(lvl().puzzles.size(), 1u);
    EXPECT_EQ(puzzleGame.state, "WIN");
    EXPECT_EQ(puzzleGame.wynik, "UBIERANIE");
    // The screen fades onto the dog stage, which is drawn behind it.
    for (int f = 0; f < 25 && puzzleGame.state == "WIN"; ++f) frame();
    EXPECT_EQ(puzzleGame.state, "WIN-2");
    EXPECT_GT(stage.draws, 0);
    EXPECT_EQ(stage.postacAlpha, 1);
    const int start = int(plat::millisecs());
    ASSERT_EQ(flyingPuzzlesList->size(), 9u);
    for (size_t k = 0; k < 9; ++k) {
        auto* f = flyingPuzzlesList->items()[k].get();
        EXPECT_NEAR(f->startTime - start, 500 + 100 * int(k), 20);
        EXPECT_EQ(f->x2, 240);
        EXPECT_EQ(f->y2, 415);
    }
    wireJigsaw();   // each arrival reveals 1/9 of the costume
    bool done = false;
    for (int f = 0; f < 200 && !done; ++f) {
        done = frame();
        if (!done && f == 60) {
            EXPECT_GT(stage.ca[1], 0);
            EXPECT_LT(stage.ca[1], 1);
        }
    }
    ASSERT_TRUE(done);
    EXPECT_FLOAT_EQ(stage.ca[1], 1);
    EXPECT_FLOAT_EQ(stage.dCA[1], 1);
    EXPECT_EQ(stage.ca[0], 0);
    EXPECT_EQ(puzzleGame.leave(), "UBIERANIE");
}

TEST_F(Screen, AnEmptyJigsawOrNoDogStageNeverTrapsThePlayer) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "no pieces" : "no dog stage");
        if (empty) {
            prof().puzzleLevel = std::make_shared<TPuzzleLevel>();   // solved as it stands
            puzzleGame.prepare();
        } else {
            auto last = nearlyDone();
            last->dim = last->dDim;
            puzzleGame.prepare();
            fadeIn();
            lvl().putPuzzle(last);
        }
        bool done = false;
        for (int f = 0; f < 400 && !done; ++f) done = frame();
        ASSERT_TRUE(done);
        puzzleGame.addDogAlpha();   // nothing to divide by, nothing to show
        EXPECT_EQ(puzzleGame.leave(), "UBIERANIE");
    }
}
