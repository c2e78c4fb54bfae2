// One smoothed font per (path without regard to case, size), loaded on first
// request; failures are cached too. Entries live for the whole run. A font of
// the game's own that cannot be read is told and the program ends
// (ownFileNeeded).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

struct TMyFont {
    std::string url;   // as first requested
    int size = 0;
    plat::FontRef font;   // null when the file failed to load

    static std::vector<std::shared_ptr<TMyFont>> listaFontow;
};

plat::FontRef FMLoadImageFont(const std::string& url, int size);

// The same face at the largest size, from the font's own down to minSize in
// steps of 2, for which fits() holds with that size current (each loaded
// through the cache); the last size tried when none does. A font the cache
// did not load, or none, is kept as it is. The font returned is current.
plat::FontRef FMFontToFit(const plat::FontRef& font, int minSize, const std::function<bool()>& fits);
