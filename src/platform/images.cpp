// Pixmaps (PNG, JPEG, BMP, TGA), images cut into cells, drawing and the
// pixel-exact overlap test.
#include "platform/internal.h"
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

static_assert(std::endian::native == std::endian::little, "pixels are packed little-endian");

namespace plat {

namespace {

struct ImageSettings {
    int maskR = 0, maskG = 0, maskB = 0;
    bool autoMid = false;
};

ImageSettings& settings() {
    static ImageSettings s;
    return s;
}

using Bytes = std::string;

unsigned u8(const Bytes& b, size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0; }
unsigned u16(const Bytes& b, size_t i) { return u8(b, i) | u8(b, i + 1) << 8; }
uint32_t u32(const Bytes& b, size_t i) { return u16(b, i) | uint32_t(u16(b, i + 2)) << 16; }
int32_t s32(const Bytes& b, size_t i) { return static_cast<int32_t>(u32(b, i)); }

std::function<void(const std::string&, bool)>& ownPictureHook() {
    static std::function<void(const std::string&, bool)> hook;
    return hook;
}

void ownPictureFailed(const std::string& path, bool goesOn) {
    // A copy: the hook may end the program, or be replaced meanwhile.
    if (auto hook = ownPictureHook()) hook(path, goesOn);
}

// Readers on this thread that play on without the pictures they load.
thread_local int mayFail = 0;

// Why the last decode refused a picture before allocating it ("" when it
// did not): a header may claim any size, the file backs only so much.
thread_local std::string refusal;

bool refuse(const std::string& why) {
    refusal = why;
    return false;
}

// Claimed sizes are checked before anything is allocated for them.
bool sizeAllowed(uint64_t w, uint64_t h) {
    if (w == 0 || h == 0) return false;
    if (w * h > uint64_t(kMaxImagePixels))
        return refuse("claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
                      std::to_string(kMaxImagePixels));
    return true;
}

// Without any non-zero alpha the fourth byte was padding: the picture is opaque.
void settleAlpha(Pixmap& pm) {
    for (uint32_t p : pm.rgba)
        if (pixelA(p) != 0) return;
    for (uint32_t& p : pm.rgba) p |= 0xFF000000u;
    pm.alphaChannel = false;
}

// ------------------------------------------------------------------ PNG
// Reads the header; false (and nothing left to free) when it is no PNG or
// claims more pixels than allowed or than its bytes can hold.
bool beginPNG(const Bytes& data, png_image& img) {
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data.data(), data.size())) return false;
    // Deflate packs at most 1032 bytes into one; the smallest rows are one
    // bit a pixel plus a filter byte each.
    const uint64_t leastRaw = uint64_t(img.height) * (1 + (uint64_t(img.width) + 7) / 8);
    bool fits = sizeAllowed(img.width, img.height);
    if (fits && leastRaw > 1032 * uint64_t(data.size()))
        fits = refuse("claims " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                      " pixels, more than its " + std::to_string(data.size()) + " bytes can hold");
    if (!fits) png_image_free(&img);
    return fits;
}

std::shared_ptr<Pixmap> decodePNG(const Bytes& data) {
    png_image img;
    if (!beginPNG(data, img)) return nullptr;
    const bool alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    img.format = PNG_FORMAT_RGBA;
    auto pm = createPixmap(int(img.width), int(img.height));
    if (!png_image_finish_read(&img, nullptr, pm->rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return nullptr;
    }
    pm->alphaChannel = alpha;
    return pm;
}

// ----------------------------------------------------------------- JPEG
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Errors jump back to err.jump, set by the caller before readHeader; no messages.
void quietErrors(jpeg_decompress_struct& cinfo, JpegError& err) {
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.output_message = [](j_common_ptr) {};
}

void readHeader(jpeg_decompress_struct& cinfo, const Bytes& data) {
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
}

std::shared_ptr<Pixmap> decodeJPEG(const Bytes& data) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    quietErrors(cinfo, err);
    // Data that runs out is damage, not grey padding to decode at length.
    err.mgr.emit_message = [](j_common_ptr c, int level) {
        const int code = c->err->msg_code;
        if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) jpegFail(c);
    };
    std::shared_ptr<Pixmap> pm;   // constructed before the jump point
    std::vector<unsigned char> row;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    readHeader(cinfo, data);
    if (!sizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Colour pictures come out as the pixmap's own bytes, alpha filled in, straight into its rows.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const int w = int(cinfo.output_width), h = int(cinfo.output_height);
    const int comps = cinfo.output_components;
    pm = createPixmap(w, h);
    if (cmyk) row.resize(size_t(w) * size_t(comps));
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        uint32_t* out = pm->rgba.data() + size_t(y) * size_t(w);
        unsigned char* rows[1] = {cmyk ? row.data() : reinterpret_cast<unsigned char*>(out)};
        jpeg_read_scanlines(&cinfo, rows, 1);
        if (!cmyk) continue;
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &row[size_t(x) * comps];
            // Adobe writes CMYK inverted: the values are already 255 - ink.
            const unsigned k = p[3];
            out[x] = packRGBA(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255, 255);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    pm->alphaChannel = false;
    return pm;
}

