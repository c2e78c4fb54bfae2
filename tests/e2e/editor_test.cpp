// Runs the level editor as a designer does: opens a quest level through the
// load button and the path prompt, paints cells with real clicks, saves, and
// the saved file then plays in the headless player. A picture of the painted
// board is kept beside the test (e2e_editor_painted.png).
#include "engine/headless_player.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

// After gtest: the X headers define names such as None and Bool.
#include "xwindow.h"

#include <cmath>
#include <cstring>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace e2e;

// The editor centres a loaded 7 x 7 board on (512, 420) in 56 px cells, as it
// does a new one.
int cellX(int c) { return 512 - 7 * 28 + 56 * c; }
int cellY(int r) { return 420 - 7 * 28 + 56 * r; }

// Types a path: letters, digits and the marks paths hold.
bool typePath(pid_t pid, const std::string& text) {
    bool ok = true;
    for (char c : text) {
        KeySym key;
        unsigned state = 0;
        switch (c) {
        case '/': key = XK_slash; break;
        case '.': key = XK_period; break;
        case '-': key = XK_minus; break;
        case '_': key = XK_underscore; state = ShiftMask; break;
        default: {
            const char name[2] = {c, 0};
            key = XStringToKeysym(name);
            if (c >= 'A' && c <= 'Z') state = ShiftMask;
        }
        }
        ok = sendKeyTo(pid, key, state) && ok;
        std::this_thread::sleep_for(40ms);
    }
    return ok;
}

// The text of a level file's group, "" when there is none.
std::string groupOf(const std::string& file, const std::string& group) {
    const size_t at = file.find("\t" + group + " {");
    return at == std::string::npos ? "" : file.substr(at, file.find('}', at) - at);
}

// The rows of a level file's group ("chips", "tiles"): row0 first.
std::vector<std::string> rowsOf(const std::string& file, const std::string& group) {
    std::vector<std::string> rows;
    std::istringstream in(groupOf(file, group));
    for (std::string line; std::getline(in, line);)
        if (const size_t q = line.find('"'); q != std::string::npos && line.find("row") != std::string::npos)
            rows.push_back(line.substr(q + 1, line.rfind('"') - q - 1));
    return rows;
}

class EditorRun : public ::testing::Test {
public:
    fs::path tmp;
    pid_t child = -1;
    // What else the editor's environment holds, set before it starts.
    std::vector<std::pair<std::string, std::string>> extraEnv;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        plat::selectBackend(plat::BackendKind::Headless);
        tmp = fs::temp_directory_path() / ("brindlemoor-e2e-editor-" + std::to_string(::getpid()));
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        beforeStart();
        start();
    }
    virtual void beforeStart() {}
    void start() {
        fs::remove(tmp / "stdout.txt");   // a second start is not judged by the first one's lines
        child = startProgram(BRINDLEMOOR_EDITOR_EXE, BRINDLEMOOR_RUNTIME_DIR, tmp, [this] {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // No desktop dialog: the editor's own path prompt takes the paths.
            setenv("BRINDLEMOOR_NO_DIALOGS", "1", 1);
            for (const auto& [name, value] : extraEnv) setenv(name.c_str(), value.c_str(), 1);
        });
        ASSERT_GE(child, 0);
        waitForLine("Editor ready");
    }
    void TearDown() override {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        fs::remove_all(tmp);
    }
    std::string out() const { return readFile(tmp / "stdout.txt"); }
    // Waits for a line of the editor's standard output, `count` times over.
    void waitForLine(const std::string& line, size_t count = 1) {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (timesIn(out(), line) < count && std::chrono::steady_clock::now() < end) {
            int status;
            ASSERT_NE(::waitpid(child, &status, WNOHANG), child) << "the editor ended\n" << out()
                                                                 << readFile(tmp / "stderr.txt");
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_GE(timesIn(out(), line), count) << "waiting for \"" << line << "\"\n" << out();
    }
    static size_t timesIn(const std::string& text, const std::string& line) {
        size_t n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }
    // Ends the editor by `act` and gives its exit status (-1: it did not end).
    int endBy(const std::function<void()>& act) {
        act();
        int status = -1;
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }
    // One click a frame at least: the editor takes one press of a button
    // per frame, and a busy machine may draw a frame slowly.
    void clickAndWait(int x, int y, unsigned button = Button1) {
        ASSERT_TRUE(clickAt(child, x, y, button));
        std::this_thread::sleep_for(500ms);
    }
    void clickCell(int r, int c, unsigned button = Button1) { clickAndWait(cellX(c), cellY(r), button); }
    // Clicks until the editor has printed `line` once more: a click made
    // while a question was still on screen is the question's, or the second
    // of a double click, and is dropped, so it is given again later.
    void clickUntilLine(int x, int y, const std::string& line) {
        const size_t before = timesIn(out(), line);
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (timesIn(out(), line) == before && std::chrono::steady_clock::now() < end) {
            ASSERT_TRUE(clickAt(child, x, y));
            for (int i = 0; i < 20 && timesIn(out(), line) == before; ++i) std::this_thread::sleep_for(100ms);
        }
        ASSERT_GT(timesIn(out(), line), before) << "clicks never brought \"" << line << "\"\n" << out();
    }
    // A press of a side's + or -, taken before the next: a slow frame may
    // otherwise fold two presses into one.
    void resizeAndWait(int x, int y) {
        const size_t before = timesIn(out(), "Editor: board ");
        ASSERT_TRUE(clickAt(child, x, y));
        waitForLine("Editor: board ", before + 1);
        std::this_thread::sleep_for(100ms);
    }
};

