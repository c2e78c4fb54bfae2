// A board on the headless backend: a catalogue of kinds made in memory, an
// engine that records what the chips and cells ask of it, recording effects
// and game-screen hooks, and boards drawn from ASCII rows.
#pragma once

#include "board/board.h"
#include "core/timing.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "sound/globalsnd.h"

#include "app/frame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// An engine whose operations only write down that they were called.
class RecordingEngine : public TM3GameBase {
public:
    // One line per call, in the order the calls came, such as "isMatch 1,1" or "BOMB 0,0 1". Tests
    // compare the whole list, so changing the wording of a line here means changing their expected
    // values too.
    std::vector<std::string> calls;
    // Answered by _isMatch alone; _isLandedMatch gives 0 whatever this holds.
    int matchResult = 0;

    // Gives "r,c" for a cell and "-" for a null reference, so a call made without a cell can still
    // be logged. The specOdpad recorder below uses it too.
    static std::string at(const TTileRef& t) { return t ? std::to_string(t->r) + "," + std::to_string(t->c) : "-"; }
    int _isMatch(const TTileRef& t) override {
        calls.push_back("isMatch " + at(t));
        return matchResult;
    }
    int _isLandedMatch(const TTileRef& t) override {
        calls.push_back("isLandedMatch " + at(t));
        return 0;
    }
    // The one override that goes on to the base class after logging, so the base's own work on the
    // pair still happens.
    int _removePair(const TChip* chip) override {
        calls.push_back("removePair");
        return TM3GameBase::_removePair(chip);
    }
    int CROSS_HORIZONTAL(int r, int c, int n) override { return note("CROSS_HORIZONTAL", r, c, n); }
    int CROSS_VERTICAL(int r, int c, int n) override { return note("CROSS_VERTICAL", r, c, n); }
    int BOMB(int r, int c, int n) override { return note("BOMB", r, c, n); }
    int SHUFFLE(int n) override {
        calls.push_back("SHUFFLE " + std::to_string(n));
        return 0;
    }

private:
    // Logs the name, then the cell, then the amount: BOMB at row 0, column 0 with n = 1 becomes
    // "BOMB 0,0 1". The 0 it returns becomes the result of the operation.
    int note(const char* what, int r, int c, int n) {
        calls.push_back(std::string(what) + " " + std::to_string(r) + "," + std::to_string(c) + " " +
                        std::to_string(n));
        return 0;
    }
};

