/*
 * Shows the summary of a won level over the game screen and credits its score and pieces to the
 * active profile. mainLoop prepares the screen and then repeats frame, which updates, draws and
 * tests for the answer, until the panel has faded out. Preparation must credit the profile before
 * it builds the summary, since one line shows the profile's new total. The state goes from SHOW
 * through WAIT to HIDE and sets the targets that the fades follow. The order of the summary lines
 * carries meaning: drawing and sparks pick out the second and the last by position.
 */
#include "screens/winscreen.h"

#include "app/folders.h"
#include "app/frame.h"
#include "board/level.h"
#include "core/fontcache.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "screens/fx.h"
#include "screens/respaths.h"
#include "screens/resultgame.h"
#include "screens/resultpaths.h"

#include <climits>
#include <cmath>
#include <iostream>

TWinScreen winScreen;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Takes degrees, as plat::setRotation does in _drawBack; std::sin wants radians.
float sinDeg(float d) { return static_cast<float>(std::sin(d * kPi / 180.0)); }
float cosDeg(float d) { return static_cast<float>(std::cos(d * kPi / 180.0)); }

// Toward zero, kept inside int: a hostile level file cannot make it overflow.
int toIntClamped(double v) {
    // Written as a negated test so that NaN, for which every comparison is false, comes in here
    // too and gives 0. Casting NaN or an out-of-range double to int is undefined.
    if (!(v > INT_MIN)) return v != v ? 0 : INT_MIN;
    // A double holds this limit exactly, so what reaches the cast below always fits.
    if (v >= 2147483647.0) return INT_MAX;
    return static_cast<int>(v);
}

void gold() { plat::setColor(247, 222, 113); }
void valueColour() { plat::setColor(255, 255, 135); }   // the gold x 1.2, capped
void black() { plat::setColor(0, 0, 0); }

std::string num(long long v) { return plat::text::fromInt(v); }

}  // namespace

std::shared_ptr<TSummaryData> TSummaryData::createSumData(const std::string& txt, const std::string& data) {
    auto d = std::make_shared<TSummaryData>();
    d->txt = txt;
    d->data = data;
    return d;
}

int TWinScreen::setup() {
    auto t = loadTxtFile(bdir + res::WIN_TXT);
    txtComp = readTxtData(t, 2);
    txtScore = readTxtData(t, 3);
    txtTimeLeft = readTxtData(t, 5);
    txtTimeBonus = readTxtData(t, 6);
    txtTiles = readTxtData(t, 7);
    txtBiggestMatch = readTxtData(t, 8);
    txtTotalScore = readTxtData(t, 11);
    txtPuzzles = readTxtData(t, 12);
    txtToGo2 = readTxtData(t, 14);
    txtToGo1 = readTxtData(t, 16);
    txtAllFound = readTxtData(t, 17);
    txtLevelScore = readTxtData(t, 15);
    titlefont = FMLoadImageFont(bdir + res::MAIN_FONT, 30);
    dataFont = FMLoadImageFont(bdir + res::MAIN_FONT, 20);
    totalFont = FMLoadImageFont(bdir + res::MAIN_FONT, 26);
    smallFont = FMLoadImageFont(bdir + res::MAIN_FONT, 14);
    podkladka = plat::loadImage(bdir + res::WIN_BACKING);
    puzel = plat::loadImage(bdir + res::WIN_PIECE);
    if (puzel) plat::midHandleImage(puzel);
    tiles = plat::loadImage(bdir + res::WIN_TILES);
    if (tiles) plat::midHandleImage(tiles);
    Gui = loadGui(bdir + res::WIN_GUI);
    // Without an OK button no click could close the screen, so frame then takes Enter and Escape
    // instead. With the button, frame does not read those keys.
    keysClose = !Gui->getItem("OK");
    if (keysClose)
        std::cout << "The won screen's layout has no \"OK\" button: Enter or Escape closes the screen"
                  << std::endl;
    img = plat::loadImage(bdir + res::WIN_PANEL);
    if (img) plat::midHandleImage(img);
    // Shifts the two summary columns: labels end at x 500 + 40 = 540 and values start at 524 + 40
    // = 564. The sparks use it too, so they follow the text.
    moveX = 40;
    return 0;
}

