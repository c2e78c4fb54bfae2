/*
 * Plays a comic story from its data file: pages fade in over one another and each click brings the
 * next bubble, the next page or the end. TStory::setup must run before prepare, because loading a
 * story measures its texts with the shared font. After that, frame updates, draws and flips, then
 * passes a press on the paper through nextStory to TStoryPack::nextPart. Fades work in pairs,
 * where the flow sets a target such as dAlpha or dFade and the updates move the value towards it.
 * The end of the pages and the Skip button both set dFade and toExit, and mainLoop returns once
 * the screen is black.
 */
#include "story/story.h"

#include "app/control.h"
#include "app/folders.h"
#include "app/frame.h"
#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/textdraw.h"
#include "core/timing.h"
#include "core/zcm.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "sound/globalsnd.h"
#include "story/endofgame.h"
#include "story/pies.h"
#include "story/respaths.h"

#include <cmath>
#include <iostream>

TStory story;

plat::FontRef TComicText::font, TComicText::font2;
std::array<plat::ImageRef, 3> TComicText::dziubek;
plat::ImageRef TStoryPart::imgLewoGora, TStoryPart::imgGora, TStoryPart::imgPrawoGora, TStoryPart::imgLewo,
    TStoryPart::imgPrawo, TStoryPart::imgLewoDol, TStoryPart::imgDol, TStoryPart::imgPrawoDol,
    TStoryPart::imgSrodek;

namespace {

int whole(float v) { return fileWhole(v); }

// Clears what earlier drawing left behind. Alpha is not part of it, so callers set their own.
void plainState() {
    plat::setColor(255, 255, 255);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
}

// Pieces with no picture are left out of the frame.
void drawPiece(const plat::ImageRef& img, float x, float y, float sx, float sy) {
    if (!img) return;
    plat::setScale(sx, sy);
    plat::drawImage(img, x, y);
}

// The result is a divisor for the stretch factors, so a missing or empty picture counts as 1
// rather than 0; drawPiece then leaves a missing one out.
float widthOf(const plat::ImageRef& img) { return img && img->width > 0 ? float(img->width) : 1.0f; }
float heightOf(const plat::ImageRef& img) { return img && img->height > 0 ? float(img->height) : 1.0f; }

}  // namespace

// ---------------------------------------------------------------- bubbles

void TComicText::countDims() {
    // Measured with nothing shown: the paragraph drawer gives its height.
    const float keep = plat::getAlpha();
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setAlpha(0);
    // Always measures in the large font, so text in the small one is placed by its large-font
    // height.
    const int H = drawSpecText(txt, 0, 0, dim->w, "LEFT", -1, font, 1);
    plat::setAlpha(keep);
    tx = dim->x;
    // Half the box less half the text: a box at y 100, 80 high, with text 40 high starts its text
    // at 100 + 40 - 20 = 120.
    ty = dim->y + dim->h / 2 - float(H) / 2;
    tw = dim->w;
}

void TComicText::update() { alpha = easeToward(alpha, dAlpha, 0.05f, delta); }

void TComicText::_drawPanel() { TStoryPart::drawComicBox(dim->x, dim->y, dim->w, dim->h, alpha); }

void TComicText::_drawTxt(float pageAlpha) {
    const plat::FontRef& f = fontN == 0 ? font : font2;
    plat::setColor(0, 0, 0);
    // The words fade with both the bubble and its page: at 0.5 each they show at 0.25, while the
    // box and tail follow the bubble alone and show at 0.5.
    plat::setAlpha(alpha * pageAlpha);
    drawSpecText(txt, whole(tx), whole(ty), tw, "CENTER", -1, f, 1);
}

void TComicText::_drawDziubek() {
    // The text left the colour black. White is needed for the tail and also for the next bubble's
    // box, since drawComicBox sets no colour.
    plat::setColor(255, 255, 255);
    plat::setScale(dsX, dsY);
    plat::setAlpha(alpha);
    // A tail index with no picture draws no tail.
    if (n >= 0 && n < int(dziubek.size()) && dziubek[size_t(n)]) plat::drawImage(dziubek[size_t(n)], dX, dy);
    plat::setScale(1, 1);
}

void TComicText::draw(float pageAlpha) {
    if (alpha <= 0) return;   // nothing of a hidden bubble shows
    _drawPanel();
    _drawTxt(pageAlpha);
    _drawDziubek();
}

// ---------------------------------------------------------------- pages