class BoardFixture : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the log and the catalogue lists
    // start fresh. Kinds, floors, frame pieces and levels point back here through m3Game, so they
    // must not be used after the fixture is gone.
    RecordingEngine eng;
    // The fixture shares the mixer with the platform layer, which lets sounds() ask it afterwards
    // what was started.
    std::shared_ptr<plat::FakeMixer> mix = std::make_shared<plat::FakeMixer>();
    std::vector<std::string> fx;      // effects asked for, in order
    int score = 0;
    int chainBroken = 0;
    int puzzleCollected = 0;
    std::vector<std::string> puzzleTimes;
    std::string tmp;

    // Kind id of the puzzle chip, clear of the ordinary ids 1 to 7 and the bonus ids from 101 up.
    static constexpr int PUZZLE = 50;

    // Much of what the board uses is global and outlives a fixture object: the backend, the clock,
    // the mixer, delta, the hooks and the power-up tables. It is set again here before each test.
    // The backend is chosen first, because the sounds and images made further down come from it.
    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        // Starting well above zero leaves room for moments in the past, such as the millisecs() -
        // 1 that the glint tests use.
        plat::headless::setClock(100000);
        plat::setMixer(mix);
        globalSnd = TGlobalSnd();
        // The path loaded here has the form that sounds() builds again from an id, "sfx/" + id +
        // ".ogg"; the two must stay alike or the counts come out as 0.
        for (const char* id : {"chipMove", "chipDestroy1", "tile-Break", "chain-break", "puzzle-matched", "bomb1",
                               "bomb2", "crossfire1", "createPowerUp", "createPowerUp2", "createPowerUp3"}) {
            auto sd = std::make_shared<TSoundData>();
            sd->id = id;
            sd->url = id;
            sd->snd = plat::loadSound(std::string("sfx/") + id + ".ogg");
            globalSnd.sounds.push_back(sd);
        }
        // One reference frame per update. The frame counts in the tests rest on it, and moving the
        // headless clock does not change it unless deltaUpdate() is called.
        delta = 1;
        resetBoardEffects();
        resetBoardGame();
        backGroundsList.clear();
        for (auto& r : TPowerUp::res) r = nullptr;
        TPowerUp::maxData = {};
        wireRecorders();
        makeCatalogue();
        // The process id and the test name keep the directories of tests running side by side
        // apart. The closing slash lets write() simply append a file name.
        tmp = (std::filesystem::temp_directory_path() /
               ("board-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string() + "/";
        std::filesystem::create_directories(tmp);
    }

    // The recorders capture this fixture, so the global hooks have to be dropped before the object
    // is destroyed; otherwise a later call would write into dead memory.
    void TearDown() override {
        resetBoardEffects();
        resetBoardGame();
        backGroundsList.clear();
        for (auto& r : TPowerUp::res) r = nullptr;
        // The finders keep their level in a static member, so it is cleared here to keep this
        // test's level from reaching the next one.
        matchFinder::Level = nullptr;
        matchFinderS::Level = nullptr;
        matchFinderC::Level = nullptr;
        globalSnd = TGlobalSnd();
        plat::setMixer(nullptr);
        std::filesystem::remove_all(tmp);
    }

    // Turns each hook into a short string in fx or a change to a counter. Bursts and sparks lose
    // their place and colour, so tests can count them but not tell where they were.
    void wireRecorders() {
        auto& e = boardEffects();
        // Coordinates are cut to whole pixels, so 12.9 is written as 12.
        e.createScoreParticle = [this](int v, float x, float y, int d) {
            fx.push_back("score " + std::to_string(v) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)) +
                         " " + std::to_string(d));
        };
        e.createChipDestroyParticle = [this](int, int, const TRGB&, int) { fx.push_back("burst"); };
        e.createChipDestroyParticleNOLIGHT = [this](int, int, const TRGB&, int) { fx.push_back("burstNL"); };
        e.createChipDestroyParticle3 = [this](int, int, const TRGB&, int) { fx.push_back("spark3"); };
        e.createChipDestroyParticle4 = [this](int, int, const TRGB&, int) { fx.push_back("spark4"); };
        e.createBigBlastParticle = [this](float, float, int) { fx.push_back("bigBlast"); };
        e.createPlateParticles = [this](int k, float, float, float, float) { fx.push_back("plate " + std::to_string(k)); };
        e.createChainParticles = [this](float, float) { fx.push_back("chainParticles"); };
        e.createSpecOdpad = [this](const TTileRef& t, int) { fx.push_back("specOdpad " + RecordingEngine::at(t)); };
        // Reads the kind's id without a check, so this hook needs a non-null kind.
        e.createFlyingRes = [this](int, int, const TChipDataRef& k, int slot, int) {
            fx.push_back("flyingRes " + std::to_string(k->id) + " slot " + std::to_string(slot));
        };
        auto& g = boardGame();
        g.addScore = [this](int p) { score += p; };
        g.chainBroken = [this] { ++chainBroken; };
        g.puzzleCollected = [this] { ++puzzleCollected; };
        g.addPuzzleTime = [this](const std::string& t) { puzzleTimes.push_back(t); };
        // A fixed time; a collected puzzle chip therefore reports "42" to addPuzzleTime.
        g.levelTime = [] { return 42; };
    }

    // Appends the kind to the given list and returns it. For bonus kinds, moc is the amount passed
    // to the engine operation: kind 104 with moc 1 is logged as "BOMB r,c 1".
    TChipDataRef addKind(std::vector<TChipDataRef>& list, int id, const std::string& typ = "", int moc = 0,
                         int puzzle = 0) {
        auto k = std::make_shared<TChipData>();
        k->id = id;
        k->typ = typ;
        k->moc = moc;
        k->puzzleChip = puzzle;
        // Red is taken modulo 256 after the multiplication, so kind 7 gets 70 and kind 50 gets 500
        // - 256 = 244.
        k->rgb = createRGB(10 * id % 256, 20, 30);
        k->gfx = plat::createImage(40, 40);
        plat::midHandleImage(k->gfx);
        k->m3Game = &eng;
        list.push_back(k);
        return k;
    }

    void makeCatalogue() {
        eng.settings = std::make_shared<TM3Settings>();
        eng.settings->sizeX = 50;
        eng.settings->sizeY = 50;
        // These speeds differ from the game's 15 and 18. At delta 1 a sideways move covers 30 / 3
        // * 1.3 = 13 px a frame and an upright one 20 / 3 * 1.3, about 8.67 px.
        eng.settings->xSpeed = 30;
        eng.settings->ySpeed = 20;
        for (int id = 1; id <= 7; ++id) addKind(eng.chipsList, id);
        addKind(eng.chipsList, PUZZLE, "", 0, 1);
        addKind(eng.bonusList, 101, "CROSSFIRE", 2);
        addKind(eng.bonusList, 104, "BOMB", 1);
        addKind(eng.bonusList, 107, "SHUFFLE", 3);
        for (int id = 0; id <= 3; ++id) {
            auto t = std::make_shared<TTileData>();
            t->id = id;
            // Matches still needed to reach plain floor: ids 0 and 1 give 0, id 2 gives 1 and id 3
            // gives 2.
            t->match = id >= 2 ? id - 1 : 0;
            t->gfx = plat::createImage(50, 50);
            plat::midHandleImage(t->gfx);
            t->m3Game = &eng;
            eng.tilesList.push_back(t);
        }
        // Piece 0, then edges, outer corners and inner corners, ids 1..12.
        struct P { int dx, dy; const char* typ; };
        const P pieces[] = {{0, 0, ""},   {-1, 0, ""},  {1, 0, ""},    {0, -1, ""},  {0, 1, ""},
                            {1, 1, ""},   {-1, 1, ""},  {-1, -1, ""},  {1, -1, ""},  {1, 1, "IN"},
                            {-1, 1, "IN"}, {-1, -1, "IN"}, {1, -1, "IN"}};
        int id = 0;
        for (auto& p : pieces) {
            auto f = std::make_shared<TM3FrameData>();
            // Ids follow the order of the array, so moving an entry renumbers the pieces. Entries
            // 9 to 12 repeat the offsets of 5 to 8 and differ only by "IN".
            f->id = id++;
            f->dx = p.dx;
            f->dy = p.dy;
            f->typ = p.typ;
            f->gfx = plat::createImage(50, 50);
            f->m3Game = &eng;
            eng.frameList.push_back(f);
        }
    }

    // Rows of cells: '#' hole, '.' empty floor, '1'..'7' a chip of that kind,
    // 'P' a puzzle chip, 'a'..'c' a bonus chip 101, 104, 107.
    TLevelRef board(const std::vector<std::string>& rows, const std::string& matchType = "SWAP") {
        auto lvl = createLevel();
        lvl->m3Game = &eng;
        lvl->settings = eng.settings;
        lvl->matchType = matchType;
        lvl->rows = int(rows.size());
        // The first row sets the width. Every other row must be at least as long, since the loop
        // below indexes it unchecked.
        lvl->cols = rows.empty() ? 0 : int(rows[0].size());
        lvl->createEmptyTilesTab();
        for (int r = 0; r < lvl->rows; ++r)
            for (int c = 0; c < lvl->cols; ++c) {
                char ch = rows[size_t(r)][size_t(c)];
                TTile* t = lvl->at(r, c);
                // Only '#' makes a hole. Any other character gets plain floor, and one that names
                // no kind leaves k null and the cell without a chip.
                t->setTileData(eng.getTileData(ch == '#' ? 0 : 1));
                TChipDataRef k;
                if (ch >= '1' && ch <= '7') k = eng.getChipData(ch - '0');
                else if (ch == 'P') k = eng.getChipData(PUZZLE);
                else if (ch >= 'a' && ch <= 'c') k = eng.getBonusChipData(ch == 'a' ? 101 : ch == 'b' ? 104 : 107);
                if (k) t->setChip(createChip(k));
            }
        // All boards of a test go to the same engine, so finish with one before building the next.
        eng.setLevel(lvl);
        lvl->setPosition(534, 406);
        return lvl;
    }

    // Gives the reference that fields such as swap, pickedTile and docelowyTile hold, where at()
    // gives a raw pointer.
    TTileRef cell(const TLevelRef& lvl, int r, int c) { return lvl->tileRef(r, c); }

    // Starts of an effect since the test began.
    size_t sounds(const std::string& id) { return mix->channelsOf("sfx/" + id + ".ogg").size(); }

    // The name may contain subdirectories, which are created first. The temporary stream closes at
    // the end of its statement, so the text is written out before the path is returned.
    std::string write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(tmp + name).parent_path());
        std::ofstream(tmp + name, std::ios::binary) << text;
        return tmp + name;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
