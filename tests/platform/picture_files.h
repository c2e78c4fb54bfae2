// Picture files written for the platform tests: JPEGs and PNGs without an
// alpha channel, which the game's own writer never makes.
#pragma once

#include "platform/platform.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

// A JPEG of the pixmap's colours (its green alone when `grey`).
inline bool writeJpeg(const std::string& p, const plat::Pixmap& pm, bool grey = false) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(pm.width);
    c.image_height = JDIMENSION(pm.height);
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row;
    while (c.next_scanline < c.image_height) {
        row.clear();
        for (int x = 0; x < pm.width; ++x) {
            const uint32_t px = pm.at(x, int(c.next_scanline));
            if (grey) row.push_back((unsigned char)plat::pixelG(px));
            else row.insert(row.end(), {(unsigned char)plat::pixelR(px), (unsigned char)plat::pixelG(px), (unsigned char)plat::pixelB(px)});
        }
        unsigned char* rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
    return true;
}

// A solid w x h JPEG.
inline bool writeJpeg(const std::string& p, int w, int h, int r, int g, int b) {
    return writeJpeg(p, *plat::createPixmap(w, h, plat::packRGBA(unsigned(r), unsigned(g), unsigned(b), 255)));
}

// A PNG without an alpha channel: only such pictures take the mask colour.
inline bool writeRgbPng(const std::string& p, const plat::Pixmap& pm) {
    std::vector<uint8_t> rgb;
    for (uint32_t c : pm.rgba) rgb.insert(rgb.end(), {uint8_t(plat::pixelR(c)), uint8_t(plat::pixelG(c)), uint8_t(plat::pixelB(c))});
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(pm.width);
    img.height = png_uint_32(pm.height);
    img.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&img, p.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}
