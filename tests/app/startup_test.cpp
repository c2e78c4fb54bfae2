// The whole start-up and exit, headless, in a child process per case: a
// working folder of its own (marker files) whose resources link to the
// assembled folder, and a fresh per-user folder.
#include "app_fixture.h"

#include "app/control.h"
#include "app/frame.h"
#include "app/loading.h"
#include "app/options.h"
#include "app/startup.h"
#include "core/ownfiles.h"
#include "core/txtfile.h"
#include "core/zcm.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Real folders with links to the files, so that relative paths inside the
// resources (layouts name "../../../txt/...") stay inside the copy.
void mirror(const fs::path& from, const fs::path& to, const std::string& skip = "") {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        if (e.path().filename() == skip) continue;
        if (e.is_directory()) mirror(e.path(), to / e.path().filename(), skip);
        else fs::create_symlink(e.path(), to / e.path().filename());
    }
}

class StartupTest : public ShellTest {
protected:
    fs::path work, xdg;

    void SetUp() override {
        ShellTest::SetUp();
        work = tmp / "work";
        xdg = tmp / "xdg";
        // Every shipped file, as the build assembled it; the language file
        // is the test's own, as tests write it.
        const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
        for (const std::string& name : shipped()) {
            fs::create_directories((work / name).parent_path());
            if (name != "data/lang.txt") fs::create_symlink(bin / name, work / name);
        }
        std::ofstream(work / "data" / "lang.txt") << "eng";
    }

public:
    // The shipped list as the build wrote it.
    static std::vector<std::string> shipped() {
        std::vector<std::string> names;
        for (const ShippedFile& f : readShippedList(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/")) names.push_back(f.name);
        return names;
    }

protected:
    // The program with the list's failed save untold and the options
    // failing at exit when failing is set; the words waiting are handed to
    // the exit as the game's notices hand them. With endBy set, the main menu
    // is ended by that signal, as a logout or a kill ends it.
    void runTelling(bool failing, int endBy = 0) {
        plat::onExit([] { std::fprintf(stderr, "boxes=%zu\n", plat::headless::messages().size()); });
        static std::vector<std::string> untold;
        if (failing) {
            untold = {"The list of players could not be saved"};
            plat::savetest::writeFault = [](const std::string& p) {
                return plat::stripDir(p) == "settings.dat" ? ENOSPC : 0;
            };
        }
        TOptions::saveFailedHook = [] { untold.push_back("The options could not be saved"); };
        startupHooks.failedSaves = [] {
            std::fprintf(stderr, "window open=%d\n", plat::graphicsOpen() ? 1 : 0);
            return std::exchange(untold, {});
        };
        runProgram(true, endBy);
    }

    void marker(const char* name) { std::ofstream(work / name) << "x"; }
    std::string settingsFile() const { return (xdg / "Brindlemoor" / "Data" / "settings.dat").string(); }

    // The program as main runs it, with a main menu that leaves at once; the
    // exit hooks leave marks in the temporary folder.
    void runProgram(bool profilesExist = true, int endBy = 0) {
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        fs::current_path(work);
        plat::headless::setAutoAdvance(3);
        const std::string t = tmp.string();
        Control::screens = TFlowScreens{};
        static int signalled;
        signalled = endBy;
        Control::screens.mainMenu = [] {
            if (signalled != 0) {
                plat::trapEndSignals();
                std::raise(signalled);
                plat::pollSystem();   // ends the program
            }
            return std::string("END");
        };
        if (profilesExist) TLoadingScreen::hooks.loadProfiles = [] {};
        startupHooks.saveProfiles = [t] { std::ofstream(t + "/profiles-saved") << "x"; };
        startupHooks.savePlayLog = [t] { std::ofstream(t + "/playlog-ran") << "x"; };
        const int status = programBody();
        std::fprintf(stderr, "lang=%s loading=%s pause=%s cheats=%d cursor=%d\n", lang.c_str(),
                     loading->txt.c_str(), pauseTxt.c_str(), cheatsMode, mouse._v);
        plat::exitProgram(status);   // as main ends it: the hooks run before any static object goes
    }
};

TEST_F(StartupTest, ANormalRunOpensEverythingAndSavesWhatItLoadedAtExit) {
    EXPECT_EXIT(runProgram(), testing::ExitedWithCode(0),
                "lang=eng loading=Fetching the puppies... pause=Paused cheats=0");
    auto doc = loadZCMFile(settingsFile());
    EXPECT_EQ(doc->getFloat("settings::fullScreen", 0), 1.0f);
    EXPECT_EQ(doc->getFloat("settings::musicVolume", 0), 0.3f);
    EXPECT_TRUE(fs::is_directory(xdg / "Brindlemoor" / "Profiles"));
    EXPECT_TRUE(fs::exists(tmp / "profiles-saved"));
    EXPECT_TRUE(fs::exists(tmp / "playlog-ran"));
}

// A save failing at exit, and one that failed with nobody told yet (the
// family quits from the menu: no change of screen comes), are told in one
// box while the window is still open; with nothing failing, no box.
TEST_F(StartupTest, FailedSavesStillUntoldAreToldInOneBoxBeforeTheWindowCloses) {
    marker("noLogo.txt");
    EXPECT_EXIT(runTelling(false), testing::ExitedWithCode(0), "window open=1\nboxes=0\n");
    EXPECT_EXIT(runTelling(true), testing::ExitedWithCode(0),
                "window open=1\nThe list of players could not be saved\n\nThe options could not be "
                "saved\nboxes=1\n");
}

// Ended by a logout, a shutdown or a kill, nobody is there to close a box:
// the failures are printed, and the game ends without one.
TEST_F(StartupTest, FailedSavesAtAnExitBySignalArePrintedWithoutABox) {
    marker("noLogo.txt");
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        EXPECT_EXIT(runTelling(true, sig), testing::ExitedWithCode(0),
                    "window open=1\nThe list of players could not be saved\n\nThe options could not be "
                    "saved\nboxes=0\n");
    }
}

// A logout or kill during the start's check of the game's files (seconds
// on a slow computer) ends the game there, as anywhere: no file more is
// read.
TEST_F(StartupTest, ASignalDuringTheStartsCheckOfItsFilesEndsTheGameThere) {
    marker("noLogo.txt");
    const auto run = [&] {
        plat::trapEndSignals();
        static int readsAfter = -1;
        plat::savetest::readFault = [](const std::string& p) {
            if (readsAfter >= 0) ++readsAfter;
            else if (plat::stripDir(p) == "chips.dat") readsAfter = 0, std::raise(SIGTERM);
            return 0;
        };
        plat::onExit([] { std::fprintf(stderr, "reads after=%d\n", readsAfter); });
        runProgram();
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "^reads after=0\n$");
}

// After the check, a logout or kill at any step of the start (the loading
// screen's pictures, the title, the language, the options, the window and
// the pointer, the pause screen's words, each of the loading's window
// themes) ends the game at that step: no later step reads its file (the
// window opens for none before it) and no frame shows. The close box,
// clicked at a step once the window is open, ends it there too. Each step
// is known by a file it reads (the n-th read: the check reads the texts
// once).
TEST_F(StartupTest, ASignalOrTheCloseBoxAtEachStartStepEndsTheGameThere) {
    marker("noLogo.txt");
    struct Step {
        const char* file;
        int read;
        bool windowOpen;
    };
    static const Step steps[] = {
        {"gfx/gui/loading/back.jpg", 1, false}, {"txt/eng/names.txt", 2, false},
        {"data/lang.txt", 1, false},            {"Brindlemoor/Data/settings.dat", 1, false},
        {"gfx/gui/cursor.png", 1, true},        {"txt/eng/pause.txt", 2, true},
        {"gfx/gui/window/temat1.txt", 2, true}, {"gfx/gui/window/temat.txt", 2, true},
    };
    static const auto ends = [](const std::string& p, const char* file) {
        const std::string f = file;
        return p.size() >= f.size() && p.compare(p.size() - f.size(), f.size(), f) == 0;
    };
    const auto run = [&](size_t at, bool closeBox) {
        plat::trapEndSignals();
        static size_t step;
        static bool byCloseBox;
        static int reads = 0, later = 0;
        static bool done = false;
        step = at;
        byCloseBox = closeBox;
        plat::savetest::readFault = [](const std::string& p) {
            if (done) {
                for (size_t k = step + 1; k < std::size(steps); ++k) later += ends(p, steps[k].file) ? 1 : 0;
            } else if (ends(p, steps[step].file) && ++reads == steps[step].read) {
                done = true;
                if (byCloseBox) plat::headless::requestQuit();
                else std::raise(SIGTERM);
            }
            return 0;
        };
        plat::onExit([] {
            std::fprintf(stderr, "frames=%llu later=%d\n", static_cast<unsigned long long>(plat::frameCount()),
                         later);
        });
        runProgram();
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(steps[k].file);
        const std::string ended = "^frames=0 later=0\n$";
        EXPECT_EXIT(run(k, false), testing::ExitedWithCode(0), ended);
        if (steps[k].windowOpen) EXPECT_EXIT(run(k, true), testing::ExitedWithCode(0), ended);
    }
}

// One of the game's own files that cannot be read as it starts (a failing
// disk, after the start's look at it): the family is told in a box before
// the end; nothing of the family's is written, the options neither.
TEST_F(StartupTest, AGameFileThatCannotBeReadIsToldInABoxBeforeTheEnd) {
    marker("noLogo.txt");
    fs::create_directories(xdg / "Brindlemoor" / "Data");
    const std::string options = "settings {\n\tfullScreen = 0\n\tmusicVolume = 0.3\n}\n";
    std::ofstream(settingsFile()) << options;
    for (const char* file : {"pause.txt", "globalSnd.dat"}) {
        SCOPED_TRACE(file);
        const auto run = [&] {
            // The start's look reads it whole; the read after it fails.
            plat::savetest::readFault = [file](const std::string& p) {
                static int reads = 0;
                return plat::stripDir(p) == file && ++reads > 1 ? EIO : 0;
            };
            plat::onExit([] {
                std::fprintf(stderr, "\nboxes=%zu\n", plat::headless::messages().size());
            });
            runProgram(false);
        };
        EXPECT_EXIT(run(), testing::ExitedWithCode(255),
                    std::string("\\[error\\] The game cannot read one of its own files \\(") + file +
                        "\\)[^\n]*\nError reading from stream\nboxes=1\n");
        EXPECT_FALSE(fs::exists(tmp / "profiles-saved"));
        std::ostringstream now;
        now << std::ifstream(settingsFile()).rdbuf();
        EXPECT_EQ(now.str(), options);
        EXPECT_FALSE(fs::exists(settingsFile() + ".bak"));
    }
}

// A player's files as a start finds them: Rex at the stage's last level
// with a stored board and its copy, the stage's jigsaw half made, the
// options, and a save a kill cut short (which a start clears away).
class StartWithPlayerTest : public StartupTest {
protected:
    fs::path user;

