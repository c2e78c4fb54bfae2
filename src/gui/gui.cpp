/*
 * Keeps the widgets of one screen: fills the list from a layout file, updates and draws it, and
 * tells which widget was clicked. Load hands the path to loadFile, which has stworzListyTokenow
 * cut the text into blocks, reads each block's tokens into entries (and declarations for a BAR)
 * and passes them to dodajObiekt or dodajObiektZlozony. Blocks are built in file order, so a FONT
 * belongs above the blocks that name it. clickedItem and clickedBy read what the last update left
 * in _clicked, so update runs before them.
 */
#include "gui/gui.h"

#include "core/ownfiles.h"
#include "core/strings.h"
#include "gui/anim.h"
#include "gui/button.h"
#include "gui/font.h"
#include "gui/menu.h"
#include "gui/services.h"
#include "gui/textentry.h"
#include "gui/textwidget.h"
#include "gui/theme.h"
#include "gui/window.h"
#include "platform/platform.h"
#include "platform/text.h"

#include <iostream>
#include <new>

namespace {
constexpr int kKeyLeftCtrl = 162;
constexpr int kKeyL = 76;
}  // namespace

TGui::TGui() { clear(); }

void TGui::clear()
{
    _listaObiektow = {};
    _clicked.clear();
    _over.clear();
}

void TGui::setGuiAlpha(float a)
{
    for (const auto& obj : _listaObiektow) {
        obj->_alpha = a;
        obj->_dAlpha = a;
    }
}

TGuiObjectRef TGui::getItem(const std::string& id) const
{
    for (const auto& obj : _listaObiektow)
        if (plat::text::equalsNoCase(obj->_id, id))
            return obj;
    return nullptr;
}

void TGui::addItem(const TGuiObjectRef& obj)
{
    if (obj)
        _listaObiektow.push_back(obj);
}

// Asking does not use the click up: until the next update each call with the matching id gives 1
// and plays the sound again.
int TGui::clickedItem(const std::string& id)
{
    if (plat::text::equalsNoCase(_clicked, id)) {
        guiClickSound();
        return 1;
    }
    return 0;
}

std::optional<TInputEvent> TGui::clickedBy() const
{
    if (_clicked.empty())
        return std::nullopt;
    // For a selector _clicked holds the id of the chosen option, which need not be a widget's id;
    // no widget found gives no event. The widget's own _clicked is tested in case an option id
    // equals the id of an idle widget.
    const TGuiObjectRef w = getItem(_clicked);
    return w && w->_clicked != 0 ? w->_clickedBy : std::nullopt;
}

void TGui::update()
{
    _clicked.clear();
    _over.clear();
    // A widget may not change the list, but keep the walk safe if one does.
    const std::vector<TGuiObjectRef> widgets = _listaObiektow;
    // Puts the previous _screenLive back on leaving update, by an exception as well, so one
    // container updated inside another does not leave its own run behind.
    struct Live {
        const TShownRun* was = TGuiObject::_screenLive;
        ~Live() { TGuiObject::_screenLive = was; }
    } live;
    TGuiObject::_screenLive = _live;
    for (const auto& obj : widgets) {
        obj->update(0, 0);
        if (auto* sel = dynamic_cast<TGuiSelector*>(obj.get())) {
            // Later widgets overwrite earlier ones, so with two hits in one update the last in the
            // list is reported.
            if (!sel->_clickedOp.empty())
                _clicked = sel->_clickedOp;
            if (!sel->_overOp.empty())
                _over = sel->_overOp;
            // Looks at the container's _clicked, so a click on an earlier widget empties this
            // selector's operations too; both ids have been copied by then.
            if (!_clicked.empty())
                sel->_clean();
        } else {
            if (obj->_clicked != 0)
                _clicked = obj->_id;
            if (obj->_over != 0)
                _over = obj->_id;
        }
    }
    if (_locked != 0) {
        _clicked.clear();
        _over.clear();
    }
    // The key hit is read once Ctrl is known to be down, so a plain L keeps its hit for other
    // readers.
    if (ZGUI_RELOAD != 0 && plat::keyDown(kKeyLeftCtrl) && plat::keyHit(kKeyL) > 0)
        reload();
}

void TGui::draw()
{
    const std::vector<TGuiObjectRef> widgets = _listaObiektow;
    for (const auto& obj : widgets)
        if (obj->_v != 0)
            obj->draw(0, 0);
}