// Size from the header alone, checked as the decode checks it. `enough`:
// a baseline file long enough for that many blocks (its codes spend two
// bits a block at least); for any other only a decode can tell.
bool probeJPEG(const Bytes& data, int& w, int& h, bool& enough) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    quietErrors(cinfo, err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    readHeader(cinfo, data);
    const bool ok = sizeAllowed(cinfo.image_width, cinfo.image_height);
    w = int(cinfo.image_width);
    h = int(cinfo.image_height);
    uint64_t blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        blocks += uint64_t(cinfo.comp_info[c].width_in_blocks) * cinfo.comp_info[c].height_in_blocks;
    enough = !cinfo.progressive_mode && !cinfo.arith_code && blocks * 2 <= uint64_t(data.size()) * 8;
    jpeg_destroy_decompress(&cinfo);
    return ok;
}

// ------------------------------------------------------------------ BMP
unsigned maskShiftValue(uint32_t v, uint32_t mask) {
    if (mask == 0) return 255;
    const int shift = std::countr_zero(mask);
    const uint32_t bits = mask >> shift;
    const uint32_t raw = (v & mask) >> shift;
    return bits == 0 ? 0 : unsigned(raw * 255u / bits);
}

std::shared_ptr<Pixmap> decodeBMP(const Bytes& b) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return nullptr;
    const uint32_t dataOffset = u32(b, 10);
    const uint32_t dib = u32(b, 14);
    int32_t w, h;
    unsigned bpp, compression = 0, paletteEntry = 4;
    uint32_t colorsUsed = 0;
    if (dib == 12) {   // OS/2 core header
        w = int32_t(u16(b, 18));
        h = int32_t(int16_t(u16(b, 20)));
        bpp = u16(b, 24);
        paletteEntry = 3;
    } else if (dib >= 40) {
        w = s32(b, 18);
        h = s32(b, 22);
        bpp = u16(b, 28);
        compression = u32(b, 30);
        colorsUsed = u32(b, 46);
    } else {
        return nullptr;
    }
    // The most negative height has no positive counterpart.
    if (h == INT32_MIN) return nullptr;
    const bool topDown = h < 0;
    if (h < 0) h = -h;
    if (w <= 0 || h <= 0 || !sizeAllowed(uint64_t(w), uint64_t(h))) return nullptr;
    // Only uncompressed data (and bit fields, which are uncompressed too).
    if (compression != 0 && compression != 3 && compression != 6) return nullptr;
    uint32_t rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    if (bpp == 16) { rMask = 0x7C00; gMask = 0x03E0; bMask = 0x001F; }
    if (bpp == 32) { rMask = 0x00FF0000; gMask = 0x0000FF00; bMask = 0x000000FF; aMask = 0xFF000000; }
    bool explicitAlpha = false;
    if (compression == 3 || compression == 6) {
        const size_t at = 14 + 40;   // masks follow the 40-byte header, or sit inside a longer one
        rMask = u32(b, at);
        gMask = u32(b, at + 4);
        bMask = u32(b, at + 8);
        aMask = (compression == 6 || dib >= 56) ? u32(b, at + 12) : 0;
        explicitAlpha = aMask != 0;
    }
    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        if (bpp != 1 && bpp != 4 && bpp != 8) return nullptr;
        const uint32_t n = colorsUsed ? std::min<uint32_t>(colorsUsed, 1u << bpp) : 1u << bpp;
        const size_t at = 14 + dib + ((compression == 3 && dib == 40) ? 12 : 0);
        for (uint32_t i = 0; i < n; ++i) {
            const size_t e = at + size_t(i) * paletteEntry;
            palette.push_back(packRGBA(u8(b, e + 2), u8(b, e + 1), u8(b, e), 255));
        }
    } else if (bpp != 16 && bpp != 24 && bpp != 32) {
        return nullptr;
    }
    const size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
    if (dataOffset + stride * size_t(h) > b.size()) {
        refuse("claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than its " +
               std::to_string(b.size()) + " bytes hold");
        return nullptr;
    }
    auto pm = createPixmap(w, h);
    for (int y = 0; y < h; ++y) {
        const size_t row = dataOffset + stride * size_t(topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            if (bpp <= 8) {
                const size_t bit = size_t(x) * bpp;
                const unsigned byte = u8(b, row + bit / 8);
                const unsigned idx = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                px = idx < palette.size() ? palette[idx] : packRGBA(0, 0, 0, 255);
            } else if (bpp == 24) {
                const size_t p = row + size_t(x) * 3;
                px = packRGBA(u8(b, p + 2), u8(b, p + 1), u8(b, p), 255);
            } else {
                const uint32_t v = bpp == 16 ? u16(b, row + size_t(x) * 2) : u32(b, row + size_t(x) * 4);
                px = packRGBA(maskShiftValue(v, rMask), maskShiftValue(v, gMask),
                              maskShiftValue(v, bMask), aMask ? maskShiftValue(v, aMask) : 255);
            }
            pm->at(x, y) = px;
        }
    }
    // Bit fields without an alpha mask carry no alpha: such a picture is
    // opaque and takes the mask colour like a 24-bit one.
    pm->alphaChannel = aMask != 0;
    if (pm->alphaChannel && !explicitAlpha) settleAlpha(*pm);
    return pm;
}

