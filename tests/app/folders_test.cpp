// Resource prefix and per-user folders.
#include "app/folders.h"

#include "app/options.h"

#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Checks where the program finds its resources and keeps per-user data, using real folders under a
// temporary root. SetUp selects the headless backend, makes a root named after the process id and
// records XDG_DATA_HOME and HOME, which tests redirect before calling systemSetup or userDataRoot.
// TearDown restores both variables, because the environment outlives a single test in the same
// process. The last test forks children that die during a save, then runs systemSetup in the
// parent over what they left.
class FoldersTest : public ::testing::Test {
protected:
    fs::path tmp;
    std::string savedXdg, savedHome;
    // Kept apart from the saved strings, since a variable set to an empty string must be restored
    // as empty, not unset.
    bool hadXdg = false, hadHome = false;

    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        tmp = fs::temp_directory_path() / ("brindlemoor-folders-" + std::to_string(::getpid()));
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        if (const char* v = std::getenv("XDG_DATA_HOME")) { hadXdg = true; savedXdg = v; }
        if (const char* v = std::getenv("HOME")) { hadHome = true; savedHome = v; }
        myFolderName = "Brindlemoor";
    }
    void TearDown() override {
        if (hadXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
        if (hadHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
        fs::remove_all(tmp);
    }
};

TEST_F(FoldersTest, ResourcePrefixIsTheExecutablesFolderWhenItHoldsGfx) {
    fs::create_directories(tmp / "game");
    const std::string exe = (tmp / "game" / "brindlemoor").string();
    EXPECT_EQ(resourcePrefixFor(exe), "");   // no gfx: the working folder
    fs::create_directories(tmp / "game" / "gfx");
    EXPECT_EQ(resourcePrefixFor(exe), (tmp / "game").string() + "/");
}

TEST_F(FoldersTest, BundleResourcePrefix) {
    struct Row { const char* exe; const char* prefix; };
    // With a lowercase ".app" in the path, the expected prefix keeps only the text before the
    // first dot: "/Vol/a.app/b/Name.app/..." gives "/Vol/a" plus ".app/Contents/Resources/". The
    // match is case-sensitive, so "Name.APP" gives the same bare "app/..." as a path with no
    // bundle.
    const Row rows[] = {
        {"/Apps/Name.app/Contents/MacOS/Name", "/Apps/Name.app/Contents/Resources/"},
        {"/Apps/Name.debug.app/Contents/MacOS/Name.debug", "/Apps/Name.app/Contents/Resources/"},
        {"/Vol/a.app/b/Name.app/Contents/MacOS/Name", "/Vol/a.app/Contents/Resources/"},
        {"/Apps/Name.APP/Contents/MacOS/Name", "app/Contents/Resources/"},
        {"/usr/games/brindlemoor", "app/Contents/Resources/"},
    };
    for (const Row& r : rows) EXPECT_EQ(bundleResourcePrefix(r.exe), r.prefix) << r.exe;
}

TEST_F(FoldersTest, UserFolderFollowsXdgDataHomeAndIsCreatedWithItsSubfolders) {
    setenv("XDG_DATA_HOME", (tmp / "xdg").string().c_str(), 1);   // does not exist yet
    systemSetup();
    EXPECT_EQ(myDocsFolder, (tmp / "xdg" / "Brindlemoor").string());
    EXPECT_TRUE(fs::is_directory(tmp / "xdg" / "Brindlemoor" / "Data"));
    EXPECT_TRUE(fs::is_directory(tmp / "xdg" / "Brindlemoor" / "Profiles"));
    EXPECT_EQ(Paths::path, myDocsFolder + "/Profiles/");
    EXPECT_EQ(Paths::mainFile, myDocsFolder + "/Profiles/profiles.dat");

    // A second run keeps what is there.
    std::ofstream(tmp / "xdg" / "Brindlemoor" / "Data" / "settings.dat") << "kept";
    systemSetup();
    std::ifstream in(tmp / "xdg" / "Brindlemoor" / "Data" / "settings.dat");
    std::string s;
    in >> s;
    EXPECT_EQ(s, "kept");
}

TEST_F(FoldersTest, WithoutUsableXdgDataHomeTheHomeFolderIsUsed) {
    setenv("HOME", tmp.string().c_str(), 1);
    // An empty value and a relative path must both count as unusable, just like an unset variable,
    // which nullptr stands for here.
    for (const char* xdg : std::vector<const char*>{"", "relative/path", nullptr}) {
        if (xdg) setenv("XDG_DATA_HOME", xdg, 1); else unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(userDataRoot(), plat::homeFolder() + "/.local/share") << (xdg ? xdg : "(unset)");
    }
    unsetenv("XDG_DATA_HOME");
    systemSetup();
    EXPECT_TRUE(fs::is_directory(fs::path(plat::homeFolder()) / ".local/share/Brindlemoor/Profiles"));
}

TEST_F(FoldersTest, AFileWhereAFolderShouldBeIsLeftAlone) {
    setenv("XDG_DATA_HOME", tmp.string().c_str(), 1);
    fs::create_directories(tmp / "Brindlemoor");
    // A plain file now holds the name systemSetup wants for a folder. It must neither replace the
    // file nor stop before making Profiles.
    std::ofstream(tmp / "Brindlemoor" / "Data") << "a file";
    systemSetup();
    EXPECT_TRUE(fs::is_regular_file(tmp / "Brindlemoor" / "Data"));
    EXPECT_TRUE(fs::is_directory(tmp / "Brindlemoor" / "Profiles"));
}

// Names in a folder that start with a dot: what an interrupted save leaves.
std::vector<std::string> dotFiles(const fs::path& dir) {
    // Directory iteration has no fixed order, so only results of at most one name can be compared
    // exactly.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
    return names;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The options save killed at each of its steps leaves its temporary file in
// Data; the next start removes it and keeps every other file. (The Profiles
// folders are the profile manager's to clean.)
TEST_F(FoldersTest, TheNextStartRemovesWhatAKilledSaveLeft) {
    setenv("XDG_DATA_HOME", tmp.string().c_str(), 1);
    systemSetup();
    const fs::path data = tmp / "Brindlemoor" / "Data";
    TOptions options;
    // A complete save counts its own steps, which sets the range of the loop below, and leaves the
    // settings.dat that later rounds compare against.
    plat::savetest::saveSteps = 0;
    options.saveOptions();
    const int steps = plat::savetest::saveSteps;
    const std::string saved = readAll(data / "settings.dat");
    ASSERT_GT(steps, 2);

    for (int kill = 1; kill <= steps; ++kill) {
        std::ofstream(data / ".hidden") << "the player's";
        // The kill must hit a copy of the process, so the test itself lives on to inspect the
        // folder.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child inherits the parent's step count and must start again from zero. If no kill
        // comes, _exit ends it without running TearDown, which would delete the folder the parent
        // still needs, and the signal check then fails.
        if (child == 0) {
            plat::savetest::saveSteps = 0;
            plat::savetest::killAtStep = kill;
            options.saveOptions();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << kill;
        // .hidden and, killed before its rename, the temporary file.
        ASSERT_LE(dotFiles(data).size(), 2u) << "step " << kill;

        systemSetup();
        EXPECT_EQ(dotFiles(data), std::vector<std::string>{".hidden"}) << "step " << kill;
        // The options never change between saves, so the content must match whether the kill came
        // before or after the rename.
        EXPECT_EQ(readAll(data / "settings.dat"), saved) << "step " << kill;
    }
}

}  // namespace
