// The jigsaw end to end: a player whose jigsaw lacks one piece resumes the
// quest, drags the last piece into place with the mouse and sees the dog.
#include "game_run.h"

#include <cstdio>

namespace {

// A left-button drag between two points of the game's screen, in steps, as
// a hand moves a mouse: press, hold, move, release.
bool dragAt(pid_t pid, int x1, int y1, int x2, int y2) {
    return sendToShownWindows(pid, [=](Display* d, Window w) {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        const double s = std::min(a.width / 1024.0, a.height / 768.0);
        auto at = [&](int vx, int vy) {
            return std::pair<int, int>{int((a.width - 1024 * s) / 2 + vx * s), int((a.height - 768 * s) / 2 + vy * s)};
        };
        auto send = [&](int type, int vx, int vy, unsigned state) {
            const auto [x, y] = at(vx, vy);
            XEvent ev{};
            ev.type = type;
            if (type == MotionNotify) {
                ev.xmotion.display = d, ev.xmotion.window = w, ev.xmotion.root = DefaultRootWindow(d);
                ev.xmotion.x = x, ev.xmotion.y = y, ev.xmotion.state = state, ev.xmotion.same_screen = True;
            } else {
                ev.xbutton.display = d, ev.xbutton.window = w, ev.xbutton.root = DefaultRootWindow(d);
                ev.xbutton.x = x, ev.xbutton.y = y, ev.xbutton.button = Button1, ev.xbutton.state = state;
                ev.xbutton.same_screen = True;
            }
            const long mask = type == MotionNotify ? PointerMotionMask | ButtonMotionMask
                              : type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
            XSendEvent(d, w, True, mask, &ev);
            XFlush(d);
        };
        send(MotionNotify, x1, y1, 0);
        std::this_thread::sleep_for(150ms);
        send(ButtonPress, x1, y1, 0);
        std::this_thread::sleep_for(400ms);   // held: a drag, not a click
        for (int k = 1; k <= 12; ++k) {
            send(MotionNotify, x1 + (x2 - x1) * k / 12, y1 + (y2 - y1) * k / 12, Button1Mask);
            std::this_thread::sleep_for(60ms);
        }
        std::this_thread::sleep_for(200ms);
        send(ButtonRelease, x2, y2, Button1Mask);
    });
}

}  // namespace

