// GUI layout files: the tokenizer, block grouping, entry reading, BAR
// declarations, dispatch by keyword and loading relative to the file's folder.
#include "fixture.h"

#include <chrono>

using namespace guitest;
using Blocks = std::vector<std::vector<std::string>>;

namespace {

// Checks how layout text becomes widgets, from single tokens up to whole files. Text is split into
// tokens, the tokens are grouped into one block for each top-level pair of braces, and each
// block's keyword decides what is built from its name and entries. The first tests call the
// tokenizer and the declaration reader directly; the others write files into the scratch folder,
// load them and look at the container's widgets and fonts, the message boxes and standard output.
// Broken input is covered as closely as good input, since a misplaced token shifts how the rest is
// read.
struct TokenCase {
    const char* name;
    std::string text;
    // One inner list for each block. The brace that ends a block is dropped, while braces of
    // nested declarations are kept.
    Blocks blocks;
};

}  // namespace

class LayoutTest : public GuiTest {};

TEST_F(LayoutTest, TokenizerAndBlockGrouping)
{
    // A block ends when a closing brace balances the first opening one. In the stray brace case
    // the count is one too low from then on, so the later braces never balance and the rest stays
    // one block. The case "t{" ends the same way, because the glued brace is not a token of its
    // own.
    const std::vector<TokenCase> cases = {
        {"empty file", "", {}},
        {"only separators", " \n\t \r\n ", {}},
        {"one block on one line", "BUTTON b { TYP = SIMPLE_BUTTON }",
         {{"BUTTON", "b", "{", "TYP", "=", "SIMPLE_BUTTON"}}},
        {"CR LF reads like LF", "TEXT t\r\n{\r\nTXT = hi\r\n}\r\n",
         {{"TEXT", "t", "{", "TXT", "=", "hi"}}},
        {"quoted value keeps inner blanks, loses outer ones", "TEXT t { TXT = \"  a b\tc\nd  \" }",
         {{"TEXT", "t", "{", "TXT", "=", "a b\tc\nd"}}},
        {"empty quoted value vanishes", "TEXT t { TXT = \"\" RGB = \"1 2 3\" }",
         {{"TEXT", "t", "{", "TXT", "=", "RGB", "=", "1 2 3"}}},
        {"quoted brace counts as a brace", "TEXT t \"{\" TXT = a \"}\" TEXT u { }",
         {{"TEXT", "t", "{", "TXT", "=", "a"}, {"TEXT", "u", "{"}}},
        {"name against its brace opens nothing", "TEXT t{ TXT = a } TEXT u { }",
         {{"TEXT", "t{", "TXT", "=", "a", "}", "TEXT", "u", "{", "}"}}},
        {"nested declarations stay in the block", "BAR b { m x { TITLE = T } }",
         {{"BAR", "b", "{", "m", "x", "{", "TITLE", "=", "T", "}"}}},
        {"tokens after the last brace form one more block", "TEXT t { } FONT f URL",
         {{"TEXT", "t", "{"}, {"FONT", "f", "URL"}}},
        {"stray brace swallows the rest into one block", "TEXT a { } } TEXT b { TXT = x } TEXT c { }",
         {{"TEXT", "a", "{"}, {"}", "TEXT", "b", "{", "TXT", "=", "x", "}", "TEXT", "c", "{", "}"}}},
    };
    // One container serves all the cases, so nothing of one text may leak into the next.
    TGui gui;
    for (const auto& c : cases)
        EXPECT_EQ(gui.stworzListyTokenow(c.text), c.blocks) << c.name;
}

