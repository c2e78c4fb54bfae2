// The options file and the options overlay.
#include "app_fixture.h"

#include "app/control.h"
#include "app/options.h"
#include "core/zcm.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "sound/globalsnd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

class OptionsTest : public ShellTest {
protected:
    std::vector<TModeRequest> asked;
    bool refuseFullScreen = false;

    void SetUp() override {
        ShellTest::SetUp();
        options = TOptions();
        TOptions::links = TOptions::Links{};
        TOptions::cursorAvailable = true;
        _START_DESCTOP_WIDTH = 1920;
        _START_DESCTOP_HEIGHT = 1080;
        aspectGraphicsOpener() = [this](int w, int h, int depth, int hz) {
            asked.push_back({w, h, depth});
            if (refuseFullScreen && depth != 0) return false;
            return plat::graphics(w, h, depth, hz);
        };
    }
    void TearDown() override {
        options = TOptions();
        TOptions::links = TOptions::Links{};
        Control::screens = TFlowScreens{};
        ShellTest::TearDown();
    }
    std::string fileText() {
        std::ifstream in(options.optionsPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeFile(const std::string& text) { std::ofstream(options.optionsPath()) << text; }
    static std::string readBak(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void click(const std::string& id) {
        options.Gui->_clicked = id;
        options._handleButtons();
    }
    bool shown(const char* id) {
        auto w = options.Gui->getItem(id);
        return w && w->_v == 1 && w->_a == 1;
    }
};

TEST_F(OptionsTest, FirstRunWritesTheDefaultsInOrderAndReadsThemBack) {
    options.loadOptions();
    const std::string text = fileText();
    const char* keys[] = {"fullScreen", "wideScreen", "customCursor", "musicVolume", "soundVolume"};
    size_t at = 0;
    for (const char* k : keys) {
        const size_t pos = text.find(k);
        ASSERT_NE(pos, std::string::npos) << k;
        EXPECT_GT(pos, at) << k;
        at = pos;
    }
    EXPECT_EQ(options.fullScreen, 1);
    EXPECT_EQ(options.wideScreen, 0);
    EXPECT_EQ(options.customCursor, 0);
    EXPECT_EQ(options.musicVol, 0.3f);
    EXPECT_EQ(options.soundVol, 0.5f);
    auto doc = loadZCMFile(options.optionsPath());
    EXPECT_EQ(doc->getFloat("settings::fullScreen", 0), 1.0f);
    EXPECT_EQ(doc->getFloat("settings::soundVolume", 0), 0.5f);
}

TEST_F(OptionsTest, ValuesReadFromTheFile) {
    struct Row { const char* entries; int full, wide, cursor; float music, sound; };
    const Row rows[] = {
        {"soundVolume = 0.04\nmusicVolume = 0.05\nfullScreen = 0", 0, 0, 0, 0.05f, 0},
        {"soundVolume = -1\nmusicVolume = 1.7\nfullScreen = 0.9\nwideScreen = 1", 0, 1, 0, 1.7f, 0},
        {"fullScreen = 2\ncustomCursor = 1\nsoundVolume = 0.5\nmusicVolume = 0.3", 2, 0, 1, 0.3f, 0.5f},
        {"fullScreen = 1\nsoundVolume = nonsense\nmusicVolume = 0.049", 1, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        options = TOptions();
        writeFile(std::string("settings {\n") + r.entries + "\n}\n");
        options.loadOptions();
        SCOPED_TRACE(r.entries);
        EXPECT_EQ(options.fullScreen, r.full);
        EXPECT_EQ(options.wideScreen, r.wide);
        EXPECT_EQ(options.customCursor, r.cursor);
        EXPECT_EQ(options.musicVol, r.music);
        EXPECT_EQ(options.soundVol, r.sound);
    }
}

TEST_F(OptionsTest, AFileThatCannotBeReadOrWrittenKeepsTheDefaults) {
    struct Case { const char* name; std::function<void()> make; };
    const std::vector<Case> cases = {
        {"no Data folder (nothing can be written)", [this] {
             std::filesystem::remove_all(tmp / "user" / "Data");
         }},
        {"a folder where the file should be", [this] {
             std::filesystem::create_directories(options.optionsPath());
         }},
        {"a file without the settings group", [this] { writeFile("garbage\n"); }},
        {"an empty file", [this] { writeFile(""); }},
        {"a file that cannot be read (a read error)", [this] {
             writeFile("settings {\nfullScreen = 0\nmusicVolume = 1\n}\n");
             plat::savetest::readFault = [](const std::string& p) { return plat::stripDir(p) == "settings.dat" ? EIO : 0; };
         }},
        {"50,000 nested braces", [this] {
             writeFile(std::string(50000, '{') + std::string(50000, '}'));
         }},
        {"settings nested too deep", [this] {
             std::string t = "settings {\nfullScreen = 0\nmusicVolume = 1\n";
             for (int k = 0; k < 300; ++k) t += "g {\n";
             for (int k = 0; k < 301; ++k) t += "}\n";
             writeFile(t);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(tmp / "user");
        std::filesystem::create_directories(tmp / "user" / "Data");
        options = TOptions();
        c.make();
        testing::internal::CaptureStdout();
        options.loadOptions();
        const std::string out = testing::internal::GetCapturedStdout();
        plat::savetest::readFault = nullptr;
        // One line of its own (the readers and writers may add theirs).
        size_t own = 0;
        for (size_t at = out.find("Options file"); at != std::string::npos; at = out.find("Options file", at + 1)) ++own;
        EXPECT_EQ(own, 1u) << out;
        EXPECT_EQ(options.fullScreen, 1);
        EXPECT_EQ(options.musicVol, 0.3f);
        EXPECT_EQ(options.soundVol, 0.5f);
    }
}

TEST_F(OptionsTest, SaveLoadSaveGivesTheSameBytes) {
    // Whatever the file held, the second save repeats the first byte for byte.
    const char* files[] = {
        "",
        "settings {\nfullScreen = 0\nwideScreen = 1\ncustomCursor = 1\nmusicVolume = 0.65\n"
        "soundVolume = 0.35000002\n}\n",
        "settings {\nfullScreen = 2.9\nmusicVolume = 1e30\nsoundVolume = nonsense\n"
        "extra = \"kept?\"\n sub {\n x = 1\n }\n}\nother {\n y = 2\n}\n",
        "settings {\nfullScreen = -7\nmusicVolume = 0.049\nsoundVolume = -0\n}\n",
    };
    for (const char* f : files) {
        SCOPED_TRACE(f);
        options = TOptions();
        writeFile(f);
        testing::internal::CaptureStdout();
        options.loadOptions();
        options.saveOptions();
        const std::string first = fileText();
        options = TOptions();
        options.loadOptions();
        options.saveOptions();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(fileText(), first);
        EXPECT_EQ(first.find("extra"), std::string::npos);
    }
}

TEST_F(OptionsTest, VolumeStepsClampAndKeepFloatRemainders) {
    options.musicVol = 1.7f;
    options.checkSoundStuff();
    EXPECT_EQ(options.musicVol, 1.0f);
    options.soundVol = 0.3f;
    for (int i = 0; i < 6; ++i) {
        options.soundVol -= 0.05f;
        options.checkSoundStuff();
    }
    EXPECT_GT(options.soundVol, 0.0f);   // a tiny remainder, no grid
    EXPECT_LT(options.soundVol, 1e-6f);
    options.soundVol -= 0.05f;
    options.checkSoundStuff();
    EXPECT_EQ(options.soundVol, 0.0f);
    options.musicVol = 0.98f;
    options.musicVol += 0.05f;
    options.checkSoundStuff();
    EXPECT_EQ(options.musicVol, 1.0f);
}

TEST_F(OptionsTest, SwitchingFullScreenReopensAndSwitchingTwiceRestores) {
    options.fullScreen = 0;
    options.openScreen();
    options.switchScreen();
    options.switchScreen();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].depth, 0);
    EXPECT_EQ(asked[1].depth, 32);
    EXPECT_EQ(asked[2].depth, 0);
    EXPECT_EQ(options.fullScreen, 0);
}

TEST_F(OptionsTest, ASwitchNoModeSatisfiesIsPutBackBeforeTheProgramEnds) {
    struct Case { const char* name; int full, wide; std::function<void()> toggle; int savedFull, savedWide; };
    const std::vector<Case> cases = {
        {"full screen on", 0, 1, [] { options.switchScreen(); }, 0, 1},
        {"wide screen in full screen", 1, 0, [] {
             options.wideScreen = 1;
             options.openScreen();
         }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.fullScreen = c.full;
        options.wideScreen = c.wide;
        refuseFullScreen = false;
        options.openScreen();   // the mode that works
        refuseFullScreen = c.full == 0;
        // In full screen, refuse only the desktop-size request of the wide switch.
        if (c.full != 0)
            aspectGraphicsOpener() = [](int w, int h, int depth, int hz) {
                return !(depth != 0 && w == 1920) && plat::graphics(w, h, depth, hz);
            };
        EXPECT_EXIT(
            {
                plat::onExit([] { options.saveOptions(); });
                c.toggle();
                std::_Exit(3);
            },
            testing::ExitedWithCode(0), "could not initialize required graphics mode");
        auto doc = loadZCMFile(options.optionsPath());
        EXPECT_EQ(doc->getFloat("settings::fullScreen", 0), float(c.savedFull));
        EXPECT_EQ(doc->getFloat("settings::wideScreen", 0), float(c.savedWide));
        aspectGraphicsOpener() = [this](int w, int h, int depth, int hz) {
            asked.push_back({w, h, depth});
            if (refuseFullScreen && depth != 0) return false;
            return plat::graphics(w, h, depth, hz);
        };
    }
}

TEST_F(OptionsTest, CustomCursorSettingAndAMissingCursorPicture) {
    options.customCursor = 1;
    options.setupMouse();
    EXPECT_EQ(mouse._v, 1);
    options.customCursor = 0;
    options.setupMouse();
    EXPECT_EQ(mouse._v, 0);
    TOptions::cursorAvailable = false;   // the picture did not load
    options.customCursor = 1;
    options.setupMouse();
    EXPECT_EQ(mouse._v, 0);
}

// ------------------------------------------------------------------ overlay

class OverlayTest : public OptionsTest {
protected:
    TEkran mainMenuStandIn, game, jigsaw;
    void SetUp() override {
        OptionsTest::SetUp();
        openScreen();
        options.setup();
        ASSERT_TRUE(options.Gui);
        TOptions::links.mainGame = &game;
        TOptions::links.puzzleGame = &jigsaw;
    }
};

TEST_F(OverlayTest, LayoutHasEveryWidget) {
    for (int i = 0; i < OPTIONS_WIDGET_ID_COUNT; ++i)
        EXPECT_TRUE(options.Gui->getItem(OPTIONS_WIDGET_IDS[i])) << OPTIONS_WIDGET_IDS[i];
    EXPECT_TRUE(options.kosc);
    EXPECT_TRUE(options.pasek);
}

TEST_F(OverlayTest, NavigationButtonsDependOnTheScreenBeneath) {
    struct Row { TEkran* beneath; bool restart, mainMenu, credits, gallery; };
    const Row rows[] = {
        {&game, true, true, false, false},
        {&jigsaw, false, true, true, false},
        {&mainMenuStandIn, false, false, true, true},
    };
    for (const Row& r : rows) {
        options.prepare(r.beneath);
        EXPECT_EQ(options.alpha, 0.0f);
        EXPECT_EQ(options.dFade, 0.5f);
        EXPECT_EQ(shown("restart"), r.restart);
        EXPECT_EQ(shown("mainMenu"), r.mainMenu);
        EXPECT_EQ(shown("credits"), r.credits);
        EXPECT_EQ(shown("gallery"), r.gallery);
    }
}

TEST_F(OverlayTest, SwitchesShowTheirStateAndApplyAtOnce) {
    options.fullScreen = 0;
    options.wideScreen = 0;
    options.openScreen();
    options.prepare(&mainMenuStandIn);
    options._updateGUIOperations();
    EXPECT_TRUE(shown("off"));
    EXPECT_FALSE(shown("on"));

    asked.clear();
    click("offW");   // in a window: the flag changes, the mode does not
    EXPECT_EQ(options.wideScreen, 1);
    EXPECT_TRUE(asked.empty());
    click("off");    // full screen now opens the desktop size
    EXPECT_EQ(options.fullScreen, 1);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].w, 1920);
    EXPECT_EQ(asked[0].depth, 32);
    options._updateGUIOperations();
    EXPECT_TRUE(shown("on"));
    EXPECT_TRUE(shown("onW"));

    click("offC");
    EXPECT_EQ(options.customCursor, 1);
    EXPECT_EQ(mouse._v, 1);

    options.fullScreen = 2;   // a hand-edited value leaves both as they are
    options._updateGUIOperations();
    EXPECT_TRUE(shown("on"));

    click("plus1");
    EXPECT_FLOAT_EQ(options.musicVol, 0.35f);
    click("minus2");
    EXPECT_FLOAT_EQ(options.soundVol, 0.45f);
}

// A volume bar is taken by the press made on it and follows the pointer
// until that press is let go, over the other bar too; a press made off the
// bars moves none. Each press and release counts where it was made.
TEST_F(OverlayTest, ABarMovesOnlyWhileThePressMadeOnItIsHeld) {
    constexpr float mid = 145.0f / 291.0f, start = 200.0f / 291.0f, end = 290.0f / 291.0f;
    // p: press at, r: release at, m: pointer to, f: a frame of the overlay.
    struct Step { char act; int x = 0, y = 0; };
    const struct { const char* what; std::vector<Step> steps; float music, sound; } cases[] = {
        {"music: press, drag past the end", {{'p', 525, 225}, {'f'}, {'m', 900, 225}, {'f'}, {'m', 900, 260}, {'f'},
                                             {'r', 900, 260}, {'f'}}, end, start},
        {"sound: a press on its last pixel", {{'p', 671, 300}, {'f'}}, start, 1},
        {"music: dragged left of the bar", {{'p', 525, 225}, {'f'}, {'m', 100, 500}, {'f'}, {'r', 100, 500}, {'f'}},
         0, start},
        {"music: passing over the sound bar", {{'p', 400, 225}, {'f'}, {'m', 525, 305}, {'f'}, {'r', 525, 305},
                                               {'f'}, {'m', 600, 305}, {'f'}}, mid, start},
        {"sound: let go where it sets", {{'p', 400, 305}, {'f'}, {'m', 525, 305}, {'r', 525, 305}, {'m', 700, 600},
                                         {'f'}, {'f'}}, start, mid},
        {"a press off the bars dragged onto them", {{'p', 525, 262}, {'f'}, {'m', 525, 225}, {'f'}, {'m', 600, 305},
                                                    {'f'}, {'r', 600, 305}, {'f'}}, start, start},
        // Quicker than a frame: pressed, let go and moved on before it.
        {"a quick tap", {{'p', 525, 305}, {'r', 525, 305}, {'m', 900, 500}, {'f'}, {'f'}}, start, mid},
        {"a drag within one frame", {{'p', 400, 225}, {'m', 525, 225}, {'r', 525, 225}, {'m', 525, 305}, {'f'},
                                     {'f'}, {'f'}},
         mid, start},
    };
    plat::headless::setAutoAdvance(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        options.prepare(&mainMenuStandIn);
        // Half faded in it takes nothing: the presses come once it is whole.
        for (int n = 0; n < 500 && !options.live.now(); ++n) options.frame();
        options.musicVol = options.soundVol = start;
        for (const Step& s : c.steps) {
            if (s.act == 'f') {
                options.frame();
                continue;
            }
            plat::headless::setMouse(float(s.x), float(s.y));
            if (s.act == 'p') plat::headless::pressMouse(1);
            if (s.act == 'r') plat::headless::releaseMouse(1);
        }
        EXPECT_FLOAT_EQ(options.musicVol, c.music);
        EXPECT_FLOAT_EQ(options.soundVol, c.sound);
    }
}

// Half faded in, its bars and switches take nothing: a press on the music
// bar or on the cursor switch then moves and switches nothing.
TEST_F(OverlayTest, PressesWhileItFadesInTakeNothing) {
    plat::headless::setAutoAdvance(5);
    options.customCursor = 0;
    options.prepare(&mainMenuStandIn);
    options.musicVol = options.soundVol = 0.5f;
    for (int n = 0; n < 500 && options.alpha < 0.5f; ++n) options.frame();
    ASSERT_FALSE(options.live.now());
    const auto cursor = options.Gui->getItem("offC");
    ASSERT_TRUE(cursor);
    const std::pair<float, float> at[] = {{600, 225}, {(cursor->dim->x1 + cursor->dim->x2) / 2, (cursor->dim->y1 + cursor->dim->y2) / 2}};
    for (const auto& [x, y] : at) {
        plat::headless::setMouse(x, y);
        plat::headless::pressMouse(1);
        options.frame();
        plat::headless::releaseMouse(1);
        options.frame();
    }
    for (int n = 0; n < 500 && !options.live.now(); ++n) options.frame();
    for (int n = 0; n < 5; ++n) options.frame();
    EXPECT_FLOAT_EQ(options.musicVol, 0.5f);
    EXPECT_EQ(options.customCursor, 0);
}

TEST_F(OverlayTest, HelpSpotSwallowsClicks) {
    plat::headless::setAutoAdvance(5);
    options.prepare(&mainMenuStandIn);
    for (int n = 0; n < 500 && !options.live.now(); ++n) options.frame();   // up: the bulb takes clicks
    options.Gui->_clicked = "ok";
    mouse.x = 640;
    mouse.y = 400;
    mouse.leftPressed = 1;
    options._updateZarowka();
    EXPECT_EQ(options.Gui->clickedItem("ok"), 0);
    EXPECT_EQ(options.dZarAlpha, 1.0f);
}

TEST_F(OverlayTest, EscapeDuringTheFadeInTakesNothingAndOneMadeOnceWholeCloses) {
    plat::headless::setAutoAdvance(5);
    options.prepare(&mainMenuStandIn);
    options.frame();   // its first frame shows
    plat::headless::pressKey(plat::key::Escape);
    int frames = 0;
    while (!options.frame() && frames < 200) ++frames;
    EXPECT_EQ(options.dAlpha, 1.0f);   // still open
    EXPECT_EQ(options.alpha, 1.0f);
    EXPECT_TRUE(options.live.now());
    plat::headless::pressKey(plat::key::Escape);
    frames = 0;
    while (!options.frame() && frames < 500) ++frames;
    EXPECT_EQ(options.alpha, 0.0f);
    EXPECT_EQ(options.wynik, "");
}

// Over the game, Escape opens the overlay and closes it: a second Escape
// made while it fades out, or a click, is not left for the game beneath,
// which would open it again.
TEST_F(OverlayTest, NothingMadeWhileItFadesOutReachesTheScreenBeneath) {
    plat::headless::setAutoAdvance(5);
    bool first = true;
    plat::headless::onFlip([&] {
        // Once it is whole: one made while it fades in takes nothing.
        if (first && !options.live.now()) return;
        if (first) plat::headless::pressKey(plat::key::Escape);
        first = false;
        if (options.dAlpha != 0) return;
        plat::headless::pressKey(plat::key::Escape);
        plat::headless::pressMouse(1);
    });
    EXPECT_EQ(options.mainLoop(&game), "");
    plat::headless::onFlip({});
    EXPECT_EQ(plat::keyHit(plat::key::Escape), 0);
    EXPECT_EQ(plat::mouseHit(1), 0);
    plat::headless::releaseMouse(1);
}

// Escape twice on the board: the second, made before the overlay showed,
// leaves it open; an Escape made once it showed closes it.
TEST_F(OverlayTest, OnlyAnEscapeMadeOnceItShowedClosesIt) {
    plat::headless::setAutoAdvance(5);
    int frames = 0;
    plat::headless::pressKey(plat::key::Escape);   // made on the game's frame
    plat::headless::onFlip([&] {
        ++frames;
        if (frames == 2) plat::headless::releaseKey(plat::key::Escape);
        if (frames == 60) plat::headless::pressKey(plat::key::Escape);
    });
    EXPECT_EQ(options.mainLoop(&game), "");
    plat::headless::onFlip({});
    EXPECT_GT(frames, 60);
    EXPECT_EQ(options.alpha, 0.0f);
}

// Clicks quicker than the frames each act, in order, on what showed when
// they were made: two on Full screen switch it twice, back to a window;
// Full screen, then OK, switches it and closes the overlay.
TEST_F(OverlayTest, ClicksWithinOneFrameOnAModeSwitchAndOkEachAct) {
    plat::headless::setAutoAdvance(5);
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        int fullScreen;
        bool closes;
        size_t modesOpened;
    };
    const Case cases[] = {
        {"Full screen twice", {"off", "off"}, 0, false, 2},
        {"Full screen, then OK", {"off", "ok"}, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.fullScreen = 0;
        options.openScreen();
        options.prepare(&mainMenuStandIn);
        for (int n = 0; n < 100 && options.alpha < 1.0f; ++n) options.frame();
        options.frame();   // shown whole
        asked.clear();
        for (const char* id : c.clicks) {
            const auto w = options.Gui->getItem(id);
            plat::headless::setMouse((w->dim->x1 + w->dim->x2) / 2, (w->dim->y1 + w->dim->y2) / 2);
            plat::headless::pressMouse(1);
            plat::headless::releaseMouse(1);
        }
        bool closed = false;
        for (int n = 0; n < 60 && !closed; ++n) closed = options.frame();
        EXPECT_EQ(options.fullScreen, c.fullScreen);
        EXPECT_EQ(asked.size(), c.modesOpened);
        EXPECT_EQ(closed, c.closes);
    }
}

// A mixer whose tracks fail as they are read to play.
struct FailingTracks : plat::FakeMixer {
    plat::Channel cue(const plat::SoundRef& s) override {
        if (!s || !s->stream()) return FakeMixer::cue(s);
        plat::soundFileFailed(s->path, "cannot be read");
        return {};
    }
};

// Two presses on Music "+" within one frame, the music off: the first
// starts the track, whose read fails and is told in a box as the overlay
// goes on. The second press was made before the box showed: it acts where
// it was made, and the volume goes up two steps as with nothing failing.
TEST_F(OverlayTest, TwoPressesOnPlusWithinAFrameEachActWhenTheFirstBringsABox) {
    plat::headless::setAutoAdvance(5);
    plat::onSoundFileFailed([](const std::string& path, const std::string&) { plat::notify("Cannot play " + path); });
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the track failing" : "nothing failing");
        plat::setMixer(failing ? std::make_shared<FailingTracks>() : std::make_shared<plat::FakeMixer>());
        auto track = std::make_shared<TMusicData>();
        track->snd = std::make_shared<plat::Sound>();
        track->snd->path = "music/title-screen.ogg";
        track->snd->flags = plat::SOUND_STREAM;
        globalSnd.newMusicData = track;
        globalSnd.musicVol = options.musicVol = 0;
        options.prepare(&mainMenuStandIn);
        for (int n = 0; n < 100 && options.alpha < 1.0f; ++n) options.frame();
        options.frame();   // shown whole
        const size_t boxes = plat::headless::messages().size();
        const auto plus = options.Gui->getItem("plus1");
        plat::headless::setMouse((plus->dim->x1 + plus->dim->x2) / 2, (plus->dim->y1 + plus->dim->y2) / 2);
        for (int k = 0; k < 2; ++k) {
            plat::headless::pressMouse(1);
            plat::headless::releaseMouse(1);
        }
        for (int n = 0; n < 10; ++n) options.frame();
        EXPECT_EQ(plat::headless::messages().size(), boxes + (failing ? 1 : 0));
        EXPECT_NEAR(options.musicVol, 0.10f, 1e-4);
    }
    plat::onSoundFileFailed(nullptr);
    plat::setMixer(nullptr);
    globalSnd.newMusicData = nullptr;
    globalSnd.musicVol = 0;
}

TEST_F(OverlayTest, RestartAndMainMenuEndTheOverlayAfterItsFade) {
    plat::headless::setAutoAdvance(5);
    for (std::string id : {"restart", "MAINMENU"}) {
        // Press the button once the overlay is fully open.
        options.prepare(&game);
        int frames = 0;
        while (options.alpha < 1.0f && frames++ < 500) options.frame();
        click(id);
        while (!options.frame() && frames++ < 1000) {
        }
        EXPECT_EQ(options.alpha, 0.0f);
        EXPECT_EQ(options.fade, 0.0f);
        EXPECT_EQ(options.wynik, id == "restart" ? "RESTART" : "MAIN-MENU");
    }
}

TEST_F(OverlayTest, MainLoopSavesOnEveryClose) {
    plat::headless::setAutoAdvance(5);
    std::filesystem::remove(options.optionsPath());
    plat::headless::onFlip([] { plat::headless::pressKey(plat::key::Escape); });
    EXPECT_EQ(options.mainLoop(&mainMenuStandIn), "");
    plat::headless::onFlip({});
    EXPECT_EQ(plat::fileType(options.optionsPath()), 1);
}

TEST_F(OverlayTest, GalleryAndCreditsRunAndTheOverlayStaysOpen) {
    std::vector<std::string> log;
    Control::screens.galeria = [&](int special) {
        log.push_back("galeria" + std::to_string(special));
        // A click in the gallery's last frame, where the full-screen switch is beneath.
        const auto sw = options.Gui->getItem(options.fullScreen != 0 ? "on" : "off");
        plat::headless::setMouse((sw->dim->x1 + sw->dim->x2) / 2, (sw->dim->y1 + sw->dim->y2) / 2);
        plat::headless::pressMouse(1);
        plat::headless::releaseMouse(1);
        return std::string("UBIERANIE");
    };
    TOptions::links.credits = [&] { log.push_back("credits"); };
    options.prepare(&mainMenuStandIn);
    options.alpha = 1;
    click("gallery");
    click("credits");
    EXPECT_EQ(log, (std::vector<std::string>{"galeria1", "credits"}));
    EXPECT_EQ(options.dAlpha, 1.0f);
    // Made while the gallery showed, it is nothing of the overlay's.
    const int full = options.fullScreen;
    for (int n = 0; n < 5; ++n) options.frame();
    EXPECT_EQ(options.fullScreen, full);
}

}  // namespace

namespace {

// settings.dat has a copy, written after it: a file that cannot be used is
// read from the copy, and only without a good copy do the defaults stand.
TEST_F(OptionsTest, AnUnusableFileIsReadFromItsCopy) {
    struct Case { const char* name; std::function<void()> spoil; };
    const std::vector<Case> cases = {
        {"deleted", [this] { std::filesystem::remove(options.optionsPath()); }},
        {"damaged", [this] { writeFile("settings {\nfullScreen = 0"); }},
        {"a read error", [] {
             plat::savetest::readFault = [](const std::string& p) { return plat::stripDir(p) == "settings.dat" ? EIO : 0; };
         }},
        {"a FIFO", [this] {
             std::filesystem::remove(options.optionsPath());
             ::mkfifo(options.optionsPath().c_str(), 0644);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(tmp / "user");
        std::filesystem::create_directories(tmp / "user" / "Data");
        options = TOptions();
        options.fullScreen = 0;
        options.musicVol = 0.7f;
        options.soundVol = 0.2f;
        options.saveOptions();
        c.spoil();
        options = TOptions();
        testing::internal::CaptureStdout();
        options.loadOptions();
        const std::string out = testing::internal::GetCapturedStdout();
        plat::savetest::readFault = nullptr;
        EXPECT_NE(out.find("read from its backup"), std::string::npos) << out;
        EXPECT_EQ(options.fullScreen, 0);
        EXPECT_EQ(options.musicVol, 0.7f);
        EXPECT_EQ(options.soundVol, 0.2f);
    }
}

}  // namespace

namespace {

// A save that fails (a full disk, a refused rename, a folder not flushed) is
// told once, and again only after a save has worked; the copy is left as
// the last good one.
TEST_F(OptionsTest, AFailedSaveIsToldOnceUntilASaveWorks) {
    const struct {
        const char* fault;
        std::function<void(bool)> set;
    } faults[] = {
        {"full disk",
         [](bool on) {
             plat::savetest::writeFault = on ? [](const std::string& p) { return plat::stripDir(p) == "settings.dat" ? ENOSPC : 0; }
                                             : std::function<int(const std::string&)>();
         }},
        {"rename refused",
         [](bool on) {
             plat::savetest::renameFault = on ? [](const std::string& p) { return plat::stripDir(p) == "settings.dat" ? EPERM : 0; }
                                              : std::function<int(const std::string&)>();
         }},
        {"folder not flushed",
         [](bool on) {
             plat::savetest::syncFault = on ? [](const std::string& d) { return plat::stripDir(d) == "Data" ? EIO : 0; }
                                            : std::function<int(const std::string&)>();
         }},
    };
    int told = 0;
    TOptions::saveFailedHook = [&] { ++told; };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        options = TOptions();
        options.loadOptions();
        const std::string bak = options.optionsPath() + ".bak";
        told = 0;
        const struct {
            bool failing;
            int toldSoFar;
        } steps[] = {{true, 1}, {true, 1}, {false, 1}, {true, 2}};
        for (const auto& st : steps) {
            f.set(st.failing);
            options.musicVol += 0.1f;
            testing::internal::CaptureStdout();
            EXPECT_EQ(options.saveOptions(), st.failing ? 1 : 0);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(options.saveFailing, st.failing);
            EXPECT_EQ(told, st.toldSoFar);
            if (st.failing) EXPECT_EQ(std::string(f.fault) == "folder not flushed", fileText() != readBak(bak));
        }
        f.set(false);
    }
    TOptions::saveFailedHook = nullptr;
}

}  // namespace

namespace {

// A settings file that cannot be read now (no permission, a read error at
// any of the reads the start makes of it, a FIFO in its place) is no damage:
// it stays as it is, no save that run writes over it, the family is told once,
// and the next start reads the settings it holds.
TEST_F(OptionsTest, AnUnreadableFileIsNotWrittenOverAndIsReadAgainNextStart) {
    struct Fault {
        int err;      // 0: a FIFO in its place
        int atRead;   // the one read of it that fails, 0 every read
    };
    int reads = 0;
    auto fresh = [&] {
        std::filesystem::remove_all(tmp / "user");
        std::filesystem::create_directories(tmp / "user" / "Data");
        options = TOptions();
        options.fullScreen = 0;
        options.musicVol = 0.7f;
        options.saveOptions();
        std::filesystem::remove(options.optionsPath() + ".bak");
    };
    // How often a start reads the file: a read error at each of them is a row.
    fresh();
    plat::savetest::readFault = [&](const std::string& p) {
        reads += plat::stripDir(p) == "settings.dat";
        return 0;
    };
    options = TOptions();
    options.loadOptions();
    plat::savetest::readFault = nullptr;
    std::vector<Fault> faults = {{EACCES, 0}, {EIO, 0}, {0, 0}};
    ASSERT_GE(reads, 2) << "looked at, then read";
    for (int n = 1; n <= reads; ++n) faults.push_back({EIO, n});
    int told = 0;
    TOptions::saveFailedHook = [&] { ++told; };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.err == 0 ? std::string("a FIFO")
                                : std::string(std::strerror(f.err)) + " at read " + std::to_string(f.atRead));
        fresh();
        const std::string bytes = plat::loadText(options.optionsPath());
        if (f.err == 0) {
            std::filesystem::remove(options.optionsPath());
            ASSERT_EQ(::mkfifo(options.optionsPath().c_str(), 0644), 0);
        }
        reads = 0;
        plat::savetest::readFault = [&](const std::string& p) {
            if (plat::stripDir(p) != "settings.dat") return 0;
            ++reads;
            return f.atRead == 0 || reads == f.atRead ? f.err : 0;
        };
        options = TOptions();
        told = 0;
        testing::internal::CaptureStdout();
        options.loadOptions();
        options.musicVol = 0.1f;   // changed this run, saved as the options close, then the exit saves
        options.saveOptions();
        options.saveOptions();
        const std::string out = testing::internal::GetCapturedStdout();
        plat::savetest::readFault = nullptr;
        EXPECT_NE(out.find("left as it is"), std::string::npos) << out;
        EXPECT_EQ(told, 1);
        if (f.err == 0) {
            EXPECT_TRUE(std::filesystem::is_fifo(options.optionsPath()));
            std::filesystem::remove(options.optionsPath());
            std::ofstream(options.optionsPath()) << bytes;   // the family puts the file back
        }
        EXPECT_EQ(plat::loadText(options.optionsPath()), bytes);
        for (const auto& e : std::filesystem::directory_iterator(tmp / "user" / "Data"))
            EXPECT_EQ(e.path().string().find("damaged"), std::string::npos) << e.path();
        options = TOptions();
        testing::internal::CaptureStdout();
        options.loadOptions();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(options.fullScreen, 0);
        EXPECT_EQ(options.musicVol, 0.7f);
    }
    TOptions::saveFailedHook = nullptr;
}

}  // namespace

