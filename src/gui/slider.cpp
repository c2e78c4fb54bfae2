/*
 * Runs and draws a vertical slider whose thumb is dragged by the mouse's vertical movement.
 * createSuwak fixes the track height and step count, from which obliczSkale derives the thumb's
 * length and stretch. On each update, updateMe tests the two end buttons and then hands over to
 * updateSuwak, which moves and tests the thumb; draw turns the flags they leave into image cells
 * and colours.
 */
#include "gui/slider.h"

#include "gui/mouse.h"
#include "gui/theme.h"

namespace {
float widthOf(const plat::ImageRef& img) { return img ? static_cast<float>(img->width) : 0.0f; }
float heightOf(const plat::ImageRef& img) { return img ? static_cast<float>(img->height) : 0.0f; }

// A missing image or a cell the image lacks is skipped, so an incomplete theme leaves gaps instead
// of failing.
void put(const plat::ImageRef& img, float x, float y, int cell = 0)
{
    if (img && cell >= 0 && cell < img->cells)
        plat::drawImage(img, x, y, cell);
}

bool strictlyInside(int px, int py, int l, int r, int t, int b)
{
    return px > l && px < r && py > t && py < b;
}
}  // namespace

void TSuwak::obliczSkale()
{
    // Needs dim and a nonzero ilosc, and must be run again when the height, step count or theme
    // changes. With h = 200 and ilosc = 4 a step is 50; a middle piece 10 high and a bottom piece
    // 5 high then give a stretch of (50 - 5) / 10 = 4.5.
    dlugosc = dim->h / static_cast<float>(ilosc);
    const float midH = theme ? heightOf(theme->suwak[4]) : 0.0f;
    const float botH = theme ? heightOf(theme->suwak[5]) : 0.0f;
    // Without a thumb middle piece there is nothing to stretch.
    skala = midH > 0 ? (dlugosc - botH) / midH : 0.0f;
}

void TSuwak::updateMe(float x, float y)
{
    const TMouse& m = *_mysz();
    const float X = dim->x + x, Y = dim->y + y, H = dim->h;
    const plat::ImageRef up = theme ? theme->_suwakImg[0] : nullptr;
    const int wB = up ? up->width : 0, hB = up ? up->height : 0;
    // The halves use integer division and the edges are excluded: an image 17 wide at X = 100
    // gives 92 and 108, so 93 to 107 hit.
    const int l = static_cast<int>(X - static_cast<float>(wB / 2));
    const int r = static_cast<int>(X + static_cast<float>(wB / 2));

    if (strictlyInside(m.x, m.y, l, r, static_cast<int>(Y - static_cast<float>(hB)), static_cast<int>(Y))) {
        _over1 = 1;
        _clicked1 = m.leftPressed != 0;
        _holded1 = m.leftHolded != 0;
    } else {
        // The clicked and held flags keep their last values here; draw ignores them while the over
        // flag is 0.
        _over1 = 0;
    }
    if (strictlyInside(m.x, m.y, l, r, static_cast<int>(Y + H),
                       static_cast<int>(Y + H + 1.5f * static_cast<float>(hB)))) {
        _over2 = 1;
        _clicked2 = m.leftPressed != 0;
        _holded2 = m.leftHolded != 0;
    } else {
        _over2 = 0;
    }
    updateSuwak(static_cast<int>(x), static_cast<int>(y));
}

void TSuwak::updateSuwak(int x, int y)
{
    const TMouse& m = *_mysz();
    bool inside = false;
    if (_dir == 0) {
        // Uses the hold found by the previous update, so a drag starts moving one update after the
        // grab. The thumb moves before it is tested, which lets the hit box below follow the
        // pointer.
        if (_suwakHolded == 1)
            wyznaczPozycjeY(y);
        const float X = dim->x + static_cast<float>(x), Y = dim->y + static_cast<float>(y);
        const plat::ImageRef up = theme ? theme->_suwakImg[0] : nullptr;
        const int wB = up ? up->width : 0;
        const float botH = theme ? heightOf(theme->suwak[5]) : 0.0f;
        const int top = static_cast<int>(Y + static_cast<float>(ySuwaka) + 1);
        const int bottom = static_cast<int>(Y + static_cast<float>(ySuwaka) + 1 + dlugosc + botH);
        const int l = static_cast<int>(X - static_cast<float>(wB / 2));
        const int r = static_cast<int>(X + static_cast<float>(wB / 2));
        inside = strictlyInside(m.x, m.y, l, r, top, bottom);
    }
    if (inside) {
        _suwakOver = 1;
        if (m.leftHolded != 0) {
            _suwakHolded = 1;
            // Leaves early to keep the hold; every other path ends it, whether the button is up or
            // the pointer is off the thumb.
            return;
        }
    } else {
        _suwakOver = 0;
    }
    _suwakHolded = 0;
}

