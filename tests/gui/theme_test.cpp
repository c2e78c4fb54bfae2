// Themes: theme files and THEME blocks, their pieces, anchors and colours,
// lookups by name, and the slider pieces.
#include "fixture.h"

#include "core/ownfiles.h"

using namespace guitest;

// Loads themes from folders of small pictures and checks which slots fill, where each piece is
// anchored and which theme a lookup by name finds. makeTheme writes the pictures and a theme file
// naming them; tests then delete some pictures or load several folders. Each load also changes
// shared state: the theme becomes the current one in TTheme::_theme and joins ZGM_ThemesList, so
// the order of the loads decides what later lookups return.
class ThemeTest : public GuiTest {
protected:
    // A theme folder with every window and bar piece, 10 x 8 pixels each
    // (the middle bar piece 1 x 12).
    void makeTheme(const std::string& folder, const std::string& extra = "")
    {
        for (const char* n : {"lu", "u", "ru", "r", "rd", "d", "ld", "l", "mid", "left", "right", "bLU", "bU",
                              "bRU", "bR", "bRD", "bD", "bLD", "bL", "bM"})
            writePng(path(folder + "/pics/" + n + ".png"), 10, 8);
        // The middle bar piece gets a height of its own, so that a bar height taken from an 8 px
        // piece would show.
        writePng(path(folder + "/pics/bar.png"), 1, 12);
        writeFile(path(folder + "/theme.txt"),
                  "TEMAT {\n"
                  " OKNO {\n"
                  "  leftUp = \"pics/lu.png\"\n  Up = \"pics/u.png\"\n  rightUp = \"pics/ru.png\"\n"
                  "  right = \"pics/r.png\"\n  rightdown = \"pics/rd.png\"\n  down = \"pics/d.png\"\n"
                  "  leftdown = \"pics/ld.png\"\n  left = \"pics/l.png\"\n  srodek = \"pics/mid.png\"\n"
                  " }\n"
                  " BELKA {\n"
                  "  lewo = \"pics/left.png\"\n  srodek = \"pics/bar.png\"\n  prawo = \"pics/right.png\"\n"
                  "  textRGB = 255, 128.9, -3.7\n  outLineRGB = 7\n  backRGB = 1, 2, 3\n"
                  "  LU = \"pics/bLU.png\"\n  U = \"pics/bU.png\"\n  RU = \"pics/bRU.png\"\n  R = \"pics/bR.png\"\n"
                  "  RD = \"pics/bRD.png\"\n  D = \"pics/bD.png\"\n  LD = \"pics/bLD.png\"\n  L = \"pics/bL.png\"\n"
                  "  Middle = \"pics/bM.png\"\n"
                  " }\n" +
                      extra + "}\n");
    }
};

