// Walks the quest from a new player through the game's real flow, headless:
// story 1, each dog stage, every level (won on its game screen, each one
// first played to a win by the level checker's headless player), every
// jigsaw, the gallery, stories 2 and 3, the end credits and back to the main
// menu. At every stage boundary the profile is saved and read back, and must
// read back the same. Any stand-in page, lost progress or flow that leaves
// the quest fails the walk. One summary line at the end.
//
//   questwalk [--to-level N] [--jobs N] [--no-check] [--verbose]
#include "app/control.h"
#include "app/folders.h"
#include "app/frame.h"
#include "app/startup.h"
#include "effects/emitters.h"
#include "effects/particles.h"
#include "effects/wiring.h"
#include "game/maingame.h"
#include "jigsaw/puzzlegame.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "screens/frontend.h"
#include "screens/mainmenu.h"
#include "story/endofgame.h"
#include "story/galeria.h"
#include "story/story.h"
#include "story/ubieranie.h"
#include "story/wiring.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Walk {
    int toLevel = 191;
    int jobs = 8;
    bool check = true;
    bool verbose = false;
    std::string state;   // the flow state running now
    int levels = 0, stages = 0, jigsaws = 0, stories = 0, galleries = 0, credits = 0, menus = 0;
    bool keySent = false;
    std::vector<std::string> faults;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::string logPath;

    void fail(const std::string& why) {
        if (faults.size() < 20) std::cerr << "walk: " << why << std::endl;
        faults.push_back(why);
    }
};

Walk walk;

TProfile* prof() { return profileManager.profile.get(); }

void pressAt(float x, float y) {
    plat::headless::releaseMouse(1);
    plat::headless::setMouse(x, y);
    plat::headless::pressMouse(1);
}

