// Batches: where a draw's vertices queue, the GL state a batch draws with,
// and clears kept back until something is drawn after them.
#include "platform/gl_renderer_internal.h"

#include <algorithm>
#include <cmath>

namespace plat::gl {

Renderer::Geometry Renderer::geometry(const detail::View& v) const {
    Geometry g;
    g.projW = v.virtualW > 0 ? v.virtualW : float(targetW_);
    g.projH = v.virtualH > 0 ? v.virtualH : float(targetH_);
    g.sw = targetW_, g.sh = targetH_;
    // Viewport edges go to pixels by dividing by the units-per-pixel factor, rounding down.
    bool unset = v.vpX == 0 && v.vpY == 0 && v.vpW == 0 && v.vpH == 0;
    if (!unset && targetW_ > 0 && targetH_ > 0) {
        float fx = g.projW / float(targetW_), fy = g.projH / float(targetH_);
        auto px = [&](float edge, float f, int limit) {
            return std::clamp(int(std::floor(edge / f)), 0, limit);
        };
        int x0 = px(float(v.vpX), fx, targetW_), x1 = px(float(v.vpX + v.vpW), fx, targetW_);
        int y0 = px(float(v.vpY), fy, targetH_), y1 = px(float(v.vpY + v.vpH), fy, targetH_);
        x1 = std::max(x1, x0);
        y1 = std::max(y1, y0);
        g.clip = !(x0 == 0 && y0 == 0 && x1 == targetW_ && y1 == targetH_);
        g.sx = x0;
        g.sy = targetH_ - y1;   // GL counts rows from the bottom
        g.sw = x1 - x0;
        g.sh = y1 - y0;
    }
    // Drawing only the damaged part of a frame cuts every draw to it.
    if (damage_.active) {
        const int x0 = std::max(g.sx, damage_.x0), y0 = std::max(g.sy, damage_.y0);
        const int x1 = std::min(g.sx + g.sw, damage_.x1), y1 = std::min(g.sy + g.sh, damage_.y1);
        g.clip = true;
        g.sx = x0, g.sy = y0, g.sw = std::max(x1 - x0, 0), g.sh = std::max(y1 - y0, 0);
    }
    return g;
}

void Renderer::syncView(const detail::View& v) {
    if (viewKey_.valid && viewKey_.vw == v.virtualW && viewKey_.vh == v.virtualH &&
        viewKey_.x == v.vpX && viewKey_.y == v.vpY && viewKey_.w == v.vpW && viewKey_.h == v.vpH &&
        viewKey_.targetW == targetW_ && viewKey_.targetH == targetH_)
        return;
    viewKey_ = {true, v.virtualW, v.virtualH, v.vpX, v.vpY, v.vpW, v.vpH, targetW_, targetH_};
    const Geometry g = geometry(v);
    Batch& b = batch_;
    if (b.clip != g.clip || (g.clip && (b.sx != g.sx || b.sy != g.sy || b.sw != g.sw || b.sh != g.sh)) ||
        b.projW != g.projW || b.projH != g.projH) {
        flush();
        b.clip = g.clip;
        b.sx = g.sx, b.sy = g.sy, b.sw = g.sw, b.sh = g.sh;
        b.projW = g.projW;
        b.projH = g.projH;
    }
}

bool Renderer::Area::meets(const Rect& r) const {
    // Rasterised pixels have their centres inside: rectangles that only
    // touch share none.
    auto meet = [&](const Rect& o) { return r.x0 < o.x1 && o.x0 < r.x1 && r.y0 < o.y1 && o.y0 < r.y1; };
    if (rects.empty() || !meet(bounds)) return false;
    return crowded || std::any_of(rects.begin(), rects.end(), meet);
}

void Renderer::Area::add(const Rect& r) {
    bounds = rects.empty() && !crowded ? r
                                       : Rect{std::min(bounds.x0, r.x0), std::min(bounds.y0, r.y0),
                                              std::max(bounds.x1, r.x1), std::max(bounds.y1, r.y1)};
    if (crowded) return;
    if (rects.size() == kAreaRects) {
        crowded = true;   // long batches are not searched: their bounds stand for them
        return;
    }
    rects.push_back(r);
}

std::vector<Vertex>& Renderer::queue(unsigned tex, const std::shared_ptr<void>* hold, Blend blend, bool direct,
                                    const Rect& r, size_t moreVertices) {
    syncView(drawView_);
    auto fits = [&](const Batch& b, size_t queued) {
        return b.blend == blend && b.direct == direct && (tex == 0 || !b.textured || b.tex == tex) &&
               queued + moreVertices <= kMaxBatchVertices;
    };
    // A draw the open batch cannot take may still join an earlier one kept
    // back, when nothing queued after that one shares a pixel with it: both
    // orders give the same pixels. Floors, the shadows beneath and the
    // gleams over each of them then take a batch each, not one a cell.
    Held* join = nullptr;
    if (!verts_.empty() && !fits(batch_, verts_.size())) {
        if (!area_.meets(r)) {
            for (size_t j = held_.size(); j-- > 0;) {
                if (fits(held_[j].batch, held_[j].verts.size())) {
                    join = &held_[j];
                    break;
                }
                if (held_[j].area.meets(r)) break;
            }
        }
        if (!join) {
            // The open batch is kept back; the oldest kept is drawn.
            if (held_.size() == kHeldBatches) {
                drawBatch(held_.front().batch, held_.front().verts);
                held_.erase(held_.begin());
            }
            held_.push_back(Held{batch_, {}, std::move(area_)});
            std::swap(held_.back().verts, verts_);
            verts_.clear();
            area_ = Area{};
            batch_.textured = false;
        }
    }
    Batch& b = join ? join->batch : batch_;
    b.blend = blend;
    b.direct = direct;
    if (tex != 0) {
        if (tex != b.tex) {
            b.tex = tex;
            b.texHold = *hold;
        }
        b.textured = true;
    }
    (join ? join->area : area_).add(r);
    drawingStarts();
    return join ? join->verts : verts_;
}

bool Renderer::queued(unsigned tex) const {
    auto samples = [&](const Batch& b, const std::vector<Vertex>& v) { return b.textured && b.tex == tex && !v.empty(); };
    return samples(batch_, verts_) ||
           std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return samples(h.batch, h.verts); });
}