// ------------------------------------------------------------------ TGA
bool looksLikeTGA(const Bytes& b) {
    if (b.size() < 18) return false;
    const unsigned type = u8(b, 2), bpp = u8(b, 16);
    const bool colour = type == 2 || type == 10, grey = type == 3 || type == 11;
    if (!colour && !grey) return false;
    if (colour && bpp != 16 && bpp != 24 && bpp != 32) return false;
    if (grey && bpp != 8) return false;
    return u16(b, 12) > 0 && u16(b, 14) > 0;
}

std::shared_ptr<Pixmap> decodeTGA(const Bytes& b) {
    if (!looksLikeTGA(b)) return nullptr;
    const unsigned type = u8(b, 2), bpp = u8(b, 16), desc = u8(b, 17);
    const int w = int(u16(b, 12)), h = int(u16(b, 14));
    const size_t bytesPer = bpp / 8;
    // Skip the id field and any colour map (unused by true-colour images).
    size_t pos = 18 + u8(b, 0);
    if (u8(b, 1) == 1) pos += size_t(u16(b, 5)) * ((u8(b, 7) + 7) / 8);
    auto readPixel = [&](size_t p) -> uint32_t {
        switch (bpp) {
            case 8: return packRGBA(u8(b, p), u8(b, p), u8(b, p), 255);
            case 16: {
                const unsigned v = u16(b, p);
                return packRGBA((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31, 255);
            }
            case 24: return packRGBA(u8(b, p + 2), u8(b, p + 1), u8(b, p), 255);
            default: return packRGBA(u8(b, p + 2), u8(b, p + 1), u8(b, p), u8(b, p + 3));
        }
    };
    const size_t total = size_t(w) * size_t(h);
    if (!sizeAllowed(uint64_t(w), uint64_t(h))) return nullptr;
    // Raw data holds every pixel; a run packet (a head and one pixel) at most 128.
    const size_t left = pos < b.size() ? b.size() - pos : 0;
    const size_t most = (type == 2 || type == 3) ? left / bytesPer : left / (1 + bytesPer) * 128;
    if (total > most) {
        refuse("claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than its " +
               std::to_string(b.size()) + " bytes hold");
        return nullptr;
    }
    std::vector<uint32_t> px;
    px.reserve(total);
    if (type == 2 || type == 3) {
        if (pos + total * bytesPer > b.size()) return nullptr;
        for (size_t i = 0; i < total; ++i) px.push_back(readPixel(pos + i * bytesPer));
    } else {
        while (px.size() < total) {
            if (pos >= b.size()) return nullptr;
            const unsigned head = u8(b, pos++);
            const size_t count = (head & 0x7F) + 1;
            if (head & 0x80) {
                if (pos + bytesPer > b.size()) return nullptr;
                const uint32_t v = readPixel(pos);
                pos += bytesPer;
                for (size_t k = 0; k < count && px.size() < total; ++k) px.push_back(v);
            } else {
                if (pos + count * bytesPer > b.size()) return nullptr;
                for (size_t k = 0; k < count && px.size() < total; ++k) px.push_back(readPixel(pos + k * bytesPer));
                pos += count * bytesPer;
            }
        }
    }
    auto pm = createPixmap(w, h);
    const bool top = desc & 0x20, rightToLeft = desc & 0x10;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pm->at(rightToLeft ? w - 1 - x : x, top ? y : h - 1 - y) = px[size_t(y) * w + x];
    pm->alphaChannel = bpp == 32;
    if (bpp == 32 && (desc & 15) == 0) settleAlpha(*pm);
    return pm;
}

int resolveFlags(int flags) { return flags == IMG_DEFAULT ? (IMG_MASKED | IMG_FILTERED) : flags; }

uint32_t maskKey() {
    const auto& s = settings();
    return packRGBA(s.maskR, s.maskG, s.maskB, 0);
}

void cutMask(std::vector<uint32_t>& rgba, uint32_t key) {
    for (uint32_t& p : rgba)
        if ((p & 0x00FFFFFFu) == key) p = 0;
}

bool needsMask(const Pixmap& pm, int flags) { return (flags & IMG_MASKED) && !pm.alphaChannel; }

// Pixmaps without their own alpha get the mask colour cut out (on a copy:
// the caller keeps its own).
std::shared_ptr<Pixmap> masked(std::shared_ptr<Pixmap> pm, int flags) {
    if (!needsMask(*pm, flags)) return pm;
    pm->restore();
    auto out = std::make_shared<Pixmap>();
    out->width = pm->width;
    out->height = pm->height;
    out->rgba = pm->rgba;
    out->alphaChannel = true;
    cutMask(out->rgba, maskKey());
    return out;
}

ImageRef makeImage(std::shared_ptr<Pixmap> sheet, int cellW, int cellH, int flags) {
    auto img = std::make_shared<Image>();
    img->width = cellW;
    img->height = cellH;
    img->flags = flags;
    img->sheet = std::move(sheet);
    if (settings().autoMid) {
        img->handleX = float(cellW) * 0.5f;
        img->handleY = float(cellH) * 0.5f;
    }
    return img;
}

bool validCell(const ImageRef& img, int cell) {
    return img && img->sheet && cell >= 0 && cell < img->cells && size_t(cell) < img->cellPos.size();
}

}  // namespace

