// What the renderer's source files share (internal to the renderer): the GL
// entry points, the context's life, the frame's counters and the records of
// textures and atlas pages.
#pragma once

#include "platform/gl_renderer.h"

#define GL_GLEXT_PROTOTYPES 1   // declarations only, for decltype: every call goes through gl.*
#include <SDL.h>
#include <SDL_opengl.h>

#include <memory>
#include <vector>

namespace plat::gl {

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

extern GLApi gl;
struct ContextLife {
    uint64_t generation = 1;   // bumped whenever a context goes away
    bool alive = false;
};
extern ContextLife life;

extern FrameStats current;   // the frame in progress

// The shortcuts' switches (gl_stats.h).
extern bool atlasOn, inkTrim, frameSkip, underlayOn, damageOn, piecesOn, coverOn;

constexpr size_t kMaxBatchVertices = 6 * 16384;
constexpr int kTile = 16;   // texels a side of the blocks a picture's ink is mapped in

// A GL texture and the sampling it was last set up for. Its id belongs to the
// context of `generation`; an older one died with its context.
struct GLTex {
    GLuint id = 0;
    uint64_t generation = 0;
    bool linear = false, mipmapped = false, paramsSet = false;
    bool live() const { return id != 0 && generation == life.generation; }
};

void deleteTexture(GLTex& t);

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

struct TexDeleter {
    void operator()(void* p) const {
        auto* rec = static_cast<TexRecord*>(p);
        rec->leavePage();
        deleteTexture(rec->own);
        delete rec;
    }
};

const TexRecord* recordOf(const Pixmap& pm);

}  // namespace plat::gl
