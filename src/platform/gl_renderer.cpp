#include "platform/gl_renderer.h"

#define GL_GLEXT_PROTOTYPES 1   // declarations only, for decltype: every call goes through gl.*
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace plat::gl {
namespace {

// Every GL entry point the renderer uses, fetched through SDL so that nothing
// but the driver's own library is needed.
#define BRINDLEMOOR_GL_FUNCS(X)                                                              \
    X(Clear) X(ClearColor) X(Viewport) X(Scissor) X(Enable) X(Disable) X(BlendFunc)          \
    X(GetString) X(GetIntegerv) X(GetError) X(GenTextures) X(DeleteTextures) X(BindTexture)  \
    X(TexImage2D) X(TexSubImage2D) X(TexParameteri) X(PixelStorei) X(ReadPixels)            \
    X(ActiveTexture) X(GenerateMipmap) X(CreateShader) X(ShaderSource) X(CompileShader)      \
    X(GetShaderiv) X(GetShaderInfoLog) X(CreateProgram) X(AttachShader) X(LinkProgram)       \
    X(GetProgramiv) X(GetProgramInfoLog) X(DeleteShader) X(DeleteProgram) X(UseProgram)      \
    X(GetUniformLocation) X(Uniform1i) X(Uniform1f) X(Uniform2f) X(GenVertexArrays)          \
    X(BindVertexArray) X(DeleteVertexArrays) X(GenBuffers) X(BindBuffer) X(BufferData)       \
    X(DeleteBuffers) X(VertexAttribPointer) X(EnableVertexAttribArray) X(DrawArrays)         \
    X(ReadBuffer) X(BindAttribLocation) X(GenFramebuffers) X(BindFramebuffer)                \
    X(FramebufferTexture2D) X(CheckFramebufferStatus) X(DeleteFramebuffers) X(BlitFramebuffer)  \
    X(CopyTexSubImage2D) X(GetTexImage)

struct GLApi {
#define X(name) decltype(&::gl##name) name = nullptr;
    BRINDLEMOOR_GL_FUNCS(X)
#undef X
};

// Plain data only, so both outlive any static destructor that frees a Pixmap.
GLApi gl;
struct ContextLife {
    uint64_t generation = 1;   // bumped whenever a context goes away
    bool alive = false;
} life;

FrameStats current, last;
long shownCount = 0;
bool dialogs = true;

bool loadFunctions(std::string& missing) {
#define X(name)                                                                    \
    gl.name = reinterpret_cast<decltype(gl.name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!gl.name) { missing = "gl" #name; return false; }
    BRINDLEMOOR_GL_FUNCS(X)
#undef X
    return true;
}

}  // namespace

// A GL texture and the sampling it was last set up for. Its id belongs to the
// context of `generation`; an older one died with its context.
struct GLTex {
    GLuint id = 0;
    uint64_t generation = 0;
    bool linear = false, mipmapped = false, paramsSet = false;
    bool live() const { return id != 0 && generation == life.generation; }
};

void deleteTexture(GLTex& t) {
    if (t.id && life.alive && t.generation == life.generation && gl.DeleteTextures && SDL_GL_GetCurrentContext())
        gl.DeleteTextures(1, &t.id);
    t.id = 0;
}

struct TexRecord;

// Small filtered pictures share pages: every draw of any picture on a page
// can then join one batch. Each picture sits in a slot with its edge texels
// repeated around it, wide enough that neither the filter nor any mip level
// kept reaches a neighbour.
struct AtlasPage {
    static constexpr int kSize = 1024;       // the most a page grows to, a side
    static constexpr int kFirstSize = 256;
    static constexpr int kMaxSide = 512;    // larger pictures keep their own texture
    static constexpr int kMipLevels = 4;    // a mip-mapped page keeps levels 0..3
    static constexpr long kGrowAtDraw = 512L * 512L;   // the most texels a page grows to at a draw
    struct Rect { int x = 0, y = 0, w = 0, h = 0; };

    GLTex tex;
    // Where slots may go; a side doubles while a picture finds no room. The
    // texture follows (texW x texH).
    int width = kFirstSize, height = kFirstSize;
    int texW = 0, texH = 0;
    bool mipmapped = false;
    int levels() const { return mipmapped ? kMipLevels : 1; }
    // Slot origins and sizes are whole texels of the coarsest level kept.
    int align() const { return 1 << (levels() - 1); }
    int gutter() const { return align(); }
    // A slot's side for a picture's side of n texels.
    int slotSide(int n) const { return (n + align() - 1) / align() * align() + 2 * gutter(); }

    std::vector<TexRecord*> records;   // the pictures in its slots

    ~AtlasPage() { deleteTexture(tex); }
    // Texels its slots take, and how many the page would hold.
    long used() const;
    long area() const { return long(width) * long(height); }

    // Room for a slot of w x h texels (multiples of align()), the page
    // growing while it has none (false, unchanged, once it is kSize a side
    // or would hold more than maxArea texels).
    bool place(int w, int h, Rect& out, long maxArea = long(kSize) * kSize) {
        const int oldW = width, oldH = height;
        while (!placeWithin(w, h, out)) {
            if ((width == kSize && height == kSize) || 2 * area() > maxArea) {
                width = oldW, height = oldH;
                return false;
            }
            if (width < kSize && (width < w || width <= height || height == kSize)) width *= 2;
            else height *= 2;
        }
        return true;
    }
    void release(const Rect& r) { spare.push_back(r); }

private:
    struct Shelf { int y, h, x; };
    std::vector<Shelf> shelves;
    std::vector<Rect> spare;   // slots given back, reused whole
    int bottom = 0;

    bool placeWithin(int w, int h, Rect& out) {
        int best = -1;
        for (size_t i = 0; i < spare.size(); ++i)
            if (spare[i].w >= w && spare[i].h >= h &&
                (best < 0 || spare[i].w * spare[i].h < spare[size_t(best)].w * spare[size_t(best)].h))
                best = int(i);
        if (best >= 0) {
            out = spare[size_t(best)];
            spare.erase(spare.begin() + best);
            return true;
        }
        Shelf* fit = nullptr;
        for (Shelf& sh : shelves)
            if (sh.h >= h && sh.x + w <= width && (!fit || sh.h < fit->h)) fit = &sh;
        if (!fit || fit->h > h * 2) {
            if (bottom + h > height || w > width) {
                if (!fit) return false;
            } else {
                shelves.push_back({bottom, h, 0});
                bottom += h;
                fit = &shelves.back();
            }
        }
        out = {fit->x, fit->y, w, fit->h};
        fit->x += w;
        return true;
    }
};

// Texture of one Pixmap, kept in Pixmap::gpu: its own, or a slot on a page.
struct TexRecord {
    GLTex own;
    std::shared_ptr<AtlasPage> page;
    AtlasPage::Rect slot;
    int ox = 0, oy = 0;        // the picture's top-left texel on the page
    bool ownOnly = false;      // left its page: its pixels or its sampling changed
    unsigned version = 0;
    int w = 0, h = 0;
    bool opaque = false;   // every texel has alpha 255
    unsigned screen = 0;       // the last screen that drew it
    bool redecodable = false;  // let go, its file's bytes give the pixels again
    // Which kTile x kTile blocks of texels hold any alpha above 0, row by row.
    int tilesX = 0, tilesY = 0;
    std::vector<bool> inked;
    std::vector<bool> nearInk;   // blocks a filter reading one texel around may find ink in
    std::vector<bool> solid;     // blocks that come out opaque, filtered or not
    struct { int x0 = 0, y0 = 0, x1 = 0, y1 = 0; } solidRect;   // the largest rectangle of them, in texels
    // Pixels the texture alone holds: read back from it, texels bleeding
    // recoloured (index, own pixel) put back; kept here while no context is.
    std::vector<std::pair<uint32_t, uint32_t>> unbled;
    std::vector<uint32_t> saved;
    GLTex& tex() { return page ? page->tex : own; }
    const GLTex& tex() const { return page ? page->tex : own; }
    void leavePage() {
        if (page) {
            page->release(slot);
            std::erase(page->records, this);
        }
        page.reset();
    }
};

long AtlasPage::used() const {
    long n = 0;
    for (const TexRecord* r : records) n += long(r->slot.w) * long(r->slot.h);
    return n;
}
struct TexDeleter {
    void operator()(void* p) const {
        auto* rec = static_cast<TexRecord*>(p);
        rec->leavePage();
        deleteTexture(rec->own);
        delete rec;
    }
};

const TexRecord* recordOf(const Pixmap& pm) {
    if (!pm.gpu || !std::get_deleter<TexDeleter>(pm.gpu)) return nullptr;
    return static_cast<const TexRecord*>(pm.gpu.get());
}

namespace {

bool atlasOn = true;
bool inkTrim = true;
bool frameSkip = true;
bool underlayOn = true;
bool damageOn = true;
bool piecesOn = true;
bool coverOn = true;
// Areas drawn apart at most; more are drawn as the one rectangle around them.
constexpr size_t kDamageRects = 8;
// Draws a frame must repeat from the last before its first ones are kept
// aside: fewer cost more to keep than to draw.
constexpr size_t kUnderlayMinDraws = 8;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aClamp;
layout(location = 3) in vec4 aColor;
uniform vec2 uScale;
out vec2 vUV;
flat out vec4 vClamp;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos.x * uScale.x - 1.0, 1.0 - aPos.y * uScale.y, 0.0, 1.0);
    vUV = aUV;
    vClamp = aClamp;
    vColor = aColor;
}
)";

