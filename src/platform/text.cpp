/*
 * Works on UTF-8 held in std::string, with positions counted in characters, and adds case mapping
 * and number reading. Character walks go through decodeAt, which gives one character and its byte
 * length; byteOffset and charCount build on it to turn character indexes into byte offsets and
 * back, so an index from find can be passed to substr. No index is cached, so charAt walks from
 * the start on each call and a loop over it costs quadratic time. Results rebuilt through fromCode
 * are well-formed UTF-8 even from stray bytes, while substr, trim and replace copy bytes as they
 * are.
 */
#include "platform/text.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <cstdint>

namespace plat::text {

namespace {

// Decodes one character at `i`. A byte that does not start a well-formed
// sequence counts as one character with its Latin-1 value, so stray bytes
// never vanish and every count stays consistent with toU32.
char32_t decodeAt(const std::string& s, size_t i, size_t& n) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        n = 1;
        return b0;
    }
    // extra is the number of continuation bytes the lead byte announces, and min the smallest code
    // that really needs that length.
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; c = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; c = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; c = b0 & 0x07; min = 0x10000; }
    else { n = 1; return b0; }
    // A sequence cut off by the end of the string falls back to its lead byte alone; the bytes
    // after it are then decoded one by one.
    if (i + extra >= s.size()) { n = 1; return b0; }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) { n = 1; return b0; }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, codes past the Unicode range and surrogates are refused. C0 80 would give 0,
    // below the min of 0x80, so it reads as two characters, 0xC0 and 0x80.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) { n = 1; return b0; }
    n = size_t(extra) + 1;
    return c;
}

// Byte offset of character `index` (s.size() when past the end).
size_t byteOffset(const std::string& s, size_t index) {
    size_t i = 0, n = 0;
    while (index > 0 && i < s.size()) {
        decodeAt(s, i, n);
        i += n;
        --index;
    }
    return i;
}

// Number of characters in the first `bytes` bytes.
size_t charCount(const std::string& s, size_t bytes) {
    size_t i = 0, n = 0, count = 0;
    // When `bytes` falls inside a character, that character is counted whole.
    while (i < bytes && i < s.size()) {
        decodeAt(s, i, n);
        i += n;
        ++count;
    }
    return count;
}

char32_t upperCode(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // The accented Latin-1 letters also sit 32 above their capitals. 0xF7 is the division sign,
    // not a letter; 0xDF and 0xFF have no capital within Latin-1 and stay as they are.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

char32_t lowerCode(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

template <class F>
std::string mapCodes(const std::string& s, F f) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0, n = 0;
    while (i < s.size()) {
        // The output can be longer than the input: a stray byte E9 passed through upperCode
        // becomes C9, written as the two bytes C3 89.
        out += fromCode(f(decodeAt(s, i, n)));
        i += n;
    }
    return out;
}

// Shared integer reading; wraps like a machine word of type T.
template <class T>
T readInt(const std::string& s) {
    using U = std::make_unsigned_t<T>;
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    // The base prefix comes after the sign, so "-$1F" gives -31.
    unsigned base = 10;
    if (i < s.size() && s[i] == '$') { base = 16; ++i; }
    else if (i < s.size() && s[i] == '%') { base = 2; ++i; }
    // Summing in the unsigned type makes overflow wrap instead of being undefined: "4294967295"
    // read as int32_t gives -1.
    U v = 0;
    for (; i < s.size(); ++i) {
        const char ch = s[i];
        unsigned d;
        if (ch >= '0' && ch <= '9') d = unsigned(ch - '0');
        else if (ch >= 'a' && ch <= 'f') d = unsigned(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F') d = unsigned(ch - 'A' + 10);
        else break;
        // The first digit too large for the base ends the number: "%102" gives 2 and "12ab" gives
        // 12. With no digits at all the result is 0.
        if (d >= base) break;
        v = U(v * base + d);
    }
    if (neg) v = U(U(0) - v);
    return static_cast<T>(v);
}

}  // namespace

std::u32string toU32(const std::string& utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0, n = 0;
    while (i < utf8.size()) {
        out += decodeAt(utf8, i, n);
        i += n;
    }
    return out;
}

// Surrogates and codes above 0x10FFFF have no UTF-8 form, so both come out as U+FFFD.
std::string fromCode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += "\xEF\xBF\xBD";
    }
    return out;
}

std::string fromU32(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) out += fromCode(c);
    return out;
}

std::string fromLatin1(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Without the unsigned cast, a byte from 0x80 up could be negative as a char and turn into a
    // huge code.
    for (char ch : bytes) out += fromCode(static_cast<unsigned char>(ch));
    return out;
}