TEST_F(LayoutTest, DeclarationsReadNestedItemsAndConsumeTheirTokens)
{
    TGui gui;
    // The list starts at the opening brace, as type and name are passed separately. Reading takes
    // 15 of the 18 tokens, up to the brace that matches the first one, and leaves NEXT = 1.
    std::vector<std::string> tokens = {"{", "TITLE", "=", "File", "sub", "inner", "{", "COMMAND", "=",
                                       "a|A", "}", "COMMAND", "=", "b|B", "}", "NEXT", "=", "1"};
    auto decl = gui._odbierzDeklaracje("menu", "file", tokens);
    ASSERT_TRUE(decl);
    EXPECT_EQ(decl->_typ, "menu");
    EXPECT_EQ(decl->_name, "file");
    ASSERT_EQ(decl->_tokeny.size(), 3u);
    // Plain entries and nested declarations share one list, so the cast tells which kind an item
    // is.
    auto title = std::dynamic_pointer_cast<TSimpleEntry>(decl->_tokeny[0]);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->_typ, "TITLE");
    EXPECT_EQ(title->_value, "File");
    auto inner = std::dynamic_pointer_cast<TSmallObject>(decl->_tokeny[1]);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->_typ, "sub");
    EXPECT_EQ(inner->_name, "inner");
    ASSERT_EQ(inner->_tokeny.size(), 1u);
    // This COMMAND follows the inner closing brace, so it has to land in the outer declaration.
    auto last = std::dynamic_pointer_cast<TSimpleEntry>(decl->_tokeny[2]);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->_value, "b|B");
    // The reader continues after the declaration's closing brace.
    EXPECT_EQ(tokens, (std::vector<std::string>{"NEXT", "=", "1"}));

    std::vector<std::string> cut = {"{", "TITLE", "=", "x"};
    EXPECT_FALSE(gui._odbierzDeklaracje("m", "cut", cut)) << "a declaration cut off gives nothing";
}

TEST_F(LayoutTest, BlocksBuildWidgetsByKeywordInFileOrder)
{
    // Keywords match in any letter case. The unknown keyword WIDGET is passed over without a
    // message, so five blocks give four widgets.
    writeFile(path("screen.gui"),
              "text First { TXT = one }\n"
              "Text second { TXT = two }\n"
              "WIDGET unknown { TXT = three }\n"
              "TEXTENTRY entry { }\n"
              "TEXT first { TXT = dup }\n");
    auto gui = loadGui(path("screen.gui"));
    ASSERT_EQ(gui->_listaObiektow.size(), 4u);
    EXPECT_EQ(gui->_listaObiektow[0]->_id, "First") << "names keep their case";
    EXPECT_EQ(gui->_listaObiektow[1]->_id, "second");
    EXPECT_EQ(gui->_listaObiektow[2]->_id, "entry");
    EXPECT_EQ(gui->_listaObiektow[3]->_id, "first");
    // Two blocks of the same name: getItem finds the first.
    auto t = gui->getItemAs<TText>("FIRST");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->_txt, "one");
    EXPECT_TRUE(messages().empty());
}

TEST_F(LayoutTest, MalformedEntriesAreReportedAndReadOutOfStep)
{
    // "TXT=a" is one token: it becomes a key and the entries after it shift.
    writeFile(path("bad.gui"), "TEXT t { TXT=a POSITION = \"5 6\" }");
    auto gui = loadGui(path("bad.gui"));
    ASSERT_EQ(gui->_listaObiektow.size(), 1u);
    // The message names the token found where "=" belongs.
    EXPECT_TRUE(shown("Nieprawidlowy wpis :POSITION"));
    auto t = gui->getItemAs<TText>("t");
    // "TXT=a" took "=" as its value and "5 6" was left over: POSITION never applied.
    EXPECT_EQ(t->dim->x, 0);

    // A block without a name loses its first key in the brace's place.
    plat::headless::reset();
    // TEXT is the keyword, "{" becomes the name and TXT is used up as the brace. The first entry
    // then starts at "=", with "a" where its equals sign should be.
    writeFile(path("noname.gui"), "TEXT { TXT = a }");
    gui = loadGui(path("noname.gui"));
    ASSERT_EQ(gui->_listaObiektow.size(), 1u);
    EXPECT_EQ(gui->_listaObiektow[0]->_id, "{");
    EXPECT_TRUE(shown("Nieprawidlowy wpis :a"));
}

TEST_F(LayoutTest, StrayBraceBuildsNothingAfterIt)
{
    writeFile(path("stray.gui"), "TEXT a { TXT = x }\n}\nTEXT b { TXT = y }\nTEXT c { TXT = z }\n");
    auto gui = loadGui(path("stray.gui"));
    // The text after the stray brace forms one block that begins with "}", which is no widget
    // keyword, so neither b nor c is built.
    ASSERT_EQ(gui->_listaObiektow.size(), 1u);
    EXPECT_EQ(gui->_listaObiektow[0]->_id, "a");
    EXPECT_FALSE(messages().empty()) << "the swallowed tokens are reported";
}

