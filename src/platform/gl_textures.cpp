// Textures and atlas pages: a picture's texture made, bled, mip-mapped and
// let go, small filtered pictures placed on shared pages, and pages packed
// anew when mostly given back.
#include "platform/gl_renderer_internal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace plat::gl {

void deleteTexture(GLTex& t) {
    if (t.id && life.alive && t.generation == life.generation && gl.DeleteTextures && SDL_GL_GetCurrentContext())
        gl.DeleteTextures(1, &t.id);
    t.id = 0;
}

long AtlasPage::used() const {
    long n = 0;
    for (const TexRecord* r : records) n += long(r->slot.w) * long(r->slot.h);
    return n;
}

const TexRecord* recordOf(const Pixmap& pm) {
    if (!pm.gpu || !std::get_deleter<TexDeleter>(pm.gpu)) return nullptr;
    return static_cast<const TexRecord*>(pm.gpu.get());
}

namespace {

// Filtering samples fully transparent texels too; their colour (often black)
// would darken the soft edge of a scaled sprite. Each such texel next to
// visible ones takes their mean colour: the texels that changes, (index,
// bled pixel) in order. Only texels of no alpha change, and only the colours
// of the others are read, so the changes may be made in place.
std::vector<std::pair<uint32_t, uint32_t>> bleedChanges(const Pixmap& pm) {
    const int w = pm.width, h = pm.height;
    const uint8_t* src = reinterpret_cast<const uint8_t*>(pm.rgba.data());
    auto alpha = [&](int x, int y) { return src[(size_t(y) * w + x) * 4 + 3]; };
    std::vector<std::pair<uint32_t, uint32_t>> out;
    std::vector<uint8_t> columnInk(size_t(w) + 2, 0);   // ink in a column within a row of this one, x + 1
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            columnInk[size_t(x) + 1] = alpha(x, y) | (y > 0 ? alpha(x, y - 1) : 0) | (y + 1 < h ? alpha(x, y + 1) : 0);
        for (int x = 0; x < w; ++x) {
            if (alpha(x, y) != 0 || !(columnInk[size_t(x)] | columnInk[size_t(x) + 1] | columnInk[size_t(x) + 2]))
                continue;
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || alpha(nx, ny) == 0) continue;
                    const uint8_t* p = src + (size_t(ny) * w + nx) * 4;
                    sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
                    ++n;
                }
            }
            if (n == 0) continue;
            const uint8_t* self = src + (size_t(y) * w + x) * 4;
            uint8_t px[4] = {uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n), 0};
            if (px[0] == self[0] && px[1] == self[1] && px[2] == self[2]) continue;
            uint32_t bled;
            std::memcpy(&bled, px, 4);
            out.emplace_back(uint32_t(size_t(y) * w + x), bled);
        }
    }
    return out;
}

// A bled copy of the picture; null when nothing needs it.
std::unique_ptr<std::vector<uint32_t>> bleedEdges(const Pixmap& pm) {
    const auto changes = bleedChanges(pm);
    if (changes.empty()) return nullptr;
    auto out = std::make_unique<std::vector<uint32_t>>(pm.rgba);
    for (const auto& [i, p] : changes) (*out)[i] = p;
    return out;
}

// What bleeding changed of a picture that will let its pixels go.
void noteBleed(const Pixmap& pm, const std::vector<uint32_t>* bled, TexRecord& rec) {
    rec.unbled.clear();
    if (!bled || !pm.releasable) return;
    for (size_t i = 0; i < bled->size(); ++i)
        if ((*bled)[i] != pm.rgba[i]) rec.unbled.emplace_back(uint32_t(i), pm.rgba[i]);
}

