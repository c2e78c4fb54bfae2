// The heads-up display's number and time texts, the clock bar, the power-up
// bar's button states and the tooltips.
#include "game_fixture.h"

#include "platform/headless.h"
#include "platform/text.h"

namespace {

// Four rows of five cells, shared by the tests below. No row or column holds three equal
// characters in a line.
const std::vector<std::string> kBoard = {"x1213", "34345", "56562", "21213"};

// Scans the whole draw log for a text with this exact colour, ignoring its position and opacity.
// The text is trimmed first, so padding in the drawn string does not matter. Entries stay until
// clearDrawLog(), so clear the log before the draw under test or an older text can satisfy the
// check.
bool drewText(const std::string& text, int r, int g, int b) {
    for (auto& d : plat::headless::drawLog())
        if (d.kind == plat::headless::DrawCall::Text && plat::text::trim(d.text) == text && d.r == r && d.g == g && d.b == b) return true;
    return false;
}

}  // namespace

// Six is a minimum width: 12345 is padded to 012345, while 1234567 keeps its seven digits. Minutes
// do not roll over into hours, so 3600 seconds read 60:00 and 6000 read 100:00.
TEST(HudText, NumbersAndTimes) {
    struct {
        int n;
        const char* s;
    } scores[] = {{0, "000000"}, {9999, "009999"}, {12345, "012345"}, {1234567, "1234567"}};
    for (auto& c : scores) EXPECT_EQ(TMainGame::getCutString(c.n, 6), c.s);
    struct {
        int secs;
        const char* s;
    } times[] = {{0, "00:00"}, {75, "01:15"}, {599, "09:59"}, {3600, "60:00"}, {6000, "100:00"}};
    for (auto& c : times) EXPECT_EQ(TMainGame::getTimeString(c.secs), c.s);
    EXPECT_EQ(TMainGame::cutFloat(3.14f), "3.1");
    EXPECT_EQ(TMainGame::cutFloat(12.5f), "12.5");
}

TEST_F(GameTest, ClockBarFollowsTheTimeLeftAndAZeroAllowanceDrawsEmpty) {
    prof().gameMode = "TIMED";
    auto lvl = board(kBoard);
    mainGame.timeLine = plat::createImage(14, 1);
    mainGame.alpha = 1;
    // The full bar is 406 high, so 50 of 100 gives 406 * 0.5 = 203. The image is one pixel high,
    // which makes its vertical scale the height in pixels. The last two rows have a zero
    // allowance, where a plain division of time left by allowance has no usable result; both must
    // come out empty, even with 10 still on the clock.
    struct {
        int czas, maxCzas;
        float height;   // 0: the bar is not drawn
    } cases[] = {{50, 100, 203}, {100, 100, 406}, {0, 100, 0}, {0, 0, 0}, {10, 0, 0}};
    for (auto& c : cases) {
        lvl->czas = c.czas;
        lvl->maxCzas = c.maxCzas;
        plat::headless::clearDrawLog();
        mainGame._drawTime();
        // Stays 0 when the log holds no draw of the bar's image, which is what the empty cases
        // expect.
        float h = 0;
        for (auto& d : plat::headless::drawLog())
            if (d.kind == plat::headless::DrawCall::Image && d.image == mainGame.timeLine.get()) h = d.scaleY;
        EXPECT_FLOAT_EQ(h, c.height) << c.czas << "/" << c.maxCzas;
    }
    // A relaxed level shows no clock at all.
    prof().gameMode = "RELAXED";
    plat::headless::clearDrawLog();
    mainGame._drawTime();
    EXPECT_TRUE(plat::headless::drawLog().empty());
}

