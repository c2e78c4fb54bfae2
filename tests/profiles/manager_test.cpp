// The profile list file, the first-profile prompt and the manager screen,
// with the dialogs faked.
#include "profiles_fixture.h"

#include "gui/button.h"
#include "platform/headless.h"
#include "platform/text.h"

#include <cmath>
#include <deque>

namespace {

class Manager : public ProfilesTest {
protected:
    TProfileManager pm;
    std::deque<std::string> names;     // what the name prompt returns, in turn
    std::vector<std::string> prompts;  // "initial|prompt|noCancel" per prompt
    std::vector<std::string> infos;    // information pop-ups shown
    int answer = 1;                    // the yes/no answer
    int menuButtonRefreshed = 0;

    void SetUp() override {
        ProfilesTest::SetUp();
        Teksty::txtEnterNewProfileName = "What is your name?";
        Teksty::txtRenameProfile = "Type the new name:";
        Teksty::txtUsuniecieProfilu = "Delete?";
        Teksty::txtNameTaken = "Taken!";
        profileHooks.enterText = [this](TEkran*, const std::string& initial, const std::string& prompt, int noCancel) {
            prompts.push_back(initial + "|" + prompt + "|" + std::to_string(noCancel));
            if (names.empty()) return std::string("//");
            std::string n = names.front();
            names.pop_front();
            return n;
        };
        profileHooks.popUp = [this](const std::string& t, TEkran*) {
            infos.push_back(t);
            return 1;
        };
        profileHooks.yesOrNo = [this](const std::string&, TEkran*) { return answer; };
        profileHooks.menuPrepareButton = [this] { ++menuButtonRefreshed; };
    }
    std::string listFile() const { return readAll(profilesDir() / "profiles.dat"); }
    // A stored list: the names in order, the given one active.
    void storeList(const std::vector<std::string>& list, const std::string& active) {
        std::string text = "Profiles {\n\ti = " + std::to_string(list.size()) + "\n\tActProfile = \"" + active + "\"\n";
        for (size_t k = 0; k < list.size(); ++k)
            text += "\tProfile" + std::to_string(k + 1) + " = \"" + list[k] + "\", \"" + getProfileIdByName(list[k]) +
                    "\"\n";
        writeAll(profilesDir() / "profiles.dat", text + "}\n");
    }
    void openManager() {
        openScreen();
        pm.setup();
        pm.prepare();
    }
    // Faded in at once and drawn: the list takes presses made from then on.
    void showWhole() {
        pm.alpha = pm.dAlpha;
        pm.fade = pm.dFade;
        pm.draw();
        plat::flip();
    }
    // The colour of the last fill of a row's name in the frame just drawn.
    std::array<int, 3> rowColour(const std::string& name) {
        plat::headless::clearDrawLog();
        pm.draw();
        std::array<int, 3> c{-1, -1, -1};
        for (const auto& d : plat::headless::drawLog())
            if (d.kind == plat::headless::DrawCall::Text && d.text == name) c = {d.r, d.g, d.b};
        return c;
    }
    // How plainly a row's name reads on the bar behind it: the contrast ratio
    // of its letters' colour against the bar's (1 to 21); 0 without a bar.
    double contrastOnBar(const std::string& name) {
        plat::headless::clearDrawLog();
        pm.draw();
        auto lum = [](int r, int g, int b) {
            auto lin = [](int c) {
                const double v = c / 255.0;
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
        };
        const auto& log = plat::headless::drawLog();
        for (size_t k = 0; k < log.size(); ++k) {
            const auto& d = log[k];
            if (d.kind != plat::headless::DrawCall::Text || d.text != name || d.r + d.g + d.b == 0) continue;
            for (size_t j = k; j-- > 0;) {
                const auto& b = log[j];
                // Behind the middle of its letters.
                if (b.kind != plat::headless::DrawCall::Rect || b.alpha != pm.alpha || b.x > d.x || b.y > d.y + 10 ||
                    b.y + b.h < d.y + 10)
                    continue;
                const double l1 = lum(d.r, d.g, d.b), l2 = lum(b.r, b.g, b.b);
                return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
            }
            return 0;
        }
        return 0;
    }
    void clickWidget(const std::string& id) {
        auto w = pm.Gui->getItem(id);
        ASSERT_TRUE(w) << id;
        // Clicked once it is on screen and the list faded in, as a hand would.
        for (int n = 0; n < 100 && !(w->shownOn(plat::frameCount()) && pm.live.now()); ++n) {
            plat::headless::advanceClock(16);
            pm.frame();
        }
        plat::headless::setMouse((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
        plat::headless::pressMouse(1);
        pm.frame();
        plat::headless::releaseMouse(1);
        pm.frame();
    }
};

TEST_F(Manager, FirstStartWritesAnEmptyListAndAsksForAName) {
    pm.loadProfiles();
    EXPECT_FALSE(pm.profile);
    EXPECT_TRUE(pm.profiles.empty());
    EXPECT_EQ(listFile(), "Profiles {\n\ti = 0\n\tActProfile = \"NULL\"\n}\n\n");

    names = {"//"};   // Esc: no profile, asked again next time
    pm.createNewProfile();
    EXPECT_FALSE(pm.profile);
    names = {"Ann"};
    pm.createNewProfile();
    ASSERT_TRUE(pm.profile);
    EXPECT_EQ(prompts.back(), "|What is your name?|1");
    EXPECT_EQ(listFile(), "Profiles {\n\ti = 1\n\tActProfile = \"65-78-78-\"\n\tProfile1 = \"Ann\", \"65-78-78-\"\n}\n\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(profilesDir() / "65-78-78-" / "profile.dat"));
    EXPECT_EQ(menuButtonRefreshed, 1);
}

TEST_F(Manager, StoredListFindsTheActiveProfileByItsStoredId) {
    // Ann's entry stores another id: her folder still comes from her name.
    writeAll(profilesDir() / "profiles.dat",
             "Profiles {\n\ti = 3\n\tActProfile = \"1-2-\"\n\tProfile1 = \"Ann\", \"1-2-\"\n"
             "\tProfile2 = \"Bob\", \"66-79-66-\"\n\tprofile3 = \"Cy\", \"1-2-\"\n}\n");
    writeAll(profilesDir() / "65-78-78-" / "profile.dat", "profile {\n\tname = \"Ann\"\n\tscore = 77\n}\n");
    pm.loadProfiles();
    ASSERT_EQ(pm.profiles.size(), 3u);
    EXPECT_EQ(pm.profiles[0]->score, 77);
    EXPECT_EQ(pm.profiles[1]->name, "Bob");   // no folder: defaults under the listed name
    EXPECT_EQ(pm.profile, pm.profiles[2]);    // the later of two matching entries
}

TEST_F(Manager, TwoEntriesWithOneFolderKeepTheFirst) {
    storeList({"Ann", "ANN", "Bob"}, "66-79-66-");
    pm.loadProfiles();
    ASSERT_EQ(pm.profiles.size(), 2u);
    EXPECT_EQ(pm.profiles[0]->name, "Ann");
    EXPECT_EQ(pm.profile->name, "Bob");
}

TEST_F(Manager, NothingIsWrittenBeforeTheListIsLoaded) {
    storeList({"Ann"}, "65-78-78-");
    const std::string before = listFile();
    pm.profile = std::make_shared<TProfile>();
    pm.save();
    EXPECT_EQ(listFile(), before);
}

TEST_F(Manager, ATakenNameIsExplainedAndAskedAgain) {
    pm.loadProfiles();
    names = {"Ann"};
    pm.createNewProfile();
    pm.profile = nullptr;   // as if the manager had left none active
    names = {"aNN", "Bea"};
    pm.createNewProfile();
    EXPECT_EQ(infos, std::vector<std::string>{"Taken!"});
    EXPECT_EQ(prompts.back(), "aNN|What is your name?|1");
    EXPECT_EQ(pm.profile->name, "Bea");
    EXPECT_EQ(pm.profiles.size(), 2u);
}

TEST_F(Manager, OpeningPicksTheActiveProfile) {
    storeList({"Ann", "Bob"}, "66-79-66-");
    pm.loadProfiles();
    openManager();
    showWhole();
    EXPECT_EQ(pm._profile, pm.profiles[1]);
    EXPECT_EQ(pm.clicked, pm.profiles[1]);
    // The chosen row's name reads plainly on its bar (as large letters must
    // against their ground), the others in the list's gold.
    EXPECT_GE(contrastOnBar("Bob"), 4.5);
    EXPECT_EQ(rowColour("Ann"), (std::array<int, 3>{247, 222, 113}));
    // The pointer on y = 215 is over the second row.
    plat::headless::setMouse(400, 215);
    pm.frame();
    EXPECT_EQ(pm.over, pm.profiles[1]);
    plat::headless::setMouse(400, 200);
    plat::headless::pressMouse(1);
    pm.frame();
    EXPECT_EQ(pm.clicked, pm.profiles[0]);
    EXPECT_GE(contrastOnBar("Ann"), 4.5);   // over and clicked
    EXPECT_EQ(rowColour("Bob"), (std::array<int, 3>{255, 255, 0}));  // picked
    plat::headless::setMouse(400, 400);
    pm.frame();
    EXPECT_GE(contrastOnBar("Ann"), 4.5);   // clicked, the pointer gone
}

// Deleting a player: the question names who would go, and the chosen row
// stands out with a bar of its own behind its name, which follows a click.
TEST_F(Manager, TheDeleteQuestionNamesThePlayerAndTheChosenRowHasABar) {
    storeList({"Ann", "Bob", "Cy"}, "65-78-78-");
    pm.loadProfiles();
    openManager();
    showWhole();
    std::string asked;
    profileHooks.yesOrNo = [&](const std::string& t, TEkran*) {
        asked = t;
        return 0;
    };
    pm.clicked = pm._profilesList[1];
    Teksty::txtUsuniecieProfilu = "Do you really want to delete {name}?";
    pm.goDELETE();
    EXPECT_EQ(asked, "Do you really want to delete Bob?");
    Teksty::txtUsuniecieProfilu = "Delete?";   // a text without the mark still names him
    pm.goDELETE();
    EXPECT_EQ(asked, "Delete? (Bob)");
    EXPECT_EQ(pm._profilesList.size(), 3u);

    // Which rows have a solid bar (as opaque as the list) behind their name.
    auto barred = [&] {
        plat::headless::clearDrawLog();
        pm.draw();
        std::vector<std::string> rows;
        const auto& log = plat::headless::drawLog();
        for (size_t k = 0; k < log.size(); ++k) {
            const auto& d = log[k];
            if (d.kind != plat::headless::DrawCall::Text || d.r + d.g + d.b == 0) continue;   // the fill, not the outline
            const int r = int((d.y - 191) / 24);
            for (size_t j = 0; j < k; ++j) {
                const auto& b = log[j];
                if (b.kind == plat::headless::DrawCall::Rect && b.alpha == pm.alpha && b.x <= 362 &&
                    b.x + b.w >= 618 && b.y <= 193 + 24 * r && b.y + b.h >= 213 + 24 * r) {
                    rows.push_back(d.text);
                    break;
                }
            }
        }
        return rows;
    };
    pm.alpha = 1;
    plat::headless::setMouse(10, 10);
    pm.frame();
    pm.alpha = 1;
    EXPECT_EQ(barred(), std::vector<std::string>{"Bob"});
    plat::headless::setMouse(400, 191 + 24 * 2 + 12);
    plat::headless::pressMouse(1);
    pm.frame();
    plat::headless::releaseMouse(1);
    pm.alpha = 1;
    EXPECT_EQ(pm.clicked, pm._profilesList[2]);
    EXPECT_EQ(barred(), std::vector<std::string>{"Cy"});
}

// A name read from a file is held to what a player can type: 15 characters,
// counted as characters (a UTF-8 letter is one, whatever its bytes). The
// progress stored under the long name goes on under the held one.
TEST_F(Manager, ALongNameReadFromAFileIsHeldToFifteenCharacters) {
    std::string longName = "Ann";
    for (int i = 0; i < 40; ++i) longName += i % 2 ? "\xC3\xA9" : "o";   // 43 characters, 63 bytes
    ASSERT_EQ(plat::text::len(longName), 43u);
    std::string held = "Ann";
    for (int i = 0; i < 12; ++i) held += i % 2 ? "\xC3\xA9" : "o";
    {
        // As the game itself writes them: the list and the profile file.
        TProfileManager before;
        before.loadProfiles();
        auto old = std::make_shared<TProfile>();
        old->name = longName;
        old->score = 77;
        auto bob = std::make_shared<TProfile>();
        bob->name = "Bob";
        before.profiles = {old, bob};
        before.profile = old;
        before.save();
    }
    pm.loadProfiles();
    ASSERT_EQ(pm.profiles.size(), 2u);
    EXPECT_EQ(pm.profiles[0]->name, held);
    EXPECT_EQ(plat::text::len(pm.profiles[0]->name), 15u);
    EXPECT_EQ(pm.profiles[0]->score, 77);
    EXPECT_EQ(pm.profile, pm.profiles[0]);
    // Saved and read again: the same player, the same progress; the old
    // folder stays where it was.
    pm.save();
    TProfileManager again;
    again.loadProfiles();
    ASSERT_EQ(again.profiles.size(), 2u);
    EXPECT_EQ(again.profiles[0]->name, held);
    EXPECT_EQ(again.profiles[0]->score, 77);
    EXPECT_EQ(again.profile, again.profiles[0]);
    EXPECT_TRUE(std::filesystem::exists(profilesDir() / getProfileIdByName(longName) / "profile.dat"));
    // A typed-length name is kept as it is.
    EXPECT_EQ(heldName(held), held);
    EXPECT_EQ(heldName("Bob"), "Bob");
}

TEST_F(Manager, ScrollingKeepsElevenRowsFilled) {
    for (int count : {11, 12}) {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) list.push_back("P" + std::to_string(i));
        storeList(list, "NULL");
        TProfileManager m;
        m.loadProfiles();
        m._prepareProfiles();
        m.UP();
        EXPECT_EQ(m.startN, 0);
        m.DOWN();
        m.DOWN();
        EXPECT_EQ(m.startN, count - 11) << count;
    }
}

TEST_F(Manager, DeletingTheActiveProfilePicksTheFirstAndOkCommits) {
    storeList({"Ann", "Bob", "Cy"}, "66-79-66-");
    pm.loadProfiles();
    openManager();
    answer = 0;
    pm.goDELETE();
    EXPECT_EQ(pm._profilesList.size(), 3u);   // "no" keeps it
    answer = 1;
    pm.goDELETE();
    ASSERT_EQ(pm._profilesList.size(), 2u);
    EXPECT_EQ(pm._profile->name, "Ann");
    EXPECT_FALSE(pm.clicked);
    EXPECT_NE(listFile().find("Bob"), std::string::npos);   // only OK writes the removal
    pm.goOK();
    EXPECT_EQ(pm.profile->name, "Ann");
    EXPECT_EQ(listFile(), "Profiles {\n\ti = 2\n\tActProfile = \"65-78-78-\"\n\tProfile1 = \"Ann\", \"65-78-78-\"\n"
                          "\tProfile2 = \"Cy\", \"67-89-\"\n"
                          // Bob's folder, recorded until a start after a kill has removed it too.
                          "\tgoneFolders = 1\n\tgone1 = \"66-79-66-\"\n}\n\n");
    EXPECT_FALSE(std::filesystem::exists(profilesDir() / "66-79-66-"));   // the list no longer names it
    EXPECT_EQ(menuButtonRefreshed, 1);
}

// A new player not kept by OK leaves nothing a lost list could bring back:
// its folder is recorded as one to go from the moment it is made.
TEST_F(Manager, NewThenCancelLeavesTheListAndTheFolderGoes) {
    plat::headless::setAutoAdvance(4);   // the list fades in, and out as it closes
    storeList({"Ann"}, "65-78-78-");
    pm.loadProfiles();
    openManager();
    names = {"Dee"};
    clickWidget("NEW");
    EXPECT_EQ(prompts.back(), "|What is your name?|0");
    EXPECT_EQ(pm.clicked->name, "Dee");
    EXPECT_EQ(pm._profile->name, "Ann");
    const auto dee = profilesDir() / "68-69-69-";
    EXPECT_TRUE(std::filesystem::is_regular_file(dee / "profile.dat"));
    const std::string listed = "Profiles {\n\ti = 1\n\tActProfile = \"65-78-78-\"\n\tProfile1 = \"Ann\", \"65-78-78-\"\n";
    EXPECT_EQ(listFile(), listed + "\tgoneFolders = 1\n\tgone1 = \"68-69-69-\"\n}\n\n");
    pm.goCANCEL();
    while (!pm.frame()) {
    }
    // Killed here, the next start removes it.
    TProfileManager again;
    testing::internal::CaptureStdout();
    again.loadProfiles();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists(dee));
    // Closed as the screen closes, it goes at once.
    openManager();
    names = {"Dee"};
    pm.goNEW();
    EXPECT_TRUE(std::filesystem::is_regular_file(dee / "profile.dat"));
    pm.goCANCEL();
    while (!pm.frame()) {
    }
    testing::internal::CaptureStdout();
    pm.closed();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists(dee));
    EXPECT_EQ(listFile().rfind(listed, 0), 0u) << listFile();
    // A cancelled prompt adds nothing.
    openManager();
    pm.goNEW();
    EXPECT_EQ(pm._profilesList.size(), 1u);
}

TEST_F(Manager, RenameIsCommittedAtOnceAndSurvivesCancel) {
    storeList({"Ann", "Bob"}, "65-78-78-");
    pm.loadProfiles();
    pm.profiles[1]->score = 321;
    openManager();
    pm.clicked = pm._profilesList[1];
    names = {"Ann", "bOB", "Bobby"};   // Ann is taken; a change of case keeps Bob's own id
    pm.goRENAME();
    EXPECT_EQ(prompts.front(), "Bob|Type the new name:|1");
    EXPECT_EQ(infos.size(), 1u);
    EXPECT_EQ(pm.profiles[1]->name, "bOB");
    pm.goRENAME();
    EXPECT_EQ(pm.profiles[1]->name, "Bobby");
    pm.goCANCEL();
    while (!pm.frame()) {
    }
    // A restart finds Bobby's progress under the new name.
    TProfileManager again;
    again.loadProfiles();
    ASSERT_EQ(again.profiles.size(), 2u);
    EXPECT_EQ(again.profiles[1]->name, "Bobby");
    EXPECT_EQ(again.profiles[1]->score, 321);
}

TEST_F(Manager, ASingleProfileCanBeRenamedButNotDeleted) {
    storeList({"Ann"}, "65-78-78-");
    pm.loadProfiles();
    openManager();
    pm.frame();
    EXPECT_EQ(pm.Gui->getItem("RENAME")->_v, 1);
    EXPECT_EQ(pm.Gui->getItem("DELETE")->_v, 0);
    EXPECT_EQ(pm.Gui->getItem("DELETE")->_a, 0);
}

// The Esc that cancels a name prompt is not also the manager's Esc, and
// nothing starts once the manager fades out.
TEST_F(Manager, EscapeInThePromptStaysInThePromptAndClosingIgnoresCommands) {
    storeList({"Ann"}, "65-78-78-");
    pm.loadProfiles();
    openManager();
    profileHooks.enterText = [](TEkran*, const std::string&, const std::string&, int) {
        plat::headless::pressKey(plat::key::Escape);   // the key hit is still pending afterwards
        return std::string("//");
    };
    pm.goNEW();
    pm.frame();
    EXPECT_EQ(pm.dAlpha, 1.0f);

    pm.goOK();
    profileHooks.enterText = [](TEkran*, const std::string&, const std::string&, int) { return std::string("Zed"); };
    clickWidget("NEW");
    EXPECT_EQ(pm._profilesList.size(), 1u);
    while (!pm.frame()) {
    }
}

}  // namespace

namespace {

// A list that cannot be saved is told once, and again only after a list
// save has worked; the last good list stays on disk meanwhile.
TEST_F(Manager, AFailedListSaveIsToldOnceUntilOneWorks) {
    storeList({"Ann"}, "65-78-78-");
    pm.loadProfiles();
    int told = 0;
    profileHooks.listSaveFailed = [&] { ++told; };
    pm.save();
    const std::string good = listFile();
    const struct {
        bool full;
        int toldSoFar;
    } steps[] = {{true, 1}, {true, 1}, {false, 1}, {true, 2}};
    for (const auto& st : steps) {
        plat::savetest::writeFault = [&](const std::string& p) {
            return st.full && plat::stripDir(p) == "profiles.dat" ? ENOSPC : 0;
        };
        testing::internal::CaptureStdout();
        pm.save();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(pm.listSaveFailing, st.full);
        EXPECT_EQ(told, st.toldSoFar);
        EXPECT_EQ(listFile(), good);
    }
    plat::savetest::writeFault = nullptr;
}

}  // namespace