TEST_F(EditorRun, OpensPaintsAndSavesALevelThatPlays) {
    const std::string quest = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/levels/quest/level004.lvl";
    const fs::path saved = tmp / "painted.lvl";

    // Load: the prompt starts in the quest's folder; the name is typed after it.
    ASSERT_TRUE(clickAt(child, 131, 96));
    waitForLine("Editor: path prompt: Select level file to load");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(typePath(child, "level004.lvl"));
    ASSERT_TRUE(sendKeyTo(child, XK_Return));
    waitForLine("Editor: loaded");
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(300ms);

    // Chip kind 3 (the third of the chip picker), painted on three cells.
    clickAndWait(905 + 63, 410);
    clickCell(3, 3);
    clickCell(6, 6);
    clickCell(5, 0);
    // The creator cell (0, 0) emptied by two right clicks (creator, chip),
    // then made a creator again with the creator brush.
    clickCell(0, 0, Button3);
    clickCell(0, 0, Button3);
    clickAndWait(900, 200);
    clickCell(0, 0);
    std::this_thread::sleep_for(500ms);
    const std::string shot = std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_painted.png";
    EXPECT_TRUE(grabWindowOf(child, shot));

    // Save: the prompt's folder is cleared and the new path typed.
    ASSERT_TRUE(clickAt(child, 50, 134));
    waitForLine("Editor: path prompt: Select level file to save");
    if (HasFatalFailure()) return;
    for (int i = 0; i < 200; ++i) sendKeyTo(child, XK_BackSpace);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(typePath(child, saved.string()));
    ASSERT_TRUE(sendKeyTo(child, XK_Return));
    waitForLine("Editor: saved " + saved.string());
    if (HasFatalFailure()) return;
    EXPECT_EQ(endBy([&] { closeWindowOf(child); }), 0) << readFile(tmp / "stderr.txt");

    // The file saved is the file loaded plus the edits: the emptied creator
    // stays empty, the rest of the board as it was.
    const std::string before = readFile(quest), after = readFile(saved);
    std::vector<std::string> chips = rowsOf(before, "chips");
    ASSERT_EQ(chips.size(), 7u);
    auto setToken = [&](int r, int c, const std::string& v) {
        std::istringstream in(chips[size_t(r)]);
        std::vector<std::string> t;
        for (std::string w; in >> w;) t.push_back(w);
        t[size_t(c)] = v;
        std::string row;
        for (const auto& w : t) row += (row.empty() ? "" : " ") + w;
        chips[size_t(r)] = row;
    };
    setToken(3, 3, "3");
    setToken(6, 6, "3");
    setToken(5, 0, "3");
    setToken(0, 0, "0");
    EXPECT_EQ(rowsOf(after, "chips"), chips) << after;
    for (const char* group : {"tiles", "chain", "chipCreators", "frame"})
        EXPECT_EQ(groupOf(after, group), groupOf(before, group)) << group;
    EXPECT_NE(groupOf(before, "chipCreators"), "");

    // The headless player reads the same grid back (the game refills the
    // empty creator) and plays it.
    plat::DirGuard inResources(BRINDLEMOOR_RUNTIME_DIR);   // the kinds' pictures are found from there
    THeadlessPlayer player(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/");
    ASSERT_TRUE(player.bindLevelFile(saved.string()));
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            if (r == 0 && c == 0) continue;
            const auto& t = player.engine().cell(r, c);
            std::istringstream in(chips[size_t(r)]);
            std::string w;
            for (int k = 0; k <= c; ++k) in >> w;
            EXPECT_EQ(t->chip ? std::to_string(t->chip->cd->id) : "0", w) << r << ", " << c;
        }
    EXPECT_TRUE(player.engine().cell(0, 0)->creator);
    int played = 0;
    for (int i = 0; i < 3; ++i) played += player.playMove().played ? 1 : 0;
    EXPECT_EQ(played, 3);
    std::string why;
    EXPECT_TRUE(player.invariantHolds(&why)) << why;
}

// Saves the level through the path prompt as `path`, answering the
// questions on the way: the missing-creators one with Yes, then `replace`
// (when the file exists) with y or n.
void saveAs(EditorRun& run, pid_t child, const fs::path& path, bool creators, char replace = 0);
// Types `path` into the load button's prompt, its folder cleared first, and
// accepts it.
void loadByPrompt(EditorRun& run, pid_t child, const fs::path& path);
// Save pressed, the creators' question said yes to when asked, and the path
// typed into the prompt and sent.
void typeSavePath(EditorRun& run, pid_t child, const fs::path& path, bool creators);

