// Runs the game executable as a player would start it for the first time,
// with a fresh per-user folder, and closes its window like a window manager.
#include "game_run.h"

#include <map>

namespace {

// Share of the dog's opaque pixels that show on the screenshot where the
// loading screen puts the dog (centre 515, 404), among those that differ
// clearly from the background there.
double dogMatch(const plat::Pixmap& shot, const plat::Pixmap& dog, const plat::Pixmap& back) {
    const double s = std::min(shot.width / 1024.0, shot.height / 768.0);
    const double ox = (shot.width - 1024 * s) / 2, oy = (shot.height - 768 * s) / 2;
    auto rgb = [](uint32_t p, int i) { return int((p >> (8 * i)) & 0xff); };
    int checked = 0, matched = 0;
    for (int y = 2; y < dog.height - 2; y += 3) {
        for (int x = 2; x < dog.width - 2; x += 3) {
            const uint32_t d = dog.at(x, y);
            if (rgb(d, 3) != 255) continue;
            const int vx = 515 - dog.width / 2 + x, vy = 404 - dog.height / 2 + y;
            if (vx < 0 || vy < 0 || vx >= back.width || vy >= back.height) continue;
            const uint32_t b = back.at(vx, vy);
            int diffBack = 0;
            for (int i = 0; i < 3; ++i) diffBack += std::abs(rgb(d, i) - rgb(b, i));
            if (diffBack < 90) continue;
            const int sx = int(ox + (vx + 0.5) * s), sy = int(oy + (vy + 0.5) * s);
            if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
            const uint32_t p = shot.at(sx, sy);
            int diff = 0;
            for (int i = 0; i < 3; ++i) diff += std::abs(rgb(d, i) - rgb(p, i));
            ++checked;
            if (diff < 60) ++matched;
        }
    }
    return checked > 50 ? double(matched) / checked : 0;
}

TEST_F(GameRun, FirstRunShowsTheLoadingDogReachesTheFlowAndClosesWithStatusZero) {
    startToFirstScreen();
    if (HasFatalFailure()) return;

    // Start-up output: each line says what it is; no bare path, no blank.
    std::istringstream lines(out());
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.empty() || line[0] == '/') << "start-up line \"" << line << "\"";

    // The per-user folder with the first-run options.
    EXPECT_TRUE(fs::is_directory(tmp / "xdg" / "Brindlemoor" / "Profiles"));
    const std::string text = readFile(settings());
    size_t at = 0;
    for (const char* key : {"fullScreen = 1", "wideScreen = 0", "customCursor = 0", "musicVolume = 0.3",
                            "soundVolume = 0.5"}) {
        const size_t pos = text.find(key);
        EXPECT_NE(pos, std::string::npos) << key << " in\n" << text;
        EXPECT_GE(pos, at) << key;
        at = pos;
    }

    // The loading screen's last frame shows the whole dog.
    const auto shot = plat::loadPixmap((tmp / "loading.png").string());
    const auto dog = plat::loadPixmap(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/gfx/gui/loading/dog.png");
    const auto back = plat::loadPixmap(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/gfx/gui/loading/back.jpg");
    ASSERT_TRUE(shot && dog && back);
    EXPECT_GT(dogMatch(*shot, *dog, *back), 0.9);

    // The close box ends the game from its first screen, status 0.
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0)
        << readFile(tmp / "stderr.txt");
    EXPECT_NE(readFile(settings()).find("fullScreen = 1"), std::string::npos);   // saved again at exit
}

// Leaving through the main menu: the flow reaches "END", the program body
// returns, and the process still ends with status 0 after saving.
// One of the game's own files failing for good as it starts (a disk going
// bad): a box tells the family the game's files cannot be read, and once it
// is answered the game ends as it must (status 255), never a window that
// opens and closes without a word.
TEST_F(GameRun, AGameFileThatCannotBeReadAtTheStartIsToldBeforeTheEnd) {
    for (const char* file : {"quest_levels.dat", "dogs.dat", "mainMenu.txt"}) {
        SCOPED_TRACE(file);
        extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB}, {"FILE_FAULTS_EIO", file}, {"BRINDLEMOOR_NO_DIALOGS", "0"}};
        start();
        waitForLine(std::string("Desktop box: The game cannot read one of its own files (") + file + ")", 180s);
        if (HasFatalFailure()) return;
        EXPECT_EQ(endBy([&] { return sendKeyTo(child, XK_Return); }, "Enter on the box"), 255);
        EXPECT_NE(readFile(tmp / "stderr.txt").find("Error reading from stream"), std::string::npos);
        EXPECT_EQ(count("Asking for a player name"), 0u) << out();
    }
}

