// The dogs of the quest: one record per stage, read from the dog list file,
// with the owner's texts that the dog stage shows.
#pragma once

#include "core/dim.h"
#include "core/txtfile.h"
#include "jigsaw/dogstage.h"
#include "profiles/hooks.h"
#include "screens/showdog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// One owner text: what the owner says at a quest level, and where its
// speech window stands. Read from a definition such as
// "LEVEL:12|TEXT:31|WIDTH:380|WHO:2".
class TOwnerTxt : public TOwnerTxtBase {
public:
    std::string txt;
    int nrLevelu = 0;
    int numerLini = 0;
    TDimRef dim;
    TRGBRef rgb = createRGB(255, 255, 255);   // black for the second speaker's style
    std::string wpis;                         // the definition

    virtual void printMe(int n) {}
    // Fills the record from `wpis`, taking the text's line from `file`.
    virtual void interpretuj(const TTxtFileRef& file);
    // Whether a dog-stage visit at quest level `level` shows this text: the
    // visit reads the texts of its level and the one either side.
    bool shownAt(int level) const { return nrLevelu >= level - 1 && nrLevelu <= level + 1; }
};
using TOwnerTxtRef = std::shared_ptr<TOwnerTxt>;

// One dog. The profile, the jigsaw, the dog detail and the gallery all hold
// the same record.
class TPies : public TDogRecord, public TDogLook {
public:
    std::array<int, 4> score{};
    plat::ImageRef kartka;    // the empty card on the gallery board
    plat::ImageRef odkryty;   // the small picture once the dog is finished
    TDimRef imgXY;            // place on the gallery board
    int rot = 0;              // tilt there, in degrees
    int owner = 0;            // 0 the boy's room, 1 the girl's
    plat::ImageRef ownerImg;
    std::vector<TOwnerTxtRef> listaTekstow;
    float a = 0, da = 0;      // gallery highlight and its target

    // One frame of the gallery highlight: shows while the dog is hovered.
    virtual void update(bool hovered);
};
using TPiesRef = std::shared_ptr<TPies>;

// A number of a dog or story file, truncated; 0 when no int can hold it.
int fileWhole(float v);

// Whole number as an owner text writes it: blanks, an optional sign and the
// digits that follow; no digit reads 0.
int ownerTxtNumber(const std::string& s);

// The dog list file at `datPath`, with names and owner texts from those
// language files; pictures from `resFolder` (ends in "/").
std::vector<TPiesRef> loadDogList(const std::string& datPath, const TTxtFileRef& names,
                                  const TTxtFileRef& texts, const std::string& resFolder);