TEST_F(LayoutTest, MissingFileGivesAnEmptyContainerAndAMessage)
{
    auto gui = loadGui(path("nothing.gui"));
    // A failed load still returns a container, so callers get an empty screen instead of a null
    // pointer.
    ASSERT_TRUE(gui);
    EXPECT_TRUE(gui->_listaObiektow.empty());
    EXPECT_TRUE(shown("Plik : " + plat::realPath(path("nothing.gui")) + " nie istenieje!"));
    // A folder is not a layout file either.
    plat::headless::reset();
    auto folder = loadGui(dir);
    EXPECT_TRUE(folder->_listaObiektow.empty());
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(LayoutTest, RelativePathsResolveAgainstTheLayoutFolderWhichIsRestored)
{
    writePng(path("screens/menu/pics/ok.png"), 40, 20);
    // The picture lies only under screens/menu, so this path resolves only if the loader works
    // from the layout's folder, not from the scratch folder made current below.
    writeFile(path("screens/menu/menu.gui"),
              "BUTTON ok { TYP = SIMPLE_BUTTON GFX = pics/ok.png POSITION = \"100 50\" }");
    plat::changeDir(dir);
    const std::string before = plat::currentDir();
    auto gui = loadGui("screens/menu/menu.gui");
    EXPECT_EQ(plat::currentDir(), before);
    EXPECT_EQ(gui->_myPath, plat::realPath(path("screens/menu/menu.gui")));
    // The container keeps the folder it was loaded from in remPath, as a resolved path, hence
    // realPath on the expected side.
    EXPECT_EQ(gui->remPath, plat::realPath(before));
    auto ok = gui->getItemAs<TButton>("ok");
    ASSERT_TRUE(ok);
    ASSERT_TRUE(ok->_image) << "the picture was found beside the layout file";
    // The button has no size in the file; its width comes from the 40 pixel picture.
    EXPECT_EQ(ok->dim->w, 40);
}

TEST_F(LayoutTest, FontBlocksRegisterInTheirOwnContainerOnly)
{
    // A relative URL is found from the layout's folder, not the current one.
    std::filesystem::create_directories(path("a/fonts"));
    // A missing system font makes this copy throw, which fails the test at once.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", path("a/fonts/f.ttf"));
    // Blocks are handled in file order: "early" asks for its font before the block that registers
    // it and gets a message, although the font exists later in the same file.
    writeFile(path("a/s.gui"),
              "TEXT early { TXT = x FONT = big }\n"
              "FONT Big { URL = fonts/f.ttf size = 20 }\n"
              "FONT plain { SIZE = 30 URL = fonts/f.ttf URL = fonts/gone.ttf }\n"
              "FONT BIG { URL = fonts/f.ttf SIZE = 40 }\n"
              "FONT lost { URL = gone.ttf SIZE = 10 }\n"
              "FONT none { SIZE = 10 }\n"
              "TEXT late { TXT = x FONT = lost }\n");
    auto gui = loadGui(path("a/s.gui"));
    // The block "plain" gives one message, for its second URL, since the first one loaded. The
    // block "lost" gives two: one for the failed URL and one for ending without any font path.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Nie znaleziono czcionki : big",
                              "Nie moge znalezc czcionki : fonts/gone.ttf  fileType = 0  filePath : " +
                                  plat::realPath(path("a/fonts/gone.ttf")),
                              "Nie moge znalezc czcionki : gone.ttf  fileType = 0  filePath : " +
                                  plat::realPath(path("a/gone.ttf")),
                              "Nie podano scierzki do czcionki.",
                              "Nie podano scierzki do czcionki.",
                              "Nie znaleziono czcionki : lost",
                          }));

    struct Case {
        const char* id;
        int size;   // 0: not registered
    };
    const Case cases[] = {
        {"big", 20},    // the first of two blocks with one id, SIZE after URL
        {"PLAIN", 30},  // SIZE before URL; a failing URL keeps the good one
        {"lost", 0},
        {"none", 0},
    };
    // Big, plain and BIG are registered. The second block with the same id is kept too, but a
    // lookup returns the first, hence size 20 and not 40.
    ASSERT_EQ(gui->_fonts.size(), 3u);
    for (const auto& c : cases) {
        // Ids are compared without regard to case: "big" finds Big and "PLAIN" finds plain.
        auto f = TZGMFont::getByID(c.id, gui.get());
        if (c.size == 0) {
            EXPECT_FALSE(f) << c.id;
            // There is no font to look into for these ids, so the size check below must be
            // skipped.
            continue;
        }
        ASSERT_TRUE(f && f->_font) << c.id;
        EXPECT_EQ(f->_font->size, c.size) << c.id;
    }
    // Another container, and no container at all, see none of them.
    TGui other;
    EXPECT_FALSE(TZGMFont::getByID("big", &other));
    EXPECT_FALSE(TZGMFont::getByID("big", nullptr));
    // A block without SIZE loads at 12.
    writeFile(path("a/t.gui"), "FONT d { URL = fonts/f.ttf }\n");
    auto plain = loadGui(path("a/t.gui"));
    ASSERT_EQ(plain->_fonts.size(), 1u);
    EXPECT_EQ(plain->_fonts[0]->_font->size, 12);
}

