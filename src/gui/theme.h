// GUI themes: the window, menu-bar and slider pictures and the menu colours,
// read from a theme file (a ZCM file with the groups TEMAT::OKNO,
// TEMAT::BELKA and TEMAT::SUWAK).
#pragma once

#include "core/dim.h"
#include "gui/layout.h"
#include "platform/platform.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TGui;
class TZCMFile;

class TTheme {
public:
    std::string id;
    std::array<plat::ImageRef, 9> oknoImg;     // window frame pieces
    std::array<plat::ImageRef, 6> suwak;       // slider track and thumb
    std::array<std::string, 2> suwakUrl;       // slider arrow paths
    std::array<plat::ImageRef, 2> _suwakImg;   // slider arrows, 4 frames each
    std::array<plat::ImageRef, 3> bar;         // menu bar: left, middle, right
    std::array<plat::ImageRef, 9> rect;        // drop-down box pieces
    int barHeight = 0;
    std::shared_ptr<TRGB> backRGB;
    std::shared_ptr<TRGB> textRGB;
    std::shared_ptr<TRGB> outLineRGB;
    std::string remPath;

    // The theme loaded last.
    static std::shared_ptr<TTheme> _theme;

    virtual ~TTheme() = default;
    virtual void loadTheme(const std::string& path);
    virtual void loadBelkaGFX(TZCMFile& doc);
    virtual void loadSuwakGFX(TZCMFile& doc);
    virtual void loadWindowGFX(TZCMFile& doc);

    // Factory of THEME blocks: loads the first URL entry's theme file.
    static void createFromList(const std::string& name, const TEntryList& entries, TGui* gui);
};

using TThemeRef = std::shared_ptr<TTheme>;

// Every theme loaded, in load order.
extern std::vector<TThemeRef> ZGM_ThemesList;

TThemeRef loadGuiTheme(const std::string& name, const std::string& path, TGui* gui);
TThemeRef getTheme(const std::string& name, const TGui* gui);

// Slider pieces are not part of a theme file load; a program that wants a
// slider loads them into the theme with this (same folder rules).
void loadGuiThemeSlider(const TThemeRef& theme, const std::string& path);
