#include "app/placeholder.h"

#include "app/folders.h"
#include "app/respaths.h"
#include "app/frame.h"
#include "app/loading.h"
#include "app/options.h"
#include "core/fontcache.h"
#include "gui/mouse.h"
#include "platform/text.h"

#include <iostream>

// A page of its own per visit: the options overlay opened from the main
// menu's stand-in can open another stand-in (credits, gallery) on top.
std::string runPlaceholderScreen(const std::string& state) {
    TPlaceholderScreen page;
    return page.mainLoop(state);
}

// Compares in upper case, and STORY matches as a prefix, so "story2" gives "story". A state not
// listed comes back in lower case.
std::string TPlaceholderScreen::friendlyName(const std::string& state) {
    const std::string s = plat::text::upper(state);
    if (s == "MAIN-MENU") return "main menu";
    if (s == "MAIN-GAME") return "puzzle board";
    if (s.rfind("STORY", 0) == 0) return "story";
    if (s == "UBIERANIE") return "dog stage";
    if (s == "PUZZLE") return "jigsaw";
    if (s == "GALERIA") return "gallery";
    if (s == "END-OF-GAME") return "end credits";
    if (s == "CREDITS") return "credits";
    return plat::text::lower(state);
}

int TPlaceholderScreen::prepare(const std::string& state) {
    what = plat::text::upper(state);
    std::cout << "Screen not built yet: " << what << std::endl;
    wynik.clear();
    _exit = 0;
    // The fade starts full and heads for 0 while alpha climbs from 0 to 1; leaving later sends the
    // fade back to 1.
    fade = 1;
    dFade = 0;
    alpha = 0;
    dAlpha = 1;
    hovered = -1;
    if (!titleFont) titleFont = FMLoadImageFont(bdir + res::MAIN_FONT, 48);
    if (!textFont) textFont = FMLoadImageFont(bdir + res::MAIN_FONT, 28);
    if (!buttonImage) buttonImage = plat::loadImage(bdir + res::PLACEHOLDER_BUTTON);
    buttons.clear();
    lines.clear();
    if (what == "MAIN-MENU") {
        title = "Brindlemoor";
        lines = {"The main menu is still being built.", "The puppies are working hard on it!"};
        // Key 0 means no keyboard shortcut. The pair spans 312 to 712, centred on 512, the middle
        // of the 1024-wide screen.
        buttons.push_back({"Options", "OPTIONS", 312, 600, 180, 60, 0});
        buttons.push_back({"Quit", "END", 532, 600, 180, 60, plat::key::Escape});
    } else {
        std::string name = friendlyName(what);
        // Only the first letter is raised: GALERIA becomes "gallery", then "Gallery".
        title = plat::text::upper(plat::text::left(name, 1)) + plat::text::substr(name, 1);
        lines = {"The " + name + " is still being built.", "Please come back later!"};
        buttons.push_back({"Back", "MAIN-MENU", 422, 600, 180, 60, plat::key::Escape});
    }
    // Input left over from the screen before is dropped, so the click or Escape that led here
    // cannot press a button on this page.
    plat::flushMouse();
    plat::flushKeys();
    mouse.clear();
    _prepareDelta();
    return 0;
}

int TPlaceholderScreen::update() {
    _updateSystem(0);
    _updateFade();
    _updateAlpha();
    hovered = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Button& b = buttons[i];
        if (mouse.inRect(int(b.x), int(b.y), int(b.w), int(b.h))) hovered = int(i);
    }
    return 0;
}

int TPlaceholderScreen::draw() {
    plat::resetDrawState();
    // The loading screen or its pictures may be absent; a plain colour then fills the background
    // and the dog is left out.
    if (loading && loading->back) {
        plat::drawImage(loading->back, 0, 0);
    } else {
        plat::setColor(250, 236, 205);
        plat::drawRect(0, 0, 1024, 768);
    }
    // A soft panel with the loading screen's puppy on it.
    plat::setColor(255, 248, 232);
    plat::setAlpha(0.85f * alpha);
    plat::drawRect(162, 60, 700, 640);
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    if (loading && loading->dog) {
        const float w = static_cast<float>(plat::imageWidth(loading->dog));
        const float h = static_cast<float>(plat::imageHeight(loading->dog));
        // Shrinks a tall picture to 250 high but never enlarges: 400 by 500 gives s = 0.5, drawn
        // 200 by 250 from x = 412.
        const float s = h > 250 ? 250 / h : 1;
        plat::drawImageRect(loading->dog, 512 - w * s / 2, 170, w * s, h * s);
    }
    plat::setFont(titleFont);
    plat::setColor(107, 66, 38);
    plat::drawText(title, static_cast<float>(512 - plat::textWidth(title) / 2), 90);
    plat::setFont(textFont);
    float y = 450;
    for (const std::string& line : lines) {
        plat::drawText(line, static_cast<float>(512 - plat::textWidth(line) / 2), y);
        y += 40;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Button& b = buttons[i];
        const bool over = int(i) == hovered;
        // The pointed-at button grows a little, like the game's own buttons.
        const float grow = over ? 6.0f : 0.0f;
        const plat::ImageRef& pic = buttonImage;
        plat::setAlpha(alpha);
        if (pic) {
            plat::setColor(255, 255, 255);
            // Grows by 6 on each side, so 180 by 60 becomes 192 by 72 about the same centre. The
            // area tested in update keeps its size.
            plat::drawImageRect(pic, b.x - grow, b.y - grow, b.w + 2 * grow, b.h + 2 * grow);
        } else {
            plat::setColor(over ? 150 : 107, over ? 98 : 66, over ? 60 : 38);
            plat::drawRect(b.x, b.y, b.w, b.h);
        }
        plat::setColor(pic ? 107 : 255, pic ? 66 : 244, pic ? 38 : 220);
        plat::drawText(b.label, b.x + (b.w - static_cast<float>(plat::textWidth(b.label))) / 2,
                       b.y + (b.h - static_cast<float>(plat::textHeight(b.label))) / 2);
    }
    _drawFade();
    return 0;
}

bool TPlaceholderScreen::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    // Buttons answer only once the page is fully shown and not yet leaving, so a second press
    // during the fade-out cannot change wynik.
    if (alpha == 1.0f && dFade == 0.0f) {
        int pressed = -1;
        if (mouse.leftPressed && hovered >= 0) {
            mouse.leftPressed = 0;
            pressed = hovered;
        }
        // A click on a button wins over keys: the loop does not run once pressed is set.
        for (size_t i = 0; i < buttons.size() && pressed < 0; ++i)
            if (buttons[i].key != 0 && plat::keyHit(buttons[i].key) > 0) pressed = int(i);
        if (pressed >= 0) {
            const std::string action = buttons[size_t(pressed)].action;
            if (action == "OPTIONS") {
                // Blocks until the overlay closes; wynik stays empty, so this page then carries
                // on.
                options.mainLoop(this);
            } else {
                wynik = action;
                dFade = 1;
            }
        }
    }
    // The fade is also 1 at the start, so dFade must confirm that the page is leaving.
    return fade == 1.0f && dFade == 1.0f;
}

std::string TPlaceholderScreen::mainLoop(const std::string& state) {
    prepare(state);
    while (!frame()) {
    }
    return wynik;
}
