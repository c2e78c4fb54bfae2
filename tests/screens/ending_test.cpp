// The program ending (window closed, a signal) while a level's result shows
// or before the flow has acted on it: the exit hook stores the player as the
// screen's own way on would, and a won level is counted once. Quest levels
// of the game's own catalogue, the real won and lost screens.
#include "game_results_fixture.h"

#include "app/control.h"
#include "app/killed.h"
#include "app/startup.h"
#include "board/levelmanager.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

using killed::die;

class EndingTest : public GameResultsBase {
protected:
    // Run once, a few frames into the won or the lost screen.
    std::function<void()> onWonScreen, onLostScreen;
    std::string loseButton = "RESTART";

    void SetUp() override {
        GameTest::SetUp();
        mainGame.setup();   // the game's catalogues
        setupPowerUps();
        levelManager.setup();
        Control::quest = &profileQuestHost;
        setUpResultScreens();
        auto& l = mainGameLinks();
        l.winScreen = [this] {
            winScreen.prepare();
            for (int n = 0; n < 2000; ++n) {
                if (n == 20 && onWonScreen) std::exchange(onWonScreen, nullptr)();
                if (winScreen.state == "WAIT" && winScreen.showCount == int(winScreen.lines.size()))
                    click(winScreen.Gui, "OK");
                if (screenFrame([&] { return winScreen.frame(); })) break;
            }
            return std::string();
        };
        l.loseScreen = [this] {
            loseScreen.prepare();
            for (int n = 0; n < 400; ++n) {
                if (n == 20 && onLostScreen) std::exchange(onLostScreen, nullptr)();
                if (n == 30) click(loseScreen.Gui, loseButton);
                if (screenFrame([&] { return loseScreen.frame(); })) break;
            }
            return loseScreen.wynik;
        };
        startupHooks.saveProfiles = [] {
            if (profileManager.profile) profileManager.profile->save();
        };
        profilesLoaded = 1;
        prof().name = "Zoe";
        prof().score = 1000;
        prof().puzzles = 2;
    }
    void TearDown() override {
        startupHooks = TStartupHooks{};
        profilesLoaded = 0;
        profileManager.listLoaded = false;
        Control::quest = nullptr;
        GameTest::TearDown();
    }
    static bool screenFrame(const std::function<bool()>& f) {
        plat::headless::advanceClock(17);
        const bool done = f();
        plat::headless::releaseMouse(1);
        return done;
    }
    static void click(const TGuiRef& gui, const std::string& id) {
        auto w = gui->getItem(id);
        plat::headless::setMouse((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
        plat::headless::pressMouse(1);
    }
    // Quest level nr bound fresh by the quest step, then played down to its
    // last move: nothing left to break, no piece on the board, points scored.
    TLevelRef nearlyWon(int nr) {
        prof().nrLevelu = nr;
        EXPECT_EQ(Control::prepareQuestLevel(), 0);
        auto lvl = mainGame.level;
        for (auto& t : lvl->tile) {
            if (!t) continue;
            if (t->td && t->td->id > 1) t->td = eng().getTileData(1);
            if (t->chip && t->chip->cd && t->chip->cd->puzzleChip) t->setChip(createChip(eng().getChipData(1)));
        }
        lvl->score = 4000;
        lvl->puzzles = 1;
        return lvl;
    }
    // What the exit hook stores, read back as the next start reads it.
    TProfileRef endNow() {
        ende();
        return loadProfile(prof().folder() + "/profile.dat");
    }
};

TEST_F(EndingTest, AWonLevelIsCountedOnceAndTheNextLevelOrTheJigsawComesWheneverTheProgramEnds) {
    enum Moment { InTheCascade, AtTheWin, OnTheWonScreen, FadingOut, BeforeTheQuestStep, AfterTheQuestStep };
    const struct {
        Moment moment;
        const char* name;
    } moments[] = {{InTheCascade, "goal met, the win not yet declared"},
                   {AtTheWin, "at the win"},
                   {OnTheWonScreen, "on the won screen"},
                   {FadingOut, "fading to the next level"},
                   {BeforeTheQuestStep, "between the visit and the quest step"},
                   {AfterTheQuestStep, "after the quest step"}};
    // Level 7 leads to level 8; level 4 carries jigsaw pieces.
    const struct {
        int nr;
        const char* next;
    } levels[] = {{7, "MAIN-GAME"}, {4, "PUZZLE"}};
    for (const auto& lv : levels)
        for (const auto& m : moments) {
            SCOPED_TRACE(std::string(m.name) + ", level " + std::to_string(lv.nr));
            prof().score = 1000;
            prof().puzzles = 2;
            prof().gameType = "MAIN-GAME";
            prof().creditedLevel = 0;
            auto won = nearlyWon(lv.nr);
            const int rowsNext = loadLevel(questLevelFile(lv.nr + 1), mainGame.m3Game.get())->rows;
            TProfileRef saved;
            int total = -1;
            auto end = [&] {
                total = won->score + won->czas * 5;
                saved = endNow();
                // The exit hook runs once; settling again must not count again.
                ende();
            };
            mainGame.prepare();
            if (m.moment == OnTheWonScreen) onWonScreen = end;
            bool done = false;
            for (int f = 0; f < 20000 && !done && !saved; ++f) {
                if (m.moment == InTheCascade && mainGame.state == "NORMAL" && mainGame.goalMet()) end();
                else if (m.moment == AtTheWin && mainGame.state == "WIN") end();
                else if (m.moment == FadingOut && mainGame.state == "NEXT-LEVEL") end();
                else done = frame();
            }
            if (m.moment == BeforeTheQuestStep || m.moment == AfterTheQuestStep) {
                ASSERT_TRUE(done);
                EXPECT_EQ(mainGame.wynik, "GET-NEXT-QUEST-LEVEL");
                mainGame.finish();
                if (m.moment == AfterTheQuestStep) EXPECT_EQ(Control::step(mainGame.wynik), lv.next);
                end();
            }
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->nrLevelu, lv.nr + 1);
            EXPECT_EQ(saved->score, 1000 + total);
            EXPECT_EQ(saved->puzzles, 3);
            EXPECT_EQ(saved->gameType, lv.next);
            ASSERT_TRUE(saved->questLevel);
            EXPECT_EQ(saved->questLevel->rows, rowsNext);
            EXPECT_EQ(saved->questLevel->score, 0);

            // The next start: Play, continue.
            profileManager.profile = saved;
            EXPECT_EQ(Control::step("RESUME-QUEST"), lv.next);
            EXPECT_EQ(mainGame.level, saved->questLevel);
            EXPECT_FALSE(mainGame.goalMet());
        }
}

// A won board on disk without its credit (a crash after a save that caught
// the cascade, say): the next start credits it once and moves on; one the
// profile records as credited, or stored by an older build that had
// credited it, is not counted again. A third start adds nothing.
TEST_F(EndingTest, AWonBoardOnDiskIsCreditedAtTheNextStartOnlyIfTheProfileSaysItWasNot) {
    enum Record { Credited, NotCredited, OlderFile };
    const struct {
        Record record;
        const char* name;
    } records[] = {{Credited, "credit recorded"}, {NotCredited, "credit not given"}, {OlderFile, "older file"}};
    for (const auto& r : records) {
        SCOPED_TRACE(r.name);
        prof().score = 1000;
        prof().puzzles = 2;
        prof().gameType = "MAIN-GAME";
        auto won = nearlyWon(7);
        const int total = won->score + won->czas * 5;
        prof().creditedLevel = r.record == Credited ? 7 : 6;
        ASSERT_TRUE(prof().save());
        const std::string file = prof().folder() + "/profile.dat";
        if (r.record == OlderFile) {
            std::string text = readFile(file);
            const size_t at = text.find("creditedLevel");
            ASSERT_NE(at, std::string::npos);
            text.erase(text.rfind('\n', at) + 1, text.find('\n', at) - text.rfind('\n', at));
            writeFile(file, text);
        }
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            profileManager.profile = loadProfile(file);
            std::string at = "RESUME-QUEST";
            for (int n = 0; n < 3 && at != "MAIN-GAME"; ++n) at = Control::step(at);
            if (start == 1) {
                ASSERT_EQ(at, "MAIN-GAME");
                at = Control::step(at);   // the stored board: moves on at once
                EXPECT_EQ(at, "GET-NEXT-QUEST-LEVEL");
                EXPECT_EQ(Control::step(at), "MAIN-GAME");
            }
            ende();
            auto saved = loadProfile(file);
            EXPECT_EQ(saved->nrLevelu, 8);
            EXPECT_EQ(saved->score, 1000 + (r.record == NotCredited ? total : 0));
            EXPECT_EQ(saved->puzzles, 2 + (r.record == NotCredited ? 1 : 0));
        }
    }
}

