#include "editor/prompt.h"

#include "app/folders.h"
#include "app/frame.h"
#include "core/fontcache.h"
#include "editor/editor.h"
#include "gui/live.h"
#include "gui/mouse.h"
#include "platform/text.h"

#include <iostream>

namespace {

// The longest path the prompt takes; paths are far shorter.
constexpr size_t kMaxChars = 1024;

// The Yes/No box's buttons, on the card's lower edge.
struct TButtonBox {
    float x, y, w, h;
    bool holds(int px, int py) const {
        return float(px) >= x && float(px) <= x + w && float(py) >= y && float(py) <= y + h;
    }
};
constexpr TButtonBox kYes{560, 404, 120, 40};
constexpr TButtonBox kNo{700, 404, 120, 40};

void box(float x, float y, float w, float h, int r, int g, int b, float a) {
    plat::setColor(r, g, b);
    plat::setAlpha(a);
    plat::drawRect(x, y, w, h);
}

// The dimmed editor and the cream card both boxes share.
void card(const plat::FontRef& font, const std::string& title) {
    plat::resetDrawState();
    box(0, 0, 1024, 768, 0, 0, 0, 0.5f);
    box(156, 286, 712, 176, 107, 66, 38, 1);     // brown rim
    box(160, 290, 704, 168, 255, 244, 220, 1);   // cream card
    plat::setFont(font);
    plat::setAlpha(1);
    plat::setColor(107, 66, 38);
    // A long title keeps its end, where a file's name is.
    std::string shown = title;
    while (plat::text::len(shown) > 1 && plat::textWidth(shown) > 664) shown = plat::text::substr(shown, 1);
    plat::drawText(shown, 180, 306);
}

void drawPrompt(const plat::FontRef& font, const std::string& title, const std::string& text) {
    card(font, title);
    box(180, 350, 664, 40, 107, 66, 38, 1);
    box(182, 352, 660, 36, 255, 255, 255, 1);
    // The end of a long path shows, where the designer types.
    std::string shown = text;
    while (plat::text::len(shown) > 1 && plat::textWidth(shown) > 640) shown = plat::text::substr(shown, 1);
    plat::setColor(40, 30, 20);
    plat::drawText(shown, 188, 358);
    // The caret: a bar of its own, not a letter that reads as "l".
    box(188 + float(plat::textWidth(shown)) + 2, 356, 2, 28, 200, 90, 30, 1);
    plat::setColor(107, 66, 38);
    plat::drawText("Enter: OK      Esc: cancel", 180, 408);
    plat::resetDrawState();
}

void drawButton(const TButtonBox& b, const std::string& label, bool hot) {
    box(b.x, b.y, b.w, b.h, 107, 66, 38, 1);
    if (hot) box(b.x + 2, b.y + 2, b.w - 4, b.h - 4, 255, 214, 120, 1);
    else box(b.x + 2, b.y + 2, b.w - 4, b.h - 4, 255, 255, 255, 1);
    plat::setColor(74, 44, 23);
    plat::setAlpha(1);
    plat::drawText(label, b.x + (b.w - float(plat::textWidth(label))) / 2, b.y + 8);
}

void drawYesNo(const plat::FontRef& font, const std::string& question) {
    card(font, question);
    drawButton(kYes, "Yes", kYes.holds(mouse.x, mouse.y));
    drawButton(kNo, "No", kNo.holds(mouse.x, mouse.y));
    plat::setColor(107, 66, 38);
    plat::drawText("Y: yes      N / Esc: no", 180, 412);
    plat::resetDrawState();
}

// The frames of a box over the editor until `done` says it is answered.
// A request to close the window ends the box and is kept for the editor.
// Presses, releases and keys made on the box's frames go to `event` in the
// order made, before the typed characters go to `feed`; those made before it
// showed (a key or character included) were meant for the editor and go nowhere.
template <class Draw, class Feed, class Event>
void runBox(TEditor& beneath, const char* what, const std::string& title, Draw draw, Feed feed, Event event,
            const bool& done) {
    TShownRun shown;   // the box's frames
    // Said once the box is on screen: presses from then on are the box's.
    plat::sayOnceShown(std::string("Editor: ") + what + ": " + title);
    while (!done) {
        plat::cls();
        // Escape belongs to the box here, cheat mode or not.
        if (_updateSystemAsking(0, false)) {
            beneath.quitAsked = true;
            feed(27);
            break;
        }
        for (const TInputEvent& e : mouse.events)
            if (shown.made(e) && !done) event(e);
        if (done) break;
        TEkran::drawBeneath(&beneath);
        draw();
        shown.note(true);
        plat::flip(-1);
        for (int c = plat::getChar(shown.from()); c != 0 && !done; c = plat::getChar(shown.from())) feed(c);
    }
    // Nothing made on the box's frames reaches the editor (its record of what
    // it showed live begins after the box), nor does the second click of a
    // double click that answered it.
    plat::openedOrClosedByClick();
    // Said once the next frame is on screen: presses from then on are not the box's.
    plat::sayOnceShown(std::string("Editor: ") + what + " closed");
}

plat::FontRef boxFont() { return FMLoadImageFont(bdir + "gfx/fonts/bluehigh.ttf", 22); }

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

void TYesNoPrompt::feed(int code) {
    if (done) return;
    // Enter says nothing here: a question that drops work or replaces a
    // file is answered with a key of its own, never one kept down out of habit.
    if (code == 'y' || code == 'Y') done = yes = true;
    else if (code == 'n' || code == 'N' || code == 27) done = true;
}

std::string promptForPath(TEditor& beneath, const std::string& title, const std::string& initial) {
    TPathPrompt prompt(initial);
    const plat::FontRef font = boxFont();
    runBox(
        beneath, "path prompt", title, [&] { drawPrompt(font, title, prompt.text); },
        [&](int c) { prompt.feed(c); }, [](const TInputEvent&) {}, prompt.done);
    return prompt.cancelled ? std::string() : prompt.text;
}

bool askYesNo(TEditor& beneath, const std::string& question) {
    TYesNoPrompt answer;
    const plat::FontRef font = boxFont();
    // A button answers when the press that armed it is let go over it.
    const TButtonBox* armed = nullptr;
    runBox(
        beneath, "question", question, [&] { drawYesNo(font, question); }, [&](int c) { answer.feed(c); },
        [&](const TInputEvent& e) {
            // Its keys in their place among the clicks: N then a click on
            // Yes is a No. Key codes, not characters: F10 and the keypad's
            // point share the codes of 'y' and 'n'.
            if (e.kind == plat::InputEvent::Key) {
                if (e.code == 'Y' || e.code == 'N' || e.code == plat::key::Escape) answer.feed(e.code);
            } else if (e.press(1)) {
                armed = kYes.holds(e.x, e.y) ? &kYes : kNo.holds(e.x, e.y) ? &kNo : nullptr;
            } else if (e.release(1)) {
                if (armed && armed->holds(e.x, e.y)) answer.feed(armed == &kYes ? 'y' : 'n');
                armed = nullptr;
            }
        },
        answer.done);
    // The terminal's record of the answer (end-to-end runs wait on it).
    std::cout << "Editor: answer: " << (answer.yes ? "yes" : "no") << std::endl;
    return answer.yes;
}
