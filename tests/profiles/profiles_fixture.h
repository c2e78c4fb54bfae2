// Shared set-up of the profile tests: the shell's headless fixture, fake
// jigsaws, dogs and tips behind the profile hooks, and a real level file.
#pragma once

#include "app/app_fixture.h"
#include "board/level.h"
#include "board/levelmanager.h"
#include "core/zcm.h"
#include "platform/platform.h"
#include "profiles/manager.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A piece of the fake jigsaw; x stands for where the child put it (0: in the tray).
class FakePiece : public TJigsawPiece {
public:
    int x = 0;
};

// A jigsaw of `n` pieces (ids 1..n); saving writes one line per piece:
// "id uncovered", and its place when it has one.
class FakeJigsaw : public TJigsawBoard {
public:
    std::string from;
    int shuffle = -1;
    explicit FakeJigsaw(int n) {
        for (int i = 1; i <= n; ++i) {
            auto p = std::make_shared<FakePiece>();
            p->id = i;
            allPuzzles.push_back(p);
        }
    }
    bool save(const std::string& path) override {
        std::string text;
        for (const auto& p : allPuzzles) {
            text += std::to_string(p->id) + " " + std::to_string(p->aktywny);
            if (const int x = placeOf(p)) text += " " + std::to_string(x);
            text += "\n";
        }
        return plat::saveText(path, text);
    }
    static int placeOf(const TJigsawPieceRef& p) { return static_cast<const FakePiece&>(*p).x; }
    static void place(const TJigsawPieceRef& p, int x) { static_cast<FakePiece&>(*p).x = x; }
    // Reads a saved one; strict: null unless every piece has its line.
    static std::shared_ptr<FakeJigsaw> read(const std::string& path, bool strict) {
        auto j = std::make_shared<FakeJigsaw>(20);
        std::ifstream in(path);
        int lines = 0;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            int id = 0, on = 0, x = 0;
            if (!(fields >> id >> on)) return strict ? nullptr : j;
            fields >> x;
            auto p = j->getPuzzleById(id);
            if (!p) {
                if (strict) return nullptr;
                continue;
            }
            p->aktywny = on;
            place(p, x);
            ++lines;
        }
        if (strict && lines != 20) return nullptr;
        return j;
    }
};

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeAll(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class ProfilesTest : public ShellTest {
protected:
    std::vector<TDogRef> dogs;
    std::vector<std::string> tipPool;
    std::vector<std::string> jigsawsLoaded;   // "path shuffle"

    void SetUp() override {
        ShellTest::SetUp();
        TProfileManager::getPaths();
        profileHooks = TProfileHooks{};
        for (int id = 1; id <= 3; ++id) {
            auto d = std::make_shared<TDogRecord>();
            d->id = id;
            d->startLevel = id * 20 - 20;
            d->puzzleLevel = "data/PuzzleLevels/puzzleLevel-" + std::to_string(id) + ".dat";
            dogs.push_back(d);
        }
        tipPool = {"first-match", "first-chain", "power-up"};
        profileHooks.getDog = [this](int id) -> TDogRef {
            return id >= 1 && id <= int(dogs.size()) ? dogs[size_t(id - 1)] : nullptr;
        };
        profileHooks.dogCount = [this] { return int(dogs.size()); };
        profileHooks.takeTip = [this](const std::string& id) -> TTipRef {
            for (auto it = tipPool.begin(); it != tipPool.end(); ++it)
                if (*it == id) {
                    tipPool.erase(it);
                    auto t = std::make_shared<TTipRecord>();
                    t->id = id;
                    return t;
                }
            return nullptr;
        };
        profileHooks.loadPuzzleLevel = [this](const std::string& path, int shuffle) -> TJigsawBoardRef {
            jigsawsLoaded.push_back(path + " " + std::to_string(shuffle));
            auto j = FakeJigsaw::read(path, false);
            j->from = path;
            j->shuffle = shuffle;
            return j;
        };
        levelManager = TLevelManager();
    }
    void TearDown() override {
        profileHooks = TProfileHooks{};
        levelManager = TLevelManager();
        ShellTest::TearDown();
    }
    std::filesystem::path profilesDir() const { return tmp / "user" / "Profiles"; }
    // The player list gone with its copy: "deleted", or each replaced by
    // "folders", "FIFOs", "symlink loops" or "garbage".
    void loseTheList(const std::string& how) const {
        const auto list = profilesDir() / "profiles.dat", bak = profilesDir() / "profiles.dat.bak";
        std::filesystem::remove_all(list);
        std::filesystem::remove_all(bak);
        if (how == "folders") {
            std::filesystem::create_directories(list);
            std::filesystem::create_directories(bak);
        } else if (how == "FIFOs") {
            ::mkfifo(list.c_str(), 0644);
            ::mkfifo(bak.c_str(), 0644);
        } else if (how == "symlink loops") {
            std::filesystem::create_symlink(list, bak);
            std::filesystem::create_symlink(bak, list);
        } else if (how == "garbage") {
            writeAll(list, "Profiles { i = 2 Profile1 = \"Ann");
            writeAll(bak, std::string(64, '\0'));
        }
    }
    // Every file under the profiles folder, to put back before each try.
    std::map<std::filesystem::path, std::string> snapshot() const {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(profilesDir()))
            if (e.is_regular_file()) files[e.path()] = readAll(e.path());
        return files;
    }
    void restore(const std::map<std::filesystem::path, std::string>& files) {
        std::filesystem::remove_all(profilesDir());
        for (const auto& [path, text] : files) writeAll(path, text);
    }
    // Runs f in a child process that kills itself at save step `step`; true
    // when it died there.
    static bool killedAtStep(int step, const std::function<void()>& f) {
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child < 0) return false;
        if (child == 0) {
            std::freopen("/dev/null", "w", stdout);
            plat::savetest::saveSteps = 0;
            plat::savetest::killAtStep = step;
            f();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // Players at their levels (score 100 a level), saved through a manager
    // as the game saves them, the one at `active` active.
    void savePlayers(const std::vector<std::pair<std::string, int>>& players, size_t active = 0) {
        TProfileManager m;
        m.loadProfiles();
        for (const auto& [name, level] : players) {
            auto p = std::make_shared<TProfile>();
            p->name = name;
            p->nrLevelu = level;
            p->score = level * 100;
            m.profiles.push_back(p);
            p->save();
        }
        m.profile = m.profiles.at(active);
        m.save();
    }
    // A quest level list whose level nr is a rows x cols board.
    void catalogueLevel(int nr, int rows, int cols) {
        const auto file = tmp / ("level" + std::to_string(nr) + ".lvl");
        createNewLevel(rows, cols, nullptr)->save(file.string());
        auto d = std::make_shared<TLevelData>();
        d->id = nr;
        d->url = file.string();
        levelManager.questLevels.push_back(d);
    }
};