// Null when resultGame is not wired and also when no level is bound; every caller falls back to
// zeros.
TLevel* TWinScreen::_level() const { return resultGame ? resultGame->level() : nullptr; }

// ------------------------------------------------------------------ scoring

int TWinScreen::getTimeBonus() const {
    const TLevel* l = _level();
    // Five points for each unit of czas: 90 gives 450. The product is made in double, so a huge
    // value is clamped and does not overflow.
    return l ? toIntClamped(static_cast<double>(l->czas) * 5.0) : 0;
}

int TWinScreen::getTotalScore() const {
    const TLevel* l = _level();
    const float score = static_cast<float>(l ? l->score : 0);
    // Added as floats so that two large ints cannot overflow before the clamp.
    const float sum = score + static_cast<float>(getTimeBonus());
    return toIntClamped(sum);
}

// ------------------------------------------------------------------ prepare

int TWinScreen::_prepareSelf() {
    fSpeed = 0.025f;
    aSpeed = 0.1f;
    STANDARD_DATA();
    state = "SHOW";
    if (auto& p = profileManager.profile) {
        const int won = _level() ? _level()->puzzles : 0;
        const int all = p->puzzleLevel ? static_cast<int>(p->puzzleLevel->allPuzzles.size()) : 0;
        // With 60 pieces in all, 20 active and 3 just won, 37 are left. Doubles keep the sum from
        // wrapping as an unsigned size would; a result of zero or less is read by toGoNote as all
        // found.
        puzzlesToGo = toIntClamped(static_cast<double>(all) -
                                   (static_cast<double>(p->activePuzzles.size()) + won));
    } else {
        puzzlesToGo = 0;
    }
    showCount = 0;
    // The first firework goes off as soon as the clock has moved past this moment.
    fireTime = plat::millisecs();
    return 0;
}

TWinScreen::TSummaryValues TWinScreen::_values() const {
    const TLevel* l = _level();
    const auto& p = profileManager.profile;
    TSummaryValues v;
    v.score = num(l ? l->score : 0);
    v.tiles = num(l ? l->tilesCount : 0);
    v.biggestMatch = num(l ? l->highestMatch : 0);
    v.levelTotal = num(getTotalScore());
    v.totalScore = num(p ? p->score : 0);
    v.pieces = num(l ? l->puzzles : 0);
    return v;
}

void TWinScreen::_addLine(const std::string& label, const std::string& value) {
    lines.push_back(TSummaryData::createSumData(label, value));
}

// The tiles line must stay second, where _drawData puts the tiles icon, and the pieces line last,
// where it gets its own row and font. The same holds for the timed list.
int TWinScreen::_prepareRelaxedMode() {
    const TSummaryValues v = _values();
    _addLine(txtScore, v.score);
    _addLine(txtTiles, v.tiles);
    _addLine(txtBiggestMatch, v.biggestMatch);
    _addLine(txtLevelScore, v.levelTotal);
    _addLine(txtTotalScore, v.totalScore);
    _addLine(txtPuzzles, v.pieces);
    return 0;
}

int TWinScreen::_prepareTimedMode() {
    const TSummaryValues v = _values();
    _addLine(txtScore, v.score);
    _addLine(txtTiles, v.tiles);
    _addLine(txtTimeLeft, resultGame ? resultGame->getTimeLeft() : "");
    _addLine(txtTimeBonus, num(getTimeBonus()));
    _addLine(txtBiggestMatch, v.biggestMatch);
    _addLine(txtLevelScore, v.levelTotal);
    _addLine(txtTotalScore, v.totalScore);
    _addLine(txtPuzzles, v.pieces);
    return 0;
}

// Returns 1 only when the profile was changed. Saving is left to the caller, which is why prepare
// tests the result.
int TWinScreen::creditProfile() {
    auto& p = profileManager.profile;
    // Counted once, whoever comes first: this screen, the exit or the next start.
    if (!p || p->winCredited()) return 0;
    const int won = _level() ? _level()->puzzles : 0;
    // Summed in double and clamped, so a profile near the int limit stays at the limit instead of
    // turning negative.
    p->puzzles = toIntClamped(static_cast<double>(p->puzzles) + won);
    p->score = toIntClamped(static_cast<double>(p->score) + getTotalScore());
    // The mark that goes with the credit: without it the same win could be counted again.
    p->creditedLevel = p->nrLevelu;
    return 1;
}

