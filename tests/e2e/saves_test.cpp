// The real game on a disk that fails at a player's files: a profile file it
// cannot read is left as it is, told once, and read at the next start, and a
// jigsaw it cannot write (a full disk at that file) keeps what the last good
// save holds, start after start.
// A player list lost with its copy finds the player again, and a rename that
// cannot be written (the profile or the list) keeps the old name; the
// failures are told on screen, and at an exit by signal printed only.
#include "game_run.h"

#include <cstring>

namespace {

class SavesRun : public GameRun {
protected:
    fs::path dir;          // jo's profile folder
    std::string profile;   // the files as stored
    std::string jigsaw;

    // Player "jo" at level 7 of stage 1 with 5,000 points and every piece of
    // the stage's jigsaw collected: 1..8 joined where they belong, 9 loose.
    // Every file has its copy beside it, as the game's saves leave them.
    void writeJo() {
        const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
        dir = onlyPlayerJo();
        const std::string list = kJoList;
        profile = "Profile {\n\tname = \"jo\"\n\tnrLevelu = 7\n\tnrStage = 1\n\tpuzzles = 9\n\tscore = 5000\n"
                  "\tgameMode = \"RELAXED\"\n\tquestLevel = 1\n\tpuzzleLevel = 1\n\tactivePuzzles {\n\t\ti = 9\n";
        for (int k = 1; k <= 9; ++k) profile += "\t\tpuzzle" + std::to_string(k) + " = " + std::to_string(k) + "\n";
        profile += "\t}\n}\n";
        jigsaw = readFile(bin / "data/PuzzleLevels/puzzleLevel-1.dat");
        for (size_t at = jigsaw.find("active = 0"); at != std::string::npos; at = jigsaw.find("active = 0", at))
            jigsaw.replace(at, 10, "active = 1");
        jigsaw = jigsaw.substr(0, jigsaw.find("\tpuzzlesAndGroups")) +
                 "\tpuzzlesAndGroups {\n\t\ti = 2\n\t\tpog1 {\n\t\t\ttyp = \"GROUP\"\n\t\t\tgrupa = \"1 2 3 4 5 6 7 8\"\n"
                 "\t\t}\n\t\tpog2 {\n\t\t\ttyp = \"PUZZLE\"\n\t\t\tid = 9\n\t\t\ta = 1\n\t\t}\n\t}\n}\n";
        const std::string level = readFile(bin / "levels/quest/level007.lvl");
        for (const std::string copy : {"", ".bak"}) {
            std::ofstream(profiles() / ("profiles.dat" + copy)) << list;
            std::ofstream(dir / ("profile.dat" + copy)) << profile;
            std::ofstream(dir / ("puzzleLevel.dat" + copy)) << jigsaw;
            std::ofstream(dir / ("questlevel.lvl" + copy)) << level;
        }
    }
    // Escape and yes on the main menu, until the box that tells what could
    // not be saved is up.
    void exitUntilTheBox() {
        const std::string box = "Desktop box: jo's progress could not be saved";
        for (const auto end = std::chrono::steady_clock::now() + 120s;
             GameRun::count(box) == 0 && std::chrono::steady_clock::now() < end;) {
            pressToQuit();
            waitFor([&] { return GameRun::count(box) > 0; }, 2s);
            if (HasFailure()) return;
        }
        ASSERT_EQ(GameRun::count(box), 1u) << "no box at exit\nstdout:\n" << out();
    }
    // On the player list, RENAME the chosen player jo to max; waits for the
    // box that then opens, the run's `question`th.
    void renameJoToMax(size_t question) {
        clickUntil(806, 44, "Profile manager open");
        if (HasFatalFailure()) return;
        clickUntil(512, 508, "Name prompt open");
        if (HasFatalFailure()) return;
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(sendKeyTo(child, XK_BackSpace));
        ASSERT_TRUE(typeTo(child, "max"));
        ASSERT_TRUE(sendKeyTo(child, XK_Return));
        waitForLine("Question open", 60s, question);
    }
    // Starts with the player list lost with its copy, on a disk full at
    // `full`, and waits for the box that tells `notice`.
    void startWithTheListLost(const char* full, const std::string& notice) {
        fs::remove(profiles() / "profiles.dat");
        fs::remove(profiles() / "profiles.dat.bak");
        extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB}, {"FILE_FAULTS_FULL", full}};
        start();
        waitForLine("Notice shown: " + notice, 180s);
        waitForLine("Question open", 60s);
    }
    // Closes the run's `question`th box with Return.
    void closeBox(size_t question) {
        ASSERT_TRUE(sendKeyTo(child, XK_Return));
        waitForLine("Question answered", 30s, question);
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(SavesRun, AnUnreadableProfileAndAFullDiskAtTheJigsawLoseNothing) {
    writeJo();
    fs::remove(dir / "profile.dat.bak");   // the only copy of jo's progress is the one that cannot be read
    extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB},
                {"FILE_FAULTS_UNREADABLE", "profile.dat"},
                {"FILE_FAULTS_FULL", "puzzleLevel.dat"}};
    start();
    // Left where it is, not taken for damage, and told on screen once, before the menu.
    waitForLine("Notice shown: jo's saved progress cannot be read just now", 180s);
    waitForLine("Question open", 60s);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1s);   // the box fades in: the picture is only for looking at
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_saves_profile_notice.png"));
    closeBox(1);
    waitForLine("Player button: Hi, jo!", 60s);
    waitForLine("Main menu ready", 60s);   // the menu's panel rises before it takes keys
    if (HasFatalFailure()) return;
    EXPECT_EQ(count(out(), "File " + (dir / "profile.dat").string() + " cannot be read (no permission), left as it is"),
              1u)
        << out();
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    EXPECT_EQ(count(out(), "Notice"), 1u) << out();
    EXPECT_EQ(readFile(dir / "profile.dat"), profile);
    EXPECT_FALSE(fs::exists(dir / "profile.dat.damaged"));

    // Readable again, with the disk still full at the jigsaw for a second start and its exit.
    extraEnv.erase(extraEnv.begin() + 1);
    start();
    waitForLine("Player button: Hi, jo!", 180s);
    if (HasFatalFailure()) return;
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    const std::string said = out();
    EXPECT_EQ(count(said, "Cannot write " + (dir / "puzzleLevel.dat").string() + ": No space left on device"), 1u)
        << said;
    EXPECT_EQ(count(said, "damaged"), 0u) << said;

    // Both starts kept the placed pieces, and the profile file still names
    // the jigsaw, with the level and the score.
    EXPECT_EQ(readFile(dir / "puzzleLevel.dat"), jigsaw);
    EXPECT_EQ(readFile(dir / "puzzleLevel.dat.bak"), jigsaw);
    const std::string stored = readFile(dir / "profile.dat");
    for (const char* entry : {"puzzleLevel = 1", "nrLevelu = 7", "score = 5000", "i = 9"})
        EXPECT_NE(stored.find(entry), std::string::npos) << entry << " in\n" << stored;
}

