// A per-user folder in the scratch folder and small fakes behind the profile
// hooks: dogs 1..20, any named tip, and a 30-piece jigsaw that saves one line
// per piece, whose file stands in a game folder of its own (a game file
// missing would end the run as it ends the game). Each input starts from an
// empty per-user folder.
#pragma once

#include "app/folders.h"
#include "common/board_catalogue.h"
#include "common/fuzz_common.h"
#include "profiles/manager.h"
#include "profiles/profile.h"

#include <filesystem>
#include <fstream>

namespace fuzz {

class FakeJigsaw : public TJigsawBoard {
public:
    FakeJigsaw() {
        for (int i = 1; i <= 30; ++i) {
            auto p = std::make_shared<TJigsawPiece>();
            p->id = i;
            allPuzzles.push_back(p);
        }
    }
    bool save(const std::string& path) override {
        std::ofstream out(path);
        for (const auto& p : allPuzzles) out << p->id << " " << p->aktywny << "\n";
        return bool(out);
    }
};

inline void freshUserFolder() {
    bdir = scratch() + "game/";
    const std::string jigsaw = bdir + DEFAULT_JIGSAW;
    if (!std::filesystem::exists(jigsaw)) {
        std::filesystem::create_directories(std::filesystem::path(jigsaw).parent_path());
        std::ofstream(jigsaw) << "fake\n";
    }
    myDocsFolder = scratch() + "user";
    std::filesystem::remove_all(myDocsFolder);
    std::filesystem::create_directories(myDocsFolder + "/Profiles");
    boardEngine();
    profileHooks = TProfileHooks();
    profileHooks.getDog = [](int id) -> TDogRef {
        if (id < 1 || id > 20) return nullptr;
        auto d = std::make_shared<TDogRecord>();
        d->id = id;
        return d;
    };
    profileHooks.takeTip = [](const std::string& id) -> TTipRef {
        if (id.empty()) return nullptr;
        auto t = std::make_shared<TTipRecord>();
        t->id = id;
        return t;
    };
    profileHooks.loadPuzzleLevel = [](const std::string&, int) -> TJigsawBoardRef {
        return std::make_shared<FakeJigsaw>();
    };
}

}  // namespace fuzz
