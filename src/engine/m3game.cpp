/*
 * Holds the engine's shared lookups: board cells, lists of chips, positions of particular pieces,
 * random picks and the tile a drag points at. Most of them go through cell(), which answers with a
 * null reference off the board or without a level, so callers can ask for neighbours without
 * checking bounds first. Board scans run row by row from the top left, and that order decides
 * which piece a position search finds first. Apart from binding a level, loading the pick's mark
 * and starting the shine, the code here leaves the game's state as it is.
 */
#include "engine/m3game.h"

#include "core/ownfiles.h"
#include "core/timing.h"
#include "engine/boardview.h"
#include "gui/mouse.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

using namespace eng;

int TMatchInfo::update(int time)
{
    // The target opacity drops to 0 half a second before `time`: with time = 5000 the fade starts
    // once the clock passes 4500. Both steps below stop exactly at da, so a does not swing around
    // it.
    if (nowMs() > time - 500) da = 0;
    if (a < da) a = std::min(a + 0.05f * delta, da);
    if (a > da) a = std::max(a - 0.05f * delta, da);
    return 0;
}

TM3Game::TM3Game() = default;
TM3Game::~TM3Game() = default;

const TTileRef& TM3Game::cell(int r, int c) const
{
    // A static null lets the method return a reference in every case, including off the board.
    static const TTileRef none;
    if (!level || r < 0 || c < 0 || r >= level->rows || c >= level->cols) return none;
    return level->tileRef(r, c);
}
int TM3Game::rows() const { return level ? level->rows : 0; }
int TM3Game::cols() const { return level ? level->cols : 0; }

// Coordinates are cut to whole pixels, and a tile without a position yields 0,0.
TDimRef tileCentreDim(const TTile& tile)
{
    float x = tile.dim ? tile.dim->x : 0, y = tile.dim ? tile.dim->y : 0;
    return createSimpleDim(int(x), int(y));
}

// ---------------------------------------------------------------- binding

int TM3Game::loadOverImg(const std::string& path, int r, int c)
{
    auto probe = plat::loadImage(path);
    if (!probe) ownFileNeeded(path);   // the pick's mark is the game's own
    // Zero rows or columns must be refused before the divisions below. On failure the previous
    // mark stays in use.
    if (!probe || r <= 0 || c <= 0) return 0;
    // The first load only measures the sheet: 300 by 200 pixels with r = 2 and c = 3 gives 6
    // frames of 100 by 100, and the last frame index becomes 5.
    int w = plat::imageWidth(probe) / c, h = plat::imageHeight(probe) / r;
    auto anim = plat::loadAnimImage(path, w, h, 0, r * c);
    if (!anim) ownFileNeeded(path);   // read again to cut it: the disk may fail this time
    if (!anim) return 0;
    plat::midHandleImage(anim);
    overImg = anim;
    maxOverImgF = float(r * c - 1);
    overImgAnimSpeed = 0.3f;
    return 0;
}

int TM3Game::setLevel(const TLevelRef& lvl)
{
    // The board's part: the level, its match type and its play-log counters.
    TM3GameBase::setLevel(lvl);
    // With no level bound the counters keep their old values.
    if (!level) return 0;
    swapsCount = 0;
    log_matches4 = log_matches5 = log_matches6 = log_matchesMore = 0;
    bylOstatniTiles = 0;
    return 0;
}

// The name is matched without regard to case; an unknown type gives 0.
int TM3Game::isBonusType(const std::string& typ)
{
    std::string t = upper(typ);
    if (t == "CROSSFIRE") return isCrossFire;
    if (t == "BOMB") return isBomb;
    return 0;
}

int TM3Game::isBonusType2(const std::string& typ)
{
    std::printf("isCrossFire2 = %d\nisBomb2 = %d\n", isCrossFire2, isBomb2);
    std::string t = upper(typ);
    if (t == "CROSSFIRE") return isCrossFire2;
    if (t == "BOMB") return isBomb2;
    return 0;
}

// ---------------------------------------------------------------- queries

std::vector<TChipRef> TM3Game::getAllChips()
{
    std::vector<TChipRef> out;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (auto& ch = level->tileRef(r, c)->chip) out.push_back(ch);
    return out;
}

std::vector<TChipRef> TM3Game::getAllChipsLikeThisById(int id)
{
    std::vector<TChipRef> out;
    for (auto& ch : getAllChips())
        if (ch->cd && ch->cd->id == id) out.push_back(ch);
    return out;
}

