#include "core/ownfiles.h"

#include "platform/platform.h"

#include <iostream>

namespace {
int stepsUnderway = 0;
bool endedMidStep = false;
}  // namespace

PlayerStepUnderway::PlayerStepUnderway() { ++stepsUnderway; }
PlayerStepUnderway::~PlayerStepUnderway() { --stepsUnderway; }

bool ownFileEndMidStep() { return endedMidStep; }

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
    static bool told = false;
    const std::string why = plat::fileType(path) == 0 ? "missing" : plat::whyUnreadable(path);
    std::cout << "Game picture " << path << " cannot be read" << (why.empty() ? "" : " (" + why + ")") << std::endl;
    // Once a run: every picture after it would only tell the same damaged install again.
    if (told) return;
    told = true;
    const std::string text = ownPictureMissingText(path);
    if (plat::endSignalled() != 0) std::cerr << text << std::endl;
    else plat::notify(text);
}

void ownFileUnreadable(const std::string& path) {
    static bool told = false;
    if (stepsUnderway > 0) endedMidStep = true;
    if (!told) {
        told = true;
        const std::string why = plat::whyUnreadable(path);
        std::cout << "Game file " << path << " cannot be read" << (why.empty() ? "" : " (" + why + ")")
                  << std::endl;
        const std::string text = ownFileUnreadableText(path);
        std::cout << "Notice at exit: " << text << std::endl;
        // Ended by a signal nobody is there to close a box: the line tells it.
        if (plat::endSignalled() != 0) std::cerr << text << std::endl;
        else plat::notify(text, true);
    }
    plat::streamFailure("Error reading from stream");
}

void ownFileMustExist(const std::string& path) {
    if (plat::fileType(path) != 1) ownFileUnreadable(path);
}

std::vector<std::string> missingOwnFiles(const std::string& folder,
                                         const std::function<bool(const std::string&)>& skip) {
    const std::string listPath = folder + SHIPPED_LIST;
    bool ok = false;
    const std::string list = plat::loadText(listPath, &ok);
    if (!ok) ownFileUnreadable(listPath);
    std::vector<std::string> missing;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find('\n', at);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(at, end - at);
        at = end + 1;
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (name.empty() || (skip && skip(name))) continue;
        if (plat::fileType(folder + name) != 1) missing.push_back(name);
    }
    return missing;
}

void checkOwnFiles(const std::string& folder, const std::function<bool(const std::string&)>& skip) {
    const std::vector<std::string> missing = missingOwnFiles(folder, skip);
    if (missing.empty()) return;
    // One box is enough to say the game is not whole; the rest are named here.
    if (missing.size() > 1) {
        std::cout << missing.size() << " of the game's own files are missing:";
        for (size_t k = 0; k < missing.size() && k < 20; ++k) std::cout << " " << missing[k];
        if (missing.size() > 20) std::cout << " ...";
        std::cout << std::endl;
    }
    ownFileUnreadable(folder + missing.front());
}

std::string ownSoundMissingText(const std::string& path) {
    return "The game cannot play one of its own sounds (" + plat::stripDir(path) +
           "), so it goes on without it. The disk may be failing, or the game's files may be damaged: please "
           "check the disk, or install the game again.";
}

void ownSoundMissing(const std::string& path, const std::string& why) {
    static bool told = false;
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
