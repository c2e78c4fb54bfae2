// A small catalogue of kinds for the level readers, made in memory: normal
// chips 1..7, a puzzle chip 50, bonus chips 101, 104 and 107, floors 0..3
// and the thirteen frame pieces.
#pragma once

#include "board/board.h"
#include "platform/platform.h"

namespace fuzz {

// Builds one shared game engine on the first call and hands the same object back on later calls,
// so the inputs of a run read against the same kinds. The filling runs inside the initialiser of a
// second static, which makes it happen once. Changes a caller makes to the engine carry over to
// later inputs.
inline TM3GameBase& boardEngine() {
    static TM3GameBase eng;
    static const bool made = [] {
        eng.settings = std::make_shared<TM3Settings>();
        eng.settings->sizeX = 50;
        eng.settings->sizeY = 50;
        auto kind = [](std::vector<TChipDataRef>& list, int id, const std::string& typ, int moc, int puzzle) {
            auto k = std::make_shared<TChipData>();
            k->id = id;
            k->typ = typ;
            k->moc = moc;
            k->puzzleChip = puzzle;
            // The product is taken first and then wrapped into a colour byte: id 50 gives 500 %
            // 256 = 244, id 104 gives 1040 % 256 = 16.
            k->rgb = createRGB(10 * id % 256, 20, 30);
            k->gfx = plat::createImage(40, 40);
            k->m3Game = &eng;
            list.push_back(k);
        };
        for (int id = 1; id <= 7; ++id) kind(eng.chipsList, id, "", 0, 0);
        kind(eng.chipsList, 50, "", 0, 1);
        kind(eng.bonusList, 101, "CROSSFIRE", 2, 0);
        kind(eng.bonusList, 104, "BOMB", 1, 0);
        kind(eng.bonusList, 107, "SHUFFLE", 3, 0);
        for (int id = 0; id <= 3; ++id) {
            auto t = std::make_shared<TTileData>();
            t->id = id;
            // Floors 0 and 1 get match 0, floor 2 gets 1 and floor 3 gets 2.
            t->match = id >= 2 ? id - 1 : 0;
            t->gfx = plat::createImage(50, 50);
            t->m3Game = &eng;
            eng.tilesList.push_back(t);
        }
        for (int id = 0; id <= 12; ++id) {
            auto f = std::make_shared<TM3FrameData>();
            f->id = id;
            f->gfx = plat::createImage(50, 50);
            f->m3Game = &eng;
            eng.frameList.push_back(f);
        }
        return true;
    }();
    (void)made;
    return eng;
}

}  // namespace fuzz