void describe(const Pixmap& pm, TexRecord& rec) {
    rec.w = pm.width;
    rec.h = pm.height;
    rec.version = pm.version;
    rec.opaque = std::all_of(pm.rgba.begin(), pm.rgba.end(), [](uint32_t p) { return pixelA(p) == 255; });
    rec.tilesX = (pm.width + kTile - 1) / kTile;
    rec.tilesY = (pm.height + kTile - 1) / kTile;
    const size_t tiles = size_t(rec.tilesX) * size_t(rec.tilesY);
    rec.inked.assign(tiles, rec.opaque);
    rec.nearInk.assign(tiles, rec.opaque);
    rec.solid.assign(tiles, rec.opaque);
    std::vector<uint32_t>().swap(rec.saved);   // the texture holds the pixels again
    rec.solidRect = {0, 0, rec.opaque ? pm.width : 0, rec.opaque ? pm.height : 0};
    if (rec.opaque) {
        ++current.textureUploads;
        return;
    }
    std::vector<bool> whole(tiles, true);   // every texel opaque
    auto tile = [&](int x, int y) { return size_t(y / kTile) * size_t(rec.tilesX) + size_t(x / kTile); };
    for (int y = 0; y < pm.height; ++y)
        for (int x = 0; x < pm.width; ++x) {
            const unsigned a = pixelA(pm.at(x, y));
            if (a != 255) whole[tile(x, y)] = false;
            if (a == 0) continue;
            rec.inked[tile(x, y)] = true;
            // A filter sampling the next block reads a texel on its edge.
            const int ex = x % kTile == 0 ? -1 : x % kTile == kTile - 1 ? 1 : 0;
            const int ey = y % kTile == 0 ? -1 : y % kTile == kTile - 1 ? 1 : 0;
            for (int dy = std::min(ey, 0); dy <= std::max(ey, 0); ++dy)
                for (int dx = std::min(ex, 0); dx <= std::max(ex, 0); ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < pm.width && ny < pm.height) rec.nearInk[tile(nx, ny)] = true;
                }
        }
    // A block whose pixels come out opaque however it is filtered: it and
    // the texels around it, which a filter may read, opaque.
    auto opaqueAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= pm.width || y >= pm.height || pixelA(pm.at(x, y)) == 255;
    };
    for (int by = 0; by < rec.tilesY; ++by)
        for (int bx = 0; bx < rec.tilesX; ++bx) {
            bool all = whole[size_t(by) * size_t(rec.tilesX) + size_t(bx)];
            const int x0 = bx * kTile - 1, y0 = by * kTile - 1, x1 = (bx + 1) * kTile, y1 = (by + 1) * kTile;
            for (int x = x0; x <= x1 && all; ++x) all = opaqueAt(x, y0) && opaqueAt(x, y1);
            for (int y = y0; y <= y1 && all; ++y) all = opaqueAt(x0, y) && opaqueAt(x1, y);
            rec.solid[size_t(by) * size_t(rec.tilesX) + size_t(bx)] = all;
        }
    // The largest rectangle of them, row by row over the heights of solid columns.
    std::vector<int> height(size_t(rec.tilesX), 0);
    long best = 0;
    for (int by = 0; by < rec.tilesY; ++by) {
        for (int bx = 0; bx < rec.tilesX; ++bx)
            height[size_t(bx)] = rec.solid[size_t(by) * size_t(rec.tilesX) + size_t(bx)] ? height[size_t(bx)] + 1 : 0;
        for (int a = 0; a < rec.tilesX; ++a) {
            int h = height[size_t(a)];
            for (int b = a; b < rec.tilesX && h > 0; ++b) {
                h = std::min(h, height[size_t(b)]);
                if (long(h) * (b - a + 1) > best) {
                    best = long(h) * (b - a + 1);
                    rec.solidRect = {a * kTile, (by - h + 1) * kTile, std::min((b + 1) * kTile, pm.width),
                                     std::min((by + 1) * kTile, pm.height)};
                }
            }
        }
    }
    ++current.textureUploads;
}

