// One tip at work: each start condition against a small board and profile,
// the action queue frame by frame on the fake clock, and the erase rules.
#include "tutorial_fixture.h"

#include <functional>

namespace {

struct CondCase {
    std::string line;
    std::function<void()> given;   // run after a plain board is bound
    int holds;
};

}  // namespace

class TipTest : public TutorialTest {
public:
    TEkran other;   // a screen that is not the game screen
    void SetUp() override {
        TutorialTest::SetUp();
        other.id = "PUZZLE";
        mainGame.setup();   // hint arrows, layout with the power-up buttons
        mainGame.m3Game = makePlainEngine();
        board({"123", "231", "312"});
    }
    // Runs tip.update n times on a screen, 17 ms apart.
    void run(TTutorialTip& t, int n, TEkran* screen = nullptr) {
        for (int i = 0; i < n; ++i) {
            plat::headless::advanceClock(17);
            mouse.update();
            t.update(screen ? screen : &mainGame);
            plat::headless::releaseMouse(1);
        }
    }
};

TEST_F(TipTest, EachStartConditionReadsTheBoardTheGameScreenAndTheProfile) {
    auto set = [](std::function<void()> f) { return f; };
    const std::vector<CondCase> cases = {
        {"", nullptr, 1},
        {"FADE 0", nullptr, 1},
        {"FADE 0", set([] { mainGame.fade = 0.5f; }), 0},
        {"fade 1", set([] { mainGame.fade = 1; }), 1},
        {"TIP-EXECUTED NO-SUCH-TIP", nullptr, 1},
        {"TIP-EXECUTED waiting", set([this] { pool({tip("WAITING", {}, {}, {})}); }), 0},
        // Seen by this player: whoever else has not.
        {"TIP-EXECUTED seen", set([this] {
             pool({tip("SEEN", {}, {}, {})});
             prof().lekcjeTutoriala = {TTutorial::tipsList[0]};
         }), 1},
        {"MATCHED", nullptr, 0},
        {"MATCHED", set([] { mainGame.level->highestMatch = 3; }), 1},
        {"ANY-BONUS", nullptr, 0},
        {"ANY-BONUS", set([this] { eng().isBomb = 1; }), 1},
        {"BONUS 104", set([this] { board({"D12", "231"}); }), 1},
        {"BONUS 4", set([this] { board({"D12", "231"}); }), 1},
        {"BONUS 101", set([this] { board({"D12", "231"}); }), 0},
        // A stronger rocket or bomb; any of the type.
        {"BONUS-TYPE crossfire", set([this] { board({"1B2", "231"}); }), 1},
        {"BONUS-TYPE CROSSFIRE", set([this] { board({"1A2", "2D1"}); }), 0},   // only plain ones
        {"BONUS-TYPE BOMB", set([this] { board({"1B2", "231"}); }), 0},
        {"BONUS-TYPE SHUFFLE", set([this] { board({"BE2", "231"}); }), 0},
        {"BONUS-KIND crossfire", set([this] { board({"1A2", "231"}); }), 1},
        {"BONUS-KIND BOMB", set([this] { board({"12F", "231"}); }), 1},
        {"BONUS-KIND BOMB", set([this] { board({"1C2", "231"}); }), 0},
        {"CHAIN 2", set([this] { at(1, 1)->chain = 2; }), 1},
        {"CHAIN 1", set([this] { at(1, 1)->chain = 2; }), 0},
        {"MATCH", set([this] { board({"1121", "3434"}); }), 1},
        {"MATCH", nullptr, 0},
        {"CHAIN-BROKE", set([] { mainGame.chainBroken = 1; }), 1},
        {"LEVEL 7", set([this] { prof().nrLevelu = 7; }), 1},
        {"LEVEL  7", set([this] { prof().nrLevelu = 7; }), 0},   // reads the empty word: level 0
        {"GAME-TYPE 1", set([this] { board({"123", "231"}, "CHAIN"); }), 1},
        {"GAME-TYPE 1", nullptr, 0},
        {"IS-CHIP 2", nullptr, 1},
        {"IS-CHIP 5", nullptr, 0},
        {"PUZZLE-COLLECTED", set([] { mainGame.puzzleCollected = 1; }), 1},
        {"PUZZLE-COLLECTED", nullptr, 0},
        {"ALL-PUZZLE-COLLECTED", set([this] { eng().puzzles = 0; }), 1},
        {"ALL-PUZZLE-COLLECTED", set([this] { eng().puzzles = 2; }), 0},
        {"TIMED", set([this] { prof().gameMode = "TIMED"; }), 1},
        {"TIMED", nullptr, 0},   // the fixture's profile plays relaxed
        {"ACTIVEPOWER-UP 2", set([this] { charge(2); }), 1},
        {"ACTIVEPOWER-UP 3", set([this] { charge(2); }), 0},
        {"ACTIVEPOWER-UP 7", nullptr, 0},
        {"SCREEN-QUIET", nullptr, 1},
        {"SCREEN-QUIET", set([] { tutorialScreens().quiet = [](TEkran*) { return false; }; }), 0},
        {"NO-SUCH-WORD", nullptr, 0},
    };
    for (auto& c : cases) {
        board({"123", "231", "312"});
        mainGame.fade = 0;
        mainGame.chainBroken = 0;
        mainGame.puzzleCollected = 0;
        prof().nrLevelu = 1;
        prof().gameMode = "RELAXED";
        for (auto& s : prof().powerUp) s->aktywny = 0;
        TTutorial::tipsList.clear();
        prof().lekcjeTutoriala.clear();
        resetTutorialScreens();
        if (c.given) c.given();
        auto t = tip("T", {c.line}, {}, {});
        EXPECT_EQ(t->check(&mainGame), c.holds) << "\"" << c.line << "\"";
    }
    // "MATCHED" holds only for the game screen itself.
    mainGame.level->highestMatch = 4;
    EXPECT_EQ(tip("T", {"MATCHED"}, {}, {})->check(&other), 0);
    // All conditions must hold; an empty list holds.
    EXPECT_EQ(tip("T", {"FADE 0", "LEVEL 2"}, {}, {})->check(&mainGame), 0);
    EXPECT_EQ(tip("T", {}, {}, {})->check(&mainGame), 1);
}

