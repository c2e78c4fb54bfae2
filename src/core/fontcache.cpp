/*
 * Fonts are looked up by path and size in one list before the platform loads them. The search for
 * a fitting size uses the same list backwards, from a font to its path, and asks for smaller sizes
 * through the cache.
 */
#include "core/fontcache.h"

#include "core/ownfiles.h"
#include "platform/text.h"

std::vector<std::shared_ptr<TMyFont>> TMyFont::listaFontow;

plat::FontRef FMLoadImageFont(const std::string& url, int size) {
    const std::string key = plat::text::upper(url);
    for (const auto& e : TMyFont::listaFontow)
        if (e->size == size && plat::text::upper(e->url) == key) return e->font;
    // Failures are cached as well, so a missing file is tried only once.
    auto e = std::make_shared<TMyFont>();
    e->url = url;
    e->size = size;
    e->font = plat::loadFont(url, size, true);
    // The game's texts cannot be shown without their font.
    if (!e->font) ownFileNeeded(url);
    TMyFont::listaFontow.push_back(e);
    return e->font;
}

plat::FontRef FMFontToFit(const plat::FontRef& font, int minSize, const std::function<bool()>& fits) {
    plat::setFont(font);
    if (!font || fits()) return font;
    std::string url;
    for (const auto& e : TMyFont::listaFontow)
        if (e->font == font) url = e->url;
    // Only a font from the list has a known path; without one there is nothing to load a smaller
    // size from.
    if (url.empty()) return font;
    plat::FontRef tried = font;
    // From size 20 with minSize 15 this tries 18, then 16.
    for (int size = font->size - 2; size >= minSize; size -= 2) {
        plat::FontRef smaller = FMLoadImageFont(url, size);
        if (!smaller) break;
        tried = smaller;
        plat::setFont(tried);
        if (fits()) return tried;
    }
    plat::setFont(tried);
    return tried;
}