    void SetUp() override {
        StartupTest::SetUp();
        user = xdg / "Brindlemoor";
        const fs::path rex = user / "Profiles" / "82-69-88-";
        fs::create_directories(rex);
        fs::create_directories(user / "Data");
        std::ofstream(user / "Profiles" / "profiles.dat")
            << "Profiles {\n\ti = 1\n\tActProfile = \"82-69-88-\"\n\tProfile1 = \"Rex\", \"82-69-88-\"\n}\n";
        std::ofstream(rex / "profile.dat") << "Profile {\n\tname = \"Rex\"\n\tgameMode = \"RELAXED\"\n\tnrLevelu = 5\n"
                                              "\tnrStage = 1\n\tgameType = \"QUEST\"\n\tquestLevel = 1\n}\n";
        const fs::path level = fs::path(BRINDLEMOOR_RUNTIME_DIR) / "levels/quest/level005.lvl";
        fs::copy_file(level, rex / "questlevel.lvl");
        fs::copy_file(level, rex / "questlevel.lvl.bak");
        std::ofstream(rex / "puzzleLevel.dat") << "puzzle {\n\tpiece1 = 1, 412, 230\n\tpiece2 = 0, 80, 600\n}\n";
        std::ofstream(settingsFile()) << "settings {\n\tfullScreen = 0\n\tmusicVolume = 0.7\n}\n";
        std::ofstream(user / "Data" / ".settings.dat.Ab12Cd") << "settings {\n";
    }

