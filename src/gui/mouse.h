// The mouse as every screen sees it during one frame, and the program's own
// cursor images.
#pragma once

#include "core/dim.h"
#include "platform/platform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TCursor {
public:
    std::string _id;
    plat::ImageRef _img;   // handle = hotspot
    int _time = 0;         // clock (ms) from which the next frame is due
    int _timeDelta = 0;    // ms per frame; 0 = not animated
    int _frame = 0;
    int _maxFrames = 0;    // frame count - 1
    int _hx = 0;
    int _hy = 0;

    virtual ~TCursor() = default;
    virtual void draw(int x, int y);
    virtual int update();
};

// A press or release of a mouse button (1 left, 2 right, 3 middle), a key
// going down, or a move of the pointer, where it was made in the units of
// TMouse's x and y, with the frame on screen then (plat::frameCount()) and
// the time (plat::realMillisecs()).
struct TInputEvent {
    plat::InputEvent::Kind kind;
    int code, x, y;
    uint64_t shown;
    bool doubled = false;   // a press: the second of a double click (plat::InputEvent)
    int64_t ms = 0;         // when it was made (plat::InputEvent): a hold is timed by it
    bool press(int button) const { return kind == plat::InputEvent::Press && code == button; }
    bool release(int button) const { return kind == plat::InputEvent::Release && code == button; }
    bool key(int k) const { return kind == plat::InputEvent::Key && code == k; }
    bool move() const { return kind == plat::InputEvent::Move; }
};

// The same event: made as, where and on the frame the other was.
bool sameEvent(const TInputEvent& a, const TInputEvent& b);

class TMouse {
public:
    std::vector<std::shared_ptr<TCursor>> listaKursorow;
    int x = 0, y = 0;
    int px = 0, py = 0;
    int vx = 0, vy = 0;
    int leftPressed = 0;
    int rightPressed = 0;
    int leftHolded = 0;
    int rightHolded = 0;
    int middleHit = 0;
    int middleHold = 0;
    int lHoldTime = 0;
    int rHoldTime = 0;
    int _lastLHolded = 0;
    int _lastRHolded = 0;
    int _v = 1;
    std::shared_ptr<TCursor> cur;
    int _leftHolded = 0;
    int _leftHoldedTime = 0;
    plat::ImageRef point;
    // Where this update's left press was made (a hand may press, move and
    // let go between two frames); x, y when there was none.
    int leftPressX = 0, leftPressY = 0;
    // This update's moves, presses, releases and keys, oldest first (the
    // platform hands at most one change of each button or key a frame): each
    // acts in its order, where it was made, on the frame shown then.
    std::vector<TInputEvent> events;

    // The mouse created last; the widgets reach it through _mysz().
    static TMouse* _m;

    TMouse();
    TMouse(const TMouse& other);
    TMouse& operator=(const TMouse& other);
    virtual ~TMouse();

    virtual int updateSpec();
    virtual int update();
    virtual int draw();
    virtual int show();
    virtual int hide();
    // Takes the platform's events since the last update into `events`.
    void takeEvents();
    virtual int inRect(int rx, int ry, int w, int h) const;
    virtual int inDim(const TDim& d) const;
    virtual int loadCursor(const std::string& id, const std::string& path, int hotX, int hotY,
                           int frames, int delay);
    virtual int loadCursor(const std::string& id, const plat::ImageRef& img, int hotX, int hotY,
                           int frames, int delay);
    virtual int setCursor(const std::string& id);
    // Drops the platform's presses and releases (plat::flushMouse) and what
    // this update took of them.
    virtual int clear();
    // Forgets what this update took of the buttons; those made since still come.
    void forgetTaken();
    // This update's presses, releases and keys are not for the screen that
    // took them (it has its answer and is leaving): the next update takes
    // them again, first, for the screen that reads it.
    void handOn();
    // A box has its answer, `answer` of this update's events (none: not
    // among them), and goes back to the screen beneath: what follows it in
    // the order made, here and taken by the platform since, is handed on as
    // handOn does, counting as made on frame `shownAtLeast` at the earliest
    // (the first to show that screen uncovered). The second press of the
    // double click that answered is dropped with its release. True when a
    // press followed the answer.
    bool handOnAfter(const std::optional<TInputEvent>& answer, uint64_t shownAtLeast);

private:
    // The platform's events taken since, in the mouse's units.
    void takePlatform(std::vector<TInputEvent>& into) const;
    std::vector<TInputEvent> handedOn;
};

// A left click on an area as desktop toolkits take it: a press made on the
// area arms it, its release over the area clicks. Fed each update's events in
// their order, each where it was made.
class TPressRelease {
public:
    // True when this update clicks the area; `inside` tells whether a point
    // in the mouse's units lies on the area, `shownOn` (when given) whether
    // the area was on screen while frame n was (plat::frameCount()): a press
    // or release made while it was not is not on it.
    bool update(const TMouse& m, const std::function<bool(int, int)>& inside,
                const std::function<bool(uint64_t)>& shownOn = nullptr);
    // The area left the screen: what was armed is dropped.
    void reset();
    bool armed() const { return _armed; }
    // True when this update's presses took in one on the area (shown as
    // pressed, though only its release clicks).
    bool pressed() const { return _pressed; }
    // The release this update clicked on (none for a press set by hand).
    const std::optional<TInputEvent>& clickedBy() const { return _clickedBy; }

private:
    std::optional<TInputEvent> _clickedBy;
    bool _armed = false;
    bool _pressed = false;
    bool _seen = false;
    uint64_t _frame = 0;    // plat::frameCount() at the last update
};

// The program's one mouse.
extern TMouse mouse;

TMouse* _mysz();