// Sampling is clamped to the cell's own texels so that filtered cells of a
// sheet (or glyphs of an atlas) never pick up their neighbours. One program
// per blend family: the software rasteriser pays for every instruction on
// every pixel, so the alpha test and the multiply step are only compiled in
// where they are used.
const char* kFragmentShader = R"(
in vec2 vUV;
flat in vec4 vClamp;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#if DIRECT
    vec4 c = vColor * texture(uTex, vUV);
#elif TEXTURED
    vec4 t = texture(uTex, clamp(vUV, vClamp.xy, vClamp.zw));
    vec4 c = vClamp.x < 0.0 ? vColor : vColor * t;
#else
    vec4 c = vColor;   // a batch of shapes only: nothing to sample
#endif
#if ALPHA_TEST
    if (c.a < 0.5) discard;
#endif
#if SHADE
    // Multiply: transparent parts multiply by white, so they leave the screen alone.
    c.rgb = mix(vec3(1.0), c.rgb, c.a);
#endif
    fragColor = c;
}
)";

GLuint compile(GLenum type, const char* src, std::string& error) {
    GLuint sh = gl.CreateShader(type);
    gl.ShaderSource(sh, 1, &src, nullptr);
    gl.CompileShader(sh);
    GLint ok = 0;
    gl.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(sh, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        gl.DeleteShader(sh);
        return 0;
    }
    return sh;
}

