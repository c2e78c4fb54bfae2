// The one modal message dialog: a yes/no question or an information message
// over the screen that calls it.
#pragma once

#include "app/ekran.h"

#include <string>

class TPopUp : public TEkran {
public:
    TEkran* ekran = nullptr;   // drawn beneath, frozen (its own, not the base's)
    std::string txt;
    plat::ImageRef img;
    plat::ImageRef img1;       // question panel
    plat::ImageRef img2;       // information panel
    int wynik = 0;             // 1 yes, 0 no (its own, not the base's)
    bool answered = false;     // the first answer of this run is kept
    bool showsNo = false;      // a question, not a message
    std::string saidOpen;      // "Question open: " + the text, said once its buttons show
    bool enterSaysYes = false; // Enter answers Yes (only where nothing is lost)
    // The yes button answers a question with the layout's caption ("Yes")
    // and closes a message with "OK" (line 7 of txt/popup.txt).
    std::string yesCaption, okCaption;

    int setup() override;
    int update() override;
    int draw() override;
    int oblicz();
    int prepare(const std::string& text, TEkran* beneath, int showNo);
    // One frame with its answer tests; true when the dialog has faded out.
    bool frame();
    int mainLoop(const std::string& text, TEkran* beneath, int showNo);
};

extern TPopUp myPopUp;

// Enter answers Yes only when `enterSaysYes`: a question that drops work is
// never answered by a key kept down out of habit.
int yesOrNo(const std::string& text, TEkran* beneath, bool enterSaysYes = false);
int popUp(const std::string& text, TEkran* beneath);