// A 16 x 12 board, shrunk to show whole between the left button panel and
// the right pickers; presses on them (buttons, pickers, headings and the gaps
// between) press and pick only: the board stays unpainted. Then the saved
// file shows it.
TEST_F(EditorRun, PanelsOverABigBoardPaintNothingBeneath) {
    for (int i = 0; i < 6; ++i) resizeAndWait(112, 364);   // Right column +
    resizeAndWait(112, 292);                               // Bottom row +
    resizeAndWait(112, 292);
    if (HasFatalFailure()) return;
    const std::pair<int, int> presses[] = {
        // left panel: Right column + and - (the board grows and shrinks back),
        // Bottom row + and -, match type, time, headings, the panel's card
        {112, 364}, {154, 364}, {112, 292}, {154, 292}, {90, 430}, {148, 572}, {32, 572}, {20, 700}, {100, 740},
        {30, 250}, {180, 400},
        // right column: pickers, headings, hints and the gaps between
        {905, 410}, {968, 441}, {900, 60}, {942, 102}, {900, 250}, {942, 292}, {900, 200}, {830, 480},
        {850, 330}, {870, 600}, {990, 700}, {960, 150}};
    // A chip brush first (chip kind 3), and again after each press, which
    // may have picked another brush.
    const std::pair<int, int> sides[] = {{112, 364}, {154, 364}, {112, 292}, {154, 292}};
    for (const auto& [x, y] : presses) {
        clickAndWait(905 + 63, 410);
        if (std::find(std::begin(sides), std::end(sides), std::pair{x, y}) != std::end(sides)) resizeAndWait(x, y);
        else clickAndWait(x, y);
        if (HasFatalFailure()) return;
        clickAndWait(x, y, Button3);
    }
    // A cell in the open still paints.
    clickAndWait(905 + 63, 410);
    clickAndWait(512, 470);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_panels.png"));

    const fs::path saved = tmp / "big.lvl";
    saveAs(*this, child, saved, false);
    if (HasFatalFailure()) return;
    const std::string file = readFile(saved);
    const auto chips = rowsOf(file, "chips"), tiles = rowsOf(file, "tiles");
    ASSERT_EQ(chips.size(), 12u) << file;
    // One chip only, the one painted in the open; every floor cell as it was.
    std::string all;
    for (int r = 0; r < 12; ++r) {
        all += chips[size_t(r)] + " ";
        EXPECT_EQ(tiles[size_t(r)], "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1") << r;
    }
    EXPECT_EQ(std::count(all.begin(), all.end(), '0'), 16 * 12 - 1) << file;
    EXPECT_EQ(std::count(all.begin(), all.end(), '3'), 1) << file;
    EXPECT_EQ(groupOf(file, "chipCreators").find("cc1"), std::string::npos) << file;
}

// The count a line will reach once it is printed again.
size_t nextOf(EditorRun& run, const std::string& line) { return EditorRun::timesIn(run.out(), line) + 1; }

// Once the path prompt titled `title` is up for the `at`-th time: its
// folder cleared, `path` typed and accepted.
void typeIntoPrompt(EditorRun& run, pid_t child, const std::string& title, const fs::path& path, size_t at) {
    run.waitForLine("Editor: path prompt: " + title, at);
    if (::testing::Test::HasFatalFailure()) return;
    for (int i = 0; i < 200; ++i) sendKeyTo(child, XK_BackSpace);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(typePath(child, path.string()));
    ASSERT_TRUE(sendKeyTo(child, XK_Return));
}

// Each line is waited for as this save prints it: an earlier save printed
// the same lines, and keys sent before their box opens are lost.
void typeSavePath(EditorRun& run, pid_t child, const fs::path& path, bool creators) {
    const std::string noCreators = "Editor: question: Nie ma chip-creatorow";
    const size_t noCreatorsAt = nextOf(run, noCreators);
    const size_t promptAt = nextOf(run, "Editor: path prompt: Select level file to save");
    ASSERT_TRUE(clickAt(child, 50, 134));
    if (!creators) {
        run.waitForLine(noCreators, noCreatorsAt);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(sendKeyTo(child, XK_y));
    }
    typeIntoPrompt(run, child, "Select level file to save", path, promptAt);
}

void saveAs(EditorRun& run, pid_t child, const fs::path& path, bool creators, char replace) {
    const std::string question = "Editor: question: Replace " + path.string();
    const std::string done = replace == 'n' ? "Editor: not saved, kept " + path.string() : "Editor: saved " + path.string();
    const size_t questionAt = nextOf(run, question), doneAt = nextOf(run, done);
    // What comes next is made once the boxes are off the screen, as a hand would.
    const size_t promptGone = nextOf(run, "Editor: path prompt closed"), askGone = nextOf(run, "Editor: question closed");
    typeSavePath(run, child, path, creators);
    if (::testing::Test::HasFatalFailure()) return;
    if (replace) {
        run.waitForLine(question, questionAt);
        if (::testing::Test::HasFatalFailure()) return;
        std::this_thread::sleep_for(500ms);
        EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_replace.png"));
        ASSERT_TRUE(sendKeyTo(child, replace == 'y' ? XK_y : XK_n));
    }
    run.waitForLine(done, doneAt);
    run.waitForLine("Editor: path prompt closed", promptGone);
    if (replace) run.waitForLine("Editor: question closed", askGone);
}

void loadByPrompt(EditorRun& run, pid_t child, const fs::path& path) {
    const size_t at = nextOf(run, "Editor: path prompt: Select level file to load");
    ASSERT_TRUE(clickAt(child, 131, 96));
    typeIntoPrompt(run, child, "Select level file to load", path, at);
}