void Renderer::doTriangles(const float* xy, size_t points, Tint t, Blend blend) {
    // Large fans are split across batches at triangle boundaries.
    for (size_t done = 0; done < points;) {
        size_t n = std::min(points - done, kMaxBatchVertices - kMaxBatchVertices % 3);
        Rect r{xy[done * 2], xy[done * 2 + 1], xy[done * 2], xy[done * 2 + 1]};
        for (size_t i = done; i < done + n; ++i) {
            r.x0 = std::min(r.x0, xy[i * 2]), r.x1 = std::max(r.x1, xy[i * 2]);
            r.y0 = std::min(r.y0, xy[i * 2 + 1]), r.y1 = std::max(r.y1, xy[i * 2 + 1]);
        }
        std::vector<Vertex>& out = queue(0, nullptr, blend, false, r, n);
        for (size_t i = done; i < done + n; ++i)
            out.push_back(Vertex{xy[i * 2], xy[i * 2 + 1], 0, 0, -1, -1, -1, -1, t.r, t.g, t.b, t.a});
        done += n;
    }
}

void Renderer::applyState(const Batch& b) {
    unsigned tex = b.tex ? b.tex : white_;
    if (!applied_.valid || applied_.tex != tex) {
        gl.BindTexture(GL_TEXTURE_2D, tex);
        applied_.tex = tex;
    }
    if (!applied_.valid || applied_.blend != b.blend) {
        switch (b.blend) {
            case Blend::Solid:
            case Blend::Mask:
                gl.Disable(GL_BLEND);
                break;
            case Blend::Alpha:
                gl.Enable(GL_BLEND);
                gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case Blend::Light:
                gl.Enable(GL_BLEND);
                gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
            case Blend::Shade:
                gl.Enable(GL_BLEND);
                gl.BlendFunc(GL_DST_COLOR, GL_ZERO);
                break;
        }
        applied_.blend = b.blend;
    }
    const int family = b.blend == Blend::Mask ? 1 : b.blend == Blend::Shade ? 2 : 0;
    const int k = b.direct ? kDirect : family * 2 + (b.textured ? 1 : 0);
    if (!applied_.valid || applied_.program != k) {
        gl.UseProgram(programs_[k].id);
        applied_.program = k;
    }
    if (!applied_.valid || applied_.clip != b.clip ||
        (b.clip && (applied_.sx != b.sx || applied_.sy != b.sy || applied_.sw != b.sw ||
                    applied_.sh != b.sh))) {
        if (b.clip) {
            gl.Enable(GL_SCISSOR_TEST);
            gl.Scissor(b.sx, b.sy, b.sw, b.sh);
        } else {
            gl.Disable(GL_SCISSOR_TEST);
        }
        applied_.clip = b.clip;
        applied_.sx = b.sx, applied_.sy = b.sy, applied_.sw = b.sw, applied_.sh = b.sh;
    }
    Program& p = programs_[applied_.program];
    if (p.projW != b.projW || p.projH != b.projH) {
        gl.Uniform2f(p.locScale, 2.0f / b.projW, 2.0f / b.projH);
        p.projW = b.projW;
        p.projH = b.projH;
    }
    applied_.valid = true;
}

