/*
 * Shows a block of text with alignment and an optional shadow, taking the text either literally or
 * from a line of a text file. createFromList reads the layout entries, resolves a bracketed
 * reference once at creation, and builds the widget through createText. Drawing and measuring both
 * go through layOut, whose result is the height of the laid-out text.
 */
#include "gui/textwidget.h"

#include "core/strings.h"
#include "core/textdraw.h"
#include "core/txtfile.h"
#include "gui/font.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "platform/text.h"

#include <cstdio>

namespace {
constexpr const char* kBeyond = "(BEYOND TEXT ARRAY LENGTH!)";

// Expects an upper-case name, so callers convert it first. An unknown name gives the caller's
// fallback.
int alignCode(const std::string& name, int fallback)
{
    if (name == "LEFT")
        return 1;
    if (name == "RIGHT")
        return 0;
    if (name == "CENTER")
        return 2;
    if (name == "JUSTIFY")
        return 3;
    return fallback;
}
}  // namespace

std::string alignName(int align)
{
    switch (align) {
    case 0:
        return "RIGHT";
    case 2:
        return "CENTER";
    case 3:
        return "JUSTIFY";
    // Code 1 and unknown codes both come out as LEFT.
    default:
        return "LEFT";
    }
}

bool TText::isReference(const std::string& value)
{
    const size_t n = plat::text::len(value);
    // The length test keeps a lone bracket from counting as a reference, while "[]" does count and
    // has an empty file part.
    return n >= 2 && plat::text::charAt(value, 0) == U'[' && plat::text::charAt(value, n - 1) == U']';
}

std::string TText::odczytajTekst(const std::string& ref)
{
    const size_t n = plat::text::len(ref);
    const std::string inner = n >= 2 ? plat::text::substr(ref, 1, n - 2) : std::string();
    const auto parts = rozbijTekst(inner, "|");
    const std::string path = parts.size() > 0 ? parts[0] : std::string();
    const int line = parts.size() > 1 ? plat::text::toInt(parts[1]) : 0;

    // A reference with no file part has nothing to read. A named file that is
    // missing ends the program like any other missing language text file.
    if (path.empty()) return kBeyond;
    return readTxtData(loadTxtFile(path), line);
}

void TText::setAlign(const std::string& name)
{
    // Passing the current alignment as fallback means an unknown name changes nothing.
    _align = alignCode(plat::text::upper(name), _align);
}

int TText::layOut(float px, float py)
{
    return drawSpecText(_txt, static_cast<int>(px), static_cast<int>(py), dim ? dim->w : 0.0f,
                        alignName(_align), _adh, _font, static_cast<int>(_adW));
}

int TText::countH()
{
    plat::setScale(_scale, _scale);
    // This is the same call draw uses, so whatever it paints is painted here too, without an
    // offset and in the current colour and alpha. Unlike layOut, this method needs dim to be set.
    return layOut(dim->x, dim->y);
}

void TText::draw(float x, float y)
{
    // A text without a colour of its own draws white.
    const TRGB colour = rgb ? *rgb : TRGB{};
    plat::setColor(colour.r, colour.g, colour.b);
    // A fully transparent text leaves before the layout, so dim->h keeps its last value.
    if (_alpha == 0)
        return;
    plat::setAlpha(_alpha);
    plat::setScale(_scale, _scale);
    // The shadow goes first, one pixel right and down, so the text covers it. The text colour must
    // then be set again.
    if (_shadow != 0 && shRGB) {
        plat::setColor(shRGB->r, shRGB->g, shRGB->b);
        layOut(dim->x + x + 1, dim->y + y + 1);
        plat::setColor(colour.r, colour.g, colour.b);
    }
    // Centred text is drawn one pixel lower than the other alignments.
    const float extra = _align == 2 ? 1.0f : 0.0f;
    dim->h = static_cast<float>(layOut(dim->x + x, dim->y + y + extra));
}

TTextRef createText(const std::string& id, const std::string& txt, float x, float y, float w,
                    const plat::FontRef& font, const std::string& align, int visible, int active)
{
    auto t = std::make_shared<TText>();
    t->dim = createSimpleDim(static_cast<int>(x), static_cast<int>(y));
    t->dim->w = w;
    t->_v = visible;
    t->_a = active;
    t->_id = id;
    t->_adh = 0;
    t->_adW = 0;
    t->_txt = txt;
    t->_font = font;
    t->_align = alignCode(plat::text::upper(trimBlank(align)), 1);
    t->_class = ZGM_text;
    // Writes white into the widget's own colour object, which createFromList later replaces.
    t->setRGB(255, 255, 255);
    return t;
}

TTextRef TText::createFromList(const std::string& id, const TEntryList& entries, TGui* gui)
{
    // The huge default width stands in when POSITION gives no third number, so the box sets no
    // practical limit.
    float x = 0, y = 0, w = 10000000.0f;
    std::string txt, align;
    plat::FontRef font;
    int visible = 1, active = 1;
    bool shadow = false;
    std::shared_ptr<TRGB> colour = createRGB(255, 255, 255);
    std::shared_ptr<TRGB> shadowColour = createRGB(255, 255, 255);


    for (const auto& e : entries) {
        if (!e)
            continue;
        const std::string key = plat::text::upper(e->_typ);
        const std::string& v = e->_value;
        if (key == "POSITION") {
            auto n = layoutNumbers(v, 2);
            x = static_cast<float>(n[0]);
            y = static_cast<float>(n[1]);
            if (n.size() == 3)
                w = static_cast<float>(n[2]);
        } else if (key == "RGB") {
            auto n = layoutNumbers(v, 3);
            // A first number of -1 leaves the colour null, which draw treats as white.
            colour = n[0] == -1 ? nullptr : createRGB(n[0], n[1], n[2]);
        } else if (key == "TXT") {
            const std::string s = usunCytat(v);
            // The brackets are looked for in the result of usunCytat, not in the raw value.
            txt = isReference(s) ? odczytajTekst(s) : s;
        } else if (key == "FONT") {
            font = lookupLayoutFont(v, gui, font, v);
        } else if (key == "VISIBLE") {
            visible = plat::text::upper(v) == "TRUE" ? 1 : 0;
        } else if (key == "ACTIVE") {
            active = plat::text::upper(v) == "TRUE" ? 1 : 0;
        } else if (key == "SHADOW") {
            auto n = layoutNumbers(v, 3);
            // The mere presence of a SHADOW entry turns the shadow on; its numbers only give the
            // colour.
            shadow = true;
            shadowColour = createRGB(n[0], n[1], n[2]);
        } else if (key == "ALIGN") {
            align = v;
        }
    }
    auto t = createText(id, txt, x, y, w, font, align, visible, active);
    // Must come after createText, which sets white; otherwise the layout's colour would be lost.
    t->rgb = colour;
    t->_shadow = shadow ? 1 : 0;
    t->shRGB = shadowColour;
    return t;
}
