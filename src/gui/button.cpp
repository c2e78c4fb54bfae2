/*
 * Runs the button widget: factories build one of eight kinds, updateMe turns its hover, press,
 * hold and enabled flags into animation state, and draw paints that state. The kind in _typ steers
 * both steps and cannot be told from the other fields, so a new kind needs a branch in each. Image
 * kinds take numbered cells from one strip and text kinds draw a string, while the second special
 * text kind does both. Hit boxes come from the image size and handle or from measured text, so
 * they are computed once image, text and font are in place. Measuring and drawing share the
 * platform's current font, scale, colour and alpha, so each path sets what it needs first.
 */
#include "gui/button.h"

#include "core/ownfiles.h"
#include "core/strings.h"
#include "core/timing.h"
#include "gui/font.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/services.h"
#include "gui/textwidget.h"
#include "platform/text.h"

#include <cstdio>

namespace {

// A null colour means plain white, which lets image kinds be drawn without a tint when no colour
// was given.
void setColour(const std::shared_ptr<TRGB>& c)
{
    if (c)
        plat::setColor(c->r, c->g, c->b);
    else
        plat::setColor(255, 255, 255);
}

// Skips a missing image or a cell outside 0..cells-1. Callers rely on this: a one-cell image can
// be asked for cell 1, and a schema frame number of 0 arrives here as cell -1.
void drawCell(const plat::ImageRef& img, float x, float y, int cell)
{
    if (!img || cell < 0 || cell >= img->cells)
        return;
    plat::drawImage(img, x, y, cell);
}

// Moves `value` toward `target` by `step`, never past it.
void easeToward(float& value, float target, float step)
{
    // The clamp stops the value swinging around the target: from 1.08 toward 1.1 with step 0.05 it
    // would reach 1.13, so it lands on 1.1. Equal values stay untouched.
    if (value < target) {
        value += step;
        if (value > target)
            value = target;
    } else if (value > target) {
        value -= step;
        if (value < target)
            value = target;
    }
}

// The state cell of the four-state kinds.
int stateCell(const TButton& b)
{
    // Hover is tested first, so _a only matters while _over is 0. Hovered gives cell 1, or 2 when
    // pressed or held; not hovered gives 0 when enabled and 3 when disabled. A held button the
    // pointer has left therefore falls back to 0 or 3.
    if (b._over != 0)
        return (b.shownPressed() || b._holded != 0) ? 2 : 1;
    return b._a != 0 ? 0 : 3;
}

// Common start of the factories. It sets the kind before anything is measured, because CountDims
// chooses its method by _typ, and it replaces the constructor's dim with one at the given
// position.
TButtonRef makeButton(const std::string& name, int x, int y, int visible, int active, int typ)
{
    auto b = std::make_shared<TButton>();
    b->_id = name;
    b->_v = visible;
    b->_a = active;
    b->dim = createSimpleDim(x, y);
    b->_class = ZGM_button;
    b->_typ = typ;
    if (typ != BUTTON_TEXT_SPEC1 && typ != BUTTON_TEXT_SPEC2) {
        b->_loadDimX = b->dim->x;
        b->_loadDimY = b->dim->y;
    }
    return b;
}

// Works for a null image too: CountDims then shrinks the box to a point at the position, and width
// and height keep their earlier values. The image must be stored before CountDims runs, since the
// box is read from it.
void takeImage(TButton& b, const plat::ImageRef& img)
{
    b._image = img;
    b.CountDims();
    if (img) {
        b.dim->h = static_cast<float>(plat::imageHeight(img));
        b.dim->w = static_cast<float>(plat::imageWidth(img));
    }
}

// Returns null on failure after reporting the path; takeImage accepts that, so the button still
// exists but shows no picture.
plat::ImageRef loadCentred(const std::string& path)
{
    plat::ImageRef img = plat::loadImage(path, plat::IMG_MASKED | plat::IMG_FILTERED | plat::IMG_MIPMAPPED);
    if (!img) {
        ownFileNeeded(path);
        std::printf("Button image not found: %s\n", path.c_str());
        return nullptr;
    }
    // With the handle in the middle, the button's position is the centre of the picture, and
    // CountDims gets a box centred there by subtracting the handle.
    plat::midHandleImage(img);
    return img;
}

// Cuts the strip at `path` into n cells side by side (dir 0) or stacked.
void loadStrip(TButton& b, const std::string& path, int n, int dir)
{
    // The box is first collapsed to a point, so each early return below leaves a button without an
    // area instead of stale edges.
    const float x = b.dim->x, y = b.dim->y;
    b.dim->x1 = b.dim->x2 = x;
    b.dim->y1 = b.dim->y2 = y;
    if (n <= 0) {
        std::printf("Button %s: no cells to cut from %s\n", b._id.c_str(), path.c_str());
        return;
    }
    plat::ImageRef whole = plat::loadImage(path);
    if (!whole) {
        ownFileNeeded(path);
        std::printf("Button image not found: %s\n", path.c_str());
        return;
    }
    const int W = plat::imageWidth(whole), H = plat::imageHeight(whole);
    // Whole-number division drops leftover pixels: a strip 402 wide with 4 cells gives cells 100
    // wide, and the last 2 columns go unused. Fewer pixels than cells gives size 0, which is
    // refused below.
    const int cw = dir == 0 ? W / n : W;
    const int ch = dir == 0 ? H : H / n;
    if (cw <= 0 || ch <= 0) {
        std::printf("Button image %s is too small for %d cells\n", path.c_str(), n);
        return;
    }
    b._image = plat::loadAnimImage(path, cw, ch, 0, n);
    // Read a second time to cut it: the disk may fail this time.
    if (!b._image)
        ownFileNeeded(path);
    // Halves are whole numbers as well. A 100 by 50 cell at (200, 100) gets the handle (50, 25)
    // and the box 150..250 by 75..125; a cell 101 wide gets the same 100-wide box, though w says
    // 101.
    const int hw = cw / 2, hh = ch / 2;
    if (b._image)
        plat::setImageHandle(b._image, static_cast<float>(hw), static_cast<float>(hh));
    b.dim->x1 = x - static_cast<float>(hw);
    b.dim->y1 = y - static_cast<float>(hh);
    b.dim->x2 = x + static_cast<float>(hw);
    b.dim->y2 = y + static_cast<float>(hh);
    b.dim->w = static_cast<float>(cw);
    b.dim->h = static_cast<float>(ch);
}

}  // namespace

