// Every data file the game ships reads the same by the reading rule of
// quoted values and level numbers as by the earlier one, and what the writer
// makes of it reads back the same and by both rules alike.
#include "../reading_rules.h"

#include "app/folders.h"
#include "board/gamebase.h"
#include "board/level.h"
#include "core/zcm.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The data files of the assembled folder and of the sources: every text
// file but the sources' scripts and the layouts, which have readers of their own.
std::vector<fs::path> dataFiles() {
    std::vector<fs::path> out;
    for (const fs::path& root : {fs::path(BRINDLEMOOR_RUNTIME_DIR), fs::path(BRINDLEMOOR_SOURCE_RES)})
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
            if (it->is_directory() && it->path().filename() == "_src") it.disable_recursion_pending();
            if (!it->is_regular_file() || it->path().extension() == ".gui") continue;
            const std::string bytes = bytesOf(it->path());
            const bool utf16 = bytes.rfind("\xff\xfe", 0) == 0 || bytes.rfind("\xfe\xff", 0) == 0;
            if (utf16 || bytes.find('\0') == std::string::npos) out.push_back(it->path());
        }
    return out;
}

class Reading : public testing::Test {
protected:
    fs::path tmp;
    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        tmp = fs::temp_directory_path() / ("reading-test-" + std::to_string(::getpid()));
        fs::remove_all(tmp);
        fs::create_directories(tmp);
    }
    void TearDown() override { fs::remove_all(tmp); }
};

}  // namespace

TEST_F(Reading, EveryShippedDataFileReadsAsBeforeAndBackAsWritten) {
    const auto files = dataFiles();
    ASSERT_GT(files.size(), 300u);
    int levels = 0;
    testing::internal::CaptureStdout();
    for (const auto& p : files) {
        SCOPED_TRACE(p.string());
        auto first = loadPickedZCMFile(p.string());
        EXPECT_EQ(reading_rules::entryDifferences(first->_txt), std::vector<std::string>{});
        EXPECT_EQ(first->_strayQuoteAt, "");
        const fs::path a = tmp / "a.dat", b = tmp / "b.dat";
        first->save(a.string());
        const std::string written = bytesOf(a);
        auto second = loadZCMFile(a.string());
        EXPECT_EQ(reading_rules::entryDifferences(second->_txt), std::vector<std::string>{});
        EXPECT_EQ(zcmOutline(*second), zcmOutline(*first));
        second->save(b.string());
        EXPECT_EQ(bytesOf(b), written);
        if (p.extension() == ".lvl") {
            ++levels;
            EXPECT_EQ(reading_rules::levelDifferences(*first), std::vector<std::string>{});
            EXPECT_EQ(reading_rules::levelDifferences(*second), std::vector<std::string>{});
        }
    }
    testing::internal::GetCapturedStdout();
    EXPECT_GT(levels, 300);
}

// Every shipped level reads whole on the game's own kinds, and the level the
// writer makes of it reads back to the same bytes.
TEST_F(Reading, EveryShippedLevelReadsWholeAndBackAsWritten) {
    bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
    TM3GameBase eng;
    eng.loadBoardData(bdir);
    ASSERT_EQ(eng.kindsUnread(), "");
    int levels = 0;
    for (const auto& p : dataFiles()) {
        if (p.extension() != ".lvl") continue;
        SCOPED_TRACE(p.string());
        ++levels;
        auto lvl = loadLevel(p.string(), &eng);
        EXPECT_FALSE(lvl->damaged) << lvl->damage;
        const fs::path a = tmp / "a.lvl", b = tmp / "b.lvl";
        ASSERT_TRUE(lvl->save(a.string()));
        auto back = loadLevel(a.string(), &eng);
        EXPECT_FALSE(back->damaged) << back->damage;
        ASSERT_TRUE(back->save(b.string()));
        EXPECT_EQ(bytesOf(b), bytesOf(a));
    }
    EXPECT_GT(levels, 300);
}
