// ZCM writer against its reader: whatever document a file reads as, writing
// it and reading that back gives the same document, and writing that again
// gives the same bytes.
#include "common/fuzz_common.h"
#include "core/zcm.h"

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
    fuzz::check(zcmOutline(*third) == zcmOutline(*second), "a written document reads back to the same document",
                zcmOutline(*second), zcmOutline(*third));
    return 0;
}
