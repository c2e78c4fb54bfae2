// The jigsaw screen on the fake clock: uncovering the earned pieces, click
// and drag, every way of leaving, and the win with the flight onto the dog.
#include "jigsaw_fixture.h"

#include "app/frame.h"
#include "app/killed.h"
#include "app/startup.h"
#include "board/levelmanager.h"
#include "effects/particles.h"
#include "jigsaw/dogstage.h"
#include "profiles/manager.h"
#include "tutorial/screen_tip.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>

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

// A point where a press takes q's item (below).
std::pair<int, int> grip(TPuzzleGame& screen, const TPuzzle& q);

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
        // A hand's pause: a press that follows is not the second of a
        // double click with the last case's press on the screen just opened.
        plat::headless::advanceClock(500);
    }
    TPuzzleLevel& lvl() { return *puzzleGame.level; }
    // Pressed on the item's lead piece and held past a click: the next
    // move drags it. The point pressed; (-1, -1), with the failure told,
    // when the item could not be taken.
    std::pair<int, int> takeAndHold(const TPuzzleRef& item) {
        const std::pair<int, int> at = grip(puzzleGame, *item->lead());
        if (at.first < 0) return ADD_FAILURE() << "nowhere to take the item", std::pair{-1, -1};
        plat::headless::setMouse(float(at.first), float(at.second));
        frame();
        plat::headless::pressMouse(1);
        frame();
        if (puzzleGame.click != item) return ADD_FAILURE() << "the press did not take the item", std::pair{-1, -1};
        for (int f = 0; f < 14; ++f) frame();
        if (puzzleGame.holded != 1) return ADD_FAILURE() << "not held", std::pair{-1, -1};
        return at;
    }
    // Stage 1's jigsaw with all nine pieces collected, none flying in, and
    // its draw list empty for the test to fill.
    TPuzzleLevel& allNineUnlisted() {
        prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
        prof().activePuzzles.clear();
        prof().addPuzzles(9);
        auto& l = *std::static_pointer_cast<TPuzzleLevel>(prof().puzzleLevel);
        l.puzzles.clear();
        for (auto& p : l.allPuzzles) p->nowy = 0;
        return l;
    }
    // Two pieces collected, the screen open, the mouse resting on the top one.
    TPuzzleRef pointAtAPiece() {
        prof().addPuzzles(2);
        puzzleGame.prepare();
        fadeIn();
        auto p = lvl().puzzles.back();
        mouseOn(*p);
        frame();
        return p;
    }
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
    auto p = pointAtAPiece();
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

