// One screen's widgets, loaded from its GUI layout file, in update and draw
// order; reports the clicked and hovered widget ids.
#pragma once

#include "gui/layout.h"
#include "gui/object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TZGMFont;
class TTheme;

class TGui {
public:
    std::vector<std::shared_ptr<TZGMFont>> _fonts;
    std::vector<std::shared_ptr<TTheme>> _themes;
    std::vector<TGuiObjectRef> _listaObiektow;
    std::string _clicked;
    std::string _over;
    std::shared_ptr<TTheme> _theme;   // unused
    std::string _url;                 // unused
    std::string _myPath;
    int _locked = 0;
    // The frames its screen was live in: its widgets take only what was
    // made then (null: always).
    const TShownRun* _live = nullptr;
    std::string remPath;

    TGui();
    virtual ~TGui() = default;

    virtual void clear();
    virtual void setGuiAlpha(float a);
    virtual TGuiObjectRef getItem(const std::string& id) const;
    virtual void addItem(const TGuiObjectRef& obj);
    virtual int clickedItem(const std::string& id);
    // The release or key event that clicked the widget clicked this update
    // (none: none was, or not by an event).
    std::optional<TInputEvent> clickedBy() const;
    virtual void update();
    virtual void draw();
    virtual void reload();
    virtual void Load(const std::string& path);
    virtual std::shared_ptr<TSmallObject> _odbierzDeklaracje(const std::string& kind,
                                                             const std::string& name,
                                                             std::vector<std::string>& tokens);
    virtual std::shared_ptr<TSimpleEntry> _createSimpleEntry(const std::string& key,
                                                             const std::string& value);
    virtual void dodajObiektZlozony(const std::string& keyword, const std::string& name,
                                    const TEntryList& entries, const TDeclList& declarations);
    virtual void dodajObiekt(const std::string& keyword, const std::string& name,
                             const TEntryList& entries);
    // Cuts the text into tokens and groups them into blocks.
    virtual std::vector<std::vector<std::string>> stworzListyTokenow(const std::string& text);

    static void init(const std::string& path) {}

    // Typed lookup, for screens that need a particular widget type.
    template <class T>
    std::shared_ptr<T> getItemAs(const std::string& id) const
    {
        return std::dynamic_pointer_cast<T>(getItem(id));
    }

    // Deepest nesting of BAR declarations a layout may use; real menus go a
    // few levels deep.
    static constexpr int kMaxDeclarationDepth = 256;

private:
    // Reads one declaration from tokens[at] on (its "{" first), leaving `at`
    // just past its closing brace. Null when cut off or nested deeper than
    // kMaxDeclarationDepth (then `tooDeep` is set and the rest is skipped).
    std::shared_ptr<TSmallObject> readDeclaration(const std::string& kind, const std::string& name,
                                                  const std::vector<std::string>& tokens,
                                                  size_t& at, int depth, bool& tooDeep);
    // Reads the blocks of the file at `path` into widgets; false when the
    // file cannot be read (the current widgets then stay).
    bool loadFile(const std::string& path);
};

using TGuiRef = std::shared_ptr<TGui>;

TGuiRef createGui();
// The layout at path in a new container. One of the game's own that is
// missing or cannot be read is told by name and the program ends
// (ownFileNeeded), as are the pictures and fonts it names; any other gives an
// empty container after a message.
TGuiRef loadGui(const std::string& path);
