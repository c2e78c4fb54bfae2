// A moment of the program ended by SIGKILL: the work runs in a child process
// that kills itself where the test says, and the test reads what it left on
// disk as the next start would.
#pragma once

#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace killed {

// Runs `act` in a child process (its standard output dropped); true when the
// child ended by SIGKILL, as `die` ends it.
inline bool in(const std::function<void()>& act) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) ::_exit(3);
        act();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

inline void die() { ::kill(::getpid(), SIGKILL); }

}  // namespace killed
