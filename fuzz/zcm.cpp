// ZCM reader: any bytes as a file (text decoding, brace check, nesting),
// then lookups of the paths the document itself holds, as the game's readers
// make them.
#include "common/fuzz_common.h"
#include "core/zcm.h"

namespace {

void walk(const TZCMFile& doc, const TZCMGroup& g, const std::string& prefix, int depth) {
    for (const auto& e : g._listaWpisow) {
        const std::string path = prefix + e->_id;
        for (int k = -1; k <= int(e->_value.size()); ++k) {
            (void)doc.getString(path, k);
            (void)doc.getFloat(path, k);
        }
    }
    if (depth >= 8) return;
    for (const auto& sub : g._listaGrup) walk(doc, *sub, prefix + sub->_id + "::", depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::writeInput("in.zcm", data, size);
    auto doc = loadZCMFile(path);
    fuzz::check(doc && doc->_grupa, "a load always gives a document");
    walk(*doc, *doc->_grupa, "", 0);
    return 0;
}
