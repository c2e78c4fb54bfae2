// Plugs the dogs, the dog stage, the stories, the gallery and the end credits
// into the shell: their loading steps, flow states, the profile's hooks, the
// options' gallery button and the dog detail's backdrop.
#pragma once

#include "screens/respaths.h"

#include <vector>

void wireStory();

// Every file they load, and the widget ids their layouts must hold.
std::vector<TResourceUse> storyResources();
std::vector<TLayoutIds> storyLayoutIds();