TEST_F(ThemeTest, ThemeFileFillsPiecesAnchorsAndColoursFromItsOwnFolder)
{
    makeTheme("themes/a");
    plat::changeDir(dir);
    // Piece paths are relative to the theme file, not to the current folder, and the load has to
    // leave the current folder as it found it.
    const std::string before = plat::currentDir();
    auto t = loadGuiTheme("temat1", "themes/a/theme.txt", nullptr);
    EXPECT_EQ(plat::currentDir(), before);
    // Ids are stored in capitals, which is why lookups can ignore case.
    EXPECT_EQ(t->id, "TEMAT1");
    for (int i = 0; i < 9; i++)
        EXPECT_TRUE(t->oknoImg[i]) << i;
    for (int i = 0; i < 9; i++)
        EXPECT_TRUE(t->rect[i]) << i;
    struct Anchor {
        int slot;
        float hx, hy;
    };
    // Slots run clockwise from the top left corner, with the middle last. Pieces on the right side
    // are held by their right edge and those at the bottom by their bottom edge, so slot 4 of 10 x
    // 8 pixels is held at (10, 8). A window can then place them straight at its own far edges.
    const Anchor anchors[] = {{0, 0, 0}, {1, 0, 0}, {2, 10, 0}, {3, 10, 0}, {4, 10, 8},
                              {5, 0, 8}, {6, 0, 8}, {7, 0, 0},  {8, 0, 0}};
    for (const auto& a : anchors) {
        EXPECT_EQ(t->oknoImg[a.slot]->handleX, a.hx) << a.slot;
        EXPECT_EQ(t->oknoImg[a.slot]->handleY, a.hy) << a.slot;
    }
    EXPECT_EQ(t->barHeight, 12);
    EXPECT_EQ(t->textRGB->r, 255);
    // Fractions are cut toward zero, 128.9 to 128 and -3.7 to -3, and a negative value is kept.
    EXPECT_EQ(t->textRGB->g, 128);
    EXPECT_EQ(t->textRGB->b, -3);
    EXPECT_EQ(t->outLineRGB->r, 7);
    // Numbers left out of a colour become 0.
    EXPECT_EQ(t->outLineRGB->g, 0);
    EXPECT_EQ(t->backRGB->b, 3);
    EXPECT_FALSE(t->suwak[0]) << "a theme file load brings no slider pieces";
    EXPECT_EQ(TTheme::_theme, t);
    EXPECT_EQ(ZGM_ThemesList.size(), 1u);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ThemeTest, MissingFileOrPiecesLeaveEmptySlots)
{
    auto t = loadGuiTheme("none", path("nothing.txt"), nullptr);
    // A missing file still gives a theme, with empty slots and zero values, and that theme becomes
    // the current one. Callers therefore can't take a returned theme as proof that the file was
    // read.
    ASSERT_TRUE(t);
    EXPECT_TRUE(shown("NO img: "));
    for (int i = 0; i < 9; i++)
        EXPECT_FALSE(t->oknoImg[i]);
    EXPECT_EQ(t->textRGB->r, 0);
    EXPECT_EQ(t->barHeight, 0);
    EXPECT_EQ(TTheme::_theme, t);

    plat::headless::reset();
    makeTheme("b");
    std::filesystem::remove(path("b/pics/ru.png"));
    std::filesystem::remove(path("b/pics/mid.png"));
    auto part = loadGuiTheme("b", path("b/theme.txt"), nullptr);
    EXPECT_TRUE(shown("NO img: pics/ru.png"));
    // A missing piece leaves a gap and the others keep their slots: ru is 2, mid is 8, and r stays
    // at 3.
    EXPECT_FALSE(part->oknoImg[2]);
    EXPECT_FALSE(part->oknoImg[8]);
    EXPECT_TRUE(part->oknoImg[3]);
}

// A theme of the game's own short of pieces is drawn without them: the
// family is told once, by the first piece's name, in plain words.
TEST_F(ThemeTest, TheGamesOwnThemeShortOfPiecesIsToldOncePlainly)
{
    const std::string folder = dir + "/";
    // Files in the bound folder count as the game's own, which changes how a missing picture is
    // reported. The binding is given the address of a local string, so it is undone before that
    // string goes out of scope, and later tests don't inherit it.
    bindOwnFolder(&folder);
    makeTheme("c");
    std::filesystem::remove(path("c/pics/ru.png"));
    std::filesystem::remove(path("c/pics/bM.png"));
    auto t = loadGuiTheme("c", path("c/theme.txt"), nullptr);
    bindOwnFolder(nullptr);
    // Comparing the whole list also fixes the count: a window piece and a bar piece are gone, yet
    // there is one message, naming the file without its pics folder.
    EXPECT_EQ(messages(), std::vector<std::string>{ownPictureMissingText("ru.png")});
    EXPECT_FALSE(t->oknoImg[2]);
    EXPECT_FALSE(t->rect[8]);
    EXPECT_TRUE(t->oknoImg[3]);
}

