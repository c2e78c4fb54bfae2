// The puzzle level file: a ZCM document with the board origin, every piece
// (picture, solved and current position, neighbours, collected flag) and the
// draw list of loose pieces and groups.
#include "jigsaw/puzzlelevel.h"

#include "app/folders.h"
#include "core/ownfiles.h"
#include "core/strings.h"
#include "core/zcm.h"
#include "jigsaw/respaths.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

namespace {

int whole(float v) { return std::fabs(v) < 2.0e9f ? int(v) : 0; }

std::string num(int v) { return plat::text::fromInt(v); }

// Ids of a neighbour or member text: every piece between single spaces,
// an empty piece reading 0, a trailing space adding nothing.
std::vector<int> idsOf(const std::string& text) {
    std::vector<int> ids;
    for (const auto& part : rozbijTekst(text, " ", "", "")) {
        if (int(ids.size()) >= kMaxPuzzlePieces) break;
        ids.push_back(whole(plat::text::toFloat(part)));
    }
    return ids;
}

// A count the file claims, kept to 0..kMaxPuzzlePieces; notes the damage.
int countOf(const TZCMFile& f, const std::string& path, TPuzzleFileCheck* check) {
    const float v = f.getFloat(path, 0);
    const int n = whole(v);
    if (n >= 0 && n <= kMaxPuzzlePieces && std::fabs(v) < 2.0e9f) return n;
    if (check->damage.empty()) check->damage = path + " claims " + zcmFloatText(v) + " entries";
    return n < 0 ? 0 : kMaxPuzzlePieces;
}

// Why the jigsaw as read could never be finished, "" when it can.
std::string unsolvable(const TPuzzleLevel& level, size_t placed) {
    const size_t n = level.allPuzzles.size();
    if (n == 0) return "no pieces";
    if (placed < n) return num(int(n - placed)) + " of " + num(int(n)) + " pieces on no draw-list entry";
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t k = 0; k < n; ++k) {
        const TPuzzle& p = *level.piece(k);
        if (std::fabs(p.dim.x) > kMaxPieceOffset || std::fabs(p.dim.y) > kMaxPieceOffset)
            return "piece " + num(p.id) + " lies at " + zcmFloatText(p.dim.x) + ", " + zcmFloatText(p.dim.y);
        const float r = p.dDim.x + float(plat::imageWidth(p.img)), b = p.dDim.y + float(plat::imageHeight(p.img));
        if (k == 0) x0 = p.dDim.x, x1 = r, y0 = p.dDim.y, y1 = b;
        x0 = std::min(x0, p.dDim.x), x1 = std::max(x1, r);
        y0 = std::min(y0, p.dDim.y), y1 = std::max(y1, b);
    }
    // The picture comes together on the mat: it must fit there (give or take its slack).
    const float room = float(TJigsawMat::size) + 2 * TJigsawMat::slack;
    if (x1 - x0 > room || y1 - y0 > room) return "the solved picture is wider than the mat";
    if (level.matX() < 0 || level.matY() < 0 || level.matX() + TJigsawMat::size > kJigsawScreenW ||
        level.matY() + TJigsawMat::size > kJigsawScreenH)
        return "the mat lies off the screen";
    // Every piece must be reachable through neighbours (either way round).
    std::map<const TJigsawPiece*, std::vector<const TJigsawPiece*>> links;
    for (size_t k = 0; k < n; ++k)
        for (const auto& q : level.piece(k)->sasiedzi) {
            links[level.piece(k)].push_back(q.get());
            links[q.get()].push_back(level.piece(k));
        }
    std::set<const TJigsawPiece*> seen{level.piece(0)};
    std::vector<const TJigsawPiece*> todo{level.piece(0)};
    while (!todo.empty()) {
        const TJigsawPiece* p = todo.back();
        todo.pop_back();
        for (const TJigsawPiece* q : links[p])
            if (seen.insert(q).second) todo.push_back(q);
    }
    if (seen.size() < n) return "no neighbour chain joins piece " + num(level.piece(0)->id) + " to all the others";
    return "";
}

}  // namespace

