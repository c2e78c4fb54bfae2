// Word-wrapped, cut and outlined text on the virtual screen, in the current
// colour, alpha, blend, scale and rotation.
#pragma once

#include <string>

#include "core/dim.h"
#include "platform/platform.h"

// Paragraph wrapped into width w from the top-left (x, y), aligned by "LEFT",
// "RIGHT", "CENTER" or "JUSTIFY" (trimmed, any case; anything else LEFT).
// A given font becomes and stays current. extra is not read. Returns the
// height drawn: (textHeight("A") + lineGap) x lines.
int drawSpecText(const std::string& text, int x, int y, float w, const std::string& align,
                 float extra = -1, const plat::FontRef& font = nullptr, int lineGap = 0);
// The height drawSpecText would return for the text, drawing nothing.
int specTextHeight(const std::string& text, float w, const plat::FontRef& font = nullptr, int lineGap = 0);
// ".." + the longest tail that fits maxW, drawn at (x, y) and returned.
std::string drawCutText(const std::string& text, int x, int y, int maxW);
// One-pixel diagonal outline (default black) under the fill (default white).
// align upper-cased, not trimmed: "RIGHT"/"CENTER" anchor x at the end/centre.
// Leaves the colour at the fill colour.
void drawOutLinedText(const std::string& text, int x, int y, const TRGBRef& outline,
                      const TRGBRef& fill, const std::string& align = "");
