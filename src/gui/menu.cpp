/*
 * Builds, lays out, updates and draws a bar of drop-down menus. TBelka::createFromList makes the
 * bar, getMenu turns each declaration into a tree of menus and commands, and _poukladajMenu then
 * fixes positions, kept relative to the bar. In an update a title tests the pointer and eases its
 * alpha, a menu opens or folds by setting targets for those alphas, and a command reports to the
 * bar, which keeps the id in _clickedOp. _actualMenu in the bar names the open top-level menu.
 * Menus hold plain pointers to their bar and parent, so these must outlive them.
 */
#include "gui/menu.h"
#include "gui/layout.h"

#include "core/strings.h"
#include "core/timing.h"
#include "gui/font.h"
#include "gui/gui.h"
#include "gui/mouse.h"
#include "gui/theme.h"
#include "platform/text.h"

float barBlendDelta = 0.06f;

namespace {
float widthOf(const plat::ImageRef& img) { return img ? static_cast<float>(img->width) : 0.0f; }
float heightOf(const plat::ImageRef& img) { return img ? static_cast<float>(img->height) : 0.0f; }

void easeAlpha(float& value, float target)
{
    // Stops exactly on the target, which the tests for _alpha == 0 rely on: 0.03 going to 0 by a
    // step of 0.06 would reach -0.03 and is set to 0.
    const float step = barBlendDelta * delta;
    if (value < target) {
        value += step;
        if (value > target)
            value = target;
    }
    if (value > target) {
        value -= step;
        if (value < target)
            value = target;
    }
}

// Splits at the first ":"; without one, the whole path goes to `whole`.
void splitPath(const std::string& path, std::string& head, std::string& rest, bool wholeIsHead)
{
    const long at = plat::text::find(path, ":");
    // "file:recent:last" splits into file and recent:last, the rest being left for the next level
    // down. Without a colon a menu takes the whole as an entry id, the bar as the rest, with an
    // empty head.
    if (at < 0) {
        head = wholeIsHead ? path : std::string();
        rest = wholeIsHead ? std::string() : path;
        return;
    }
    head = plat::text::left(path, static_cast<size_t>(at));
    rest = plat::text::substr(path, static_cast<size_t>(at) + 1);
}

TRGB themeColour(const TBelka* bar, bool text)
{
    if (bar && bar->theme) {
        const auto& c = text ? bar->theme->textRGB : bar->theme->backRGB;
        if (c)
            return *c;
    }
    return TRGB{};
}
}  // namespace

// ---------------------------------------------------------------- TBarTitle

void TBarTitle::_createRect()
{
    plat::setFont(_font);
    rect->x = dim->x - 1.0f;
    rect->y = dim->y;
    rect->w = static_cast<float>(plat::textWidth(title) + 2);
    rect->h = static_cast<float>(plat::textHeight(title));
}

void TBarTitle::update()
{
    _clicked = 0;
    plat::setFont(_font);
    // A size once set is kept; getReady gives entries the width of the widest one.
    if (dim->w == 0)
        dim->w = static_cast<float>(plat::textWidth(title));
    if (dim->h == 0)
        dim->h = static_cast<float>(plat::textHeight(title));
    const float bx = _belka && _belka->dim ? _belka->dim->x : 0.0f;
    const float by = _belka && _belka->dim ? _belka->dim->y : 0.0f;
    // dim is relative to the bar, rect is on screen with 5 more on either side: dim->x 10 in a bar
    // at 100 with w 40 gives 105 to 155 around text at 110 to 150.
    rect->x = dim->x + bx - 5.0f;
    rect->y = dim->y + by;
    rect->w = dim->w + 10.0f;
    rect->h = dim->h;

    auto* menu = dynamic_cast<TMenu*>(this);
    if (_alpha != 0) {
        TMouse& m = *_mysz();
        if (m.inRect(static_cast<int>(rect->x), static_cast<int>(rect->y), static_cast<int>(rect->w),
                     static_cast<int>(rect->h))) {
            _over = 1;
            if (m.leftPressed != 0) {
                _clicked = 1;
                // Uses the press up, so no title updated later takes it too.
                m.leftPressed = 0;
            }
        } else {
            _over = 0;
        }
        if (menu)
            menu->updateMe();
    } else {
        _over = 0;
        _clicked = 0;
    }
    // Outside the alpha test, since a hidden title has to be able to rise from 0. A title still
    // fading out keeps taking the pointer.
    easeAlpha(_alpha, _dAlpha);
    // Menus handle their own clicks in updateMe; plain commands tell the bar.
    if (!menu && _belka) {
        if (_clicked)
            _belka->__CLICK(id);
        if (_over)
            _belka->__OVER(id);
    }
}