void Renderer::drawBatch(Batch& b, std::vector<Vertex>& verts) {
    if (verts.empty()) return;
    applyState(b);
    size_t bytes = verts.size() * sizeof(Vertex);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan the old storage so the driver need not wait for the previous draw.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), verts.data(), GL_STREAM_DRAW);
    gl.DrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
    ++current.drawCalls;
    current.vertices += int(verts.size());
    verts.clear();
    b.textured = false;
}

void Renderer::flush() {
    if (!ready_) return;
    if (pending_.active) runClear(pending_);
    for (Held& h : held_) drawBatch(h.batch, h.verts);
    held_.clear();
    drawBatch(batch_, verts_);
    area_ = Area{};
}

// A clear is kept back until something is drawn after it. Another clear of
// the same colour inside it changes nothing and is dropped; one that covers it
// replaces it; and an opaque picture covering it makes it unneeded. Each
// clear the rasteriser is spared is a whole screen of pixels (a clipped
// clear is drawn as a quad).
void Renderer::doCls(const detail::View& v) {
    flush();
    syncView(v);
    const Batch& b = batch_;
    Clear c;
    c.active = true;
    c.sx = b.clip ? b.sx : 0, c.sy = b.clip ? b.sy : 0;
    c.sw = b.clip ? b.sw : targetW_, c.sh = b.clip ? b.sh : targetH_;
    c.r = std::clamp(v.clsR, 0, 255), c.g = std::clamp(v.clsG, 0, 255), c.b = std::clamp(v.clsB, 0, 255);
    if (c.sw <= 0 || c.sh <= 0) return;
    if (clean_.active && clean_.sameColour(c) && clean_.contains(c)) return;
    if (pending_.active && !c.contains(pending_)) runClear(pending_);
    pending_ = c;
    clean_ = c;
}

void Renderer::runClear(Clear& c) {
    c.active = false;
    const bool whole = c.sx == 0 && c.sy == 0 && c.sw == targetW_ && c.sh == targetH_;
    if (whole) {
        gl.Disable(GL_SCISSOR_TEST);
    } else {
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(c.sx, c.sy, c.sw, c.sh);
    }
    applied_.clip = !whole;
    applied_.sx = c.sx, applied_.sy = c.sy, applied_.sw = c.sw, applied_.sh = c.sh;
    gl.ClearColor(float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

void Renderer::drawingStarts() {
    clean_.active = false;
    if (pending_.active) runClear(pending_);
}

bool Renderer::coversPending(const std::array<float, 8>& c) const {
    if (!pending_.active || c[1] != c[3] || c[0] != c[6] || c[2] != c[4] || c[5] != c[7]) return false;
    const Batch& b = batch_;
    // The picture is cut by its own clip rectangle: that must hold the clear.
    if (b.clip && !(b.sx <= pending_.sx && b.sy <= pending_.sy && b.sx + b.sw >= pending_.sx + pending_.sw &&
                    b.sy + b.sh >= pending_.sy + pending_.sh))
        return false;
    const float fx = float(targetW_) / b.projW, fy = float(targetH_) / b.projH;
    const float left = std::min(c[0], c[2]) * fx, right = std::max(c[0], c[2]) * fx;
    const float top = std::min(c[1], c[7]) * fy, bottom = std::max(c[1], c[7]) * fy;
    // GL rows count from the bottom; a pixel is drawn when its centre is inside.
    const float px0 = float(pending_.sx) + 0.5f, px1 = float(pending_.sx + pending_.sw) - 0.5f;
    const float rowTop = float(targetH_ - (pending_.sy + pending_.sh)) + 0.5f;
    const float rowBottom = float(targetH_ - pending_.sy) - 0.5f;
    return left <= px0 && right > px1 && top <= rowTop && bottom > rowBottom;
}

}  // namespace plat::gl
