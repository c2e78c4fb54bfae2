// The dog stage under X at a start after the stage's jigsaw was won: the
// game ended there (the close box, or killed) once the pieces had dressed
// the dog, and the next start comes back to it with the dog in its costume.
// Picture kept beside the test: e2e_dog_stage_dressed.png.
#include "game_run.h"

namespace {

using namespace e2e;

class DogStageRun : public GameRun {};

TEST_F(DogStageRun, AStartOnTheStageAfterItsJigsawShowsTheDogDressed) {
    const fs::path dir = onlyPlayerJo();
    const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
    std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"jo\"\n\tgameMode = \"RELAXED\"\n\tnrLevelu = 7\n"
                                          "\tnrStage = 1\n\tgameType = \"UBIERANIE\"\n\tulozone = 1\n\tquestLevel = 1\n}\n";
    fs::copy_file(bin / "levels/quest/level007.lvl", dir / "questlevel.lvl");
    startAndContinueUntil("Dog stage: dog 1");
    if (HasFatalFailure()) return;
    waitForLine("Dog stage: owner's text 1", 60s);   // told once its frame is on the display
    if (HasFatalFailure()) return;
    const std::string png = std::string(BRINDLEMOOR_E2E_DIR) + "/e2e_dog_stage_dressed.png";
    ASSERT_TRUE(grabWindowOf(child, png));
    const auto shot = plat::loadPixmap(png);
    const auto plain = plat::loadPixmap((bin / "gfx/dogs/dog-01.png").string());
    const auto costume = plat::loadPixmap((bin / "gfx/dogs/dog-01-costume.png").string());
    ASSERT_TRUE(shot && plain && costume);
    // Dog 1 stands on the middle of its pictures' bottom edge, at (234, 545);
    // only where the costume changes the dog tells the two apart.
    const PictureMatch dressed = pictureShown(*shot, *costume, 234 - costume->width / 2, 545 - costume->height, plain.get());
    ASSERT_GT(dressed.checked, 200);
    EXPECT_GT(double(dressed.matched) / dressed.checked, 0.85) << dressed.matched << " of " << dressed.checked;
}

}  // namespace