void TGui::reload()
{
    // The game's own layout gone is told and ends the game; any other that
    // went away keeps the widgets the screen has.
    if (_myPath.empty() || plat::fileType(_myPath) != 1) {
        ownFileNeeded(_myPath);
        errorMsg("Plik : " + _myPath + " nie istenieje!");
        return;
    }
    Load(_myPath);
}

void TGui::Load(const std::string& path)
{
    bool loaded = false;
    // Kept here because an exception out of loadFile skips the changeDir at its end.
    const std::string here = plat::currentDir();
    try {
        loaded = loadFile(path);
    } catch (const std::bad_alloc&) {
        // A layout too big to hold leaves the container empty, like a missing one.
        plat::changeDir(here);
        _listaObiektow = {};
        std::cout << "Layout " << path << " is too big to read" << std::endl;
        ownFileNeeded(path);
        return;
    }
    if (!loaded) {
        // A screen cannot be used without its own layout.
        ownFileNeeded(path);
        errorMsg("Plik : " + plat::realPath(path) + " nie istenieje!");
    }
}

bool TGui::loadFile(const std::string& path)
{
    bool ok = false;
    const std::string text = plat::loadText(path, &ok);
    if (!ok)
        return false;

    remPath = plat::realPath(plat::currentDir());
    _listaObiektow = {};
    // Resolved before the changeDir below, which would change what a relative path means. From
    // there on relative names in the blocks are looked up from the layout's own directory.
    _myPath = plat::realPath(path);
    auto blocks = stworzListyTokenow(text);
    plat::changeDir(plat::extractDir(_myPath));

    for (auto& block : blocks) {
        const std::string keyword = block.size() > 0 ? plat::text::upper(block[0]) : std::string();
        const std::string name = block.size() > 1 ? block[1] : std::string();
        const bool isBar = keyword == "BAR";

        TEntryList entries;
        TDeclList declarations;
        int pos = 1;
        std::string key;
        bool tooDeep = false;
        // Tokens are read in one pass: an index, never removal from the front.
        size_t at = block.size() > 3 ? 3 : block.size();
        // A block holds keyword, name and "{" first, so reading starts at index 3 and goes round
        // key, "=", value. BUTTON ok { WIDTH = 40 } arrives as BUTTON, ok, {, WIDTH, =, 40: pos
        // runs 1, 2, 3 and one entry, WIDTH with 40, comes out. A shorter block has no entries.
        while (at < block.size() && !tooDeep) {
            const std::string& token = block[at++];
            if (pos == 1) {
                key = token;
                pos = 2;
            } else if (pos == 2) {
                if (token == "=") {
                    pos = 3;
                } else if (isBar) {
                    // In a BAR a second token other than "=" opens a declaration: key is its kind,
                    // token its name, and at stands on its "{". The call moves at past the closing
                    // brace, so the next token is a key again.
                    auto decl = readDeclaration(key, token, block, at, 1, tooDeep);
                    if (decl)
                        declarations.push_back(decl);
                    pos = 1;
                } else {
                    // The stray token is taken in place of "=", so the one after it becomes the
                    // value.
                    errorMsg("Nieprawidlowy wpis :" + token);
                    pos = 3;
                }
            } else {
                entries.push_back(_createSimpleEntry(key, token));
                pos = 1;
            }
        }
        if (tooDeep) {
            std::cout << "Damaged layout " << _myPath << ": " << keyword << " " << name
                      << " nests deeper than " << kMaxDeclarationDepth << " levels, skipped" << std::endl;
            continue;
        }

        if (isBar)
            dodajObiektZlozony(keyword, name, entries, declarations);
        else
            dodajObiekt(keyword, name, entries);
    }

    plat::changeDir(remPath);
    return true;
}

std::shared_ptr<TSmallObject> TGui::_odbierzDeklaracje(const std::string& kind,
                                                       const std::string& name,
                                                       std::vector<std::string>& tokens)
{
    size_t at = 0;
    bool tooDeep = false;
    // Reads from the front and then removes what was read, so the caller's vector starts at the
    // next token; a declaration cut off or too deep leaves it empty.
    auto decl = readDeclaration(kind, name, tokens, at, 1, tooDeep);
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(at));
    return decl;
}

