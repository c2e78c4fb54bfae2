// The game's own tip table on the game's own quest levels, played through
// the game screen: the first tip of level 1 waits for OK and never comes back
// for that player after a restart; each match type's first level teaches it.
#include "tutorial_fixture.h"

#include "app/control.h"
#include "board/levelmanager.h"
#include "platform/text.h"
#include "profiles/manager.h"

#include <iostream>
#include <sstream>

class PlayTest : public RealTableTest {
public:
    // Quest level n bound and prepared, played to its first tip (null when
    // none starts within a few seconds of play).
    TTutorialTipRef firstTipOf(int n) {
        prof().nrLevelu = n;
        EXPECT_EQ(Control::prepareQuestLevel(), 0);
        mainGame.prepare();
        EXPECT_TRUE(until("NORMAL"));
        for (int i = 0; i < 300 && !tutorial.actTip; ++i) frame();
        return tutorial.actTip;
    }
    // The OK button of the tip on show, clicked once it shows.
    void clickOk() {
        const auto ok = TTutorialTip::gui->getItem("ok");
        for (int i = 0; i < 60 && !ok->shownOn(plat::frameCount()); ++i) frame();
        TutorialTest::clickOk();
        frame();
    }
};

TEST_F(PlayTest, LevelOnesFirstTipWaitsForOkAndNeverReturnsForThatPlayerAfterARestart) {
    auto first = firstTipOf(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, "SWAP-HOW");
    for (int i = 0; i < 600; ++i) frame();   // ten seconds without a move
    EXPECT_EQ(tutorial.actTip, first);
    EXPECT_EQ(first->arrows.size(), 2u);   // at the two chips to swap
    EXPECT_EQ(first->a, 1);
    // Shown clear of the two chips to swap and of the arrows on them.
    ASSERT_TRUE(first->back);
    const TTipBox box = first->box();
    EXPECT_TRUE(box.onScreen());
    for (auto& d : {first->dim1, first->dim2}) {
        EXPECT_FALSE(box.meets({d->x - 28, d->y - 28, d->x + 28, d->y + 28}));
        EXPECT_FALSE(box.meets({d->x - 40 - 53, d->y - 40 - 53, d->x - 40 + 35, d->y - 40 + 35}));
    }
    clickOk();
    for (int i = 0; i < 30 && tutorial.actTip == first; ++i) frame();
    EXPECT_NE(tutorial.actTip, first);
    ASSERT_FALSE(prof().lekcjeTutoriala.empty());
    EXPECT_EQ(prof().lekcjeTutoriala[0]->id, "SWAP-HOW");

    // The game ends and starts again: the profile comes back from its file.
    ASSERT_TRUE(prof().save());
    const std::string file = prof().folder() + "/profile.dat";
    tutorial = TTutorial();
    tutorial.setup();
    ASSERT_TRUE(tutorial.tableTip("SWAP-HOW"));
    profileManager.profile = loadProfile(file);
    ASSERT_TRUE(profileManager.profile);
    EXPECT_FALSE(tutorial.getTipById("SWAP-HOW"));
    prof().nrLevelu = 1;
    ASSERT_EQ(Control::prepareQuestLevel(), 0);
    mainGame.prepare();
    ASSERT_TRUE(until("NORMAL"));
    for (int i = 0; i < 300; ++i) {
        frame();
        ASSERT_TRUE(!tutorial.actTip || tutorial.actTip->id != "SWAP-HOW");
    }
}

