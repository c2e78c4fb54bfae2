#include "fixture.h"
#include "picture_files.h"
#include "platform/internal.h"

#include <filesystem>

using namespace plat;

namespace {

// A picture of w x h whose every pixel differs from its neighbours, so a
// row or a picture mixed up shows.
std::shared_ptr<Pixmap> busyPicture(int w, int h, unsigned seed, bool alpha) {
    auto pm = createPixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pm->at(x, y) = packRGBA(unsigned(x * 7 + seed), unsigned(y * 13 + seed * 3), unsigned(x ^ y),
                                    alpha ? unsigned(x + y * 2) : 255u);
    return pm;
}

// Pixels as a plain load and read gives them, without any worker.
std::vector<uint32_t> pixelsOf(const std::string& file, int flags) {
    auto img = loadImage(file, flags);
    if (!img) return {};
    img->sheet->restore();
    return img->sheet->rgba;
}

bool workerAsked(const ImageRef& img) { return img->sheet->encoded && img->sheet->encoded->ahead; }

}  // namespace

class DecodeAhead : public PlatformTest {
protected:
    // Pictures of every kind the workers decode: PNG with and without
    // alpha (masked), colour and grey JPEG, in folders "a/" and "b/".
    void SetUp() override {
        PlatformTest::SetUp();
        std::filesystem::create_directories(path("a"));
        std::filesystem::create_directories(path("b"));
        setMaskColor(1, 3, 0);   // the top-left pixel of the first PNG without alpha
        for (unsigned i = 0; i < 12; ++i) {
            const std::string folder = i % 2 ? "b/" : "a/";
            auto pic = busyPicture(int(300 + i * 37), int(200 + i * 11), i, i % 4 == 0);
            std::string file;
            switch (i % 4) {
                case 0: file = path(folder + std::to_string(i) + ".png"); ASSERT_TRUE(savePixmapPNG(*pic, file)); break;
                case 1: file = path(folder + std::to_string(i) + ".png"); ASSERT_TRUE(writeRgbPng(file, *pic)); break;
                case 2: file = path(folder + std::to_string(i) + ".jpg"); ASSERT_TRUE(writeJpeg(file, *pic, false)); break;
                default: file = path(folder + std::to_string(i) + ".jpg"); ASSERT_TRUE(writeJpeg(file, *pic, true)); break;
            }
            files.push_back(file);
            want.push_back(pixelsOf(file, IMG_DEFAULT));
            ASSERT_FALSE(want.back().empty()) << file;
        }
        ASSERT_EQ(want[1][0], 0u) << "the mask colour is cut";
    }
    void TearDown() override {
        waitForDecodeAhead();
        PlatformTest::TearDown();
    }

    std::vector<ImageRef> loadAll() {
        std::vector<ImageRef> out;
        for (const auto& f : files) out.push_back(loadImage(f));
        return out;
    }

    std::vector<std::string> files;
    std::vector<std::vector<uint32_t>> want;
};

// Decoded on a worker, a picture's pixels wait beside its file bytes and
// become exactly the pixels a decode at its first draw gives.
TEST_F(DecodeAhead, PicturesDecodedAheadGiveThePixelsOfADecodeAtTheirDraw) {
    auto images = loadAll();
    decodeAhead(images);
    waitForDecodeAhead();
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const Pixmap& pm = *images[i]->sheet;
        EXPECT_TRUE(pm.released && workerAsked(images[i])) << "the main thread's pixmap is left alone";
        pm.restore();
        EXPECT_FALSE(pm.released);
        EXPECT_TRUE(pm.rgba == want[i]);
    }
}

// A first draw need not wait for the workers: whatever each picture's turn
// (queued, being decoded, done), reading it at once gives the right pixels,
// also when pictures are freed or asked again meanwhile.
TEST_F(DecodeAhead, FirstDrawsBeforeTheWorkersFinishGiveTheRightPixels) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        auto images = loadAll();
        auto freed = loadAll();
        std::vector<ImageRef> asked = images;
        asked.insert(asked.end(), freed.begin(), freed.end());
        decodeAhead(asked);
        asked.clear();
        freed.clear();
        if (round % 2) decodeAhead(images);   // asked twice: one decode each
        // Last first: those are still queued when the first are done.
        for (size_t k = images.size(); k-- > 0;) {
            const Pixmap& pm = *images[k]->sheet;
            pm.restore();
            ASSERT_TRUE(pm.rgba == want[k]) << files[k];
        }
    }
}

// Asking for one folder's pictures leaves the others' as file bytes; the
// next request lets go of the pixels the last one decoded that no draw took.
TEST_F(DecodeAhead, ARequestTakesItsFoldersAndTheNextLetsGoOfWhatWasNotDrawn) {
    auto images = loadAll();
    decodeAheadUnder({"/a/"});
    waitForDecodeAhead();
    for (size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(workerAsked(images[i]), files[i].find("/a/") != std::string::npos) << files[i];
    images[0]->sheet->restore();   // drawn: its pixels stay
    decodeAheadUnder({"/b/"});
    waitForDecodeAhead();
    EXPECT_FALSE(images[0]->sheet->released);
    for (size_t i = 1; i < images.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const bool inB = files[i].find("/b/") != std::string::npos;
        EXPECT_EQ(workerAsked(images[i]), inB);
        EXPECT_TRUE(images[i]->sheet->encoded && images[i]->sheet->rgba.empty());
        images[i]->sheet->restore();
        EXPECT_TRUE(images[i]->sheet->rgba == want[i]);
    }
}

// A child forked after the workers have run (a death test's, the file
// dialog's helper) has none of their threads: it decodes ahead with workers
// of its own, and the pixels are right.
TEST_F(DecodeAhead, AForkedChildDecodesAheadWithWorkersOfItsOwn) {
    for (int round = 0; round < 3; ++round) {
        auto images = loadAll();
        decodeAhead(images);
        waitForDecodeAhead();
    }
    EXPECT_EXIT(
        {
            auto images = loadAll();
            decodeAhead(images);
            waitForDecodeAhead();
            for (size_t i = 0; i < images.size(); ++i) {
                const Pixmap& pm = *images[i]->sheet;
                if (!pm.released || !workerAsked(images[i])) std::_Exit(1);
                pm.restore();
                if (pm.rgba != want[i]) std::_Exit(2);
            }
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}
