// TrueType fonts through FreeType, glyphs rasterised on demand into atlas
// pixmaps; the built-in default font; fixed-metric fonts for tests.
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/text.h"

#include <algorithm>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

extern "C" const unsigned char plat_default_font_begin[], plat_default_font_end[];

namespace plat {

struct FontData {
    // FreeType reads the face from here: a file's bytes, shared by every
    // size loaded of it, or the built-in font where it lies.
    std::shared_ptr<const std::string> file;
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    FT_Face face = nullptr;
    bool fixed = false;
    int charW = 0;
    int ascender = 0;                // pixels from the top of the line to the baseline
    int lineHeight = 0;

    struct Glyph {
        int atlas = -1;              // -1: nothing to draw
        int sx = 0, sy = 0, sw = 0, sh = 0;
        int left = 0, top = 0;       // bitmap offset from the pen / above the baseline
        int advance = 0;
    };
    std::unordered_map<char32_t, Glyph> glyphs;
    std::vector<std::shared_ptr<Pixmap>> atlases;
    int shelfX = 0, shelfY = 0, shelfH = 0;   // packing cursor on the last atlas

    ~FontData() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

constexpr int kAtlasSize = 512;        // the width, and the most height an atlas grows to
constexpr int kFirstAtlasRows = 64;     // most fonts show a few dozen glyphs
constexpr char32_t kCarriageReturn = 13;

FT_Library library() {
    // Never released: faces may outlive any static destruction order.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Finds room for a w x h bitmap (1 px apart) on the atlases, adding one when full.
void allocate(FontData& f, int w, int h, int& atlas, int& x, int& y) {
    const int pad = 1;
    auto fresh = [&](int size, int rows) {
        auto pm = createPixmap(size, rows, packRGBA(255, 255, 255, 0));
        f.atlases.push_back(pm);
        f.shelfX = f.shelfY = f.shelfH = 0;
    };
    if (w + pad > kAtlasSize || h + pad > kAtlasSize) {
        // Oversized glyph: an atlas of its own; later glyphs start a new one.
        fresh(std::max(w, h) + pad, std::max(w, h) + pad);
        atlas = int(f.atlases.size()) - 1;
        x = y = 0;
        f.shelfY = f.atlases.back()->height;
        return;
    }
    if (f.atlases.empty() || f.atlases.back()->width < kAtlasSize) fresh(kAtlasSize, kFirstAtlasRows);
    if (f.shelfX + w + pad > kAtlasSize) {
        f.shelfX = 0;
        f.shelfY += f.shelfH;
        f.shelfH = 0;
    }
    if (f.shelfY + h + pad > kAtlasSize) fresh(kAtlasSize, kFirstAtlasRows);
    // The atlas grows downwards: rows added below leave every glyph where it is.
    Pixmap& pm = *f.atlases.back();
    if (f.shelfY + h + pad > pm.height) {
        int rows = pm.height;
        while (rows < f.shelfY + h + pad) rows *= 2;
        pm.rgba.resize(size_t(pm.width) * size_t(std::min(rows, kAtlasSize)), packRGBA(255, 255, 255, 0));
        pm.height = std::min(rows, kAtlasSize);
    }
    atlas = int(f.atlases.size()) - 1;
    x = f.shelfX;
    y = f.shelfY;
    f.shelfX += w + pad;
    f.shelfH = std::max(f.shelfH, h + pad);
}

const FontData::Glyph& glyphOf(Font& font, char32_t c) {
    FontData& f = *font.data;
    if (auto it = f.glyphs.find(c); it != f.glyphs.end()) return it->second;
    FontData::Glyph g;
    if (f.fixed) {
        g.advance = c == kCarriageReturn ? 0 : f.charW;
        if (c > 32 && f.charW > 0 && f.lineHeight > 0) {
            // Every visible character is the same solid block.
            if (f.atlases.empty()) {
                int a, x, y;
                allocate(f, f.charW, f.lineHeight, a, x, y);
                auto& pm = *f.atlases[size_t(a)];
                for (int yy = 0; yy < f.lineHeight; ++yy)
                    for (int xx = 0; xx < f.charW; ++xx) pm.at(x + xx, y + yy) = packRGBA(255, 255, 255, 255);
                ++pm.version;
            }
            g.atlas = 0;
            g.sw = f.charW;
            g.sh = f.lineHeight;
            g.top = f.ascender;
        }
        return f.glyphs[c] = g;
    }
    if (c == kCarriageReturn) return f.glyphs[c] = g;
    const FT_Int32 flags = FT_LOAD_RENDER | (font.smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Char(f.face, FT_ULong(c), flags) != 0) return f.glyphs[c] = g;
    const FT_GlyphSlot slot = f.face->glyph;
    g.advance = int((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    const int w = int(bm.width), h = int(bm.rows);
    if (w > 0 && h > 0) {
        int a, x, y;
        allocate(f, w, h, a, x, y);
        auto& pm = *f.atlases[size_t(a)];
        for (int yy = 0; yy < h; ++yy) {
            const unsigned char* row = bm.buffer + ptrdiff_t(yy) * bm.pitch;
            for (int xx = 0; xx < w; ++xx) {
                unsigned cov;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    cov = (row[xx >> 3] >> (7 - (xx & 7)) & 1) ? 255 : 0;
                else
                    cov = row[xx];
                pm.at(x + xx, y + yy) = packRGBA(255, 255, 255, cov);
            }
        }
        ++pm.version;
        g.atlas = a;
        g.sx = x;
        g.sy = y;
        g.sw = w;
        g.sh = h;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
    }
    return f.glyphs[c] = g;
}

// `file` null: the bytes outlive every face.
FontRef fontFromBytes(std::shared_ptr<const std::string> file, const unsigned char* bytes, size_t length,
                      const std::string& path, int size, bool smooth) {
    if (size <= 0 || !library()) return nullptr;
    auto data = std::make_shared<FontData>();
    data->file = std::move(file);
    data->bytes = bytes;
    data->size = length;
    if (FT_New_Memory_Face(library(), data->bytes, FT_Long(data->size), 0, &data->face) != 0) {
        data->face = nullptr;
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(data->face, 0, FT_UInt(size)) != 0) return nullptr;
    const FT_Size_Metrics& m = data->face->size->metrics;
    data->ascender = int((m.ascender + 63) >> 6);
    data->lineHeight = int((m.ascender - m.descender + 63) >> 6);
    auto font = std::make_shared<Font>();
    font->path = path;
    font->size = size;
    font->smooth = smooth;
    font->data = std::move(data);
    return font;
}

Font& resolved(const FontRef& font) {
    if (font && font->data) return *font;
    return *detail::defaultFont();
}

}  // namespace

FontRef detail::defaultFont() {
    static FontRef font = [] {
        FontRef f = fontFromBytes(nullptr, plat_default_font_begin,
                                  size_t(plat_default_font_end - plat_default_font_begin), "<built-in>", 14, true);
        return f ? f : headless::makeFixedFont(8, 16);
    }();
    return font;
}

int detail::fontHeight(const FontRef& font) { return resolved(font).data->lineHeight; }

int detail::fontWidth(const FontRef& font, const std::string& utf8) {
    Font& f = resolved(font);
    int w = 0;
    for (char32_t c : text::toU32(utf8)) w += glyphOf(f, c).advance;
    return w;
}

std::vector<detail::GlyphQuad> detail::layoutText(const FontRef& font, const std::string& utf8) {
    Font& f = resolved(font);
    std::vector<GlyphQuad> quads;
    int pen = 0;
    for (char32_t c : text::toU32(utf8)) {
        const auto& g = glyphOf(f, c);
        if (g.atlas >= 0) {
            quads.push_back({f.data->atlases[size_t(g.atlas)], g.sx, g.sy, g.sw, g.sh,
                             float(pen + g.left), float(f.data->ascender - g.top)});
        }
        pen += g.advance;
    }
    return quads;
}

FontRef loadFont(const std::string& path, int size, bool smooth) {
    // A file read once serves every size of it loaded while any is in use.
    static std::unordered_map<std::string, std::weak_ptr<const std::string>> files;
    auto file = files[path].lock();
    if (!file) {
        std::string bytes;
        if (!detail::readFile(path, bytes)) return nullptr;
        file = std::make_shared<const std::string>(std::move(bytes));
        files[path] = file;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(file->data());
    const size_t length = file->size();
    return fontFromBytes(std::move(file), bytes, length, path, size, smooth);
}

void setFont(const FontRef& font) {
    // The default font is kept as null, so draw logs show "no font selected".
    detail::mutableDrawState().font = font == detail::defaultFont() ? nullptr : font;
}

FontRef getFont() {
    const auto& f = detail::drawState().font;
    return f ? f : detail::defaultFont();
}

int textWidth(const std::string& utf8) { return detail::fontWidth(detail::drawState().font, utf8); }
int textHeight(const std::string&) { return detail::fontHeight(detail::drawState().font); }

FontRef headless::makeFixedFont(int charWidth, int height) {
    auto data = std::make_shared<FontData>();
    data->fixed = true;
    data->charW = std::max(0, charWidth);
    data->lineHeight = std::max(0, height);
    data->ascender = data->lineHeight;
    auto font = std::make_shared<Font>();
    font->path = "<fixed>";
    font->size = data->lineHeight;
    font->data = std::move(data);
    return font;
}

}  // namespace plat