namespace {

// settings.dat damaged (kept aside) or missing, its copy there but not
// readable now (no permission at the first look, a read error at a later
// read): the copy may hold the last good settings, so neither is written
// that run, the family is told once, and the next start reads the copy. A
// copy damaged too (or none beside a damaged file) is kept aside as the
// file is, the defaults stand, and the family is told once that the
// settings could not be brought back.
TEST_F(OptionsTest, AFileLostWhileItsCopyCannotBeReadLosesNothing) {
    const std::string path = (tmp / "user" / "Data" / "settings.dat").string(), bak = path + ".bak";
    auto fresh = [&] {
        std::filesystem::remove_all(tmp / "user");
        std::filesystem::create_directories(tmp / "user" / "Data");
        options = TOptions();
        options.fullScreen = 0;
        options.musicVol = 0.7f;
        options.saveOptions();
    };
    // How often a start reads the copy: the last is a later read.
    fresh();
    std::filesystem::remove(path);
    int reads = 0;
    plat::savetest::readFault = [&](const std::string& p) {
        reads += p == bak;
        return 0;
    };
    testing::internal::CaptureStdout();
    options = TOptions();
    options.loadOptions();
    testing::internal::GetCapturedStdout();
    plat::savetest::readFault = nullptr;
    const int copyReads = reads;
    ASSERT_GE(copyReads, 2) << "looked at, then read";
    int toldHeld = 0, toldLost = 0;
    TOptions::saveFailedHook = [&] { ++toldHeld; };
    TOptions::lostHook = [&] { ++toldLost; };
    enum Copy { NoPermission, ReadErrorLater, CopyDamaged, CopyMissing };
    const char* copyWords[] = {"without permission", "failing at a later read", "damaged", "missing"};
    for (const bool damaged : {true, false})
        for (const Copy copy : {NoPermission, ReadErrorLater, CopyDamaged, CopyMissing}) {
            SCOPED_TRACE(std::string(damaged ? "damaged" : "missing") + ", its copy " + copyWords[copy]);
            const bool held = copy == NoPermission || copy == ReadErrorLater;
            const bool lost = !held && (damaged || copy == CopyDamaged);
            fresh();
            const std::string whole = plat::loadText(path);
            const std::string cut = whole.substr(0, whole.size() / 2);
            if (damaged) writeFile(cut);
            else std::filesystem::remove(path);
            if (copy == CopyDamaged) std::ofstream(bak) << cut;
            if (copy == CopyMissing) std::filesystem::remove(bak);
            reads = 0;
            plat::savetest::readFault = [&](const std::string& p) {
                if (p != bak) return 0;
                ++reads;
                return copy == NoPermission ? EACCES : copy == ReadErrorLater && reads == copyReads ? EIO : 0;
            };
            toldHeld = toldLost = 0;
            testing::internal::CaptureStdout();
            options = TOptions();
            options.loadOptions();
            EXPECT_EQ(options.musicVol, 0.3f) << "the defaults stand";
            options.musicVol = 0.1f;   // changed this run, saved as the options close, then the exit saves
            options.saveOptions();
            options.saveOptions();
            const std::string out = testing::internal::GetCapturedStdout();
            plat::savetest::readFault = nullptr;
            EXPECT_EQ(plat::loadText(path + ".damaged"), damaged ? cut : "") << out;
            EXPECT_EQ(std::filesystem::exists(bak + ".damaged"), copy == CopyDamaged) << out;
            if (held) {
                EXPECT_FALSE(std::filesystem::exists(path)) << "nothing stands in its place";
                EXPECT_EQ(plat::loadText(bak), whole) << "nothing is written over its copy";
            }
            EXPECT_EQ(toldHeld, held ? 1 : 0);
            EXPECT_EQ(toldLost, lost ? 1 : 0);

            // The next start reads the copy; else what was saved this run stands.
            options = TOptions();
            testing::internal::CaptureStdout();
            options.loadOptions();
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(options.musicVol, held ? 0.7f : 0.1f);
            EXPECT_EQ(options.fullScreen, held ? 0 : 1);
            EXPECT_EQ(toldLost, lost ? 1 : 0) << "told once";
        }
    TOptions::saveFailedHook = nullptr;
    TOptions::lostHook = nullptr;
}

}  // namespace
