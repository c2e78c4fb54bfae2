// Loading screen ticks and dog fill; the partner splash.
#include "app_fixture.h"

#include "app/branding.h"
#include "app/frame.h"
#include "app/loading.h"
#include "app/startup.h"
#include "core/txtfile.h"
#include "gui/services.h"
#include "sound/globalsnd.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>

using plat::headless::DrawCall;

namespace {

class LoadingTest : public ShellTest {
protected:
    std::filesystem::path res;
    std::vector<std::string> log;
    int setupMs = 0;   // how long each set-up takes on the fake clock

    void SetUp() override {
        ShellTest::SetUp();
        res = tmp / "res";
        std::filesystem::create_directories(res / "txt" / "eng");
        std::filesystem::create_directories(res / "data");
        std::filesystem::create_directories(res / "gfx" / "gui" / "loading");
        std::ofstream(res / "txt" / "eng" / "loading.txt") << "Fetching the puppies...\n";
        plat::Pixmap dog;
        dog.width = 40;
        dog.height = 72;
        dog.rgba.assign(size_t(dog.width) * dog.height, 0xff3366ffu);
        plat::savePixmapPNG(dog, (res / "gfx" / "gui" / "loading" / "dog.png").string());
        // The fonts, and the options screen the loading sets up, with its
        // layout, pictures and texts, as shipped: the game cannot do without
        // them, and ends when one is missing.
        const std::filesystem::path shipped = BRINDLEMOOR_RUNTIME_DIR;
        for (const char* folder : {"gfx/fonts", "gfx/gui/options", "gfx/gui/loading", "txt/eng"})
            for (const auto& e : std::filesystem::directory_iterator(shipped / folder)) {
                const auto to = res / folder / e.path().filename();
                std::filesystem::create_directories(to.parent_path());
                if (!std::filesystem::exists(to)) std::filesystem::create_symlink(e.path(), to);
            }
        bdir = res.string() + "/";
        lang = "eng";
        wireShellServices();
        openScreen();
        TLoadingScreen::hooks = TLoadingHooks{};
        auto logHook = [this](const char* name) {
            return [this, name] {
                log.push_back(std::string(name) + "@" + std::to_string(loading->p));
                plat::headless::advanceClock(setupMs);
            };
        };
        TLoadingHooks& h = TLoadingScreen::hooks;
        h.mainGameSetup = logHook("mainGame");
        h.storySetup = logHook("story");
        h.tekstySetup = logHook("teksty");
        h.mainMenuSetup = logHook("mainMenu");
        h.loseScreenSetup = logHook("lose");
        h.winScreenSetup = logHook("win");
        h.popUpSetup = logHook("popUp");
        h.freePlaySetup = logHook("freePlay");
        h.freePlayContinueSetup = logHook("freePlayContinue");
        h.questContinueSetup = logHook("questContinue");
        h.enterTextSetup = logHook("enterText");
        h.loadBackGrounds = logHook("backGrounds");
        h.setupParticles = logHook("particles");
        h.showDogSetup = logHook("showDog");
        h.levelManagerSetup = logHook("levelManager");
        h.profileManagerSetup = logHook("profileManager");
        h.modeSelectionSetup = logHook("modeSelection");
        h.setupPowerUps = logHook("powerUps");
        h.endOfGameSetup = logHook("endOfGame");
        h.ubieranieSetup = logHook("ubieranie");
        h.particleSetup = logHook("particleTable");
        h.creditsSetup = logHook("credits");
        h.tutorialSetup = logHook("tutorial");
        h.loadProfiles = logHook("loadProfiles");
        h.puzzleGameSetup = logHook("puzzleGame");
        h.setupNapisy = logHook("napisy");
        h.setupFireWorks = logHook("fireWorks");
        h.galeriaSetup = logHook("galeria");
    }
    void TearDown() override {
        TLoadingScreen::hooks = TLoadingHooks{};
        loading.reset();
        resetGuiServices();
        ShellTest::TearDown();
    }
    // A catalogue of that many sound records (with no files behind them).
    void catalogue(int sounds, int musics) {
        std::ofstream out(res / "data" / "globalSnd.dat");
        out << "globalSnd {\n\tsounds = " << sounds << "\n\tmusics = " << musics << "\n";
        for (int k = 1; k <= sounds; ++k) out << "\tsnd" << k << " {\n\t\tid = \"s" << k << "\"\n\t}\n";
        out << "}\n";
    }
    void construct() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        loading = std::make_shared<TLoadingScreen>();
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
    }
    // Runs the five steps; returns p after each.
    std::vector<int> runSteps() {
        std::vector<int> after;
        testing::internal::CaptureStdout();
        loading->PART1(); after.push_back(loading->p);
        loading->PART2(); after.push_back(loading->p);
        loading->PART3(); after.push_back(loading->p);
        loading->PART4(); after.push_back(loading->p);
        loading->PART5(); after.push_back(loading->p);
        testing::internal::GetCapturedStdout();
        return after;
    }
    // The dog band of the last frame drawn: (screen y, height).
    std::pair<float, float> lastDogBand() {
        std::pair<float, float> band{-1, -1};
        for (const auto& c : plat::headless::drawLog())
            if (c.kind == DrawCall::Image && c.image == loading->dog.get()) band = {c.y, c.h};
        return band;
    }
};

