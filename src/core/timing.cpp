/*
 * Turns the real clock into the frame length that movement is scaled by. Each deltaUpdate reads
 * the clock into the shared meter, passes that same reading to the game clock and stores the
 * capped result in the global delta. Counters read delta when they step, so it has to be refreshed
 * before them.
 */
#include "core/timing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/platform.h"

TDeltaTime::TDeltaTime() { DeltaTList().push_back(this); }

// A copy is a meter at its own address and must register itself; a generated copy constructor
// would leave it out of the list.
TDeltaTime::TDeltaTime(const TDeltaTime& o)
    : OldTime(o.OldTime), ElapsedTime(o.ElapsedTime), dFps(o.dFps), dDelta(o.dDelta),
      CurrFps(o.CurrFps), FPSCounter(o.FPSCounter), CurrTime(o.CurrTime), CheckTime(o.CheckTime),
      ReadAt(o.ReadAt) {
    DeltaTList().push_back(this);
}

TDeltaTime::~TDeltaTime() { Destroy(); }

// Built on first use, so a global meter can register during start-up in any initialisation order,
// and the list outlives it.
std::vector<TDeltaTime*>& TDeltaTime::DeltaTList() {
    static std::vector<TDeltaTime*> list;
    return list;
}

void TDeltaTime::Destroy() {
    auto& list = DeltaTList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::shared_ptr<TDeltaTime> TDeltaTime::Create(float fps) {
    auto t = std::make_shared<TDeltaTime>();
    t->dFps = fps;
    t->dDelta = 1000.0f / fps;
    return t;
}

void TDeltaTime::Update() {
    // Clock values and their difference wrap like 32-bit integers.
    ReadAt = plat::realMillisecs();
    CurrTime = int32_t(uint32_t(ReadAt));
    // Unsigned subtraction keeps the difference right across the wrap: from 2147483647 to
    // -2147483648 is 1 ms.
    ElapsedTime = int32_t(uint32_t(CurrTime) - uint32_t(OldTime));
    OldTime = CurrTime;
    if (CurrTime > CheckTime) {
        CheckTime = int32_t(uint32_t(CurrTime) + 1000u);
        CurrFps = FPSCounter;
        FPSCounter = 0;
    } else {
        ++FPSCounter;
    }
}

int TDeltaTime::FPS() const { return CurrFps; }

float TDeltaTime::CurrDelta() const {
    // At 60 fps dDelta is about 16.67, so a 25 ms frame gives 1.5.
    const int ms = std::min<int>(ElapsedTime, int(plat::kLongestFrameMs));
    return float(double(ms) / double(dDelta));
}

void TDeltaTime::SetFPS(float fps) {
    dFps = fps;
    dDelta = 1000.0f / dFps;
}

TDeltaTime deltaTime;
float delta = 0;

namespace {
// The program's meter runs at the 60 fps reference rate from the start.
const bool deltaTimeReady = (deltaTime.SetFPS(60), true);
}  // namespace

void deltaUpdate() {
    deltaTime.Update();
    plat::clockFrame(deltaTime.ReadAt);
    delta = deltaTime.CurrDelta();
    plat::pollSystem();
}

// ---------------------------------------------------------------- TZMCounter

void TZMCounter::update() {
    // Each step is formed in double and stored as float; the clamps make v
    // land exactly on dv, which the bounce relies on.
    if (v < dv) {
        v = float(double(v) + double(vSpeed) * double(delta));
        if (v > dv) v = dv;
    }
    if (v > dv) {
        v = float(double(v) - double(vSpeed) * double(delta));
        if (v < dv) v = dv;
    }
    // Any target other than 0 becomes 0 on arrival: a first target of 0.5 is visited once, then
    // the ends are 0 and 1.
    if (switch_ != 0 && v == dv) dv = (dv == 0) ? 1.0f : 0.0f;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    perSin = float(std::sin(double(sinValue) * double(v) * kRad));
    perCos = float(std::cos(double(cosValue) * double(v) * kRad));
}

void TZMCounter::setValue(float x) { dv = x; }
void TZMCounter::setStartValue(float x) { v = x; }
// Direction comes from comparing v with dv in update; a negative speed would drive v away from its
// target.
void TZMCounter::setSpeed(float x) { vSpeed = std::fabs(x); }

TZMCounterRef createZMCounter(float startValue, float target, int switchMode) {
    auto c = std::make_shared<TZMCounter>();
    c->v = startValue;
    c->dv = target;
    c->switch_ = switchMode;
    return c;
}
