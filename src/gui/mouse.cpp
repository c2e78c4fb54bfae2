/*
 * Turns the platform's mouse state and queued input into one snapshot per update, draws the
 * animated cursor, and recognises clicks on an area. An update reads the hit counts and pointer
 * first, then builds the ordered event list, with events handed on by an earlier screen ahead of
 * new ones. Widgets reach the current mouse through a static pointer, and click tracking replays
 * the event list instead of trusting the final pointer position. A screen that is closing can push
 * unread events back, so that the next update delivers them to whichever screen reads it.
 */
#include "gui/mouse.h"

#include "gui/services.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>

// A null pointer is constant-initialised, so it is in place before the constructor of the global
// mouse runs and stores its own address here.
TMouse* TMouse::_m = nullptr;
TMouse mouse;

TMouse* _mysz() { return TMouse::_m ? TMouse::_m : &mouse; }

// The double-click flag and the time are left out of the comparison.
bool sameEvent(const TInputEvent& a, const TInputEvent& b)
{
    return a.kind == b.kind && a.code == b.code && a.x == b.x && a.y == b.y && a.shown == b.shown;
}

// ------------------------------------------------------------------ TCursor

int TCursor::update()
{
    if (_timeDelta <= 0 || _maxFrames <= 0)
        return 0;
    // The next due time counts from now, not from the missed one, so a late update advances a
    // single frame. With a delay of 50, an update at 1200 for a frame due at 1050 steps once and
    // sets 1250.
    const float now = appTimer();
    if (now < static_cast<float>(_time))
        return 0;
    _time = static_cast<int>(now + static_cast<float>(_timeDelta));
    _frame++;
    // _maxFrames is the last index, not the count: four frames store 3, so the cells run 0, 1, 2,
    // 3 and then 0 again.
    if (_frame > _maxFrames)
        _frame = 0;
    return 1;
}

void TCursor::draw(int x, int y)
{
    // Colour, scale and alpha may still hold what was drawn before, so they are set here first.
    plat::setColor(255, 255, 255);
    plat::setScale(1, 1);
    plat::setAlpha(1);
    if (!_img)
        return;
    int cell = (_frame > 0 && _maxFrames > 0) ? _frame : 0;
    if (cell >= _img->cells)
        cell = 0;
    plat::drawImage(_img, static_cast<float>(x), static_cast<float>(y), cell);
}

// ------------------------------------------------------------------- TMouse

TMouse::TMouse() { _m = this; }

// Copying does not touch _m, so widgets keep reading the mouse they read before.
TMouse::TMouse(const TMouse& other) = default;

// Like the copy constructor, this leaves _m alone. The cursors are shared pointers, so both mice
// then advance the same animation state.
TMouse& TMouse::operator=(const TMouse& other)
{
    if (this == &other)
        return *this;
    listaKursorow = other.listaKursorow;
    x = other.x;
    y = other.y;
    px = other.px;
    py = other.py;
    vx = other.vx;
    vy = other.vy;
    leftPressed = other.leftPressed;
    rightPressed = other.rightPressed;
    leftHolded = other.leftHolded;
    rightHolded = other.rightHolded;
    middleHit = other.middleHit;
    middleHold = other.middleHold;
    lHoldTime = other.lHoldTime;
    rHoldTime = other.rHoldTime;
    _lastLHolded = other._lastLHolded;
    _lastRHolded = other._lastRHolded;
    _v = other._v;
    cur = other.cur;
    _leftHolded = other._leftHolded;
    _leftHoldedTime = other._leftHoldedTime;
    point = other.point;
    events = other.events;
    handedOn = other.handedOn;
    return *this;
}

TMouse::~TMouse()
{
    // A short-lived mouse (tests) hands the widgets back to the global one.
    if (_m == this)
        _m = (this == &mouse) ? nullptr : &mouse;
}

