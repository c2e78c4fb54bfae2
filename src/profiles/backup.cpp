#include "profiles/backup.h"

#include "core/zcm.h"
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

// One copy as read: sound, missing, another save's, there but not readable now, or damaged.
struct One {
    int state = 0;        // 1 sound, 0 missing, -1 damaged, -2 cannot be read now, 2 sound but of another save
    std::string why;      // why it could not be read at all; "" when it was read
    std::string kept;     // where a damaged one was kept aside, "" when it could not be moved
};

// Reads one copy. One that cannot be read now (no permission, a read error
// at any of its reads, something other than a file in its place) is no sign
// of damage: it stays where it is for the next start. One read whole and
// not sound is kept aside (the reader may have done so itself).
One readOne(const std::string& path, const std::function<Verdict(const std::string&)>& judge) {
    One one;
    if (plat::fileType(path) != 1) {
        if (!plat::occupied(path)) return one;
        one.why = plat::whyUnreadable(path);
        one.state = -2;
        return one;
    }
    one.why = plat::whyUnreadable(path);
    if (!one.why.empty()) {
        one.state = -2;
        return one;
    }
    // The caller tells of both copies in one line.
    plat::QuietKeepAside quiet;
    {
        // A read that fails after the check (the file's own, or of what it
        // needs, read for it) ends nothing and is no damage either.
        ZcmUnreadableIsDamaged soft;
        plat::ReadErrors errors;
        const Verdict v = judge(path);
        if (errors.any()) {
            one.why = errors.why(path);
            if (one.why.empty()) one.why = "reading " + errors.firstPath() + " failed";
            one.state = -2;
            return one;
        }
        if (v != Verdict::Damaged) {
            one.state = v == Verdict::Sound ? 1 : 2;
            return one;
        }
    }
    one.state = -1;
    if (plat::fileType(path) == 1) plat::keepAside(path);
    if (plat::fileType(path) != 1) one.kept = plat::keptAsideAs(path);
    return one;
}

// Where a copy went: "kept as X", with why when it is not the usual name.
std::string keptWords(const std::string& path, const One& one) {
    if (one.kept.empty()) return "could not be kept aside";
    const std::string usual = plat::resolvePath(path) + ".damaged";
    if (one.kept == usual) return "kept as " + one.kept;
    return "kept as " + one.kept + " (" + usual + " cannot be replaced)";
}

}  // namespace

Got read(const std::string& path, const std::function<bool(const std::string&)>& read, std::string& line,
         std::string& held, bool* lost) {
    return backup::read(path, [&](const std::string& from) { return read(from) ? Verdict::Sound : Verdict::Damaged; },
                        line, held, lost);
}

Got read(const std::string& path, const std::function<Verdict(const std::string&)>& judge, std::string& line,
         std::string& held, bool* lost) {
    line.clear();
    held.clear();
    if (lost) *lost = false;
    const One file = readOne(path, judge);
    if (file.state == 1) return Got::File;
    if (file.state == -2) held = file.why;
    const std::string bak = of(path);
    const One copy = readOne(bak, judge);
    // A copy that cannot be read now may be the last good save: neither is
    // written over until a start reads it.
    if (copy.state == -2 && held.empty()) held = copy.why;
    if (lost) *lost = copy.state != 1 && held.empty() && (file.state == -1 || copy.state == -1);
    std::string what;
    if (file.state == 0) what = "File " + path + " is missing";
    else if (file.state == 2) what = "File " + path + " belongs to another save";
    else if (file.state == -2) what = "File " + path + " cannot be read (" + file.why + "), left as it is";
    else what = "Damaged file " + path + " " + keptWords(path, file);
    if (copy.state == 1) {
        line = what + "; read from its backup " + bak;
        return Got::Backup;
    }
    if (copy.state == 2) {
        line = what + "; its backup belongs to another save too";
    } else if (copy.state == -2) {
        line = what + "; its backup cannot be read either (" + copy.why + ")";
    } else if (copy.state == -1) {
        line = what + "; its backup was damaged too, " + keptWords(bak, copy);
    } else if (file.state != 0) {
        line = what;
    }
    return Got::Neither;
}

}  // namespace backup
