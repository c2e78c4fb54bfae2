// Walks the quest from a new player through the game's real flow, headless,
// pressing only what a child can press: story 1, each dog stage, every level
// (played on its game screen with real moves and won through its won
// screen), every jigsaw (put together by dragging its pieces into place), the
// gallery, stories 2 and 3, the end credits and back to the main menu. At
// every stage boundary the profile is saved and read back, and must read back
// the same. Any stand-in page, lost progress or flow that leaves the quest
// fails the walk. One summary line at the end.
//
//   questwalk [--to-level N] [--from-level N] [--home DIR] [--resume]
//             [--die-in STEP] [--reads] [--fail FILE:K | --gone FILE]
//             [--verbose]
//
// --from-level starts from a player made by the quest's own steps at the
// start of level N; --home keeps the player's folders in DIR (else a fresh
// one, removed at the end); --resume continues the quest stored there;
// --die-in ends the program by SIGKILL a few frames into a step of the
// quest's ending (won-screen, jigsaw, jigsaw-won, dog-stage, gallery, story,
// credits), as a crash would. The counts go on across every --resume of the
// walk, each run killed or not: they are kept in walk-counts.txt beside the
// player's folders, written as they change, so a kill loses none.
// The game's own files read from the moment the won screen of the first
// level played shows until the next level's board opens: --reads names each
// read ("read FILE K", K counting that file's reads); --fail makes the Kth
// read of FILE (as named there) fail with a read error, once; --gone makes
// FILE missing from that moment on, as a file lost from the disk.
#include "app/control.h"
#include "app/folders.h"
#include "app/frame.h"
#include "app/startup.h"
#include "board/levelmanager.h"
#include "effects/emitters.h"
#include "effects/particles.h"
#include "effects/wiring.h"
#include "engine/boardview.h"
#include "game/links.h"
#include "game/maingame.h"
#include "jigsaw/puzzlegame.h"
#include "play.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "screens/frontend.h"
#include "screens/mainmenu.h"
#include "screens/winscreen.h"
#include "story/endofgame.h"
#include "story/galeria.h"
#include "story/story.h"
#include "story/ubieranie.h"
#include "story/wiring.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One frame's doing of the hand: where the pointer goes, and whether the
// button goes down or up there.
struct Step {
    enum Kind { Move, Press, Release, Wait } kind = Wait;
    float x = 0, y = 0;
};

struct Walk {
    int toLevel = 191;
    int fromLevel = 1;
    bool resume = false;
    bool verbose = false;
    std::string home;
    std::string dieIn;       // the ending's step to be killed in
    // The game's own files read between a won level and the next board.
    bool listReads = false;
    bool watching = false;
    std::map<std::string, int> reads;
    std::string failFile;    // --fail's file and read, or --gone's file
    int failRead = 0;
    bool gone = false;
    bool goneNow = false;
    std::string root;        // the resource folder, as paths are resolved
    std::string state;       // the flow state running now
    std::string resumedOn;   // the first screen after a resume
    int menus = 0;
    // Counted over the runs of one walk (see Counts).
    struct Counts {
        int levels = 0, stages = 0, jigsaws = 0, stories = 0, galleries = 0;
        int closing = 0;        // closing stories begun
        int credits = 0;        // end-credit rolls begun
        int creditsEnded = 0;   // and rolled to their end
        // Runs killed in the closing story (before its credits) and in a
        // roll of the credits: each is begun once more by the next run.
        int closingCut = 0, creditsCut = 0;
    } n;
    int storyNow = 0;        // the story on show, 0 for none
    int creditsAtStory = 0;  // end-credit rolls before the running story
    int rollsSeen = 0;       // endOfGame.runs as the hand last saw it
    std::string phase;       // the step of the flow on show, as --die-in names it
    int phaseFrames = 0;
    std::deque<Step> steps;  // what the hand does next, a frame each
    bool wonScreen = false;  // the level-won screen is up
    int wonAt = 0;           // the level whose won screen was last reported
    int movesThisLevel = 0, movesLevel = 0;
    int drags = 0;
    std::vector<TChipRef> dud;   // bonus chips that did not go off
    std::vector<std::string> faults;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    void fail(const std::string& why) {
        if (faults.size() < 20) std::cerr << "walk: " << why << std::endl;
        faults.push_back(why);
    }
};

Walk walk;