// The disk fails under jo's profile file after a good first look: the read
// that follows it fails. Its copy is a save behind (level 6, 4,000 points),
// as a copy that could not be written leaves it. The file is no damage: it
// is left under its name, nothing is written over it that run, the family
// is told once, and the next start finds jo at level 7 with 5,000 points.
TEST_F(SavesRun, AReadErrorAfterAGoodFirstLookIsNoDamage) {
    writeJo();
    std::string older = profile;
    older.replace(older.find("nrLevelu = 7"), 12, "nrLevelu = 6");
    older.replace(older.find("score = 5000"), 12, "score = 4000");
    std::ofstream(dir / "profile.dat.bak") << older;
    extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB}, {"FILE_FAULTS_EIO_AT", "profile.dat:2"}};
    start();
    waitForLine("Notice shown: jo's saved progress cannot be read just now", 180s);
    waitForLine("Question open", 60s);
    if (HasFatalFailure()) return;
    closeBox(1);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count(out(), "File " + (dir / "profile.dat").string() + " cannot be read (a read error), left as it is"),
              1u)
        << out();
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    EXPECT_EQ(count(out(), "Notice"), 1u) << out();
    EXPECT_EQ(readFile(dir / "profile.dat"), profile);
    EXPECT_EQ(readFile(dir / "profile.dat.bak"), older);
    EXPECT_FALSE(fs::exists(dir / "profile.dat.damaged"));

    extraEnv.clear();
    start();
    waitForLine("Main menu ready", 180s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    EXPECT_EQ(count(out(), "cannot be read"), 0u) << out();
    const std::string stored = readFile(dir / "profile.dat");
    for (const char* entry : {"nrLevelu = 7", "score = 5000"})
        EXPECT_NE(stored.find(entry), std::string::npos) << entry << " in\n" << stored;
}