TEST_F(GameRun, LeavingThroughTheMainMenuEndsWithStatusZero) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    enterName("ann", "Hi, ann!");
    if (HasFatalFailure()) return;
    fs::remove(settings());
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    EXPECT_NE(readFile(settings()).find("fullScreen = 1"), std::string::npos);   // saved at exit
}

// A player's first visit, the profile manager, a second start and PLAY.
TEST_F(GameRun, NameProfilesRestartAndPlay) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    // The typed name makes the profile folder and the greeting.
    enterName("ann", "Hi, ann!");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(fs::is_regular_file(profiles() / "65-78-78-" / "profile.dat"));
    EXPECT_NE(readFile(profiles() / "profiles.dat").find("ActProfile = \"65-78-78-\""), std::string::npos);

    // The manager: a new player Bob, renamed Cat, then deleted; OK keeps Ann.
    clickUntil(806, 44, "Profile manager open");
    if (HasFatalFailure()) return;
    clickUntil(375, 508, "Name prompt open", 2);   // NEW; the first start asked once
    if (HasFatalFailure()) return;
    ASSERT_TRUE(typeTo(child, "bob"));
    ASSERT_TRUE(sendKeyTo(child, XK_Return));
    // Written once the prompt has closed: the manager takes clicks again.
    ASSERT_TRUE(waitFor([&] { return fs::is_regular_file(profiles() / "66-79-66-" / "profile.dat"); }, 30s));
    clickUntil(512, 508, "Name prompt open", 3);   // RENAME the new, selected player
    if (HasFatalFailure()) return;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sendKeyTo(child, XK_BackSpace));
    ASSERT_TRUE(typeTo(child, "cat"));
    ASSERT_TRUE(sendKeyTo(child, XK_Return));
    ASSERT_TRUE(waitFor([&] { return fs::is_regular_file(profiles() / "67-65-84-" / "profile.dat"); }, 30s));
    clickUntil(649, 508, "Question open");   // DELETE Cat
    if (HasFatalFailure()) return;
    clickUntil(kYesX, kYesY, "Question answered: yes");   // Enter does not delete a player
    if (HasFatalFailure()) return;
    // OK closes the manager, which saves the list.
    const auto listSaved = [&] {
        const std::string list = readFile(profiles() / "profiles.dat");
        return list.find("i = 1") != std::string::npos && list.find("cat") == std::string::npos;
    };
    for (int tries = 0; tries < 6 && !listSaved(); ++tries) {
        clickAt(child, 600, 578);   // OK
        waitFor(listSaved, 20s);
    }
    const std::string list = readFile(profiles() / "profiles.dat");
    EXPECT_NE(list.find("i = 1"), std::string::npos) << list;
    EXPECT_NE(list.find("\"ann\""), std::string::npos) << list;
    EXPECT_EQ(list.find("cat"), std::string::npos) << list;
    EXPECT_EQ(list.find("bob"), std::string::npos) << list;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    // Bob's folder went with the rename, Cat's with the delete: a list lost
    // later brings neither back.
    EXPECT_FALSE(fs::exists(profiles() / "66-79-66-"));
    EXPECT_FALSE(fs::exists(profiles() / "67-65-84-"));

    // A second start greets Ann at once; PLAY reaches the mode selection.
    start();
    waitForLine("Player button: Hi, ann!", 180s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(out().find("Asking for a player name"), std::string::npos);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    clickUntil(512, 664, "Mode selection ready");   // PLAY
    if (HasFatalFailure()) return;
    clickUntil(673, 488, "Story 1:");   // the relaxed game
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    EXPECT_NE(readFile(profiles() / "65-78-78-" / "profile.dat").find("gameMode = \"RELAXED\""),
              std::string::npos);
}

