// The jigsaw end to end: a player whose jigsaw lacks one piece resumes the
// quest, drags the last piece into place with the mouse and sees the dog.
#include "game_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

// One pointer event at a point of the game's screen (letterboxed into the
// window; points beyond 1024 x 768 lie outside the window).
using PointerEvent = std::function<void(int type, int vx, int vy, unsigned state)>;

// Runs `script` with a sender of pointer events to the game's window.
bool withPointer(pid_t pid, const std::function<void(const PointerEvent&)>& script) {
    return sendToShownWindows(pid, [&](Display* d, Window w) {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        const double s = std::min(a.width / 1024.0, a.height / 768.0);
        auto at = [&](int vx, int vy) {
            return std::pair<int, int>{int((a.width - 1024 * s) / 2 + vx * s), int((a.height - 768 * s) / 2 + vy * s)};
        };
        script([&](int type, int vx, int vy, unsigned state) {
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
        });
    });
}

// The pointer moved from one point to another in steps, as a hand moves it.
void glide(const PointerEvent& send, int x1, int y1, int x2, int y2, unsigned state) {
    for (int k = 1; k <= 12; ++k) {
        send(MotionNotify, x1 + (x2 - x1) * k / 12, y1 + (y2 - y1) * k / 12, state);
        std::this_thread::sleep_for(60ms);
    }
}

// A quick tap: press and release at once, within one frame of the game.
bool tapAt(pid_t pid, int x, int y) {
    return withPointer(pid, [=](const PointerEvent& send) {
        send(MotionNotify, x, y, 0);
        std::this_thread::sleep_for(150ms);
        send(ButtonPress, x, y, 0);
        send(ButtonRelease, x, y, Button1Mask);
    });
}

// The pointer moved with no button down.
bool moveAt(pid_t pid, int x1, int y1, int x2, int y2) {
    return withPointer(pid, [=](const PointerEvent& send) { glide(send, x1, y1, x2, y2, 0); });
}

}  // namespace

// A player "jo" at level 7 whose jigsaw (dog 1's) lacks one piece: 1..8
// joined where they belong, 9 loose, every piece collected.
class JigsawRun : public GameRun {
protected:
    const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
    fs::path dir;
    std::string jig;
    int tx = 0, ty = 0;   // piece 9's place in the picture
    int w = 0, h = 0;     // piece 9's picture
    // The tray's first place, top left, where piece 9 waits, and its middle (opaque).
    static constexpr int slotX = 10, slotY = 10;
    int fromX = 0, fromY = 0;