std::shared_ptr<TSmallObject> TGui::readDeclaration(const std::string& kind, const std::string& name,
                                                    const std::vector<std::string>& tokens, size_t& at,
                                                    int depth, bool& tooDeep)
{
    if (at >= tokens.size())
        return nullptr;
    // The outermost declaration has depth 1, so 256 levels are read and the 257th is refused.
    // Moving at to the end makes the loops of all callers stop.
    if (depth > kMaxDeclarationDepth) {
        tooDeep = true;
        at = tokens.size();
        return nullptr;
    }
    auto decl = std::make_shared<TSmallObject>();
    decl->_typ = kind;
    decl->_name = name;
    ++at;   // the declaration's "{"

    int count = 0;
    std::string key;
    while (at < tokens.size()) {
        const std::string& token = tokens[at++];
        if (token == "}")
            return decl;
        count++;
        if (count == 1) {
            key = token;
        } else if (count == 2) {
            if (token != "=") {
                auto nested = readDeclaration(key, token, tokens, at, depth + 1, tooDeep);
                // Null means the tokens ran out, so the outer declaration has no closing brace
                // left to find.
                if (!nested)
                    return nullptr;
                decl->_tokeny.push_back(nested);
                count = 0;
            }
        } else {
            decl->_tokeny.push_back(_createSimpleEntry(key, token));
            count = 0;
        }
    }
    return nullptr;
}

std::shared_ptr<TSimpleEntry> TGui::_createSimpleEntry(const std::string& key,
                                                       const std::string& value)
{
    return std::make_shared<TSimpleEntry>(key, value);
}

void TGui::dodajObiektZlozony(const std::string& keyword, const std::string& name,
                              const TEntryList& entries, const TDeclList& declarations)
{
    if (plat::text::upper(keyword) == "BAR")
        addItem(TBelka::createFromList(name, entries, declarations, this));
}

void TGui::dodajObiekt(const std::string& keyword, const std::string& name,
                       const TEntryList& entries)
{
    const std::string k = plat::text::upper(keyword);
    if (k == "BUTTON")
        addItem(TButton::CreateFromList(name, entries, this));
    else if (k == "TEXT")
        addItem(TText::createFromList(name, entries, this));
    else if (k == "TEXTENTRY")
        addItem(TTextEntry::createFromList(name, entries, this));
    else if (k == "ANIM")
        addItem(TZGMAnimation::createFromList(name, entries));
    else if (k == "WINDOW")
        addItem(TWindow::CreateFromList(name, entries, this));
    else if (k == "FONT")
        TZGMFont::createFromList(name, entries, this);
    else if (k == "THEME")
        TTheme::createFromList(name, entries, this);
}

std::vector<std::vector<std::string>> TGui::stworzListyTokenow(const std::string& text)
{
    // First pass: tokens. Quotes group separators and are dropped.
    std::vector<std::string> tokens;
    std::string acc;
    bool quoted = false;
    for (char c : text) {
        if (!quoted && (c == '\n' || c == ' ' || c == '\t')) {
            tokens.push_back(plat::text::trim(acc));
            acc.clear();
        } else if (c == '"') {
            quoted = !quoted;
        } else {
            acc += c;
        }
    }
    {
        std::string last = plat::text::trim(acc);
        if (!last.empty())
            tokens.push_back(last);
    }

    // Second pass: blocks, by counting braces.
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> current;
    int depth = 0;
    for (auto& t : tokens) {
        if (t == "}") {
            // The brace closing a block is dropped, inner ones are kept for readDeclaration. BAR
            // top { MENU file { TITLE = File } } gives one block that ends with the inner brace.
            if (depth == 1) {
                blocks.push_back(std::move(current));
                current.clear();
                depth = 0;
            } else {
                current.push_back(t);
                depth--;
            }
        } else if (t.empty()) {
            continue;
        } else {
            if (t == "{")
                depth++;
            current.push_back(t);
        }
    }
    // A last block without its closing brace is still used.
    if (!current.empty())
        blocks.push_back(std::move(current));
    return blocks;
}

TGuiRef createGui() { return std::make_shared<TGui>(); }

TGuiRef loadGui(const std::string& path)
{
    auto gui = createGui();
    if (plat::fileType(path) == 1)
        gui->Load(path);
    else {
        ownFileNeeded(path);
        errorMsg("Plik : " + plat::realPath(path) + " nie istenieje!");
    }
    return gui;
}
