// The play log end to end: the game started with both marker files and the
// upload pointed at a loopback server plays a level, leaves it for the main
// menu and ends; the server then holds that level's record.
#include "game_run.h"
#include "playlog/http_server.h"

#include <cstdio>
#include <sstream>

namespace {

class PlayLogRun : public GameRun {
protected:
    // A player with a quest in progress at level 1, so that PLAY offers to
    // resume it straight into the level.
    void player(const std::string& name, const std::string& id) {
        const fs::path dir = tmp / "xdg" / "Brindlemoor" / "Profiles";
        fs::create_directories(dir / id);
        std::ofstream(dir / "profiles.dat") << "Profiles {\n\ti = 1\n\tActProfile = \"" << id << "\"\n\tProfile1 = \""
                                            << name << "\", \"" << id << "\"\n}\n";
        std::ofstream(dir / id / "profile.dat")
            << "profile {\n\tname = \"" << name << "\"\n\tnrLevelu = 1\n\tnrStage = 1\n\tgameType = \"MAIN-GAME\"\n"
            << "\tgameMode = \"RELAXED\"\n\tquestLevel = 1\n}\n";
    }
};

TEST_F(PlayLogRun, APlayedLevelLeftForTheMenuIsPostedAtExit) {
    TestHttpServer server;
    ASSERT_GT(server.port(), 0);
    workDir = tmp / "work";
    fs::create_directories(workDir);
    for (const char* marker : {"playLog.txt", "playlog-net.txt", "noLogo.txt", "noTutorial.txt"})
        std::ofstream(workDir / marker) << "";
    extraEnv = {{"BRINDLEMOOR_PLAYLOG_ENDPOINT", "127.0.0.1:" + std::to_string(server.port()) + "/playlogs/e2e.php"}};
    player("Eve", "69-86-69-");

    start();
    waitForLine("Player button: Hi, Eve!", 180s);
    if (HasFatalFailure()) return;
    waitForLine("Main menu ready", 60s);
    if (HasFatalFailure()) return;
    continueQuestUntil("Game screen: level 1");
    if (HasFatalFailure()) return;

    // Two moves as a person swaps, each the one the game printed last.
    size_t played = 0, made = 0;
    const auto end = std::chrono::steady_clock::now() + 120s;
    while (made < 2 && std::chrono::steady_clock::now() < end) {
        const auto m = printedMoves();
        if (m.size() > played) {
            played = m.size();
            clickAt(child, m.back()[0], m.back()[1]);
            std::this_thread::sleep_for(250ms);
            clickAt(child, m.back()[2], m.back()[3]);
            ++made;
        }
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_EQ(made, 2u) << out();
    std::this_thread::sleep_for(2s);

    // The menu button, then the options overlay's main menu button, until
    // the level's record is made.
    clickUntil(912, 736, "Options ready");
    if (HasFatalFailure()) return;
    clickUntil(640, 584, "Play log: record 1, level 1, outcome -1");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(server.requests().empty());   // nothing goes before the exit
    waitForLine("Main menu ready", 60s, 2);   // the main menu fades in

    EXPECT_EQ(quitThroughTheMenu(), 0) << readFile(tmp / "stderr.txt");
    ASSERT_TRUE(server.waitRequests(1));
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto& req = reqs[0];
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    EXPECT_EQ(req.head.substr(0, req.head.find("\r\n")), "POST http://" + hostPort + "/playlogs/e2e.php HTTP/1.0");
    EXPECT_NE(req.head.find("\r\nHost: " + hostPort + "\r\n"), std::string::npos);
    EXPECT_EQ(req.contentLength, long(req.body.size()));
    auto field = [&](const std::string& name) {
        const std::string key = "name=\"" + name + "\"\r\n\r\n";
        const size_t at = req.body.find(key);
        if (at == std::string::npos) return std::string("(missing)");
        const size_t from = at + key.size();
        return req.body.substr(from, req.body.find("\r\n", from) - from);
    };
    EXPECT_EQ(field("playerName"), "Eve");
    EXPECT_EQ(field("nrLevelu"), "1");
    EXPECT_EQ(field("id"), "1");
    EXPECT_EQ(field("zaliczony"), "-1");
    EXPECT_EQ(field("matchType"), "SWAP");
    EXPECT_NE(field("iloscMatch3"), "0");
    // No marker file was made or moved by the game.
    EXPECT_FALSE(fs::exists(fs::path(BRINDLEMOOR_RUNTIME_DIR) / "playLog.txt"));
}

}  // namespace