// jo's profile file cut in half, and the disk failing under its copy at
// every read: the file is kept aside, and jo plays afresh, told once that
// the progress cannot be read now. Nothing is written over the copy that
// run, not by the exit's save either, and the next start, the disk well
// again, finds jo at level 7 with 5,000 points.
TEST_F(SavesRun, ADamagedProfileWhoseCopyCannotBeReadLosesNothing) {
    writeJo();
    const std::string cut = profile.substr(0, profile.size() / 2);
    std::ofstream(dir / "profile.dat") << cut;
    extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB}, {"FILE_FAULTS_EIO_AT", "profile.dat.bak:0"}};
    start();
    waitForLine("Notice shown: jo's saved progress cannot be read just now", 180s);
    waitForLine("Question open", 60s);
    if (HasFatalFailure()) return;
    closeBox(1);
    waitForLine("Player button: Hi, jo!", 60s);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    EXPECT_EQ(count(out(), "Notice"), 1u) << out();
    EXPECT_EQ(count(out(), "; its backup cannot be read either ("), 1u) << out();
    EXPECT_EQ(readFile(dir / "profile.dat.damaged"), cut);
    EXPECT_FALSE(fs::exists(dir / "profile.dat")) << "nothing is saved in its place";
    EXPECT_EQ(readFile(dir / "profile.dat.bak"), profile);

    extraEnv.clear();
    start();
    waitForLine("Player button: Hi, jo!", 180s);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    EXPECT_EQ(count(out(), "read from its backup"), 1u) << out();
    EXPECT_EQ(count(out(), "Notice"), 0u) << out();
    const std::string stored = readFile(dir / "profile.dat");
    for (const char* entry : {"nrLevelu = 7", "score = 5000", "puzzleLevel = 1"})
        EXPECT_NE(stored.find(entry), std::string::npos) << entry << " in\n" << stored;
}

// The level jo was playing cannot be read at one start: it is played from
// its copy, told once as its board shows, and not written over, so the next
// start reads it again, untold.
TEST_F(SavesRun, AnUnreadableLevelIsToldAsItShowsAndReadAgainNextStart) {
    writeJo();
    const std::string level = readFile(dir / "questlevel.lvl");
    const std::string notice = "Notice shown: The level you were playing cannot be read just now";
    extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB}, {"FILE_FAULTS_UNREADABLE", "questlevel.lvl"}};
    startAndContinueUntil("Game screen: level 7");
    waitForLine(notice, 120s);
    waitForLine("Question open", 60s);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1s);   // the box fades in: the picture is only for looking at
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_saves_level_notice.png"));
    closeBox(1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(::kill(child, SIGTERM), 0);   // the exit saves jo
    int status = -1;
    ASSERT_TRUE(endedWithin(child, status) && WIFEXITED(status)) << out();
    child = -1;
    EXPECT_EQ(count(out(), "Notice shown"), 1u) << out();
    EXPECT_EQ(readFile(dir / "questlevel.lvl"), level);
    EXPECT_FALSE(fs::exists(dir / "questlevel.lvl.damaged"));

    // The first move is printed once the board takes presses: past where the notice would come.
    extraEnv = {{"BRINDLEMOOR_PRINT_MOVES", "1"}};
    startAndContinueUntil("Game screen: level 7");
    waitForLine("Move: ", 120s);
    if (HasFatalFailure()) return;
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    ASSERT_TRUE(endedWithin(child, status) && WIFEXITED(status)) << out();
    child = -1;
    EXPECT_EQ(count(out(), "Notice shown"), 0u) << out();
    EXPECT_NE(readFile(dir / "profile.dat").find("nrLevelu = 7"), std::string::npos);
}

