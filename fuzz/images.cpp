// Pictures: any bytes as PNG, JPEG, BMP or TGA (told apart by their first
// bytes), loaded as an image (its pixels decoded when first asked for) and
// as a strip of cells; small pictures also go
// through the PNG writer: what it writes reads back to the same pixels, and
// writing them again gives the same bytes.
#include "common/fuzz_common.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::writeInput("in.img", data, size);
    auto pm = plat::loadPixmap(path);
    if (!pm) return 0;
    fuzz::check(pm->width > 0 && pm->height > 0 && pm->rgba.size() == size_t(pm->width) * size_t(pm->height),
                "a picture read has pixels for its whole size");
    // Decoded when first needed: the pixels the file holds, or none.
    if (auto img = plat::loadImage(path, plat::IMG_DEFAULT))
        fuzz::check(img->sheet->at(img->width - 1, img->height - 1) == pm->at(pm->width - 1, pm->height - 1) ||
                        !pm->alphaChannel,
                    "a picture decoded when first needed has the pixels read at once");
    (void)plat::loadAnimImage(path, 2, 2, 0, 1, plat::IMG_DEFAULT);
    if (pm->width > 256 || pm->height > 256) return 0;

    const std::string a = fuzz::scratch() + "a.png", b = fuzz::scratch() + "b.png";
    fuzz::check(plat::savePixmapPNG(*pm, a), "a picture read can be written");
    auto back = plat::loadPixmap(a);
    fuzz::check(back && back->width == pm->width && back->height == pm->height, "a written picture reads back");
    fuzz::check(plat::savePixmapPNG(*back, b), "a picture read back can be written");
    fuzz::check(fuzz::readFile(a) == fuzz::readFile(b), "writing the same pixels twice gives the same bytes");
    auto again = plat::loadPixmap(b);
    fuzz::check(again && again->rgba == back->rgba, "a written picture reads back to the same pixels");
    return 0;
}
