// Shared set-up of the GUI toolkit tests: headless platform with a fake clock
// and scripted input, a fixed-metric font, clean toolkit globals, and a
// scratch folder (removed afterwards) for layout files and pictures.
#pragma once

#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "gui/toolkit.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace guitest {

inline void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A w x h PNG of one colour (opaque).
inline void writePng(const std::string& path, int w, int h, unsigned r = 200, unsigned g = 120,
                     unsigned b = 60)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto pm = plat::createPixmap(w, h, plat::packRGBA(r, g, b, 255));
    ASSERT_TRUE(plat::savePixmapPNG(*pm, path)) << path;
}

// Every message box shown so far, without the error prefix when it has one.
inline std::vector<std::string> messages()
{
    std::vector<std::string> out;
    const std::string prefix = " >> BLAD! << : ";
    for (const auto& m : plat::headless::messages())
        out.push_back(m.rfind(prefix, 0) == 0 ? m.substr(prefix.size()) : m);
    return out;
}

inline bool shown(const std::string& text)
{
    for (const auto& m : messages())
        if (m == text)
            return true;
    return false;
}

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        resetGuiServices();
        mouse = TMouse();
        ZGUI_RELOAD = 1;
        delta = 1.0f;
        ZGM_ThemesList.clear();
        TTheme::_theme = nullptr;
        TZGMFont::_fontsList.clear();
        TMyFont::listaFontow.clear();
        resetOwnFilesTold();   // told once a run: each test is a run of its own
        lang = "eng";
        font = plat::headless::makeFixedFont(10, 20);
        plat::setFont(font);
        std::string tmpl = (std::filesystem::temp_directory_path() / "guitest-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        startDir = plat::currentDir();
    }

    void TearDown() override
    {
        plat::changeDir(startDir);
        plat::headless::reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // One frame as the shell runs it: the mouse, then the container.
    void frame(TGui& gui)
    {
        mouse.update();
        gui.update();
    }

    // Pointer at (x, y), read into the mouse.
    void pointAt(float x, float y)
    {
        plat::headless::setMouse(x, y);
        mouse.update();
    }

    std::vector<plat::headless::DrawCall> drawsOf(plat::headless::DrawCall::Kind kind) const
    {
        std::vector<plat::headless::DrawCall> out;
        for (const auto& c : plat::headless::drawLog())
            if (c.kind == kind)
                out.push_back(c);
        return out;
    }

    plat::FontRef font;
    std::string dir;
    std::string startDir;
};

}  // namespace guitest