TEST_F(TipTest, TheActionQueueFetchesOnOneFrameAndRunsOnTheNext) {
    auto t = tip("T", {}, {"SHOW-ME", "WAIT 2000", "HIDE-ME"}, {"MOUSE"});
    run(*t, 1);
    EXPECT_EQ(t->actAction, TWords{"SHOW-ME"});
    EXPECT_EQ(t->dA, 0);
    run(*t, 1);
    EXPECT_EQ(t->dA, 1);
    EXPECT_TRUE(t->actAction.empty());
    run(*t, 1);   // fetches the wait
    const int fetched = int(plat::millisecs());
    EXPECT_EQ(t->time, fetched + 2000);
    while (int(plat::millisecs()) <= fetched + 2000) {
        EXPECT_EQ(t->actAction[0], "WAIT");
        run(*t, 1);
    }
    EXPECT_TRUE(t->actAction.empty());   // done on the first frame past it
    run(*t, 1);
    EXPECT_EQ(t->actAction, TWords{"HIDE-ME"});
    run(*t, 1);
    EXPECT_EQ(t->dA, 0);
    EXPECT_EQ(t->erase, 0);   // hidden, still active

    // Lower-case words work; LIGHT-UP holds the queue and the glint; an
    // unknown word holds the queue too.
    auto lit = tip("L", {}, {"show-me", "light-up", "HIDE-ME"}, {"MOUSE"});
    run(*lit, 10);
    EXPECT_EQ(lit->dA, 1);
    EXPECT_EQ(lit->actAction[0], "light-up");
    EXPECT_EQ(eng().dBlyskA, 1);
    EXPECT_EQ(eng().blyskTime, int(plat::millisecs()) + 5000);
    auto stuck = tip("U", {}, {"JUMP", "SHOW-ME"}, {"MOUSE"});
    run(*stuck, 10);
    EXPECT_EQ(stuck->dA, 0);

    // GUI lock and unlock on the calling screen; the hint at once.
    mainGame.Gui = createGui();
    auto lock = tip("G", {}, {"LOCK-GUI"}, {"MOUSE"});
    run(*lock, 2);
    EXPECT_EQ(mainGame.Gui->_locked, 1);
    auto unlock = tip("G", {}, {"UNLOCK-GUI"}, {"MOUSE"});
    run(*unlock, 2);
    EXPECT_EQ(mainGame.Gui->_locked, 0);
    board({"1121", "3434"});
    auto hint = tip("H", {}, {"START-HINT"}, {"MOUSE"});
    run(*hint, 2);
    EXPECT_EQ(mainGame.arrows.size(), 2u);
    EXPECT_EQ(mainGame.hintTime, int(plat::millisecs()) + 45000);
}