void pressWidget(const TGuiRef& gui, const std::string& id) {
    auto w = gui ? gui->getItem(id) : nullptr;
    if (w && w->dim) pressAt((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
}

// The player's hand: after every frame of a screen, what a child would do
// there. A press is always pending, so the end credits stop at once too.
void hand() {
    plat::headless::clearDrawLog();   // nobody reads the frames: they must not pile up
    const std::string& s = walk.state;
    if (s == "MAIN-GAME") {
        if (!walk.keySent && mainGame.state == "NORMAL") {
            plat::headless::pressKey('W');   // the level is won (played by the checker beforehand)
            walk.keySent = true;
        }
        pressAt(512, 604);   // the won screen's OK
    } else if (s == "PUZZLE") {
        if (prof() && prof()->allPuzzles()) {
            if (!walk.keySent) plat::headless::pressKey('G');   // put together
            walk.keySent = true;
            pressAt(5, 5);
        } else {
            pressWidget(puzzleGame.Gui, "back");   // more pieces to earn first
        }
    } else if (s == "GALERIA") {
        pressWidget(galeria.Gui, "PLAY");
    } else {
        pressAt(400, 560);   // story pages and the owner's talk: a click away from the buttons
    }
}

// The profile as it must read back: everything a resumed quest goes on from.
std::string snapshot(const TProfile& p) {
    std::ostringstream s;
    // Past the last stage there is no current dog to read back.
    const bool dog = p.nrStageu <= int(ubieranie.dogsList.size());
    s << "level " << p.nrLevelu << " stage " << p.nrStageu << " dog " << (dog && p.pies ? p.pies->id : 0) << " done "
      << p.ulozone << " pieces " << p.puzzles << " mode " << p.gameMode << " screen " << p.gameType << " quest "
      << (p.questLevel ? 1 : 0) << " jigsaw " << (p.puzzleLevel ? p.puzzleLevel->allPuzzles.size() : 0)
      << " dogs";
    for (const auto& d : p.bylyPsy) s << " " << d->id;
    s << " uncovered " << p.activePuzzles.size();
    return s.str();
}

// The quest steps as the flow runs them, with the profile saved and read
// back at every stage boundary.
class WalkHost : public TProfileQuestHost {
public:
    std::string getNextStage() override {
        if (TProfile* p = prof()) {
            // A stage closes with its jigsaw put together, on the level where
            // the next dog's stage starts.
            if (!p->allPuzzles())
                walk.fail("stage " + std::to_string(p->nrStageu) + " closed at level " + std::to_string(p->nrLevelu) +
                          " with " + std::to_string(p->countActivePuzzles()) + " pieces of its jigsaw");
            if (auto d = profileHooks.getDog ? profileHooks.getDog(p->nrStageu + 1) : nullptr;
                d && d->startLevel != p->nrLevelu)
                walk.fail("stage " + std::to_string(p->nrStageu + 1) + " starts at level " +
                          std::to_string(p->nrLevelu) + ", not " + std::to_string(d->startLevel));
        }
        const std::string next = TProfileQuestHost::getNextStage();
        ++walk.stages;
        auto p = profileManager.profile;
        const std::string before = snapshot(*p);
        if (!p->save()) walk.fail("the profile could not be saved at stage " + std::to_string(p->nrStageu));
        auto q = loadProfile(p->folder() + "/profile.dat");
        const std::string after = q ? snapshot(*q) : "nothing";
        if (after != before) walk.fail("the profile read back as\n  " + after + "\nnot\n  " + before);
        if (q) {
            for (auto& r : profileManager.profiles)
                if (r == p) r = q;
            profileManager.profile = q;
            if (profileHooks.setLevel && q->questLevel) profileHooks.setLevel(q->questLevel);
        }
        return next;
    }
};
WalkHost walkHost;

// Every screen of the flow, run for real between the walk's checks.
void wrapScreens() {
    TFlowScreens& s = Control::screens;
    auto enter = [](const std::string& state) {
        if (walk.verbose)
            std::cerr << state << "@" << (prof() ? prof()->nrLevelu : 0) << "/" << (prof() ? prof()->nrStageu : 0)
                      << " ";
        walk.state = state;
        walk.keySent = false;
    };
    s.placeholder = [](const std::string& state) {
        walk.fail("a stand-in page for " + state);
        return std::string("END");
    };
    s.mainMenu = [] {
        walk.state = "MAIN-MENU";
        TProfile* p = prof();
        if (walk.menus++ == 0) {
            auto n = std::make_shared<TProfile>();
            n->name = "Walker";
            profileManager.profiles.push_back(n);
            profileManager.profile = n;
            n->gameMode = "RELAXED";
            return std::string("NEW-QUEST");
        }
        // Back at the menu: only once the quest is over, with nothing to resume.
        if (!p) walk.fail("no player at the main menu");
        else if (p->canResumeQuest()) walk.fail("the menu came back at level " + std::to_string(p->nrLevelu) +
                                                " with the quest still going");
        return std::string("END");
    };
    auto story = s.story;
    s.story = [story, enter](int n) {
        enter("STORY");
        ++walk.stories;
        std::cout << "walk: story " << n << " at level " << (prof() ? prof()->nrLevelu : 0) << std::endl;
        return story(n);
    };
    auto stage = s.ubieranie;
    s.ubieranie = [stage, enter] {
        enter("UBIERANIE");
        return stage();
    };
    auto gallery = s.galeria;
    s.galeria = [gallery, enter](int special) {
        enter("GALERIA");
        ++walk.galleries;
        return gallery(special);
    };
    auto puzzle = s.puzzleGame;
    s.puzzleGame = [puzzle, enter] {
        enter("PUZZLE");
        const std::string r = puzzle ? puzzle() : std::string("MAIN-MENU");
        if (walk.verbose && prof())
            std::cerr << "[" << prof()->countActivePuzzles() << "/"
                      << (prof()->puzzleLevel ? prof()->puzzleLevel->allPuzzles.size() : 0) << " -> " << r << "] ";
        if (r == "UBIERANIE") ++walk.jigsaws;
        return r;
    };
    auto game = s.mainGame;
    s.mainGame = [game, enter] {
        TProfile* p = prof();
        if (p && p->nrLevelu > walk.toLevel) return std::string("END");   // the sample ends here
        enter("MAIN-GAME");
        const int nr = p ? p->nrLevelu : 0;
        const std::string r = game();
        if (r == "GET-NEXT-QUEST-LEVEL" || r == "PUZZLE") ++walk.levels;
        else walk.fail("level " + std::to_string(nr) + " ended with " + r);
        return r;
    };
}

// Every level the walk reaches, played to a win by the level checker's
// headless player on all cores (timed and relaxed).
bool playLevels(const std::string& bin) {
    std::string levels;
    for (int n = 1; n <= std::min(walk.toLevel, 191); ++n) levels += (levels.empty() ? "" : " ") + std::to_string(n);
    const std::string cmd = "'" + bin + "/levelcheck' --jobs " + std::to_string(walk.jobs) + " --levels \"" + levels +
                            "\" > '" + walk.logPath + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    if (rc != 0) {
        walk.fail("the level checker could not win every level (see " + walk.logPath + ")");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--to-level" && i + 1 < argc) walk.toLevel = std::atoi(argv[++i]);
        else if (a == "--jobs" && i + 1 < argc) walk.jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--no-check") walk.check = false;
        else if (a == "--verbose") walk.verbose = true;
        else {
            std::cerr << "usage: questwalk [--to-level N] [--jobs N] [--no-check] [--verbose]" << std::endl;
            return 2;
        }
    }
    const std::string bin = fs::canonical(fs::path(plat::executablePath()).parent_path()).string();
    // A fresh per-user folder and working folder (no partner splash there).
    const fs::path home = fs::temp_directory_path() / ("brindlemoor-walk-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "work");
    std::FILE* marker = std::fopen((home / "work" / "noLogo.txt").c_str(), "w");
    if (marker) std::fclose(marker);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "xdg").c_str(), 1);
    walk.logPath = (home / "levelcheck.txt").string();

    if (walk.check && !playLevels(bin)) {
        std::cout << "walk: FAILED before the flow: " << walk.faults.front() << std::endl;
        return 1;
    }

    fs::current_path(home / "work");
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::setAutoAdvance(16);
    wireEffects();
    wireMainGame();
    wireFrontEnd();
    wireStory();
    wireJigsaw();
    TMainMenu::calls.updateEffects = [] {
        _updateEmitters();
        _updateParticles();
    };
    wrapScreens();
    Control::quest = &walkHost;
    frameFlipHook = hand;
    cheatsMode = 1;   // the game screen's win key and the jigsaw's finishing key

    // The shell's own start, as the game runs it; the main loop ends at the
    // walk's menu.
    // The game's own lines go to a file, shown in part when the walk fails.
    const std::string gameLog = (home / "game.txt").string();
    std::ofstream quiet(gameLog);
    auto* old = std::cout.rdbuf(quiet.rdbuf());
    programBody();
    std::cout.rdbuf(old);
    quiet.close();
    cheatsMode = 0;

    TProfile* p = prof();
    walk.credits = endOfGame.runs;   // the closing story runs them itself
    const bool whole = walk.toLevel >= 191;
    if (!p) walk.fail("no player at the end");
    else if (whole) {
        if (walk.credits != 1 || walk.stories != 3) walk.fail("the quest never reached its end credits");
        if (p->canResumeQuest()) walk.fail("the finished quest can still be resumed");
        if (p->bylyPsy.size() != ubieranie.dogsList.size())
            walk.fail("dogs in the gallery: " + std::to_string(p->bylyPsy.size()));
    } else if (p->nrLevelu <= walk.toLevel) {
        walk.fail("the walk stopped at level " + std::to_string(p->nrLevelu) + " before level " +
                  std::to_string(walk.toLevel + 1));
    }
    if (!walk.faults.empty()) {
        std::ifstream in(gameLog);
        std::ostringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        std::cerr << "last lines of the game:\n" << text.substr(text.size() > 3000 ? text.size() - 3000 : 0) << std::endl;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - walk.start).count();
    std::printf("walk: %s: levels %d, stages %d, dogs %d, jigsaws %d, stories %d, galleries %d, credits %d, "
                "%.1f s\n",
                walk.faults.empty() ? "ok" : "FAILED", walk.levels, walk.stages, p ? int(p->bylyPsy.size()) : 0,
                walk.jigsaws, walk.stories, walk.galleries, walk.credits, seconds);
    std::fflush(stdout);
    fs::remove_all(home);
    std::_Exit(walk.faults.empty() ? 0 : 1);
}
