// The folders the real game runs from in the benchmarks: the assembled
// resources seen from a fresh working folder, and a fresh per-user folder.
#pragma once

#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A working folder that shows the assembled resources, skips the partner
// splash, and a fresh per-user folder whose options pick the mode; with
// `returning`, a player saved before at quest level `level`, so the main
// menu comes up.
inline bool prepareFolders(const std::filesystem::path& tmp, bool fullScreen, bool returning, std::string& error,
                           int level = 3) {
    namespace fs = std::filesystem;
    const fs::path bin = fs::path(plat::executablePath()).parent_path().parent_path() / "bin";
    if (!fs::is_directory(bin / "gfx")) {
        error = "no assembled resources at " + bin.string();
        return false;
    }
    fs::create_directories(tmp / "work");
    for (const auto& e : fs::directory_iterator(bin)) fs::create_symlink(e.path(), tmp / "work" / e.path().filename());
    std::ofstream(tmp / "work" / "noLogo.txt") << "";
    fs::create_directories(tmp / "xdg" / "Brindlemoor" / "Data");
    fs::create_directories(tmp / "xdg" / "Brindlemoor" / "Profiles");
    std::ofstream(tmp / "xdg" / "Brindlemoor" / "Data" / "settings.dat")
        << "settings {\n\tfullScreen = " << (fullScreen ? 1 : 0)
        << "\n\twideScreen = 0\n\tcustomCursor = 0\n\tmusicVolume = 0.3\n\tsoundVolume = 0.5\n}\n\n";
    if (returning) {
        const fs::path profiles = tmp / "xdg" / "Brindlemoor" / "Profiles";
        fs::create_directories(profiles / "65-78-78-");
        std::ofstream(profiles / "profiles.dat")
            << "Profiles {\n\ti = 1\n\tActProfile = \"65-78-78-\"\n\tProfile1 = \"Ann\", \"65-78-78-\"\n}\n\n";
        std::ofstream(profiles / "65-78-78-" / "profile.dat")
            << "profile {\n\tname = \"Ann\"\n\tnrLevelu = " << level << "\n\tgameType = \"QUEST\"\n\tgameMode = \"RELAXED\"\n}\n\n";
    }
    setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("BRINDLEMOOR_NO_DIALOGS", "1", 1);
    fs::current_path(tmp / "work");
    return true;
}

