/*
 * Reads the pictures and colours of a GUI theme from a ZCM file and keeps the finished themes
 * findable by name. A THEME block goes through createFromList to loadGuiTheme, which loads the
 * window and bar parts and registers the result; the slider parts come in separately through
 * loadGuiThemeSlider. Both loads switch to the theme file's folder and back again, because the
 * current folder is shared by the whole program. A picture that fails to load stays null in its
 * slot.
 */
#include "gui/theme.h"

#include "core/ownfiles.h"
#include "core/strings.h"
#include "core/zcm.h"
#include "gui/gui.h"
#include "platform/text.h"

std::shared_ptr<TTheme> TTheme::_theme;
std::vector<TThemeRef> ZGM_ThemesList;

namespace {
// Null means an empty entry or a picture that did not load, so a piece has to be tested before its
// size is read.
plat::ImageRef loadPiece(TZCMFile& doc, const std::string& zcmPath)
{
    const std::string file = doc.getString(zcmPath, 0);
    if (file.empty())
        return nullptr;
    // A window or bar of the game's own is drawn without the piece; the
    // family is told once, in plain words.
    plat::PictureMayFail goesOn;
    plat::ImageRef img = plat::loadImage(file);
    if (!img && isOwnFile(file))
        ownPictureMissing(file);
    return img;
}

std::shared_ptr<TRGB> loadColour(TZCMFile& doc, const std::string& zcmPath)
{
    return createRGB(static_cast<int>(doc.getFloat(zcmPath, 0, 0)),
                     static_cast<int>(doc.getFloat(zcmPath, 1, 0)),
                     static_cast<int>(doc.getFloat(zcmPath, 2, 0)));
}
}  // namespace

void TTheme::loadTheme(const std::string& path)
{
    remPath = plat::realPath(plat::currentDir());
    // The path is resolved and the file read before the folder changes: a relative "themes/a.zcm"
    // would afterwards be looked for inside "themes". The pieces load after the change, so their
    // names count from the theme file.
    const std::string full = plat::realPath(path);
    auto doc = loadZCMFile(path);
    plat::changeDir(plat::extractDir(full));
    loadWindowGFX(*doc);
    loadBelkaGFX(*doc);
    plat::changeDir(remPath);
}

void TTheme::loadWindowGFX(TZCMFile& doc)
{
    // Clockwise from the top left, with the middle last. TWindow picks pieces by these indexes, so
    // the order must stay.
    static const char* keys[9] = {"TEMAT::OKNO::leftUp",    "TEMAT::OKNO::Up",
                                  "TEMAT::OKNO::rightUp",   "TEMAT::OKNO::right",
                                  "TEMAT::OKNO::rightdown", "TEMAT::OKNO::down",
                                  "TEMAT::OKNO::leftdown",  "TEMAT::OKNO::left",
                                  "TEMAT::OKNO::srodek"};
    for (int i = 0; i < 9; i++)
        oknoImg[i] = loadPiece(doc, keys[i]);

    // Moves the handle to the piece's outer edge, so TWindow can draw it at the window's far edge
    // without knowing its size. A right piece 16 wide gets handle x 16 and, drawn at X + W, ends
    // exactly there.
    auto anchor = [](const plat::ImageRef& img, bool right, bool bottom) {
        if (!img)
            return;
        plat::setImageHandle(img, right ? static_cast<float>(plat::imageWidth(img)) : 0.0f,
                             bottom ? static_cast<float>(plat::imageHeight(img)) : 0.0f);
    };
    if (!oknoImg[2] && !isOwnFile(doc.getString("TEMAT::OKNO::rightUp", 0)))
        plat::notify("NO img: " + doc.getString("TEMAT::OKNO::rightUp", 0));
    anchor(oknoImg[2], true, false);
    anchor(oknoImg[3], true, false);
    anchor(oknoImg[4], true, true);
    anchor(oknoImg[5], false, true);
    anchor(oknoImg[6], false, true);
}

void TTheme::loadBelkaGFX(TZCMFile& doc)
{
    bar[0] = loadPiece(doc, "TEMAT::BELKA::lewo");
    bar[1] = loadPiece(doc, "TEMAT::BELKA::srodek");
    bar[2] = loadPiece(doc, "TEMAT::BELKA::prawo");
    // Without a middle piece barHeight keeps its value, 0 in a new theme.
    if (bar[1])
        barHeight = plat::imageHeight(bar[1]);
    textRGB = loadColour(doc, "TEMAT::BELKA::textRGB");
    outLineRGB = loadColour(doc, "TEMAT::BELKA::outLineRGB");
    backRGB = loadColour(doc, "TEMAT::BELKA::backRGB");
    static const char* keys[9] = {"TEMAT::BELKA::LU", "TEMAT::BELKA::U",  "TEMAT::BELKA::RU",
                                  "TEMAT::BELKA::R",  "TEMAT::BELKA::RD", "TEMAT::BELKA::D",
                                  "TEMAT::BELKA::LD", "TEMAT::BELKA::L",  "TEMAT::BELKA::Middle"};
    for (int i = 0; i < 9; i++)
        rect[i] = loadPiece(doc, keys[i]);
}

