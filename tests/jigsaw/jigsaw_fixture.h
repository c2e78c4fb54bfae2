// Shared set-up of the jigsaw tests: the shell's headless fixture, the probe
// picture, pieces made in code (square pictures with transparent corners)
// and a board to put them on.
#pragma once

#include "app/app_fixture.h"
#include "app/loading.h"
#include "jigsaw/puzzlegame.h"
#include "platform/headless.h"
#include "profiles/hooks.h"

#include <string>
#include <vector>

class JigsawTest : public ShellTest {
protected:
    TPuzzleLevelRef level = std::make_shared<TPuzzleLevel>();

    void SetUp() override {
        ShellTest::SetUp();
        point = plat::imageFromPixmap(plat::createPixmap(1, 1, plat::packRGBA(255, 255, 255, 255)));
        plat::headless::setClock(100000);
        puzzleGame.click = nullptr;
        puzzleGame.alpha = 1;
    }
    void TearDown() override {
        point = nullptr;
        ShellTest::TearDown();
    }
    // A size x size picture, opaque but for a transparent corner square of `corner`.
    static plat::ImageRef picture(int size, int corner = 0) {
        auto pm = plat::createPixmap(size, size, plat::packRGBA(200, 120, 60, 255));
        for (int y = 0; y < corner; ++y)
            for (int x = 0; x < corner; ++x) pm->at(x, y) = 0;
        return plat::imageFromPixmap(pm);
    }
    // A collected piece on the board's lists (allPuzzles and the draw list).
    TPuzzleRef piece(int id, float sx, float sy, float x, float y, int size = 100) {
        auto p = std::make_shared<TPuzzle>();
        p->id = id;
        p->aktywny = 1;
        p->dDim.x = sx, p->dDim.y = sy;
        p->dim.x = x, p->dim.y = y;
        p->img = picture(size);
        level->allPuzzles.push_back(p);
        level->puzzles.push_back(p);
        return p;
    }
    static void neighbours(const TPuzzleRef& a, const TPuzzleRef& b) {
        a->sasiedzi.push_back(b);
        b->sasiedzi.push_back(a);
    }
    // The profiles' hooks as the game wires them, each dog with its own
    // stage jigsaw as shipped.
    static void wireShippedDogJigsaws() {
        profileHooks = TProfileHooks{};
        wireJigsaw();
        profileHooks.getDog = [](int id) {
            auto d = std::make_shared<TDogRecord>();
            d->id = id;
            d->puzzleLevel = dogJigsawFile(id);
            return d;
        };
    }
    std::vector<int> drawIds() const {
        std::vector<int> ids;
        for (auto& item : level->puzzles) ids.push_back(item->asGroup() ? -int(item->asGroup()->grupa.size()) : item->id);
        return ids;
    }
};
