// Profile files: any bytes read as a player's profile.dat; the profile saved
// from it reads back to a profile that saves the same bytes, and saving one
// profile twice gives the same bytes.
#include "common/profile_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::freshUserFolder();
    std::filesystem::create_directories(fuzz::scratch() + "in");
    auto first = loadProfile(fuzz::writeInput("in/profile.dat", data, size));
    fuzz::check(first != nullptr, "a profile load always gives a profile");
    fuzz::check(first->bylyPsy.size() <= size_t(TProfile::MAX_LIST) &&
                    first->lekcjeTutoriala.size() <= size_t(TProfile::MAX_LIST) &&
                    first->activePuzzles.size() <= size_t(TProfile::MAX_LIST),
                "a profile's lists stay within their cap");
    // A name the file system cannot hold as a folder cannot be saved; that
    // is reported, not a fault of the reader.
    if (!first->save()) return 0;
    const std::string file = first->folder() + "/profile.dat";
    const std::string written = fuzz::readFile(file);
    fuzz::check(first->save() && fuzz::readFile(file) == written, "saving one profile twice gives the same bytes",
                written, fuzz::readFile(file));
    auto second = loadProfile(file);
    fuzz::check(second->getMyID() == first->getMyID(), "a saved profile keeps its id", first->name, second->name);
    fuzz::check(second->save(), "a profile read back can be saved");
    fuzz::check(fuzz::readFile(file) == written, "a saved profile reads back to the same profile", written,
                fuzz::readFile(file));
    return 0;
}