TProfile* prof() { return profileManager.profile.get(); }

// ------------------------------------------------------------- the counts

fs::path countsFile;

void saveCounts() {
    if (countsFile.empty()) return;
    const Walk::Counts& c = walk.n;
    const fs::path tmp = countsFile.string() + ".new";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << "levels " << c.levels << "\nstages " << c.stages << "\njigsaws " << c.jigsaws << "\nstories "
            << c.stories << "\ngalleries " << c.galleries << "\nclosing " << c.closing << "\ncredits " << c.credits
            << "\ncreditsEnded " << c.creditsEnded << "\nclosingCut " << c.closingCut << "\ncreditsCut "
            << c.creditsCut << "\n";
    }
    std::error_code ec;
    fs::rename(tmp, countsFile, ec);
}

void loadCounts() {
    std::ifstream in(countsFile);
    std::string key, value;
    Walk::Counts& c = walk.n;
    while (in >> key >> value) {
        const int v = std::atoi(value.c_str());
        if (key == "levels") c.levels = v;
        else if (key == "stages") c.stages = v;
        else if (key == "jigsaws") c.jigsaws = v;
        else if (key == "stories") c.stories = v;
        else if (key == "galleries") c.galleries = v;
        else if (key == "closing") c.closing = v;
        else if (key == "credits") c.credits = v;
        else if (key == "creditsEnded") c.creditsEnded = v;
        else if (key == "closingCut") c.closingCut = v;
        else if (key == "creditsCut") c.creditsCut = v;
    }
}

void count(int& what) {
    ++what;
    saveCounts();
}

// The walk's own lines; the game's go to a file while it runs.
int walkOut = 1;

void say(const std::string& line) {
    std::fflush(stdout);
    ::dprintf(walkOut, "walk: %s\n", line.c_str());
}

// A hand that cannot go on ends the walk at once: the flow would wait on it
// for ever.
[[noreturn]] void giveUp(const std::string& why) {
    walk.fail(why);
    say("FAILED: " + why);
    std::_Exit(1);
}

void pressAt(float x, float y) {
    plat::headless::releaseMouse(1);
    plat::headless::setMouse(x, y);
    plat::headless::pressMouse(1);
}

