// shiplist FOLDER LIST: writes FOLDER/LIST, the list of every file the build
// assembled in FOLDER, from FOLDER/LIST.names (one path a line, relative to
// FOLDER). Each line holds the file's size, the mark of its bytes and its
// path; the list's own line has "-" for both; the last line seals the rest:
// "end <lines> <mark of every byte before it>", so that a list emptied, cut
// or changed is known as such. The list is replaced only when it changes:
// the assembly puts the old one aside as LIST.was, and it comes back as it
// was when nothing changed.
#include "platform/mark.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool readAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: shiplist FOLDER LIST\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/", list = argv[2];
    std::string names;
    if (!readAll(folder + list + ".names", names)) {
        std::cerr << "shiplist: cannot read " << folder << list << ".names\n";
        return 1;
    }
    std::string text;
    int lines = 0;
    std::istringstream in(names);
    for (std::string name; std::getline(in, name);) {
        if (name.empty()) continue;
        ++lines;
        if (name == list) {
            text += "- - " + name + "\n";
            continue;
        }
        std::string bytes;
        if (!readAll(folder + name, bytes)) {
            std::cerr << "shiplist: cannot read " << folder << name << "\n";
            return 1;
        }
        text += std::to_string(bytes.size()) + " " + plat::markOf(bytes.data(), bytes.size()) + " " + name + "\n";
    }
    text += "end " + std::to_string(lines) + " " + plat::markOf(text.data(), text.size()) + "\n";

    const std::string was = folder + list + ".was";
    std::string old;
    if (readAll(folder + list, old) && old == text) {
        std::remove(was.c_str());
        std::remove((folder + list + ".names").c_str());
        return 0;
    }
    if (readAll(was, old) && old == text && std::rename(was.c_str(), (folder + list).c_str()) == 0) {
        std::remove((folder + list + ".names").c_str());
        return 0;
    }
    const std::string fresh = folder + list + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::cerr << "shiplist: cannot write " << fresh << "\n";
            return 1;
        }
    }
    if (std::rename(fresh.c_str(), (folder + list).c_str()) != 0) {
        std::cerr << "shiplist: cannot replace " << folder << list << "\n";
        return 1;
    }
    std::remove(was.c_str());
    std::remove((folder + list + ".names").c_str());
    return 0;
}
