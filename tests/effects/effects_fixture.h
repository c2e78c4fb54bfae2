// The effects on the headless backend: fake clock at 100000 ms, delta 1,
// every effect list new and every seam unwired.
#pragma once

#include "board/board.h"
#include "core/timing.h"
#include "effects/common.h"
#include "effects/effects.h"
#include "engine/headless_player.h"
#include "engine/hooks.h"
#include "engine/m3game.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <vector>

// Gives each effect test the same start: SetUp picks the headless backend, fixes the clock and the
// random seed, and resets the shared effect state, which TearDown resets again. A test then draws
// a small level with board(), reaches its cells through at(), moves the clock by hand and reads
// back from the draw log what was drawn. The lists, hooks, delta and static pictures are globals,
// so anything left in them would leak into the next test.
class EffectsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        plat::headless::setClock(100000);
        plat::seedRnd(7);
        // With delta at 1 an update call is one whole step, so the tests can count a flight's
        // length in calls.
        delta = 1;
        resetAll();
    }
    void TearDown() override {
        // The reset comes before the engine goes, because the hook set in board() holds a raw
        // pointer to it.
        resetAll();
        engine.reset();
        plat::headless::reset();
    }
    static void resetAll() {
        createEffectLists();
        resetBoardGame();
        resetBoardEffects();
        resetEngineHooks();
        resetEffectsGame();
        fx::resetReports();
        fx::forgetPictures();
        TParticle::img.clear();
        TTextParticle::txtIMg = {};
        TScoreParticle::textImg = {};
        TNumberParticle::textImg = {};
        TPlateParticle::image = {};
        TFireWork::img = {};
        TFlyingNapis::font = {};
    }

    // An engine on plain catalogues (50x50 pictures) and a board drawn as
    // text: '#' hole, '.' empty floor, '1'..'6' chip kinds, 'P' puzzle chip.
    std::shared_ptr<TM3Game> engine;
    TLevelRef board(const std::vector<std::string>& rows, const std::string& type = "SWAP") {
        // The engine is made once per test; further calls only put a new level into it.
        if (!engine) {
            engine = makePlainEngine(true);
            TM3Game* e = engine.get();
            boardGame().engine = [e]() -> TM3GameBase* { return e; };
        }
        // The width comes from the first row, so there must be one and no later row may be
        // shorter.
        int R = int(rows.size()), C = int(rows[0].size());
        auto lvl = createNewLevel(R, C, engine.get());
        lvl->matchType = type;
        for (int k = 1; k <= 6; ++k) lvl->availableChips.push_back(engine->getChipData(k));
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                auto t = lvl->tileRef(r, c);
                char ch = rows[size_t(r)][size_t(c)];
                if (ch == '#') t->td = engine->getTileData(0);
                TChipDataRef kind;
                // The digit is the chip's id: '3' - '0' gives kind 3. A '.' or '#' leaves kind
                // null, and the cell gets no chip.
                if (ch >= '1' && ch <= '6') kind = engine->getChipData(ch - '0');
                else if (ch == 'P') kind = engine->getChipData(7);
                if (kind) t->setChip(createChip(kind));
            }
        lvl->m3Game = engine.get();
        engine->setLevel(lvl);
        engine->setLevelPosition(534, 406);
        return lvl;
    }
    TTileRef at(int r, int c) { return engine->cell(r, c); }

    static void advance(int ms) { plat::headless::advanceClock(ms); }
    static int now() { return int(plat::millisecs()); }

    // A centred picture of the size.
    static plat::ImageRef picture(int w, int h, int cells = 1) {
        plat::ImageRef img = plat::createImage(w, h, cells);
        plat::midHandleImage(img);
        return img;
    }

    // The image draws recorded since the log was last cleared.
    static std::vector<plat::headless::DrawCall> imageDraws(const plat::Image* only = nullptr) {
        // The calls are copied out, so a result stays usable after the log is cleared.
        std::vector<plat::headless::DrawCall> out;
        for (auto& d : plat::headless::drawLog())
            if (d.kind == plat::headless::DrawCall::Image && (!only || d.image == only)) out.push_back(d);
        return out;
    }
    static std::vector<plat::headless::DrawCall> textDraws() {
        std::vector<plat::headless::DrawCall> out;
        for (auto& d : plat::headless::drawLog())
            if (d.kind == plat::headless::DrawCall::Text) out.push_back(d);
        return out;
    }
};
