// Draw-recorder goldens: the headless draw log written as text, one call a
// line, and compared with a file in tests/board/goldens. Run with
// BOARD_UPDATE_GOLDENS=1 to rewrite the files after a deliberate change.
#pragma once

#include "platform/headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Turns image pointers into fixed names, so the recorded text stays the same from run to run while
// addresses change. The keys are bare pointers: an image has to stay alive from name() to log(),
// or a new one at its address would be listed under the old name.
class DrawNames {
public:
    void name(const plat::ImageRef& img, const std::string& n) { names_[img.get()] = n; }
    std::string of(const plat::Image* img) const {
        auto it = names_.find(img);
        // An image nobody named is written as "?", never as an address, which would differ on the
        // next run.
        return it == names_.end() ? "?" : it->second;
    }

    std::string log() const {
        std::ostringstream out;
        char buf[256];
        for (auto& d : plat::headless::drawLog()) {
            const char* blend = d.blend == plat::Blend::Light ? "light" : d.blend == plat::Blend::Alpha ? "alpha" : "other";
            if (d.kind == plat::headless::DrawCall::Image)
                std::snprintf(buf, sizeof buf, "image %s[%d] at %g,%g", of(d.image).c_str(), d.cell, d.x, d.y);
            else if (d.kind == plat::headless::DrawCall::Rect)
                std::snprintf(buf, sizeof buf, "rect %g,%g %gx%g", d.x, d.y, d.w, d.h);
            else
                std::snprintf(buf, sizeof buf, "other");
            out << buf;
            // Four significant digits hide float noise: 0.123456 is written as 0.1235.
            std::snprintf(buf, sizeof buf, " rgb %d,%d,%d alpha %.4g scale %.4g,%.4g rot %.4g %s\n", d.r, d.g, d.b,
                          double(d.alpha), double(d.scaleX), double(d.scaleY), double(d.rotation), blend);
            out << buf;
        }
        return out.str();
    }

private:
    std::map<const plat::Image*, std::string> names_;
};

inline void expectGolden(const std::string& name, const std::string& text) {
    std::string path = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/board/goldens/" + name + ".txt";
    // Only the variable's presence counts, so an empty value or 0 also rewrites the file, and the
    // test then passes without comparing.
    if (std::getenv("BOARD_UPDATE_GOLDENS")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // A failed ASSERT leaves this function only; the calling test goes on with its next golden.
    ASSERT_TRUE(in) << "missing golden " << path;
    std::string want((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, want) << "golden " << name;
}