int TMouse::update()
{
    plat::inputFrame();
    leftPressed = plat::mouseHit(1);
    rightPressed = plat::mouseHit(2);
    leftHolded = plat::mouseDown(1) ? 1 : 0;
    rightHolded = plat::mouseDown(2) ? 1 : 0;
    middleHit = plat::mouseHit(3);
    middleHold = plat::mouseDown(3) ? 1 : 0;
    px = x;
    py = y;
    x = static_cast<int>(guiPointerX());
    y = static_cast<int>(guiPointerY());
    // Old position minus new, so the sign is reversed: moving right from 100 to 110 gives -10.
    vx = px - x;
    vy = py - y;
    // Must follow the mouseHit calls, which assign the counts; takeEvents adds the handed-on
    // presses to them.
    takeEvents();
    if (cur)
        cur->update();
    else
        _lastLHolded = leftHolded;
    return 0;
}

void TMouse::takeEvents()
{
    events = std::move(handedOn);
    handedOn.clear();
    // What was handed on counts as this update's, as it was made.
    for (const TInputEvent& e : events) {
        leftPressed += e.press(1) ? 1 : 0;
        rightPressed += e.press(2) ? 1 : 0;
    }
    // Appended after the loop because mouseHit has already counted these presses; looping over
    // them as well would count them twice.
    takePlatform(events);
}

void TMouse::takePlatform(std::vector<TInputEvent>& into) const
{
    // The pointer's units differ from the platform's by an offset only (the
    // letterbox bars): the same for an event as for the pointer now.
    const float dx = guiPointerX() - plat::mouseX(), dy = guiPointerY() - plat::mouseY();
    for (const plat::InputEvent& e : plat::takeInput())
        into.push_back({e.kind, e.code, static_cast<int>(e.x + dx), static_cast<int>(e.y + dy), e.shown, e.doubled, e.ms});
}

bool TPressRelease::update(const TMouse& m, const std::function<bool(int, int)>& inside,
                           const std::function<bool(uint64_t)>& shownOn)
{
    // An update skipped (another screen or a box was up): the presses made
    // then were not made on this area.
    const uint64_t now = plat::frameCount();
    // Updates on frames 10 and 11 are continuous; one on 10 and then on 12 drops the armed press.
    if (!_seen || now > _frame + 1)
        reset();
    _seen = true;
    _frame = now;
    _pressed = false;
    _clickedBy.reset();
    int clicks = 0;
    bool placed = false;
    auto on = [&](int x, int y, uint64_t shown) { return (!shownOn || shownOn(shown)) && inside(x, y); };
    for (const TInputEvent& e : m.events) {
        if (e.press(1)) {
            placed = true;
            // A press off the area disarms it too, so only the latest press decides whether a
            // release can click.
            _armed = on(e.x, e.y, e.shown);
            _pressed = _pressed || _armed;
        } else if (e.release(1)) {
            placed = true;
            // The counter moves only for an armed release on the area, so _clickedBy keeps the
            // first such release. Pressing inside and letting go outside gives no click.
            if (_armed && on(e.x, e.y, e.shown) && clicks++ == 0)
                _clickedBy = e;
            _armed = false;
        }
    }
    // A press set on the mouse by hand, with no event behind it: a press
    // and release in one where the pointer is, unless still held.
    if (!placed && m.leftPressed != 0 && on(m.x, m.y, now)) {
        _pressed = true;
        if (m.leftHolded != 0)
            _armed = true;
        else
            ++clicks;
    }
    // The platform hands at most one release of a button a frame.
    return clicks > 0;
}

void TPressRelease::reset()
{
    _clickedBy.reset();
    _armed = false;
    _pressed = false;
    _seen = false;
}

