// The program a player runs, as a player runs it: the game executable
// started from a working folder with noLogo.txt (no partner splash), a
// returning player whose quest waits at level 1, a window of 1024x768.
// Each iteration is one whole run of the executable, driven through X like
// the end-to-end tests drive it (needs a display: Xvfb will do):
//   start_to_menu_ms  exec until the main menu greets the player (its first
//                     frame follows within a frame); also the time column
//   start_cpu_ms      CPU the process took by then, every thread
//   menu_anon_mb      RssAnon 3 s into the main menu: heap and driver buffers
//   menu_peak_mb      VmHWM then: the most resident memory so far
//   board_anon_mb     RssAnon 3 s after the board of level 1 opened, reached
//   board_peak_mb     through PLAY and "resume" as a returning player does
// Figures are the medians of the runs. BRINDLEMOOR_BENCH_EXE runs another
// build of the executable (its own folder holds its resources), to compare
// before and after on the same machine: the memory figures hold steady, the
// times follow how busy the machine is, so alternate the two builds.
// Pictures a screen no longer draws give their textures back 30 frames into
// the next one (their files' bytes stay), sound effects stay Ogg until first
// played and music is read when it starts: measured on the busy shared
// machine (load 16-21), medians of 5 runs, 2 alternating rounds:
//   board RssAnon 92.0 MB before, 59.0 MB after
//   board VmHWM   171.2-171.4 MB before, 145.5 MB after
//   menu RssAnon  73.9 MB before, 57.4 MB after
//   menu VmHWM    153.1-153.4 MB before, 140.8 MB after
// Atlas pages then stopped growing past 1024 a side (past 512 at a draw)
// and the effects' sheet was made at the end of loading; quiet machine
// (load 1-2), 3 alternating rounds, 34c75b6 against the change:
//   board VmHWM   160.5-160.9 MB before, 149.3-149.7 MB after
//   menu RssAnon  61.8-69.8 MB before, 56.5-56.6 MB after
//   menu VmHWM    150.8-159.2 MB before, 147.2-147.7 MB after
//   start to menu 775-828 ms before, 830-921 ms after (the sheet, ~40 ms)
// A screen that comes back decodes its pictures again: bench_first_draw_decode
// gives that cost per screen; bench_effect_first_play what a first play adds.
#include "../tests/e2e/xwindow.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A field of /proc/<pid>/status, in MB; -1 when it cannot be read.
double statusMb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == field) {
            double kb = -1;
            in >> kb;
            return kb < 0 ? -1 : kb / 1024.0;
        }
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

// User and system CPU of the process so far, every thread, in ms.
double cpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

struct Figures {
    double startMs = -1, startCpuMs = -1, menuAnon = -1, menuPeak = -1, boardAnon = -1, boardPeak = -1;
};

class Run {
public:
    explicit Run(const fs::path& tmp) : tmp_(tmp) {}
    ~Run() { stop(); }

