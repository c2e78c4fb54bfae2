// The busy frame of the benchmark on the headless backend: it keeps its
// counts, and every effect picture comes from one sheet, so the particles and
// the fireworks only ever break a batch where the blend mode changes.
#include "effects_fixture.h"

#include "effects/busyframe.h"

#include <set>

namespace {
// Switches of sheet or blend along the draws; text counts by its font.
int switches(const std::vector<plat::headless::DrawCall>& log) {
    int n = 0;
    const void* sheet = nullptr;
    plat::Blend blend = plat::Blend::Alpha;
    bool first = true;
    for (auto& d : log) {
        if (d.kind == plat::headless::DrawCall::Flip || d.kind == plat::headless::DrawCall::Cls) continue;
        const void* s = d.kind == plat::headless::DrawCall::Image ? (const void*)d.image->sheet.get()
                                                                  : (const void*)d.font;
        if (first || s != sheet || d.blend != blend) ++n;
        first = false;
        sheet = s;
        blend = d.blend;
    }
    return n;
}
std::set<const void*> sheets(const std::vector<plat::headless::DrawCall>& log) {
    std::set<const void*> out;
    for (auto& d : log)
        if (d.kind == plat::headless::DrawCall::Image) out.insert(d.image->sheet.get());
    return out;
}
}  // namespace

class BusyFrame : public EffectsFixture {};

TEST_F(BusyFrame, KeepsItsCountsAndDrawsEveryEffectPictureFromOneSheet) {
    TBusyFrame scene(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/");
    ASSERT_TRUE(scene.level);
    for (int i = 0; i < 30; ++i) {
        advance(17);
        scene.update();
    }
    EXPECT_GE(particlesList->size(), 2000u);
    EXPECT_EQ(odpady->size(), 50u);
    EXPECT_GE(TFireWork::fireworksList->size(), 600u);

    plat::headless::clearDrawLog();
    _drawFireWorks();
    _drawParticles();
    auto effects = plat::headless::drawLog();
    EXPECT_GT(effects.size(), 2600u);
    EXPECT_EQ(sheets(effects).size(), 1u);

    plat::headless::clearDrawLog();
    scene.draw();
    std::cout << "busy frame: " << plat::headless::drawLog().size() << " draws, " << switches(effects)
              << " blend switches among the particles and fireworks, "
              << switches(plat::headless::drawLog()) << " sheet or blend switches in all" << std::endl;
}
