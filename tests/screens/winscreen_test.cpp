// The level-won screen: the summary and the score it credits, the opening,
// the lines one by one, the closing, and the keys when OK is missing.
#include "results_fixture.h"

#include "effects/fireworks.h"
#include "effects/particles.h"
#include "screens/winscreen.h"

namespace {

class WinScreenTest : public ResultTest {
protected:
    TWinScreen win;
    void SetUp() override {
        ResultTest::SetUp();
        win.titlefont = win.dataFont = win.totalFont = win.smallFont = font;
        win.moveX = 40;
        win.txtComp = "Well done!";
        win.txtScore = "Score:";
        win.txtTimeLeft = "Time left:";
        win.txtTimeBonus = "Time bonus:";
        win.txtTiles = "Tiles:";
        win.txtBiggestMatch = "Biggest match:";
        win.txtLevelScore = "Level total:";
        win.txtTotalScore = "Total score:";
        win.txtPuzzles = "Pieces:";
        win.txtToGo2 = "pieces to go";
        win.txtToGo1 = "piece to go";
        win.txtAllFound = "Every piece is found!";
        win.Gui = layout({"ok"});
    }
    // A jigsaw of `all` pieces with `active` of them uncovered.
    void jigsaw(int all, int active) {
        auto& p = *profileManager.profile;
        p.puzzleLevel = std::make_shared<TJigsawBoard>();
        for (int i = 0; i < all; ++i) p.puzzleLevel->allPuzzles.push_back(std::make_shared<TJigsawPiece>());
        p.activePuzzles.assign(p.puzzleLevel->allPuzzles.begin(), p.puzzleLevel->allPuzzles.begin() + active);
    }
    std::vector<std::pair<std::string, std::string>> summary() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& l : win.lines) out.emplace_back(l->txt, l->data);
        return out;
    }
};

using Lines = std::vector<std::pair<std::string, std::string>>;

TEST_F(WinScreenTest, SummaryAndProfileCreditForBothModes) {
    const struct {
        const char* mode;
        Lines expected;
        std::vector<int> ys;
    } rows[] = {
        {"RELAXED",
         {{"Score:", "1234"}, {"Tiles:", "17"}, {"Biggest match:", "6"}, {"Level total:", "1534"},
          {"Total score:", "2534"}, {"Pieces:", "3"}},
         {230, 270, 310, 350, 390}},
        {"TIMED",
         {{"Score:", "1234"}, {"Tiles:", "17"}, {"Time left:", "1:00"}, {"Time bonus:", "300"},
          {"Biggest match:", "6"}, {"Level total:", "1534"}, {"Total score:", "2534"}, {"Pieces:", "3"}},
         {218, 247, 275, 304, 332, 361, 390}},
    };
    for (const auto& r : rows) {
        auto& p = *profileManager.profile;
        p.gameMode = r.mode;
        p.score = 1000;
        p.puzzles = 4;
        jigsaw(20, 12);
        game.lvl.score = 1234;
        game.lvl.czas = 60;
        game.lvl.tilesCount = 17;
        game.lvl.highestMatch = 6;
        game.lvl.puzzles = 3;
        p.creditedLevel = p.nrLevelu - 1;   // a new level won
        win.prepare();
        EXPECT_EQ(summary(), r.expected) << r.mode;
        EXPECT_EQ(win.getTimeBonus(), 300);
        EXPECT_EQ(win.getTotalScore(), 1534);
        EXPECT_EQ(p.score, 2534) << r.mode;
        EXPECT_EQ(p.puzzles, 7) << r.mode;
        // Saved as it is given: a crash on the screen finds it; the screen
        // opened again for the same level credits nothing more.
        auto stored = loadProfile(p.folder() + "/profile.dat");
        EXPECT_EQ(stored->score, 2534) << r.mode;
        EXPECT_EQ(stored->creditedLevel, p.nrLevelu) << r.mode;
        win.prepare();
        EXPECT_EQ(p.score, 2534) << r.mode;
        EXPECT_EQ(p.puzzles, 7) << r.mode;
        EXPECT_EQ(win.puzzlesToGo, 5);
        EXPECT_EQ(win.toGoNote(), "(5 pieces to go)");
        std::vector<int> ys;
        for (int i = 1; i < int(win.lines.size()); ++i) ys.push_back(int(win.getDataY(i)));
        EXPECT_EQ(ys, r.ys) << r.mode;
    }
}