// A new player starts the quest from the main menu, reads story 1 and meets
// the first dog and its owner by clicking, sees the first tip on level 1 and
// closes it, plays level 1 with the mouse (each move the one the game prints
// from the engine's hint), wins, closes the won screen and reaches level 2.
// Pictures of the story, the dog stage, the tip and the board in play are
// kept beside the test (e2e_*.png).
TEST_F(GameRun, NewPlayerClosesTheFirstTipWinsLevelOneAndReachesLevelTwo) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    enterName("dan", "Hi, dan!");
    if (HasFatalFailure()) return;
    // PLAY, then the relaxed game once the modes take clicks.
    clickUntil(512, 664, "Mode selection ready");
    if (HasFatalFailure()) return;
    clickUntil(673, 488, "Story 1:");
    if (HasFatalFailure()) return;
    // Every tip shown gets its OK click once it has faded in, and again
    // every 2 s until it is over (a game in the background drops a click).
    std::map<std::string, std::chrono::steady_clock::time_point> lastClick;
    auto clickTips = [&] {
        std::map<std::string, std::array<int, 2>> open;
        std::istringstream lines(out());
        for (std::string line; std::getline(lines, line);) {
            char id[64];
            std::array<int, 2> at{};
            if (std::sscanf(line.c_str(), "Tutorial tip %63s shown, OK at %d %d", id, &at[0], &at[1]) == 3) {
                std::string tip = id;
                if (!tip.empty() && tip.back() == ',') tip.pop_back();
                open[tip] = at;
            } else if (std::sscanf(line.c_str(), "Tutorial tip %63s over", id) == 1) {
                open.erase(id);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        for (auto& [tip, at] : open) {
            auto seen = lastClick.find(tip);
            if (seen == lastClick.end()) {
                lastClick[tip] = now + 800ms;   // first click once it has faded in
            } else if (now >= seen->second) {
                clickAt(child, at[0], at[1]);
                seen->second = now + 2s;
            }
        }
    };
    // The story: its first page with a bubble, then a click a second on the
    // page (never on the skip button) until the dog stage opens.
    const std::string dir = BRINDLEMOOR_E2E_DIR;
    std::this_thread::sleep_for(2500ms);
    EXPECT_TRUE(grabWindowOf(child, dir + "/e2e_story_1.png"));
    // Each click only while the game has not said that the next screen
    // came (a click more would land on it, however late it says so), and
    // then a second for it to say so.
    const auto said = [&](const char* line) { return out().find(line) != std::string::npos; };
    const auto saidWithinASecond = [&](const char* line) {
        for (int k = 0; k < 10 && !said(line); ++k) std::this_thread::sleep_for(100ms);
        return said(line);
    };
    ASSERT_TRUE(waitFor([&] {
        if (said("Dog stage: dog 1")) return true;
        clickAt(child, 400, 560);
        return saidWithinASecond("Dog stage: dog 1");
    }, 120s)) << out();
    // The first dog's stage builds up (about four seconds) and the owner
    // speaks; each click away from the buttons moves the talk on; then the
    // stage's tip comes, and its OK starts level 1.
    std::this_thread::sleep_for(5500ms);
    EXPECT_TRUE(grabWindowOf(child, dir + "/e2e_dog_stage_1.png"));
    ASSERT_TRUE(waitFor([&] {
        if (said("Game screen: level 1")) return true;
        clickTips();   // the first dog stage's tip
        clickAt(child, 300, 300);
        return saidWithinASecond("Game screen: level 1");
    }, 90s)) << out();
    EXPECT_EQ(out().find("Screen not built yet"), std::string::npos) << out();

    // The first tip, as a new player sees it: how to swap, over the board,
    // waiting for its OK button, which a real click presses.
    waitForLine("Tutorial tip SWAP-HOW shown, OK at ", 60s);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1500ms);   // faded in
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_first_tip.png"));
    EXPECT_EQ(out().find("Tutorial tip: GOLD-TILES"), std::string::npos) << "the first tip closed by itself";
    ASSERT_TRUE(waitFor([&] {
        clickTips();
        return out().find("Tutorial tip SWAP-HOW over") != std::string::npos;
    }, 60s)) << out();
    // The next lesson follows the closed one: the golden tiles, which glint.
    waitForLine("Tutorial tip GOLD-TILES shown", 30s);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1200ms);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_goal_tip.png"));

    // Each printed move is played as two clicks, as a person swaps; again
    // when a tip's card held the board.
    size_t played = 0, held = 0;
    bool shot = false;
    const auto end = std::chrono::steady_clock::now() + 400s;
    while (out().find("Level 1 won") == std::string::npos && std::chrono::steady_clock::now() < end) {
        clickTips();
        std::vector<std::array<int, 4>> moves;
        std::istringstream lines(out());
        for (std::string line; std::getline(lines, line);) {
            std::array<int, 4> m{};
            if (std::sscanf(line.c_str(), "Move: %d %d %d %d", &m[0], &m[1], &m[2], &m[3]) == 4) moves.push_back(m);
        }
        if (!moves.empty() && (moves.size() > played || count("Board move held") > held)) {
            const auto& m = moves.back();
            played = moves.size();
            held = count("Board move held");
            if (played == 4 && !shot)
                shot = grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_board_in_play.png");
            clickAt(child, m[0], m[1]);
            std::this_thread::sleep_for(250ms);
            clickAt(child, m[2], m[3]);
        }
        std::this_thread::sleep_for(200ms);
        int status;
        ASSERT_NE(::waitpid(child, &status, WNOHANG), child) << "the game ended during play";
    }
    ASSERT_NE(out().find("Level 1 won"), std::string::npos) << played << " moves played\n" << out();
    EXPECT_TRUE(shot);
    // The won screen (after any tip still up is closed): a click skips its
    // opening, another presses OK.
    ASSERT_TRUE(waitFor([&] {
        clickTips();
        clickAt(child, 512, 604);
        return out().find("Game screen: level 2") != std::string::npos;
    }, 90s));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    EXPECT_NE(readFile(profiles() / "68-65-78-" / "profile.dat").find("nrLevelu = 2"), std::string::npos);
}

