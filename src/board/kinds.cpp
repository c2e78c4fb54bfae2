/*
 * Turns records of the board data files into chip, tile and frame kinds, board settings and
 * backgrounds. Each kind loader builds the key prefix of its numbered record, reads the fields
 * below it and finishes by loading the picture through loadKindImage. The kinds come back as new
 * shared objects without an engine link, which the caller has to set. Backgrounds are instead
 * gathered in one global list that getBackGround searches.
 */
#include "board/kinds.h"

#include "app/folders.h"
#include "core/ownfiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

int zcmInt(const TZCMFile& file, const std::string& path, int index) {
    return zcmToInt(file.getFloat(path, index));
}

plat::ImageRef loadKindImage(const std::string& url, int frames, int frameW, int frameH,
                             const std::string& failText) {
    // A record naming no picture (a kinds file that was not read leaves its
    // hole and frame records so) has nothing to load.
    if (url.empty() || url.back() == '/') return nullptr;
    // The size is checked before loading, since a strip cannot be cut into cells without it; a
    // single picture needs none.
    if (frames > 1 && (frameW <= 0 || frameH <= 0)) {
        // The picture is not at fault: its record gives no frame size.
        std::cout << "Kind picture " << url << ": " << frames << " frames without a frame size, not drawn"
                  << std::endl;
        return nullptr;
    }
    // A frame count of 0 or 1 loads the file as one picture. Above that, `frames` cells are cut
    // from it, starting at cell 0.
    plat::ImageRef img = frames > 1 ? plat::loadAnimImage(url, frameW, frameH, 0, frames, BOARD_IMAGE_FLAGS)
                                    : plat::loadImage(url, BOARD_IMAGE_FLAGS);
    if (img) {
        // With the handle in the middle, the coordinates given when drawing mean the centre of the
        // picture, which TTileData::draw relies on.
        plat::midHandleImage(img);
        return img;
    }
    // The board cannot be played with chips, floors or edges unseen.
    ownFileNeeded(url);
    // Reached only if ownFileNeeded returns; `img` is null here, so callers get a kind without a
    // picture.
    plat::notify(failText + url);
    return img;
}

// ------------------------------------------------------------- chip kinds
bool TChipData::proper() const { return id < 100 && puzzleChip == 0; }

// A kind without a colour is treated as black. The clamp keeps channels valid near the ends: 250
// moved by 15 gives 255 rather than 265, and 5 moved by -15 gives 0.
TRGBRef TChipData::getRGB() const {
    int r = rgb ? rgb->r : 0, g = rgb ? rgb->g : 0, b = rgb ? rgb->b : 0;
    auto vary = [](int v) { return std::clamp(v + plat::rand(-15, 15), 0, 255); };
    // The three draws are separate statements because C++ leaves the order of argument evaluation
    // open; inside the call, the same random sequence could give red and blue swapped values.
    int nr = vary(r);
    int ng = vary(g);
    int nb = vary(b);
    return createRGB(nr, ng, nb);
}

// The id comes from the record and need not equal `n`, and lookups go by that id. The bonus keys
// are read only when `bonusKeys` is not 0; otherwise those fields keep their defaults.
TChipDataRef loadChip(const TZCMFile& file, int n, int bonusKeys) {
    auto kind = std::make_shared<TChipData>();
    std::string p = "chips::chip" + std::to_string(n);
    kind->id = zcmInt(file, p + "::id");
    kind->frames = zcmInt(file, p + "::frames");
    kind->frameW = zcmInt(file, p + "::framesDim", 0);
    kind->frameH = zcmInt(file, p + "::framesDim", 1);
    kind->url = bdir + file.getString(p + "::gfx", 0);
    kind->puzzleChip = zcmInt(file, p + "::puzzleChip");
    kind->ilosc = zcmInt(file, p + "::ilosc");
    // Values outside a colour channel are pulled in, so 300 in the file becomes 255.
    auto channel = [&](int k) { return std::clamp(zcmInt(file, p + "::rgb", k), 0, 255); };
    kind->rgb = createRGB(channel(0), channel(1), channel(2));
    if (bonusKeys != 0) {
        kind->bonusId = zcmInt(file, p + "::BonusId");
        kind->moc = zcmInt(file, p + "::Moc");
        kind->typ = file.getString(p + "::Typ", 0);
    }
    int v = zcmInt(file, p + "::res");
    // A negative value in the file leaves the default of -1, while 0 is stored as it is.
    if (v >= 0) kind->res = v;
    kind->gfx = loadKindImage(kind->url, kind->frames, kind->frameW, kind->frameH, "NO CHIP FILE : ");
    return kind;
}

// ------------------------------------------------------------- tile kinds
void TTileData::draw(int x, int y, int frame, int force) const {
    if (id == 0 && force == 0) return;
    // Guards the cell index: a picture of 4 cells draws frames 0 to 3, and any other frame draws
    // nothing.
    if (!gfx || frame < 0 || frame >= gfx->cells) return;
    plat::drawImage(gfx, float(x), float(y), frame);
}