std::shared_ptr<Pixmap> resizePixmap(const Pixmap& src, int w, int h) {
    auto out = createPixmap(w, h);
    w = out->width;
    h = out->height;
    out->alphaChannel = src.alphaChannel;
    if (src.width <= 0 || src.height <= 0) return out;
    const double fx = double(src.width) / w, fy = double(src.height) / h;
    for (int y = 0; y < h; ++y) {
        const int y0 = int(y * fy), y1 = std::max(y0 + 1, std::min(src.height, int(std::ceil((y + 1) * fy))));
        for (int x = 0; x < w; ++x) {
            const int x0 = int(x * fx), x1 = std::max(x0 + 1, std::min(src.width, int(std::ceil((x + 1) * fx))));
            uint64_t sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = y0; sy < y1 && sy < src.height; ++sy)
                for (int sx = x0; sx < x1 && sx < src.width; ++sx) {
                    const uint32_t p = src.at(sx, sy);
                    sum[0] += pixelR(p); sum[1] += pixelG(p); sum[2] += pixelB(p); sum[3] += pixelA(p);
                    ++n;
                }
            auto avg = [&](int k) { return unsigned((sum[k] + n / 2) / n); };
            if (n) out->at(x, y) = packRGBA(avg(0), avg(1), avg(2), avg(3));
        }
    }
    return out;
}

