/*
 * Loads the effects' pictures, remembers each one and later moves their pixels onto one shared
 * sheet. Both loaders add what they load to a single list, and packPictures and prepareSheet work
 * from that list alone. The order is load, then packPictures, then prepareSheet, which finds
 * nothing to prepare before a sheet exists. A set of messages already printed keeps a missing
 * picture from being reported again on each load.
 */
#include "effects/common.h"

#include "core/ownfiles.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

namespace fx {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Built on the first call, so code that runs during static initialisation finds it ready.
std::set<std::string>& reported() {
    static std::set<std::string> s;
    return s;
}
std::vector<plat::ImageRef>& pictures() {
    static std::vector<plat::ImageRef> v;
    return v;
}
}  // namespace

float sinDeg(float degrees) { return float(std::sin(double(degrees) * kPi / 180.0)); }
float cosDeg(float degrees) { return float(std::cos(double(degrees) * kPi / 180.0)); }

// insert reports whether the text was new, so asking is also what marks it as seen.
bool firstTime(const std::string& what) { return reported().insert(what).second; }

void reportOnce(const std::string& what) {
    if (firstTime(what)) std::cout << what << std::endl;
}
void resetReports() { reported().clear(); }

plat::ImageRef loadPicture(const std::string& path, int flags) {
    plat::ImageRef img = plat::loadImage(path, flags);
    if (!img) {
        reportOnce("Effect picture missing: " + path);
        return nullptr;
    }
    plat::midHandleImage(img);
    packLater(img);
    return img;
}

plat::ImageRef decoration(const std::string& path, const std::function<plat::ImageRef()>& load) {
    plat::ImageRef picture;
    {
        // Lives only to the end of this inner block, so it covers the load and is gone before the
        // check below runs.
        plat::PictureMayFail goesOn;
        picture = load();
    }
    if (!picture && !plat::shippedName(path).empty()) ownPictureMissing(path);
    return picture;
}

plat::ImageRef loadDecoration(const std::string& path) {
    return decoration(path, [&] { return loadPicture(path); });
}

void packLater(const plat::ImageRef& img) {
    if (img) pictures().push_back(img);
}

plat::ImageRef loadCells(const std::string& path, int cellW, int cellH, int count) {
    plat::ImageRef img = plat::loadAnimImage(path, cellW, cellH, 0, count);
    if (!img) {
        reportOnce("Effect picture missing: " + path);
        return nullptr;
    }
    plat::midHandleImage(img);
    pictures().push_back(img);
    return img;
}

std::vector<plat::ImageRef> loadedPictures() { return pictures(); }
void forgetPictures() { pictures().clear(); }

namespace {

// A weak link: the packed pictures own the sheet, and once the last of them lets go, prepareSheet
// gets null here instead of keeping dead pixels alive.
std::weak_ptr<plat::Pixmap>& packedSheet() {
    static std::weak_ptr<plat::Pixmap> s;
    return s;
}

// Stops at the first pixel with any alpha. The loops are clamped to the pixmap, so a cell that
// reaches past its edge is read only where pixels exist.
bool hasInk(const plat::Image& img) {
    const plat::Pixmap& pm = *img.sheet;
    const int cells = img.cellPos.empty() ? 1 : int(img.cellPos.size());
    for (int c = 0; c < cells; ++c) {
        const int sx = img.cellPos.empty() ? 0 : img.cellPos[size_t(c)].x;
        const int sy = img.cellPos.empty() ? 0 : img.cellPos[size_t(c)].y;
        for (int y = sy; y < std::min(sy + img.height, pm.height); ++y)
            for (int x = sx; x < std::min(sx + img.width, pm.width); ++x)
                if (plat::pixelA(pm.at(x, y)) != 0) return true;
    }
    return false;
}

}  // namespace

