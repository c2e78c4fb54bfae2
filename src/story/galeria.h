// The gallery: a pin board with a card for every dog. Finished dogs show
// their picture and open close up on a click; a dog just finished is
// revealed on its card with sparkles.
#pragma once

#include "app/ekran.h"
#include "story/pies.h"

#include <array>
#include <string>
#include <vector>

class TGaleria : public TEkran {
public:
    plat::ImageRef back;
    TPiesRef newDog;                       // being revealed
    float newDogA = 0;
    bool saidReady = false;   // "Gallery ready" printed on this visit
    int64_t newDogTime = 0;                // next sparkle burst
    plat::ImageRef szarfa;                 // the sash
    std::array<plat::ImageRef, 2> szpilka; // pins for the left and the right half
    plat::ImageRef ramka;                  // highlight frame
    int special = 0;                       // opened from the options
    TPiesRef overDog;
    TPiesRef pressedDog;                   // the card the left press was made on
    std::vector<int> rotations;            // pin tilts, one per dog

    // The dogs shown and the finished ones; the dog stage's list and the
    // active profile's by default (tests set their own).
    std::function<const std::vector<TPiesRef>&()> dogs;
    std::function<std::vector<TDogRef>*()> finished;
    // Opens a dog close up (the dog detail screen).
    std::function<void(const TPiesRef&)> showDog;

    TGaleria();

    int setup() override;
    int draw() override;
    int update() override;
    int _drawBack();
    int _drawDog(const TPiesRef& dog, bool unlocked);
    int _drawDogs();
    int _drawPanel();
    int _updateDogs();
    // The finished dog's card at a point, none where a button lies over it.
    TPiesRef dogAt(int x, int y);
    int _updateNewDog();
    int _prepareSelf(int special);
    int prepare(int special);
    // One frame with its buttons; true once the screen has faded to black.
    bool frame();
    std::string mainLoop(int special);

    bool isFinished(const TPiesRef& dog);
    // A pin tilt for the k-th dog: the list repeats past its end.
    int pinRotation(size_t k) const;

    static constexpr int PINS = 21;
};

extern TGaleria galeria;
