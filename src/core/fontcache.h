// One smoothed font per (path without regard to case, size), loaded on first
// request; failures are cached too. Entries live for the whole run.
#pragma once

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
