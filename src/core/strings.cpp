/*
 * Cuts texts at separators and takes marked parts out of them. The two splitting functions differ
 * only in whether quotes shield a separator, and the two marker functions share one scan that
 * collects either the marked parts or the text around them. Work is done on bytes where that is
 * enough, else on code points that are turned back into std::string. A misplaced marker is
 * reported through errorMsg and the scan goes on.
 */
#include "core/strings.h"

#include "platform/platform.h"
#include "platform/text.h"

namespace {

bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// One grouping or marker character: none when the text is empty, never
// matching when it is longer than one character.
template <class Ch>
struct MaybeChar {
    bool given = false;   // the argument was not empty
    bool single = false;  // exactly one character: it can match
    Ch c{};
    bool is(Ch x) const { return single && x == c; }
};

template <class Str>
MaybeChar<typename Str::value_type> maybeChar(const Str& s) {
    MaybeChar<typename Str::value_type> m;
    m.given = !s.empty();
    // Size counts the string's own units, so a non-ASCII sign is one character only as a code
    // point; as bytes it would never match.
    m.single = s.size() == 1;
    if (m.single) m.c = s[0];
    return m;
}

// The splitter over a string of characters (bytes when every argument is
// ASCII and the separator is at most two long, code points otherwise; the
// two give the same pieces then, since the tail rule cannot apply).
template <class Str>
std::vector<Str> split(const Str& t, const Str& sep, const Str& openS, const Str& closeS,
                       bool quotes) {
    using Ch = typename Str::value_type;
    std::vector<Str> out;
    const auto open = maybeChar(openS);
    const auto close = maybeChar(closeS);
    const size_t L = t.size(), S = sep.size();
    if (S == 0) {
        // No caller passes an empty separator: the whole text is one piece.
        if (!t.empty()) out.push_back(t);
        return out;
    }
    Str piece;
    bool group = false, quote = false;
    size_t i = 0;
    while (i < L) {
        const Ch c = t[i];
        if (quotes && c == Ch('"')) quote = !quote;
        // Tail: the last S - 2 characters are taken as they are.
        if (i + S - 1 > L) {
            piece += c;
            ++i;
            continue;
        }
        // A group shields separators only when both signs are given: "a,(b,c),d" gives "a", "b,c"
        // and "d". With an opening sign alone, separators still cut.
        const bool testSep = !(group && open.given && close.given) && !quote;
        if (testSep && i + S <= L && t.compare(i, S, sep) == 0) {
            out.push_back(piece);
            piece.clear();
            i += S;
            continue;
        }
        ++i;
        // Without an opening sign the closing one is ordinary text. With one, both signs are
        // dropped, even a closing sign outside a group; a second opening sign inside a group is
        // kept, and the first closing sign ends the group.
        if (!open.given) {
            piece += c;
        } else if (open.is(c) && !group) {
            group = true;
        } else if (close.is(c)) {
            group = false;
        } else {
            piece += c;
        }
    }
    // An empty piece is kept between separators but not at the end: "a,,b," gives "a", "" and "b".
    if (!piece.empty()) out.push_back(piece);
    return out;
}

std::vector<std::string> splitAny(const std::string& text, const std::string& sep,
                                  const std::string& open, const std::string& close, bool quotes) {
    // The text itself need not be ASCII: in UTF-8 no byte of a longer character is below 0x80, so
    // none can match an ASCII sign. A longer separator needs code points because the tail is
    // counted in characters.
    if (sep.size() <= 2 && isAscii(sep) && isAscii(open) && isAscii(close))
        return split<std::string>(text, sep, open, close, quotes);
    namespace tx = plat::text;
    auto parts = split<std::u32string>(tx::toU32(text), tx::toU32(sep), tx::toU32(open),
                                       tx::toU32(close), quotes);
    std::vector<std::string> out;
    out.reserve(parts.size());
    for (auto& p : parts) out.push_back(tx::fromU32(p));
    return out;
}

// The marker scan shared by wyciagnijZnaczniki and usunZnaczniki.
template <class Str>
void scanMarkers(const Str& s, const Str& openS, const Str& closeS, int quoteMode,
                 std::vector<Str>* markers, Str* outside, const std::string& original) {
    using Ch = typename Str::value_type;
    const auto open = maybeChar(openS);
    const auto close = maybeChar(closeS);
    bool inMarker = false, quote = false;
    Str current;
    // Reporting changes no state: "<a<b>" is told once for the second "<" and still yields the
    // marker "ab".
    auto fault = [&] {
        errorMsg("BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :" + original);
    };
    for (Ch c : s) {
        // Mode 0 ignores quotes, mode 1 switches markers off between them, and with any other
        // value no marker counts. Marker signs that do not count are still left out of both
        // results.
        const bool active = quoteMode == 0 || (quoteMode == 1 && !quote);
        if (open.is(c)) {
            if (active) {
                if (inMarker) fault();
                else inMarker = true;
            }
        } else if (close.is(c)) {
            if (active) {
                if (!inMarker) {
                    fault();
                } else {
                    if (markers) markers->push_back(current);
                    current.clear();
                    inMarker = false;
                }
            }
        } else if (c == Ch('"')) {
            // Quote characters reach neither result, whatever the mode.
            if (quoteMode != 0) quote = !quote;
        } else if (inMarker) {
            current += c;
        } else if (outside) {
            *outside += c;
        }
    }
}

}  // namespace

