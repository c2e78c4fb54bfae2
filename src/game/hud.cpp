// The heads-up display: ribbons and panels that slide in with the screen's
// opacity, score, level, counters, clock, match type, the big match-type
// sign and the tooltips; the number and time texts.
#include "core/textdraw.h"
#include "core/timing.h"
#include "game/maingame.h"
#include "game/util.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "profiles/profile.h"

#include <algorithm>
#include <cmath>

using game::sinDeg;

// Pads only, despite the name: 42 at width 6 gives "000042", while 1234567 stays whole.
std::string TMainGame::getCutString(int n, int width) {
    std::string s = std::to_string(n);
    const int len = int(plat::text::len(s));
    if (len < width) s = std::string(size_t(width - len), '0') + s;
    return s;
}

std::string TMainGame::getScoreString() const { return getCutString(level ? level->score : 0, 6); }

// Minutes run on past an hour: 125 gives "02:05" and 3600 gives "60:00".
std::string TMainGame::getTimeString(int secs) {
    const int m = secs / 60, s = secs % 60;
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(m) + ":" + two(s);
}

std::string TMainGame::getTimeLeft() const { return getTimeString(level ? level->czas : 0); }

// czas holds the time left, so the difference is the time played: 90 allowed and 60 left gives
// "00:30".
std::string TMainGame::getGameTime() const {
    return getTimeString(level ? level->maxCzas - level->czas : 0);
}

// Cuts to one decimal without rounding: 2.79 becomes 27.9, which splits into a whole part of 2 and
// a digit of 7, giving "2.7".
std::string TMainGame::cutFloat(float f) {
    const float x = f * 10.0f;
    const int whole = int(x / 10.0f);
    const int digit = int(std::fmod(x, 10.0f));
    return std::to_string(whole) + "." + std::to_string(digit);
}

void TMainGame::_drawBack() {
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setRotation(0);
    plat::setScale(1, 1);
    if (level) m3Game->drawBack();
}

void TMainGame::_drawGame() {
    if (!level) return;
    m3Game->draw();
    m3Game->drawDebug();
    if (hintInfo) _drawHintInfo();
}

namespace {

// Black copy at half the opacity 1 px right and down, then gold.
void shadowed(const std::string& text, float x, float y, float a) {
    plat::setColor(0, 0, 0);
    plat::setAlpha(a * 0.5f);
    plat::drawText(text, x + 1, y + 1);
    game::gold();
    plat::setAlpha(a);
    plat::drawText(text, x, y);
}

float widthOf(const plat::ImageRef& img) { return img ? float(img->width) : 0; }

// The height drawSpecText gives the paragraph, without drawing it.
int paragraphHeight(const std::string& text, float w, const plat::FontRef& font, int lineGap) {
    plat::setFont(font);
    const int lineH = plat::textHeight("A") + lineGap;
    int rows = 1;
    std::string line;
    bool first = true;
    size_t start = 0;
    const std::string t = text + " ";
    for (;;) {
        const size_t sp = t.find(' ', start);
        if (sp == std::string::npos) break;
        const std::string word = t.substr(start, sp - start);
        start = sp + 1;
        // The first word is taken at any width, so an overlong one opens row 1 instead of leaving
        // it blank. Empty text still counts as one row.
        if (first || plat::textWidth(line + " " + word) <= w) {
            line = first ? word : (line.empty() ? word : line + " " + word);
            first = false;
        } else {
            ++rows;
            line = word;
        }
    }
    return lineH * rows;
}

}  // namespace