void detail::resetImages() {
    settings() = ImageSettings{};
    ownPictureHook() = nullptr;
}

namespace {

// Whether a PNG or JPEG ends as a whole file does. Any other is decoded at
// once, so that a file cut short is still no picture when it loads.
bool endsWhole(const Bytes& b, bool png) {
    static const char iend[] = "\0\0\0\0IEND\xAE\x42\x60\x82";
    if (png) return b.size() >= 12 && b.compare(b.size() - 12, 12, iend, 12) == 0;
    return b.size() >= 2 && u8(b, b.size() - 2) == 0xFF && u8(b, b.size() - 1) == 0xD9;
}

// A PNG or JPEG kept as its file's bytes: the header gives its size and
// whether it has alpha; null when the header is refused. `decodeNow` when
// the header cannot vouch for the rest (the bytes are then left as they were).
std::shared_ptr<Pixmap> deferred(Bytes& b, bool png, int flags, const std::string& path, bool& decodeNow) {
    int w = 0, h = 0;
    bool alpha = false, enough = true;
    decodeNow = !endsWhole(b, png);
    if (decodeNow) return nullptr;
    if (png) {
        png_image img;
        if (!beginPNG(b, img)) return nullptr;
        w = int(img.width), h = int(img.height);
        alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        png_image_free(&img);
    } else if (!probeJPEG(b, w, h, enough)) {
        return nullptr;
    }
    decodeNow = !enough;
    if (decodeNow) return nullptr;
    auto enc = std::make_shared<EncodedPixels>();
    enc->png = png;
    enc->mask = (flags & IMG_MASKED) && !alpha;
    enc->maskKey = maskKey();
    enc->path = path;
    enc->listed = !shippedName(path).empty();
    enc->goesOn = mayFail > 0;
    enc->bytes = std::move(b);
    auto pm = std::make_shared<Pixmap>();
    pm->width = w;
    pm->height = h;
    pm->alphaChannel = alpha || enc->mask;
    pm->released = true;
    pm->encoded = std::move(enc);
    return pm;
}

bool decodeDeferred(Pixmap& pm) {
    const EncodedPixels& e = *pm.encoded;
    std::shared_ptr<Pixmap> d;
    if (!detail::takeAhead(e, d)) d = detail::decodeEncoded(e);
    if (!d || d->width != pm.width || d->height != pm.height) {
        std::printf("Picture %s could not be decoded: it shows nothing\n", e.path.c_str());
        std::fflush(stdout);
        // One of the game's own is told as one that cannot be read: by its
        // reader's rule, it ends the game or is told once and left out.
        if (e.listed) ownPictureFailed(e.path, e.goesOn);
        return false;
    }
    pm.rgba = std::move(d->rgba);
    pm.released = false;
    // The bytes stay: once a texture holds the pixels, the texture may go too.
    return true;
}

}  // namespace

