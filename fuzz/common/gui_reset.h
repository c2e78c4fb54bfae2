// The GUI toolkit's globals back to a clean start before each input, so one
// input's themes and fonts neither pile up nor change how the next one reads.
#pragma once

#include "core/fontcache.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "gui/toolkit.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace fuzz {

inline void resetGui() {
    plat::headless::reset();
    resetGuiServices();
    mouse = TMouse();
    ZGUI_RELOAD = 1;
    delta = 1.0f;
    ZGM_ThemesList.clear();
    TTheme::_theme = nullptr;
    TZGMFont::_fontsList.clear();
    TMyFont::listaFontow.clear();
    lang = "eng";
    static plat::FontRef font = plat::headless::makeFixedFont(10, 20);
    plat::setFont(font);
}

}  // namespace fuzz