// A slow computer times a hold by the hand, not by its frames: at 1 to 60
// frames a second, a press held still past a click's time and let go is a
// hold, put down where it was let go; a tap, also one made wholly within one
// long frame, carries the piece until the next press.
TEST_F(Screen, HoldOrClickIsTimedByTheHandAtAnyFrameRate) {
    const struct {
        int fps, downMs;
        bool carried;
    } cases[] = {{60, 350, false}, {5, 350, false}, {2, 350, false}, {1, 350, false}, {1, 900, false},
                 {60, 120, true},  {5, 120, true},  {2, 120, true},  {1, 120, true},  {2, 190, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, down " + std::to_string(c.downMs) + " ms");
        prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
        auto p = pointAtAPiece();
        ASSERT_FALSE(puzzleGame.click);
        const float x = p->dim.x, y = p->dim.y;
        const float sx = x < 512 ? 1.0f : -1.0f, sy = y < 384 ? 1.0f : -1.0f;   // toward the middle
        const int frameMs = 1000 / c.fps;
        // The hand's moments (ms from the last frame), each played at its own
        // time; the screen runs at one frame every frameMs.
        const int pressAt = frameMs / 10 + 1, releaseAt = pressAt + c.downMs, moveAt = releaseAt + 10;
        // Looked at once the press, the release and the move have each had a
        // frame (one button change a frame), and a click's time is past.
        const int lookAt = std::max(moveAt, pressAt + 250) + 3 * frameMs, dropAt = lookAt + 10;
        std::vector<std::pair<int, std::function<void()>>> hand = {
            {pressAt, [] { plat::headless::pressMouse(1); }},
            {releaseAt, [] { plat::headless::releaseMouse(1); }},
            {moveAt, [&] { plat::headless::setMouse(float(mouse.x) + sx * 60, float(mouse.y) + sy * 40); }},
        };
        if (c.carried) hand.push_back({dropAt, [] { plat::headless::pressMouse(1); }});
        int t = 0;
        size_t next = 0;
        auto playUntil = [&](int until) {
            for (int f = (t / frameMs + 1) * frameMs; f <= until; f += frameMs) {
                for (; next < hand.size() && hand[next].first < f; ++next) {
                    plat::headless::advanceClock(hand[next].first - t);
                    t = hand[next].first;
                    hand[next].second();
                }
                plat::headless::advanceClock(f - t);
                t = f;
                puzzleGame.frame();
            }
        };
        playUntil(lookAt);
        if (!c.carried) {
            EXPECT_FALSE(puzzleGame.click);
            EXPECT_FLOAT_EQ(p->dim.x, x);
            EXPECT_FLOAT_EQ(p->dim.y, y);
            continue;
        }
        EXPECT_EQ(puzzleGame.click, p);
        EXPECT_EQ(puzzleGame.clicked, 1);
        EXPECT_FLOAT_EQ(p->dim.x, x + sx * 60);   // it follows the pointer
        playUntil(dropAt + 2 * frameMs);
        EXPECT_FALSE(puzzleGame.click);
        EXPECT_FLOAT_EQ(p->dim.x, x + sx * 60);
        plat::headless::releaseMouse(1);
        frame();
        puzzleGame.click = nullptr;
    }
}

TEST_F(Screen, EveryWayOfLeavingSetsUlozoneFinishesFlightsAndSaves) {
    const struct Way {
        const char* name;
        int level;
        std::string answer;
    } ways[] = {{"back", 3, ""},        {"menu to the main menu", 3, "main-menu"},
                {"cheat key", 3, ""},   {"win", 3, ""},
                {"menu at level 13", 13, "MAIN-MENU"}, {"cheat key at level 13", 13, ""},
                {"escape, as the menu button", 3, "main-menu"}};
    // The middle story comes when the quest goes on, not on the way to the main menu.
    const std::string expected[] = {"MAIN-GAME", "MAIN-MENU", "UBIERANIE", "UBIERANIE", "MAIN-MENU", "STORY", "MAIN-MENU"};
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
        if (std::string(w.name).rfind("escape", 0) == 0) {
            fadeIn();   // one made while it fades in takes nothing
            plat::headless::pressKey(plat::key::Escape);
        }
        if (std::string(w.name).rfind("cheat key", 0) == 0) {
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

// Every press of "back" (More levels) through its button, while collected
// pieces are still to be put together, asks to finish first and the screen
// stays; so it does when the stored jigsaw's flags lag the profile's list.
TEST_F(Screen, WithEveryPieceCollectedEveryPressOfBackAsksToFinishFirst) {
    const std::string ask = "popUp: All the pieces are here! Finish the puzzle first, then more levels are waiting.";
    for (bool lagging : {false, true}) {
        SCOPED_TRACE(lagging ? "the stored flags lag the profile" : "flags agree");
        calls.clear();
        prof().addPuzzles(9);
        if (lagging)   // the file has two of them uncollected; this level's count adds none
            for (int id : {4, 8}) prof().puzzleLevel->getPuzzleById(id)->aktywny = 0;
        puzzleGame.prepare();
        fadeIn();
        for (int f = 0; f < 30 && puzzleGame.alpha < 1; ++f) frame();   // the buttons slide in
        EXPECT_EQ(puzzleGame.infoMustBe, 1);
        auto back = puzzleGame.Gui->getItem("back");
        ASSERT_TRUE(back && back->dim);
        for (int press = 0; press < 3; ++press) {
            plat::headless::setMouse(back->dim->x + back->dim->w / 2, back->dim->y + back->dim->h / 2);
            plat::headless::pressMouse(1);
            frame();
            plat::headless::releaseMouse(1);
            for (int f = 0; f < 5; ++f) frame();
        }
        EXPECT_EQ(calls, std::vector<std::string>(3, ask));
        EXPECT_EQ(puzzleGame.dFade, 0);
        EXPECT_EQ(puzzleGame.state, "NORMAL");
    }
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

// The program killed right after the frame of a drop (its "dropped" line
// printed, or "WIN"): the next start finds the pieces where they were
// dropped, the first drop's as the second's, and a picture finished by its last drop
// is recorded won: it opens won and goes on to the dog with no drop more.
TEST_F(Screen, EveryDropIsOnDiskBeforeTheNextFrame) {
    wireJigsaw();   // the stored jigsaw read back as a start reads it
    const std::string file = prof().folder() + "/profile.dat";
    auto stored = [&] {
        auto p = loadProfile(file);
        return p->puzzleLevel ? std::static_pointer_cast<TPuzzleLevel>(p->puzzleLevel) : nullptr;
    };
    // A drag made between two frames, dropped where the pointer went.
    auto drag = [&](const TPuzzle& p, float dx, float dy) {
        mouseOn(p);
        frame();
        plat::headless::pressMouse(1);
        plat::headless::setMouse(float(mouse.x) + dx, float(mouse.y) + dy);
        plat::headless::releaseMouse(1);
        frame();
        frame();   // the press, then the move and the release
    };
    for (int drops : {1, 2}) {
        SCOPED_TRACE(std::to_string(drops) + " drops");
        prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
        prof().activePuzzles.clear();
        auto first = pointAtAPiece();
        TPuzzleRef second;
        for (auto& item : lvl().puzzles)
            if (item->aktywny && item != first) second = item;
        ASSERT_TRUE(second);
        // Each taken toward the middle of the mat, the two far apart.
        const struct { TPuzzleRef piece; float x, y; } moves[] = {{first, 300, 250}, {second, 560, 430}};
        ASSERT_TRUE(killed::in([&] {
            for (int k = 0; k < drops; ++k) drag(*moves[k].piece, moves[k].x - moves[k].piece->dim.x, moves[k].y - moves[k].piece->dim.y);
            killed::die();
        }));
        auto l = stored();
        ASSERT_TRUE(l);
        for (int k = 0; k < drops; ++k) {
            auto p = l->findPiece(moves[k].piece->id);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->dim.x, moves[k].x) << "piece " << p->id;
            EXPECT_EQ(p->dim.y, moves[k].y) << "piece " << p->id;
        }
    }

    // The winning drop.
    dogStage = &stage;
    prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
    auto loose = nearlyDone();
    puzzleGame.prepare();
    fadeIn();
    ASSERT_TRUE(killed::in([&] {
        drag(*loose, -40, -30);
        killed::die();
    }));
    auto saved = loadProfile(file);
    EXPECT_EQ(saved->ulozone, 1);
    ASSERT_TRUE(saved->puzzleLevel);
    EXPECT_EQ(std::static_pointer_cast<TPuzzleLevel>(saved->puzzleLevel)->puzzles.size(), 1u);
    profileManager.profile = saved;
    puzzleGame.prepare();
    bool done = false;
    for (int f = 0; f < 400 && !done; ++f) done = frame();
    ASSERT_TRUE(done);
    EXPECT_EQ(puzzleGame.leave(), "UBIERANIE");
}

// A tap (press and release within one frame) picks a piece up in click mode,
// as a short press does; the next tap drops it.
TEST_F(Screen, AQuickTapPicksAPieceUpAndTheNextTapDropsIt) {
    auto p = pointAtAPiece();
    plat::headless::pressMouse(1);
    plat::headless::releaseMouse(1);
    frame();
    ASSERT_EQ(puzzleGame.click, p);
    for (int f = 0; f < 15; ++f) frame();
    EXPECT_EQ(puzzleGame.clicked, 1);
    plat::headless::setMouse(float(mouse.x) + 30, float(mouse.y) + 20);
    frame();
    plat::headless::pressMouse(1);
    plat::headless::releaseMouse(1);
    frame();
    EXPECT_FALSE(puzzleGame.click);
    for (int f = 0; f < 3; ++f) frame();
    EXPECT_FALSE(puzzleGame.click);   // the dropping tap picks nothing up again
}

namespace {

// Where the item's pictures reach: left, top, right, bottom.
std::array<float, 4> reach(TPuzzle& item) {
    std::vector<TPuzzle*> parts;
    if (auto* g = item.asGroup())
        for (auto& m : g->grupa) parts.push_back(m.get());
    else
        parts.push_back(&item);
    std::array<float, 4> r{1e9f, 1e9f, -1e9f, -1e9f};
    for (TPuzzle* p : parts) {
        r[0] = std::min(r[0], p->dim.x), r[1] = std::min(r[1], p->dim.y);
        r[2] = std::max(r[2], p->dim.x + float(p->img->width)), r[3] = std::max(r[3], p->dim.y + float(p->img->height));
    }
    return r;
}

// How many of 10 x 10 points spread over q's picture's box lie under the item's pictures.
int pointsUnder(const TPuzzle& q, TPuzzle& item) {
    std::vector<const TPuzzle*> parts;
    if (auto* g = item.asGroup())
        for (auto& m : g->grupa) parts.push_back(m.get());
    else
        parts.push_back(&item);
    int under = 0;
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i) {
            const float x = q.dim.x + float(q.img->width) * (float(i) + 0.5f) / 10;
            const float y = q.dim.y + float(q.img->height) * (float(j) + 0.5f) / 10;
            for (const TPuzzle* m : parts)
                if (x >= m->dim.x && y >= m->dim.y && x < m->dim.x + float(m->img->width) && y < m->dim.y + float(m->img->height)) {
                    ++under;
                    break;
                }
        }
    return under;
}

// The share of q's picture box that p's covers.
float boxShareUnder(const TPuzzle& q, const TPuzzle& p) {
    const float w = std::min(q.dim.x + float(q.img->width), p.dim.x + float(p.img->width)) - std::max(q.dim.x, p.dim.x);
    const float h = std::min(q.dim.y + float(q.img->height), p.dim.y + float(p.img->height)) - std::max(q.dim.y, p.dim.y);
    return w > 0 && h > 0 ? w * h / float(q.img->width * q.img->height) : 0;
}

bool onScreen(TPuzzle& item) {
    const auto r = reach(item);
    return r[0] >= 0 && r[1] >= 0 && r[2] <= 1024 && r[3] <= 768;
}

// Nothing of the item under the sash at the top right.
bool clearOfTheSash(TPuzzle& item) {
    const TDim sash = puzzleGame.panelBox();
    const auto r = reach(item);
    return r[2] <= sash.x || r[1] >= sash.y + sash.h;
}

}  // namespace

// Dragged past any edge of the window (or into the letterbox), a group stays
// wholly on the screen, catches up with the pointer when it comes back, and
// can be dropped and picked up again; dropped with its corner under the
// sash, it comes to rest clear of it, the shortest way (down).
TEST_F(Screen, AHeldGroupNeverLeavesTheScreenAndCatchesUpWithThePointer) {
    // The loose piece waits in the tray, away from where the group comes to rest.
    nearlyDone()->dim.x = -300;
    puzzleGame.prepare();
    fadeIn();
    TPuzzleRef group;
    for (auto& item : lvl().puzzles)
        if (item->asGroup()) group = item;
    ASSERT_TRUE(group);
    const TPuzzle& grip = *group->lead();
    const float gx = grip.dim.x, gy = grip.dim.y;
    plat::headless::setMouse(gx + 60, gy + 60);
    frame();
    plat::headless::pressMouse(1);
    frame();
    ASSERT_EQ(puzzleGame.click, group);
    for (int f = 0; f < 14; ++f) frame();
    ASSERT_EQ(puzzleGame.holded, 1);
    const struct { float x, y; } far[] = {{1400, 300}, {-500, 300}, {300, 1300}, {300, -400}, {3000, 2000}};
    for (const auto& to : far) {
        SCOPED_TRACE(std::to_string(int(to.x)) + ", " + std::to_string(int(to.y)));
        plat::headless::setMouse(to.x, to.y);
        frame();
        EXPECT_TRUE(onScreen(*group));
        // Back where it was picked up, it lies where it lay.
        plat::headless::setMouse(gx + 60, gy + 60);
        frame();
        EXPECT_FLOAT_EQ(grip.dim.x, gx);
        EXPECT_FLOAT_EQ(grip.dim.y, gy);
    }
    // Dropped against the right edge, under the sash, it rests below the
    // sash and is picked up there again.
    plat::headless::setMouse(1400, gy + 60);
    frame();
    ASSERT_LT(reach(*group)[1], puzzleGame.panelBox().h);
    plat::headless::releaseMouse(1);
    frame();
    ASSERT_FALSE(puzzleGame.click);
    EXPECT_TRUE(onScreen(*group));
    EXPECT_TRUE(clearOfTheSash(*group));
    EXPECT_EQ(reach(*group)[2], 1024);
    EXPECT_EQ(reach(*group)[1], puzzleGame.panelBox().h);
    plat::headless::setMouse(1000, reach(*group)[1] + 60);
    for (int f = 0; f < 3; ++f) frame();
    plat::headless::pressMouse(1);
    frame();
    EXPECT_EQ(puzzleGame.click, group);
}

// Pieces and groups a stored file keeps off the screen (an older build let
// them be dragged there) are laid back on it, clear of the sash, when the
// screen opens, the group's pieces keeping their places in it.
TEST_F(Screen, PiecesAndGroupsOffTheScreenAreLaidBackOnItOnEntering) {
    auto loose = nearlyDone();
    TPuzzleRef group;
    for (auto& item : std::static_pointer_cast<TPuzzleLevel>(prof().puzzleLevel)->puzzles)
        if (item->asGroup()) group = item;
    ASSERT_TRUE(group);
    const auto& members = group->asGroup()->grupa;
    const float apart = members[1]->dim.x - members[0]->dim.x;
    group->setPosition(800, 0);   // the 8-piece group at x = 1073 .. 1388
    loose->dim.x = -700, loose->dim.y = 2000;
    puzzleGame.prepare();
    for (auto& item : lvl().puzzles) EXPECT_TRUE(onScreen(*item));
    for (auto& item : lvl().puzzles) EXPECT_TRUE(clearOfTheSash(*item));
    EXPECT_EQ(reach(*group)[2], 1024);
    EXPECT_FLOAT_EQ(members[1]->dim.x - members[0]->dim.x, apart);
    EXPECT_EQ(members[0]->dim.x, std::floor(members[0]->dim.x));   // whole pixels, as the file keeps them
}

// Entering the jigsaw lays every collected loose piece in the open: on the
// screen, clear of the sash, and no piece under more than a small part of
// others all told (kRestOverlap of its picture's box), whether it flies in
// or waited there, for the 9 big pieces of the first dog as for the 30 small
// ones of the last. A group lying where the tray starts and a piece the child
// put on the board stay where they are, and the tray keeps clear of them too.
TEST_F(Screen, EveryLoosePieceWaitsInTheOpenShowingMostOfItself) {
    struct Case {
        int dog;
        bool fresh;
        bool placed;   // a group in the tray's corner and a piece on the board
    };
    const Case cases[] = {{1, true, false}, {1, false, true}, {11, true, true}, {20, true, false}, {20, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dog " + std::to_string(c.dog) + (c.fresh ? ", flying in" : ", waiting") +
                     (c.placed ? ", with a group and a placed piece" : ""));
        prof().puzzleLevel = loadPuzzleLevel(bdir + dogJigsawFile(c.dog), 1);
        auto& l = *std::static_pointer_cast<TPuzzleLevel>(prof().puzzleLevel);
        prof().addPuzzles(int(l.allPuzzles.size()));
        for (auto& p : l.allPuzzles) p->nowy = c.fresh ? 1 : 0;
        TPuzzleRef onBoard, group;
        if (c.placed) {
            auto a = l.pieceRef(0), b = l.pieceRef(1);
            ASSERT_NE(std::find(a->sasiedzi.begin(), a->sasiedzi.end(), b), a->sasiedzi.end());
            auto g = std::make_shared<TPuzzleGroup>();
            for (auto& p : {a, b}) {
                p->nowy = 0;
                p->dim.x = p->dDim.x - 262 + 10, p->dim.y = p->dDim.y - 30 + 10;
                g->grupa.push_back(p);
                l.removeFromDrawList(p.get());
            }
            l.puzzles.push_back(g);
            group = g;
            onBoard = l.pieceRef(l.allPuzzles.size() - 1);
            onBoard->nowy = 0;
            onBoard->dim.x = onBoard->dDim.x, onBoard->dim.y = onBoard->dDim.y;
        }
        const float groupX = group ? group->lead()->dim.x : 0;
        const float boardX = onBoard ? onBoard->dim.x : 0, boardY = onBoard ? onBoard->dim.y : 0;
        puzzleGame.prepare();
        lvl().finishPuzzles();
        if (group) EXPECT_EQ(group->lead()->dim.x, groupX);
        if (onBoard) {
            EXPECT_EQ(onBoard->dim.x, boardX);
            EXPECT_EQ(onBoard->dim.y, boardY);
        }
        for (auto& item : lvl().puzzles)
            EXPECT_TRUE(onScreen(*item) && clearOfTheSash(*item)) << item->lead()->id << " at " << item->lead()->dim.x << ", "
                                                                  << item->lead()->dim.y;
        // Each piece shows all but a small part of itself, however many lie about it.
        for (size_t k = 0; k < lvl().allPuzzles.size(); ++k) {
            TPuzzle& q = *lvl().piece(k);
            float under = 0;
            std::string by;
            for (size_t j = 0; j < lvl().allPuzzles.size(); ++j) {
                TPuzzle& p = *lvl().piece(j);
                if (j == k || lvl().itemHolding(&q) == lvl().itemHolding(&p) || boxShareUnder(q, p) == 0) continue;
                under += boxShareUnder(q, p);
                by += " " + std::to_string(p.id);
            }
            EXPECT_LE(under, kRestOverlap + 1e-4f) << q.id << " at " << q.dim.x << ", " << q.dim.y << " under" << by;
        }
    }
}

// A picture that lies together where it belongs once the game has moved a
// part of it on its own wins: a part kept off an edge of the screen or under
// the sash by a save comes back beside the rest on entering. (A part the
// child drops under the sash never comes out into a join: see
// APartDroppedUnderTheSashJoinsOnlyWhenTheDropWasNearItsFit.)
TEST_F(Screen, APictureFinishedByAPushOfTheGameWins) {
    struct Case {
        const char* name;
        std::vector<int> part;   // the pieces pushed, one group or piece
        float fx, fy;     // the whole picture's move from its solved place, once finished
        float ex, ey;     // how far the part lies from its place beside the rest before the push
    };
    // The solved picture reaches 272..752 x 40..520; the sash is 236 x 172 at the top right.
    const Case cases[] = {
        {"left edge", {1, 4, 7}, -272, 100, -40, 0},
        {"right edge", {3, 6}, 1024 - 752, 200, 60, 0},
        {"top edge", {1, 2, 3}, -100, -40, 0, -35},
        {"bottom edge", {7, 8, 9}, -100, 768 - 520, 0, 50},
        {"the sash", {3, 6}, 1024 - 752, 172 - 40, 0, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
        prof().addPuzzles(9);
        auto& l = *std::static_pointer_cast<TPuzzleLevel>(prof().puzzleLevel);
        auto part = std::make_shared<TPuzzleGroup>();
        auto rest = std::make_shared<TPuzzleGroup>();
        for (size_t k = 0; k < l.allPuzzles.size(); ++k) {
            auto p = l.pieceRef(k);
            p->nowy = 0;
            const bool moved = std::find(c.part.begin(), c.part.end(), p->id) != c.part.end();
            p->dim.x = p->dDim.x + c.fx + (moved ? c.ex : 0);
            p->dim.y = p->dDim.y + c.fy + (moved ? c.ey : 0);
            (moved ? part : rest)->grupa.push_back(p);
        }
        TPuzzleRef partItem = part->grupa.size() == 1 ? part->grupa.front() : TPuzzleRef(part);
        l.puzzles = {rest, partItem};
        // The part lies where the game will not leave it.
        const auto r = reach(*partItem);
        const bool underSash = r[2] > puzzleGame.panelBox().x && r[1] < puzzleGame.panelBox().h;
        ASSERT_TRUE(!onScreen(*partItem) || underSash);
        puzzleGame.prepare();
        fadeIn();
        frame();
        EXPECT_EQ(lvl().puzzles.size(), 1u);
        EXPECT_EQ(puzzleGame.state, "WIN");
        // All of it where it belongs to the rest, in the open.
        for (size_t k = 0; k < l.allPuzzles.size(); ++k) {
            const TPuzzle& p = *l.piece(k);
            EXPECT_FLOAT_EQ(p.dim.x, p.dDim.x + c.fx) << p.id;
            EXPECT_FLOAT_EQ(p.dim.y, p.dDim.y + c.fy) << p.id;
        }
        EXPECT_TRUE(onScreen(*lvl().puzzles.front()) && clearOfTheSash(*lvl().puzzles.front()));
        puzzleGame.click = nullptr;
        puzzleGame.state = "NORMAL";
    }
}

// Nothing the game moves out from under the sash comes to rest over another
// piece: the group (pieces 1 and 2) whose shortest way out ends on two other
// pieces lying there rests elsewhere, wholly on the screen and clear of the
// sash, whether a save kept it under the sash or it was dropped there.
TEST_F(Screen, NoPieceIsPutToRestOverAnother) {
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "its drop" : "entering");
        prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
        prof().addPuzzles(9);
        auto& l = *std::static_pointer_cast<TPuzzleLevel>(prof().puzzleLevel);
        for (auto& p : l.allPuzzles) p->nowy = 0;
        auto group = [&](int a, int b, float x, float y) {
            auto g = std::make_shared<TPuzzleGroup>();
            for (int id : {a, b}) {
                auto p = l.findPiece(id);
                p->dim.x = p->dDim.x + x, p->dim.y = p->dDim.y + y;
                g->grupa.push_back(p);
            }
            return g;
        };
        // 1 and 2 reach 626..1000 x 40..255 under the sash, the shortest
        // way out 132 px down, where 7 and 8 lie (no neighbours of theirs).
        auto moved = group(1, 2, 354, drop ? 400 : 0);
        auto still = group(7, 8, 354, 172 - 355);
        l.puzzles = {still, moved};
        for (int id : {3, 4, 5, 6, 9}) l.puzzles.push_back(l.findPiece(id));
        puzzleGame.prepare();
        if (drop) {
            moved->setPosition(0, -400);
            puzzleGame.click = moved;
            puzzleGame.clickPuzzle(moved);
        }
        EXPECT_TRUE(onScreen(*moved) && clearOfTheSash(*moved));
        EXPECT_EQ(lvl().puzzles.size(), 7u);
        for (int id : {3, 4, 5, 6, 7, 8, 9}) EXPECT_LE(pointsUnder(*l.findPiece(id), *moved), 20) << "piece " << id << " hidden";
        puzzleGame.click = nullptr;
    }
}

// A hand quicker than the frames: press, move and release all between two
// frames is a drag, dropped where the pointer went, whether the pointer ends
// over the piece or far off it; a tap in place still carries the piece.
TEST_F(Screen, APressMoveAndReleaseWithinOneFrameIsADrag) {
    const struct {
        float dx, dy;
        bool carried;
    } cases[] = {{0, 0, true}, {2, 1, true}, {30, 20, false}, {260, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.dx)) + ", " + std::to_string(int(c.dy)));
        prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
        auto p = pointAtAPiece();
        ASSERT_FALSE(puzzleGame.click);
        const float x = p->dim.x, y = p->dim.y;
        const float sx = x < 512 ? 1.0f : -1.0f, sy = y < 384 ? 1.0f : -1.0f;   // toward the middle
        plat::headless::pressMouse(1);
        plat::headless::setMouse(float(mouse.x) + sx * c.dx, float(mouse.y) + sy * c.dy);
        plat::headless::releaseMouse(1);
        frame();
        frame();   // the press, then the move and the release
        if (c.carried) {
            EXPECT_EQ(puzzleGame.click, p);
            puzzleGame.click = nullptr;
            continue;
        }
        EXPECT_FALSE(puzzleGame.click);
        EXPECT_FLOAT_EQ(p->dim.x, x + sx * c.dx);
        EXPECT_FLOAT_EQ(p->dim.y, y + sy * c.dy);
        // It stays there while the pointer goes on, and nothing is held.
        for (int f = 0; f < 20; ++f) {
            plat::headless::setMouse(float(mouse.x) + 5, float(mouse.y) + 3);
            frame();
        }
        EXPECT_FALSE(puzzleGame.click);
        EXPECT_FLOAT_EQ(p->dim.x, x + sx * c.dx);
    }
}

