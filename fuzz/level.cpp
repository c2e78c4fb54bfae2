// Level files: any bytes read as a level on a small catalogue; what the
// writer makes of that level reads back to a level it writes with the same
// bytes, and writing one level twice gives the same bytes. No hole read holds
// a chip, a creator or a chain. What the writer makes reads back sound: never
// damaged, no chip of an unknown kind.
#include "common/board_catalogue.h"
#include "common/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    auto& eng = fuzz::boardEngine();
    auto first = loadLevel(fuzz::writeInput("in.lvl", data, size), &eng);
    fuzz::check(first != nullptr, "a level load always gives a level");
    fuzz::check(first->rows >= 0 && first->cols >= 0,
                "sizes read are never negative");
    for (const auto& t : first->tile)
        fuzz::check(!t->isHole() || (!t->chip && !t->creator && !t->chain), "a hole read holds nothing");
    const std::string a = fuzz::scratch() + "a.lvl", b = fuzz::scratch() + "b.lvl";
    fuzz::check(first->save(a), "a level read can be written");
    const std::string written = fuzz::readFile(a);
    fuzz::check(first->save(b) && fuzz::readFile(b) == written, "writing one level twice gives the same bytes",
                written, fuzz::readFile(b));
    auto second = loadLevel(a, &eng);
    fuzz::check(!second->damaged && second->unknownChip == 0, "a written level reads back sound", second->damage,
                written);
    fuzz::check(second->save(b), "a level read back can be written");
    fuzz::check(fuzz::readFile(b) == written, "a written level reads back to the same level", written,
                fuzz::readFile(b));
    return 0;
}
