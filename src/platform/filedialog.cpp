#include "platform/filedialog.h"
#include "platform/internal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat {
namespace {

struct FilterEntry {
    std::string name, ext;
};

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::vector<FilterEntry> parseFilter(const std::string& filter) {
    std::vector<FilterEntry> out;
    size_t at = 0;
    while (at <= filter.size()) {
        const size_t end = std::min(filter.find(';', at), filter.size());
        const std::string part = trimmed(filter.substr(at, end - at));
        if (const size_t colon = part.find(':'); colon != std::string::npos)
            out.push_back({trimmed(part.substr(0, colon)), trimmed(part.substr(colon + 1))});
        at = end + 1;
    }
    return out;
}

std::string pattern(const FilterEntry& e) { return e.ext == "*" ? "*" : "*." + e.ext; }

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    size_t at = 0;
    while (at <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string dir = dirs.substr(at, end - at);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

bool dialogsOff() {
    const char* env = std::getenv("BRINDLEMOOR_NO_DIALOGS");
    return env && *env && *env != '0';
}

}  // namespace

std::vector<std::string> zenityArguments(const std::string& title, const std::string& filter, bool save,
                                         const std::string& initial) {
    std::vector<std::string> a{"zenity", "--file-selection", "--title=" + title};
    // No --confirm-overwrite: its question replaces the file on Enter. The
    // program asks about an existing file itself.
    if (save) a.push_back("--save");
    if (!initial.empty()) a.push_back("--filename=" + initial);
    for (const FilterEntry& e : parseFilter(filter)) a.push_back("--file-filter=" + e.name + " | " + pattern(e));
    return a;
}

std::vector<std::string> kdialogArguments(const std::string& title, const std::string& filter, bool save,
                                          const std::string& initial) {
    std::string filters;
    for (const FilterEntry& e : parseFilter(filter)) {
        if (!filters.empty()) filters += "\n";
        filters += pattern(e) + "|" + e.name;
    }
    return {"kdialog", save ? "--getsavefilename" : "--getopenfilename", initial.empty() ? "." : initial,
            filters, "--title", title};
}

bool runForOutput(const std::vector<std::string>& argv, std::string& out, int& status) {
    int fds[2], failed[2];   // its output; why its start failed (closed by a start)
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    if (::pipe2(failed, O_CLOEXEC) != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    std::vector<char*> args;
    for (const std::string& s : argv) args.push_back(const_cast<char*>(s.c_str()));
    args.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A group of its own, ended whole with the program: a dialog is no
        // use once the program that waits for its answer is gone, even
        // killed outright. Only calls safe after a fork until the exec.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(fds[1], 1);
        ::execvp(args[0], args.data());
        const int why = errno;
        (void)!::write(failed[1], &why, sizeof why);
        ::_exit(127);
    }
    ::close(fds[1]);
    ::close(failed[1]);
    int why = 0;
    const bool notStarted = pid < 0 || ::read(failed[0], &why, sizeof why) > 0;
    ::close(failed[0]);
    if (notStarted) {
        ::close(fds[0]);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
        return false;
    }
    ::setpgid(pid, pid);   // either side may come first
    out.clear();
    auto endIt = [&] {
        ::kill(-pid, SIGKILL);
        ::close(fds[0]);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    };
    for (;;) {
        // A logout or kill ends the program here too: the dialog first.
        if (endSignalled() != 0) {
            endIt();
            exitProgram(0);
        }
        // The close box ends the dialog, unanswered; the program then acts
        // on the request as on any frame (it may ask about unsaved work).
        if (detail::backend().closeRequestWaits()) {
            endIt();
            out.clear();
            status = -1;
            return true;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // A path, not a novel: what a dialog prints stays small.
        if (out.size() < 64 * 1024) out.append(buf, size_t(n));
    }
    ::close(fds[0]);
    int ws = 0;
    while (::waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
    }
    status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
    return true;
}

FileDialogAnswer desktopFileDialog(const std::string& title, const std::string& filter, bool save,
                                   const std::string& initial) {
    FileDialogAnswer answer;
    if (dialogsOff()) return answer;
    for (const auto& args : {zenityArguments(title, filter, save, initial), kdialogArguments(title, filter, save, initial)}) {
        if (!onPath(args[0])) continue;
        std::string out;
        int status = 0;
        if (!runForOutput(args, out, status)) continue;
        answer.shown = true;
        // Its window counts as a frame: what was pressed meanwhile was not
        // aimed at the frame beneath it.
        ++detail::input().framesShown;
        detail::noteFrameShown(detail::backend().eventClock());
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        if (status == 0) answer.path = out;
        return answer;
    }
    return answer;
}

}  // namespace plat