TEST_F(ThemeTest, LookupsPreferTheContainersThemesThenTheFirstLoaded)
{
    makeTheme("one");
    makeTheme("two");
    writeFile(path("one/s.gui"), "THEME main { URL = theme.txt }\n");
    writeFile(path("two/s.gui"), "THEME Main { URL = theme.txt URL = other.txt }\n");
    auto g1 = loadGui(path("one/s.gui"));
    auto g2 = loadGui(path("two/s.gui"));
    ASSERT_EQ(g1->_themes.size(), 1u);
    ASSERT_EQ(g2->_themes.size(), 1u) << "only the first URL loads";
    // Both themes have the id MAIN, so only the container passed in can tell them apart.
    EXPECT_EQ(getTheme("main", g1.get()), g1->_themes[0]);
    EXPECT_EQ(getTheme("MAIN", g2.get()), g2->_themes[0]);
    EXPECT_EQ(getTheme("main", nullptr), g1->_themes[0]) << "the first loaded";
    EXPECT_EQ(TTheme::_theme, g2->_themes[0]) << "the last loaded";
    // An unknown name gives null and not the current theme; falling back is up to the caller.
    EXPECT_FALSE(getTheme("other", g1.get()));

    // This theme belongs to no container, so the lookup through g1 has to go on to the global
    // list.
    auto loose = loadGuiTheme("loose", path("one/theme.txt"), nullptr);
    EXPECT_EQ(getTheme("LOOSE", g1.get()), loose) << "every theme is in the global list";

    writeFile(path("s.gui"), "THEME bad { FILE = x }\n");
    loadGui(path("s.gui"));
    EXPECT_TRUE(shown("No path for theme file!"));
    // The two MAIN themes and the loose one; the block without a URL adds nothing.
    EXPECT_EQ(ZGM_ThemesList.size(), 3u);
}

TEST_F(ThemeTest, SliderPiecesAndTheirAnchors)
{
    writePng(path("s/up.png"), 50, 20);
    writePng(path("s/down.png"), 52, 21);
    writePng(path("s/track.png"), 25, 10);
    writePng(path("s/thumb.png"), 24, 6);
    writeFile(path("s/theme.txt"), "TEMAT {\n SUWAK {\n przyciskGora = \"up.png\"\n przyciskDol = \"down.png\"\n"
                                   " pasekGora = \"track.png\"\n pasekSrodek = \"track.png\"\n pasekDol = \"track.png\"\n"
                                   " suwakGora = \"thumb.png\"\n suwakSrodek = \"thumb.png\"\n suwakDol = \"thumb.png\"\n"
                                   " }\n}\n");
    auto t = loadGuiTheme("s", path("s/theme.txt"), nullptr);
    // The slider pieces need this second call on the same file, made after the theme exists.
    loadGuiThemeSlider(t, path("s/theme.txt"));
    ASSERT_TRUE(t->_suwakImg[0] && t->_suwakImg[1]);
    EXPECT_EQ(t->suwakUrl[0], "up.png");
    // An arrow picture holds four cells side by side, so 50 px gives cells of 12 with the
    // remainder dropped, and 52 px gives 13. Arrows are anchored at the exact centre of a cell,
    // 6.5 and 10.5 for the second one.
    EXPECT_EQ(t->_suwakImg[0]->width, 12);
    EXPECT_EQ(t->_suwakImg[0]->cells, 4);
    EXPECT_EQ(t->_suwakImg[0]->handleX, 6);
    EXPECT_EQ(t->_suwakImg[1]->width, 13);
    EXPECT_FLOAT_EQ(t->_suwakImg[1]->handleX, 6.5f);
    EXPECT_FLOAT_EQ(t->_suwakImg[1]->handleY, 10.5f);
    // Track and thumb pieces are anchored at half their width in whole pixels, 25 / 2 giving 12.
    // Vertically the top piece is held by its top edge and the bottom pieces, slots 2 and 5, by
    // their full heights of 10 and 6.
    EXPECT_EQ(t->suwak[0]->handleX, 12);
    EXPECT_EQ(t->suwak[0]->handleY, 0);
    EXPECT_EQ(t->suwak[2]->handleY, 10);
    EXPECT_EQ(t->suwak[5]->handleY, 6);
}