    // Player "jo" at the jigsaw of stage 1 with the pieces 1..collected
    // (all nine unless told) collected; jig holds the stage's jigsaw file
    // with those pieces active.
    void writeJoCollecting(int collected = 9) {
        // The jigsaw's first tip would cover the picture the tests look at.
        dir = onlyPlayerJo();
        std::string prof = "Profile {\n\tname = \"jo\"\n\tnrLevelu = 7\n\tnrStage = 1\n\tgameType = \"PUZZLE\"\n"
                           "\tgameMode = \"RELAXED\"\n\tquestLevel = 1\n\tpuzzleLevel = 1\n\tactivePuzzles {\n\t\ti = " +
                           std::to_string(collected) + "\n";
        for (int k = 1; k <= collected; ++k) prof += "\t\tpuzzle" + std::to_string(k) + " = " + std::to_string(k) + "\n";
        std::ofstream(dir / "profile.dat") << prof << "\t}\n}\n";
        fs::copy_file(bin / "levels/quest/level007.lvl", dir / "questlevel.lvl");
        jig = readFile(bin / "data/PuzzleLevels/puzzleLevel-1.dat");
        size_t at = jig.find("active = 0");
        for (int k = 1; k <= collected && at != std::string::npos; ++k, at = jig.find("active = 0", at))
            jig.replace(at, 10, "active = 1");
    }
    void prepareNearlyDone() {
        writeJoCollecting();
        const size_t p9 = jig.find("\tp9 {");
        ASSERT_NE(p9, std::string::npos);
        ASSERT_EQ(std::sscanf(jig.c_str() + jig.find("ddim = ", p9), "ddim = %d, %d", &tx, &ty), 2);
        const size_t dim9 = jig.find("\t\tdim = ", p9);
        jig.replace(dim9, jig.find('\n', dim9) - dim9, "\t\tdim = 900, 700");
        jig = jig.substr(0, jig.find("\tpuzzlesAndGroups")) +
              "\tpuzzlesAndGroups {\n\t\ti = 2\n\t\tpog1 {\n\t\t\ttyp = \"GROUP\"\n\t\t\tgrupa = \"1 2 3 4 5 6 7 8\"\n"
              "\t\t}\n\t\tpog2 {\n\t\t\ttyp = \"PUZZLE\"\n\t\t\tid = 9\n\t\t\ta = 1\n\t\t}\n\t}\n}\n";
        std::ofstream(dir / "puzzleLevel.dat") << jig;
        const auto piece9 = plat::loadPixmap((bin / "gfx/puzzles/dog-01/jig-09.png").string());
        ASSERT_TRUE(piece9);
        w = piece9->width, h = piece9->height;
        fromX = slotX + w / 2, fromY = slotY + h / 2;
    }
    // Starts the game for that player and resumes the quest, which goes on
    // at the jigsaw; returns once the cover has cleared.
    void openNearlyDone(const std::string& shot) {
        prepareNearlyDone();
        if (HasFatalFailure()) return;
        openPrepared(shot);
    }
    void openPrepared(const std::string& shot) {
        start();
        waitForLine("Player button: Hi, jo!", 180s);
        if (HasFatalFailure()) return;
        std::this_thread::sleep_for(2500ms);
        // Clicks only while the jigsaw has not come: once there, a click
        // could pick a piece up.
        auto there = [&] { return out().find("Ilosc na tym levelu = 9") != std::string::npos; };
        ASSERT_TRUE(waitFor([&] {
            if (!there()) clickAt(child, 512, 664);   // PLAY
            for (int k = 0; k < 30 && !there(); ++k) std::this_thread::sleep_for(100ms);
            if (!there()) clickAt(child, 512, 330);   // resume: the quest goes on at the jigsaw
            for (int k = 0; k < 20 && !there(); ++k) std::this_thread::sleep_for(100ms);
            return there();
        }, 90s)) << out();
        // The cover clears and the sash slides in before the pointer counts.
        waitForLine("Jigsaw: ready", 60s);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/" + shot));
    }
    // The window's picture `png` shows the dog's jigsaw (the pieces `ids`)
    // moved by (dx, dy) from its solved place.
    void expectPictureAt(const std::string& png, double dx, double dy, const std::vector<int>& ids = {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        const auto shot = plat::loadPixmap(png);
        ASSERT_TRUE(shot);
        int checked = 0, matched = 0;
        for (int k : ids) {
            char name[64];
            std::snprintf(name, sizeof name, "gfx/puzzles/dog-01/jig-%02d.png", k);
            const auto pc = plat::loadPixmap((bin / name).string());
            int px = 0, py = 0;
            std::sscanf(jig.c_str() + jig.find("ddim = ", jig.find("\tp" + std::to_string(k) + " {")), "ddim = %d, %d", &px, &py);
            ASSERT_TRUE(pc);
            const PictureMatch m = pictureShown(*shot, *pc, px + dx, py + dy);
            checked += m.checked;
            matched += m.matched;
        }
        ASSERT_GT(checked, 1000);
        EXPECT_GT(double(matched) / checked, 0.85) << matched << " of " << checked;
    }
    // How often `text` shows in what the game printed so far.
    size_t seen(const std::string& text) const {
        const std::string all = out();
        size_t n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    }
    // The rest of the game's last line that starts with `head`; "" when none.
    std::string lastLine(const std::string& head) const {
        const std::string all = out();
        const size_t at = all.rfind("\n" + head);
        if (at == std::string::npos) return "";
        const size_t from = at + 1 + head.size();
        return all.substr(from, all.find('\n', from) - from);
    }
    // Where the game last said piece `id` lay, in its pick-up, drop and
    // bring-out lines ("id@x,y" words), and whether it is held now.
    struct Reported {
        bool known = false, held = false;
        float x = 0, y = 0;
    };
    Reported reported(int id) const {
        Reported r;
        std::istringstream lines(out());
        const std::string word = " " + std::to_string(id) + "@";
        for (std::string line; std::getline(lines, line);) {
            const bool picked = line.rfind("Jigsaw: picked up ", 0) == 0;
            const bool dropped = line.rfind("Jigsaw: dropped ", 0) == 0 || line.rfind("Jigsaw: brought out ", 0) == 0;
            const size_t at = line.find(word);
            if ((!picked && !dropped) || at == std::string::npos) continue;
            if (std::sscanf(line.c_str() + at + word.size(), "%f,%f", &r.x, &r.y) != 2) continue;
            r.known = true;
            r.held = picked;
        }
        return r;
    }
    // A hand's drag that waits on what the game says at each step: press on
    // (x1, y1) and hold the button until the game has picked something up
    // there and holds it until the release, glide to (x2, y2), let go, and
    // wait for the drop. Returns the game's words for what it dropped and
    // where ("id@x,y ..."); "" when nothing was picked up or dropped.
    std::string dragReported(int x1, int y1, int x2, int y2) {
        const size_t picks = seen("Jigsaw: picked up "), holds = seen("Jigsaw: held until the release"),
                     drops = seen("Jigsaw: dropped ");
        EXPECT_TRUE(withPointer(child, [=](const PointerEvent& send) {
            send(MotionNotify, x1, y1, 0);
            std::this_thread::sleep_for(100ms);
            send(ButtonPress, x1, y1, 0);
        }));
        const bool picked = waitFor([&] { return seen("Jigsaw: picked up ") > picks; }, 30s);
        const bool held = picked && waitFor([&] { return seen("Jigsaw: held until the release") > holds; }, 30s);
        withPointer(child, [=](const PointerEvent& send) {
            if (held) glide(send, x1, y1, x2, y2, Button1Mask);
            send(ButtonRelease, held ? x2 : x1, held ? y2 : y1, Button1Mask);
        });
        if (!picked || !waitFor([&] { return seen("Jigsaw: dropped ") > drops; }, 30s)) return "";
        return lastLine("Jigsaw: dropped ");
    }
    // Piece 9 dragged from where the game last said it lies (at first the
    // tray's first slot) to put its top left at (x, y), again while the game
    // says it joined nothing; a try that left it carried ends with a press.
    // True once the picture has won.
    bool putLastPiece(int x, int y) {
        auto won = [&] { return out().find("\nWIN\n") != std::string::npos; };
        for (int attempt = 0; attempt < 5 && !won(); ++attempt) {
            Reported at = reported(9);
            if (!at.known) at.x = slotX, at.y = slotY;
            if (at.held) {   // carried until the next press
                const size_t drops = seen("Jigsaw: dropped ");
                tapAt(child, x + w / 2, y + h / 2);
                waitFor([&] { return seen("Jigsaw: dropped ") > drops; }, 30s);
                continue;
            }
            const std::string dropped = dragReported(int(at.x) + w / 2, int(at.y) + h / 2, x + w / 2, y + h / 2);
            if (std::count(dropped.begin(), dropped.end(), '@') == 9) return waitFor(won, 30s);
        }
        return won();
    }
    // The game's jigsaw lines, for a failure's message.
    std::string jigsawLines() const {
        std::istringstream lines(out());
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Jigsaw:", 0) == 0 || line == "WIN") kept += line + "\n";
        return kept;
    }
    // A piece's picture, ids 1..9 of dog 1's jigsaw.
    std::shared_ptr<plat::Pixmap> pictureOf(int id) const {
        char name[64];
        std::snprintf(name, sizeof name, "gfx/puzzles/dog-01/jig-%02d.png", id);
        return plat::loadPixmap((bin / name).string());
    }
    // Where piece `id` lies in the solved picture.
    std::pair<int, int> solvedPlace(int id) const {
        int x = 0, y = 0;
        std::sscanf(jig.c_str() + jig.find("ddim = ", jig.find("\tp" + std::to_string(id) + " {")), "ddim = %d, %d", &x, &y);
        return {x, y};
    }
    // Where each piece of the saved jigsaw lies (ids 1..9).
    std::map<int, std::pair<int, int>> savedPlaces() const {
        const std::string saved = readFile(dir / "puzzleLevel.dat");
        std::map<int, std::pair<int, int>> at;
        for (int k = 1; k <= 9; ++k) {
            const size_t p = saved.find("\tp" + std::to_string(k) + " {");
            int x = 0, y = 0;
            if (p != std::string::npos && std::sscanf(saved.c_str() + saved.find("\t\tdim = ", p), "\t\tdim = %d, %d", &x, &y) == 2)
                at[k] = {x, y};
        }
        return at;
    }
};

// A player whose jigsaw lacks one piece resumes the quest: the jigsaw opens,
// the last piece is dragged from the tray onto its place with the mouse,
// the finished picture shows the dog in costume, and leaving marks the
// jigsaw done. Pictures kept beside the test: e2e_jigsaw_open.png,
// e2e_jigsaw_done.png, e2e_jigsaw_flight.png.
TEST_F(JigsawRun, ANearlyFinishedJigsawIsFinishedWithTheMouseAndShowsTheDog) {
    openNearlyDone("e2e_jigsaw_open.png");
    if (HasFatalFailure()) return;
    // The eight joined pieces show in their places (nothing moves before the pointer does).
    expectPictureAt(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_open.png", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8});

    ASSERT_TRUE(putLastPiece(tx, ty)) << "the last piece never snapped\n" << jigsawLines();
    // The finished picture shows until the first piece leaves for the dog,
    // 0.8 s after the win; where it lies is checked in the saved board.
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_done.png"));
    std::this_thread::sleep_for(900ms);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_flight.png"));

    // Leaving, however it goes on, marks the jigsaw done and saves the board
    // as it ended: every piece in its place.
    ASSERT_TRUE(waitFor([&] { return readFile(dir / "profile.dat").find("ulozone = 1") != std::string::npos; }, 30s));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    const auto at = savedPlaces();
    ASSERT_EQ(at.size(), 9u) << readFile(dir / "puzzleLevel.dat");
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(at.at(k), solvedPlace(k)) << k;
}

// With real X events: the nearly finished picture dragged 45 px past the
// mat's right edge, its top right corner under the sash, comes to rest just
// clear of the sash, still past the mat's edge; the last piece put beside
// it there joins and the picture wins. Pictures kept beside the test:
// e2e_jigsaw_right_open.png, e2e_jigsaw_right_edge.png, e2e_jigsaw_right_won.png.
TEST_F(JigsawRun, APicturePutTogetherPastTheMatsRightEdgeWins) {
    openNearlyDone("e2e_jigsaw_right_open.png");
    if (HasFatalFailure()) return;

    // The group taken by the middle of piece 5 and moved 63 px right: the
    // picture's right edge (752) would go to 815, past the mat's (770).
    const auto five = pictureOf(5);
    ASSERT_TRUE(five);
    const auto [fx, fy] = solvedPlace(5);
    const int gx = fx + five->width / 2, gy = fy + five->height / 2;
    ASSERT_NE(dragReported(gx, gy, gx + 63, gy), "") << jigsawLines();
    const Reported one = reported(1);
    ASSERT_TRUE(one.known && !one.held) << jigsawLines();
    const float dx = one.x - 272, dy = one.y - 40;
    EXPECT_NEAR(dx, 788 - 752, 1) << "not stopped left of the sash (x 788)";
    EXPECT_EQ(dy, 0);
    const std::string edge = std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_right_edge.png";
    ASSERT_TRUE(grabWindowOf(child, edge));
    expectPictureAt(edge, dx, dy, {1, 2, 3, 4, 5, 6, 7, 8});

    ASSERT_TRUE(putLastPiece(tx + int(std::lround(dx)), ty + int(std::lround(dy)))) << "the picture past the edge never won\n"
                                                                                  << jigsawLines();
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_right_won.png"));
    ASSERT_TRUE(waitFor([&] { return readFile(dir / "profile.dat").find("ulozone = 1") != std::string::npos; }, 30s));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    // The board kept where it was put together, past the mat's edge.
    const std::string saved = readFile(dir / "puzzleLevel.dat");
    for (int k = 1; k <= 9; ++k) {
        float x = 0, y = 0;
        const size_t entry = saved.find("\tp" + std::to_string(k) + " {");
        ASSERT_NE(entry, std::string::npos) << saved;
        ASSERT_EQ(std::sscanf(saved.c_str() + saved.find("\t\tdim = ", entry), "\t\tdim = %f, %f", &x, &y), 2);
        EXPECT_FLOAT_EQ(x, float(solvedPlace(k).first) + dx) << k;
        EXPECT_FLOAT_EQ(y, float(solvedPlace(k).second) + dy) << k;
    }
}

// With real X events: the loose piece dragged from the tray onto the mat and
// dropped; the game killed once it has said so comes back, at the next
// start, with the piece where it was dropped: a press there picks it up.
// (A piece left off the mat goes back to the tray at every opening.)
// Pictures kept beside the test: e2e_jigsaw_kill_dropped.png, e2e_jigsaw_kill_back.png.
TEST_F(JigsawRun, APieceDroppedBeforeAKillIsWhereItWasDroppedAtTheNextStart) {
    prepareNearlyDone();
    if (HasFatalFailure()) return;
    // The eight joined pieces wait at the bottom right, leaving the mat free.
    std::string stored = jig;
    for (int k = 1; k <= 8; ++k) {
        const size_t at = stored.find("\t\tdim = ", stored.find("\tp" + std::to_string(k) + " {"));
        const auto [sx, sy] = solvedPlace(k);
        stored.replace(at, stored.find('\n', at) - at, "\t\tdim = " + std::to_string(sx + 272) + ", " + std::to_string(sy + 248));
    }
    std::ofstream(dir / "puzzleLevel.dat") << stored;
    openPrepared("e2e_jigsaw_kill_open.png");
    if (HasFatalFailure()) return;
    const int toX = 300, toY = 60;   // its top left, on the mat, far from its place
    ASSERT_NE(dragReported(fromX, fromY, toX + w / 2, toY + h / 2), "") << jigsawLines();
    const Reported dropped = reported(9);
    ASSERT_TRUE(dropped.known && !dropped.held) << jigsawLines();
    EXPECT_NEAR(dropped.x, toX, 20);
    EXPECT_NEAR(dropped.y, toY, 20);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_kill_dropped.png"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    child = -1;
    const auto at = savedPlaces();
    ASSERT_EQ(at.count(9), 1u) << readFile(dir / "puzzleLevel.dat");
    EXPECT_NEAR(at.at(9).first, dropped.x, 1);
    EXPECT_NEAR(at.at(9).second, dropped.y, 1);

    openPrepared("e2e_jigsaw_kill_back.png");
    if (HasFatalFailure()) return;
    const int px = int(dropped.x) + w / 2, py = int(dropped.y) + h / 2;
    ASSERT_NE(dragReported(px, py, px + 40, py), "") << jigsawLines();
    const std::string picked = lastLine("Jigsaw: picked up ");
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(picked.c_str(), "9@%f,%f", &x, &y), 2) << jigsawLines();
    EXPECT_NEAR(x, dropped.x, 1);
    EXPECT_NEAR(y, dropped.y, 1);
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

// With real X events: a quick tap picks the loose piece up and the next tap
// drops it where the pointer went; the 8-piece group dragged past the
// window's right edge stays wholly on the screen, comes to rest below the
// sash, and is picked up there again. The game's words and what the exit
// saves show where everything lies. Pictures kept beside the test:
// e2e_jigsaw_tap.png, e2e_jigsaw_edge.png.
TEST_F(JigsawRun, ATapCarriesAPieceAndAGroupDraggedOutOfTheWindowStaysOnScreen) {
    openNearlyDone("e2e_jigsaw_tap.png");
    if (HasFatalFailure()) return;

    // A tap on piece 9 picks it up; once the game carries it until the next
    // press, the pointer takes it along and a tap drops it.
    const size_t carries = seen("Jigsaw: held until the next press"), drops = seen("Jigsaw: dropped ");
    ASSERT_TRUE(tapAt(child, fromX, fromY));
    ASSERT_TRUE(waitFor([&] { return seen("Jigsaw: held until the next press") > carries; }, 30s)) << jigsawLines();
    EXPECT_TRUE(reported(9).held);
    ASSERT_TRUE(moveAt(child, fromX, fromY, 150, 640));
    ASSERT_TRUE(tapAt(child, 150, 640));
    ASSERT_TRUE(waitFor([&] { return seen("Jigsaw: dropped ") > drops; }, 30s)) << jigsawLines();
    const Reported nine = reported(9);
    EXPECT_FALSE(nine.held);
    EXPECT_NEAR(nine.x, 150 - (fromX - slotX), 20);
    EXPECT_NEAR(nine.y, 640 - (fromY - slotY), 20);

    // The group (piece 1 at 272, 40) dragged far past the right edge, then
    // picked up by a piece at the edge (6, the right middle) and dragged
    // 300 px back.
    ASSERT_NE(dragReported(340, 110, 1400, 110), "") << jigsawLines();
    const std::string edge = std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_edge.png";
    EXPECT_TRUE(grabWindowOf(child, edge));
    const Reported six = reported(6);
    const auto pic6 = pictureOf(6);
    ASSERT_TRUE(six.known && pic6);
    const int sx = int(six.x) + pic6->width / 2, sy = int(six.y) + pic6->height / 2;
    ASSERT_NE(dragReported(sx, sy, sx - 300, sy), "") << jigsawLines();
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);

    const auto at = savedPlaces();
    ASSERT_EQ(at.size(), 9u) << readFile(dir / "puzzleLevel.dat");
    // The tap took piece 9 along: it lies where the pointer took it.
    EXPECT_NEAR(at.at(9).first, 150 - (fromX - slotX), 20);
    EXPECT_NEAR(at.at(9).second, 640 - (fromY - slotY), 20);
    // The group stopped with its right edge on the screen's, rested just
    // below the sash (its top right corner was under it) and came 300 px
    // back: had it left the screen, the second drag would have found nothing.
    int right = 0;
    std::map<int, int> width;
    for (int k = 1; k <= 8; ++k) {
        const auto pc = pictureOf(k);
        ASSERT_TRUE(pc);
        width[k] = pc->width;
        right = std::max(right, solvedPlace(k).first + pc->width);
    }
    for (int k = 1; k <= 8; ++k) {
        EXPECT_GE(at.at(k).first, 0) << k;
        EXPECT_LE(at.at(k).first + width[k], 1024 - 300 + 20) << k;
    }
    EXPECT_NEAR(at.at(1).first, 272 + (1024 - right) - 300, 20);
    EXPECT_EQ(at.at(1).second, 172);
}

namespace {

// A piece waiting in the tray: where the tray laid it and its picture.
struct TrayPiece {
    int id = 0;
    float x = 0, y = 0;
    int sx = 0, sy = 0;   // its place in the solved picture
    std::shared_ptr<plat::Pixmap> pic;
    bool opaqueAt(int px, int py) const {   // a point of the screen
        const int lx = px - int(x), ly = py - int(y);
        return lx >= 0 && ly >= 0 && lx < pic->width && ly < pic->height && plat::pixelA(pic->at(lx, ly)) != 0;
    }
};

}  // namespace

// The child who has every piece asks for more levels twice and is asked each
// time to finish first; then, with real drags from the tray, puts the whole
// picture together against the top-left corner of the mat, a pixel past its
// left edge, and it wins.
// Pictures kept beside the test: e2e_jigsaw_tray.png, e2e_jigsaw_finish_first.png,
// e2e_jigsaw_top_left_won.png.
TEST_F(JigsawRun, EveryMoreLevelsAsksToFinishAndAPictureFlushAgainstTheMatsTopLeftWins) {
    // Every piece collected and loose; none lies on the board, so all go to the tray.
    writeJoCollecting();
    // A window the game's size: one pixel of it is one of the game's.
    fs::create_directories(settings().parent_path());
    std::ofstream(settings()) << "settings {\n\tfullScreen = 0\n\twideScreen = 0\n\tcustomCursor = 0\n"
                                 "\tmusicVolume = 0\n\tsoundVolume = 0\n}\n";
    std::string stored = jig;
    for (size_t at = stored.find("\t\tdim = "); at != std::string::npos; at = stored.find("\t\tdim = ", at + 1))
        stored.replace(at, stored.find('\n', at) - at, "\t\tdim = 0, 0");
    for (size_t at = stored.find("\ta = 0"); at != std::string::npos; at = stored.find("\ta = 0", at))
        stored.replace(at, 6, "\ta = 1");
    std::ofstream(dir / "puzzleLevel.dat") << stored;

    std::vector<TrayPiece> tray;
    for (int k = 1; k <= 9; ++k) {
        TrayPiece p;
        p.id = k;
        p.pic = pictureOf(k);
        ASSERT_TRUE(p.pic);
        std::tie(p.sx, p.sy) = solvedPlace(k);
        tray.push_back(p);
    }

    openPrepared("e2e_jigsaw_tray.png");
    if (HasFatalFailure()) return;
    // Where the tray laid them, as saved before the first click.
    const auto laid = savedPlaces();
    ASSERT_EQ(laid.size(), 9u) << readFile(dir / "puzzleLevel.dat");
    for (TrayPiece& p : tray) p.x = float(laid.at(p.id).first), p.y = float(laid.at(p.id).second);

    // "More levels", pressed twice: each press asks to finish first (the
    // pop-up comes up over the mat), and OK goes back to the jigsaw (the mat
    // shows again). What shows is looked at until it comes, not at a moment.
    auto shotAt = [&](const std::string& png, int x, int y) {
        EXPECT_TRUE(grabWindowOf(child, png));
        const auto shot = plat::loadPixmap(png);
        return shot ? shot->at(x, y) : 0u;
    };
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press + 1));
        const size_t asked = seen("Jigsaw: finish the picture first"), back = seen("Jigsaw: back to the picture");
        ASSERT_TRUE(clickAt(child, 911, 43));   // "More levels"
        ASSERT_TRUE(waitFor([&] { return seen("Jigsaw: finish the picture first") > asked; }, 30s)) << jigsawLines();
        EXPECT_TRUE(waitFor([&] {
            const uint32_t panel = shotAt(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_finish_first.png", 512, 420);
            return plat::pixelR(panel) > 230 && plat::pixelB(panel) > 170;
        }, 30s)) << "no pop-up over the mat";
        // OK, pressed again should a press come before the pop-up takes it.
        ASSERT_TRUE(waitFor([&] {
            clickAt(child, 422, 489);
            for (int k = 0; k < 20 && seen("Jigsaw: back to the picture") == back; ++k) std::this_thread::sleep_for(100ms);
            return seen("Jigsaw: back to the picture") > back;
        }, 60s)) << jigsawLines();
        EXPECT_TRUE(waitFor([&] {
            const uint32_t mat = shotAt((tmp / "after-ok.png").string(), 512, 420);
            return int(plat::pixelG(mat)) > int(plat::pixelR(mat)) + 40;
        }, 30s)) << "the mat is not seen again";
    }
    EXPECT_EQ(out().find("\nWIN\n"), std::string::npos);

    // The picture's top-left corner goes to (253, 22): piece 6 lands first
    // and exactly; every other piece is dropped as a hand leaves it, a pixel
    // left of and two below its spot, and snaps.
    const int order[] = {6, 3, 5, 9, 2, 8, 1, 4, 7};
    const float dx = 253 - 272, dy = 22 - 40;   // from the solved place (the first piece's at 272, 40)
    std::vector<TrayPiece> waiting = tray;
    for (int id : order) {
        SCOPED_TRACE("piece " + std::to_string(id));
        auto it = std::find_if(waiting.begin(), waiting.end(), [id](const TrayPiece& p) { return p.id == id; });
        ASSERT_NE(it, waiting.end());
        const TrayPiece p = *it;
        // A point where it shows: opaque all round, not under a piece drawn
        // later, away from the screen's edges.
        int gx = -1, gy = -1;
        for (int ly = 20; ly < p.pic->height - 20 && gx < 0; ly += 4)
            for (int lx = 20; lx < p.pic->width - 20 && gx < 0; lx += 4) {
                const int px = int(p.x) + lx, py = int(p.y) + ly;
                if (px < 8 || py < 8 || px > 1016 || py > 760) continue;
                bool ok = true;
                for (int ey = -4; ey <= 4 && ok; ++ey)
                    for (int ex = -4; ex <= 4 && ok; ++ex)
                        ok = plat::pixelA(p.pic->at(lx + ex, ly + ey)) == 255;
                for (auto& q : waiting)
                    if (ok && q.id > p.id)
                        for (int ey = -4; ey <= 4 && ok; ++ey)
                            for (int ex = -4; ex <= 4 && ok; ++ex) ok = !q.opaqueAt(px + ex, py + ey);
                if (ok) gx = px, gy = py;
            }
        ASSERT_GE(gx, 0) << "no point to take it by";
        if (id == order[8]) {
            // All but this one lie put together where they were dropped (the screen stands still).
            const std::string last = std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_top_left_last_piece.png";
            EXPECT_TRUE(grabWindowOf(child, last));
            std::vector<int> down;
            for (int k : order)
                if (k != id) down.push_back(k);
            expectPictureAt(last, dx, dy, down);
        }
        const float nx = id == order[0] ? 0 : -1, ny = id == order[0] ? 0 : 2;
        const int mx = int(std::lround(float(p.sx) + dx + nx - p.x));
        const int my = int(std::lround(float(p.sy) + dy + ny - p.y));
        const std::string dropped = dragReported(gx, gy, gx + mx, gy + my);
        ASSERT_EQ(lastLine("Jigsaw: picked up ").rfind(std::to_string(id) + "@", 0), 0u) << jigsawLines();
        ASSERT_NE(dropped.find(std::to_string(id) + "@"), std::string::npos) << jigsawLines();
        waiting.erase(it);
    }
    if (!waitFor([&] { return out().find("\nWIN\n") != std::string::npos; }, 30s)) {
        grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_top_left_not_won.png");
        FAIL() << "the picture put together against the mat's top left never won\n" << jigsawLines();
    }
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_top_left_won.png"));

    // The board kept where it ended: every piece a pixel past the mat's left
    // edge, flush with its top.
    ASSERT_TRUE(waitFor([&] { return readFile(dir / "profile.dat").find("ulozone = 1") != std::string::npos; }, 30s));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    const std::string saved = readFile(dir / "puzzleLevel.dat");
    for (const TrayPiece& p : tray) {
        float x = 0, y = 0;
        const size_t entry = saved.find("\tp" + std::to_string(p.id) + " {");
        ASSERT_NE(entry, std::string::npos) << saved;
        ASSERT_EQ(std::sscanf(saved.c_str() + saved.find("\t\tdim = ", entry), "\t\tdim = %f, %f", &x, &y), 2);
        EXPECT_EQ(x, float(p.sx) + dx) << p.id;
        EXPECT_EQ(y, float(p.sy) + dy) << p.id;
    }
}

