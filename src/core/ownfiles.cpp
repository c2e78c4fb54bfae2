#include "core/ownfiles.h"

#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {
bool endingOnOwnFile = false;
// Each told once a run.
bool pictureTold = false, fileTold = false, soundTold = false;
// The language the installer picked: listed, its bytes its own.
constexpr const char* LANG_NAME = "data/lang.txt";
}  // namespace

bool ownFileEnding() { return endingOnOwnFile; }

void resetOwnFilesTold() {
    endingOnOwnFile = false;
    pictureTold = fileTold = soundTold = false;
}

std::string ownFileUnreadableText(const std::string& path) {
    // Built in, not read from a text file: that may be the very file that failed.
    return "The game cannot read one of its own files (" + plat::stripDir(path) +
           "), so it has to close. The disk may be failing, or the game's files may be damaged: please check "
           "the disk, or install the game again. What was saved before is kept.";
}

std::string ownPictureUnreadableText(const std::string& path) {
    return "The game cannot read one of its own pictures (" + plat::stripDir(path) +
           "), so this level is played without its background. The disk may be failing, or the game's files may "
           "be damaged: please check the disk, or install the game again.";
}

std::string ownPictureMissingText(const std::string& path) {
    return "The game cannot read one of its own pictures (" + plat::stripDir(path) +
           "), so it goes on without it. The disk may be failing, or the game's files may be damaged: please "
           "check the disk, or install the game again.";
}

void ownPictureMissing(const std::string& path) {
    bool& told = pictureTold;
    const std::string why = plat::fileType(path) == 0 ? "missing" : plat::whyUnreadable(path);
    std::cout << "Game picture " << path << " cannot be read" << (why.empty() ? "" : " (" + why + ")") << std::endl;
    // Once a run: every picture after it would only tell the same damaged install again.
    if (told) return;
    told = true;
    const std::string text = ownPictureMissingText(path);
    if (plat::endSignalled() != 0) std::cerr << text << std::endl;
    else plat::notify(text);
}

std::string ownLevelUnplayableText(const std::string& path) {
    return "One of the game's levels (" + plat::stripDir(path) +
           ") cannot be played: it was made or changed in a way the game cannot play, so the game has to close. "
           "What was saved before is kept. Whoever changed the game's levels can put this one right in the level "
           "editor.";
}

namespace {

// Tells one of the game's files as the program ends on it, once a run.
[[noreturn]] void endOnOwnFile(const std::string& line, const std::string& text) {
    endingOnOwnFile = true;
    if (!fileTold) {
        fileTold = true;
        std::cout << line << std::endl;
        std::cout << "Notice at exit: " << text << std::endl;
        // Ended by a signal nobody is there to close a box: the line tells it.
        if (plat::endSignalled() != 0) std::cerr << text << std::endl;
        else plat::notify(text, true);
    }
    plat::streamFailure("Error reading from stream");
}

}  // namespace

void ownFileUnreadable(const std::string& path) {
    // Worked out only when it is told: the second failure only ends.
    std::string line;
    if (!fileTold) {
        const std::string why = plat::whyUnreadable(path);
        line = "Game file " + path + " cannot be read" + (why.empty() ? "" : " (" + why + ")");
    }
    endOnOwnFile(line, ownFileUnreadableText(path));
}

void ownLevelUnplayable(const std::string& path, const std::string& why) {
    endOnOwnFile("Level file " + path + " cannot be played: " + why, ownLevelUnplayableText(path));
}

void ownFileMustExist(const std::string& path) {
    if (plat::fileType(path) != 1) ownFileUnreadable(path);
}

namespace {

[[noreturn]] void listNotSound(const std::string& path, const std::string& why) {
    std::cout << "The list of the game's files " << path << " is not as shipped (" << why << ")" << std::endl;
    ownFileUnreadable(path);
}

}  // namespace

