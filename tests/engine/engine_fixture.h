// An engine on hand-made catalogues and a board drawn as text, on the
// headless backend with a fake mixer that counts the sounds played.
#pragma once

#include "board/board.h"
#include "core/timing.h"
#include "engine/headless_player.h"
#include "engine/hooks.h"
#include "engine/m3game.h"
#include "gui/mouse.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "sound/globalsnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Puts the process-wide state the engine works with (backend, clock, random seed, mouse, hooks,
// sounds) into a known condition before each test, then builds a new engine in g. A test lays out
// a level with board(), steps time with frames() or untilRest(), and checks single cells through
// at() or the whole layout through text(). TearDown() clears the hooks and the bindings that point
// into the fixture while its members still exist.
class EngineFixture : public ::testing::Test {
protected:
    std::shared_ptr<TM3Game> g;
    std::shared_ptr<plat::FakeMixer> mix = std::make_shared<plat::FakeMixer>();
    // The sound options are bound to these by address in setupSounds(), so they must outlive the
    // binding; TearDown() replaces it with null pointers.
    float soundVol = 1.0f, musicVol = 1.0f;
    std::string dir;

    static constexpr int kPuzzle = 7;

    void SetUp() override
    {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        plat::headless::setClock(100000);
        plat::seedRnd(7);
        delta = 1;
        mouse = TMouse();
        resetEngineHooks();
        resetBoardGame();
        resetBoardEffects();
        // The process id and test name keep test processes running side by side out of each
        // other's files. The closing slash matters because file names are appended directly.
        dir = (std::filesystem::temp_directory_path() /
               ("engine-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string() + "/";
        // The folder must exist before setupSounds() writes to it, since an ofstream creates no
        // directories.
        std::filesystem::create_directories(dir + "data");
        setupSounds();
        g = makeEngine();
        auto* eng = g.get();
        // The hook holds a plain pointer, so it does not keep the engine alive; resetBoardGame()
        // in TearDown() comes before g is released.
        boardGame().engine = [eng] { return eng; };
    }

    void TearDown() override
    {
        resetEngineHooks();
        resetBoardGame();
        resetBoardEffects();
        globalSnd = TGlobalSnd();
        plat::setMixer(nullptr);
        bindSoundOptions(nullptr, nullptr);
        bindSoundResourceFolder(nullptr);
        std::filesystem::remove_all(dir);
    }

    void setupSounds()
    {
        plat::setMixer(mix);
        globalSnd = TGlobalSnd();
        bindSoundOptions(&soundVol, &musicVol);
        bindSoundResourceFolder(&dir);
        const char* ids[] = {"bad-match", "chipMove2", "createBonus1", "chipMove", "chipDestroy1"};
        std::string text = "globalSnd {\n\tsounds = 5\n";
        // Sections are numbered from 1 (snd1 to snd5), and the count in the header, this bound and
        // the length of ids must agree.
        for (int i = 0; i < 5; ++i)
            text += "\tsnd" + std::to_string(i + 1) + " {\n\t\tid = \"" + ids[i] + "\"\n\t\turl = \"" + ids[i] +
                    "\"\n\t}\n";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before setup() runs.
        std::ofstream(dir + "data/globalSnd.dat") << text + "}\n";
        globalSnd.setup();
    }

    size_t played(const std::string& id) { return mix->channelsOf(id).size(); }

    static std::shared_ptr<TM3Game> makeEngine() { return makePlainEngine(); }

    // One character a cell: '#' hole, '.' empty floor, '1'..'6' chip kinds,
    // 'P' a puzzle chip, 'A'..'F' bonus kinds 101..106.
    TLevelRef board(const std::vector<std::string>& rows, const std::string& type = "SWAP",
                    TM3Game* engine = nullptr)
    {
        if (!engine) engine = g.get();
        // The width comes from the first row, so there must be at least one row and none may be
        // shorter than the first.
        int R = int(rows.size()), C = int(rows[0].size());
        auto lvl = createNewLevel(R, C, engine);
        lvl->matchType = type;
        for (int k = 1; k <= 6; ++k) lvl->availableChips.push_back(engine->getChipData(k));
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                auto t = lvl->tileRef(r, c);
                char ch = rows[size_t(r)][size_t(c)];
                if (ch == '#') t->td = engine->getTileData(0);
                TChipDataRef kind;
                // The digit is the kind itself, while letters count from 101: 'D' gives 101 + 3 =
                // 104. Any other character leaves kind null and the cell without a chip.
                if (ch >= '1' && ch <= '6') kind = engine->getChipData(ch - '0');
                else if (ch == 'P') kind = engine->getChipData(kPuzzle);
                else if (ch >= 'A' && ch <= 'F') kind = engine->getBonusChipData(101 + (ch - 'A'));
                if (kind) t->setChip(createChip(kind));
            }
        engine->setLevel(lvl);
        engine->setLevelPosition(534, 406);
        return lvl;
    }

    TTileRef at(int r, int c) { return g->cell(r, c); }

    // The board as text, one character a cell, in the syntax of board().
    std::string text()
    {
        std::string out;
        for (int r = 0; r < g->rows(); ++r) {
            for (int c = 0; c < g->cols(); ++c) {
                auto t = at(r, c);
                int id = t->chip && t->chip->cd ? t->chip->cd->id : 0;
                // The hole test comes first, so a chip lying on a hole still reads as '#'.
                if (!t->td || t->td->id == 0) out += '#';
                else if (!t->chip) out += '.';
                else if (id == kPuzzle) out += 'P';
                else if (id > 100) out += char('A' + id - 101);
                else out += char('0' + id);
            }
            out += '\n';
        }
        return out;
    }

    void frames(int n)
    {
        // The mouse is updated before the engine, so input queued by a test can act in the same
        // frame. Each frame is 17 ms: 60 frames make 1020 ms.
        for (int i = 0; i < n; ++i) {
            plat::headless::advanceClock(17);
            mouse.update();
            g->update();
            g->controlGame(0);
        }
    }

    // Runs at least one frame before asking whether the board is at rest. A result equal to limit
    // can mean that it never settled.
    int untilRest(int limit = 2000)
    {
        int n = 0;
        do {
            frames(1);
            ++n;
        } while (n < limit && !g->_nothingIsHappening());
        return n;
    }

    void mouseAt(const TTileRef& t, float dx = 0, float dy = 0)
    {
        plat::headless::setMouse(t->centreX() + dx, t->centreY() + dy);
    }
};