// A tip's card holds the sash's buttons and their keys: a press made while
// it shows, let go over a button once it has gone, clicks nothing; a click
// made once it has gone works.
TEST_F(Screen, ATipsCardHoldsTheButtonsUntilItHasGone) {
    noTutorial = 0;
    prof().addPuzzles(2);
    puzzleGame.prepare();
    fadeIn();
    for (int f = 0; f < 30 && puzzleGame.alpha < 1; ++f) frame();   // the buttons slide in
    auto tip = std::make_shared<TTutorialTip>();
    tip->id = "JIGSAW-FIRST";
    tip->screen = "PUZZLE";
    tip->compileEraseConditions({"MOUSE"});   // closed only by its OK
    tutorial.actTip = tip;
    frame();
    auto pressOn = [](const char* id) {
        auto b = puzzleGame.Gui->getItem(id);
        plat::headless::setMouse(b->dim->x + b->dim->w / 2, b->dim->y + b->dim->h / 2);
        plat::headless::pressMouse(1);
    };
    auto untouched = [&] {
        EXPECT_EQ(puzzleGame.dFade, 0);
        EXPECT_TRUE(calls.empty());
    };
    for (const char* id : {"back", "menu"}) {
        SCOPED_TRACE(id);
        pressOn(id);
        frame();
        plat::headless::releaseMouse(1);
        for (int f = 0; f < 5; ++f) frame();
        untouched();
    }
    plat::headless::pressKey(plat::key::Escape);   // the menu button's key
    frame();
    plat::headless::releaseKey(plat::key::Escape);
    for (int f = 0; f < 5; ++f) frame();
    untouched();
    // Pressed under the card, let go once it has gone.
    pressOn("back");
    frame();
    tutorial.actTip = nullptr;
    for (int f = 0; f < 3; ++f) frame();
    plat::headless::releaseMouse(1);
    for (int f = 0; f < 5; ++f) frame();
    untouched();
    // The jigsaw's own click.
    pressOn("back");
    frame();
    plat::headless::releaseMouse(1);
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_EQ(puzzleGame.dFade, 1);
}

