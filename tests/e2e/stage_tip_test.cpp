// The dog stage's tip under X: it comes once the owner's talk is done, never
// beside a speech; presses on the stage while it shows, each run sent while
// the game is stopped between frames, do not take the stage on to the
// board; once the tip's OK is clicked, the stage goes on.
#include "game_run.h"

#include <cstdio>
#include <regex>

namespace {

using namespace e2e;

class StageTip : public GameRun {};

TEST_F(StageTip, TheTipComesOnceTheOwnerHasSpokenAndPressesWhileItShowsStayWithIt) {
    const fs::path dir = onlyPlayerJo();
    fs::remove(workDir / "noTutorial.txt");   // the tutorial is on
    std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"jo\"\n\tgameMode = \"RELAXED\"\n\tnrLevelu = 1\n"
                                          "\tnrStage = 1\n\tgameType = \"UBIERANIE\"\n\tquestLevel = 1\n}\n";
    fs::copy_file(fs::path(BRINDLEMOOR_RUNTIME_DIR) / "levels/quest/level001.lvl", dir / "questlevel.lvl");
    startAndContinueUntil("Dog stage: dog 1");
    if (HasFatalFailure()) return;
    std::smatch m;
    std::string text = out();
    ASSERT_TRUE(std::regex_search(text, m, std::regex("Dog stage: dog 1, (\\d+) texts")));
    const int texts = std::stoi(m[1]);
    ASSERT_GE(texts, 1);
    // The owner's talk, read on by clicks away from the buttons.
    waitForLine("Dog stage: owner's text 1", 60s);
    for (int k = 2; k <= texts && !HasFatalFailure(); ++k) clickUntil(300, 300, "Dog stage: owner's text " + std::to_string(k));
    if (HasFatalFailure()) return;
    EXPECT_EQ(count("Tutorial tip DOG-FIRST shown"), 0u) << "the tip beside the owner's speech";
    clickUntil(300, 300, "Tutorial tip DOG-FIRST shown, OK at ");
    if (HasFatalFailure()) return;
    int okX = 0, okY = 0;
    text = out();
    std::sscanf(text.c_str() + text.find("Tutorial tip DOG-FIRST shown, OK at "),
                "Tutorial tip DOG-FIRST shown, OK at %d %d", &okX, &okY);
    ASSERT_GT(okX, 0);
    std::this_thread::sleep_for(1500ms);   // only for the picture: faded in
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_stage_tip.png"));
    // A child clicking on, away from the tip: each run read at once.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) {
            sendClick(d, w, 300, 300, Button1, false);
            sendClick(d, w, 600, 420, Button1, false);
        }));
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_EQ(count("Game screen:"), 0u) << out();
    // The tip's OK, read after those presses: the stage goes on to the board.
    clickUntil(okX, okY, "Tutorial tip DOG-FIRST over");
    if (HasFatalFailure()) return;
    waitForLine("Game screen: level 1", 60s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

}  // namespace
