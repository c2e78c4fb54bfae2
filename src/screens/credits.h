// The credits: the lines of the credits text file roll upward over a
// background picture, in three type sizes, until a click or a key. The line
// type and the rules that read the file are shared with the end-credits roll.
#pragma once

#include "app/ekran.h"
#include "core/txtfile.h"

#include <memory>
#include <string>
#include <vector>

class TCreditData {
public:
    std::string txt;
    plat::FontRef font;   // one of the roll's three fonts, shared

    virtual ~TCreditData() = default;
    // Gold, centred on x 640, top at y; blend, scale and rotation are the caller's.
    virtual void draw(int y, float alpha);
};
using TCreditDataRef = std::shared_ptr<TCreditData>;

// The lines of a credits file: plain lines in `body`; "#...#" in `crew` and
// "$...$" in `title`, each marker pair taken off by dropping the first and
// the last character. Empty file lines add nothing.
std::vector<TCreditDataRef> makeCreditLines(const TTxtFileRef& file, const plat::FontRef& body,
                                            const plat::FontRef& crew, const plat::FontRef& title);

class TCredits : public TEkran {
public:
    plat::ImageRef img;                  // background, handle top-left
    std::vector<TCreditDataRef> lista;
    float y = 0;                         // screen y of the first line's top
    int shownFrames = 0;                 // frames of the last run
    plat::FontRef font1, font2, font3;   // 26, 42 and 60 px

    // The screen drawn beneath: the options overlay.
    static TEkran* beneath;

    int setup() override;
    int update() override;
    int draw() override;
    int _drawBack();
    int _drawCredits();
    int _updateMove();
    int prepare();
    // One frame with its close test; true when the screen has faded out.
    bool frame();
    int mainLoop();
};

extern TCredits credits;
