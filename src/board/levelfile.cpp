// Level files (.lvl): one ZCM group "level" with the sub-groups data, zasoby,
// goals, tiles, chips, chain, chipCreators and frame. Files in the per-user
// folder are untrusted, so the reader never reaches outside the grid and never
// lets a file make it allocate more than the size cap allows.
#include "board/gamebase.h"
#include "board/level.h"
#include "board/powerup.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/strings.h"
#include "platform/text.h"

std::vector<std::string> splitSpaces(const std::string& text, size_t limit) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    while (out.size() < limit) {
        size_t sp = text.find(' ', start);
        if (sp == std::string::npos) {
            if (start < text.size()) out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, sp - start));
        start = sp + 1;
    }
    return out;
}

int tokenInt(const std::string& token) {
    size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || token[i] == '\t')) ++i;
    bool neg = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) neg = token[i++] == '-';
    long long v = 0;
    bool any = false;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') {
        any = true;
        v = v * 10 + (token[i++] - '0');
        if (v > INT_MAX) v = INT_MAX + 1LL;   // saturate, keep reading digits
    }
    if (!any) return 0;
    if (neg) return v > INT_MAX ? INT_MIN : int(-v);
    return v > INT_MAX ? INT_MAX : int(v);
}

std::vector<std::string> splitBlanks(const std::string& text, size_t limit) {
    std::vector<std::string> out;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t i = 0;
    while (out.size() < limit) {
        while (i < text.size() && blank(text[i])) ++i;
        if (i == text.size()) break;
        size_t j = i;
        while (j < text.size() && !blank(text[j])) ++j;
        out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

bool levelNumber(const std::string& text, int& out) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    // Sign, digits, then an optional fraction and exponent: nothing else,
    // so "inf", "0x1p3" and ".5" are not numbers here.
    size_t i = b;
    if (i < e && (text[i] == '-' || text[i] == '+')) ++i;
    const auto digits = [&] {
        const size_t from = i;
        while (i < e && text[i] >= '0' && text[i] <= '9') ++i;
        return i > from;
    };
    if (!digits()) return false;
    if (i < e && text[i] == '.') {
        ++i;
        digits();
    }
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < e && (text[i] == '-' || text[i] == '+')) ++i;
        if (!digits()) return false;
    }
    if (i != e) return false;
    if (text[b] == '+') ++b;   // from_chars takes no plus sign
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double: too small is no whole number, too large is one
        // held at the int range's end.
        const size_t x = text.find_first_of("eE", b);
        if (x < e && x + 1 < e && text[x + 1] == '-') return false;
        v = text[b] == '-' ? -HUGE_VAL : HUGE_VAL;
    } else if (ec != std::errc() || end != text.data() + e) {
        return false;
    }
    if (std::trunc(v) != v) return false;
    if (v >= 2147483647.0) out = INT_MAX;
    else if (v <= -2147483648.0) out = INT_MIN;
    else out = int(v);
    return true;
}

// ------------------------------------------------------------------ writer
static std::string joinRow(const TLevel& lvl, int r, int (*value)(const TTile*)) {
    std::string out;
    for (int c = 0; c < lvl.cols; ++c) {
        if (c) out += " ";
        out += std::to_string(value(lvl.at(r, c)));
    }
    return out;
}

void TLevel::_saveLevelStandards(TZCMFile& doc) const {
    doc.setFloat("level::data::dims", float(rows), 0);
    doc.setFloat("level::data::dims", float(cols), 1);
    doc.setFloat("level::data::backGround", float(backGround ? backGround->id : backGroundId), 0);
    doc.setFloat("level::data::time", float(czas), 0);
    doc.setFloat("level::data::time", float(maxCzas), 1);
    doc.setFloat("level::data::score", float(score), 0);
    doc.setFloat("level::data::collect", float(collect), 0);
    doc.setFloat("level::data::tilesCount", float(tilesCount), 0);
    doc.setString("level::data::matchType", matchType, 0);
    doc.setString("level::data::saPuzzle", std::to_string(saPuzzle), 0);
    doc.setString("level::data::puzzles", std::to_string(puzzles), 0);
}