TEST_F(TipTest, EraseRulesFadeAndTheOkClick) {
    // No erase conditions: closes on its first update, before it was seen.
    auto none = tip("N", {}, {"SHOW-ME"}, {});
    tutorial.actTip = none;
    run(*none, 1);
    EXPECT_EQ(none->erase, 1);
    run(*none, 1);
    EXPECT_EQ(tutorial.actTip, nullptr);

    // A leading wait holds it open until the wait ends.
    auto waiting = tip("W", {}, {"wait 100"}, {});
    run(*waiting, 2);   // fetched on the first: ends 100 ms later
    EXPECT_EQ(waiting->erase, 0);
    run(*waiting, 4);
    EXPECT_EQ(waiting->erase, 0);
    run(*waiting, 1);
    EXPECT_EQ(waiting->erase, 1);

    // An OK click during a wait is consumed and the tip stays.
    auto t = tip("T", {}, {"SHOW-ME", "WAIT 100000"}, {"MOUSE"});
    tutorial.actTip = t;
    run(*t, 3);
    _drawTutorial(&mainGame);   // places the button
    plat::flip();               // and shows it
    clickOk();
    run(*t, 2);   // its press, then its release
    EXPECT_EQ(t->erase, 0);
    EXPECT_EQ(mouse.leftPressed, 0);
    EXPECT_EQ(mouse.leftHolded, 0);

    // Once the wait is over the click closes it: 20 frames of fade, with its arrows.
    auto ok = tip("O", {}, {"SHOW-ME", "ARROW 10 20 0"}, {"MOUSE"});
    tutorial.actTip = ok;
    for (int i = 0; i < 30; ++i) hook(&mainGame);
    EXPECT_EQ(ok->a, 1);
    clickOk();
    hook(&mainGame);
    hook(&mainGame);   // its release
    EXPECT_EQ(ok->erase, 1);
    EXPECT_EQ(ok->arrows[0]->dA, 0);
    for (int i = 0; i < 18; ++i) hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, ok);
    for (int i = 0; i < 3; ++i) hook(&mainGame);
    EXPECT_EQ(tutorial.actTip, nullptr);

    // "MATCHED": a match on the game screen made while it shows closes it
    // (not the ones before it started); elsewhere only the click.
    mainGame.level->log_iloscMatchy = 2;
    mainGame.level->highestMatch = 4;
    auto m = tip("M", {}, {"SHOW-ME"}, {"MATCHED"});
    m->reset();
    run(*m, 3);
    EXPECT_EQ(m->erase, 0);
    mainGame.level->log_iloscMatchy = 3;
    run(*m, 3, &other);
    EXPECT_EQ(m->erase, 0);
    run(*m, 1);
    EXPECT_EQ(m->erase, 1);

    // Every erase condition is asked: the click seen by the first line
    // holds for the second too.
    mainGame.level->highestMatch = 0;
    mainGame.level->log_iloscMatchy = 0;
    auto both = tip("B", {}, {"SHOW-ME"}, {"MATCHED", "MOUSE"});
    tutorial.actTip = both;
    for (int i = 0; i < 3; ++i) hook(&mainGame);
    clickOk();
    hook(&mainGame);
    hook(&mainGame);   // its release
    EXPECT_EQ(both->erase, 1);   // the click holds for both lines
}
