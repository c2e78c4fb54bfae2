// Every effect ends whatever the frame's length: 60, 30, 20, 10, 4.5 and 1.6
// frames a second, and a stall of 2 s in the middle of it; delta measured
// from the clock as the game does. Below 10 frames a second each takes as many
// frames as at 10.
#include "effects_fixture.h"

#include <functional>
#include <map>

// Runs each effect in the table to its end at seven frame patterns. For each pair it resets the
// shared state, reseeds, builds a board, makes the effect, then moves the clock, measures delta
// from it and updates until the effect is gone. The frame count at 100 ms is kept and compared
// with the counts at slower rates.
class FrameLength : public EffectsFixture {};

TEST_F(FrameLength, EveryEffectEndsAtEveryFrameLength) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> update;
        std::function<bool()> gone;
    };
    // Captures the global list pointer by reference, not the list it points to now, because
    // resetAll() puts new lists in place before each case; a copy would watch an old list.
    auto none = [](auto& list) { return [&list] { return list->empty(); }; };
    const Case cases[] = {
        {"particle", [] { createChipDestroyParticle(100, 100, createRGB(1, 2, 3), 40); },
         [] { _updateParticles(); }, [] { return particlesList->empty(); }},
        {"score", [] { createScoreParticle(50, 100, 100, nullptr, 500); }, [] { _updateParticles(); },
         [] { return particlesList->empty(); }},
        {"praise", [] { createTextParticle(1, 100, 100); }, [] { _updateParticles(); },
         [] { return particlesList->empty(); }},
        {"falling debris", [this] { createOdpad(at(0, 0), 30); }, [] { _updateOdpady(); },
         none(odpady)},
        {"replacement", [this] { createOdpadReplace(at(0, 0), engine->getChipData(3)); },
         [] { _updateOdpady(); }, none(odpady)},
        {"puzzle chip leaving", [this] { createSpecOdpad(at(0, 1), 0); }, [] { _updateOdpady(); },
         none(odpady)},
        {"flying cell",
         [this] {
             auto f = createFlyingTile(at(0, 0));
             f->setFlyingIn(0, 700);
             f->speed = 0.05f;
         },
         [] { _updateFlyingTiles(); }, none(flyingTiles)},
        {"random-removal fire",
         [this] { createBonusEmitter(at(0, 0), 20, 100, 0, 300, nullptr, 15); },
         [] { _updateEmitters(); }, none(emittersList)},
        {"chip ghost",
         [this] {
             auto g = createChipFantom(at(0, 0)->chip);
             // The ghost flies to a bare point with no match size set, since only the end of its
             // flight matters here.
             g->moveTo(createSimpleDim(500, 500), at(0, 1)->chip);
         },
         [] { _updateChipFantoms(); }, none(chipFantoms)},
        {"flying resource", [this] { createFlyingRes(100, 100, engine->getChipData(1), 1, 0); },
         [] { _updateFlyingResources(); }, none(flyingResList)},
        {"jigsaw piece", [] { createFlyingPuzzle(picture(20, 20), 0, 0, 300, 400, 1, 0); },
         [] { _updateFlyingPuzzles(); }, none(flyingPuzzlesList)},
        {"flying caption", [] { createFlyingNapis("Go", 1, -300, 280, 312, nullptr, 1, 0); },
         [] { _updateFlyingNapisy(); }, none(flyingNapisy)},
        {"rising caption", [] { createLimesPassCaption("+1", nullptr, nullptr, 100, 100); },
         [] { _updateCaptions(); }, none(captionsList)},
        {"firework", [] { createFireWork(100, 100, 2, -1, nullptr); }, [] { _updateFireWorks(); },
         none(TFireWork::fireworksList)},
    };
    struct Rate {
        const char* name;
        int ms;
        bool stall;
    };
    // The 100 ms rate must stay ahead of the slower ones: they read the counts it stores, and a
    // missing entry would read as 0 and fail the comparison. The stall has a base of 17 ms, so it
    // is never compared.
    const Rate rates[] = {{"60 fps", 17, false},  {"30 fps", 33, false},  {"20 fps", 50, false},
                          {"10 fps", 100, false}, {"4.5 fps", 222, false}, {"1.6 fps", 625, false},
                          {"a 2 s stall", 17, true}};
    std::map<std::string, int> atATenth;   // frames each effect takes at 10 frames a second
    for (const Rate& rate : rates)
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " at " + rate.name);
            resetAll();
            plat::seedRnd(7);   // the same draws at every rate
            board({"1P", "23"});
            deltaUpdate();   // the clock's last reading is now
            k.make();
            // An effect that was never made would count as gone after 0 frames and pass, so its
            // presence is checked first.
            ASSERT_FALSE(k.gone());
            int frames = 0;
            // The cap turns an effect that never ends into a failed check instead of a hang.
            while (!k.gone() && frames < 2000) {
                ++frames;
                // The stall falls on the third frame, when the effect already exists and has been
                // updated twice.
                advance(rate.stall && frames == 3 ? 2000 : rate.ms);
                // delta has to be measured after the clock moves and before the update, or the
                // update would step by the previous frame's length.
                deltaUpdate();
                k.update();
            }
            EXPECT_TRUE(k.gone()) << frames << " frames";
            // Slower, a frame counts as one of 10 a second: motion and clock alike.
            if (rate.ms == 100) atATenth[k.name] = frames;
            if (rate.ms > 100) {
                // Limiting delta alone would not satisfy this: an effect waiting for a clock time
                // would reach it in fewer frames of 625 ms than of 100 ms.
                EXPECT_EQ(frames, atATenth[k.name]);
            }
        }
    // delta is a global that now holds the last measured frame, and TearDown does not set it back.
    delta = 1;
}