// Panels slide by their own width as alpha runs from 0 to 1: a 306 px wstega stands at -153 at
// alpha 0.5 and at 0 when open, while right moves in to 1024. The texts are placed from the same
// left and right, so they travel with their panels.
void TMainGame::_drawPanele() {
    const float a = alpha;
    const float left = -widthOf(wstega) * (1 - a);
    const float right = 1024 + widthOf(wstega2) * (1 - a);
    plat::setFont(scoreFont1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(255, 255, 255);
    plat::setAlpha(a);
    _drawWstega();
    if (podklad) plat::drawImage(podklad, 1024 + widthOf(podklad) * (1 - a), 700);
    if (wstega) plat::drawImage(wstega, left, 0);
    if (wstega2) plat::drawImage(wstega2, right, 0);
    plat::setScale(1, 1);
    const std::string lvl = txtStageLevel + " " + std::to_string(profile() ? profile()->nrLevelu : 0);
    shadowed(lvl, float(280 - plat::textWidth(lvl) / 2) + left - 70, 20, a);
    const std::string score = txtScore + " " + getScoreString();
    shadowed(score, float(110 - plat::textWidth(score) / 2) + left - 30, 20, a);
    // The font must change before the counters are measured, as textWidth uses the current one.
    plat::setFont(scoreFont2);
    const std::string tiles = std::to_string(m3Game->tilesToCollect);
    // A piece flying to the counter still counts, so the number never dips.
    const auto& shown = gameEffects().shownPuzzleCount;
    const std::string puzzles = std::to_string(shown ? shown() : m3Game->puzzles);
    shadowed(tiles, right - 25 - float(plat::textWidth(tiles) / 2), 9, a);
    shadowed(puzzles, right - 25 - float(plat::textWidth(puzzles) / 2), 57, a);
    plat::setColor(255, 255, 255);
}

// Unrolls the strip from the top edge, its lower rows first: at hper 1/3 the sine is 0.5, so a 596
// px picture shows its bottom 298 rows at y 0. Opacity and colour are whatever the caller has set.
void TMainGame::_drawWstega() {
    if (alpha == 0 || !panelBonusow) return;
    const float s = sinDeg(90 * hper);
    const float H = float(panelBonusow->height), W = float(panelBonusow->width);
    const float rows = H * s;
    if (rows <= 0) return;
    plat::drawSubImageRect(panelBonusow, 4, 0, W, rows, 0, H * (1 - s), W, rows);
}

// Draws the panels without their texts, plus the clock at its open place and full opacity,
// whatever alpha or the game mode is. The clock's coordinates are those _drawTime reaches at alpha
// 1 (x0 = 944), with the bar at its full 406 px.
void TMainGame::_drawPanele_GHOST() {
    const float a = alpha;
    const float left = -widthOf(wstega) * (1 - a);
    const float right = 1024 + widthOf(wstega2) * (1 - a);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(a);
    _drawWstega();
    if (podklad) plat::drawImage(podklad, 1024 + widthOf(podklad) * (1 - a), 690);
    if (wstega) plat::drawImage(wstega, left, 0);
    if (wstega2) plat::drawImage(wstega2, right, 0);
    // Set after _drawWstega, so this call still draws the strip at the old value.
    hper = 1;
    plat::setAlpha(1);
    plat::setColor(255, 255, 255);
    if (panelZegara) plat::drawImage(panelZegara, 984, 630);
    if (timePodklad) plat::drawImage(timePodklad, 978, 130);
    if (timeLine) {
        plat::setScale(1, 406);
        plat::drawImage(timeLine, 997, 579);
        plat::setScale(1, 1);
    }
    if (timePanel) plat::drawImage(timePanel, 979, 130);
    plat::setFont(timeFont);
    plat::setColor(0, 0, 0);
    plat::setScale(1, 1);
    plat::setAlpha(1);
}

// Slides in over 80 px: x0 goes from 1024 to 944 as the sine of alpha rises. Draws nothing outside
// TIMED games.
void TMainGame::_drawTime() {
    if (!profile() || profile()->gameMode != "TIMED" || !level) return;
    const float s = sinDeg(90 * alpha);
    const float x0 = 1024 - 80 * s;
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setAlpha(s);
    plat::setRotation(0);
    if (panelZegara) plat::drawImage(panelZegara, x0 + 40, 630);
    if (timePodklad) plat::drawImage(timePodklad, x0 + 34, 130);
    // A level allowed no time has nothing left to show.
    const float left = level->maxCzas > 0 ? 406.0f * float(level->czas) / float(level->maxCzas) : 0.0f;
    if (timeLine && left > 0) {
        // The line picture is stretched to the share of time left: 45 of 180 s gives 101.5 of 406
        // px. The scale goes back to 1 at once, or the pictures after it would be stretched too.
        plat::setScale(1, left);
        plat::drawImage(timeLine, x0 + 53, 579);
        plat::setScale(1, 1);
    }
    if (timePanel) plat::drawImage(timePanel, x0 + 35, 130);
    plat::setFont(timeFont);
    plat::setColor(0, 0, 0);
    plat::setAlpha(s);
    const std::string t = getTimeString(level->czas);
    plat::drawText(t, x0 + 40 - float(plat::textWidth(t) / 2), 630 - float(plat::textHeight(t) / 2));
    plat::setColor(255, 255, 255);
    plat::setAlpha(s);
    if (timeDiv)
        for (int i = 1; i <= 3; ++i) {
            // Dividers mark the quarters of the 406 px bar, at y 474.5, 373 and 271.5.
            const float y = 576 - 101.5f * float(i);
            if (y < 180) break;
            plat::drawImage(timeDiv, x0 + 60, y);
        }
}

// The small picture stays at full opacity; only the name fades with the hover value toolTipA[2]. A
// matchType outside 0 to 2 falls back to 0, which keeps the array indexes in range.
void TMainGame::_drawMatchType() {
    const int mt = m3Game->matchType >= 0 && m3Game->matchType < 3 ? m3Game->matchType : 0;
    const float t = toolTipA[2];
    plat::setFont(matchFont);
    plat::setRotation(0);
    plat::setBlend(plat::Blend::Alpha);
    if (t > 0) {
        plat::setColor(0, 0, 0);
        plat::setAlpha(0.5f * t);
        plat::drawText(txtMatch[size_t(mt)], 72, 732);
        game::gold();
        plat::setAlpha(t);
        plat::drawText(txtMatch[size_t(mt)], 70, 730);
    }
    plat::setColor(255, 255, 255);
    plat::setScale(1, 1);
    plat::setAlpha(1);
    if (trybImgSmall[size_t(mt)]) plat::drawImage(trybImgSmall[size_t(mt)], 35, 740);
}

void TMainGame::_updateZnak() {
    // byloZnak lets this fire once: without it the target would be forced back to 1 on every call,
    // and setting dZnakPer to 0 could not send the sign away.
    if (byloZnak == 0 && game::nowMs() > znakTime) {
        dZnakPer = 1;
        byloZnak = 1;
    }
    // The sign leaves at twice the speed it comes: 0.08 against 0.04.
    znakPer = easeToward(znakPer, dZnakPer, znakPer < dZnakPer ? 0.04f : 0.08f, delta);
}

void TMainGame::_drawTrybImg() {
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setRotation(1);
    if (znakPer == 0) {
        // Rotation lives on in the drawing state, so this exit has to reset it too.
        plat::setRotation(0);
        return;
    }
    const int mt = m3Game->matchType >= 0 && m3Game->matchType < 3 ? m3Game->matchType : 0;
    // Size and opacity share one sine: at znakPer 1/3 both are 0.5.
    const float s = sinDeg(90 * znakPer);
    plat::setAlpha(s);
    plat::setScale(s, s);
    if (trybImg[size_t(mt)]) plat::drawImage(trybImg[size_t(mt)], 512, 384);
    plat::setScale(1, 1);
    plat::setRotation(0);
}

namespace {

struct Rect {
    int i, x, y, w, h;
};
// The first field is the index into toolTipA and dToolTipA. The six power-up entries must stay
// first and in order 11 to 16, because _drawPowerUpsToolTips reads them as TIP_RECTS[i - 11].
constexpr Rect TIP_RECTS[] = {
    {11, 20, 64, 72, 67},  {12, 20, 156, 72, 67}, {13, 20, 236, 72, 67}, {14, 20, 316, 72, 67},
    {15, 20, 396, 72, 67}, {16, 20, 484, 72, 67}, {0, 900, 0, 120, 47},  {1, 940, 50, 85, 47},
    {2, 5, 700, 60, 60},
};

}  // namespace

void TMainGame::_updateToolTips() {
    auto& links = mainGameLinks();
    if (links.tipOnShow && links.tipOnShow()) {
        // A tooltip would show through the tip's box or half under it.
        toolTipA.fill(0);
        // Targets are cleared as well; otherwise the first frame after the tip would ease toward a
        // stale hover.
        dToolTipA.fill(0);
        return;
    }
    // Eases toward the targets of the previous call, then reads the mouse, so a hover shows from
    // the next call on.
    for (size_t i = 0; i < toolTipA.size(); ++i) toolTipA[i] = easeToward(toolTipA[i], dToolTipA[i], 0.05f, delta);
    for (auto& r : TIP_RECTS) dToolTipA[size_t(r.i)] = mouse.inRect(r.x, r.y, r.w, r.h) ? 1.0f : 0.0f;
}

// Boxes for the HUD at rest, with fixed sizes for pictures that are not loaded: without podklad
// the menu box runs from x 724 to 1024. The numbers repeat those of the draw methods and must
// change with them. The clock's box is added only when _drawTime would draw it.
std::vector<TDim> TMainGame::hudBoxes() const {
    auto box = [](float x, float y, float w, float h) {
        TDim d;
        d.x = x;
        d.y = y;
        d.w = w;
        d.h = h;
        d.update();
        return d;
    };
    auto w = [](const plat::ImageRef& img, float fallback) { return img ? float(img->width) : fallback; };
    auto h = [](const plat::ImageRef& img, float fallback) { return img ? float(img->height) : fallback; };
    // As _drawPanele, _drawWstega, _drawTime and _drawMatchType draw them at full opacity.
    std::vector<TDim> r = {
        box(0, 0, w(panelBonusow, 100), h(panelBonusow, 596)),                         // power-up bar and its buttons
        box(0, 0, w(wstega, 306), h(wstega, 70)),                                      // level and score
        box(1024 - w(wstega2, 140), 0, w(wstega2, 140), h(wstega2, 108)),              // tiles and pieces
        box(1024 - w(podklad, 300), 700, w(podklad, 300), h(podklad, 68)),             // menu
        box(0, 700, 170, 68),                                                          // match type
    };
    if (profile() && profile()->gameMode == "TIMED")
        r.push_back(box(942, 130, 82, 540));   // the clock's column and its dial
    return r;
}

void TMainGame::_drawToolTips() {
    plat::setFont(toolTipFont);
    // The box leaves 10 px beside the text and 5 px above and below it: a text 80 px wide on
    // counter 0 runs from 860 to 940 in a box from 850 to 950. Multiplying by alpha fades it with
    // the HUD.
    auto counterTip = [&](int i, const std::string& txt, int rx, int ry, int tx, int ty) {
        if (toolTipA[size_t(i)] == 0) return;
        plat::setFont(toolTipFont);
        const int tw = plat::textWidth(txt), th = plat::textHeight(txt);
        plat::setColor(0, 0, 0);
        plat::setBlend(plat::Blend::Alpha);
        plat::setRotation(0);
        plat::setScale(1, 1);
        plat::setAlpha(0.5f * toolTipA[size_t(i)] * alpha);
        plat::drawRect(float(rx - tw / 2), float(ry), float(tw + 20), float(th + 10));
        plat::setColor(255, 255, 255);
        plat::setAlpha(toolTipA[size_t(i)] * alpha);
        plat::drawText(txt, float(tx - tw / 2), float(ty));
    };
    counterTip(0, txtTilesLeft, 890, 5, 900, 10);
    counterTip(1, txtPuzzlesLeft, 910, 55, 920, 60);
    _drawPowerUpsToolTips();
}

void TMainGame::_drawPowerUpsToolTips() {
    plat::setScale(1, 1);
    plat::setRotation(0);
    for (int i = 11; i <= 16; ++i) {
        const float t = toolTipA[size_t(i)];
        if (t == 0) continue;
        const int k = i - 11;
        auto w = Gui ? Gui->getItem("bonus_" + std::to_string(k + 1)) : nullptr;
        // Without its button the tooltip sits over the button's fixed hover area.
        float x = w && w->dim ? w->dim->x : float(TIP_RECTS[k].x);
        const float y = w && w->dim ? w->dim->y : float(TIP_RECTS[k].y);
        // Beside the power-up strip, not on it: over the button its texts ran
        // under the charge badge drawn on the button's corner.
        const float stripRight = panelBonusow ? 4.0f + float(panelBonusow->width) : 104.0f;
        x = std::max(x, stripRight + 10);
        plat::setFont(toolTipFont);
        const int h = paragraphHeight(txtPowerUpOpis[size_t(k)], 170, toolTipFont, 1);
        plat::setColor(0, 0, 0);
        plat::setBlend(plat::Blend::Alpha);
        plat::setAlpha(0.5f * t);
        plat::drawRect(x - 5, y - 5, 190, float(h + 35));
        plat::setColor(255, 255, 0);
        plat::setAlpha(t);
        drawSpecText(plat::text::upper(txtPowerUp[size_t(k)]), int(x), int(y), 170, "CENTER", -1,
                     toolTipTitleFont, 1);
        std::string status;
        // Slots count from 1 while k counts from 0. A null slot, or one without odkryty, gets the
        // red text.
        auto* s = slot(k + 1);
        if (s && s->odkryty) {
            plat::setColor(255, 255, 255);
            const float p = s->getPercent();
            // The percentage is cut, not rounded: 0.999 shows 99%, and the ready text needs
            // exactly 1.
            status = p == 1 ? txtReadyToUse : txtCharged + " " + std::to_string(int(100 * p)) + "%";
        } else {
            plat::setColor(255, 0, 0);
            status = txtNotAvailable;
        }
        drawSpecText(status, int(x), int(y + 25), 170, "CENTER", -1, toolTipFont, 1);
    }
    plat::setColor(255, 255, 255);
}
