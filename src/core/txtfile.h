// Language text files (one text per line, read by line number from 1), the
// language setting and the image load that complains.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

// Folder name of the current language inside each texts' folder.
extern std::string lang;

class TTxtFile {
public:
    std::vector<std::string> txt;   // line n is txt[n - 1]
    int lines() const { return int(txt.size()); }
};
using TTxtFileRef = std::shared_ptr<TTxtFile>;

// Reads folder(path) + "/" + lang + "/" + file name(path). A file that is
// missing or cannot be read ends the program (see ownFileUnreadable): a box
// for the family, "Error reading from stream" on standard error, exit hooks,
// status 255.
TTxtFileRef loadTxtFile(const std::string& path);
// The same with the path as given (no language folder).
TTxtFileRef loadTxtFile2(const std::string& path);
// Splits at LF only; CR stays; a last line counts only when not empty.
std::vector<std::string> splitTxtLines(const std::string& text);
// Line n from 1, or "(BEYOND TEXT ARRAY LENGTH!)".
std::string readTxtData(const TTxtFileRef& file, int n);

// A usable language folder name: letters, digits, '_' and '-', not empty.
bool isValidLangName(const std::string& name);
// Trimmed text when it is a valid name, else "eng" with a line on standard output.
std::string checkLangName(const std::string& text);
// Sets lang from the language file (e.g. "data/lang.txt"). A missing or
// unreadable file ends the program like loadTxtFile.
void loadLangSetting(const std::string& path);

// Platform image load; on failure a message box
// "Couldn't load image file: " + url + " - program will probably crash!".
plat::ImageRef loadImage2(const std::string& url, int flags = plat::IMG_DEFAULT);