void TLevel::_saveLevelResources(TZCMFile& doc) const {
    for (int n = 0; n < 4; ++n) doc.setFloat("level::zasoby::res" + std::to_string(n), float(zasob[size_t(n)]), 0);
}

void TLevel::_saveLevelGoals(TZCMFile& doc) const {
    doc.setFloat("level::goals::i", float(goals.size()), 0);
    int k = 0;
    for (auto& g : goals) doc.setString("level::goals::goal" + std::to_string(++k), g ? g->getGoalString() : "", 0);
}

static std::string kindIds(const std::vector<TChipDataRef>& kinds) {
    std::string out;
    for (auto& k : kinds)
        if (k) out += std::to_string(k->id) + " ";
    if (!out.empty()) out.pop_back();
    return out;
}

void TLevel::_saveLevelAvailables(TZCMFile& doc) const {
    doc.setString("level::data::availableChips", kindIds(availableChips), 0);
    doc.setString("level::data::availableBonus", kindIds(availableBonus), 0);
}

void TLevel::_saveLevelTiles(TZCMFile& doc) const {
    for (int r = 0; r < rows; ++r)
        doc.setString("level::tiles::row" + std::to_string(r),
                      joinRow(*this, r, [](const TTile* t) { return t ? t->tileId() : 0; }), 0);
}

void TLevel::_saveLevelChips(TZCMFile& doc) const {
    for (int r = 0; r < rows; ++r)
        doc.setString("level::chips::row" + std::to_string(r),
                      joinRow(*this, r, [](const TTile* t) {
                          return t && t->chip && t->chip->cd ? t->chip->cd->id : 0;
                      }), 0);
}

void TLevel::_saveLevelChains(TZCMFile& doc) const {
    for (int r = 0; r < rows; ++r)
        doc.setString("level::chain::row" + std::to_string(r),
                      joinRow(*this, r, [](const TTile* t) { return t ? t->chain : 0; }), 0);
}

void TLevel::_saveLevelChipCreators(TZCMFile& doc) const {
    doc.setFloat("level::chipCreators::i", float(chipCreators.size()), 0);
    int k = 0;
    for (auto& d : chipCreators) {
        std::string key = "level::chipCreators::cc" + std::to_string(++k);
        doc.setFloat(key, d ? d->x : 0, 0);
        doc.setFloat(key, d ? d->y : 0, 1);
    }
}

void TLevel::_saveLevelFrame(TZCMFile& doc) const {
    for (int r = 0; r < rows + 2; ++r)
        for (int c = 0; c < cols + 2; ++c) {
            TM3Frame* f = frameAt(r, c);
            doc.setString("level::frame::row" + std::to_string(r), f ? f->getString() : "", c);
        }
}

TZCMFileRef TLevel::toDocument() {
    CreateCreatorsList();
    checkIfPuzzles();
    auto doc = createZCMFile();
    _saveLevelStandards(*doc);
    _saveLevelResources(*doc);
    _saveLevelGoals(*doc);
    _saveLevelAvailables(*doc);
    _saveLevelTiles(*doc);
    _saveLevelChips(*doc);
    _saveLevelChains(*doc);
    _saveLevelChipCreators(*doc);
    _saveLevelFrame(*doc);
    return doc;
}

bool TLevel::save(const std::string& path) {
    auto doc = toDocument();
    std::string text;
    for (const auto& g : doc->_grupa->_listaGrup) text += g->save("");
    return plat::saveText(path, text);
}

void saveLeveL(TLevel& level, const std::string& path) { level.save(path); }