// Options, then Restart level (or the main menu), while "Swap to match!" is
// up: the card ends with its board, unrecorded. The next board, another
// level's group board, comes up without it; back on level 1 it comes again
// at once (a card ended unfinished brings no calm spell), its arrows on that
// board's swap.
TEST_F(PlayTest, ACardUpWhenItsLevelIsRestartedOrLeftEndsWithItAndComesAgain) {
    for (const char* answer : {"RESTART", "MAIN-MENU"}) {
        SCOPED_TRACE(answer);
        tutorial = TTutorial();
        tutorial.setup();
        prof().lekcjeTutoriala.clear();
        auto swap = firstTipOf(1);
        ASSERT_TRUE(swap);
        ASSERT_EQ(swap->id, "SWAP-HOW");
        for (int i = 0; i < 60; ++i) frame();
        menuAnswer = answer;
        auto menu = mainGame.Gui->getItem("MENU");
        ASSERT_TRUE(menu);
        plat::headless::setMouse((menu->dim->x1 + menu->dim->x2) / 2, (menu->dim->y1 + menu->dim->y2) / 2);
        plat::headless::pressMouse(1);
        for (int i = 0; i < 10 && !mainGame.toExit; ++i) frame();
        ASSERT_TRUE(mainGame.toExit);
        mainGame.finish();   // as the visit ends
        EXPECT_EQ(tutorial.actTip, nullptr);
        EXPECT_FALSE(tutorial.seenByPlayer("SWAP-HOW"));

        prof().nrLevelu = 3;
        ASSERT_EQ(Control::prepareQuestLevel(), 0);
        mainGame.prepare();
        ASSERT_TRUE(until("NORMAL"));
        plat::headless::clearDrawLog();
        for (int i = 0; i < 120; ++i) {
            frame();
            ASSERT_NE(tutorial.actTip, swap) << "the old card over a group board";
        }
        for (const auto& d : plat::headless::drawLog())
            for (auto& ar : swap->arrows)
                EXPECT_FALSE(d.kind == plat::headless::DrawCall::Image && d.image == TArrow::img[size_t(ar->n)].get() &&
                             d.rotation == 135)
                    << "its arrows over the next board";
        mainGame.finish();   // its own lesson, if up, ends unfinished too: no calm spell after

        auto again = firstTipOf(1);
        ASSERT_EQ(again, swap) << "not shown again";
        for (int i = 0; i < 30 && (!swap->dim1 || swap->a < 1); ++i) frame();
        ASSERT_TRUE(swap->dim1 && swap->dim2);
        auto a = eng().tileAt(int(swap->dim1->x), int(swap->dim1->y));
        auto b = eng().tileAt(int(swap->dim2->x), int(swap->dim2->y));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(std::abs(a->r - b->r) + std::abs(a->c - b->c), 1) << "its arrows not on a swap of this board";
        mainGame.finish();
    }
}

TEST_F(PlayTest, EachMatchTypeIsTaughtOnItsFirstLevel) {
    const std::vector<std::pair<int, std::string>> cases = {{1, "SWAP-HOW"}, {2, "CHAIN-HOW"}, {3, "GROUP-HOW"}};
    for (auto& [level, id] : cases) {
        tutorial = TTutorial();
        tutorial.setup();   // a new player
        prof().lekcjeTutoriala.clear();
        auto t = firstTipOf(level);
        ASSERT_TRUE(t) << "level " << level;
        EXPECT_EQ(t->id, id) << "level " << level;
        // The goals follow once it is closed.
        clickOk();
        for (int i = 0; i < 60 && tutorial.actTip == t; ++i) frame();
        EXPECT_NE(tutorial.actTip, t) << "level " << level;
    }
}

// The clock stands while a tip is up and runs in the calm spell after it;
// the clock's own lesson comes first, before the first move's.
TEST_F(PlayTest, OnATimedLevelTheClockStandsWhileEachTipIsUpAndRunsOnceTheyAreClosed) {
    prof().gameMode = "TIMED";
    auto tip = firstTipOf(1);
    ASSERT_TRUE(tip);
    const int allowed = mainGame.level->czas;
    std::vector<std::string> seen;
    while (tip && seen.size() < 10) {
        seen.push_back(tip->id);
        const int before = mainGame.level->czas;
        for (int i = 0; i < 300; ++i) {   // five seconds of reading
            frame();
            ASSERT_EQ(mainGame.level->czas, before) << tip->id;
        }
        clickOk();
        for (int i = 0; i < 30 && tutorial.actTip == tip; ++i) frame();
        ASSERT_NE(tutorial.actTip, tip);
        const int closed = mainGame.level->czas;
        for (int i = 0; i < (TTutorial::CALM_MS + 1000) / 17 && !tutorial.actTip; ++i) frame();
        tip = tutorial.actTip;
        if (tip) EXPECT_LE(mainGame.level->czas, closed - TTutorial::CALM_MS / 1000 + 1) << tip->id;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"TIMED-CLOCK", "SWAP-HOW", "GOLD-TILES"}));
    EXPECT_LT(mainGame.level->czas, allowed - 2 * (TTutorial::CALM_MS / 1000 - 1));
}

