// The renderer's core: the GL entry points, the shader programs, a frame's
// draws noted and run, and its end. Textures and atlas pages are in
// gl_textures.cpp, batches in gl_batch.cpp, a picture's quad in
// gl_quads.cpp, the underlay in gl_underlay.cpp and damaged areas in
// gl_damage.cpp.
#include "platform/gl_renderer_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::gl {

// Plain data only, so both outlive any static destructor that frees a Pixmap.
GLApi gl;
// init() sets `alive`; shutdown() clears it and raises `generation`, which marks ids of an earlier
// context as stale.
ContextLife life;
// Counters of the frame being built. endFrame() copies them to `last` and starts them again from
// zero, so readers of `last` see whole frames.
FrameStats current;

// Of these switches, finishFrame() reads `frameSkip` and runAll() reads `coverOn`.
bool atlasOn = true;
bool inkTrim = true;
bool frameSkip = true;
bool underlayOn = true;
bool damageOn = true;
bool piecesOn = true;
bool coverOn = true;

namespace {

FrameStats last;
long shownCount = 0;
bool dialogs = true;

// The macro body runs once per listed function. For CreateShader it looks up "glCreateShader" and
// stores it in gl.CreateShader. The return inside it stops at the first function not found, with
// that name in `missing`.
bool loadFunctions(std::string& missing) {
#define X(name)                                                                    \
    gl.name = reinterpret_cast<decltype(gl.name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!gl.name) { missing = "gl" #name; return false; }
    BRINDLEMOOR_GL_FUNCS(X)
#undef X
    return true;
}

// The shader flips y: virtual 0, 0 lands on clip -1, 1, the top left. With a uScale.x of 2/640, x
// = 640 lands on 1. vClamp is flat, so it comes from one vertex of the triangle, and all three
// must carry the same rectangle.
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

// Returns a shader the caller must delete, or 0 with `error` set. GL never gives 0 to a real
// shader, so it can stand for failure. A log longer than the buffer is cut short.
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

}  // namespace

FrameStats& frameCounters() { return current; }
bool dialogsEnabled() { return dialogs; }

FrameStats lastFrameStats() { return last; }
long framesShown() { return shownCount; }
void countShown() { ++shownCount; }
int drawCallsLastFrame() { return last.drawCalls; }
FrameStats currentFrameStats() { return current; }
void setDialogsEnabled(bool enabled) { dialogs = enabled; }

// Colours outside 0 to 255 are clamped rather than wrapped. Alpha is rounded: 0.5 gives 127.5 +
// 0.5 = 128, 1.0 gives 255, and 0.001 gives 0, which invisible() then treats as fully faded.
Tint tintOf(const detail::DrawState& s) {
    auto c8 = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
    float a = std::clamp(s.alpha, 0.0f, 1.0f);
    return {c8(s.r), c8(s.g), c8(s.b), uint8_t(a * 255.0f + 0.5f)};
}

void setAtlasEnabled(bool on) { atlasOn = on; }
void setInkTrimEnabled(bool on) { inkTrim = on; }
void setFrameSkipEnabled(bool on) { frameSkip = on; }
void setUnderlayEnabled(bool on) { underlayOn = on; }
void setDamageEnabled(bool on) { damageOn = on; }
void setInkPiecesEnabled(bool on) { piecesOn = on; }
void setHiddenCutEnabled(bool on) { coverOn = on; }

// Needs the new context current. `ready_` turns true only at the very end, so after a failure the
// draw calls and grab() return at once instead of reaching a half-made GL state.
bool Renderer::init(std::string& error) {
    ready_ = false;
    std::string missing;
    if (!loadFunctions(missing)) {
        error = "missing " + missing;
        return false;
    }
    const char* ver = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    // glGetString may return null, which a std::string must not be assigned from.
    version_ = ver ? ver : "";

    // Every program shares one vertex shader: compiled once.
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    for (int k = 0; k < kPrograms; ++k) {
        if (!buildProgram(k, vs, error)) {
            // buildProgram() cleans up after its own failure, so only programs 0 to k - 1 are left
            // to delete.
            for (int j = 0; j < k; ++j) gl.DeleteProgram(programs_[j].id);
            gl.DeleteShader(vs);
            return false;
        }
    }
    // GL only marks an attached shader for deletion, so it lives on until the programs using it
    // are gone.
    gl.DeleteShader(vs);
    gl.ActiveTexture(GL_TEXTURE0);

    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The new buffer has no storage, whatever size the one of an earlier context had.
    vboCapacity_ = 0;
    const GLsizei stride = sizeof(Vertex);
    // The vertex array remembers the buffer bound at this moment, so both binds above must come
    // first. The locations match those in the vertex shader.
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, x));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, u));
    // Four floats are read from u0 on, so u0, v0, u1 and v1 must stay next to each other and in
    // this order in Vertex.
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, u0));
    // GL_TRUE scales the bytes to 0..1: a tint of 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(Vertex, r));
    for (int i = 0; i < 4; ++i) gl.EnableVertexAttribArray(i);

    // Bound whenever a batch holds no texture, so the sampler always has one.
    const uint32_t whitePixel = 0xffffffffu;
    gl.GenTextures(1, &white_);
    gl.BindTexture(GL_TEXTURE_2D, white_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &whitePixel);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Rows of four-byte pixels are always a multiple of 4 long, so they are packed without
    // padding. grab() counts on that when it steps through the rows it read.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);

    verts_.clear();
    verts_.reserve(kMaxBatchVertices);
    held_.clear();
    batch_ = Batch{};
    area_ = Area{};
    // A new context shares no state with the last one, so what was remembered as applied, cleared
    // or set as the view is forgotten here.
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
    // The #version line has to come first, so the switches go between it and the shared text.
    // Program 3 is family 1 (alpha test) with a texture. kDirect is 6, and 6 / 2 would lie past
    // the three families, so it is handled apart; its TEXTURED 0 does not matter, because the
    // shader tests DIRECT first.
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
    // Marked for deletion before the link result is known, so both ways out below are covered: it
    // goes with the program.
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
    // Uniforms are set on the program in use, hence the call above. Unit 0 is the one init() makes
    // active.
    gl.Uniform1i(gl.GetUniformLocation(p.id, "uTex"), 0);
    p.projW = p.projH = 0;
    return true;
}

