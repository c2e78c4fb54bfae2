// Every resource the profiles load, relative to the resource folder.
#pragma once

#include "app/respaths.h"

#include <vector>

namespace res {
inline constexpr const char* PROFILE_MANAGER_PANEL = "gfx/gui/profileManager/panel.png";
inline constexpr const char* PROFILE_MANAGER_GUI = "gfx/gui/profileManager/profileManager.gui";
inline constexpr const char* POPUP_TXT = "txt/popup.txt";
}  // namespace res

std::vector<TResourceUse> profilesResources();
