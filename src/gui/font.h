// Named image fonts declared by FONT blocks of GUI layout files.
#pragma once

#include "gui/layout.h"
#include "platform/platform.h"

#include <memory>
#include <string>
#include <vector>

class TGui;

class TZGMFont {
public:
    // FONT block sizes outside this range are clamped, with one line.
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 512;

    plat::FontRef _font;
    std::string _id;

    // Fonts made without a container.
    static std::vector<std::shared_ptr<TZGMFont>> _fontsList;

    // Builds a font from a FONT block and registers it in gui (or the
    // type-level list). Always 0. A font file of the game's own that cannot
    // be read ends the program (ownFileNeeded); any other gives a message.
    static int createFromList(const std::string& id, const TEntryList& entries, TGui* gui);
    // First font of gui (or the type-level list) whose id matches, any case.
    static std::shared_ptr<TZGMFont> getByID(const std::string& id, const TGui* gui);
};

// Looks a FONT key up for a widget: the font found, or `fallback` after the
// "Nie znaleziono czcionki : " message.
plat::FontRef lookupLayoutFont(const std::string& id, const TGui* gui, const plat::FontRef& fallback,
                               const std::string& reported);