// As with chips, `n` only selects the record; the id inside it is what cells and lookups use.
TTileDataRef loadTile(const TZCMFile& file, int n) {
    auto kind = std::make_shared<TTileData>();
    std::string p = "tiles::tile" + std::to_string(n);
    kind->id = zcmInt(file, p + "::id");
    kind->frames = zcmInt(file, p + "::frames");
    kind->frameW = zcmInt(file, p + "::framesDim", 0);
    kind->frameH = zcmInt(file, p + "::framesDim", 1);
    kind->url = bdir + file.getString(p + "::gfx", 0);
    kind->match = zcmInt(file, p + "::match");
    kind->gfx = loadKindImage(kind->url, kind->frames, kind->frameW, kind->frameH, "NO TILE FILE : ");
    return kind;
}

// ------------------------------------------------------------ frame pieces
TM3FrameDataRef loadM3Frame(const TZCMFile& doc, int k) {
    auto piece = std::make_shared<TM3FrameData>();
    std::string p = "frames::frame" + std::to_string(k);
    piece->id = zcmInt(doc, p + "::id");
    piece->frames = zcmInt(doc, p + "::frames");
    // Kept exactly as written in the file, because getFrameDataByDir compares it without changing
    // case.
    piece->typ = doc.getString(p + "::typ", 0);
    piece->frameW = zcmInt(doc, p + "::framesDim", 0);
    piece->frameH = zcmInt(doc, p + "::framesDim", 1);
    // The first number is the column step and the second the row step. A record with 1 and 0 is
    // the piece for an empty cell whose right-hand neighbour is a tile.
    piece->dx = zcmInt(doc, p + "::dir", 0);
    piece->dy = zcmInt(doc, p + "::dir", 1);
    piece->url = bdir + doc.getString(p + "::gfx", 0);
    piece->gfx = loadKindImage(piece->url, piece->frames, piece->frameW, piece->frameH, "NO TILE FILE : ");
    return piece;
}

// ---------------------------------------------------------- board settings
TM3SettingsRef loadM3GameSettings(const std::string& path) {
    auto s = std::make_shared<TM3Settings>();
    auto doc = loadZCMFile(path);
    s->sizeX = doc->getFloat("settings::size", 0);
    s->sizeY = doc->getFloat("settings::size", 1);
    s->xSpeed = doc->getFloat("settings::xSpeed", 0);
    s->ySpeed = doc->getFloat("settings::ySpeed", 0);
    s->swap_bonusMatch = zcmInt(*doc, "settings::swap_bonusMatch");
    s->chain_bonusMatch = zcmInt(*doc, "settings::chain_bonusMatch");
    s->group_bonusMatch = zcmInt(*doc, "settings::group_bonusMatch");
    // A size or speed no board can use (1e30, NaN) would overflow the
    // cell arithmetic: kept within reach, and reported below.
    for (float* v : {&s->sizeX, &s->sizeY, &s->xSpeed, &s->ySpeed})
        if (!(*v >= -4096.0f && *v <= 4096.0f)) *v = 0;
    // The values are copied after the limit above has been applied, so a width of 1e30 is reported
    // as 0. A value such as -5 lies within the limit: it is reported but kept.
    const std::pair<const char*, float> checks[] = {
        {"size (width)", s->sizeX}, {"size (height)", s->sizeY},
        {"xSpeed", s->xSpeed},      {"ySpeed", s->ySpeed}};
    // Written as a negated test so that anything not above zero is caught, 0 included. The
    // settings are still returned; the warning stops nothing.
    for (auto& [name, value] : checks)
        if (!(value > 0))
            std::printf("Board settings %s: %s is %g; the board will not move properly\n",
                        path.c_str(), name, double(value));
    // Pushes the warnings out at once instead of leaving them in the output buffer.
    std::fflush(stdout);
    return s;
}

// ------------------------------------------------------------- backgrounds
std::vector<TBackGroundRef> backGroundsList;

// Adds to the global list without clearing it, so loading the same file twice leaves each entry in
// it twice. Records are numbered from 1, as for chips.
void LoadBackGroundsFrom(const std::string& path) {
    auto doc = loadZCMFile(path);
    const int n = zcmRecordCount(*doc, "backGrounds::i", [](int k) { return "backGrounds::back" + std::to_string(k); });
    for (int i = 1; i <= n; ++i) {
        std::string p = "backGrounds::back" + std::to_string(i);
        auto b = std::make_shared<TBackGround>();
        // Only the path is stored; unlike the kinds above, no picture is loaded here.
        b->url = bdir + doc->getString(p + "::url", 0);
        b->id = zcmInt(*doc, p + "::id");
        backGroundsList.push_back(b);
    }
}

// `bdir` is read at the moment of the call, so it must already be set.
void LoadBackGrounds() { LoadBackGroundsFrom(bdir + "data/backgrounds.dat"); }

// Duplicate ids resolve to the entry loaded first. Entries are used without a null check, so the
// list must never hold a null one.
TBackGroundRef getBackGround(int id) {
    for (auto& b : backGroundsList)
        if (b->id == id) return b;
    return nullptr;
}
