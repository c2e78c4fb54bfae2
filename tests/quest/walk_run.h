// The quest walk (tools/quest/questwalk.cpp) run as a program of its own:
// the game keeps its state in globals, so each run is a process.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#ifdef QUESTWALK_EXE

struct WalkRun {
    bool killed = false;
    int status = -1;   // exit status when not killed
    std::string out;
};

inline WalkRun walk(const std::string& args) {
    WalkRun r;
    const std::string cmd = "exec '" + std::string(QUESTWALK_EXE) + "' " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    return r;
}

// The first capture of `pattern` in what the walk said; "" when it never did.
inline std::string said(const WalkRun& r, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(r.out, m, std::regex(pattern)) ? m[1].str() : "";
}

// A folder for the walk's players: in memory where the system has such a
// folder (a kill ends the process, not the machine, and the saves need not
// wait for the disk).
inline std::filesystem::path walkHome(const std::string& name) {
    namespace fs = std::filesystem;
    const bool shm = fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0;
    return (shm ? fs::path("/dev/shm") : fs::temp_directory_path()) /
           ("brindlemoor-" + name + "-" + std::to_string(::getpid()));
}

// A test whose walks keep their players in a folder of their own, emptied
// before and after; at() names it to the walk.
class WalkTest : public ::testing::Test {
protected:
    explicit WalkTest(const std::string& name) : home(walkHome(name)) {}
    std::filesystem::path home;
    void SetUp() override { std::filesystem::remove_all(home); }
    void TearDown() override { std::filesystem::remove_all(home); }
    std::string at() const { return " --home '" + home.string() + "'"; }
};

#endif
