/*
 * Places text by measured pixel widths in the platform's current font, so a font has to be set
 * before anything is measured. Paragraphs are wrapped greedily: words join a line while it fits,
 * and a finished line is drawn before the next one starts. The height query repeats that loop
 * without drawing, so both must break lines alike. Cutting and outlining handle single lines.
 */
#include "core/textdraw.h"

#include <cmath>
#include <vector>

#include "core/strings.h"
#include "platform/text.h"

namespace {

namespace tx = plat::text;

enum class Align { Left, Right, Center, Justify };

Align alignOf(const std::string& align) {
    const std::string a = tx::upper(tx::trim(align));
    if (a == "RIGHT") return Align::Right;
    if (a == "CENTER") return Align::Center;
    if (a == "JUSTIFY") return Align::Justify;
    return Align::Left;
}

// x + w/2 - floor(width/2), truncated toward zero to a whole pixel.
float centredX(int x, float w, int width) {
    // Halving width is an integer division: x 10, w 101 and width 25 give 10 + 50.5 - 12 = 48.5,
    // drawn at 48.
    return std::trunc(double(x) + double(w) / 2.0 - double(width / 2));
}

}  // namespace

int drawSpecText(const std::string& text, int x, int y, float w, const std::string& align,
                 float extra, const plat::FontRef& font, int lineGap) {
    (void)extra;
    const Align al = alignOf(align);
    if (font) plat::setFont(font);
    const int lineH = plat::textHeight("A") + lineGap;
    const std::vector<std::string> words = rozbijTekst(text + " ", " ");

    std::string line, bare;
    int row = 0;
    size_t first = 0, i = 0;

    auto drawFull = [&](size_t last) {
        const int Y = y + row * lineH;
        const std::string t = tx::trim(line);
        switch (al) {
            case Align::Left:
                plat::drawText(t, float(x), float(Y));
                break;
            case Align::Right:
                plat::drawText(t, float(x) + (w - float(plat::textWidth(t))), float(Y));
                break;
            case Align::Center:
                plat::drawText(t, centredX(x, w, plat::textWidth(t)), float(Y));
                break;
            case Align::Justify: {
                // A lone word has no gaps to stretch, and last - first would divide by zero.
                if (last == first) {
                    plat::drawText(t, float(x), float(Y));
                    break;
                }
                // The spare width is shared equally: if w is 200 and words of 40, 50 and 60 make
                // bare 150 wide, each gap is 25; the words start at x, x + 65 and x + 140, and the
                // last ends at x + 200.
                const float gap = (w - float(plat::textWidth(bare))) / float(last - first);
                std::string before;
                for (size_t k = first; k <= last; ++k) {
                    const float wx = float(x) + float(k - first) * gap + float(plat::textWidth(before));
                    plat::drawText(words[k], wx, float(Y));
                    before += words[k];
                }
                break;
            }
        }
    };

    while (i < words.size()) {
        const std::string& word = words[i];
        // The first word of a line is taken even when wider than w; otherwise i would not advance
        // and the loop would never end.
        if (plat::textWidth(line + " " + word) <= w || i == first) {
            line = line.empty() ? word : line + " " + word;
            bare += word;
            ++i;
        } else {
            // Must run before row and first move on, since the lambda reads both. Here i is past
            // first, so i - 1 is the last word that fitted.
            drawFull(i - 1);
            line.clear();
            bare.clear();
            ++row;
            first = i;
        }
    }

    // The last line is drawn as built, untrimmed; a justified one sits left.
    const int Y = y + row * lineH;
    switch (al) {
        case Align::Left:
        case Align::Justify:
            plat::drawText(line, float(x), float(Y));
            break;
        case Align::Right:
            plat::drawText(line, float(x) + (w - float(plat::textWidth(line))), float(Y));
            break;
        case Align::Center:
            plat::drawText(line, centredX(x, w, plat::textWidth(line)), float(Y));
            break;
    }
    return lineH * (row + 1);
}

int specTextHeight(const std::string& text, float w, const plat::FontRef& font, int lineGap) {
    if (font) plat::setFont(font);
    const int lineH = plat::textHeight("A") + lineGap;
    const std::vector<std::string> words = rozbijTekst(text + " ", " ");
    // The same breaks as drawSpecText makes.
    std::string line;
    int row = 0;
    size_t first = 0, i = 0;
    while (i < words.size()) {
        // Must stay the same test as in drawSpecText, or the height no longer matches what is
        // drawn.
        if (plat::textWidth(line + " " + words[i]) <= w || i == first) {
            line = line.empty() ? words[i] : line + " " + words[i];
            ++i;
        } else {
            line.clear();
            ++row;
            first = i;
        }
    }
    return lineH * (row + 1);
}

std::string drawCutText(const std::string& text, int x, int y, int maxW) {
    const size_t n = tx::len(text);
    for (size_t i = 0; i < n; ++i) {
        // Characters drop from the front one by one, so the first fit is the longest. Even an
        // uncut text gets the dots; if not even the last character fits with them, the result is
        // empty.
        const std::string candidate = ".." + tx::substr(text, i);
        if (plat::textWidth(candidate) <= maxW) {
            plat::drawText(candidate, float(x), float(y));
            return candidate;
        }
    }
    plat::drawText("", float(x), float(y));
    return "";
}

void drawOutLinedText(const std::string& text, int x, int y, const TRGBRef& outline,
                      const TRGBRef& fill, const std::string& align) {
    const std::string a = tx::upper(align);
    int X = x;
    if (a == "RIGHT") X = x - plat::textWidth(text);
    else if (a == "CENTER") X = x - plat::textWidth(text) / 2;

    if (outline) plat::setColor(outline->r, outline->g, outline->b);
    else plat::setColor(0, 0, 0);
    plat::drawText(text, float(X - 1), float(y - 1));
    plat::drawText(text, float(X + 1), float(y - 1));
    plat::drawText(text, float(X - 1), float(y + 1));
    plat::drawText(text, float(X + 1), float(y + 1));

    // The fill goes last so that it covers the middle of the four shifted copies.
    if (fill) plat::setColor(fill->r, fill->g, fill->b);
    else plat::setColor(255, 255, 255);
    plat::drawText(text, float(X), float(y));
}
