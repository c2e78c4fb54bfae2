// Every resource path the sources spell is spelled as the assembled folder
// (and so the list of shipped files) has it, letter case included: on a disk
// that ignores letter case a path spelled otherwise still opens the file,
// and only the list's own spelling is sure to be found in the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
const fs::path source = BRINDLEMOOR_SOURCE_DIR;

std::string folded(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The first part of `path` (below bin) that names an entry only in other
// letter case, "" when none does. A part that names nothing ends the walk:
// the rest may be put together at run time.
std::string misspelt(const std::string& path) {
    fs::path at = bin;
    size_t from = 0;
    while (from < path.size() && fs::is_directory(at)) {
        size_t to = path.find('/', from);
        if (to == std::string::npos) to = path.size();
        const std::string part = path.substr(from, to - from);
        from = to + 1;
        if (part.empty()) continue;
        std::string other;
        bool exact = false;
        for (const auto& e : fs::directory_iterator(at)) {
            const std::string name = e.path().filename().string();
            exact = exact || name == part;
            if (name != part && folded(name) == folded(part)) other = name;
        }
        if (exact) {
            at /= part;
            continue;
        }
        return other.empty() ? "" : part + " (shipped as " + other + ")";
    }
    return "";
}

TEST(PathSpelling, EveryResourcePathInTheSourcesIsSpelledAsShipped) {
    ASSERT_TRUE(fs::is_directory(bin / "gfx")) << bin;
    const std::regex literal("\"((gfx|sfx|music|levels|txt|data)/[^\"\\\\]*)\"");
    std::vector<std::string> wrong;
    int seen = 0;
    for (const char* top : {"src", "tools"})
        for (const auto& e : fs::recursive_directory_iterator(source / top)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inc")) continue;
            std::ifstream in(e.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m) {
                    std::string path = (*m)[1];
                    ++seen;
                    // A language text: txt/<name> is read from txt/<language>/<name>.
                    if (path.rfind("txt/", 0) == 0 && path.find('/', 4) == std::string::npos)
                        path = "txt/eng/" + path.substr(4);
                    const std::string why = misspelt(path);
                    if (!why.empty())
                        wrong.push_back(fs::relative(e.path(), source).string() + ":" + std::to_string(n) + " \"" +
                                        std::string((*m)[1]) + "\": " + why);
                }
        }
    EXPECT_GT(seen, 100);
    std::string list;
    for (const auto& w : wrong) list += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << "spelled otherwise than shipped:" << list;
}

}  // namespace
