// The fingerprint of some bytes, in one place: the build marks every file
// it ships with it, and the game compares every read of them with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

// FNV-1a, 64 bits, as 16 hex digits: enough to tell a damaged file from the
// one that was written. Fed in pieces, it marks a file read in pieces.
class Marker {
public:
    void add(const char* bytes, size_t n) {
        uint64_t h = h_;
        for (size_t i = 0; i < n; ++i) {
            h ^= static_cast<unsigned char>(bytes[i]);
            h *= 1099511628211ull;
        }
        h_ = h;
    }
    std::string str() const {
        char out[17];
        std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h_));
        return out;
    }

private:
    uint64_t h_ = 1469598103934665603ull;
};

inline std::string markOf(const char* bytes, size_t n) {
    Marker m;
    m.add(bytes, n);
    return m.str();
}

}  // namespace plat