// ------------------------------------------------------------------ reader
namespace {

// Notes what was wrong with a level file; one line for the whole file.
struct Damage {
    std::string first;
    void note(const std::string& what) {
        if (first.empty()) first = what;
    }
};

// A value as a damage line shows it: short, whatever a file holds.
std::string shown(const std::string& text) {
    const std::string t = plat::text::trim(text);
    if (t.size() <= 24) return t;
    size_t cut = 24;
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
    return t.substr(0, cut) + "...";
}

// The entry at a ZCM path, or none.
const TZCMEntry* entryAt(const TZCMFile& d, const std::string& path) {
    const auto parts = rozbijTekst(path, "::");
    if (parts.empty()) return nullptr;
    const auto g = d.getGroup(parts);
    return g ? g->getEntry(parts.back()).get() : nullptr;
}

// A whole number of the level's data; an entry or value not there reads as
// `absent`, as it always has. `name` is how the damage line calls it.
int dataNumber(const TZCMFile& d, const std::string& path, int index, const std::string& name, Damage& dmg,
               int absent = 0) {
    const TZCMEntry* e = entryAt(d, path);
    if (!e || index < 0 || size_t(index) >= e->_value.size()) return absent;
    int v = 0;
    const std::string& text = e->_value[size_t(index)];
    if (levelNumber(text, v)) return v;
    dmg.note(name + (plat::text::trim(text).empty() ? " is empty" : " is not a whole number: " + shown(text)));
    return 0;
}

// A token of a row or list; one that is not a number reads as 0 and is
// damage named by `where()`.
template <class Where>
int cellNumber(const std::string& token, const Where& where, Damage& dmg) {
    int v = 0;
    if (levelNumber(token, v)) return v;
    dmg.note(where() + " is not a number: " + shown(token));
    return 0;
}

std::string nth(int k) { return std::to_string(k + 1); }

int capSize(int v, const char* name, Damage& dmg) {
    if (v >= 1 && v <= LEVEL_MAX_SIZE) return v;
    dmg.note(std::string(name) + " " + std::to_string(v) + " outside 1.." + std::to_string(LEVEL_MAX_SIZE));
    return std::clamp(v, 1, LEVEL_MAX_SIZE);
}

TLevelRef readLevel(const TZCMFile& d, const std::string& path, bool present, TM3GameBase* engine);

}  // namespace

TLevelRef loadLevel(const std::string& path, TM3GameBase* engine) {
    // Read without the game's kinds, a board would lose its chips and frames
    // and read as damaged: a player's stored board is never judged so.
    if (engine) engine->requireKinds();
    const bool present = plat::fileType(path) == 1;
    if (!present) {
        std::printf("Level file %s is missing\n", path.c_str());
        return readLevel(*createZCMFile(), path, false, engine);
    }
    return readLevel(*loadZCMFile(path), path, true, engine);
}

TLevelRef levelFromDocument(const TZCMFile& doc, const std::string& path, TM3GameBase* engine) {
    return readLevel(doc, path, true, engine);
}