void pressWidget(const TGuiRef& gui, const std::string& id) {
    auto w = gui ? gui->getItem(id) : nullptr;
    if (w && w->dim) pressAt((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
}

void runStep(const Step& s) {
    switch (s.kind) {
    case Step::Move: plat::headless::setMouse(s.x, s.y); break;
    case Step::Press:
        plat::headless::setMouse(s.x, s.y);
        plat::headless::pressMouse(1);
        break;
    case Step::Release: plat::headless::releaseMouse(1); break;
    case Step::Wait: break;
    }
}

void tap(float x, float y) {
    walk.steps.push_back({Step::Press, x, y});
    walk.steps.push_back({Step::Release, x, y});
}

// ------------------------------------------------------------ the game screen

// The move that does most for the win, else the engine's own hint, made with
// the mouse as a child makes it; nothing when the board has no move (the
// game screen refills it).
void planMove() {
    using namespace eng;
    TM3Game& g = *mainGame.m3Game;
    const int level = prof() ? prof()->nrLevelu : 0;
    if (walk.movesLevel != level) {
        walk.movesLevel = level;
        walk.movesThisLevel = 0;
        walk.dud.clear();
    }
    questplay::Move m = questplay::bestMove(g, walk.dud);
    std::vector<TChipRef> path;
    TTileRef a = m.a, b = m.b;
    if (m.value == 0) {
        auto hint = g._noMatchLeft();
        if (!hint || !hint->tile1) return;
        if (g.matchType == 1) {
            completeChain(g, hint->zaznaczone);
            if (hint->zaznaczone.size() < 3) return;
            path = hint->zaznaczone;
        } else if (hint->maxMatch < 3) {
            return;
        }
        a = hint->tile1;
        b = hint->tile2;
    } else {
        path = m.path;
    }
    if (++walk.movesThisLevel > 800) {
        giveUp("level " + std::to_string(level) + " not won in 800 moves");
    }
    auto at = [](const TTileRef& t) { return Step{Step::Press, t->centreX(), t->centreY()}; };
    if (m.fire) {
        walk.dud.push_back(a->chip);
        tap(a->centreX(), a->centreY());
        if (g.matchType == 0) tap(a->centreX(), a->centreY());
    } else if (g.matchType == 0) {
        walk.steps.push_back(at(a));
        walk.steps.push_back({Step::Move, b->centreX(), b->centreY()});
        walk.steps.push_back({Step::Release});
    } else if (g.matchType == 1) {
        walk.steps.push_back(at(tileOf(path.front())));
        for (size_t i = 1; i < path.size(); ++i) {
            auto t = tileOf(path[i]);
            walk.steps.push_back({Step::Move, t->centreX(), t->centreY()});
        }
        walk.steps.push_back({Step::Release});
    } else {
        tap(a->centreX(), a->centreY());
    }
    // The engine takes the move up in the frames after.
    walk.steps.push_back({Step::Wait});
    walk.steps.push_back({Step::Wait});
}

// The won screen over the game screen credited the level as it opened: the
// score with it, once a level.
void reportWon() {
    TProfile* p = prof();
    if (!p || walk.wonAt == p->nrLevelu) return;
    walk.wonAt = p->nrLevelu;
    say("won level " + std::to_string(p->nrLevelu) + " in " +
        std::to_string(walk.movesLevel == p->nrLevelu ? walk.movesThisLevel : 0) + " moves: score " +
        std::to_string(p->score));
    // Credited and saved: from here on to the next board, every read of the
    // game's own files is watched.
    if (p->nrLevelu == walk.fromLevel && !walk.resume) {
        walk.root = plat::resolvePath(bdir);
        walk.watching = true;
        walk.goneNow = walk.gone;
    }
}

// A path under the resource folder by its name there; "" for any other.
std::string ownFileName(const std::string& path) {
    const std::string& root = walk.root;
    if (root.empty() || path.compare(0, root.size(), root) != 0) return "";
    std::string name = path.substr(root.size());
    while (!name.empty() && name.front() == '/') name.erase(0, 1);
    return name;
}

void watchReads() {
    plat::savetest::readFault = [](const std::string& path) {
        if (!walk.watching) return 0;
        const std::string name = ownFileName(path);
        if (name.empty()) return 0;
        const int k = ++walk.reads[name];
        if (walk.listReads) say("read " + name + " " + std::to_string(k));
        return !walk.gone && name == walk.failFile && k == walk.failRead ? EIO : 0;
    };
    plat::savetest::gone = [](const std::string& path) {
        return walk.goneNow && ownFileName(path) == walk.failFile;
    };
}

void playGame() {
    if (walk.wonScreen) {
        reportWon();
        pressWidget(winScreen.Gui, "OK");   // as a child presses it
        return;
    }
    plat::headless::releaseMouse(1);
    if (mainGame.state != "NORMAL" || !mainGame.m3Game || !mainGame.level || mainGame.goalMet()) return;
    if (!mainGame.m3Game->_nothingIsHappening()) return;
    planMove();
}

// ------------------------------------------------------------------ the jigsaw

// A place on the item a press there picks it up at (not under another one);
// false when none shows.
bool grabPoint(const TPuzzleRef& item, float& x, float& y) {
    std::vector<TPuzzle*> members;
    if (auto* g = item->asGroup())
        for (auto& m : g->grupa) members.push_back(m.get());
    else members.push_back(item.get());
    for (TPuzzle* m : members) {
        if (!m->img) continue;
        const float w = float(m->img->width), h = float(m->img->height);
        // From the middle outwards: the middle of a piece is always its own.
        for (float r = 0; r < std::max(w, h) / 2; r += 4)
            for (float dy : {0.0f, -r, r})
                for (float dx : {0.0f, -r, r}) {
                    const int px = int(m->dim.x + w / 2 + dx), py = int(m->dim.y + h / 2 + dy);
                    if (px < 0 || py < 0 || px >= 1024 || py >= 768) continue;
                    if (puzzleGame.itemAt(px, py) == item) {
                        x = float(px), y = float(py);
                        return true;
                    }
                }
    }
    return false;
}

bool inPlace(TPuzzle& lead) {
    return std::fabs(lead.dim.x - lead.dDim.x) < 1 && std::fabs(lead.dim.y - lead.dDim.y) < 1;
}

bool touches(const TPuzzleRef& item, const TPuzzleRef& other) {
    auto membersOf = [](const TPuzzleRef& i) {
        std::vector<TPuzzle*> out;
        if (auto* g = i->asGroup())
            for (auto& m : g->grupa) out.push_back(m.get());
        else out.push_back(i.get());
        return out;
    };
    for (TPuzzle* a : membersOf(item))
        for (auto& n : a->sasiedzi)
            for (TPuzzle* b : membersOf(other))
                if (n.get() == b) return true;
    return false;
}

size_t sizeOf(const TPuzzleRef& item) { return item->asGroup() ? item->asGroup()->grupa.size() : 1; }

// A drag of the item from a place on it to where its first piece lies in the
// solved picture: pressed, held and moved over a few frames, let go there.
void planDrag() {
    auto& lvl = *puzzleGame.level;
    if (lvl.puzzles.size() <= 1) return;
    for (auto& item : lvl.puzzles)
        if (item->nowy != 0 || item->flying) return;   // still flying in
    if (++walk.drags > 6 * int(lvl.allPuzzles.size()) + 20) {
        giveUp("the jigsaw at level " + std::to_string(prof() ? prof()->nrLevelu : 0) + " not put together");
    }
    // Each item goes to its place in the picture: the biggest group first,
    // then pieces that fit something already there, then the rest; an item
    // already in place is dropped again only when nothing else is left.
    auto smaller = [](const TPuzzleRef& a, const TPuzzleRef& b) { return sizeOf(a) < sizeOf(b); };
    TPuzzleRef biggest = *std::max_element(lvl.puzzles.begin(), lvl.puzzles.end(), smaller);
    std::vector<TPuzzleRef> placed, order, later;
    for (auto& item : lvl.puzzles)
        if (inPlace(*item->lead())) placed.push_back(item);
    if (sizeOf(biggest) > 1 && !inPlace(*biggest->lead())) order.push_back(biggest);
    for (auto& item : lvl.puzzles) {
        if (item == biggest && !order.empty()) continue;
        if (inPlace(*item->lead())) continue;
        const bool fits =
            std::any_of(placed.begin(), placed.end(), [&](const TPuzzleRef& p) { return touches(item, p); });
        (fits ? order : later).push_back(item);
    }
    order.insert(order.end(), later.begin(), later.end());
    order.insert(order.end(), placed.begin(), placed.end());
    for (auto& item : order) {
        float x = 0, y = 0;
        if (!grabPoint(item, x, y)) continue;
        TPuzzle& lead = *item->lead();
        const float tx = x + lead.dDim.x - lead.dim.x, ty = y + lead.dDim.y - lead.dim.y;
        if (walk.verbose)
            std::cerr << "drag " << lead.id << " (" << sizeOf(item) << ") from " << lead.dim.x << "," << lead.dim.y
                      << " to " << lead.dDim.x << "," << lead.dDim.y << "\n";
        walk.steps.push_back({Step::Move, x, y});
        walk.steps.push_back({Step::Press, x, y});
        constexpr int kFrames = 14;   // held well past a click's time: a drag
        for (int k = 1; k <= kFrames; ++k)
            walk.steps.push_back({Step::Move, x + (tx - x) * float(k) / kFrames, y + (ty - y) * float(k) / kFrames});
        walk.steps.push_back({Step::Release, tx, ty});
        walk.steps.push_back({Step::Wait});
        walk.steps.push_back({Step::Wait});
        return;
    }
    giveUp("no piece of the jigsaw can be picked up");
}

void playJigsaw() {
    TProfile* p = prof();
    if (!p || !p->allPuzzles()) {
        pressWidget(puzzleGame.Gui, "back");   // more pieces to earn first
        return;
    }
    plat::headless::releaseMouse(1);
    if (puzzleGame.state != "NORMAL" || puzzleGame.fade > 0 || puzzleGame.alpha < 1 || puzzleGame.click) return;
    planDrag();
}

// ---------------------------------------------------------------- the hand

// The step of the flow on show, as --die-in names it.
std::string phaseNow() {
    const std::string& s = walk.state;
    if (s == "MAIN-GAME") return walk.wonScreen ? "won-screen" : "game";
    if (s == "PUZZLE") return puzzleGame.state.compare(0, 3, "WIN") == 0 ? "jigsaw-won" : "jigsaw";
    if (s == "UBIERANIE") return "dog-stage";
    if (s == "GALERIA") return "gallery";
    if (s == "STORY") return endOfGame.runs > walk.creditsAtStory ? "credits" : "story";
    if (s == Control::END_OF_GAME) return "credits";
    return s;
}

// The player's hand: after every frame of a screen, what a child would do
// there.
void hand() {
    plat::headless::clearDrawLog();   // nobody reads the frames: they must not pile up
    if (endOfGame.runs != walk.rollsSeen) {   // a roll of the credits has begun
        walk.rollsSeen = endOfGame.runs;
        count(walk.n.credits);
    }
    const std::string phase = phaseNow();
    if (phase != walk.phase) {
        walk.phase = phase;
        walk.phaseFrames = 0;
    }
    // A screen that never lets the hand on would hold the walk for ever.
    if (++walk.phaseFrames > 300000)
        giveUp("stuck on " + phase + " at level " + std::to_string(prof() ? prof()->nrLevelu : 0));
    if (phase == walk.dieIn && prof() && prof()->nrLevelu >= walk.fromLevel) {
        // The hand rests on the step to be killed in: it ends while it shows.
        if (phase == "won-screen") reportWon();
        plat::headless::releaseMouse(1);
        if (walk.phaseFrames < 10) return;
        // A cut closing story or roll is begun again; another story cut
        // short is no closing one.
        if (phase == "credits") ++walk.n.creditsCut;
        else if (phase == "story" && walk.storyNow == 2) ++walk.n.closingCut;
        saveCounts();
        say("killed in " + phase);
        ::kill(::getpid(), SIGKILL);
    }
    if (!walk.steps.empty()) {
        runStep(walk.steps.front());
        walk.steps.pop_front();
        return;
    }
    const std::string& s = walk.state;
    if (s == "MAIN-GAME") playGame();
    else if (s == "PUZZLE") playJigsaw();
    else if (s == "GALERIA") pressWidget(galeria.Gui, "PLAY");
    else pressAt(400, 560);   // story pages, the owner's talk, the credits: a click away from the buttons
}

// ------------------------------------------------------------- the quest steps

// The profile as it must read back: everything a resumed quest goes on from.
std::string snapshot(const TProfile& p) {
    std::ostringstream s;
    // Past the last stage there is no current dog to read back.
    const bool dog = p.nrStageu <= int(ubieranie.dogsList.size());
    // The board by its size: one without cells would be won at once.
    const std::string board =
        p.questLevel ? std::to_string(p.questLevel->rows) + "x" + std::to_string(p.questLevel->cols) : "none";
    s << "level " << p.nrLevelu << " stage " << p.nrStageu << " dog " << (dog && p.pies ? p.pies->id : 0) << " done "
      << p.ulozone << " pieces " << p.puzzles << " mode " << p.gameMode << " screen " << p.gameType << " quest "
      << board << " jigsaw " << (p.puzzleLevel ? p.puzzleLevel->allPuzzles.size() : 0) << " dogs";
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
        count(walk.n.stages);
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

// A player at the start of level n, made by the quest's own steps: every
// stage before closed, its dog in the gallery, and the pieces of the
// stage's jigsaw earned by the levels before.
void playerAt(TProfile& p, int n) {
    p.QUEST_startNew();
    for (;;) {
        auto next = profileHooks.getDog ? profileHooks.getDog(p.nrStageu + 1) : nullptr;
        if (!next || next->startLevel > n) break;
        p.nrLevelu = next->startLevel;
        p.getNextStage();
    }
    p.nrLevelu = n;
    p.QUEST_loadActLevel();
    if (auto data = levelManager.getPuzzleData2(n - 1)) p.addPuzzles(data->puzzles);
    for (auto& piece : p.activePuzzles) piece->nowy = 0;
    p.score = 1000;
    p.gameType = "MAIN-GAME";
    p.save();
}

// Every screen of the flow, run for real between the walk's checks.
void wrapScreens() {
    TFlowScreens& s = Control::screens;
    auto enter = [](const std::string& state) {
        if (walk.verbose)
            std::cerr << state << "@" << (prof() ? prof()->nrLevelu : 0) << "/" << (prof() ? prof()->nrStageu : 0)
                      << " ";
        if (walk.resume && walk.resumedOn.empty()) {
            walk.resumedOn = state;
            say("resumed on " + state);
        }
        walk.state = state;
        walk.steps.clear();
        walk.drags = 0;
        plat::headless::releaseMouse(1);
    };
    s.placeholder = [](const std::string& state) {
        walk.fail("a stand-in page for " + state);
        return std::string("END");
    };
    s.mainMenu = [] {
        walk.state = "MAIN-MENU";
        TProfile* p = prof();
        if (walk.menus++ == 0) {
            if (walk.resume) {
                if (p && p->canResumeQuest()) return std::string("RESUME-QUEST");
                walk.fail("nothing to resume");
                return std::string("END");
            }
            auto n = std::make_shared<TProfile>();
            n->name = "Walker";
            profileManager.profiles.push_back(n);
            profileManager.profile = n;
            n->gameMode = "RELAXED";
            profileManager.save();   // the list names the player from now on, as the menu's new player does
            if (walk.fromLevel <= 1) return std::string("NEW-QUEST");
            playerAt(*n, walk.fromLevel);
            return std::string("RESUME-QUEST");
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
        ++walk.n.stories;
        if (n == 2) ++walk.n.closing;
        saveCounts();
        walk.creditsAtStory = endOfGame.runs;
        walk.storyNow = n;
        say("story " + std::to_string(n) + " at level " + std::to_string(prof() ? prof()->nrLevelu : 0));
        const std::string r = story(n);
        walk.storyNow = 0;
        if (endOfGame.runs > walk.creditsAtStory) count(walk.n.creditsEnded);   // the closing story's own
        return r;
    };
    // The credits on their own: the last level's, or those a closing story
    // cut short in them still owes.
    auto credits = s.endOfGame;
    s.endOfGame = [credits, enter] {
        enter(Control::END_OF_GAME);
        if (credits) credits();
        count(walk.n.creditsEnded);
    };
    auto stage = s.ubieranie;
    s.ubieranie = [stage, enter] {
        enter("UBIERANIE");
        return stage();
    };
    auto gallery = s.galeria;
    s.galeria = [gallery, enter](int special) {
        enter("GALERIA");
        count(walk.n.galleries);
        return gallery(special);
    };
    auto puzzle = s.puzzleGame;
    s.puzzleGame = [puzzle, enter] {
        enter("PUZZLE");
        const std::string r = puzzle ? puzzle() : std::string("MAIN-MENU");
        if (walk.verbose && prof())
            std::cerr << "[" << prof()->countActivePuzzles() << "/"
                      << (prof()->puzzleLevel ? prof()->puzzleLevel->allPuzzles.size() : 0) << " -> " << r << "] ";
        if (r == "UBIERANIE") count(walk.n.jigsaws);
        return r;
    };
    auto& links = mainGameLinks();
    auto won = links.winScreen;
    links.winScreen = [won] {
        walk.wonScreen = true;
        const std::string r = won ? won() : std::string();
        walk.wonScreen = false;
        return r;
    };
    auto game = s.mainGame;
    s.mainGame = [game, enter] {
        TProfile* p = prof();
        if (p && p->nrLevelu > walk.fromLevel) walk.watching = false;   // the next board opens
        if (p && p->nrLevelu > walk.toLevel) return std::string("END");   // the sample ends here
        enter("MAIN-GAME");
        const int nr = p ? p->nrLevelu : 0;
        const std::string r = game();
        if (r == "GET-NEXT-QUEST-LEVEL" || r == "PUZZLE") count(walk.n.levels);
        else walk.fail("level " + std::to_string(nr) + " ended with " + r);
        return r;
    };
}

// The player's folders: in memory where the system has a memory-backed
// folder (a save waits for the disk at every step; nobody needs these after
// the walk).
fs::path homeFolder() {
    if (!walk.home.empty()) return walk.home;
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    const bool inMemory = fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0;
    const fs::path base = inMemory ? shm : fs::temp_directory_path();
    return base / ("brindlemoor-walk-" + std::to_string(::getpid()));
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--to-level" && i + 1 < argc) walk.toLevel = std::atoi(argv[++i]);
        else if (a == "--from-level" && i + 1 < argc) walk.fromLevel = std::max(1, std::atoi(argv[++i]));
        else if (a == "--home" && i + 1 < argc) walk.home = argv[++i];
        else if (a == "--die-in" && i + 1 < argc) walk.dieIn = argv[++i];
        else if (a == "--resume") walk.resume = true;
        else if (a == "--verbose") walk.verbose = true;
        else if (a == "--reads") walk.listReads = true;
        else if (a == "--gone" && i + 1 < argc) {
            walk.failFile = argv[++i];
            walk.gone = true;
        } else if (a == "--fail" && i + 1 < argc && std::strchr(argv[i + 1], ':')) {
            const std::string f = argv[++i];
            walk.failFile = f.substr(0, f.rfind(':'));
            walk.failRead = std::atoi(f.c_str() + f.rfind(':') + 1);
        } else {
            std::cerr << "usage: questwalk [--to-level N] [--from-level N] [--home DIR] [--resume] [--die-in STEP] "
                         "[--reads] [--fail FILE:K | --gone FILE] [--verbose]"
                      << std::endl;
            return 2;
        }
    }
    // A fresh per-user folder and working folder (no partner splash there).
    const bool ownHome = walk.home.empty();
    const fs::path home = homeFolder();
    if (ownHome) fs::remove_all(home);
    fs::create_directories(home / "work");
    std::FILE* marker = std::fopen((home / "work" / "noLogo.txt").c_str(), "w");
    if (marker) std::fclose(marker);
    countsFile = home / "walk-counts.txt";
    if (walk.resume) loadCounts();
    else saveCounts();   // a walk begun afresh counts from nothing
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "xdg").c_str(), 1);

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
    watchReads();
    Control::quest = &walkHost;
    frameFlipHook = hand;

    // The shell's own start, as the game runs it; the main loop ends at the
    // walk's menu. The game's own lines go to a file, shown in part when the
    // walk fails.
    const std::string gameLog = (home / "game.txt").string();
    std::fflush(stdout);
    walkOut = ::dup(1);
    const int quiet = ::open(gameLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (walkOut >= 0 && quiet >= 0) ::dup2(quiet, 1);
    else walkOut = 1;
    programBody();
    std::cout.flush();
    std::fflush(stdout);
    if (walkOut != 1) ::dup2(walkOut, 1);
    if (quiet >= 0) ::close(quiet);

    TProfile* p = prof();
    const Walk::Counts& c = walk.n;
    const bool whole = walk.toLevel >= 191;
    // A walk from the start sees all three stories; one from later, or a
    // resumed one, the closing story at least.
    const bool fromStart = walk.fromLevel <= 1 && !walk.resume;
    if (!p) walk.fail("no player at the end");
    else if (whole) {
        if (c.creditsEnded != 1 || (fromStart ? c.stories != 3 : c.stories < 1))
            walk.fail("the quest never reached its end credits, or rolled them more than once");
        // Begun again only where a kill cut them short, once for each such kill.
        if (c.closing != 1 + c.closingCut)
            walk.fail("the closing story begun " + std::to_string(c.closing) + " times after " +
                      std::to_string(c.closingCut) + " kills in it");
        if (c.credits != 1 + c.creditsCut)
            walk.fail("the end credits begun " + std::to_string(c.credits) + " times after " +
                      std::to_string(c.creditsCut) + " kills in them");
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
        std::cerr << "last lines of the game:\n"
                  << text.substr(text.size() > 3000 ? text.size() - 3000 : 0) << std::endl;
    }
    if (p) {
        std::vector<int> ids;
        for (const auto& d : p->bylyPsy) ids.push_back(d->id);
        std::sort(ids.begin(), ids.end());
        const bool once = std::adjacent_find(ids.begin(), ids.end()) == ids.end();
        say("end: score " + std::to_string(p->score) + ", dogs " + std::to_string(ids.size()) +
            (once ? " each once" : " with one twice") + ", resumable " + std::to_string(p->canResumeQuest()));
        say("end: " + snapshot(*p));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - walk.start).count();
    // Over every run of the walk: a roll begun and cut short by a kill counts
    // among the credits, not among those rolled to their end.
    std::printf("walk: %s: levels %d, stages %d, dogs %d, jigsaws %d, stories %d, galleries %d, credits %d, "
                "credits to the end %d, %.1f s\n",
                walk.faults.empty() ? "ok" : "FAILED", c.levels, c.stages, p ? int(p->bylyPsy.size()) : 0, c.jigsaws,
                c.stories, c.galleries, c.credits, c.creditsEnded, seconds);
    std::fflush(stdout);
    if (ownHome) fs::remove_all(home);
    std::_Exit(walk.faults.empty() ? 0 : 1);
}
