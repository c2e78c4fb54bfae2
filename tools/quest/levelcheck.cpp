// levelcheck: plays quest levels on the engine with the headless player and
// says whether each can be won, timed and relaxed.
//
//     levelcheck [--res DIR] [--plan FILE] [--jobs N] [--sample | --levels "1 2 3"]
//                [--think SECONDS] [--margin SHARE] [--moves N] [--hint] [--verbose]
//                [--measure] [--write-times FILE] [--child RUNS]
//
// A level fails when its file does not load back to the same bytes, when the
// quest will not play it (judgeQuestLevel: then it is not played here either),
// when it has no first move, when the timed run is not won within the level's time
// less the margin, when the relaxed run is not won within the move cap, or,
// in the first stages, when the child does not win it often enough.
// Game time is the frames played plus a child's thinking time per move.
// The child run plays the timed level from --child seeds the way a young
// child does: any legal move, picked at random, one every few seconds.
// Levels are shared out over --jobs worker processes; each level and each
// run then gets a process of its own, since the board, the engine and the
// effects keep state in globals. A run that crashes counts as lost.
#include "quest.h"
#include "play.h"

#include "app/folders.h"
#include "board/levelmanager.h"
#include "board/questjudge.h"
#include "core/zcm.h"
#include "engine/boardview.h"
#include "engine/headless_player.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace eng;
using questplay::Move;
using questplay::bestMove;
using questplay::legalMoves;