constexpr size_t kMaxBatchVertices = 6 * 16384;
constexpr int kTile = 16;   // texels a side of the blocks a picture's ink is mapped in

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

}  // namespace

FrameStats& frameCounters() { return current; }
bool dialogsEnabled() { return dialogs; }

FrameStats lastFrameStats() { return last; }
long framesShown() { return shownCount; }
void countShown() { ++shownCount; }
int drawCallsLastFrame() { return last.drawCalls; }
FrameStats currentFrameStats() { return current; }
void setDialogsEnabled(bool enabled) { dialogs = enabled; }

Tint tintOf(const detail::DrawState& s) {
    auto c8 = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
    float a = std::clamp(s.alpha, 0.0f, 1.0f);
    return {c8(s.r), c8(s.g), c8(s.b), uint8_t(a * 255.0f + 0.5f)};
}

bool Renderer::init(std::string& error) {
    ready_ = false;
    std::string missing;
    if (!loadFunctions(missing)) {
        error = "missing " + missing;
        return false;
    }
    const char* ver = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    version_ = ver ? ver : "";

    // Every program shares one vertex shader: compiled once.
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    for (int k = 0; k < kPrograms; ++k) {
        if (!buildProgram(k, vs, error)) {
            for (int j = 0; j < k; ++j) gl.DeleteProgram(programs_[j].id);
            gl.DeleteShader(vs);
            return false;
        }
    }
    gl.DeleteShader(vs);
    gl.ActiveTexture(GL_TEXTURE0);

    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    vboCapacity_ = 0;
    const GLsizei stride = sizeof(Vertex);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, x));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, u));
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, u0));
    gl.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(Vertex, r));
    for (int i = 0; i < 4; ++i) gl.EnableVertexAttribArray(i);

    // Bound whenever a batch holds no texture, so the sampler always has one.
    const uint32_t whitePixel = 0xffffffffu;
    gl.GenTextures(1, &white_);
    gl.BindTexture(GL_TEXTURE_2D, white_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &whitePixel);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);

    verts_.clear();
    verts_.reserve(kMaxBatchVertices);
    held_.clear();
    batch_ = Batch{};
    area_ = Area{};
    applied_ = Applied{};
    pending_ = Clear{};
    clean_ = Clear{};
    viewKey_.valid = false;
    life.alive = true;
    ready_ = true;
    return true;
}