    // Every file under the per-user folder with its bytes.
    std::map<std::string, std::string> playerFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(user)) {
            std::ostringstream bytes;
            if (e.is_regular_file()) bytes << std::ifstream(e.path(), std::ios::binary).rdbuf();
            files[fs::relative(e.path(), user).string()] = bytes.str();
        }
        return files;
    }

    // The start, where any read or write in the per-user folder ends the
    // run at once with status 3; the game's lines go with the box's.
    void startWatched() {
        const std::string mine = user.string() + "/";
        const auto watch = [mine](const std::string& p) {
            if (p.rfind(mine, 0) == 0) std::_Exit(3);
            return 0;
        };
        plat::savetest::readFault = watch;
        plat::savetest::writeFault = watch;
        ::dup2(2, 1);
        runProgram(true);
    }
};

std::string regexQuoted(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string("\\.[]()*+?{}|^$").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

// Each shipped file missing in turn (the list itself among them), in the
// assembled folder: the start's check finds that one alone, and what the
// family is told names it.
TEST(ShippedFilesCheck, EachShippedFileMissingInTurnIsTheOneFoundAndNamed) {
    plat::selectBackend(plat::BackendKind::Headless);
    const std::string bin = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    const std::vector<std::string> names = StartupTest::shipped();
    ASSERT_GT(names.size(), 1000u);
    ASSERT_NE(std::find(names.begin(), names.end(), SHIPPED_LIST), names.end());
    const auto unsound = [&bin] {
        std::vector<std::string> out;
        for (const UnsoundOwnFile& f : unsoundOwnFiles(bin)) out.push_back(f.name + " (" + f.why + ")");
        return out;
    };
    ASSERT_EQ(unsound(), std::vector<std::string>{});
    std::string gone;
    plat::savetest::gone = [&gone](const std::string& p) { return p == gone; };
    for (const std::string& name : names) {
        gone = bin + name;
        if (name == SHIPPED_LIST) {
            // The list is read before anything is looked at: its loss ends the start.
            EXPECT_EXIT(unsoundOwnFiles(bin), testing::ExitedWithCode(255), "own files \\(shipped\\.txt\\)");
            continue;
        }
        EXPECT_EQ(unsound(), std::vector<std::string>{name + " (missing)"});
        // The words themselves: the file's name alone, no folder.
        EXPECT_EQ(ownFileUnreadableText(gone),
                  "The game cannot read one of its own files (" + fs::path(name).filename().string() +
                      "), so it has to close. The disk may be failing, or the game's files may be damaged: please "
                      "check the disk, or install the game again. What was saved before is kept.");
    }
    plat::savetest::gone = nullptr;
}

// A real start with one of them missing, or a folder in its place: it is
// named in the box and on standard output, and the start ends with status
// 255 before anything of the player is read; the player's files stay byte
// for byte, the save a kill cut short among them. With every file there the
// same start does reach the player's files.
TEST_F(StartWithPlayerTest, AShippedFileMissingEndsTheStartBeforeAnyPlayerFileIsRead) {
    marker("noLogo.txt");
    const auto before = playerFiles();
    for (const std::string name : {"data/chips.dat", SHIPPED_LIST, "gfx/fonts/Bookman.ttf",
                                   "gfx/puzzles/dog-01/jig-01.png", "levels/quest/level005.lvl",
                                   "txt/eng/credits.txt", "data/quest_levels.dat"}) {
        for (const bool folder : {false, true}) {
            SCOPED_TRACE(name + (folder ? " (a folder)" : ""));
            const fs::path file = work / name, away = work / (name + ".away");
            fs::rename(file, away);
            if (folder) fs::create_directory(file);
            EXPECT_EXIT(startWatched(), testing::ExitedWithCode(255),
                        "Game file " + regexQuoted(name) + " cannot be read.*\\[error\\] The game cannot read one of "
                        "its own files \\(" + regexQuoted(plat::stripDir(name)) + "\\)");
            if (folder) fs::remove(file);
            fs::rename(away, file);
            ASSERT_EQ(playerFiles(), before);
        }
    }
    EXPECT_EXIT(startWatched(), testing::ExitedWithCode(3), "");
}

// Each table, text, layout and level the game ships emptied, cut at half
// and with one figure changed (as a copy or an update cut off by a crash
// leaves it), each at a start; the list itself so too; a picture, a sound
// and a font emptied and cut at half. Each is told by name as one of the
// game's own files, before anything of the player is read: Rex's stored
// board, jigsaw, profile and options stay byte for byte. The quest's levels
// and the language setting are only looked for: a designer and the
// installer change them.
TEST_F(StartWithPlayerTest, AShippedFileNotAsShippedEndsTheStartBeforeAnyPlayerFileIsRead) {
    marker("noLogo.txt");
    const auto before = playerFiles();
    std::vector<std::string> names;
    for (const std::string& name : shipped())
        if (name == SHIPPED_LIST || (shippedContentCompared(name) && !shippedPresenceOnly(name))) names.push_back(name);
    for (const char* media : {"gfx/chips/ball.png", "sfx/bomb1.ogg", "gfx/fonts/Bookman.ttf", "gfx/gui/ubieranie/back.jpg"})
        names.push_back(media);
    ASSERT_GT(names.size(), 60u);
    enum Damage { Emptied, Cut, Changed };
    for (const std::string& name : names) {
        const fs::path file = work / name;
        std::ostringstream read;
        read << std::ifstream(file, std::ios::binary).rdbuf();
        const std::string bytes = read.str();
        if (bytes.empty()) continue;   // shipped empty: nothing to damage
        for (const Damage damage : {Emptied, Cut, Changed}) {
            std::string damaged;
            if (damage == Cut) damaged = bytes.substr(0, bytes.size() / 2);
            if (damage == Changed) {
                if (!shippedContentCompared(name) && name != SHIPPED_LIST) continue;
                damaged = bytes;
                // One figure one higher, or else one letter changed.
                const size_t at = damaged.find_first_of("0123456789");
                if (at == std::string::npos) damaged[damaged.size() / 2] ^= 0x01;
                else damaged[at] = damaged[at] == '9' ? '8' : char(damaged[at] + 1);
            }
            SCOPED_TRACE(name + (damage == Emptied ? " emptied" : damage == Cut ? " cut" : " changed"));
            fs::remove(file);
            std::ofstream(file, std::ios::binary) << damaged;
            EXPECT_EXIT(startWatched(), testing::ExitedWithCode(255),
                        "Game file " + regexQuoted(name) + " cannot be read.*\\[error\\] The game cannot read one of "
                        "its own files \\(" + regexQuoted(plat::stripDir(name)) + "\\)");
            fs::remove(file);
            fs::create_symlink(fs::path(BRINDLEMOOR_RUNTIME_DIR) / name, file);
            ASSERT_EQ(playerFiles(), before);
        }
    }
    // Changed where a designer or the installer changes them, the start goes on to the player.
    for (const char* name : {"levels/quest/level005.lvl", "data/lang.txt"}) {
        SCOPED_TRACE(name);
        fs::remove(work / name);
        std::ofstream(work / name) << "eng";
        EXPECT_EXIT(startWatched(), testing::ExitedWithCode(3), "");
    }
}

// A file that fails to read at the start's look (a failing disk) is told as
// one that cannot be read, and so is the list.
TEST_F(StartWithPlayerTest, AShippedFileFailingToReadAtTheStartIsToldByName) {
    marker("noLogo.txt");
    const auto before = playerFiles();
    for (const std::string name : {"data/chips.dat", "data/PuzzleLevels/puzzleLevel-1.dat", "data/dogs.dat", SHIPPED_LIST}) {
        SCOPED_TRACE(name);
        const auto run = [&] {
            const std::string base = plat::stripDir(name);
            plat::savetest::readFault = [base](const std::string& p) { return plat::stripDir(p) == base ? EIO : 0; };
            ::dup2(2, 1);
            runProgram(true);
        };
        EXPECT_EXIT(run(), testing::ExitedWithCode(255),
                    "\\(a read error\\).*\\[error\\] The game cannot read one of its own files \\(" +
                        regexQuoted(plat::stripDir(name)) + "\\)");
        ASSERT_EQ(playerFiles(), before);
    }
}

// Several missing: the box names the first, standard output how many.
TEST_F(StartWithPlayerTest, SeveralMissingAreCountedAndTheFirstIsTold) {
    marker("noLogo.txt");
    for (const char* name : {"data/chips.dat", "data/tiles.dat", "gfx/puzzles/dog-01/jig-01.png"}) fs::remove(work / name);
    const auto before = playerFiles();
    EXPECT_EXIT(startWatched(), testing::ExitedWithCode(255),
                "3 of the game's own files are not as shipped: data/chips.dat \\(missing\\) data/tiles.dat "
                "\\(missing\\) gfx/puzzles/dog-01/jig-01.png \\(missing\\)\n.*own files \\(chips\\.dat\\)");
    EXPECT_EQ(playerFiles(), before);
}

TEST_F(StartupTest, NeverLoadedProfilesAreNeverWritten) {
    marker("noLogo.txt");
    EXPECT_EXIT(runProgram(false), testing::ExitedWithCode(0), "lang=eng");
    EXPECT_FALSE(fs::exists(tmp / "profiles-saved"));
    EXPECT_TRUE(fs::exists(settingsFile()));
}

TEST_F(StartupTest, TheNamedLanguageServesEverythingAfterTheLoadingScreen) {
    marker("noLogo.txt");
    fs::create_directories(work / "txt" / "pol");
    mirror(fs::path(BRINDLEMOOR_RUNTIME_DIR) / "txt" / "eng", work / "txt" / "pol", "pause.txt");
    std::ofstream(work / "txt" / "pol" / "pause.txt") << "Pauza\r\n";
    std::ofstream(work / "data" / "lang.txt", std::ios::trunc) << "pol\r\n";
    // The loading text stays English: the loading screen exists before the language is read.
    EXPECT_EXIT(runProgram(), testing::ExitedWithCode(0),
                "lang=pol loading=Fetching the puppies... pause=Pauza");
}

TEST_F(StartupTest, ALanguageNameThatIsNoFolderNameFallsBackToEnglish) {
    marker("noLogo.txt");
    for (const char* text : {"../../etc", "po l", "pol/x", ""}) {
        std::ofstream(work / "data" / "lang.txt", std::ios::trunc) << text;
        EXPECT_EXIT(runProgram(), testing::ExitedWithCode(0), "lang=eng .*pause=Paused") << text;
    }
}

TEST_F(StartupTest, MarkerFilesCountInTheWorkingFolderOnly) {
    marker("noLogo.txt");
    fs::create_directory(work / "cheats.txt");   // a folder counts too
    EXPECT_EXIT(runProgram(), testing::ExitedWithCode(0), "cheats=1");
}

TEST_F(StartupTest, AMissingLanguageFileEndsBeforeAnyWindowAndWritesNothing) {
    fs::remove(work / "data" / "lang.txt");
    EXPECT_EXIT(runProgram(), testing::ExitedWithCode(255), "Error reading from stream");
    EXPECT_FALSE(fs::exists(settingsFile()));
    EXPECT_FALSE(fs::exists(tmp / "profiles-saved"));
}

TEST_F(StartupTest, FullScreenThatNeverOpensIsSavedAsAWindowForTheNextRun) {
    marker("noLogo.txt");
    aspectGraphicsOpener() = [](int w, int h, int depth, int hz) {
        return depth == 0 && plat::graphics(w, h, depth, hz);
    };
    EXPECT_EXIT(runProgram(), testing::ExitedWithCode(0), "could not initialize required graphics mode");
    auto doc = loadZCMFile(settingsFile());
    EXPECT_EQ(doc->getFloat("settings::fullScreen", 0), 0.0f);
    EXPECT_EQ(doc->getFloat("settings::soundVolume", 0), 0.5f);
    // ...and the next run opens a window.
    EXPECT_EXIT(runProgram(), testing::ExitedWithCode(0), "lang=eng");
}

TEST_F(StartupTest, NoGraphicsModeSavesTheOptionsButNotTheProfiles) {
    fs::create_directories(xdg / "Brindlemoor" / "Data");
    std::ofstream(settingsFile()) << "settings {\n\tfullScreen = 0\n\tmusicVolume = 0.7\n"
                                     "\tsoundVolume = 0.2\n}\n";
    aspectGraphicsOpener() = [](int, int, int, int) { return false; };
    EXPECT_EXIT(runProgram(), testing::ExitedWithCode(0), "could not initialize required graphics mode");
    EXPECT_FALSE(fs::exists(tmp / "profiles-saved"));
    auto doc = loadZCMFile(settingsFile());
    EXPECT_EQ(doc->getFloat("settings::fullScreen", 0), 0.0f);
    EXPECT_EQ(doc->getFloat("settings::musicVolume", 0), 0.7f);
}

// The paw is the game's own picture, but the system's pointer serves as well:
// one that fails to read is told once, and the game goes on.
TEST_F(StartupTest, ACursorPictureThatCannotBeReadIsToldAndLeavesTheSystemPointer) {
    marker("noLogo.txt");
    fs::create_directories(xdg / "Brindlemoor" / "Data");
    std::ofstream(settingsFile()) << "settings {\n\tfullScreen = 1\n\tcustomCursor = 1\n}\n";
    const auto run = [&] {
        plat::savetest::readFault = [](const std::string& p) { return plat::stripDir(p) == "cursor.png" ? EIO : 0; };
        ::dup2(2, 1);
        runProgram();
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
                "The game cannot read one of its own pictures \\(cursor\\.png\\), so it goes on "
                "without it.*cursor=0");
}

}  // namespace