// Gives every button its own position and colour objects, so draw can read dim without a null
// check. Factories may replace both.
TButton::TButton()
{
    dim = std::make_shared<TDim>();
    rgb = std::make_shared<TRGB>();
    _alpha = _dAlpha = _scale = _dScale = 1.0f;
    _keepsShown = true;
}

// ------------------------------------------------------------------ update

void TButton::updateMe(int, int)
{
    // Each branch only sets targets or kind-specific state; the shared easing after the switch
    // then moves scale and alpha. Time steps are multiplied by delta, so the pace follows elapsed
    // time rather than the number of calls.
    switch (_typ) {
    case BUTTON_SIMPLE:
    case BUTTON_TEXT_SPEC2:
        _dButtonScale = _over ? 1.1f : 1.0f;
        // A press snaps the scale to 1 and the easing at the end of this same call already grows
        // it again. At delta 1 a hovered, pressed button is thus drawn at 1.05, which gives a
        // short bounce.
        if (shownPressed())
            _buttonScale = 1.0f;
        break;
    case BUTTON_TEXT:
        _dButtonScale = _over ? 1.1f : 1.0f;
        // Unlike the picture kinds above, holding the button also keeps resetting the scale.
        if (shownPressed() || _holded)
            _buttonScale = 1.0f;
        break;
    case BUTTON_ANIM:
        // Choosing the animation comes before advancing it, so a pass that ends in animUpdate is
        // acted on in the next update. Until then the finished animation shows its first frame.
        sprawdzAnimacje();
        animUpdate();
        break;
    case BUTTON_BLEND:
        _dButtonAlpha = _over ? 1.0f : 0.0f;
        // The shared easing below moves the same alpha toward the same target, so one update
        // covers wzr * delta plus 0.05 * delta.
        easeToward(_buttonAlpha, _dButtonAlpha, wzr * delta);
        break;
    case BUTTON_FSTEP_BLEND: {
        const float target = static_cast<float>(stateCell(*this));
        // Cell numbers are small whole numbers, which floats hold exactly, so this comparison is
        // reliable. On a change the current cell becomes the lower layer and the fade restarts,
        // even when the previous fade had not finished.
        if (target != _new4StepB) {
            _old4StepB = _new4StepB;
            _newAlpha = 0;
        }
        _new4StepB = target;
        if (_newAlpha < 1.0f) {
            // At delta 1 a full fade takes about 20 updates. The cap keeps the alpha passed on by
            // draw within the widget's own alpha.
            _newAlpha += 0.05f * delta;
            if (_newAlpha > 1.0f)
                _newAlpha = 1.0f;
        }
        break;
    }
    case BUTTON_TEXT_SPEC1: {
        const int len = static_cast<int>(plat::text::len(_txt));
        if (_over) {
            // _chrN is a position in the text: its whole part picks the letter, its fraction how
            // far the effect has got there. At delta 1 a letter lasts about 12 updates, and
            // passing the end starts again at the first.
            _chrN += 0.08f * delta;
            if (_chrN > static_cast<float>(len))
                _chrN = 0;
            int k = static_cast<int>(_chrN);
            // A space has nothing to enlarge, so it is jumped over with the fraction kept: in "AB
            // CD", 2.04 becomes 3.04. One space is skipped per update.
            if (k >= 0 && k < len && plat::text::charAt(_txt, static_cast<size_t>(k)) == U' ')
                _chrN += 1.0f;
            k = static_cast<int>(_chrN);
            // Resetting the whole table first leaves at most one letter enlarged, without having
            // to remember which one was enlarged before.
            for (int i = 0; i < kLetters; i++)
                _textScale[i] = 1.0f;
            // At the very end of the text k can equal its length; that entry belongs to no letter,
            // so nothing grows. The upper limit protects the table when the text is longer than
            // kLetters.
            if (k >= 0 && k < kLetters) {
                const float d = _chrN - static_cast<float>(k);
                if (d < 0.5f)
                    _textScale[k] = 1.0f + d * _bigText;
                else if (d == 0.5f)
                    _textScale[k] = 1.5f + 0.5f * _bigText;
                else
                    _textScale[k] = 1.5f - (d - 0.5f) * _bigText;
            }
        } else {
            // Leaving the button rewinds the effect, so the next hover starts at the first letter
            // again.
            _chrN = 0;
            for (int i = 0; i < kLetters; i++)
                _textScale[i] = 1.0f;
        }
        break;
    }
    default:
        break;
    }
    updateScaleAndAlpha();
}

