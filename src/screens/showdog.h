// The dog detail screen: one finished dog from the gallery close up, its
// name and its costumed picture on a panel over the dimmed gallery, until
// "ok" or Escape.
#pragma once

#include "app/ekran.h"

#include <array>
#include <memory>
#include <string>

// What the screen shows of a dog record; the story's dog derives from it.
class TDogLook {
public:
    virtual ~TDogLook() = default;
    std::string name;
    std::array<plat::ImageRef, 2> img;   // 0 plain, 1 costumed
};
using TDogLookRef = std::shared_ptr<TDogLook>;

class TShowDog : public TEkran {
public:
    plat::ImageRef img;   // panel, handle centred
    TDogLookRef dog;
    plat::FontRef font;

    // The screen drawn beneath: the gallery, frozen. Null draws nothing there.
    static TEkran* gallery;

    int setup() override;
    int update() override;
    int draw() override;
    int _drawBack();
    int _drawPanel();
    int _drawDog();
    int prepare(const TDogLookRef& d);
    // One frame with its close tests; true when the screen has faded out.
    bool frame();
    int mainLoop(const TDogLookRef& d);
};

extern TShowDog showDog;
