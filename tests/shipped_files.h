// Helpers for the tests of the game's own files read as shipped.
#pragma once

#include "core/ownfiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace shipped_test {

inline std::string readAll(const std::filesystem::path& p) {
    std::ostringstream bytes;
    bytes << std::ifstream(p, std::ios::binary).rdbuf();
    return bytes.str();
}

// `text` as a regular expression that matches it letter for letter.
inline std::string quoted(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string("\\.[]()*+?{}|^$").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

// The list of `folder` bound as a start binds it after its check, with
// `changed` listed with other bytes than its own.
inline void bindWithOneChanged(const std::string& folder, const std::string& changed) {
    std::vector<ShippedFile> list = readShippedList(folder);
    for (ShippedFile& f : list)
        if (f.name == changed) f.mark = "0000000000000000";
    bindShippedFiles(folder, list);
}

}  // namespace shipped_test
