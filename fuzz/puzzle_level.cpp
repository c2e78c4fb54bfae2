// Puzzle level files: any bytes read as a jigsaw's saved board; the level
// written from it reads back to a level that writes the same bytes and
// reads back again to the same pieces and draw list, and writing one level
// twice gives the same bytes. Pictures are looked up in an empty
// resource folder, so none loads.
#include "common/fuzz_common.h"

#include "app/folders.h"
#include "jigsaw/puzzlelevel.h"
#include "core/zcm.h"

#include <filesystem>

namespace {

std::string num(float v) { return zcmFloatText(v); }

// The level as its board origin, every piece and the draw list.
std::string describe(const TPuzzleLevel& level) {
    std::string out = "st " + num(level.stx) + " " + num(level.sty) + "\n";
    for (size_t k = 0; k < level.allPuzzles.size(); ++k) {
        const TPuzzle& p = *level.piece(k);
        out += "piece " + std::to_string(p.id) + " [" + p.imgUrl + "] " + num(p.dDim.x) + "," + num(p.dDim.y) +
               " " + num(p.dim.x) + "," + num(p.dim.y) + " a" + std::to_string(p.aktywny) + " [" +
               p.sasiedziTxt + "] ->";
        for (const auto& q : p.sasiedzi) out += " " + std::to_string(q->id);
        out += "\n";
    }
    for (const auto& item : level.puzzles) {
        if (auto* g = item->asGroup()) {
            out += "group";
            for (const auto& m : g->grupa) out += " " + std::to_string(m->id);
            out += "\n";
        } else {
            out += "loose " + std::to_string(item->id) + " a" + std::to_string(item->aktywny) + "\n";
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    static const bool folder = [] {
        bdir = fuzz::scratch() + "res/";
        std::filesystem::create_directories(bdir);
        return true;
    }();
    (void)folder;
    TPuzzleFileCheck check;
    auto first = readPuzzleLevel(fuzz::writeInput("in.dat", data, size), 0, &check);
    fuzz::check(first != nullptr, "a puzzle level load always gives a level");
    fuzz::check(first->allPuzzles.size() <= size_t(kMaxPuzzlePieces) &&
                    first->puzzles.size() <= size_t(kMaxPuzzlePieces),
                "a puzzle level's lists stay within their cap");
    const std::string a = fuzz::scratch() + "a.dat", b = fuzz::scratch() + "b.dat";
    fuzz::check(first->save(a), "a puzzle level read can be written");
    const std::string written = fuzz::readFile(a);
    fuzz::check(first->save(b) && fuzz::readFile(b) == written, "writing one puzzle level twice gives the same bytes",
                written, fuzz::readFile(b));
    // A text may lose a quote, a brace or a line end the file form cannot
    // hold; what was written is then what reads back.
    auto second = readPuzzleLevel(a, 0, &check);
    fuzz::check(second->save(b) && fuzz::readFile(b) == written, "a puzzle level read back writes the same bytes",
                written, fuzz::readFile(b));
    auto third = readPuzzleLevel(b, 0, &check);
    fuzz::check(describe(*third) == describe(*second), "a written puzzle level reads back to the same level",
                describe(*second), describe(*third));
    return 0;
}