std::vector<ShippedFile> readShippedList(const std::string& folder) {
    const std::string path = folder + SHIPPED_LIST;
    if (plat::fileType(path) != 1) ownFileUnreadable(path);
    std::string bytes;
    {
        plat::ReadErrors errors;
        std::vector<uint8_t> raw;
        if (!plat::loadBytes(path, raw) || errors.any()) ownFileUnreadable(path);
        bytes.assign(raw.begin(), raw.end());
    }
    // The seal: "end <lines> <mark of every byte before it>", the last line.
    const size_t sealAt = bytes.size() < 2 ? std::string::npos : bytes.rfind('\n', bytes.size() - 2);
    const size_t sealFrom = sealAt == std::string::npos ? 0 : sealAt + 1;
    std::istringstream seal(bytes.substr(sealFrom));
    std::string word, mark;
    size_t lines = 0;
    if (bytes.empty() || bytes.back() != '\n' || !(seal >> word >> lines >> mark) || word != "end")
        listNotSound(path, "no seal");
    if (mark != plat::contentMark(bytes.substr(0, sealFrom))) listNotSound(path, "its content");
    std::vector<ShippedFile> files;
    std::istringstream in(bytes.substr(0, sealFrom));
    for (std::string line; std::getline(in, line);) {
        // "<size> <mark> <path>"; the list's own line has "-" for both.
        const size_t a = line.find(' '), b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos || b + 1 >= line.size()) listNotSound(path, "a line");
        ShippedFile f;
        f.name = line.substr(b + 1);
        // Every name lies inside the folder.
        if (f.name[0] == '/' || ("/" + f.name + "/").find("/../") != std::string::npos) listNotSound(path, "a line");
        const std::string size = line.substr(0, a);
        f.mark = line.substr(a + 1, b - a - 1);
        // "-" stands for the list's own size and mark only: on another
        // name it would leave that file unchecked.
        if ((size == "-" || f.mark == "-") && f.name != SHIPPED_LIST) listNotSound(path, "a line");
        if (size != "-") {
            char* end = nullptr;
            f.size = std::strtoll(size.c_str(), &end, 10);
            if (size.empty() || *end != '\0' || f.size < 0) listNotSound(path, "a line");
        }
        files.push_back(std::move(f));
    }
    if (files.size() != lines) listNotSound(path, "its length");
    return files;
}

bool shippedQuestLevel(const std::string& name) {
    const std::string folder = "levels/quest/";
    if (name.compare(0, folder.size(), folder) != 0) return false;
    const std::string file = name.substr(folder.size());
    // levelNNN.lvl, as the editor's browse keys find them.
    if (file.size() <= 9 || file.compare(0, 5, "level") != 0 || file.compare(file.size() - 4, 4, ".lvl") != 0)
        return false;
    return std::all_of(file.begin() + 5, file.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
}

std::string listedOwnFile(const std::string& folder, const std::string& path) {
    // The door's table, bound at the start, names every file it checks.
    if (std::string name = plat::shippedName(path); !name.empty()) return name;
    // Those looked at only for being there are not in it: the same file on
    // disk is the listed one (a new file beside it harms nothing).
    std::error_code err;
    for (const char* own : {SHIPPED_LIST, LANG_NAME})
        if (std::filesystem::equivalent(folder + own, path, err)) return own;
    return "";
}

bool shippedPresenceOnly(const std::string& name) {
    return name == SHIPPED_LIST || name == LANG_NAME || shippedQuestLevel(name);
}

bool shippedContentCompared(const std::string& name) {
    if (shippedPresenceOnly(name)) return false;
    std::string ext = plat::extractExt(name);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* media : {"png", "jpg", "jpeg", "ogg", "wav", "ttf", "otf"})
        if (ext == media) return false;
    return true;
}

namespace {

std::vector<UnsoundOwnFile> unsoundIn(const std::string& folder, const std::vector<ShippedFile>& list,
                                      const std::function<bool(const std::string&)>& skip) {
    std::vector<UnsoundOwnFile> unsound;
    for (const ShippedFile& f : list) {
        // A logout or kill ends the start here, as anywhere: on a slow
        // computer the check takes seconds.
        if (plat::endSignalled() != 0) plat::exitProgram(0);
        if (skip && skip(f.name)) continue;
        const std::string path = folder + f.name;
        const int64_t size = plat::fileSize(path);
        if (size < 0) {
            unsound.push_back({f.name, "missing"});
        } else if (f.size >= 0 && !shippedPresenceOnly(f.name) && size != f.size) {
            unsound.push_back({f.name, "not as shipped: " + std::to_string(size) + " bytes, shipped " +
                                           std::to_string(f.size)});
        } else if (shippedContentCompared(f.name)) {
            plat::ReadErrors errors;
            const std::string mark = plat::fileMark(path);
            if (mark.empty() || errors.any()) {
                const std::string why = plat::whyUnreadable(path);
                unsound.push_back({f.name, why.empty() ? "a read error" : why});
            } else if (mark != f.mark) {
                unsound.push_back({f.name, "not as shipped: its content"});
            }
        }
    }
    return unsound;
}

// A picture of the game's own that failed after the start: one a reader
// plays on without is told once a run, any other ends the game.
void ownPictureFailed(const std::string& path, bool goesOn) {
    if (goesOn) ownPictureMissing(path);
    else ownFileUnreadable(path);
}

}  // namespace