void TButton::updateScaleAndAlpha()
{
    easeToward(_buttonScale, _dButtonScale, 0.05f * delta);
    easeToward(_buttonAlpha, _dButtonAlpha, 0.05f * delta);
}

// ------------------------------------------------------------------- draw

void TButton::drawMyTextSpec(const std::string& text, float x, float y)
{
    // Treats x and y as the centre of the first letter, so an enlarged letter grows evenly to all
    // sides. Letters beyond the scale table are drawn at normal size.
    const size_t n = plat::text::len(text);
    for (size_t i = 0; i < n; i++) {
        const float s = i < static_cast<size_t>(kLetters) ? _textScale[i] : 1.0f;
        const std::string letter = plat::text::substr(text, i, 1);
        plat::setScale(s, s);
        const float wi = static_cast<float>(plat::textWidth(letter));
        plat::drawText(letter, x - wi * s / 2.0f, y - _textHeight * s / 2.0f);
        // The advance adds the letter's width and a gap of 3 without multiplying by s. countDims2
        // adds up the same gap, so the two must be changed together.
        x += wi + 3.0f;
    }
}

void TButton::drawTextLayers(float tx, float ty, bool shadow, bool letterByLetter)
{
    auto put = [&](float px, float py) {
        if (letterByLetter)
            drawMyTextSpec(_txt, px, py);
        else
            plat::drawText(_txt, px, py);
    };
    // Layers go from back to front: shadow, outline, then the text itself, each covering the one
    // before. The shadow uses 40% of the widget's alpha, which has to be put back or the other
    // layers would be faint too.
    if (shadow) {
        plat::setColor(0, 0, 0);
        plat::setAlpha(0.4f * _alpha);
        put(tx + 1, ty + 1);
        plat::setAlpha(_alpha);
    }
    // The outline is the same text drawn four times, one pixel off along each diagonal, so the
    // front layer must come after it.
    if (outLine) {
        setColour(outLine);
        put(tx - 1, ty - 1);
        put(tx + 1, ty - 1);
        put(tx - 1, ty + 1);
        put(tx + 1, ty + 1);
    }
    // A null rgb leaves out the front layer altogether, unlike setColour, where null means white.
    if (rgb) {
        setColour(rgb);
        put(tx, ty);
    }
}

