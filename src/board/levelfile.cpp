// Level files (.lvl): one ZCM group "level" with the sub-groups data, zasoby,
// goals, tiles, chips, chain, chipCreators and frame. Files in the per-user
// folder are untrusted, so the reader never reaches outside the grid and never
// lets a file make it allocate more than the size cap allows.
#include "board/gamebase.h"
#include "board/level.h"
#include "board/powerup.h"

#include <algorithm>
#include <climits>
#include <cstdio>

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
        lvl->rows = capSize(zcmInt(d, "level::data::dims", 0), "rows", dmg);
        lvl->cols = capSize(zcmInt(d, "level::data::dims", 1), "columns", dmg);
    }
    // A clock never runs below zero.
    lvl->czas = zcmInt(d, "level::data::time", 0);
    lvl->maxCzas = zcmInt(d, "level::data::time", 1);
    if (lvl->czas < 0 || lvl->maxCzas < 0) {
        dmg.note("negative time");
        lvl->czas = std::max(lvl->czas, 0);
        lvl->maxCzas = std::max(lvl->maxCzas, 0);
    }
    lvl->score = zcmInt(d, "Level::data::score");
    lvl->collect = zcmInt(d, "Level::data::collect");
    lvl->tilesCount = zcmInt(d, "Level::data::tilesCount");
    lvl->highestMatch = zcmInt(d, "Level::data::highestMatch");
    lvl->saPuzzle = zcmInt(d, "level::data::saPuzzle");
    lvl->puzzles = zcmInt(d, "level::data::Puzzles");
    lvl->matchType = d.getString("level::data::matchType", 0);
    int backId = zcmInt(d, "level::data::backGround");
    lvl->backGroundId = backId;
    // Its picture is read when the level is bound: a read of the game's
    // picture failing never makes a player's stored board look unreadable.
    lvl->backGround = getBackGround(backId);
    lvl->createEmptyTilesTab();

    // Available kinds; the first six normal kinds charge the power-up slots.
    for (auto& r : TPowerUp::res) r = nullptr;
    std::string avail = d.getString("level::data::availableChips", 0);
    size_t slot = 0;
    for (auto& token : splitSpaces(avail, 1024))
        if (auto kind = chipKind(tokenInt(token))) {
            lvl->availableChips.push_back(kind);
            if (slot < TPowerUp::res.size()) TPowerUp::res[slot++] = kind;
        }
    for (auto& token : splitSpaces(d.getString("level::data::availableBonus", 0), 1024)) {
        int id = tokenInt(token);
        if (id < 100) id += 100;
        if (auto kind = bonusKind(id)) lvl->availableBonus.push_back(kind);
    }

    // Cells.
    TTileDataRef hole = tileKind(0);
    for (int r = 0; r < lvl->rows; ++r) {
        std::string rs = std::to_string(r);
        // One token more than the size is read, to tell a row that is too long.
        const size_t want = size_t(lvl->cols);
        auto tiles = splitSpaces(d.getString("level::tiles::row" + rs, 0), want + 1);
        auto chips = splitSpaces(d.getString("level::chips::row" + rs, 0), want + 1);
        auto chains = splitSpaces(d.getString("level::chain::row" + rs, 0), want + 1);
        if (tiles.size() < want || chips.size() < want || chains.size() < want)
            dmg.note("row " + rs + " is short");
        else if (tiles.size() > want || chips.size() > want || chains.size() > want)
            dmg.note("row " + rs + " is longer than " + std::to_string(want) + " columns");
        for (int c = 0; c < lvl->cols; ++c) {
            int tid = size_t(c) < tiles.size() ? tokenInt(tiles[size_t(c)]) : 0;
            int cid = size_t(c) < chips.size() ? tokenInt(chips[size_t(c)]) : 0;
            int ch = size_t(c) < chains.size() ? tokenInt(chains[size_t(c)]) : 0;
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
    int creators = zcmInt(d, "level::chipCreators::i");
    int maxCreators = lvl->rows * lvl->cols;
    if (creators > maxCreators) {
        dmg.note("creator count " + std::to_string(creators));
        creators = maxCreators;
    }
    for (int k = 1; k <= creators; ++k) {
        std::string key = "level::chipCreators::cc" + std::to_string(k);
        int row = zcmInt(d, key, 0), col = zcmInt(d, key, 1);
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
                for (auto& token : splitSpaces(cell, FRAME_MAX_PIECES))
                    if (auto piece = framePiece(tokenInt(token))) f->lista.push_back(piece);
            }
    }

    // Play-log counters.
    for (auto& t : lvl->tile) {
        if (t->td) lvl->log_tilesToBrake += t->td->match;
        if (t->chip && t->chip->cd && t->chip->cd->puzzleChip != 0) lvl->log_iloscPuzzli += 1;
    }
    lvl->log_availableChips = avail;

    if (d._damaged) dmg.note("unreadable");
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
