// The board's intro (seven fly-in patterns, one drawn at random) and outro.
#include "game/maingame.h"
#include "game/util.h"

using game::nowMs;

namespace {

// An empty std::function throws when called, so with the hook unset nothing flies.
void fly(const TTileRef& t, const TTileFlight& plan) {
    if (gameEffects().flyTile) gameEffects().flyTile(t, plan);
}

void newList() {
    if (gameEffects().newFlyingTiles) gameEffects().newFlyingTiles();
}

bool playable(const TTileRef& t) { return t && game::tileKind(t) != 0; }

}  // namespace

void TMainGame::initFlyingTiles() {
    newList();
}

void TMainGame::initBegin() {
    // Looks are reset on all cells, also those that will not fly, before any flight is made.
    if (level)
        for (int r = 0; r < level->rows; ++r)
            for (int c = 0; c < level->cols; ++c)
                if (auto t = cellAt(r, c)) t->resetMyLook();
    initBegin_Show(plat::rand(0, 6));
}

// Old flights are dropped even without a level. Pattern 0 sends the cells in from a ring, 2 and 3
// go row by row, 4 column by column, and the rest use the squares at the end.
void TMainGame::initBegin_Show(int pattern) {
    newList();
    if (!level) return;
    const int t0 = nowMs();
    const float s = m3Game->settings ? m3Game->settings->sizeX : 0;
    const int rows = level->rows, cols = level->cols;

    // The plan of flight k for the cell.
    auto plan = [&](const TTileRef& t, int k) {
        // k staggers the starts: the eleventh cell (k = 10) leaves 50 ms after t0 in pattern 1 and
        // 200 ms after it in pattern 2. It rises only for playable cells, so holes in the board
        // cause no pause.
        TTileFlight f;
        const float px = t->centreX(), py = t->centreY();
        switch (pattern) {
        case 1:
            f.route = TTileFlight::FlyInSimple, f.x = -s, f.y = -s;
            f.startTime = t0 + 5 * k, f.speed = 0.05f;
            break;
        case 2:
            f.route = TTileFlight::FlyInSimple1, f.x = px, f.y = 768;
            f.startTime = t0 + 100 + 10 * k, f.speed = 0.05f;
            break;
        case 3:
        case 4:
            f.route = TTileFlight::FlyInSimple1, f.x = 1024, f.y = py;
            f.startTime = t0 + 100 + 10 * k, f.speed = 0.05f;
            break;
        case 5:
            f.route = TTileFlight::FlyInSimple2, f.x = 1024, f.y = 768;
            f.startTime = t0 + 5 * k, f.speed = 0.05f;
            break;
        case 6:
            f.route = TTileFlight::FlyInSimple, f.x = 2 * s, f.y = 2 * s;
            f.startTime = t0 + 5 * k, f.speed = 0.05f;
            break;
        default:
            break;
        }
        return f;
    };

    if (pattern == 0) {
        std::vector<TTileRef> list;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (auto t = cellAt(r, c); playable(t)) list.push_back(t);
        const float n = float(list.size());
        for (size_t k = 0; k < list.size(); ++k) {
            // The cells share the full circle evenly: 36 of them stand 10 degrees apart, on a
            // radius of 800 that lies outside the 1024 x 768 screen. startTime stays 0, so they
            // all move at once.
            const float th = float(k) * (360.0f / n);
            TTileFlight f;
            f.route = TTileFlight::FlyingIn;
            f.x = 512 + 800 * game::cosDeg(th);
            f.y = 384 + 800 * game::sinDeg(th);
            fly(list[k], f);
        }
        return;
    }
    int k = 0;
    if (pattern >= 2 && pattern <= 4) {
        const bool byColumns = pattern == 4;
        const int outer = byColumns ? cols : rows, inner = byColumns ? rows : cols;
        for (int i = 0; i < outer; ++i)
            for (int j = 0; j < inner; ++j) {
                auto t = byColumns ? cellAt(j, i) : cellAt(i, j);
                if (!playable(t)) continue;
                fly(t, plan(t, k++));
            }
        return;
    }
    // Growing squares from the top-left corner; a cell flies once.
    std::vector<char> done(size_t(rows) * size_t(cols), 0);
    int R = 0, C = 0;
    for (;;) {
        // Each pass walks the whole square again and done filters out the cells already handled.
        // On 3 rows by 5 columns the passes cover 1x1, 2x2, 3x3, 3x4 and 3x5; the next step clamps
        // both sides, which ends the loop.
        bool found = false;
        for (int r = 0; r <= R; ++r)
            for (int c = 0; c <= C; ++c) {
                char& d = done[size_t(r) * size_t(cols) + size_t(c)];
                if (d) continue;
                d = 1;
                found = true;
                auto t = cellAt(r, c);
                if (playable(t)) fly(t, plan(t, k++));
            }
        ++R;
        ++C;
        bool clampR = false, clampC = false;
        if (R > rows - 1) R = rows - 1, clampR = true;
        if (C > cols - 1) C = cols - 1, clampC = true;
        if ((clampR && clampC) || !found) break;
    }
}

void TMainGame::initEnd() { initEnd_FlyDown(); }

// Cells drop in turn from the bottom-right one backwards, 10, 18, 26 ms after t0 and so on, each
// straight down to y 800, below the screen. drawWhenBeforeTime keeps the waiting ones visible at
// their places until their start.
void TMainGame::initEnd_FlyDown() {
    newList();
    if (!level) return;
    const int t0 = nowMs();
    int delay = 10;
    for (int r = level->rows - 1; r >= 0; --r)
        for (int c = level->cols - 1; c >= 0; --c) {
            auto t = cellAt(r, c);
            if (!playable(t)) continue;
            TTileFlight f;
            f.route = TTileFlight::FlyingOut;
            f.x = t->centreX();
            f.y = 800;
            f.placeAtStart = true;
            f.speed = 0.03f;
            f.startTime = t0 + delay;
            f.drawWhenBeforeTime = 1;
            f.rotate = 0;
            fly(t, f);
            delay += 8;
        }
}

// All cells leave at once, as startTime stays 0, each for a random point on a circle of 800 px
// round the screen's centre, at half the default speed.
void TMainGame::initEnd_FlyAway() {
    newList();
    if (!level) return;
    for (int r = 0; r < level->rows; ++r)
        for (int c = 0; c < level->cols; ++c) {
            auto t = cellAt(r, c);
            if (!playable(t)) continue;
            const float a = float(plat::rand(0, 360));
            TTileFlight f;
            f.route = TTileFlight::FlyingOut;
            f.x = 512 + 800 * game::cosDeg(a);
            f.y = 384 + 800 * game::sinDeg(a);
            f.speed = 0.005f;
            fly(t, f);
        }
}
