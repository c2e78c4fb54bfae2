#include "profiles/backup.h"

#include "platform/platform.h"

namespace backup {

std::string of(const std::string& path) { return path + ".bak"; }

bool write(const std::string& path, const std::function<bool(const std::string&)>& writeTo) {
    if (!writeTo(path)) return false;
    // A failed copy prints its own line; the file itself is written.
    writeTo(of(path));
    return true;
}

namespace {

// Reads one copy; one that is there but not sound is kept aside (the reader
// may have done so itself). 1 sound, 0 missing, -1 damaged.
int readOne(const std::string& path, const std::function<bool(const std::string&)>& read) {
    if (plat::fileType(path) != 1) return 0;
    // The caller tells of both copies in one line.
    plat::QuietKeepAside quiet;
    if (read(path)) return 1;
    if (plat::fileType(path) == 1) plat::keepAside(path);
    return -1;
}

}  // namespace

Got read(const std::string& path, const std::function<bool(const std::string&)>& read, std::string& line) {
    line.clear();
    const int file = readOne(path, read);
    if (file == 1) return Got::File;
    const std::string bak = of(path);
    const int copy = readOne(bak, read);
    const std::string what = file < 0 ? "Damaged file " + path + " kept as " + path + ".damaged"
                                      : "File " + path + " is missing";
    if (copy == 1) {
        line = what + "; read from its backup " + bak;
        return Got::Backup;
    }
    if (copy < 0) line = what + "; its backup was damaged too, kept as " + bak + ".damaged";
    else if (file < 0) line = what;
    return Got::Neither;
}

}  // namespace backup
