// A picture's quad: its texture coordinates, and the shortcuts that leave out
// what it cannot change (texels without ink) or what later draws hide.
#include "platform/gl_renderer_internal.h"

#include <algorithm>
#include <cmath>

namespace plat::gl {
namespace {

// Blocks of ink over the texels x0..x1, y0..y1 (ends excluded), widened by
// `reach` texels on every side (clamped to the picture): false when none.
bool inkedBlocks(const TexRecord& rec, int w, int h, int x0, int y0, int x1, int y1, int reach, int& ix0,
                 int& iy0, int& ix1, int& iy1) {
    x0 = std::max(x0 - reach, 0), y0 = std::max(y0 - reach, 0);
    x1 = std::min(x1 + reach, w), y1 = std::min(y1 + reach, h);
    if (x1 <= x0 || y1 <= y0) return false;
    const int bx0 = x0 / kTile, by0 = y0 / kTile, bx1 = (x1 - 1) / kTile, by1 = (y1 - 1) / kTile;
    ix0 = bx1 + 1, iy0 = by1 + 1, ix1 = bx0 - 1, iy1 = by0 - 1;
    for (int by = by0; by <= by1; ++by)
        for (int bx = bx0; bx <= bx1; ++bx)
            if (rec.inked[size_t(by) * size_t(rec.tilesX) + size_t(bx)]) {
                ix0 = std::min(ix0, bx), ix1 = std::max(ix1, bx);
                iy0 = std::min(iy0, by), iy1 = std::max(iy1, by);
            }
    return ix1 >= ix0;
}

}  // namespace

void Renderer::doQuad(Pixmap& pm, const TexMode& mode, const std::array<float, 8>& c, float sx,
                      float sy, float sw, float sh, Tint t, Blend blend) {
    syncView(drawView_);
    // Each shortcut below gives the same pixels as the full work, so none is
    // worth ending the open batch for: a quad that would break it by taking
    // one is drawn the way the batch already is.
    const bool open = !verts_.empty();
    const bool onePerPixel = texelForPixel(c, sw, sh);
    // Drawn texel for pixel (an upright, unscaled quad on whole pixels), a
    // filtered picture samples texel centres only: nearest gives the same
    // pixels for a fraction of the work.
    bool linear = mode.linear;
    if (linear && onePerPixel && !keepsLinear(pm)) linear = false;
    bool opaque = false;
    unsigned id = texture(pm, linear, mode, &opaque);
    if (!id) return;
    // Alpha blending of opaque texels at full alpha leaves only the source:
    // skipping the blend spares reading the screen back, same pixels.
    if (blend == Blend::Alpha && opaque && t.a == 255 && !(open && batch_.blend == Blend::Alpha))
        blend = Blend::Solid;
    // Nothing blends into what a solid picture covers.
    if (blend == Blend::Solid && coversPending(c)) pending_.active = false;
    // Texel for pixel with no blending, the texture can be read as it is.
    const bool direct = !linear && blend == Blend::Solid && onePerPixel && (!open || batch_.direct);
    // A picture on an atlas page is addressed from its corner there (a
    // picture of its own from 0, which leaves every sum below as it was).
    const TexRecord* rec = recordOf(pm);
    const bool paged = rec && rec->page;
    const float ox = paged ? float(rec->ox) : 0.0f, oy = paged ? float(rec->oy) : 0.0f;
    const float iw = 1.0f / (paged ? float(rec->page->texW) : float(pm.width));
    const float ih = 1.0f / (paged ? float(rec->page->texH) : float(pm.height));
    // Clamp to the centres of the outermost texels of the source rectangle.
    float lo = std::min(sx, sx + sw), hi = std::max(sx, sx + sw);
    float cu0 = (ox + lo + 0.5f) * iw, cu1 = (ox + hi - 0.5f) * iw;
    if (cu0 > cu1) cu0 = cu1 = (ox + (lo + hi) * 0.5f) * iw;
    lo = std::min(sy, sy + sh), hi = std::max(sy, sy + sh);
    float cv0 = (oy + lo + 0.5f) * ih, cv1 = (oy + hi - 0.5f) * ih;
    if (cv0 > cv1) cv0 = cv1 = (oy + (lo + hi) * 0.5f) * ih;
    // Pixels over fully transparent texels change nothing in any blend but
    // Solid: the quad shrinks to the texels that hold ink (and the one texel
    // around them a filter reaches), so the rasteriser never visits the rest.
    // A picture with no ink where the filter reads changes no pixel at all.
    auto emit = [&](const std::array<float, 8>& q, float sx, float sy, float sw, float sh) {
        const float u0 = (ox + sx) * iw, v0 = (oy + sy) * ih, u1 = (ox + sx + sw) * iw, v1 = (oy + sy + sh) * ih;
        auto vx = [&](int corner, float u, float v) {
            return Vertex{q[corner * 2], q[corner * 2 + 1], u, v, cu0, cv0, cu1, cv1, t.r, t.g, t.b, t.a};
        };
        const Vertex tl = vx(0, u0, v0), tr = vx(1, u1, v0), br = vx(2, u1, v1), bl = vx(3, u0, v1);
        Rect r{std::min({q[0], q[2], q[4], q[6]}), std::min({q[1], q[3], q[5], q[7]}),
               std::max({q[0], q[2], q[4], q[6]}), std::max({q[1], q[3], q[5], q[7]})};
        std::vector<Vertex>& out = queue(id, &pm.gpu, blend, direct, r, 6);
        out.insert(out.end(), {tl, tr, br, tl, br, bl});
    };
    auto draw = [&](std::array<float, 8> q, float sx, float sy, float sw, float sh) {
        if (blend != Blend::Solid && inkTrim) {
            const int reach = filterReach(pm, q, sw, sh, linear);
            if (!inkWithin(pm, sx, sy, sw, sh, reach)) return;
            trimToInk(pm, q, sx, sy, sw, sh, reach);
            // A large picture with wide clear parts inside (a scene's cut-out
            // foreground) is drawn as the pieces over its ink.
            if (splitToInk(pm, q, sx, sy, sw, sh, reach, pieces_)) {
                for (const Piece& p : pieces_) emit(p.q, p.sx, p.sy, p.sw, p.sh);
                return;
            }
        }
        emit(q, sx, sy, sw, sh);
    };
    // What opaque pixels drawn later hide is left out: the quad is drawn as
    // the bands around it.
    if (cutAroundHidden(c, sx, sy, sw, sh, around_)) {
        for (const Piece& p : around_) draw(p.q, p.sx, p.sy, p.sw, p.sh);
        return;
    }
    draw(c, sx, sy, sw, sh);
}

bool Renderer::cutAroundHidden(const std::array<float, 8>& c, float sx, float sy, float sw, float sh,
                               std::vector<Piece>& out) const {
    out.clear();
    if (hide_.x1 <= hide_.x0 || hide_.y1 <= hide_.y0 || sw <= 0 || sh <= 0 || c[1] != c[3] || c[0] != c[6] ||
        c[2] != c[4] || c[5] != c[7] || c[2] <= c[0] || c[7] <= c[1])
        return false;
    // The hidden rectangle in units, within the quad.
    const float fx = float(targetW_) / batch_.projW, fy = float(targetH_) / batch_.projH;
    const float left = std::max(c[0], float(hide_.x0) / fx), right = std::min(c[2], float(hide_.x1) / fx);
    const float top = std::max(c[1], float(targetH_ - hide_.y1) / fy);
    const float bottom = std::min(c[7], float(targetH_ - hide_.y0) / fy);
    // Not worth the pieces for a small part.
    if (!(left < right && top < bottom) || (right - left) * (bottom - top) * fx * fy < 4096.0f) return false;
    // Edges at whole pixels (no pixel centre lies on one); the quad's own edges kept as they are.
    const float tx = sw / (c[2] - c[0]), ty = sh / (c[7] - c[1]);   // texels per unit
    auto texX = [&](float u) { return u == c[0] ? sx : u == c[2] ? sx + sw : sx + (u - c[0]) * tx; };
    auto texY = [&](float v) { return v == c[1] ? sy : v == c[7] ? sy + sh : sy + (v - c[1]) * ty; };
    auto piece = [&](float l, float t, float r, float b) {
        if (l >= r || t >= b) return;
        out.push_back({{l, t, r, t, r, b, l, b}, texX(l), texY(t), texX(r) - texX(l), texY(b) - texY(t)});
    };
    piece(c[0], c[1], c[2], top);
    piece(c[0], top, left, bottom);
    piece(right, top, c[2], bottom);
    piece(c[0], bottom, c[2], c[7]);
    return true;
}

bool Renderer::splitToInk(const Pixmap& pm, const std::array<float, 8>& q, float sx, float sy, float sw, float sh,
                          int reach, std::vector<Piece>& out) const {
    out.clear();
    if (!piecesOn || reach > 1 || sw <= 0 || sh <= 0 || q[1] != q[3] || q[0] != q[6] || q[2] != q[4] || q[5] != q[7] ||
        q[2] <= q[0] || q[7] <= q[1])
        return false;
    const TexRecord* rec = recordOf(pm);
    if (!rec || rec->opaque || rec->inked.empty()) return false;
    const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
    const int x1 = int(std::ceil(sx + sw)), y1 = int(std::ceil(sy + sh));
    if (x0 < 0 || y0 < 0 || x1 > pm.width || y1 > pm.height) return false;
    const int bx0 = x0 / kTile, by0 = y0 / kTile, bx1 = (x1 - 1) / kTile, by1 = (y1 - 1) / kTile;
    // Not worth a piece for a few blocks.
    if ((bx1 - bx0 + 1) * (by1 - by0 + 1) < 64) return false;
    const std::vector<bool>& map = reach == 0 ? rec->inked : rec->nearInk;
    // Runs of blocks row by row; a run the row above had too grows down.
    struct Run { int a, b, top, bottom; };
    std::vector<Run> runs;
    size_t open = 0;   // runs from here on may still grow
    long used = 0, all = 0;
    for (int by = by0; by <= by1; ++by) {
        const size_t closed = runs.size();
        for (int bx = bx0; bx <= bx1;) {
            if (!map[size_t(by) * size_t(rec->tilesX) + size_t(bx)]) {
                ++bx;
                continue;
            }
            const int a = bx;
            while (bx <= bx1 && map[size_t(by) * size_t(rec->tilesX) + size_t(bx)]) ++bx;
            used += bx - a;
            auto above = std::find_if(runs.begin() + std::ptrdiff_t(open), runs.begin() + std::ptrdiff_t(closed),
                                      [&](const Run& r) { return r.a == a && r.b == bx - 1 && r.bottom == by - 1; });
            if (above != runs.begin() + std::ptrdiff_t(closed)) above->bottom = by;
            else runs.push_back({a, bx - 1, by, by});
            if (runs.size() > kMaxPieces) return false;
        }
        all += bx1 - bx0 + 1;
        // Runs that did not reach this row are done.
        std::stable_partition(runs.begin() + std::ptrdiff_t(open), runs.end(),
                              [&](const Run& r) { return r.bottom < by; });
        while (open < runs.size() && runs[open].bottom < by) ++open;
    }
    // Pieces pay when they leave out a good part of the quad.
    if (used * 10 > all * 8) return false;
    // Edges in units from the quad's own, computed alike for pieces that share them.
    const float fx = (q[2] - q[0]) / sw, fy = (q[7] - q[1]) / sh;
    auto ux = [&](float x) { return x == sx ? q[0] : x == sx + sw ? q[2] : q[0] + (x - sx) * fx; };
    auto uy = [&](float y) { return y == sy ? q[1] : y == sy + sh ? q[7] : q[1] + (y - sy) * fy; };
    for (const Run& r : runs) {
        const float px0 = std::max(sx, float(r.a * kTile)), px1 = std::min(sx + sw, float((r.b + 1) * kTile));
        const float py0 = std::max(sy, float(r.top * kTile)), py1 = std::min(sy + sh, float((r.bottom + 1) * kTile));
        if (px0 >= px1 || py0 >= py1) continue;
        const float l = ux(px0), rt = ux(px1), t = uy(py0), b = uy(py1);
        out.push_back({{l, t, rt, t, rt, b, l, b}, px0, py0, px1 - px0, py1 - py0});
    }
    return true;
}

int Renderer::filterReach(const Pixmap& pm, const std::array<float, 8>& q, float sw, float sh, bool linear) const {
    const TexRecord* rec = recordOf(pm);
    if (!rec) return 0;
    const GLTex& t = rec->tex();
    if (!t.mipmapped) return linear ? 1 : 0;
    // Mip levels mix texels from around the sample point: the coarser the
    // level the filter picks, the farther. Texels per pixel give the level
    // (with room for the rasteriser's rounding of it); the trilinear filter
    // also reads the next one.
    const float fx = float(targetW_) / batch_.projW, fy = float(targetH_) / batch_.projH;
    const float ex = std::hypot((q[2] - q[0]) * fx, (q[3] - q[1]) * fy);
    const float ey = std::hypot((q[6] - q[0]) * fx, (q[7] - q[1]) * fy);
    constexpr int kFar = 1 << 20;
    if (!(ex > 0) || !(ey > 0)) return kFar;
    const float lod = std::log2(std::max(std::fabs(sw) / ex, std::fabs(sh) / ey));
    const int most = rec->page ? rec->page->levels() - 1 : int(std::log2(float(std::max(pm.width, pm.height))));
    const int level = std::clamp(int(std::floor(lod + 0.5f)) + 1, 0, std::max(most, 0));
    if (level == 0) return linear ? 1 : 0;
    // A level-L texel is the mean of 2^L base texels a side, and the filter
    // reads one more around it. On a page the levels line up with the base
    // texels; a texture of its own with odd sides gets levels that drift by up
    // to another texel of the level across the picture.
    return rec->page ? 2 * (1 << level) + 1 : 4 * (1 << level) + 2;
}

bool Renderer::inkWithin(const Pixmap& pm, float sx, float sy, float sw, float sh, int reach) const {
    const TexRecord* rec = recordOf(pm);
    if (!rec || rec->opaque || rec->inked.empty()) return true;
    const float lx = std::min(sx, sx + sw), hx = std::max(sx, sx + sw);
    const float ly = std::min(sy, sy + sh), hy = std::max(sy, sy + sh);
    const int x0 = int(std::floor(lx)), y0 = int(std::floor(ly)), x1 = int(std::ceil(hx)), y1 = int(std::ceil(hy));
    if (x0 < 0 || y0 < 0 || x1 > pm.width || y1 > pm.height) return true;
    // Without mip levels the sampling clamp keeps the filter inside the source rectangle.
    if (!rec->tex().mipmapped) reach = 0;
    int ix0, iy0, ix1, iy1;
    return inkedBlocks(*rec, pm.width, pm.height, x0, y0, std::max(x1, x0 + 1), std::max(y1, y0 + 1), reach, ix0,
                       iy0, ix1, iy1);
}

void Renderer::trimToInk(const Pixmap& pm, std::array<float, 8>& q, float& sx, float& sy, float& sw,
                         float& sh, int reach) const {
    if (sw <= 0 || sh <= 0 || q[1] != q[3] || q[0] != q[6] || q[2] != q[4] || q[5] != q[7] ||
        q[2] <= q[0] || q[7] <= q[1])
        return;
    const TexRecord* rec = recordOf(pm);
    if (!rec || rec->opaque || rec->inked.empty()) return;
    // Whole texels of the source rectangle, and the blocks of ink the filter reaches from them.
    const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
    const int x1 = int(std::ceil(sx + sw)), y1 = int(std::ceil(sy + sh));
    if (x0 < 0 || y0 < 0 || x1 > pm.width || y1 > pm.height) return;
    auto none = [&] { q = {q[0], q[1], q[0], q[1], q[0], q[1], q[0], q[1]}; };   // a zero-area quad
    int ix0, iy0, ix1, iy1;
    if (!inkedBlocks(*rec, pm.width, pm.height, x0, y0, x1, y1, rec->tex().mipmapped ? reach : 0, ix0, iy0, ix1, iy1))
        return none();
    const float nx0 = std::max(sx, float(ix0 * kTile - reach)), nx1 = std::min(sx + sw, float((ix1 + 1) * kTile + reach));
    const float ny0 = std::max(sy, float(iy0 * kTile - reach)), ny1 = std::min(sy + sh, float((iy1 + 1) * kTile + reach));
    if (nx0 >= nx1 || ny0 >= ny1) return none();
    if (nx0 == sx && ny0 == sy && nx1 == sx + sw && ny1 == sy + sh) return;
    // Edges in units; the quad's own where nothing was cut on that side.
    const float fx = (q[2] - q[0]) / sw, fy = (q[7] - q[1]) / sh;   // units per texel
    const float left = nx0 == sx ? q[0] : q[0] + (nx0 - sx) * fx;
    const float right = nx1 == sx + sw ? q[2] : q[0] + (nx1 - sx) * fx;
    const float top = ny0 == sy ? q[1] : q[1] + (ny0 - sy) * fy;
    const float bottom = ny1 == sy + sh ? q[7] : q[1] + (ny1 - sy) * fy;
    q = {left, top, right, top, right, bottom, left, bottom};
    sx = nx0, sy = ny0, sw = nx1 - nx0, sh = ny1 - ny0;
}

bool Renderer::keepsLinear(const Pixmap& pm) const {
    const TexRecord* rec = recordOf(pm);
    if (!rec) return false;
    const GLTex& t = rec->tex();
    return t.live() && t.linear && queued(t.id);
}

bool Renderer::texelForPixel(const std::array<float, 8>& c, float sw, float sh) const {
    const float fx = float(targetW_) / batch_.projW, fy = float(targetH_) / batch_.projH;
    const float x0 = c[0] * fx, y0 = c[1] * fy;   // top-left, in pixels
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    return sw > 0 && sh > 0 && c[1] == c[3] && c[0] == c[6] && c[2] == c[4] && c[5] == c[7] &&
           whole(x0) && whole(y0) && std::fabs((c[2] - c[0]) * fx - sw) < 1e-3f &&
           std::fabs((c[7] - c[1]) * fy - sh) < 1e-3f;
}

}  // namespace plat::gl
