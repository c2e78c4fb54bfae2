// questgen: writes the quest's level files and the level catalogue from the
// stage plan. Run it from the repository after changing the plan:
//
//     build-test/bin/questgen            (reads tools/quest/stages.dat, writes res/)
//     questgen --res DIR --plan FILE --out DIR
#include "quest.h"

#include "board/gamebase.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string res = BRINDLEMOOR_SOURCE_DIR "/res/";
    std::string plan = BRINDLEMOOR_SOURCE_DIR "/tools/quest/stages.dat";
    std::string out;
    if (argc == 2 && !std::strcmp(argv[1], "--shapes")) {
        // The floor of every shape at two sizes, for whoever edits the plan.
        for (const char* shape : {"rect", "heart", "bone", "paw", "stairs", "islands", "ring"})
            for (int size : {7, 10}) {
                std::printf("%s %dx%d\n", shape, size, size);
                auto m = quest::shapeMask(shape, size, size);
                for (int r = 0; r < size; ++r) {
                    for (int c = 0; c < size; ++c) std::printf("%s", m[size_t(r * size + c)] ? "[]" : "  ");
                    std::printf("\n");
                }
            }
        return 0;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--res")) res = std::string(argv[i + 1]) + "/";
        else if (!std::strcmp(argv[i], "--plan")) plan = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out")) out = std::string(argv[i + 1]) + "/";
        else {
            std::fprintf(stderr, "usage: questgen [--res DIR] [--plan FILE] [--out DIR]\n");
            return 2;
        }
    }
    if (out.empty()) out = res;
    plat::selectBackend(plat::BackendKind::Headless);
    quest::Plan p;
    std::string error;
    if (!quest::loadPlan(plan, p, error)) {
        std::fprintf(stderr, "questgen: %s\n", error.c_str());
        return 1;
    }
    // The times the level checker measured, beside the plan.
    quest::loadTimes(plan.substr(0, plan.find_last_of('/') + 1) + "times.dat", p);
    auto faults = quest::checkPlan(p);
    for (auto& f : faults) std::fprintf(stderr, "questgen: %s\n", f.c_str());
    if (!faults.empty()) return 1;
    TM3GameBase engine;
    quest::loadCatalogues(engine, res);
    if (!quest::writeQuest(p, engine, out, error)) {
        std::fprintf(stderr, "questgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("questgen: %d levels in %zu stages written under %s\n", p.levels, p.stages.size(), out.c_str());
    return 0;
}