void TBarTitle::draw()
{
    if (_alpha == 0)
        return;
    plat::setAlpha(_alpha);
    plat::setFont(_font);
    if (_over && _active) {
        const TRGB back = themeColour(_belka, false);
        plat::setColor(back.r, back.g, back.b);
        plat::setBlend(plat::Blend::Alpha);
        plat::setAlpha(_alpha * 0.3f);
        plat::drawRect(rect->x, rect->y, rect->w, rect->h);
        plat::setAlpha(_alpha);
    }
    if (!_active)
        plat::setAlpha(_alpha * 0.5f);
    const TRGB text = themeColour(_belka, true);
    plat::setColor(text.r, text.g, text.b);
    // getMenu starts command titles with two spaces, which the mark replaces: "  Save" is drawn as
    // "* Save".
    const std::string label = checked ? "* " + plat::text::substr(title, 2) : title;
    const float bx = _belka && _belka->dim ? _belka->dim->x : 0.0f;
    const float by = _belka && _belka->dim ? _belka->dim->y : 0.0f;
    plat::drawText(label, dim->x + bx, dim->y + by);
    plat::setColor(255, 255, 255);
    if (auto* menu = dynamic_cast<TMenu*>(this))
        menu->drawMe();
}

// -------------------------------------------------------------------- TMenu

int TMenu::_getMaxWidth()
{
    int widest = 0;
    for (const auto& e : _barTitles) {
        plat::setFont(e->_font);
        const int w = plat::textWidth(e->title);
        if (w > widest)
            widest = w;
    }
    // Room for the check mark, measured in the last entry's font, which stays set on return.
    return widest + plat::textWidth("* ");
}

void TMenu::_setRect(int offset)
{
    plat::setFont(_font);
    _comRect->x = dim->x + static_cast<float>(offset);
    // Relative to the bar, like dim. With each text 16 high the box starts 24 below the title's
    // top, and three entries make it 8 + 3 * 17 = 59 high.
    _comRect->y = dim->y + 1.5f * static_cast<float>(plat::textHeight(title));
    const int w = _getMaxWidth() + 40;
    int h = plat::textHeight(title) / 2;
    for (const auto& e : _barTitles) {
        plat::setFont(e->_font);
        h += plat::textHeight("A") + 1;
    }
    _comRect->w = static_cast<float>(w);
    _comRect->h = static_cast<float>(h);
    // A submenu's box starts level with its own row, offset to the side by the parent's widest
    // entry.
    if (_first == 0)
        _comRect->y = dim->y;
}

void TMenu::getReady(int offset)
{
    // Top-level menus got their box in _poukladajMenu; a submenu can set its own here, once the
    // parent has given it dim.
    if (_first == 0)
        _setRect(offset);
    plat::setFont(_font);
    const int x = static_cast<int>(_comRect->x + 10.0f);
    int y = static_cast<int>(_comRect->y);
    for (const auto& e : _barTitles) {
        e->dim = createSimpleDim(x, y);
        plat::setFont(e->_font);
        y += plat::textHeight(e->title) + 1;
        e->_createRect();
        // getReady reads the submenu's dim, set above, and writes to its _comRect, so both must
        // exist before the call.
        if (auto sub = std::dynamic_pointer_cast<TMenu>(e)) {
            sub->_comRect = std::make_shared<TDim>();
            sub->getReady(_getMaxWidth());
        }
    }
    const float w = static_cast<float>(_getMaxWidth());
    for (const auto& e : _barTitles) {
        e->rect->w = w;
        e->dim->w = w;
    }
}

