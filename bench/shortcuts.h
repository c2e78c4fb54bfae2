// BRINDLEMOOR_BENCH_PLAIN for the benchmarks on the GL backend: =1 leaves out
// every shortcut of the renderer (frames drawn in full, pictures untrimmed,
// no underlay, no drawing of changed areas alone); or a list of those left
// out: trim (pictures untrimmed), skip (frames drawn), under (no underlay),
// damage (changed areas not drawn nor shown alone), pieces (large pictures
// not cut to their inked blocks), hidden (what later opaque pictures hide
// drawn too); e.g. =skip,under. The renderer as it was before the menu's
// shortcuts: =damage,pieces,hidden.
#pragma once

#include "platform/gl_stats.h"

#include <cstdlib>
#include <string>

inline void plainShortcutsFromEnvironment() {
    const char* plain = std::getenv("BRINDLEMOOR_BENCH_PLAIN");
    if (!plain || !*plain || *plain == '0') return;
    const std::string p(plain);
    auto off = [&](const char* what) { return p == "1" || p.find(what) != std::string::npos; };
    plat::gl::setInkTrimEnabled(!off("trim"));
    plat::gl::setFrameSkipEnabled(!off("skip"));
    plat::gl::setUnderlayEnabled(!off("under"));
    plat::gl::setDamageEnabled(!off("damage"));
    plat::gl::setInkPiecesEnabled(!off("pieces"));
    plat::gl::setHiddenCutEnabled(!off("hidden"));
}
