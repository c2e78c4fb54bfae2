// The game's own files (its levels, tables, texts and layouts): without one
// that cannot be read the game cannot go on.
#pragma once

#include <string>

// What the family is told when one of them cannot be read.
std::string ownFileUnreadableText(const std::string& path);
// What the family is told when one of its pictures cannot be read, where
// the game goes on without it (a level's background).
std::string ownPictureUnreadableText(const std::string& path);
// Tells the family in a box (and on standard output), then ends the
// program as a stream failure does: "Error reading from stream" on standard
// error, the exit hooks, status 255. Told once: a second failure while the
// program ends only ends it.
[[noreturn]] void ownFileUnreadable(const std::string& path);
