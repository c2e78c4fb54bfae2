// Plugs the jigsaw into the layers beneath it at start-up.
#include "jigsaw/puzzlegame.h"

#include "app/control.h"
#include "app/loading.h"
#include "app/options.h"
#include "effects/seams.h"
#include "jigsaw/respaths.h"
#include "platform/platform.h"
#include "profiles/hooks.h"

#include <iostream>

namespace {

// A stored jigsaw that cannot be trusted is kept aside for a look and the
// profile starts the stage's jigsaw afresh (null tells it to). One that
// could not be read now is no damage: it stays for the next start.
TJigsawBoardRef loadForProfile(const std::string& path, int shuffle) {
    TPuzzleFileCheck check;
    plat::ReadErrors errors;
    auto level = readPuzzleLevel(path, shuffle, &check);
    if (check.damage.empty()) return level;
    if (errors.any()) return nullptr;
    // The kept copy is named in one line; the reason only when it could not be kept.
    if (!plat::keepAside(path)) std::cout << "Puzzle level " << path << " is damaged: " << check.damage << std::endl;
    return nullptr;
}

}  // namespace

std::string dogJigsawFile(int id) { return std::string(res::PUZZLE_LEVELS) + std::to_string(id) + ".dat"; }

std::vector<TResourceUse> jigsawResources() {
    std::vector<TResourceUse> all{{TResourceUse::File, res::PUZZLE_BACK},
                                  {TResourceUse::File, res::PUZZLE_SASH},
                                  {TResourceUse::File, res::PUZZLE_GUI},
                                  {TResourceUse::LanguageText, res::PUZZLE_TXT},
                                  {TResourceUse::LanguageText, "txt/puzzleGame.txt"}};
    for (int id = 1; id <= res::PUZZLE_DOGS; ++id) all.push_back({TResourceUse::File, dogJigsawFile(id)});
    return all;
}

std::vector<std::string> jigsawWidgetIds() { return {"back", "menu"}; }

void wireJigsaw() {
    profileHooks.loadPuzzleLevel = [](const std::string& path, int shuffle) -> TJigsawBoardRef {
        // Shipped jigsaws are read as they are; the player's stored one is checked.
        if (shuffle != 0) return loadPuzzleLevel(path, shuffle);
        return loadForProfile(path, shuffle);
    };
    Control::screens.puzzleGame = [] { return puzzleGame.mainLoop(); };
    TLoadingScreen::hooks.puzzleGameSetup = [] { puzzleGame.setup(); };
    effectsGame().addDogAlpha = [] { puzzleGame.addDogAlpha(); };
    TOptions::links.puzzleGame = &puzzleGame;
}
