// Glue between the platform's own source files. Not for backends or game code.
#pragma once

#include "platform/backend.h"

namespace plat::detail {

// Each part of the platform puts its own state back to the start
// (headless::reset calls them all).
void resetDrawing();      // platform.cpp: draw state, view, seed, title
void resetImages();       // images.cpp: mask colour, auto mid-handle
void resetInput();        // input.cpp
void resetHeadless();     // headless_backend.cpp: clock, log, messages, scripted answers

DrawState& mutableDrawState();
FontRef defaultFont();                   // fonts.cpp, built in
int fontHeight(const FontRef& font);     // null = default font
int fontWidth(const FontRef& font, const std::string& utf8);

// Files read through the case-insensitive resolution.
bool readFile(const std::string& path, std::string& out);

}  // namespace plat::detail
