#include "screens/entertext.h"

#include "app/folders.h"
#include "app/frame.h"
#include "core/fontcache.h"
#include "gui/mouse.h"
#include "gui/textwidget.h"
#include "platform/text.h"
#include "screens/respaths.h"

#include <iostream>

TEnterText enterText;
TEkran* TEnterText::menuBeneath = nullptr;

namespace {

// The inside of the panel's name bar, a little in from its round ends: the
// name and its caret always lie between these.
constexpr int FIELD_LEFT = 372, FIELD_RIGHT = 651;
// The smallest the name's letters get on a wide name.
constexpr int FIELD_MIN_SIZE = 14;

}  // namespace

int TEnterText::setup() {
    Gui = loadGui(bdir + res::ENTER_TEXT_GUI);
    font = FMLoadImageFont(bdir + res::MAIN_FONT, 28);   // big enough for a child to read their name
    return 0;
}

int TEnterText::prepare(TEkran* beneath, const std::string& initial, const std::string& prompt, int noCancel) {
    ekran = beneath;
    if (Gui)
        if (auto t = Gui->getItemAs<TText>("text")) t->_txt = prompt;
    entry = initial;
    dAlpha = 1;
    alpha = 0;
    // What was made before it showed is not its: its record of the frames
    // it showed live decides. A double click's second press on what opened it is nothing.
    plat::openedOrClosedByClick();
    if (Gui)
        if (auto c = Gui->getItem("cancel")) c->setState(noCancel == 1 ? 0 : 1, noCancel == 1 ? 0 : 1);
    _exit = 0;
    saidOpen = false;
    return 0;
}

int TEnterText::update() {
    _updateSystem(0);
    // Answered, it takes nothing more.
    if (dAlpha == 0) mouse.handOn();
    _updateAlpha();
    // The characters typed by now come before the buttons read their
    // presses: OK is live for the name typed just before it was pressed.
    _controlKeyboard();
    _updateEntry();
    _updateGui();
    _updateBack();
    return 0;
}

int TEnterText::_updateEntry() {
    const int now = static_cast<int>(plat::millisecs());
    if (now > time) {
        time = now + 500;
        switch_ = switch_ == 0 ? 1 : 0;
    }
    if (Gui)
        if (auto ok = Gui->getItem("ok")) {
            const int on = entry.empty() ? 0 : 1;
            ok->setState(on, on);
        }
    return 0;
}

int TEnterText::_updateBack() {
    if (menuBeneath) menuBeneath->_updateFade();
    return 0;
}

int TEnterText::_drawBack() {
    // Covered until it has its answer: then what is made is the screen beneath's.
    drawBeneath(ekran, dAlpha == 0);
    plat::setScale(1, 1);
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    plat::setRotation(0);
    return 0;
}

int TEnterText::_drawEntry() {
    plat::setScale(1, 1);
    plat::setFont(font);
    const int fullH = plat::textHeight("A");
    // Centred on 512 with the caret after it, inside the bar.
    auto fits = [](const std::string& s) {
        const int half = plat::textWidth(s) / 2;
        return 512 - half >= FIELD_LEFT && 512 + half + plat::textWidth("A") <= FIELD_RIGHT;
    };
    // A wide name is drawn smaller, whole; one longer than any a child can
    // type shows its end, where the typing goes on.
    FMFontToFit(font, FIELD_MIN_SIZE, [&] { return fits(entry); });
    std::string shown = entry;
    for (size_t keep = plat::text::len(entry); !fits(shown) && keep > 1;) {
        --keep;
        shown = ".." + plat::text::right(entry, keep);
    }
    const int w = plat::textWidth(shown);
    const int half = w / 2;
    // Smaller letters stay in the middle of the bar.
    const float y = 325 + static_cast<float>((fullH - plat::textHeight("A")) / 2);
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.4f * alpha);
    plat::drawText(shown, static_cast<float>(513 - half), y + 1);
    plat::setColor(247, 222, 113);
    plat::setAlpha(alpha);
    plat::drawText(shown, static_cast<float>(512 - half), y);
    if (switch_ == 1)
        plat::drawRect(static_cast<float>(512 + half), y, static_cast<float>(plat::textWidth("A")),
                       static_cast<float>(plat::textHeight("A")));
    plat::setColor(255, 255, 255);
    return 0;
}

int TEnterText::draw() {
    noteShown();
    _drawBack();
    _drawGui();
    _drawEntry();
    return 0;
}

int TEnterText::charOk(int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? 1 : 0;
}

int TEnterText::goOk() {
    if (!entry.empty()) dAlpha = 0;
    return 0;
}

int TEnterText::goCancel() {
    entry = "//";
    dAlpha = 0;
    return 0;
}

int TEnterText::_controlGUI() {
    // Once OK or cancel has been taken the dialog takes nothing more.
    if (alpha != 1 || dAlpha == 0 || !Gui) return 0;
    if (Gui->clickedItem("OK")) goOk();
    else if (Gui->clickedItem("CANCEL")) goCancel();
    return 0;
}

int TEnterText::_controlKeyboard() {
    if (alpha != 1) return 0;
    // Every character typed by now, in order: they were typed before a
    // click on OK that this frame takes after them; none typed before it showed.
    const uint64_t from = live.now() ? live.from() : UINT64_MAX;
    for (int c = plat::getChar(from); c != 0 && dAlpha != 0; c = plat::getChar(from)) {
        if (c == 13) {
            goOk();
        } else if (c == 27) {
            goCancel();
        } else if (c == 8) {
            const size_t n = plat::text::len(entry);
            if (n > 0) entry = plat::text::left(entry, n - 1);
        } else if (charOk(c) && plat::text::len(entry) < size_t(MAX_CHARS)) {
            entry += static_cast<char>(c);
        }
    }
    return 0;
}

bool TEnterText::frame() {
    // Answered by a key in the update or a click after the flip.
    const bool open = dAlpha != 0;
    plat::cls();
    update();
    draw();
    myFlip(0);
    if (!saidOpen && live.now()) {
        // For the end-to-end tests: what is typed once this line is out is kept.
        saidOpen = true;
        std::cout << "Name prompt open" << std::endl;
    }
    _controlGUI();
    // What follows is the screen beneath's, but a double click's second press.
    if (open && dAlpha == 0)
        answeredBack(entry == "//" ? answerBy("cancel", plat::key::Escape) : answerBy("ok", plat::key::Enter));
    if (alpha == 0 && dAlpha == 0) _exit = 1;
    return _exit == 1;
}

std::string TEnterText::mainloop(TEkran* beneath, const std::string& initial, const std::string& prompt,
                                 int noCancel) {
    prepare(beneath, initial, prompt, noCancel);
    while (!frame()) {
    }
    return entry;
}
