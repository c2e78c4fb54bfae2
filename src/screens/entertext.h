// The modal one-line entry for player names: letters and digits, at most 15
// characters; returns the text, or "//" when cancelled.
#pragma once

#include "app/ekran.h"
#include "profiles/profile.h"

#include <string>

class TEnterText : public TEkran {
public:
    bool saidOpen = false;   // "Name prompt open" printed on this visit
    std::string entry;
    int time = 0;        // clock of the next caret toggle
    int switch_ = 0;     // caret shown
    plat::FontRef font;

    static constexpr int MAX_CHARS = TProfile::MAX_NAME_CHARS;

    int setup() override;
    int update() override;
    int draw() override;
    int _drawBack();
    int _drawEntry();
    int _updateEntry();
    int _updateBack();
    int prepare(TEkran* beneath, const std::string& initial, const std::string& prompt, int noCancel);
    // One frame with its controls; true when the dialog has faded out.
    bool frame();
    std::string mainloop(TEkran* beneath, const std::string& initial, const std::string& prompt, int noCancel);
    int _controlGUI();
    int _controlKeyboard();
    static int charOk(int c);
    int goOk();
    int goCancel();

    // The main menu, whose black cover keeps moving under the dialog.
    static TEkran* menuBeneath;
};

extern TEnterText enterText;
