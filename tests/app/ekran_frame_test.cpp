// Screen base: easing, cover, GUI opacity and lock; frame services: quit
// paths, flip order, pause screen.
#include "app_fixture.h"

#include "app/ekran.h"
#include "app/frame.h"
#include "gui/gui.h"
#include "gui/services.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

using plat::headless::DrawCall;

namespace {

TEST(Easing, LandsExactlyOnTheTargetAndNeverPassesIt) {
    struct Row { float v, t, s, d, expected; };
    const Row rows[] = {
        {0.98f, 1.0f, 0.05f, 1.0f, 1.0f},     // overshoot clamps to exactly 1
        {0.03f, 0.0f, 0.05f, 1.0f, 0.0f},     // undershoot clamps to exactly 0
        {0.3f, 1.0f, 0.05f, 0.0f, 0.3f},      // delta 0 moves nothing
        {0.5f, 0.5f, 0.05f, 1.0f, 0.5f},      // at its target it stays
        {0.0f, 1.0f, 0.05f, 1000.0f, 1.0f},   // a huge delta still stops at the target
        {1.0f, 0.0f, 0.05f, 1000.0f, 0.0f},
        {0.0f, 1.0f, 0.05f, 2.0f, 0.1f},
    };
    for (const Row& r : rows) EXPECT_EQ(easeToward(r.v, r.t, r.s, r.d), r.expected) << r.v << "->" << r.t;
}

TEST(Easing, AFullSwingTakesTwentyFramesAndEndsTheLoopTest) {
    TEkran e;
    e.fade = 0;
    e.dFade = 1;
    delta = 1;
    int frames = 0;
    while (!(e.fade == 1.0f && e.dFade == 1.0f) && frames < 100) {
        e._updateFade();
        ++frames;
    }
    EXPECT_EQ(e.fade, 1.0f);
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 21);
}

class EkranTest : public ShellTest {};

// The next screen hears of itself once, as the fade out with a result
// begins (its pictures then decode meanwhile); a fade out without a result,
// or the same result again within one fade, tells nothing.
TEST(Easing, AFadeOutWithAResultTellsTheNextScreenOnce) {
    std::vector<std::string> told;
    nextScreenComing = [&](const std::string& s) { told.push_back(s); };
    TEkran e;
    delta = 1;
    e.dFade = 1;
    e._updateFade();   // no result yet
    e.fade = 0;
    e.wynik = "GALERIA";
    for (int i = 0; i < 30; ++i) e._updateFade();
    EXPECT_EQ(told, std::vector<std::string>{"GALERIA"});
    // The next visit: faded in, then out again to the same place.
    e.dFade = 0;
    for (int i = 0; i < 30; ++i) e._updateFade();
    e.dFade = 1;
    e._updateFade();
    EXPECT_EQ(told, (std::vector<std::string>{"GALERIA", "GALERIA"}));
    nextScreenComing = nullptr;
}

TEST_F(EkranTest, FreshScreenShowsAtOnceAndStandardDataKeepsSpeeds) {
    TEkran e;
    EXPECT_EQ(e.alpha, 1.0f);
    EXPECT_EQ(e.fade, 0.0f);
    EXPECT_EQ(e.id, "Screen Object");
    e.aSpeed = 0.1f;
    e.alpha = 0.2f;
    e.fade = 0.7f;
    e.wynik = "X";
    e.STANDARD_DATA();
    EXPECT_EQ(e.alpha, 1.0f);
    EXPECT_EQ(e.dAlpha, 1.0f);
    EXPECT_EQ(e.fade, 0.0f);
    EXPECT_EQ(e.dFade, 0.0f);
    EXPECT_EQ(e.aSpeed, 0.1f);
    EXPECT_EQ(e.wynik, "X");
}

TEST_F(EkranTest, CoverCoversTheVirtualScreenAtFade) {
    openScreen(1920, 1080);
    TEkran e;
    e.fade = 0.5f;
    plat::headless::clearDrawLog();
    e._drawFade();
    ASSERT_EQ(plat::headless::drawLog().size(), 1u);
    const DrawCall& c = plat::headless::drawLog()[0];
    EXPECT_EQ(c.kind, DrawCall::Rect);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.w, 1024);
    EXPECT_EQ(c.h, 768);
    EXPECT_EQ(c.alpha, 0.5f);
    EXPECT_EQ(c.r + c.g + c.b, 0);
}