void TMenu::_rozwin()
{
    for (const auto& e : _barTitles)
        e->_dAlpha = 1.0f;
    _dBoxA = 1.0f;
}

void TMenu::_zwin()
{
    for (const auto& e : _barTitles)
        e->_dAlpha = 0;
    for (const auto& e : _barTitles)
        if (auto sub = std::dynamic_pointer_cast<TMenu>(e))
            sub->_zwin();
    _dBoxA = 0;
}

void TMenu::_zwinBezwzglednie()
{
    // With _actualMenu null, hovering another top title no longer opens its menu.
    if (_belka) {
        _belka->_activated = 0;
        _belka->_actualMenu = nullptr;
    }
    if (_parent != _belka)
        _dAlpha = 0;
    _dBoxA = 0;
    for (const auto& e : _barTitles)
        e->_dAlpha = 0;
}

bool TMenu::pointerInBox() const
{
    if (!_comRect)
        return false;
    const float bx = _belka && _belka->dim ? _belka->dim->x : 0.0f;
    const float by = _belka && _belka->dim ? _belka->dim->y : 0.0f;
    return _mysz()->inRect(static_cast<int>(_comRect->x + bx), static_cast<int>(_comRect->y + by),
                           static_cast<int>(_comRect->w), static_cast<int>(_comRect->h)) != 0;
}

void TMenu::updateMe()
{
    if (_clicked && _first == 1 && _belka)
        _belka->_actualMenu = this;

    const bool inBox = pointerInBox();
    if (_first == 1) {
        // Closing sets targets, so entries still visible are updated below and can take this same
        // press, those of a submenu outside this box included.
        if (_mysz()->leftPressed != 0 && !inBox && _clicked == 0)
            _zwinBezwzglednie();
    } else if (!inBox && _clicked == 0 && _rozwiniety == 0) {
        // _rozwiniety is from the last update: a submenu stays while one of its own submenus is
        // open, though the pointer has left its box.
        _dBoxA = 0;
        for (const auto& e : _barTitles)
            e->_dAlpha = 0;
    }

    // Has to follow the folding above: a submenu with the pointer on its title but not in its box
    // is reopened here.
    if (_clicked == 1 || (_parent != _belka && _over == 1))
        _rozwin();

    // Once one menu is open, moving to another top title switches to it; with none open hovering
    // does nothing.
    if (_first == 1 && _over == 1 && _belka) {
        TMenu* current = _belka->_actualMenu;
        if (current && current != this) {
            current->_zwin();
            _rozwin();
            _belka->_actualMenu = this;
        }
    }

    const float step = barBlendDelta * delta;
    if (_boxA < _dBoxA) {
        _boxA += step;
        if (_boxA > _dBoxA)
            _boxA = _dBoxA;
    }
    if (_boxA > _dBoxA) {
        _boxA -= step;
        if (_boxA < _dBoxA)
            _boxA = _dBoxA;
    }

    int open = 0;
    const auto entries = _barTitles;
    for (const auto& e : entries) {
        e->update();
        // Compares the target, not the eased _boxA, so the exact test holds as soon as the submenu
        // is told to open.
        if (auto sub = std::dynamic_pointer_cast<TMenu>(e))
            if (sub->_dBoxA == 1.0f)
                open = 1;
    }
    _rozwiniety = open;
}

