// Counters of the GL backend, for tests and benchmarks. They read zero while
// the headless backend is in use.
#pragma once

namespace plat::gl {

struct FrameStats {
    int drawCalls = 0;        // glDrawArrays calls
    int vertices = 0;         // vertices submitted
    int textureUploads = 0;   // whole-texture uploads (first use, changed pixels, new context)
    int skipped = 0;          // 1: the frame repeated the one shown and was neither drawn nor shown
    int underlaid = 0;        // draws at the frame's start copied in from the last frames, not drawn
    int damageRects = 0;      // drawn only in these areas where it differs from the last, the rest copied
    long damagePixels = 0;    // pixels of those areas
    int texturesLetGo = 0;    // pictures' textures and page slots given back as a new screen settled
    int pagesPacked = 0;      // pages mostly given back, packed anew onto smaller ones
    int clockWaits = 0;       // 1: flip held the frame back until its time on the clock came
};
// Frames shown (buffer swaps) since the program started.
long framesShown();

// The frame finished by the last flip().
FrameStats lastFrameStats();
int drawCallsLastFrame();
// What the frame in progress has submitted so far (pending draws not counted
// until something flushes them: flip, grab, cls or a state change).
FrameStats currentFrameStats();

// Frames a new screen draws (plat::screenBegins) before the textures of
// pictures only the screens before it drew are let go.
constexpr int kScreenSettleFrames = 30;

// Small filtered pictures share atlas pages (on by default); tests switch it
// off to draw the same pictures from textures of their own. Pictures already
// uploaded keep where they are.
void setAtlasEnabled(bool on);

// Pictures are drawn over their inked part only (on by default); tests switch
// it off to compare with the plain draw.
void setInkTrimEnabled(bool on);
// Frames repeating the one shown are not drawn again (on by default);
// benchmarks switch it off to measure the plain path.
void setFrameSkipEnabled(bool on);
// The draws a frame starts with, when the last frame started with them too,
// are drawn once aside and copied in while they repeat (on by default).
void setUnderlayEnabled(bool on);
// A frame differing from the one shown in small areas is drawn there only,
// the rest copied from the frame shown (on by default).
void setDamageEnabled(bool on);
// A large picture with clear parts inside is drawn as pieces over its ink
// (on by default; with the ink trim).
void setInkPiecesEnabled(bool on);
// What opaque pictures drawn later in a frame hide is not drawn (on by default).
void setHiddenCutEnabled(bool on);

// Message boxes block until a person answers; test runs under Xvfb switch them
// off (text still goes to standard error, confirm answers false).
void setDialogsEnabled(bool enabled);

}  // namespace plat::gl