namespace {
TLevelRef readLevel(const TZCMFile& d, const std::string& path, bool present, TM3GameBase* engine) {
    auto lvl = createLevel();
    Damage dmg;
    lvl->m3Game = engine;
    lvl->settings = engine ? engine->settings : nullptr;
    auto chipKind = [engine](int id) { return engine ? engine->getChipData(id) : nullptr; };
    auto bonusKind = [engine](int id) { return engine ? engine->getBonusChipData(id) : nullptr; };
    auto tileKind = [engine](int id) { return engine ? engine->getTileData(id) : nullptr; };
    auto framePiece = [engine](int id) { return engine ? engine->getFrameData(id) : nullptr; };
    // A kind is unknown to the file only when the game's kinds were all read.
    const bool kindsKnown = engine && engine->kindsUnread().empty();

    // Standards.
    if (present) {
        lvl->rows = capSize(dataNumber(d, "level::data::dims", 0, "dims", dmg), "rows", dmg);
        lvl->cols = capSize(dataNumber(d, "level::data::dims", 1, "dims (columns)", dmg), "columns", dmg);
    }
    // A clock never runs below zero.
    lvl->czas = dataNumber(d, "level::data::time", 0, "time", dmg);
    lvl->maxCzas = dataNumber(d, "level::data::time", 1, "time (most)", dmg);
    if (lvl->czas < 0 || lvl->maxCzas < 0) {
        dmg.note("negative time");
        lvl->czas = std::max(lvl->czas, 0);
        lvl->maxCzas = std::max(lvl->maxCzas, 0);
    }
    lvl->score = dataNumber(d, "Level::data::score", 0, "score", dmg);
    lvl->collect = dataNumber(d, "Level::data::collect", 0, "collect", dmg);
    lvl->tilesCount = dataNumber(d, "Level::data::tilesCount", 0, "tilesCount", dmg);
    lvl->highestMatch = dataNumber(d, "Level::data::highestMatch", 0, "highestMatch", dmg);
    lvl->saPuzzle = dataNumber(d, "level::data::saPuzzle", 0, "saPuzzle", dmg);
    lvl->puzzles = dataNumber(d, "level::data::Puzzles", 0, "puzzles", dmg);
    lvl->matchType = d.getString("level::data::matchType", 0);
    int backId = dataNumber(d, "level::data::backGround", 0, "backGround", dmg);
    lvl->backGroundId = backId;
    // Its picture is read when the level is bound: a read of the game's
    // picture failing never makes a player's stored board look unreadable.
    lvl->backGround = getBackGround(backId);
    lvl->createEmptyTilesTab();

    // Available kinds; the first six normal kinds charge the power-up slots.
    for (auto& r : TPowerUp::res) r = nullptr;
    std::string avail = d.getString("level::data::availableChips", 0);
    size_t slot = 0;
    for (auto& token : splitBlanks(avail, 1024))
        if (auto kind = chipKind(cellNumber(token, [&] { return "availableChips \"" + shown(avail) + "\""; }, dmg))) {
            lvl->availableChips.push_back(kind);
            if (slot < TPowerUp::res.size()) TPowerUp::res[slot++] = kind;
        }
    const std::string bonuses = d.getString("level::data::availableBonus", 0);
    for (auto& token : splitBlanks(bonuses, 1024)) {
        int id = cellNumber(token, [&] { return "availableBonus \"" + shown(bonuses) + "\""; }, dmg);
        if (id < 100) id += 100;
        if (auto kind = bonusKind(id)) lvl->availableBonus.push_back(kind);
    }

    // Cells.
    TTileDataRef hole = tileKind(0);
    for (int r = 0; r < lvl->rows; ++r) {
        std::string rs = std::to_string(r);
        // One token more than the size is read, to tell a row that is too long.
        const size_t want = size_t(lvl->cols);
        auto tiles = splitBlanks(d.getString("level::tiles::row" + rs, 0), want + 1);
        auto chips = splitBlanks(d.getString("level::chips::row" + rs, 0), want + 1);
        auto chains = splitBlanks(d.getString("level::chain::row" + rs, 0), want + 1);
        if (tiles.size() < want || chips.size() < want || chains.size() < want)
            dmg.note("row " + rs + " is short");
        else if (tiles.size() > want || chips.size() > want || chains.size() > want)
            dmg.note("row " + rs + " is longer than " + std::to_string(want) + " columns");
        for (int c = 0; c < lvl->cols; ++c) {
            const auto cell = [&](const std::vector<std::string>& row, const char* group) {
                if (size_t(c) >= row.size()) return 0;
                const auto where = [&] { return "cell " + nth(c) + " of " + group + " row" + rs; };
                return cellNumber(row[size_t(c)], where, dmg);
            };
            int tid = cell(tiles, "tiles");
            int cid = cell(chips, "chips");
            int ch = cell(chains, "chain");
            TTileDataRef kind = tileKind(tid);
            if (!kind) {
                if (kindsKnown) dmg.note("unknown tile kind " + std::to_string(tid));
                kind = hole;
            }
            auto t = createTile(kind);
            TChipRef chip;
            if (t->isHole()) cid = 0;
            if (cid > 100) {
                if (auto k = bonusKind(cid)) chip = createChip(k);
            } else if (cid != 0) {
                if (auto k = chipKind(cid)) chip = createChip(k);
            }
            if (cid != 0 && !chip && kindsKnown && lvl->unknownChip == 0) lvl->unknownChip = cid;
            if (ch < 0 || ch > 2) {
                dmg.note("chain level " + std::to_string(ch));
                ch = std::clamp(ch, 0, 2);
            }
            t->chain = ch;
            t->setChip(chip);
            // A hole holds nothing, whatever an older file says: its chip,
            // chain and creator read as none, and the file is not damaged.
            if (t->isHole()) t->clearLayers();
            t->r = r;
            t->c = c;
            t->level = lvl;
            lvl->tile[size_t(r) * lvl->cols + c] = t;
        }
    }

    // Rows past the size: the size does not match the grid stored.
    if (present && (d.hasEntry("level::tiles::row" + std::to_string(lvl->rows)) ||
                    d.hasEntry("level::chips::row" + std::to_string(lvl->rows))))
        dmg.note("more rows than " + std::to_string(lvl->rows));

    // Creator tiles: at most one per cell can be meant.
    int creators = dataNumber(d, "level::chipCreators::i", 0, "chipCreators i", dmg);
    int maxCreators = lvl->rows * lvl->cols;
    if (creators > maxCreators) {
        dmg.note("creator count " + std::to_string(creators));
        creators = maxCreators;
    }
    for (int k = 1; k <= creators; ++k) {
        std::string key = "level::chipCreators::cc" + std::to_string(k);
        const std::string name = "chipCreators cc" + std::to_string(k);
        int row = dataNumber(d, key, 0, name, dmg), col = dataNumber(d, key, 1, name + " (column)", dmg);
        TTile* t = lvl->at(row, col);
        if (!t) {
            dmg.note("creator outside the board at " + std::to_string(row) + ", " + std::to_string(col));
            continue;
        }
        if (t->isHole()) continue;
        t->creator = 1;
        lvl->chipCreators.push_back(createSimpleDim(row, col));
    }

    // Frame.
    if (lvl->rows > 0 && lvl->cols > 0) {
        lvl->ramka = lvl->CreateFramesTab();
        for (int r = 0; r < lvl->rows + 2; ++r)
            for (int c = 0; c < lvl->cols + 2; ++c) {
                std::string cell = d.getString("level::frame::row" + std::to_string(r), c);
                TM3Frame* f = lvl->frameAt(r, c);
                const auto where = [&] { return "cell " + nth(c) + " of frame row" + std::to_string(r); };
                for (auto& token : splitBlanks(cell, FRAME_MAX_PIECES))
                    if (auto piece = framePiece(cellNumber(token, where, dmg))) f->lista.push_back(piece);
            }
    }

    // Play-log counters.
    for (auto& t : lvl->tile) {
        if (t->td) lvl->log_tilesToBrake += t->td->match;
        if (t->chip && t->chip->cd && t->chip->cd->puzzleChip != 0) lvl->log_iloscPuzzli += 1;
    }
    lvl->log_availableChips = avail;

    if (d._damaged) dmg.note("unreadable");
    // A lost quote can join or cut a row: the level is not read as written.
    if (!d._strayQuoteAt.empty()) dmg.note(d._strayQuoteAt + " has a quote without its pair");
    lvl->damaged = !dmg.first.empty();
    lvl->damage = dmg.first;
    if (lvl->damaged) std::printf("Level file %s is damaged: %s\n", path.c_str(), dmg.first.c_str());
    std::fflush(stdout);
    return lvl;
}
}  // namespace

TLevelRef createNewLevel(int rows, int cols, TM3GameBase* engine) {
    auto lvl = createLevel();
    lvl->rows = std::clamp(rows, 0, LEVEL_MAX_SIZE);
    lvl->cols = std::clamp(cols, 0, LEVEL_MAX_SIZE);
    lvl->czas = 360;
    lvl->setBackGround(1);
    lvl->maxCzas = 360;
    lvl->m3Game = engine;
    lvl->settings = engine ? engine->settings : nullptr;
    lvl->createEmptyTilesTab();
    lvl->fillLevel(1);
    lvl->countDims();
    return lvl;
}