bool Renderer::buildProgram(int k, unsigned vs, std::string& error) {
    // k: blend family (plain, alpha test, multiply) times two, plus one when
    // the batch holds textured vertices.
    static const char* const kFamilies[] = {"#define ALPHA_TEST 0\n#define SHADE 0\n",
                                            "#define ALPHA_TEST 1\n#define SHADE 0\n",
                                            "#define ALPHA_TEST 0\n#define SHADE 1\n"};
    const std::string fsText = std::string("#version 330 core\n") +
                               (k == kDirect ? kFamilies[0] : kFamilies[k / 2]) +
                               (k % 2 ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n") +
                               (k == kDirect ? "#define DIRECT 1\n" : "#define DIRECT 0\n") +
                               kFragmentShader;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fsText.c_str(), error);
    if (!fs) return false;
    Program& p = programs_[k];
    p.id = gl.CreateProgram();
    gl.AttachShader(p.id, vs);
    gl.AttachShader(p.id, fs);
    gl.LinkProgram(p.id);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        gl.DeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    p.locScale = gl.GetUniformLocation(p.id, "uScale");
    gl.UseProgram(p.id);
    gl.Uniform1i(gl.GetUniformLocation(p.id, "uTex"), 0);
    p.projW = p.projH = 0;
    return true;
}

void Renderer::shutdown(bool keepPixels) {
    if (!ready_) return;
    frame_.clear();
    shown_.clear();
    shownValid_ = live_ = false;
    verts_.clear();
    held_.clear();
    batch_ = Batch{};
    area_ = Area{};
    dropUnderlay();
    dropOffscreen(composite_);
    compositeValid_ = false;
    // Pixels only a texture holds are kept before the textures go.
    for (const auto& w : sole_)
        if (auto held = keepPixels ? w.lock() : nullptr) {
            auto* rec = static_cast<TexRecord*>(held.get());
            if (rec->saved.empty() && rec->tex().live() && !rec->redecodable) readBack(*rec, rec->saved);
        }
    sole_.clear();
    pending_ = Clear{};
    clean_ = Clear{};
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteVertexArrays(1, &vao_);
    gl.DeleteTextures(1, &white_);
    if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
    for (Program& p : programs_) {
        gl.DeleteProgram(p.id);
        p = Program{};
    }
    vbo_ = vao_ = white_ = 0;
    pages_.clear();
    // Every texture id handed out so far dies with this context.
    life.alive = false;
    ++life.generation;
    ready_ = false;
}

void Renderer::setTarget(int pixelW, int pixelH) {
    if (pixelW == targetW_ && pixelH == targetH_) return;
    goLive();
    flush();
    shownValid_ = false;
    clean_.active = false;   // a resized buffer holds nothing known
    targetW_ = pixelW;
    targetH_ = pixelH;
    if (ready_) dropUnderlay();
    if (ready_) dropOffscreen(composite_);
    compositeValid_ = false;
    if (ready_) gl.Viewport(0, 0, pixelW, pixelH);
    viewKey_.valid = false;
}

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

