#include "core/txtfile.h"

#include <iostream>

#include "core/ownfiles.h"

#include "platform/text.h"

std::string lang = "eng";

namespace {

const char* const kBeyond = "(BEYOND TEXT ARRAY LENGTH!)";

// The whole file, or the end of the program: nothing can go on without it.
std::string loadOrFail(const std::string& path) {
    bool ok = false;
    std::string text = plat::loadText(path, &ok);
    if (!ok) ownFileUnreadable(path);
    return text;
}

TTxtFileRef fromText(const std::string& text) {
    auto f = std::make_shared<TTxtFile>();
    f->txt = splitTxtLines(text);
    return f;
}

}  // namespace

std::vector<std::string> splitTxtLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

TTxtFileRef loadTxtFile(const std::string& path) {
    // The language's folder sits inside the folder the path names.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return fromText(loadOrFail(folder + "/" + lang + "/" + name));
}

TTxtFileRef loadTxtFile2(const std::string& path) { return fromText(loadOrFail(path)); }

std::string readTxtData(const TTxtFileRef& file, int n) {
    if (!file || n < 1 || n > file->lines()) return kBeyond;
    return file->txt[size_t(n) - 1];
}

bool isValidLangName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string checkLangName(const std::string& text) {
    const std::string name = plat::text::trim(text);
    if (isValidLangName(name)) return name;
    // The value becomes part of every text path; anything but a plain folder
    // name could reach outside the texts' folder.
    std::cout << "Language setting is not a plain folder name, using \"eng\"" << std::endl;
    return "eng";
}

void loadLangSetting(const std::string& path) { lang = checkLangName(loadOrFail(path)); }

plat::ImageRef loadImage2(const std::string& url, int flags) {
    auto img = plat::loadImage(url, flags);
    if (img) return img;
    // The game's own screens are not drawn without their pictures.
    ownFileNeeded(url);
    plat::notify("Couldn't load image file: " + url + " - program will probably crash!");
    return img;
}
