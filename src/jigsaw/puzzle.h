// One jigsaw piece (TPuzzle) and a group of joined pieces (TPuzzleGroup),
// which moves, lights up and answers hover tests through its members, so the
// screen and the board treat a loose piece and a group alike.
#pragma once

#include "core/dim.h"
#include "effects/flyingpuzzle.h"
#include "platform/platform.h"
#include "profiles/hooks.h"

#include <memory>
#include <string>
#include <vector>

class TPuzzle;
using TPuzzleRef = std::shared_ptr<TPuzzle>;
class TPuzzleGroup;
using TPuzzleGroupRef = std::shared_ptr<TPuzzleGroup>;

class TPuzzle : public TJigsawPiece {
public:
    TFlyingPuzzleRef flying;        // its copy flying onto the dog; the piece itself then rests
    TDim dDim;                      // place in the solved picture
    TDim dim;                       // top-left corner on the screen
    plat::ImageRef img;
    std::string imgUrl;             // relative to the resource folder
    TPuzzle* wGrupie = nullptr;     // declared, never set: groups own their members
    std::string sasiedziTxt;        // neighbour ids as read
    std::vector<TPuzzleRef> sasiedzi;
    float dOverA = 0, overA = 0;
    float clickA = 0, dClickA = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // fly-in start and end
    bool landing = false;                   // x2, y2 hold where the flight set up now ends
    float mx = 0, my = 0;                   // fly-in control point
    float per = 0;
    float pSpeed = 0.01f;
    int partTime = 0;
    float dx = 0, dy = 0;           // half the picture, the turning centre

    virtual int drawNowyShadow();
    virtual int drawShadow();
    virtual int drawNowy();
    virtual int draw();
    virtual int countPosition(float t);
    virtual int finish();
    virtual int updateNowy();
    virtual int update();
    virtual int updateOver();
    virtual int setPosition(float dx, float dy);
    virtual int inRect(int x, int y, int w, int h);

    virtual TPuzzleGroup* asGroup() { return nullptr; }
    // The piece that stands for the item's position: itself, or a group's first member.
    virtual TPuzzle* lead() { return this; }
};

class TPuzzleGroup : public TPuzzle {
public:
    std::vector<TPuzzleRef> grupa;

    int draw() override;
    int update() override;
    int updateOver() override;
    int setPosition(float dx, float dy) override;
    int inRect(int x, int y, int w, int h) override;

    TPuzzleGroup* asGroup() override { return this; }
    TPuzzle* lead() override;
    bool has(const TPuzzle* p) const;
};

// What the pieces read of the jigsaw screen: its alpha and its held item.
struct TPuzzleScreenView {
    float alpha = 1;
    const TPuzzle* click = nullptr;
};
TPuzzleScreenView puzzleScreenView();
