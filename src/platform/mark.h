// The fingerprint of some bytes, in one place: the build marks every file
// it ships with it, and the game compares them at its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

// FNV-1a, 64 bits, as 16 hex digits: enough to tell a damaged file from the
// one that was written.
inline std::string markOf(const char* bytes, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

}  // namespace plat
