// The game flow against fake screens and a fake quest (profile, game screen
// and level catalogue).
#include "app/control.h"
#include "core/timing.h"

#include "platform/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs Control's screen flow, through start, step and mainLoop, against fake screens and a fake
// quest instead of the real ones. The fakes write their calls into one shared log, so a test
// checks both which calls were made and in what order. A screen's answer comes from a script the
// test fills in, and that answer is the next state of the flow. Control keeps its state in static
// members, so the fixture points them at its fakes before a test and takes them back afterwards.
// Plain questions to the quest, such as its level number, are not logged; getNextStage is.
struct FakeQuest : TQuestHost {
    std::vector<std::string>& log;
    int nr = 1;
    std::string type;
    int saPuzzle = 0;
    int lastLevel = 191;   // the quest level list holds 1..lastLevel
    std::string nextStage = "GALERIA";
    explicit FakeQuest(std::vector<std::string>& l) : log(l) {}
    int nrLevelu() override { return nr; }
    void setNrLevelu(int n) override { nr = n; log.push_back("nr=" + std::to_string(n)); }
    std::string gameType() override { return type; }
    // Sets nr directly and not through setNrLevelu, so a new quest logs "startNew" with no "nr=1"
    // beside it.
    void QUEST_startNew() override { nr = 1; log.push_back("startNew"); }
    void QUEST_loadActLevel() override { log.push_back("load" + std::to_string(nr)); }
    void saveProfile() override { log.push_back("save"); }
    std::string getNextStage() override { log.push_back("getNextStage"); return nextStage; }
    void setLevelToQuestLevel() override { log.push_back("setLevel"); }
    void setStartData() override { log.push_back("setStartData"); }
    int levelSaPuzzle() override { return saPuzzle; }
    // With the default lastLevel, 191 is the last number that exists; 0 and 192 do not.
    bool questLevelExists(int n) override { return n >= 1 && n <= lastLevel; }
    void endQuest() override { log.push_back("endQuest"); }
    // Clearing the type logs a bare "type=", which the expected logs use as the sign that no
    // screen is left to resume on.
    void setGameType(const std::string& t) override { type = t; log.push_back("type=" + t); }
};

class ControlTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // Takes the log by reference, so quest calls and screen calls land in one sequence and their
    // relative order can be compared.
    FakeQuest quest{log};
    std::map<std::string, std::deque<std::string>> results;   // scripted screen results

    // Each scripted answer is used up once, from the front. A screen with no script, or one whose
    // script has run out, gives the fallback; looking it up just creates an empty queue.
    std::string next(const std::string& screen, const std::string& fallback) {
        auto& q = results[screen];
        if (q.empty()) return fallback;
        std::string r = q.front();
        q.pop_front();
        return r;
    }

    // Menu -> new quest -> story 1 -> a won level with a jigsaw -> puzzle ->
    // dog stage -> next stage -> gallery -> dog stage -> menu -> end.
    void scriptQuestWalk() {
        // The menu is visited twice: the first answer starts the quest, the second ends the main
        // loop. The lower-case "end" also checks that the loop accepts that spelling.
        results["mainMenu"] = {"NEW-QUEST", "end"};
        results["story"] = {"MAIN-GAME"};
        results["mainGame"] = {"GET-NEXT-QUEST-LEVEL"};
        results["puzzle"] = {"UBIERANIE"};
        // The first visit asks for the next stage, which the fake quest answers with GALERIA; the
        // gallery leads back here, and the second visit goes to the menu.
        results["ubieranie"] = {"GET-NEXT-STAGE", "MAIN-MENU"};
        results["galeria"] = {"UBIERANIE"};
        // Makes the won level lead to PUZZLE; with 0 the flow would go straight to MAIN-GAME and
        // the scripted puzzle would never run.
        quest.saPuzzle = 1;
    }

    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        Control::where.clear();
        Control::GAME_TYPE = "QUEST";
        Control::quest = &quest;
        Control::setupMouse = [this] { log.push_back("setupMouse"); };
        // Starts from an empty set, so a wrapped screen or a wait screen from an earlier set-up
        // does not linger.
        Control::screens = TFlowScreens{};
        // The fallbacks lead an unscripted run to its end: puzzle and galeria go to UBIERANIE,
        // that to MAIN-GAME, that to MAIN-MENU, and the menu answers END.
        Control::screens.mainMenu = [this] { log.push_back("mainMenu"); return next("mainMenu", "END"); };
        Control::screens.mainGame = [this] { log.push_back("mainGame"); return next("mainGame", "MAIN-MENU"); };
        Control::screens.story = [this](int n) {
            log.push_back("story" + std::to_string(n));
            return next("story", "MAIN-GAME");
        };
        Control::screens.ubieranie = [this] { log.push_back("ubieranie"); return next("ubieranie", "MAIN-GAME"); };
        Control::screens.puzzleGame = [this] { log.push_back("puzzle"); return next("puzzle", "UBIERANIE"); };
        Control::screens.galeria = [this](int special) {
            log.push_back("galeria" + std::to_string(special));
            return next("galeria", "UBIERANIE");
        };
        Control::screens.endOfGame = [this] { log.push_back("endOfGame"); };
        Control::screens.placeholder = [this](const std::string& s) {
            log.push_back("placeholder " + s);
            return std::string("MAIN-MENU");
        };
    }
    void TearDown() override {
        // The pointer and the lambdas refer to this fixture, which is destroyed after each test,
        // so none may stay behind in the static members.
        Control::quest = nullptr;
        Control::screens = TFlowScreens{};
        Control::setupMouse = nullptr;
    }
};