// Tells a tap from a hold. While the button is down no press is reported; leftHolded turns on
// after more than 100 ms, and a release before 100 ms reports the press. Down at 1000 and up at
// 1060 is a press; still down at 1101 is a hold.
int TMouse::updateSpec()
{
    plat::inputFrame();
    leftPressed = plat::mouseHit(1);
    rightPressed = plat::mouseHit(2);
    leftHolded = plat::mouseDown(1) ? 1 : 0;
    rightHolded = plat::mouseDown(2) ? 1 : 0;

    const int now = static_cast<int>(plat::realMillisecs());   // the hand's own time
    if (leftHolded) {
        leftPressed = 0;
        if (_leftHolded == 0) {
            _leftHolded = 1;
            _leftHoldedTime = now;
        }
        leftHolded = (now - _leftHoldedTime > 100) ? 1 : 0;
    } else if (_leftHolded == 1) {
        leftHolded = 0;
        _leftHolded = 0;
        // If the button went down and up between two updates, _leftHolded was never set, this
        // branch is skipped, and the count from mouseHit stands.
        if (now - _leftHoldedTime < 100)
            leftPressed = 1;
    }

    px = x;
    py = y;
    x = static_cast<int>(guiPointerX());
    y = static_cast<int>(guiPointerY());

    // In full screen the pointer is kept within 0..1023 by 0..767, and the real pointer is moved
    // back as well as x and y. The y step runs second and passes the already corrected x.
    if (guiFullScreen() != 0) {
        if (x < 0) {
            x = 0;
            guiMovePointer(0, static_cast<float>(y));
        } else if (x > 1023) {
            x = 1023;
            guiMovePointer(1023, static_cast<float>(y));
        }
        if (y < 0) {
            y = 0;
            guiMovePointer(static_cast<float>(x), 0);
        } else if (y > 767) {
            y = 767;
            guiMovePointer(static_cast<float>(x), 767);
        }
    }

    // Taken after the clamp, so movement past the edge does not count: from 1020 to a raw 1040
    // gives -3, not -20.
    vx = px - x;
    vy = py - y;
    takeEvents();
    if (cur)
        cur->update();
    return 0;
}

int TMouse::draw()
{
    if (_v == 0 || !cur)
        return 0;
    cur->draw(x, y);
    return 0;
}

int TMouse::show()
{
    _v = 1;
    return 0;
}

int TMouse::hide()
{
    _v = 0;
    return 0;
}

int TMouse::inRect(int rx, int ry, int w, int h) const
{
    // Both edges are inside, so a width of 10 accepts eleven positions.
    return (x >= rx && x <= rx + w && y >= ry && y <= ry + h) ? 1 : 0;
}

int TMouse::inDim(const TDim& d) const
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    return (fx >= d.x && fx <= d.x + d.w && fy >= d.y && fy <= d.y + d.h) ? 1 : 0;
}

int TMouse::loadCursor(const std::string& id, const std::string& path, int hotX, int hotY,
                       int frames, int delay)
{
    auto c = std::make_shared<TCursor>();
    c->_id = id;
    c->_hx = hotX;
    c->_hy = hotY;
    c->_timeDelta = delay;
    // Loaded whole first, because the cell size is worked out from the image's dimensions.
    plat::ImageRef whole = plat::loadImage(path);
    if (!whole) {
        // The cursor still joins the list so setCursor behaves; it draws nothing.
        std::printf("Cursor image not found: %s\n", path.c_str());
        c->_maxFrames = 0;
        c->_frame = 0;
        c->_timeDelta = 0;
    } else if (frames < 2) {
        c->_img = whole;
        c->_maxFrames = 0;
        c->_frame = 0;
        c->_timeDelta = 0;
    } else {
        // Frames lie side by side: a strip 128 wide with 4 frames has cells of 32. A strip
        // narrower than its frame count divides to 0 and is shown whole and still.
        const int cellW = plat::imageWidth(whole) / frames;
        const int cellH = plat::imageHeight(whole);
        if (cellW <= 0) {
            std::printf("Cursor image narrower than its %d frames: %s\n", frames, path.c_str());
            c->_img = whole;
            c->_maxFrames = 0;
            c->_frame = 0;
            c->_timeDelta = 0;
        } else {
            c->_img = plat::loadAnimImage(path, cellW, cellH, 0, frames);
            c->_maxFrames = frames - 1;
            c->_frame = 0;
        }
    }
    listaKursorow.push_back(c);
    cur = c;
    // With the handle on the hotspot, draw can pass the pointer position unchanged.
    if (c->_img)
        plat::setImageHandle(c->_img, static_cast<float>(hotX), static_cast<float>(hotY));
    return 0;
}

