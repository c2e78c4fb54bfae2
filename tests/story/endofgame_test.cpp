// The end-credits roll reads its own copy of the credits, LF or CR LF, and
// stops on a click or a key after fading out.
#include "story_fixture.h"

#include "app/frame.h"
#include "story/endofgame.h"

#include <functional>

namespace {

using EndCredits = StoryTest;

TEST_F(EndCredits, ReadsMarkedLinesFromLfAndCrLfFiles) {
    const std::string res = bdir;
    std::filesystem::create_directories(tmp / "gfx/fonts");
    std::filesystem::copy_file(res + "gfx/fonts/bluehigh.ttf", tmp / "gfx/fonts/bluehigh.ttf");
    bdir = tmp.string() + "/";
    const struct { const char* file; std::vector<std::string> txt; std::vector<int> font; } rows[] = {
        {"$Brindlemoor$\n\n#Crew#\nAnna\n#\n", {"Brindlemoor", "Crew", "Anna", ""}, {3, 2, 1, 2}},
                // CR LF: the marker and the CR go; a blank line keeps its CR and a row
        {"$Brindlemoor\r\n\r\n#Crew\r\nAnna\r\n#\r\n", {"Brindlemoor", "\r", "Crew", "Anna\r", ""}, {3, 1, 2, 1, 2}},
        {"#$Both$#\n\n\n", {"Both"}, {3}},
    };
    TEndOfGame roll;
    for (const auto& r : rows) {
        write("txt/eng/credits.txt", r.file);
        roll.setup();
        ASSERT_EQ(roll.lista.size(), r.txt.size()) << r.file;
        const plat::FontRef fonts[] = {nullptr, roll.font1, roll.font2, roll.font3};
        for (size_t k = 0; k < r.txt.size(); ++k) {
            EXPECT_EQ(roll.lista[k]->txt, r.txt[k]) << r.file << " line " << k;
            EXPECT_EQ(roll.lista[k]->font, fonts[r.font[k]]) << r.file << " line " << k;
        }
    }
    // A lone marker draws an empty line: the roll goes on past it.
    roll.prepare();
    for (int n = 0; n < 20; ++n) tick([&] { return roll.frame(); });
    EXPECT_EQ(roll.alpha, 1);
    plat::headless::pressKey(plat::key::Space);
    int frames = 0;
    while (!tick([&] { return roll.frame(); })) ++frames;
    EXPECT_EQ(frames, 20);   // the key is read after its frame; then 20 frames of fading
    bdir = res;
}

// A key or click left over from the screen before (the closing story, the
// last gallery, the dog stage) is no stop: the roll fades in whole and runs
// until a press made while it shows.
TEST_F(EndCredits, InputLeftFromTheScreenBeforeDoesNotStopTheRoll) {
    const struct { const char* name; std::function<void()> press; } rows[] = {
        {"space", [] { plat::headless::pressKey(plat::key::Space); }},
        {"enter", [] { plat::headless::pressKey(plat::key::Enter); }},
        {"escape", [] { plat::headless::pressKey(plat::key::Escape); }},
        {"click", [] {
             plat::headless::pressMouse(1);
             plat::headless::releaseMouse(1);
         }},
    };
    plat::headless::setAutoAdvance(16);
    static int shown = 0;
    frameFlipHook = [] {
        if (++shown == 30) plat::headless::pressKey(plat::key::Enter);
    };
    TEndOfGame roll;
    for (const auto& r : rows) {
        shown = 0;
        r.press();
        roll.mainLoop();
        EXPECT_GE(roll.shownFrames, 50) << r.name;   // 30 shown, then the fade-out
    }
    frameFlipHook = nullptr;
}

}  // namespace
