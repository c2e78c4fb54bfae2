#include "screens/credits.h"

#include "app/folders.h"
#include "app/frame.h"
#include "app/options.h"
#include "core/fontcache.h"
#include "core/timing.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "screens/respaths.h"
#include "screens/resultpaths.h"

#include <iostream>

TCredits credits;
TEkran* TCredits::beneath = &options;

namespace {

// Drops the first and the last character.
std::string unwrap(const std::string& s) {
    const size_t n = plat::text::len(s);
    return n < 2 ? std::string() : plat::text::substr(s, 1, n - 2);
}

}  // namespace

void TCreditData::draw(int y, float alpha) {
    plat::setAlpha(alpha);
    plat::setColor(247, 222, 113);
    plat::setFont(font);
    const int w = plat::textWidth(txt);
    plat::drawText(txt, static_cast<float>(640 - w / 2), static_cast<float>(y));
}

std::vector<TCreditDataRef> makeCreditLines(const TTxtFileRef& file, const plat::FontRef& body,
                                            const plat::FontRef& crew, const plat::FontRef& title) {
    std::vector<TCreditDataRef> out;
    const int n = file ? file->lines() : 0;
    for (int i = 1; i <= n; ++i) {
        auto line = std::make_shared<TCreditData>();
        line->txt = readTxtData(file, i);
        line->font = body;
        if (line->txt.empty()) continue;
        if (plat::text::charAt(line->txt, 0) == U'#') {
            line->font = crew;
            line->txt = unwrap(line->txt);
        }
        if (!line->txt.empty() && plat::text::charAt(line->txt, 0) == U'$') {
            line->font = title;
            line->txt = unwrap(line->txt);
        }
        out.push_back(line);
    }
    return out;
}

int TCredits::setup() {
    img = plat::loadImage(bdir + res::CREDITS_BACK);
    font1 = FMLoadImageFont(bdir + res::MAIN_FONT, 26);
    font2 = FMLoadImageFont(bdir + res::MAIN_FONT, 42);
    font3 = FMLoadImageFont(bdir + res::MAIN_FONT, 60);
    // Missing or unreadable, the credits would roll empty: told alike.
    lista = makeCreditLines(loadTxtFile(bdir + res::CREDITS_TXT), font1, font2, font3);
    return 0;
}

int TCredits::prepare() {
    // A key still pending from the screen before would stop the roll at once.
    freshInput();
    alpha = 0;
    dAlpha = 1;
    y = 768;
    return 0;
}

int TCredits::_updateMove() {
    y -= 1 * delta;
    return 0;
}

int TCredits::update() {
    _updateSystem(0);
    _updateAlpha();
    _updateMove();
    return 0;
}

int TCredits::_drawBack() {
    // Options beneath takes nothing while the roll lies over it, fading out too.
    drawBeneath(beneath);
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    if (img) plat::drawImage(img, 0, 0);
    return 0;
}

int TCredits::_drawCredits() {
    float pos = y;
    for (const auto& line : lista) {
        line->draw(static_cast<int>(pos), alpha);
        plat::setFont(line->font);
        pos += static_cast<float>(plat::textHeight(line->txt) + 2);
    }
    // The whole block has left the top edge: roll again from below.
    if (pos < 0) y = 800;
    return 0;
}

int TCredits::draw() {
    _drawBack();
    _drawCredits();
    return 0;
}

bool TCredits::frame() {
    plat::cls();
    update();
    draw();
    noteShown();
    // Behind another window the roll stands, as every screen does.
    flipOrPause();
    const bool clicked = [&] {
        TLiveInput made(live);   // a press made before the roll showed stops nothing
        return mouse.leftPressed > 0;
    }();
    const char* by = clicked                     ? "a click"
                     : keyHit(plat::key::Enter)  ? "Enter"
                     : keyHit(plat::key::Space)  ? "Space"
                     : keyHit(plat::key::Escape) ? "Escape"
                                                 : nullptr;
    if (by && dAlpha != 0) {
        // For the end-to-end tests: what stopped them.
        std::cout << "Credits stopped by " << by << std::endl;
        dAlpha = 0;
    }
    return alpha == 0 && dAlpha == 0;
}

int TCredits::mainLoop() {
    TTakesEscape esc;   // Escape stops the roll, in cheat mode too
    prepare();
    sayOnceLive("Credits rolling");
    shownFrames = 1;
    while (!frame()) ++shownFrames;
    return 0;
}