TEST_F(EndingTest, ALevelLostOnTimeIsStoredFreshWheneverTheProgramEnds) {
    for (const char* button : {"RESTART", "MAINMENU"})
        for (bool onTheScreen : {true, false}) {
            SCOPED_TRACE(std::string(button) + (onTheScreen ? ", on the lost screen" : ", after it"));
            loseButton = button;
            prof().gameMode = "TIMED";
            prof().nrLevelu = 7;
            ASSERT_EQ(Control::prepareQuestLevel(), 0);
            const int allowed = mainGame.level->czas;
            mainGame.level->czas = 1;
            TProfileRef saved;
            if (onTheScreen) onLostScreen = [&] { saved = endNow(); };
            mainGame.prepare();
            bool done = false;
            for (int f = 0; f < 3000 && !done; ++f) done = frame();
            ASSERT_TRUE(done);
            if (!onTheScreen) {
                mainGame.finish();
                saved = endNow();
            }
            ASSERT_TRUE(saved && saved->questLevel);
            EXPECT_EQ(saved->nrLevelu, 7);
            EXPECT_EQ(saved->score, 1000);
            EXPECT_EQ(saved->questLevel->czas, allowed);
        }
}

// A crash as each screen of the quest after a win opens (before it takes
// input): the next start comes back to that screen, or the one before it,
// with the level's points and pieces counted once.
TEST_F(EndingTest, ACrashAsEachScreenAfterAWinOpensLosesNothingAndCountsOnce) {
    enum Kill { OnTheWonScreen, AsTheJigsawOpens, AsTheNextLevelOpens, AsTheCreditsRoll };
    const struct {
        Kill kill;
        int nr;                  // the level won
        const char* name;
        int savedLevel;          // the level number on disk after the kill
        const char* resumesOn;   // what Play, continue brings ("" : no quest to continue)
    } cases[] = {
        {OnTheWonScreen, 4, "on the won screen", 4, "PUZZLE"},   // moves on at once, to the jigsaw
        {AsTheJigsawOpens, 4, "as the jigsaw opens", 5, "PUZZLE"},
        {AsTheNextLevelOpens, 7, "as the next level opens", 8, "MAIN-GAME"},
        {AsTheCreditsRoll, 191, "as the end credits roll", 192, ""},
    };
    const std::string file = prof().folder() + "/profile.dat";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prof().score = 1000;
        prof().puzzles = 2;
        prof().gameType = "MAIN-GAME";
        prof().creditedLevel = 0;
        auto won = nearlyWon(c.nr);   // bound, and so saved, fresh
        const int total = won->score + won->czas * 5;
        ASSERT_TRUE(killed::in([&] {
            if (c.kill == OnTheWonScreen) onWonScreen = die;
            Control::screens.puzzleGame = [] { die(); return std::string(); };
            Control::screens.endOfGame = die;
            mainGame.prepare();
            bool done = false;
            for (int f = 0; f < 20000 && !done; ++f) done = frame();
            mainGame.finish();
            const std::string next = Control::step(mainGame.wynik);
            if (next == "PUZZLE") Control::step(next);
            if (c.kill == AsTheNextLevelOpens && next == "MAIN-GAME") {
                mainGame.prepare();
                die();
            }
        }));
        auto saved = loadProfile(file);
        EXPECT_EQ(saved->nrLevelu, c.savedLevel);
        EXPECT_EQ(saved->score, 1000 + total);
        EXPECT_EQ(saved->puzzles, 3);
        EXPECT_EQ(saved->canResumeQuest(), *c.resumesOn ? 1 : 0);
        if (!*c.resumesOn) continue;

        // The next start: Play, continue; the stored won board moves on by itself.
        profileManager.profile = saved;
        std::string at = Control::step("RESUME-QUEST");
        if (at == "MAIN-GAME" && mainGame.goalMet()) at = Control::step(Control::step(at));
        EXPECT_EQ(at, c.resumesOn);
        EXPECT_EQ(prof().score, 1000 + total);
        EXPECT_EQ(prof().puzzles, 3);
        EXPECT_EQ(prof().nrLevelu, c.nr == 4 ? 5 : c.nr + 1);
    }
}

}  // namespace

