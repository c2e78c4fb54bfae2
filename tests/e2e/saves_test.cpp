// The real game on a disk that fails at a player's files: a profile file it
// cannot read is read from its copy, and a jigsaw it cannot write (a full
// disk at that file) keeps what the last good save holds, start after start.
#include "game_run.h"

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
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(SavesRun, AnUnreadableProfileAndAFullDiskAtTheJigsawLoseNothing) {
    writeJo();
    extraEnv = {{"LD_PRELOAD", FILE_FAULTS_LIB},
                {"FILE_FAULTS_UNREADABLE", "profile.dat"},
                {"FILE_FAULTS_FULL", "puzzleLevel.dat"}};
    start();
    waitForLine("Player button: Hi, jo!", 180s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count(out(), "File " + (dir / "profile.dat").string() + " cannot be read (no permission), kept as " +
                               (dir / "profile.dat.damaged").string() + "; read from its backup"),
              1u)
        << out();
    std::this_thread::sleep_for(2s);   // the menu's panel rises before it takes keys
    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    EXPECT_EQ(readFile(dir / "profile.dat.damaged"), profile);

    // The disk stays full at the jigsaw for a second start and its exit.
    extraEnv.erase(extraEnv.begin() + 1);
    start();
    waitForLine("Player button: Hi, jo!", 180s);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(2s);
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
