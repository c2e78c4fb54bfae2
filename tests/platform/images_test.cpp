/*
 * Checks how pictures get from file bytes to pixels and how images built from them behave when
 * masked, cut into cells, drawn, grabbed, resized and tested for collision. Small builders
 * assemble BMP and TGA bytes by hand or patch the headers of real PNG and JPEG files; the tests
 * write these out, load them back and compare pixels with values worked out from the bytes.
 * loadPixmap decodes at once, while loadImage can put the decoding off until a pixel is read, so
 * some checks must come before the first at(). The mask colour and the automatic mid handle are
 * global settings, so they have to be set before the load or creation they should affect.
 */
#include "fixture.h"
#include "picture_files.h"
#include "platform/backend.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <climits>
#include <sys/resource.h>
#include <unistd.h>

#include <jpeglib.h>
#include <png.h>

using namespace plat;

namespace {

// Appends the low byte first, whatever the byte order of the machine: 0x0102 becomes 02 01. Bits
// above the sixteenth are dropped.
void put16(std::string& s, unsigned v) { s += char(v & 255); s += char(v >> 8 & 255); }
// The low half goes first, so 0x11223344 is stored as 44 33 22 11.
void put32(std::string& s, uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }

// Returns void because ASSERT_TRUE needs that. A failed write ends only this helper: the calling
// test is marked as failed but carries on.
void writeFile(const std::string& p, const std::string& bytes) {
    ASSERT_TRUE(saveBytes(p, std::vector<uint8_t>(bytes.begin(), bytes.end())));
}

// BMP with a 40-byte header; `rows` are the stored rows (bottom-up unless height < 0).
std::string bmp(int w, int h, int bpp, const std::string& palette, const std::string& rows) {
    std::string s = "BM";
    // Pixels start after the 14-byte file header, the 40-byte info header and the palette: 54
    // without a palette, 62 with two 4-byte colours.
    const uint32_t offset = 14 + 40 + uint32_t(palette.size());
    put32(s, offset + uint32_t(rows.size()));
    put32(s, 0);
    put32(s, offset);
    put32(s, 40);
    put32(s, uint32_t(w));
    // A negative height wraps to its two's complement form, so -2 is stored as FE FF FF FF, which
    // a reader taking it as signed sees as -2 again.
    put32(s, uint32_t(h));
    put16(s, 1);
    put16(s, unsigned(bpp));
    // Compression, at byte 30 of the file; 0 means plain rows. The bit field case below patches
    // this byte, so the fields before it must keep their sizes.
    put32(s, 0);
    put32(s, uint32_t(rows.size()));
    put32(s, 2835);
    put32(s, 2835);
    put32(s, uint32_t(palette.size() / 4));
    put32(s, 0);
    return s + palette + rows;
}

std::string tga(int type, int w, int h, int bpp, int descriptor, const std::string& data) {
    // The header is 18 bytes: these 12, of which only the type at index 2 is set, then two 16-bit
    // sizes, the depth and the descriptor. Sizes above 65535 would lose their upper bits.
    std::string s(12, '\0');
    s[2] = char(type);
    put16(s, unsigned(w));
    put16(s, unsigned(h));
    s += char(bpp);
    s += char(descriptor);
    return s + data;
}

constexpr uint32_t RED = packRGBA(255, 0, 0, 255), GREEN = packRGBA(0, 255, 0, 255),
                   BLUE = packRGBA(0, 0, 255, 255), WHITE = packRGBA(255, 255, 255, 255),
                   BLACK = packRGBA(0, 0, 0, 255);

// Solid where `mask` has '#', transparent elsewhere; rows of equal length.
ImageRef shape(const std::vector<std::string>& rows, float hx = 0, float hy = 0) {
    // The first row sets the width, so the list must not be empty and no later row may be shorter.
    // Pixels that are not '#' keep the value createPixmap gave them.
    auto pm = createPixmap(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < pm->height; ++y)
        for (int x = 0; x < pm->width; ++x)
            if (rows[size_t(y)][size_t(x)] == '#') pm->at(x, y) = WHITE;
    // Flags of 0 ask for no mask, so the pixels go in as drawn. The handle is in image pixels and
    // is the point that a placement's position refers to.
    auto img = imageFromPixmap(pm, 0);
    setImageHandle(img, hx, hy);
    return img;
}

}  // namespace

using Images = PlatformTest;