void TButton::draw(float x, float y)
{
    // Reports whether the button can be seen at all; drawing goes on below in either case.
    noteDrawn(_v != 0 && _alpha > 0);
    // The arguments are an offset added to the button's own position, so moving a parent needs no
    // change to dim.
    const float cx = dim->x + x, cy = dim->y + y;
    plat::setAlpha(_alpha);
    switch (_typ) {
    case BUTTON_SIMPLE:
        setColour(rgb);
        plat::setScale(_scale * _buttonScale, _scale * _buttonScale);
        drawCell(_image, cx, cy, 0);
        break;
    case BUTTON_ANIM: {
        setColour(rgb);
        plat::setScale(_scale, _scale);
        // Both indexes are checked because they go straight into the fixed-size frame table.
        if (aktAnim >= 0 && aktAnim < TAnimData::kAnims && aktFrame >= 0 && aktFrame < TAnimData::kSteps) {
            const int n = _animData->frameN[aktAnim][aktFrame];
            // Schemas count frames from 1 while strip cells count from 0, so frame 1 shows cell 0.
            drawCell(_image, cx, cy, n - 1);
        }
        break;
    }
    case BUTTON_BLEND:
        setColour(rgb);
        plat::setScale(_scale, _scale);
        drawCell(_image, cx, cy, 0);
        // Cell 0 stays fully drawn and cell 1 is laid over it with the hover alpha, so the picture
        // does not turn transparent halfway through the blend.
        plat::setAlpha(_alpha * _buttonAlpha);
        drawCell(_image, cx, cy, 1);
        break;
    case BUTTON_FSTEP:
        setColour(rgb);
        plat::setScale(_scale, _scale);
        drawCell(_image, cx, cy, stateCell(*this));
        break;
    case BUTTON_FSTEP_BLEND:
        setColour(rgb);
        plat::setScale(_scale, _scale);
        // The old cell stays at _oldAlpha, which the factory sets to 1, while the new one fades in
        // above it. Fading both would let the background show through.
        plat::setAlpha(_alpha * _oldAlpha);
        drawCell(_image, cx, cy, static_cast<int>(_old4StepB));
        plat::setAlpha(_alpha * _newAlpha);
        drawCell(_image, cx, cy, static_cast<int>(_new4StepB));
        break;
    case BUTTON_TEXT:
    case BUTTON_TEXT_SPEC1: {
        const float s = _buttonScale * _scale;
        plat::setScale(s, s);
        plat::setFont(_font);
        // Measured after setFont, as the sizes depend on the current font. W / 2 and H / 2 are
        // whole-number halves: a width of 101 at scale 1 and x 200 puts the text at 150.
        const int W = plat::textWidth(_txt), H = plat::textHeight(_txt);
        // Half the size times the hover scale, then the widget's scale: the
        // product rounds differently in another order and can move the text a pixel.
        const float tx = static_cast<float>(
            static_cast<int>((dim->x - static_cast<float>(W / 2) * _buttonScale * _scale) + x));
        const float ty = static_cast<float>(
            static_cast<int>((dim->y - static_cast<float>(H / 2) * _buttonScale * _scale) + y));
        if (_typ == BUTTON_TEXT)
            drawTextLayers(tx, ty, _textShadow != 0, false);
        else
            drawTextLayers(tx, ty, false, true);
        break;
    }
    case BUTTON_TEXT_SPEC2: {
        const float s = _scale * _buttonScale;
        plat::setScale(s, s);
        plat::setFont(_font);
        plat::setColor(255, 255, 255);
        // The picture is drawn in white, so rgb colours only the text, and the text shares the
        // picture's hover scale.
        drawCell(_image, cx, cy, 0);
        const float W = static_cast<float>(plat::textWidth(_txt));
        const float H = static_cast<float>(plat::textHeight(_txt));
        // Halves the width as a float and truncates last: a width of 101 at scale 1 and x 200
        // gives 149.5, drawn at 149. dimAdX and dimAdY shift the label inside the picture and are
        // not scaled.
        const float lx = static_cast<float>(static_cast<int>(dim->x - W * _buttonScale * _scale / 2.0f + x +
                                                             static_cast<float>(dimAdX)));
        const float ly = static_cast<float>(static_cast<int>(dim->y - H * _buttonScale * _scale / 2.0f + y +
                                                             static_cast<float>(dimAdY)));
        drawTextLayers(lx, ly, false, false);
        break;
    }
    default:
        break;
    }
}

void TButton::drawAsPowerUp(float, const std::shared_ptr<TRGB>&, float alpha, float fill)
{
    // An empty meter draws nothing. The sums below expect fill to be at most 1, as a larger value
    // would make srcY negative.
    if (fill <= 0 || !_image)
        return;
    const int W = _image->width, H = _image->height;
    const float X = dim->x - static_cast<float>(W / 2);
    // The picture is revealed from the bottom up. With H 80 and fill 0.25, srcY is 60 and 20 rows
    // are shown, starting at dim->y + 20 and ending at dim->y + 40, the bottom edge of the full
    // picture.
    const float Y = dim->y + static_cast<float>(H) * (1.0f - fill) - static_cast<float>(H / 2);
    const float srcY = static_cast<float>(H) * (1.0f - fill);
    const float shown = static_cast<float>(H) * fill;
    // The meter is placed by its top-left corner, whatever the image's handle.
    const float hx = _image->handleX, hy = _image->handleY;
    _image->handleX = 0;
    _image->handleY = 0;

    plat::setScale(1, 1);
    // The glow is drawn four times in light blending so that it adds up to a stronger shine, and
    // starts one pixel higher so it rims the top of the filled part.
    plat::setBlend(plat::Blend::Light);
    plat::setAlpha(alpha);
    plat::setColor(255, 255, 0);
    if (_image->cells > 3)   // a glow only where the strip has its fourth cell
        for (int i = 0; i < 4; i++)
            plat::drawSubImageRect(_image, X, Y - 1, static_cast<float>(W), shown + 1, 0, srcY,
                                   static_cast<float>(W - 1), shown + 1, 3);
    // Blending is global state, so it has to be switched back before the normal picture and
    // whatever is drawn next.
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(alpha);
    plat::setColor(255, 255, 255);
    plat::drawSubImageRect(_image, X, Y, static_cast<float>(W), shown, 0, srcY, static_cast<float>(W),
                           shown, 0);

    // The image object may be shared with other widgets, and CountDims reads the handle too, so
    // the saved values must go back.
    _image->handleX = hx;
    _image->handleY = hy;
}