void TMenu::drawMe()
{
    if (_dBoxA > 0)
        _drawBox();
    // Submenus come last so that their boxes lie over the plain entries.
    for (const auto& e : _barTitles)
        if (!std::dynamic_pointer_cast<TMenu>(e))
            e->draw();
    for (const auto& e : _barTitles)
        if (std::dynamic_pointer_cast<TMenu>(e))
            e->draw();
}

void TMenu::_drawBox()
{
    if (!_belka || !_belka->theme || !_comRect)
        return;
    // Pieces 0 to 7 run clockwise from the top left corner, 8 is the middle. Edges are cut to
    // whole pixels so that the pieces meet.
    const auto& r = _belka->theme->rect;
    const float bx = _belka->dim ? _belka->dim->x : 0.0f;
    const float by = _belka->dim ? _belka->dim->y : 0.0f;
    plat::setAlpha(_boxA);
    const float left = static_cast<float>(static_cast<int>(_comRect->x + bx));
    const float right = static_cast<float>(static_cast<int>(_comRect->x + _comRect->w + bx + 5.0f));
    const float top = static_cast<float>(static_cast<int>(_comRect->y + by - 5.0f));
    const float bottom = static_cast<float>(static_cast<int>(_comRect->y + _comRect->h + by));
    // What the corners leave: a box from 100 to 235 with corners 8 wide has 119, so a top piece 4
    // wide is stretched 29.75 times.
    const float innerW = (right - left) - (widthOf(r[0]) + widthOf(r[2]));
    const float innerH = (bottom - top) - (heightOf(r[0]) + heightOf(r[6]));

    // A missing piece is skipped, and so is any stretch it would divide by.
    auto put = [](const plat::ImageRef& img, float x, float y, float sx, float sy) {
        if (!img)
            return;
        plat::setScale(sx, sy);
        plat::drawImage(img, x, y, 0);
    };
    put(r[0], left, top, 1, 1);
    put(r[2], right - widthOf(r[2]), top, 1, 1);
    put(r[4], right - widthOf(r[4]), bottom - heightOf(r[4]), 1, 1);
    put(r[6], left, bottom - heightOf(r[6]), 1, 1);
    if (widthOf(r[1]) > 0)
        put(r[1], left + widthOf(r[0]), top, innerW / widthOf(r[1]), 1);
    if (widthOf(r[5]) > 0)
        put(r[5], left + widthOf(r[6]), bottom - heightOf(r[5]), innerW / widthOf(r[5]), 1);
    if (heightOf(r[7]) > 0)
        put(r[7], left, top + heightOf(r[0]), 1, innerH / heightOf(r[7]));
    if (heightOf(r[3]) > 0)
        put(r[3], right - widthOf(r[3]), top + heightOf(r[2]), 1, innerH / heightOf(r[3]));
    if (widthOf(r[8]) > 0 && heightOf(r[8]) > 0)
        put(r[8], left + widthOf(r[0]), top + heightOf(r[0]), innerW / widthOf(r[8]),
            innerH / heightOf(r[8]));
    plat::setScale(1, 1);
    plat::setColor(255, 255, 255);
}

TBarTitleRef TMenu::getBarTitle(const std::string& path)
{
    std::string head, rest;
    splitPath(path, head, rest, true);
    for (const auto& e : _barTitles) {
        // Case counts here, unlike for the menu id in TBelka::getBarTitle.
        if (e->id != head)
            continue;
        if (auto sub = std::dynamic_pointer_cast<TMenu>(e); sub && !rest.empty())
            return sub->getBarTitle(rest);
        return e;
    }
    return nullptr;
}

// ------------------------------------------------------------------- TBelka

void TBelka::_clean()
{
    _clickedOp.clear();
    _overOp.clear();
}

TBarTitleRef TBelka::getBarTitle(const std::string& path)
{
    std::string head, rest;
    splitPath(path, head, rest, false);
    for (const auto& m : _menusList)
        if (plat::text::equalsNoCase(m->id, head))
            return m->getBarTitle(rest);
    errorMsg("Nie znaleziono " + head + " w belce :" + _id);
    return nullptr;
}