    // One run of the program; false (with `error`) when it did not get as far.
    bool play(const std::string& exe, Figures& f, std::string& error) {
        fs::remove_all(tmp_);
        prepare(exe);
        const auto start = Clock::now();
        pid_ = e2e::startProgram(exe.c_str(), (tmp_ / "work").c_str(), tmp_, [this] {
            setenv("HOME", (tmp_ / "home").c_str(), 1);
            setenv("XDG_DATA_HOME", (tmp_ / "xdg").c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("BRINDLEMOOR_NO_DIALOGS", "1", 1);
        });
        if (pid_ < 0) return fail(error, "could not start " + exe);
        if (!waitFor("Player button: Hi, Bea!", 120s)) return fail(error, "no main menu");
        f.startMs = msSince(start);
        f.startCpuMs = cpuMs(pid_);
        std::this_thread::sleep_for(3s);   // the menu's panel has risen, its pictures drawn
        f.menuAnon = statusMb(pid_, "RssAnon:");
        f.menuPeak = statusMb(pid_, "VmHWM:");
        for (int tries = 0; tries < 12 && !seen("Game screen: level 1"); ++tries) {
            e2e::clickAt(pid_, 512, 664);   // PLAY
            if (waitFor("Game screen: level 1", 3s)) break;
            e2e::clickAt(pid_, 512, 330);   // resume
            waitFor("Game screen: level 1", 3s);
        }
        if (!seen("Game screen: level 1")) return fail(error, "no board");
        std::this_thread::sleep_for(3s);
        f.boardAnon = statusMb(pid_, "RssAnon:");
        f.boardPeak = statusMb(pid_, "VmHWM:");
        stop();
        return true;
    }

private:
    fs::path tmp_;
    pid_t pid_ = -1;

    bool fail(std::string& error, const std::string& why) {
        error = why + "; stdout: " + e2e::readFile(tmp_ / "stdout.txt").substr(0, 400);
        stop();
        return false;
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool seen(const std::string& line) const {
        return e2e::readFile(tmp_ / "stdout.txt").find(line) != std::string::npos;
    }
    bool waitFor(const std::string& line, std::chrono::milliseconds limit) const {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (seen(line)) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    // A working folder with noLogo.txt beside the executable's resources,
    // and a player with a quest in progress at level 1.
    void prepare(const std::string& exe) {
        const fs::path bin = fs::path(exe).parent_path();
        fs::create_directories(tmp_ / "work");
        fs::create_directories(tmp_ / "home");
        for (const auto& e : fs::directory_iterator(bin)) fs::create_symlink(e.path(), tmp_ / "work" / e.path().filename());
        std::ofstream(tmp_ / "work" / "noLogo.txt") << "";
        const fs::path data = tmp_ / "xdg" / "Brindlemoor";
        fs::create_directories(data / "Data");
        std::ofstream(data / "Data" / "settings.dat")
            << "settings {\n\tfullScreen = 0\n\twideScreen = 0\n\tcustomCursor = 0\n\tmusicVolume = 0.3\n"
            << "\tsoundVolume = 0.5\n}\n\n";
        const std::string id = "66-69-65-";
        fs::create_directories(data / "Profiles" / id);
        std::ofstream(data / "Profiles" / "profiles.dat")
            << "Profiles {\n\ti = 1\n\tActProfile = \"" << id << "\"\n\tProfile1 = \"Bea\", \"" << id << "\"\n}\n";
        std::ofstream(data / "Profiles" / id / "profile.dat")
            << "profile {\n\tname = \"Bea\"\n\tnrLevelu = 1\n\tnrStage = 1\n\tgameType = \"MAIN-GAME\"\n"
            << "\tgameMode = \"RELAXED\"\n\tquestLevel = 1\n}\n";
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_RealProgram(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    const char* other = std::getenv("BRINDLEMOOR_BENCH_EXE");
    const std::string exe = other && *other ? std::string(other) : std::string(BRINDLEMOOR_EXE);
    Run run(fs::temp_directory_path() / ("brindlemoor-bench-program-" + std::to_string(getpid())));
    std::map<std::string, std::vector<double>> all;
    for (auto _ : state) {
        Figures f;
        std::string error;
        if (!run.play(exe, f, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(f.startMs / 1000.0);
        all["start_to_menu_ms"].push_back(f.startMs);
        all["start_cpu_ms"].push_back(f.startCpuMs);
        all["menu_anon_mb"].push_back(f.menuAnon);
        all["menu_peak_mb"].push_back(f.menuPeak);
        all["board_anon_mb"].push_back(f.boardAnon);
        all["board_peak_mb"].push_back(f.boardPeak);
    }
    for (const auto& [name, values] : all) state.counters[name] = median(values);
    state.SetLabel("real program: start, main menu, board (medians)");
}

BENCHMARK(BM_RealProgram)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