TEST_F(SavesRun, ALostListAndARenameOnAFullDiskLoseNoPlayer) {
    writeJo();
    // Found in the folder, and the save that cannot be written is told on
    // screen, in a box of its own before the menu.
    startWithTheListLost("profile.dat", "jo's progress could not be saved");
    if (HasFatalFailure()) return;
    closeBox(1);
    waitForLine("Player button: Hi, jo!", 60s);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    // The message says so, naming the name kept.
    renameJoToMax(2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count(out(), "Player \"jo\" could not be renamed to \"max\""), 1u) << out();
    closeBox(2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    EXPECT_EQ(count(out(), "Notice shown"), 1u) << out();
    const std::string list = readFile(profiles() / "profiles.dat");
    EXPECT_NE(list.find("\"jo\""), std::string::npos) << list;
    EXPECT_EQ(list.find("max"), std::string::npos) << list;
    EXPECT_FALSE(fs::exists(profiles() / "77-65-88-" / "profile.dat"));
    EXPECT_EQ(readFile(dir / "profile.dat"), profile);

    // With room again, jo comes back whole and the exit saves it.
    extraEnv.clear();
    start();
    waitForLine("Player button: Hi, jo!", 180s);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    const std::string stored = readFile(dir / "profile.dat");
    for (const char* entry : {"nrLevelu = 7", "score = 5000", "i = 9", "levelMark", "jigsawMark"})
        EXPECT_NE(stored.find(entry), std::string::npos) << entry << " in\n" << stored;

    // The list lost again, on a disk full at the list alone: jo is found and
    // saved, the list's failure is told in its box, and a rename, which only
    // counts once the list names it, is refused whole.
    startWithTheListLost("profiles.dat", "The list of players could not be saved");
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1s);   // the box fades in: the picture is only for looking at
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_saves_list_notice.png"));
    closeBox(1);
    waitForLine("Player button: Hi, jo!", 60s);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    renameJoToMax(2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count(out(), "Player \"jo\" could not be renamed to \"max\": the player list could not be written"), 1u)
        << out();
    std::this_thread::sleep_for(1s);   // the box fades in: the picture is only for looking at
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_saves_rename_refused.png"));
    closeBox(2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    // The greeting never changed, the list was told of once, and jo alone is on disk.
    EXPECT_EQ(count(out(), "Player button: Hi, max!"), 0u) << out();
    EXPECT_EQ(count(out(), "Notice shown"), 1u) << out();
    EXPECT_FALSE(fs::exists(profiles() / "77-65-88-"));
    EXPECT_NE(readFile(dir / "profile.dat").find("score = 5000"), std::string::npos);
}

// The family quits from the menu while the list cannot be saved: no change
// of screen comes to tell it, so the exit does, in one box, once.
TEST_F(SavesRun, AListThatCannotBeSavedIsToldWhenTheFamilyQuitsFromTheMenu) {
    writeJo();
    extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB}, {"FILE_FAULTS_FULL", "profiles.dat"}};
    start();
    waitForLine("Player button: Hi, jo!", 180s);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    const std::string said = out();
    EXPECT_EQ(count(said, "Notice at exit: The list of players could not be saved"), 1u) << said;
    EXPECT_EQ(count(said, "Notice shown"), 0u) << said;
    EXPECT_NE(readFile(tmp / "stderr.txt").find("The list of players could not be saved"), std::string::npos);
}

// Ann, listed and active, has a folder that is a link to jo's: the game
// greets her afresh, tells once that her progress cannot be saved, and
// leaves jo's files as they were, byte for byte, the link in place.
TEST_F(SavesRun, APlayerWhoseFolderIsALinkToAnothersLeavesTheirFilesWhole) {
    writeJo();
    const std::string list = "Profiles {\n\ti = 2\n\tActProfile = \"65-78-78-\"\n\tProfile1 = \"jo\", \"74-79-\"\n"
                             "\tProfile2 = \"Ann\", \"65-78-78-\"\n}\n";
    for (const std::string copy : {"", ".bak"}) std::ofstream(profiles() / ("profiles.dat" + copy)) << list;
    const fs::path ann = profiles() / "65-78-78-";
    fs::create_directory_symlink(dir, ann);
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(dir)) before[e.path().filename().string()] = readFile(e.path());
    start();
    waitForLine("Player button: Hi, Ann!", 180s);
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(dir)) after[e.path().filename().string()] = readFile(e.path());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(fs::is_symlink(ann));
    const std::string said = out();
    const std::string words = "Ann's progress cannot be saved";
    EXPECT_EQ(count(said, "Notice at exit: " + words) + count(said, "Notice shown: " + words), 1u) << said;
    EXPECT_EQ(count(said, "jo's progress"), 0u) << said;
}

