/*
 * Edits and draws a single line of text with a blinking caret. updateMe takes at most one
 * character code per update and changes _txt, while draw shows the text, cut to the field's width
 * when needed, and places the caret behind what was shown. createFromList gathers settings from
 * layout entries and passes them to createTextEntry, which measures the font for the field's
 * height and the caret's size.
 */
#include "gui/textentry.h"

#include "core/strings.h"
#include "core/textdraw.h"
#include "gui/font.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/services.h"
#include "platform/text.h"

void TTextEntry::updateMe(float, float)
{
    const int code = plat::getChar();
    if (code == 8) {
        const size_t n = plat::text::len(_txt);
        if (n > 0)
            _txt = plat::text::left(_txt, n - 1);
    } else if (code == 13) {
        // The base update assigns _clicked before it calls this method, so the value set here
        // lasts until the next update.
        _clicked = 1;
    } else if (code != 0) {
        // With a limit of 10, a character is accepted at length 9 and dropped at length 10.
        if (static_cast<int>(plat::text::len(_txt)) < _maxZnakow)
            _txt += plat::text::fromCode(static_cast<char32_t>(code));
    }
    const float now = appTimer();
    if (now > static_cast<float>(_czas)) {
        // The next switch is counted from now, not from the old deadline, so a long pause causes
        // one switch and not a burst. At 1310 with an interval of 300, the next comes after 1610.
        _czas = static_cast<int>(now + static_cast<float>(_interwal));
        _trigger = _trigger ? 0 : 1;
    }
}

void TTextEntry::draw(float x, float y)
{
    noteDrawn(_v != 0 && _alpha > 0);
    // An entry without a colour of its own draws white.
    const TRGB colour = rgb ? *rgb : TRGB{};
    plat::setScale(_scale, _scale);
    plat::setAlpha(_alpha);
    plat::setColor(colour.r, colour.g, colour.b);
    plat::setFont(_font);
    const float X = dim->x + x, Y = dim->y + y;
    std::string shown;
    // The font has to be set before this measurement. The caret is later placed by the width of
    // the string drawCutText returns, not by that of the whole text.
    if (static_cast<float>(plat::textWidth(_txt)) >= dim->w) {
        shown = drawCutText(_txt, static_cast<int>(X), static_cast<int>(Y), static_cast<int>(dim->w));
    } else {
        plat::drawText(_txt, X, Y);
        shown = _txt;
    }
    if (_trigger != 0 && _a != 0)
        plat::drawRect(X + static_cast<float>(plat::textWidth(shown)) + 2, Y, _curWidth, _curHeight);
}

TTextEntryRef createTextEntry(const std::string& id, const plat::FontRef& font, int x, int y, int w,
                              int maxChars, const std::shared_ptr<TRGB>& rgb, int visible, int active)
{
    auto t = std::make_shared<TTextEntry>();
    t->_font = font;
    t->dim = createSimpleDim(x, y);
    t->dim->w = static_cast<float>(w);
    // The measurements below use the current font, so it must be selected first; it stays selected
    // afterwards.
    plat::setFont(font);
    t->dim->h = static_cast<float>(plat::textHeight("A"));
    t->_curHeight = t->dim->h;
    t->_curWidth = static_cast<float>(plat::textWidth("A"));
    t->_trigger = 1;
    t->_czas = static_cast<int>(appTimer() + static_cast<float>(t->_interwal));
    t->_maxZnakow = maxChars;
    t->_v = visible;
    t->_a = active;
    t->_id = id;
    t->_class = ZGM_textEntry;
    t->rgb = rgb;
    return t;
}

TTextEntryRef TTextEntry::createFromList(const std::string& id, const TEntryList& entries, TGui* gui)
{
    int x = 0, y = 0, w = 300, length = 25, visible = 1, active = 1;
    plat::FontRef font;
    std::shared_ptr<TRGB> colour = createRGB(255, 255, 255);
    bool noColour = false;


    for (const auto& e : entries) {
        if (!e)
            continue;
        const std::string key = plat::text::upper(e->_typ);
        const std::string& v = e->_value;
        if (key == "POSITION") {
            auto n = layoutNumbers(v, 2);
            x = n[0];
            y = n[1];
            // An optional third number is the field's width in pixels, whereas the WIDTH key sets
            // the character limit.
            if (n.size() == 3)
                w = n[2];
        } else if (key == "WIDTH") {
            length = plat::text::toInt(v);
        } else if (key == "RGB") {
            auto n = layoutNumbers(v, 3);
            // A first number of -1 means no colour of its own, passed on as null.
            noColour = n[0] == -1;
            colour = createRGB(n[0], n[1], n[2]);
        } else if (key == "FONT") {
            font = lookupLayoutFont(v, gui, font, v);
        } else if (key == "VISIBLE") {
            visible = plat::text::upper(v) == "TRUE" ? 1 : 0;
        } else if (key == "ACTIVE") {
            active = plat::text::upper(v) == "TRUE" ? 1 : 0;
        }
    }
    return createTextEntry(id, font, x, y, w, length, noColour ? nullptr : colour, visible, active);
}
