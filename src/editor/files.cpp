// Level files: save with its confirmation and file dialog, load, and the
// match preview of the board's ready swap runs.
#include "editor/editor.h"

#include "app/folders.h"
#include "board/questjudge.h"
#include "core/ownfiles.h"
#include "core/zcm.h"
#include "editor/prompt.h"
#include "platform/filedialog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {
constexpr const char* FILTER = "Level Files:lvl; All Files:*";
constexpr const char* LEVELS_FOLDER = "levels/quest/";

// Without the desktop's dialogs the editor asks in its own window: the
// platform's box would answer No unseen.
bool ownBoxes() {
    const char* env = std::getenv("BRINDLEMOOR_NO_DIALOGS");
    return env && *env;
}

bool holdsPuzzleChip(const TLevel& level) {
    return std::any_of(level.tile.begin(), level.tile.end(), [](const TTileRef& t) {
        return t && t->chip && t->chip->cd && t->chip->cd->puzzleChip != 0;
    });
}

// What the quest's judge says of a level, with what a designer can do about
// it; "" when the quest plays it.
std::string questWords(TLevel& level) {
    const QuestVerdict verdict = judgeQuestLevel(level);
    if (verdict.fault == QuestFault::None) return "";
    const std::string advice = questFaultAdvice(verdict.fault);
    return "the quest will not play it: " + verdict.why + (advice.empty() ? "" : " - " + advice);
}

// The level's chip and bonus kind lists.
constexpr const char* KIND_LISTS[2] = {"level::data::availableChips", "level::data::availableBonus"};

// A name beside `path` in its folder that no file has yet and the game does
// not list, for a save refused there.
std::string freeNameBeside(const std::string& path) {
    const std::string dir = plat::extractDir(path), file = plat::stripDir(path);
    const size_t dot = file.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? ".lvl" : file.substr(dot);
    const std::string join = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    for (int n = 2;; ++n) {
        const std::string name = join + stem + "-" + std::to_string(n) + ext;
        if (plat::fileType(name) == 0 && listedOwnFile(bdir, name).empty()) return name;
    }
}

std::string joinIds(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : ", ") + std::to_string(id);
    return out;
}
}  // namespace

TEditorDialogs& editorDialogs() {
    static TEditorDialogs d{
        [](const std::string& text) { return ownBoxes() ? askYesNo(editor, text) : plat::confirm(text); },
        [](const std::string& title, const std::string& filter, bool save, const std::string& initial) {
            const plat::FileDialogAnswer a = plat::desktopFileDialog(title, filter, save, initial);
            // The desktop dialogs' own replace questions say Yes to Enter
            // (kdialog's may still ask): the editor asks after either one.
            editorDialogs().replaceAsked = false;
            return a.shown ? a.path : promptForPath(editor, title, initial);
        },
        false,
        [] { plat::exitProgram(0); },
    };
    return d;
}

bool designersLevelFile(const std::string& shippedName) { return shippedQuestLevel(shippedName); }

std::string TEditor::questFolder() {
#ifdef BRINDLEMOOR_CHECKOUT_QUEST
    // Run from a build of a checkout: the build copies the checkout's quest
    // levels over its own at every build, so they are edited at the source.
    if (plat::fileType(BRINDLEMOOR_CHECKOUT_QUEST) == 2) return BRINDLEMOOR_CHECKOUT_QUEST;
#endif
    return bdir + LEVELS_FOLDER;
}

void TEditor::report(const std::string& what, const std::string& path, const std::string& why, bool failed) {
    std::cout << "Editor: " << what << (path.empty() ? "" : " " + path) << (why.empty() ? "" : ": " + why)
              << std::endl;
    note.head = what + (why.empty() ? "" : " (" + why + ")");
    if (!note.head.empty()) note.head[0] = char(std::toupper(static_cast<unsigned char>(note.head[0])));
    note.path = path;
    note.failed = failed;
}

