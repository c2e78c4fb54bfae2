// The desktop's own file dialog: zenity, else kdialog, each started as a
// program with an argument list (never through a shell), so a title or a
// path can hold any character.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct FileDialogAnswer {
    bool shown = false;      // false: no desktop dialog could be started
    std::string path;        // the chosen path; "" when cancelled
};

// Filter form "Level Files:lvl; All Files:*". Blocks until the dialog closes,
// or until the window's close box is clicked: the dialog is then ended and
// cancelled, and the close request is left to be read (plat::appTerminate).
// Not shown when BRINDLEMOOR_NO_DIALOGS is set or neither program is found.
FileDialogAnswer desktopFileDialog(const std::string& title, const std::string& filter, bool save,
                                   const std::string& initial);

// The argument lists the two programs get (for tests).
std::vector<std::string> zenityArguments(const std::string& title, const std::string& filter, bool save,
                                         const std::string& initial);
std::vector<std::string> kdialogArguments(const std::string& title, const std::string& filter, bool save,
                                          const std::string& initial);

// Runs a program found on PATH with the arguments and reads its standard
// output; false when it could not be started. `status` is its exit status,
// -1 when a close request ended it (as desktopFileDialog says).
bool runForOutput(const std::vector<std::string>& argv, std::string& out, int& status);

}  // namespace plat