TEST_F(LoadingTest, StepsRunEverySetUpInOrderAndTickAsTheTableSays) {
    catalogue(30, 6);
    construct();
    EXPECT_EQ(loading->maxProgress, 70);
    EXPECT_EQ(runSteps(), (std::vector<int>{38, 49, 55, 61, 70}));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "mainGame@32", "story@33", "teksty@37",          // themes 1, sounds 30
                       "mainMenu@38", "lose@39", "win@40", "popUp@41",  // track 7 makes no tick
                       "freePlay@43", "freePlayContinue@44", "questContinue@45", "enterText@46",
                       "backGrounds@47", "particles@48",
                       "showDog@49", "levelManager@50", "profileManager@51", "modeSelection@53",
                       "powerUps@54",
                       "endOfGame@55", "ubieranie@59",
                       "particleTable@61", "credits@62", "tutorial@63", "loadProfiles@64",
                       "puzzleGame@66", "napisy@67", "fireWorks@68", "galeria@69"}));
    EXPECT_TRUE(loading->profilesLoadedHere);
    EXPECT_TRUE(point == nullptr);   // no gfx/point.png in this folder
}

TEST_F(LoadingTest, TheDogFillsFromTheBottomAndNeverPastItsTop) {
    struct Row { int sounds, musics, maxProgress, lastP; float lastBand; };
    const Row rows[] = {
        {30, 6, 70, 70, 72.0f},                  // full exactly at the end
        {30, 8, 72, 70, 72.0f * 70.0f / 72.0f},  // the top 2/72 missing
        {-1, 0, 34, 40, 72.0f},                  // an empty catalogue: clamped at full
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.maxProgress);
        if (r.sounds >= 0) catalogue(r.sounds, r.musics);
        else std::ofstream(res / "data" / "globalSnd.dat", std::ios::trunc);
        construct();
        EXPECT_EQ(loading->maxProgress, r.maxProgress);
        runSteps();
        EXPECT_EQ(loading->p, r.lastP);
        const auto [y, h] = lastDogBand();
        EXPECT_NEAR(h, r.lastBand, 1e-3);
        EXPECT_NEAR(y + h, 404 - 36 + 72, 1e-3);   // the bottom edge stays put
    }
}

TEST_F(LoadingTest, FramesNeverOutrunTheDisplayAndTheLastShowsTheWholeDog) {
    // 28 set-ups and 42 ticks in all; the headless display runs at 60 Hz.
    struct Row { int setupMs; int frames; };
    const Row rows[] = {
        {0, 2},     // no time passes: the first tick and the full dog alone
        {5, -1},    // a frame every few set-ups
        {25, 29},   // slower than the display: the first tick and every set-up's
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.setupMs);
        setupMs = r.setupMs;
        catalogue(30, 6);
        construct();
        plat::headless::setClock(1000);
        plat::headless::clearDrawLog();
        runSteps();
        const int64_t elapsed = plat::millisecs() - 1000;
        int flips = 0;
        std::vector<float> bands;
        for (const auto& c : plat::headless::drawLog()) {
            if (c.kind == DrawCall::Flip) ++flips;
            if (c.kind == DrawCall::Image && c.image == loading->dog.get()) bands.push_back(c.h);
        }
        if (r.frames >= 0) EXPECT_EQ(flips, r.frames);
        EXPECT_GT(flips, 1);
        EXPECT_LE(flips, elapsed * 60 / 1000 + 2);
        ASSERT_EQ(bands.size(), size_t(flips));
        EXPECT_TRUE(std::is_sorted(bands.begin(), bands.end(), std::less_equal<float>()));
        EXPECT_EQ(bands.back(), 72.0f);
    }
}