// The typed path asks before replacing a file; No keeps it, Yes replaces it.
// A name that differs from a file's in letter case alone is a new file: no
// question, and the file beside it is kept.
TEST_F(EditorRun, ThePromptAsksBeforeReplacing) {
    const fs::path there = tmp / "there.lvl", namesake = tmp / "case-test.lvl";
    { std::ofstream(there) << "old"; }
    { std::ofstream(namesake) << "old"; }
    saveAs(*this, child, tmp / "Case-Test.lvl", false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(timesIn(out(), "Editor: question: Replace"), 0u) << out();
    EXPECT_EQ(readFile(namesake), "old");
    EXPECT_NE(readFile(tmp / "Case-Test.lvl").find("dims"), std::string::npos);
    std::this_thread::sleep_for(300ms);
    saveAs(*this, child, there, false, 'n');
    if (HasFatalFailure()) return;
    EXPECT_EQ(readFile(there), "old");
    std::this_thread::sleep_for(300ms);
    saveAs(*this, child, there, false, 'y');
    if (HasFatalFailure()) return;
    EXPECT_NE(readFile(there).find("dims"), std::string::npos);
}

// A new level saved as it is, every cell a plain floor: the file is written,
// and the panel says the quest will not play it and what would make it
// playable. Picture kept beside the test: e2e_editor_nothing_to_win.png.
TEST_F(EditorRun, ANewLevelSavedAsItIsIsSavedAndToldTheQuestWillNotPlayIt) {
    const fs::path plain = tmp / "plain.lvl";
    saveAs(*this, child, plain, false);
    if (HasFatalFailure()) return;
    waitForLine("Editor: saved " + plain.string() +
                ": the quest will not play it: nothing to win - paint a floor to break or add a jigsaw piece");
    if (HasFatalFailure()) return;
    EXPECT_NE(readFile(plain).find("dims = 10, 10"), std::string::npos) << readFile(plain);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_nothing_to_win.png"));
    EXPECT_EQ(endBy([&] { closeWindowOf(child); }), 0) << readFile(tmp / "stderr.txt");
}

// A file that cannot be read (/proc/self/mem: a plain file whose start no one
// can read, root included) and a folder are refused with their reason on the
// panel; the editor runs on. Then an edit is guarded: closing the window asks,
// No keeps the editor, Yes ends it.
TEST_F(EditorRun, AnUnreadableFileLeavesTheEditorRunning) {
    for (const std::string& path : {std::string("/proc/self/mem"), std::string()}) {
        // This turn's prompt, not the last turn's: keys sent before it opens are lost.
        const std::string prompt = "Editor: path prompt: Select level file to load";
        const size_t promptAt = timesIn(out(), prompt) + 1;
        ASSERT_TRUE(clickAt(child, 131, 96));
        waitForLine(prompt, promptAt);
        if (HasFatalFailure()) return;
        if (!path.empty()) {
            for (int i = 0; i < 200; ++i) sendKeyTo(child, XK_BackSpace);
            std::this_thread::sleep_for(300ms);
            ASSERT_TRUE(typePath(child, path));
            std::this_thread::sleep_for(500ms);
            EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_prompt.png"));
        }
        ASSERT_TRUE(sendKeyTo(child, XK_Return));   // empty: the prompt's own folder
        waitForLine(path.empty() ? ": is a folder" : "Editor: not loaded /proc/self/mem: cannot be read");
        if (HasFatalFailure()) return;
        std::this_thread::sleep_for(1s);
        int status;
        ASSERT_NE(::waitpid(child, &status, WNOHANG), child) << readFile(tmp / "stderr.txt");
        const char* shot = path.empty() ? "/e2e_editor_folder.png" : "/e2e_editor_unreadable.png";
        EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + shot));
    }
    clickAndWait(905, 410);   // chip kind 1 picked: the level's list changes
    ASSERT_TRUE(closeWindowOf(child));
    waitForLine("Editor: question: The level has unsaved changes. Quit without saving?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendKeyTo(child, XK_n));
    std::this_thread::sleep_for(1s);
    int status;
    ASSERT_NE(::waitpid(child, &status, WNOHANG), child);
    EXPECT_EQ(endBy([&] {
                  closeWindowOf(child);
                  std::this_thread::sleep_for(1s);
                  sendKeyTo(child, XK_y);
              }),
              0);
}

// Enter, from the main keys or the keypad, answers no question that drops
// work: the quit question stays up. N keeps the editor; Y ends it.
TEST_F(EditorRun, EnterDoesNotAnswerTheQuitQuestion) {
    clickAndWait(905, 410);   // chip kind 1 picked: the level's list changes
    ASSERT_TRUE(sendKeyTo(child, XK_Escape));
    waitForLine("Editor: question: The level has unsaved changes. Quit without saving?");
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(300ms);
    for (KeySym enter : {XK_Return, XK_KP_Enter, XK_Return}) {
        ASSERT_TRUE(sendKeyTo(child, enter));
        std::this_thread::sleep_for(700ms);
        int status;
        ASSERT_NE(::waitpid(child, &status, WNOHANG), child) << "Enter quit the editor";
    }
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_quit_question.png"));
    ASSERT_TRUE(sendKeyTo(child, XK_n));
    std::this_thread::sleep_for(1s);
    int status;
    ASSERT_NE(::waitpid(child, &status, WNOHANG), child);
    // Only one question was asked: the box took the Enters.
    EXPECT_EQ(timesIn(out(), "Editor: question:"), 1u) << out();
    EXPECT_EQ(endBy([&] {
                  sendKeyTo(child, XK_Escape);
                  waitForLine("Editor: question: The level has unsaved changes. Quit without saving?", 2);
                  std::this_thread::sleep_for(300ms);
                  sendKeyTo(child, XK_y);
              }),
              0);
}

// Where the editor shows a board grown from its new 10 x 10 level (centred
// on (512, 420) in 56 px cells): whole between the left card (x < 190) and
// the pickers (x >= 812), the frame a quarter cell round the cells, shrunk
// when too big, and moved in as little as it takes.
struct BoardSpot {
    double scale = 1, x = 0, y = 0;
    int cellX(int cols, int c) const { return int(std::lround((512 - 28.0 * cols + 56.0 * c) * scale + x)); }
    int cellY(int rows, int r) const { return int(std::lround((420 - 28.0 * rows + 56.0 * r) * scale + y)); }
};
BoardSpot boardSpot(int cols, int rows) {
    const double left = 512 - 28.0 * cols - 42, right = 512 + 28.0 * cols - 56 + 42;
    const double top = 420 - 28.0 * rows - 42, bottom = 420 + 28.0 * rows - 56 + 42;
    BoardSpot v;
    v.scale = std::min({1.0, 622 / (right - left), 768 / (bottom - top)});
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double hw = (right - left) * v.scale / 2, hh = (bottom - top) * v.scale / 2;
    v.x = std::clamp(cx, 190 + hw, 812 - hw) - cx * v.scale;
    v.y = std::clamp(cy, hh, 768 - hh) - cy * v.scale;
    return v;
}