// ----------------------------------------------------------------- hit box

void TButton::CountDims()
{
    // Must run again after a change of position, text, font or image, because the edges are stored
    // and not derived on use. Text is measured at scale 1, so the box does not grow with the hover
    // effect.
    if (_typ == BUTTON_TEXT) {
        plat::setFont(_font);
        plat::setScale(1, 1);
        dim->w = static_cast<float>(plat::textWidth(_txt));
        dim->h = static_cast<float>(plat::textHeight(_txt));
        dim->x1 = dim->x - dim->w / 2;
        dim->y1 = dim->y - dim->h / 2;
        dim->x2 = dim->x + dim->w / 2;
        dim->y2 = dim->y + dim->h / 2;
        return;
    }
    if (_typ == BUTTON_TEXT_SPEC1) {   // its box comes from the letters
        countDims2();
        return;
    }
    // No image means a box without an area, at the button's position.
    if (!_image) {
        dim->x1 = dim->x2 = dim->x;
        dim->y1 = dim->y2 = dim->y;
        return;
    }
    // Subtracting the handle matches where the image is drawn: a 100-wide picture with handle 50
    // at x 200 spans 150..250, while handle 0 would give 200..300.
    dim->x1 = dim->x - _image->handleX;
    dim->y1 = dim->y - _image->handleY;
    dim->x2 = dim->x1 + static_cast<float>(_image->width);
    dim->y2 = dim->y1 + static_cast<float>(_image->height);
}

void TButton::countDims2()
{
    // Measures letter by letter because drawMyTextSpec places them that way; the width of the
    // whole string would lack the gaps.
    plat::setFont(_font);
    plat::setScale(1, 1);
    const size_t n = plat::text::len(_txt);
    int w = 0;
    for (size_t i = 0; i < n; i++)
        w += plat::textWidth(plat::text::substr(_txt, i, 1)) + 3;
    dim->w = static_cast<float>(w);
    dim->h = static_cast<float>(static_cast<int>(_textHeight));
    dim->x1 = dim->x - dim->w / 2;
    dim->x2 = dim->x + dim->w / 2;
    // The box lies above dim->y because draw lifts the text by half its height and drawMyTextSpec
    // by another half. With height 20 at y 100, letters have their centre at 90 and fill 80..100.
    dim->y1 = dim->y - dim->h;
    dim->y2 = dim->y;
}

// ------------------------------------------------------------ schema (anim)

void TButton::setDeltaTime(int time, int index)
{
    // An index outside the table is ignored. The frame now on screen keeps its deadline; the new
    // time counts from the next one.
    if (index >= 0 && index < TAnimData::kAnims)
        _animData->frameDelta[index] = time;
}

