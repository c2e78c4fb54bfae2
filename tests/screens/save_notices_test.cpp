// The box of a failed save shown between two screens: each failure is told
// once, and only while it is still true when the box would show.
#include "screens_fixture.h"

#include "app/control.h"
#include "app/options.h"
#include "profiles/manager.h"
#include "screens/frontend.h"
#include "screens/popup.h"

#include <cerrno>
#include <fstream>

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
        plat::savetest::renameFault = nullptr;
        profileHooks = hooks;
        Control::screens = screens;
        TOptions::saveFailedHook = nullptr;
        TOptions::tellNowHook = nullptr;
        plat::headless::onFlip({});
        TOptions::lostHook = nullptr;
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

// With every rename onto a profile file failing, Rex's save when the player
// list opens fails, then Ann's as she plays and at exit: the words name
// each player whose saves still fail, once, in the order they failed. A
// good save of that player since leaves that player out; another player's
// good save does not. A player whose folder is a link is told why.
TEST_F(SaveNotices, ThePlayersWhoseSavesStillFailAreEachNamed) {
    auto named = [](const char* name) { return profileManager.profiles[name[0] == 'R' ? 0 : 1]; };
    const struct {
        const char* what;
        const char* savedSince;   // the player whose save works before the words are taken
        bool annLinked;           // Ann's folder a link to Rex's
        const char* told;
    } rows[] = {
        {"both failing", "", false, "Rex's progress could not be saved | Ann's progress could not be saved"},
        {"Rex saved since", "Rex", false, "Ann's progress could not be saved"},
        {"Ann saved since", "Ann", false, "Rex's progress could not be saved"},
        {"Ann's folder a link", "Rex", true, "Ann's progress cannot be saved"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        quietly([] {
            profileManager = TProfileManager();
            profileManager.loadProfiles();
            profileManager.profiles.clear();
            for (const char* name : {"Rex", "Ann"}) {
                auto p = std::make_shared<TProfile>();
                p->name = name;
                profileManager.profiles.push_back(p);
            }
            profileManager.profile = profileManager.profiles[0];
            profileManager.save();
            profileManager.profiles[1]->save();
        });
        const auto ann = tmp / "user" / "Profiles" / getProfileIdByName("Ann");
        if (r.annLinked) {
            std::filesystem::remove_all(ann);
            std::filesystem::create_directory_symlink(tmp / "user" / "Profiles" / getProfileIdByName("Rex"), ann);
        }
        takeSaveNotices();
        plat::savetest::renameFault = [](const std::string& p) {
            return plat::stripDir(p) == "profile.dat" ? EIO : 0;
        };
        quietly([&] {
            profileManager.save();   // the list opens: Rex
            profileManager.profile = named("Ann");
            profileManager.save();   // Ann chosen
            profileManager.save();   // a level won
        });
        plat::savetest::renameFault = nullptr;
        if (*r.savedSince) quietly([&] { named(r.savedSince)->save(); });
        EXPECT_EQ(shown(), r.told);
        EXPECT_EQ(shown(), "") << "told once";
        if (r.annLinked) std::filesystem::remove(ann);
    }
}

// Settings that could not be read at the start are never saved over: the
// family hears so once, in those words (not that the disk is full). Opened,
// the options tell it in a box over themselves as they first show, before a
// change can be made there, and nothing is left for Play or the exit; never
// opened, the exit tells it. A hand clicks the box's OK, then the options'.
TEST_F(SaveNotices, SettingsThatCannotBeReadAreToldSoOnce) {
    const std::string words =
        "The options cannot be read just now (the file may be locked). Changes made now are not kept; "
        "the next start reads them again.";
    quietly([] { options.saveOptions(); });
    myPopUp.setup();
    for (const int opened : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(opened) + " times opened");
        std::vector<std::string> events;
        profileHooks.popUp = [&](const std::string& text, TEkran* beneath) {
            events.push_back(std::string(beneath == &options ? "over the options" : "elsewhere") +
                             (options.dAlpha == 1 ? ", shown: " : ", closing: ") + text);
            return popUp(text, beneath);
        };
        plat::savetest::readFault = [](const std::string& p) { return plat::stripDir(p) == "settings.dat" ? EIO : 0; };
        quietly([&] {
            options = TOptions();
            options.setup();
            options.loadOptions();
        });
        plat::savetest::readFault = nullptr;
        for (int n = 0; n < opened; ++n) {
            bool boxAnswered = false, ok = false;
            int flips = 0;
            plat::headless::onFlip([&] {
                ++flips;
                if (myPopUp.live.now() && !boxAnswered) {
                    clickOn(myPopUp.Gui, "yes");
                    boxAnswered = true;
                } else if (options.live.now() && !ok && (options.heldSaid || flips > 600)) {
                    clickOn(options.Gui, "ok");
                    ok = true;
                }
            });
            quietly([] { options.mainLoop(nullptr); });   // saves as it closes
            plat::headless::onFlip({});
            EXPECT_EQ(boxAnswered, n == 0);
            plat::headless::advanceClock(1000);
        }
        quietly([] { options.saveOptions(); });   // at exit
        EXPECT_EQ(events, opened ? std::vector<std::string>{"over the options, shown: " + words}
                                 : std::vector<std::string>{});
        EXPECT_EQ(shown(), opened ? "" : words);
        EXPECT_EQ(shown(), "") << "told once";
    }
}