std::vector<UnsoundOwnFile> unsoundOwnFiles(const std::string& folder,
                                            const std::function<bool(const std::string&)>& skip) {
    return unsoundIn(folder, readShippedList(folder), skip);
}

void bindShippedFiles(const std::string& folder, const std::vector<ShippedFile>& list,
                      const std::function<bool(const std::string&)>& skip) {
    std::vector<std::pair<std::string, plat::ShippedBytes>> files;
    for (const ShippedFile& f : list)
        if (f.size >= 0 && !shippedPresenceOnly(f.name) && !(skip && skip(f.name)))
            files.push_back({f.name, {f.size, f.mark}});
    if (list.empty()) plat::onOwnPictureFailed(nullptr);
    else plat::onOwnPictureFailed(ownPictureFailed);
    plat::bindShippedFiles(folder, std::move(files));
}

void checkOwnFiles(const std::string& folder, const std::function<bool(const std::string&)>& skip) {
    const std::vector<ShippedFile> list = readShippedList(folder);
    const std::vector<UnsoundOwnFile> unsound = unsoundIn(folder, list, skip);
    if (unsound.empty()) {
        // From here on each file is checked as it is read.
        bindShippedFiles(folder, list, skip);
        return;
    }
    // One box is enough to say the game is not whole; the rest are named here.
    std::cout << unsound.size() << (unsound.size() > 1 ? " of the game's own files are" : " of the game's own files is")
              << " not as shipped:";
    for (size_t k = 0; k < unsound.size() && k < 20; ++k) std::cout << " " << unsound[k].name << " (" << unsound[k].why << ")";
    if (unsound.size() > 20) std::cout << " ...";
    std::cout << std::endl;
    ownFileUnreadable(folder + unsound.front().name);
}

namespace {
const std::string* ownFolder = nullptr;
std::string ownFolderBase;   // the working folder as the folder was bound
}  // namespace

void bindOwnFolder(const std::string* folder) {
    ownFolder = folder;
    ownFolderBase = plat::currentDir();
}

bool isOwnFile(const std::string& path) {
    // No name, or a folder's: nothing was named to read.
    if (!ownFolder || path.empty() || path.back() == '/' || path.back() == '\\') return false;
    // A layout reads from its own folder: the resource folder is taken from
    // where it was bound, the path from where it is read.
    std::string folder = *ownFolder;
    if (folder.empty() || (folder[0] != '/' && folder[0] != '\\')) folder = ownFolderBase + "/" + folder;
    const auto under = [](const std::string& full, std::string root) {
        if (root.empty() || root.back() != '/') root += '/';
        return full.size() > root.size() && full.compare(0, root.size(), root) == 0;
    };
    const std::string root = plat::realPath(folder), full = plat::realPath(path);
    if (under(full, root)) return true;
    // The folders as the disk has them, links followed (the current folder
    // is): the file's own name is left as it is, a shipped file may be a link.
    std::error_code err;
    const auto real = [&err](const std::string& dir) {
        return std::filesystem::weakly_canonical(std::filesystem::path(dir), err).string();
    };
    return under(real(plat::extractDir(full)) + "/" + plat::stripDir(full), real(root));
}

void ownFileNeeded(const std::string& path) {
    if (isOwnFile(path)) ownFileUnreadable(path);
}

std::string ownSoundMissingText(const std::string& path) {
    return "The game cannot play one of its own sounds (" + plat::stripDir(path) +
           "), so it goes on without it. The disk may be failing, or the game's files may be damaged: please "
           "check the disk, or install the game again.";
}

void ownSoundMissing(const std::string& path, const std::string& why) {
    bool& told = soundTold;
    std::string words = why;
    if (words.empty()) words = plat::fileType(path) == 0 ? "missing" : plat::whyUnreadable(path);
    if (words.empty()) words = "does not decode";
    std::cout << "Game sound " << path << " cannot be played (" << words << ")" << std::endl;
    // Once a run, as a picture is: the rest would only tell the same damaged install again.
    if (told) return;
    told = true;
    const std::string text = ownSoundMissingText(path);
    if (plat::endSignalled() != 0) std::cerr << text << std::endl;
    else plat::notify(text);
}