TEST_F(GameTest, BarButtonsFollowTheSlotsLocksAndCharges) {
    barGui();
    board(kBoard);
    prof().nrLevelu = 7;   // slots 1 and 2 unlocked
    charge(2);
    // Set against what level 7 implies, so that the checks below show prepare() working the locks
    // out again from the level number.
    prof().powerUp[1]->odkryty = 0;
    prof().powerUp[0]->data = 5;   // half of 10
    charge(3);                     // a charge on a slot that is locked at level 7
    mainGame.prepare();
    // Widget names count from 1 and the powerUp array from 0: bonus_2 belongs to powerUp[1].
    auto w = [&](int k) { return mainGame.Gui->getItem("bonus_" + std::to_string(k)); };
    EXPECT_EQ(prof().powerUp[0]->odkryty, 1);
    EXPECT_EQ(prof().powerUp[1]->odkryty, 1);
    EXPECT_EQ(prof().powerUp[2]->odkryty, 0);
    EXPECT_EQ(prof().powerUp[2]->aktywny, 0);   // a locked slot loses its charge flag
    EXPECT_EQ(w(1)->_a, 0);
    EXPECT_EQ(w(2)->_a, 1);
    mainGame.alpha = 1;
    mainGame.guiAlpha = 1;
    // The button states set by prepare() must survive a frame's update unchanged.
    mainGame._updateGUI();
    EXPECT_EQ(w(1)->_a, 0);
    EXPECT_EQ(w(2)->_a, 1);
    EXPECT_EQ(w(3)->_a, 0);
    // Drawn: the charged button at full opacity, the others at 0.3.
    mainGame._drawGUI();
    EXPECT_FLOAT_EQ(w(1)->_alpha, 0.3f);
    EXPECT_FLOAT_EQ(w(2)->_alpha, 1.0f);
    EXPECT_EQ(mainGame.getPowerUpDim(2)->y, 156);
}

TEST_F(GameTest, RingSitsOnTheArmedToolsButtonOnly) {
    barGui();
    board(kBoard);
    mainGame.bonusObw = plat::createImage(100, 100);
    // The mode numbers do not follow the buttons from top to bottom: mode 2 has the lowest ring,
    // at 484. Mode 3 rings y 156, the place getPowerUpDim(2) gives in the test above.
    struct {
        int tryb, y;   // y of the ring, 0 for none
    } cases[] = {{0, 0}, {1, 64}, {3, 156}, {4, 396}, {2, 484}};
    for (auto& c : cases) {
        mainGame.tryb = c.tryb;
        mainGame.bonusOA = 1;
        plat::headless::clearDrawLog();
        mainGame._drawBonusObwodka();
        float y = 0;
        for (auto& d : plat::headless::drawLog())
            if (d.image == mainGame.bonusObw.get()) y = d.y;
        EXPECT_EQ(int(y), c.y) << "tryb " << c.tryb;
    }
}

TEST_F(GameTest, PowerUpTooltipsTellLockedChargingAndReady) {
    barGui();
    board(kBoard);
    mainGame.txtNotAvailable = "Not yet";
    mainGame.txtCharged = "Charged";
    mainGame.txtReadyToUse = "Ready!";
    prof().powerUp[0]->odkryty = 1;
    // 379 of 1000 is 37.9 percent, and the tooltip must say 37: the fraction is dropped, not
    // rounded.
    prof().powerUp[0]->data = 379;
    TPowerUp::maxData[0] = 1000;   // 37.9 %
    charge(2);
    prof().powerUp[2]->odkryty = 0;
    // Tooltips 11 to 13 belong to power-up slots 1 to 3. Setting their opacity directly spares the
    // test the mouse and the fade.
    for (int i = 11; i <= 13; ++i) mainGame.toolTipA[size_t(i)] = 1;
    plat::headless::clearDrawLog();
    mainGame._drawPowerUpsToolTips();
    EXPECT_TRUE(drewText("Charged 37%", 255, 255, 255));
    EXPECT_TRUE(drewText("Ready!", 255, 255, 255));
    EXPECT_TRUE(drewText("Not yet", 255, 0, 0));
}

TEST_F(GameTest, TooltipTargetsFollowTheMouseFromTheNextFrame) {
    board(kBoard);
    delta = 1;
    plat::headless::setMouse(950, 20);   // the tiles counter
    mouse.update();
    mainGame._updateToolTips();
    // The first update only sets the target to 1. The opacity still moves by the old target, 0, so
    // it starts to rise one update later.
    EXPECT_EQ(mainGame.toolTipA[0], 0.0f);
    EXPECT_EQ(mainGame.dToolTipA[0], 1.0f);
    for (int i = 0; i < 20; ++i) mainGame._updateToolTips();
    EXPECT_FLOAT_EQ(mainGame.toolTipA[0], 1.0f);
    EXPECT_EQ(mainGame.dToolTipA[12], 0.0f);
}

