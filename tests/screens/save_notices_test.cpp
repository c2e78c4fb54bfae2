// The box of a failed save shown between two screens: each failure is told
// once, and only while it is still true when the box would show.
#include "screens_fixture.h"

#include "app/control.h"
#include "app/options.h"
#include "profiles/manager.h"
#include "screens/frontend.h"

#include <cerrno>

namespace {

class SaveNotices : public ScreensTest {
protected:
    TProfileHooks hooks;
    TFlowScreens screens;

    void SetUp() override {
        ScreensTest::SetUp();
        hooks = profileHooks;
        screens = Control::screens;
        std::filesystem::create_directories(tmp / "user" / "Data");
        options = TOptions();
        profileManager = TProfileManager();
        TProfile::failureTold = false;
        wireSaveNotices();
        quietly([] {
            profileManager.loadProfiles();
            auto ann = std::make_shared<TProfile>();
            ann->name = "Ann";
            profileManager.profiles = {ann};
            profileManager.profile = ann;
            profileManager.save();
        });
    }
    void TearDown() override {
        takeSaveNotices();
        plat::savetest::writeFault = nullptr;
        profileHooks = hooks;
        Control::screens = screens;
        TOptions::saveFailedHook = nullptr;
        TProfile::failureTold = false;
        profileManager = TProfileManager();
        options = TOptions();
        ScreensTest::TearDown();
    }
    static void quietly(const std::function<void()>& f) {
        testing::internal::CaptureStdout();
        f();
        testing::internal::GetCapturedStdout();
    }
    // The disk full at these files for the saves of f.
    static void fullAt(const std::vector<std::string>& files, const std::function<void()>& f) {
        plat::savetest::writeFault = [files](const std::string& p) {
            return std::find(files.begin(), files.end(), plat::stripDir(p)) != files.end() ? ENOSPC : 0;
        };
        quietly(f);
        plat::savetest::writeFault = nullptr;
    }
    static std::string shown() {
        std::string out;
        for (const auto& t : takeSaveNotices()) out += (out.empty() ? "" : " | ") + t.substr(0, t.find(':'));
        return out;
    }
};

TEST_F(SaveNotices, EachFailureIsToldOnceAndOnlyWhileStillTrue) {
    auto progress = [] { profileManager.profile->save(); };
    auto list = [] { profileManager.save(); };
    auto settings = [] { options.saveOptions(); };
    auto everything = [&] {
        list();   // the active player's progress too
        settings();
    };
    const struct {
        const char* what;
        std::vector<std::string> full;   // the files that cannot be written
        std::function<void()> save;
        bool savedSince;                 // a save of the same kind works before the box would show
        const char* told;
    } rows[] = {
        {"progress", {"profile.dat"}, progress, false, "Ann's progress could not be saved"},
        {"progress saved since", {"profile.dat"}, progress, true, "Ann's progress could not be saved"},
        {"the list", {"profiles.dat"}, list, false, "The list of players could not be saved"},
        {"the list saved since", {"profiles.dat"}, list, true, "The list of players could not be saved"},
        {"the options", {"settings.dat"}, settings, false, "The options could not be saved"},
        {"the options saved since", {"settings.dat"}, settings, true, "The options could not be saved"},
        // A full disk at the exit save: one box each, in a steady order.
        {"all three", {"profile.dat", "profiles.dat", "settings.dat"}, everything, false,
         "Ann's progress could not be saved | The list of players could not be saved | The options could not be "
         "saved"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fullAt(r.full, r.save);
        fullAt(r.full, r.save);   // failing on is not told again
        if (r.savedSince) quietly(r.save);
        EXPECT_EQ(shown(), r.savedSince ? "" : r.told);
        EXPECT_EQ(shown(), "") << "told once";
        // Once a save has worked, a new failure is told again.
        quietly(everything);
        fullAt(r.full, r.save);
        EXPECT_EQ(shown(), r.told) << "failing again";
        quietly(everything);
    }
}

}  // namespace
