// Quest level 1 of the game's own catalogues played through the game screen
// by a player that aims its swaps at the breakable floors, to a win within
// its time; the quest step then
// binds level 2 and returns to the game screen.
#include "game_fixture.h"

#include "app/control.h"
#include "app/frame.h"
#include "app/startup.h"
#include "board/levelmanager.h"
#include "core/ownfiles.h"
#include "core/txtfile.h"
#include "game/util.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>

class QuestTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        mainGame.setup();   // the game's catalogues, pictures and texts
        setupPowerUps();
        levelManager.setup();
        Control::quest = &profileQuestHost;
        prof().gameMode = "TIMED";
        prof().nrLevelu = 1;
    }
    void TearDown() override {
        Control::quest = nullptr;
        GameTest::TearDown();
    }
    // The engine's hint, steered toward the breakable floors: of the swaps
    // that match, the one whose lines cover the most breakable cells.
    std::pair<TTileRef, TTileRef> chooseSwap() {
        auto& g = eng();
        std::pair<TTileRef, TTileRef> best;
        int bestValue = 0;
        auto value = [&](const TTileRef& t) {
            auto l = g.getMatchedChipsSwap(t);
            if (!l || l->size() < 3) return 0;
            int v = int(l->size());
            for (auto& ch : *l)
                if (auto ct = ch->tile.lock(); ct && ct->td && ct->td->id > 1) v += 100;
            return v;
        };
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    auto a = g.cell(r, c), b = g.cell(r + dr, c + dc);
                    if (!a || !b || !a->chip || !b->chip || a->chain || b->chain) continue;
                    if (!a->td || !b->td || a->td->id == 0 || b->td->id == 0) continue;
                    g._swapForMoment(a, b);
                    const int v = value(a) + value(b);
                    g._swapForMoment(b, a);
                    if (v > bestValue) bestValue = v, best = {a, b};
                }
        return best;
    }
    bool step() {
        plat::headless::advanceClock(17);
        return mainGame.frame();
    }
};