void TButton::interpretujSchemat(const std::string& schema, int dir)
{
    _dir = dir;
    const auto tokens = usunPuste(rozbijTekst(schema, " ", "[", "]"));
    // The flags record which optional animations the schema has, and sprawdzAnimacje switches only
    // to those.
    _activeFlag = _overFlag = _unactiveFlag = 0;
    bool haveNormal = false;
    int current = -1;
    TAnimData& d = *_animData;
    for (const auto& token : tokens) {
        // A whole number is a frame of the animation named last; any other token names one.
        // NORMAL, 1, 2, OVER, 3 gives NORMAL the frames 1 and 2, and OVER the frame 3. Frames
        // beyond kSteps are dropped.
        if (jestCalkowita(token)) {
            // Frame numbers before any name belong to no animation.
            if (current < 0 || d.frames[current] >= TAnimData::kSteps)
                continue;
            d.frameN[current][d.frames[current]] = plat::text::toInt(token);
            d.frames[current]++;
            d.maxFrames[current]++;
            continue;
        }
        const std::string t = trimBlank(token);
        // A frame lasts 500 timer units unless the name carries exactly one part in round
        // brackets, which is then taken as the time and cut from the name.
        int time = 500;
        std::string name = t;
        const auto parts = wyciagnijZnaczniki(t, "(", ")", 1);
        if (parts.size() == 1) {
            time = plat::text::toInt(trimBlank(parts[0]));
            name = trimBlank(usunZnaczniki(t, "(", ")", 1));
        }
        const int a = d.dodajNazwe(name);
        current = a;
        d.frameDelta[a] = time;
        const std::string up = plat::text::upper(name);
        if (up == "ACTIVE") {
            _activeFlag = 1;
            _animActive = a;
        } else if (up == "OVER") {
            _overFlag = 1;
            _animOver = a;
        } else if (up == "UNACTIVE") {
            _unactiveFlag = 1;
            _animUnActive = a;
        } else if (up == "NORMAL") {
            _animNormal = a;
            haveNormal = true;
        }
    }
    if (!haveNormal)
        errorMsg("Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:" + schema);
    // animButton cuts the strip into this many cells, so the schema has to be read before the
    // image is loaded.
    frames = d.liczbaKlatek();
    playAnim("NORMAL");
}

void TButton::playAnim(const std::string& name)
{
    // Always restarts from the first frame, even if the same animation is already playing, and
    // clears _wykonano so that the end of the previous pass is not taken for the end of this one.
    aktAnim = _animData->getAnimByName(name);
    aktFrame = 0;
    _wykonano = 0;
    _animData->animTime = static_cast<int>(appTimer() + static_cast<float>(_animData->frameDelta[aktAnim]));
}

void TButton::animUpdate()
{
    TAnimData& d = *_animData;
    const float now = appTimer();
    if (now < static_cast<float>(d.animTime))
        return;
    // The next deadline counts from now, not from the missed one, so a long pause delays the
    // animation by one frame instead of making it race to catch up.
    d.animTime = static_cast<int>(now + static_cast<float>(d.frameDelta[aktAnim]));
    aktFrame++;
    // With 3 frames the index runs 0, 1, 2; the step to 3 wraps to 0 and marks the pass as done.
    // The mark stays until playAnim clears it.
    if (aktFrame > d.maxFrames[aktAnim] - 1) {
        aktFrame = 0;
        _wykonano = 1;
    }
}

void TButton::sprawdzAnimacje()
{
    // A press animation plays to its end before hover decides what follows. Being disabled cuts it
    // short if the schema has UNACTIVE.
    if (aktAnim == _animActive) {
        if (_wykonano && _over == 0)
            playAnim("NORMAL");
        if (_wykonano && _over != 0 && _overFlag == 1)
            playAnim("OVER");
        if (_a == 0 && _unactiveFlag == 1)
            playAnim("UNACTIVE");
    } else if (aktAnim == _animOver) {
        // These checks do not exclude each other and the last match wins: disabled beats pressed,
        // and pressed beats leaving.
        if (_over == 0)
            playAnim("NORMAL");
        if (shownPressed() && _activeFlag == 1)
            playAnim("ACTIVE");
        if (_a == 0 && _unactiveFlag == 1)
            playAnim("UNACTIVE");
    } else if (aktAnim == _animNormal) {
        // Here hover comes after the press, so a button both hovered and pressed goes to OVER
        // first when that exists; the next update, now in the OVER branch, moves it on to ACTIVE.
        if (shownPressed() && _activeFlag == 1)
            playAnim("ACTIVE");
        if (_over != 0 && _overFlag == 1)
            playAnim("OVER");
        if (_a == 0 && _unactiveFlag == 1)
            playAnim("UNACTIVE");
    } else if (aktAnim == _animUnActive) {
        // An enabled button leaves UNACTIVE only at the end of a pass; a disabled one repeats it.
        if (_wykonano) {
            if (_a == 0)
                playAnim("UNACTIVE");
            else
                playAnim("NORMAL");
        }
    } else {
        // Any other animation plays once and returns to NORMAL, unless the button is disabled and
        // has UNACTIVE.
        if (_wykonano)
            playAnim("NORMAL");
        if (_a == 0 && _unactiveFlag == 1)
            playAnim("UNACTIVE");
    }
}

// --------------------------------------------------------------- factories

TButtonRef button(const std::string& name, const std::string& gfx, int x, int y, int visible, int active)
{
    auto b = makeButton(name, x, y, visible, active, BUTTON_SIMPLE);
    takeImage(*b, loadCentred(gfx));
    return b;
}