// The largest board, 32 x 32, shows whole between the panels. Presses on the
// panels' labels, headings, hints, gaps and edges over it, with a gold floor
// brush, left and right, paint nothing; every cell of its edges and its
// diagonal paints where it shows. The saved file holds just those.
TEST_F(EditorRun, TheLargestBoardShowsWholeAndPanelsOverItPaintNothing) {
    for (int i = 0; i < 22; ++i) resizeAndWait(112, 364);   // Right column +
    for (int i = 0; i < 22; ++i) resizeAndWait(112, 292);   // Bottom row +
    if (HasFatalFailure()) return;
    ASSERT_NE(out().find("Editor: board 32 x 32"), std::string::npos);
    const std::pair<int, int> presses[] = {
        // the left card: headings, labels, hints, key text, gaps, edges
        {12, 60}, {30, 250}, {100, 240}, {60, 320}, {90, 395}, {70, 560}, {100, 690}, {100, 740}, {5, 500},
        {186, 150}, {189, 400}, {150, 20},
        // the pickers' column: headings, hints, gaps and its edge
        {812, 300}, {815, 60}, {830, 220}, {850, 520}, {870, 600}, {990, 700}, {960, 150}, {1020, 760}};
    const int gold = 984;   // the third floor kind, at (984, 60)
    for (const auto& [x, y] : presses) {
        clickAndWait(gold, 60);
        clickAndWait(x, y);
        clickAndWait(x, y, Button3);
        if (HasFatalFailure()) return;
    }
    // Chip kind 3 on every edge cell and on the diagonal.
    const BoardSpot v = boardSpot(32, 32);
    ASSERT_LT(v.scale, 0.4);
    clickAndWait(905 + 63, 410);
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < 32; ++i) {
        cells.push_back({0, i});
        cells.push_back({31, i});
        if (i > 0 && i < 31) {
            cells.push_back({i, 0});
            cells.push_back({i, 31});
            if (i != 0 && i != 31) cells.push_back({i, i});
        }
    }
    // Each paint's line is printed once its frame is shown.
    for (const auto& [r, c] : cells) {
        ASSERT_TRUE(clickAt(child, v.cellX(32, c), v.cellY(32, r)));
        waitForLine("Editor: painted row " + std::to_string(r) + " column " + std::to_string(c) + "\n");
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_largest.png"));

    const fs::path saved = tmp / "largest.lvl";
    saveAs(*this, child, saved, false);
    if (HasFatalFailure()) return;
    const std::string file = readFile(saved);
    const auto chips = rowsOf(file, "chips"), tiles = rowsOf(file, "tiles");
    ASSERT_EQ(chips.size(), 32u) << file;
    ASSERT_EQ(tiles.size(), 32u) << file;
    for (int r = 0; r < 32; ++r) {
        std::istringstream inChips(chips[size_t(r)]), inTiles(tiles[size_t(r)]);
        for (int c = 0; c < 32; ++c) {
            std::string chip, floor;
            inChips >> chip;
            inTiles >> floor;
            const bool want = r == 0 || r == 31 || c == 0 || c == 31 || r == c;
            EXPECT_EQ(chip, want ? "3" : "0") << r << ", " << c;
            EXPECT_EQ(floor, "1") << r << ", " << c;
        }
    }
    EXPECT_EQ(groupOf(file, "chipCreators").find("cc1"), std::string::npos) << file;
}

// Clicks quicker than any frame, each a press and a release sent at once
// with no pause between the clicks: every one paints the cell it was made
// on, none lands on another's cell, and the saved file holds just those.
TEST_F(EditorRun, ClicksFasterThanFramesEachPaintTheirOwnCell) {
    const BoardSpot v = boardSpot(10, 10);
    clickAndWait(905 + 63, 410);   // chip kind 3
    if (HasFatalFailure()) return;
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < 10; ++i) cells.push_back({i, (i * 3) % 10});
    for (int i = 0; i < 10; ++i) cells.push_back({9 - i, i});
    const size_t before = timesIn(out(), "Editor: painted ");
    ASSERT_TRUE(sendToShownWindows(child, [&](Display* d, Window w) {
        for (const auto& [r, c] : cells) sendClick(d, w, v.cellX(10, c), v.cellY(10, r), Button1, false);
        XFlush(d);
    }));
    waitForLine("Editor: painted ", before + cells.size());
    if (HasFatalFailure()) return;
    for (const auto& [r, c] : cells)
        EXPECT_EQ(timesIn(out(), "Editor: painted row " + std::to_string(r) + " column " + std::to_string(c) + "\n"),
                  size_t(std::count(cells.begin(), cells.end(), std::pair{r, c})))
            << r << ", " << c;

    const fs::path saved = tmp / "quick.lvl";
    saveAs(*this, child, saved, false);
    if (HasFatalFailure()) return;
    const auto chips = rowsOf(readFile(saved), "chips");
    ASSERT_EQ(chips.size(), 10u);
    for (int r = 0; r < 10; ++r) {
        std::istringstream in(chips[size_t(r)]);
        for (int c = 0; c < 10; ++c) {
            std::string chip;
            in >> chip;
            const bool want = std::find(cells.begin(), cells.end(), std::pair{r, c}) != cells.end();
            EXPECT_EQ(chip, want ? "3" : "0") << r << ", " << c;
        }
    }
}

