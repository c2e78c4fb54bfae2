// Damaged areas: a frame drawn only where it differs from the one shown.
//
// A frame that differs from the one shown only where something small moved
// (a tip's arrow, clouds over a still picture) is drawn only there, every
// draw cut to those areas, into a copy of the frame shown; the copy then
// goes to the screen whole. The pixels are those of the full draw: a pixel
// outside the areas is touched by the same draws in the same order as before.
#include "platform/gl_renderer_internal.h"

#include <algorithm>
#include <cmath>

namespace plat::gl {
namespace {

// Areas drawn apart at most; more are drawn as the one rectangle around them.
constexpr size_t kDamageRects = 8;

}  // namespace

bool Renderer::bounds(const DrawList& l, const Draw& d, PixRect& out) const {
    const Geometry g = geometry(d.view);
    const PixRect clip{g.sx, g.sy, g.sx + g.sw, g.sy + g.sh};
    if (d.kind == Draw::Cls) {
        out = clip;
        return out.x0 < out.x1 && out.y0 < out.y1;
    }
    const float* xy = d.kind == Draw::Quad ? d.c.data() : l.xy.data() + d.first;
    const size_t n = d.kind == Draw::Quad ? 4 : d.points;
    float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, xy[i * 2]), x1 = std::max(x1, xy[i * 2]);
        y0 = std::min(y0, xy[i * 2 + 1]), y1 = std::max(y1, xy[i * 2 + 1]);
    }
    // Pixels are drawn where their centres lie inside; a pixel to spare on every side.
    const float fx = float(targetW_) / g.projW, fy = float(targetH_) / g.projH;
    auto edge = [](float v, int lo, int hi) {
        return std::isfinite(v) ? int(std::clamp(v, float(lo), float(hi))) : (v > 0 ? hi : lo);
    };
    out.x0 = std::max(clip.x0, edge(std::floor(x0 * fx) - 1, clip.x0, clip.x1));
    out.x1 = std::min(clip.x1, edge(std::ceil(x1 * fx) + 1, clip.x0, clip.x1));
    out.y0 = std::max(clip.y0, edge(float(targetH_) - std::ceil(y1 * fy) - 1, clip.y0, clip.y1));
    out.y1 = std::min(clip.y1, edge(float(targetH_) - std::floor(y0 * fy) + 1, clip.y0, clip.y1));
    return out.x0 < out.x1 && out.y0 < out.y1;
}

bool Renderer::findDamage(std::vector<PixRect>& out) const {
    out.clear();
    const size_t nf = frame_.draws.size(), ns = shown_.draws.size();
    auto collapse = [&] {
        PixRect all = out[0];
        for (const PixRect& r : out)
            all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
        out.assign(1, all);
    };
    auto add = [&](const DrawList& l, size_t i) {
        PixRect r;
        if (!bounds(l, l.draws[i], r)) return;
        // Areas that meet become one.
        for (size_t k = 0; k < out.size();) {
            if (!r.meets(out[k])) {
                ++k;
                continue;
            }
            r = {std::min(r.x0, out[k].x0), std::min(r.y0, out[k].y0), std::max(r.x1, out[k].x1),
                 std::max(r.y1, out[k].y1)};
            out.erase(out.begin() + std::ptrdiff_t(k));
            k = 0;
        }
        out.push_back(r);
        if (out.size() > 4 * kDamageRects) collapse();
    };
    // The two lists matched in order: draws that came, went or changed are
    // damage, on both. A pixel outside it sees the same draws in the same order.
    constexpr size_t kLookAhead = 8;
    size_t i = commonStart(frame_, shown_), j = i;
    while (i < nf && j < ns) {
        if (sameDraw(frame_, i, shown_, j)) {
            ++i, ++j;
            continue;
        }
        size_t came = 0, went = 0;
        for (size_t k = 1; k <= kLookAhead && !came && !went; ++k) {
            if (i + k < nf && sameDraw(frame_, i + k, shown_, j)) came = k;
            else if (j + k < ns && sameDraw(frame_, i, shown_, j + k)) went = k;
        }
        if (came || went) {
            for (; came > 0; --came) add(frame_, i++);
            for (; went > 0; --went) add(shown_, j++);
        } else {
            add(frame_, i++);
            add(shown_, j++);
        }
    }
    for (; i < nf; ++i) add(frame_, i);
    for (; j < ns; ++j) add(shown_, j);
    if (out.size() > kDamageRects) collapse();
    long area = 0;
    for (const PixRect& r : out) area += r.area();
    // Beyond half the screen the copies cost more than they spare.
    return area * 2 <= long(targetW_) * long(targetH_);
}

bool Renderer::finishDamaged(Kept& kept, bool whole) {
    kept = Kept::Drop;
    if (!damageOn || !shownValid_ || underlayBroken_) return false;
    std::vector<PixRect> damage;
    if (!findDamage(damage)) return false;
    // A frame drawn as it came, or with no copy of the last: drawn in full
    // this once, then copied.
    if (live_ || !compositeValid_ || composite_.w != targetW_ || composite_.h != targetH_) {
        kept = Kept::Copy;
        return false;
    }
    // The frame shown again, asked to be drawn: drawn in full, the copy holds it already.
    if (damage.empty()) {
        kept = Kept::Same;
        return false;
    }
    flush();
    gl.BindFramebuffer(GL_FRAMEBUFFER, composite_.fbo);
    live_ = true;
    for (const PixRect& r : damage) {
        damage_ = {true, r.x0, r.y0, r.x1, r.y1};
        viewKey_.valid = false;
        clean_.active = pending_.active = false;
        runAll(0, frame_.draws.size(), &r);
        flush();
        ++current.damageRects;
        current.damagePixels += r.area();
    }
    damage_.active = false;
    viewKey_.valid = false;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (partialShow_ && !whole) {
        // Only the areas go to the screen: they alone are copied to the back buffer.
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, composite_.fbo);
        gl.Disable(GL_SCISSOR_TEST);
        applied_.clip = false;
        for (const PixRect& r : damage)
            gl.BlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        clean_.active = pending_.active = false;
        for (const PixRect& r : damage) showOnly_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    } else {
        showBuffer(composite_.fbo);
    }
    return true;
}

void Renderer::keepComposite() {
    if (!makeOffscreen(composite_)) return;
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, composite_.fbo);
    gl.Disable(GL_SCISSOR_TEST);
    applied_.clip = false;
    gl.BlitFramebuffer(0, 0, targetW_, targetH_, 0, 0, targetW_, targetH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    compositeValid_ = true;
}

}  // namespace plat::gl
