// What the benchmarks read of their own process: CPU time over all threads
// (the software rasteriser's included) and anonymous resident memory.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

inline double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1000.0 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// A figure of /proc/self/status, in MB.
inline double statusMb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    double kb = 0;
    while (in >> key) {
        if (key == field) {
            in >> kb;
            break;
        }
        in.ignore(1 << 12, '\n');
    }
    return kb / 1024.0;
}

// Heap and driver buffers (RssAnon).
inline double anonRssMb() { return statusMb("RssAnon:"); }
// The most resident memory so far, files mapped included (VmHWM).
inline double peakRssMb() { return statusMb("VmHWM:"); }