// A hole painted over a chip, a creator and a double chain takes them all:
// the file saved holds nothing there, the editor reads it back the same
// (saved again, the very bytes), and in play nothing comes onto the hole.
TEST_F(EditorRun, AHolePaintedOverEveryLayerHoldsNothing) {
    const BoardSpot v = boardSpot(10, 10);
    const auto onCell = [&](int r, int c, unsigned button = Button1) {
        clickAndWait(v.cellX(10, c), v.cellY(10, r), button);
    };
    clickAndWait(905 + 63, 410);   // chip kind 3
    onCell(2, 3);
    onCell(3, 3);
    clickAndWait(900, 200);        // the creator brush
    onCell(0, 3);
    onCell(2, 3);
    clickAndWait(984, 200);        // the double chain
    onCell(2, 3);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_layers.png"));
    clickAndWait(900, 60);         // the hole
    onCell(2, 3);
    // Brushes on the hole leave it a hole.
    clickAndWait(900, 200);
    onCell(2, 3);
    clickAndWait(942, 200);
    onCell(2, 3);
    clickAndWait(905, 410);        // chip kind 1
    onCell(2, 3);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_hole.png"));

    const fs::path first = tmp / "hole.lvl", again = tmp / "hole-again.lvl";
    saveAs(*this, child, first, true);
    if (HasFatalFailure()) return;
    const std::string file = readFile(first);
    const auto cellOf = [&](const std::string& group, int r, int c) {
        std::istringstream in(rowsOf(file, group).at(size_t(r)));
        std::string w;
        for (int k = 0; k <= c; ++k) in >> w;
        return w;
    };
    EXPECT_EQ(cellOf("tiles", 2, 3), "0") << file;
    EXPECT_EQ(cellOf("chips", 2, 3), "0") << file;
    EXPECT_EQ(cellOf("chain", 2, 3), "0") << file;
    EXPECT_EQ(cellOf("chips", 3, 3), "3") << file;
    const std::string creators = groupOf(file, "chipCreators");
    EXPECT_NE(creators.find("i = 1\n"), std::string::npos) << file;
    EXPECT_NE(creators.find("cc1 = 0, 3\n"), std::string::npos) << file;

    // Loaded back through the load button and the path prompt.
    loadByPrompt(*this, child, first);
    if (HasFatalFailure()) return;
    waitForLine("Editor: loaded " + first.string());
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_hole_reloaded.png"));
    saveAs(*this, child, again, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(readFile(again), file);

    plat::DirGuard inResources(BRINDLEMOOR_RUNTIME_DIR);
    THeadlessPlayer player(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/");
    ASSERT_TRUE(player.bindLevelFile(first.string()));
    const auto& hole = player.engine().cell(2, 3);
    for (int i = 0; i < 200; ++i) player.frame();
    EXPECT_FALSE(hole->chip);
    EXPECT_EQ(hole->creator, 0);
    EXPECT_EQ(hole->chain, 0);
    std::string why;
    EXPECT_TRUE(player.invariantHolds(&why)) << why;
}

// R over chips painted by hand asks first. Enter and keypad Enter leave the
// question up and the board as it was; N keeps the chips, and the file then
// saved holds them alone. Ctrl+R asks again, and Y fills the board. A level
// loaded from its file, with a chip of a kind unknown here, says so on the
// panel, and R asks before replacing its chips.
TEST_F(EditorRun, RandomChipsAskBeforeReplacingChipsPaintedByHand) {
    const BoardSpot v = boardSpot(10, 10);
    clickAndWait(905 + 63, 410);   // chip kind 3: the brush, and the level's one kind
    clickAndWait(v.cellX(10, 2), v.cellY(10, 3));
    clickAndWait(v.cellX(10, 7), v.cellY(10, 5));
    const std::string question = "Editor: question: Random chips replace the chips painted or loaded.";
    ASSERT_TRUE(sendKeyTo(child, XK_r));
    waitForLine(question);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(300ms);
    for (KeySym enter : {XK_Return, XK_KP_Enter}) {
        ASSERT_TRUE(sendKeyTo(child, enter));
        std::this_thread::sleep_for(700ms);
    }
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_random_question.png"));
    EXPECT_EQ(timesIn(out(), "Editor: answer:"), 0u) << out();
    ASSERT_TRUE(sendKeyTo(child, XK_n));
    waitForLine("Editor: answer: no");
    if (HasFatalFailure()) return;
    EXPECT_EQ(timesIn(out(), "Editor: random chips"), 0u) << out();

    auto chipRows = [&](const fs::path& saved) {
        std::string all;
        for (const auto& row : rowsOf(readFile(saved), "chips")) all += row + "\n";
        return all;
    };
    const fs::path kept = tmp / "kept.lvl", filled = tmp / "filled.lvl";
    saveAs(*this, child, kept, false);
    if (HasFatalFailure()) return;
    std::string want;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) want += std::string(c ? " " : "") + ((r == 3 && c == 2) || (r == 5 && c == 7) ? "3" : "0");
        want += "\n";
    }
    EXPECT_EQ(chipRows(kept), want);

    ASSERT_TRUE(sendKeyTo(child, XK_r, ControlMask));
    waitForLine(question, 2);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(sendKeyTo(child, XK_y));
    waitForLine("Editor: random chips");
    if (HasFatalFailure()) return;
    saveAs(*this, child, filled, false);
    if (HasFatalFailure()) return;
    for (char& ch : want)
        if (ch == '0') ch = '3';
    EXPECT_EQ(chipRows(filled), want);

    const fs::path odd = tmp / "odd.lvl";
    std::ofstream(odd) << "level {\n\tdata {\n\t\tdims = 3, 3\n\t\tmatchType = \"SWAP\"\n\t\tsaPuzzle = \"1\"\n"
                          "\t\tavailableChips = "
                          "\"1 2\"\n\t}\n\ttiles {\n\t\trow0 = \"1 1 1\"\n\t\trow1 = \"1 1 1\"\n\t\trow2 = \"1 1 "
                          "1\"\n\t}\n\tchips {\n\t\trow0 = \"1 2 1\"\n\t\trow1 = \"2 42 2\"\n\t\trow2 = \"1 2 "
                          "1\"\n\t}\n\tchain {\n\t\trow0 = \"0 0 0\"\n\t\trow1 = \"0 0 0\"\n\t\trow2 = \"0 0 "
                          "0\"\n\t}\n\tchipCreators {\n\t\ti = 1\n\t\tcc1 = 0, 0\n\t}\n}\n";
    loadByPrompt(*this, child, odd);
    if (HasFatalFailure()) return;
    waitForLine("Editor: loaded " + odd.string() + ": chip kind 42 unknown here, kept as it is (1 cell, shown empty); "
                "jigsaw flag set without a puzzle chip, kept");
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(grabWindowOf(child, std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_editor_unknown_kind.png"));
    ASSERT_TRUE(sendKeyTo(child, XK_r));
    waitForLine(question, 3);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(sendKeyTo(child, XK_n));
    waitForLine("Editor: answer: no", 2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(timesIn(out(), "Editor: random chips"), 1u) << out();
}

// R, then Y, both made before the question showed (sent while the editor
// is stopped): Y never answers it. N, typed once it shows, does.
TEST_F(EditorRun, AKeyMadeBeforeTheQuestionShowedNeverAnswersIt) {
    const BoardSpot v = boardSpot(10, 10);
    clickAndWait(905 + 63, 410);   // chip kind 3: the brush, and the level's one kind
    clickAndWait(v.cellX(10, 2), v.cellY(10, 3));
    ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) {
        sendKey(d, w, XK_r);
        sendKey(d, w, XK_y);
    }));
    waitForLine("Editor: question: Random chips replace the chips painted or loaded.");
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(sendKeyTo(child, XK_n));
    waitForLine("Editor: answer:");
    if (HasFatalFailure()) return;
    EXPECT_EQ(timesIn(out(), "Editor: answer: no"), 1u) << out();
    EXPECT_EQ(timesIn(out(), "Editor: random chips"), 0u) << out();
}