// Restart from the in-game menu once the goal is met, in the cascade of the
// winning move: the win counts once, as on the way to the main menu, and the
// quest goes on to the next level or the jigsaw. Killed once the flow has
// taken the restart, the next start finds the win counted and goes on too.
TEST_F(EndingTest, ARestartOnceTheGoalIsMetCountsTheWinOnceAndTheQuestGoesOn) {
    const struct {
        int nr;
        const char* next;
    } levels[] = {{7, "MAIN-GAME"}, {4, "PUZZLE"}};
    const std::string file = prof().folder() + "/profile.dat";
    profileManager.listLoaded = true;   // as at a start: the end of a visit saves the player
    for (const auto& lv : levels)
        for (bool kill : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(lv.nr) + (kill ? ", killed after the restart" : ""));
            prof().score = 1000;
            prof().puzzles = 2;
            prof().gameType = "MAIN-GAME";
            prof().creditedLevel = 0;
            auto won = nearlyWon(lv.nr);
            const int total = won->score + won->czas * 5;
            // Restart is asked for once the goal is met; then the flow takes it.
            std::string at;
            auto restart = [&] {
                mainGame.prepare();
                bool asked = false, done = false;
                for (int f = 0; f < 20000 && !done; ++f) {
                    if (!asked && mainGame.state == "NORMAL" && mainGame.goalMet()) {
                        asked = true;
                        menuAnswer = "RESTART";
                        mainGame.goMENU();
                    }
                    done = frame();
                }
                ASSERT_TRUE(asked && done);
                mainGame.finish();
                at = Control::step(mainGame.wynik);
                // The screen moves on from the won board at once; a fresh
                // one bound would be played, with the win gone.
                ASSERT_TRUE(mainGame.goalMet()) << "the won board was thrown away";
            };
            if (kill) {
                ASSERT_TRUE(killed::in([&] {
                    restart();
                    die();
                }));
                // The next start: Play, continue.
                profileManager.profile = loadProfile(file);
                at = Control::step(Control::step("RESUME-QUEST"));
            } else {
                restart();
                if (HasFatalFailure()) return;
            }
            EXPECT_EQ(Control::step(at), lv.next);
            EXPECT_EQ(prof().nrLevelu, lv.nr + 1);
            EXPECT_FALSE(mainGame.goalMet());
            EXPECT_EQ(prof().score, 1000 + total);
            EXPECT_EQ(prof().puzzles, 3);
            // Ending now, and starting again, counts nothing more.
            auto saved = endNow();
            EXPECT_EQ(saved->score, 1000 + total);
            EXPECT_EQ(saved->puzzles, 3);
            EXPECT_EQ(saved->nrLevelu, lv.nr + 1);
        }
}