void TTheme::loadSuwakGFX(TZCMFile& doc)
{
    suwakUrl[0] = doc.getString("TEMAT::SUWAK::przyciskGora", 0);
    suwakUrl[1] = doc.getString("TEMAT::SUWAK::przyciskDol", 0);
    for (int i = 0; i < 2; i++) {
        _suwakImg[i] = nullptr;
        if (suwakUrl[i].empty())
            continue;
        plat::PictureMayFail goesOn;
        // Loaded whole first only to learn the size: the strip holds four frames side by side, so
        // 64 x 16 gives 16 x 16 frames with the handle at 8, 8. A strip under 4 pixels wide gives
        // fw 0 and is skipped.
        plat::ImageRef whole = plat::loadImage(suwakUrl[i]);
        if (!whole) {
            if (isOwnFile(suwakUrl[i]))
                ownPictureMissing(suwakUrl[i]);
            continue;
        }
        const int fw = plat::imageWidth(whole) / 4;
        const int fh = plat::imageHeight(whole);
        if (fw <= 0)
            continue;
        _suwakImg[i] = plat::loadAnimImage(suwakUrl[i], fw, fh, 0, 4);
        if (_suwakImg[i])
            plat::setImageHandle(_suwakImg[i], static_cast<float>(fw) / 2.0f,
                                 static_cast<float>(fh) / 2.0f);
    }
    static const char* keys[6] = {"TEMAT::SUWAK::pasekGora",  "TEMAT::SUWAK::pasekSrodek",
                                  "TEMAT::SUWAK::pasekDol",   "TEMAT::SUWAK::suwakGora",
                                  "TEMAT::SUWAK::suwakSrodek", "TEMAT::SUWAK::suwakDol"};
    for (int i = 0; i < 6; i++) {
        suwak[i] = loadPiece(doc, keys[i]);
        if (!suwak[i])
            continue;
        const bool bottom = (i == 2 || i == 5);
        // Centred across by whole-number halving, so a piece 15 wide gets 7. The two end pieces at
        // 2 and 5 hang from their lower edge, the others from the top.
        plat::setImageHandle(suwak[i], static_cast<float>(plat::imageWidth(suwak[i]) / 2),
                             bottom ? static_cast<float>(plat::imageHeight(suwak[i])) : 0.0f);
    }
}

void TTheme::createFromList(const std::string& name, const TEntryList& entries, TGui* gui)
{
    for (const auto& e : entries) {
        if (!e || plat::text::upper(e->_typ) != "URL")
            continue;
        loadGuiTheme(name, e->_value, gui);
        return;
    }
    errorMsg("No path for theme file!");
}

// Registers only after loading. A name loaded twice keeps both entries: getTheme finds the earlier
// one, while _theme points to the newer.
TThemeRef loadGuiTheme(const std::string& name, const std::string& path, TGui* gui)
{
    auto theme = std::make_shared<TTheme>();
    theme->loadTheme(path);
    theme->id = plat::text::upper(name);
    if (gui)
        gui->_themes.push_back(theme);
    ZGM_ThemesList.push_back(theme);
    TTheme::_theme = theme;
    return theme;
}

TThemeRef getTheme(const std::string& name, const TGui* gui)
{
    const std::string wanted = plat::text::upper(name);
    // The GUI's own themes win over others of the same name; the global list is the fallback, and
    // null comes back when neither has it.
    const auto& first = gui ? gui->_themes : ZGM_ThemesList;
    for (const auto& t : first)
        if (plat::text::upper(t->id) == wanted)
            return t;
    for (const auto& t : ZGM_ThemesList)
        if (plat::text::upper(t->id) == wanted)
            return t;
    return nullptr;
}

void loadGuiThemeSlider(const TThemeRef& theme, const std::string& path)
{
    if (!theme)
        return;
    // The folder is kept in a local, so the theme's remPath still holds what loadTheme stored.
    const std::string rem = plat::realPath(plat::currentDir());
    const std::string full = plat::realPath(path);
    auto doc = loadZCMFile(path);
    plat::changeDir(plat::extractDir(full));
    theme->loadSuwakGFX(*doc);
    plat::changeDir(rem);
}
