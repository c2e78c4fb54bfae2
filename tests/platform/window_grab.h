// What the window shows (its X window's pixels, not the GL back buffer),
// for tests of what reaches the screen. Null without X.
#pragma once

#include "platform/platform.h"

#include <memory>

std::shared_ptr<plat::Pixmap> grabShownWindow();
