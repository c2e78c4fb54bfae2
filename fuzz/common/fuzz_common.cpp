/*
 * Gives the targets a private scratch folder, file helpers, and a check that aborts on failure.
 * setUp must run before writeInput: until then the folder name is empty and a file would land
 * relative to the working directory. The linker-wrapped function at the end turns a planned
 * program end into an exception.
 */
#include "common/fuzz_common.h"

#include "platform/headless.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fuzz {

namespace {
std::string scratchDir;
}

void setUp() {
    if (!scratchDir.empty()) return;
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::reset();
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/brindlemoor-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    // mkdtemp has replaced the X's in place. A non-empty name also marks the set-up as done, so
    // later calls return at once.
    scratchDir = tmpl + "/";
    // Readers print one line per damaged file; millions of them would only
    // slow the run down.
    const char* verbose = std::getenv("FUZZ_VERBOSE");
    if (!(verbose && *verbose == '1')) {
        if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    }
    // Runs on normal exit only; abort skips it, so a failed check leaves the folder and its files
    // behind.
    std::atexit([] {
        std::string cmd = "rm -rf '" + scratchDir + "'";
        if (std::system(cmd.c_str()) != 0) {
        }
    });
}

const std::string& scratch() { return scratchDir; }

std::string writeInput(const std::string& name, const std::string& text) {
    const std::string path = scratchDir + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write error shows in the stream state tested next.
    out.close();
    if (!out) check(false, "cannot write the scratch file", path);
    return path;
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    return writeInput(name, std::string(reinterpret_cast<const char*>(data), size));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void check(bool ok, const char* what, const std::string& a, const std::string& b) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    if (!a.empty() || !b.empty()) {
        // %s stops at the first NUL byte, so the text shown can be shorter than the size printed.
        std::fprintf(stderr, "--- first (%zu bytes)\n%s\n--- second (%zu bytes)\n%s\n---\n", a.size(), a.c_str(),
                     b.size(), b.c_str());
    }
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz

// Linked in place of plat::streamFailure (-Wl,--wrap): the game's planned end
// becomes an exception the target catches, so the run goes on.
extern "C" [[noreturn]] void __wrap__ZN4plat13streamFailureERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    const std::string&) {
    throw fuzz::ProgramEnded{};
}