TEST_F(GameTest, NoTooltipShowsWhileATutorialTipIsUp) {
    board(kBoard);
    delta = 1;
    bool tip = false;
    // The link reads the local flag by reference, so the test can raise and drop the tip between
    // updates without setting the link again.
    mainGameLinks().tipOnShow = [&] { return tip; };
    plat::headless::setMouse(950, 20);   // the tiles counter
    mouse.update();
    // One update to set the target and twenty to fade in fully at this delta.
    for (int i = 0; i < 21; ++i) mainGame._updateToolTips();
    ASSERT_FLOAT_EQ(mainGame.toolTipA[0], 1.0f);
    // A tip comes: the tooltip goes at once rather than fading out under it,
    // and stays away while the mouse rests on the counter.
    tip = true;
    mainGame._updateToolTips();
    EXPECT_EQ(mainGame.toolTipA[0], 0.0f);
    for (int i = 0; i < 20; ++i) mainGame._updateToolTips();
    EXPECT_EQ(mainGame.toolTipA[0], 0.0f);
    plat::headless::clearDrawLog();
    mainGame._drawToolTips();
    EXPECT_TRUE(plat::headless::drawLog().empty());
    tip = false;
    // With the mouse still on the counter, the tooltip must return by itself once the tip is gone;
    // 25 updates leave a few to spare over the 21 needed above.
    for (int i = 0; i < 25; ++i) mainGame._updateToolTips();
    EXPECT_FLOAT_EQ(mainGame.toolTipA[0], 1.0f);
}

TEST_F(GameTest, PanelsSlideWithTheScreensOpacity) {
    board(kBoard);
    mainGame.wstega = plat::createImage(300, 70);
    mainGame.alpha = 0.5f;
    plat::headless::clearDrawLog();
    mainGame._drawPanele();
    // Without this flag the test would pass when the panel is not drawn at all, as the position
    // check sits inside the match.
    bool found = false;
    for (auto& d : plat::headless::drawLog())
        if (d.image == mainGame.wstega.get()) {
            EXPECT_FLOAT_EQ(d.x, -150);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(GameTest, ThePieceCounterKeepsCountingPiecesStillFlyingToIt) {
    board(kBoard);
    mainGame.alpha = 1;
    // The engine's count differs from the hook's 3 on purpose, so a drawn 3 can only come from the
    // hook.
    eng().puzzles = 1;
    gameEffects().shownPuzzleCount = [] { return 3; };   // one on the board, two in flight
    plat::headless::clearDrawLog();
    mainGame._drawPanele();
    EXPECT_TRUE(drewText("3", 0, 0, 0));   // its shadow, under the gold
}

TEST_F(GameTest, SlotKindsFollowTheBoundLevel) {
    auto lvl = board(kBoard);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(TPowerUp::res[k], lvl->availableChips[k]);
    auto small = board(kBoard);
    // The list must be cut before setLevel(), which fills the slots from it. The earlier board
    // filled all six, so empty slots 4 and 6 show that old kinds are cleared and not left behind.
    small->availableChips.resize(3);
    mainGame.setLevel(small);
    EXPECT_EQ(TPowerUp::res[2], small->availableChips[2]);
    EXPECT_FALSE(TPowerUp::res[3]);
    EXPECT_FALSE(TPowerUp::res[5]);
}

// The game's own layout: the bar buttons are bonus_1 to bonus_6 in list
// order, and no other widget's name starts with "bonus".
TEST_F(GameTest, TheLayoutListsTheSixBarButtonsInOrder) {
    mainGame.setup();
    ASSERT_TRUE(mainGame.Gui);
    std::vector<std::string> bar;
    // Names are compared in upper case, so a widget called Bonus in any casing is collected too
    // and would break the exact list expected below.
    for (auto& w : mainGame.Gui->_listaObiektow)
        if (plat::text::upper(w->_id).rfind("BONUS", 0) == 0) bar.push_back(w->_id);
    EXPECT_EQ(bar, (std::vector<std::string>{"bonus_1", "bonus_2", "bonus_3", "bonus_4", "bonus_5", "bonus_6"}));
    EXPECT_TRUE(mainGame.Gui->getItem("MENU"));
    EXPECT_EQ(mainGame.txtStageLevel, "Level");
}