void errorMsg(const std::string& msg) { plat::notify(" >> BLAD! << : " + msg); }

// Useful after rozbijTekstQ, which leaves the quotes in its pieces.
std::string usunCytat(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '"') out += c;
    return out;
}

std::vector<std::string> rozbijTekst(const std::string& text, const std::string& sep,
                                     const std::string& open, const std::string& close) {
    return splitAny(text, sep, open, close, false);
}

// With "," as separator, a,"b,c",d gives three pieces, the middle one still in its quotes.
std::vector<std::string> rozbijTekstQ(const std::string& text, const std::string& sep,
                                      const std::string& open, const std::string& close) {
    return splitAny(text, sep, open, close, true);
}

// Digits only: "-5" gives 0, while an empty text gives 1. The length is not limited, so a 1 does
// not promise that the number fits an int.
int jestCalkowita(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return 0;
    return 1;
}

// A marker still open at the end of the text is left out without a report.
std::vector<std::string> wyciagnijZnaczniki(const std::string& _str, const std::string& open,
                                            const std::string& close, int quoteMode) {
    if (isAscii(open) && isAscii(close)) {
        std::vector<std::string> out;
        scanMarkers<std::string>(_str, open, close, quoteMode, &out, nullptr, _str);
        return out;
    }
    namespace tx = plat::text;
    std::vector<std::u32string> parts;
    scanMarkers<std::u32string>(tx::toU32(_str), tx::toU32(open), tx::toU32(close), quoteMode,
                                &parts, nullptr, _str);
    std::vector<std::string> out;
    for (auto& p : parts) out.push_back(tx::fromU32(p));
    return out;
}

// Text after an opening sign that is never closed is lost from the result, since the scan still
// counts it as inside the marker.
std::string usunZnaczniki(const std::string& _str, const std::string& open,
                          const std::string& close, int quoteMode) {
    if (isAscii(open) && isAscii(close)) {
        std::string out;
        scanMarkers<std::string>(_str, open, close, quoteMode, nullptr, &out, _str);
        return out;
    }
    namespace tx = plat::text;
    std::u32string out;
    scanMarkers<std::u32string>(tx::toU32(_str), tx::toU32(open), tx::toU32(close), quoteMode,
                                nullptr, &out, _str);
    return tx::fromU32(out);
}

std::vector<std::string> usunPuste(const std::vector<std::string>& items) {
    std::vector<std::string> out;
    for (const auto& s : items)
        if (!trimBlank(s).empty()) out.push_back(s);
    return out;
}

std::string trimBlank(const std::string& s) { return plat::text::trim(s); }