// Switching between full screen and a window makes the window again while
// the switching click is still held: its release goes to the old window. The
// first click on the new one must still be taken: OK closes the options at
// once (they save on closing).
TEST_F(GameRun, TheFirstClickAfterADisplayModeChangeIsTaken) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    enterName("eve", "Hi, eve!");
    if (HasFatalFailure()) return;
    clickUntil(890, 650, "Options ready");   // the options
    if (HasFatalFailure()) return;
    fs::remove(settings());
    clickUntil(726, 393, "Display mode: window");   // full screen off: a window now
    if (HasFatalFailure()) return;
    EXPECT_FALSE(fs::exists(settings())) << "the options closed on the switch";
    // OK, once, as soon as the new window shows.
    ASSERT_TRUE(waitFor([&] {
        return grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_options_in_a_window.png");
    }, 30s));
    ASSERT_TRUE(clickAt(child, 512, 656));
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!fs::exists(settings()) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(100ms);
    EXPECT_NE(readFile(settings()).find("fullScreen = 0"), std::string::npos) << "OK was not taken";
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
}

// A logout or kill while the game waits in the background (its pause screen
// up) ends it at once, through the exit that saves the options.
TEST_F(GameRun, ASignalEndsTheGameInTheBackgroundAndItSaves) {
    startToFirstScreen();
    if (HasFatalFailure()) return;
    sendToTheBackground();
    if (HasFatalFailure()) return;
    fs::remove(settings());
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    const int status = waitForEnd(30s);
    ASSERT_TRUE(WIFEXITED(status)) << "still running or killed; stderr:\n" << readFile(tmp / "stderr.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(paused()) << "it came back from the pause before it ended\n" << out();
    EXPECT_NE(readFile(settings()).find("fullScreen = 1"), std::string::npos);   // saved at exit
}

}  // namespace