bool shippedJigsawPicture(const std::string& picture) {
    if (picture.empty()) return false;
    for (int dog = 1; dog <= res::PUZZLE_DOGS; ++dog) {
        const std::string file = bdir + res::PUZZLE_LEVELS + num(dog) + ".dat";
        if (plat::fileType(file) != 1) continue;
        auto f = loadZCMFile(file);
        const int n = std::clamp(whole(f->getFloat("puzzles::i", 0)), 0, kMaxPuzzlePieces);
        for (int k = 1; k <= n; ++k)
            if (puzzlePicturePath(f->getString("puzzles::p" + num(k) + "::img", 0)) == picture) return true;
    }
    return false;
}

std::string puzzlePicturePath(const std::string& imgUrl) {
    std::string url = imgUrl;
    for (char& c : url)
        if (c == '\\') c = '/';
    if (url.empty() || url[0] == '/' || (url.size() > 1 && url[1] == ':')) return "";
    for (const auto& part : rozbijTekst(url, "/", "", ""))
        if (part == "..") return "";
    const std::string path = bdir + url;
    std::error_code ec;
    const auto st = std::filesystem::status(plat::resolvePath(path), ec);
    if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) return "";
    return path;
}

bool TPuzzleLevel::save(const std::string& path) {
    TZCMFile f;
    f.setFloat("puzzles::st", stx, 0);
    f.setFloat("puzzles::st", sty, 1);
    f.setFloat("puzzles::i", float(allPuzzles.size()), 0);
    for (size_t k = 0; k < allPuzzles.size(); ++k) {
        const TPuzzle& p = *piece(k);
        const std::string g = "puzzles::p" + num(int(k + 1)) + "::";
        f.setFloat(g + "id", float(p.id), 0);
        f.setString(g + "img", p.imgUrl, 0);
        f.setFloat(g + "ddim", p.dDim.x, 0);
        f.setFloat(g + "ddim", p.dDim.y, 1);
        f.setString(g + "sasiedzi", p.sasiedziTxt, 0);
        // A piece still flying in is kept where it lands: a point of its
        // flight may lie on the picture, where the next visit would leave it.
        const bool flyingIn = p.nowy != 0 && p.landing;
        f.setFloat(g + "dim", flyingIn ? p.x2 : p.dim.x, 0);
        f.setFloat(g + "dim", flyingIn ? p.y2 : p.dim.y, 1);
        f.setFloat(g + "active", float(p.aktywny), 0);
    }
    f.setFloat("puzzles::puzzlesAndGroups::i", float(puzzles.size()), 0);
    for (size_t j = 0; j < puzzles.size(); ++j) {
        const std::string g = "puzzles::puzzlesAndGroups::pog" + num(int(j + 1)) + "::";
        if (auto* grp = puzzles[j]->asGroup()) {
            f.setString(g + "typ", "GROUP", 0);
            std::string ids;
            for (auto& m : grp->grupa) ids += num(m->id) + " ";
            f.setString(g + "grupa", plat::text::trim(ids), 0);
        } else {
            f.setString(g + "typ", "PUZZLE", 0);
            f.setFloat(g + "id", float(puzzles[j]->id), 0);
            f.setFloat(g + "a", float(puzzles[j]->aktywny), 0);
        }
    }
    std::string text;
    for (const auto& grp : f._grupa->_listaGrup) text += grp->save("");
    // A failure is told by the file layer, once for the file.
    return plat::saveText(path, text);
}