TEST_F(QuestTest, LevelOnePlaysToAWinAndTheQuestMovesOnToLevelTwo) {
    ASSERT_EQ(Control::prepareQuestLevel(), 0);
    auto level1 = mainGame.level;
    ASSERT_TRUE(level1);
    ASSERT_EQ(eng().matchType, 0);   // level 1 is a swap level
    mainGame.prepare();
    auto& g = eng();
    int moves = 0;
    bool done = false;
    for (int f = 0; f < 60000 && !done; ++f) {
        if (mainGame.state == "NORMAL" && g._nothingIsHappening() && level1->czas > 0) {
            auto [t1, t2] = chooseSwap();
            if (t1 && t2) {
                mouseOn(t1);
                plat::headless::pressMouse(1);
                step();
                mouseOn(t2);
                step();
                plat::headless::releaseMouse(1);
                ++moves;
            }
        }
        done = step();
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(mainGame.wynik, "GET-NEXT-QUEST-LEVEL");
    EXPECT_EQ(calls, std::vector<std::string>{"win"});
    EXPECT_EQ(logs, std::vector<int>{1});
    EXPECT_GT(level1->czas, 0);
    EXPECT_GT(level1->score, 0);
    EXPECT_GT(moves, 0);
    mainGame.finish();
    EXPECT_EQ(Control::step(mainGame.wynik), "MAIN-GAME");
    EXPECT_EQ(prof().nrLevelu, 2);
    EXPECT_NE(mainGame.level, level1);
    EXPECT_EQ(mainGame.state, "BEGIN");
    EXPECT_EQ(mainGame.levelTime, 0);
}

TEST_F(QuestTest, ALevelLostOnTimeResumesFromTheCatalogue) {
    ASSERT_EQ(Control::prepareQuestLevel(), 0);
    auto lost = mainGame.level;
    const int allowed = lost->czas;
    ASSERT_GT(allowed, 1);
    lost->czas = 1;
    mainGame.prepare();
    bool done = false;
    for (int f = 0; f < 3000 && !done; ++f) done = step();
    ASSERT_TRUE(done);
    ASSERT_EQ(mainGame.wynik, "MAIN-MENU");
    EXPECT_EQ(lost->czas, 0);
    mainGame.finish();
    ASSERT_TRUE(prof().questLevel);
    EXPECT_NE(prof().questLevel, lost);
    EXPECT_EQ(prof().questLevel->czas, allowed);
    EXPECT_EQ(mainGame.level, prof().questLevel);
    EXPECT_EQ(mainGame.levelTime, 0);
}

namespace {

enum class Moment { WonScreen, AfterOk, QuestStep, NextBound, NextFirstFrame };
enum class Cause { Error, Signal, CloseBox };
enum class NextFails { Never, Once, Always };   // the reads of level 6's file

const char* name(Moment m) {
    const char* names[] = {"on the won screen", "after its OK", "in the quest step",
                           "with the next level bound", "on the next level's first frame"};
    return names[int(m)];
}
const char* name(Cause c) {
    const char* names[] = {"a file that cannot be read", "SIGTERM", "the close box"};
    return names[int(c)];
}

}  // namespace

// The game ended at each moment from level 5's won screen to level 6's first
// frame, by a game file that cannot be read (level 6's own among them), a
// signal or the close box, as the exit saves: level 5 is credited once, as
// level 5, and the next start brings level 6 (after level 5's jigsaw).
TEST_F(QuestTest, AnExitBetweenAWonScreenAndTheNextLevelCreditsTheWinOnceAndTheNextLevelComes) {
    const struct {
        Moment at;
        Cause by;
        NextFails next;
    } rows[] = {
        {Moment::WonScreen, Cause::Error, NextFails::Never},
        {Moment::WonScreen, Cause::Signal, NextFails::Never},
        {Moment::WonScreen, Cause::CloseBox, NextFails::Never},
        {Moment::WonScreen, Cause::CloseBox, NextFails::Always},
        {Moment::AfterOk, Cause::Error, NextFails::Never},
        {Moment::AfterOk, Cause::Signal, NextFails::Never},
        {Moment::AfterOk, Cause::Signal, NextFails::Always},
        {Moment::QuestStep, Cause::Error, NextFails::Once},
        {Moment::QuestStep, Cause::Error, NextFails::Always},
        {Moment::NextBound, Cause::Error, NextFails::Never},
        {Moment::NextBound, Cause::Signal, NextFails::Never},
        {Moment::NextFirstFrame, Cause::Error, NextFails::Never},
        {Moment::NextFirstFrame, Cause::Signal, NextFails::Never},
        {Moment::NextFirstFrame, Cause::CloseBox, NextFails::Never},
    };
    const std::string broken = (tmp / "broken.txt").string();
    std::ofstream(broken) << "x\n";
    const std::string shownFile = (tmp / "shown").string();
    for (const auto& row : rows) {
        const bool keptWon = row.next == NextFails::Always;
        SCOPED_TRACE(std::string("ended ") + name(row.at) + " by " + name(row.by) +
                     (keptWon ? ", level 6 unreadable" : ""));
        auto p = std::make_shared<TProfile>();
        p->name = "Tester";
        p->gameMode = "RELAXED";
        p->nrLevelu = 5;
        p->creditedLevel = 4;
        p->score = 10000;
        profileManager.profile = p;
        std::filesystem::remove_all(p->folder());
        std::filesystem::remove(shownFile);

        const auto run = [&] {
            // The exit's saves, as the program's exit hook makes them.
            profilesLoaded = 1;
            startupHooks.saveProfiles = [] { profileManager.profile->save(); };
            plat::onExit([] { ende(); });
            int level6Reads = 0;
            plat::savetest::readFault = [&](const std::string& path) {
                if (path == broken) return EIO;
                if (plat::stripDir(path) != "level006.lvl") return 0;
                ++level6Reads;
                return row.next == NextFails::Always || (row.next == NextFails::Once && level6Reads == 1) ? EIO : 0;
            };
            // The won screen's credit, and its save before it takes a click.
            mainGameLinks().winScreen = [shownFile] {
                auto& pr = *profileManager.profile;
                if (!pr.winCredited()) {
                    pr.score += mainGame.level->score;
                    pr.creditedLevel = pr.nrLevelu;
                    pr.save();
                }
                std::ofstream(shownFile) << pr.score;
                return std::string();
            };
            mainGameLinks().creditWin = [] { profileManager.profile->score += mainGame.level->score; };
            const auto end = [&] {
                if (row.by == Cause::Error) loadTxtFile2(broken);
                if (row.by == Cause::Signal) {
                    plat::trapEndSignals();
                    std::raise(SIGTERM);
                    plat::pollSystem();
                }
                plat::headless::requestQuit();
                if (row.at == Moment::WonScreen) _updateSystem(0);   // the won screen's frame
                else step();
                std::_Exit(99);   // not ended
            };

            if (Control::prepareQuestLevel() != 0) std::_Exit(98);
            // Level 5 played down to its last move: nothing left to break.
            for (auto& t : mainGame.level->tile) {
                if (!t) continue;
                if (game::tileKind(t) > 1) t->td = eng().getTileData(1);
                if (game::isPuzzle(t->chip)) t->setChip(createChip(eng().getChipData(3)));
            }
            mainGame.level->score = 2135;
            mainGame.prepare();
            if (!until("NEXT-LEVEL")) std::_Exit(97);
            if (row.at == Moment::WonScreen) end();
            while (!step()) {
            }
            mainGame.finish();
            if (row.at == Moment::AfterOk) end();
            Control::step(mainGame.wynik);   // a failed read of level 6 ends the program here
            if (row.at == Moment::QuestStep) std::_Exit(96);
            if (row.at == Moment::NextBound) end();
            mainGame.prepare();
            step();
            end();
        };
        EXPECT_EXIT(run(), testing::ExitedWithCode(row.by == Cause::Error ? 255 : 0),
                    row.by == Cause::Error ? "The game cannot read one of its own files" : "");

        int shown = 0;
        std::ifstream(shownFile) >> shown;
        ASSERT_GT(shown, 10000);
        auto saved = loadProfile(p->folder() + "/profile.dat");
        EXPECT_EQ(saved->score, shown);
        EXPECT_EQ(saved->creditedLevel, 5);
        // Level 6's board unreadable at the exit: level 5's won board stays, to move on from.
        // Ended on a game file, the exit writes nothing: before the step to level 6
        // had saved, the won screen's save stands, and the next start moves on from it.
        const bool stepSaved = row.at == Moment::NextBound || row.at == Moment::NextFirstFrame;
        EXPECT_EQ(saved->nrLevelu, keptWon || (row.by == Cause::Error && !stepSaved) ? 5 : 6);

        // The next start.
        profileManager.profile = saved;
        std::string where = Control::RESUME_Quest();
        if (where == "MAIN-GAME" && mainGame.goalMet()) where = Control::step(mainGame.mainLoop());
        EXPECT_EQ(where, row.at == Moment::NextFirstFrame ? "MAIN-GAME" : "PUZZLE");
        EXPECT_EQ(prof().nrLevelu, 6);
        EXPECT_FALSE(mainGame.goalMet());
        EXPECT_EQ(prof().score, shown);
        EXPECT_EQ(prof().creditedLevel, 5);
    }
}

// A new quest begun over one under way, its first level's file failing (a
// read error, or missing from the disk), and a restart of the level under
// way, its file missing: the game tells it and ends, and the quest under way
// stays on disk as it was, nothing of it reset.
TEST_F(QuestTest, AStepWhoseLevelFileCannotBeReadIsToldAndLeavesTheQuestOnDiskAsItWas) {
    const struct {
        const char* step;
        const char* file;
        bool missing;
    } rows[] = {
        {"NEW-QUEST", "level001.lvl", false},
        {"NEW-QUEST", "level001.lvl", true},
        {"RESTART-LEVEL", "level009.lvl", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.step) + ", " + row.file + (row.missing ? " missing" : " failing"));
        auto p = std::make_shared<TProfile>();
        p->name = "Tester";
        p->gameMode = "RELAXED";
        profileManager.profile = p;
        std::filesystem::remove_all(p->folder());
        p->nrLevelu = 9;
        p->nrStageu = 2;
        ASSERT_EQ(Control::prepareQuestLevel(), 0);
        p->score = 5000;
        p->gameType = "MAIN-GAME";
        ASSERT_TRUE(p->save());
        const auto onDisk = [&] {
            std::ifstream in(p->folder() + "/profile.dat");
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string before = onDisk();
        const auto run = [&] {
            profilesLoaded = 1;
            startupHooks.saveProfiles = [] { profileManager.profile->save(); };
            plat::onExit([] { ende(); });
            const std::string file = row.file;
            if (row.missing) plat::savetest::gone = [file](const std::string& path) { return plat::stripDir(path) == file; };
            else plat::savetest::readFault = [file](const std::string& path) { return plat::stripDir(path) == file ? EIO : 0; };
            Control::step(row.step);
            std::_Exit(99);   // not ended
        };
        EXPECT_EXIT(run(), testing::ExitedWithCode(255),
                    "The game cannot read one of its own files \\(" + std::string(row.file) + "\\)");
        EXPECT_EQ(onDisk(), before);
    }
}

// The quest's end: level 190 won, the next start resumes on dog 20's stage.
// Its board is bound only to stand behind that screen, so its background
// failing to read (a read error) tells nothing there; played, the level
// tells it once, in the game's words naming the picture.
TEST_F(QuestTest, AnUnreadableBackgroundIsToldWhenItsLevelIsPlayedNotWhereItIsOnlyBound) {
    backGroundsList.clear();
    LoadBackGrounds();
    prof().nrLevelu = 190;
    const std::string lvlFile = questLevelFile(190);
    ASSERT_FALSE(lvlFile.empty());
    const TLevelRef won = loadLevel(lvlFile, &eng());
    ASSERT_TRUE(won && won->backGround);
    const std::string picture = won->backGround->url;
    plat::savetest::readFault = [picture](const std::string& p) {
        return plat::stripDir(p) == plat::stripDir(picture) ? EIO : 0;
    };
    backgroundUnreadableTold = false;
    const size_t before = plat::headless::messages().size();
    prof().questLevel = won;
    prof().gameType = "UBIERANIE";
    testing::internal::CaptureStdout();
    EXPECT_EQ(Control::RESUME_Quest(), "UBIERANIE");
    EXPECT_EQ(mainGame.level, won);
    EXPECT_FALSE(won->backImg);
    EXPECT_EQ(plat::headless::messages().size(), before);

    for (int visit = 0; visit < 2; ++visit) mainGame.prepare();
    testing::internal::GetCapturedStdout();
    plat::savetest::readFault = nullptr;
    ASSERT_EQ(plat::headless::messages().size(), before + 1);
    EXPECT_EQ(plat::headless::messages().back(), ownPictureUnreadableText(picture));
    EXPECT_EQ(plat::headless::messages().back().find('/'), std::string::npos);
    backGroundsList.clear();
}

namespace {

// Every file under a folder and its bytes.
using Files = std::map<std::string, std::string>;
Files folderBytes(const std::filesystem::path& dir) {
    Files out;
    if (!std::filesystem::exists(dir)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[std::filesystem::relative(e.path(), dir).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// The names of the files made, changed or gone between two looks.
std::vector<std::string> changedFiles(const Files& before, const Files& after) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : after)
        if (auto b = before.find(name); b == before.end() || b->second != bytes) out.push_back(name);
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) out.push_back(name);
    return out;
}

// The level's sizes moved by `by` rows and columns, its grid as it was.
std::string withDims(const std::string& level, int by) {
    const size_t at = level.find("dims = ") + 7;
    const size_t end = level.find('\n', at);
    int rows = 0, cols = 0;
    std::sscanf(level.substr(at, end - at).c_str(), "%d, %d", &rows, &cols);
    return level.substr(0, at) + std::to_string(rows + by) + ", " + std::to_string(cols + by) + level.substr(end);
}

// The level with every floor plain and every jigsaw piece (kind 10) a plain
// chip: won before a move.
std::string withoutGoal(const std::string& level) {
    const auto inGroup = [&](std::string text, const std::string& group, const std::regex& from, const char* to) {
        const size_t at = text.find(group + " {"), end = text.find('}', at);
        return text.substr(0, at) + std::regex_replace(text.substr(at, end - at), from, to) + text.substr(end);
    };
    const std::string plain = inGroup(level, "tiles", std::regex("\\b([2-9]|[1-9][0-9]+)\\b"), "1");
    return inGroup(plain, "chips", std::regex("\\b10\\b"), "1");
}

// The level with one number of `key` in `group` spoiled: its `token`-th
// number (from 0, across the line's values) replaced by `to`, or with `to`
// put after it when `after` is set.
std::string spoiled(const std::string& level, const std::string& group, const std::string& key, int token,
                    const std::string& to, bool after) {
    const size_t in = level.find("\t" + group + " {");
    const size_t line = level.find("\t" + key + " = ", in) + key.size() + 4;
    const size_t end = level.find('\n', line);
    const auto sep = [&](size_t at) { return std::string(" ,\"").find(level[at]) != std::string::npos; };
    size_t at = line;
    for (int k = 0;; ++k) {
        while (at < end && sep(at)) ++at;
        size_t stop = at;
        while (stop < end && !sep(stop)) ++stop;
        if (at >= end) return level;   // no such number: left whole, which the caller's check tells
        if (k == token) return level.substr(0, after ? stop : at) + to + level.substr(stop);
        at = stop;
    }
}

// A level of rows x cols breakable floors holding chips of kinds 3 and 4.
std::string breakableLevel(int rows, int cols) {
    std::string tiles, chips, chain;
    for (int r = 0; r < rows; ++r) {
        std::string t, c, z;
        for (int k = 0; k < cols; ++k) {
            t += (k ? " " : "") + std::string("2");
            c += (k ? " " : "") + std::string((r + k) % 2 ? "3" : "4");
            z += (k ? " " : "") + std::string("0");
        }
        const std::string row = "\t\trow" + std::to_string(r) + " = \"";
        tiles += row + t + "\"\n";
        chips += row + c + "\"\n";
        chain += row + z + "\"\n";
    }
    return "level {\n\tdata {\n\t\tdims = " + std::to_string(rows) + ", " + std::to_string(cols) +
           "\n\t\ttime = 200, 200\n\t\tmatchType = \"SWAP\"\n\t\tavailableChips = \"3 4 5\"\n\t}\n\ttiles {\n" +
           tiles + "\t}\n\tchips {\n" + chips + "\t}\n\tchain {\n" + chain + "\t}\n}\n";
}

}  // namespace

// A quest level damaged as a disk or a careless edit leaves it, reached by
// the step after a won level, by a start that resumes that won board, by
// Restart on the stored board's own level, by a new quest and by a start
// whose stored board is lost: it is told by name and the game ends, no level
// credited, the family's files as they were. One the quest will not play (a
// chip of no kind, nothing to win, a board larger than the screen) is told
// as a level that cannot be played, not as a failing disk.
TEST_F(QuestTest, ADamagedQuestLevelIsToldByNameAndNeverPlayedNorCredited) {
    const struct {
        const char* damage;
        std::string (*make)(const std::string& shipped);
        bool unplayable = false;
    } damages[] = {
        {"emptied", [](const std::string&) { return std::string(); }},
        {"cut at half", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"a row's closing quote lost",
         [](const std::string& s) {
             const size_t row = s.find("row0 = \"", s.find("tiles {")) + 8;
             return s.substr(0, s.find('"', row)) + s.substr(s.find('"', row) + 1);
         }},
        {"a row one cell short",
         [](const std::string& s) {
             const size_t row = s.find("row0 = \"", s.find("tiles {")) + 8;
             return s.substr(0, row) + s.substr(s.find(' ', row) + 1);
         }},
        {"a chip kind that does not exist",
         [](const std::string& s) {
             // The first chip on the board becomes kind 99.
             for (size_t at = s.find("row0 = \"", s.find("chips {")) + 8;; ++at) {
                 const bool tokenStart = s[at - 1] == ' ' || s[at - 1] == '"';
                 if (tokenStart && s[at] >= '1' && s[at] <= '9')
                     return s.substr(0, at) + "99" + s.substr(s.find_first_of(" \"", at));
             }
         },
         true},
        {"sizes larger than the rows", [](const std::string& s) { return withDims(s, 2); }},
        {"sizes smaller than the rows", [](const std::string& s) { return withDims(s, -1); }},
        {"nothing to break and no piece", withoutGoal, true},
        {"a board taller than the screen shows", [](const std::string&) { return breakableLevel(12, 5); }, true},
        {"a board wider than the screen shows", [](const std::string&) { return breakableLevel(5, 14); }, true},
        // One byte changed where the level reader reads a number.
        {"a floor a letter", [](const std::string& s) { return spoiled(s, "tiles", "row2", 2, "g", false); }},
        {"a chip a letter", [](const std::string& s) { return spoiled(s, "chips", "row1", 1, "f", false); }},
        {"a chain a letter", [](const std::string& s) { return spoiled(s, "chain", "row0", 3, "x", false); }},
        {"a letter after a chain's digit",
         [](const std::string& s) { return spoiled(s, "chain", "row2", 0, "q", true); }},
        {"the size", [](const std::string& s) { return spoiled(s, "data", "dims", 1, "x", true); }},
        {"the time", [](const std::string& s) { return spoiled(s, "data", "time", 0, ".5", true); }},
        {"the score", [](const std::string& s) { return spoiled(s, "data", "score", 0, "O", false); }},
        {"the count to collect", [](const std::string& s) { return spoiled(s, "data", "collect", 0, "o", true); }},
        {"the floor count", [](const std::string& s) { return spoiled(s, "data", "tilesCount", 0, "-", true); }},
        {"the background", [](const std::string& s) { return spoiled(s, "data", "backGround", 0, "l", false); }},
        {"the jigsaw flag", [](const std::string& s) { return spoiled(s, "data", "saPuzzle", 0, "I", false); }},
        {"the pieces", [](const std::string& s) { return spoiled(s, "data", "puzzles", 0, "q", true); }},
        {"a chip kind", [](const std::string& s) { return spoiled(s, "data", "availableChips", 1, "z", true); }},
        {"a bonus kind", [](const std::string& s) { return spoiled(s, "data", "availableBonus", 0, "1O1", false); }},
        {"the creator count", [](const std::string& s) { return spoiled(s, "chipCreators", "i", 0, "s", true); }},
        {"a creator's place", [](const std::string& s) { return spoiled(s, "chipCreators", "cc1", 1, "o", false); }},
        {"a frame piece", [](const std::string& s) { return spoiled(s, "frame", "row0", 0, "a", true); }},
    };
    const struct {
        const char* reach;
        int level;   // the number the player is on
        int damaged; // the quest level whose file is damaged
        const char* step;
    } reaches[] = {
        {"the next level after level 5's won screen", 5, 6, "GET-NEXT-QUEST-LEVEL"},
        {"a start resuming level 5's won board", 5, 6, "RESUME-QUEST"},
        {"Restart from the in-game menu, on the stored board's own level", 6, 6, "RESTART-LEVEL"},
        {"a new quest", 6, 1, "NEW-QUEST"},
        {"a start whose stored board is lost, so its level is laid out from its file", 6, 6, "START"},
    };
    const auto shippedBytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const auto& d : damages)
        for (const auto& r : reaches) {
            SCOPED_TRACE(std::string(r.reach) + ", its level " + d.damage);
            auto entry = levelManager.getQuestLevelData(r.damaged);
            ASSERT_TRUE(entry);
            const std::string shippedFile = entry->url;
            const std::string name = plat::stripDir(shippedFile);
            const std::string shipped = shippedBytes(shippedFile);
            ASSERT_FALSE(shipped.empty());
            const std::string damagedText = d.make(shipped);
            ASSERT_NE(damagedText, shipped);

            auto p = std::make_shared<TProfile>();
            p->name = "Tester";
            p->gameMode = "RELAXED";
            profileManager.profile = p;
            std::filesystem::remove_all(p->folder());
            p->nrLevelu = r.level;
            p->creditedLevel = r.level - 1;
            ASSERT_EQ(Control::prepareQuestLevel(), 0);
            p->score = 5000;
            p->gameType = "MAIN-GAME";
            if (r.level == 5) {
                // Level 5 won (every floor broken, every piece down),
                // credited and saved by its won screen before its OK.
                const std::filesystem::path won = tmp / "won.lvl";
                std::ofstream(won, std::ios::binary) << withoutGoal(shippedBytes(levelManager.getQuestLevelData(5)->url));
                p->questLevel = loadLevel(won.string(), &eng());
                ASSERT_TRUE(p->questLevel);
                mainGame.setLevel(p->questLevel);
                ASSERT_TRUE(mainGame.goalMet());
                p->score += 2135;
                p->creditedLevel = 5;
                mainGame.levelTime = 42;   // stored with the time it was won in
            }
            ASSERT_TRUE(p->save());
            if (std::string(r.step) == "START")
                for (const char* f : {"/questlevel.lvl", "/questlevel.lvl.bak"}) std::filesystem::remove(p->folder() + f);
            const auto before = folderBytes(tmp / "user");

            const std::filesystem::path copy = tmp / "quest" / name;
            std::filesystem::create_directories(copy.parent_path());
            std::ofstream(copy, std::ios::binary) << damagedText;
            entry->url = copy.string();
            const auto run = [&] {
                profilesLoaded = 1;
                startupHooks.saveProfiles = [] { profileManager.profile->save(); };
                plat::onExit([] { ende(); });
                if (std::string(r.step) == "RESTART-LEVEL") {
                    // Chosen in the in-game menu, in play; leaving the
                    // game screen saves the players.
                    profileManager.listLoaded = true;
                    menuAnswer = "RESTART";
                    mainGame.prepare();
                    mainGame.setState("NORMAL");
                    mainGame.levelTime = 42;   // played a while
                    mainGame.goMENU();
                    while (!step()) {
                    }
                    mainGame.finish();
                    Control::step(mainGame.wynik);
                } else if (std::string(r.step) == "START") {
                    loadProfile(p->folder() + "/profile.dat");
                } else if (std::string(r.step) == "RESUME-QUEST") {
                    // A start: nothing bound, no time played yet.
                    mainGame.level = nullptr;
                    mainGame.levelTime = 0;
                    Control::step(Control::step(Control::step(r.step)));
                } else {
                    Control::step(r.step);
                }
                std::_Exit(99);   // not ended
            };
            EXPECT_EXIT(run(), testing::ExitedWithCode(255),
                        d.unplayable ? "One of the game's levels \\(" + name + "\\) cannot be played"
                                     : "The game cannot read one of its own files \\(" + name + "\\)");
            entry->url = shippedFile;
            EXPECT_EQ(changedFiles(before, folderBytes(tmp / "user")), std::vector<std::string>{});
        }
}