using Log = std::vector<std::string>;

TEST_F(ControlTest, StartEntersTheMainMenuAndAppliesTheCursorOption) {
    Control::start();
    EXPECT_EQ(Control::where, "MAIN-MENU");
    EXPECT_EQ(log, Log{"setupMouse"});
}

TEST_F(ControlTest, EveryScreenRowRunsItsScreenAndTakesItsResult) {
    struct Row { std::string state; std::string screen; std::string result; Log calls; };
    // The mixed-case states check that a state is matched whatever its case. Each scripted result
    // differs from its screen's fallback, so a match shows that the script's answer was passed on.
    const std::vector<Row> rows = {
        {"MAIN-MENU", "mainMenu", "NEW-QUEST", {"mainMenu"}},
        {"main-menu", "mainMenu", "RESUME-QUEST", {"mainMenu"}},
        {"MAIN-GAME", "mainGame", "GET-NEXT-QUEST-LEVEL", {"mainGame"}},
        {"Main-Game", "mainGame", "RESTART-LEVEL", {"mainGame"}},
        {"UBIERANIE", "ubieranie", "GET-NEXT-STAGE", {"ubieranie"}},
        {"PUZZLE", "puzzle", "STORY", {"puzzle"}},
        {"GALERIA", "galeria", "MAIN-MENU", {"galeria0"}},
    };
    for (const Row& r : rows) {
        log.clear();
        results[r.screen] = {r.result};
        EXPECT_EQ(Control::step(r.state), r.result) << r.state;
        EXPECT_EQ(log, r.calls) << r.state;
    }
}

TEST_F(ControlTest, StoryRowPicksTheStoryByLevelNumber) {
    struct Row { int nr; Log calls; };
    // Levels 1 and 9 give story 1 and level 13 gives story 3; the other numbers tried give the
    // gallery and then story 2. After story 2 the type is cleared before endQuest, yet the step
    // still returns the story's own answer.
    const std::vector<Row> rows = {
        {1, {"story1"}}, {9, {"story1"}}, {13, {"story3"}},
        // The closing story's credits end the quest: nothing left to resume.
        {10, {"galeria0", "story2", "type=", "endQuest"}}, {12, {"galeria0", "story2", "type=", "endQuest"}},
        {14, {"galeria0", "story2", "type=", "endQuest"}}, {190, {"galeria0", "story2", "type=", "endQuest"}},
    };
    for (const Row& r : rows) {
        log.clear();
        quest.nr = r.nr;
        results["galeria"] = {"UBIERANIE"};   // ignored: story 2 follows
        results["story"] = {"WHATEVER-STORY-SAYS"};
        EXPECT_EQ(Control::step("STORY"), "WHATEVER-STORY-SAYS") << r.nr;
        EXPECT_EQ(log, r.calls) << r.nr;
    }
}