namespace {

// The share of q's opaque pixels (every `step`-th) where a press takes q's item.
float takenShare(TPuzzleGame& screen, const TPuzzle& q, int step = 2) {
    const TPuzzleRef item = screen.level->itemHolding(&q);
    int solid = 0, taken = 0;
    for (int y = 0; y < q.img->height; y += step)
        for (int x = 0; x < q.img->width; x += step) {
            if (q.img->sheet->alphaAt(x, y) == 0) continue;
            ++solid;
            if (screen.itemAt(int(q.dim.x) + x, int(q.dim.y) + y) == item) ++taken;
        }
    return solid > 0 ? float(taken) / float(solid) : 0;
}

// A point where a press takes q's item, nearest q's middle; (-1, -1) when none.
std::pair<int, int> grip(TPuzzleGame& screen, const TPuzzle& q) {
    const TPuzzleRef item = screen.level->itemHolding(&q);
    const int cx = q.img->width / 2, cy = q.img->height / 2;
    std::pair<int, int> best{-1, -1};
    int bestD = -1;
    for (int y = 0; y < q.img->height; y += 2)
        for (int x = 0; x < q.img->width; x += 2) {
            const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (bestD >= 0 && d >= bestD) continue;
            if (q.img->sheet->alphaAt(x, y) == 0) continue;
            if (screen.itemAt(int(q.dim.x) + x, int(q.dim.y) + y) != item) continue;
            bestD = d;
            best = {int(q.dim.x) + x, int(q.dim.y) + y};
        }
    return best;
}

// None of the item's pieces, moved out by the game, hides more than a small
// part of any other piece's box.
void expectHidesNone(const TPuzzleLevel& level, const TPuzzleRef& item) {
    std::vector<const TPuzzle*> parts;
    if (auto* g = item->asGroup())
        for (auto& m : g->grupa) parts.push_back(m.get());
    else
        parts.push_back(item.get());
    for (const TPuzzle* m : parts)
        for (size_t k = 0; k < level.allPuzzles.size(); ++k) {
            const TPuzzle& q = *level.piece(k);
            if (level.itemHolding(&q) == item) continue;
            EXPECT_LE(boxShareUnder(q, *m), kRestOverlap + 1e-4f) << q.id;
        }
}

// A press on q takes its item; let go, nothing is held.
void expectAPressTakes(TPuzzleGame& screen, const TPuzzle& q) {
    const TPuzzleRef item = screen.level->itemHolding(&q);
    auto frame = [&] {
        plat::headless::advanceClock(17);
        screen.frame();
    };
    const auto [gx, gy] = grip(screen, q);
    ASSERT_GE(gx, 0);
    plat::headless::setMouse(float(gx), float(gy));
    frame();
    plat::headless::pressMouse(1);
    frame();
    EXPECT_EQ(screen.click, item);
    plat::headless::releaseMouse(1);
    frame();
    screen.click = nullptr;
    screen.clicked = screen.holded = 0;
}

}  // namespace

