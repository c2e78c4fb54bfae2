/*
 * Keeps a list of text entries, picks out the ones in view and draws them as rows with hover and
 * selection bars. addText appends to the full list and rebuilds the visible one, which draw walks
 * from top to bottom. The visible range runs from start to endInt, and endInt comes from the font
 * and box height when the list is created.
 */
#include "gui/textlist.h"

#include "gui/slider.h"

int ZMScreenWidth = 0;
int ZMScreenHeight = 0;

// Unlike the base version, this sets the highlight bars' colour and leaves the text colour in rgb
// alone.
void TTextList::setRGB(int r, int g, int b) { sec_rgb = createRGB(r, g, b); }

// Finds the first row whose lower edge passes the box: with h = 100 and rows of 18, six rows make
// 108, so endInt becomes 5. If 101 rows fit, endInt keeps its value.
void TTextList::_getEndInt()
{
    plat::setFont(_font);
    int height = 0;
    for (int i = 0; i <= 100; i++) {
        height += plat::textHeight("A");
        if (static_cast<float>(height) > dim->h) {
            endInt = i;
            return;
        }
    }
}

void TTextList::stworzListeWidocznych()
{
    _listaWidocznych = {};
    // Both ends are included. The entries are shared, not copied, so draw can match the hovered
    // and clicked ones by pointer.
    for (int i = 0; i < static_cast<int>(listaWpisow.size()); i++)
        if (i >= start && i <= endInt)
            _listaWidocznych.push_back(listaWpisow[static_cast<size_t>(i)]);
}

void TTextList::addText(const std::string& id, const std::string& title)
{
    auto t = std::make_shared<TTextObject>();
    t->id = id;
    t->title = title;
    listaWpisow.push_back(t);
    stworzListeWidocznych();
}

void TTextList::updateMe(float dx, float dy)
{
    const int was = start;
    if (suwak)
        suwak->update(dx, dy);
    if (start != was)
        stworzListeWidocznych();
}

void TTextList::draw(float dx, float dy)
{
    noteDrawn(_v != 0 && _alpha > 0);
    plat::setAlpha(_alpha);
    plat::setScale(_scale, _scale);
    int offset = 0;
    const TRGB bar = sec_rgb ? *sec_rgb : TRGB{};
    const TRGB text = rgb ? *rgb : TRGB{};
    for (const auto& e : _listaWidocznych) {
        const float rowH = static_cast<float>(plat::textHeight("A"));
        const float x = dim->x + dx, y = dim->y + dy + static_cast<float>(offset);
        if (e == overedOption) {
            plat::setColor(bar.r, bar.g, bar.b);
            plat::setAlpha(0.3f);
            plat::drawRect(x, y, dim->w, rowH);
            plat::setAlpha(1);
        }
        if (e == clickedOption) {
            plat::setColor(bar.r, bar.g, bar.b);
            plat::setAlpha(0.7f);
            plat::drawRect(x, y, dim->w, rowH);
            plat::setAlpha(1);
        }
        plat::setColor(text.r, text.g, text.b);
        plat::drawText(e->title, x, y);
        offset += plat::textHeight("A");
    }
    if (suwak)
        suwak->draw(dx, dy);
}

TTextListRef createTextList(const std::string& id, int x, int y, int w, int h, int r, int g, int b,
                            const plat::FontRef& font, int visible, int active)
{
    auto l = std::make_shared<TTextList>();
    l->_id = id;
    l->dim = createDim(x, y, w, h);
    l->_v = visible;
    l->_a = active;
    // Set directly because setRGB on a list changes the bar colour.
    l->rgb = createRGB(r, g, b);
    l->setRGB(255, 255, 255);
    l->_font = font;
    // Needs both dim and _font, so it has to follow them.
    l->_getEndInt();
    l->_class = ZGM_textlist;
    return l;
}

// Outlines the box from x, y, w and h, not from the hit box edges x1 to y2.
void drawDims(const TDim& d)
{
    plat::drawLine(d.x, d.y, d.x + d.w, d.y);
    plat::drawLine(d.x + d.w, d.y, d.x + d.w, d.y + d.h);
    plat::drawLine(d.x + d.w, d.y + d.h, d.x, d.y + d.h);
    plat::drawLine(d.x, d.y + d.h, d.x, d.y);
}

void SetColorRGB(const TRGB& colour) { plat::setColor(colour.r, colour.g, colour.b); }

void initGraph(int w, int h)
{
    ZMScreenWidth = w;
    ZMScreenHeight = h;
    plat::graphics(w, h, 0, 60);
}

void initInterpreter() {}