// Presses and releases sent while the editor is stopped between frames, all
// read at once when it goes on. On a question, a press on No let go over Yes
// answers nothing: the editor neither quits nor writes over the file kept;
// the answer is the key typed after. A double click on No answers once, and
// its second click paints nothing on the cell beneath the button.
TEST_F(EditorRun, QuestionsAnswerOnlyWhereTheirPressWasLetGo) {
    const BoardSpot v = boardSpot(10, 10);
    int underR = -1, underC = -1;   // the cell beneath No (760, 424)
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if (std::abs(v.cellX(10, c) - 760) < 28 && std::abs(v.cellY(10, r) - 424) < 28) underR = r, underC = c;
    ASSERT_GE(underR, 0);
    const auto noMovedOntoYes = [](Display* d, Window w) {
        sendButton(d, w, 760, 424, Button1, true);
        sendButton(d, w, 620, 424, Button1, false);
    };
    clickAndWait(905, 410);   // chip kind 1 picked: the brush, and unsaved work

    // Replace: the file kept.
    const fs::path kept = tmp / "kept.lvl";
    { std::ofstream(kept) << "old"; }
    typeSavePath(*this, child, kept, false);
    if (HasFatalFailure()) return;
    waitForLine("Editor: question: Replace " + kept.string());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, noMovedOntoYes));
    ASSERT_TRUE(sendKeyTo(child, XK_n));
    waitForLine("Editor: not saved, kept " + kept.string());
    if (HasFatalFailure()) return;
    EXPECT_EQ(readFile(kept), "old");

    // Quit: the editor runs on.
    const std::string quit = "Editor: question: The level has unsaved changes. Quit without saving?";
    ASSERT_TRUE(sendKeyTo(child, XK_Escape));
    waitForLine(quit);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, noMovedOntoYes));
    ASSERT_TRUE(sendKeyTo(child, XK_n));
    waitForLine("Editor: answer: no", 2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(timesIn(out(), "Editor: answer: yes"), 1u) << out();   // the creators' question only

    // A double click on No.
    ASSERT_TRUE(sendKeyTo(child, XK_Escape));
    waitForLine(quit, 2);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) {
        sendClick(d, w, 760, 424, Button1, false);
        sendClick(d, w, 763, 426, Button1, false);
    }));
    waitForLine("Editor: answer: no", 3);
    if (HasFatalFailure()) return;
    // A click made on the editor's next frames paints: its line comes after
    // any the double click could have caused.
    clickUntilLine(v.cellX(10, 0), v.cellY(10, 0), "Editor: painted row 0 column 0");
    if (HasFatalFailure()) return;
    EXPECT_EQ(timesIn(out(), "Editor: painted row " + std::to_string(underR) + " column " + std::to_string(underC)),
              0u)
        << out();
    EXPECT_EQ(timesIn(out(), "Editor: question:"), 4u) << out();
}