// A loose piece (9) that pieces or groups are put down or joined over, or
// that a stored jigsaw keeps under a group, never stays hidden: it comes out
// on top, where it hides none, and a press on it takes it. Put down over a
// corner of it, a piece leaves it where it lies.
TEST_F(Screen, ALoosePiecePutDownOrJoinedOverComesOutAndIsTaken) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> items;   // pieces and groups lying in their places, in draw order
        std::vector<int> dropped;              // put down (one item of `items`); none: a stored jigsaw
        float nineX, nineY;                    // where 9 lies
        float dx, dy;                          // where the dropped item's first piece is put, from its place
        bool still;                            // 9 stays where it lies, over or under the drop
        bool nineFirst;                        // 9 drawn under everything, else over what lies still
    };
    // The solved picture: 1 272,40  2 427,40  3 587,40 / 4 272,195  5 427,195
    // 6 587,195 / 7 272,355 ...; the pieces are about 215 px wide and high.
    const Case cases[] = {
        {"a piece put down on it", {{1}}, {1}, 400, 150, 128, 110, false, false},
        {"a piece put down over a corner of it", {{1}}, {1}, 400, 150, 128 + 160, 110 + 160, true, false},
        {"a piece joining a group over it", {{1, 2}, {5}}, {5}, 427, 195, 8, 6, false, true},
        {"a piece joining a group under it", {{1, 2}, {5}}, {5}, 427, 195, 8, 6, true, false},
        {"a piece joining a piece over it", {{1}, {2}}, {2}, 427, 40, -9, 7, false, false},
        {"a group put down on it", {{1, 2}}, {1, 2}, 300, 250, 28, 210, false, false},
        {"a group joining a group over it", {{1, 2}, {4, 5}}, {4, 5}, 272, 195, 10, 5, false, true},
        {"a stored jigsaw keeping it under a group", {{1, 2, 4, 5}}, {}, 300, 100, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& l = allNineUnlisted();
        std::vector<int> placed;
        TPuzzleRef dropped;
        for (const auto& ids : c.items) {
            const bool moving = ids == c.dropped;
            std::vector<TPuzzleRef> members;
            for (int id : ids) {
                auto p = l.findPiece(id);
                p->dim.x = p->dDim.x, p->dim.y = p->dDim.y;
                members.push_back(p);
                placed.push_back(id);
            }
            TPuzzleRef item = members.front();
            if (members.size() > 1) {
                auto g = std::make_shared<TPuzzleGroup>();
                g->grupa = members;
                item = g;
            }
            l.puzzles.push_back(item);
            if (moving) dropped = item;
        }
        auto nine = l.findPiece(9);
        nine->dim.x = c.nineX, nine->dim.y = c.nineY;
        if (c.nineFirst) l.puzzles.insert(l.puzzles.begin(), nine);
        else l.puzzles.push_back(nine);
        // The rest wait in the tray.
        for (int id = 1; id <= 8; ++id)
            if (std::find(placed.begin(), placed.end(), id) == placed.end()) {
                auto p = l.findPiece(id);
                p->dim.x = -500;
                l.puzzles.push_back(p);
            }
        // What is put down waits below the screen while the jigsaw opens.
        if (dropped) dropped->setPosition(0, 800);
        puzzleGame.prepare();
        fadeIn();
        if (dropped) {
            ASSERT_GE(takenShare(puzzleGame, *nine), 0.8f) << "hidden before the drop";
            const TPuzzle& lead = *dropped->lead();
            dropped->setPosition(lead.dDim.x + c.dx - lead.dim.x, lead.dDim.y + c.dy - lead.dim.y);
            puzzleGame.click = dropped;
            lvl().removeFromDrawList(dropped.get());
            lvl().puzzles.push_back(dropped);
            puzzleGame.clickPuzzle(dropped);
            frame();
        }
        EXPECT_GE(takenShare(puzzleGame, *nine), kShownLeast - 0.02f) << "9 at " << nine->dim.x << ", " << nine->dim.y;
        if (c.still) {
            EXPECT_EQ(nine->dim.x, c.nineX);
            EXPECT_EQ(nine->dim.y, c.nineY);
        } else {
            // Moved out, it hides none of the others.
            EXPECT_TRUE(nine->dim.x != c.nineX || nine->dim.y != c.nineY);
            expectHidesNone(lvl(), lvl().itemHolding(nine.get()));
        }
        EXPECT_TRUE(onScreen(*nine) && clearOfTheSash(*nine));
        EXPECT_EQ(lvl().itemHolding(nine.get()), nine) << "9 joined";
        expectAPressTakes(puzzleGame, *nine);
        if (HasFatalFailure()) return;
    }

    // Put down where a new piece is still to land: the piece lands, comes
    // out, and is taken.
    SCOPED_TRACE("a piece put down where it lands");
    prof().puzzleLevel = loadPuzzleLevel(bdir + "data/PuzzleLevels/puzzleLevel-1.dat", 1);
    prof().activePuzzles.clear();
    prof().addPuzzles(9);
    auto& l = *std::static_pointer_cast<TPuzzleLevel>(prof().puzzleLevel);
    for (auto& p : l.allPuzzles) p->nowy = p->id == 9 ? 1 : 0;
    puzzleGame.prepare();
    for (int f = 0; f < 30 && puzzleGame.fade > 0; ++f) frame();
    auto nine = l.findPiece(9), one = l.findPiece(1);
    ASSERT_EQ(nine->nowy, 1);
    one->setPosition(nine->x2 - one->dim.x, nine->y2 - one->dim.y);
    puzzleGame.click = one;
    lvl().removeFromDrawList(one.get());
    lvl().puzzles.push_back(one);
    puzzleGame.clickPuzzle(one);
    for (int f = 0; f < 200 && nine->nowy; ++f) frame();
    ASSERT_EQ(nine->nowy, 0);
    frame();
    EXPECT_GE(takenShare(puzzleGame, *nine), kShownLeast - 0.02f) << "9 at " << nine->dim.x << ", " << nine->dim.y;
    EXPECT_EQ(puzzleGame.itemAt(grip(puzzleGame, *nine).first, grip(puzzleGame, *nine).second), nine);
}

