// Ending the game on the level-won screen, by the close box, a SIGTERM or the
// display going away: the
// next start's Play and continue bring the next level (or the jigsaw), and
// the score is the one the won screen showed, counted once. Pictures kept
// beside the test: e2e_won_screen.png, e2e_continued_after_level_<n>.png.
#include "game_run.h"

#include <cstdio>
#include <iostream>
#include <regex>

namespace {

class WonScreenRun : public GameRun {
protected:
    fs::path dir;   // the player's profile folder

    // Player "jo" in relaxed mode with 16200 points, resuming quest level nr
    // played down to one golden tile: the catalogue's board with every other
    // breakable floor plain and no jigsaw piece on it.
    void player(int nr) {
        dir = onlyPlayerJo();
        std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"jo\"\n\tnrLevelu = " << nr
                                           << "\n\tnrStage = 1\n\tscore = 16200\n\tgameType = \"MAIN-GAME\"\n"
                                              "\tgameMode = \"RELAXED\"\n\tquestLevel = 1\n}\n";
        char file[32];
        std::snprintf(file, sizeof file, "levels/quest/level%03d.lvl", nr);
        std::istringstream level(readFile(fs::path(BRINDLEMOOR_RUNTIME_DIR) / file));
        std::string out, block;
        bool golden = false;
        for (std::string line; std::getline(level, line);) {
            std::istringstream words(line);
            std::string first, second;
            words >> first >> second;
            if (second == "{") block = first;
            const size_t q = line.find('"');
            if (q != std::string::npos && (block == "tiles" || block == "chips")) {
                std::istringstream cells(line.substr(q + 1, line.rfind('"') - q - 1));
                std::string cellsOut;
                for (std::string c; cells >> c;) {
                    if (block == "tiles" && c != "0" && c != "1") {
                        c = golden ? "1" : "2";
                        golden = true;
                    }
                    if (block == "chips" && c == "10") c = "3";   // no piece to bring down
                    cellsOut += (cellsOut.empty() ? "" : " ") + c;
                }
                line = line.substr(0, q + 1) + cellsOut + "\"";
            }
            out += line + "\n";
        }
        ASSERT_TRUE(golden) << file;
        std::ofstream(dir / "questlevel.lvl") << out;
    }
    void openMenu() {
        start();
        waitForLine("Player button: Hi, jo!", 180s);
        waitForLine("Main menu ready", 60s);
    }
    // Each move the game prints, as two clicks, until level nr is won; then
    // the won screen's score.
    int winTheLevel(int nr) {
        const std::string won = "Level " + std::to_string(nr) + " won";
        playUntil(won);
        waitForLine("Won screen: level total ", 60s);
        std::smatch m;
        const std::string text = out();
        if (!std::regex_search(text, m, std::regex("Won screen: level total \\d+, score (\\d+),"))) return -1;
        return std::stoi(m[1]);
    }
    // Each move the game prints, as two clicks, until it prints `won`.
    void playUntil(const std::string& won) {
        size_t played = 0;
        const auto end = std::chrono::steady_clock::now() + 240s;
        while (out().find(won) == std::string::npos && std::chrono::steady_clock::now() < end) {
            std::vector<std::array<int, 4>> moves;
            std::istringstream lines(out());
            for (std::string l; std::getline(lines, l);) {
                std::array<int, 4> m{};
                if (std::sscanf(l.c_str(), "Move: %d %d %d %d", &m[0], &m[1], &m[2], &m[3]) == 4) moves.push_back(m);
            }
            if (moves.size() > played) {
                played = moves.size();
                clickAt(child, moves.back()[0], moves.back()[1]);
                std::this_thread::sleep_for(250ms);
                clickAt(child, moves.back()[2], moves.back()[3]);
            }
            std::this_thread::sleep_for(200ms);
            int status;
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                ADD_FAILURE() << "the game ended during play\n" << out();
                return;
            }
        }
        EXPECT_NE(out().find(won), std::string::npos) << played << " moves played\n" << out();
    }
    // Ends the game by a SIGTERM; its exit status.
    int terminate() {
        if (::kill(child, SIGTERM) != 0) return -1;
        int status = -1;
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end && ::waitpid(child, &status, WNOHANG) != child)
            std::this_thread::sleep_for(20ms);
        EXPECT_TRUE(WIFEXITED(status)) << "still running or killed; stderr:\n" << readFile(tmp / "stderr.txt");
        child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string saved() const { return readFile(dir / "profile.dat"); }
    enum class End { CloseBox, Sigterm, DisplayGone };
    // The whole check: win level nr, end on the won screen, start again,
    // continue; `next` is the line of the screen that must come.
    void endOnTheWonScreenAndContinue(int nr, End end, const std::string& next, const char* gameType) {
        const bool closeBox = end == End::CloseBox;
        player(nr);
        if (HasFatalFailure()) return;
        openMenu();
        if (HasFatalFailure()) return;
        continueQuestUntil("Game screen: level " + std::to_string(nr));
        if (HasFatalFailure()) return;
        const int shown = winTheLevel(nr);
        ASSERT_GT(shown, 16200) << out();
        std::this_thread::sleep_for(5000ms);   // only for the picture: the summary shown
        if (closeBox) {
            EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_won_screen.png"));
        }
        const int status = closeBox                ? endBy([&] { return closeWindowOf(child); }, "the close box")
                           : end == End::DisplayGone ? endBy([&] { return cutDisplayOf(child); }, "the display cut")
                                                     : terminate();
        EXPECT_EQ(status, 0);
        const std::string after = saved();
        EXPECT_NE(after.find("nrLevelu = " + std::to_string(nr + 1) + "\n"), std::string::npos) << after;
        EXPECT_NE(after.find("score = " + std::to_string(shown) + "\n"), std::string::npos) << after;
        EXPECT_NE(after.find(std::string("gameType = \"") + gameType + "\""), std::string::npos) << after;

        openMenu();
        if (HasFatalFailure()) return;
        continueQuestUntil(next);
        if (HasFatalFailure()) return;
        std::this_thread::sleep_for(4000ms);   // only for the picture: faded in
        EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_continued_after_level_" +
                                            std::to_string(nr) + ".png"));
        EXPECT_EQ(out().find("Level " + std::to_string(nr) + " won"), std::string::npos) << out();
        EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
        EXPECT_NE(saved().find("score = " + std::to_string(shown) + "\n"), std::string::npos) << saved();
    }
};

