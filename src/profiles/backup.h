// Every per-user file the profiles write (the player list, and in each
// profile folder the profile file, the quest level and the jigsaw) has a
// second copy beside it, <file>.bak, written by each save once the file
// itself is in place. A file that is missing or damaged at the next start is read
// from that copy before any default is used.
#pragma once

#include <functional>
#include <string>

namespace backup {

std::string of(const std::string& path);   // path + ".bak"

// Writes the file and then its copy; the copy only once the file is safely
// written, so a failed save leaves the last good copy as it was. False when
// the file itself could not be written.
bool write(const std::string& path, const std::function<bool(const std::string&)>& writeTo);

enum class Got { File, Backup, Neither };

// Reads path with read (true when the copy it read is sound), or its backup
// when the file is missing, cannot be read (no permission, a read error at
// any of its reads, something other than a file in its place) or is not
// sound. A copy read whole and found not sound is kept aside
// (<name>.damaged, or the first free name beside it) before anything is
// written over it; one that cannot be read now is left where it is, under
// its name. held says why, when no sound copy was read and either copy
// cannot be read now ("" otherwise): the caller writes nothing over the
// file or its backup this run (a save would write over the one that may
// hold the last good save, or hide it behind a fresh file), and the next
// start reads both again. line says what happened in one line ("" when the
// file itself was sound or neither copy exists); the caller adds what it
// falls back to and prints it. lost, when given, is set when a copy was
// found damaged and nothing could stand in for it (no sound copy, none
// held): what it held is gone, and the family is to be told.
Got read(const std::string& path, const std::function<bool(const std::string&)>& read, std::string& line,
         std::string& held, bool* lost = nullptr);

// The same for a file that belongs with others (a profile's level): judge
// tells a sound copy that belongs (Sound) from one that is damaged (kept
// aside as above) and from a sound one of another save, which is passed by
// and left where it is.
enum class Verdict { Sound, Damaged, OtherSave };
Got read(const std::string& path, const std::function<Verdict(const std::string&)>& judge, std::string& line,
         std::string& held, bool* lost = nullptr);

}  // namespace backup