// A joined pair (7+8) that a group is put down over, or that a stored
// jigsaw keeps under one, never stays hidden: it comes out on top, where it
// hides no piece, and a press on it takes it; what lies over it stays where
// it was put. The pair lying in its place in the picture stays there and
// comes up over the group put down on it.
TEST_F(Screen, AGroupPutDownOverOrKeptUnderAGroupComesOutAndIsTaken) {
    struct Case {
        const char* name;
        float sevenX, sevenY;   // where the pair's 7 lies (8 beside it, joined)
        bool stored;            // the 2x2 group kept over the pair by the file, else dragged there
        float fromX, fromY;     // where the 2x2 group's 4 lies at the opening
        float fourX, fourY;     // where it ends up
        bool pairStill;         // the pair stays where it lies
    };
    // The solved picture: 1 272,40  2 427,40 / 4 272,195  5 427,195 / 7 272,355  8 381,355.
    const Case cases[] = {
        // The drag by 4 from (381, 304) to (119, 579), over a pair joined in the tray.
        {"the 2x2 dragged over the pair", 60, 440, false, 272, 195, 10, 470, false},
        {"a stored jigsaw keeping the pair under the 2x2", 60, 440, true, 10, 470, 10, 470, false},
        {"the 2x2 dragged over the pair in its place", 272, 355, false, 600, 470, 272, 355, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& l = allNineUnlisted();
        auto group = [&](std::vector<int> ids, float dx, float dy) {
            auto g = std::make_shared<TPuzzleGroup>();
            for (int id : ids) {
                auto p = l.findPiece(id);
                p->dim.x = p->dDim.x + dx, p->dim.y = p->dDim.y + dy;
                g->grupa.push_back(p);
            }
            return g;
        };
        auto pair = group({7, 8}, c.sevenX - 272, c.sevenY - 355);
        auto square = group({1, 2, 4, 5}, c.fromX - 272, c.fromY - 195);
        l.puzzles = {pair, square};
        for (int id : {3, 6, 9}) l.puzzles.push_back(l.findPiece(id));   // to the tray
        if (c.stored) {
            // As a save keeps it and the next start reads it.
            const std::string file = (tmp / "puzzle.dat").string();
            ASSERT_TRUE(l.save(file));
            prof().puzzleLevel = loadPuzzleLevel(file, 0);
            prof().addPuzzles(9);   // the pieces read, all collected
        }
        puzzleGame.prepare();
        fadeIn();
        const TPuzzleRef four = lvl().findPiece(4), seven = lvl().findPiece(7);
        if (!c.stored) {
            ASSERT_GE(takenShare(puzzleGame, *seven), 0.8f) << "hidden before the drop";
            const float gx = four->dim.x + 109, gy = four->dim.y + 109;
            plat::headless::setMouse(gx, gy);
            frame();
            plat::headless::pressMouse(1);
            plat::headless::setMouse(gx + c.fourX - four->dim.x, gy + c.fourY - four->dim.y);
            plat::headless::releaseMouse(1);
            frame();
            frame();   // the press, then the move and the release
            ASSERT_FALSE(puzzleGame.click);
        }
        const TPuzzleRef held = lvl().itemHolding(seven.get());
        ASSERT_TRUE(held && held->asGroup() && held->asGroup()->grupa.size() == 2) << "the pair came apart or joined";
        ASSERT_EQ(lvl().itemHolding(four.get())->asGroup()->grupa.size(), 4u) << "the 2x2 joined the pair";
        EXPECT_EQ(four->dim.x, c.fourX);
        EXPECT_EQ(four->dim.y, c.fourY);
        float shown = 0;
        for (auto& m : held->asGroup()->grupa) shown += takenShare(puzzleGame, *m) / 2;
        EXPECT_GE(shown, kShownLeast - 0.02f) << "7 at " << seven->dim.x << ", " << seven->dim.y;
        if (c.pairStill) {
            EXPECT_EQ(seven->dim.x, c.sevenX);
            EXPECT_EQ(seven->dim.y, c.sevenY);
        } else {
            // Moved out, it hides none of the others.
            EXPECT_TRUE(seven->dim.x != c.sevenX || seven->dim.y != c.sevenY);
            expectHidesNone(lvl(), held);
            EXPECT_TRUE(onScreen(*held) && clearOfTheSash(*held));
        }
        expectAPressTakes(puzzleGame, *seven);
        if (HasFatalFailure()) return;
    }
}

// The close box while the last dog's jigsaw has 27 of its 30 pieces and the
// three new ones fly in, one of them over the picture's square: the exit's
// save keeps each where its flight ends, in the tray. At the next start the
// whole picture is put together with real drags, each piece dropped in its
// place, and after every drop every loose piece shows and a press takes it;
// the picture wins.
TEST_F(Screen, AnExitWhilePiecesFlyInKeepsThemWhereTheyLandAndThePictureIsBuiltWithNoneHidden) {
    wireJigsaw();   // the stored jigsaw read back as a start reads it
    const std::string file = prof().folder() + "/profile.dat";
    prof().puzzleLevel = loadPuzzleLevel(bdir + dogJigsawFile(20), 1);
    prof().nrLevelu = 191;
    prof().nrStageu = 20;
    auto data = levelManager.getPuzzleData2(190);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->puzzles, 30);
    prof().addPuzzles(27);
    for (auto& p : prof().puzzleLevel->allPuzzles) p->nowy = 0;   // shown on an earlier visit
    puzzleGame.prepare();
    std::vector<TPuzzleRef> fresh;
    for (size_t k = 0; k < lvl().allPuzzles.size(); ++k)
        if (lvl().piece(k)->nowy) fresh.push_back(lvl().pieceRef(k));
    ASSERT_EQ(fresh.size(), 3u);
    auto onSquare = [&](TPuzzle& p) {
        return p.inRect(int(lvl().stx), int(lvl().sty), 500 - p.img->width, 500 - p.img->height) != 0;
    };
    bool over = false;
    for (int f = 0; f < 300 && !over; ++f) {
        frame();
        for (auto& p : fresh) over = over || (p->nowy && onSquare(*p));
    }
    ASSERT_TRUE(over) << "no new piece flew over the picture's square";
    ASSERT_TRUE(prof().save());   // as the exit saves

    auto back = loadProfile(file);
    auto stored = std::static_pointer_cast<TPuzzleLevel>(back->puzzleLevel);
    ASSERT_TRUE(stored);
    for (auto& p : fresh) {
        auto q = stored->findPiece(p->id);
        EXPECT_EQ(q->dim.x, std::trunc(p->x2)) << p->id;
        EXPECT_EQ(q->dim.y, std::trunc(p->y2)) << p->id;
        EXPECT_FALSE(onSquare(*q)) << p->id;
    }
    profileManager.profile = back;
    puzzleGame.prepare();
    fadeIn();
    ASSERT_EQ(lvl().puzzles.size(), 30u);

    auto everyLoosePieceTaken = [&] {
        for (auto& item : lvl().puzzles)
            if (!item->asGroup())
                EXPECT_GE(takenShare(puzzleGame, *item, 4), kShownLeast - 0.05f)
                    << "piece " << item->id << " at " << item->dim.x << ", " << item->dim.y;
    };
    everyLoosePieceTaken();
    for (size_t k = 0; k < lvl().allPuzzles.size() && puzzleGame.state == "NORMAL"; ++k) {
        TPuzzle& p = *lvl().piece(k);
        SCOPED_TRACE("piece " + std::to_string(p.id));
        if (lvl().itemHolding(&p)->asGroup()) continue;   // brought in by a neighbour's drop
        const auto [gx, gy] = grip(puzzleGame, p);
        ASSERT_GE(gx, 0);
        plat::headless::setMouse(float(gx), float(gy));
        frame();
        plat::headless::pressMouse(1);
        plat::headless::setMouse(float(gx) + p.dDim.x - p.dim.x, float(gy) + p.dDim.y - p.dim.y);
        plat::headless::releaseMouse(1);
        frame();
        frame();   // the press, then the move and the release
        ASSERT_FALSE(puzzleGame.click);
        EXPECT_EQ(p.dim.x, p.dDim.x);
        EXPECT_EQ(p.dim.y, p.dDim.y);
        if (k > 0) EXPECT_TRUE(lvl().itemHolding(&p)->asGroup()) << "joined nothing";
        everyLoosePieceTaken();
    }
    EXPECT_EQ(lvl().puzzles.size(), 1u);
    EXPECT_EQ(puzzleGame.state, "WIN");
}

// The card holds the pieces as it holds the buttons, so nothing is dropped
// under it: a piece pressed and dragged to the card's place while it shows
// stays where it lay, nothing is in hand, and the card's OK beats instead;
// a press made under it takes nothing up once it has gone. Nor does the card
// come while a piece is in hand: it waits for the drop.
TEST_F(Screen, ATipsCardHoldsThePiecesAndComesOnlyWithNoneInHand) {
    noTutorial = 0;
    ScreenTip first("JIGSAW-FIRST", "PUZZLE");
    auto tip = first.tip;
    TTutorial::tipsList = {};
    tutorialScreens().quiet = [](TEkran* s) { return s != &puzzleGame || puzzleGame.quiet(); };

    // In hand (a tap carries it): the card waits.
    auto p = pointAtAPiece();
    plat::headless::pressMouse(1);
    frame();
    plat::headless::releaseMouse(1);
    for (int f = 0; f < 15; ++f) frame();
    ASSERT_EQ(puzzleGame.click, p);
    TTutorial::tipsList = {tip};
    for (int f = 0; f < 30; ++f) frame();
    EXPECT_EQ(tutorial.actTip, nullptr) << "the card came over a piece in hand";
    plat::headless::setMouse(300, 450);
    plat::headless::pressMouse(1);
    frame();
    plat::headless::releaseMouse(1);
    ASSERT_FALSE(puzzleGame.click);
    for (int f = 0; f < 60 && !(tutorial.actTip == tip && tip->a == 1); ++f) frame();
    ASSERT_EQ(tutorial.actTip, tip);

    // Dragged to the card's place while it shows: held.
    const TTipBox card = tip->box();
    const float x = p->dim.x, y = p->dim.y;
    mouseOn(*p);
    frame();
    plat::headless::pressMouse(1);
    frame();
    for (int f = 0; f < 20; ++f) {
        plat::headless::setMouse((card.x1 + card.x2) / 2 + float(f), (card.y1 + card.y2) / 2);
        frame();
    }
    plat::headless::releaseMouse(1);
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_FALSE(puzzleGame.click);
    EXPECT_FLOAT_EQ(p->dim.x, x);
    EXPECT_FLOAT_EQ(p->dim.y, y);
    EXPECT_TRUE(tip->okShown()) << "the card showed nothing for the held drag";

    // Pressed under the card, held on after it has gone: nothing taken up.
    mouseOn(*p);
    plat::headless::pressMouse(1);
    frame();
    tutorial.actTip = nullptr;
    for (int f = 0; f < 10; ++f) {
        plat::headless::setMouse(float(mouse.x) + 5, float(mouse.y) + 5);
        frame();
    }
    EXPECT_FALSE(puzzleGame.click);
    EXPECT_FLOAT_EQ(p->dim.x, x);
    plat::headless::releaseMouse(1);
    frame();
    // Once it has gone, the same drag moves the piece.
    mouseOn(*p);
    frame();
    plat::headless::pressMouse(1);
    frame();
    for (int f = 0; f < 20; ++f) {
        plat::headless::setMouse(float(mouse.x) + 3, float(mouse.y) + 2);
        frame();
    }
    plat::headless::releaseMouse(1);
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_NE(p->dim.x, x) << "the piece did not follow once the card had gone";
}

