// Reading the tip table: rows, words, backgrounds, fonts, positions, script
// lines, the tips refused because they could never close, and the
// tutorial's files failing.
#include "tutorial_fixture.h"

#include "app/loading.h"
#include "core/txtfile.h"

#include <cerrno>
#include <sstream>

#include <unistd.h>

namespace {

struct WordCase {
    std::string line;
    std::vector<std::string> words;
};

// A table row; the script keys hold their lines.
std::string row(int k, const std::string& body) { return "tut" + std::to_string(k) + " {\n" + body + "\n}\n"; }

}  // namespace

TEST(TutorialWords, SplitAtSingleSpacesAndReadLeadingWholeNumbers) {
    const std::vector<WordCase> cases = {
        {"", {}},
        {"SHOW-ME", {"SHOW-ME"}},
        {"LEVEL  5", {"LEVEL", "", "5"}},     // two spaces: an empty word between
        {"wait 200 ", {"wait", "200"}},      // a trailing empty word is dropped
        {" FADE 0", {"", "FADE", "0"}},
        {"ARROW 300 200 90", {"ARROW", "300", "200", "90"}},
    };
    for (auto& c : cases) EXPECT_EQ(tutorialWords(c.line), c.words) << "\"" << c.line << "\"";

    const std::vector<std::pair<std::string, int>> numbers = {
        {"12", 12}, {"12.9", 12}, {"-0.7", 0}, {"-40", -40}, {" +7x", 7}, {"", 0}, {"abc", 0},
        {"99999999999", 2147483647}};
    for (auto& [w, n] : numbers) EXPECT_EQ(tutorialNumber(w), n) << "\"" << w << "\"";
}

TEST_F(TutorialTest, TheTableBecomesTipsInOrderWithTheirResourcesAndScripts) {
    const std::string table =
        "tutorial {\n txtFile = \"txt/tips.txt\"\n i = 3\n" +
        row(1, "id = \"first\"\n title = 1\n txt = 2\n screen = \"main-game\"\n heightAdd = 12\n"
               " back = \"group\"\n font = \"small\"\n pos = \"position 120 500\"\n"
               " conds = 2\n condition1 = \"LEVEL  5\"\n actions = 1\n action1 = \"SHOW-ME\"\n"
               " eraseConds = 1\n eraseCondition1 = \"MOUSE\"") +
        row(2, "id = \"SECOND\"\n title = 0\n txt = 9\n back = \"\"\n font = \"huge\"\n pos = \"AutoChain 2\"") +
        row(3, "id = \"THIRD\"\n font = \"BIG\"\n back = \"normal\"\n pos = \"POSITION 120\"") +
        row(4, "id = \"FOURTH\"") + "}\n";
    bdir = tableFolder(tmp, table, "Hello\nRead me\n");
    tutorial.setup();

    auto& tips = TTutorial::tipsList;
    ASSERT_EQ(tips.size(), 3u);   // the fourth row lies beyond i
    EXPECT_EQ(tips[0]->id, "FIRST");
    EXPECT_EQ(tips[1]->id, "SECOND");
    EXPECT_EQ(tips[2]->id, "THIRD");
    EXPECT_EQ(tutorial.getTipById("first"), tips[0]);   // ids compare upper-cased

    const auto& t = *tips[0];
    EXPECT_EQ(t.title, "Hello");
    EXPECT_EQ(t.txt, "Read me");
    EXPECT_EQ(t.screen, "MAIN-GAME");
    EXPECT_EQ(t.heightAdd, 12);
    EXPECT_EQ(t.back, tutorial.back[3]);
    EXPECT_TRUE(t.back);
    EXPECT_EQ(t.font, tutorial.font[0]);
    EXPECT_EQ(t.dim->x, 120);
    EXPECT_EQ(t.dim->y, 500);
    // Two condition lines, the second missing: an empty line.
    ASSERT_EQ(t.conditions.size(), 2u);
    EXPECT_EQ(t.conditions[0], (TWords{"LEVEL", "", "5"}));
    EXPECT_TRUE(t.conditions[1].empty());
    EXPECT_EQ(t.actions, std::vector<TWords>{{"SHOW-ME"}});

    const auto& s = *tips[1];
    EXPECT_EQ(s.title, "(BEYOND TEXT ARRAY LENGTH!)");
    EXPECT_EQ(s.txt, "(BEYOND TEXT ARRAY LENGTH!)");
    EXPECT_EQ(s.back, tutorial.back[0]);
    EXPECT_EQ(s.font, tutorial.font[1]);
    EXPECT_TRUE(s.autoPending());
    EXPECT_EQ(s.autoID[0], "CHAIN");
    EXPECT_EQ(s.autoID[1], "2");
    EXPECT_EQ(s.screen, "");   // never starts

    const auto& u = *tips[2];
    EXPECT_EQ(u.font, tutorial.font[2]);
    EXPECT_EQ(u.back, tutorial.back[1]);
    EXPECT_EQ(u.dim->x, 120);
    EXPECT_EQ(u.dim->y, 0);
    // A tip without erase conditions, and one without a row at all, sit at (400, 300).
    auto plain = std::make_shared<TTutorialTip>();
    tutorial._setupTipPosition(*plain, *loadZCMFile(bdir + "data/tutorial.dat"), 4);
    EXPECT_EQ(plain->dim->x, 400);
    EXPECT_EQ(plain->dim->y, 300);
}