// Filters of the bound texture.
void setFilter(GLTex& t, bool linear, bool mips) {
    GLint minF = linear ? (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                        : (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    if (!t.paramsSet) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    t.linear = linear;
    t.paramsSet = true;
}

// The next mip level down, as a filtered blit makes it: each texel sampled
// bilinearly where its centre falls on the level above, so an odd side
// scales evenly (and an even one averages exactly its 2x2 texels).
std::vector<uint32_t> halve(const std::vector<uint32_t>& src, int w, int h) {
    const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    struct Tap { int i0, i1; float f; };
    auto taps = [](int from, int to) {
        std::vector<Tap> list(static_cast<size_t>(to));
        for (int x = 0; x < to; ++x) {
            const float c = std::max(0.0f, (float(x) + 0.5f) * float(from) / float(to) - 0.5f);
            const int i0 = std::min(int(c), from - 1);
            list[size_t(x)] = {i0, std::min(i0 + 1, from - 1), c - float(i0)};
        }
        return list;
    };
    const auto tx = taps(w, hw), ty = taps(h, hh);
    std::vector<uint32_t> out(size_t(hw) * size_t(hh));
    for (int y = 0; y < hh; ++y) {
        const Tap& a = ty[size_t(y)];
        for (int x = 0; x < hw; ++x) {
            const Tap& b = tx[size_t(x)];
            const uint32_t p[4] = {src[size_t(a.i0) * w + b.i0], src[size_t(a.i0) * w + b.i1],
                                   src[size_t(a.i1) * w + b.i0], src[size_t(a.i1) * w + b.i1]};
            const float wt[4] = {(1 - a.f) * (1 - b.f), (1 - a.f) * b.f, a.f * (1 - b.f), a.f * b.f};
            uint32_t v = 0;
            for (int c = 0; c < 32; c += 8) {
                float sum = 0.5f;
                for (int k = 0; k < 4; ++k) sum += wt[k] * float(p[k] >> c & 255u);
                v |= std::min(255u, unsigned(sum)) << c;
            }
            out[size_t(y) * hw + x] = v;
        }
    }
    return out;
}

}  // namespace

void Renderer::uploadMipLevels(const std::vector<uint32_t>& level0, int w, int h) {
    std::vector<uint32_t> level;
    const std::vector<uint32_t>* from = &level0;
    for (int k = 1; w > 1 || h > 1; ++k) {
        level = halve(*from, w, h);
        from = &level;
        w = std::max(1, w / 2), h = std::max(1, h / 2);
        gl.TexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
}

// A page's texture is only as large as its slots need: a larger one takes
// the old one's texels, level by level, on the GPU.
void Renderer::fitPage(AtlasPage& page) {
    const GLTex old = page.tex;
    const int oldW = page.texW, oldH = page.texH;
    if (old.live() && queued(old.id)) flush();   // queued quads address the old size
    GLTex t;
    gl.GenTextures(1, &t.id);
    t.generation = life.generation;
    t.mipmapped = page.mipmapped;
    gl.BindTexture(GL_TEXTURE_2D, t.id);
    applied_.tex = ~0u;
    for (int k = 0; k < page.levels(); ++k)
        gl.TexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, page.width >> k, page.height >> k, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, page.levels() - 1);
    if (old.live()) {
        if (!fbo_) gl.GenFramebuffers(1, &fbo_);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        for (int k = 0; k < page.levels(); ++k) {
            gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, old.id, k);
            gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
            gl.CopyTexSubImage2D(GL_TEXTURE_2D, k, 0, 0, 0, 0, oldW >> k, oldH >> k);
        }
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    deleteTexture(page.tex);
    page.tex = t;
    page.texW = page.width;
    page.texH = page.height;
}

bool Renderer::placeOnPage(const Pixmap& pm, TexRecord& rec, bool mipmapped) {
    GLint maxSize = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize < AtlasPage::kSize) return false;
    std::shared_ptr<AtlasPage> page;
    AtlasPage::Rect slot;
    int sw = 0, sh = 0;
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(),
                                [](const std::weak_ptr<AtlasPage>& p) {
                                    auto sp = p.lock();
                                    return !sp || !sp->tex.live();
                                }),
                 pages_.end());
    auto slotSize = [&](const AtlasPage& p) {
        sw = p.slotSide(pm.width);
        sh = p.slotSide(pm.height);
    };
    // Growing a page makes its texture again, zeroed and copied: ahead of a
    // draw that may take as long as it takes, at a draw only while the page
    // is small. A picture met first at its draw past that starts a page.
    const long maxArea = preparing_ ? long(AtlasPage::kSize) * AtlasPage::kSize : AtlasPage::kGrowAtDraw;
    for (auto& weak : pages_) {
        auto p = weak.lock();
        if (p->mipmapped != mipmapped) continue;
        slotSize(*p);
        if (p->place(sw, sh, slot, maxArea)) {
            page = p;
            break;
        }
    }
    if (!page) {
        page = std::make_shared<AtlasPage>();
        page->mipmapped = mipmapped;
        slotSize(*page);
        if (!page->place(sw, sh, slot)) return false;
        pages_.push_back(page);
    }
    if (page->texW != page->width || page->texH != page->height) {
        fitPage(*page);
    } else if (queued(page->tex.id)) {
        flush();   // queued quads sample this page: draw them before it changes
    }
    // The picture (edges bled for the filter), its edge texels repeated out to the slot's sides.
    auto bled = bleedEdges(pm);
    noteBleed(pm, bled.get(), rec);
    const std::vector<uint32_t>& src = bled ? *bled : pm.rgba;
    const int g = page->gutter();
    std::vector<uint32_t> texels(size_t(sw) * size_t(sh));
    for (int y = 0; y < sh; ++y) {
        const int py = std::clamp(y - g, 0, pm.height - 1);
        for (int x = 0; x < sw; ++x)
            texels[size_t(y) * sw + x] = src[size_t(py) * pm.width + std::clamp(x - g, 0, pm.width - 1)];
    }
    gl.BindTexture(GL_TEXTURE_2D, page->tex.id);
    applied_.tex = ~0u;
    for (int k = 0;; ++k) {
        gl.TexSubImage2D(GL_TEXTURE_2D, k, slot.x >> k, slot.y >> k, sw >> k, sh >> k, GL_RGBA, GL_UNSIGNED_BYTE,
                         texels.data());
        if (k + 1 == page->levels()) break;
        texels = halve(texels, sw >> k, sh >> k);
    }
    rec.leavePage();
    rec.page = page;
    page->records.push_back(&rec);
    rec.slot = slot;
    rec.ox = slot.x + g;
    rec.oy = slot.y + g;
    describe(pm, rec);
    return true;
}