// Whichever level is the player's first timed one, the clock's lesson is
// the first tip there: a new player's level 1, or level 4 after three
// relaxed levels whose lessons were all read.
TEST_F(PlayTest, TheClocksLessonComesFirstOnTheFirstTimedLevel) {
    struct Case {
        int level;
        std::vector<std::string> read;
    };
    const Case cases[] = {{1, {}},
                          {4, {"SWAP-HOW", "CHAIN-HOW", "GROUP-HOW", "GOLD-TILES", "PUZZLE-DOWN", "PUZZLE-GOT"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        tutorial = TTutorial();
        tutorial.setup();
        prof().lekcjeTutoriala.clear();
        for (auto& id : c.read) prof().lekcjeTutoriala.push_back(tutorial.tableTip(id));
        prof().gameMode = "TIMED";
        auto t = firstTipOf(c.level);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->id, "TIMED-CLOCK");
    }
}

namespace {

// The chip of a bonus tip's kind: its id, any strength of its type, or a
// stronger one of its type (not the plain rocket or bomb).
bool ofTipsKind(const TTutorialTip& t, const TChipData& cd) {
    const std::string& kind = t.autoID[0];
    if (kind == "BONUS") return cd.id == 100 + tutorialNumber(t.autoID[1]) % 100;
    if (plat::text::upper(cd.typ) != t.autoID[1]) return false;
    if (kind == "BONUS-KIND") return true;
    return kind == "BONUS-TYPE" && cd.id != 101 && cd.id != 104;
}

}  // namespace

// A child plays the first levels of each match type (the engine's best move,
// reading each tip for two seconds before OK): one tip at a time, a calm
// spell before the next, a tip about a chip only while such a chip is on the
// board with its arrow on one, and the plain rocket and bomb taught before
// their stronger kinds.
TEST_F(PlayTest, TheFirstLevelsTeachOneThingAtATimeEachOnceItIsOnTheBoard) {
    struct Shown {
        std::string id;
        int level;
        int64_t at;
    };
    std::vector<Shown> shown;
    int64_t lastOver = -1;
    for (int n : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("level " + std::to_string(n));
        prof().nrLevelu = n;
        plat::seedRnd(unsigned(n));
        ASSERT_EQ(Control::prepareQuestLevel(), 0);
        mainGame.prepare();
        ASSERT_TRUE(until("NORMAL"));
        auto& g = eng();
        TTutorialTipRef up;
        int64_t upAt = 0;
        bool arrowChecked = false;
        int restFrames = 0;
        for (int f = 0; f < 9000 && mainGame.state == "NORMAL"; ++f) {
            const int64_t now = plat::millisecs();
            if (tutorial.actTip && tutorial.actTip != up) {
                up = tutorial.actTip;
                upAt = now;
                arrowChecked = false;
                for (auto& s : shown)
                    EXPECT_NE(s.id, up->id) << up->id << " again, closed with OK before";
                shown.push_back({up->id, n, now});
                if (lastOver >= 0)
                    EXPECT_GE(now - lastOver, TTutorial::CALM_MS) << up->id << " right after the tip before";
                if (!up->autoID[0].empty() && up->autoID[0] != "MATCH") {
                    // What it talks about is on the board now.
                    bool there = false;
                    for (int r = 0; r < g.rows(); ++r)
                        for (int c = 0; c < g.cols(); ++c) {
                            auto t = g.cell(r, c);
                            const auto& cd = t && t->chip ? t->chip->cd : nullptr;
                            if (up->autoID[0] == "CHAIN") there = there || t->chain == tutorialNumber(up->autoID[1]);
                            else if (up->autoID[0] == "PUZZLE") there = there || (cd && cd->puzzleChip);
                            else there = there || (cd && ofTipsKind(*up, *cd));
                        }
                    EXPECT_TRUE(there) << up->id << " with nothing of its kind on the board";
                }
            }
            if (up && !tutorial.actTip) {
                lastOver = now;
                up = nullptr;
            }
            if (up && !arrowChecked && up->a == 1 && up->autoID[0].rfind("BONUS", 0) == 0) {
                arrowChecked = true;
                ASSERT_FALSE(up->arrows.empty()) << up->id;
                auto& on = up->arrows.front()->myObject;
                EXPECT_TRUE(on && on->cd && ofTipsKind(*up, *on->cd)) << up->id << " points at another chip";
            }
            if (up && now - upAt > 2000 && up->a == 1) {
                clickOk();
            } else if (!up && g._nothingIsHappening() && ++restFrames < 60) {
                // A second's look at the board before each move.
            } else if (!up && g._nothingIsHappening() && mainGame.level->czas > 0) {
                restFrames = 0;
                auto best = g._noMatchLeft();
                if (best && best->tile1 && g.matchType == 0 && best->tile2 && best->maxMatch >= 3) {
                    // Two clicks, as the child swaps.
                    mouseOn(best->tile1);
                    plat::headless::pressMouse(1);
                    frame();
                    mouseOn(best->tile2);
                    plat::headless::pressMouse(1);
                    frame();
                } else if (best && best->tile1 && g.matchType == 2) {
                    mouseOn(best->tile1);
                    plat::headless::pressMouse(1);
                    frame();
                } else if (best && g.matchType == 1 && best->zaznaczone.size() >= 3) {
                    auto cell = [](const TChipRef& ch) { return ch ? ch->tile.lock() : nullptr; };
                    if (auto first = cell(best->zaznaczone.front())) {
                        mouseOn(first);
                        plat::headless::pressMouse(1);
                        mainGame.frame();
                        for (size_t i = 1; i < best->zaznaczone.size(); ++i)
                            if (auto t = cell(best->zaznaczone[i])) {
                                plat::headless::advanceClock(17);
                                mouseOn(t);
                                mainGame.frame();
                            }
                    }
                }
            }
            frame();
        }
        if (tutorial.actTip) {   // the level is over: close what is still up
            clickOk();
            for (int i = 0; i < 60 && tutorial.actTip; ++i) frame();
        }
        lastOver = -1;   // a new level: its first lesson may come at once
    }
    std::ostringstream order;
    for (auto& s : shown) order << " " << s.id << "@" << s.level << ":" << s.at / 1000;
    SCOPED_TRACE("shown:" + order.str());
    auto first = [&](const std::string& id) {
        for (size_t k = 0; k < shown.size(); ++k)
            if (shown[k].id == id) return int(k);
        return -1;
    };
    for (auto [plain, stronger] : {std::pair{"BONUS-ROCKET", "BONUS-ROCKET-BIG"}, std::pair{"BONUS-BOMB", "BONUS-BOMB-BIG"}})
        if (first(stronger) >= 0) {
            EXPECT_GE(first(plain), 0) << stronger << " without " << plain;
            EXPECT_LT(first(plain), first(stronger)) << stronger << " before " << plain;
        }
    // Each match type's lesson first on its level, and more than that was taught.
    EXPECT_EQ(first("SWAP-HOW"), 0);
    EXPECT_GE(first("CHAIN-HOW"), 0);
    EXPECT_GE(first("GROUP-HOW"), 0);
    EXPECT_GE(first("BONUS-ROCKET") + first("BONUS-BOMB"), 0);
    std::cout << "Tips shown:" << order.str() << std::endl;
}
