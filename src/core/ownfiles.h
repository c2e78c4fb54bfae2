// The game's own files (its levels, tables, texts and layouts): without one
// that cannot be read the game cannot go on.
#pragma once

#include <cstdint>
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
// What the family is told when one of the game's levels was made or changed
// so that the game cannot play it (nothing to win, a board too large for
// the screen): no failing disk, and nothing to install again.
std::string ownLevelUnplayableText(const std::string& path);
// Tells that as ownFileUnreadable tells its own words, with why on standard
// output, and ends the program the same way (told once, status 255).
[[noreturn]] void ownLevelUnplayable(const std::string& path, const std::string& why);
// The same for a file that must be there: missing (or a folder in its
// place), it is told and the program ends; else nothing happens.
void ownFileMustExist(const std::string& path);

// Every file the game ships is listed in this file of the resource folder,
// with its size and the mark of its bytes (the list itself among them); the
// build writes it as it assembles the folder, and seals it with a last line.
inline constexpr const char* SHIPPED_LIST = "data/shipped.txt";
struct ShippedFile {
    std::string name;   // relative to the resource folder
    int64_t size = -1;  // -1: the list itself
    std::string mark;
};
// The list of `folder` (ending in "/", or "" for the working folder), read
// whole and whole as the build wrote it, or the program ends on it: told as
// the list, like any of the game's files that is not as it was shipped.
std::vector<ShippedFile> readShippedList(const std::string& folder);
// One of the quest's levels (levels/quest/levelNNN.lvl): a designer changes
// them with the editor, and their reader tells a damaged one.
bool shippedQuestLevel(const std::string& name);
// The name on the list of `folder` of the file `path` names, as the reads
// judge it (the table bound by checkOwnFiles, its links and letter case) or,
// for the list itself and the language file, the same file on disk; "" when
// it names none of the game's files.
std::string listedOwnFile(const std::string& folder, const std::string& path);
// A shipped file looked at only for being there: the list itself, the
// quest's levels and the language the installer picked.
bool shippedPresenceOnly(const std::string& name);
// A shipped file whose bytes are compared at the start, not only its size:
// the tables, texts, layouts and levels, a few hundred kilobytes in all.
// Pictures, sounds and fonts are weighed: their bytes are compared as the
// game reads them (bindShippedFiles), which spares every start the cost.
bool shippedContentCompared(const std::string& name);

struct UnsoundOwnFile {
    std::string name;
    std::string why;   // "missing", "a read error", "not as shipped", ...
};
// The listed files in `folder` that are not as they were shipped now, in
// the list's order; the names `skip` holds are not looked at.
std::vector<UnsoundOwnFile> unsoundOwnFiles(const std::string& folder,
                                            const std::function<bool(const std::string&)>& skip = {});
// At a start, before anything of a player is read: the first such file is
// told by name (ownFileUnreadable) and the program ends; how many more there
// are, and why each, goes to standard output. All sound, the files are bound
// (bindShippedFiles): from then on each is checked again as it is read.
void checkOwnFiles(const std::string& folder, const std::function<bool(const std::string&)>& skip = {});
// Every later read of a file on `list` (but those only looked for, and the
// names `skip` holds) compares its bytes with the list: one not as shipped
// fails as an unreadable file does, and its reader tells it so. A picture of
// them that fails to load or decode is told as a file that cannot be read
// and ends the game, unless its reader plays on without it
// (plat::PictureMayFail): then it is told once a run. An empty list unbinds.
void bindShippedFiles(const std::string& folder, const std::vector<ShippedFile>& list,
                      const std::function<bool(const std::string&)>& skip = {});

// The program is ending on one of its own files: nothing of the family's is
// written then, the options included; what is on disk stays as it was.
bool ownFileEnding();
// As a fresh run starts: nothing told yet, no end on a game file (tests
// that run one after another in a process).
void resetOwnFilesTold();

// Where the game's own files lie: its resource folder, read live through
// the pointer the start binds ("" is the working folder of that moment).
// Unbound, no path counts as the game's own: readers report a failure
// their own way and go on.
void bindOwnFolder(const std::string* folder);
// `path`, resolved against the current folder, names a file in the game's
// resource folder.
bool isOwnFile(const std::string& path);
// A file that could not be read or decoded where the game cannot be played
// properly without it: one of the game's own is told and the program ends
// (ownFileUnreadable); any other path returns, for the caller to report.
void ownFileNeeded(const std::string& path);

// What the family is told when one of the game's sounds or music tracks
// cannot be read or will not decode: the game goes on without it.
std::string ownSoundMissingText(const std::string& path);
// Tells that one in a box once a run, and the game goes on: each sound
// after the first only says a line on standard output, with why (a few
// words; found out here when none is given). Missing, unreadable or damaged
// alike. Ended by a signal, the text goes to standard error.
void ownSoundMissing(const std::string& path, const std::string& why = "");