std::vector<TChipRef> TM3Game::getAllChipsLikeThis(const TChipDataRef& kind)
{
    std::vector<TChipRef> out;
    // Kinds are compared by pointer, so two kind objects with the same id count as different, and
    // a null kind finds the chips that have none.
    for (auto& ch : getAllChips())
        if (ch->cd == kind) out.push_back(ch);
    return out;
}

std::vector<TChipRef> TM3Game::getRandomChips(int n)
{
    std::vector<TChipRef> pool, out;
    for (auto& ch : getAllChips()) {
        auto t = tileOf(ch);
        if (ch->cd && ch->cd->proper() && t && t->chain == 0) pool.push_back(ch);
    }
    // The pool does not shrink, so one chip may be drawn more than once. An empty pool gives an
    // empty result, since no index can pass the test.
    for (int i = 0; i < n; ++i) {
        int k = pickIndex(pool.size());
        if (k >= 0 && k < int(pool.size())) out.push_back(pool[k]);
    }
    return out;
}

std::vector<TChipRef> TM3Game::getRandomChipsWithout(int n, const TChipDataRef& kind)
{
    std::vector<TChipRef> pool, out;
    // Chained chips stay in this pool, unlike in getRandomChips; only the given kind and puzzle
    // pieces are left out.
    for (auto& ch : getAllChips())
        if (ch->cd != kind && !isPuzzle(ch)) pool.push_back(ch);
    for (int i = 0; i < n; ++i) {
        int k = pickIndex(pool.size());
        if (k >= 0 && k < int(pool.size())) out.push_back(pool[k]);
    }
    return out;
}

TChipDataRef TM3Game::getRandomBonus()
{
    if (!level) return nullptr;
    int k = pickIndex(level->availableBonus.size());
    if (k < 0 || k >= int(level->availableBonus.size())) return nullptr;
    return level->availableBonus[size_t(k)];
}

std::string TM3Game::getRandomBonusType()
{
    int k = pickIndex(bonusyByType.size());
    if (k < 0 || k >= int(bonusyByType.size())) return "";
    return bonusyByType[size_t(k)];
}

TChipDataRef TM3Game::getRandomBonus1()
{
    // Without an active profile the award plays as on a later level.
    if (engineHooks().questLevel() == 1) return getBonusChipData(104);
    return plat::rand(0, 1) == 0 ? getBonusChipData(101) : getBonusChipData(104);
}

// The vector leads from b to a: column 4 against column 3 in the same row gives 1,0, which
// getKierunek turns into 3.
TDimRef TM3Game::getTilesVector(const TTileRef& a, const TTileRef& b)
{
    auto d = createSimpleDim(0, 0);
    if (a && b) {
        d->x = float(a->c - b->c);
        d->y = float(a->r - b->r);
    }
    return d;
}

// Directions run clockwise from 0 at the upper left to 7 at the left, with y growing downwards.
// Null and a zero vector also give 0, so the caller must rule them out if that matters.
int TM3Game::getKierunek(const TDimRef& s)
{
    if (!s) return 0;
    float x = s->x, y = s->y;
    if (x < 0 && y < 0) return 0;
    if (x == 0 && y < 0) return 1;
    if (x > 0 && y < 0) return 2;
    if (x > 0 && y == 0) return 3;
    if (x > 0 && y > 0) return 4;
    if (x == 0 && y > 0) return 5;
    if (x < 0 && y > 0) return 6;
    if (x < 0 && y == 0) return 7;
    return 0;
}

TTileRef TM3Game::getTileByMousePosition() { return dragTarget(mouse.x, mouse.y); }