// A quest level whose blanks are not the writer's (none or two around "=",
// tabs, numbers aligned by hand) plays as the level the writer wrote, reached
// by the next level after a won screen and by a start whose stored board is
// lost; the board stored for the player reads the same.
TEST_F(QuestTest, AQuestLevelWithOtherBlanksPlaysAsTheWritersOne) {
    auto entry = levelManager.getQuestLevelData(6);
    ASSERT_TRUE(entry);
    const std::string shippedFile = entry->url;
    std::ifstream in(shippedFile, std::ios::binary);
    const std::string shipped(std::istreambuf_iterator<char>(in), {});
    std::string hand = std::regex_replace(shipped, std::regex(" = \""), "=  \"");
    hand = std::regex_replace(hand, std::regex("(dims|time|score) = "), "$1 =\t");
    hand = std::regex_replace(hand, std::regex("matchType=  "), "matchType =");
    hand = std::regex_replace(hand, std::regex("\"1 "), "\" 1\t");
    hand = std::regex_replace(hand, std::regex(" 2 "), "  2  ");
    hand = std::regex_replace(hand, std::regex(", "), " ,");
    ASSERT_NE(hand, shipped);
    const std::filesystem::path copy = tmp / "quest" / plat::stripDir(shippedFile);
    std::filesystem::create_directories(copy.parent_path());
    std::ofstream(copy, std::ios::binary) << hand;

    // What the game plays of a level: its kind, size, clock and every cell.
    const auto played = [](const TLevel& l) {
        std::string out = l.matchType + " " + std::to_string(l.rows) + "x" + std::to_string(l.cols) + " " +
                          std::to_string(l.czas) + "/" + std::to_string(l.maxCzas) + " kinds";
        for (const auto& k : l.availableChips) out += " " + std::to_string(k->id);
        for (const auto& k : l.availableBonus) out += " " + std::to_string(k->id);
        for (const auto& t : l.tile)
            out += " " + std::to_string(t->tileId()) + ":" + std::to_string(t->chip ? t->chip->cd->id : 0) + ":" +
                   std::to_string(t->chain) + ":" + std::to_string(t->creator);
        return out;
    };
    const TLevelRef writers = loadLevel(shippedFile, &eng());
    ASSERT_FALSE(writers->damaged);
    const std::string expected = played(*writers);

    for (const bool afterAWin : {true, false}) {
        SCOPED_TRACE(afterAWin ? "the next level after level 5's won screen" : "a start whose stored board is lost");
        auto p = std::make_shared<TProfile>();
        p->name = "Tester";
        p->gameMode = "RELAXED";
        profileManager.profile = p;
        std::filesystem::remove_all(p->folder());
        p->nrLevelu = afterAWin ? 5 : 6;
        p->creditedLevel = p->nrLevelu - 1;
        ASSERT_EQ(Control::prepareQuestLevel(), 0);
        p->gameType = "MAIN-GAME";
        if (afterAWin) p->creditedLevel = 5;
        ASSERT_TRUE(p->save());
        entry->url = copy.string();
        testing::internal::CaptureStdout();
        TLevelRef level;
        if (afterAWin) {
            profilesLoaded = 1;
            Control::step("GET-NEXT-QUEST-LEVEL");
            level = prof().questLevel;
        } else {
            for (const char* f : {"/questlevel.lvl", "/questlevel.lvl.bak"}) std::filesystem::remove(p->folder() + f);
            level = loadProfile(p->folder() + "/profile.dat")->questLevel;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        entry->url = shippedFile;
        EXPECT_EQ(out.find("damaged"), std::string::npos) << out;
        ASSERT_TRUE(level);
        EXPECT_EQ(played(*level), expected);
        if (afterAWin) {
            const TLevelRef stored = loadLevel(p->folder() + "/questlevel.lvl", &eng());
            EXPECT_FALSE(stored->damaged) << stored->damage;
            EXPECT_EQ(played(*stored), expected);
        }
    }
}

// The words for a level that cannot be played blame no disk and name no folder.
TEST(UnplayableLevelWords, NameTheLevelAndBlameNoDisk) {
    const std::string text = ownLevelUnplayableText("/somewhere/levels/quest/level006.lvl");
    EXPECT_NE(text.find("(level006.lvl) cannot be played"), std::string::npos) << text;
    for (const char* word : {"disk", "install", "/"}) EXPECT_EQ(text.find(word), std::string::npos) << word;
}

// The largest board the judge lets the quest play shows whole, every cell
// clear of the panels in both modes (the clock's column in timed play); a row
// or a column more reaches under one of them or past the screen.
TEST_F(QuestTest, TheLargestBoardTheQuestPlaysShowsWholeBesideThePanels) {
    const auto hidden = [&](int rows, int cols) {
        auto level = createNewLevel(rows, cols, &eng());
        level->fillLevel(2);
        mainGame.setLevel(level);
        const float w = eng().settings->sizeX, h = eng().settings->sizeY;
        int under = 0;
        for (const char* mode : {"RELAXED", "TIMED"}) {
            prof().gameMode = mode;
            for (const auto& t : level->tile) {
                const float l = t->centreX() - w / 2, r = t->centreX() + w / 2;
                const float top = t->centreY() - h / 2, bottom = t->centreY() + h / 2;
                bool off = l < 0 || top < 0 || r > 1024 || bottom > 768;
                for (const auto& b : mainGame.hudBoxes())
                    off = off || (l < b.x + b.w && b.x < r && top < b.y + b.h && b.y < bottom);
                under += off ? 1 : 0;
            }
        }
        return under;
    };
    EXPECT_EQ(hidden(kQuestMaxRows, kQuestMaxCols), 0);
    EXPECT_GT(hidden(kQuestMaxRows + 1, kQuestMaxCols), 0);
    EXPECT_GT(hidden(kQuestMaxRows, kQuestMaxCols + 1), 0);
    // A flat board a little wider reaches under the power-up bar.
    EXPECT_GT(hidden(3, kQuestMaxCols + 2), 0);
    mainGame.setLevel(nullptr);
}

// The judge refuses no level the game ships.
TEST_F(QuestTest, EveryShippedQuestLevelIsPlayable) {
    int read = 0;
    for (int nr = 1; nr < Control::LAST_LEVEL; ++nr) {
        const std::string file = questLevelFile(nr);
        if (file.empty()) continue;
        ++read;
        auto level = loadLevel(file, &eng());
        ASSERT_TRUE(level) << file;
        EXPECT_EQ(questLevelFault(*level), "") << file;
    }
    EXPECT_EQ(read, Control::LAST_LEVEL - 1);
}

// A background that cannot be read, told as its level opens: the box comes
// over the game screen once it is drawn whole, never over the black it
// fades in from.
TEST_F(QuestTest, ABackgroundToldAsItsLevelOpensComesOverTheScreenDrawnWhole) {
    backGroundsList.clear();
    LoadBackGrounds();
    const TLevelRef first = loadLevel(questLevelFile(1), &eng());
    ASSERT_TRUE(first && first->backGround);
    const std::string picture = first->backGround->url;
    plat::savetest::readFault = [picture](const std::string& p) {
        return plat::stripDir(p) == plat::stripDir(picture) ? EIO : 0;
    };
    backgroundUnreadableTold = false;
    testing::internal::CaptureStdout();
    ASSERT_EQ(Control::prepareQuestLevel(), 0);
    const size_t before = plat::headless::messages().size();
    plat::screenBegins();   // as the flow begins every screen
    mainGame.prepare();
    // The frame on screen as the box came: drawn whole and taking input.
    bool underWhole = false;
    int frames = 0;
    plat::headless::onFlip([&] {
        ++frames;
        if (plat::headless::messages().size() == before) underWhole = mainGame.fade == 0 && mainGame.takesInput();
    });
    for (int f = 0; f < 600 && plat::headless::messages().size() == before; ++f) step();
    plat::headless::onFlip({});
    testing::internal::GetCapturedStdout();
    plat::savetest::readFault = nullptr;
    ASSERT_EQ(plat::headless::messages().size(), before + 1);
    EXPECT_EQ(plat::headless::messages().back(), ownPictureUnreadableText(picture));
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(underWhole);
    backGroundsList.clear();
}