// The player's stored jigsaw cannot be read at this start (a read error):
// the jigsaw opens on the stage's pieces and says once, as it first opens,
// that what is placed now is not kept; leaving it, opened twice, writes
// nothing over the file.
TEST_F(Screen, AStoredJigsawThatCannotBeReadIsToldOnceAsItOpensAndNotWrittenOver) {
    prof().addPuzzles(2);
    ASSERT_TRUE(prof().save());
    const std::string file = prof().folder() + "/puzzleLevel.dat";
    std::vector<uint8_t> bytes, after;
    ASSERT_TRUE(plat::loadBytes(file, bytes));
    profileHooks.loadPuzzleLevel = [](const std::string& path, int shuffle) -> TJigsawBoardRef {
        return loadPuzzleLevel(path, shuffle);
    };
    plat::savetest::readFault = [](const std::string& p) { return plat::stripDir(p) == "puzzleLevel.dat" ? EIO : 0; };
    testing::internal::CaptureStdout();
    profileManager.profile = loadProfile(prof().folder() + "/profile.dat");
    for (int open = 0; open < 2; ++open) {
        puzzleGame.prepare();
        fadeIn();
        for (int f = 0; f < 60 && !puzzleGame.toldReady; ++f) frame();
        frame();
        puzzleGame.goPlay();
        bool done = false;
        for (int f = 0; f < 2000 && !done; ++f) done = frame();
        puzzleGame.leave();
    }
    testing::internal::GetCapturedStdout();
    plat::savetest::readFault = nullptr;
    profileHooks.loadPuzzleLevel = nullptr;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "popUp: " + Teksty::jigsawUnreadable()), 1) << testing::PrintToString(calls);
    ASSERT_TRUE(plat::loadBytes(file, after));
    EXPECT_EQ(after, bytes);
}

// One drop closing one to six gaps at once, at stages 1 and 20, with the
// mouse: the part (one item) built off its place is dragged into it and let
// go among the rest, which lies in items apart from one another, each at its
// place or, where neighbours lie 16 px apart, a little off it. The drop joins
// everything, every piece lies at its place, and the picture wins on the
// frame of the release. Let go a few pixels off, a part whose neighbours all
// lie at their places snaps there just the same.
TEST_F(Screen, ADropClosingOneToSixGapsAtOnceLeavesEveryPieceAtItsPlaceAndWinsAtOnce) {
    struct Item {
        std::vector<int> ids;
        float ox = 0, oy = 0;   // off its place
    };
    struct Case {
        const char* name;
        int stage;
        std::vector<int> part;
        float sx, sy;             // where the part was built, off its place
        std::vector<Item> rest;   // each a gap the drop closes
    };
    auto ids = [](int from, int to) {
        std::vector<int> v;
        for (int k = from; k <= to; ++k) v.push_back(k);
        return v;
    };
    // Stage 1 is 3 x 3 pieces, stage 20 6 x 5, numbered by rows.
    const std::vector<int> column3{3, 9, 15, 21, 27}, cross{3, 9, 13, 14, 15, 16, 17, 18, 21, 27};
    const Item topLeft{{1, 2, 7, 8}}, topRight{{4, 5, 6, 10, 11, 12}}, bottomLeft{{19, 20, 25, 26}},
        bottomRight{{22, 23, 24, 28, 29, 30}};
    const Case cases[] = {
        {"1: the last piece", 1, {9}, 20, 0, {{ids(1, 8)}}},
        {"1: the middle column between the sides", 1, {2, 5, 8}, 20, 0, {{{1, 4, 7}}, {{3, 6, 9}}}},
        {"1: a T between the top row and the bottom corners", 1, {4, 5, 6, 8}, 20, 0, {{{1, 2, 3}}, {{7}}, {{9}}}},
        {"1: the plus between the four corners", 1, {2, 4, 5, 6, 8}, 20, 0, {{{1}}, {{3}}, {{7}}, {{9}}}},
        {"1: the middle column between five items a little off", 1, {2, 5, 8}, 0, 40,
         {{{1, 4}, 8}, {{7}, -8}, {{3}, -8}, {{6}, 8}, {{9}, -8}}},
        {"1: the middle column between six pieces a little off", 1, {2, 5, 8}, 0, 40,
         {{{1}, 8}, {{4}, -8}, {{7}, 8}, {{3}, -8}, {{6}, 8}, {{9}, -8}}},
        {"20: the last piece", 20, {30}, 20, 0, {{ids(1, 29)}}},
        {"20: the third column between the sides", 20, column3, 20, 0,
         {{{1, 2, 7, 8, 13, 14, 19, 20, 25, 26}}, {{4, 5, 6, 10, 11, 12, 16, 17, 18, 22, 23, 24, 28, 29, 30}}}},
        {"20: the middle row and the column above it between the top corners and the bottom", 20,
         {3, 9, 13, 14, 15, 16, 17, 18}, 20, 0, {topLeft, topRight, {ids(19, 30)}}},
        {"20: a cross of ten between the four quadrants", 20, cross, 20, 0, {topLeft, topRight, bottomLeft, bottomRight}},
        {"20: the cross between five items, a quadrant in two rows a little off", 20, cross, 0, 40,
         {topLeft, topRight, bottomLeft, {{22, 23, 24}, 8}, {{28, 29, 30}, -8}}},
        {"20: the cross between six items, two quadrants in two rows a little off", 20, cross, 0, 40,
         {topLeft, {{4, 5, 6}, 8}, {{10, 11, 12}, -8}, bottomLeft, {{22, 23, 24}, 8}, {{28, 29, 30}, -8}}},
    };
    for (const Case& c : cases) {
        const bool restAtPlace = std::all_of(c.rest.begin(), c.rest.end(), [](const Item& i) { return i.ox == 0 && i.oy == 0; });
        for (const bool miss : {false, true}) {
            if (miss && !restAtPlace) continue;
            SCOPED_TRACE(std::string(c.name) + (miss ? ", let go 3 right of and 2 above its place" : ", let go at its place"));
            // Every piece collected, none flying in.
            prof().puzzleLevel = loadPuzzleLevel(bdir + dogJigsawFile(c.stage), 0);
            auto& l = *std::static_pointer_cast<TPuzzleLevel>(prof().puzzleLevel);
            for (size_t k = 0; k < l.allPuzzles.size(); ++k) l.piece(k)->aktywny = 1, l.piece(k)->nowy = 0;
            prof().addPuzzles(int(l.allPuzzles.size()));
            puzzleGame.prepare();
            fadeIn();
            ASSERT_EQ(puzzleGame.level.get(), &l);
            auto laid = [&](const std::vector<int>& pieces, float ox, float oy) {
                std::vector<TPuzzleRef> ps;
                for (int id : pieces) {
                    TPuzzleRef p = l.findPiece(id);
                    p->dim.x = p->dDim.x + ox, p->dim.y = p->dDim.y + oy;
                    ps.push_back(p);
                }
                if (ps.size() == 1) return ps.front();
                auto g = std::make_shared<TPuzzleGroup>();
                g->grupa = ps;
                return TPuzzleRef(g);
            };
            l.puzzles.clear();
            size_t pieces = c.part.size();
            for (const Item& i : c.rest) {
                l.puzzles.push_back(laid(i.ids, i.ox, i.oy));
                pieces += i.ids.size();
            }
            const TPuzzleRef part = laid(c.part, c.sx, c.sy);
            l.puzzles.push_back(part);
            ASSERT_EQ(pieces, l.allPuzzles.size());
            // Nothing fits across two items yet; each item of the rest neighbours the part.
            for (size_t k = 0; k < l.allPuzzles.size(); ++k)
                for (auto& n : l.piece(k)->sasiedzi) {
                    if (l.itemHolding(l.piece(k)) == l.itemHolding(n.get())) continue;
                    ASSERT_FALSE(l.puzelPasujeDoPuzla(*l.piece(k), *n)) << l.piece(k)->id << " fits " << n->id;
                }
            for (const Item& i : c.rest)
                ASSERT_TRUE(std::any_of(i.ids.begin(), i.ids.end(), [&](int id) {
                    auto& near = l.findPiece(id)->sasiedzi;
                    return std::any_of(near.begin(), near.end(), [&](const TPuzzleRef& n) { return l.itemHolding(n.get()) == part; });
                })) << "no gap at " << i.ids.front();

            // Taken, held until the release, moved into place and let go.
            const auto [gx, gy] = takeAndHold(part);
            ASSERT_GE(gx, 0);
            const float mx = miss ? 3 : 0, my = miss ? -2 : 0;
            plat::headless::setMouse(float(gx) - c.sx + mx, float(gy) - c.sy + my);
            frame();
            plat::headless::releaseMouse(1);
            frame();
            EXPECT_EQ(puzzleGame.click, nullptr);
            EXPECT_EQ(puzzleGame.state, "WIN");
            EXPECT_EQ(l.puzzles.size(), 1u);
            for (size_t k = 0; k < l.allPuzzles.size(); ++k) {
                const TPuzzle& p = *l.piece(k);
                EXPECT_EQ(p.dim.x, p.dDim.x) << p.id;
                EXPECT_EQ(p.dim.y, p.dDim.y) << p.id;
            }
            EXPECT_EQ(prof().ulozone, 1);
            prof().ulozone = 0;
        }
    }
}