int TWinScreen::_prepareSummary() {
    // The screen object is reused for every win, so the lines of the last one would still be here.
    // Without a profile, or with another game mode, the summary stays empty.
    lines.clear();
    const auto& p = profileManager.profile;
    if (!p) return 0;
    if (p->gameMode == "RELAXED") _prepareRelaxedMode();
    else if (p->gameMode == "TIMED") _prepareTimedMode();
    return 0;
}

int TWinScreen::_prepareEfekty() { return 0; }

int TWinScreen::prepare() {
    _prepareSelf();
    // On disk before the screen takes a click: a crash on it finds the credit given.
    if (creditProfile() != 0) profileManager.profile->save();
    _prepareSummary();
    _prepareEfekty();
    const auto& p = profileManager.profile;
    std::cout << "Won screen: level total " << getTotalScore() << ", score " << (p ? p->score : 0) << ", pieces "
              << (_level() ? _level()->puzzles : 0) << std::endl;
    return 0;
}

int TWinScreen::_prepareReady() {
    // All lines count as shown, so WAIT has none left to reveal and the skipped ones make no
    // sparks.
    showCount = static_cast<int>(lines.size());
    alpha = 1;
    state = "WAIT";
    fade = 1;
    guiAlpha = dGuiAlpha = 1;
    return 0;
}

// ------------------------------------------------------------------- update

int TWinScreen::_updateState() {
    const int64_t now = plat::millisecs();
    if (state == "SHOW") {
        dFade = 1;
        // The opening runs in steps: panel, then texts, then buttons. Each waits for the one
        // before to be exactly 1, so the easing has to land on its target and not just come near
        // it.
        if (fade == 1) {
            dAlpha = 1;
            if (alpha == 1) {
                dGuiAlpha = 1;
                if (guiAlpha == 1) {
                    // The first line comes after half a second and the others at least 400 ms
                    // apart, so the eighth line of a timed summary appears no sooner than 500 + 7
                    // x 400 = 3300 ms from here.
                    time = now + 500;
                    state = "WAIT";
                    showCount = 0;
                }
            }
        }
    } else if (state == "WAIT") {
        if (showCount + 1 <= static_cast<int>(lines.size()) && now > time) {
            time = now + 400;
            showCount += 1;
            generateShowParticles(showCount);
        }
    } else if (state == "HIDE") {
        // Closing runs the opening backwards: buttons, then texts, then the panel, whose fade ends
        // the loop.
        dGuiAlpha = 0;
        if (guiAlpha == 0) {
            dAlpha = 0;
            if (alpha == 0 && dAlpha == 0) dFade = 0;
        }
    }
    return 0;
}

int TWinScreen::_updateSkip() {
    if (state != "SHOW") return 0;
    // A press made while it shows skips the opening (the click that
    // finished the level, made before, does not), and does nothing else:
    // not OK's, though OK may be fading in beneath it.
    const bool pressed = [&] {
        // Exists only for this one read; it is destroyed when the lambda returns.
        TLiveInput made(live);
        return mouse.leftPressed > 0;
    }();
    if (!pressed) return 0;
    _prepareReady();
    mouse.forgetTaken();
    return 0;
}

int TWinScreen::_updateBack() {
    if (resultGame) resultGame->updateFromOtherScreen();
    return 0;
}

int TWinScreen::_updateEfekt() {
    const int64_t now = plat::millisecs();
    // One blast about every two seconds, for as long as the screen is up, its closing included.
    if (now > fireTime) {
        fireTime = now + 2000;
        const int x = plat::rand(100, 924);
        const int y = plat::rand(30, 500);
        resultfx::fireWorksBlast(x, y);
    }
    return 0;
}

int TWinScreen::_updateGui() {
    guiAlpha = easeToward(guiAlpha, dGuiAlpha, 0.05f, delta);
    if (!Gui) return 0;
    for (const auto& w : Gui->_listaObiektow) {
        if (!w) continue;
        // Value and target are set alike, so a widget has no fade of its own left to run and
        // follows the screen's. This has to come before Gui->update.
        w->_alpha = guiAlpha;
        w->_dAlpha = guiAlpha;
    }
    Gui->update();
    return 0;
}

