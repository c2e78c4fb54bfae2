// Start-up and exit: the program body creates the globals in order, reads
// the marker files, the title and the language, sets up the per-user folder
// and registers the exit hook; init() opens the options, the graphics mode,
// the cursor, the pause texts, the partner splash and the loading steps;
// start() runs the game flow. The exit hook saves only what was loaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

extern int noTutorial;        // file type of "noTutorial.txt"
extern int playLogOn;         // file type of "playLog.txt"
extern int optionsLoaded;     // the options file was read this run
extern int profilesLoaded;    // the profile list was loaded this run
extern const std::string version;
extern int edytorOn;          // 0: no path of the game opens the level editor

// What the exit hook and the program body need of later subsystems.
struct TStartupHooks {
    // Creates the screens and managers of later subsystems, at their place in
    // the order of the globals (before the loading screen).
    std::function<void()> createScreens;
    // profileManager.save(): runs at exit only once the profiles were loaded.
    std::function<void()> saveProfiles;
    // Runs right before saveProfiles: what the screen on show has decided
    // but the flow has not yet acted on is settled, as that screen's own way
    // on would (a won level moves the player on, counted once).
    std::function<void()> settle;
    // playlogSender.init(...) right after the sender exists, and savePlayLog() at exit.
    std::function<void()> initPlayLog;
    std::function<void()> savePlayLog;
    // Every loading step done, the main menu next.
    std::function<void()> loaded;
    // The words of failed saves not told yet and still true after the exit's
    // own saves: told in one box at exit, before the window closes.
    std::function<std::vector<std::string>()> failedSaves;
};
extern TStartupHooks startupHooks;

// Points the toolkit and the sound manager at the shell's objects.
void wireShellServices();

// The whole program: returns the status for main (0).
int programBody();
int init();
int start();
int ending();    // the exit hook
int ende();      // steps 1 and 2 of the exit hook; nothing calls it
int SetIcon();   // nothing to do

// The window title: line 1 of txt/eng/names.txt, trimmed.
std::string readTitle();
