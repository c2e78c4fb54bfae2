// The real game under X for the end-to-end tests: starting it as a player
// would, with a fresh per-user folder, and reaching its window like a
// window manager does (focus, clicks, keys, the close box, pictures).
#pragma once

#include "core/ownfiles.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

// After gtest: the X headers define None.
#include "xwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <array>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace e2e {

// Takes the keyboard focus from every window: the game goes to the background.
inline void focusNowhere() {
    if (Display* d = XOpenDisplay(nullptr)) {
        XSetInputFocus(d, None, RevertToNone, CurrentTime);
        XFlush(d);
        XCloseDisplay(d);
    }
}

// How much of a picture a window shot shows where the game draws its top
// left at virtual (x, y), the 1024 x 768 screen fitted into the shot: of its
// opaque pixels (every 5th), those shown within a small colour difference.
// With `unlike`, only the pixels where that picture (drawn at the same
// place) differs from it count.
struct PictureMatch {
    int checked = 0, matched = 0;
};
inline int colourDiff(uint32_t a, uint32_t b) {
    return std::abs(int(plat::pixelR(a)) - int(plat::pixelR(b))) + std::abs(int(plat::pixelG(a)) - int(plat::pixelG(b))) +
           std::abs(int(plat::pixelB(a)) - int(plat::pixelB(b)));
}
inline PictureMatch pictureShown(const plat::Pixmap& shot, const plat::Pixmap& pic, double x, double y,
                                 const plat::Pixmap* unlike = nullptr) {
    const double s = std::min(shot.width / 1024.0, shot.height / 768.0);
    const double ox = (shot.width - 1024 * s) / 2, oy = (shot.height - 768 * s) / 2;
    PictureMatch m;
    for (int py = 3; py < pic.height - 3; py += 5)
        for (int px = 3; px < pic.width - 3; px += 5) {
            const uint32_t c = pic.at(px, py);
            if (plat::pixelA(c) != 255) continue;
            if (unlike && px < unlike->width && py < unlike->height && plat::pixelA(unlike->at(px, py)) == 255 &&
                colourDiff(c, unlike->at(px, py)) < 60)
                continue;
            const int sx = int(ox + (x + px + 0.5) * s), sy = int(oy + (y + py + 0.5) * s);
            if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
            ++m.checked;
            if (colourDiff(c, shot.at(sx, sy)) < 60) ++m.matched;
        }
    return m;
}

// A 6 x 6 swap level of kinds 1 to 6 in a pattern with no run, whose swap of
// (row 2, column 0) with (row 3, column 0) lines up three 1s along row 2
// over a golden tile. Row 5 of its tiles and of its chips is each test's own
// (another golden tile, another swap), given as the file writes them.
inline std::string oneSwapLevel(const std::string& tilesRow5 = "1 1 1 1 1 1",
                                const std::string& chipsRow5 = "5 6 1 2 3 4") {
    return R"(level {
	data {
		dims = 6, 6
		backGround = 1
		time = 60, 60
		score = 0
		collect = 0
		tilesCount = 0
		matchType = "SWAP"
		saPuzzle = "0"
		puzzles = "0"
		availableChips = "1 2 3 4 5 6"
		availableBonus = "101 104"
	}
	zasoby {
		res0 = 0
		res1 = 0
		res2 = 0
		res3 = 0
	}
	goals {
		i = 0
	}
	tiles {
		row0 = "1 1 1 1 1 1"
		row1 = "1 1 1 1 1 1"
		row2 = "1 1 2 1 1 1"
		row3 = "1 1 1 1 1 1"
		row4 = "1 1 1 1 1 1"
		row5 = ")" + tilesRow5 + R"("
	}
	chips {
		row0 = "1 2 3 4 5 6"
		row1 = "3 4 5 6 1 2"
		row2 = "5 1 1 2 3 4"
		row3 = "1 2 3 4 5 6"
		row4 = "3 4 5 6 1 2"
		row5 = ")" + chipsRow5 + R"("
	}
	chain {
		row0 = "0 0 0 0 0 0"
		row1 = "0 0 0 0 0 0"
		row2 = "0 0 0 0 0 0"
		row3 = "0 0 0 0 0 0"
		row4 = "0 0 0 0 0 0"
		row5 = "0 0 0 0 0 0"
	}
	chipCreators {
		i = 6
		cc1 = 0, 0
		cc2 = 0, 1
		cc3 = 0, 2
		cc4 = 0, 3
		cc5 = 0, 4
		cc6 = 0, 5
	}
	frame {
		row0 = "0 5", "0 4", "0 4", "0 4", "0 4", "0 4", "0 4", "0 6"
		row1 = "0 2", "0", "0", "0", "0", "0", "0", "0 1"
		row2 = "0 2", "0", "0", "0", "0", "0", "0", "0 1"
		row3 = "0 2", "0", "0", "0", "0", "0", "0", "0 1"
		row4 = "0 2", "0", "0", "0", "0", "0", "0", "0 1"
		row5 = "0 2", "0", "0", "0", "0", "0", "0", "0 1"
		row6 = "0 2", "0", "0", "0", "0", "0", "0", "0 1"
		row7 = "0 8", "0 3", "0 3", "0 3", "0 3", "0 3", "0 3", "0 7"
	}
}
)";
}

