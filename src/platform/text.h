// Character-level text helpers over UTF-8 strings. Positions and lengths
// count characters (code points), never bytes.
#pragma once

#include <string>
#include <vector>

namespace plat::text {

std::u32string toU32(const std::string& utf8);
std::string fromU32(const std::u32string& s);
std::string fromCode(char32_t c);
std::string fromLatin1(const std::string& bytes);

size_t len(const std::string& s);
char32_t charAt(const std::string& s, size_t index);              // 0 when out of range
std::string substr(const std::string& s, size_t start, size_t count = std::string::npos);
std::string left(const std::string& s, size_t n);
std::string right(const std::string& s, size_t n);
// Character index of the first `what` at or after `start`, or -1.
long find(const std::string& s, const std::string& what, size_t start = 0);
long findLast(const std::string& s, const std::string& what);

std::string upper(const std::string& s);      // ASCII and Latin-1 letters
std::string upperSimple(const std::string& s);   // the simple Unicode upper-case mapping
std::string lower(const std::string& s);
bool equalsNoCase(const std::string& a, const std::string& b);
std::string trim(const std::string& s);       // codes up to 32 at both ends
std::string replace(const std::string& s, const std::string& from, const std::string& to);

// Whole numbers as the data files write them: leading blanks, one sign, "$" hex,
// "%" binary, else decimal digits up to the first other character; no digit -> 0.
int toInt(const std::string& s);
long long toLong(const std::string& s);
// Leading float (blanks, sign, digits, one '.', exponent); nothing -> 0.
// Locale-independent.
double toDouble(const std::string& s);
float toFloat(const std::string& s);
std::string fromInt(long long v);

}  // namespace plat::text