std::string TEditor::fileText() {
    if (!level) return "";
    // The flag sends the player to the jigsaw after the level: it goes with
    // the puzzle chips on the board, unless the file set it without any.
    level->saPuzzle = jigsawWithoutPieces || holdsPuzzleChip(*level) ? 1 : 0;
    const auto doc = level->toDocument();
    for (const auto& f : foreignChips) {
        const TTileRef t = standing(f);
        if (!t) continue;
        const std::string row = "level::chips::row" + std::to_string(t->r);
        auto ids = splitSpaces(doc->getString(row, 0));
        if (size_t(t->c) >= ids.size()) continue;
        ids[size_t(t->c)] = std::to_string(f.kind);
        std::string joined;
        for (const auto& id : ids) joined += (joined.empty() ? "" : " ") + id;
        doc->setString(row, joined, 0);
    }
    for (int k = 0; k < 2; ++k) {
        std::string list = doc->getString(KIND_LISTS[k], 0);
        for (int id : foreignKinds[k]) list += (list.empty() ? "" : " ") + std::to_string(id);
        doc->setString(KIND_LISTS[k], list, 0);
    }
    std::string text;
    for (const auto& g : doc->_grupa->_listaGrup) text += g->save("");
    return text;
}

std::string TEditor::keepForeign(const TZCMFile& doc) {
    std::vector<int> unknown;
    auto note = [&](int id) {
        if (std::find(unknown.begin(), unknown.end(), id) == unknown.end()) unknown.push_back(id);
    };
    for (int r = 0; r < level->rows; ++r) {
        const auto ids = splitBlanks(doc.getString("level::chips::row" + std::to_string(r), 0), size_t(level->cols));
        for (int c = 0; c < int(ids.size()); ++c) {
            const int id = tokenInt(ids[size_t(c)]);
            const TTileRef& t = level->tileRef(r, c);
            if (id == 0 || t->tileId() == 0 || t->chip) continue;
            if (id > 100 ? m3Game->getBonusChipData(id) : m3Game->getChipData(id)) continue;
            foreignChips.push_back({t, id});
            note(id);
        }
    }
    for (int k = 0; k < 2; ++k)
        for (const auto& token : splitBlanks(doc.getString(KIND_LISTS[k], 0), 1024)) {
            // The bonus list may name its kinds without their hundred.
            const int id = tokenInt(token);
            const bool known = k == 0 ? m3Game->getChipData(id) != nullptr
                                      : m3Game->getBonusChipData(id < 100 ? id + 100 : id) != nullptr;
            if (known) continue;
            foreignKinds[k].push_back(id);
            note(id);
        }
    jigsawWithoutPieces = level->saPuzzle != 0 && !holdsPuzzleChip(*level);
    std::string words;
    if (!unknown.empty()) {
        const bool one = unknown.size() == 1;
        words = std::string(one ? "chip kind " : "chip kinds ") + joinIds(unknown) + " unknown here, kept as " +
                (one ? "it is" : "they are");
        if (!foreignChips.empty())
            words += " (" + std::to_string(foreignChips.size()) + (foreignChips.size() == 1 ? " cell" : " cells") +
                     ", shown empty)";
    }
    if (jigsawWithoutPieces)
        words += std::string(words.empty() ? "" : "; ") + "jigsaw flag set without a puzzle chip, kept";
    return words;
}

void TEditor::markSaved() { cleanText = fileText(); }

bool TEditor::unsaved() { return level && fileText() != cleanText; }

bool TEditor::mayDropWork(const std::string& doing) {
    return !unsaved() || editorDialogs().confirm("The level has unsaved changes. " + doing + " without saving?");
}

bool TEditor::mayFillAtRandom() {
    return !holdsOwnChips() ||
           editorDialogs().confirm("Random chips replace the chips painted or loaded. Fill the board anyway?");
}

void TEditor::requestQuit() {
    if (mayDropWork("Quit")) editorDialogs().quit();
}

int TEditor::noCreators() const {
    if (!level) return 1;
    for (const auto& t : level->tile)
        if (t && t->creator != 0) return 0;
    return 1;
}

