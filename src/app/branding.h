// The partner splash: up to ten partner pictures at start-up, each fading in
// from black, staying 1.5 s and fading out; a left click skips to the next.
#pragma once

#include "app/ekran.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBranding : public TEkran {
public:
    std::vector<plat::ImageRef> imgList;   // still to show, first first
    plat::ImageRef aktImg;                 // shown now
    int64_t time = 0;                      // clock at which the current picture starts to fade out

    int setup() override;
    int update() override;
    int draw() override;
    int _updateTime();
    int getNextImg();
    int prepare();          // 1 when there is nothing to show
    int mainLoop();
    // One frame of mainLoop; true when the splash is over.
    bool frame();
};

extern std::shared_ptr<TBranding> branding;
