// The six power-up slots a profile holds. The board's slot type stands here
// until it lands; the profile needs only the fields it stores and resets.
#pragma once

#include <array>
#include <memory>

class TPowerUp {
public:
    int n = 0;          // slot number 1..6
    int data = 0;       // charge
    int aktywny = 0;    // charged and ready
    int odkryty = 0;    // unlocked
    float alpha = 0;    // flash opacity
    float rot = 0;
    int state = 0;      // flash state
    virtual ~TPowerUp() = default;
    virtual void update(int slot) {}
};
using TPowerUpRef = std::shared_ptr<TPowerUp>;