int TEditor::level_SAVE() {
    if (!level) return 0;
    auto& dialogs = editorDialogs();
    if (noCreators() == 1 && !dialogs.confirm("Nie ma chip-creatorow. Kontynuowac?")) return 0;
    dialogs.replaceAsked = false;
    // A level that has a file starts the dialog at it; a new one in the quest's folder.
    std::string path =
        dialogs.requestFile("Select level file to save", FILTER, true, fileName.empty() ? questFolder() : fileName);
    // The game's own files are checked at every start, the quest's levels
    // aside: one written over would keep both programs from starting. The
    // designer is asked for another name, one beside it offered.
    for (std::string listed; !path.empty() && !(listed = listedOwnFile(bdir, path)).empty() &&
                             !shippedQuestLevel(listed);) {
        report("not saved", path,
               "it is one of the game's own files, and the game would not start with it changed: choose another "
               "name",
               true);
        const std::string again = dialogs.requestFile("Save the level under another name", FILTER, true,
                                                      freeNameBeside(path));
        // The same file again: the designer is told, and nothing is written.
        if (again == path) return 0;
        path = again;
    }
    if (path.empty()) return 0;
    if (const std::string why = plat::whyUnwritable(path); !why.empty()) {
        report("not saved", path, why, true);
        return 0;
    }
    // Exactly the name given: a file whose name differs in letter case alone
    // is another file, neither asked about nor replaced.
    if (plat::saveReplacesFile(path) && !dialogs.replaceAsked &&
        !dialogs.confirm("Replace " + path + "? Its level is lost.")) {
        report("not saved, kept", path, "", false);
        return 0;
    }
    errno = 0;
    if (!plat::saveText(path, fileText())) {
        // The system's reason (a full disk, a folder gone meanwhile), as the
        // platform's own line on standard output names it.
        const int err = errno;
        report("not saved", path, err != 0 ? std::strerror(err) : "could not write it", true);
        return 0;
    }
    fileName = path;
    markSaved();
    // Judged as the quest will read the file: a level it will not play is
    // said, saved all the same (the designer's work is kept).
    std::string why;
    const TLevelRef back = readLevelFile(path, why);
    const std::string words = back ? questWords(*back) : "it does not read back: " + why;
    report("saved", path, words, !words.empty());
    return 0;
}

int TEditor::level_LOAD() {
    const std::string path = editorDialogs().requestFile("Select level file to load", FILTER, false, questFolder());
    if (!path.empty()) _load_level(path);
    return 0;
}

TLevelRef TEditor::readLevelFile(const std::string& path, std::string& why, TZCMFileRef* docOut) const {
    why = plat::whyUnreadable(path);
    if (!why.empty()) return nullptr;
    if (const int64_t size = plat::fileSize(path); size > kMaxLevelFileBytes) {
        why = "too big: " + std::to_string(size / (1024 * 1024)) + " MB, a level file is far smaller";
        return nullptr;
    }
    const auto doc = loadPickedZCMFile(path);
    if (doc->_unreadable) why = "cannot be read";
    else if (doc->_damaged) why = "damaged: its braces do not pair";
    else if (!doc->hasEntry("level::data::dims")) why = "not a level";
    if (!why.empty()) return nullptr;
    auto lvl = levelFromDocument(*doc, path, m3Game.get());
    if (lvl->damaged) {
        why = "damaged: " + lvl->damage;
        return nullptr;
    }
    if (docOut) *docOut = doc;
    return lvl;
}

int TEditor::_load_level(const std::string& path) {
    std::string why;
    TZCMFileRef doc;
    const TLevelRef lvl = readLevelFile(path, why, &doc);
    if (!lvl) {
        report("not loaded", path, why, true);
        return 0;
    }
    if (!mayDropWork("Load " + plat::stripDir(path))) return kLoadDeclined;
    // The file read, in its own letter case: a save goes back to it.
    fileName = plat::resolvePath(path);
    bindLevel(lvl, levelX, levelY);
    const std::string kept = keepForeign(*doc);
    markSaved();
    // Opened all the same: a designer mends such a level here.
    const std::string quest = questWords(*lvl);
    report("loaded", fileName, kept + (kept.empty() || quest.empty() ? "" : "; ") + quest, !quest.empty());
    return 0;
}

int TEditor::createMatchesList() {
    matchesList.clear();
    if (!level || level->matchType != "SWAP") return 0;
    for (int r = 0; r < level->rows; ++r)
        for (int c = 0; c < level->cols; ++c) {
            const TTileRef& t = level->tileRef(r, c);
            if (t->tileId() == 0) continue;
            auto found = m3Game->getMatchedChipsSwap(t);
            if (!found || found->size() <= 2) continue;
            for (const auto& ch : *found)
                if (std::find(matchesList.begin(), matchesList.end(), ch) == matchesList.end())
                    matchesList.push_back(ch);
        }
    return 0;
}
