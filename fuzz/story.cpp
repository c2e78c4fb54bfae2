// Story files: any bytes read as a comic story by the story screen, with a
// short bubble text, a fixed font and no pictures; however many pages and
// bubbles the file claims, the story stays within the reader's caps.
#include "common/fuzz_common.h"

#include "app/folders.h"
#include "platform/headless.h"
#include "story/story.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    static const bool folder = [] {
        bdir = fuzz::scratch() + "res/";
        std::filesystem::create_directories(bdir + "txt/eng");
        fuzz::writeInput("res/txt/eng/story-comic.txt", "Where is my puppy?\nWoof!\nThere you are!\n");
        TComicText::font = TComicText::font2 = plat::headless::makeFixedFont(10, 20);
        return true;
    }();
    (void)folder;
    TStory screen;
    auto pack = screen.loadStory(fuzz::writeInput("story.dat", data, size));
    fuzz::check(pack != nullptr && pack->screen == &screen, "a story load always gives a story");
    fuzz::check(pack->storyParts.size() <= 1000, "the pages stay within their cap");
    for (const auto& page : pack->storyParts) {
        fuzz::check(page->comicTexts.size() <= 1000, "a page's bubbles stay within their cap");
        for (const auto& t : page->comicTexts) fuzz::check(t->dim != nullptr, "every bubble has its box");
    }
    // Measuring the bubbles draws unseen text into the headless log.
    plat::headless::clearDrawLog();
    return 0;
}