// Each file differs in one feature of the format: row padding, row order, palette, fourth byte or
// bit fields. The byte strings are given explicit lengths because they contain zero bytes, which
// would otherwise end the literal early.
TEST_F(Images, BmpVariants) {
    // 24-bit, 3x2, bottom-up, rows padded to 12 bytes: bottom row R G B, top row W K R.
    std::string rows24 = std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00", 9) + std::string(3, '\0') +
                         std::string("\xFF\xFF\xFF\x00\x00\x00\x00\x00\xFF", 9) + std::string(3, '\0');
    writeFile(path("a.bmp"), bmp(3, 2, 24, "", rows24));
    // 8-bit paletted, 2x2, top-down (negative height).
    const std::string pal("\xFF\x00\x00\x00\x00\xFF\x00\x00", 8);   // 0 = blue, 1 = green
    writeFile(path("b.bmp"), bmp(2, -2, 8, pal, std::string("\x00\x01\x00\x00\x01\x00\x00\x00", 8)));
    // 32-bit with real alpha in the fourth byte, 1x1.
    writeFile(path("c.bmp"), bmp(1, 1, 32, "", std::string("\x00\x00\xFF\x80", 4)));
    // 32-bit whose fourth byte is zero padding: opaque.
    writeFile(path("d.bmp"), bmp(1, 1, 32, "", std::string("\x00\xFF\x00\x00", 4)));

    auto a = loadPixmap(path("a.bmp"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->height, 2);
    // Pixels are expected top row first although the file stores the bottom row first. File bytes
    // run blue, green, red, so 00 00 FF is RED.
    EXPECT_EQ(a->rgba, (std::vector<uint32_t>{WHITE, BLACK, RED, RED, GREEN, BLUE}));
    EXPECT_FALSE(a->alphaChannel);

    auto b = loadPixmap(path("b.bmp"));
    ASSERT_TRUE(b);
    // Each stored row is two indices plus two padding bytes: 0 1 then 1 0. With the negative
    // height the first stored row is also the top one.
    EXPECT_EQ(b->rgba, (std::vector<uint32_t>{BLUE, GREEN, GREEN, BLUE}));

    auto c = loadPixmap(path("c.bmp"));
    ASSERT_TRUE(c);
    // The bytes 00 00 FF 80 are blue 0, green 0, red 255 and alpha 0x80, which is 128.
    EXPECT_EQ(c->rgba[0], packRGBA(255, 0, 0, 128));
    EXPECT_TRUE(c->alphaChannel);
    auto d = loadPixmap(path("d.bmp"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->rgba[0], GREEN);

    // 32-bit bit fields (R, G, B masks, no alpha mask): opaque, so the mask colour applies.
    std::string e = bmp(1, 1, 32, "", "");
    // The file is built with plain rows first and then patched, since bit fields need three masks
    // between the header and the pixels.
    e[30] = 3;                                  // compression: bit fields
    e.resize(54);
    put32(e, 0x00FF0000);
    put32(e, 0x0000FF00);
    put32(e, 0x000000FF);
    // 54 + 12 = 66 fits in one byte, so the other three bytes of the offset can stay zero.
    e[10] = char(54 + 12);                      // pixels follow the masks
    e += std::string("\x00\x00\x00\x00", 4);   // black
    writeFile(path("e.bmp"), e);
    auto eImg = loadImage(path("e.bmp"), IMG_MASKED);
    ASSERT_TRUE(eImg);
    EXPECT_FALSE(loadPixmap(path("e.bmp"))->alphaChannel);
    // This test sets no mask colour, so the result depends on black being the one in force.
    EXPECT_EQ(eImg->sheet->at(0, 0), 0u);       // black cut out

    // 42 bytes in all, fewer than the 54 that the two headers take, so the load has to fail
    // without relying on the sizes it reads.
    writeFile(path("bad.bmp"), "BM" + std::string(40, '\x7F'));
    EXPECT_FALSE(loadPixmap(path("bad.bmp")));
    EXPECT_FALSE(loadPixmap(path("missing.bmp")));
}

TEST_F(Images, TgaVariants) {
    // Uncompressed 24-bit, 2x2, bottom-left origin: stored bottom row first.
    writeFile(path("a.tga"), tga(2, 2, 2, 24, 0, std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\xFF\xFF\xFF", 12)));
    // RLE 32-bit, 3x2, top-left origin: a run of 4 red (half alpha) then 2 raw pixels.
    writeFile(path("b.tga"), tga(10, 3, 2, 32, 0x28,
                                 std::string("\x83\x00\x00\xFF\x80" "\x01\x00\xFF\x00\xFF\xFF\x00\x00\xFF", 14)));
    auto a = loadPixmap(path("a.tga"));
    ASSERT_TRUE(a);
    // The stored rows are red green, then blue white. With a bottom-left origin the second one is
    // the top row, so it comes first here.
    EXPECT_EQ(a->rgba, (std::vector<uint32_t>{BLUE, WHITE, RED, GREEN}));
    EXPECT_FALSE(a->alphaChannel);
    auto b = loadPixmap(path("b.tga"));
    ASSERT_TRUE(b);
    const uint32_t half = packRGBA(255, 0, 0, 128);
    // 0x83 has its top bit set, so it repeats the next pixel 3 + 1 = 4 times; 0x01 has it clear,
    // so 1 + 1 = 2 pixels follow as they are. The run of 4 is longer than the 3-pixel row and has
    // to continue on the next one.
    EXPECT_EQ(b->rgba, (std::vector<uint32_t>{half, half, half, half, GREEN, BLUE}));
    EXPECT_TRUE(b->alphaChannel);
    // Truncated RLE data fails instead of reading past the end.
    writeFile(path("c.tga"), tga(10, 4, 4, 32, 0x28, "\x83\x00"));
    // The header promises 16 pixels, but the data ends inside the first run, before its 4-byte
    // pixel is complete.
    EXPECT_FALSE(loadPixmap(path("c.tga")));
}

TEST_F(Images, PngRoundTripAndJpeg) {
    auto pm = createPixmap(3, 2);
    pm->rgba = {RED, packRGBA(1, 2, 3, 0), packRGBA(10, 20, 30, 200), BLACK, GREEN, BLUE};
    ASSERT_TRUE(savePixmapPNG(*pm, path("p.png")));
    // Saved as p.png and asked for as P.PNG: the file must be found although the case of the
    // letters differs.
    auto back = loadPixmap(path("P.PNG"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba[2], packRGBA(10, 20, 30, 200));
    EXPECT_EQ(back->rgba[4], GREEN);
    // Only the alpha of the fully transparent pixel is checked; its colour cannot be seen, so the
    // test does not depend on it surviving.
    EXPECT_EQ(pixelA(back->rgba[1]), 0u);
    EXPECT_TRUE(back->alphaChannel);

    ASSERT_TRUE(writeJpeg(path("j.jpg"), 16, 8, 200, 40, 90));
    auto j = loadPixmap(path("j.jpg"));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->width, 16);
    EXPECT_EQ(j->height, 8);
    EXPECT_FALSE(j->alphaChannel);
    const uint32_t p = j->at(7, 3);
    // JPEG is lossy, so even a solid colour may come back slightly off; a difference of up to 4 is
    // accepted.
    EXPECT_NEAR(int(pixelR(p)), 200, 4);
    EXPECT_NEAR(int(pixelG(p)), 40, 4);
    EXPECT_NEAR(int(pixelB(p)), 90, 4);
    EXPECT_EQ(pixelA(p), 255u);

    // The file opens with real JPEG markers, so it is recognised as a JPEG and has to fail on what
    // follows them.
    writeFile(path("broken.jpg"), "\xFF\xD8\xFF\xE0garbage");
    EXPECT_FALSE(loadPixmap(path("broken.jpg")));
}

TEST_F(Images, MaskOnlyCutsPicturesWithoutAlpha) {
    // 24-bit BMP 2x1: black, magenta.
    writeFile(path("m.bmp"), bmp(2, 1, 24, "", std::string("\x00\x00\x00\xFF\x00\xFF\x00\x00", 8)));
    auto pm = createPixmap(1, 1, BLACK);
    ASSERT_TRUE(savePixmapPNG(*pm, path("black.png")));   // RGBA: keeps its opaque black

    // The first and last rows use the same mask colour and differ only in flags: with IMG_DEFAULT
    // the black pixel is cut to 0, with IMG_FILTERED alone it stays. The middle row cuts magenta
    // instead, which leaves black in place.
    const struct { int flags; int mr, mg, mb; uint32_t first, second; } cases[] = {
        {IMG_DEFAULT, 0, 0, 0, 0, packRGBA(255, 0, 255, 255)},
        {IMG_MASKED, 255, 0, 255, BLACK, 0},
        {IMG_FILTERED, 0, 0, 0, BLACK, packRGBA(255, 0, 255, 255)},
    };
    for (const auto& c : cases) {
        setMaskColor(c.mr, c.mg, c.mb);
        auto img = loadImage(path("m.bmp"), c.flags);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->sheet->at(0, 0), c.first) << c.flags;
        EXPECT_EQ(img->sheet->at(1, 0), c.second) << c.flags;
    }
    // Black is the mask colour again, so the opaque black PNG below would lose its pixel if having
    // an alpha channel did not exempt it.
    setMaskColor(0, 0, 0);
    auto img = loadImage(path("black.png"));
    ASSERT_TRUE(img);
    // The image still carries the mask flag it was loaded with, even though no pixel was cut.
    EXPECT_EQ(img->flags, IMG_MASKED | IMG_FILTERED);
    EXPECT_EQ(img->sheet->at(0, 0), BLACK);
    // Masking works on a copy: the caller's pixmap is untouched.
    auto raw = loadPixmap(path("m.bmp"));
    auto masked = imageFromPixmap(raw, IMG_MASKED);
    EXPECT_EQ(pixelA(raw->at(0, 0)), 255u);
    EXPECT_EQ(pixelA(masked->sheet->at(0, 0)), 0u);
}

namespace {

// 6x4: magenta on the left column, a gradient elsewhere, alpha varying.
std::shared_ptr<Pixmap> testPicture() {
    // Only the left column has the colour the mask tests cut. Alpha falls from 225 at x = 1 to 105
    // at x = 5 and never reaches 0, so each pixel of the picture counts as solid in a collision.
    auto pm = createPixmap(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            pm->at(x, y) = x == 0 ? packRGBA(255, 0, 255, 255) : packRGBA(unsigned(x * 40), unsigned(y * 60), 90, unsigned(255 - x * 30));
    return pm;
}

}  // namespace

// A picture from a file keeps the file's bytes until its pixels are first
// needed; then they are what an at-once decode (and the mask) would give.
TEST_F(Images, PicturesKeepTheirFileUntilTheirPixelsAreNeeded) {
    auto pic = testPicture();
    ASSERT_TRUE(savePixmapPNG(*pic, path("rgba.png")));
    ASSERT_TRUE(writeRgbPng(path("rgb.png"), *pic));
    ASSERT_TRUE(writeJpeg(path("j.jpg"), 16, 8, 200, 40, 90));
    const uint32_t key = packRGBA(255, 0, 255, 0);
    // Applies the mask by hand, as a reference to compare with. Alpha sits in the top byte, so the
    // low 24 bits are compared with a key whose alpha is 0. The pixmap is changed in place, so
    // each case needs one freshly loaded.
    auto cut = [&](std::shared_ptr<Pixmap> pm) {
        for (uint32_t& p : pm->rgba)
            if ((p & 0xFFFFFFu) == key) p = 0;
        return pm;
    };
    struct Case {
        const char* what;
        std::string file;
        int flags;
        bool anim;
        bool alpha;                       // as the image reports before decoding
        std::shared_ptr<Pixmap> want;
    } cases[] = {
        {"PNG with alpha, mask asked", path("rgba.png"), IMG_DEFAULT, false, true, loadPixmap(path("rgba.png"))},
        {"PNG without alpha, masked", path("rgb.png"), IMG_MASKED, false, true, cut(loadPixmap(path("rgb.png")))},
        {"PNG without alpha, unmasked", path("rgb.png"), IMG_FILTERED, false, false, loadPixmap(path("rgb.png"))},
        {"cells of a PNG without alpha, masked", path("rgb.png"), IMG_DEFAULT, true, true,
         cut(loadPixmap(path("rgb.png")))},
        {"JPEG, unmasked", path("j.jpg"), IMG_FILTERED, false, false, loadPixmap(path("j.jpg"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.want);
        setMaskColor(255, 0, 255);
        // 2x2 cells on the 6x4 sheet give 3 * 2 = 6, so first cell 0 and count 6 cover the whole
        // picture.
        ImageRef img = c.anim ? loadAnimImage(c.file, 2, 2, 0, 6, c.flags) : loadImage(c.file, c.flags);
        ASSERT_TRUE(img);
        // The mask colour in force at the load counts, not the one at the decode.
        setMaskColor(0, 0, 0);
        const Pixmap& pm = *img->sheet;
        // The checks from here to the loop must not read a pixel: the first at() decodes the file
        // and fills rgba. Size and alpha are already known, and a masked picture without alpha
        // reports alpha because the mask may cut holes in it.
        EXPECT_TRUE(pm.encoded);
        EXPECT_TRUE(pm.rgba.empty());
        EXPECT_EQ(pm.width, c.want->width);
        EXPECT_EQ(pm.height, c.want->height);
        EXPECT_EQ(pm.alphaChannel, c.alpha);
        for (int y = 0; y < pm.height; ++y)
            for (int x = 0; x < pm.width; ++x) ASSERT_EQ(pm.at(x, y), c.want->at(x, y)) << x << "," << y;
        EXPECT_TRUE(pm.encoded);   // kept: the pixels may be let go again
        EXPECT_FALSE(pm.released);
    }
}

// A pixel-exact test reads only the alpha of a picture not yet decoded; its
// file's bytes stay, so the whole pixels still come back afterwards.
TEST_F(Images, AlphaOfAPictureNotYetDecodedLeavesItsPixelsToCome) {
    auto pic = testPicture();
    ASSERT_TRUE(savePixmapPNG(*pic, path("p.png")));
    ImageRef img = loadImage(path("p.png"));
    ImageRef dot = createImage(1, 1);
    dot->sheet->at(0, 0) = WHITE;
    // The dot lies across pixel borders, around x = 2 to 3 and y = 1 to 2, where the picture's
    // alpha is 195 or 165, so there is a hit.
    EXPECT_TRUE(imagesCollide(img, Placement{0, 0}, dot, Placement{2.5f, 1.5f}));
    EXPECT_TRUE(img->sheet->encoded);
    for (int y = 0; y < pic->height; ++y)
        for (int x = 0; x < pic->width; ++x) ASSERT_EQ(img->sheet->at(x, y), pic->at(x, y)) << x << "," << y;
}

// Damage past a sound header shows only when the pixels are first needed:
// the picture then shows nothing, with one line naming it.
TEST_F(Images, APictureDamagedPastItsHeaderDecodesAsSeeThroughWithOneLine) {
    auto pic = createPixmap(32, 32);
    for (int i = 0; i < 32 * 32; ++i) pic->rgba[size_t(i)] = packRGBA(unsigned(i * 7), unsigned(i * 13), unsigned(i), 255);
    ASSERT_TRUE(savePixmapPNG(*pic, path("p.png")));
    std::vector<uint8_t> raw;
    ASSERT_TRUE(loadBytes(path("p.png"), raw));
    std::string s(raw.begin(), raw.end());
    const size_t idat = s.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The name takes 4 bytes and the data follows, so this inverts data bytes 4 to 19. The size
    // header lies before this chunk and stays intact, which is why loadImage still succeeds.
    for (size_t i = idat + 8; i < idat + 24; ++i) s[i] = char(~s[i]);   // its data no longer matches its checksum
    writeFile(path("d.png"), s);

    testing::internal::CaptureStdout();
    ImageRef img = loadImage(path("d.png"));
    ASSERT_TRUE(img);
    // This first read triggers the failing decode and its message. The second read must not print
    // again, as the captured output has to be exactly one line.
    EXPECT_EQ(pixelA(img->sheet->at(5, 5)), 0u);
    EXPECT_EQ(img->sheet->at(31, 31), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Picture " + path("d.png") + " could not be decoded: it shows nothing\n");
    EXPECT_FALSE(loadPixmap(path("d.png")));   // as it always was, read at once
}

TEST_F(Images, AnimImageCellsRunRowByRow) {
    // 4 x 2 cells of 2 x 2; cell n has red = n * 10.
    auto sheet = createPixmap(8, 4);
    // y / 2 * 4 + x / 2 is the cell number: the pixel at (5, 3) is in cell 1 * 4 + 2 = 6 and gets
    // red 60.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) sheet->at(x, y) = packRGBA(unsigned((y / 2 * 4 + x / 2) * 10), 0, 0, 255);
    ASSERT_TRUE(savePixmapPNG(*sheet, path("sheet.png")));

    // Takes cells 3 to 6 of the sheet, renumbered from 0. Cell 0 is the last of the top row, and
    // cell 1 wraps to the start of the next row at (0, 2).
    auto img = loadAnimImage(path("sheet.png"), 2, 2, 3, 4);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->cells, 4);
    EXPECT_EQ(imageWidth(img), 2);
    EXPECT_EQ(imageHeight(img), 2);
    for (int i = 0; i < 4; ++i) {
        const auto cp = img->cellPos[size_t(i)];
        // Reads the bottom right pixel of the cell, so a position that is off to the right or
        // downwards shows up as another cell's red.
        EXPECT_EQ(pixelR(img->sheet->at(cp.x + 1, cp.y + 1)), unsigned((3 + i) * 10)) << i;
    }
    EXPECT_EQ(img->cellPos[1].x, 0);
    EXPECT_EQ(img->cellPos[1].y, 2);
    // Cells 5 to 8 are asked for, but the sheet ends at cell 7.
    EXPECT_FALSE(loadAnimImage(path("sheet.png"), 2, 2, 5, 4));   // runs past the sheet
    EXPECT_FALSE(loadAnimImage(path("sheet.png"), 0, 2, 0, 1));

    auto made = createImage(5, 3, 2);
    ASSERT_TRUE(made);
    // Cells of a created image stand side by side: 2 * 5 = 10 pixels wide, with cell 1 starting at
    // x = 5.
    EXPECT_EQ(made->sheet->width, 10);
    EXPECT_EQ(made->cellPos[1].x, 5);
    const unsigned v = made->sheet->version;
    imageChanged(made);
    EXPECT_EQ(made->sheet->version, v + 1);
}

TEST_F(Images, HandlesAndDrawCalls) {
    auto img = createImage(10, 4, 2, 0);
    // The middle is that of one 10x4 cell, not of the whole sheet with its two cells.
    midHandleImage(img);
    EXPECT_EQ(img->handleX, 5.0f);
    EXPECT_EQ(img->handleY, 2.0f);
    setAutoMidHandle(true);
    auto mid = createImage(7, 3);
    EXPECT_EQ(mid->handleX, 3.5f);
    // The setting affects images created while it is on, so it is switched off again before the
    // next one is made.
    setAutoMidHandle(false);
    EXPECT_EQ(createImage(7, 3)->handleX, 0.0f);

    setColor(10, 20, 30);
    setRotation(45);
    drawImage(img, 1, 2, 1);
    drawImageRect(img, 3, 4, 20, 8);
    drawSubImageRect(img, 5, 6, 4, 4, 1, 1, 2, 2, 1);
    // Neither this call nor the null image may reach the log, which is why exactly three entries
    // are expected below.
    drawImage(img, 0, 0, 2);   // no such cell: nothing drawn
    drawImage(nullptr, 0, 0);
    const auto& log = headless::drawLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, headless::DrawCall::Image);
    EXPECT_EQ(log[0].image, img.get());
    EXPECT_EQ(log[0].cell, 1);
    EXPECT_EQ(log[0].w, 10);
    // The source width is one cell, 10, for plain and stretched draws alike; stretching changes
    // only the target size. The third call reads a 2x2 part of the cell and draws it 4x4.
    EXPECT_EQ(log[0].sw, 10);
    EXPECT_EQ(log[0].rotation, 45);
    EXPECT_EQ(log[0].g, 20);
    EXPECT_EQ(log[1].w, 20);
    EXPECT_EQ(log[1].sh, 4);
    EXPECT_EQ(log[2].sx, 1);
    EXPECT_EQ(log[2].sw, 2);
    EXPECT_EQ(log[2].w, 4);
}

// The quad lists its corners as x, y pairs from the top left, through top right and bottom right,
// to bottom left of the unturned picture. With the origin (1, 2) the handle of a picture drawn at
// (100, 50) lands on (101, 52).
TEST_F(Images, TransformQuadMirrorsAndRotatesAboutTheHandle) {
    detail::DrawState s;
    s.originX = 1;
    s.originY = 2;
    const struct { float sx, sy, rot, hx, hy; std::array<float, 8> want; } cases[] = {
        {1, 1, 0, 0, 0, {101, 52, 111, 52, 111, 56, 101, 56}},
        {1, 1, 0, 5, 2, {96, 50, 106, 50, 106, 54, 96, 54}},
        {-1, 1, 0, 0, 0, {101, 52, 91, 52, 91, 56, 101, 56}},          // mirrored
        {2, -1, 0, 0, 0, {101, 52, 121, 52, 121, 48, 101, 48}},        // wider, flipped
        {1, 1, 90, 5, 2, {103, 47, 103, 57, 99, 57, 99, 47}},          // clockwise about the handle
        {1, 1, 180, 0, 0, {101, 52, 91, 52, 91, 48, 101, 48}},
    };
    for (const auto& c : cases) {
        s.scaleX = c.sx;
        s.scaleY = c.sy;
        s.rotation = c.rot;
        // For 90 degrees with handle (5, 2), the top left corner is (-5, -2) from the handle. With
        // y pointing down a clockwise turn maps (x, y) to (-y, x), giving (2, -5), so the corner
        // ends up at (103, 47).
        const auto q = detail::transformQuad(s, 100, 50, 10, 4, c.hx, c.hy);
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(q[size_t(i)], c.want[size_t(i)], 1e-4) << "case rot " << c.rot << " sx " << c.sx << " i " << i;
    }
}

TEST_F(Images, CollisionIsPixelExact) {
    // A 4x4 image solid only in its left column, and a one-pixel dot.
    const auto bar = shape({"#...", "#...", "#...", "#..."});
    const auto dot = shape({"#"});
    // A placement lists x, y, cell, scale x, scale y and rotation. Areas that only share an edge
    // do not collide: at scale 2 the solid column covers x from 0 to 2, and a dot at x = 2 misses
    // it.
    struct Case { const char* what; Placement bar, dot; bool hit; };
    const Case cases[] = {
        {"same pixel", {0, 0}, {0, 3}, true},
        {"transparent part", {0, 0}, {3, 0}, false},
        {"outside", {0, 0}, {0, 4}, false},
        {"mirrored", {4, 0, 0, -1, 1}, {3, 0}, true},
        {"mirrored, old side", {4, 0, 0, -1, 1}, {0, 0}, false},
        {"rotated 90 lies along -x", {0, 0, 0, 1, 1, 90}, {-3, 0}, true},
        {"rotated 90, transparent part", {0, 0, 0, 1, 1, 90}, {-1, 2}, false},
        {"scaled 2", {0, 0, 0, 2, 2}, {1, 7}, true},
        {"scaled 2, past the column", {0, 0, 0, 2, 2}, {2, 0}, false},
        {"scaled down", {0, 0, 0, 0.25f, 1}, {0, 1}, true},
        {"scaled down, clear", {0, 0, 0, 0.25f, 1}, {0.5f, 1}, false},
        {"zero scale", {0, 0, 0, 0, 1}, {0, 0}, false},
        {"missing cell", {0, 0, 1}, {0, 0}, false},
    };
    // At 90 degrees the column, x 0 to 1 and y 0 to 4, turns into x -4 to 0 and y 0 to 1, so the
    // dot at (-3, 0) hits. A scale of 0.25 leaves it a quarter pixel wide, and it must still be
    // found.
    for (const auto& c : cases) EXPECT_EQ(imagesCollide(bar, c.bar, dot, c.dot), c.hit) << c.what;

    // Handles: the bar's centre at (10, 10); rotation turns about it.
    const auto centred = shape({"#...", "#...", "#...", "#..."}, 2, 2);
    // With its handle (2, 2) at (10, 10) the image spans 8 to 12 and its solid column is x 8 to 9.
    // Turned by 180 degrees the column moves to x 11 to 12.
    EXPECT_TRUE(imagesCollide(centred, {10, 10}, dot, {8, 11}));
    EXPECT_FALSE(imagesCollide(centred, {10, 10}, dot, {9, 11}));
    EXPECT_TRUE(imagesCollide(centred, {10, 10, 0, 1, 1, 180}, dot, {11, 9}));
    EXPECT_FALSE(imagesCollide(centred, {10, 10, 0, 1, 1, 180}, dot, {8, 9}));
    // The dot's own handle and scale count too.
    const auto bigDot = shape({"##", "##"}, 1, 1);
    // The dot's 2x2 pixels at scale 1.5 reach 1.5 either side of its handle. At x = 2 it starts at
    // 0.5 and overlaps the column ending at 1; at x = 2.6 it starts at 1.1 and misses.
    EXPECT_TRUE(imagesCollide(bar, {0, 0}, bigDot, {2, 1, 0, 1.5f, 1.5f}));
    EXPECT_FALSE(imagesCollide(bar, {0, 0}, bigDot, {2.6f, 1, 0, 1.5f, 1.5f}));
}

TEST_F(Images, GrabGivesAnImageOfTheVirtualSize) {
    EXPECT_FALSE(grabImage(0, 0, 10, 10));   // no graphics yet
    ASSERT_TRUE(graphics(800, 600));
    // One virtual unit is now two real pixels. grabImage has to scale its 100x40 real pixels down
    // to 50x20, while grabPixmap returns the screen at its real width of 800.
    setVirtualResolution(400, 300);
    auto img = grabImage(10, 10, 50, 20);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 50);
    EXPECT_EQ(img->height, 20);
    EXPECT_EQ(img->sheet->width, 50);
    EXPECT_FALSE(img->flags & IMG_MASKED);
    auto all = grabPixmap();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->width, 800);

    auto pm = createPixmap(2, 2);
    pm->rgba = {packRGBA(0, 0, 0, 255), packRGBA(100, 0, 0, 255), packRGBA(0, 50, 0, 255), packRGBA(0, 0, 0, 255)};
    auto one = resizePixmap(*pm, 1, 1);
    // Red is 100 / 4 = 25 and green is 50 / 4 = 12.5, which rounds up to 13.
    EXPECT_EQ(one->rgba[0], packRGBA(25, 13, 0, 255));   // averaged, rounded
    auto big = resizePixmap(*pm, 4, 4);
    // Enlarged twofold, each pixel fills a 2x2 block, so (3, 0) comes from (1, 0) and (1, 3) from
    // (0, 1).
    EXPECT_EQ(big->at(3, 0), pm->at(1, 0));
    EXPECT_EQ(big->at(1, 3), pm->at(0, 1));
}

namespace {

// Standard CRC-32 of PNG chunks.
uint32_t crc32Of(const std::string& s, size_t from, size_t to) {
    uint32_t c = 0xFFFFFFFFu;
    // The range includes from but not to, and the caller must keep to within the string.
    for (size_t i = from; i < to; ++i) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise extend its
        // sign into the upper bits of the sum.
        c ^= static_cast<unsigned char>(s[i]);
        // 0 - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void putBE32(std::string& s, size_t at, uint32_t v) {
    // Overwrites four existing bytes, highest first, as PNG stores its numbers: 32768 becomes 00
    // 00 80 00. The string must already reach at + 4.
    for (int k = 0; k < 4; ++k) s[at + size_t(k)] = char(v >> (24 - 8 * k) & 255);
}

// A real 1x1 PNG whose header claims w x h (with a correct checksum).
std::string pngClaiming(const std::string& scratch, uint32_t w, uint32_t h) {
    auto pm = createPixmap(1, 1, packRGBA(1, 2, 3, 255));
    // EXPECT is used here because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(savePixmapPNG(*pm, scratch));
    std::vector<uint8_t> raw;
    EXPECT_TRUE(loadBytes(scratch, raw));
    std::string s(raw.begin(), raw.end());
    putBE32(s, 16, w);   // IHDR data starts after signature, length and type
    putBE32(s, 20, h);
    // The checksum covers the 4 type bytes and 13 data bytes, 12 up to 29, and is stored right
    // behind them. It has to be computed after both sizes are written, or the header would be
    // rejected for its checksum instead of its size.
    putBE32(s, 29, crc32Of(s, 12, 29));
    return s;
}

// A real 16x8 JPEG whose frame header claims w x h.
std::string jpegClaiming(const std::string& scratch, unsigned w, unsigned h) {
    EXPECT_TRUE(writeJpeg(scratch, 16, 8, 10, 200, 10));
    std::vector<uint8_t> raw;
    EXPECT_TRUE(loadBytes(scratch, raw));
    std::string s(raw.begin(), raw.end());
    // Looks for the first FF C0 pair, the baseline frame header. Two length bytes and one
    // precision byte follow it, so the height is at i + 5 and the width at i + 7, high byte first.
    // The loop bound keeps these writes inside the string; with no such pair the file is returned
    // unchanged.
    for (size_t i = 0; i + 9 < s.size(); ++i) {
        if (u_char(s[i]) == 0xFF && u_char(s[i + 1]) == 0xC0) {
            s[i + 5] = char(h >> 8), s[i + 6] = char(h & 255);
            s[i + 7] = char(w >> 8), s[i + 8] = char(w & 255);
            break;
        }
    }
    return s;
}

// The pixel data is always 16 zero bytes, whatever size is claimed, which makes a file of 54 + 16
// = 70 bytes.
std::string bmpHeader(int32_t w, int32_t h) { return bmp(w, h, 24, "", std::string(16, '\0')); }

}  // namespace

TEST_F(Images, HostileFilesLoadAsNoPictureWithinBoundedMemory) {
    struct Case {
        const char* name;
        std::string bytes;
        bool reported;   // one "refused" line naming the file
    };
    // One scratch file serves all the patched pictures, since each helper reads it back into a
    // string before the next one overwrites it.
    const std::string scratch = path("scratch");
    // Even if these 100 bytes were all runs, at 128 pixels for 5 bytes they would give 20 * 128 =
    // 2560 pixels, far from the 16 million claimed.
    const std::string rle100(100, '\x01');
    // A size too large in itself or for the bytes present is reported. Zero or negative sizes and
    // headers cut short fail silently, as does the JPEG whose data runs out.
    const std::vector<Case> cases = {
        {"TGA 18 bytes claiming 65535x65535", tga(2, 65535, 65535, 32, 0, ""), true},
        {"TGA claiming 4000x4000 raw with 10 bytes", tga(2, 4000, 4000, 24, 0, std::string(10, 'x')), true},
        {"TGA claiming 4000x4000 run-length with 100 bytes", tga(10, 4000, 4000, 32, 0, rle100), true},
        {"TGA zero width", tga(2, 0, 4, 24, 0, std::string(48, 'x')), false},
        {"TGA header cut short", tga(2, 4, 4, 24, 0, "").substr(0, 14), false},
        {"PNG claiming 32768x32768 (68 bytes)", pngClaiming(scratch, 32768, 32768), true},
        {"PNG claiming 5000x5000, more than its bytes hold", pngClaiming(scratch, 5000, 5000), true},
        {"PNG claiming 0x5", pngClaiming(scratch, 0, 5), false},
        {"JPEG claiming 65500x65500", jpegClaiming(scratch, 65500, 65500), true},
        {"JPEG claiming 1000x1000, data runs out", jpegClaiming(scratch, 1000, 1000), false},
        {"BMP height -2147483648", bmpHeader(4, INT32_MIN), false},
        {"BMP claiming 30000x30000", bmpHeader(30000, 30000), true},
        {"BMP claiming 4000x4000 with 16 bytes", bmpHeader(4000, 4000), true},
        {"BMP zero and negative width", bmpHeader(0, 4), false},
        {"BMP negative width", bmpHeader(-4, 4), false},
        {"BMP header cut short", bmpHeader(4, 4).substr(0, 20), false},
    };
    // The files must exist before the child below starts, as it finds them by index. Peak memory
    // does not fall when memory is freed, so a single 4000x4000 buffer at 4 bytes a pixel, 62500
    // KB, would break its limit of 32 * 1024 KB.
    for (size_t k = 0; k < cases.size(); ++k) writeFile(path("h" + std::to_string(k)), cases[k].bytes);

    // Every case in a child, whose peak memory is its own: all of them
    // together may not grow it by more than a few megabytes.
    EXPECT_EXIT(
        {
            rusage before{};
            getrusage(RUSAGE_SELF, &before);
            for (size_t k = 0; k < cases.size(); ++k) loadPixmap(path("h" + std::to_string(k)));
            rusage after{};
            getrusage(RUSAGE_SELF, &after);
            const long grownKb = after.ru_maxrss - before.ru_maxrss;
            std::fprintf(stderr, "peak grew by %ld KB\n", grownKb);
            std::exit(grownKb < 32 * 1024 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "peak grew by");

    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const std::string file = path("h" + std::to_string(k));
        testing::internal::CaptureStdout();
        EXPECT_FALSE(loadImage(file));
        const std::string out = testing::internal::GetCapturedStdout();
        if (cases[k].reported) {
            // rfind with position 0 can match only at the start, so this tests that the output
            // begins with the prefix; the reason after it is left open.
            EXPECT_EQ(out.rfind("Picture " + file + " refused: ", 0), 0u) << out;
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        } else {
            EXPECT_EQ(out, "");
        }
    }
}

TEST_F(Images, FilesTooBigToHoldAreRefusedLikeUnreadableOnes) {
    // Sparse: the size is claimed, nothing is written.
    const std::string big = path("big.png");
    {
        std::FILE* f = std::fopen(big.c_str(), "wb");
        ASSERT_TRUE(f);
        // One byte above the limit, the smallest size that has to be refused.
        ASSERT_EQ(ftruncate(fileno(f), off_t(kMaxFileBytes) + 1), 0);
        std::fclose(f);
    }
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loadPixmap(big));
    // Starts as true, so the check below proves that loadText itself cleared it; an empty string
    // alone could also be an empty file.
    bool ok = true;
    EXPECT_EQ(loadText(big, &ok), "");
    EXPECT_FALSE(ok);
    const std::string line = "File " + big + " refused: more than " + std::to_string(kMaxFileBytes) + " bytes\n";
    // The same line is expected twice, once for the picture load and once for the text load.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + line);
}