namespace {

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

void setAtlasEnabled(bool on) { atlasOn = on; }
void setInkTrimEnabled(bool on) { inkTrim = on; }
void setFrameSkipEnabled(bool on) { frameSkip = on; }
void setUnderlayEnabled(bool on) { underlayOn = on; }
void setDamageEnabled(bool on) { damageOn = on; }
void setInkPiecesEnabled(bool on) { piecesOn = on; }
void setHiddenCutEnabled(bool on) { coverOn = on; }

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

std::shared_ptr<Pixmap> Renderer::grab(int x, int y, int w, int h) {
    if (!ready_ || w <= 0 || h <= 0) return nullptr;
    goLive();
    flush();
    auto pm = std::make_shared<Pixmap>();
    pm->width = w;
    pm->height = h;
    const uint8_t black[4] = {0, 0, 0, 255};
    uint32_t blackPx;
    std::memcpy(&blackPx, black, 4);
    pm->rgba.assign(size_t(w) * h, blackPx);   // outside the window reads black
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, targetW_), y1 = std::min(y + h, targetH_);
    if (x1 <= x0 || y1 <= y0) return pm;
    int rw = x1 - x0, rh = y1 - y0;
    std::vector<uint32_t> rows(size_t(rw) * rh);
    gl.ReadPixels(x0, targetH_ - y1, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL hands the rows bottom-up.
    for (int r = 0; r < rh; ++r) {
        const uint32_t* src = &rows[size_t(rh - 1 - r) * rw];
        uint32_t* dst = &pm->rgba[size_t(y0 - y + r) * w + (x0 - x)];
        for (int c = 0; c < rw; ++c) {
            uint32_t px = src[c];
            uint8_t* bytes = reinterpret_cast<uint8_t*>(&px);
            bytes[3] = 255;
            dst[c] = px;
        }
    }
    return pm;
}

// ----------------------------------------------------------- frame's draws

void Renderer::cls(const detail::View& v) {
    if (!ready_) return;
    Draw d;
    d.kind = Draw::Cls;
    d.view = v;
    frame_.draws.push_back(d);
    if (live_) run(frame_.draws.back(), frame_.xy);
}

void Renderer::quad(const std::shared_ptr<Pixmap>& pm, const TexMode& mode, const std::array<float, 8>& c,
                    float sx, float sy, float sw, float sh, Tint t, Blend blend) {
    if (!ready_ || !pm || invisible(t, blend)) return;
    // New pixels go up at once, so that draws before it in the frame still
    // sample the old ones, as they asked.
    if (!live_ && !uploaded(*pm)) goLive();
    // Noted even when the frame repeats the one shown and nothing is drawn.
    if (pm->gpu && std::get_deleter<TexDeleter>(pm->gpu)) static_cast<TexRecord*>(pm->gpu.get())->screen = screen_;
    Draw d;
    d.kind = Draw::Quad;
    d.view = detail::view();
    d.pm = pm;
    d.version = pm->version;
    d.mode = mode;
    d.c = c;
    d.sx = sx, d.sy = sy, d.sw = sw, d.sh = sh;
    d.t = t;
    d.blend = blend;
    frame_.draws.push_back(std::move(d));
    if (live_) run(frame_.draws.back(), frame_.xy);
}

void Renderer::triangles(const float* xy, size_t points, Tint t, Blend blend) {
    if (!ready_ || points == 0 || invisible(t, blend)) return;
    points -= points % 3;
    if (points == 0) return;
    Draw d;
    d.kind = Draw::Triangles;
    d.view = detail::view();
    d.first = frame_.xy.size();
    d.points = points;
    d.t = t;
    d.blend = blend;
    frame_.xy.insert(frame_.xy.end(), xy, xy + points * 2);
    frame_.draws.push_back(d);
    if (live_) run(frame_.draws.back(), frame_.xy);
}

void Renderer::pixelsChanging(const Pixmap& pm) {
    if (!ready_ || live_) return;
    if (std::any_of(frame_.draws.begin(), frame_.draws.end(), [&](const Draw& d) { return d.pm.get() == &pm; }))
        goLive();
}

bool Renderer::uploaded(const Pixmap& pm) {
    const TexRecord* rec = recordOf(pm);
    return rec && rec->version == pm.version && rec->tex().live();
}

void Renderer::run(const Draw& d, const std::vector<float>& xy) {
    drawView_ = d.view;
    switch (d.kind) {
        case Draw::Cls: doCls(d.view); break;
        case Draw::Quad: doQuad(*d.pm, d.mode, d.c, d.sx, d.sy, d.sw, d.sh, d.t, d.blend); break;
        case Draw::Triangles: doTriangles(xy.data() + d.first, d.points, d.t, d.blend); break;
    }
}

void Renderer::goLive() {
    if (live_) return;
    live_ = true;
    runAll(0, frame_.draws.size(), nullptr);
}

bool Renderer::hiding(const Draw& d, PixRect& out) const {
    // Opaque texels at full alpha, blended or not, leave nothing of what was below.
    if (d.kind != Draw::Quad || d.t.a != 255 ||
        !(d.blend == Blend::Alpha || d.blend == Blend::Solid || d.blend == Blend::Mask))
        return false;
    const TexRecord* rec = recordOf(*d.pm);
    if (!rec || rec->version != d.version || !rec->tex().live() || rec->tex().mipmapped) return false;
    const auto& c = d.c;
    if (d.sw <= 0 || d.sh <= 0 || c[1] != c[3] || c[0] != c[6] || c[2] != c[4] || c[5] != c[7] || c[2] <= c[0] ||
        c[7] <= c[1])
        return false;
    const auto& sr = rec->solidRect;
    const float x0 = std::max(d.sx, float(sr.x0)), x1 = std::min(d.sx + d.sw, float(sr.x1));
    const float y0 = std::max(d.sy, float(sr.y0)), y1 = std::min(d.sy + d.sh, float(sr.y1));
    if (x0 >= x1 || y0 >= y1) return false;
    const Geometry g = geometry(d.view);
    const float fx = float(targetW_) / g.projW, fy = float(targetH_) / g.projH;
    const float ux = (c[2] - c[0]) / d.sw, uy = (c[7] - c[1]) / d.sh;   // units per texel
    const float left = (c[0] + (x0 - d.sx) * ux) * fx, right = (c[0] + (x1 - d.sx) * ux) * fx;
    const float top = (c[1] + (y0 - d.sy) * uy) * fy, bottom = (c[1] + (y1 - d.sy) * uy) * fy;
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return false;
    // Pixels whose centres lie well inside, within the draw's clip.
    auto at = [](float v) { return int(std::clamp(v, -1e7f, 1e7f)); };
    out.x0 = std::max(g.sx, at(std::ceil(left)) + 1);
    out.x1 = std::min(g.sx + g.sw, at(std::floor(right)) - 1);
    out.y0 = std::max(g.sy, targetH_ - at(std::floor(bottom)) + 1);
    out.y1 = std::min(g.sy + g.sh, targetH_ - at(std::ceil(top)) - 1);
    return out.x0 < out.x1 && out.y0 < out.y1;
}

void Renderer::runAll(size_t a, size_t b, const PixRect* only) {
    // From the last draw back: the largest area a later draw hides.
    hidden_.assign(b - a, PixRect{});
    PixRect cover{};
    for (size_t i = b; coverOn && i-- > a;) {
        hidden_[i - a] = cover;
        PixRect o;
        if (hiding(frame_.draws[i], o) && o.area() > cover.area()) cover = o;
    }
    for (size_t i = a; i < b; ++i) {
        const Draw& d = frame_.draws[i];
        PixRect r;
        const bool bounded = (only || d.kind == Draw::Quad) && bounds(frame_, d, r);
        if (only && !(bounded && r.meets(*only))) continue;
        hide_ = hidden_[i - a];
        // Wholly hidden: not drawn at all.
        if (d.kind == Draw::Quad && bounded && hide_.x0 <= r.x0 && hide_.y0 <= r.y0 && hide_.x1 >= r.x1 &&
            hide_.y1 >= r.y1)
            continue;
        run(d, frame_.xy);
    }
    hide_ = PixRect{};
}

bool Renderer::sameDraw(const DrawList& a, size_t i, const DrawList& b, size_t j) {
    const Draw &p = a.draws[i], &q = b.draws[j];
    auto sameView = [](const detail::View& v, const detail::View& w) {
        return v.virtualW == w.virtualW && v.virtualH == w.virtualH && v.vpX == w.vpX && v.vpY == w.vpY &&
               v.vpW == w.vpW && v.vpH == w.vpH && v.clsR == w.clsR && v.clsG == w.clsG && v.clsB == w.clsB;
    };
    if (p.kind != q.kind || !sameView(p.view, q.view) || p.pm != q.pm || p.version != q.version ||
        p.mode.linear != q.mode.linear || p.mode.mipmapped != q.mode.mipmapped || p.mode.bleed != q.mode.bleed ||
        p.c != q.c || p.sx != q.sx || p.sy != q.sy || p.sw != q.sw || p.sh != q.sh || p.t.r != q.t.r ||
        p.t.g != q.t.g || p.t.b != q.t.b || p.t.a != q.t.a || p.blend != q.blend || p.points != q.points)
        return false;
    return p.kind != Draw::Triangles ||
           std::equal(a.xy.begin() + std::ptrdiff_t(p.first), a.xy.begin() + std::ptrdiff_t(p.first + 2 * p.points),
                      b.xy.begin() + std::ptrdiff_t(q.first));
}

size_t Renderer::commonStart(const DrawList& a, const DrawList& b) {
    const size_t n = std::min(a.draws.size(), b.draws.size());
    size_t i = 0;
    while (i < n && sameDraw(a, i, b, i)) ++i;
    return i;
}

// ------------------------------------------------------------ the underlay
//
// A frame often starts with the draws of the last one (the background, the
// board's floor and frame) and changes only what comes after (the chips).
// Those first draws are drawn once into a buffer of the window's size, and
// while frames keep starting with them the buffer is copied to the screen in
// their place: the same pixels for a copy of one screen.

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

// ------------------------------------------------------- damaged areas
//
// A frame that differs from the one shown only where something small moved
// (a tip's arrow, clouds over a still picture) is drawn only there, every
// draw cut to those areas, into a copy of the frame shown; the copy then
// goes to the screen whole. The pixels are those of the full draw: a pixel
// outside the areas is touched by the same draws in the same order as before.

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

bool Renderer::finishFrame(bool redraw) {
    showOnly_.clear();
    if (!ready_) return false;
    // How many draws this frame repeats of the one shown: all of them, and it need not be shown.
    const size_t repeated = shownValid_ && !live_ ? commonStart(frame_, shown_) : 0;
    if (frameSkip && !live_ && !redraw && shownValid_ && repeated == frame_.draws.size() &&
        repeated == shown_.draws.size()) {
        frame_.clear();
        ++current.skipped;
        return false;
    }
    Kept kept = Kept::Drop;
    const bool damaged = finishDamaged(kept, redraw);
    if (!damaged && !finishOverUnderlay(repeated)) goLive();
    flush();
    if (!damaged && kept == Kept::Copy) keepComposite();
    else if (!damaged && kept == Kept::Drop) compositeValid_ = false;
    std::swap(frame_, shown_);
    frame_.clear();
    shownValid_ = true;
    return true;
}

void Renderer::screenBegins() {
    ++screen_;
    settle_ = kScreenSettleFrames;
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

void Renderer::endFrame() {
    if (settle_ > 0 && --settle_ == 0) letGoUndrawn();
    // Pictures drawn for the first time let go of their pixels, or textures
    // of screens left go: a screen's worth is handed back.
    if (letGoBytes_ >= kTrimBytes) {
        letGoBytes_ = 0;
        trimMemory();
    }
    live_ = false;
    frame_.clear();
    // The next frame draws into another buffer: what it holds is unknown.
    clean_.active = false;
    last = current;
    current = FrameStats{};
}

}  // namespace plat::gl
