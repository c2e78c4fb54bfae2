// The assembled resource folder holds everything the code loads, in the form
// the loaders expect.
#include "app/folders.h"
#include "app/options.h"
#include "app/respaths.h"
#include "core/txtfile.h"
#include "editor/editor.h"
#include "core/zcm.h"
#include "game/maingame.h"
#include "game/respaths.h"
#include "tutorial/tutorial.h"
#include "gui/gui.h"
#include "jigsaw/puzzlegame.h"
#include "main/wiring.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "screens/respaths.h"
#include "jigsaw/respaths.h"
#include "story/respaths.h"
#include "story/wiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every language folder under txt/.
std::vector<std::string> languages() {
    std::vector<std::string> out;
    if (fs::is_directory(bin / "txt"))
        for (const auto& e : fs::directory_iterator(bin / "txt"))
            if (e.is_directory()) out.push_back(e.path().filename().string());
    return out;
}

// Resource uses of every subsystem; add yours here.
std::vector<TResourceUse> allResources() {
    std::vector<TResourceUse> all = appResources();
    for (auto& r : tutorialResources(bin.string() + "/")) all.push_back(r);   // the tips
    for (auto& r : screensResources()) all.push_back(r);   // the front end and the profiles
    for (auto& r : gameResources()) all.push_back(r);      // the game screen
    for (auto& r : editorResources()) all.push_back(r);    // the level editor
    for (auto& r : jigsawResources()) all.push_back(r);    // the jigsaw and the dogs' jigsaws
    for (auto& r : storyResources()) all.push_back(r);     // dogs, dog stage, stories, gallery, end credits
    return all;
}

// Layouts and the widget ids their screens look up; add yours here.
struct LayoutNeed {
    std::string layout;
    std::vector<std::string> ids;
};
std::vector<LayoutNeed> layoutNeeds() {
    LayoutNeed options{res::OPTIONS_GUI, {}};
    for (int i = 0; i < OPTIONS_WIDGET_ID_COUNT; ++i) options.ids.push_back(OPTIONS_WIDGET_IDS[i]);
    std::vector<LayoutNeed> all{options};
    all.push_back({TUTORIAL_GUI, tutorialWidgetIds()});
    for (const TLayoutIds& l : screensLayoutIds()) all.push_back({l.layout, l.ids});
    all.push_back({res::GAME_GUI, gameWidgetIds()});
    all.push_back({EDITOR_GUI, editorWidgetIds()});
    all.push_back({res::PUZZLE_GUI, jigsawWidgetIds()});
    for (const TLayoutIds& l : storyLayoutIds()) all.push_back({l.layout, l.ids});
    return all;
}

TEST(Content, EveryResourceTheCodeLoadsIsThere) {
    std::vector<std::string> missing;
    auto need = [&](const fs::path& p) {
        if (!fs::is_regular_file(p)) missing.push_back(fs::relative(p, bin).string());
    };
    for (const TResourceUse& r : allResources()) {
        const fs::path p(r.path);
        switch (r.kind) {
        case TResourceUse::File:
            need(bin / p);
            break;
        case TResourceUse::EnglishText:
            need(bin / p.parent_path() / "eng" / p.filename());
            break;
        case TResourceUse::LanguageText:
            for (const std::string& lang : languages()) need(bin / p.parent_path() / lang / p.filename());
            break;
        }
    }
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "missing from " << bin << ":" << list;
}

TEST(Content, LanguageFilesHaveLineFeedsOnly) {
    ASSERT_TRUE(fs::is_directory(bin / "txt" / "eng"));
    for (const auto& e : fs::recursive_directory_iterator(bin / "txt")) {
        if (!e.is_regular_file()) continue;
        EXPECT_EQ(readBytes(e.path()).find('\r'), std::string::npos)
            << fs::relative(e.path(), bin) << " has carriage returns";
    }
}

TEST(Content, LanguageSettingIsAPlainFolderNameWithoutAByteOrderMark) {
    const std::string text = readBytes(bin / res::LANG_FILE);
    for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
        EXPECT_NE(text.rfind(mark, 0), 0u) << "byte-order mark in " << res::LANG_FILE;
    const std::string name = plat::text::trim(text);
    EXPECT_TRUE(isValidLangName(name)) << "\"" << name << "\"";
    EXPECT_TRUE(fs::is_directory(bin / "txt" / name)) << "no txt/" << name;
}

TEST(Content, LayoutsDefineEveryWidgetTheirScreensNeed) {
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::reset();
    for (const LayoutNeed& l : layoutNeeds()) {
        ASSERT_TRUE(fs::is_regular_file(bin / l.layout)) << l.layout;
        auto gui = loadGui((bin / l.layout).string());
        for (const std::string& id : l.ids) EXPECT_TRUE(gui->getItem(id)) << l.layout << " lacks \"" << id << "\"";
    }
}

