// The main menu: the front door of the game. Clouds drift over the sky, a
// billboard shows friendly posters, three hot-spots light up the clubhouse
// door (PLAY), the toy bus (OPTIONS) and the pond (EXIT), and the player
// button greets the active player.
#pragma once

#include "app/ekran.h"
#include "gui/mouse.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TChmura {
public:
    int n = 0;
    float x = 0, y = 0;
    float ax = 0;   // pixels per reference frame, always negative

    static std::vector<std::shared_ptr<TChmura>> chmury;
    static std::array<plat::ImageRef, 2> img;

    void draw() const;
    void update();
    void destroy();
    static void createNew(float x);
    static void drawAll();
    static void updateAll();
};

class TMainMenu : public TEkran {
public:
    plat::ImageRef back, base, ekranImg, mainEkranImg;
    std::vector<plat::ImageRef> listaEkranow;
    plat::ImageRef newEkranImg, oldEkranImg;
    float newA = 0, dNewA = 0;
    int time = 0;
    plat::ImageRef podPrzyciski, optionsTaxi, exitCanal, playDoor;
    float aOptions = 0, dAOptions = 0;
    float aExit = 0, dAExit = 0;
    float aPlay = 0, dAPlay = 0;
    float p = 0, dp = 0;
    std::array<std::string, 3> txtHello;
    std::string txtAreYouSure;
    std::string txtStartAgain;   // asked before a new quest sends the found dogs home

    // What the menu opens; the real dialogs unless a test puts fakes here.
    struct Calls {
        std::function<std::string(TEkran*)> questContinue;   // questContinue.mainLoop
        // modeSelection.mainloop: the mode picked is also given to the call as it is picked.
        std::function<std::string(std::function<void(const std::string&)>)> modeSelection;
        std::function<int(const std::string&, TEkran*)> yesOrNo;
        std::function<std::string(TEkran*)> options;         // options.mainLoop
        std::function<std::string()> profileManager;         // profileManager.mainLoop
        std::function<void()> createNewProfile;              // profileManager.createNewProfile
        std::function<void()> updateEffects;                 // global emitters, then particles
        std::function<void()> drawParticles;
    };
    static Calls calls;
    static Calls realCalls();

    int setup() override;
    int draw() override;
    int update() override;

    int _drawChmury();
    int _drawBack();
    int _drawReklamy();
    int _drawEkran();
    int _drawTaxiCanalAndDoor();
    int _drawPodklad();
    int _updateFromOtherScreen();
    bool playOver();
    bool optionsOver();
    bool exitOver();
    int _updateAlphas();
    int _updateReklamy();
    int _updatePer();
    int _updateEffect();
    int _updateChmury();
    int _prepareProfileManagerButton();
    // "Hi, <name>! (change)", the name cut short with "..." when the whole
    // would run out of the ribbon behind the button (between its paw and its
    // right end: x 640..990, the button centred on 806).
    std::string helloCaption(const plat::FontRef& font, const std::string& name) const;
    static constexpr int HELLO_MAX_WIDTH = 330;
    int _prepareSelf();
    int _prepareOverAlpha();
    int _prepareChmury();
    int prepare();
    // One frame with its controls; true when the closing cover is complete.
    bool frame();
    std::string mainLoop();
    int _controlKEYBOARD();
    int _controlGUI();
    int goProfileManager();
    int goPlay();
    // Space: "How would you like to play?" on its own, the answer kept.
    int goModes();
    int goSettings();
    int goExit();
    int goOut();

private:
    std::string shownCaption;   // the caption last reported on standard output
    bool saidReady = false;     // "Main menu ready" printed on this visit
    bool hotSpot(const char* name, int x, int y, int w, int h, const char* widget);
    std::map<std::string, TPressRelease> hotPress;   // each area's own press, by name
};

extern TMainMenu mainMenu;

// The widget ids the menu's layout must define.
extern const char* const MAIN_MENU_WIDGET_IDS[];
extern const int MAIN_MENU_WIDGET_ID_COUNT;
