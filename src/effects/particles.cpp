/*
 * Animates short-lived pictures, captions, scores and plates, all driven by lifePer, the share of
 * a particle's life that has passed. live() first works out lifePer and then derives alpha, scale,
 * rotation and place from it; the draw() methods turn these values into draw state through
 * applyState(). Particles stay in a list until their time is up, by default the shared
 * particlesList. setupParticles() loads the picture tables, and a picture missing from them is
 * skipped when drawing.
 */
#include "effects/particles.h"

#include "app/folders.h"
#include "core/txtfile.h"
#include "core/zcm.h"
#include "effects/common.h"

#include <algorithm>

TParticleListRef particlesList = std::make_shared<TParticleList>();

std::vector<plat::ImageRef> TParticle::img;
std::array<plat::ImageRef, 10> TTextParticle::txtIMg;
const std::array<const char*, 10> TTextParticle::captionFiles = {
    "/excellent.png", "/great.png", "/spectacular.png", "/terrific.png", "/go.png",
    "/level_complited.png", "/noMatch.png", "/ready.png", "/times_up.png", "/matched.png"};
std::array<plat::ImageRef, 12> TScoreParticle::textImg;
std::array<plat::ImageRef, 12> TNumberParticle::textImg;
std::array<plat::ImageRef, 3> TPlateParticle::image;

namespace {
// A null list stands for the shared one throughout the walks and clearParticles().
const TParticleListRef& orDefault(const TParticleListRef& list) { return list ? list : particlesList; }

// Slot i of a table, or null outside it.
template <class Table>
plat::ImageRef slot(const Table& table, int i) {
    return i >= 0 && size_t(i) < table.size() ? table[size_t(i)] : nullptr;
}
}  // namespace

// ------------------------------------------------------------------ TParticle

void TParticle::setup() {
    auto doc = loadZCMFile(bdir + "data/particles.dat");
    // This is the highest kind number, not a count: 3 means entries p0 to p3, hence the table of
    // last + 1 slots.
    int last = zcmToInt(doc->getFloat("particles::i", 0, 0));
    if (last < 0) last = 0;
    // The table is the file's own: a hostile count must not eat the memory.
    last = std::min(last, 255);
    // Refilling with null drops the pictures of an earlier setup, and kinds that are left out or
    // unreadable stay null, so numbers in n keep their meaning.
    img.assign(size_t(last) + 1, nullptr);
    for (int k = 0; k <= last; ++k) {
        std::string path = doc->getString("particles::p" + std::to_string(k), 0);
        if (path.empty()) continue;   // a kind the table leaves out
        plat::ImageRef picture = fx::decoration(
            bdir + path, [&] { return plat::loadImage(bdir + path, plat::IMG_FILTERED | plat::IMG_MIPMAPPED); });
        if (!picture) {
            // Named once: the loading screen reads the table twice.
            fx::reportOnce("Particle picture " + path + " cannot be read");
            continue;
        }
        // Moves the picture's handle to its middle, so that placing, turning and scaling work
        // about the centre.
        plat::midHandleImage(picture);
        img[size_t(k)] = picture;
        fx::packLater(picture);
    }
}

bool TParticle::waiting() const { return fx::now() < startTime; }

// Life is counted from the first update after the delay, not from startTime, so a late first frame
// does not shorten it. With lifeTime 1000 and a birth at 5000, lifePer is 0.25 at 5250. Removal
// needs elapsed to exceed lifeTime, and lifePer is capped at 1 by then.
void TParticle::_updateTime() {
    int t = fx::now();
    if (t < startTime) {
        lifePer = 0;
        return;
    }
    if (bornTime == 0) bornTime = t;
    int elapsed = t - bornTime;
    lifePer = std::min(1.0f, float(elapsed) / float(lifeTime));
    if (elapsed > lifeTime) destroy();
}

void TParticle::_updateAlpha() { a = startA + (da - startA) * lifePer; }
void TParticle::_updateScale() { s = startS + (ds - startS) * lifePer; }
// Despite the name this sets r, which applyState() uses as the rotation; the place comes from
// _updateMove().
void TParticle::_updatePosition() { r = startR + (dr - startR) * lifePer; }

// x and y are overwritten from the route on every update, so a particle that should stand still
// needs x1, mx and x2 equal, and the same for y.
void TParticle::_updateMove() {
    per = lifePer;
    x = fx::bez(x1, mx, x2, per);
    y = fx::bez(y1, my, y2, per);
}

// _updateTime() must come first, since the others read lifePer. They still run in the frame in
// which it removes the particle.
void TParticle::live() {
    _updateTime();
    _updateAlpha();
    _updateScale();
    _updatePosition();
    _updateMove();
}

void TParticle::update() {
    if (waiting()) return;
    live();
}

void TParticle::applyState(float sx, float sy) const {
    plat::setBlend(fx::blendOf(blend));
    plat::setRotation(r);
    fx::setColorOf(rgb);
    plat::setAlpha(a);
    plat::setScale(sx, sy);
}

void TParticle::draw() {
    if (waiting()) return;
    plat::ImageRef picture = slot(img, n);
    if (!picture) return;
    applyState(s, s);
    plat::drawImage(picture, x, y);
}

// The particle holds its list weakly; if the list is already gone there is nothing to leave.
void TParticle::destroy() {
    if (auto l = list.lock()) l->remove(this);
}

// -------------------------------------------------------------- TTextParticle

void TTextParticle::setup() {
    for (size_t i = 0; i < txtIMg.size(); ++i)
        txtIMg[i] = fx::loadDecoration(bdir + "gfx/captions/" + lang + captionFiles[i]);
}