void TSuwak::wyznaczPozycjeY(int)
{
    // A positive vy moves the thumb towards the top, as ySuwaka counts down from there.
    ySuwaka -= _mysz()->vy;
    if (ySuwaka < 0)
        ySuwaka = 0;
    // With steps of 50 and ilosc = 4 the thumb stops at 49 * 3 = 147. With a single step the stop
    // is 0 and it cannot move.
    const float stop = (dlugosc - 1) * static_cast<float>(ilosc - 1);
    if (static_cast<float>(ySuwaka) > stop)
        ySuwaka = static_cast<int>(stop);
}

void TSuwak::draw(float x, float y)
{
    noteDrawn(_v != 0 && _alpha > 0);
    if (_dir != 0 || !theme)
        return;
    plat::setAlpha(_alpha);
    plat::setScale(_scale, _scale);
    if (rgb)
        plat::setColor(rgb->r, rgb->g, rgb->b);
    const float X = dim->x + x, Y = dim->y + y, H = dim->h;
    const auto& s = theme->suwak;
    put(s[0], X, Y);
    put(s[2], X, Y + H + heightOf(s[2]));
    if (s[1] && heightOf(s[1]) > 0) {
        // Stretches the middle piece over the rest of the track: H = 200, a bottom piece of 10 and
        // a middle piece of 19 give 190 / 19 = 10. The scale must be put back before the buttons
        // are drawn.
        plat::setScale(_scale, _scale * (H - heightOf(s[2])) / heightOf(s[1]));
        put(s[1], X, Y + heightOf(s[0]));
    }
    plat::setScale(_scale, _scale);

    // Picks the button's image cell: 3 inactive, 0 idle, 1 under the pointer, 2 pressed. Inactive
    // wins over the rest.
    auto frame = [&](int over, int clicked, int holded) {
        if (_a == 0)
            return 3;
        if (over == 0)
            return 0;
        return (clicked || holded) ? 2 : 1;
    };
    const plat::ImageRef up = theme->_suwakImg[0];
    const plat::ImageRef down = theme->_suwakImg[1];
    const int hB = up ? up->height : 0;
    put(up, X, Y - static_cast<float>(hB / 2), frame(_over1, _clicked1, _holded1));
    put(down, X, Y + H + heightOf(s[2]) + static_cast<float>(hB / 2), frame(_over2, _clicked2, _holded2));
    drawSuwak(static_cast<int>(x), static_cast<int>(y));
}

void TSuwak::drawSuwak(int x, int y)
{
    const float X = dim->x + static_cast<float>(x), Y = dim->y + static_cast<float>(y);
    // The same one-pixel offset is used for the thumb's hit box in updateSuwak, so the two must
    // change together.
    const float T = Y + static_cast<float>(ySuwaka) + 1;
    if (_suwakHolded)
        plat::setColor(150, 150, 150);
    else if (_suwakOver)
        plat::setColor(200, 200, 200);
    else
        plat::setColor(255, 255, 255);
    const auto& s = theme->suwak;
    plat::setScale(1, 1);
    put(s[3], X, T);
    put(s[5], X, T + dlugosc + heightOf(s[5]));
    plat::setScale(1, skala * _scale);
    put(s[4], X, T + heightOf(s[3]));
    plat::setScale(1, 1);
}

TSuwakRef createSuwak(const std::string& id, int x, int y, int h, int ilosc,
                      const std::shared_ptr<TTheme>& theme)
{
    auto s = std::make_shared<TSuwak>();
    s->dim = createSimpleDim(x, y);
    s->dim->w = theme ? widthOf(theme->suwak[0]) : 0.0f;
    s->dim->h = static_cast<float>(h);
    const int half = static_cast<int>(s->dim->w) / 2;
    // This box spans the track only. The end buttons lie above and below it, which is why updateMe
    // tests them itself.
    s->dim->x1 = static_cast<float>(x - half);
    s->dim->x2 = static_cast<float>(x + half);
    s->dim->y1 = static_cast<float>(y);
    s->dim->y2 = static_cast<float>(y + h);
    s->_id = id;
    s->theme = theme;
    // At least one step, so the step length stays finite.
    s->ilosc = ilosc < 1 ? 1 : ilosc;
    s->obliczSkale();
    s->_class = ZGM_suwak;
    return s;
}
