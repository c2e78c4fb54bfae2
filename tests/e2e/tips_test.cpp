// Tips per player with the real game: Ann has seen the first tips of level 1,
// Bob, the active player, has seen none and continues level 1. Bob gets the
// first tip; the close box while it shows keeps it unseen in Bob's file (and
// Ann's file as it was); the next start shows it again, and once its OK is
// clicked it is saved as seen. Picture kept beside the test: e2e_tip_bob.png.
#include "game_run.h"

#include <cstdio>

namespace {

class TipsRun : public GameRun {
protected:
    fs::path folderOf(const char* id) const { return profiles() / id; }
    void player(const char* id, const char* name, const std::vector<std::string>& tips) {
        fs::create_directories(folderOf(id));
        std::ofstream f(folderOf(id) / "profile.dat");
        f << "Profile {\n\tname = \"" << name << "\"\n\tnrLevelu = 1\n\tnrStage = 1\n\tscore = 0\n"
          << "\tgameType = \"MAIN-GAME\"\n\tgameMode = \"RELAXED\"\n\tquestLevel = 1\n"
          << "\ttutorial {\n\t\ttips = " << tips.size() << "\n";
        for (size_t k = 0; k < tips.size(); ++k) f << "\t\ttip" << k + 1 << " = \"" << tips[k] << "\"\n";
        f << "\t}\n}\n";
        fs::copy_file(fs::path(BRINDLEMOOR_RUNTIME_DIR) / "levels/quest/level001.lvl", folderOf(id) / "questlevel.lvl");
    }
    void twoPlayers() {
        workDir = tmp / "work";
        fs::create_directories(workDir);
        std::ofstream(workDir / "noLogo.txt") << "";   // the tutorial is on
        player("65-78-78-", "ann", {"SWAP-HOW", "GOLD-TILES"});
        player("66-79-66-", "bob", {});
        std::ofstream(profiles() / "profiles.dat")
            << "Profiles {\n\ti = 2\n\tActProfile = \"66-79-66-\"\n\tProfile1 = \"ann\", \"65-78-78-\"\n"
               "\tProfile2 = \"bob\", \"66-79-66-\"\n}\n";
    }
    // Starts the game, continues Bob's level 1 and waits for the first tip;
    // where its OK button is.
    std::array<int, 2> continueToTheFirstTip() {
        start();
        waitForLine("Player button: Hi, bob!", 180s);
        waitForLine("Main menu ready", 60s);
        if (HasFatalFailure()) return {};
        continueQuestUntil("Game screen: level 1");
        if (HasFatalFailure()) return {};
        waitForLine("Tutorial tip SWAP-HOW shown, OK at ", 60s);
        std::array<int, 2> ok{};
        const std::string text = out();
        const size_t at = text.find("Tutorial tip SWAP-HOW shown, OK at ");
        if (at != std::string::npos)
            std::sscanf(text.c_str() + at, "Tutorial tip SWAP-HOW shown, OK at %d %d", &ok[0], &ok[1]);
        return ok;
    }
    std::string saved(const char* id) const { return readFile(folderOf(id) / "profile.dat"); }
};

TEST_F(TipsRun, ASecondPlayerGetsTheTipsTheFirstHasSeenAndOneClosedByTheWindowIsNotSeen) {
    twoPlayers();
    continueToTheFirstTip();
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1500ms);   // only for the picture: faded in
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_tip_bob.png"));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    EXPECT_EQ(saved("66-79-66-").find("SWAP-HOW"), std::string::npos) << saved("66-79-66-");
    const std::string ann = saved("65-78-78-");
    EXPECT_NE(ann.find("\"SWAP-HOW\""), std::string::npos) << ann;
    EXPECT_NE(ann.find("\"GOLD-TILES\""), std::string::npos) << ann;

    // The next start: the tip again, for Bob; its OK clicked, it is seen.
    const auto ok = continueToTheFirstTip();
    if (HasFatalFailure()) return;
    ASSERT_GT(ok[0], 0);
    std::this_thread::sleep_for(800ms);   // faded in
    ASSERT_TRUE(waitFor([&] {
        clickAt(child, ok[0], ok[1]);
        return waitFor([&] { return count("Tutorial tip SWAP-HOW over") >= 1; }, 3s);
    }, 60s)) << out();
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    EXPECT_NE(saved("66-79-66-").find("\"SWAP-HOW\""), std::string::npos) << saved("66-79-66-");
}

}  // namespace
