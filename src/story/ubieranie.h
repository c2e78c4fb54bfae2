// The dog stage: a room where the stage's dog meets its owner, who talks to
// the player in speech windows, before the stage's levels and once its
// jigsaw is done. It also owns the dog list.
#pragma once

#include "core/timing.h"
#include "jigsaw/dogstage.h"
#include "story/pies.h"
#include "tutorial/seams.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TUbieranie : public TDogStageBase {
public:
    plat::ImageRef back;
    std::vector<TPiesRef> dogsList;
    std::array<plat::ImageRef, 2> boki;       // side panels; only the right one is drawn
    plat::FontRef font;                       // owner texts
    plat::FontRef scoreFont;                  // click hint
    std::array<plat::ImageRef, 2> imgPostac;  // the boy's and the girl's room
    plat::ImageRef empty;                     // the empty room
    float pustoAlpha = 0, dPustoAlpha = 0;    // empty room
    float dPiesAlpha = 0;                     // dog (its opacity is the base's piesAlpha)
    // (The base holds the owner's room picture as cienAlpha and the owner
    // figure as postacAlpha, and the weights of the dog's pictures as ca/dCA.)
    int64_t waitTime = 0;
    std::vector<TOwnerTxtRef> tekstyOczekujace;
    TZMCounterRef txtCount;                   // speech window opacity and target
    std::string txtLevel;                     // "Level", before the game's level number
    std::string txtClick;                     // the click hint
    std::vector<TOwnerTxtRef> _listaPomocnicza;
    float playX = 0;                          // the play button's x in the layout

    TUbieranie();

    int setup() override;
    int _drawGui() override;
    int draw() override;
    // Not while a tip shows over it: what is made then is the tip's.
    bool takesInput() const override;
    int update() override;
    TDogRef getDog(int id) override;

    TPies* pies() const;
    TOwnerTxt* aktTxt() const;

    int _setupGui();
    int _setupDogs();
    int _setupTxt();
    int getNextOwnerTxt();
    int _drawBack();
    int _drawDog();
    int _drawPostacTxt();
    int _drawContinue();
    int _drawPostac();
    int _updatePer();
    int _updateAlphas();
    int _update_STATE_Begin();
    int _update_STATE_Begin_New_Character();
    int _update_STATE_Normal();
    int _update_STATE_Hide();
    int _update_STATE_Continue();
    int _updateState();
    int _updateRot();
    int _updateGUIMove();
    int _updateCounter();
    int _prepareSelf();
    int _prepareCharacterBegin();
    int _prepareCharacters();
    int _prepareDog();
    int _prepareCards();
    int prepare();
    // One frame with its input; true when the screen has faded to black.
    bool frame();
    std::string mainLoop();
    int _control_KEYBOARD();
    int printData();
    int _control_GUI();
    // Room for a tip: the opening is over and the owner's talk done.
    bool quiet() const;
    // What a tip's card keeps clear of: the dog, as much of it as shows.
    std::vector<TTipBox> cardKeepsClear() const;
    // The mouse is over a widget of the screen (the GUI's last hover).
    bool overWidget() const;
    // The last left press was made on the stage's own frames: a button's
    // click, on the release, counts only when the press that armed it was.
    bool pressForStage = true;
    // A left press (or, with keys, a key) of this update made for the stage.
    bool inputForStage(bool keys) const;
};

extern TUbieranie ubieranie;
