// Start-up wiring of the level-won, level-lost, credits and dog detail
// screens, and what they load.
#pragma once

#include "screens/respaths.h"

#include <vector>

// Their set-ups into the loading steps, the credits into the options overlay,
// and the game screen's hooks to the won and lost screens.
void wireResultScreens();

std::vector<TResourceUse> resultScreensResources();
std::vector<TLayoutIds> resultScreensLayoutIds();
