// The jigsaw screen: the stage's jigsaw with the pieces the child has earned
// along the border, new ones flying in; pick up, drag or carry, drop and snap;
// once all is one piece the screen fades onto the dog stage and every piece
// flies onto the dog, revealing its costume.
#pragma once

#include "app/ekran.h"
#include "app/respaths.h"
#include "jigsaw/puzzlelevel.h"
#include "tutorial/hooks.h"

#include <functional>
#include <string>
#include <vector>

class TPuzzleGame : public TEkran {
public:
    plat::ImageRef img;          // background
    TPuzzleRef over;             // hovered item this frame
    TPuzzleRef click;            // held item
    TPuzzleLevelRef level;
    int clicked = 0;             // click mode: the item follows until the next press
    int holded = 0;              // drag mode: the item follows until the release
    float pomX = 0, pomy = 0;    // grab offset
    plat::ImageRef szarfa;       // the sash sliding in from the right
    int64_t holdTime = 0;        // when the press that took the held item was made (plat::realMillisecs())
    int pressX = 0, pressY = 0;  // where the press that took the held item was made
    float lagX = 0, lagY = 0;    // how far the pointer ran on past where the screen edge stopped the held item
    std::string txtCantPlay;
    int infoMustBe = 0;
    bool toldReady = false;      // "Jigsaw: ready" printed this visit
    TTipButtons tipButtons;      // the sash's buttons wait while a tip shows

    // The modal screens it opens, replaced by fakes in tests.
    struct Calls {
        std::function<int(const std::string& text, TEkran* beneath)> popUp;
        std::function<std::string(TEkran* beneath)> options;
    };
    static Calls calls;

    int setup() override;
    int draw() override;
    int update() override;

    int _drawBack();
    int _drawTlo();
    int _drawPuzzles();
    int _drawPanel();
    int clickPuzzle(const TPuzzleRef& p);
    // The topmost resting item whose picture shows at (x, y); null when none.
    TPuzzleRef itemAt(int x, int y) const;
    int _updatePuzzles();
    int _updateGuiMove();
    int _updateGameEnd();
    // Room for a tip: faded in, no piece in hand or on its way in, no
    // button held, so that nothing comes to rest under the card.
    bool quiet() const;
    // All of the picture is one piece (or there is none), or every piece
    // lies where it belongs beside its neighbours.
    bool solved() const;
    int _updateWin();
    int _updateWin_2();
    int _updateState();
    int addDogAlpha();
    int createFlyingPuzzles();
    int _prepareSelf();
    int _preparePuzzles();
    int _prepareProfilePuzzles();
    int _prepareMissingPuzzles();
    int prepare();
    // One frame with its commands; true when the loop ends.
    bool frame();
    // What follows the loop; returns the next flow state.
    std::string leave();
    std::string mainLoop();
    int setLevel(const TPuzzleLevelRef& l);
    int WIN();
    int goPlay();
    int goMenu();
    // The sash with its buttons once slid in (x, y, w, h): nothing comes to rest under it.
    TDim panelBox() const;
};

extern TPuzzleGame puzzleGame;

// Every resource the jigsaw loads (the stage dogs' jigsaws included), and
// the widget ids its layout must define.
std::vector<TResourceUse> jigsawResources();
std::vector<std::string> jigsawWidgetIds();
// The jigsaw file of stage dog `id`, relative to the resource folder.
std::string dogJigsawFile(int id);

// Plugs the jigsaw into the profiles, the flow, the loading steps, the
// effects and the options overlay.
void wireJigsaw();
