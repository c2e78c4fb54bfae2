#include "editor/prompt.h"

#include "app/folders.h"
#include "app/frame.h"
#include "core/fontcache.h"
#include "editor/editor.h"
#include "platform/text.h"

#include <iostream>

namespace {

// The longest path the prompt takes; paths are far shorter.
constexpr size_t kMaxChars = 1024;

void box(float x, float y, float w, float h, int r, int g, int b, float a) {
    plat::setColor(r, g, b);
    plat::setAlpha(a);
    plat::drawRect(x, y, w, h);
}

void drawPrompt(const plat::FontRef& font, const std::string& title, const std::string& text) {
    plat::resetDrawState();
    box(0, 0, 1024, 768, 0, 0, 0, 0.5f);
    box(156, 286, 712, 176, 107, 66, 38, 1);     // brown rim
    box(160, 290, 704, 168, 255, 244, 220, 1);   // cream card
    box(180, 350, 664, 40, 107, 66, 38, 1);
    box(182, 352, 660, 36, 255, 255, 255, 1);
    plat::setFont(font);
    plat::setAlpha(1);
    plat::setColor(107, 66, 38);
    plat::drawText(title, 180, 306);
    // The end of a long path shows, where the designer types.
    std::string shown = text + "|";
    while (plat::text::len(shown) > 1 && plat::textWidth(shown) > 648)
        shown = plat::text::substr(shown, 1);
    plat::setColor(40, 30, 20);
    plat::drawText(shown, 188, 358);
    plat::setColor(107, 66, 38);
    plat::drawText("Enter: OK      Esc: cancel", 180, 408);
    plat::resetDrawState();
}

}  // namespace

void TPathPrompt::feed(int code) {
    if (done || code == 0) return;
    if (code == 13) {
        done = true;
    } else if (code == 27) {
        done = cancelled = true;
    } else if (code == 8) {
        if (const size_t n = plat::text::len(text); n > 0) text = plat::text::left(text, n - 1);
    } else if (code >= 32 && code != 127 && plat::text::len(text) < kMaxChars) {
        text += plat::text::fromCode(char32_t(code));
    }
}

std::string promptForPath(TEditor& beneath, const std::string& title, const std::string& initial) {
    TPathPrompt prompt(initial);
    const plat::FontRef font = FMLoadImageFont(bdir + "gfx/fonts/bluehigh.ttf", 22);
    plat::flushKeys();
    std::cout << "Editor: path prompt: " << title << std::endl;
    while (!prompt.done) {
        plat::cls();
        _updateSystem(0);
        beneath.draw();
        drawPrompt(font, title, prompt.text);
        plat::flip(-1);
        for (int c = plat::getChar(); c != 0 && !prompt.done; c = plat::getChar()) prompt.feed(c);
    }
    // Enter and Escape must not reach the editor's own keys.
    plat::flushKeys();
    plat::flushMouse();
    return prompt.cancelled ? std::string() : prompt.text;
}
