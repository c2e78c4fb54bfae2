// The six power-up slots of a profile. A slot is charged by chips of one kind
// of the level (TPowerUp::res); when its charge reaches the slot's threshold
// (TPowerUp::maxData, from "data/powerUps.dat") it becomes ready and flashes.
#pragma once

#include "board/kinds.h"

#include <array>
#include <memory>
#include <string>

class TPowerUp {
public:
    int data = 0;
    int unitTime = 0;
    int n = 0;                       // slot number 1..6
    int aktywny = 0;                 // charged
    int odkryty = 0;                 // unlocked
    float alpha = 0;
    float dAlpha = 0;
    float rot = 0;
    int state = 0;                   // flash 0..4
    int time = 0;
    int partTime = 0;

    static std::array<int, 6> maxData;
    static std::array<TChipDataRef, 6> res;

    virtual ~TPowerUp() = default;

    // Slot's threshold (0 for a slot number outside 1..6).
    int threshold() const;
    // 1 charged, 0.3 locked, else charge / threshold (0 when the threshold is 0).
    float getPercent() const;
    void use(int k);
    void addData(int v);
    void update(int k);
    void updateRotation();
    void updateAlpha();
    void generate();
};
using TPowerUpRef = std::shared_ptr<TPowerUp>;

// Reads the thresholds from bdir + "data/powerUps.dat".
void setupPowerUps();
void setupPowerUpsFrom(const std::string& path);
