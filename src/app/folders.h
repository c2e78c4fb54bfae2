// Where the game reads its content (the resource folder, prefix `bdir`) and
// where it keeps settings and progress (the per-user folder `myDocsFolder`).
// Both are fixed once at start-up.
#pragma once

#include <string>

extern std::string bdir;           // "" (working folder) or a folder path ending in "/"
extern std::string myFolderName;   // name of the per-user folder
extern std::string myDocsFolder;   // per-user folder, no trailing "/"

// The resource prefix for an executable at `exePath`: the executable's own
// folder (on macOS the bundle's Contents/Resources), or "" -- the working
// folder -- when that candidate holds no "gfx".
std::string resourcePrefixFor(const std::string& exePath);
// The macOS candidate: the Contents/Resources folder of the bundle holding the
// executable (of the bundle without ".debug" for a debug bundle), or the
// relative "app/Contents/Resources/" outside any bundle.
std::string bundleResourcePrefix(const std::string& exePath);

// Resource prefix, then subFolder + "/" when given, then fileName. Prints the
// prefix as one line on standard output.
std::string GetBundleResourceURL(const std::string& fileName, const std::string& subFolder);

// The user's home folder without a trailing "/", or "" when unknown.
std::string HomeDir();

// The root under which the per-user folder lies: $XDG_DATA_HOME when it is an
// absolute path, else HomeDir() + "/.local/share".
std::string userDataRoot();

// myDocsFolder = userDataRoot() + "/" + myFolderName, created with its Data
// and Profiles folders when missing; then removeStaleUserSaves().
int GetDataFolders();
// Removes the temporary files that interrupted saves left in Data, the
// options' folder. Returns how many. The Profiles folder and each profile's
// folder are cleaned by the profile manager as it loads the player list.
int removeStaleUserSaves();
// GetDataFolders(), then Paths::getPaths().
int systemSetup();

// The profile list paths. The profile manager reads them from here.
struct Paths {
    static std::string path;       // myDocsFolder + "/Profiles/"
    static std::string mainFile;   // path + "profiles.dat"
    static int getPaths();
};

// Always "": nothing uses it.
std::string GetSpecialFolder();