namespace {

struct Options {
    std::string res = BRINDLEMOOR_RUNTIME_DIR "/";
    std::string plan = BRINDLEMOOR_SOURCE_DIR "/tools/quest/stages.dat";
    int jobs = 0;
    bool sample = false;
    std::vector<int> levels;
    double think = 3.0;        // seconds a child takes to choose a move
    double margin = 0.25;      // share of the level's time that must be left
    int moveCap = 500;         // a run gives up after this many moves
    bool hintOnly = false;     // play the engine's own hint and nothing cleverer
    std::string timesOut;      // writes the measured times for the generator here
    bool measure = false;      // timed runs ignore the level's time (to measure what it needs)
    bool verbose = false;      // the board of every lost run on standard error
    int childRuns = 10;        // seeds of the child run (0: no child run)
    double childPace = 4.0;    // seconds of play a child takes over each move
};

// The first stages must be won by a young child nearly every time; after
// them the share of wins may fall, gently, towards the last level.
constexpr int kChildSureStages = 3;
constexpr double kChildSureShare = 0.9;
constexpr double kChildLastShare = 0.6;

struct Run {
    bool won = false;
    int moves = 0;
    int refills = 0;
    double seconds = 0;        // game time used
    int score = 0;
};

struct Result {
    int level = 0;
    std::string type;
    int rows = 0, cols = 0, kinds = 0, limit = 0;
    bool sameBytes = false;
    bool firstMove = false;
    Run timed, relaxed;
    std::vector<double> child;  // game time of each child run; a lost run is negative
    std::string fault;
    int childWins() const {
        return int(std::count_if(child.begin(), child.end(), [](double s) { return s >= 0; }));
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The share of its runs the child should win on a level: nearly all in the
// first stages, then less and less, evenly, down to the last level.
double childShare(const quest::Plan& plan, int stage, int level) {
    if (stage <= kChildSureStages || int(plan.stages.size()) <= kChildSureStages) return kChildSureShare;
    int from = plan.stages[size_t(kChildSureStages)].first, to = plan.levels;
    double t = to > from ? double(level - from) / double(to - from) : 1.0;
    return kChildSureShare + (kChildLastShare - kChildSureShare) * std::clamp(t, 0.0, 1.0);
}

// Won as the quest counts a win.
bool levelWon(TM3Game& g) { return g.level && goalMet(*g.level); }

// Every run gets an engine of its own on the shared catalogues: the engine
// carries counts from one level to the next (the random bonus award), and a
// run must not depend on what ran before it in the same worker.
Run play(const std::shared_ptr<TM3Game>& kinds, const std::string& path, uint32_t seed, double limitSeconds,
         const Options& o, bool child = false) {
    Run run;
    THeadlessPlayer p(kinds);
    plat::headless::setClock(100000);
    plat::headless::releaseMouse(1);
    plat::headless::setMouse(0, 0);
    plat::seedRnd(seed);
    if (!p.bindLevelFile(path)) return run;
    auto& g = p.engine();
    long frames = 0;
    // Bonus chips that did not go off when clicked; held, so that no new chip
    // is ever taken for one of them.
    std::vector<TChipRef> dud;
    // The child's clock: each move takes its pace, or as long as the board
    // takes to come to rest when that is longer.
    double childSeconds = 0;
    long childMark = 0;
    auto used = [&] {
        if (child) return childSeconds + (frames - childMark) * p.frameMs / 1000.0;
        return frames * p.frameMs / 1000.0 + run.moves * o.think;
    };
    auto childMove = [&] {
        childSeconds += std::max(o.childPace, (frames - childMark) * p.frameMs / 1000.0);
        childMark = frames;
    };
    while (true) {
        frames += p.runUntilRest();
        if (levelWon(g)) {
            run.won = true;
            break;
        }
        if (used() > limitSeconds || run.moves >= o.moveCap) break;
        Move m;
        if (child) {
            // Any legal move, valued alike.
            auto moves = legalMoves(g, dud);
            if (!moves.empty()) m = moves[size_t(plat::rand(0, int(moves.size()) - 1))];
            if (m.value) childMove();
        } else if (!o.hintOnly) {
            m = bestMove(g, dud);
        }
        if (m.value == 0) {
            // The engine's own hint, or the refill when the board has no move.
            auto rep = p.playMove();
            frames += rep.frames;
            if (rep.played) ++run.moves;
            else ++run.refills;
            continue;
        }
        ++run.moves;
        if (m.fire) {
            dud.push_back(m.a->chip);
            p.press(m.a);
            p.release();
            if (g.matchType == 0) {
                p.press(m.a);
                p.release();
            }
            frames += 4;
        } else if (g.matchType == 0) {
            p.press(m.a);
            p.moveTo(m.b);
            p.release();
            frames += 3;
        } else if (g.matchType == 1) {
            p.press(tileOf(m.path.front()));
            for (size_t i = 1; i < m.path.size(); ++i) p.moveTo(tileOf(m.path[i]));
            p.release();
            frames += long(m.path.size()) + 1;
        } else {
            p.press(m.a);
            p.release();
            frames += 2;
        }
    }
    run.seconds = used();
    if (!run.won && o.verbose) {
        // Floors left (digits), puzzle chips (P), chains (=), holes (#).
        std::fprintf(stderr, "%s after %d moves:\n", path.c_str(), run.moves);
        for (int r = 0; r < g.rows(); ++r) {
            for (int c = 0; c < g.cols(); ++c) {
                auto t = g.cell(r, c);
                char ch = isHole(t) ? '#' : isPuzzle(t->chip) ? 'P' : t->chain ? '=' : tileKind(t) >= 2 ? char('0' + tileKind(t)) : '.';
                std::fputc(ch, stderr);
            }
            std::fputc('\n', stderr);
        }
    }
    run.score = g.level ? g.level->score : 0;
    return run;
}

// Runs f in a child process and hands back what it returned: the board, the
// engine and the effects keep state in globals, and no run may depend on
// what an earlier run in the same worker left there.
template <class F>
std::string isolated(F f) {
    int fd[2];
    if (pipe(fd) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        std::string out = f();
        size_t done = 0;
        while (done < out.size()) {
            ssize_t n = write(fd[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        _exit(0);
    }
    close(fd[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    close(fd[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return out;
}

Run isolatedPlay(const std::shared_ptr<TM3Game>& kinds, const std::string& path, uint32_t seed, double limit,
                 const Options& o, bool child = false) {
    std::istringstream in(isolated([&] {
        Run r = play(kinds, path, seed, limit, o, child);
        std::ostringstream out;
        out << r.won << ' ' << r.moves << ' ' << r.refills << ' ' << r.seconds << ' ' << r.score;
        return out.str();
    }));
    Run r;
    in >> r.won >> r.moves >> r.refills >> r.seconds >> r.score;
    return r;
}

Result check(const std::shared_ptr<TM3Game>& kinds, const quest::LevelSpec& brief, const Options& o,
             const std::string& tmp) {
    Result r;
    r.level = brief.number;
    std::string path = o.res + quest::levelPath(brief.number);
    auto lvl = loadLevel(path, kinds.get());
    r.type = lvl->matchType;
    r.rows = lvl->rows;
    r.cols = lvl->cols;
    r.kinds = int(lvl->availableChips.size());
    r.limit = lvl->czas;
    std::string again = tmp + "level" + std::to_string(brief.number) + ".lvl";
    r.sameBytes = lvl->save(again) && readFile(again) == readFile(path) && !readFile(path).empty();
    std::remove(again.c_str());
    if (!r.sameBytes) r.fault = "does not load back to the same bytes";
    // What the quest will not play is not worth playing here.
    if (const std::string why = questLevelFault(*lvl); !why.empty()) {
        if (r.fault.empty()) r.fault = "the quest will not play it: " + why;
        return r;
    }

    if (THeadlessPlayer p(kinds); p.bindLevelFile(path)) {
        p.runUntilRest();
        r.firstMove = p.engine()._MatchLeft_short() != 0;
    }
    if (!r.firstMove && r.fault.empty()) r.fault = "no first move";

    double allowed = o.measure ? 1e12 : r.limit * (1.0 - o.margin);
    r.timed = isolatedPlay(kinds, path, 1000u + uint32_t(brief.number), allowed, o);
    r.relaxed = isolatedPlay(kinds, path, 5000u + uint32_t(brief.number), 1e12, o);
    if (r.fault.empty() && !r.timed.won) r.fault = "timed: not won within " + std::to_string(int(allowed)) + " s";
    if (r.fault.empty() && !r.relaxed.won) r.fault = "relaxed: not won in " + std::to_string(o.moveCap) + " moves";
    for (int k = 0; k < o.childRuns; ++k) {
        Run c = isolatedPlay(kinds, path, 9000u + 16u * uint32_t(brief.number) + uint32_t(k),
                             o.measure ? 1e12 : r.limit, o, true);
        r.child.push_back(c.won ? c.seconds : -1);
    }
    int sure = int(std::ceil(kChildSureShare * o.childRuns - 1e-9));
    if (r.fault.empty() && brief.stage <= kChildSureStages && r.childWins() < sure)
        r.fault = "child: won " + std::to_string(r.childWins()) + " of " + std::to_string(o.childRuns);
    return r;
}

std::string serialise(const Result& r) {
    std::ostringstream s;
    s << r.level << ' ' << r.type << ' ' << r.rows << ' ' << r.cols << ' ' << r.kinds << ' ' << r.limit << ' '
      << r.sameBytes << ' ' << r.firstMove << ' ' << r.timed.won << ' ' << r.timed.moves << ' ' << r.timed.refills
      << ' ' << r.timed.seconds << ' ' << r.timed.score << ' ' << r.relaxed.won << ' ' << r.relaxed.moves << ' '
      << r.relaxed.refills << ' ' << r.relaxed.seconds << ' ' << r.relaxed.score << ' ' << r.child.size();
    for (double t : r.child) s << ' ' << t;
    s << ' ' << r.fault;
    return s.str();
}

bool parse(const std::string& line, Result& r) {
    std::istringstream s(line);
    if (!(s >> r.level >> r.type >> r.rows >> r.cols >> r.kinds >> r.limit >> r.sameBytes >> r.firstMove >>
          r.timed.won >> r.timed.moves >> r.timed.refills >> r.timed.seconds >> r.timed.score >> r.relaxed.won >>
          r.relaxed.moves >> r.relaxed.refills >> r.relaxed.seconds >> r.relaxed.score))
        return false;
    size_t runs = 0;
    if (!(s >> runs) || runs > 1000) return false;
    r.child.assign(runs, -1);
    for (auto& t : r.child)
        if (!(s >> t)) return false;
    std::getline(s, r.fault);
    if (!r.fault.empty() && r.fault[0] == ' ') r.fault.erase(0, 1);
    return true;
}

// First and last level, and one level of each match type in every stage.
std::vector<int> sampleLevels(const quest::Plan& plan, const std::vector<quest::LevelSpec>& specs) {
    std::set<int> out = {1, plan.levels};
    for (auto& s : plan.stages)
        for (const char* type : {"SWAP", "CHAIN", "GROUP"})
            for (auto& l : specs)
                if (l.stage == s.number && l.matchType == type) {
                    out.insert(l.number);
                    break;
                }
    return {out.begin(), out.end()};
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--res" && more) o.res = std::string(argv[++i]) + "/";
        else if (a == "--plan" && more) o.plan = argv[++i];
        else if (a == "--jobs" && more) o.jobs = std::atoi(argv[++i]);
        else if (a == "--think" && more) o.think = std::atof(argv[++i]);
        else if (a == "--margin" && more) o.margin = std::atof(argv[++i]);
        else if (a == "--moves" && more) o.moveCap = std::atoi(argv[++i]);
        else if (a == "--levels" && more) {
            std::istringstream s(argv[++i]);
            int n;
            while (s >> n) o.levels.push_back(n);
        } else if (a == "--sample") o.sample = true;
        else if (a == "--hint") o.hintOnly = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--measure") o.measure = true;
        else if (a == "--write-times" && more) o.timesOut = argv[++i];
        else if (a == "--child" && more) o.childRuns = std::max(0, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: levelcheck [--res DIR] [--plan FILE] [--jobs N] [--sample | --levels \"1 2\"] "
                         "[--think S] [--margin SHARE] [--moves N] [--hint] [--child RUNS]\n");
            return 2;
        }
    }
    auto started = std::chrono::steady_clock::now();
    quest::Plan plan;
    std::string error;
    if (!quest::loadPlan(o.plan, plan, error)) {
        std::fprintf(stderr, "levelcheck: %s\n", error.c_str());
        return 2;
    }
    auto specs = quest::levelSpecs(plan);
    std::vector<int> levels = o.levels;
    if (levels.empty()) {
        if (o.sample) levels = sampleLevels(plan, specs);
        else
            for (auto& s : specs) levels.push_back(s.number);
    }
    int jobs = o.jobs > 0 ? o.jobs : int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    jobs = std::min<int>(jobs, int(levels.size()));

    std::string tmp = (std::filesystem::temp_directory_path() / ("levelcheck-" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::create_directories(tmp);

    // Each worker writes one line per level into its own file.
    std::vector<pid_t> workers;
    for (int j = 0; j < jobs; ++j) {
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("levelcheck: fork");
            return 2;
        }
        if (pid == 0) {
            plat::selectBackend(plat::BackendKind::Headless);
            plat::headless::reset();
            std::fflush(stdout);
            // The engine's diagnostics would drown the table.
            if (!std::freopen("/dev/null", "w", stdout)) _exit(3);
            bdir = o.res;
            auto kinds = std::make_shared<TM3Game>();
            kinds->loadBoardData(o.res);
            LoadBackGroundsFrom(o.res + "data/backgrounds.dat");
            std::ofstream out(tmp + "worker" + std::to_string(j));
            for (size_t k = size_t(j); k < levels.size(); k += size_t(jobs)) {
                int n = levels[k];
                if (n < 1 || n > int(specs.size())) continue;
                // Each level from the same clean start, whatever ran before it.
                out << isolated([&] { return serialise(check(kinds, specs[size_t(n - 1)], o, tmp)); }) << "\n";
                out.flush();
            }
            _exit(0);
        }
        workers.push_back(pid);
    }
    bool workersOk = true;
    for (pid_t w : workers) {
        int status = 0;
        waitpid(w, &status, 0);
        workersOk = workersOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::vector<Result> results;
    for (int j = 0; j < jobs; ++j) {
        std::ifstream in(tmp + "worker" + std::to_string(j));
        std::string line;
        Result r;
        while (std::getline(in, line))
            if (parse(line, r)) results.push_back(r);
    }
    std::filesystem::remove_all(tmp);
    std::sort(results.begin(), results.end(), [](auto& a, auto& b) { return a.level < b.level; });

    std::printf("%5s %5s %-5s %5s %5s | %5s %4s %6s %7s %5s | %5s %7s %4s | %5s | %s\n", "level", "stage", "type",
                "size", "kinds", "moves", "time", "limit", "score", "timed", "moves", "score", "rlxd", "child", "");
    int failed = 0;
    double tightest = 1e9;
    int tightestLevel = 0;
    for (auto& r : results) {
        bool ok = r.fault.empty();
        failed += !ok;
        double left = r.limit > 0 ? 1.0 - r.timed.seconds / r.limit : 0;
        if (r.timed.won && left < tightest) {
            tightest = left;
            tightestLevel = r.level;
        }
        char size[16], child[16];
        std::snprintf(size, sizeof size, "%dx%d", r.rows, r.cols);
        std::snprintf(child, sizeof child, "%d/%zu", r.childWins(), r.child.size());
        std::printf("%5d %5d %-5s %5s %5d | %5d %4d %6d %7d %5s | %5d %7d %4s | %5s | %s\n", r.level,
                    specs[size_t(r.level - 1)].stage, r.type.c_str(), size, r.kinds, r.timed.moves,
                    int(std::lround(r.timed.seconds)), r.limit, r.timed.score, r.timed.won ? "won" : "LOST",
                    r.relaxed.moves, r.relaxed.score, r.relaxed.won ? "won" : "LOST", child,
                    ok ? "" : ("FAIL: " + r.fault).c_str());
    }
    if (o.childRuns > 0 && !results.empty()) {
        // The child's wins per stage: the share of all its runs, and the
        // level it won least.
        std::printf("\n%5s %6s %6s %9s\n", "stage", "levels", "child", "weakest");
        for (auto& st : plan.stages) {
            int levelsIn = 0, wins = 0, runs = 0, weakest = -1, weakestWins = 0;
            for (auto& r : results) {
                if (specs[size_t(r.level - 1)].stage != st.number) continue;
                ++levelsIn;
                wins += r.childWins();
                runs += int(r.child.size());
                if (weakest < 0 || r.childWins() < weakestWins) {
                    weakest = r.level;
                    weakestWins = r.childWins();
                }
            }
            if (!levelsIn || !runs) continue;
            std::printf("%5d %6d %5d%% %4d (%d/%d)\n", st.number, levelsIn, int(std::lround(100.0 * wins / runs)),
                        weakest, weakestWins, o.childRuns);
        }
        std::printf("\n");
    }
    if (!o.timesOut.empty()) {
        // The time each level needs: the slower run, with the margin left
        // over and a tenth more, in whole tens of seconds.
        auto doc = createZCMFile();
        for (auto& r : results) {
            double need = std::max(r.timed.seconds, r.relaxed.seconds) / (1.0 - o.margin) * 1.1;
            // Time for the child to win its share of runs, with a tenth more.
            double share = childShare(plan, specs[size_t(r.level - 1)].stage, r.level);
            int wanted = int(std::ceil(share * double(r.child.size()) - 1e-9));
            std::vector<double> won;
            for (double t : r.child)
                if (t >= 0) won.push_back(t);
            std::sort(won.begin(), won.end());
            if (wanted > 0 && !won.empty()) need = std::max(need, won[size_t(std::min<int>(wanted, int(won.size())) - 1)] * 1.1);
            int t = std::max(60, int(std::ceil(need / 10.0)) * 10);
            doc->setFloat("times::level" + std::to_string(r.level), float(t), 0);
        }
        doc->save(o.timesOut);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int missing = int(levels.size()) - int(results.size());
    std::printf("levelcheck: %zu levels checked, %d failed%s; tightest timed win: level %d with %d%% of its time "
                "left; %.1f s on %d jobs (think %.1f s a move, margin %d%%)\n",
                results.size(), failed + missing, missing ? " (some not reported)" : "", tightestLevel,
                int(std::lround(tightest * 100)), wall, jobs, o.think, int(std::lround(o.margin * 100)));
    std::printf("%zu passed, %d failed\n", results.size() - size_t(failed), failed + missing);
    return failed + missing == 0 && workersOk ? 0 : 1;
}
