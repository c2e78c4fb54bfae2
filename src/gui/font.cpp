/*
 * Reads font blocks from a layout and finds the loaded fonts again by name. createFromList puts
 * each font in the list of the given gui, or in a shared static list when there is none, and
 * getByID searches just the one list chosen the same way. A font must therefore be looked up with
 * the same gui it was created with, and before that its block must have been read.
 */
#include "gui/font.h"

#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/strings.h"
#include "gui/gui.h"
#include "platform/text.h"

#include <iostream>

std::vector<std::shared_ptr<TZGMFont>> TZGMFont::_fontsList;

int TZGMFont::createFromList(const std::string& id, const TEntryList& entries, TGui* gui)
{
    auto font = std::make_shared<TZGMFont>();
    font->_id = id;
    int size = 12;
    std::string path;
    for (const auto& e : entries) {
        if (!e)
            continue;
        const std::string key = plat::text::upper(e->_typ);
        if (key == "SIZE") {
            size = plat::text::toInt(e->_value);
        } else if (key == "URL") {
            // A trial load: a path is accepted only if it opens, and a failing URL leaves an
            // earlier good one in place.
            if (!FMLoadImageFont(e->_value, 12)) {
                ownFileNeeded(e->_value);
                errorMsg("Nie moge znalezc czcionki : " + e->_value + "  fileType = " +
                         std::to_string(plat::fileType(e->_value)) +
                         "  filePath : " + plat::realPath(e->_value));
                continue;
            }
            path = e->_value;
        }
    }
    if (path.empty()) {
        errorMsg("Nie podano scierzki do czcionki.");
        return 0;
    }
    // A glyph atlas grows with the square of the size: keep it sane.
    if (size < kMinFontSize || size > kMaxFontSize) {
        const int clamped = size < kMinFontSize ? kMinFontSize : kMaxFontSize;
        std::cout << "Font " << id << ": SIZE " << size << " out of range, using " << clamped
                  << std::endl;
        size = clamped;
    }
    font->_font = plat::loadFont(path, size, true);
    // Read again at the block's size: the disk may fail this time.
    if (!font->_font)
        ownFileNeeded(path);
    // The font is listed even if loading failed, so a lookup can find an entry whose _font is
    // null.
    if (gui)
        gui->_fonts.push_back(font);
    else
        _fontsList.push_back(font);
    return 0;
}

std::shared_ptr<TZGMFont> TZGMFont::getByID(const std::string& id, const TGui* gui)
{
    const auto& list = gui ? gui->_fonts : _fontsList;
    // Letter case is ignored, and with duplicate names the font added first wins.
    const std::string wanted = plat::text::upper(id);
    for (const auto& f : list)
        if (plat::text::upper(f->_id) == wanted)
            return f;
    return nullptr;
}

plat::FontRef lookupLayoutFont(const std::string& id, const TGui* gui, const plat::FontRef& fallback,
                               const std::string& reported)
{
    auto f = TZGMFont::getByID(id, gui);
    // The fallback is for unknown names only; a font that was found but has no loaded data is
    // returned as null.
    if (f)
        return f->_font;
    errorMsg("Nie znaleziono czcionki : " + reported);
    return fallback;
}