TEST_F(TutorialTest, TipsThatCouldNeverCloseAreLeftOutAndUnknownWordsReportedOnce) {
    const std::string table =
        "tutorial {\n txtFile = \"txt/tips.txt\"\n i = 5\n" +
        row(1, "id = \"TYPO\"\n screen = \"MAIN-GAME\"\n conds = 2\n condition1 = \"LEVL 1\"\n"
               " condition2 = \"LEVL 2\"\n actions = 1\n action1 = \"SHOW-ME\"\n eraseConds = 1\n"
               " eraseCondition1 = \"MOUSE\"") +
        row(2, "id = \"NEVER\"\n screen = \"MAIN-GAME\"\n actions = 1\n action1 = \"SHOW-ME\"\n"
               " eraseConds = 2\n eraseCondition1 = \"MOUSE\"\n eraseCondition2 = \"CLICK\"") +
        row(3, "id = \"HIDDEN\"\n screen = \"MAIN-GAME\"\n actions = 2\n action1 = \"LIGHT-UP\"\n"
               " action2 = \"SHOW-ME\"\n eraseConds = 1\n eraseCondition1 = \"MOUSE\"") +
        row(4, "id = \"ON-THE-JIGSAW\"\n screen = \"PUZZLE\"\n eraseConds = 1\n eraseCondition1 = \"matched\"") +
        row(5, "id = \"BY-A-MATCH\"\n screen = \"MAIN-GAME\"\n eraseConds = 1\n eraseCondition1 = \"matched\"") +
        "}\n";
    bdir = tableFolder(tmp, table, "t\n");
    testing::internal::CaptureStdout();
    tutorial.setup();
    const std::string out = testing::internal::GetCapturedStdout();

    std::vector<std::string> ids;
    for (auto& t : TTutorial::tipsList) ids.push_back(t->id);
    // A typo in a start condition only keeps the tip from starting.
    EXPECT_EQ(ids, (std::vector<std::string>{"TYPO", "BY-A-MATCH"}));
    auto count = [&](const std::string& s) {
        size_t n = 0;
        for (size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("data/tutorial.dat tip TYPO: unknown condition \"LEVL\""), 1u) << out;
    EXPECT_EQ(count("tip NEVER: unknown erase condition \"CLICK\""), 1u) << out;
    EXPECT_EQ(count("tip NEVER left out"), 1u) << out;
    EXPECT_EQ(count("tip HIDDEN left out: it waits for an OK click but never shows"), 1u) << out;
    EXPECT_EQ(count("tip ON-THE-JIGSAW left out"), 1u) << out;

    // Without an OK button in the layout, a tip closed by a click cannot be.
    TTutorialTip::gui = createGui();
    auto t = tip("T", {}, {"SHOW-ME"}, {"MOUSE"});
    EXPECT_NE(tutorial.refusal(*t), "");
}

TEST_F(TutorialTest, AHostileTableLoadsBoundedWithOneLineEach) {
    bdir = tableFolder(tmp,
                       "tutorial {\n txtFile = \"txt/tips.txt\"\n i = 2000000000\n" +
                           row(1, "id = \"A\"\n screen = \"MAIN-GAME\"\n conds = 99999999999\n actions = 5000000") +
                           "}\n",
                       "t\n");
    testing::internal::CaptureStdout();
    tutorial.setup();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(TTutorial::tipsList.size(), 256u);
    EXPECT_EQ(TTutorial::tipsList[0]->conditions.size(), 64u);
    EXPECT_NE(out.find("2000000000 tips, read 256"), std::string::npos) << out;
    EXPECT_NE(out.find("tip 1: conds = 2147483647, read 64"), std::string::npos) << out;
    EXPECT_NE(out.find("tip 1: actions = 5000000, read 64"), std::string::npos) << out;
}

// The files the tutorial reads are the game's own: its table, the text
// file the table names, the tips' layout and their pictures. Read afresh as
// a new quest begins, one lost since the start (or failing to read) is told
// by name, and the game ends before the new quest begins; the loading's
// read alike. With the tutorial off (noTutorial.txt, or the player's own
// option) none of them is read, and the game goes on.
TEST_F(TutorialTest, ATutorialFileLostAsANewQuestBeginsIsToldAndEndsTheGameUnlessTheTutorialIsOff) {
    const std::string tipPicture = "gfx/gui/tutorial/arrow2.png";
    bdir = tableFolder(tmp,
                       "tutorial {\n txtFile = \"txt/tips.txt\"\n i = 1\n" +
                           row(1, "id = \"A\"\n title = 1\n txt = 2\n screen = \"MAIN-GAME\"\n back = \"normal\"\n"
                                  " img = \"" + tipPicture + "\"") +
                           "}\n",
                       "Hello\nRead me\n");
    tutorial.setup();   // the start, every file there
    ASSERT_EQ(TTutorial::tipsList.size(), 1u);
    ASSERT_TRUE(TTutorial::tipsList[0]->back);

    enum class Off { No, Marker, Player };
    const struct {
        std::string file;
        int fault;   // 0: gone from the disk, else the read's errno
        Off off;
        bool loading = false;   // the loading's read, not a new quest's
    } rows[] = {
        {"data/tutorial.dat", 0, Off::No},
        {"data/tutorial.dat", EIO, Off::No},
        {"txt/eng/tips.txt", 0, Off::No},
        {"gfx/gui/tutorial/tutorial.gui", 0, Off::No},
        {"gfx/gui/tutorial/tutorial.gui", EIO, Off::No},
        {"gfx/gui/tutorial/back-normal.png", 0, Off::No},
        {"gfx/gui/tutorial/back-normal.png", EIO, Off::No},
        {tipPicture, EIO, Off::No},
        {"gfx/gui/tutorial/btn_ok.png", 0, Off::No},
        {"data/tutorial.dat", 0, Off::Marker},
        {"gfx/gui/tutorial/back-normal.png", EIO, Off::Player},
        {"gfx/gui/tutorial/back-normal.png", EIO, Off::No, true},
        {"data/tutorial.dat", 0, Off::Marker, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file + (r.fault ? " failing" : " gone") +
                     (r.off == Off::Marker ? ", noTutorial.txt" : r.off == Off::Player ? ", off for the player" : "") +
                     (r.loading ? ", at the loading" : ""));
        const auto run = [&] {
            ::dup2(2, 1);
            noTutorial = r.off == Off::Marker ? 1 : 0;
            prof().tutorialOn = r.off == Off::Player ? 0 : 1;
            prof().nrLevelu = 5;
            static std::string lost;
            static int fault;
            lost = r.file;
            fault = r.fault;
            const auto hit = [](const std::string& p) {
                return p.size() >= lost.size() && p.compare(p.size() - lost.size(), lost.size(), lost) == 0;
            };
            if (fault != 0) plat::savetest::readFault = [hit](const std::string& p) { return hit(p) ? fault : 0; };
            else plat::savetest::gone = hit;
            if (r.loading) TLoadingScreen::hooks.tutorialSetup();
            else prof().QUEST_startNew();
            std::fprintf(stderr, "\ngoes on at level %d\n", prof().nrLevelu);
            std::_Exit(0);
        };
        if (r.off != Off::No) {
            EXPECT_EXIT(run(), testing::ExitedWithCode(0), r.loading ? "goes on at level 5" : "goes on at level 1");
            continue;
        }
        const std::string name = plat::stripDir(r.file);
        EXPECT_EXIT(run(), testing::ExitedWithCode(255),
                    "Game file [^\n]*" + name + " cannot be read[^\n]*\n.*\\[error\\] The game cannot read one of "
                    "its own files \\(" + name + "\\)");
    }
}