void TStoryPart::setup() {
    // Must keep the order of res::COMIC_FRAME, as the two lists are matched by index alone.
    plat::ImageRef* pieces[9] = {&imgLewoGora, &imgGora,   &imgPrawoGora, &imgLewo,  &imgPrawo,
                                 &imgLewoDol,  &imgDol,    &imgPrawoDol,  &imgSrodek};
    for (int k = 0; k < 9; ++k) *pieces[k] = plat::loadImage(bdir + res::COMIC_FRAME[k]);
    auto handle = [](const plat::ImageRef& img, bool right, bool bottom) {
        // The handle sits on the last pixel, so a piece reaches outwards from the box and overlaps
        // its edge by one pixel: a corner 20 wide has its handle at 19 and, drawn at x 100, covers
        // 81 to 100.
        if (img) plat::setImageHandle(img, right ? float(img->width - 1) : 0, bottom ? float(img->height - 1) : 0);
    };
    handle(imgLewoGora, true, true);
    handle(imgGora, false, true);
    handle(imgPrawoGora, false, true);
    handle(imgLewo, true, false);
    handle(imgPrawo, false, false);
    handle(imgLewoDol, true, false);
    handle(imgDol, false, false);
    handle(imgSrodek, false, false);
}

// x, y, w and h are the inner box, and the border lies around it. Corners keep their size while
// edges stretch along one axis and the middle along both: a top piece 50 wide over a box of 200 is
// scaled by 4.
void TStoryPart::drawComicBox(float x, float y, float w, float h, float alpha) {
    plat::setAlpha(alpha);
    plat::setScale(1, 1);
    drawPiece(imgLewoGora, x, y, 1, 1);
    drawPiece(imgPrawoGora, x + w, y, 1, 1);
    drawPiece(imgLewoDol, x, y + h, 1, 1);
    drawPiece(imgPrawoDol, x + w, y + h, 1, 1);
    drawPiece(imgGora, x, y, w / widthOf(imgGora), 1);
    drawPiece(imgDol, x, y + h, w / widthOf(imgDol), 1);
    drawPiece(imgLewo, x, y, 1, h / heightOf(imgLewo));
    drawPiece(imgPrawo, x + w, y, 1, h / heightOf(imgPrawo));
    drawPiece(imgSrodek, x, y, w / widthOf(imgSrodek), h / heightOf(imgSrodek));
    plat::setScale(1, 1);
}

int TStoryPart::nextText() {
    // Done before the check for a next bubble, so a page's last bubble also fades away when the
    // page is over.
    if (aktText) aktText->dAlpha = 0;
    if (textInd >= int(comicTexts.size())) return 1;
    aktText = comicTexts[size_t(textInd)];
    aktText->dAlpha = 1;
    textInd += 1;
    return 0;
}

void TStoryPart::update() {
    alpha = easeToward(alpha, dAlpha, 0.05f, delta);
    // Bubbles no longer current are updated too, otherwise the previous one would stay instead of
    // fading out.
    for (const auto& t : comicTexts) t->update();
}

void TStoryPart::drawTexts() {
    for (const auto& t : comicTexts) t->draw(alpha);
}

void TStoryPart::draw() {
    plainState();
    plat::setAlpha(alpha);
    // 512 and 384 are the middle of a 1024 by 768 screen: a picture 1000 wide starts at x 12.
    if (img) plat::drawImage(img, float(512 - img->width / 2), float(384 - img->height / 2));
    drawTexts();
}

// ---------------------------------------------------------------- page flow

void TStoryPack::firstPart() {
    oldStory = newStory;
    newStory = nullptr;
    if (storyParts.empty()) return;
    newStory = storyParts.front();
    storyParts.erase(storyParts.begin());
    newStory->dAlpha = 1;
    newStory->alpha = 0;
    newStory->textInd = 0;
    // The result is ignored: a page without bubbles shows just its picture, and the next click
    // goes on from it.
    newStory->nextText();
}

void TStoryPack::nextPart() {
    if (!newStory) return;
    // A bubble was left on this page, so the page stays.
    if (newStory->nextText() == 0) return;
    if (storyParts.empty()) {
        if (screen) {
            screen->dFade = 1;
            screen->toExit = 1;
        }
        return;
    }
    // The finished page keeps its alpha and stays beneath the new one while that fades in; the
    // page that lay beneath before is let go.
    oldStory = newStory;
    newStory = storyParts.front();
    storyParts.erase(storyParts.begin());
    newStory->dAlpha = 1;
    newStory->alpha = 0;
    newStory->nextText();
}