// The note under the pieces line counts what is left to find in words that
// fit the count, and once every piece is found says so instead of a count.
TEST_F(WinScreenTest, ThePiecesNoteFitsItsCountAndSaysWhenEveryPieceIsFound) {
    const struct {
        int all, active, won;
        const char* note;
    } rows[] = {
        {20, 12, 3, "(5 pieces to go)"},
        {20, 16, 3, "(1 piece to go)"},
        {20, 17, 3, "Every piece is found!"},
        {20, 20, 0, "Every piece is found!"},   // a level won with the jigsaw already whole
    };
    for (const auto& r : rows) {
        jigsaw(r.all, r.active);
        game.lvl.puzzles = r.won;
        win.prepare();
        EXPECT_EQ(win.toGoNote(), r.note) << r.all << " " << r.active << " " << r.won;
    }
    // An older text file without the words: no note rather than a count of nought.
    win.txtAllFound.clear();
    win.txtToGo1.clear();
    EXPECT_EQ(win.toGoNote(), "");
    jigsaw(20, 16);
    game.lvl.puzzles = 3;
    win.prepare();
    EXPECT_EQ(win.toGoNote(), "(1 pieces to go)");
}

TEST_F(WinScreenTest, EdgesOfTheSummary) {
    auto& p = *profileManager.profile;
    jigsaw(10, 9);
    game.lvl.puzzles = 3;   // more than are missing
    p.gameMode = "TIMED";
    win.prepare();
    EXPECT_EQ(win.puzzlesToGo, -2);
    EXPECT_EQ(win.toGoNote(), "Every piece is found!");   // never a count below 0

    // A second run shows only its own lines.
    win.prepare();
    EXPECT_EQ(win.lines.size(), 8u);

    // An unknown mode credits the profile but shows no lines.
    p.gameMode = "timed";
    p.score = 0;
    p.creditedLevel = 0;
    game.lvl.score = 10;
    game.lvl.czas = 0;
    win.prepare();
    EXPECT_TRUE(win.lines.empty());
    EXPECT_EQ(p.score, 10);

    // A hostile level time neither overflows nor goes negative.
    game.lvl.czas = 2000000000;
    EXPECT_EQ(win.getTimeBonus(), INT_MAX);
    EXPECT_GT(win.getTotalScore(), 0);
    // Single precision sum, as the level total always was.
    game.lvl.czas = 0;
    game.lvl.score = 16777217;
    EXPECT_EQ(win.getTotalScore(), 16777216);
}

TEST_F(WinScreenTest, OpensThenShowsALineEvery400msAndOkCloses) {
    profileManager.profile->gameMode = "RELAXED";
    jigsaw(20, 12);
    game.lvl.tilesCount = 17;
    win.prepare();
    EXPECT_EQ(win.alpha, 1);   // the title is there from the first frame
    // Made before its first frame showed (as it saved the player): it
    // skips nothing, the opening plays and the lines come one by one.
    plat::headless::pressMouse(1);
    int frames = 0;
    while (win.state == "SHOW" && frames < 200) {
        tick([&] { return win.frame(); });
        ++frames;
    }
    // 40 frames for the panel, 20 for the widgets.
    EXPECT_EQ(win.state, "WAIT");
    EXPECT_NEAR(frames, 61, 2);
    EXPECT_EQ(win.showCount, 0);
    const int64_t waitFrom = plat::millisecs();
    std::vector<int64_t> shownAt;
    while (win.showCount < 6 && frames < 1000) {
        const int before = win.showCount;
        tick([&] { return win.frame(); });
        ++frames;
        if (win.showCount > before) shownAt.push_back(plat::millisecs() - waitFrom);
    }
    ASSERT_EQ(shownAt.size(), 6u);
    EXPECT_GT(shownAt[0], 500);
    EXPECT_LE(shownAt[0], 500 + 16);
    for (size_t i = 1; i < shownAt.size(); ++i) {
        EXPECT_GT(shownAt[i] - shownAt[i - 1], 400);
        EXPECT_LE(shownAt[i] - shownAt[i - 1], 416);
    }
    // What a player sees: label right-aligned to x 540, value from x 564.
    tick([&] { return win.frame(); });
    bool label = false, value = false, note = false;
    for (const auto& c : lastFrame()) {
        if (c.kind != plat::headless::DrawCall::Text || c.alpha != 1) continue;
        if (c.text == "Tiles:" && c.x == 540 - 60 && c.y == 270) label = true;
        if (c.text == "17" && c.x == 564 && c.y == 270) value = true;
        if (c.text == "(8 pieces to go)" && c.y == 505) note = true;
    }
    EXPECT_TRUE(label);
    EXPECT_TRUE(value);
    EXPECT_TRUE(note);

    // OK: widgets, then texts, then the panel go; the loop ends at fade 0.
    clickOn(win.Gui, "ok");
    int closing = 0;
    const bool closed = runFrames([&] { return win.frame(); }, [&](int) { ++closing; });
    EXPECT_TRUE(closed);
    EXPECT_NEAR(closing, 20 + 10 + 40, 3);
    EXPECT_EQ(win.guiAlpha, 0);
    EXPECT_EQ(win.dGuiAlpha, 0);
    EXPECT_GT(game.draws, 100);
    EXPECT_EQ(game.draws, game.updates);
}

