#include "app/startup.h"

#include "app/aspect.h"
#include "app/branding.h"
#include "app/control.h"
#include "app/folders.h"
#include "app/respaths.h"
#include "app/frame.h"
#include "app/loading.h"
#include "app/options.h"
#include "app/placeholder.h"
#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/strings.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "gui/mouse.h"
#include "gui/services.h"
#include "sound/globalsnd.h"

#include <cstdlib>
#include <iostream>

int noTutorial = 0;
int playLogOn = 0;
int optionsLoaded = 0;
int profilesLoaded = 0;
const std::string version = "v1.0";
int edytorOn = 0;
TStartupHooks startupHooks;

namespace {
// The exit hook as registered: it runs once, by whichever registration comes first.
void endOnce() {
    static bool ended = false;
    if (ended) return;
    ended = true;
    ending();
}
}  // namespace

void wireShellServices() {
    TGuiServices& g = guiServices();
    g.pointerX = [] { return AspectMouseX(); };
    g.pointerY = [] { return AspectMouseY(); };
    g.movePointer = [](float x, float y) { MoveAspectMouse(x, y); };
    g.fullScreen = [] { return options.fullScreen; };
    g.click = [] { globalSnd.click(); };
    bindSoundOptions(&options.soundVol, &options.musicVol);
    bindSoundResourceFolder(&bdir);
    bindOwnFolder(&bdir);
    bindSoundLoadingProgress([] {
        if (loading) loading->progress();
    });
    Control::setupMouse = [] { options.setupMouse(); };
    if (!Control::screens.placeholder) Control::screens.placeholder = runPlaceholderScreen;
}

std::string readTitle() {
    return trimBlank(readTxtData(loadTxtFile(bdir + res::TITLE_TXT), 1));
}

int programBody() {
    wireShellServices();

    bdir = GetBundleResourceURL("", "");
    // A game short of one of its own files would play on wrongly, and could
    // take a player's stored board or jigsaw for damaged: it ends here,
    // before anything of any player is read.
    checkOwnFiles(bdir);
    // A logout or kill during the start ends it at the step it comes in, as
    // anywhere: on a slow computer the steps before the loading's first
    // picture (the window above all) take seconds.
    endOnCloseRequest();
    noTutorial = plat::fileType("noTutorial.txt");
    deltaTime.SetFPS(60);
    ZGUI_RELOAD = 1;
    if (startupHooks.createScreens) startupHooks.createScreens();
    endOnCloseRequest();
    // The options start with their defaults; the loading screen loads its
    // pictures and text now, in the language in force ("eng").
    loading = std::make_shared<TLoadingScreen>();
    if (const char* shot = std::getenv("BRINDLEMOOR_LOADING_SHOT")) loading->shotPath = shot;
    endOnCloseRequest();
    plat::desktopSize(_START_DESCTOP_WIDTH, _START_DESCTOP_HEIGHT);
    playLogOn = plat::fileType("playLog.txt");
    if (startupHooks.initPlayLog) startupHooks.initPlayLog();
    branding = std::make_shared<TBranding>();
    endOnCloseRequest();

    plat::setAppTitle(readTitle());
    endOnCloseRequest();
    myFolderName = "Brindlemoor";
    systemSetup();
    loadLangSetting(bdir + res::LANG_FILE);
    endOnCloseRequest();
    if (plat::fileType("cheats.txt") != 0) cheatsMode = 1;
    mouse._v = 0;
    plat::hideMouse();
    plat::onExit(endOnce);

    init();
    start();
    return 0;
}

int init() {
    options.loadOptions();
    optionsLoaded = 1;
    endOnCloseRequest();
    options.openScreen();
    // Again once the window is open, so the exit's saves and what they tell
    // come before it closes (hooks run last registered first).
    plat::onExit(endOnce);
    endOnCloseRequest();

    const std::string cursorPath = bdir + res::CURSOR;
    plat::ImageRef cursor;
    bool told = false;
    {
        // Without its own, the system's pointer serves.
        plat::PictureMayFail goesOn;
        cursor = plat::loadImage(cursorPath);
        // A pointer that would show nothing is no pointer: found now, not at
        // its first draw (which tells a shipped one).
        if (cursor && !plat::decodeImageNow(cursor)) {
            cursor = nullptr;
            told = !plat::shippedName(cursorPath).empty();
        }
    }
    if (auto img = cursor) {
        mouse.loadCursor("paw", img, 1, 1, 1, 0);
        TOptions::cursorAvailable = true;
    } else {
        // The system's pointer serves: told, and the game goes on.
        if (!told) ownPictureMissing(cursorPath);
        TOptions::cursorAvailable = false;
    }
    endOnCloseRequest();
    pauseFont = FMLoadImageFont(bdir + res::MAIN_FONT, 72);
    endOnCloseRequest();
    pauseTxt = readTxtData(loadTxtFile(bdir + res::PAUSE_TXT), 1);
    options.setupMouse();
    endOnCloseRequest();

    if (plat::fileType("noLogo.txt") == 0) {
        branding->setup();
        branding->mainLoop();
    }

    loading->PART1();
    loading->PART2();
    // The main menu comes next: its pictures decode while the rest loads.
    if (nextScreenComing) nextScreenComing("MAIN-MENU");
    loading->PART3();
    loading->PART4();
    loading->PART5();
    if (startupHooks.loaded) startupHooks.loaded();
    plat::trimMemory();   // the decoders' and packers' temporaries
    // Only a list that was really read may be written back at exit.
    profilesLoaded = loading->profilesLoadedHere ? 1 : 0;
    Control::screens.wait = [] {
        if (loading) loading->drawWait();
    };
    mouse._v = 1;
    return 0;
}

int start() {
    Control::start();
    Control::mainLoop();
    return 0;
}

int ende() {
    if (ownFileEnding()) {
        // A game file failed: what is on disk is the last whole step, and
        // the family's files, the options too, stay as they are.
        std::cout << "Ended on a game file: nothing of the family's is written" << std::endl;
        return 0;
    }
    if (profilesLoaded == 1) {
        if (startupHooks.settle) startupHooks.settle();
        if (startupHooks.saveProfiles) startupHooks.saveProfiles();
    }
    if (optionsLoaded == 1) options.saveOptions();
    return 0;
}

namespace {

// One box for all of them: the family is leaving, and each would otherwise
// wait for a change of screen that never comes. Ended by a signal (a logout,
// a shutdown, a kill) nobody is there to close a box, and the system would
// kill a game waiting on one: the line alone tells it then.
void tellFailedSaves() {
    if (!startupHooks.failedSaves) return;
    std::string text;
    for (const std::string& t : startupHooks.failedSaves()) text += (text.empty() ? "" : "\n\n") + t;
    if (text.empty()) return;
    std::cout << "Notice at exit: " << text << std::endl;
    if (plat::endSignalled() != 0) std::cerr << text << std::endl;
    else plat::notify(text);
}

}  // namespace

int ending() {
    ende();
    tellFailedSaves();
    if (startupHooks.savePlayLog) startupHooks.savePlayLog();
    return 0;
}

int SetIcon() { return 0; }
