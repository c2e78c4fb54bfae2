// Files, folders and whole-file text.
#include "platform/internal.h"
#include "platform/mark.h"
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <unordered_map>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

int typeOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return 0;
    if (savetest::gone && savetest::gone(path)) return 0;
    if (S_ISDIR(st.st_mode)) return 2;
    return S_ISREG(st.st_mode) ? 1 : 0;
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char ch : path) {
        if (ch == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// An open a signal breaks off (as one may be on a network or a slow disk)
// is made again: it says nothing of the file.
int openAgain(const std::string& path, int flags) {
    for (;;) {
        if (savetest::openInterrupted && savetest::openInterrupted(path)) {
            errno = EINTR;
            continue;
        }
        const int fd = ::open(path.c_str(), flags);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

std::vector<std::string> rawList(const std::string& dir) {
    std::vector<std::string> names;
    const int fd = openAgain(dir.empty() ? "." : dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!d) {
        if (fd >= 0) ::close(fd);
        return names;
    }
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

void failLine(const std::string& what, const std::string& path) {
    std::printf("%s %s: %s\n", what.c_str(), path.c_str(), std::strerror(errno));
    std::fflush(stdout);
}

// Targets whose last save failed: a file that cannot be written is told of
// once, not at every save, and again only after a save there has worked.
std::set<std::string>& failingSaves() {
    static std::set<std::string> failing;
    return failing;
}

// errno stays the failure's own for the caller to name.
void saveFailed(const std::string& target) {
    const int err = errno;
    if (failingSaves().insert(target).second) failLine("Cannot write", target);
    errno = err;
}

// The saves of the open batch, written and waiting for its commit.
struct Held {
    std::string tmp, target;
};
bool batchOpen = false;
std::vector<Held> held;

// The mark of what the last save of each target wrote.
std::map<std::string, std::string>& savedMarks() {
    static std::map<std::string, std::string> marks;
    return marks;
}

bool renameInto(const std::string& tmp, const std::string& target) {
    if (savetest::renameFault) {
        if (const int err = savetest::renameFault(target)) {
            errno = err;
            return false;
        }
    }
    return ::rename(tmp.c_str(), target.c_str()) == 0;
}

// One step of an atomic save; the kill test ends the process at a chosen one.
void saveStep() {
    ++savetest::saveSteps;
    if (savetest::killAtStep > 0 && savetest::saveSteps == savetest::killAtStep) ::raise(SIGKILL);
}

// The folder's own entry, so a rename in it survives a crash too. False
// (errno set) when the flush failed: the new file may not outlast a crash.
bool syncDir(const std::string& dir) {
    saveStep();
    const std::string at = dir.empty() ? "." : dir;
    if (savetest::syncFault)
        if (const int err = savetest::syncFault(at)) {
            errno = err;
            return false;
        }
    const int fd = openAgain(at, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;   // a folder that cannot be opened to flush is left to the system
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

// Writes through a temporary file in the same folder, flushed to the disk,
// then renames it over the target: a failed write or a crash at any point
// leaves either the previous file or the new one, never a part.
bool writeAtomic(const std::string& path, const std::string& bytes) {
    const std::string target = saveTarget(path);
    std::string dir = extractDir(target);
    std::string tmpl = (dir.empty() ? std::string() : dir + "/") + "." + stripDir(target) + ".XXXXXX";
    std::vector<char> name;
    int fd;
    do {
        name.assign(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        fd = ::mkstemp(name.data());
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        saveFailed(target);
        return false;
    }
    saveStep();
    size_t done = 0;
    bool ok = true;
    if (savetest::writeFault) {
        if (const int err = savetest::writeFault(target)) {
            errno = err;
            ok = false;
        }
    }
    while (ok && done < bytes.size()) {
        saveStep();
        const ssize_t n = ::write(fd, bytes.data() + done, std::min<size_t>(bytes.size() - done, 1 << 16));
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += size_t(n);
    }
    if (ok) {
        // A file replaced keeps its mode and group: a level shared 0664 in
        // a group's folder stays the group's to edit.
        struct stat was {};
        if (::stat(target.c_str(), &was) == 0 && S_ISREG(was.st_mode)) {
            ::fchmod(fd, (was.st_mode & 0777) | 0600);
            // Not every user may give a file that group: the mode stays anyway.
            if (::fchown(fd, uid_t(-1), was.st_gid) != 0) {}
        } else {
            ::fchmod(fd, 0644);
        }
    }
    saveStep();
    if (ok && ::fsync(fd) != 0) ok = false;
    saveStep();
    // Broken off by a signal, the close has still closed the file, and the
    // flush above has the bytes on the disk.
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    if (ok && batchOpen) {
        // What the rename would refuse is refused now, while nothing is in place.
        struct stat st {};
        if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            ::unlink(name.data());
            errno = EISDIR;
            saveFailed(target);
            return false;
        }
        held.push_back({name.data(), target});
        savedMarks()[target] = contentMark(bytes);
        return true;
    }
    saveStep();
    if (ok && !renameInto(name.data(), target)) ok = false;
    if (!ok) {
        const int err = errno;
        ::unlink(name.data());
        errno = err;
        saveFailed(target);
        savedMarks().erase(target);
        return false;
    }
    // In place, but not a good save until its folder is flushed too.
    if (!syncDir(dir)) {
        saveFailed(target);
        savedMarks().erase(target);
        return false;
    }
    failingSaves().erase(target);
    savedMarks()[target] = contentMark(bytes);
    return true;
}

void appendUtf16(std::string& out, const std::string& bytes, size_t start, bool little) {
    std::u32string codes;
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        char32_t u = little ? char32_t(b0 | b1 << 8) : char32_t(b1 | b0 << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const auto c0 = static_cast<unsigned char>(bytes[i + 2]);
            const auto c1 = static_cast<unsigned char>(bytes[i + 3]);
            const char32_t lo = little ? char32_t(c0 | c1 << 8) : char32_t(c1 | c0 << 8);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                i += 2;
            }
        }
        codes += u;
    }
    out += text::fromU32(codes);
}

}  // namespace

namespace {

// The shipped files' table, bound once at a start and read by every thread
// that reads a file: a read takes the table of that moment.
struct ShippedTable {
    std::string root;       // absolute, cleaned, ending in "/"
    std::string realRoot;   // the same with its links followed
    std::unordered_map<std::string, ShippedBytes> files;
    // The names again, by their letters in one case: a disk that ignores
    // letter case finds a listed file under any spelling of it.
    std::unordered_map<std::string, std::vector<std::string>> folded;
};
std::mutex shippedLock;
std::shared_ptr<const ShippedTable> shippedNow;

std::shared_ptr<const ShippedTable> shippedTable() {
    std::lock_guard lock(shippedLock);
    return shippedNow;
}

bool startsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

std::string foldCase(const std::string& name) { return text::upperSimple(name); }

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Some part of `under` is not among its folder's names as written: on a disk
// that ignores letter case the path reaches a file all the same, the one
// its folders hold in their own spelling. A folder that cannot be listed
// tells nothing: the path is taken as written.
bool spelledOtherwise(const std::string& base, const std::string& under) {
    std::string dir = base;
    for (const auto& part : splitPath(under)) {
        const auto names = rawList(dir);
        if (names.empty() && ::access(dir.c_str(), R_OK) != 0) return false;
        if (!std::binary_search(names.begin(), names.end(), part)) return true;
        dir += part + "/";
    }
    return false;
}

// The listed name that `under` (below base) spells in other letters, when
// it is that file: the disk ignores letter case, or it is the very file. A
// file of its own whose name differs only in case (a disk that tells case
// apart) is not listed.
const std::string* foldedName(const ShippedTable& t, const std::string& base, const std::string& under) {
    const auto it = t.folded.find(foldCase(under));
    if (it == t.folded.end()) return nullptr;
    for (const std::string& listed : it->second)
        if (sameFile(base + under, base + listed)) return &listed;
    return spelledOtherwise(base, under) ? &it->second.front() : nullptr;
}

// What a resolved path reaches in the table, with its name there; null for
// any file not listed. The path is taken as written under the root as
// bound, then with its folders' links followed (the file's own name is
// kept: a shipped file may itself be a link), so a folder link inside the
// install reaches the listed name; each way the name is looked up as
// spelled, then in other letter case (foldedName).
const ShippedBytes* listedAs(const ShippedTable& t, const std::string& resolved, std::string* name = nullptr) {
    const std::string full = realPath(resolved);
    std::string written, followed;
    if (startsWith(full, t.root)) written = full.substr(t.root.size());
    auto found = [&](const std::string& under) -> const ShippedBytes* {
        const auto it = t.files.find(under);
        if (it == t.files.end()) return nullptr;
        if (name) *name = under;
        return &it->second;
    };
    if (!written.empty())
        if (const ShippedBytes* f = found(written)) return f;
    std::error_code err;
    std::string dir = std::filesystem::weakly_canonical(std::filesystem::path(extractDir(full)), err).string();
    if (!err && !dir.empty()) {
        if (dir.back() != '/') dir += '/';
        dir += stripDir(full);
        if (startsWith(dir, t.realRoot)) followed = dir.substr(t.realRoot.size());
    }
    if (!followed.empty() && followed != written)
        if (const ShippedBytes* f = found(followed)) return f;
    if (t.folded.empty()) return nullptr;
    if (!written.empty())
        if (const std::string* n = foldedName(t, t.root, written)) return found(*n);
    if (!followed.empty() && followed != written)
        if (const std::string* n = foldedName(t, t.realRoot, followed)) return found(*n);
    return nullptr;
}

std::string rootOf(std::string folder) {
    std::string root = realPath(folder.empty() ? "." : folder);
    if (root.back() != '/') root += '/';
    return root;
}

}  // namespace

void bindShippedFiles(const std::string& root, std::vector<std::pair<std::string, ShippedBytes>> files) {
    std::shared_ptr<ShippedTable> t;
    if (!files.empty()) {
        t = std::make_shared<ShippedTable>();
        t->root = rootOf(root);
        std::error_code err;
        t->realRoot = std::filesystem::weakly_canonical(std::filesystem::path(t->root), err).string();
        if (err || t->realRoot.empty()) t->realRoot = t->root;
        if (t->realRoot.back() != '/') t->realRoot += '/';
        // Sorted, so that of names alike but for letter case the first is
        // always the same one.
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& f : files) {
            t->folded[foldCase(f.first)].push_back(f.first);
            t->files[std::move(f.first)] = std::move(f.second);
        }
    }
    std::lock_guard lock(shippedLock);
    shippedNow = std::move(t);
}

void detail::resetShippedFiles() { bindShippedFiles("", {}); }

std::string shippedName(const std::string& path) {
    const auto t = shippedTable();
    std::string name;
    if (t && !path.empty()) listedAs(*t, resolvePath(path), &name);
    return name;
}

namespace {

// A watch hears of the reads made on its own thread: the reader it is for.
std::vector<ReadErrors*>& readWatchers() {
    thread_local std::vector<ReadErrors*> watchers;
    return watchers;
}

std::string errnoWords(int err);

// A file that is there and could not be read: errno stays the failure's own.
void readFailed(const std::string& resolved) {
    const int err = errno;
    for (ReadErrors* w : readWatchers()) w->note(resolved, errnoWords(err));
    errno = err;
}

}  // namespace

ReadErrors::ReadErrors() { readWatchers().push_back(this); }
ReadErrors::~ReadErrors() {
    auto& w = readWatchers();
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

void ReadErrors::note(const std::string& resolved, const std::string& why) {
    for (const auto& f : failed_)
        if (f.first == resolved) return;
    failed_.emplace_back(resolved, why);
}

std::string ReadErrors::why(const std::string& path) const {
    const std::string p = resolvePath(path);
    for (const auto& f : failed_)
        if (f.first == p) return f.second;
    return "";
}

std::string ReadErrors::firstPath() const { return failed_.empty() ? "" : failed_.front().first; }

namespace {

// A listed file whose bytes are not the ones shipped: as unreadable as one
// the disk refuses, for its reader and whoever asks it why.
constexpr const char* kNotAsShipped = "not as shipped";

void notAsShipped(const std::string& resolved) {
    for (ReadErrors* w : readWatchers()) w->note(resolved, kNotAsShipped);
    errno = EIO;
}

}  // namespace

bool detail::readFile(const std::string& path, std::string& out) {
    out.clear();
    const std::string p = resolvePath(path);
    if (typeOf(p) != 1) return false;
    // The door: a game file is read only as it was shipped.
    const auto table = shippedTable();
    const ShippedBytes* shipped = table ? listedAs(*table, p) : nullptr;
    bool interrupt = false;
    if (savetest::readFault) {
        if (const int err = savetest::readFault(p); err == EINTR) {
            interrupt = true;
        } else if (err != 0) {
            errno = err;
            readFailed(p);
            return false;
        }
    }
    // Non-blocking, so nothing put in the file's place since the look above
    // can hold the game; a read a signal breaks off is made again.
    const int fd = openAgain(p, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        readFailed(p);
        return false;
    }
    char buf[65536];
    bool ok = true;
    // Every file the game reads whole is small: a bigger one is refused like
    // an unreadable one instead of exhausting the memory. The size is known
    // up front for a plain file; the read checks again for anything else.
    auto tooBig = [&] {
        std::printf("File %s refused: more than %lld bytes\n", path.c_str(),
                    static_cast<long long>(kMaxFileBytes));
        ok = false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        readFailed(p);
        ok = false;
    } else if (!S_ISREG(st.st_mode)) {
        ok = false;   // no longer a file: as if it had been so at the look above
    } else if (st.st_size > kMaxFileBytes) {
        tooBig();
    } else if (shipped && st.st_size != shipped->size) {
        notAsShipped(p);
        ok = false;
    }
    try {
        if (ok && st.st_size > 0) out.reserve(size_t(st.st_size));
        while (ok) {
            const ssize_t n = interrupt ? (interrupt = false, errno = EINTR, -1) : ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                readFailed(p);
                ok = false;
            }
            if (n <= 0) break;
            if (int64_t(out.size()) + n > kMaxFileBytes) {
                tooBig();
                break;
            }
            out.append(buf, size_t(n));
        }
    } catch (const std::bad_alloc&) {
        std::printf("File %s refused: too big for the memory there is\n", path.c_str());
        ok = false;
    }
    if (ok && shipped && (int64_t(out.size()) != shipped->size || contentMark(out) != shipped->mark)) {
        notAsShipped(p);
        ok = false;
    }
    const int err = errno;
    ::close(fd);
    errno = err;
    if (!ok) std::string().swap(out);
    return ok;
}

std::string resolvePath(const std::string& path) {
    if (path.empty() || typeOf(path) != 0) return path;
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (typeOf(p) != 0) return p;
    // Walk the components, matching each without regard to letter case. The
    // first component that matches nothing ends the walk; the rest is kept as
    // written, so a new file in a differently spelled folder lands in it.
    const bool absolute = p[0] == '/';
    const auto parts = splitPath(p);
    std::string cur = absolute ? "/" : "";
    bool matching = true;
    for (const auto& part : parts) {
        const std::string joined = cur.empty() ? part : (cur.back() == '/' ? cur + part : cur + "/" + part);
        if (matching && typeOf(joined) == 0 && part != "." && part != "..") {
            std::string found;
            for (const auto& name : rawList(cur.empty() ? "." : cur)) {
                if (text::equalsNoCase(name, part)) {
                    found = name;
                    break;
                }
            }
            if (found.empty()) {
                matching = false;
            } else {
                cur = cur.empty() ? found : (cur.back() == '/' ? cur + found : cur + "/" + found);
                continue;
            }
        }
        cur = joined;
    }
    if (!p.empty() && p.back() == '/' && (cur.empty() || cur.back() != '/')) cur += '/';
    return cur;
}

int fileType(const std::string& path) {
    // A path found as written is not looked at twice (the start looks at
    // every shipped file).
    const int type = typeOf(path);
    return type != 0 ? type : typeOf(resolvePath(path));
}

namespace {
std::string joinName(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}
}  // namespace

std::string saveTarget(const std::string& path) {
    std::string p = path;
    struct stat st {};
    if (!p.empty() && ::lstat(p.c_str(), &st) != 0) {
        // Not there as written: the folders may be spelled otherwise, the
        // name itself is the one given.
        const std::string resolved = resolvePath(p);
        const std::string name = stripDir(p);
        p = name.empty() ? resolved : joinName(extractDir(resolved), name);
    }
    // A link is written through: the file it names is replaced, in its own
    // folder, and the link stays. A loop of links ends after 40 hops, as the
    // system's own lookups do.
    for (int hop = 0; hop < 40 && ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++hop) {
        std::vector<char> buf(size_t(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size());
        if (n < 0 || size_t(n) >= buf.size()) break;
        const std::string to(buf.data(), size_t(n));
        p = !to.empty() && to[0] == '/' ? to : joinName(extractDir(p), to);
    }
    return p;
}

bool saveReplacesFile(const std::string& path) { return typeOf(saveTarget(path)) == 1; }

namespace {

std::string errnoWords(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return "not found";
    case EACCES:
    case EPERM: return "no permission";
    case EISDIR: return "is a folder";
    case EIO: return "a read error";
    default: return std::strerror(err);
    }
}
}  // namespace

std::string whyUnreadable(const std::string& path) {
    if (path.empty()) return "no file named";
    const std::string p = resolvePath(path);
    struct stat st {};
    if (savetest::gone && savetest::gone(p)) return errnoWords(ENOENT);
    if (::stat(p.c_str(), &st) != 0) return errnoWords(errno);
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (!S_ISREG(st.st_mode)) return "not a plain file";
    bool interrupt = false;
    if (savetest::readFault) {
        if (const int err = savetest::readFault(p); err == EINTR) {
            interrupt = true;
        } else if (err != 0) {
            errno = err;
            readFailed(p);
            return errnoWords(err);
        }
    }
    // Non-blocking, so nothing odd can hold the caller. Read to the end: a
    // read error part-way is as unreadable as a refused open, not damage.
    const int fd = openAgain(p, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        readFailed(p);
        return errnoWords(errno);
    }
    const auto table = shippedTable();
    const ShippedBytes* shipped = table ? listedAs(*table, p) : nullptr;
    Marker mark;
    char buf[65536];
    int64_t total = 0;
    int err = 0;
    for (;;) {
        const ssize_t n = interrupt ? (interrupt = false, errno = EINTR, -1) : ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        // Beyond what any reader takes, the rest is not the question here.
        if ((total += n) > kMaxFileBytes) break;
        if (shipped) mark.add(buf, size_t(n));
    }
    ::close(fd);
    if (err) {
        errno = err;
        readFailed(p);
        return "cannot be read";
    }
    if (shipped && (total != shipped->size || mark.str() != shipped->mark)) return kNotAsShipped;
    return "";
}

bool occupied(const std::string& path) {
    struct stat st {};
    if (path.empty()) return false;
    if (savetest::gone && savetest::gone(resolvePath(path))) return false;
    if (::stat(resolvePath(path).c_str(), &st) == 0) return true;
    // Unseen for a folder that cannot be searched, but maybe there all the same.
    return errno != ENOENT && errno != ENOTDIR && errno != ELOOP && errno != ENAMETOOLONG;
}

std::string whyUnwritable(const std::string& path) {
    if (path.empty()) return "no file named";
    const std::string p = saveTarget(path);
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "is a folder";
        if (!S_ISREG(st.st_mode)) return "not a plain file";
        if ((st.st_mode & 0222) == 0) return "is read-only";
        if (::access(p.c_str(), W_OK) != 0) return errnoWords(errno);
    } else if (errno != ENOENT) {
        return errnoWords(errno);
    }
    // The new file is made in its folder, beside the old one.
    const std::string dir = extractDir(p);
    const std::string folder = dir.empty() ? "." : dir;
    struct stat ds {};
    if (::stat(folder.c_str(), &ds) != 0) return errno == ENOENT ? "its folder is missing" : errnoWords(errno);
    if (!S_ISDIR(ds.st_mode)) return "its folder is a file";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return errno == EROFS ? errnoWords(errno) : "no permission in its folder";
    return "";
}

int64_t fileSize(const std::string& path) {
    // As fileType: a path found as written is looked at once.
    const auto sizeAt = [](const std::string& p) -> int64_t {
        struct stat st {};
        if (p.empty() || ::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
        if (savetest::gone && savetest::gone(p)) return -1;
        return int64_t(st.st_size);
    };
    const int64_t size = sizeAt(path);
    return size >= 0 ? size : sizeAt(resolvePath(path));
}

std::string realPath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.empty() || p[0] != '/') p = currentDir() + "/" + p;
    std::vector<std::string> out;
    for (const auto& part : splitPath(p)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(part);
    }
    std::string r;
    for (const auto& part : out) r += "/" + part;
    return r.empty() ? "/" : r;
}

std::string extractDir(const std::string& path) {
    const size_t i = path.find_last_of("/\\");
    if (i == std::string::npos) return "";
    if (i == 0) return "/";
    return path.substr(0, i);
}

std::string stripDir(const std::string& path) {
    const size_t i = path.find_last_of("/\\");
    return i == std::string::npos ? path : path.substr(i + 1);
}

std::string extractExt(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

std::string stripExt(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string currentDir() {
    std::vector<char> buf(4096);
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

bool changeDir(const std::string& path) { return ::chdir(resolvePath(path).c_str()) == 0; }

bool createDir(const std::string& path, bool recurse) {
    const std::string p = resolvePath(path);
    if (typeOf(p) == 2) return true;
    if (!recurse) return ::mkdir(p.c_str(), 0755) == 0;
    std::string cur = !p.empty() && p[0] == '/' ? "/" : "";
    for (const auto& part : splitPath(p)) {
        cur += part;
        if (typeOf(cur) != 2 && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        cur += "/";
    }
    return typeOf(p) == 2;
}

bool deleteFile(const std::string& path) {
    const std::string p = resolvePath(path);
    return typeOf(p) == 1 && ::unlink(p.c_str()) == 0;
}

bool isLink(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    struct stat st {};
    return !p.empty() && ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string linkTarget(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size());
    return n > 0 ? std::string(buf.data(), size_t(std::min<ssize_t>(n, ssize_t(buf.size())))) : std::string();
}

std::vector<std::string> listDir(const std::string& path) {
    const std::string p = resolvePath(path);
    if (typeOf(p) != 2) return {};
    return rawList(p);
}

std::string loadText(const std::string& path, bool* ok) {
    std::string bytes;
    const bool read = detail::readFile(path, bytes);
    if (ok) *ok = read;
    if (!read) return {};
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::string out;
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        out = bytes.substr(3);
    } else if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        appendUtf16(out, bytes, 2, true);
    } else if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        appendUtf16(out, bytes, 2, false);
    } else {
        out = text::fromLatin1(bytes);
    }
    return out;
}

bool saveText(const std::string& path, const std::string& utf8) {
    const std::u32string codes = text::toU32(utf8);
    const bool latin1 = std::all_of(codes.begin(), codes.end(), [](char32_t c) { return c <= 255; });
    std::string bytes;
    if (latin1) {
        bytes.reserve(codes.size());
        for (char32_t c : codes) bytes += char(c);
    } else {
        bytes.reserve(codes.size() * 2 + 2);
        bytes += "\xFF\xFE";
        auto unit = [&](char32_t u) {
            bytes += char(u & 0xFF);
            bytes += char(u >> 8 & 0xFF);
        };
        for (char32_t c : codes) {
            if (c >= 0x10000) {
                unit(0xD800 + ((c - 0x10000) >> 10));
                unit(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                unit(c);
            }
        }
    }
    return writeAtomic(path, bytes);
}

bool loadBytes(const std::string& path, std::vector<uint8_t>& out) {
    std::string bytes;
    const bool ok = detail::readFile(path, bytes);
    out.assign(bytes.begin(), bytes.end());
    return ok;
}

bool saveBytes(const std::string& path, const std::vector<uint8_t>& data) {
    return writeAtomic(path, std::string(data.begin(), data.end()));
}

namespace savetest {
int killAtStep = 0;
int saveSteps = 0;
std::function<int(const std::string&)> readFault;
std::function<int(const std::string&)> writeFault;
std::function<int(const std::string&)> renameFault;
std::function<int(const std::string&)> syncFault;
std::function<bool(const std::string&)> openInterrupted;
std::function<bool(const std::string&)> gone;
}  // namespace savetest

namespace {
int batchDepth = 0;
}  // namespace

SaveBatch::SaveBatch() {
    // A batch opened inside another adds its files to the outer one.
    if (batchDepth++ > 0) return;
    batchOpen = true;
    held.clear();
}

SaveBatch::~SaveBatch() {
    if (--batchDepth > 0) return;
    for (const auto& h : held) ::unlink(h.tmp.c_str());
    held.clear();
    batchOpen = false;
}

bool SaveBatch::commit() {
    if (batchDepth > 1) return true;   // the outer batch puts them in place
    batchOpen = false;
    std::set<std::string> dirs;
    size_t k = 0;
    bool ok = true;
    for (; k < held.size(); ++k) {
        saveStep();
        if (!renameInto(held[k].tmp, held[k].target)) {
            saveFailed(held[k].target);
            savedMarks().erase(held[k].target);
            ok = false;
            break;
        }
        failingSaves().erase(held[k].target);
        dirs.insert(extractDir(held[k].target));
    }
    for (const auto& d : dirs)
        if (!syncDir(d)) {
            for (size_t j = 0; j < k; ++j)
                if (extractDir(held[j].target) == d) {
                    saveFailed(held[j].target);
                    savedMarks().erase(held[j].target);
                }
            ok = false;
        }
    // What comes after a failed rename stays out: the destructor drops it.
    held.erase(held.begin(), held.begin() + std::ptrdiff_t(k));
    return ok;
}

bool SaveBatch::holds(const std::string& path) const {
    const std::string target = saveTarget(path);
    for (const auto& h : held)
        if (h.target == target) return true;
    return false;
}

namespace {
int quietKeepAside = 0;
}  // namespace

QuietKeepAside::QuietKeepAside() { ++quietKeepAside; }
QuietKeepAside::~QuietKeepAside() { --quietKeepAside; }

namespace {

// Where each file was last kept aside this run.
std::map<std::string, std::string>& keptAside() {
    static std::map<std::string, std::string> kept;
    return kept;
}

bool present(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool keepAside(const std::string& path) {
    const std::string target = resolvePath(path);
    if (typeOf(target) != 1) return false;
    const std::string base = target + ".damaged";
    auto copy = [&](int k) { return k == 0 ? base : base + "." + std::to_string(k); };
    if (typeOf(copy(kDamagedCopies - 1)) == 1) ::unlink(copy(kDamagedCopies - 1).c_str());
    // Each older copy moves on only into a free name: a folder (or anything
    // else) in the way stops the shift rather than being written over.
    for (int k = kDamagedCopies - 2; k >= 0; --k)
        if (typeOf(copy(k)) == 1 && !present(copy(k + 1))) ::rename(copy(k).c_str(), copy(k + 1).c_str());
    std::string kept;
    if (!present(base) && ::rename(target.c_str(), base.c_str()) == 0) kept = base;
    // The usual name cannot be had: the first free one beside it.
    for (int n = 1; kept.empty() && n <= 1000; ++n) {
        const std::string other = base + "-" + std::to_string(n);
        if (present(other)) continue;
        if (::rename(target.c_str(), other.c_str()) == 0) kept = other;
        else break;
    }
    if (kept.empty()) {
        if (quietKeepAside == 0) failLine("Cannot keep aside the damaged file", target);
        return false;
    }
    keptAside()[target] = kept;
    syncDir(extractDir(target));
    if (quietKeepAside > 0) return true;
    if (kept == base)
        std::printf("Damaged file %s kept as %s\n", target.c_str(), kept.c_str());
    else
        std::printf("Damaged file %s kept as %s (%s cannot be replaced)\n", target.c_str(), kept.c_str(),
                    base.c_str());
    std::fflush(stdout);
    return true;
}

std::string keptAsideAs(const std::string& path) {
    const auto& kept = keptAside();
    const auto it = kept.find(resolvePath(path));
    return it == kept.end() ? std::string() : it->second;
}

int removeStaleSaves(const std::string& dir, const std::vector<std::string>& names) {
    std::string d = resolvePath(dir);
    // A trailing slash would have the open follow a link in the folder's place.
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    const int fd = openAgain(d.empty() ? "." : d, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    std::vector<std::string> entries;
    if (DIR* listing = ::fdopendir(::dup(fd))) {
        while (dirent* e = ::readdir(listing)) entries.push_back(e->d_name);
        ::closedir(listing);
    }
    int removed = 0;
    for (const auto& n : entries) {
        // ".<name>.XXXXXX": a name the game saves here, and mkstemp's six letters.
        if (n.size() < 9 || n[0] != '.' || n[n.size() - 7] != '.') continue;
        const std::string inner = n.substr(1, n.size() - 8);
        if (std::find(names.begin(), names.end(), inner) == names.end()) continue;
        if (!std::all_of(n.end() - 6, n.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        // Judged and removed in the folder opened above, whatever its path names by now.
        struct stat st {};
        if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlinkat(fd, n.c_str(), 0) == 0) ++removed;
    }
    ::close(fd);
    return removed;
}

std::string contentMark(const std::string& bytes) { return markOf(bytes.data(), bytes.size()); }

std::string fileMark(const std::string& path) {
    std::string bytes;
    if (!detail::readFile(path, bytes)) return "";
    return contentMark(bytes);
}

std::string savedMark(const std::string& path) {
    const auto& marks = savedMarks();
    const auto it = marks.find(saveTarget(path));
    return it == marks.end() ? std::string() : it->second;
}

}  // namespace plat