int TWinScreen::update() {
    _updateSystem(0);
    // Before _updateState, so a skipped opening is in WAIT within the same frame, and before
    // _updateGui, so the press is forgotten by the time the OK button is updated.
    _updateSkip();
    _updateState();
    _updateBack();
    _updateEfekt();
    _updateAlpha();
    _updateFade();
    resultfx::updateFireWorks();
    resultfx::updateFlyingTiles();   // the board's outro goes on behind the panel
    _updateGui();
    return 0;
}

// ------------------------------------------------------------------ sparks

float TWinScreen::getDataY(int i) const {
    const int n = static_cast<int>(lines.size());
    // Also keeps the division below from a zero divisor when there is a single line.
    if (n < 2) return 190;
    // i counts from 1. Six lines give steps of 40, so rows 1 to 5 lie at 230 to 390; eight lines
    // give steps of about 28.6, with row 7 again at 390. The last line is drawn at a fixed 470
    // instead.
    return 190.0f + (200.0f / static_cast<float>(n - 1)) * static_cast<float>(i);
}

int TWinScreen::_sparks(float x0, int y, int w, int h) {
    for (int k = 0; k < 120; ++k) {
        TRGB c;
        if (plat::rand(0, 4) == 0) {
            const int e = plat::rand(200, 255);
            // Equal red and green without blue: a yellow of varying brightness. The other sparks
            // keep TRGB's default colour.
            c = TRGB{e, e, 0};
        }
        const int x = plat::rand(static_cast<int>(x0), static_cast<int>(x0 + static_cast<float>(w)));
        const int py = plat::rand(y, y + h);
        resultfx::chipDestroyParticle(x, py, c, 0);
    }
    return 0;
}

int TWinScreen::generateShowParticles(int i) {
    // i is a line number from 1, the same count as showCount, hence the i - 1 in the lookup.
    if (i < 1 || i > static_cast<int>(lines.size())) return 0;
    const TSummaryData& line = *lines[size_t(i - 1)];
    const int y = static_cast<int>(getDataY(i));
    plat::setFont(dataFont);
    if (i == static_cast<int>(lines.size())) {
        // Set before measuring, because textWidth and textHeight go by the current font and the
        // last line is drawn in this larger one.
        plat::setFont(totalFont);
        return generatePuzzleParticles(line);
    }
    return _sparks(524 + moveX, y, plat::textWidth(line.data), plat::textHeight(line.data));
}

int TWinScreen::generatePuzzleParticles(const TSummaryData& line) {
    return _sparks(524 + moveX, 470, plat::textWidth(line.data), plat::textHeight(line.data));
}

// -------------------------------------------------------------------- draw

int TWinScreen::_drawBack() {
    if (resultGame) resultGame->draw();
    // The panel spins in while it shrinks to size. At fade 0 it is transparent and twice as large;
    // at 0.5, a is about 0.71, the scale 1.44 and the turn 255 degrees; at 1 it is opaque, at
    // normal size and has made a full turn.
    const float a = sinDeg(90 * fade);
    const float s = 1 + cosDeg(90 * a);
    plat::setColor(255, 255, 255);
    plat::setAlpha(a);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(s, s);
    plat::setRotation(360 * a);
    if (img) plat::drawImage(img, 512, 400);
    plat::setRotation(0);
    return 0;
}

std::string TWinScreen::toGoNote() const {
    if (puzzlesToGo <= 0) return txtAllFound;
    // A text file without the singular falls back to the plural words, so one piece left still
    // gets a note.
    const std::string& words = puzzlesToGo == 1 && !txtToGo1.empty() ? txtToGo1 : txtToGo2;
    return "(" + num(puzzlesToGo) + " " + words + ")";
}

