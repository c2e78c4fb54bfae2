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
