// The underlay: the first draws of a frame, drawn once aside and copied in.
//
// A frame often starts with the draws of the last one (the background, the
// board's floor and frame) and changes only what comes after (the chips).
// Those first draws are drawn once into a buffer of the window's size, and
// while frames keep starting with them the buffer is copied to the screen in
// their place: the same pixels for a copy of one screen.
#include "platform/gl_renderer_internal.h"

#include <algorithm>

namespace plat::gl {
namespace {

// Draws a frame must repeat from the last before its first ones are kept
// aside: fewer cost more to keep than to draw.
constexpr size_t kUnderlayMinDraws = 8;

}  // namespace

bool Renderer::makeOffscreen(Offscreen& o) {
    if (o.fbo && o.w == targetW_ && o.h == targetH_) return true;
    dropOffscreen(o);
    if (targetW_ <= 0 || targetH_ <= 0 || underlayBroken_) return false;
    gl.GenTextures(1, &o.tex);
    gl.BindTexture(GL_TEXTURE_2D, o.tex);
    applied_.tex = ~0u;
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetW_, targetH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.GenFramebuffers(1, &o.fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, o.fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, o.tex, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        dropOffscreen(o);
        underlayBroken_ = true;   // not offered here: draw everything on the screen
        return false;
    }
    o.w = targetW_;
    o.h = targetH_;
    return true;
}

void Renderer::dropOffscreen(Offscreen& o) {
    if (o.fbo && life.alive) gl.DeleteFramebuffers(1, &o.fbo);
    if (o.tex && life.alive) gl.DeleteTextures(1, &o.tex);
    o = Offscreen{};
}

void Renderer::dropUnderlay() {
    dropOffscreen(underlay_);
    under_.clear();
}

void Renderer::drawUnderlay(size_t count) {
    flush();
    gl.BindFramebuffer(GL_FRAMEBUFFER, underlay_.fbo);
    live_ = true;
    runAll(0, count, nullptr);
    flush();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    under_.clear();
    under_.draws.assign(frame_.draws.begin(), frame_.draws.begin() + std::ptrdiff_t(count));
    under_.xy = frame_.xy;
    clean_.active = false;
}

void Renderer::showBuffer(unsigned fbo) {
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    gl.Disable(GL_SCISSOR_TEST);
    applied_.clip = false;
    gl.BlitFramebuffer(0, 0, targetW_, targetH_, 0, 0, targetW_, targetH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    clean_.active = false;
    pending_.active = false;
}

bool Renderer::finishOverUnderlay(size_t repeated) {
    if (!underlayOn || underlayBroken_ || live_) return false;
    const size_t n = frame_.draws.size();
    size_t start = 0;
    if (!under_.draws.empty() && commonStart(frame_, under_) == under_.draws.size() && under_.draws.size() < n) {
        start = under_.draws.size();
    } else {
        // Worth keeping when this frame starts as the last one did.
        const size_t keep = std::min(repeated, n > 0 ? n - 1 : 0);
        if (keep < kUnderlayMinDraws) {
            under_.clear();
            return false;
        }
        if (!makeOffscreen(underlay_)) return false;
        drawUnderlay(keep);
        start = keep;
    }
    showBuffer(underlay_.fbo);
    current.underlaid += int(start);
    live_ = true;
    runAll(start, n, nullptr);
    return true;
}

}  // namespace plat::gl