namespace {

constexpr const char* kBob = "66-79-66-";
constexpr const char* kRex = "82-69-88-";

// Players Bob (level 5, listed first) and Rex (level 7); `active` is the one
// the game starts with. The game is started and the player manager opened.
class ManagerRun : public GameRun {
protected:
    void openManagerOverBobAndRex(const char* active) {
        workDir = tmp / "work";
        fs::create_directories(workDir);
        for (const char* marker : {"noTutorial.txt", "noLogo.txt"}) std::ofstream(workDir / marker) << "";
        const struct { const char* name; const char* id; int level; } players[] = {{"Bob", kBob, 5}, {"Rex", kRex, 7}};
        fs::create_directories(profiles());
        std::ofstream(profiles() / "profiles.dat")
            << "Profiles {\n\ti = 2\n\tActProfile = \"" << active << "\"\n\tProfile1 = \"Bob\", \"" << kBob
            << "\"\n\tProfile2 = \"Rex\", \"" << kRex << "\"\n}\n";
        for (const auto& p : players) {
            fs::create_directories(profiles() / p.id);
            std::ofstream(profiles() / p.id / "profile.dat") << "Profile {\n\tname = \"" << p.name << "\"\n\tnrLevelu = "
                                                             << p.level << "\n\tgameMode = \"RELAXED\"\n}\n";
        }
        start();
        waitForLine(std::string("Player button: Hi, ") + (std::string(active) == kBob ? "Bob" : "Rex") + "!", 180s);
        waitForLine("Main menu ready", 60s);
        if (HasFatalFailure()) return;
        clickUntil(806, 44, "Profile manager open");
    }
};

// Players Bob (the active one, level 5) and Rex. On the question whether to
// delete Bob, a click on No and then one on Yes, both made before the game
// draws its next frame: the first answer stands, and Bob is kept.
TEST_F(ManagerRun, NoThenYesWhileTheDeleteQuestionFadesKeepsThePlayer) {
    openManagerOverBobAndRex(kBob);
    if (HasFatalFailure()) return;
    clickUntil(649, 508, "Question open");   // DELETE the chosen player, Bob
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) {
        sendClick(d, w, kNoX, kNoY, Button1, false);
        sendClick(d, w, kYesX, kYesY, Button1, false);
    }));
    waitForLine("Question answered: no", 30s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Question answered: yes"), 0u) << out();
    // OK keeps the list; leaving saves it. Bob is on it, with his folder.
    ASSERT_TRUE(clickAt(child, 600, 578));
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    const std::string list = readFile(profiles() / "profiles.dat");
    EXPECT_NE(list.find("\"Bob\""), std::string::npos) << list;
    EXPECT_NE(readFile(profiles() / kBob / "profile.dat").find("nrLevelu = 5"), std::string::npos);
}

// Rex is the chosen player; a click on Bob's row and one on Delete, both made
// before the game draws its next frame: the question is about Bob, and Yes
// removes Bob alone.
TEST_F(ManagerRun, ARowAndDeleteInOneFrameAskAboutThatRow) {
    openManagerOverBobAndRex(kRex);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) {
        sendClick(d, w, 490, 203, Button1, false);   // Bob's row, the first
        sendClick(d, w, 649, 508, Button1, false);   // DELETE
    }));
    waitForLine("Question open: ", 30s);
    if (HasFatalFailure()) return;
    const std::string text = out();
    const size_t at = text.find("Question open: ");
    const std::string asked = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(asked.find("Bob"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("Rex"), std::string::npos) << asked;
    clickUntil(kYesX, kYesY, "Question answered: yes");
    if (HasFatalFailure()) return;
    // OK closes the manager, which saves the list.
    const auto bobGone = [&] { return readFile(profiles() / "profiles.dat").find("\"Bob\"") == std::string::npos; };
    for (int tries = 0; tries < 6 && !bobGone(); ++tries) {
        clickAt(child, 600, 578);   // OK
        waitFor(bobGone, 20s);
    }
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    const std::string list = readFile(profiles() / "profiles.dat");
    EXPECT_EQ(list.find("\"Bob\""), std::string::npos) << list;
    EXPECT_NE(list.find("\"Rex\""), std::string::npos) << list;
    EXPECT_FALSE(fs::exists(profiles() / kBob));
    EXPECT_NE(readFile(profiles() / kRex / "profile.dat").find("nrLevelu = 7"), std::string::npos);
}

}  // namespace