// On a slow display the loading works between two frames as long as a
// frame takes: the whole wait stays within twice the work (and the first
// and last frames), at any frame length, and the dog still grows.
TEST_F(LoadingTest, TheWaitFollowsTheWorkNotTheFrameRate) {
    setupMs = 20;   // 28 set-ups: 560 ms of work
    const int64_t work = 28 * 20;
    for (int frameMs : {0, 16, 100, 400, 1000}) {
        SCOPED_TRACE(frameMs);
        catalogue(30, 6);
        construct();
        plat::headless::setClock(1000);
        plat::headless::onFlip([frameMs] { plat::headless::advanceClock(frameMs); });
        plat::headless::clearDrawLog();
        runSteps();
        plat::headless::onFlip({});
        const int64_t elapsed = plat::realMillisecs() - 1000;
        int flips = 0;
        for (const auto& c : plat::headless::drawLog()) flips += c.kind == DrawCall::Flip;
        EXPECT_LE(elapsed, 2 * work + 2 * frameMs) << flips << " frames";
        EXPECT_GT(flips, frameMs <= 100 ? 2 : 1);
        EXPECT_EQ(lastDogBand().second, 72.0f);
    }
}

TEST_F(LoadingTest, FirstTickShowsOneStepOfTheDogAndTheTextCentred) {
    catalogue(0, 6);
    construct();
    loading->font = plat::headless::makeFixedFont(7, 20);
    loading->txt = std::string(43, 'x');   // 301 pixels: h = 150
    plat::headless::clearDrawLog();
    loading->progress();
    std::vector<DrawCall> texts;
    for (const auto& c : plat::headless::drawLog())
        if (c.kind == DrawCall::Text) texts.push_back(c);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].x, 364);
    EXPECT_EQ(texts[0].y, 712);
    EXPECT_EQ(texts[1].x, 362);
    EXPECT_EQ(texts[1].y, 710);
    EXPECT_EQ(texts[1].r, 247);
    EXPECT_NEAR(lastDogBand().second, 72.0f / 40.0f, 1e-4);
    // The loading screen flips without the cursor and without a pause.
    EXPECT_EQ(plat::headless::drawLog().back().kind, DrawCall::Cls);
}

TEST_F(LoadingTest, ProfilesCountAsLoadedOnlyWhenSomethingLoadedThem) {
    catalogue(0, 6);
    construct();
    TLoadingScreen::hooks.loadProfiles = nullptr;
    runSteps();
    EXPECT_FALSE(loading->profilesLoadedHere);
}