std::string TBelka::updateMe(float dx, float dy)
{
    // Last update's ids go first, so _clickedOp and _overOp tell of this one; the result is there,
    // not in the returned string.
    _clean();
    _updateMenus(dx, dy);
    return "";
}

void TBelka::_updateMenus(float, float)
{
    const auto menus = _menusList;
    for (const auto& m : menus)
        m->update();
}

void TBelka::_zwinMenusy()
{
    for (const auto& m : _menusList)
        m->_zwin();
}

void TBelka::__CLICK(const std::string& id)
{
    _zwinMenusy();
    _clickedOp = id;
    _overOp = id;
}

void TBelka::__OVER(const std::string& id) { _overOp = id; }

void TBelka::_drawMenus()
{
    for (const auto& m : _menusList)
        m->draw();
}

void TBelka::draw(float, float)
{
    plat::setAlpha(_alpha);
    plat::setScale(_scale, _scale);
    if (theme) {
        const float w0 = widthOf(theme->bar[0]);
        if (theme->bar[0])
            plat::drawImage(theme->bar[0], dim->x, dim->y, 0);
        if (theme->bar[1]) {
            plat::setScale(_scale * _widthScale, _scale);
            plat::drawImage(theme->bar[1], dim->x + w0 * _scale, dim->y, 0);
        }
        plat::setScale(_scale, _scale);
        if (theme->bar[2])
            plat::drawImage(theme->bar[2], dim->x + w0 * _scale + _widthScale, dim->y, 0);
    }
    _drawMenus();
}

void TBelka::getReady()
{
    const float w0 = theme ? widthOf(theme->bar[0]) : 0.0f;
    const float w2 = theme ? widthOf(theme->bar[2]) : 0.0f;
    // Used in draw both as the stretch of the middle picture and as its length, which agree when
    // that picture is one pixel wide: a bar 800 wide with ends of 10 gives 780, and at scale 1 the
    // right end lands at 790.
    _widthScale = dim->w - (w0 + w2);
}

void TBelka::_poukladajMenu()
{
    plat::setFont(_font);
    // Centres the text: a bar 30 high with text 16 high gives 15 - 8 = 7.
    const int y = static_cast<int>(dim->h / 2.0f - static_cast<float>(plat::textHeight("A") / 2));
    int x = 10;
    for (const auto& m : _menusList) {
        m->dim = createSimpleDim(x, y);
        // _setRect reads dim and writes _comRect, and getReady places the entries from that box,
        // so this order has to stay.
        m->_comRect = std::make_shared<TDim>();
        m->_createRect();
        m->_alpha = 1.0f;
        m->_dAlpha = 1.0f;
        m->_active = 1;
        m->_setRect(0);
        m->_parent = this;
        plat::setFont(m->_font);
        x += plat::textWidth(m->title) + 30;
        m->getReady(0);
    }
}

std::vector<TMenuRef> TBelka::createMenus(const TDeclList& declarations, TGui* gui)
{
    std::vector<TMenuRef> out;
    for (const auto& d : declarations)
        if (d)
            out.push_back(getMenu(d->_tokeny, d->_name, 1, gui));
    return out;
}