std::shared_ptr<Pixmap> detail::decodeEncoded(const EncodedPixels& e) {
    std::shared_ptr<Pixmap> d;
    try {
        d = e.png ? decodePNG(e.bytes) : decodeJPEG(e.bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (d && e.mask) cutMask(d->rgba, e.maskKey);
    return d;
}

void Pixmap::restore() const {
    if (!released) return;
    // Pixels are a cache of the file or the texture here: bringing them
    // back changes nothing a reader sees.
    auto& self = const_cast<Pixmap&>(*this);
    // A texture that still holds them reads back faster than a decode.
    if (gpu) detail::backend().restorePixels(self);
    if (released && encoded) {
        if (!decodeDeferred(self)) {
            self.encoded.reset();
            self.rgba.assign(size_t(width) * size_t(height), 0);
            self.released = false;
        }
    }
    if (released || rgba.size() != size_t(width) * size_t(height)) {
        std::fprintf(stderr, "Picture %dx%d: its pixels could not be read back\n", width, height);
        self.rgba.assign(size_t(width) * size_t(height), 0);
        self.released = false;
    }
    self.alpha.clear();
}

unsigned Pixmap::alphaAt(int x, int y) const {
    if (!released) return pixelA(rgba[size_t(y) * width + x]);
    if (alpha.empty()) {
        auto& self = const_cast<Pixmap&>(*this);
        // No texture holds the pixels of a picture not yet decoded: its bytes stay.
        auto bytes = encoded;
        restore();
        std::vector<uint8_t> a(rgba.size());
        std::transform(rgba.begin(), rgba.end(), a.begin(), [](uint32_t p) { return uint8_t(pixelA(p)); });
        // The texture (or the file's bytes) still holds every pixel: only the alpha stays here.
        std::vector<uint32_t>().swap(self.rgba);
        self.released = true;
        self.encoded = std::move(bytes);
        self.alpha = std::move(a);
    }
    return alpha[size_t(y) * width + x];
}

std::shared_ptr<Pixmap> createPixmap(int w, int h, uint32_t fill) {
    auto pm = std::make_shared<Pixmap>();
    pm->width = std::max(0, w);
    pm->height = std::max(0, h);
    pm->rgba.assign(size_t(pm->width) * size_t(pm->height), fill);
    return pm;
}

namespace {

// A picture file as a pixmap. `own`: for an image of its own, the mask
// colour cut out as `flags` ask, and a PNG or JPEG kept as its bytes until
// its pixels are first needed.
std::shared_ptr<Pixmap> readPicture(const std::string& path, bool own, int flags) {
    Bytes b;
    if (!detail::readFile(path, b) || b.size() < 4) return nullptr;
    refusal.clear();
    std::shared_ptr<Pixmap> pm;
    try {
        const bool png = u8(b, 0) == 0x89 && b.compare(1, 3, "PNG") == 0;
        const bool jpeg = u8(b, 0) == 0xFF && u8(b, 1) == 0xD8;
        bool decodeNow = true;
        if (own && (png || jpeg)) pm = deferred(b, png, flags, path, decodeNow);
        if (decodeNow) {
            if (png) pm = decodePNG(b);
            else if (jpeg) pm = decodeJPEG(b);
            else if (b[0] == 'B' && b[1] == 'M') pm = decodeBMP(b);
            else pm = decodeTGA(b);
        }
    } catch (const std::bad_alloc&) {
        pm = nullptr;
        refusal = "too big for the memory there is";
    }
    // A refused picture is no picture, like a missing one.
    if (!pm && !refusal.empty()) std::printf("Picture %s refused: %s\n", path.c_str(), refusal.c_str());
    if (pm && own && needsMask(*pm, flags)) {
        cutMask(pm->rgba, maskKey());
        pm->alphaChannel = true;
    }
    return pm;
}

// A picture of the game's own that a reader needs did not load: told by
// the rule the start wired (the reader that goes on without it tells it).
void ownPictureNotLoaded(const std::string& path) {
    if (mayFail == 0 && ownPictureHook() && !shippedName(path).empty()) ownPictureFailed(path, false);
}

}  // namespace

void onOwnPictureFailed(std::function<void(const std::string& path, bool goesOn)> hook) {
    ownPictureHook() = std::move(hook);
}

PictureMayFail::PictureMayFail() { ++mayFail; }
PictureMayFail::~PictureMayFail() { --mayFail; }

std::shared_ptr<Pixmap> loadPixmap(const std::string& path) { return readPicture(path, false, 0); }

bool savePixmapPNG(const Pixmap& pm, const std::string& path) {
    pm.restore();
    if (pm.width <= 0 || pm.height <= 0 || pm.rgba.size() < size_t(pm.width) * pm.height) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(pm.width);
    img.height = png_uint_32(pm.height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, pm.rgba.data(), 0, nullptr)) return false;
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, pm.rgba.data(), 0, nullptr)) return false;
    out.resize(size);
    return saveBytes(path, out);
}

void setMaskColor(int r, int g, int b) {
    settings().maskR = r & 255;
    settings().maskG = g & 255;
    settings().maskB = b & 255;
}

ImageRef loadImage(const std::string& path, int flags) {
    flags = resolveFlags(flags);
    auto pm = readPicture(path, true, flags);
    if (!pm) {
        ownPictureNotLoaded(path);
        return nullptr;
    }
    auto img = imageFromPixmap(pm, flags);
    img->sheet->releasable = true;
    img->source = path;
    detail::noteLoaded(path, img);
    return img;
}