// Takes a ready image as one still picture, whatever frames and delay say, and makes it the
// current cursor.
int TMouse::loadCursor(const std::string& id, const plat::ImageRef& img, int hotX, int hotY,
                       int frames, int delay)
{
    auto c = std::make_shared<TCursor>();
    c->_id = id;
    c->_hx = hotX;
    c->_hy = hotY;
    c->_img = img;
    c->_maxFrames = 0;
    c->_frame = 0;
    c->_timeDelta = 0;
    listaKursorow.push_back(c);
    cur = c;
    if (img)
        plat::setImageHandle(img, static_cast<float>(hotX), static_cast<float>(hotY));
    return 0;
}

int TMouse::setCursor(const std::string& id)
{
    // The search does not stop at a match, so among duplicate ids the one loaded last wins. An
    // unknown id keeps the current cursor.
    for (const auto& c : listaKursorow)
        if (plat::text::equalsNoCase(c->_id, id))
            cur = c;
    return 0;
}

int TMouse::clear()
{
    plat::flushMouse();
    handedOn.clear();
    forgetTaken();
    return 0;
}

void TMouse::handOn()
{
    for (const TInputEvent& e : events)
        if (!e.move())
            handedOn.push_back(e);
    // The copying above must come first, since this erases from events. It leaves only keys, which
    // the next step removes, so events ends up empty.
    forgetTaken();
    std::erase_if(events, [](const TInputEvent& e) { return !e.move(); });
}

bool TMouse::handOnAfter(const std::optional<TInputEvent>& answer, uint64_t shownAtLeast)
{
    // What follows the answer: the rest of this update's events, and what
    // the platform has taken since (counted here, not again by its hits).
    std::vector<TInputEvent> after;
    // Without an answer, or when it is not found, from stays at the end and nothing of this update
    // is handed on.
    size_t from = events.size();
    if (answer)
        for (size_t i = 0; i < events.size(); ++i)
            if (sameEvent(events[i], *answer)) {
                from = i + 1;
                break;
            }
    after.assign(events.begin() + static_cast<std::ptrdiff_t>(from), events.end());
    // These presses leave this update's counts because takeEvents adds them again when they are
    // delivered.
    for (const TInputEvent& e : after) {
        leftPressed -= e.press(1) && leftPressed > 0 ? 1 : 0;
        rightPressed -= e.press(2) && rightPressed > 0 ? 1 : 0;
    }
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(from), events.end());
    // Their hits are counted by the update that takes them as handed on.
    plat::mouseHit(1);
    plat::mouseHit(2);
    takePlatform(after);
    bool pressed = false;
    int dropRelease = 0;   // the button whose release ends a dropped press
    for (TInputEvent e : after) {
        // Only the first press after the answer can be the second half of the double click. It
        // still sets the return value, even when it is dropped. After a release that answered, a
        // doubled press, its release and another press hand on only the last.
        if (e.kind == plat::InputEvent::Press && !pressed) {
            pressed = true;
            // The second press of the double click that answered reaches nothing.
            if (e.doubled && answer && answer->kind == plat::InputEvent::Release) {
                dropRelease = e.code;
                continue;
            }
        }
        if (e.kind == plat::InputEvent::Release && e.code == dropRelease) {
            dropRelease = 0;
            continue;
        }
        if (e.move())
            continue;
        // An event made on frame 50 with shownAtLeast 53 is passed on as 53, so a shownOn test for
        // the uncovered screen can accept it.
        e.shown = std::max(e.shown, shownAtLeast);
        handedOn.push_back(e);
    }
    // Still held, it is let go unseen.
    if (dropRelease != 0)
        plat::dropHeldPress(dropRelease);
    return pressed;
}

void TMouse::forgetTaken()
{
    // Keys survive, while moves go along with the presses and releases.
    std::erase_if(events, [](const TInputEvent& e) { return e.kind != plat::InputEvent::Key; });
    leftPressed = 0;
    leftHolded = 0;
    rightPressed = 0;
    rightHolded = 0;
}