// Must run while the context is still current. The draw lists go first, as they hold pictures: one
// nobody else holds need not be read back. `life.alive` stays true until the pages are cleared, so
// whatever is freed before that still has its context.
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
            // Nothing is read back when a copy is already saved, when the texture is no longer
            // live, or when the pixels can be decoded again.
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
    // Noted draws become pixels through targetW_ and targetH_, so they are run and flushed before
    // those change. The rest of this frame then draws as it comes.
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

// The result is w x h even when part or all of it lies outside the window. Null is returned only
// before init() or for an empty size. Noted draws are run and flushed first, so that the read sees
// them.
std::shared_ptr<Pixmap> Renderer::grab(int x, int y, int w, int h) {
    if (!ready_ || w <= 0 || h <= 0) return nullptr;
    goLive();
    flush();
    auto pm = std::make_shared<Pixmap>();
    pm->width = w;
    pm->height = h;
    const uint8_t black[4] = {0, 0, 0, 255};
    uint32_t blackPx;
    // Copying the bytes keeps R, G, B, A in memory order whatever the machine's byte order.
    std::memcpy(&blackPx, black, 4);
    pm->rgba.assign(size_t(w) * h, blackPx);   // outside the window reads black
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // With x = -5 and w = 20 in a wide enough window, x0 is 0 and x1 is 15: fifteen columns are
    // read and land from column 5 on.
    int x1 = std::min(x + w, targetW_), y1 = std::min(y + h, targetH_);
    if (x1 <= x0 || y1 <= y0) return pm;
    int rw = x1 - x0, rh = y1 - y0;
    std::vector<uint32_t> rows(size_t(rw) * rh);
    // GL counts rows from the bottom: for a target 480 high, y = 10 and h = 20 give y1 = 30, and
    // the read starts at row 450.
    gl.ReadPixels(x0, targetH_ - y1, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL hands the rows bottom-up.
    for (int r = 0; r < rh; ++r) {
        const uint32_t* src = &rows[size_t(rh - 1 - r) * rw];
        uint32_t* dst = &pm->rgba[size_t(y0 - y + r) * w + (x0 - x)];
        for (int c = 0; c < rw; ++c) {
            uint32_t px = src[c];
            uint8_t* bytes = reinterpret_cast<uint8_t*>(&px);
            // The screen's own alpha is whatever blending left there, so the copy is made opaque.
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
    // Noted even when live: finishFrame() keeps the list as `shown_`, which the next frame is
    // compared with.
    frame_.draws.push_back(d);
    if (live_) run(frame_.draws.back(), frame_.xy);
}

void Renderer::quad(const std::shared_ptr<Pixmap>& pm, const TexMode& mode, const std::array<float, 8>& c,
                    float sx, float sy, float sw, float sh, Tint t, Blend blend) {
    // Draws that change no pixel are dropped before they are noted, so they cannot make two
    // otherwise equal frames differ.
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
    // The draw holds the pixmap itself, not a copy of its pixels. The version is what lets
    // sameDraw() and hiding() notice that they have changed since.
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
    // Points left over after the last whole triangle are dropped: 8 points become 6.
    points -= points % 3;
    if (points == 0) return;
    Draw d;
    d.kind = Draw::Triangles;
    d.view = detail::view();
    // An index, not a pointer, because the list may move as it grows. It counts floats, two per
    // point.
    d.first = frame_.xy.size();
    d.points = points;
    d.t = t;
    d.blend = blend;
    frame_.xy.insert(frame_.xy.end(), xy, xy + points * 2);
    frame_.draws.push_back(d);
    if (live_) run(frame_.draws.back(), frame_.xy);
}

// Once live, earlier draws have already been run, and a pixmap not yet noted this frame has no
// draw to protect, so both cases cost nothing.
void Renderer::pixelsChanging(const Pixmap& pm) {
    if (!ready_ || live_) return;
    if (std::any_of(frame_.draws.begin(), frame_.draws.end(), [&](const Draw& d) { return d.pm.get() == &pm; }))
        goLive();
}

bool Renderer::uploaded(const Pixmap& pm) {
    const TexRecord* rec = recordOf(pm);
    return rec && rec->version == pm.version && rec->tex().live();
}

// `d` usually refers into frame_.draws, so nothing run from here may add to that list.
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
    // Set before the draws run, so a nested call returns at once instead of running the list
    // twice. It stays set until endFrame().
    live_ = true;
    runAll(0, frame_.draws.size(), nullptr);
}

bool Renderer::hiding(const Draw& d, PixRect& out) const {
    // Opaque texels at full alpha, blended or not, leave nothing of what was below.
    if (d.kind != Draw::Quad || d.t.a != 255 ||
        !(d.blend == Blend::Alpha || d.blend == Blend::Solid || d.blend == Blend::Mask))
        return false;
    const TexRecord* rec = recordOf(*d.pm);
    // Mipmapped textures are left out, since their smaller levels mix texels from a wider area
    // than the solid rectangle vouches for.
    if (!rec || rec->version != d.version || !rec->tex().live() || rec->tex().mipmapped) return false;
    const auto& c = d.c;
    // Corners run TL, TR, BR, BL as x, y pairs. These tests pass only upright, unmirrored quads of
    // some size; the sums below would be wrong for a turned one.
    if (d.sw <= 0 || d.sh <= 0 || c[1] != c[3] || c[0] != c[6] || c[2] != c[4] || c[5] != c[7] || c[2] <= c[0] ||
        c[7] <= c[1])
        return false;
    const auto& sr = rec->solidRect;
    const float x0 = std::max(d.sx, float(sr.x0)), x1 = std::min(d.sx + d.sw, float(sr.x1));
    const float y0 = std::max(d.sy, float(sr.y0)), y1 = std::min(d.sy + d.sh, float(sr.y1));
    if (x0 >= x1 || y0 >= y1) return false;
    const Geometry g = geometry(d.view);
    // Window pixels per virtual unit: a target 1280 wide over a projection of 640 gives 2.
    const float fx = float(targetW_) / g.projW, fy = float(targetH_) / g.projH;
    const float ux = (c[2] - c[0]) / d.sw, uy = (c[7] - c[1]) / d.sh;   // units per texel
    // For 64 source texels drawn from x = 10 to 138, ux is 2. Solid texels 8 to 56 then span 26 to
    // 122 at fx = 1, and the result is drawn in by a pixel at each end, to 27 and 121.
    const float left = (c[0] + (x0 - d.sx) * ux) * fx, right = (c[0] + (x1 - d.sx) * ux) * fx;
    const float top = (c[1] + (y0 - d.sy) * uy) * fy, bottom = (c[1] + (y1 - d.sy) * uy) * fy;
    // Turning NaN into an int is undefined, and clamping does not remove it.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return false;
    // Pixels whose centres lie well inside, within the draw's clip.
    auto at = [](float v) { return int(std::clamp(v, -1e7f, 1e7f)); };
    out.x0 = std::max(g.sx, at(std::ceil(left)) + 1);
    out.x1 = std::min(g.sx + g.sw, at(std::floor(right)) - 1);
    // Rows count from the bottom, so the quad's bottom edge gives y0. With a target 480 high, a
    // top of 100 and a bottom of 200 give 281 and 379.
    out.y0 = std::max(g.sy, targetH_ - at(std::floor(bottom)) + 1);
    out.y1 = std::min(g.sy + g.sh, targetH_ - at(std::ceil(top)) - 1);
    return out.x0 < out.x1 && out.y0 < out.y1;
}

void Renderer::runAll(size_t a, size_t b, const PixRect* only) {
    // From the last draw back: the largest area a later draw hides.
    hidden_.assign(b - a, PixRect{});
    PixRect cover{};
    // Each draw gets the cover found so far before its own area is considered, so it never hides
    // itself. A single rectangle is kept, not a union, and on equal areas the later draw's stays.
    // With `coverOn` false every entry remains empty.
    for (size_t i = b; coverOn && i-- > a;) {
        hidden_[i - a] = cover;
        PixRect o;
        if (hiding(frame_.draws[i], o) && o.area() > cover.area()) cover = o;
    }
    for (size_t i = a; i < b; ++i) {
        const Draw& d = frame_.draws[i];
        PixRect r;
        const bool bounded = (only || d.kind == Draw::Quad) && bounds(frame_, d, r);
        // For a damaged area, draws that change no pixels or lie wholly outside it are passed
        // over.
        if (only && !(bounded && r.meets(*only))) continue;
        hide_ = hidden_[i - a];
        // Wholly hidden: not drawn at all.
        if (d.kind == Draw::Quad && bounded && hide_.x0 <= r.x0 && hide_.y0 <= r.y0 && hide_.x1 >= r.x1 &&
            hide_.y1 >= r.y1)
            continue;
        run(d, frame_.xy);
    }
    // Draws run one at a time after this, as in a live frame, must not be cut by the last draw's
    // hidden area.
    hide_ = PixRect{};
}

// Values are compared exactly; a doubtful match only costs a redraw. Comparing pixmaps by address
// works because both lists hold them alive, so an address cannot be reused. `first` is left out,
// as it is only a position within each list.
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
    // The point counts were found equal above, so the second range is as long as the first.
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

bool Renderer::finishFrame(bool redraw) {
    // An empty list means the whole frame, so rectangles of an earlier frame must not linger.
    showOnly_.clear();
    if (!ready_) return false;
    // How many draws this frame repeats of the one shown: all of them, and it need not be shown.
    const size_t repeated = shownValid_ && !live_ ? commonStart(frame_, shown_) : 0;
    // Both counts are needed: a frame of 5 draws that match the first 5 of 8 shown has `repeated`
    // equal to its own size, yet the last 3 must disappear.
    if (frameSkip && !live_ && !redraw && shownValid_ && repeated == frame_.draws.size() &&
        repeated == shown_.draws.size()) {
        frame_.clear();
        ++current.skipped;
        return false;
    }
    // The cheapest way is tried first: damaged areas alone, then the frame over the underlay, then
    // every draw through goLive().
    Kept kept = Kept::Drop;
    const bool damaged = finishDamaged(kept, redraw);
    if (!damaged && !finishOverUnderlay(repeated)) goLive();
    flush();
    // The copy is taken from the screen, so it has to wait for the flush above.
    if (!damaged && kept == Kept::Copy) keepComposite();
    else if (!damaged && kept == Kept::Drop) compositeValid_ = false;
    // Swapping keeps both lists' storage in use. The clear then releases the pictures of the frame
    // before, so a picture stays held while the frame that drew it is the one shown.
    std::swap(frame_, shown_);
    frame_.clear();
    shownValid_ = true;
    return true;
}

void Renderer::screenBegins() {
    // quad() stamps this number on the record of each picture drawn, which tells this screen's
    // pictures from those left over.
    ++screen_;
    settle_ = kScreenSettleFrames;
}

void Renderer::endFrame() {
    // Reaches zero once per screenBegins(), then stays there. A new screen beginning meanwhile
    // restarts the count.
    if (settle_ > 0 && --settle_ == 0) letGoUndrawn();
    // Pictures drawn for the first time let go of their pixels, or textures
    // of screens left go: a screen's worth is handed back.
    if (letGoBytes_ >= kTrimBytes) {
        letGoBytes_ = 0;
        trimMemory();
    }
    // The next frame starts by noting its draws again. finishFrame() has to come before this call,
    // because the list is emptied here.
    live_ = false;
    frame_.clear();
    // The next frame draws into another buffer: what it holds is unknown.
    clean_.active = false;
    last = current;
    current = FrameStats{};
}

}  // namespace plat::gl
