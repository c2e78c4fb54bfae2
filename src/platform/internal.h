// Glue between the platform's own source files. Not for backends or game code.
#pragma once

#include "platform/backend.h"

#include <memory>
#include <string>

namespace plat::detail {

// Each part of the platform puts its own state back to the start
// (headless::reset calls them all).
void resetDrawing();      // platform.cpp: draw state, view, seed, title
void resetImages();       // images.cpp: mask colour, auto mid-handle, the own pictures' hook
void resetShippedFiles(); // files.cpp: no shipped files bound
void resetInput();        // input.cpp
void resetHeadless();     // headless_backend.cpp: clock, log, messages, scripted answers
void resetGameClock();    // platform.cpp: the game clock back on the real one
void resetNotices();      // platform.cpp: no notice held for a screen
void tellHeldNotices();   // platform.cpp: the notices held for a screen, told now

DrawState& mutableDrawState();
bool exiting();                          // platform.cpp: the exit hooks are running
FontRef defaultFont();                   // fonts.cpp, built in
int fontHeight(const FontRef& font);     // null = default font
int fontWidth(const FontRef& font, const std::string& utf8);

// Files read through the case-insensitive resolution.
bool readFile(const std::string& path, std::string& out);

// A worker's decode of one picture ahead of its first draw (decode_ahead.cpp).
struct AheadSlot;

}  // namespace plat::detail

namespace plat {

struct EncodedPixels {
    std::string bytes;
    bool png = true;          // else JPEG
    bool mask = false;        // the mask colour is cut out once decoded
    uint32_t maskKey = 0;     // as set when the file was loaded
    std::string path;
    bool listed = false;      // one of the shipped files: a failing decode is told
    bool goesOn = false;      // loaded by a reader that plays on without it
    // Set on the main thread while a worker is asked to decode these bytes.
    mutable std::shared_ptr<detail::AheadSlot> ahead;
};

}  // namespace plat

namespace plat::detail {

// The pixels of a picture kept as its file's bytes, the mask colour cut;
// null when they cannot be decoded. Safe on any thread.
std::shared_ptr<Pixmap> decodeEncoded(const EncodedPixels& e);

// When a worker was asked to decode `e` and took it: true, with its pixels
// (null when they could not be decoded), once the worker is done. False
// when no worker has started on it: the caller decodes.
bool takeAhead(const EncodedPixels& e, std::shared_ptr<Pixmap>& out);

// A picture loaded from `path` whose pixels may still be file bytes.
void noteLoaded(const std::string& path, const std::shared_ptr<Image>& img);

// After a flip: textures made for pictures decoded ahead, a few
// milliseconds' worth, so that the first frame of their screen finds them.
void prepareAhead();

}  // namespace plat::detail
