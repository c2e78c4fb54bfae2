/* A disk that fails at chosen files, for the real game under test (loaded
 * with LD_PRELOAD): works as root too, where taking a file's permissions
 * away stops no read.
 *   FILE_FAULTS_UNREADABLE=a:b  opening a file named a or b to read fails
 *                               with EACCES, as a file without permission;
 *   FILE_FAULTS_FULL=c          every write to a file named c, or to the
 *                               temporary ".c.XXXXXX" a save makes beside it,
 *                               fails with ENOSPC, as a full disk;
 *   FILE_FAULTS_EIO_AT=d:N      the Nth opening of a file named d to read
 *                               opens, but its reads fail with EIO, as a
 *                               disk failing under a file that read fine a
 *                               moment before (one name, N from 1); with N
 *                               0 every opening of it, as a failing disk;
 *   FILE_FAULTS_EIO=e:f         every opening of a file named e or f to
 *                               read opens, but its reads fail with EIO, as
 *                               a disk failing under it for good.
 * Names are matched against the last part of the path. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static const char* baseName(const char* path) {
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

/* name is one of the colon-separated names in the variable; with temp set,
 * ".name.XXXXXX" counts too. */
static int listed(const char* var, const char* path, int temp) {
    const char* list = getenv(var);
    if (!list || !path) return 0;
    const char* name = baseName(path);
    const size_t len = strlen(name);
    for (const char* at = list; *at;) {
        const char* end = strchr(at, ':');
        const size_t n = end ? (size_t)(end - at) : strlen(at);
        if (n > 0) {
            if (n == len && strncmp(at, name, n) == 0) return 1;
            if (temp && name[0] == '.' && len == n + 8 && strncmp(name + 1, at, n) == 0 && name[n + 1] == '.')
                return 1;
        }
        if (!end) break;
        at = end + 1;
    }
    return 0;
}

static int refusedRead(const char* path, int flags) {
    return (flags & O_ACCMODE) != O_WRONLY && listed("FILE_FAULTS_UNREADABLE", path, 0);
}

/* What an opening to read opens instead: a file whose reads fail with EIO
 * (this process's memory at offset 0, which no read may take), on every
 * opening of the files chosen for good and on the chosen opening of the
 * chosen file; else the path itself. */
static const char* failingReads(const char* path, int reading) {
    static int opened = 0;
    if (reading && listed("FILE_FAULTS_EIO", path, 0)) return "/proc/self/mem";
    const char* wanted = getenv("FILE_FAULTS_EIO_AT");
    const char* colon = wanted ? strrchr(wanted, ':') : NULL;
    if (!reading || !path || !colon) return path;
    const char* name = baseName(path);
    if (strlen(name) != (size_t)(colon - wanted) || strncmp(name, wanted, (size_t)(colon - wanted)) != 0) return path;
    const int at = atoi(colon + 1);
    return __atomic_add_fetch(&opened, 1, __ATOMIC_SEQ_CST) == at || at == 0 ? "/proc/self/mem" : path;
}

#define REAL(ret, name, ...) \
    static ret (*real)(__VA_ARGS__); \
    if (!real) real = (ret(*)(__VA_ARGS__))dlsym(RTLD_NEXT, name)

static mode_t modeOf(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    REAL(int, "open", const char*, int, ...);
    if (refusedRead(path, flags)) {
        errno = EACCES;
        return -1;
    }
    return real(failingReads(path, (flags & O_ACCMODE) != O_WRONLY), flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    REAL(int, "open64", const char*, int, ...);
    if (refusedRead(path, flags)) {
        errno = EACCES;
        return -1;
    }
    return real(failingReads(path, (flags & O_ACCMODE) != O_WRONLY), flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    REAL(int, "openat", int, const char*, int, ...);
    if (refusedRead(path, flags)) {
        errno = EACCES;
        return -1;
    }
    return real(dir, failingReads(path, (flags & O_ACCMODE) != O_WRONLY), flags, mode);
}

FILE* fopen(const char* path, const char* how) {
    REAL(FILE*, "fopen", const char*, const char*);
    if (how && how[0] == 'r' && !strchr(how, '+') && listed("FILE_FAULTS_UNREADABLE", path, 0)) {
        errno = EACCES;
        return NULL;
    }
    return real(failingReads(path, how && how[0] == 'r' && !strchr(how, '+')), how);
}

FILE* fopen64(const char* path, const char* how) {
    REAL(FILE*, "fopen64", const char*, const char*);
    if (how && how[0] == 'r' && !strchr(how, '+') && listed("FILE_FAULTS_UNREADABLE", path, 0)) {
        errno = EACCES;
        return NULL;
    }
    return real(failingReads(path, how && how[0] == 'r' && !strchr(how, '+')), how);
}

ssize_t write(int fd, const void* buf, size_t n) {
    REAL(ssize_t, "write", int, const void*, size_t);
    if (fd > 2 && getenv("FILE_FAULTS_FULL")) {
        char link[64], path[4096];
        snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t len = readlink(link, path, sizeof path - 1);
        if (len > 0) {
            path[len] = '\0';
            if (listed("FILE_FAULTS_FULL", path, 1)) {
                errno = ENOSPC;
                return -1;
            }
        }
    }
    return real(fd, buf, n);
}