TEST_F(LayoutTest, HostileLayoutsLoadBoundedAndReportOneLine)
{
    // Builds a bar with the given number of declarations inside one another and balanced braces;
    // one level gives "BAR deep { m x { } }". The text block after it shows whether reading goes
    // on.
    auto nestedBar = [](int levels) {
        std::string t = "BAR deep { ";
        for (int k = 0; k < levels; ++k)
            t += "m x { ";
        for (int k = 0; k < levels; ++k)
            t += "} ";
        return t + "}\nTEXT after { TXT = x }\n";
    };
    struct Case {
        const char* name;
        std::string text;
        // Two when the bar is built, one when it is skipped and just the text after it remains.
        size_t widgets;
        std::string line;   // expected standard output
    };
    const std::string damaged = "Damaged layout " + plat::realPath(path("h.gui")) +
                                ": BAR deep nests deeper than 256 levels, skipped\n";
    // The limit itself is still accepted, and one level more drops the whole bar, not just its
    // deepest part.
    const Case cases[] = {
        {"deepest accepted nesting", nestedBar(TGui::kMaxDeclarationDepth), 2, ""},
        {"one level deeper", nestedBar(TGui::kMaxDeclarationDepth + 1), 1, damaged},
        {"20,000 levels (overflowed the stack)", nestedBar(20000), 1, damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("h.gui"), c.text);
        // Capturing starts before the load and ends where the output is fetched, so each case sees
        // its own lines only.
        testing::internal::CaptureStdout();
        auto gui = loadGui(path("h.gui"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(gui->_listaObiektow.size(), c.widgets);
        // Skipping the bar must not cost the block that follows it.
        EXPECT_TRUE(gui->getItem("after"));
    }

    // Tokens are read in one pass: a 4 MB bar loads at once (removal from the
    // front took seconds for a 240 KB one, so many minutes for this). The
    // bound only catches that: a busy machine may take several seconds.
    std::string big = "BAR wide { m x { ";
    // Each entry adds 16 characters, which makes about 250,000 entries of three tokens each.
    while (big.size() < 4'000'000)
        big += "COMMAND = \"a|A\" ";
    // The first brace closes the menu, the second the bar.
    writeFile(path("big.gui"), big + "} }\n");
    // Real time is measured here, not the fixture's scripted clock.
    const auto t0 = std::chrono::steady_clock::now();
    auto gui = loadGui(path("big.gui"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(gui->_listaObiektow.size(), 1u);
    EXPECT_LT(seconds, 120.0);
}

TEST_F(LayoutTest, FontSizesAreClampedWithOneLine)
{
    const std::string url = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    struct Case {
        const char* size;
        int loaded;
        std::string line;
    };
    // Sizes are held between 1 and 512. Both limits pass silently, and the values just outside
    // them, 513 and 0, are moved to the nearest limit with one line of output.
    const Case cases[] = {
        {"20000", 512, "Font f: SIZE 20000 out of range, using 512\n"},
        {"513", 512, "Font f: SIZE 513 out of range, using 512\n"},
        {"512", 512, ""},
        {"1", 1, ""},
        {"0", 1, "Font f: SIZE 0 out of range, using 1\n"},
        {"-40", 1, "Font f: SIZE -40 out of range, using 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        writeFile(path("f.gui"), "FONT f { URL = " + url + " SIZE = " + c.size + " }\n");
        testing::internal::CaptureStdout();
        auto gui = loadGui(path("f.gui"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        ASSERT_EQ(gui->_fonts.size(), 1u);
        ASSERT_TRUE(gui->_fonts[0]->_font);
        EXPECT_EQ(gui->_fonts[0]->_font->size, c.loaded);
    }
}
