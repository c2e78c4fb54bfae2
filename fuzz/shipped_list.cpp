// The list of the game's shipped files: any bytes as data/shipped.txt. A
// list that is not whole ends the start on purpose; one that reads names
// only files inside the folder, and each is found wanting or not.
#include "common/fuzz_common.h"
#include "core/ownfiles.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    std::filesystem::create_directories(fuzz::scratch() + "data");
    fuzz::writeInput("data/shipped.txt", data, size);
    try {
        for (const ShippedFile& f : readShippedList(fuzz::scratch())) {
            fuzz::check(!f.name.empty() && f.name[0] != '/', "a name lies inside the folder", f.name);
            fuzz::check(("/" + f.name + "/").find("/../") == std::string::npos, "a name never climbs out", f.name);
        }
        (void)unsoundOwnFiles(fuzz::scratch());
    } catch (const fuzz::ProgramEnded&) {
    }
    return 0;
}