void Renderer::letGo(Pixmap& pm, TexRecord& rec) {
    if (!pm.releasable || pm.version != 0 || rec.version != pm.version) return;
    letGoBytes_ += pm.rgba.size() * sizeof(uint32_t);
    std::vector<uint32_t>().swap(pm.rgba);
    pm.released = true;
    rec.redecodable = pm.encoded != nullptr;
    if (sole_.size() >= soleCheck_) {
        std::erase_if(sole_, [](const std::weak_ptr<void>& w) { return w.expired(); });
        soleCheck_ = std::max<size_t>(64, sole_.size() * 2);
    }
    sole_.push_back(pm.gpu);
}

void Renderer::readBack(const TexRecord& rec, std::vector<uint32_t>& out) {
    out.assign(size_t(rec.w) * size_t(rec.h), 0);
    if (rec.page) {
        // Rows of a texture read through a framebuffer come in its own order: top row first.
        if (!fbo_) gl.GenFramebuffers(1, &fbo_);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rec.page->tex.id, 0);
        gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
        gl.ReadPixels(rec.ox, rec.oy, rec.w, rec.h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    } else {
        gl.BindTexture(GL_TEXTURE_2D, rec.own.id);
        applied_.tex = ~0u;
        gl.GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }
    for (const auto& [i, p] : rec.unbled) out[i] = p;
}

void Renderer::restore(Pixmap& pm) {
    auto* rec = pm.released && pm.gpu && std::get_deleter<TexDeleter>(pm.gpu) ? static_cast<TexRecord*>(pm.gpu.get())
                                                                              : nullptr;
    if (!rec || rec->w != pm.width || rec->h != pm.height) return;
    if (!rec->saved.empty()) pm.rgba = rec->saved;
    else if (ready_ && rec->tex().live()) readBack(*rec, pm.rgba);
    else return;
    pm.released = false;
}

bool Renderer::holds(const Pixmap& pm) const {
    const TexRecord* rec = recordOf(pm);
    return rec && rec->tex().live() && rec->version == pm.version;
}

bool Renderer::prepare(Pixmap& pm, const TexMode& mode) {
    if (pm.gpu || pm.width <= 0 || pm.height <= 0) return false;
    preparing_ = true;
    const bool made = texture(pm, mode.linear, mode) != 0;
    preparing_ = false;
    return made;
}

