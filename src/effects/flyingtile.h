// A flying tile carries a board cell with its chip along a curved route: the
// game screen builds the board with them at a level's start and flies it out
// at the end. While a cell is carried the board draws neither it nor its chip.
#pragma once

#include "board/board.h"
#include "effects/list.h"

#include <memory>
#include <string>

class TFlyingTile : public TBoardEffect {
public:
    TTileRef tile;
    int drawWhenBeforeTime = 0;
    int startTime = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
    float x = 0, y = 0;
    float per = 0;
    float rot = 0;
    float reverse = 0;
    float speed = 0.01f;
    int rotate = 1;
    int byloBegin = 0;

    virtual void drawWhen();
    virtual void draw();
    virtual void update();
    virtual void endFly();
    virtual void countPosition();
    virtual void setFlyInSimple(float dx, float dy);
    virtual void setFlyInSimple1(float x, float y);
    virtual void setFlyInSimple2(float x, float y);
    virtual void setFlyingRoute(float xa, float ya, float xb, float yb);
    virtual void setFlyingIn(float x, float y);
    virtual void setFlyingOut(float x, float y);

private:
    void drawCarried(float alpha, float tileRot, float chipRot);
};
using TFlyingTileRef = std::shared_ptr<TFlyingTile>;

extern TEffectListRef<TFlyingTile> flyingTiles;

TFlyingTileRef createFlyingTile(const TTileRef& tile);
void _updateFlyingTiles();
void _drawFlyingTiles();

// A rising, growing, fading line of text. Nothing makes one in the game.
class TCaption {
public:
    std::string txt;
    plat::FontRef font;
    TRGBRef rgb;
    float x = 0, y = 0, s = 1, a = 1;
    virtual ~TCaption() = default;
    virtual void update();
    virtual void draw();
};
extern TEffectListRef<TCaption> captionsList;
std::shared_ptr<TCaption> createLimesPassCaption(const std::string& text, const plat::FontRef& font,
                                                 const TRGBRef& rgb, float x, float y);
void _updateCaptions();
void _drawCaptions();
