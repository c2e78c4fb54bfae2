// Every resource the front-end screens load, relative to the resource folder.
#pragma once

#include "app/respaths.h"

#include <string>
#include <vector>

namespace res {
inline constexpr const char* MAIN_MENU_TXT = "txt/mainMenu.txt";
inline constexpr const char* RESUME_TXT = "txt/resume.txt";
inline constexpr const char* INFO_TXT = "txt/info.txt";
inline constexpr const char* MODE_TXT = "txt/modeSelection.txt";
inline constexpr const char* MAIN_MENU_DIR = "gfx/gui/mainMenu/";
inline constexpr const char* MAIN_MENU_GUI = "gfx/gui/mainMenu/mainMenu.gui";
inline constexpr const char* MAIN_MENU_BACK = "gfx/gui/mainMenu/back.jpg";
// Starts with a slash because MAIN_MENU_DIR already ends in one and the language is put straight
// between them: with "en" as the language the path becomes gfx/gui/mainMenu/en/back-base.png.
inline constexpr const char* MAIN_MENU_BASE = "/back-base.png";   // after MAIN_MENU_DIR + lang
inline constexpr const char* CLOUD_1 = "gfx/gui/mainMenu/chmura-1.png";
inline constexpr const char* CLOUD_2 = "gfx/gui/mainMenu/chmura-2.png";
inline constexpr const char* AD_FRAME = "gfx/gui/mainMenu/ekran.png";
inline constexpr const char* HOT_OPTIONS = "gfx/gui/mainMenu/taxi-options.png";
inline constexpr const char* HOT_EXIT = "gfx/gui/mainMenu/exit-canal.png";
inline constexpr const char* HOT_PLAY = "gfx/gui/mainMenu/play-doors.png";
inline constexpr const char* AD_MAIN = "gfx/gui/mainMenu/reklama_velvetcoat.png";
// The size is part of the type: a fifth path needs the 4 changed, and a path taken out without
// changing it leaves a null pointer at the end.
inline constexpr const char* AD_OTHERS[4] = {
    "gfx/gui/mainMenu/reklama_orbitrail.png", "gfx/gui/mainMenu/reklama_grovemint.png",
    "gfx/gui/mainMenu/reklama_maneland.png", "gfx/gui/mainMenu/reklama_kickmarsh.png"};
inline constexpr const char* MENU_PANEL = "gfx/gui/mainMenu/pod-przyciski.png";
inline constexpr const char* POPUP_GUI = "gfx/gui/popUp/popUp.gui";
// TPopUp::setup loads this panel and the next one together; yesOrNo and popUp then choose between
// them on each call.
inline constexpr const char* POPUP_PANEL = "gfx/gui/popup/panel.png";
inline constexpr const char* POPUP_PANEL_INFO = "gfx/gui/popup/panel2.png";
inline constexpr const char* ENTER_TEXT_GUI = "gfx/gui/enterText/enterText.gui";
inline constexpr const char* RESUME_GUI = "gfx/gui/resume/resume_quest.gui";
inline constexpr const char* MODE_GUI = "gfx/gui/modeSelection/modeSelection.gui";
inline constexpr const char* MODE_PANEL = "gfx/gui/modeSelection/panel.png";
}  // namespace res

// Every file the front-end screens load.
std::vector<TResourceUse> screensResources();

// Layouts and the widget ids the screens look up in them.
struct TLayoutIds {
    // Relative to the resource folder like the paths above; the screens put bdir in front when
    // they load it.
    std::string layout;
    // These are the names passed to getItem and clickedItem, so renaming a widget in a layout
    // means changing both the screen's code and this list.
    std::vector<std::string> ids;
};
std::vector<TLayoutIds> screensLayoutIds();
