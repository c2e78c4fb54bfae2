// The comic stories between stages: pages that fade in over each other,
// with speech bubbles shown one at a time on each click.
#pragma once

#include "app/ekran.h"
#include "core/dim.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// One speech bubble: its frame's inner box, its text and its tail.
class TComicText {
public:
    TDimRef dim;
    int n = 0;                 // tail picture
    std::string txt;
    float alpha = 0, dAlpha = 0;
    int fontN = 0;             // 0 the large font, else the small one
    float dX = 0, dy = 0;      // tail's top-left corner
    float dsX = 1, dsY = 1;    // tail's scale
    float tx = 0, ty = 0, tw = 0;   // text block

    static plat::FontRef font, font2;
    static std::array<plat::ImageRef, 3> dziubek;

    virtual ~TComicText() = default;
    virtual void draw(float pageAlpha);
    virtual void update();
    // Centres the text block in the box, by its height in the large font.
    virtual void countDims();
    void _drawPanel();
    void _drawTxt(float pageAlpha);
    void _drawDziubek();
};
using TComicTextRef = std::shared_ptr<TComicText>;

// One page: a picture and its bubbles.
class TStoryPart {
public:
    plat::ImageRef img;
    float alpha = 0, dAlpha = 0;
    std::vector<TComicTextRef> comicTexts;
    TComicTextRef aktText;
    int textInd = 0;

    // The bubble frame: corners, edges and the middle.
    static plat::ImageRef imgLewoGora, imgGora, imgPrawoGora, imgLewo, imgPrawo, imgLewoDol, imgDol,
        imgPrawoDol, imgSrodek;

    virtual ~TStoryPart() = default;
    static void setup();
    static void drawComicBox(float x, float y, float w, float h, float alpha);
    // Shows the next bubble: 1 when the page had none left, else 0.
    virtual int nextText();
    virtual void draw();
    virtual void drawTexts();
    virtual void update();
};
using TStoryPartRef = std::shared_ptr<TStoryPart>;

class TStory;

// The pages of one story and the flow through them.
class TStoryPack {
public:
    std::vector<TStoryPartRef> storyParts;   // not shown yet
    TStoryPartRef newStory;                  // current
    TStoryPartRef oldStory;                  // beneath it
    std::string atEnd;                       // the flow state after the story
    TStory* screen = nullptr;                // told when the story is over

    virtual ~TStoryPack() = default;
    virtual void firstPart();
    // The next bubble, else the next page, else the end of the story.
    virtual void nextPart();
};
using TStoryPackRef = std::shared_ptr<TStoryPack>;

class TStory : public TEkran {
public:
    int toExit = 0;
    TStoryPackRef storyPack;
    int64_t skipTime = 0;
    std::string txtClick;
    int storyNumber = 0;
    int bubblesShown = 0;      // on this visit, for the line each prints
    bool saidSkip = false;     // "Story skip shown" printed on this visit

    int setup() override;
    int draw() override;
    int update() override;
    int _drawBack();
    int _drawStory();
    int _updateStory();
    int _updateSkip();
    // Its alpha is Skip's: the pages take clicks once the cover has lifted.
    bool takesInput() const override { return fade == dFade && dFade < 1; }
    int prepare(int n);
    // One frame with its input; true once the story has ended and faded out.
    bool frame();
    std::string mainLoop(int n);
    int nextStory();
    // Says the bubble now coming, once its frame is on screen.
    void sayBubble();
    TStoryPackRef loadStory(const std::string& path);

    // The quest's closing story: the end credits follow it.
    static constexpr int CLOSING_STORY = 2;
};

extern TStory story;
