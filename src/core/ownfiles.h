// The game's own files (its levels, tables, texts and layouts): without one
// that cannot be read the game cannot go on.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What the family is told when one of them cannot be read.
std::string ownFileUnreadableText(const std::string& path);
// What the family is told when one of its pictures cannot be read, where
// the game goes on without it (a level's background).
std::string ownPictureUnreadableText(const std::string& path);
// The same for a picture read after the start (a story's page), where the
// game goes on without it.
std::string ownPictureMissingText(const std::string& path);
// Tells that one in a box once a run, and the game goes on: each picture
// after the first only says a line on standard output. Missing or unreadable
// alike. Ended by a signal, the text goes to standard error instead.
void ownPictureMissing(const std::string& path);
// Tells the family in a box (and on standard output), then ends the
// program as a stream failure does: "Error reading from stream" on standard
// error, the exit hooks, status 255. Told once: a second failure while the
// program ends only ends it. A file that is missing is told the same way.
[[noreturn]] void ownFileUnreadable(const std::string& path);
// The same for a file that must be there: missing (or a folder in its
// place), it is told and the program ends; else nothing happens.
void ownFileMustExist(const std::string& path);

// Every file the game ships is listed in this file of the resource folder
// (one path a line, relative to the folder, the list itself among them);
// the build writes it as it assembles the folder.
inline constexpr const char* SHIPPED_LIST = "data/shipped.txt";
// The listed files that are not regular files in `folder` (ending in "/",
// or "" for the working folder) now, in the list's order; the names `skip`
// holds are not looked at. The list read whole, or the program ends on it.
std::vector<std::string> missingOwnFiles(const std::string& folder,
                                         const std::function<bool(const std::string&)>& skip = {});
// At a start, before anything of a player is read: the first missing one is
// told by name (ownFileUnreadable) and the program ends; how many more are
// missing goes to standard output.
void checkOwnFiles(const std::string& folder, const std::function<bool(const std::string&)>& skip = {});

// While one lives, the player is being moved from one screen's step to the
// next, changed in part. A step reads the files it needs before it changes
// anything; should one still fail on the way, the program ends with the
// player's files as the last whole step left them: the exit saves nothing
// of the player (ownFileEndMidStep).
class PlayerStepUnderway {
public:
    PlayerStepUnderway();
    ~PlayerStepUnderway();
    PlayerStepUnderway(const PlayerStepUnderway&) = delete;
    PlayerStepUnderway& operator=(const PlayerStepUnderway&) = delete;
};
// The program is ending on one of its own files inside such a step.
bool ownFileEndMidStep();

// What the family is told when one of the game's sounds or music tracks
// cannot be read or will not decode: the game goes on without it.
std::string ownSoundMissingText(const std::string& path);
// Tells that one in a box once a run, and the game goes on: each sound
// after the first only says a line on standard output, with why (a few
// words; found out here when none is given). Missing, unreadable or damaged
// alike. Ended by a signal, the text goes to standard error.
void ownSoundMissing(const std::string& path, const std::string& why = "");