ImageRef loadAnimImage(const std::string& path, int cellW, int cellH, int first, int count, int flags) {
    if (cellW <= 0 || cellH <= 0 || first < 0 || count <= 0) return nullptr;
    flags = resolveFlags(flags);
    auto pm = readPicture(path, true, flags);
    if (!pm) {
        ownPictureNotLoaded(path);
        return nullptr;
    }
    const int across = pm->width / cellW, down = pm->height / cellH;
    if (int64_t(first) + count > int64_t(across) * down) return nullptr;
    auto img = makeImage(std::move(pm), cellW, cellH, flags);
    img->cells = count;
    for (int i = 0; i < count; ++i) {
        const int idx = first + i;
        img->cellPos.push_back({(idx % across) * cellW, (idx / across) * cellH});
    }
    img->sheet->releasable = true;
    img->source = path;
    detail::noteLoaded(path, img);
    return img;
}

ImageRef imageFromPixmap(std::shared_ptr<Pixmap> pm, int flags) {
    if (!pm) return nullptr;
    flags = resolveFlags(flags);
    const int w = pm->width, h = pm->height;
    auto img = makeImage(masked(std::move(pm), flags), w, h, flags);
    img->cellPos.push_back({0, 0});
    return img;
}

ImageRef createImage(int w, int h, int cells, int flags) {
    if (w <= 0 || h <= 0 || cells <= 0) return nullptr;
    flags = resolveFlags(flags);
    auto img = makeImage(createPixmap(w * cells, h), w, h, flags);
    img->cells = cells;
    for (int i = 0; i < cells; ++i) img->cellPos.push_back({i * w, 0});
    return img;
}

bool decodeImageNow(const ImageRef& img) {
    if (!img || !img->sheet) return false;
    Pixmap& pm = *img->sheet;
    if (!pm.released || !pm.encoded) return true;
    if (decodeDeferred(pm)) return true;
    // As a failed first draw leaves it: blank, and not decoded again.
    pm.encoded.reset();
    pm.rgba.assign(size_t(pm.width) * size_t(pm.height), 0);
    pm.released = false;
    return false;
}

void imageChanged(const ImageRef& img) {
    if (!img || !img->sheet) return;
    detail::backend().pixelsChanging(*img->sheet);
    // Edited pixels are no longer the file's.
    if (!img->sheet->released) img->sheet->encoded.reset();
    ++img->sheet->version;
}

void setImageHandle(const ImageRef& img, float x, float y) {
    if (!img) return;
    img->handleX = x;
    img->handleY = y;
}

void midHandleImage(const ImageRef& img) {
    if (!img) return;
    img->handleX = float(img->width) * 0.5f;
    img->handleY = float(img->height) * 0.5f;
}

void setAutoMidHandle(bool on) { settings().autoMid = on; }
int imageWidth(const ImageRef& img) { return img ? img->width : 0; }
int imageHeight(const ImageRef& img) { return img ? img->height : 0; }

void drawImage(const ImageRef& img, float x, float y, int cell) {
    if (!validCell(img, cell)) return;
    detail::backend().drawImage(*img, cell, x, y, float(img->width), float(img->height), 0, 0,
                                float(img->width), float(img->height), detail::drawState());
}

void drawImageRect(const ImageRef& img, float x, float y, float w, float h, int cell) {
    if (!validCell(img, cell)) return;
    detail::backend().drawImage(*img, cell, x, y, w, h, 0, 0, float(img->width),
                                float(img->height), detail::drawState());
}

void drawSubImageRect(const ImageRef& img, float x, float y, float w, float h, float sx, float sy,
                      float sw, float sh, int cell) {
    if (!validCell(img, cell)) return;
    detail::backend().drawImage(*img, cell, x, y, w, h, sx, sy, sw, sh, detail::drawState());
}

