// Vertical slider: a themed track with up/down buttons and a draggable thumb.
#pragma once

#include "gui/object.h"

#include <memory>
#include <string>

class TTheme;

class TSuwak : public TGuiObject {
public:
    TSuwak() { _keepsShown = true; }   // takes only what was made while drawn
    int ilosc = 0;          // steps the track is divided into
    int ySuwaka = 0;        // thumb offset in pixels from the track's top
    float dlugosc = 0;      // one step, and the thumb's length
    float skala = 0;        // stretch of the thumb's middle piece
    int _dir = 0;           // 0 vertical, the only orientation drawn
    std::shared_ptr<TTheme> theme;
    int _over1 = 0, _over2 = 0;
    int _clicked1 = 0, _clicked2 = 0;
    int _holded1 = 0, _holded2 = 0;
    int _suwakHolded = 0;
    int _suwakOver = 0;

    void draw(float x, float y) override;

    virtual void obliczSkale();
    virtual void updateMe(float x, float y);
    virtual void updateSuwak(int x, int y);
    virtual void wyznaczPozycjeY(int y);
    virtual void drawSuwak(int x, int y);
};

using TSuwakRef = std::shared_ptr<TSuwak>;

TSuwakRef createSuwak(const std::string& id, int x, int y, int h, int ilosc,
                      const std::shared_ptr<TTheme>& theme);