// Language texts read by line number: each must reach the last line its
// screen reads (a missing line would show the reader's placeholder).
TEST(Content, FrontEndTextsHoldEveryLineTheirScreensRead) {
    const struct { const char* file; int lines; } need[] = {
        {res::MAIN_MENU_TXT, 8},   // greeting parts, exit question, button captions, new-quest question
        {"txt/popup.txt", 25},     // prompts, delete question, name taken, button captions, failed, held and lost saves
        {res::RESUME_TXT, 6},      // title, buttons, new-quest question, subtitle
        {res::INFO_TXT, 1},
        {res::MODE_TXT, 6},        // title, buttons, their notes, the way back
        {res::STAGE_TXT, 7},       // the game's level label (6) and the dog stage's click hint (7)
        {res::STORY_TXT, 2},       // the story's click hint
    };
    for (const std::string& lang : languages()) {
        for (const auto& n : need) {
            const fs::path p(n.file);
            const fs::path file = bin / p.parent_path() / lang / p.filename();
            if (!fs::is_regular_file(file)) {
                ADD_FAILURE() << "missing " << file;
                continue;
            }
            auto f = loadTxtFile2(file.string());
            EXPECT_GE(f->lines(), n.lines) << lang << "/" << p.filename();
            for (int i = 1; i <= f->lines(); ++i)
                EXPECT_FALSE(plat::text::trim(readTxtData(f, i)).empty()) << p.filename() << " line " << i;
        }
    }
}

// Every tip of the table is kept (none refused, no word the tips do not
// know) and reads a title and a text that exist.
TEST(Content, EveryTipLoadsWithItsTitleAndText) {
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::reset();
    bdir = bin.string() + "/";
    testing::internal::CaptureStdout();
    tutorial.setup();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Tutorial:"), std::string::npos) << out;
    auto f = loadZCMFile(bdir + TUTORIAL_TABLE);
    EXPECT_EQ(int(TTutorial::tipsList.size()), tutorialNumber(f->getString("tutorial::i", 0)));
    for (auto& t : TTutorial::tipsList) {
        EXPECT_FALSE(plat::text::trim(t->title).empty()) << t->id;
        EXPECT_FALSE(plat::text::trim(t->txt).empty()) << t->id;
        EXPECT_EQ(t->title.find("BEYOND TEXT"), std::string::npos) << t->id;
        EXPECT_EQ(t->txt.find("BEYOND TEXT"), std::string::npos) << t->id;
        EXPECT_TRUE(t->back) << t->id;
    }
    TTutorial::tipsList.clear();
}

TEST(Content, FrontEndPicturesArePictures) {
    plat::selectBackend(plat::BackendKind::Headless);
    for (const TResourceUse& r : screensResources()) {
        const std::string ext = plat::text::lower(plat::extractExt(r.path));
        if (r.kind != TResourceUse::File || (ext != "png" && ext != "jpg")) continue;
        EXPECT_TRUE(plat::loadPixmap((bin / r.path).string())) << r.path;
    }
}

// The folders whose pictures decode while the screen before fades out hold
// pictures: a folder renamed would leave the next screen to decode them all
// in its first frame.
TEST(Content, PicturesDecodedAheadOfEachScreenAreThere) {
    for (const char* state : {"MAIN-MENU", "GALERIA", "UBIERANIE", "PUZZLE", "STORY", "MAIN-GAME"}) {
        const auto folders = firstPicturesOf(state);
        EXPECT_FALSE(folders.empty()) << state;
        for (const std::string& f : folders) {
            int pictures = 0;
            if (fs::is_directory(bin / f))
                for (const auto& e : fs::recursive_directory_iterator(bin / f)) {
                    const std::string ext = plat::text::lower(plat::extractExt(e.path().string()));
                    pictures += ext == "png" || ext == "jpg";
                }
            EXPECT_GT(pictures, 0) << state << ": " << f;
        }
    }
}

// The editor's layout names pictures and fonts of its own folder.
TEST(Content, EditorLayoutLoadsEveryPictureItNames) {
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::reset();
    auto gui = loadGui((bin / EDITOR_GUI).string());
    EXPECT_GE(gui->_listaObiektow.size(), editorWidgetIds().size());
    EXPECT_TRUE(plat::headless::messages().empty()) << plat::headless::messages().front();
}

TEST(Content, PartnerPicturesThatExistArePictures) {
    plat::selectBackend(plat::BackendKind::Headless);
    for (int n = 1; n <= 10; ++n) {
        const fs::path p = bin / (std::string(res::PARTNER_PREFIX) + std::to_string(n) + ".jpg");
        if (!fs::exists(p)) continue;
        EXPECT_TRUE(plat::loadPixmap(p.string())) << p;
    }
}