TTileRef TM3Game::dragTarget(int x, int y)
{
    if (!swapDim || !swapTile) return nullptr;
    float dx = float(x) - swapDim->x, dy = float(y) - swapDim->y;
    // Within 8 pixels on both axes the press still counts as a click.
    if (std::fabs(dx) <= 8 && std::fabs(dy) <= 8) return nullptr;
    auto sign = [](float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    // The longer axis decides, and a tie goes to the vertical one: an offset of 12,-5 picks the
    // right neighbour, 9,9 the one below. The chosen axis is beyond 8 pixels, so its sign is not
    // 0.
    if (std::fabs(dy) < std::fabs(dx)) return getChipByPositionVector(swapTile, sign(dx), 0);
    return getChipByPositionVector(swapTile, 0, sign(dy));
}

// The column step comes before the row step here, the reverse of cell(). An empty target cell
// gives null, as there is nothing to swap with.
TTileRef TM3Game::getChipByPositionVector(const TTileRef& tile, int dc, int dr)
{
    if (!tile) return nullptr;
    auto t = cell(tile->r + dr, tile->c + dc);
    if (!t || !t->chip) return nullptr;
    return t;
}

TChipRef TM3Game::getLastAddedChip() { return zaznaczone.empty() ? nullptr : zaznaczone.back(); }

TChipRef TM3Game::getLastBeforeAddedChip()
{
    // With a single chip that chip is returned, and with none null.
    if (zaznaczone.size() < 2) return getLastAddedChip();
    return zaznaczone[zaznaczone.size() - 2];
}

namespace {
// The first board chip in scan order passing the test, as a position result.
template <class Test>
TDimRef firstChipDim(TM3Game& g, Test test)
{
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            auto t = g.cell(r, c);
            if (t->chip && test(t->chip)) {
                auto d = tileCentreDim(*t);
                // The position also carries its chip, so the caller gets both from one result.
                d->ch = t->chip;
                return d;
            }
        }
    return nullptr;
}
}  // namespace

TDimRef TM3Game::getBonusDim(int id)
{
    // Short bonus numbers are accepted: 4 is looked up as 104.
    if (id < 100) id += 100;
    return firstChipDim(*this, [&](const TChipRef& ch) { return chipKind(ch) == id; });
}

TDimRef TM3Game::getBonusTypeDim(const std::string& typ)
{
    std::string want = upper(typ);
    return firstChipDim(*this, [&](const TChipRef& ch) { return ch->cd && upper(ch->cd->typ) == want; });
}

TDimRef TM3Game::getPuzzleDim()
{
    return firstChipDim(*this, [&](const TChipRef& ch) { return isPuzzle(ch); });
}

TDimRef TM3Game::getChainDim(int lvl)
{
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            // The level must match exactly. The chip handed back may be null, because a cell can
            // match without holding one.
            if (t->chain == lvl) {
                auto d = tileCentreDim(*t);
                d->ch = t->chip;
                return d;
            }
        }
    return nullptr;
}

// No randomness here: the result is a plus the fraction c / d of the span, cut to an integer. With
// 1, 41, 3, 60 it is 1 + 40 * 3 / 60 = 3. If c exceeds d, the result can pass b.
int TM3Game::rawRand(int a, int b, int c, int d)
{
    return int(double(a) + double(std::abs(b - a)) * double(c) / double(d));
}

// The picks depend only on a, b and the board, so the same input gives the same chips. At most a
// tenth of the chips are chosen, and fewer than ten on the board give none.
std::vector<TChipRef> TM3Game::getRandomChipsByDim(int a, int b)
{
    auto chips = getAllChips();
    std::vector<TChipRef> out;
    int n = int(chips.size());
    for (int i = 1; i <= n / 10; ++i) {
        if (chips.empty()) break;
        // On a full 8 by 8 board with a = 2 and b = 3, the first round has c = 7 and d = 80, so p
        // = 6. By the fifth round c = 103 exceeds 80 and p falls past the end of the list, so that
        // round picks nothing.
        int p = rawRand(1, int(chips.size()), (a + 1) + (b + 1) * i * i, rows() + cols() + n);
        if (p >= 1 && p <= int(chips.size())) {
            out.push_back(chips[size_t(p - 1)]);
            // Removing the chip keeps it from being picked twice.
            chips.erase(chips.begin() + (p - 1));
        }
    }
    return out;
}

int TM3Game::startPoblysk()
{
    int now = nowMs();
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            auto t = cell(r, c);
            // The delay grows away from the top left corner, so the shine sweeps over the board:
            // 20 ms at 0,0 and 3 * 4 * 20 = 240 ms at 2,3.
            t->blyskTime = now + (r + 1) * (c + 1) * 20;
            t->startBlysk = 1;
        }
    return 0;
}

TChipRef TM3Game::getChipByPos(int row, int col)
{
    auto t = cell(row, col);
    if (!t || isHole(t)) return nullptr;
    return t->chip;
}

// The square has sides of 2 * radius + 1 and includes the centre, so radius 1 covers up to 9
// cells. Cells off the board, holes and empty ones are skipped through getChipByPos.
std::vector<TChipRef> TM3Game::getChipsSQR(int row, int col, int radius)
{
    std::vector<TChipRef> out;
    for (int r = row - radius; r <= row + radius; ++r)
        for (int c = col - radius; c <= col + radius; ++c)
            if (auto ch = getChipByPos(r, c)) out.push_back(ch);
    return out;
}
