#include "gui/live.h"

#include "platform/platform.h"

#include <algorithm>

void TShownRun::note(bool live)
{
    const uint64_t onScreen = plat::frameCount() + 1;
    if (!live) {
        // Drawn again before the flip, not live now: that frame never showed live.
        if (_to == onScreen) {
            if (_from == onScreen)
                clear();
            else
                --_to;
        }
        return;
    }
    if (_to + 1 < onScreen || _to > onScreen)
        _from = onScreen;   // a run of its own: it was not live on the frame before
    _to = onScreen;
}

bool TShownRun::now() const { return on(plat::frameCount()); }

bool TShownRun::keyHit(int k) const
{
    // Hits left over from frames it did not read were made then, not now:
    // only this update's events tell what was made while it was live. The
    // count goes either way, so that no later reader takes a stale hit.
    plat::keyHit(k);
    return keyMade(k).has_value();
}

std::optional<TInputEvent> TShownRun::keyMade(int k) const
{
    for (const TInputEvent& e : mouse.events)
        if (e.key(k) && made(e))
            return e;
    return std::nullopt;
}

TLiveInput::TLiveInput(TShownRun& run, const TShownRun* also, TMouse& m)
    : _m(m), _all(m.events), _leftPressed(m.leftPressed), _rightPressed(m.rightPressed),
      _leftHolded(m.leftHolded), _rightHolded(m.rightHolded)
{
    auto live = [&](const TInputEvent& e) { return run.made(e) && (!also || also->made(e)); };
    int pressed[4] = {0, 0, 0, 0}, dropped[4] = {0, 0, 0, 0};
    _kept.resize(_all.size());
    m.events.clear();
    for (size_t i = 0; i < _all.size(); ++i) {
        const TInputEvent& e = _all[i];
        const int b = e.code >= 1 && e.code <= 3 ? e.code : 0;
        bool keep = true;
        if (e.kind == plat::InputEvent::Press && b) {
            keep = live(e);
            run._heldOff[b] = !keep;
            ++pressed[b];
            dropped[b] += keep ? 0 : 1;
        } else if (e.kind == plat::InputEvent::Release && b) {
            // A release ends what its press began: it goes where the press went.
            keep = !run._heldOff[b];
            run._heldOff[b] = false;
        } else if (e.kind == plat::InputEvent::Key) {
            keep = live(e);
        }
        _kept[i] = keep;
        if (keep)
            m.events.push_back(e);
    }
    // A press set on the mouse by hand, with no event behind it, is made now.
    const bool liveNow = run.now() && (!also || also->now());
    if (!pressed[1] && m.leftPressed > 0 && !liveNow)
        dropped[1] = m.leftPressed;
    if (!pressed[2] && m.rightPressed > 0 && !liveNow)
        dropped[2] = m.rightPressed;
    m.leftPressed = std::max(0, m.leftPressed - dropped[1]);
    m.rightPressed = std::max(0, m.rightPressed - dropped[2]);
    for (int b = 1; b <= 3; ++b)
        if (!pressed[b] && !plat::mouseDownAsTaken(b))
            run._heldOff[b] = false;
    if (run._heldOff[1])
        m.leftHolded = 0;
    if (run._heldOff[2])
        m.rightHolded = 0;
    _shownLeft = m.leftPressed;
    _shownRight = m.rightPressed;
}

TLiveInput::~TLiveInput()
{
    std::vector<TInputEvent> now;
    size_t j = 0;
    for (size_t i = 0; i < _all.size(); ++i) {
        if (!_kept[i]) {
            now.push_back(_all[i]);
        } else if (j < _m.events.size() && sameEvent(_m.events[j], _all[i])) {
            now.push_back(_all[i]);
            ++j;
        }
    }
    _m.events = std::move(now);
    _m.leftPressed = std::max(0, _m.leftPressed + _leftPressed - _shownLeft);
    _m.rightPressed = std::max(0, _m.rightPressed + _rightPressed - _shownRight);
    if (_m.leftHolded == 0 && _leftHolded != 0 && plat::mouseDownAsTaken(1))
        _m.leftHolded = _leftHolded;
    if (_m.rightHolded == 0 && _rightHolded != 0 && plat::mouseDownAsTaken(2))
        _m.rightHolded = _rightHolded;
}