void packPictures() {
    // Shelf packing, tallest first, with a transparent gap around every cell
    // so that filtering and the smaller mip levels never reach a neighbour.
    constexpr int kGap = 4;
    constexpr int kWidth = 1024;
    // Pictures nobody holds any more (a table loaded again) need no room.
    auto& all = pictures();
    all.erase(std::remove_if(all.begin(), all.end(), [](const plat::ImageRef& p) { return p.use_count() == 1; }),
              all.end());
    struct Piece { plat::Image* img; int cell; int w, h; int x = 0, y = 0; };
    std::vector<Piece> pieces;
    std::vector<plat::Image*> seen;
    for (auto& ref : pictures()) {
        plat::Image* img = ref.get();
        // A picture can be listed more than once; packing it once keeps its cell positions from
        // being written twice.
        if (!img || !img->sheet || std::find(seen.begin(), seen.end(), img) != seen.end()) continue;
        // The widest picture that fits is 1016 pixels (1016 + 8 = 1024). Wider ones keep their own
        // sheet and still draw.
        if (img->width + 2 * kGap > kWidth) continue;
        // A picture without ink stays on its own: on the sheet, its
        // neighbours' ink within the filter's reach would get it drawn.
        if (!hasInk(*img)) continue;
        seen.push_back(img);
        int cells = img->cellPos.empty() ? 1 : int(img->cellPos.size());
        for (int c = 0; c < cells; ++c) pieces.push_back({img, c, img->width, img->height});
    }
    if (pieces.empty()) return;
    std::vector<size_t> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indexes rather than pieces, and stably, so cells of equal height keep their loading
    // order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pieces[a].h > pieces[b].h; });
    int x = 0, y = 0, shelf = 0;
    for (size_t k : order) {
        Piece& p = pieces[k];
        // A 500 wide cell takes 508 with its gaps: two end at 1016, and a third would need 1524,
        // so it opens a new shelf. The first cell on a shelf is its tallest, which fixes the
        // shelf's height.
        if (x + p.w + 2 * kGap > kWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        p.x = x + kGap;
        p.y = y + kGap;
        x += p.w + 2 * kGap;
        shelf = std::max(shelf, p.h + 2 * kGap);
    }
    int height = y + shelf;
    auto sheet = plat::createPixmap(kWidth, height, 0);
    for (const Piece& p : pieces) {
        const plat::Pixmap& src = *p.img->sheet;
        int sx = p.img->cellPos.empty() ? 0 : p.img->cellPos[size_t(p.cell)].x;
        int sy = p.img->cellPos.empty() ? 0 : p.img->cellPos[size_t(p.cell)].y;
        for (int row = 0; row < p.h; ++row)
            for (int col = 0; col < p.w; ++col) {
                int ux = sx + col, uy = sy + row;
                // Cell pixels outside the source are skipped and stay transparent.
                if (ux < src.width && uy < src.height) sheet->at(p.x + col, p.y + row) = src.at(ux, uy);
            }
    }
    // Only now may the old positions go, because the copy above reads them. A picture without
    // cells gets one entry here, since on the shared sheet it no longer starts at 0, 0.
    for (plat::Image* img : seen) {
        size_t cells = img->cellPos.empty() ? 1 : img->cellPos.size();
        img->cellPos.assign(cells, {});
    }
    for (const Piece& p : pieces) p.img->cellPos[size_t(p.cell)] = {p.x, p.y};
    // Nothing draws into the sheet: like a picture from a file, its texture may keep the only copy.
    sheet->releasable = true;
    for (plat::Image* img : seen) img->sheet = sheet;
    packedSheet() = sheet;
}

void prepareSheet() {
    // Made as a filtered, mip-mapped picture on it would draw it: the way most
    // of them draw, and the one a later draw of another kind still reads well.
    constexpr int kWant = plat::IMG_FILTERED | plat::IMG_MIPMAPPED;
    const auto sheet = packedSheet().lock();
    plat::ImageRef pick;
    for (const auto& img : pictures()) {
        if (!sheet || !img || img->sheet != sheet) continue;
        // The first picture on the sheet is the fallback; one with both flags replaces it and ends
        // the search.
        if (!pick) pick = img;
        if ((img->flags & kWant) == kWant) {
            pick = img;
            break;
        }
    }
    if (pick) plat::prepareNow(pick);
}

}  // namespace fx
