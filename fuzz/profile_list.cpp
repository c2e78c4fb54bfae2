// The player list (Profiles/profiles.dat): any bytes read as the list with
// its profiles; the list saved from it reads back to a list that saves the
// same bytes.
#include "common/profile_world.h"

namespace {

void resetManager() {
    profileManager.profiles.clear();
    profileManager._profilesList.clear();
    profileManager.profile = nullptr;
    profileManager.listLoaded = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::freshUserFolder();
    resetManager();
    const std::string list = fuzz::writeInput("user/Profiles/profiles.dat", data, size);
    profileManager.loadProfiles();
    fuzz::check(profileManager.profiles.size() <= size_t(TProfile::MAX_LIST), "the list stays within its cap");
    profileManager.save();
    const std::string written = fuzz::readFile(list);

    resetManager();
    profileManager.loadProfiles();
    profileManager.save();
    fuzz::check(fuzz::readFile(list) == written, "a saved list reads back to the same list", written,
                fuzz::readFile(list));
    resetManager();
    return 0;
}