// The closing story seen to its end is on disk before its credits roll; a
// start that comes back to the credits (killed during them) rolls them alone
// and then ends the quest, the story not shown again.
TEST_F(ControlTest, TheClosingStoryIsRecordedBeforeItsCreditsWhichAloneComeBack) {
    quest.nr = 190;
    Control::screens.story = [this](int n) {
        log.push_back("story" + std::to_string(n));
        // This call is what puts "type=END-OF-GAME" and "save" in the log ahead of "credits"; the
        // "type=" and "endQuest" after the credits come from the step itself.
        Control::closingStorySeen();   // as the closing story does before its credits
        log.push_back("credits");
        return std::string("MAIN-MENU");
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(Control::step("STORY"), "MAIN-MENU");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Closing story seen"), std::string::npos);
    EXPECT_EQ(log, (Log{"galeria0", "story2", "type=END-OF-GAME", "save", "credits", "type=", "endQuest"}));

    log.clear();
    // Set directly, without a log entry, to stand for a profile read back after the program ended
    // during the credits.
    quest.type = "END-OF-GAME";
    // The inner step turns RESUME-QUEST into END-OF-GAME and logs only "setLevel"; the outer one
    // runs the credits and ends the quest.
    EXPECT_EQ(Control::step(Control::step("RESUME-QUEST")), "MAIN-MENU");
    EXPECT_EQ(log, (Log{"setLevel", "endOfGame", "type=", "endQuest"}));
}

TEST_F(ControlTest, NewQuestStartsAtLevelOneAndShowsStoryOne) {
    // Both values are deliberately wrong for a new quest, so the step has to put them right:
    // GAME_TYPE back to QUEST, and the level from 57 to 1 through startNew.
    Control::GAME_TYPE = "SOMETHING";
    quest.nr = 57;
    EXPECT_EQ(Control::step("NEW-QUEST"), "STORY");
    EXPECT_EQ(Control::GAME_TYPE, "QUEST");
    // The story is the screen to come back to, set before the new quest is saved.
    EXPECT_EQ(log, (Log{"type=STORY", "startNew"}));
    EXPECT_EQ(Control::step("STORY"), "MAIN-GAME");
    EXPECT_EQ(log.back(), "story1");
}

TEST_F(ControlTest, ResumeReturnsToTheSavedScreen) {
    struct Row { std::string gameType, expected; };
    // An empty type means no screen was recorded and falls back to MAIN-GAME; the other types come
    // back unchanged as the next state.
    for (const Row& r : std::vector<Row>{{"", "MAIN-GAME"}, {"PUZZLE", "PUZZLE"},
                                         {"UBIERANIE", "UBIERANIE"}, {"MAIN-GAME", "MAIN-GAME"},
                                         {"END-OF-GAME", "END-OF-GAME"}}) {
        log.clear();
        quest.type = r.gameType;
        EXPECT_EQ(Control::step("RESUME-QUEST"), r.expected) << r.gameType;
        EXPECT_EQ(log, Log{"setLevel"});
    }
}

// What comes next (the level, the screen to resume on) is all decided before
// the one save that puts it on disk: a program ended after it resumes there.
TEST_F(ControlTest, NextLevelDecidesTheScreenBindsTheFreshLevelThenSaves) {
    for (int puzzle : {0, 1}) {
        log.clear();
        quest.nr = 5;
        quest.saPuzzle = puzzle;
        EXPECT_EQ(Control::step("GET-NEXT-QUEST-LEVEL"), puzzle ? "PUZZLE" : "MAIN-GAME");
        // The screen is recorded before the number moves from 5 to 6, and the new level is loaded
        // before it is bound and given its start data. A save any earlier would miss part of this.
        EXPECT_EQ(log, (Log{puzzle ? "type=PUZZLE" : "type=MAIN-GAME", "nr=6", "load6", "setLevel", "setStartData",
                            "save"}));
    }
}

TEST_F(ControlTest, TheLastLevelRunsTheEndCreditsExactlyOnce) {
    // 191 -> 192: the quest ends (nothing left to resume), credits, no level
    // loaded, back to the menu (or the jigsaw).
    quest.nr = 191;
    // The number still moves to 192, but questLevelExists(192) is false, so the log has no load,
    // setLevel or setStartData.
    EXPECT_EQ(Control::step("GET-NEXT-QUEST-LEVEL"), "MAIN-MENU");
    EXPECT_EQ(log, (Log{"type=MAIN-GAME", "nr=192", "endQuest", "endOfGame"}));

    log.clear();
    // The first half left the number at 192, which would take the path past the end of the list,
    // so it is put back to 191.
    quest.nr = 191;
    quest.saPuzzle = 1;
    EXPECT_EQ(Control::step("GET-NEXT-QUEST-LEVEL"), "PUZZLE");
    EXPECT_EQ(log, (Log{"type=PUZZLE", "nr=192", "endQuest", "endOfGame"}));
}

TEST_F(ControlTest, ALevelNumberPastTheListGoesToTheMenuWithoutLoading) {
    // Beyond 192 there is no credits run and no level to load.
    for (int puzzle : {0, 1}) {
        log.clear();
        quest.nr = 192;
        quest.saPuzzle = puzzle;
        testing::internal::CaptureStdout();
        EXPECT_EQ(Control::step("GET-NEXT-QUEST-LEVEL"), "MAIN-MENU");
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(log.empty()) << puzzle;   // nothing changes, nothing is saved
        // The message names the level that was asked for, 192 + 1, and not the current one.
        EXPECT_NE(out.find("193"), std::string::npos);
    }
    log.clear();
    quest.nr = 200;
    testing::internal::CaptureStdout();
    // A restart checks the current number itself, 200 here, and not the one after it.
    EXPECT_EQ(Control::step("RESTART-LEVEL"), "MAIN-MENU");
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlTest, RestartReloadsTheSameLevel) {
    quest.nr = 42;
    EXPECT_EQ(Control::step("RESTART-LEVEL"), "MAIN-GAME");
    // Neither a type nor a save appears: a restart changes nothing that has to be recorded.
    EXPECT_EQ(log, (Log{"load42", "setLevel", "setStartData"}));
    EXPECT_EQ(quest.nr, 42);
}

TEST_F(ControlTest, NextStageIsTheProfilesAnswerSavedWithIt) {
    for (std::string answer : {"GALERIA", "STORY"}) {
        log.clear();
        quest.nextStage = answer;
        EXPECT_EQ(Control::step("GET-NEXT-STAGE"), answer);
        // The stage is asked for before the save, so whatever the profile changes while answering
        // is saved too.
        EXPECT_EQ(log, (Log{"getNextStage", "save"}));
    }
}

TEST_F(ControlTest, AnUnknownStatePrintsOneLineAndGoesToTheMenu) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Control::step("FROM-A-BROKEN-STORY-FILE"), "MAIN-MENU");
    const std::string out = testing::internal::GetCapturedStdout();
    // Counting line ends keeps the message to a single line, and the next check makes sure it
    // names the state that was not recognised.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_NE(out.find("FROM-A-BROKEN-STORY-FILE"), std::string::npos);
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlTest, WithoutProfilesEveryQuestStepGoesBackToTheMenu) {
    // These steps all need the quest, so each must notice the null pointer, print something and
    // return to the menu without calling a screen.
    Control::quest = nullptr;
    for (std::string s : {"NEW-QUEST", "RESUME-QUEST", "GET-NEXT-QUEST-LEVEL", "GET-NEXT-STAGE",
                          "RESTART-LEVEL"}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(Control::step(s), "MAIN-MENU") << s;
        EXPECT_FALSE(testing::internal::GetCapturedStdout().empty()) << s;
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlTest, MissingScreensRunThePlaceholderWithTheirState) {
    Control::screens.mainGame = nullptr;
    Control::screens.story = nullptr;
    Control::screens.galeria = nullptr;
    Control::screens.endOfGame = nullptr;
    EXPECT_EQ(Control::step("MAIN-GAME"), "MAIN-MENU");
    // The story's placeholder gets the story number added to its state, so level 1 gives
    // "STORY-1".
    quest.nr = 1;
    EXPECT_EQ(Control::step("STORY"), "MAIN-MENU");
    quest.nr = 191;
    Control::step("GET-NEXT-QUEST-LEVEL");
    EXPECT_EQ(log, (Log{"placeholder MAIN-GAME", "placeholder STORY-1", "type=MAIN-GAME", "nr=192", "endQuest",
                        "placeholder END-OF-GAME"}));
}

TEST_F(ControlTest, MainLoopWalksAQuestAndEndsOnEnd) {
    scriptQuestWalk();
    Control::start();
    log.clear();
    EXPECT_EQ(Control::mainLoop(), 0);
    EXPECT_EQ(log, (Log{"mainMenu", "type=STORY", "startNew", "story1", "mainGame", "type=PUZZLE", "nr=2", "load2",
                        "setLevel", "setStartData", "save", "puzzle", "ubieranie", "getNextStage", "save",
                        "galeria0", "ubieranie", "mainMenu"}));
    // The state stays as the menu returned it, in lower case; the loop compares it without
    // changing it.
    EXPECT_EQ(Control::where, "end");
}

// Below 10 frames a second a frame that says "wait" comes before each
// change of screen, once for quest steps in a row; at full speed none.
TEST_F(ControlTest, OnASlowComputerAWaitFrameComesBeforeEachChangeOfScreen) {
    const Log walk{"mainMenu", "type=STORY", "startNew", "story1", "mainGame", "type=PUZZLE", "nr=2", "load2",
                   "setLevel", "setStartData", "save", "puzzle", "ubieranie", "getNextStage", "save",
                   "galeria0", "ubieranie", "mainMenu"};
    // A quest step and the screen it leads to share one wait: NEW-QUEST and STORY have a single
    // "wait" before "type=STORY", and none comes between "startNew" and "story1".
    const Log slowWalk{"wait", "mainMenu", "wait", "type=STORY", "startNew", "story1", "wait", "mainGame",
                       "wait", "type=PUZZLE", "nr=2", "load2", "setLevel", "setStartData", "save", "puzzle",
                       "wait", "ubieranie", "wait", "getNextStage", "save", "galeria0", "wait", "ubieranie",
                       "wait", "mainMenu"};
    // 100 ms is exactly 10 frames a second and still counts as full speed; 101 ms is just below it
    // and brings the waits.
    for (int frameMs : {16, 100, 101, 400}) {
        SCOPED_TRACE(frameMs);
        // Puts the plain fakes back for each frame length, or the wrappers below would wrap those
        // of the pass before and show extra frames. The log and the scripts are not reset here;
        // that is done further down.
        SetUp();
        // Each screen shows one frame of that length.
        auto shown = [frameMs] {
            // The clock has to move before deltaUpdate, so that the frame is measured as frameMs
            // long.
            plat::headless::advanceClock(frameMs);
            deltaUpdate();
            plat::flip();
        };
        auto& s = Control::screens;
        for (auto* f : {&s.mainMenu, &s.mainGame, &s.ubieranie, &s.puzzleGame})
            *f = [was = *f, shown] {
                // was is a copy of the plain fake, taken before the slot is overwritten; calling
                // through the slot instead would make the wrapper call itself without end.
                const std::string r = was();
                shown();
                return r;
            };
        for (auto* f : {&s.story, &s.galeria})
            *f = [was = *f, shown](int n) {
                const std::string r = was(n);
                shown();
                return r;
            };
        // Shows a frame but leaves the headless clock alone, so the wait adds no time of its own.
        s.wait = [this] {
            log.push_back("wait");
            plat::flip();
        };
        scriptQuestWalk();
        Control::start();
        shown();   // the loading's last frames
        shown();
        log.clear();
        EXPECT_EQ(Control::mainLoop(), 0);
        EXPECT_EQ(log, frameMs > 100 ? slowWalk : walk);
    }
}

TEST_F(ControlTest, MainLoopLeavesAtOnceOnEnd) {
    // Set without start(), so the loop has to check for the end before its first step; otherwise a
    // call would show up in the log.
    Control::where = "END";
    EXPECT_EQ(Control::mainLoop(), 0);
    EXPECT_TRUE(log.empty());
}

}  // namespace