// Ann's progress damaged past bringing back, and the settings with theirs:
// the damaged copies are kept aside, and the family hears of each once, in
// plain words, at the next change of screen; choosing Ann again tells
// nothing more. The words say what happens: with her profile file lost
// (damaged, or gone with its copy beside her stored board) she starts again
// from the beginning; with only her board lost, play goes on from the rest.
TEST_F(SaveNotices, ProgressAndSettingsDamagedPastBringingBackAreToldOnce) {
    const auto annDir = tmp / "user" / "Profiles" / getProfileIdByName("Ann");
    const std::string restarts = "Ann's saved progress was damaged or lost on the disk and could not be brought "
                                 "back. Ann starts the game again from the beginning.";
    const std::string goesOn = "Some of Ann's saved progress was damaged on the disk and could not be brought "
                               "back. Play goes on from what could be read.";
    const struct {
        const char* file;
        bool gone;   // deleted with its copy, else both cut in half
        const std::string& told;
    } rows[] = {
        {"profile.dat", true, restarts},
        {"profile.dat", false, restarts},
        {"questlevel.lvl", false, goesOn},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.file) + (r.gone ? " gone" : " damaged"));
        quietly([] {
            profileManager = TProfileManager();
            profileManager.loadProfiles();
            profileManager.profile->questLevel = createNewLevel(3, 3, nullptr);
            profileManager.save();
        });
        const auto file = annDir / r.file;
        const std::string text = plat::loadText(file.string());
        ASSERT_FALSE(text.empty());
        ASSERT_TRUE(std::filesystem::exists(annDir / "questlevel.lvl"));
        for (const std::string copy : {"", ".bak"}) {
            if (r.gone) std::filesystem::remove(file.string() + copy);
            else std::ofstream(file.string() + copy) << text.substr(0, text.size() / 2);
            std::ofstream(options.optionsPath() + copy) << "settings {\n\tfullScreen = 0\n";
        }
        quietly([] {
            options = TOptions();
            options.loadOptions();
            profileManager = TProfileManager();
            profileManager.loadProfiles();
        });
        EXPECT_EQ(shown(), r.told + " | The saved options were damaged on the disk and could not be brought "
                                    "back. The usual options are used; set them again in Options.");
        quietly([] {
            profileManager._prepareProfiles();
            profileManager.clicked = profileManager.profile;
            profileManager.goOK();
        });
        EXPECT_EQ(shown(), "") << "told once";
        EXPECT_EQ(std::filesystem::exists(file.string() + ".bak.damaged"), !r.gone);
        EXPECT_TRUE(std::filesystem::exists(options.optionsPath() + ".bak.damaged"));
    }
}

// Ann's progress cannot be read at this start (a read error), and Rex is
// the active player. Chosen from the list, Ann is told of it at once, over
// the list, before the menu greets her or asks how to play; nothing of it
// is left for the next change of screen.
TEST_F(SaveNotices, AHeldPlayerChosenIsToldBeforeAnythingElse) {
    std::vector<std::string> events;
    quietly([] {
        profileManager = TProfileManager();
        profileManager.loadProfiles();
        profileManager.profiles.clear();
        for (const char* name : {"Rex", "Ann"}) {
            auto p = std::make_shared<TProfile>();
            p->name = name;
            p->nrLevelu = 9;
            profileManager.profiles.push_back(p);
        }
        profileManager.profile = profileManager.profiles[0];
        profileManager.save();
        profileManager.profiles[1]->save();
    });
    const auto annFile = tmp / "user" / "Profiles" / getProfileIdByName("Ann") / "profile.dat";
    std::filesystem::remove(annFile.string() + ".bak");
    int reads = 0;   // the look at it passes; the read itself fails
    plat::savetest::readFault = [&](const std::string& p) { return p == annFile.string() && ++reads == 2 ? EIO : 0; };
    profileHooks.popUp = [&](const std::string& text, TEkran* beneath) {
        events.push_back((beneath == &profileManager ? "over the list: " : "elsewhere: ") + text.substr(0, text.find(' ')));
        return 1;
    };
    profileHooks.menuPrepareButton = [&] { events.push_back("the menu greets " + profileManager.profile->name); };
    quietly([] {
        profileManager = TProfileManager();
        profileManager.loadProfiles();
    });
    EXPECT_EQ(shown(), "") << "nothing to tell while Rex plays";
    quietly([] {
        profileManager._prepareProfiles();
        for (const auto& p : profileManager._profilesList)
            if (p->name == "Ann") profileManager.clicked = p;
        profileManager.goOK();
    });
    plat::savetest::readFault = nullptr;
    EXPECT_EQ(events, (std::vector<std::string>{"over the list: Ann's", "the menu greets Ann"}));
    EXPECT_EQ(shown(), "") << "told once";
    EXPECT_TRUE(std::filesystem::is_regular_file(annFile));
}

}  // namespace