// The winning move starts a cascade that can run for seconds before the won
// screen opens. Ended `ms` after the move met the level's goal (in the
// cascade, or on the won screen if it was quicker): the level is credited
// once, by its screen or at exit, and the next start brings level 8 and
// adds nothing. Each end is a test of its own: two starts apiece.
struct CascadeEnd {
    bool closeBox;   // else a SIGTERM
    int ms;
};

void PrintTo(const CascadeEnd& c, std::ostream* os) {
    *os << (c.closeBox ? "the close box" : "a SIGTERM") << " at " << c.ms << " ms";
}

class WonScreenCascadeRun : public WonScreenRun, public testing::WithParamInterface<CascadeEnd> {};

TEST_P(WonScreenCascadeRun, EndedInTheCascadeOfTheWinningMoveTheLevelIsCreditedOnceAndTheNextComes) {
    const CascadeEnd c = GetParam();
    player(7);
    if (HasFatalFailure()) return;
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Game screen: level 7");
    if (HasFatalFailure()) return;
    playUntil("Level 7 goal met");
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(c.ms));   // the moment under test
    const int status = c.closeBox ? endBy([&] { return closeWindowOf(child); }, "the close box") : terminate();
    EXPECT_EQ(status, 0);
    std::smatch m;
    const std::string text = out();
    ASSERT_TRUE(std::regex_search(
        text, m, std::regex("(?:Won screen: level total \\d+,|credited without its won screen:) score (\\d+)")))
        << text;
    const std::string shown = m[1];
    std::cout << c.ms << " ms after the goal: credited "
              << (m[0].str().rfind("Won screen", 0) == 0 ? "by the won screen" : "at exit, in the cascade")
              << std::endl;
    EXPECT_GT(std::stoi(shown), 16200);
    EXPECT_EQ(count("Won screen: level total ") + count("credited without its won screen"), 1u) << text;
    std::string after = saved();
    EXPECT_NE(after.find("nrLevelu = 8\n"), std::string::npos) << after;
    EXPECT_NE(after.find("score = " + shown + "\n"), std::string::npos) << after;

    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Game screen: level 8");
    if (HasFatalFailure()) return;
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    after = saved();
    EXPECT_NE(after.find("nrLevelu = 8\n"), std::string::npos) << after;
    EXPECT_NE(after.find("score = " + shown + "\n"), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(Ends, WonScreenCascadeRun,
                         testing::Values(CascadeEnd{true, 200}, CascadeEnd{false, 1000}, CascadeEnd{true, 2000},
                                         CascadeEnd{false, 3500}),
                         [](const testing::TestParamInfo<CascadeEnd>& info) {
                             return std::string(info.param.closeBox ? "CloseBox" : "Sigterm") + "At" +
                                    std::to_string(info.param.ms) + "ms";
                         });

// A crash on the jigsaw that the won level leads to: the next start comes
// back to it, with every piece the level earned.
TEST_F(WonScreenRun, ASigkillOnTheJigsawAfterAWinComesBackToItWithThePiecesEarned) {
    player(4);
    if (HasFatalFailure()) return;
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Game screen: level 4");
    if (HasFatalFailure()) return;
    const int shown = winTheLevel(4);
    ASSERT_GT(shown, 16200) << out();
    ASSERT_TRUE(clickWonScreenOkUntil("Jigsaw: ready", 15)) << out();
    int pieces = -1, had = -1;
    ASSERT_EQ(std::sscanf(out().substr(out().find("Ilosc na tym levelu")).c_str(),
                          "Ilosc na tym levelu = %d  iloscAktywnych = %d", &pieces, &had), 2) << out();
    ASSERT_GT(pieces, had);
    std::this_thread::sleep_for(1000ms);   // the moment under test
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ::waitpid(child, nullptr, 0);
    child = -1;
    const std::string after = saved();
    EXPECT_NE(after.find("nrLevelu = 5\n"), std::string::npos) << after;
    EXPECT_NE(after.find("gameType = \"PUZZLE\""), std::string::npos) << after;
    EXPECT_NE(after.find("score = " + std::to_string(shown) + "\n"), std::string::npos) << after;
    EXPECT_NE(after.find("activePuzzles {\n\t\ti = " + std::to_string(pieces) + "\n"), std::string::npos) << after;

    openMenu();
    if (HasFatalFailure()) return;
    const std::string again = "Ilosc na tym levelu = " + std::to_string(pieces) +
                              "  iloscAktywnych = " + std::to_string(pieces);
    continueQuestUntil(again);
    if (HasFatalFailure()) return;
    waitForLine("Jigsaw: ready", 60s);
    std::this_thread::sleep_for(2000ms);   // only for the picture: the new pieces settled
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_after_a_crash.png"));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    EXPECT_NE(saved().find("score = " + std::to_string(shown) + "\n"), std::string::npos) << saved();
}

// Level 5's file failing for good (a disk going bad) as level 4's won screen
// shows: its OK brings a box that tells the family the game's files cannot
// be read, and once it is answered the game ends as it must (status 255,
// "Error reading from stream"). Level 4 is counted once, as level 4; the
// next start, the disk mended, moves on from it to its jigsaw, then level 5.
TEST_F(WonScreenRun, ALevelFileFailingAfterAWinIsToldAndTheWinCountsOnce) {
    player(4);
    if (HasFatalFailure()) return;
    extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB}, {"FILE_FAULTS_EIO", "level005.lvl"}, {"BRINDLEMOOR_NO_DIALOGS", "0"}};
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Game screen: level 4");
    if (HasFatalFailure()) return;
    const int shown = winTheLevel(4);
    ASSERT_GT(shown, 16200) << out();
    const std::string box = "Desktop box: The game cannot read one of its own files (level005.lvl)";
    ASSERT_TRUE(clickWonScreenOkUntil(box)) << out();
    std::this_thread::sleep_for(1000ms);   // only for the picture: the box drawn
    EXPECT_TRUE(grabDisplay(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_game_file_unreadable.png"));
    EXPECT_EQ(endBy([&] { return sendKeyTo(child, XK_Return); }, "Enter on the box"), 255);
    EXPECT_NE(readFile(tmp / "stderr.txt").find("Error reading from stream"), std::string::npos);
    EXPECT_EQ(count("credited without its won screen"), 0u) << out();
    const std::string after = saved();
    EXPECT_NE(after.find("score = " + std::to_string(shown) + "\n"), std::string::npos) << after;
    EXPECT_NE(after.find("creditedLevel = 4\n"), std::string::npos) << after;
    // Level 5 cannot be read: level 4's won board stays, to move on from.
    EXPECT_NE(after.find("nrLevelu = 4\n"), std::string::npos) << after;

    extraEnv.clear();
    openMenu();
    if (HasFatalFailure()) return;
    continueQuestUntil("Ilosc na tym levelu = ");   // level 4's jigsaw counts its pieces
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Level 4 was already won, moving on"), 1u) << out();
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    const std::string again = saved();
    EXPECT_NE(again.find("nrLevelu = 5\n"), std::string::npos) << again;
    EXPECT_NE(again.find("score = " + std::to_string(shown) + "\n"), std::string::npos) << again;
}

TEST_F(WonScreenRun, TheCloseBoxOnTheWonScreenKeepsTheScoreShownAndTheNextLevelComes) {
    endOnTheWonScreenAndContinue(7, End::CloseBox, "Game screen: level 8", "MAIN-GAME");
}

TEST_F(WonScreenRun, ASigtermOnTheWonScreenKeepsTheScoreShownAndTheJigsawComes) {
    endOnTheWonScreenAndContinue(4, End::Sigterm, "Ilosc na tym levelu = ", "PUZZLE");   // the jigsaw counts its pieces
}

// A logout, or the X server ending: Xlib would end the game at once, unsaved.
TEST_F(WonScreenRun, TheDisplayGoingAwayOnTheWonScreenKeepsTheScoreShownAndTheNextLevelComes) {
    endOnTheWonScreenAndContinue(7, End::DisplayGone, "Game screen: level 8", "MAIN-GAME");
}

}  // namespace