ImageRef grabImage(float x, float y, float w, float h) {
    const int iw = int(w), ih = int(h);
    if (iw <= 0 || ih <= 0 || !graphicsOpen()) return nullptr;
    const double kx = graphicsWidth() / double(virtualWidth());
    const double ky = graphicsHeight() / double(virtualHeight());
    const int rx = int(std::lround(x * kx)), ry = int(std::lround(y * ky));
    const int rw = std::max(1, int(std::lround(w * kx))), rh = std::max(1, int(std::lround(h * ky)));
    auto pm = detail::backend().grab(rx, ry, rw, rh);
    if (!pm) return nullptr;
    if (pm->width != iw || pm->height != ih) pm = resizePixmap(*pm, iw, ih);
    // A grabbed screen is opaque: never masked.
    return imageFromPixmap(pm, IMG_FILTERED);
}

std::shared_ptr<Pixmap> grabPixmap() {
    if (!graphicsOpen()) return nullptr;
    return detail::backend().grab(0, 0, graphicsWidth(), graphicsHeight());
}

std::shared_ptr<Pixmap> grabPixmap(int x, int y, int w, int h) {
    if (!graphicsOpen() || w <= 0 || h <= 0) return nullptr;
    return detail::backend().grab(x, y, w, h);
}

// ------------------------------------------------------------- collision
namespace {

struct Placed {
    const Image* img;
    int cx, cy;
    float x, y, hx, hy, sx, sy;
    double cs, sn;
    float minX, minY, maxX, maxY;

    bool solidAt(double wx, double wy) const {
        const double dx = wx - x, dy = wy - y;
        const double lx = (dx * cs + dy * sn) / sx + hx;
        const double ly = (-dx * sn + dy * cs) / sy + hy;
        if (lx < 0 || ly < 0 || lx >= img->width || ly >= img->height) return false;
        const int px = cx + int(lx), py = cy + int(ly);
        const Pixmap& pm = *img->sheet;
        if (px < 0 || py < 0 || px >= pm.width || py >= pm.height) return false;
        return pm.alphaAt(px, py) > 0;
    }
};

bool place(const ImageRef& img, const Placement& p, Placed& out) {
    if (!validCell(img, p.cell) || p.scaleX == 0 || p.scaleY == 0) return false;
    detail::DrawState s;
    s.scaleX = p.scaleX;
    s.scaleY = p.scaleY;
    s.rotation = p.rotation;
    const auto q = detail::transformQuad(s, p.x, p.y, float(img->width), float(img->height),
                                         img->handleX, img->handleY);
    out.img = img.get();
    out.cx = img->cellPos[size_t(p.cell)].x;
    out.cy = img->cellPos[size_t(p.cell)].y;
    out.x = p.x;
    out.y = p.y;
    out.hx = img->handleX;
    out.hy = img->handleY;
    out.sx = p.scaleX;
    out.sy = p.scaleY;
    const double rad = double(p.rotation) * (M_PI / 180.0);
    out.cs = p.rotation == 0 ? 1.0 : std::cos(rad);
    out.sn = p.rotation == 0 ? 0.0 : std::sin(rad);
    out.minX = std::min({q[0], q[2], q[4], q[6]});
    out.maxX = std::max({q[0], q[2], q[4], q[6]});
    out.minY = std::min({q[1], q[3], q[5], q[7]});
    out.maxY = std::max({q[1], q[3], q[5], q[7]});
    return true;
}

}  // namespace

bool imagesCollide(const ImageRef& a, const Placement& pa, const ImageRef& b, const Placement& pb) {
    Placed A, B;
    if (!place(a, pa, A) || !place(b, pb, B)) return false;
    const float x0 = std::max(A.minX, B.minX), x1 = std::min(A.maxX, B.maxX);
    const float y0 = std::max(A.minY, B.minY), y1 = std::min(A.maxY, B.maxY);
    if (x0 >= x1 || y0 >= y1) return false;
    // Sample the overlap finely enough that a shrunken image's pixels are not skipped.
    const float minScale = std::min({std::fabs(pa.scaleX), std::fabs(pa.scaleY), std::fabs(pb.scaleX),
                                     std::fabs(pb.scaleY), 1.0f});
    const double step = std::max(0.125, double(minScale));
    for (double wy = std::floor(y0 / step) * step + step * 0.5; wy < y1; wy += step) {
        if (wy < y0) continue;
        for (double wx = std::floor(x0 / step) * step + step * 0.5; wx < x1; wx += step) {
            if (wx < x0) continue;
            if (A.solidAt(wx, wy) && B.solidAt(wx, wy)) return true;
        }
    }
    return false;
}

}  // namespace plat
