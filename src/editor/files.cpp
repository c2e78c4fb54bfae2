// Level files: save with its confirmation and file dialog, load, and the
// match preview of the board's ready swap runs.
#include "editor/editor.h"

#include "app/folders.h"
#include "core/zcm.h"
#include "editor/prompt.h"
#include "platform/filedialog.h"

#include <algorithm>
#include <iostream>

namespace {
constexpr const char* FILTER = "Level Files:lvl; All Files:*";
constexpr const char* LEVELS_FOLDER = "levels/quest/";
}  // namespace

TEditorDialogs& editorDialogs() {
    static TEditorDialogs d{
        [](const std::string& text) { return plat::confirm(text); },
        [](const std::string& title, const std::string& filter, bool save, const std::string& initial) {
            const plat::FileDialogAnswer a = plat::desktopFileDialog(title, filter, save, initial);
            return a.shown ? a.path : promptForPath(editor, title, initial);
        },
    };
    return d;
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
    const std::string path = dialogs.requestFile("Select level file to save", FILTER, true, bdir + LEVELS_FOLDER);
    if (path.empty()) return 0;
    for (const auto& t : level->tile)
        if (t && t->chip && t->chip->cd && t->chip->cd->puzzleChip != 0) level->saPuzzle = 1;
    if (!level->save(path)) {
        std::cout << "Editor: could not write " << path << std::endl;
        return 0;
    }
    std::cout << "Editor: saved " << path << std::endl;
    fileName = path;
    return 0;
}

int TEditor::level_LOAD() {
    const std::string path =
        editorDialogs().requestFile("Select level file to load", FILTER, false, bdir + LEVELS_FOLDER);
    if (!path.empty()) _load_level(path);
    return 0;
}

// A missing file, or one whose level data give no size (not a level file),
// has no board to edit.
static bool namesABoard(const std::string& path) {
    if (plat::fileType(path) != 1) return false;
    auto doc = loadZCMFile(path);
    return zcmInt(*doc, "level::data::dims", 0) >= 1 && zcmInt(*doc, "level::data::dims", 1) >= 1;
}

int TEditor::_load_level(const std::string& path) {
    auto lvl = namesABoard(path) ? loadLevel(path, m3Game.get()) : nullptr;
    if (!lvl || lvl->rows < 1 || lvl->cols < 1) {
        std::cout << "Editor: no board in " << path << "; the current level stays" << std::endl;
        return 0;
    }
    fileName = path;
    bindLevel(lvl, 512, 370);
    std::cout << "Editor: loaded " << path << std::endl;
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
