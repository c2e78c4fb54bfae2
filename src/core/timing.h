// Frame timing: every speed is per reference frame (1/60 s) and multiplied by
// `delta`, the length of the last frame in reference frames. A frame counts
// at most a tenth of a second (delta 6), on `delta` and on the game clock
// (plat::millisecs) alike: below 10 frames a second the motions and the
// timers they wait on (delays, lives, the level's seconds) slow together, so
// a slow computer plays the same game, and a stall of seconds is one frame
// of a tenth. Every motion and countdown stops on its end where a step
// passes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TDeltaTime {
public:
    int OldTime = 0;
    int ElapsedTime = 0;
    float dFps = 0;
    float dDelta = 0;
    int CurrFps = 0;
    int FPSCounter = 0;
    int CurrTime = 0;
    int CheckTime = 0;
    int64_t ReadAt = 0;   // the real clock at the last Update, unwrapped

    TDeltaTime();
    TDeltaTime(const TDeltaTime& o);
    TDeltaTime& operator=(const TDeltaTime& o) = default;
    ~TDeltaTime();

    // Every live meter; constructors add, Destroy (and destruction) remove.
    static std::vector<TDeltaTime*>& DeltaTList();

    void Destroy();
    static std::shared_ptr<TDeltaTime> Create(float fps);
    void Update();
    int FPS() const;
    float CurrDelta() const;   // of the last frame, a tenth of a second at most
    void SetFPS(float fps);
};

// The program's meter; already SetFPS(60) at start-up.
extern TDeltaTime deltaTime;
extern float delta;

// deltaTime.Update(), delta = CurrDelta(), then polls system events.
void deltaUpdate();

// A value easing toward a target at vSpeed per reference frame, optionally
// bouncing between 0 and 1; perSin/perCos are sin/cos of the value in degrees.
class TZMCounter {
public:
    float v = 0;
    float dv = 0;
    float vSpeed = 0.05f;
    int switch_ = 0;   // bounce mode ("switch" is a C++ keyword)
    float perSin = 0;
    float sinValue = 90;
    float perCos = 0;
    float cosValue = 90;

    void update();
    void setValue(float x);        // target
    void setStartValue(float x);   // jump
    void setSpeed(float x);        // |x|
};
using TZMCounterRef = std::shared_ptr<TZMCounter>;

TZMCounterRef createZMCounter(float startValue, float target, int switchMode);