size_t len(const std::string& s) { return charCount(s, s.size()); }

char32_t charAt(const std::string& s, size_t index) {
    const size_t i = byteOffset(s, index);
    // Past the end the result is 0, which a caller cannot tell from a NUL character in the string.
    if (i >= s.size()) return 0;
    size_t n = 0;
    return decodeAt(s, i, n);
}

std::string substr(const std::string& s, size_t start, size_t count) {
    const size_t b = byteOffset(s, start);
    if (b >= s.size()) return {};
    if (count == std::string::npos) return s.substr(b);
    size_t e = b, n = 0;
    while (count > 0 && e < s.size()) {
        decodeAt(s, e, n);
        e += n;
        --count;
    }
    return s.substr(b, e - b);
}

std::string left(const std::string& s, size_t n) { return substr(s, 0, n); }

std::string right(const std::string& s, size_t n) {
    const size_t total = len(s);
    // This also keeps total - n below from wrapping around.
    if (n >= total) return s;
    return substr(s, total - n);
}

long find(const std::string& s, const std::string& what, size_t start) {
    const size_t b = byteOffset(s, start);
    if (b > s.size()) return -1;
    const size_t pos = s.find(what, b);
    if (pos == std::string::npos) return -1;
    // The search runs on bytes, so the hit is turned back into a character index.
    return static_cast<long>(charCount(s, pos));
}

long findLast(const std::string& s, const std::string& what) {
    const size_t pos = s.rfind(what);
    if (pos == std::string::npos) return -1;
    return static_cast<long>(charCount(s, pos));
}

std::string upper(const std::string& s) { return mapCodes(s, upperCode); }

std::string upperSimple(const std::string& s) {
    static constexpr std::pair<char32_t, char32_t> table[] = {
#include "platform/upper_table.inc"
    };
    return mapCodes(s, [](char32_t c) {
        const auto* end = std::end(table);
        // The binary search needs the table sorted by its first member; a code not found there
        // stays unchanged.
        const auto* at = std::lower_bound(std::begin(table), end, c,
                                          [](const auto& e, char32_t v) { return e.first < v; });
        return at != end && at->first == c ? at->second : c;
    });
}
std::string lower(const std::string& s) { return mapCodes(s, lowerCode); }

// Folds only what upper does, ASCII and Latin-1 letters, so other scripts compare
// case-sensitively.
bool equalsNoCase(const std::string& a, const std::string& b) {
    return upper(a) == upper(b);
}

// The unsigned casts keep bytes of multi-byte characters, negative where char is signed, from
// counting as blanks.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

std::string replace(const std::string& s, const std::string& from, const std::string& to) {
    // An empty `from` would match without moving i forward, and the loop would never end.
    if (from.empty()) return s;
    std::string out;
    size_t i = 0;
    for (;;) {
        const size_t pos = s.find(from, i);
        if (pos == std::string::npos) break;
        out.append(s, i, pos - i);
        out += to;
        // The search resumes after the match in s, so inserted text is not searched again: "aaa"
        // with "aa" replaced by "a" gives "aa".
        i = pos + from.size();
    }
    out.append(s, i, std::string::npos);
    return out;
}

int toInt(const std::string& s) { return readInt<int32_t>(s); }
long long toLong(const std::string& s) { return readInt<long long>(s); }

// Measures the number by hand first, then converts just that span. The sign is kept apart because
// from_chars accepts no leading plus.
double toDouble(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    const size_t start = i;
    auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    size_t digits = 0;
    while (digit(i)) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (digit(i)) { ++i; ++digits; }
    }
    if (digits == 0) return 0.0;
    // Exponent only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // k looks ahead and i moves only once a digit is found, so "1e+" reads as 1.
        size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        if (digit(k)) {
            while (digit(k)) ++k;
            i = k;
        }
    }
    double v = 0.0;
    // from_chars ignores the program's locale, so the decimal separator is a point everywhere. It
    // leaves v untouched when the value is out of range, hence the second conversion.
    const auto r = std::from_chars(s.data() + start, s.data() + i, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow and underflow: let the C library pick infinity or zero.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        // strtod_l needs a terminated string that ends where the number does.
        const std::string part(s.data() + start, s.data() + i);
        v = strtod_l(part.c_str(), nullptr, c);
    }
    return neg ? -v : v;
}

float toFloat(const std::string& s) { return static_cast<float>(toDouble(s)); }

std::string fromInt(long long v) { return std::to_string(v); }

}  // namespace plat::text