// The close box or a logout on the splash or while loading ends the game
// there, through the exit's hooks, not once the loading is over: the
// loading stops at the frame that saw it, or after the step it came in.
TEST_F(LoadingTest, ACloseOrALogoutOnTheSplashOrWhileLoadingEndsTheGameThere) {
    plat::Pixmap partner;
    partner.width = partner.height = 4;
    partner.rgba.assign(16, 0xffffffffu);
    std::filesystem::create_directories(res / "gfx" / "branding");
    plat::savePixmapPNG(partner, (res / "gfx" / "branding" / "partnerscreen-1.jpg").string());
    const struct {
        const char* what;
        int atFlip;                       // 0: in the story's set-up or among the sounds
        std::function<void()> request;
        size_t stepsRun;
    } rows[] = {
        {"the close box on the splash", 3, [] { plat::headless::requestQuit(); }, 0},
        {"the close box while loading", 0, [] { plat::headless::requestQuit(); }, 2},
        {"a logout while loading", 0, [] { std::raise(SIGTERM); }, 2},
        // The splash's frames and the loading's first, then one among the
        // sounds, which load one by one inside a single step.
        {"the close box while the sounds load", 0, [] { plat::headless::requestQuit(); }, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const bool sounds = std::string(r.what).find("sounds") != std::string::npos;
        catalogue(sounds ? 12 : 2, 6);
        const std::string steps = (tmp / "steps").string();
        std::filesystem::remove(steps);
        construct();
        EXPECT_EXIT(
            {
                plat::trapEndSignals();
                plat::onExit([this, steps] { std::ofstream(steps) << log.size() << ' ' << loading->p; });
                int flips = 0;
                int splashFlips = 0;
                plat::headless::onFlip([&] {
                    ++flips;
                    if (r.atFlip != 0 && flips == r.atFlip) r.request();
                    if (sounds && splashFlips > 0 && flips == splashFlips + 2) r.request();
                });
                const auto story = TLoadingScreen::hooks.storySetup;
                TLoadingScreen::hooks.storySetup = [&] {
                    story();
                    if (r.atFlip == 0 && !sounds) r.request();
                };
                plat::headless::setAutoAdvance(4);
                // Each sound takes a while to load.
                if (sounds) bindSoundLoadingProgress([] {
                    plat::headless::advanceClock(20);
                    loading->progress();
                });
                branding = std::make_shared<TBranding>();
                branding->setup();
                branding->mainLoop();
                splashFlips = flips;
                runSteps();
                std::_Exit(3);
            },
            testing::ExitedWithCode(0), "");
        size_t run = 99;
        int ticks = 0;
        std::ifstream(steps) >> run >> ticks;
        EXPECT_EQ(run, r.stepsRun);
        // Ended among the sounds, not once they were all in.
        if (sounds) {
            EXPECT_LT(ticks, 1 + 12);
        }
    }
}

TEST_F(LoadingTest, TheLastTickCanBeSavedAsAPicture) {
    catalogue(2, 6);
    construct();
    loading->shotPath = (tmp / "shot.png").string();
    runSteps();
    EXPECT_EQ(plat::fileType(loading->shotPath), 1);
}

// ------------------------------------------------------------------- splash

class SplashTest : public ShellTest {
protected:
    std::filesystem::path res;
    void SetUp() override {
        ShellTest::SetUp();
        res = tmp / "res";
        std::filesystem::create_directories(res / "gfx" / "branding");
        bdir = res.string() + "/";
        openScreen();
        branding = std::make_shared<TBranding>();
    }
    void TearDown() override {
        branding.reset();
        ShellTest::TearDown();
    }
    void picture(int n) {
        plat::Pixmap pm;
        pm.width = pm.height = 4;
        pm.rgba.assign(16, 0xffffffffu);
        // The name says jpg; the loader goes by the content.
        plat::savePixmapPNG(pm, (res / "gfx" / "branding" / ("partnerscreen-" + std::to_string(n) + ".jpg")).string());
    }
    // Runs the splash; the order in which pictures were first drawn.
    std::vector<std::string> shown() {
        std::vector<std::string> order;
        for (const auto& c : plat::headless::drawLog()) {
            if (c.kind != DrawCall::Image) continue;
            const std::string name = plat::stripDir(c.image->source);
            if (order.empty() || order.back() != name) order.push_back(name);
        }
        return order;
    }
};

TEST_F(SplashTest, ShowsTheExistingPicturesInOrderUpToTen) {
    for (int n : {1, 3, 7, 11}) picture(n);
    // A folder where picture 5 should be does not load and is left out.
    std::filesystem::create_directories(res / "gfx" / "branding" / "partnerscreen-5.jpg");
    branding->setup();
    EXPECT_EQ(branding->imgList.size(), 3u);
    const auto keepAlive = branding->imgList;   // the log holds plain pointers
    plat::headless::setAutoAdvance(4);
    plat::headless::clearDrawLog();
    branding->mainLoop();
    EXPECT_EQ(shown(), (std::vector<std::string>{"partnerscreen-1.jpg", "partnerscreen-3.jpg",
                                                 "partnerscreen-7.jpg"}));
    EXPECT_FALSE(branding->aktImg);
    EXPECT_EQ(branding->fade, 1.0f);
}

TEST_F(SplashTest, NoPictureShowsNothing) {
    branding->setup();
    plat::headless::clearDrawLog();
    EXPECT_EQ(branding->mainLoop(), 0);
    EXPECT_TRUE(plat::headless::drawLog().empty());
}

TEST_F(SplashTest, AClickSkipsToTheNextPictureAndAnEarlierClickIsDiscarded) {
    picture(1);
    picture(2);
    branding->setup();
    plat::headless::setAutoAdvance(1);
    plat::headless::pressMouse(1);   // before the splash: discarded
    plat::headless::releaseMouse(1);
    ASSERT_EQ(branding->prepare(), 0);
    branding->frame();
    EXPECT_EQ(branding->dFade, 0.0f);
    // The first frame shows the picture under an almost black cover.
    EXPECT_GT(branding->fade, 0.9f);
    EXPECT_LT(branding->fade, 1.0f);
    const auto first = branding->aktImg;
    plat::headless::pressMouse(1);   // during the fade-in
    plat::headless::releaseMouse(1);
    branding->frame();
    EXPECT_EQ(branding->dFade, 1.0f);
    int frames = 0;
    while (branding->aktImg == first && frames++ < 1000) branding->frame();
    EXPECT_TRUE(branding->aktImg);
    EXPECT_NE(branding->aktImg, first);
    EXPECT_LT(plat::millisecs(), 1500);   // well before its 1.5 s were up
}

}  // namespace