TButtonRef button(const std::string& name, const plat::ImageRef& gfx, int x, int y, int visible,
                  int active)
{
    // Uses the caller's image with whatever handle it has, so the position is the picture's centre
    // only if the handle was centred beforehand.
    auto b = makeButton(name, x, y, visible, active, BUTTON_SIMPLE);
    takeImage(*b, gfx);
    return b;
}

TButtonRef animButton(const std::string& name, const std::string& gfx, int x, int y,
                      const std::string& schema, int dir, int visible, int active)
{
    auto b = makeButton(name, x, y, visible, active, BUTTON_ANIM);
    if (schema.empty())
        errorMsg("Nieprawidlowy schemat :" + schema);
    b->interpretujSchemat(schema, dir);
    loadStrip(*b, gfx, b->frames, dir);
    return b;
}

TButtonRef blendButton(const std::string& name, const std::string& gfx, int x, int y, int dir,
                       int visible, int active)
{
    auto b = makeButton(name, x, y, visible, active, BUTTON_BLEND);
    loadStrip(*b, gfx, 2, dir);
    // The constructor leaves this at 1, which would show the hover cell on a button nobody has
    // touched.
    b->_buttonAlpha = 0;
    return b;
}

TButtonRef fStepButton(const std::string& name, const std::string& gfx, int x, int y, int dir,
                       int visible, int active)
{
    auto b = makeButton(name, x, y, visible, active, BUTTON_FSTEP);
    loadStrip(*b, gfx, 4, dir);
    b->_buttonAlpha = 0;
    return b;
}

TButtonRef fStepBlendButton(const std::string& name, const std::string& gfx, int x, int y, int dir,
                            int visible, int active)
{
    auto b = makeButton(name, x, y, visible, active, BUTTON_FSTEP_BLEND);
    loadStrip(*b, gfx, 4, dir);
    b->_buttonAlpha = 0;
    // Starts with both layers on cell 0 and the fade finished. A button created disabled still
    // fades from cell 0 to 3 during its first updates.
    b->_oldAlpha = 1.0f;
    b->_newAlpha = 1.0f;
    b->_old4StepB = 0;
    b->_new4StepB = 0;
    return b;
}

TButtonRef textButton(const std::string& name, const std::string& txt, const plat::FontRef& font, int x,
                      int y, const std::shared_ptr<TRGB>& rgb, const std::shared_ptr<TRGB>& outline,
                      int visible, int active, float overAdX, float overAdY)
{
    auto b = makeButton(name, x, y, visible, active, BUTTON_TEXT);
    // The colour object is shared with the caller, not copied, so later changes to it show on the
    // button. Null becomes white here, while a null outline stays null and means none.
    b->rgb = rgb ? rgb : createRGB(255, 255, 255);
    b->outLine = outline;
    b->_font = font;
    b->_txt = txt;
    b->_overAdX = overAdX;
    b->_overAdY = overAdY;
    // Comes last because the box is measured from the text and font set above.
    b->CountDims();
    return b;
}

TButtonRef specTextButton1(const std::string& name, const std::string& txt, const plat::FontRef& font,
                           int x, int y, const std::shared_ptr<TRGB>& rgb,
                           const std::shared_ptr<TRGB>& outline, int visible, int active)
{
    auto b = makeButton(name, x, y, visible, active, BUTTON_TEXT_SPEC1);
    b->rgb = rgb ? rgb : createRGB(255, 255, 255);
    b->outLine = outline;
    b->_font = font;
    b->_txt = txt;
    b->_chrN = 0;
    plat::setScale(1, 1);
    plat::setFont(font);
    b->_textWidth = static_cast<float>(plat::textWidth("O"));
    // Letter height is taken from "O" at scale 1 and is needed by countDims2 below, so it must be
    // measured first.
    b->_textHeight = static_cast<float>(plat::textHeight("O"));
    // The table starts as zeros, and draw may come before the first update, so without this the
    // letters would have no size.
    for (float& s : b->_textScale)
        s = 1.0f;
    b->countDims2();
    return b;
}

TButtonRef specTextButton2(const std::string& name, const plat::ImageRef& gfx, const std::string& txt,
                           const plat::FontRef& font, int x, int y, const std::shared_ptr<TRGB>& rgb,
                           const std::shared_ptr<TRGB>& outline, int visible, int active,
                           float addDimX, float addDimY)
{
    auto b = makeButton(name, x, y, visible, active, BUTTON_TEXT_SPEC2);
    b->_pomRememberX = x;
    b->_pomRememberY = y;
    // Null is kept here, not turned into white, and makes drawTextLayers leave out the front text.
    b->rgb = rgb;
    b->outLine = outline;
    // The box follows the picture alone, so the text may be longer than the area that reacts.
    takeImage(*b, gfx);
    b->_font = font;
    b->_txt = txt;
    b->dimAdX = static_cast<int>(addDimX);
    b->dimAdY = static_cast<int>(addDimY);
    return b;
}

