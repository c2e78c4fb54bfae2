// The level-won screen: over the frozen game screen a panel spins in, the
// level's summary appears line by line with sparks, fireworks burst every two
// seconds, and OK closes it. It credits the level total and the level's
// jigsaw pieces to the active profile before its first frame.
#pragma once

#include "app/ekran.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TLevel;

// One summary line: label drawn right-aligned, value left-aligned after it.
class TSummaryData {
public:
    std::string txt;
    std::string data;
    static std::shared_ptr<TSummaryData> createSumData(const std::string& txt, const std::string& data);
};
using TSummaryDataRef = std::shared_ptr<TSummaryData>;

class TWinScreen : public TEkran {
public:
    plat::ImageRef img;         // panel, handle centred
    plat::ImageRef podkladka;   // loaded, never drawn
    std::string state;          // "SHOW", "WAIT" or "HIDE" (its own, not the base's)
    plat::FontRef titlefont, dataFont, totalFont, smallFont;
    int64_t time = 0;           // clock after which the next line may appear
    int showCount = 0;
    std::string txtComp, txtScore, txtLevelScore, txtTimeLeft, txtTimeBonus, txtTiles,
        txtBiggestMatch, txtTotalScore, txtPuzzles;
    int64_t fireTime = 0;       // clock after which the next firework bursts
    std::vector<TSummaryDataRef> lines;   // the last one is the pieces line
    float moveX = 0;
    plat::ImageRef puzel;       // piece icon, handle centred
    plat::ImageRef tiles;       // tile icon, handle centred
    float guiAlpha = 0;
    float dGuiAlpha = 0;
    std::string txtToGo2;       // "pieces still to find"
    std::string txtToGo1;       // the same for one piece
    std::string txtAllFound;    // the note once every piece is found
    int puzzlesToGo = 0;        // may be negative; the note never shows below 0
    // The layout has no OK button: Enter and Escape close the screen instead.
    bool keysClose = false;

    int setup() override;
    int update() override;
    int draw() override;
    // Its panel shows (rising or up) over the won board: its own fade is its backdrop.
    bool takesInput() const override { return (state == "SHOW" || state == "WAIT") && alpha > 0; }
    int _updateGui() override;   // _updateGUI

    int generatePuzzleParticles(const TSummaryData& line);
    int generateShowParticles(int i);
    int _drawBack();
    int _drawPuzzlesData(const TSummaryData& line);
    int _drawData();
    int _updateBack();
    // A press made while the panel swings in: the summary shows whole.
    int _updateSkip();
    int _updateState();
    int _updateEfekt();
    float getDataY(int i) const;
    int getTimeBonus() const;
    int getTotalScore() const;
    int _prepareSelf();
    // Adds the level total to the profile's score and the level's pieces to
    // its count: what the screen credits on entry, and what a win settled
    // without the screen (the program ends first) credits. Once per level:
    // records the credit in the profile; 1 when it credited now.
    int creditProfile();
    int _prepareRelaxedMode();
    int _prepareTimedMode();
    int _prepareSummary();
    int _prepareEfekty();
    int _prepareReady();
    int prepare();
    // One frame with its click tests; true when the screen has closed.
    bool frame();
    std::string mainLoop();

    // The pieces-to-go note as shown: "(" + count + " " + txtToGo2 + ")",
    // txtToGo1 for one piece; txtAllFound (none when it is empty) once no
    // piece is left to find.
    std::string toGoNote() const;

private:
    // The values both modes show, as the summary writes them.
    struct TSummaryValues {
        std::string score, tiles, biggestMatch, levelTotal, totalScore, pieces;
    };
    TSummaryValues _values() const;
    void _addLine(const std::string& label, const std::string& value);
    TLevel* _level() const;
    int _sparks(float x0, int y, int w, int h);
};

extern TWinScreen winScreen;
