// Small helpers shared by the effect families: clock, angles in degrees,
// the quadratic route every flying effect follows, blend codes, and loading
// of the effect pictures onto one shared sheet.
#pragma once

#include "core/dim.h"
#include "platform/platform.h"

#include <functional>
#include <string>
#include <vector>

namespace fx {

inline int now() { return int(plat::millisecs()); }

float sinDeg(float degrees);
float cosDeg(float degrees);

// Point at t of the quadratic curve from p1 through control m to p2.
inline float bez(float p1, float m, float p2, float t) {
    return p1 + 2 * t * (m - p1) + t * t * (p2 - 2 * m + p1);
}

// Blend codes the effects store: 3 alpha blending, 4 additive.
constexpr int BLEND_ALPHA = 3;
constexpr int BLEND_LIGHT = 4;
inline plat::Blend blendOf(int code) { return code == BLEND_LIGHT ? plat::Blend::Light : plat::Blend::Alpha; }

// The colour, or white when there is none.
inline void setColorOf(const TRGBRef& rgb) {
    if (rgb) plat::setColor(rgb->r, rgb->g, rgb->b);
    else plat::setColor(255, 255, 255);
}

// Every picture the effects load, filtered and mipmapped, centred. A picture
// that fails gives null and prints one line (once per path and run).
plat::ImageRef loadPicture(const std::string& path, int flags = plat::IMG_FILTERED | plat::IMG_MIPMAPPED);
// The effects' pictures are decorations: one of the game's own that cannot
// be read is told once a run and gives null (the loading reads them at
// every start, and a sparkle never keeps the game from being played).
// `load` loads it; the picture, or null.
plat::ImageRef decoration(const std::string& path, const std::function<plat::ImageRef()>& load);
// loadPicture, as a decoration.
plat::ImageRef loadDecoration(const std::string& path);
// A strip of equal cells, centred, with the platform's default flags.
plat::ImageRef loadCells(const std::string& path, int cellW, int cellH, int count);
// True the first time it is asked about `what` in a run.
bool firstTime(const std::string& what);
// Prints `what` once per run.
void reportOnce(const std::string& what);
// Forgets what was reported (tests).
void resetReports();

// Adds a picture loaded elsewhere to those packPictures moves.
void packLater(const plat::ImageRef& img);
// Moves every picture loaded through loadPicture/loadCells onto one shared
// sheet, so a frame of mixed effects draws in few batches. The pictures keep
// their sizes, cells and handles; only where their pixels live changes.
void packPictures();
// Makes the shared sheet's texture now (the end of loading): made at the
// first effect drawn, a sheet this large stops that frame.
void prepareSheet();
// The pictures loaded so far (for tests and the benchmark).
std::vector<plat::ImageRef> loadedPictures();
void forgetPictures();

}  // namespace fx