TStoryPackRef TStory::loadStory(const std::string& path) {
    // Missing, it would be a story without pages, ending nowhere.
    ownFileMustExist(path);
    auto f = loadZCMFile(path);
    // Missing or unreadable, the story would play without its words: told alike.
    auto texts = loadTxtFile(bdir + res::STORY_COMIC_TXT);
    auto pack = std::make_shared<TStoryPack>();
    // A plain pointer back to the screen that holds this pack, so the pack must not outlive it.
    pack->screen = this;
    namespace tx = plat::text;
    pack->atEnd = f->getString("story::atEnd", 0);
    // Bounds a damaged count at 1000; a missing, zero or negative one gives no pages.
    const int pages = std::min(whole(f->getFloat("story::i", 0)), 1000);
    bool pageTold = false;
    for (int i = 1; i <= pages; ++i) {
        const std::string P = "story::story" + tx::fromInt(i);
        auto page = std::make_shared<TStoryPart>();
        const std::string gfx = f->getString(P + "::gfx", 0);
        const std::string picture = gfx.empty() ? "" : bdir + gfx;
        if (!picture.empty() && plat::fileType(plat::resolvePath(picture)) == 1) {
            // The pages are drawn on pure green, which shows through.
            plat::setMaskColor(0, 255, 0);
            // Covers the load until this block closes; the result is tested further down.
            plat::PictureMayFail goesOn;
            page->img = plat::loadImage(picture, plat::IMG_MASKED | plat::IMG_FILTERED);
            // The mask colour is shared state, so it goes back to black before other masked
            // pictures load.
            plat::setMaskColor(0, 0, 0);
        }
        // A page without its picture is told (the first of a story), and the story goes on.
        if (!picture.empty() && !page->img && !pageTold) {
            pageTold = true;
            ownPictureMissing(picture);
        }
        const int bubbles = std::min(whole(f->getFloat(P + "::texts", 0)), 1000);
        for (int j = 1; j <= bubbles; ++j) {
            const std::string B = P + "::txt" + tx::fromInt(j);
            auto t = std::make_shared<TComicText>();
            t->txt = readTxtData(texts, whole(f->getFloat(B + "::text", 0)));
            t->n = whole(f->getFloat(B + "::typKomiksu", 0));
            t->dim = createDim(whole(f->getFloat(B + "::dim", 0)), whole(f->getFloat(B + "::dim", 1)),
                               whole(f->getFloat(B + "::dim", 2)), whole(f->getFloat(B + "::dim", 3)));
            t->dX = f->getFloat(B + "::dziubek", 0);
            t->dy = f->getFloat(B + "::dziubek", 1);
            t->dsX = f->getFloat(B + "::dziubek", 2);
            t->dsY = f->getFloat(B + "::dziubek", 3);
            t->fontN = whole(f->getFloat(B + "::font", 0));
            // Comes after txt and dim are filled in, because the text's place is worked out from
            // both.
            t->countDims();
            page->comicTexts.push_back(t);
        }
        pack->storyParts.push_back(page);
    }
    return pack;
}

// ---------------------------------------------------------------- screen

int TStory::setup() {
    Gui = loadGui(bdir + res::STORY_GUI);
    if (auto skip = Gui ? Gui->getItem("skip") : nullptr) skip->setKey(plat::key::Escape);
    TComicText::font = FMLoadImageFont(bdir + res::BOOKMAN, 16);
    TComicText::font2 = FMLoadImageFont(bdir + res::BOOKMAN, 12);
    TStoryPart::setup();
    TComicText::dziubek[0] = plat::loadImage(bdir + res::COMIC_TAILS[0]);
    TComicText::dziubek[1] = plat::loadImage(bdir + res::COMIC_TAILS[1]);
    txtClick = readTxtData(loadTxtFile(bdir + res::STORY_TXT), 2);
    return 0;
}

int TStory::prepare(int n) {
    storyNumber = n;
    storyPack = loadStory(bdir + res::STORY_FILE + plat::text::fromInt(n) + ".dat");
    storyPack->firstPart();
    // Skip stays hidden for the first five seconds; _updateSkip then raises dAlpha.
    skipTime = plat::millisecs() + 5000;
    freshInput();
    toExit = 0;
    dFade = 0;
    alpha = 0;
    dAlpha = 0;
    // Starts fully black with the target at 0, so the cover lifts. As dFade is 0, frame cannot
    // take this first black for the end.
    fade = 1;
    wynik = plat::text::upper(storyPack->atEnd);
    globalSnd.playMyMusic("story");
    // firstPart has already taken one page off the list, so it is added back: a story of three
    // counts 2 + 1.
    std::cout << "Story " << n << ": " << storyPack->storyParts.size() + (storyPack->newStory ? 1 : 0)
              << " pages" << std::endl;
    bubblesShown = 0;
    saidSkip = false;
    sayBubble();
    return 0;
}