int TWinScreen::_drawPuzzlesData(const TSummaryData& line) {
    plat::setFont(totalFont);
    const float labelW = static_cast<float>(plat::textWidth(line.txt));
    // Right-aligned: a label 120 wide starts at 420 and ends at 540.
    const float L = 500 + moveX - labelW;
    black();
    plat::setAlpha(alpha * 0.4f);
    plat::drawText(line.txt, L + 3, 473);
    gold();
    plat::setAlpha(alpha);
    plat::drawText(line.txt, L, 470);
    valueColour();
    plat::drawText(line.data, 514 + moveX, 470);
    if (puzel) {
        const int hw = plat::imageWidth(puzel) / 2;
        const int hh = plat::textHeight(line.txt) / 2;
        // The icon is drawn by its centre, so half its width is taken off: its right edge ends 10
        // to the left of the label.
        plat::drawImage(puzel, 495 + moveX - labelW - static_cast<float>(hw) - 5, static_cast<float>(470 + hh));
    }
    plat::setFont(smallFont);
    const std::string note = toGoNote();
    if (note.empty()) return 0;
    const int W = plat::textWidth(note) / 2;
    black();
    plat::setAlpha(alpha * 0.4f);
    plat::drawText(note, static_cast<float>(518 - W + 2), 507);
    gold();
    plat::setAlpha(alpha);
    plat::drawText(note, static_cast<float>(518 - W), 505);
    return 0;
}

int TWinScreen::_drawData() {
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setBlend(plat::Blend::Alpha);
    plat::setFont(titlefont);
    const int w = plat::textWidth(txtComp) / 2;
    black();
    plat::setAlpha(alpha * 0.5f);
    plat::drawText(txtComp, static_cast<float>(516 - w), 184);
    gold();
    plat::setAlpha(alpha);
    plat::drawText(txtComp, static_cast<float>(512 - w), 180);
    const int n = static_cast<int>(lines.size());
    // Only the lines revealed so far are drawn; the second test keeps the index inside the list.
    for (int i = 1; i <= showCount && i <= n; ++i) {
        const TSummaryData& line = *lines[size_t(i - 1)];
        const int y = static_cast<int>(getDataY(i));
        plat::setFont(dataFont);
        // The pieces line ignores the y worked out above and has its own row.
        if (i == n) {
            _drawPuzzlesData(line);
            continue;
        }
        const float L = 500 + moveX - static_cast<float>(plat::textWidth(line.txt));
        const float fy = static_cast<float>(y);
        black();
        plat::setAlpha(alpha * 0.4f);
        plat::drawText(line.txt, L + 3, fy + 3);
        plat::drawText(line.data, 524 + moveX + 3, fy + 3);
        gold();
        plat::setAlpha(alpha);
        plat::drawText(line.txt, L, fy);
        valueColour();
        plat::drawText(line.data, 524 + moveX, fy);
        // The second line is the tiles count in both modes.
        if (i == 2 && tiles) {
            const int hw = plat::imageWidth(tiles) / 2;
            const int hh = plat::textHeight(line.txt) / 2;
            plat::drawImage(tiles, L - static_cast<float>(hw) - 5, static_cast<float>(y + hh));
        }
    }
    return 0;
}

int TWinScreen::draw() {
    noteShown();
    _drawBack();
    _drawGui();
    _drawData();
    resultfx::drawFireWorks();
    // The game screen drew these beneath the panel; once more above the texts.
    resultfx::drawParticles();
    // Moved on here and not in update, so a second draw within one frame would advance them twice.
    resultfx::updateEmitters();
    resultfx::updateParticles();
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(1);
    plat::setRotation(0);
    plat::setScale(1, 1);
    _drawMouse();
    return 0;
}

// -------------------------------------------------------------------- loop

bool TWinScreen::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    // Taken before the answer is tested, so that the change to HIDE is noticed on just the one
    // frame where it happens.
    const bool open = state != "HIDE";
    if (Gui && Gui->clickedItem("OK")) state = "HIDE";
    if (keysClose) {
        // Both keys are read before either is tested; a short-circuited test would leave Escape
        // unread when Enter is hit too.
        const bool enter = keyHit(plat::key::Enter);
        const bool escape = keyHit(plat::key::Escape);
        if (enter || escape) state = "HIDE";
    }
    // A double click's second press is not for the screen that follows.
    if (open && state == "HIDE") plat::openedOrClosedByClick();
    // The fade alone is not enough: it may also be 0 while the screen opens, but then its target
    // is 1.
    return fade == 0 && dFade == 0;
}

std::string TWinScreen::mainLoop() {
    prepare();
    while (!frame()) {
    }
    return "";
}
