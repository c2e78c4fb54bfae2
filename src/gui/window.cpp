/*
 * Draws and updates trees of widgets and puts a stretched nine-piece frame around a window. A
 * control adds its own corner to the offset it is given and hands the sum to its children.
 * CreateFromList turns a WINDOW block into arguments for createZGMWindow, which sets position,
 * size and theme and then has obliczSkale work out the stretch factors that draw uses. Those
 * factors are stored, so a later change of size or theme needs obliczSkale again.
 */
#include "gui/window.h"
#include "gui/layout.h"

#include "core/strings.h"
#include "gui/gui.h"
#include "gui/theme.h"
#include "platform/text.h"

namespace {
float widthOf(const plat::ImageRef& img) { return img ? static_cast<float>(plat::imageWidth(img)) : 0.0f; }
float heightOf(const plat::ImageRef& img) { return img ? static_cast<float>(plat::imageHeight(img)) : 0.0f; }
}  // namespace

// ----------------------------------------------------------------- TControl

void TControl::draw(float x, float y) { rysujObiekty(x, y); }

void TControl::updateMe(float x, float y) { updateObiekty(x, y); }

void TControl::rysujObiekty(float x, float y)
{
    const float ox = (dim ? dim->x : 0.0f) + x;
    const float oy = (dim ? dim->y : 0.0f) + y;
    // Loops over a copy, so a child that adds or removes widgets while drawing cannot invalidate
    // the loop, and the copied references keep the children alive until it ends.
    const auto children = listaObiektow;
    for (const auto& c : children)
        if (c)
            c->draw(ox, oy);
}

void TControl::updateObiekty(float x, float y)
{
    const float ox = (dim ? dim->x : 0.0f) + x;
    const float oy = (dim ? dim->y : 0.0f) + y;
    // A copy for the same reason as in rysujObiekty; a child added during this pass is first
    // updated in the next one.
    const auto children = listaObiektow;
    for (const auto& c : children)
        if (c)
            c->update(ox, oy);
}

void TControl::dodajObiekt(const TGuiObjectRef& obj) { listaObiektow.push_back(obj); }

// ------------------------------------------------------------------ TWindow

void TWindow::updateMe(float x, float y) { updateObiekty(x, y); }

// Stretches the edges over what the corners leave free: a window 300 wide with corners of 20 and a
// top piece of 10 gives (300 - 40) / 10 = 26. The bottom and left pieces reuse the factors of the
// top and right ones, so opposite edges should match in size. A missing piece leaves its factor
// unchanged, 0 in a new window.
void TWindow::obliczSkale()
{
    if (!theme || !dim)
        return;
    const auto& img = theme->oknoImg;
    const float L = widthOf(img[0]), R = widthOf(img[2]);
    const float T = heightOf(img[0]), B = heightOf(img[4]);
    if (img[1])
        skala[0] = (dim->w - (L + R)) / widthOf(img[1]);
    if (img[3])
        skala[1] = (dim->h - (T + B)) / heightOf(img[3]);
    if (img[8]) {
        skala[2] = (dim->w - (L + R)) / widthOf(img[8]);
        skala[3] = (dim->h - (T + B)) / heightOf(img[8]);
    }
    incX = decX = incY = decY = 0;
    if (img[0]) {
        incX = L;
        incY = T;
    }
    if (img[2]) {
        decX = R;
        decY = heightOf(img[2]);
    }
}

void TWindow::draw(float x, float y)
{
    // Without a theme the children are not drawn either.
    if (!theme)
        return;
    if (rgb)
        plat::setColor(rgb->r, rgb->g, rgb->b);
    else
        plat::setColor(255, 255, 255);
    plat::setAlpha(_alpha);
    plat::setScale(1, 1);
    const float X = dim->x + x, Y = dim->y + y, W = dim->w, H = dim->h;
    const auto& img = theme->oknoImg;
    auto put = [](const plat::ImageRef& im, float px, float py, float sx, float sy) {
        if (!im)
            return;
        plat::setScale(sx, sy);
        plat::drawImage(im, px, py, 0);
    };
    // Corners keep their size. The right and bottom pieces are placed on the far edges because the
    // theme set their handles there.
    put(img[0], X, Y, 1, 1);
    put(img[2], X + W, Y, 1, 1);
    put(img[4], X + W, Y + H, 1, 1);
    put(img[6], X, Y + H, 1, 1);
    put(img[1], X + incX, Y, skala[0], 1);
    put(img[3], X + W, Y + incY, 1, skala[1]);
    put(img[5], X + incX, Y + H, skala[0], 1);
    put(img[7], X, Y + incY, 1, skala[1]);
    put(img[8], X + incX, Y + incY, skala[2], skala[3]);
    // The last piece leaves its stretch in the shared draw state, which would otherwise carry over
    // to the children.
    plat::setScale(1, 1);
    rysujObiekty(0, 0);
}

TWindowRef createZGMWindow(const std::string& id, int x, int y, int w, int h,
                           const std::shared_ptr<TTheme>& theme, int centreX, int centreY, int visible,
                           int active)
{
    auto win = std::make_shared<TWindow>();
    // Centring replaces the given coordinate and assumes a 1024 x 768 screen: w = 400 gives x =
    // 312.
    if (centreX != 0)
        x = (1024 - w) / 2;
    if (centreY != 0)
        y = (768 - h) / 2;
    win->dim = createSimpleDim(x, y);
    win->dim->h = static_cast<float>(h);
    win->dim->w = static_cast<float>(w);
    win->dim->update();
    win->theme = theme ? theme : TTheme::_theme;
    win->_id = id;
    win->_v = visible;
    win->_a = active;
    // Needs both dim and theme, so it comes after them.
    win->obliczSkale();
    win->listaObiektow = {};
    win->_class = ZGM_window;
    return win;
}

TWindowRef TWindow::CreateFromList(const std::string& name, const TEntryList& entries, TGui* gui)
{
    int x = 0, y = 0, w = 0, h = 0, visible = 1, active = 1;
    std::shared_ptr<TTheme> theme;
    for (const auto& e : entries) {
        if (!e)
            continue;
        const std::string key = plat::text::upper(e->_typ);
        const std::string& v = e->_value;
        if (key == "POSITION") {
            const auto n = layoutNumbers(v, 4);
            x = n[0];
            y = n[1];
            w = n[2];
            h = n[3];
        } else if (key == "THEME") {
            // The theme must already be loaded. An unknown name falls back to the theme loaded
            // last, and the error appears only when there is none.
            theme = getTheme(v, gui);
            if (!theme) {
                theme = TTheme::_theme;
                if (!theme)
                    errorMsg("No theme for window object!");
            }
        } else if (key == "VISIBLE") {
            visible = plat::text::upper(v) == "TRUE" ? 1 : 0;
        } else if (key == "ACTIVE") {
            active = plat::text::upper(v) == "TRUE" ? 1 : 0;
        }
    }
    return createZGMWindow(name, x, y, w, h, theme, 0, 0, visible, active);
}