void TStory::sayBubble() {
    const auto& page = storyPack ? storyPack->newStory : nullptr;
    // A page that has run out still holds its last bubble, but with target 0, so that one is not
    // announced again.
    if (!page || !page->aktText || page->aktText->dAlpha != 1) return;
    ++bubblesShown;
    plat::sayOnceShown("Story " + std::to_string(storyNumber) + ": bubble " + std::to_string(bubblesShown));
}

int TStory::nextStory() {
    // Clicks wait until the page has fully faded in. This needs easeToward to land on exactly 1.
    if (storyPack && storyPack->newStory && storyPack->newStory->alpha == 1) {
        storyPack->nextPart();
        if (toExit == 0) sayBubble();
    }
    return 0;
}

int TStory::_updateSkip() {
    // Set after _updateAlpha has run in this frame, so the button starts to appear on the next
    // one.
    if (plat::millisecs() > skipTime) dAlpha = 1;
    return 0;
}

int TStory::_updateStory() {
    if (!storyPack) return 0;
    if (storyPack->oldStory) storyPack->oldStory->update();
    if (storyPack->newStory) storyPack->newStory->update();
    return 0;
}

int TStory::update() {
    _updateSystem(0);
    _updateAlpha();
    if (alpha > 0 && !saidSkip) {
        // For the end-to-end tests: Skip is drawn from this frame on.
        saidSkip = true;
        plat::sayOnceShown("Story skip shown");
    }
    _updateSkip();
    _updateGui();
    _updateStory();
    _updateFade();
    return 0;
}

int TStory::_drawStory() {
    plainState();
    plat::setAlpha(1);
    // The old page goes first, so the new one fades in over it.
    if (storyPack && storyPack->oldStory) storyPack->oldStory->draw();
    if (storyPack && storyPack->newStory) storyPack->newStory->draw();
    plainState();
    // The hint keeps the last bubble's font (the large one when none drew).
    if (!plat::getFont()) plat::setFont(TComicText::font);
    const int tw = plat::textWidth(txtClick), th = plat::textHeight(txtClick);
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.5f);
    // The backing reaches 10 pixels past the text on either side: for a hint 200 wide it starts at
    // 512 - 100 - 10 = 402 and is 220 wide.
    plat::drawRect(float(512 - tw / 2 - 10), 737, float(tw + 20), float(th + 10));
    // A half-transparent black copy, 2 pixels right and down, is the shadow under the white text.
    plat::drawText(txtClick, float(512 - tw / 2 + 2), 742);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::drawText(txtClick, float(512 - tw / 2), 740);
    return 0;
}

int TStory::_drawBack() {
    // The skip button is a whole button of its own, on the paper under the
    // panels: no dark backing behind it.
    plainState();
    plat::setColor(255, 255, 255);
    return 0;
}

int TStory::draw() {
    _drawStory();
    _drawBack();
    _drawGui();
    // Drawn last, so the fade covers the pages and the button alike.
    _drawFade();
    return 0;
}

bool TStory::frame() {
    plat::cls();
    update();
    draw();
    myFlip(0);
    // A press on the paper turns the story on; one made on Skip while it
    // showed is Skip's. Before it fades in, its place is blank paper.
    const TGuiObjectRef skip = Gui ? Gui->getItem("skip") : nullptr;
    // madeHere notes that a press event came in at all, and onPaper that one of them counts for
    // the story. Several presses in one frame still move the story one step.
    bool onPaper = false, madeHere = false;
    for (const TInputEvent& e : mouse.events)
        if (e.press(1)) {
            madeHere = true;
            onPaper = onPaper || (live.made(e) && !(skip && skip->shownOn(e.shown) &&
                                                    skip->holds(float(e.x), float(e.y), 0, 0)));
        }
    if (!madeHere) onPaper = mouse.leftPressed && live.now() && Gui && Gui->_over.empty();   // a press set by hand
    if (onPaper && Gui) nextStory();
    if (Gui && Gui->clickedItem("skip")) {
        dFade = 1;
        toExit = 1;
    }
    // Both values must be 1: fade alone is also 1 at the start, and dFade alone means the screen
    // is still darkening.
    return fade == 1 && dFade == 1 && toExit != 0;
}

std::string TStory::mainLoop(int n) {
    {
        // Lives in its own block, so its hold on Escape ends before the credits run.
        TTakesEscape esc;   // Escape is the skip button's
        prepare(n);
        while (!frame()) {
        }
    }
    std::cout << "Story " << storyNumber << " over" << std::endl;
    // The closing story is marked as seen before the credits start, and its result is the main
    // menu whatever the data file's atEnd says.
    if (storyNumber == CLOSING_STORY) {
        Control::closingStorySeen();
        endOfGame.mainLoop();
        wynik = "MAIN-MENU";
    }
    return wynik;
}
