// The loading screen: while the five loading steps set up every screen,
// table, sound and shared image, a dog picture fills from the bottom up, one
// tick per finished set-up and per sound effect loaded. A tick redraws only
// when the display is ready for a frame and the loading has worked as long
// as the last frame took; the last frame shows the full dog.
#pragma once

#include "app/ekran.h"
#include "gui/theme.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Set-ups of later subsystems the loading steps call, in the steps' order.
// Each one left unset is skipped; its tick still happens, so the dog fills
// the same way whatever exists.
struct TLoadingHooks {
    // step 1
    std::function<void()> mainGameSetup, storySetup, tekstySetup;
    // step 2
    std::function<void()> mainMenuSetup, loseScreenSetup, winScreenSetup, popUpSetup,
        freePlaySetup, freePlayContinueSetup, questContinueSetup, enterTextSetup,
        loadBackGrounds, setupParticles;
    // step 3
    std::function<void()> showDogSetup, levelManagerSetup, profileManagerSetup,
        modeSelectionSetup, setupPowerUps;
    // step 4
    std::function<void()> endOfGameSetup, ubieranieSetup;
    // step 5; loadProfiles is what marks the profile list as loaded for the exit hook
    std::function<void()> particleSetup, creditsSetup, tutorialSetup, loadProfiles,
        puzzleGameSetup, setupNapisy, setupFireWorks, galeriaSetup;
};

class TLoadingScreen : public TEkran {
public:
    plat::ImageRef back;
    plat::ImageRef dog;
    plat::ImageRef logo;
    plat::FontRef font;
    int p = 0;
    int maxProgress = 0;
    std::string txt;

    static TLoadingHooks hooks;
    // Set by the step that called hooks.loadProfiles.
    bool profilesLoadedHere = false;
    // When not empty, the last tick also saves the frame there as a PNG.
    std::string shotPath;

    // Loads the pictures, the text and the sound counts under bdir, with the
    // language in force now.
    TLoadingScreen();

    int draw() override;
    int _drawBack();
    int _drawProgress();
    // The part of the dog shown, 0..1.
    float fill() const;
    // Rows of the dog picture the fill shows, in whole pixels.
    int visibleRows() const;
    int progress();
    // The loading picture and its words, the dog full, as one frame: the
    // wait between two screens on a slow computer.
    int drawWait();
    int PART1();
    int PART2();
    int PART3();
    int PART4();
    int PART5();

private:
    bool _shootNext = false;
    int shownRows_ = -1;   // visibleRows() at the last frame drawn; -1: none yet
    int64_t shownAt_ = 0;     // real clock when the last frame was shown
    int64_t frameCost_ = 0;   // how long drawing and showing it took
    bool toldShown_ = false;
    bool frameWanted() const;
    void call(const std::function<void()>& hook, bool tick);
};

extern std::shared_ptr<TLoadingScreen> loading;
extern TThemeRef windowTheme;
extern TThemeRef windowTheme2;
extern plat::ImageRef point;
