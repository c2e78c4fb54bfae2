// The four screens set up from the game's own resources: every text line they
// read is there, every picture and button loads.
#include "results_fixture.h"

#include "screens/credits.h"
#include "screens/losescreen.h"
#include "screens/showdog.h"
#include "screens/winscreen.h"

namespace {

using SetUpFromResources = ResultTest;

TEST_F(SetUpFromResources, EveryScreenFindsItsTextsPicturesAndButtons) {
    testing::internal::CaptureStdout();
    TWinScreen win;
    win.setup();
    TLoseScreen lose;
    lose.setup();
    TCredits roll;
    roll.setup();
    TShowDog show;
    show.setup();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");   // no missing button, no missing credits

    for (const std::string* t : {&win.txtComp, &win.txtScore, &win.txtTimeLeft, &win.txtTimeBonus, &win.txtTiles,
                                 &win.txtBiggestMatch, &win.txtTotalScore, &win.txtPuzzles, &win.txtToGo2,
                                 &win.txtToGo1, &win.txtAllFound, &win.txtLevelScore, &lose.txtInfo}) {
        EXPECT_FALSE(t->empty());
        EXPECT_EQ(t->find("BEYOND"), std::string::npos) << *t;
    }
    EXPECT_FALSE(win.keysClose);
    EXPECT_FALSE(lose.keysClose);
    EXPECT_TRUE(show.Gui->getItem("ok"));
    for (const plat::ImageRef* i : {&win.img, &win.puzel, &win.tiles, &lose.img, &roll.img, &show.img})
        EXPECT_TRUE(*i);
    for (const plat::FontRef* f : {&win.titlefont, &win.dataFont, &win.totalFont, &win.smallFont, &lose.font,
                                   &roll.font1, &roll.font2, &roll.font3, &show.font})
        EXPECT_TRUE(*f);
    EXPECT_EQ(win.moveX, 40);
    // Centred panels: the handle is the picture's middle.
    EXPECT_EQ(win.img->handleX, win.img->width / 2);
    EXPECT_EQ(roll.img->handleX, 0);
    ASSERT_GT(roll.lista.size(), 5u);
    EXPECT_EQ(roll.lista[0]->font, roll.font3);   // the title line
}

}  // namespace