TButtonRef specTextButton2(const std::string& name, const std::string& gfx, const std::string& txt,
                           const plat::FontRef& font, int x, int y, const std::shared_ptr<TRGB>& rgb,
                           const std::shared_ptr<TRGB>& outline, int visible, int active,
                           float addDimX, float addDimY)
{
    return specTextButton2(name, loadCentred(gfx), txt, font, x, y, rgb, outline, visible, active,
                           addDimX, addDimY);
}

// ---------------------------------------------------------- BUTTON blocks

TButtonRef TButton::CreateFromList(const std::string& name, const TEntryList& entries, TGui* gui)
{
    // Collects all entries into locals first, as the order of keys is free and the type may come
    // last. A repeated key overrides the earlier one, unknown keys are ignored, and missing ones
    // keep these defaults.
    std::string typ = "SIMPLE_BUTTON";
    int x = 0, y = 0, visible = 1, active = 1, dir = 0;
    std::string gfx, schema, txt;
    plat::FontRef font;
    std::shared_ptr<TRGB> colour = createRGB(255, 255, 255);
    std::shared_ptr<TRGB> outline = createRGB(255, 255, 255);
    int overX = 0, overY = 0, addX = 0, addY = 0;

    for (const auto& e : entries) {
        if (!e)
            continue;
        // Keys match in any letter case, but the type name, H and NONE are compared exactly.
        const std::string key = plat::text::upper(e->_typ);
        const std::string& v = e->_value;
        if (key == "TYP") {
            typ = v;
        } else if (key == "POSITION") {
            auto n = layoutNumbers(v, 2);
            x = n[0];
            y = n[1];
        } else if (key == "VISIBLE") {
            visible = plat::text::upper(v) == "TRUE" ? 1 : 0;
        } else if (key == "ACTIVE") {
            active = plat::text::upper(v) == "TRUE" ? 1 : 0;
        } else if (key == "GFX") {
            gfx = v;
        } else if (key == "SCHEMAT") {
            schema = v;
        } else if (key == "DIR") {
            dir = v == "H" ? 0 : 1;
        } else if (key == "TXT") {
            txt = TText::isReference(v) ? TText::odczytajTekst(v) : v;
        } else if (key == "FONT") {
            font = lookupLayoutFont(v, gui, font, v);
        } else if (key == "RGB") {
            auto n = layoutNumbers(v, 3);
            // A first number of -1 gives a null colour. Only TEXT_SPEC_BUTTON2 then loses its
            // front text; the other two text kinds turn null into white.
            colour = n[0] == -1 ? nullptr : createRGB(n[0], n[1], n[2]);
        } else if (key == "OUTLINE") {
            const auto words = rozbijTekst(usunCytat(v), " ");
            // Text gets a white outline by default, so a block must say NONE to be rid of it.
            if (!words.empty() && words[0] == "NONE") {
                outline = nullptr;
            } else {
                auto n = layoutNumbers(v, 3);
                outline = createRGB(n[0], n[1], n[2]);
            }
        } else if (key == "OVERAD") {
            auto n = layoutNumbers(v, 2);
            overX = n[0];
            overY = n[1];
        } else if (key == "ADDDIM") {
            auto n = layoutNumbers(v, 2);
            addX = n[0];
            addY = n[1];
        }
    }

    if (typ == "ANIM_BUTTON")
        return animButton(name, gfx, x, y, schema, dir, visible, active);
    if (typ == "SIMPLE_BUTTON")
        return button(name, gfx, x, y, visible, active);
    // Both four-state types pass 0 and so expect cells side by side, whatever DIR says.
    if (typ == "FSTEP_BUTTON")
        return fStepButton(name, gfx, x, y, 0, visible, active);
    if (typ == "FSTEP_BLEND_BUTTON")
        return fStepBlendButton(name, gfx, x, y, 0, visible, active);
    if (typ == "TEXT_BUTTON")
        return textButton(name, txt, font, x, y, colour, outline, visible, active,
                          static_cast<float>(overX), static_cast<float>(overY));
    if (typ == "TEXT_SPEC_BUTTON2")
        return specTextButton2(name, gfx, txt, font, x, y, colour, outline, visible, active,
                               static_cast<float>(addX), static_cast<float>(addY));
    if (typ == "TEXT_SPEC_BUTTON1")
        return specTextButton1(name, txt, font, x, y, colour, outline, visible, active);
    if (typ == "BLEND_BUTTON")
        return blendButton(name, gfx, x, y, dir, visible, active);
    // The caller gets null for an unknown type and must be ready for it.
    errorMsg("Unknown button type : '" + typ + "' !");
    return nullptr;
}
