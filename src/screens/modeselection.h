// The two dialogs PLAY opens before a quest: continue or restart the quest
// in progress, and the choice between the timed and the relaxed game.
#pragma once

#include "app/ekran.h"

#include <functional>
#include <string>

class TQuestContinue : public TEkran {
public:
    bool saidOpen = false;   // "Continue question open" printed on this visit
    std::string txtAreYouSure;   // line 4 of txt/resume.txt
    std::string txtDogsGoHome;   // line 7: the same, when the gallery's dogs would go home

    // The confirmation of a new quest: yesOrNo unless a test puts a fake here.
    static std::function<int(const std::string&, TEkran*)> ask;

    int setup() override;
    int update() override;
    int draw() override;
    int _drawBack();
    int prepare(TEkran* beneath);
    bool frame();
    std::string mainLoop(TEkran* beneath);
    // Closed by its way back (Escape or "exit"): back to the menu beneath.
    bool goesBack() const { return dAlpha == 0 && wynik.empty(); }
    int _controlGUI();
    int _controlKEYBOARD();
    int goExit();
    int goResume();
    int goStartNew();
    // What a new quest asks: it says so when the active player's found dogs would go home.
    std::string newQuestQuestion() const;
};

class TModeSelection : public TEkran {
public:
    plat::ImageRef img;
    std::string state;   // "SHOW" or "HIDE" (its own, not the base's)
    std::string wynik;   // "TIMED" or "RELAXED" (its own, not the base's)
    float fade2 = 0;
    float dFade2 = 0;
    bool saidReady = false;   // "Mode selection ready" printed on this visit

    // The screen always drawn beneath: the main menu.
    static TEkran* menu;
    // Given the mode on the frame it is picked, before the box flies out.
    std::function<void(const std::string& mode)> answered;

    int setup() override;
    int update() override;
    int draw() override;
    int _drawBack();
    int _drawPanel();
    int _updateState();
    int _updateFade2();
    int prepare();
    bool frame();
    std::string mainloop(std::function<void(const std::string& mode)> onAnswer = {});
    // Closed by its way back, no mode picked: back to the menu beneath.
    bool goesBack() const { return state == "HIDE" && wynik.empty(); }
};

extern TQuestContinue questContinue;
extern TModeSelection modeSelection;