TEST_F(WinScreenTest, FireworksEveryTwoSecondsAndSparksOverEachNewValue) {
    profileManager.profile->gameMode = "RELAXED";
    game.lvl.score = 1234;   // 40 x 20 px in the test font
    TFireWork::fireworksList->clear();
    particlesList->clear();
    win.prepare();
    const int64_t start = plat::millisecs();
    std::vector<int64_t> blasts;
    for (int n = 0; n < 400; ++n) {
        const size_t sparks = TFireWork::fireworksList->size();
        const int shown = win.showCount;
        const size_t particles = particlesList->size();
        tick([&] { return win.frame(); });
        if (TFireWork::fireworksList->size() >= sparks + 120) blasts.push_back(plat::millisecs() - start);
        if (shown == 0 && win.showCount == 1) {
            // The first line's sparks: 120, over the value's box from x 564.
            ASSERT_GE(particlesList->size(), particles + 120);
            int inside = 0;
            particlesList->walk([&](TParticle& p) {
                if (p.x1 >= 564 && p.x1 <= 604 && p.y1 >= 230 && p.y1 <= 250) ++inside;
            });
            EXPECT_GE(inside, 120);
        }
    }
    ASSERT_GE(blasts.size(), 3u);
    EXPECT_LE(blasts[0], 32);   // in the first frames
    for (size_t i = 1; i < blasts.size(); ++i) EXPECT_NEAR(blasts[i] - blasts[i - 1], 2000, 16);
}

TEST_F(WinScreenTest, ClickDuringOpeningShowsAllAndOkClosesOnlyOnceItShows) {
    profileManager.profile->gameMode = "TIMED";
    win.prepare();
    tick([&] { return win.frame(); });
    click(900, 100);   // not on OK
    tick([&] { return win.frame(); });
    EXPECT_EQ(win.state, "WAIT");
    EXPECT_EQ(win.showCount, 8);
    EXPECT_EQ(win.fade, 1);
    EXPECT_EQ(win.guiAlpha, 1);
    click(900, 100);   // further clicks do nothing
    tick([&] { return win.frame(); });
    tick([&] { return win.frame(); });   // its release
    EXPECT_EQ(win.state, "WAIT");

    // A fresh run: a click on OK's place during the opening, before OK is
    // drawn or while it fades in with the panel, skips the opening and
    // nothing else: the summary shows and stays. Clicked once it shows, OK closes.
    const struct { const char* when; std::function<bool()> ready; } rows[] = {
        {"before OK is drawn", [&] { return win.guiAlpha == 0; }},
        {"while OK fades in", [&] { return win.guiAlpha > 0; }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.when);
        win.guiAlpha = win.dGuiAlpha = 0;   // as a closed screen leaves them
        win.prepare();
        tick([&] { return win.frame(); });
        for (int n = 0; n < 100 && !r.ready(); ++n) tick([&] { return win.frame(); });
        ASSERT_EQ(win.state, "SHOW");
        ASSERT_TRUE(r.ready());
        clickOn(win.Gui, "ok");
        tick([&] { return win.frame(); });
        tick([&] { return win.frame(); });   // its release
        EXPECT_EQ(win.state, "WAIT");
        EXPECT_EQ(win.showCount, 8);
        clickOn(win.Gui, "ok");
        tick([&] { return win.frame(); });
        tick([&] { return win.frame(); });
        EXPECT_EQ(win.state, "HIDE");
        EXPECT_TRUE(runFrames([&] { return win.frame(); }, nullptr, 200));
    }
}

TEST_F(WinScreenTest, StaysOpenWithoutOkAndKeysCloseOnlyWhenOkIsMissing) {
    profileManager.profile->gameMode = "RELAXED";
    win.prepare();
    const bool ended = runFrames([&] { return win.frame(); }, [](int n) {
        if (n % 50 == 10) plat::headless::pressKey(plat::key::Enter);
        if (n % 50 == 30) plat::headless::pressKey(plat::key::Escape);
    }, 600);
    EXPECT_FALSE(ended);

    win.Gui = layout({"cancel"});
    win.keysClose = true;   // what setup finds for such a layout
    for (int key : {plat::key::Enter, plat::key::Escape}) {
        win.prepare();
        EXPECT_TRUE(runFrames([&] { return win.frame(); }, [key](int n) {
            if (n == 100) plat::headless::pressKey(key);
        }, 600)) << key;
    }
}

}  // namespace