// Stretches the caption like jelly: width swings two and a half times and height twice over the
// life, both dying down to 1. At p 0.1 the width factor is 1.72 and the height factor about 1.06.
void TTextParticle::_updatePer() {
    p = lifePer;
    px = 1 + fx::sinDeg(900 * p) * 0.8f * (1 - p);
    py = 1 + fx::cosDeg(720 * p) * 0.2f * (1 - p);
}

void TTextParticle::update() {
    if (waiting()) return;
    live();
    _updatePer();
}

void TTextParticle::draw() {
    if (waiting()) return;
    plat::ImageRef picture = slot(txtIMg, n);
    if (!picture) return;
    applyState(s * px, s * py);
    plat::drawImage(picture, x, y);
}

// ------------------------------------------------------------- TScoreParticle

void TScoreParticle::setup() {
    for (int i = 0; i < 10; ++i)
        textImg[size_t(i)] = fx::loadDecoration(bdir + "gfx/particles/cyfry/" + std::to_string(i) + ".png");
    // Slot 10 is the plus sign, matching the code that fillTab() gives to '+'.
    textImg[10] = fx::loadDecoration(bdir + "gfx/particles/cyfry/plus.png");
}

// Turns text into slot numbers: "+50" becomes 10, 5, 0. A space becomes -1, which takes up room
// without being drawn, and any other character becomes 0.
void TScoreParticle::fillTab(std::vector<int>& out, const std::string& text) {
    out.clear();
    for (char ch : text) {
        if (ch == '+') out.push_back(10);
        else if (ch == ' ') out.push_back(-1);
        else if (ch >= '0' && ch <= '9') out.push_back(ch - '0');
        else out.push_back(0);
    }
}

void TScoreParticle::przeliczWpis(int value) { fillTab(tab, "+" + std::to_string(value)); }

// A space is as wide as the digit 0. A glyph without a picture has no width.
float TScoreParticle::glyphWidth(int g) const {
    plat::ImageRef glyph = slot(textImg, g < 0 ? 0 : g);
    return glyph ? float(glyph->width) : 0.0f;
}

// Besides measuring, this changes the current draw scale. The sum leaves out s, so the width does
// not follow the particle's growth.
float TScoreParticle::countWidth() {
    plat::setScale(s * mn, s * mn);
    float w = 0;
    for (int g : tab) w += glyphWidth(g) * wspX * mn;
    return w;
}

// Starts half the counted width left of x and returns the pen position after the last glyph.
// advance scales the spacing only: a glyph 20 wide with wspX and mn at 1 moves the pen by 20 for
// advance 1 and by 30 for 1.5.
float TScoreParticle::drawGlyphs(float advance) {
    float pen = x - countWidth() / 2;
    applyState(s * mn, s * mn);
    for (int g : tab) {
        if (g >= 0)
            if (plat::ImageRef glyph = slot(textImg, g)) plat::drawImage(glyph, pen, y);
        pen += glyphWidth(g) * wspX * mn * advance;
    }
    return pen;
}

void TScoreParticle::draw() {
    if (waiting()) return;
    drawGlyphs(1);
}

// ----------------------------------------------------- TNumberAndTextParticle

void TNumberAndTextParticle::przeliczWpis(int value) { fillTab(tab, std::to_string(value)); }

void TNumberAndTextParticle::draw() {
    if (waiting()) return;
    // The digits advance by the particle's scale too; the caption follows them.
    float pen = drawGlyphs(s);
    // Uses the draw state left by drawGlyphs(), so the caption shares the digits' colour, alpha
    // and scale. The gap of 50 grows with s.
    if (plat::ImageRef caption = slot(txtIMg, n)) plat::drawImage(caption, pen + 50 * s, y);
}

// ------------------------------------------------------------ TNumberParticle

void TNumberParticle::setup() {
    for (int i = 0; i < 10; ++i)
        textImg[size_t(i)] = fx::loadDecoration(bdir + "gfx/particles/cyfry1/" + std::to_string(i) + ".png");
}

// ------------------------------------------------------------- TPlateParticle

void TPlateParticle::setupPlates() {
    // Kinds 0 and 1 take the files tile2 and tile3. Kind 2 is set to null below, so draw() shows
    // nothing for it.
    for (int k = 0; k < 2; ++k) {
        const std::string path = bdir + "gfx/tiles/tile" + std::to_string(k + 2) + ".png";
        image[size_t(k)] = fx::decoration(path, [&] { return fx::loadCells(path, 7, 7, 36); });
    }
    image[2] = nullptr;
}

void TPlateParticle::draw() {
    if (waiting()) return;
    plat::ImageRef sheet = slot(image, n);
    // A frame outside the sheet's cells is skipped, as is a missing sheet.
    if (!sheet || frame < 0 || frame >= sheet->cells) return;
    applyState(s, s);
    plat::drawImage(sheet, x, y, frame);
}

// ---------------------------------------------------------------- list walks

void _updateParticles(const TParticleListRef& list) { walkEach(orDefault(list), &TParticle::update); }
void _drawParticles(const TParticleListRef& list) { walkEach(orDefault(list), &TParticle::draw); }

// Clearing is allowed during a walk of the same list: the elements are dropped at once and their
// empty places are closed up when the walk ends.
void clearParticles(const TParticleListRef& list) {
    if (TParticleListRef l = orDefault(list)) l->clear();
}

void setupParticles() {
    TParticle::setup();
    TPlateParticle::setupPlates();
    TScoreParticle::setup();
    TNumberParticle::setup();
    TTextParticle::setup();
    // Packing comes last, when all the tables are loaded, so that it takes in the pictures that
    // TParticle::setup() queued with packLater().
    fx::packPictures();
}