// A logout, a shutdown or a kill while a save of jo's fails: the game saves,
// prints what failed and ends, with no box waiting for a click that nobody
// is there to give; Exit from the menu still tells it in a box, which is
// answered as a person would. Boxes are let through here (the suite turns
// them off), and the game prints each one it opens.
TEST_F(SavesRun, AnExitBySignalWithASaveFailingEndsWithoutABox) {
    const struct {
        int sig;   // 0: Escape and yes on the main menu
        const char* full;
    } cases[] = {{SIGTERM, "puzzleLevel.dat"}, {SIGHUP, "questlevel.lvl"}, {SIGINT, "puzzleLevel.dat"},
                 {0, "puzzleLevel.dat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sig ? strsignal(c.sig) : "Exit") + " with " + c.full + " failing");
        writeJo();
        const std::string kept = readFile(dir / c.full);
        extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB}, {"FILE_FAULTS_FULL", c.full}, {"BRINDLEMOOR_NO_DIALOGS", "0"}};
        start();
        waitForLine("Player button: Hi, jo!", 180s);
        waitForLine("Main menu ready", 60s);
        if (HasFatalFailure()) return;
        if (c.sig == 0) {
            exitUntilTheBox();
            if (HasFatalFailure()) return;
            std::this_thread::sleep_for(1s);   // the picture is only for looking at
            grabDisplay(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_exit_notice.png");
            EXPECT_EQ(endBy([&] { return sendKeyTo(child, XK_Return); }, "Enter on the exit's box"), 0);
        } else {
            ASSERT_EQ(::kill(child, c.sig), 0);
            int status = -1;
            ASSERT_TRUE(endedWithin(child, status) && WIFEXITED(status))
                << "still running (a box waiting?) or killed\nstdout:\n" << out() << "\nstderr:\n"
                << readFile(tmp / "stderr.txt");
            child = -1;
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        const std::string said = out();
        EXPECT_EQ(count(said, "Cannot write " + (dir / c.full).string()), 1u) << said;
        EXPECT_EQ(count(said, "Notice at exit: jo's progress could not be saved"), 1u) << said;
        EXPECT_EQ(count(said, "Desktop box: jo's progress could not be saved"), c.sig ? 0u : 1u) << said;
        EXPECT_NE(readFile(tmp / "stderr.txt").find("jo's progress could not be saved"), std::string::npos);
        // The file that could not be written keeps what the last good save holds.
        EXPECT_EQ(readFile(dir / c.full), kept);
    }
}

// The exit's box up (a save of jo's failing, Exit chosen): a logout, a
// shutdown or Ctrl+C ends the game at once, with status 0, and the box with
// it; killed outright, the game leaves no box up either.
TEST_F(SavesRun, ASignalUnderTheExitBoxEndsTheGameAndTheBox) {
    adoptOrphans();
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGKILL}) {
        SCOPED_TRACE(strsignal(sig));
        writeJo();
        extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB}, {"FILE_FAULTS_FULL", "puzzleLevel.dat"},
                    {"BRINDLEMOOR_NO_DIALOGS", "0"}};
        start();
        waitForLine("Player button: Hi, jo!", 180s);
        waitForLine("Main menu ready", 60s);
        if (HasFatalFailure()) return;
        exitUntilTheBox();
        if (HasFatalFailure()) return;
        const pid_t game = child;
        ASSERT_EQ(::kill(child, sig), 0);
        int status = -1;
        ASSERT_TRUE(endedWithin(child, status)) << "still running (waiting on the box?)\nstdout:\n" << out();
        child = -1;
        if (sig == SIGKILL) EXPECT_TRUE(WIFSIGNALED(status));
        else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(noneLeft(-game)) << "the box outlived the game";
    }
}