// The last piece earned flies in and lands exactly in its hole in the
// picture lying together at its place: the picture is finished, though no
// drop joined it; on the frame it lands it is one piece and wins.
TEST_F(Screen, APieceThatLandsInItsHoleFinishesThePictureAndWins) {
    auto& l = allNineUnlisted();
    auto g = std::make_shared<TPuzzleGroup>();
    TPuzzleRef nine = l.findPiece(9);
    for (size_t k = 0; k < l.allPuzzles.size(); ++k) {
        TPuzzleRef p = l.pieceRef(k);
        p->dim = p->dDim;
        if (p != nine) g->grupa.push_back(p);
    }
    nine->nowy = 1;
    l.puzzles = {g, nine};
    puzzleGame.prepare();
    ASSERT_NE(nine->nowy, 0);
    ASSERT_EQ(lvl().puzzles.size(), 2u);
    nine->x2 = nine->dDim.x, nine->y2 = nine->dDim.y;
    nine->my = nine->y2;
    for (int f = 0; f < 1000 && nine->nowy != 0; ++f) {
        frame();
        EXPECT_EQ(puzzleGame.state, nine->nowy != 0 ? "NORMAL" : "WIN");
    }
    ASSERT_EQ(nine->nowy, 0);
    EXPECT_EQ(puzzleGame.state, "WIN");
    EXPECT_EQ(lvl().puzzles.size(), 1u);
    for (size_t k = 0; k < l.allPuzzles.size(); ++k) {
        const TPuzzle& p = *l.piece(k);
        EXPECT_EQ(p.dim.x, p.dDim.x) << p.id;
        EXPECT_EQ(p.dim.y, p.dDim.y) << p.id;
    }
}

// A part let go with a corner under the sash comes out from under it the
// short way, to a place where it hides no piece and fits none: only a drop
// within 15 px of its fit joins, and then what it made comes out whole.
// Dropped farther off, it lies apart, the picture unfinished, until the child
// puts it in place; the game never carries it into the rest, even where the
// shortest way out would end exactly at its fit. Where the screen holds no
// free place (a border round the middle), it takes the shortest way out.
TEST_F(Screen, APartDroppedUnderTheSashJoinsOnlyWhenTheDropWasNearItsFit) {
    struct Case {
        const char* name;
        int stage;
        std::vector<int> part;   // the rest is one item of every other piece
        float rx, ry;            // the rest, off its place
        float dx, dy;            // the drop, off the part's fit beside the rest
        bool crowded = false;    // no free place: it takes the shortest way out after all
    };
    const std::vector<int> border{1, 2, 3, 4, 5, 6, 7, 12, 13, 18, 19, 24, 25, 26, 27, 28, 29, 30};
    // The pictures reach 272..752 x 40..520 at their places; the sash covers 788..1024 x 0..172.
    const Case cases[] = {
        {"20: the border 117 right of and 71 below its fit, the middle at its place (no free place)", 20, border, 0, 0, 117, 71, true},
        {"20: the border 40 left of and 60 above its fit", 20, border, 200, 120, -40, -60},
        {"1: eight pieces 60 above their fit, straight above it", 1, {1, 2, 4, 5, 6, 7, 8, 9}, 272, 132, 0, -60},
        {"1: a corner 12 right of and 20 above its fit, its way out ending 14 px from it", 1, {3}, 200, 140, 12, -20},
        {"20: the border 10 right of and 8 above its fit", 20, border, 200, 120, 10, -8},
        {"1: a corner 6 right of and 12 above its fit", 1, {3}, 200, 140, 6, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool near = std::hypot(c.dx, c.dy) < 15;
        prof().puzzleLevel = loadPuzzleLevel(bdir + dogJigsawFile(c.stage), 0);
        auto& l = *std::static_pointer_cast<TPuzzleLevel>(prof().puzzleLevel);
        for (size_t k = 0; k < l.allPuzzles.size(); ++k) l.piece(k)->aktywny = 1, l.piece(k)->nowy = 0;
        prof().addPuzzles(int(l.allPuzzles.size()));
        puzzleGame.prepare();
        fadeIn();
        ASSERT_EQ(puzzleGame.level.get(), &l);
        // The part waits a drag away from where it is let go.
        auto part = std::make_shared<TPuzzleGroup>(), rest = std::make_shared<TPuzzleGroup>();
        for (size_t k = 0; k < l.allPuzzles.size(); ++k) {
            TPuzzleRef p = l.pieceRef(k);
            const bool moved = std::find(c.part.begin(), c.part.end(), p->id) != c.part.end();
            p->dim.x = p->dDim.x + c.rx + (moved ? c.dx - 30 : 0);
            p->dim.y = p->dDim.y + c.ry + (moved ? c.dy + 40 : 0);
            (moved ? part : rest)->grupa.push_back(p);
        }
        const TPuzzleRef partItem = part->grupa.size() == 1 ? part->grupa.front() : TPuzzleRef(part);
        l.puzzles = {rest, partItem};
        auto fitsAcross = [&](const TPuzzle& p) {
            for (auto& n : p.sasiedzi)
                if (!part->has(n.get()) && l.puzelPasujeDoPuzla(p, *n)) return n->id;
            return 0;
        };
        for (auto& p : part->grupa) ASSERT_EQ(fitsAcross(*p), 0) << p->id << " fits";

        // Taken, held, and let go with a corner under the sash.
        std::pair<float, float> letGo;
        TDim out;
        auto dragBy = [&](float dx, float dy, bool first) {
            const auto [gx, gy] = takeAndHold(partItem);
            ASSERT_GE(gx, 0);
            plat::headless::setMouse(float(gx) + dx, float(gy) + dy);
            frame();
            if (first) ASSERT_FALSE(clearOfTheSash(*partItem)) << "let go clear of the sash";
            letGo = {partItem->lead()->dim.x, partItem->lead()->dim.y};
            out = restShift(*partItem, puzzleGame.panelBox());
            plat::headless::releaseMouse(1);
            frame();
            ASSERT_EQ(puzzleGame.click, nullptr);
        };
        dragBy(30, -40, true);
        for (int f = 0; f < 3; ++f) frame();
        const TPuzzle& lead = *rest->lead();
        if (near) {
            // Joined where it was let go, the picture came out whole and won.
            EXPECT_EQ(puzzleGame.state, "WIN");
            ASSERT_EQ(l.puzzles.size(), 1u);
            EXPECT_TRUE(onScreen(*l.puzzles.front()) && clearOfTheSash(*l.puzzles.front()));
            const float ox = lead.dim.x - lead.dDim.x, oy = lead.dim.y - lead.dDim.y;
            for (size_t k = 0; k < l.allPuzzles.size(); ++k) {
                const TPuzzle& p = *l.piece(k);
                EXPECT_EQ(p.dim.x - p.dDim.x, ox) << p.id;
                EXPECT_EQ(p.dim.y - p.dDim.y, oy) << p.id;
            }
            EXPECT_EQ(prof().ulozone, 1);
        } else {
            // Out in the open, apart: nothing joined, nothing won, the rest where it lay.
            EXPECT_EQ(puzzleGame.state, "NORMAL");
            ASSERT_EQ(l.puzzles.size(), 2u);
            EXPECT_EQ(lead.dim.x, lead.dDim.x + c.rx);
            EXPECT_EQ(lead.dim.y, lead.dDim.y + c.ry);
            EXPECT_TRUE(onScreen(*partItem) && clearOfTheSash(*partItem));
            if (c.crowded) {
                EXPECT_EQ(partItem->lead()->dim.x, letGo.first + out.x);
                EXPECT_EQ(partItem->lead()->dim.y, letGo.second + out.y);
            } else {
                expectHidesNone(l, partItem);
            }
            for (auto& p : part->grupa) EXPECT_EQ(fitsAcross(*p), 0) << p->id << " lies at its fit";
            EXPECT_EQ(prof().ulozone, 0);
            // Put in place by the child, it joins and the picture wins.
            const TPuzzle& m = *partItem->lead();
            dragBy(m.dDim.x + c.rx - m.dim.x + 3, m.dDim.y + c.ry - m.dim.y - 2, false);
            EXPECT_EQ(puzzleGame.state, "WIN");
            EXPECT_EQ(l.puzzles.size(), 1u);
        }
        prof().ulozone = 0;
        puzzleGame.state = "NORMAL";
    }
}