// N, then a click on Yes, then Escape again, all made while the quit
// question's frame is on screen and read at once: N answers, the click
// answers nothing more, and the second Escape does not reach the editor,
// which neither quits nor asks again.
TEST_F(EditorRun, NThenAClickOnYesAnswersNo) {
    clickAndWait(905, 410);   // chip kind 1 picked: the brush, and unsaved work
    const std::string quit = "Editor: question: The level has unsaved changes. Quit without saving?";
    ASSERT_TRUE(sendKeyTo(child, XK_Escape));
    waitForLine(quit);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendWhileStopped(child, [](Display* d, Window w) {
        sendKey(d, w, XK_n);
        sendClick(d, w, 620, 424, Button1, false);
        sendKey(d, w, XK_Escape);
    }));
    waitForLine("Editor: answer: no");
    if (HasFatalFailure()) return;
    // A click on the editor's next frames paints: its line comes after any
    // the keys and the click could have caused.
    const BoardSpot v = boardSpot(10, 10);
    clickUntilLine(v.cellX(10, 0), v.cellY(10, 0), "Editor: painted row 0 column 0");
    if (HasFatalFailure()) return;
    EXPECT_EQ(timesIn(out(), "Editor: answer: yes"), 0u) << out();
    EXPECT_EQ(timesIn(out(), quit), 1u) << out();
}

// A click on No, then, as soon as the question has gone, a click on a cell
// far from No, well within a double click's time: the cell is painted (only a
// second press made where the first was is a double click's).
TEST_F(EditorRun, ACellClickedSoonAfterNoPaints) {
    const BoardSpot v = boardSpot(10, 10);
    clickAndWait(905 + 63, 410);   // chip kind 3: the brush
    clickAndWait(v.cellX(10, 2), v.cellY(10, 3));   // painted by hand: R asks first
    ASSERT_TRUE(sendKeyTo(child, XK_r));
    waitForLine("Editor: question: Random chips replace the chips painted or loaded.");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clickAt(child, 760, 424));   // No
    waitForLine("Editor: question closed");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clickAt(child, v.cellX(10, 1), v.cellY(10, 8)));
    waitForLine("Editor: painted row 8 column 1");
    if (HasFatalFailure()) return;
    EXPECT_EQ(timesIn(out(), "Editor: answer: no"), 1u) << out();
    EXPECT_EQ(timesIn(out(), "Editor: random chips"), 0u) << out();
}

// A logout or kill ends the editor at once, with status 0, like the game.
TEST_F(EditorRun, ASignalEndsTheEditorWithStatusZero) {
    EXPECT_EQ(endBy([&] { ::kill(child, SIGTERM); }), 0);
}

// The editor with the desktop's file dialogs let through, and zenity a
// stand-in on PATH that notes its pid and then waits, as a dialog nobody
// answers does.
class EditorDialogRun : public EditorRun {
public:
    void beforeStart() override {
        adoptOrphans();
        fs::create_directories(tmp / "bin");
        const fs::path zenity = tmp / "bin" / "zenity", pid = tmp / "dialog.pid";
        std::ofstream(zenity) << "#!/bin/sh\necho $$ > '" << pid.string() << ".new' && mv '" << pid.string()
                              << ".new' '" << pid.string() << "'\nexec sleep 1000\n";
        fs::permissions(zenity, fs::perms::owner_all);
        extraEnv = {{"BRINDLEMOOR_NO_DIALOGS", "0"},
                    {"PATH", (tmp / "bin").string() + ":" + std::getenv("PATH")}};
    }
    void TearDown() override {
        EditorRun::TearDown();
        if (dialog > 0) noneLeft(dialog);   // kills one left behind
    }
    // Load pressed, and the dialog's pid once it is up (-1: it never came).
    pid_t dialog = -1;
    pid_t openLoadDialog() {
        fs::remove(tmp / "dialog.pid");
        dialog = -1;
        if (!clickAt(child, 131, 96)) return -1;
        for (const auto end = std::chrono::steady_clock::now() + 60s; dialog < 0 && std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(100ms))
            if (fs::exists(tmp / "dialog.pid")) dialog = pid_t(std::stol(readFile(tmp / "dialog.pid")));
        return dialog;
    }
};

// With the Load dialog up, a logout or kill ends the editor at once, with
// status 0, and the dialog with it; killed outright, the editor leaves no
// dialog running either.
TEST_F(EditorDialogRun, ASignalOrAKillUnderTheLoadDialogLeavesNoProcess) {
    for (int sig : {SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(sig));
        if (child < 0) start();
        if (HasFatalFailure()) return;
        ASSERT_GT(openLoadDialog(), 0) << "no dialog came\n" << out();
        const pid_t editor = child;
        ::kill(child, sig);
        int status = -1;
        ASSERT_TRUE(endedWithin(child, status, 30s)) << "still running (waiting on the dialog?)\n" << out();
        child = -1;
        if (sig == SIGKILL) EXPECT_TRUE(WIFSIGNALED(status));
        else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(noneLeft(dialog)) << "the dialog outlived the editor";
        dialog = -1;
        EXPECT_TRUE(noneLeft(-editor));
    }
}

// The close box under the Load dialog ends the dialog and acts as on any
// frame: a clean level ends the editor with status 0, unsaved work is asked
// about first, with the dialog gone.
TEST_F(EditorDialogRun, TheCloseBoxUnderTheLoadDialogEndsItAndActsAtOnce) {
    ASSERT_GT(openLoadDialog(), 0) << "no dialog came\n" << out();
    EXPECT_EQ(endBy([&] { closeWindowOf(child); }), 0) << "still running (waiting on the dialog?)\n" << out();
    EXPECT_TRUE(noneLeft(dialog)) << "the dialog outlived the editor";
    dialog = -1;

    start();
    if (HasFatalFailure()) return;
    clickAndWait(905, 410);   // chip kind 1 picked: unsaved work
    ASSERT_GT(openLoadDialog(), 0) << "no dialog came\n" << out();
    ASSERT_TRUE(closeWindowOf(child));
    waitForLine("Editor: question: The level has unsaved changes. Quit without saving?");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(noneLeft(dialog)) << "the dialog is still up under the question";
    dialog = -1;
    EXPECT_EQ(endBy([&] { sendKeyTo(child, XK_y); }), 0);
}

}  // namespace