class GameRun : public ::testing::Test {
protected:
    fs::path tmp;
    pid_t child = -1;
    // Where the game starts (its working folder, where marker files are
    // looked for) and what else its environment holds.
    fs::path workDir = BRINDLEMOOR_RUNTIME_DIR;
    // The executable started: another copy of the game's folder has its own.
    fs::path exe = BRINDLEMOOR_EXE;
    std::vector<std::pair<std::string, std::string>> extraEnv;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        plat::selectBackend(plat::BackendKind::Headless);   // only to read pictures
        tmp = fs::temp_directory_path() / ("brindlemoor-e2e-" + std::to_string(::getpid()));
        fs::remove_all(tmp);
        fs::create_directories(tmp / "home");
    }
    void TearDown() override {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        fs::remove_all(tmp);
    }
    void start() {
        // A second start must not be judged by the first one's output.
        fs::remove(tmp / "stdout.txt");
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setpgid(0, 0);   // what the game starts is found by its group
            if (::chdir(workDir.c_str()) != 0) std::_Exit(120);
            setenv("HOME", (tmp / "home").c_str(), 1);
            setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("BRINDLEMOOR_LOADING_SHOT", (tmp / "loading.png").c_str(), 1);
            setenv("BRINDLEMOOR_PRINT_MOVES", "1", 1);
            for (const auto& [name, value] : extraEnv) setenv(name.c_str(), value.c_str(), 1);
            const int out = ::open((tmp / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open((tmp / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            std::_Exit(121);
        }
    }
    // Player "jo", the only one and the active one, in a working folder
    // where the tutorial and the splash are off: the list is written and the
    // player's folder made; what the player holds is the caller's.
    static constexpr const char* kJoList =
        "Profiles {\n\ti = 1\n\tActProfile = \"74-79-\"\n\tProfile1 = \"jo\", \"74-79-\"\n}\n";
    fs::path onlyPlayerJo() {
        workDir = tmp / "work";
        fs::create_directories(workDir);
        for (const char* marker : {"noTutorial.txt", "noLogo.txt"}) std::ofstream(workDir / marker) << "";
        const fs::path folder = profiles() / "74-79-";
        fs::create_directories(folder);
        std::ofstream(profiles() / "profiles.dat") << kJoList;
        return folder;
    }
    // The Yes/No box's buttons, at their middles.
    static constexpr int kYesX = 500, kYesY = 522, kNoX = 680, kNoY = 522;
    fs::path settings() const { return tmp / "xdg" / "Brindlemoor" / "Data" / "settings.dat"; }
    fs::path profiles() const { return tmp / "xdg" / "Brindlemoor" / "Profiles"; }
    std::string out() const { return readFile(tmp / "stdout.txt"); }
    // How often the game has printed `line` so far.
    size_t count(const std::string& line) const {
        const std::string text = out();
        size_t n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }
    // The game sits on its pause screen: it said it paused and not yet that it came back.
    bool paused() const { return count("Paused in the background") > count("Back from the background"); }
    // Takes the focus from the game until it says it paused. A window that
    // has never had the focus has none to lose: it is given the focus, then
    // no window holds it. (Not through waitFor, which brings the game back to
    // the front now and then.)
    void sendToTheBackground() {
        const auto end = std::chrono::steady_clock::now() + 120s;
        while (!paused() && std::chrono::steady_clock::now() < end) {
            sendToShownWindows(child, [](Display*, Window) {});
            std::this_thread::sleep_for(300ms);
            focusNowhere();
            for (int tick = 0; tick < 50 && !paused(); ++tick) std::this_thread::sleep_for(100ms);
        }
        ASSERT_TRUE(paused()) << "never paused\n" << out();
    }
    // The game's wait status once it has ended (-1 if it has not by `bound`,
    // which only turns a game that never ends into a failure); an ended
    // child is reaped and forgotten.
    int waitForEnd(std::chrono::seconds bound) {
        int status = -1;
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline && ::waitpid(child, &status, WNOHANG) != child)
            std::this_thread::sleep_for(20ms);
        if (status != -1) child = -1;
        return status;
    }
    // The moves the game has printed so far ("Move: x1 y1 x2 y2").
    std::vector<std::array<int, 4>> printedMoves() const {
        std::vector<std::array<int, 4>> found;
        std::istringstream lines(out());
        for (std::string line; std::getline(lines, line);) {
            std::array<int, 4> m{};
            if (std::sscanf(line.c_str(), "Move: %d %d %d %d", &m[0], &m[1], &m[2], &m[3]) == 4) found.push_back(m);
        }
        return found;
    }
    // Waits for a line of the game's standard output, `count` times over.
    void waitForLine(const std::string& line, std::chrono::seconds limit, size_t times = 1) {
        ASSERT_TRUE(waitFor([&] { return count(line) >= times; }, limit))
            << "waiting for \"" << line << "\"\nstdout:\n" << out() << "\nstderr:\n" << readFile(tmp / "stderr.txt");
    }
    // Starts the game and waits for the main menu's first question: on a
    // first start it asks for the player's name.
    void startToFirstScreen() {
        start();
        waitForLine("Asking for a player name", 180s);
    }
    // Types a name at the first prompt once it is open (it keeps what is
    // typed from then on), and waits for the main menu to greet the player
    // and take clicks.
    void enterName(const std::string& name, const std::string& greeting) {
        waitForLine("Name prompt open", 60s);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(typeTo(child, name));
        ASSERT_TRUE(sendKeyTo(child, XK_Return));
        waitForLine("Player button: " + greeting, 60s);
        waitForLine("Main menu ready", 60s);
    }
    // Clicks at a point of the game's screen until the game has printed
    // `line` `times` times (a click the game dropped is given again, after
    // long enough that a click taken is never doubled).
    void clickUntil(int vx, int vy, const std::string& line, size_t times = 1) {
        const auto end = std::chrono::steady_clock::now() + 120s;
        while (count(line) < times && std::chrono::steady_clock::now() < end) {
            clickAt(child, vx, vy);
            waitFor([&] { return count(line) >= times; }, 20s);
        }
        ASSERT_GE(count(line), times) << "clicks at " << vx << " " << vy << " never brought \"" << line
                                      << "\"\nstdout:\n" << out();
    }
    // PLAY on the main menu, then the continue question's first choice,
    // until `line` shows where the quest went on.
    void continueQuestUntil(const std::string& line) {
        clickUntil(512, 664, "Continue question open");   // PLAY
        if (HasFatalFailure()) return;
        clickUntil(512, 330, line);   // continue
    }
    // Starts the game as jo and continues the quest until `line`.
    void startAndContinueUntil(const std::string& line) {
        start();
        waitForLine("Player button: Hi, jo!", 180s);
        waitForLine("Main menu ready", 60s);
        if (HasFatalFailure()) return;
        continueQuestUntil(line);
    }
    // Escape asks whether to leave; once the question is open, Return says
    // yes. A key the game dropped (in the background a moment) is sent again.
    bool pressToQuit() {
        const bool asking = count("Question open") > count("Question answered");
        return sendKeyTo(child, asking ? XK_Return : XK_Escape);
    }
    int quitThroughTheMenu() { return endBy([&] { return pressToQuit(); }, "Escape and yes on the main menu"); }
    // Repeats `act` every 2 s until the game ends; other windows on the
    // display may take the focus back (the game then pauses and drops held
    // keys), so a player would repeat it too. Returns the exit status. The
    // bound only turns a game that never ends into a failure.
    int endBy(const std::function<bool()>& act, const char* what) {
        int status = -1;
        bool acted = false, ended = false;
        const auto end = std::chrono::steady_clock::now() + 120s;
        for (int tick = 0; std::chrono::steady_clock::now() < end; ++tick) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            if (tick % 20 == 0) acted = act() || acted;
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_TRUE(acted) << "no window of the game found for " << what;
        EXPECT_TRUE(ended && WIFEXITED(status)) << what << ": still running or killed; stderr:\n"
                                                << readFile(tmp / "stderr.txt");
        if (ended) child = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A folder of the game's own: each shipped file a link to the build's but
    // `leftOut`, and a copy of the game that runs from it, with no tutorial
    // and no logo. Its path.
    fs::path gameFolderWithout(const std::string& leftOut) {
        const fs::path bin = BRINDLEMOOR_RUNTIME_DIR, game = tmp / "game";
        for (const ShippedFile& f : readShippedList(bin.string() + "/")) {
            fs::create_directories((game / f.name).parent_path());
            if (f.name != leftOut) fs::create_symlink(bin / f.name, game / f.name);
        }
        exe = game / "brindlemoor";
        fs::copy_file(BRINDLEMOOR_EXE, exe);
        fs::permissions(exe, fs::perms::owner_all, fs::perm_options::add);
        workDir = tmp / "work";
        fs::create_directories(workDir);
        for (const char* marker : {"noTutorial.txt", "noLogo.txt"}) std::ofstream(workDir / marker) << "";
        return game;
    }
    // On the won screen, a click skips the summary's opening and another
    // presses OK, until `line` shows; no click once it has, where it could
    // act on what came (a box it could answer, a jigsaw piece).
    bool clickWonScreenOkUntil(const std::string& line, int settleTicks = 30) {
        return waitFor([&] {
            if (count(line) > 0) return true;
            clickAt(child, 512, 604);
            for (int k = 0; k < settleTicks && count(line) == 0; ++k) std::this_thread::sleep_for(100ms);
            return count(line) > 0;
        }, 120s);
    }
    // Waits until `ok` holds, the game ends, or the time is up.
    // The game's window is brought to the front now and then, as a player
    // would click it: other games on the display take the focus, and a game
    // in the background waits on its pause screen.
    bool waitFor(const std::function<bool()>& ok, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (int tick = 0; std::chrono::steady_clock::now() < end; ++tick) {
            if (ok()) return true;
            if (tick % 20 == 19) sendToShownWindows(child, [](Display*, Window) {});
            int status;
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                ADD_FAILURE() << "the game ended early, status " << status << "\nstdout:\n"
                              << readFile(tmp / "stdout.txt") << "\nstderr:\n" << readFile(tmp / "stderr.txt");
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
};

}  // namespace e2e

using namespace e2e;
