// A frame with every effect family busy over a real board, built from the
// resource folder. The benchmark and the screenshot test share it: it keeps
// 2,000 particles, 50 debris and 5 firework blasts alive frame after frame.
#pragma once

#include "engine/m3game.h"

#include <memory>
#include <string>

class TBusyFrame {
public:
    int particles = 2000;
    int debris = 50;
    int blasts = 5;
    std::shared_ptr<TM3Game> engine;
    TLevelRef level;

    // Loads the board data, a test level and every effect picture from the
    // folder (ending in "/"), wires the effects and starts every family.
    explicit TBusyFrame(const std::string& folder);
    ~TBusyFrame();

    // Brings the counts back up, the way a busy board keeps spawning.
    void topUp();
    // One frame: the lists in the game screen's order, then the fireworks.
    void update();
    void draw();

private:
    std::string savedBdir_;
    void spawnParticles(int n);
    void spawnDebris(int n);
};