TPuzzleLevelRef readPuzzleLevel(const std::string& path, int shuffle, TPuzzleFileCheck* report) {
    TPuzzleFileCheck own;
    TPuzzleFileCheck* check = report ? report : &own;
    auto level = std::make_shared<TPuzzleLevel>();
    plat::ReadErrors errors;
    auto f = loadZCMFile(path);
    const bool exists = plat::fileType(path) == 1;
    // One of the game's own jigsaws read short or not at all would give a
    // stage without pieces, and take the pieces a player collected with it.
    if (!report && (!exists || errors.any() || f->_damaged || !f->getGroup({"puzzles", ""})))
        ownFileUnreadable(path);
    if (exists && (f->_damaged || !f->getGroup({"puzzles", ""}))) check->damage = "no readable puzzles group";
    level->stx = f->getFloat("puzzles::st", 0);
    level->sty = f->getFloat("puzzles::st", 1);
    if (!std::isfinite(level->stx)) level->stx = 0;
    if (!std::isfinite(level->sty)) level->sty = 0;
    const int n = countOf(*f, "puzzles::i", check);
    std::map<std::string, plat::ImageRef> pictures;
    for (int k = 1; k <= n; ++k) {
        const std::string g = "puzzles::p" + num(k) + "::";
        auto p = std::make_shared<TPuzzle>();
        const std::string neighbours = f->getString(g + "sasiedzi", 0);
        p->imgUrl = f->getString(g + "img", 0);
        const std::string picture = puzzlePicturePath(p->imgUrl);
        // A checked file already found damaged is thrown away: no more pictures.
        const bool wanted = !picture.empty() && (!report || check->damage.empty());
        if (wanted) {
            // Pieces naming one picture share it, loaded once.
            auto seen = pictures.find(picture);
            if (seen == pictures.end()) {
                auto img = plat::loadImage(picture);
                // A picture of the game's own jigsaws is one of its files: one
                // missing or unreadable ends the game before the file naming
                // it is judged. A stored jigsaw is never called damaged for it.
                if (!img && (!report || shippedJigsawPicture(picture))) ownFileUnreadable(picture);
                if (img && (plat::imageWidth(img) > kMaxPiecePicture || plat::imageHeight(img) > kMaxPiecePicture)) {
                    if (check->damage.empty())
                        check->damage = "piece " + num(k) + ": picture \"" + p->imgUrl + "\" is larger than the board";
                    img = nullptr;
                }
                seen = pictures.emplace(picture, img).first;
            }
            p->img = seen->second;
        }
        if (!p->img && check->damage.empty())
            check->damage = "piece " + num(k) + (picture.empty() ? ": picture \"" + p->imgUrl +
                                                                       "\" refused, only files under the resource folder"
                                                                 : ": no picture");
        p->id = whole(f->getFloat(g + "id", 0));
        const float ddx = f->getFloat(g + "dDim", 0), ddy = f->getFloat(g + "dDim", 1);
        const float x = f->getFloat(g + "Dim", 0), y = f->getFloat(g + "Dim", 1);
        p->aktywny = whole(f->getFloat(g + "active", 0));
        p->dDim.x = float(whole(ddx));
        p->dDim.y = float(whole(ddy));
        p->dim.x = float(whole(x));
        p->dim.y = float(whole(y));
        p->sasiedziTxt = neighbours;
        level->allPuzzles.push_back(p);
    }
    const int m = countOf(*f, "puzzles::puzzlesAndGroups::i", check);
    // A piece lies on the draw list once, loose or in one group.
    std::set<const TPuzzle*> placed;
    auto place = [&](const TPuzzleRef& p) { return p && placed.insert(p.get()).second; };
    for (int j = 1; j <= m; ++j) {
        const std::string g = "Puzzles::puzzlesAndGroups::pog" + num(j) + "::";
        if (plat::text::upper(f->getString(g + "TYP", 0)) != "GROUP") {
            auto p = level->findPiece(whole(f->getFloat(g + "id", 0)));
            if (!place(p)) continue;
            p->aktywny = whole(f->getFloat(g + "a", 0));
            level->puzzles.push_back(p);
            continue;
        }
        auto grp = std::make_shared<TPuzzleGroup>();
        for (int id : idsOf(f->getString(g + "grupa", 0))) {
            auto p = level->findPiece(id);
            if (!place(p)) continue;
            p->aktywny = 1;
            grp->grupa.push_back(p);
        }
        // Fewer than two pieces make no group; a lone named piece stays loose.
        if (grp->grupa.size() >= 2) level->puzzles.push_back(grp);
        else if (grp->grupa.size() == 1) level->puzzles.push_back(grp->grupa.front());
    }
    if (shuffle != 0) {
        level->puzzles = shuffleList(level->puzzles);
        level->shufflePuzzlePositions();
    }
    for (size_t k = 0; k < level->allPuzzles.size(); ++k) {
        TPuzzle* p = level->piece(k);
        for (int id : idsOf(p->sasiedziTxt))
            if (auto q = level->findPiece(id)) p->sasiedzi.push_back(q);
    }
    if (check->damage.empty()) check->damage = unsolvable(*level, placed.size());
    // Unchecked readers (the shipped jigsaws) still say once what was wrong.
    if (!report && !own.damage.empty()) std::cout << "Puzzle level " << path << ": " << own.damage << std::endl;
    return level;
}

TPuzzleLevelRef loadPuzzleLevel(const std::string& path, int shuffle) { return readPuzzleLevel(path, shuffle, nullptr); }