// A player whose jigsaw lacks one piece resumes the quest: the jigsaw opens,
// the last piece is dragged from the border onto its place with the mouse,
// the finished picture shows the dog in costume, and leaving marks the
// jigsaw done. Pictures kept beside the test: e2e_jigsaw_open.png,
// e2e_jigsaw_done.png, e2e_jigsaw_flight.png.
TEST_F(GameRun, ANearlyFinishedJigsawIsFinishedWithTheMouseAndShowsTheDog) {
    const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
    // The jigsaw's first tip would cover the picture this test looks at.
    workDir = tmp / "work";
    fs::create_directories(workDir);
    for (const char* marker : {"noTutorial.txt", "noLogo.txt"}) std::ofstream(workDir / marker) << "";
    const fs::path dir = profiles() / "74-79-";   // "jo"
    fs::create_directories(dir);
    std::ofstream(profiles() / "profiles.dat") << "Profiles {\n\ti = 1\n\tActProfile = \"74-79-\"\n"
                                                  "\tProfile1 = \"jo\", \"74-79-\"\n}\n";
    std::string prof = "Profile {\n\tname = \"jo\"\n\tnrLevelu = 7\n\tnrStage = 1\n\tgameType = \"PUZZLE\"\n"
                       "\tgameMode = \"RELAXED\"\n\tquestLevel = 1\n\tpuzzleLevel = 1\n\tactivePuzzles {\n\t\ti = 9\n";
    for (int k = 1; k <= 9; ++k) prof += "\t\tpuzzle" + std::to_string(k) + " = " + std::to_string(k) + "\n";
    std::ofstream(dir / "profile.dat") << prof << "\t}\n}\n";
    fs::copy_file(bin / "levels/quest/level007.lvl", dir / "questlevel.lvl");
    // Dog 1's jigsaw: all collected, 1..8 joined where they belong, 9 loose off the board.
    std::string jig = readFile(bin / "data/PuzzleLevels/puzzleLevel-1.dat");
    for (size_t at = jig.find("active = 0"); at != std::string::npos; at = jig.find("active = 0", at))
        jig.replace(at, 10, "active = 1");
    const size_t p9 = jig.find("\tp9 {");
    ASSERT_NE(p9, std::string::npos);
    int tx = 0, ty = 0;
    ASSERT_EQ(std::sscanf(jig.c_str() + jig.find("ddim = ", p9), "ddim = %d, %d", &tx, &ty), 2);
    const size_t dim9 = jig.find("\t\tdim = ", p9);
    jig.replace(dim9, jig.find('\n', dim9) - dim9, "\t\tdim = 900, 700");
    jig = jig.substr(0, jig.find("\tpuzzlesAndGroups")) +
          "\tpuzzlesAndGroups {\n\t\ti = 2\n\t\tpog1 {\n\t\t\ttyp = \"GROUP\"\n\t\t\tgrupa = \"1 2 3 4 5 6 7 8\"\n"
          "\t\t}\n\t\tpog2 {\n\t\t\ttyp = \"PUZZLE\"\n\t\t\tid = 9\n\t\t\ta = 1\n\t\t}\n\t}\n}\n";
    std::ofstream(dir / "puzzleLevel.dat") << jig;
    const auto piece9 = plat::loadPixmap((bin / "gfx/puzzles/dog-01/jig-09.png").string());
    ASSERT_TRUE(piece9);
    const int w = piece9->width, h = piece9->height;

    start();
    waitForLine("Player button: Hi, jo!", 180s);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(2500ms);
    ASSERT_TRUE(waitFor([&] {
        clickAt(child, 512, 664);   // PLAY
        std::this_thread::sleep_for(3000ms);
        clickAt(child, 512, 330);   // resume: the quest goes on at the jigsaw
        std::this_thread::sleep_for(2000ms);
        return out().find("Ilosc na tym levelu = 9") != std::string::npos;
    }, 90s)) << out();
    std::this_thread::sleep_for(1500ms);   // the cover clears, the sash slides in
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_open.png"));

    // The loose piece waits in the border's first slot; its middle is opaque.
    const int fromX = 10 + w / 2, fromY = 10 + 3 * h / 4 + h / 2;
    // The finished picture shows until the first piece leaves for the dog,
    // 0.8 s after the win: look at once.
    auto won = [&] { return out().find("\nWIN\n") != std::string::npos; };
    ASSERT_TRUE(waitFor([&] {
        dragAt(child, fromX, fromY, tx + w / 2, ty + h / 2);
        for (int k = 0; k < 25 && !won(); ++k) std::this_thread::sleep_for(20ms);
        return won();
    }, 60s)) << "the last piece never snapped";
    const std::string done = std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_done.png";
    ASSERT_TRUE(grabWindowOf(child, done));
    std::this_thread::sleep_for(900ms);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_flight.png"));

    // The finished picture on screen is the dog's jigsaw, every piece in place.
    const auto shot = plat::loadPixmap(done);
    ASSERT_TRUE(shot);
    const double s = std::min(shot->width / 1024.0, shot->height / 768.0);
    const double ox = (shot->width - 1024 * s) / 2, oy = (shot->height - 768 * s) / 2;
    int checked = 0, matched = 0;
    for (int k = 1; k <= 9; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "gfx/puzzles/dog-01/jig-%02d.png", k);
        const auto pc = plat::loadPixmap((bin / name).string());
        int px = 0, py = 0;
        std::sscanf(jig.c_str() + jig.find("ddim = ", jig.find("\tp" + std::to_string(k) + " {")), "ddim = %d, %d", &px, &py);
        ASSERT_TRUE(pc);
        for (int y = 3; y < pc->height - 3; y += 5)
            for (int x = 3; x < pc->width - 3; x += 5) {
                const uint32_t c = pc->at(x, y);
                if (plat::pixelA(c) != 255) continue;
                const int sx = int(ox + (px + x + 0.5) * s), sy = int(oy + (py + y + 0.5) * s);
                const uint32_t q = shot->at(sx, sy);
                const int diff = std::abs(int(plat::pixelR(c)) - int(plat::pixelR(q))) +
                                 std::abs(int(plat::pixelG(c)) - int(plat::pixelG(q))) +
                                 std::abs(int(plat::pixelB(c)) - int(plat::pixelB(q)));
                ++checked;
                if (diff < 60) ++matched;
            }
    }
    ASSERT_GT(checked, 1000);
    EXPECT_GT(double(matched) / checked, 0.85) << matched << " of " << checked;

    // Leaving, however it goes on, marks the jigsaw done and saves.
    ASSERT_TRUE(waitFor([&] { return readFile(dir / "profile.dat").find("ulozone = 1") != std::string::npos; }, 30s));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