// With real X events: the picture but for its right column's top two pieces
// (3 and 6, joined, waiting against the screen's right edge just below the
// sash) is dragged over to them and dropped 60 px high, its top right corner
// under the sash. The game moves it out from under the sash to a free place
// apart from the two, though the shortest way out would end at its fit:
// nothing joins and nothing wins. Dropped again 3 px off its fit, its corner
// under the sash once more, it joins and the picture wins. Pictures kept
// beside the test: e2e_jigsaw_sash_open.png, e2e_jigsaw_sash_apart.png,
// e2e_jigsaw_sash_won.png.
TEST_F(JigsawRun, APartDroppedUnderTheSashJoinsOnlyOnANearDrop) {
    writeJoCollecting();
    const int fx = 1024 - 752, fy = 172 - 40;   // the finished picture's move: against the right edge, below the sash
    std::string stored = jig;
    for (int k : {3, 6}) {
        const size_t p = stored.find("\tp" + std::to_string(k) + " {");
        const size_t at = stored.find("\t\tdim = ", p);
        const auto [sx, sy] = solvedPlace(k);
        stored.replace(at, stored.find('\n', at) - at, "\t\tdim = " + std::to_string(sx + fx) + ", " + std::to_string(sy + fy));
    }
    stored = stored.substr(0, stored.find("\tpuzzlesAndGroups")) +
             "\tpuzzlesAndGroups {\n\t\ti = 2\n\t\tpog1 {\n\t\t\ttyp = \"GROUP\"\n\t\t\tgrupa = \"1 2 4 5 7 8 9\"\n"
             "\t\t}\n\t\tpog2 {\n\t\t\ttyp = \"GROUP\"\n\t\t\tgrupa = \"3 6\"\n\t\t}\n\t}\n}\n";
    std::ofstream(dir / "puzzleLevel.dat") << stored;
    openPrepared("e2e_jigsaw_sash_open.png");
    if (HasFatalFailure()) return;
    expectPictureAt(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_sash_open.png", 0, 0, {1, 2, 4, 5, 7, 8, 9});

    // Taken by the middle of piece 5 and let go 60 px above its fit.
    const auto five = pictureOf(5);
    ASSERT_TRUE(five);
    const auto [px, py] = solvedPlace(5);
    const int gx = px + five->width / 2, gy = py + five->height / 2;
    std::string dropped = dragReported(gx, gy, gx + fx, gy + fy - 60);
    // The drop's line comes after the frame that would have won.
    ASSERT_EQ(std::count(dropped.begin(), dropped.end(), '@'), 7) << jigsawLines();
    EXPECT_EQ(out().find("\nWIN\n"), std::string::npos) << jigsawLines();
    const Reported one = reported(1), five1 = reported(5);
    ASSERT_TRUE(one.known && five1.known);
    const float dx = one.x - float(solvedPlace(1).first), dy = one.y - float(solvedPlace(1).second);
    EXPECT_GE(std::hypot(dx - float(fx), dy - float(fy)), 15) << "left at its fit";
    for (int k : {1, 2, 4, 5, 7, 8, 9}) {
        const Reported r = reported(k);
        EXPECT_TRUE(r.x + float(pictureOf(k)->width) <= 788 || r.y >= 172) << k << " under the sash";
    }
    const std::string apart = std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_sash_apart.png";
    ASSERT_TRUE(grabWindowOf(child, apart));
    expectPictureAt(apart, dx, dy, {1, 2, 4, 5, 7, 8, 9});

    // Taken again and let go 3 px right of and 2 above its fit.
    const int hx = int(five1.x) + five->width / 2, hy = int(five1.y) + five->height / 2;
    dropped = dragReported(hx, hy, gx + fx + 3, gy + fy - 2);
    ASSERT_EQ(std::count(dropped.begin(), dropped.end(), '@'), 9) << jigsawLines();
    ASSERT_TRUE(waitFor([&] { return out().find("\nWIN\n") != std::string::npos; }, 30s)) << jigsawLines();
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_sash_won.png"));
    ASSERT_TRUE(waitFor([&] { return readFile(dir / "profile.dat").find("ulozone = 1") != std::string::npos; }, 30s));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    const auto at = savedPlaces();
    ASSERT_EQ(at.size(), 9u) << readFile(dir / "puzzleLevel.dat");
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(at.at(k), std::make_pair(solvedPlace(k).first + fx, solvedPlace(k).second + fy)) << k;
}

// A slow frame: piece 9 held, then the rest of the drag, its release and the
// pointer moving on are all made while the game is stopped. Each frame takes
// them in order, so the piece lands where it was let go, not where the
// pointer went after.
TEST_F(JigsawRun, APieceLetGoDuringASlowFrameLandsWhereItWasLetGo) {
    openNearlyDone("e2e_jigsaw_slow_open.png");
    if (HasFatalFailure()) return;
    const size_t picks = seen("Jigsaw: picked up "), holds = seen("Jigsaw: held until the release"),
                 drops = seen("Jigsaw: dropped ");
    ASSERT_TRUE(withPointer(child, [this](const PointerEvent& send) {
        send(MotionNotify, fromX, fromY, 0);
        std::this_thread::sleep_for(100ms);
        send(ButtonPress, fromX, fromY, 0);
    }));
    ASSERT_TRUE(waitFor([&] { return seen("Jigsaw: picked up ") > picks; }, 30s)) << jigsawLines();
    ASSERT_TRUE(waitFor([&] { return seen("Jigsaw: held until the release") > holds; }, 30s)) << jigsawLines();
    const int letGoX = 300, letGoY = 480;
    ASSERT_EQ(::kill(child, SIGSTOP), 0);
    int status = 0;
    ::waitpid(child, &status, WUNTRACED);
    const bool sent = withPointer(child, [this, letGoX, letGoY](const PointerEvent& send) {
        for (int k = 1; k <= 6; ++k)
            send(MotionNotify, fromX + (letGoX - fromX) * k / 6, fromY + (letGoY - fromY) * k / 6, Button1Mask);
        send(ButtonRelease, letGoX, letGoY, Button1Mask);
        send(MotionNotify, 700, 300, 0);
    });
    ::kill(child, SIGCONT);
    ASSERT_TRUE(sent);
    ASSERT_TRUE(waitFor([&] { return seen("Jigsaw: dropped ") > drops; }, 30s)) << jigsawLines();
    const Reported nine = reported(9);
    EXPECT_FALSE(nine.held) << jigsawLines();
    EXPECT_NEAR(nine.x, letGoX - (fromX - slotX), 20) << jigsawLines();
    EXPECT_NEAR(nine.y, letGoY - (fromY - slotY), 20) << jigsawLines();
}

// With real X events: the close box while the pieces just earned fly in
// (6 of dog 1's 9 collected, level 7 earning all 9): the exit saves each
// new piece where the game said its flight ends, never at a point of the
// flight, and the next start shows them there. Pictures kept beside the
// test: e2e_jigsaw_fly_open.png, e2e_jigsaw_fly_back.png.
TEST_F(JigsawRun, TheCloseBoxWhilePiecesFlyInSavesThemWhereTheyLand) {
    // Pieces 1..6 collected, loose, off the picture's square (the tray).
    writeJoCollecting(6);
    for (int k = 1; k <= 9; ++k) {
        const size_t p = jig.find("\tp" + std::to_string(k) + " {");
        ASSERT_NE(p, std::string::npos);
        const size_t dim = jig.find("\t\tdim = ", p);
        jig.replace(dim, jig.find('\n', dim) - dim, "\t\tdim = 900, 700");
        const size_t entry = jig.find("\t\t\tid = " + std::to_string(k) + "\n", jig.find("puzzlesAndGroups"));
        ASSERT_NE(entry, std::string::npos);
        if (k <= 6) jig.replace(jig.find("a = 0", entry), 5, "a = 1");
    }
    std::ofstream(dir / "puzzleLevel.dat") << jig;

    openPrepared("e2e_jigsaw_fly_open.png");
    if (HasFatalFailure()) return;
    const std::string flying = lastLine("Jigsaw: flying in to ");
    ASSERT_EQ(std::count(flying.begin(), flying.end(), '@'), 3) << jigsawLines();
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    const std::string saved = readFile(dir / "puzzleLevel.dat");
    std::istringstream words(flying);
    for (std::string word; words >> word;) {
        int id = 0;
        float x = 0, y = 0, sx = 0, sy = 0;
        ASSERT_EQ(std::sscanf(word.c_str(), "%d@%f,%f", &id, &x, &y), 3) << flying;
        const size_t entry = saved.find("\tp" + std::to_string(id) + " {");
        ASSERT_NE(entry, std::string::npos) << saved;
        ASSERT_EQ(std::sscanf(saved.c_str() + saved.find("\t\tdim = ", entry), "\t\tdim = %f, %f", &sx, &sy), 2);
        EXPECT_NEAR(sx, x, 1) << "piece " << id;
        EXPECT_NEAR(sy, y, 1) << "piece " << id;
    }

    openPrepared("e2e_jigsaw_fly_back.png");
    if (HasFatalFailure()) return;
    EXPECT_EQ(lastLine("Jigsaw: flying in to "), "");   // nothing new: they lie where they landed
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
}

// With real X events, in a window the game's size: the four corners lie at
// their places, each apart, and the middle plus (2, 4, 5, 6, 8) lies built
// 20 px right of its place. Slid exactly into place, it closes four gaps at
// once: everything joins on that drop and the picture wins. Pictures kept
// beside the test: e2e_jigsaw_plus_open.png, e2e_jigsaw_plus_won.png.
TEST_F(JigsawRun, ThePlusSlidIntoPlaceBetweenTheFourCornersWins) {
    writeJoCollecting();
    fs::create_directories(settings().parent_path());
    std::ofstream(settings()) << "settings {\n\tfullScreen = 0\n\twideScreen = 0\n\tcustomCursor = 0\n"
                                 "\tmusicVolume = 0\n\tsoundVolume = 0\n}\n";
    const int off = 20;
    std::string stored = jig;
    for (int k = 1; k <= 9; ++k) {
        const size_t at = stored.find("\t\tdim = ", stored.find("\tp" + std::to_string(k) + " {"));
        const auto [sx, sy] = solvedPlace(k);
        const bool corner = k == 1 || k == 3 || k == 7 || k == 9;
        stored.replace(at, stored.find('\n', at) - at,
                       "\t\tdim = " + std::to_string(sx + (corner ? 0 : off)) + ", " + std::to_string(sy));
    }
    std::string items = "\tpuzzlesAndGroups {\n\t\ti = 5\n";
    int n = 0;
    for (int k : {1, 3, 7, 9})
        items += "\t\tpog" + std::to_string(++n) + " {\n\t\t\ttyp = \"PUZZLE\"\n\t\t\tid = " + std::to_string(k) +
                 "\n\t\t\ta = 1\n\t\t}\n";
    items += "\t\tpog5 {\n\t\t\ttyp = \"GROUP\"\n\t\t\tgrupa = \"2 4 5 6 8\"\n\t\t}\n\t}\n}\n";
    stored = stored.substr(0, stored.find("\tpuzzlesAndGroups")) + items;
    std::ofstream(dir / "puzzleLevel.dat") << stored;

    openPrepared("e2e_jigsaw_plus_open.png");
    if (HasFatalFailure()) return;
    expectPictureAt(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_plus_open.png", 0, 0, {1, 3, 7, 9});
    expectPictureAt(std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_plus_open.png", off, 0, {2, 4, 5, 6, 8});

    // Taken by the middle of piece 5 and slid 20 px left.
    const auto five = pictureOf(5);
    ASSERT_TRUE(five);
    const auto [px, py] = solvedPlace(5);
    const int gx = px + off + five->width / 2, gy = py + five->height / 2;
    const std::string dropped = dragReported(gx, gy, gx - off, gy);
    ASSERT_EQ(std::count(dropped.begin(), dropped.end(), '@'), 9) << jigsawLines();
    ASSERT_TRUE(waitFor([&] { return out().find("\nWIN\n") != std::string::npos; }, 30s)) << jigsawLines();
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_jigsaw_plus_won.png"));
    ASSERT_TRUE(waitFor([&] { return readFile(dir / "profile.dat").find("ulozone = 1") != std::string::npos; }, 30s));
    EXPECT_EQ(endBy([&] { return closeWindowOf(child); }, "the close box"), 0);
    const auto at = savedPlaces();
    ASSERT_EQ(at.size(), 9u) << readFile(dir / "puzzleLevel.dat");
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(at.at(k), solvedPlace(k)) << k;
}