// The comic stories: every page picture loads, a page drawn over the one before
// keys its green away, and every bubble names an existing text line and lies on
// the screen.
TEST(Content, ComicStoriesNameTheirPagesAndTexts) {
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::reset();
    EXPECT_TRUE(loadGui((bin / "gfx/gui/story/story.gui").string())->getItem("skip"));
    for (const std::string& lang : languages()) {
        const auto txt = loadTxtFile2((bin / "txt" / lang / "story-comic.txt").string());
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "data/story-" + std::to_string(n) + ".dat";
            const auto f = loadZCMFile((bin / name).string());
            EXPECT_FALSE(f->getString("story::atEnd", 0).empty()) << name;
            const int pages = int(f->getFloat("story::i", 0));
            EXPECT_GT(pages, 0) << name;
            for (int i = 1; i <= pages; ++i) {
                const std::string page = "story::story" + std::to_string(i);
                const std::string gfx = f->getString(page + "::gfx", 0);
                const auto pm = plat::loadPixmap((bin / gfx).string());
                ASSERT_TRUE(pm) << name << " page " << i << ": " << gfx;
                if (plat::text::lower(plat::extractExt(gfx)) == "png") {
                    EXPECT_FALSE(pm->alphaChannel) << gfx << " must be keyed on green, not carry alpha";
                }
                for (int j = 1; j <= int(f->getFloat(page + "::texts", 0)); ++j) {
                    const std::string b = page + "::txt" + std::to_string(j);
                    const int line = int(f->getFloat(b + "::text", 0));
                    EXPECT_TRUE(line >= 1 && line <= txt->lines()) << lang << " " << b << " line " << line;
                    const int kind = int(f->getFloat(b + "::typKomiksu", 0));
                    EXPECT_TRUE(kind == 0 || kind == 1) << b;
                    const int x = int(f->getFloat(b + "::dim", 0)), y = int(f->getFloat(b + "::dim", 1));
                    const int w = int(f->getFloat(b + "::dim", 2)), h = int(f->getFloat(b + "::dim", 3));
                    EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 1024 && y + h <= 768) << b;
                }
            }
        }
    }
}

// Every stage dog's jigsaw reads cleanly: its piece count, a picture with
// transparent surroundings for every piece, neighbours listed both ways and
// solved places that agree with the pictures' sizes, and the default jigsaw
// of a new profile is dog 1's.
TEST(Content, EveryDogsJigsawHasRealInterlockingPieces) {
    plat::selectBackend(plat::BackendKind::Headless);
    plat::headless::reset();
    const int counts[res::PUZZLE_DOGS] = {9, 12, 12, 16, 16, 16, 20, 20, 20, 20, 25, 25, 25, 25, 30, 30, 30, 30, 30, 30};
    const std::string saved = bdir;
    bdir = bin.string() + "/";
    for (int id = 1; id <= res::PUZZLE_DOGS; ++id) {
        const std::string file = dogJigsawFile(id);
        TPuzzleFileCheck check;
        auto level = readPuzzleLevel(bdir + file, 0, &check);
        EXPECT_EQ(check.damage, "") << file;
        ASSERT_EQ(int(level->allPuzzles.size()), counts[id - 1]) << file;
        EXPECT_EQ(level->puzzles.size(), level->allPuzzles.size()) << file;
        for (size_t k = 0; k < level->allPuzzles.size(); ++k) {
            TPuzzle* p = level->piece(k);
            ASSERT_TRUE(p->img) << file << " piece " << p->id;
            const auto& px = *p->img->sheet;
            px.restore();   // a picture not drawn yet holds its file's bytes
            // Tabs stick out and blanks cut in: every piece has see-through pixels.
            const bool cut = std::any_of(px.rgba.begin(), px.rgba.end(), [](uint32_t c) { return plat::pixelA(c) == 0; });
            EXPECT_TRUE(cut) << file << " piece " << p->id << " is a plain rectangle";
            EXPECT_GT(plat::pixelA(px.at(px.width / 2, px.height / 2)), 250u) << file << " piece " << p->id;
            EXPECT_EQ(p->aktywny, 0) << file;
            EXPECT_FALSE(p->sasiedzi.empty()) << file;
            for (auto& q : p->sasiedzi) {
                bool back = false;
                for (auto& r : q->sasiedzi) back = back || r.get() == p;
                EXPECT_TRUE(back) << file << ": " << q->id << " does not list " << p->id;
                // Solved, neighbours' pictures overlap where a tab goes into a blank.
                if (!q->img) continue;
                const bool overlap = p->dDim.x < q->dDim.x + float(q->img->width) &&
                                     q->dDim.x < p->dDim.x + float(p->img->width) &&
                                     p->dDim.y < q->dDim.y + float(q->img->height) &&
                                     q->dDim.y < p->dDim.y + float(p->img->height);
                EXPECT_TRUE(overlap) << file << ": " << p->id << " and " << q->id << " lie apart";
            }
        }
    }
    EXPECT_EQ(dogJigsawFile(1), std::string("data/PuzzleLevels/puzzleLevel-1.dat"));
    bdir = saved;
}

}  // namespace
