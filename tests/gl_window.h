// The real window a drawing test looks at: the GL backend, message boxes
// off, the game's 1024x768 at 60 Hz. Tests skip themselves without a display.
#pragma once

#include "platform/gl_stats.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <cstdint>

inline bool openTestGLWindow()
{
    plat::selectBackend(plat::BackendKind::GL);
    plat::headless::reset();
    plat::gl::setDialogsEnabled(false);
    return plat::graphics(1024, 768, 0, 60);
}

// Runs `step` until `done` holds; false if it never did. The game's intros
// and fades run by the real clock and a busy machine draws slowly, so the
// wait is for the state, however long it takes: the bound only turns a
// state that never comes into a failure instead of a hang.
template <class Step, class Done>
bool stepUntil(Step step, Done done, int64_t guardMs = 120000)
{
    const int64_t end = plat::millisecs() + guardMs;
    while (!done()) {
        if (plat::millisecs() >= end) return false;
        step();
    }
    return true;
}
