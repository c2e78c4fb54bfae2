#include "app/folders.h"

#include "platform/platform.h"
#include "platform/text.h"

#include <cstdlib>
#include <iostream>
#include <vector>

std::string bdir;
std::string myFolderName;
std::string myDocsFolder;
std::string Paths::path;
std::string Paths::mainFile;

std::string bundleResourcePrefix(const std::string& exePath) {
    const size_t debugApp = exePath.find(".debug.app/");
    if (debugApp != std::string::npos) {
        // A debug build uses the Resources of the bundle without ".debug" beside it.
        return exePath.substr(0, debugApp + 1) + "app/Contents/Resources/";
    }
    const size_t app = exePath.find(".app/");
    return exePath.substr(0, app == std::string::npos ? 0 : app + 1) + "app/Contents/Resources/";
}

std::string resourcePrefixFor(const std::string& exePath) {
#ifdef __APPLE__
    std::string prefix = bundleResourcePrefix(exePath);
#else
    std::string prefix = plat::extractDir(exePath);
    if (!prefix.empty() && prefix.back() != '/') prefix += "/";
#endif
    if (plat::fileType(prefix + "gfx") == 0) prefix.clear();
    return prefix;
}

std::string GetBundleResourceURL(const std::string& fileName, const std::string& subFolder) {
    std::string prefix = resourcePrefixFor(plat::executablePath());
    // One line that says what it is, rather than a bare path (or a blank).
    std::cout << "Resource folder: " << (prefix.empty() ? "the working folder" : prefix) << std::endl;
    if (!subFolder.empty()) prefix += subFolder + "/";
    return prefix + fileName;
}

std::string HomeDir() {
    std::string home = plat::homeFolder();
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home;
}

std::string userDataRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        std::string root = xdg;
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        return root;
    }
    return HomeDir() + "/.local/share";
}

int GetDataFolders() {
    myDocsFolder = userDataRoot() + "/" + myFolderName;
    // The data root itself may be missing on a fresh account.
    if (plat::fileType(myDocsFolder) == 0) plat::createDir(myDocsFolder, true);
    if (plat::fileType(myDocsFolder + "/Data") == 0) plat::createDir(myDocsFolder + "/Data", false);
    if (plat::fileType(myDocsFolder + "/Profiles") == 0) plat::createDir(myDocsFolder + "/Profiles", false);
    myDocsFolder = plat::text::replace(myDocsFolder, "\\", "/");
    removeStaleUserSaves();
    return 0;
}

int removeStaleUserSaves() {
    // A save cut short by a crash or a kill leaves its temporary file beside
    // the target; nothing else ever removes it.
    const std::string data = myDocsFolder + "/Data";
    return plat::fileType(data) == 2 ? plat::removeStaleSaves(data, {"settings.dat", "settings.dat.bak"}) : 0;
}

int Paths::getPaths() {
    path = myDocsFolder + "/Profiles/";
    mainFile = path + "profiles.dat";
    return 0;
}

int systemSetup() {
    GetDataFolders();
    Paths::getPaths();
    return 0;
}

std::string GetSpecialFolder() { return ""; }