unsigned Renderer::texture(Pixmap& pm, bool linear, const TexMode& mode, bool* opaque) {
    if (pm.width <= 0 || pm.height <= 0) return 0;
    TexRecord* rec = nullptr;
    if (pm.gpu && std::get_deleter<TexDeleter>(pm.gpu)) rec = static_cast<TexRecord*>(pm.gpu.get());
    // Let-go pixels come back where the texture cannot serve as it is: a
    // context that died, or a move off a page without mip levels.
    if (pm.released && !(rec && rec->tex().live() && rec->version == pm.version &&
                         !(rec->page && mode.mipmapped && !rec->page->mipmapped)))
        pm.restore();
    if (!pm.released && pm.rgba.size() < size_t(pm.width) * pm.height) return 0;
    if (!rec) {
        pm.gpu = std::shared_ptr<void>(new TexRecord, TexDeleter{});
        rec = static_cast<TexRecord*>(pm.gpu.get());
    }
    rec->screen = screen_;
    // A picture whose pixels change, or that asks for mip levels its page
    // lacks, moves to a texture of its own for good.
    if (rec->page && rec->page->tex.live() &&
        (rec->version != pm.version || (mode.mipmapped && !rec->page->mipmapped))) {
        rec->ownOnly = true;
        rec->leavePage();
    }
    if (rec->page && !rec->page->tex.live()) rec->leavePage();   // died with its context
    if (!rec->page && !rec->own.live() && !rec->ownOnly && atlasOn && mode.linear && mode.bleed &&
        pm.width <= AtlasPage::kMaxSide && pm.height <= AtlasPage::kMaxSide && placeOnPage(pm, *rec, mode.mipmapped))
        letGo(pm, *rec);
    if (rec->page) {
        GLTex& t = rec->page->tex;
        if (opaque) *opaque = rec->opaque;
        if (t.paramsSet && t.linear == linear) return t.id;
        if (queued(t.id)) flush();
        gl.BindTexture(GL_TEXTURE_2D, t.id);
        applied_.tex = ~0u;
        setFilter(t, linear, t.mipmapped);
        return t.id;
    }

    GLTex& t = rec->own;
    bool fresh = !t.live();
    bool upload = fresh || rec->version != pm.version;
    bool params = fresh || !t.paramsSet || t.linear != linear || (mode.mipmapped && !t.mipmapped);
    if (opaque) *opaque = rec->opaque && !upload;
    if (!upload && !params) return t.id;

    if (fresh) {
        GLint maxSize = 0;
        gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        if (pm.width > maxSize || pm.height > maxSize) {
            std::fprintf(stderr, "GL: %dx%d image is larger than the %d texture limit\n",
                         pm.width, pm.height, int(maxSize));
            return 0;
        }
        t.id = 0;
        gl.GenTextures(1, &t.id);
        t.generation = life.generation;
        t.paramsSet = false;
        t.mipmapped = false;
        rec->w = rec->h = 0;
    } else if (queued(t.id)) {
        flush();   // queued quads still want the old pixels / parameters
    }
    gl.BindTexture(GL_TEXTURE_2D, t.id);
    applied_.tex = ~0u;
    if (upload) {
        // Bled as its filter wants, whichever way this draw samples it: a
        // draw texel for pixel reads the same texels the filter would.
        // Bled in place for the upload and put back after it: a large
        // picture's copy costs more than the bleeding.
        auto bled = mode.linear && mode.bleed ? bleedChanges(pm) : std::vector<std::pair<uint32_t, uint32_t>>{};
        for (auto& [i, p] : bled) std::swap(pm.rgba[i], p);
        const bool mipLevels = mode.mipmapped || t.mipmapped;
        // A mip-mapping filter first: the driver then makes room for every level at once.
        if (mipLevels) {
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            params = true;   // the filter it draws with is set again below
        }
        if (!fresh && rec->w == pm.width && rec->h == pm.height) {
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pm.width, pm.height, GL_RGBA,
                             GL_UNSIGNED_BYTE, pm.rgba.data());
        } else {
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pm.width, pm.height, 0, GL_RGBA,
                          GL_UNSIGNED_BYTE, pm.rgba.data());
        }
        // Mip levels made here: the driver's own way is many times slower.
        if (mipLevels) uploadMipLevels(pm.rgba, pm.width, pm.height);
        for (const auto& [i, p] : bled) pm.rgba[i] = p;
        // What the texture alone holds once the pixels go: read back, they are put back.
        rec->unbled.clear();
        if (pm.releasable) rec->unbled = std::move(bled);
        describe(pm, *rec);
        if (opaque) *opaque = rec->opaque;
        letGo(pm, *rec);
    }
    bool mips = mode.mipmapped || t.mipmapped;
    // The pixels are gone by now: a picture asked for levels later makes them from its texture.
    if (mips && !upload && !t.mipmapped) gl.GenerateMipmap(GL_TEXTURE_2D);
    if (params) setFilter(t, linear, mips);
    t.mipmapped = mips;
    return t.id;
}

