// The busy effects frame on the GL backend (Xvfb in the test run): every
// family drawn over a real board, in few batches. The last frame is kept
// beside the test (effects_busy.png) to look at.
#include "gl_window.h"
#include "effects/busyframe.h"
#include "effects/effects.h"
#include "platform/gl_stats.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

TEST(EffectsGL, ABusyFrameDrawsOverTheBoardInFewBatches) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests run under Xvfb";
    ASSERT_TRUE(openTestGLWindow()) << "no GL window";
    plat::setVirtualResolution(1024, 768);
    plat::setViewport(0, 0, 1024, 768);
    {
        TBusyFrame scene(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/");
        ASSERT_TRUE(scene.level);
        // A bonus going off, a resource on its way, praise and a chain length, for the picture.
        auto tile = scene.level->tileRef(3, 3);
        createBigBlastParticle(tile->centreX(), tile->centreY(), 0, nullptr);
        createFlyingRes(int(tile->centreX()), int(tile->centreY()), tile->chip ? tile->chip->cd : nullptr, 1, 0);
        createTextParticle(0, 300, 560);
        createNumberAndTextParticle2(7, 9, 560, 620);
        int calls = 0;
        for (int i = 0; i < 24; ++i) {
            plat::cls();
            scene.update();
            scene.draw();
            if (i == 23) {
                auto shot = plat::grabPixmap();
                ASSERT_TRUE(shot);
                plat::savePixmapPNG(*shot, std::string(BRINDLEMOOR_TEST_BINARY_DIR) + "/effects_busy.png");
            }
            plat::flip(0);
            calls = plat::gl::drawCallsLastFrame();
        }
        std::cout << "busy frame: " << calls << " draw calls" << std::endl;
        EXPECT_GT(calls, 0);
        EXPECT_LT(calls, 800);
    }
    plat::endGraphics();
    plat::headless::reset();
    plat::selectBackend(plat::BackendKind::Headless);
}