TEST_F(EkranTest, GuiFollowsTheScreenOpacityAndTheLockHidesClicks) {
    TEkran e;
    e.lockGui();     // no GUI: nothing happens
    e.unlockGui();
    e._updateGui();
    e._drawGui();

    e.Gui = createGui();
    auto button = std::make_shared<TGuiObject>();
    button->_id = "ok";
    button->dim = createDim(100, 100, 50, 50);
    button->dim->update();
    button->_alpha = 0.1f;
    button->_dAlpha = 0.9f;
    e.Gui->addItem(button);
    e.alpha = 0.4f;
    e.dAlpha = 1;

    e._updateGui();
    EXPECT_EQ(button->_alpha, 0.4f);   // the current value, not the target
    EXPECT_EQ(button->_dAlpha, 0.4f);

    // Clicks, on a screen drawn fully shown.
    e.alpha = 1;
    e.noteShown();
    plat::flip(0);
    mouse.x = 120;
    mouse.y = 120;
    mouse.leftPressed = 1;
    e._updateGui();
    EXPECT_EQ(e.Gui->clickedItem("OK"), 1);

    e.lockGui();
    e._updateGui();
    EXPECT_EQ(e.Gui->clickedItem("ok"), 0);
    EXPECT_TRUE(e.Gui->_over.empty());
    e.unlockGui();
    e._updateGui();
    EXPECT_EQ(e.Gui->clickedItem("ok"), 1);
}

TEST_F(EkranTest, PrepareDeltaLeavesOnlyTheLastInterval) {
    TEkran e;
    plat::headless::setClock(0);
    deltaUpdate();
    plat::headless::setClock(5000);   // a long preparation
    e._prepareDelta();
    EXPECT_EQ(delta, 0.0f);
    plat::headless::advanceClock(17);
    deltaUpdate();
    EXPECT_NEAR(delta, 17 * 60 / 1000.0f, 1e-4);
}

// ----------------------------------------------------------- frame services

class FrameTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        cheatsMode = 0;
    }
    void TearDown() override {
        cheatsMode = 0;
        pausePassHook = nullptr;
        ShellTest::TearDown();
    }
};