void Renderer::letGoUndrawn() {
    // Whole screens of pictures, drawn again only when their screen comes
    // back: a decode then costs less than holding every texture all along.
    std::erase_if(sole_, [&](const std::weak_ptr<void>& w) {
        auto held = w.lock();
        if (!held) return true;
        auto* rec = static_cast<TexRecord*>(held.get());
        if (!rec->redecodable || rec->screen == screen_ || !rec->tex().live() || !rec->saved.empty() ||
            queued(rec->tex().id))
            return false;
        ++current.texturesLetGo;
        if (rec->page) {
            rec->leavePage();   // its slot goes when the page is packed anew
            return true;
        }
        letGoBytes_ += size_t(rec->w) * size_t(rec->h) * sizeof(uint32_t);
        deleteTexture(rec->own);
        return true;
    });
    packPages();
    if (under_.draws.empty() && underlay_.tex) {
        letGoBytes_ += size_t(underlay_.w) * size_t(underlay_.h) * sizeof(uint32_t);
        dropUnderlay();
    }
}

void Renderer::packPages() {
    std::vector<std::shared_ptr<AtlasPage>> loose;
    for (const auto& w : pages_)
        if (auto p = w.lock(); p && p->tex.live() && p->area() > long(AtlasPage::kFirstSize) * AtlasPage::kFirstSize &&
                               p->used() * 2 <= p->area())
            loose.push_back(p);
    for (const auto& old : loose) {
        if (queued(old->tex.id)) flush();
        // Taller pictures first: shelves fill better.
        std::vector<TexRecord*> moving = old->records;
        std::stable_sort(moving.begin(), moving.end(), [](const TexRecord* a, const TexRecord* b) { return a->h > b->h; });
        auto page = std::make_shared<AtlasPage>();
        page->mipmapped = old->mipmapped;
        std::vector<AtlasPage::Rect> slots;
        for (const TexRecord* r : moving) {
            AtlasPage::Rect slot;
            if (!page->place(old->slotSide(r->w), old->slotSide(r->h), slot)) break;
            slots.push_back(slot);
        }
        if (slots.size() < moving.size() || page->area() >= old->area()) continue;
        fitPage(*page);
        // Slot by slot, level by level, on the GPU: the same texels at new places.
        if (!fbo_) gl.GenFramebuffers(1, &fbo_);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        gl.BindTexture(GL_TEXTURE_2D, page->tex.id);
        applied_.tex = ~0u;
        for (int k = 0; k < page->levels(); ++k) {
            gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, old->tex.id, k);
            gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
            for (size_t i = 0; i < moving.size(); ++i) {
                const TexRecord& r = *moving[i];
                gl.CopyTexSubImage2D(GL_TEXTURE_2D, k, slots[i].x >> k, slots[i].y >> k, r.slot.x >> k, r.slot.y >> k,
                                     old->slotSide(r.w) >> k, old->slotSide(r.h) >> k);
            }
        }
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        const int g = page->gutter();
        for (size_t i = 0; i < moving.size(); ++i) {
            TexRecord& r = *moving[i];
            r.leavePage();
            r.page = page;
            page->records.push_back(&r);
            r.slot = slots[i];
            r.ox = slots[i].x + g;
            r.oy = slots[i].y + g;
        }
        letGoBytes_ += size_t(old->texW) * size_t(old->texH) * sizeof(uint32_t);
        pages_.push_back(page);
        ++current.pagesPacked;
    }
}

}  // namespace plat::gl
