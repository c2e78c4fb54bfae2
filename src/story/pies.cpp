/*
 * Builds the dog records from a ZCM data file, two text files and a folder of pictures.
 * loadDogList walks the numbered entries, fills one TPies for each and hands its owner text
 * definitions to TOwnerTxt::interpretuj, which splits them and looks up their words. Numbers pass
 * through fileWhole or ownerTxtNumber, so a damaged entry still gives a bounded int. A picture
 * that is absent stays a null reference, which is tested before its handle is set.
 */
#include "story/pies.h"

#include "app/ekran.h"
#include "core/strings.h"
#include "core/timing.h"
#include "core/zcm.h"
#include "platform/text.h"

#include <cmath>
#include <iostream>

namespace tx = plat::text;

// Casting a float beyond int's range is undefined, so the limit of 2.0e9 stays under 2147483647,
// and NaN or infinity reads 0. 3.9 gives 3 and -3.9 gives -3.
int fileWhole(float v) { return std::isfinite(v) && std::fabs(v) < 2.0e9f ? int(std::trunc(v)) : 0; }

// Capping v inside the loop keeps the next step at 10000000009 at most, well within long long.
// "-12px" gives -12, and "- 5" gives 0 because the blank ends the number.
int ownerTxtNumber(const std::string& s) {
    const std::string t = tx::trim(s);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    long long v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        v = v * 10 + (t[i] - '0');
        if (v > 1000000000) v = 1000000000;   // a runaway number stays a number
    }
    return int(negative ? -v : v);
}

void TOwnerTxt::interpretuj(const TTxtFileRef& file) {
    // The box starts at 400 by 200 in the middle of a 1024 by 768 screen: (1024 - 400) / 2 = 312
    // and (768 - 200) / 2 = 284.
    int level = 0, w = 400, h = 200, x = 312, y = 284;
    std::string text;
    for (const std::string& part : rozbijTekst(wpis, "|")) {
        const std::vector<std::string> kv = rozbijTekst(part, ":");
        // A part without a value says nothing.
        if (kv.size() < 2) continue;
        const std::string key = tx::upper(tx::trim(kv[0]));
        const int value = ownerTxtNumber(kv[1]);
        if (key == "LEVEL") level = value;
        else if (key == "TEXT") {
            text = readTxtData(file, value);
            numerLini = value;
        } else if (key == "WIDTH") w = value;
        else if (key == "HEIGHT") h = value;
        else if (key == "X") x = value;
        else if (key == "Y") y = value;
        else if (key == "WHO") {
            // Parts apply in the order written, so another speaker moves up from the y reached so
            // far: "Y:300|WHO:1" ends at 280, "WHO:1|Y:300" at 300.
            if (value == 2) rgb = createRGB(0, 0, 0);
            else y -= 20;
        }
    }
    dim = createDim(x, y, w, h);
    txt = text;
    nrLevelu = level;
}

void TPies::update(bool hovered) {
    da = hovered ? 1.0f : 0.0f;
    a = easeToward(a, da, 0.05f, delta);
}

namespace {

plat::ImageRef loadIfThere(const std::string& path, int flags = plat::IMG_DEFAULT) {
    // An empty or missing path leaves the picture out, quietly; one the game
    // shipped is read all the same, and told by name when it cannot be.
    if (plat::stripDir(path).empty()) return nullptr;
    if (plat::fileType(plat::resolvePath(path)) != 1 && plat::shippedName(path).empty()) return nullptr;
    return plat::loadImage(path, flags);
}

}  // namespace

std::vector<TPiesRef> loadDogList(const std::string& datPath, const TTxtFileRef& names,
                                  const TTxtFileRef& texts, const std::string& resFolder) {
    auto f = loadZCMFile(datPath);
    std::vector<TPiesRef> list;
    const int n = fileWhole(f->getFloat("dogs::i", 0));
    // A hand-edited count cannot stall the start.
    const int count = n > 1000 ? 1000 : n;
    for (int i = 1; i <= count; ++i) {
        const std::string P = "dogs::dog" + tx::fromInt(i);
        auto d = std::make_shared<TPies>();
        d->id = fileWhole(f->getFloat(P + "::id", 0));
        d->name = readTxtData(names, fileWhole(f->getFloat(P + "::name", 0)));
        for (int k = 0; k < 2; ++k) {
            d->img[size_t(k)] = loadIfThere(resFolder + f->getString(P + "::url" + tx::fromInt(k), 0));
            if (auto& im = d->img[size_t(k)]) plat::setImageHandle(im, float(im->width / 2), float(im->height));
        }
        for (int k = 0; k < 3; ++k) d->score[size_t(k)] = fileWhole(f->getFloat(P + "::score", k));
        d->startLevel = fileWhole(f->getFloat(P + "::startowyLevel", 0));
        // The profile adds the resource folder itself.
        d->puzzleLevel = f->getString(P + "::puzzleLevel", 0);
        d->owner = fileWhole(f->getFloat(P + "::owner", 0));
        d->ownerImg = loadIfThere(resFolder + f->getString(P + "::ownerImg", 0));
        const int mip = plat::IMG_MASKED | plat::IMG_FILTERED | plat::IMG_MIPMAPPED;
        d->kartka = loadIfThere(resFolder + f->getString(P + "::emptyImg", 0), mip);
        d->odkryty = loadIfThere(resFolder + f->getString(P + "::smallImg", 0), mip);
        // Both cards share one handle, so the empty card and the finished picture line up when
        // drawn at the same spot with the same tilt.
        if (d->kartka) plat::setImageHandle(d->kartka, 64, 18);
        if (d->odkryty) plat::setImageHandle(d->odkryty, 64, 18);
        d->imgXY = createSimpleDim(fileWhole(f->getFloat(P + "::imgXY", 0)), fileWhole(f->getFloat(P + "::imgXY", 1)));
        d->rot = fileWhole(f->getFloat(P + "::imgXY", 2));
        const int m = fileWhole(f->getFloat(P + "::txts", 0));
        for (int j = 1; j <= m && j <= 1000; ++j) {
            auto t = std::make_shared<TOwnerTxt>();
            t->wpis = f->getString(P + "::txt" + tx::fromInt(j), 0);
            t->interpretuj(texts);
            d->listaTekstow.push_back(t);
        }
        // With the handle at the bottom right corner, the picture extends up and left from the
        // point it is drawn at.
        if (d->ownerImg) plat::setImageHandle(d->ownerImg, float(d->ownerImg->width), float(d->ownerImg->height));
        list.push_back(d);
    }
    return list;
}