// Runs `act` in a child process whose exit hook appends a line to a file;
// `act` must end the program with status 0. The parent then sees how often
// the hook ran.
void expectEnd(const std::string& hookFile, const std::function<void()>& act) {
    EXPECT_EXIT(
        {
            plat::onExit([hookFile] { std::ofstream(hookFile, std::ios::app) << "hook\n"; });
            act();
            std::fprintf(stderr, "still running\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in(hookFile);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "hook\n");
}

// `press`, then one system update.
void expectQuit(const std::string& hookFile, const std::function<void()>& press) {
    expectEnd(hookFile, [&] {
        press();
        _updateSystem(0);
    });
}

TEST_F(FrameTest, EveryQuitPathEndsWithStatusZeroAndRunsTheHookOnce) {
    struct Row { const char* name; std::function<void()> press; };
    const std::vector<Row> rows = {
        {"close button", [] { plat::headless::requestQuit(); }},
        {"left alt + F4", [] {
             plat::headless::pressKey(plat::key::LAlt);
             plat::headless::pressKey(plat::key::F4);
         }},
        {"escape in cheat mode", [] {
             cheatsMode = 1;
             plat::headless::pressKey(plat::key::Escape);
         }},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        expectQuit((tmp / ("hook" + std::to_string(n++))).string(), r.press);
    }
}

TEST_F(FrameTest, KeysThatDoNotQuitStayForTheScreens) {
    plat::headless::pressKey(plat::key::Escape);   // no cheat mode
    plat::headless::pressKey(plat::key::F4);       // no alt
    _updateSystem(0);
    EXPECT_EQ(plat::keyHit(plat::key::Escape), 1);
    EXPECT_EQ(plat::keyHit(plat::key::F4), 1);

    plat::headless::pressKey(plat::key::RAlt);     // right alt does not count
    plat::headless::pressKey(plat::key::F4);
    _updateSystem(0);
    EXPECT_EQ(plat::keyHit(plat::key::F4), 1);     // only Left Alt makes F4 a quit key
}

TEST_F(FrameTest, SystemUpdateMeasuresTheFrameAndMovesTheMouse) {
    openScreen(1920, 1080);
    guiServices().pointerX = [] { return AspectMouseX(); };
    guiServices().pointerY = [] { return AspectMouseY(); };
    plat::headless::setClock(1000);
    deltaUpdate();
    plat::headless::advanceClock(34);
    plat::headless::setMouse(aspectState().offsetX + 99.5f, 50);
    _updateSystem(0);
    EXPECT_NEAR(delta, 34 * 60 / 1000.0f, 1e-4);
    EXPECT_EQ(mouse.x, 99);   // truncated; the virtual screen starts at the border
    EXPECT_EQ(mouse.y, 50);
    resetGuiServices();
}

std::vector<DrawCall::Kind> kinds() {
    std::vector<DrawCall::Kind> k;
    for (const auto& c : plat::headless::drawLog()) k.push_back(c.kind);
    return k;
}

TEST_F(FrameTest, FlipDrawsTheCursorLastThenClearsBordersAndScreen) {
    openScreen(1920, 1080);
    auto cursor = plat::createImage(8, 8);
    mouse.loadCursor("paw", cursor, 1, 1, 1, 0);
    mouse._v = 1;
    plat::headless::clearDrawLog();
    plat::drawRect(0, 0, 10, 10);
    myFlip(0);
    EXPECT_EQ(kinds(), (std::vector<DrawCall::Kind>{DrawCall::Rect, DrawCall::Image, DrawCall::Flip,
                                                    DrawCall::Cls, DrawCall::Cls}));
    EXPECT_EQ(plat::headless::drawLog()[1].image, cursor.get());

    plat::headless::clearDrawLog();
    myFlip2();   // the bare flip: no cursor
    EXPECT_EQ(kinds(), (std::vector<DrawCall::Kind>{DrawCall::Flip, DrawCall::Cls, DrawCall::Cls}));

    mouse._v = 0;   // custom cursor off
    plat::headless::clearDrawLog();
    myFlip(0);
    EXPECT_EQ(kinds().front(), DrawCall::Flip);
}

int pausePasses = 0;
void leaveAfterTwoPasses() {
    if (++pausePasses == 2) {
        plat::headless::advanceClock(10000);   // long in the background
        plat::headless::setSuspended(false);
    }
}

TEST_F(FrameTest, PauseScreenShowsTheDimmedSnapshotUntilTheWindowIsBack) {
    openScreen();
    pauseFont = plat::headless::makeFixedFont(7, 20);
    pauseTxt = std::string(43, 'x');   // 301 pixels wide
    pausePasses = 0;
    pausePassHook = leaveAfterTwoPasses;
    plat::headless::setSuspended(true);
    plat::headless::clearDrawLog();
    myFlip(0);
    EXPECT_EQ(pausePasses, 2);

    std::vector<DrawCall> texts, rects;
    for (const auto& c : plat::headless::drawLog()) {
        if (c.kind == DrawCall::Text) texts.push_back(c);
        if (c.kind == DrawCall::Rect) rects.push_back(c);
    }
    ASSERT_EQ(texts.size(), 4u);   // shadow and text, two passes
    EXPECT_EQ(texts[0].x, 366);
    EXPECT_EQ(texts[0].y, 324);
    EXPECT_EQ(texts[0].alpha, 0.5f);
    EXPECT_EQ(texts[0].r, 0);
    EXPECT_EQ(texts[1].x, 362);
    EXPECT_EQ(texts[1].y, 320);
    EXPECT_EQ(texts[1].r, 255);
    EXPECT_EQ(texts[1].alpha, 1.0f);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].w, 1024);
    EXPECT_EQ(rects[0].alpha, 0.5f);

    // The next frame's delta does not hold the time spent in the background.
    _updateSystem(0);
    EXPECT_LT(delta, 1.0f);
}

void leaveAfterTwentyPasses() {
    if (++pausePasses == 20) plat::headless::setSuspended(false);
}

// Once the pause screen is in both buffers, a long pause draws nothing: it
// waits for the window's events instead.
TEST_F(FrameTest, ALongPauseDrawsTwiceThenOnlyWaits) {
    openScreen();
    pauseFont = plat::headless::makeFixedFont(7, 20);
    pauseTxt = "paused";
    pausePasses = 0;
    pausePassHook = leaveAfterTwentyPasses;
    plat::headless::setSuspended(true);
    plat::headless::clearDrawLog();
    myFlip(0);
    EXPECT_EQ(pausePasses, 20);
    const auto& log = plat::headless::drawLog();
    // The two pause frames, and the game's own frame after the pause.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const DrawCall& c) { return c.kind == DrawCall::Flip; }), 3);
}

std::function<void()> endRequest;
void askToEndOnFirstPass() {
    if (++pausePasses == 1) endRequest();
    if (pausePasses == 5) plat::headless::setSuspended(false);   // the pause ends: a failure
}

// In the background nobody can answer anything: the close button, a logout,
// a kill or Ctrl+C end the game from the pause screen, as on any frame.
TEST_F(FrameTest, ACloseRequestOrAnEndSignalEndsThePausedGameAtOnceThroughTheExitHook) {
    const struct {
        const char* what;
        std::function<void()> request;
    } rows[] = {
        {"close button", [] { plat::headless::requestQuit(); }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
        {"SIGHUP", [] { std::raise(SIGHUP); }},
    };
    openScreen();
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        expectEnd((tmp / ("end" + std::to_string(n++))).string(), [&r] {
            plat::trapEndSignals();
            pausePasses = 0;
            endRequest = r.request;
            pausePassHook = askToEndOnFirstPass;
            plat::headless::setSuspended(true);
            myFlip(0);
        });
    }
}

TEST_F(FrameTest, RememberedFontFunctions) {
    EXPECT_EQ(myTextWidth("abc"), 0);
    EXPECT_EQ(myTextHeight("abc"), 0);
    mySetImageFont(plat::headless::makeFixedFont(5, 11));
    EXPECT_EQ(myTextWidth("abc"), 15);
    EXPECT_EQ(myTextHeight("abc"), 11);
    mySetImageFont(nullptr);
}

}  // namespace
