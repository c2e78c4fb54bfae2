/*
 * Charges a power-up slot, flashes it when full and empties it after use. addData raises the
 * charge up to the slot's threshold and starts the flash by setting state to 1; repeated calls of
 * update then carry it through fade-in, a spell of particles and fade-out, back to 0. Thresholds
 * and chip kinds are static arrays shared by all slots and indexed by n - 1, so the thresholds
 * have to be loaded before charging starts.
 */
#include "board/powerup.h"

#include "app/folders.h"
#include "board/seams.h"
#include "core/timing.h"
#include "sound/globalsnd.h"

#include <algorithm>

std::array<int, 6> TPowerUp::maxData{};
std::array<TChipDataRef, 6> TPowerUp::res{};

void setupPowerUpsFrom(const std::string& path) {
    auto doc = loadZCMFile(path);
    for (int k = 1; k <= 6; ++k) TPowerUp::maxData[size_t(k - 1)] = zcmInt(*doc, "powerUpsTimes::data" + std::to_string(k));
}

void setupPowerUps() { setupPowerUpsFrom(bdir + "data/powerUps.dat"); }

int TPowerUp::threshold() const { return n >= 1 && n <= 6 ? maxData[size_t(n - 1)] : 0; }

float TPowerUp::getPercent() const {
    if (aktywny != 0) return 1.0f;
    if (odkryty == 0) return 0.3f;
    int t = threshold();
    if (t == 0) return 0.0f;
    return float(data) / float(t);
}

void TPowerUp::use(int k) {
    aktywny = 0;
    data = 0;
    unitTime = int(plat::millisecs()) + 100;
    if (auto item = gameGuiItem("bonus_" + std::to_string(k))) item->setState(1, 0);
}

void TPowerUp::addData(int v) {
    if (aktywny != 0) return;
    data += v;
    int t = threshold();
    if (data >= t) {
        // Surplus charge is dropped: with a threshold of 60, 58 plus 5 is stored as 60.
        data = t;
        state = 1;
        globalSnd.playCreatePowerUp(n);
        if (odkryty != 0) aktywny = 1;
    }
}

void TPowerUp::updateRotation() {
    rot += 4.0f * delta;
    if (rot > 360) rot -= 360;
}

void TPowerUp::updateAlpha() {
    // The step is capped so that alpha lands exactly on its target. The flash tests alpha with ==
    // 1 and == 0, and would stall if a step could overshoot.
    if (alpha < dAlpha) alpha = std::min(alpha + 0.05f * delta, dAlpha);
    else if (alpha > dAlpha) alpha = std::max(alpha - 0.05f * delta, dAlpha);
}

void TPowerUp::update(int) {
    if (odkryty == 0) return;
    updateRotation();
    updateAlpha();
    int now = int(plat::millisecs());
    switch (state) {
    case 0:
        dAlpha = 0;
        rot = 0;
        break;
    case 1:
        dAlpha = 1;
        if (alpha == 1) {
            time = now + 1500;
            state = 2;
        }
        break;
    case 2:
        // Bursts are more than 50 ms apart within the 1500 ms spell, so at most about 30 are made.
        if (now > partTime) {
            partTime = now + 50;
            generate();
        }
        if (now > time) state = 3;
        break;
    case 3:
        dAlpha = 0;
        state = 4;
        break;
    case 4:
        if (alpha == 0) state = 0;
        break;
    default: break;
    }
}

void TPowerUp::generate() {
    if (n < 1 || n > 6) return;
    const TChipDataRef& kind = res[size_t(n - 1)];
    if (!kind) return;
    auto item = gameGuiItem("BONUS_" + std::to_string(n));
    auto& make = boardEffects().createPowerUpActivateParticle;
    if (!item || !item->dim || !make) return;
    int x = int(item->dim->x), y = int(item->dim->y);
    TRGB colour = kind->rgb ? *kind->rgb : TRGB{};
    for (int i = 0; i < 8; ++i) make(x, y, colour, plat::rand(0, 15));
    for (int i = 0; i < 2; ++i) make(x, y, TRGB{255, 255, 255}, plat::rand(0, 15));
}