TMenuRef TBelka::getMenu(const std::vector<std::shared_ptr<TLayoutItem>>& tokens, const std::string& name,
                         int first, TGui* gui)
{
    auto menu = std::make_shared<TMenu>();
    menu->_belka = this;
    menu->id = name;
    menu->_first = first;
    if (first == 1)
        menu->_parent = this;
    bool fontFound = false;
    for (const auto& item : tokens) {
        if (auto decl = std::dynamic_pointer_cast<TSmallObject>(item)) {
            // Each nested declaration becomes a submenu, in file order among the commands,
            // whatever its kind word.
            auto sub = getMenu(decl->_tokeny, decl->_name, 0, gui);
            sub->_parent = menu.get();
            menu->_barTitles.push_back(sub);
            continue;
        }
        auto e = std::dynamic_pointer_cast<TSimpleEntry>(item);
        if (!e)
            continue;
        const std::string key = plat::text::upper(e->_typ);
        if (key == "TITLE") {
            menu->title = usunCytat(e->_value);
        } else if (key == "COMMAND") {
            auto entry = std::make_shared<TBarTitle>();
            // "save|Save|small" gives id save, title "  Save" and the font small; without a second
            // part the title is just the two spaces.
            const auto parts = rozbijTekst(usunCytat(e->_value), "|");
            entry->id = parts.size() > 0 ? parts[0] : std::string();
            entry->title = "  " + (parts.size() > 1 ? parts[1] : std::string());
            if (parts.size() >= 3) {
                auto f = TZGMFont::getByID(parts[2], gui);
                if (f)
                    entry->_font = f->_font;
                else
                    errorMsg("Nie znaleziono czcionki : " + e->_value);
            } else {
                // The bar's font, even when the menu has a FONT entry of its own.
                entry->_font = _font;
            }
            entry->_belka = this;
            entry->_parent = menu.get();
            menu->_barTitles.push_back(entry);
        } else if (key == "FONT") {
            auto f = TZGMFont::getByID(e->_value, gui);
            if (f) {
                menu->_font = f->_font;
                fontFound = true;
            } else {
                errorMsg("Nie znaleziono czcionki : " + e->_value);
            }
        }
    }
    if (!fontFound)
        menu->_font = _font;
    return menu;
}

TBelkaRef createBar(const std::string& id, int x, int y, int width, const std::shared_ptr<TTheme>& theme,
                    const plat::FontRef& font, int visible, int active)
{
    auto bar = std::make_shared<TBelka>();
    bar->dim = createSimpleDim(x, y);
    bar->dim->w = static_cast<float>(width);
    bar->dim->h = theme ? static_cast<float>(theme->barHeight) : 0.0f;
    bar->theme = theme;
    bar->_id = id;
    bar->_class = ZGM_bar;
    bar->_font = font;
    bar->_v = visible;
    bar->_a = active;
    bar->getReady();
    return bar;
}

TBelkaRef TBelka::createFromList(const std::string& id, const TEntryList& entries,
                                 const TDeclList& declarations, TGui* gui)
{
    int x = 0, y = 0, visible = 1, active = 1, width = 0;
    std::shared_ptr<TTheme> theme;
    plat::FontRef font;
    for (const auto& e : entries) {
        if (!e)
            continue;
        const std::string key = plat::text::upper(e->_typ);
        if (key == "POSITION") {
            const auto n = layoutNumbers(e->_value, 2);
            x = n[0];
            y = n[1];
        } else if (key == "TEMAT") {
            theme = getTheme(usunCytat(e->_value), gui);
            // A TEMAT that is not found falls back to the shared theme; a bar without the key
            // stays without a theme, has height 0 and draws no pictures.
            if (!theme) {
                theme = TTheme::_theme;
                if (!theme)
                    errorMsg("No theme asigned for bar object!");
            }
        } else if (key == "VISIBLE") {
            visible = plat::text::upper(e->_value) == "TRUE" ? 1 : 0;
        } else if (key == "ACTIVE") {
            active = plat::text::upper(e->_value) == "TRUE" ? 1 : 0;
        } else if (key == "WIDTH") {
            width = plat::text::toInt(e->_value);
        } else if (key == "FONT") {
            // The font so far is the fallback, so a name not found leaves it unchanged.
            font = lookupLayoutFont(e->_value, gui, font, e->_value);
        }
    }
    auto bar = createBar(id, x, y, width, theme, font, visible, active);
    // Menus take the bar's pointer and font, so the bar is made first; _poukladajMenu needs the
    // finished tree to measure the entries.
    bar->_menusList = bar->createMenus(declarations, gui);
    bar->_poukladajMenu();
    return bar;
}
