// The assembled resource folder holds everything the code loads, in the form
// the loaders expect.
#include "app/folders.h"
#include "app/options.h"
#include "app/respaths.h"
#include "core/txtfile.h"
#include "editor/editor.h"
#include "game/maingame.h"
#include "game/respaths.h"
#include "tutorial/tutorial.h"
#include "gui/gui.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "screens/respaths.h"

#include <gtest/gtest.h>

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
        {res::MAIN_MENU_TXT, 7},   // greeting parts, exit question, button captions
        {"txt/popup.txt", 12},     // prompts, delete question, name taken, button captions
        {res::RESUME_TXT, 6},      // title, buttons, new-quest question, subtitle
        {res::INFO_TXT, 1},
        {res::MODE_TXT, 5},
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

}  // namespace
