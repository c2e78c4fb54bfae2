// ZCM writer against its reader: whatever document a file reads as, writing
// it and reading that back gives the same document, and writing that again
// gives the same bytes.
#include "common/fuzz_common.h"
#include "core/zcm.h"

namespace {

// The document as its groups and entries, with every value's type.
void describe(const TZCMGroup& g, int depth, std::string& out) {
    out += std::string(size_t(depth), ' ') + "[" + g._id + "]\n";
    for (const auto& e : g._listaWpisow) {
        out += std::string(size_t(depth) + 1, ' ') + e->_id + (e->_type == _ZCM_number ? " #" : " $");
        for (const auto& v : e->_value) out += "|" + v;
        out += "\n";
    }
    for (const auto& sub : g._listaGrup) describe(*sub, depth + 1, out);
}

std::string describe(const TZCMFile& doc) {
    std::string out;
    for (const auto& sub : doc._grupa->_listaGrup) describe(*sub, 0, out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    auto first = loadZCMFile(fuzz::writeInput("in.zcm", data, size));
    const std::string a = fuzz::scratch() + "a.zcm", b = fuzz::scratch() + "b.zcm";
    first->save(a);
    const std::string written = fuzz::readFile(a);
    first->save(b);
    fuzz::check(fuzz::readFile(b) == written, "writing one document twice gives the same bytes", written,
                fuzz::readFile(b));

    auto second = loadZCMFile(a);
    second->save(b);
    fuzz::check(fuzz::readFile(b) == written, "a written document reads back to the same bytes", written,
                fuzz::readFile(b));
    auto third = loadZCMFile(b);
    fuzz::check(describe(*third) == describe(*second), "a written document reads back to the same document",
                describe(*second), describe(*third));
    return 0;
}
