// The five user settings, the options file Data/settings.dat in the per-user
// folder, and the options overlay that changes them (applied at once).
#pragma once

#include "app/ekran.h"
#include "gui/mouse.h"

#include <functional>
#include <string>

class TOptions : public TEkran {
public:
    TEkran* ekran = nullptr;   // the screen beneath the overlay (its own, not the base's)
    plat::ImageRef kosc;       // slider knob, handle centred
    plat::ImageRef pasek;      // volume bar fill
    int fullScreen = 1;
    int wideScreen = 0;
    int customCursor = 0;
    float soundVol = 0.5f;
    float musicVol = 0.3f;
    int debugMode = 1;
    std::string wynik;         // "", "RESTART" or "MAIN-MENU" (its own, not the base's)
    float zarAlpha = 0, dZarAlpha = 0;
    int holdedMusic = 0, holdedSound = 0;   // the bar the held press was made on

    // Screens of later subsystems the overlay needs: the two it tells apart
    // by identity, and the credits roll. The gallery is Control::screens.galeria.
    struct Links {
        TEkran* mainGame = nullptr;
        TEkran* puzzleGame = nullptr;
        std::function<void()> credits;
    };
    static Links links;

    // False when the cursor picture is missing: the system pointer then
    // shows whatever the setting says.
    static bool cursorAvailable;

    int setup() override;
    int draw() override;
    int update() override;

    int setupMouse();
    // 1 when the options file could not be written.
    int saveOptions();
    bool saveFailing = false;   // the last save failed and was told
    // Why the file, or its copy when the file itself is lost, could not be
    // read at the start ("" when it could): neither is then saved over this run.
    std::string unreadable;
    bool heldSaid = false;   // that was said
    // Tells the player a save failed: called once, then not until a save has worked.
    static std::function<void()> saveFailedHook;
    // Tells at once, in a box over `over`, what saveFailedHook left for later.
    static std::function<void(TEkran* over)> tellNowHook;
    // A file that could not be read is said once: over `over` when given (the
    // overlay as it first shows), else left for the next change of screen.
    void tellUnreadable(TEkran* over);
    // Tells the player the settings were damaged with no sound copy: they
    // are back to the defaults. Called at most once a start.
    static std::function<void()> lostHook;
    int loadOptions();
    int openScreen();
    int _drawBack();
    int _drawPasek(float x, float y, float per);
    int _drawBars();
    int _drawHelp();
    int _updateGUIOperations();
    // Sets a volume bar (1 music, 2 sound, 0 none) from a pointer's x.
    void _setBar(int bar, int x, bool press = false);
    int _updateZarowka();
    TPressRelease helpPress;   // the bulb's press, clicked by its release
    // The three switches (full screen, wide screen, cursor), each two buttons
    // in one place of which one shows: a click made on either as it showed
    // turns the switch, also once the other has taken its place.
    TPressRelease switchPress[3];
    bool switchClicked[3] = {};
    bool escapeAsked = false;   // an Escape made while the overlay showed
    int _updateSwitches();
    int prepare(TEkran* beneath);
    std::string mainLoop(TEkran* beneath);
    // One frame of mainLoop; true when the overlay has faded out.
    bool frame();
    // Closed by OK or Escape: fading out, back to the screen beneath.
    bool goesBack() const { return dAlpha == 0 && wynik.empty(); }
    // The overlay's button handling, run once a frame while alpha is exactly 1.
    int _handleButtons();
    int goCREDITS();
    int goGallery();
    int goRESTART();
    int goMAINMENU();
    int checkSoundStuff();
    int switchScreen();

    std::string optionsPath() const;

private:
    // The last switches that opened a mode: a switch that no mode satisfies
    // is put back to them before the program ends.
    bool _haveGoodMode = false;
    bool _saidReady = false;   // "Options ready" printed on this visit
    bool _saySwitched = false;   // the mode changed: say so after the next frame
    int _goodFullScreen = 0, _goodWideScreen = 0;
};

extern TOptions options;

// The widget ids the options layout must define.
extern const char* const OPTIONS_WIDGET_IDS[];
extern const int OPTIONS_WIDGET_ID_COUNT;
