// The real window a drawing test looks at: the GL backend, message boxes
// off, the game's 1024x768 at 60 Hz. Tests skip themselves without a display.
#pragma once

#include "platform/gl_stats.h"
#include "platform/headless.h"
#include "platform/platform.h"

inline bool openTestGLWindow()
{
    plat::selectBackend(plat::BackendKind::GL);
    plat::headless::reset();
    plat::gl::setDialogsEnabled(false);
    return plat::graphics(1024, 768, 0, 60);
}
